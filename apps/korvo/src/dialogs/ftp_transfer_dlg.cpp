/*
 * Moves one drawing between the TEMP folder and an FTP server from a modal dialog. The edit
 * fields' change handlers keep the text members current, and each server operation opens its own
 * short CLoadedFtp connection from those members. A save writes the live drawing to TEMP, reads it
 * into memory and sends it; a load collects the bytes in memory, checks their number and then
 * writes the TEMP file. The mode has to be set before DoModal, since both the start of the dialog
 * and OK branch on it.
 */
#include "dialogs/ftp_transfer_dlg.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "drawing_guards.h"
#include "ZemFile/ZemFile.h"
#include "dialogs/loaded_ftp.h"
#include "netid/netid.h"
#include "netid/password_store.h"
#include "platform/controls.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/listview.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr const char* kNativeTag = "Korvo-3D-Vr5.0";

// Enables the dialog's OK button again however the transfer ends.
class ButtonDisabled {
public:
    // A missing control leaves button_ null, and the destructor then does nothing either.
    ButtonDisabled(CDialog& dialog, int id) : button_(dialog.GetDlgItem(id)) {
        if (button_ != nullptr) button_->EnableWindow(FALSE);
    }
    ~ButtonDisabled() {
        if (button_ != nullptr) button_->EnableWindow(TRUE);
    }
    ButtonDisabled(const ButtonDisabled&) = delete;
    ButtonDisabled& operator=(const ButtonDisabled&) = delete;

private:
    CWnd* button_;
};

}  // namespace

// Cuts at the last "/" and then at the last dot: "a/b/plan.v2.zem" becomes "plan.v2.zem" and then
// "plan.v2". A backslash is not taken as a separator, and path must not be null.
std::string DrawingFileStem(const char* path) {
    std::string name(path);
    const size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const size_t dot = name.find_last_of('.');
    // A dot in first place is part of the name, so ".zem" stays ".zem" instead of becoming empty.
    if (dot != std::string::npos && dot != 0) name.erase(dot);
    return name;
}

bool WriteLiveDrawing(const char* path) {
    // The guard has to run before the drawing table is written out.
    GuardLiveDrawing();
    CZemFile file;
    return file.WriteFile(path, kNativeTag, CZemInfo::_tbl) == 1;
}

BEGIN_MESSAGE_MAP(CFtpTransferDlg, CDialog)
ON_CONTROL(EN_CHANGE, CFtpTransferDlg::kServer, OnServerChange)
ON_CONTROL(EN_CHANGE, CFtpTransferDlg::kUser, OnUserChange)
ON_CONTROL(EN_CHANGE, CFtpTransferDlg::kPassword, OnPasswordChange)
ON_CONTROL(EN_CHANGE, CFtpTransferDlg::kFolder, OnFolderChange)
ON_CONTROL(EN_CHANGE, CFtpTransferDlg::kFileName, OnFileNameChange)
ON_COMMAND(CFtpTransferDlg::kRefresh, OnRefresh)
ON_COMMAND(CFtpTransferDlg::kDelete, OnDelete)
ON_NOTIFY(NM_CLICK, CFtpTransferDlg::kServerFiles, OnListClick)
END_MESSAGE_MAP()

CFtpTransferDlg::CFtpTransferDlg(CWnd* parent) : CDialog(kFtpTransferTemplate, parent), writer_(WriteLiveDrawing) {
    // Fills the text members before any window exists; OnInitDialog later copies them into the
    // controls.
    LoadSettings();
}

CFtpTransferDlg::~CFtpTransferDlg() { WipeSecret(password_, sizeof(password_)); }

void CFtpTransferDlg::LoadSettings() {
    // Each field is copied into a member, so no pointer into the settings is kept once netid is
    // gone.
    CNetid netid;
    const NET_PARAM* settings = netid.LoadNetParam();
    CopyTextField(server_, sizeof(server_), settings->ftp_server);
    CopyTextField(folder_, sizeof(folder_), settings->ftp_folder);
    CopyTextField(user_, sizeof(user_), settings->ftp_user);
    // The keyring's password, or one an older file still carries; none
    // leaves the field empty, and libcurl then looks in ~/.netrc.
    if (PasswordOfRecord(*settings, PasswordProtocol::kFtp, password_, sizeof(password_)) != PasswordLookup::kFound) {
        WipeSecret(password_, sizeof(password_));
    }
}

BOOL CFtpTransferDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (mode == kSave) {
        SetWindowText("ＦＴＰ転送  PC --> server");
        SetDlgItemText(IDOK, "保存");
        const char* live = CZemInfo::b_mdi.wnd[0].path;
        // strnlen bounds the read to the path field, which may be filled to its last byte without
        // a terminator.
        const std::string path(live, strnlen(live, sizeof CZemInfo::b_mdi.wnd[0].path));
        const std::string name = DrawingFileStem(path.c_str()) + ".zem";
        CopyTextField(file_name_, sizeof(file_name_), name.c_str());
    } else {
        SetWindowText("ＦＴＰ転送  server --> PC");
        SetDlgItemText(IDOK, "呼出");
        file_name_[0] = 0;
    }
    // The texts are copied first: each SetDlgItemText reports a change that
    // takes its field's text back.
    const std::string server = server_, folder = folder_, user = user_, name = file_name_;
    // Not const like the others, because its bytes are overwritten below once the field has them.
    std::string password = password_;
    SetDlgItemText(kServer, server.c_str());
    SetDlgItemText(kFolder, folder.c_str());
    SetDlgItemText(kUser, user.c_str());
    SetDlgItemText(kPassword, password.c_str());
    SetDlgItemText(kFileName, name.c_str());
    WipeSecret(password.data(), password.size());
    // Comes after the fields are set, since it connects with the same members that their change
    // reports write back.
    RefreshList();
    // Nothing is picked yet; OnListClick turns the button on for a usable row.
    if (CWnd* button = GetDlgItem(kDelete)) button->EnableWindow(FALSE);
    return TRUE;
}

// field must have room for kTextBytes, as the five text members do. The local copy is wiped for
// every field because the password comes through here too.
void CFtpTransferDlg::TakeText(int id, char* field) {
    std::string text;
    GetDlgItemText(id, text);
    CopyTextField(field, kTextBytes, text.c_str());
    WipeSecret(text.data(), text.size());
}

int CFtpTransferDlg::RefreshList() {
    // Zero filled, so that without a connection the text is empty and the loop below adds nothing.
    std::vector<char> names(kFtpListBufferSize, 0);
    int count = 0;
    {
        // The inner block ends the connection before the list control is touched.
        CLoadedFtp ftp(server_, user_, password_);
        count = ftp.GetFiles(folder_, "zem", names.data(), names.size());
    }
    auto* list = dynamic_cast<CListCtrl*>(GetDlgItem(kServerFiles));
    if (list == nullptr) return count;
    list->DeleteAllItems();
    const char* at = names.data();
    // The names are separated by commas. With "a.zem,b.zem" and a count of 2, a.zem goes in at row
    // 0, then b.zem at row 0 pushes it down to row 1. The loop ends at the count, at the end of
    // the text or after a name with no comma behind it, whichever comes first.
    for (int i = 0; i < count && *at != 0; ++i) {
        const char* comma = std::strchr(at, ',');
        const std::string name = comma != nullptr ? std::string(at, comma) : std::string(at);
        list->InsertItem(0, name.c_str());
        if (comma == nullptr) break;
        at = comma + 1;
    }
    return count;
}

void CFtpTransferDlg::OnRefresh() {
    BeginWaitCursor();
    RefreshList();
    EndWaitCursor();
}

void CFtpTransferDlg::OnListClick(NMHDR* /*header*/, LRESULT* /*result*/) {
    // Switched off first, so that every early return below leaves Delete disabled.
    if (CWnd* button = GetDlgItem(kDelete)) button->EnableWindow(FALSE);
    auto* list = dynamic_cast<CListCtrl*>(GetDlgItem(kServerFiles));
    if (list == nullptr) return;
    // The search starts before the first row; a negative answer means that the click left no row
    // selected.
    const int row = list->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    const std::string name = list->GetItemText(row, 0);
    // A name of 255 bytes still fits the member with its terminator, one of 256 is refused. A
    // shortened name could stand for another file on the server.
    if (!LoadedIsPlainFtpName(name.c_str()) || name.size() >= kTextBytes) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    CopyTextField(file_name_, sizeof(file_name_), name.c_str());
    if (mode == kLoad) SetDlgItemText(kFileName, name.c_str());
    if (CWnd* button = GetDlgItem(kDelete)) button->EnableWindow(TRUE);
}

std::string CFtpTransferDlg::RemotePath() const {
    std::string path = folder_;
    // Both "draw" and "draw/" with a.zem give "draw/a.zem".
    if (!path.empty() && path.back() != '/') path += '/';
    return path + file_name_;
}

bool CFtpTransferDlg::LocalPath(std::string* path) const {
    std::string local;
    // The name is checked before it is joined to TEMP, and *path is left alone on failure. The
    // length limit makes sure that the result, at most 359 bytes and a terminator, fits
    // local_path.
    if (!LoadedIsPlainFtpName(file_name_) || !HomePath((std::string("TEMP\\") + file_name_).c_str(), &local) ||
        local.size() >= kPathBytes) {
        MessageBeep(static_cast<UINT>(-1));
        return false;
    }
    *path = local;
    return true;
}

void CFtpTransferDlg::OnDelete() {
    if (!LoadedIsPlainFtpName(file_name_)) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    const std::string question = std::string(file_name_) + "ファイルを削除します。";
    if (AfxMessageBox(question.c_str(), MB_ICONWARNING | MB_YESNO) != IDYES) return;
    {
        CLoadedFtp ftp(server_, user_, password_);
        // The remote path is built from file_name_, so this has to come before the name is cleared
        // below. The block closes this connection before OnRefresh opens the next one.
        ftp.DeleteRemoteFile(RemotePath().c_str());
    }
    file_name_[0] = 0;
    SetDlgItemText(kFileName, "");
    if (CWnd* button = GetDlgItem(kDelete)) button->EnableWindow(FALSE);
    OnRefresh();
}

void CFtpTransferDlg::ShowProgress(DWORD total, DWORD done, const char* verb) {
    char text[96];
    // The casts match %lu whatever type DWORD is on the platform.
    std::snprintf(text, sizeof text, "%lubyte中  %lu%s", static_cast<unsigned long>(total),
                  static_cast<unsigned long>(done), verb);
    SetDlgItemText(kProgressText, text);
}

void CFtpTransferDlg::Fail(const char* what, const char* why) {
    std::string text = what;
    if (why != nullptr && *why != 0) text += std::string("\n") + why;
    AfxMessageBox(text.c_str(), MB_ICONWARNING | MB_OK);
}

int CFtpTransferDlg::Upload() {
    std::string local;
    if (!LocalPath(&local)) return 0;
    const std::string remote = RemotePath();
    // No message here, as the writer has told the user already.
    if (!writer_ || !writer_(local.c_str())) return 0;
    std::vector<unsigned char> bytes;
    {
        // The block closes the file before the transfer, so nothing here holds it open when it is
        // deleted at the end.
        CFile file;
        if (!file.Open(local.c_str(), CFile::modeRead | CFile::shareDenyWrite)) {
            Fail("転送する図面を読めませんでした。", nullptr);
            return 0;
        }
        const ULONGLONG length = file.GetLength();
        // Checked before the buffer is sized, so an oversized file is never read into memory.
        if (length > kFtpMaxFileBytes) {
            Fail("図面が大きすぎて転送できません。", nullptr);
            return 0;
        }
        bytes.resize(static_cast<size_t>(length));
        if (file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size()) {
            Fail("転送する図面を読めませんでした。", nullptr);
            return 0;
        }
    }
    const DWORD n = static_cast<DWORD>(bytes.size());
    auto* progress = dynamic_cast<CProgressCtrl*>(GetDlgItem(kProgressBar));
    if (progress != nullptr) progress->SetRange32(0, static_cast<int>(n));
    bool written = true;
    {
        // Declared before ftp and therefore destroyed after it: OK stays disabled while the
        // connection's end sends the bytes, and comes back on the early return as well.
        ButtonDisabled busy(*this, IDOK);
        CLoadedFtp ftp(server_, user_, password_);
        if (!ftp.Open(remote.c_str(), GENERIC_WRITE)) {
            Fail("サーバーにファイルを保存できませんでした。", CLoadedFtp::LastStatus().message);
            return 0;
        }
        // Stops at the first byte the link refuses.
        for (DWORD i = 0; i < n && written; ++i) {
            written = ftp.WriteOneByte(bytes[i]) != FALSE;
            if (progress != nullptr) progress->OffsetPos(1);
            // The text changes once in 256 bytes; for 600 bytes that is at i = 0, 256 and 512.
            if (i % 256 == 0) ShowProgress(n, i, "byte送信済み");
        }
        // The bytes go to the server as the connection ends.
    }
    // Has to stay behind the block above, because the outcome of the sending is known only after
    // ftp is destroyed.
    if (!written || !CLoadedFtp::LastStatus().ok) {
        // The drawing stays in TEMP until the dialog is cancelled.
        Fail("サーバーにファイルを保存できませんでした。", written ? CLoadedFtp::LastStatus().message : nullptr);
        return 0;
    }
    DeleteFile(local.c_str());
    return 1;
}

// Uses a connection of its own, which is closed again before Download opens the one for the data.
DWORD CFtpTransferDlg::GetRemoteSize() {
    CLoadedFtp ftp(server_, user_, password_);
    return ftp.GetFileSize(folder_, file_name_);
}

int CFtpTransferDlg::Download() {
    // Emptied first, so that a failed run leaves no path from an earlier one for FtpLoadDrawing to
    // find.
    local_path[0] = 0;
    std::string local;
    if (!LocalPath(&local)) return 0;
    const std::string remote = RemotePath();
    CFile file;
    // Created before the server is asked for anything, so a TEMP that cannot be written is
    // reported without a transfer.
    if (!file.Open(local.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite)) {
        Fail("TEMPにファイルを作れませんでした。", nullptr);
        return 0;
    }
    const DWORD n = GetRemoteSize();
    auto* progress = dynamic_cast<CProgressCtrl*>(GetDlgItem(kProgressBar));
    if (progress != nullptr) {
        progress->SetRange32(0, static_cast<int>(n));
        progress->SetPos(0);
    }
    ShowProgress(n, 0, "byte受信済み");
    std::vector<unsigned char> bytes;
    {
        ButtonDisabled busy(*this, IDOK);
        CLoadedFtp ftp(server_, user_, password_);
        if (!ftp.Open(remote.c_str(), GENERIC_READ)) {
            Fail("サーバーからファイルを受け取れませんでした。", CLoadedFtp::LastStatus().message);
            return 0;
        }
        BYTE byte = 0;
        // ReadOneByte answers false at the end of the file and on a failure alike; the size check
        // after the block tells the two apart.
        for (DWORD i = 0; ftp.ReadOneByte(&byte); ++i) {
            bytes.push_back(byte);
            if (progress != nullptr) progress->OffsetPos(1);
            if (i % 256 == 0) ShowProgress(n, i, "byte受信済み");
        }
    }
    // The file counts only when it is the size the server announced.
    if (bytes.size() != n) {
        Fail("サーバーからファイルを受け取れませんでした。", "ファイルの大きさが合いません。");
        return 0;
    }
    try {
        if (!bytes.empty()) file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        // Inside the try because closing can also fail while the last data is written out.
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        DeleteFile(local.c_str());
        Fail("TEMPにファイルを書けませんでした。", nullptr);
        return 0;
    }
    // Set as the last step, when the file is complete and closed.
    CopyTextField(local_path, sizeof(local_path), local.c_str());
    return 1;
}

void CFtpTransferDlg::OnOK() {
    const int done = mode == kSave ? Upload() : Download();
    // Any other result keeps the dialog open, so the user can change the fields and try again.
    if (done == 1) EndDialog(IDOK);
}

void CFtpTransferDlg::OnCancel() {
    std::string local;
    // Removes the TEMP file that a failed upload kept. The path is built here and not through
    // LocalPath, which would beep for an unusable name.
    if (LoadedIsPlainFtpName(file_name_) && HomePath((std::string("TEMP\\") + file_name_).c_str(), &local)) {
        DeleteFile(local.c_str());
    }
    EndDialog(IDCANCEL);
}

int FtpSaveDrawing(const LiveDrawingWriter& writer) {
    CFtpTransferDlg dialog;
    dialog.mode = CFtpTransferDlg::kSave;
    dialog.SetDrawingWriter(writer);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int FtpLoadDrawing(const FetchedDrawingOpener& open) {
    CFtpTransferDlg dialog;
    dialog.mode = CFtpTransferDlg::kLoad;
    if (dialog.DoModal() != IDOK || dialog.local_path[0] == 0) return 0;
    const std::string path = dialog.local_path;
    const size_t slash = path.find_last_of('/');
    // "/h/TEMP/a.zem" splits into "/h/TEMP/" and "a". Without a slash, npos + 1 wraps to 0 and the
    // folder is empty.
    const std::string folder = path.substr(0, slash + 1);
    if (open) open(folder.c_str(), DrawingFileStem(path.c_str()).c_str());
    return 1;
}
