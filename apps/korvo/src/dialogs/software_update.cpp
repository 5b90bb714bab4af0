/*
 * Asks the server which service pack it offers, compares that with the installed one, downloads
 * the updater with its signature into TEMP, and then verifies, backs up and launches. CheckVersion
 * leaves its finding in `state`, and RunSoftwareUpdate reads it once DoModal has returned.
 * DownloadUpdater's result goes no further than OnOK, so the signature check in RunSoftwareUpdate
 * is what decides whether a download may run. The order there matters: the updater is verified
 * before it becomes executable, and the drawings are backed up before it starts.
 */
#include "dialogs/software_update.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "dialogs/ftp_transfer_dlg.h"
#include "dialogs/loaded_ftp.h"
#include "platform/controls.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/os_path.h"
#include "platform/registry.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

extern char** environ;

namespace {

constexpr const char* kProductKey = "Software\\TEMBROVA\\KORVO\\5.0";
constexpr const char* kVersionFile = "sp_info.txt";
constexpr const char* kUpdater = "renew.exe";
constexpr const char* kUpdaterSignature = "renew.exe.sig";
constexpr size_t kVersionBytes = 100;

// A text value of the product's key; empty when missing or not text.
std::string ProductText(const char* name, size_t limit) {
    HKEY key = 0;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kProductKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    // One byte more than the limit, so the terminator set below fits even when the stored text
    // fills it: with limit 100 it lands in value[100].
    std::vector<char> value(limit + 1, 0);
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(limit);
    const LONG result = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ || size > limit) return {};
    value[size] = 0;
    return std::string(value.data());
}

std::string TempPath(const char* name) {
    std::string path;
    HomePath((std::string("TEMP\\") + name).c_str(), &path);
    return path;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which plain char can give for Shift-JIS bytes,
        // hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string UpdatePublicKeyPath() {
    const std::string configured = ProductText(kUpdateKeyValue, 1024);
    // A value that is missing, not text or longer than 1024 bytes comes back empty and falls
    // through to the key in the home folder.
    if (!configured.empty()) return configured;
    std::string path;
    HomePath(kUpdateKeyFile, &path);
    return path;
}

// Example: in "Ver.5.0/SP3\r" the release is "5.0", the key "5.0/" is found at 4, the value starts
// at 4 + 4 + 2 = 10, the CR is at 11, and the result is "3". The key is searched from the start of
// the text, not from "Ver.".
bool ParseServicePack(const char* text, size_t length, std::string* value) {
    value->clear();
    const std::string bytes(text, length);
    const size_t ver = bytes.find("Ver.");
    // This counts as read: the empty value equals a missing "_SP", which CheckVersion reports as
    // up to date.
    if (ver == std::string::npos) return true;
    if (ver + 7 > bytes.size()) return false;
    const std::string releaseKey = bytes.substr(ver + 4, 3) + "/";
    const size_t key = bytes.find(releaseKey);
    if (key == std::string::npos) return false;
    const size_t start = key + releaseKey.size() + 2;
    const size_t cr = bytes.find('\r', key + releaseKey.size());
    // A CR inside the two skipped characters would make cr - start wrap round to a huge length. A
    // CR exactly at start is accepted and gives an empty value.
    if (cr == std::string::npos || cr < start) return false;
    const std::string found = bytes.substr(start, cr - start);
    // Seven characters after "SP", plus the terminator, just fill the 10 bytes of sp_text.
    if (found.size() > 7) return false;
    for (unsigned char c : found) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    *value = found;
    return true;
}

CUpdateDownloadDlg::CUpdateDownloadDlg(CWnd* parent) : CDialog(kUpdateDownloadTemplate, parent) {}

int CUpdateDownloadDlg::CheckVersion() {
    // Set first, so that each early return below leaves the check marked as failed.
    state = kCheckFailed;
    has_endpoint_ = LoadedReadUpdateEndpoint(&endpoint_);
    if (!has_endpoint_) return 0;
    const std::string local = TempPath(kVersionFile);
    // An old copy must go first, or a failed transfer would let the previous version file be read
    // as the new one.
    DeleteFile(local.c_str());
    {
        CLoadedFtp ftp(endpoint_.host.c_str(), endpoint_.user.c_str(), "");
        ftp.ReadFile((endpoint_.folder + kVersionFile).c_str(), local.c_str());
    }
    char text[kVersionBytes] = {};
    size_t length = 0;
    {
        CFile file;
        if (!file.Open(local.c_str(), CFile::modeRead | CFile::shareDenyWrite)) return 0;
        // At most the first 100 bytes are looked at; a value whose CR lies beyond them is refused
        // by the parser.
        length = file.Read(text, sizeof text);
        file.Abort();
    }
    DeleteFile(local.c_str());
    std::string value;
    if (!ParseServicePack(text, length, &value)) return 0;
    if (EqualIgnoringCase(ProductText("_SP", 100), value)) {
        state = kUpToDate;
    } else {
        state = kOffered;
        CopyTextField(sp_text, sizeof sp_text, ("SP" + value).c_str());
    }
    return 1;
}

BOOL CUpdateDownloadDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(kProgressText, "");
    std::string unloaded;
    if (!FtpLinkLoaded(&unloaded)) AfxMessageBox(unloaded.c_str(), MB_ICONWARNING | MB_OK);
    if (CheckVersion() == 0) {
        // Nothing to fetch: only "ｷｬﾝｾﾙ" is left.
        if (CWnd* button = GetDlgItem(IDOK)) button->EnableWindow(FALSE);
        return TRUE;
    }
    if (state == kUpToDate) {
        // It has to be IDOK: RunSoftwareUpdate returns on any other result before it looks at
        // `state`, and the "already up to date" message would not appear.
        EndDialog(IDOK);
        return TRUE;
    }
    {
        CLoadedFtp ftp(endpoint_.host.c_str(), endpoint_.user.c_str(), "");
        // This size is both the range of the progress bar and the length DownloadUpdater later
        // demands of the finished download.
        updater_size = ftp.GetFileSize(endpoint_.folder.c_str(), kUpdater);
    }
    if (auto* progress = dynamic_cast<CProgressCtrl*>(GetDlgItem(kProgressBar))) {
        progress->SetRange32(0, static_cast<int>(updater_size));
        progress->SetPos(0);
    }
    char text[96];
    std::snprintf(text, sizeof text, "%s(%s)   %lubyte", kUpdater, sp_text, static_cast<unsigned long>(updater_size));
    SetDlgItemText(kProgressText, text);
    return TRUE;
}

int CUpdateDownloadDlg::DownloadUpdater() {
    if (!has_endpoint_ || state != kOffered) return 0;
    const std::string local = TempPath(kUpdater);
    const std::string signature = TempPath(kUpdaterSignature);
    // Removed before anything is fetched, so that a signature from an earlier run cannot stand
    // beside the new updater.
    DeleteFile(signature.c_str());
    CFile file;
    // Not executable: the command makes it so once its signature holds.
    if (!file.Open(local.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite)) return 0;
    CWnd* start = GetDlgItem(IDOK);
    if (start != nullptr) start->EnableWindow(FALSE);
    auto* progress = dynamic_cast<CProgressCtrl*>(GetDlgItem(kProgressBar));
    std::vector<unsigned char> bytes;
    bool opened = false;
    {
        CLoadedFtp ftp(endpoint_.host.c_str(), endpoint_.user.c_str(), "");
        opened = ftp.Open((endpoint_.folder + kUpdater).c_str(), GENERIC_READ) != FALSE;
        BYTE byte = 0;
        char text[96];
        for (DWORD i = 0; opened && ftp.ReadOneByte(&byte); ++i) {
            bytes.push_back(byte);
            if (progress != nullptr) progress->OffsetPos(1);
            // The text is renewed once per 256 bytes. `i` counts the bytes before the current one,
            // so the first text shows 0 and the next 256.
            if (i % 256 == 0) {
                std::snprintf(text, sizeof text, "%lubyte中  %lubyte受信済み",
                              static_cast<unsigned long>(updater_size), static_cast<unsigned long>(i));
                SetDlgItemText(kProgressText, text);
            }
        }
        if (opened) ftp.ReadFile((endpoint_.folder + kUpdaterSignature).c_str(), signature.c_str());
    }
    if (start != nullptr) start->EnableWindow(TRUE);
    // The loop ends the same way for a complete file and a broken connection; comparing the length
    // tells them apart. The bytes stay in memory until then, so a short download leaves an empty
    // file.
    if (!opened || bytes.size() != updater_size) return 0;
    try {
        if (!bytes.empty()) file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        // Closed inside the try because closing can fail too, and a file that was not fully
        // written must not count as arrived.
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return 0;
    }
    return 1;
}

// Closes with IDOK even when the download failed; `state` is still kOffered then, and the
// signature check that follows settles the matter.
void CUpdateDownloadDlg::OnOK() {
    DownloadUpdater();
    EndDialog(IDOK);
}

bool BackupOpenDrawings(CUpdateHost& host) {
    // Window records are counted from 1, so the highest usable index is kWindowRecordCount - 1.
    const int count = std::min<int>(CZemInfo::b_mdi.count, kWindowRecordCount - 1);
    // The live drawing is swapped out before MakeLive puts others in its place. If this fails the
    // loop does not run, `failed` stays empty and the message names no drawing.
    bool done = host.SwapOutLive();
    std::set<std::string> used;
    std::string failed;
    for (int i = 1; done && i <= count; ++i) {
        const BMDI_WND& entry = CZemInfo::b_mdi.wnd[i];
        // The extra zero byte ends the text even when the path fills its whole field.
        char path[sizeof entry.path + 1] = {};
        std::memcpy(path, entry.path, sizeof entry.path);
        const std::string stem = DrawingFileStem(path);
        std::string name = stem + ".zem";
        // Three open drawings with the stem "plan" become "plan.zem", "plan(2).zem" and
        // "plan(3).zem".
        for (int n = 2; used.count(name) != 0; ++n) name = stem + "(" + std::to_string(n) + ").zem";
        used.insert(name);
        std::string backup;
        if (!host.MakeLive(entry.window) || !HomePath(("BACKUP\\" + name).c_str(), &backup) ||
            !host.WriteLive(backup.c_str())) {
            failed = path;
            done = false;
        }
    }
    // Reached after a failure as well, so the user gets the earlier drawing back before the
    // message shows.
    host.RestoreLive();
    if (!done) {
        const std::string text = failed.empty()
                                     ? std::string("図面を退避できなかったため、ソフトの更新を中止しました。")
                                     : failed + "\nを退避できなかったため、ソフトの更新を中止しました。";
        AfxMessageBox(text.c_str(), MB_ICONWARNING | MB_OK);
    }
    return done;
}

bool StartDetached(const char* path) {
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return false;
    // A session of its own detaches the updater from this program's session and terminal, as it
    // has to go on after the program ends.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    char* argv[] = {const_cast<char*>(path), nullptr};
    pid_t pid = -1;
    const int result = posix_spawn(&pid, path, nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns the error number itself, 0 meaning success; it does not return -1.
    return result == 0;
}

int RunSoftwareUpdate(CUpdateHost& host) {
    CUpdateDownloadDlg dialog;
    if (dialog.DoModal() != IDOK) return 0;
    if (dialog.state == CUpdateDownloadDlg::kUpToDate) {
        AfxMessageBox("既に最新のソフトウェアに更新されています。");
        return 1;
    }
    if (dialog.state != CUpdateDownloadDlg::kOffered) return 1;
    const std::string updater = TempPath(kUpdater);
    const std::string signature = TempPath(kUpdaterSignature);
    const OsPath updaterOnDisk(updater);
    if (!LoadedVerifySignature(updater.c_str(), signature.c_str(), UpdatePublicKeyPath().c_str())) {
        // A refused updater is removed together with its signature, so neither stays behind in
        // TEMP.
        DeleteFile(updater.c_str());
        DeleteFile(signature.c_str());
        AfxMessageBox("更新プログラムを確認できなかったため、ソフトの更新を中止しました。", MB_ICONWARNING | MB_OK);
        return 1;
    }
    AfxMessageBox("ソフトを更新するためにKORVOを一度終了します。");
    // BackupOpenDrawings has already shown its own message when it fails, and the program simply
    // goes on running.
    if (!BackupOpenDrawings(host)) return 1;
    // Executable only now that its signature held; started before the
    // window goes, so that a start that fails leaves the program as it was.
    if (chmod(updaterOnDisk.c_str(), 0700) != 0 || !StartDetached(updaterOnDisk.c_str())) {
        AfxMessageBox("更新プログラムを起動できませんでした。", MB_ICONWARNING | MB_OK);
        return 1;
    }
    host.HideMainWindow();
    host.ExitWithoutPrompt();
    return 1;
}
