// The FTP transfer of drawings: the modal dialog 461 saves the live drawing
// to a folder of an FTP server (File menu 384) or fetches a drawing from
// there into TEMP (385), through ftplink's CMyFtpServer. The server, folder
// and account come from the internet settings; edits in the dialog stay in
// the dialog.
//
// Every name that becomes a TEMP or remote path is a plain file name
// (IsPlainFtpName); anything else is refused with a beep. A transfer counts
// only when every byte moved and the server confirmed it: otherwise the
// dialog says why and stays open; a failed upload keeps its TEMP file, a
// fetched file that did not arrive whole is not handed to the caller. The
// password stays in the masked field and the dialog's member, which is
// wiped when the dialog ends; it is never shown, logged or written.
#pragma once

#include <functional>
#include <string>

#include "platform/dialog.h"

constexpr UINT kFtpTransferTemplate = 461;

// Writes the live drawing to `path` as a 5.0 file; false after the user was
// told why.
using LiveDrawingWriter = std::function<bool(const char* path)>;
// The live drawing through CZemFile with the drawing table.
bool WriteLiveDrawing(const char* path);

// The file name of a drawing's native path without its extension, as the
// transfer and the backups name files after it.
std::string DrawingFileStem(const char* path);

class CFtpTransferDlg : public CDialog {
public:
    enum Mode { kSave = 1, kLoad = 2 };
    enum ControlId {
        kServer = 139,
        kUser = 140,
        kPassword = 141,
        kFolder = 142,
        kFileName = 143,
        kRefresh = 212,
        kDelete = 213,
        kServerFiles = 271,
        kProgressText = 956,
        kProgressBar = 1006,
    };
    static constexpr size_t kTextBytes = 256;
    static constexpr size_t kPathBytes = 360;

    // Copies the internet settings' FTP fields.
    explicit CFtpTransferDlg(CWnd* parent = nullptr);
    ~CFtpTransferDlg() override;

    // Set by the caller before the run.
    int mode = kSave;
    // Mode 2: the fetched file, for the caller (empty unless it came whole).
    char local_path[kPathBytes] = {};

    // What writes the live drawing before an upload (WriteLiveDrawing
    // unless set).
    void SetDrawingWriter(LiveDrawingWriter writer) { writer_ = std::move(writer); }

    void LoadSettings();
    // Reads the server's drawing list into list 271, the last name of the
    // server's text at the top; answers the number of names.
    int RefreshList();
    // 1 when the transfer was whole and confirmed, else 0 (with a message,
    // or a beep for a name that is no plain file name).
    int Upload();
    int Download();
    // The size of the named server file, 0 when it cannot be had.
    DWORD GetRemoteSize();

    const char* FileName() const { return file_name_; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnServerChange() { TakeText(kServer, server_); }
    void OnUserChange() { TakeText(kUser, user_); }
    void OnPasswordChange() { TakeText(kPassword, password_); }
    void OnFolderChange() { TakeText(kFolder, folder_); }
    void OnFileNameChange() { TakeText(kFileName, file_name_); }
    void OnRefresh();
    void OnDelete();
    void OnListClick(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void TakeText(int id, char* field);
    // The remote path of the file name: the folder, "/" when it lacks one,
    // and the name; the name alone for an empty folder (the login folder,
    // the one the list shows).
    std::string RemotePath() const;
    // The TEMP path of the file name; false (with a beep) for a name that
    // is no plain file name.
    bool LocalPath(std::string* path) const;
    void ShowProgress(DWORD total, DWORD done, const char* verb);
    void Fail(const char* what, const char* why);

    char server_[kTextBytes] = {};
    char user_[kTextBytes] = {};
    char password_[kTextBytes] = {};
    char file_name_[kTextBytes] = {};
    char folder_[kTextBytes] = {};
    LiveDrawingWriter writer_;
};

// The File menu's commands, for the main frame. FtpSaveDrawing runs the
// dialog in mode 1 (the caller ignores its result). FtpLoadDrawing runs it
// in mode 2 and, when it ended with OK, hands the fetched file to `open` as
// its folder (ending in "/") and its name without extension, as OpenDrawing
// takes them; answers 1 then, else 0.
int FtpSaveDrawing(const LiveDrawingWriter& writer = WriteLiveDrawing);
using FetchedDrawingOpener = std::function<void(const char* folder, const char* name)>;
int FtpLoadDrawing(const FetchedDrawingOpener& open);
