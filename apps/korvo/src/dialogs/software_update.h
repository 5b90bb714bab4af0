// The software update of the Help menu (4444): the download dialog 462
// reads the service pack that the update server announces ("sp_info.txt"),
// compares it with the installed one (registry value "_SP"), fetches the
// updater "renew.exe" and its signature "renew.exe.sig"; the command then
// checks the signature against the public key installed with the program,
// backs up every open drawing into BACKUP, starts the updater and ends the
// program.
//
// The update source is ftplink's UpdateEndpoint (our registry file), its
// password from the user's ~/.netrc. Without an endpoint, with a version
// file that cannot be read, or with a malformed version line the dialog
// stays in state -1 with "開始" greyed.
//
// What touches the main frame (the drawings in their windows, hiding the
// main window, the end without the exit question) goes through
// CUpdateHost, which the main frame implements.
#pragma once

#include <string>

#include "ftplink/ftplink.h"
#include "platform/dialog.h"

constexpr UINT kUpdateDownloadTemplate = 462;

// The registry text value under HKEY_LOCAL_MACHINE
// "Software\TEMBROVA\KORVO\5.0" naming the PEM public key that updaters are
// checked against; without it the key installed in the home folder,
// "DATA\update_key.pem". Never a key from the server.
constexpr const char* kUpdateKeyValue = "UpdateKey";
constexpr const char* kUpdateKeyFile = "DATA\\update_key.pem";
std::string UpdatePublicKeyPath();

// The service-pack value of a version file's first bytes: after the first
// "Ver." come three characters of release and "/"; the value starts two
// characters after the first occurrence of that key and runs to the next
// CR. False for a line whose CR comes before the value's start, a value
// without its CR, one holding a control character, or one longer than 7
// characters. A text without "Ver." gives an empty value.
bool ParseServicePack(const char* text, size_t length, std::string* value);

class CUpdateDownloadDlg : public CDialog {
public:
    enum State { kCheckFailed = -1, kOffered = 0, kUpToDate = 1 };
    static constexpr int kProgressText = 956;
    static constexpr int kProgressBar = 1006;

    explicit CUpdateDownloadDlg(CWnd* parent = nullptr);

    // "SP" and the server's value.
    char sp_text[10] = {};
    int state = kCheckFailed;
    DWORD updater_size = 0;

    // 1 when the version file was read (state 0 or 1), else 0.
    int CheckVersion();
    // 1 when the updater arrived whole (its signature is fetched beside
    // it), else 0.
    int DownloadUpdater();

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    FtpEndpoint endpoint_;
    bool has_endpoint_ = false;
};

// What the update needs of the main frame.
class CUpdateHost {
public:
    virtual ~CUpdateHost() = default;
    // Writes the live drawing out to its swap file (CCompactList::SwapData).
    virtual bool SwapOutLive() = 0;
    // Makes the drawing of a window live (CCompactList::LoadSwappedData with
    // the window's view).
    virtual bool MakeLive(HWND window) = 0;
    // Writes the live drawing as a 5.0 file with the drawing table.
    virtual bool WriteLive(const char* path) = 0;
    // Makes the drawing that was live before the backups live again.
    virtual void RestoreLive() = 0;
    // Hides the main program's window (task slot 1).
    virtual void HideMainWindow() = 0;
    // Closes the main window without the exit question.
    virtual void ExitWithoutPrompt() = 0;
};

// Backs up every open drawing window's drawing into BACKUP as its file name
// with ".zem"; same names get "(2)", "(3)", ... An existing backup of a name
// is replaced. Stops at the first drawing that cannot be made live or
// written, with a message naming it; the previous drawing is live again in
// any case. True when every drawing was written.
bool BackupOpenDrawings(CUpdateHost& host);

// Starts the program at `path` without arguments, directly (no shell), in
// a session of its own, not waited for. False when it did not start.
bool StartDetached(const char* path);

// The command: runs the dialog, then in state 0 checks the updater,
// backs up the drawings, starts the updater and ends the program. 0 when
// the dialog was cancelled, else 1.
int RunSoftwareUpdate(CUpdateHost& host);
