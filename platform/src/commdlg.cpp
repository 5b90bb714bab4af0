/*
 * Runs modal file, colour and font dialogs and logs each run in a process-wide list. The colour,
 * font and Explorer file dialogs take a queued scripted answer first, then ask the dialog backend,
 * and count as cancelled when there is neither. The classic file dialog instead runs a template of
 * its own, whose lists are filled here from the file system. Both file forms end through
 * EndFileDialog and leave the choice in the buffer of m_ofn, which the getters read once the
 * dialog is over.
 */
#include <algorithm>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/os_path.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "platform/wnd_backend.h"
#include "file_names.h"

namespace {

// Room for a long multiple selection unless the caller gives a buffer.
constexpr size_t kResultBufferSize = 64 * 1024;

// One instance serves the whole process, and its answers are used up front first. An empty
// optional among the colours or fonts is a scripted cancel, unlike an empty queue, which passes
// the question on to the backend.
struct Driver {
    CCommonDialogBackend* backend = nullptr;
    std::deque<FileDialogAnswer> files;
    std::deque<std::optional<COLORREF>> colours;
    std::deque<std::pair<std::optional<FontChoice>, bool>> fonts;
    std::vector<CommonDialogRecord> records;
};

Driver& D() {
    static Driver driver;
    return driver;
}

void Remember(CommonDialogRecord record) {
    std::vector<CommonDialogRecord>& records = D().records;
    // The log holds the latest 256 runs: the oldest is dropped before the 257th goes in.
    if (records.size() == 256) records.erase(records.begin());
    records.push_back(std::move(record));
}

// Splits whole paths of one folder into the selection form.
FileSelection SelectionOf(const std::vector<std::string>& paths) {
    FileSelection selection;
    for (const std::string& path : paths) {
        const size_t last = SjisFindLastPathSeparator(path);
        // For "/a.txt" the separator is at 0 and one character is kept, so the folder is "/" and
        // not empty. "/d/a.txt" gives "/d", and a bare name gives an empty folder.
        std::string folder = last == std::string::npos ? std::string() : path.substr(0, last == 0 ? 1 : last);
        // The first path alone sets the folder, so the caller must pass paths that share one.
        if (selection.names.empty()) selection.folder = folder;
        selection.names.push_back(last == std::string::npos ? path : path.substr(last + 1));
    }
    return selection;
}

std::string WorkingFolder() {
    char buffer[4096];
    std::string folder = "/";
    // The root stands in when getcwd fails, which includes a path too long for the buffer.
    if (getcwd(buffer, sizeof(buffer)) != nullptr) SystemPathFromOs(buffer, &folder);
    return folder;
}

}  // namespace

// The positions of the walk are offsets into the result buffer, + 1 so
// that null means none.
struct FileSelectionPosition {};

// The top-level window of the Explorer form: the window system's file
// dialog at its origin, the child template beside it. The backend's signals
// arrive as posted messages, so the caller's handlers run in the loop.
class CFileDialog::Host : public CWnd {
public:
    static constexpr UINT kUserAction = WM_USER + 0x7C1;

    explicit Host(CFileDialog& dialog) : dialog_(dialog) {}

    // Each action posts one message and each message runs one action, so actions run in the order
    // they were posted.
    void Post(std::function<void(CFileDialog&)> action) {
        actions_.push_back(std::move(action));
        PostMessage(kUserAction);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The base class is not called, so closing does not destroy the window here. RunExplorer
        // sees the dialog ended and takes the windows down itself.
        if (message == WM_CLOSE) {
            dialog_.Reject();
            return 0;
        }
        if (message == kUserAction) {
            if (!actions_.empty()) {
                // The action is taken off the queue before it runs, because it may pump messages
                // or post further actions and so come back to this queue.
                std::function<void(CFileDialog&)> action = std::move(actions_.front());
                actions_.pop_front();
                action(dialog_);
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    CFileDialog& dialog_;
    std::deque<std::function<void(CFileDialog&)>> actions_;
};

// The action is dropped when no host window stands: before and after an Explorer run, and
// throughout a classic one.
void CFileDialog::PostUserAction(std::function<void(CFileDialog&)> action) {
    if (host_ != nullptr && host_->GetSafeHwnd() != kNoWindow) host_->Post(std::move(action));
}

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defExt, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : CDialog(0, parent), open_(openFileDialog != FALSE), buffer_(kResultBufferSize, '\0') {
    if (defExt != nullptr) defExt_ = defExt;
    if (fileName != nullptr) fileName_ = fileName;
    if (filter != nullptr) filterText_ = filter;
    filters_ = ParseFileTypeFilter(filter, fileName);
    m_ofn.hwndOwner = parent != nullptr ? parent->GetSafeHwnd() : kNoWindow;
    // The filter text and the default result buffer belong to this object, so these pointers hold
    // only while it lives. A caller may put a buffer of its own in lpstrFile and nMaxFile before
    // DoModal.
    m_ofn.lpstrFilter = filterText_.c_str();
    m_ofn.lpstrFile = buffer_.data();
    m_ofn.nMaxFile = static_cast<DWORD>(buffer_.size());
    m_ofn.Flags = flags | OFN_EXPLORER;
    m_ofn.lpstrDefExt = DefaultExtension();
}

CFileDialog::~CFileDialog() {
    if (GetSafeHwnd() != kNoWindow) DestroyWindow();
    if (host_ != nullptr && host_->GetSafeHwnd() != kNoWindow) host_->DestroyWindow();
}

// The constructor sets OFN_EXPLORER, so a caller who wants this form must clear it in m_ofn.Flags,
// besides enabling and naming a template. The answer is worked out from m_ofn at each call, so
// these fields must not change while the dialog runs.
bool CFileDialog::IsClassic() const {
    return (m_ofn.Flags & OFN_ENABLETEMPLATE) != 0 && (m_ofn.Flags & OFN_EXPLORER) == 0 &&
           TemplateIdOf(m_ofn.lpTemplateName) != 0;
}

UINT CFileDialog::ChildTemplateId() const {
    if ((m_ofn.Flags & OFN_ENABLETEMPLATE) == 0 || IsClassic()) return 0;
    return TemplateIdOf(m_ofn.lpTemplateName);
}

// A pattern such as "*.txt" only filters the list and is not offered as a name.
std::string CFileDialog::SuggestedName() const {
    return IsFileNamePattern(fileName_) ? std::string() : fileName_;
}

std::string CFileDialog::StartFolder() const {
    std::string folder = m_ofn.lpstrInitialDir != nullptr ? m_ofn.lpstrInitialDir : "";
    while (folder.size() > 1 && SjisFindLastPathSeparator(folder) == folder.size() - 1) folder.pop_back();
    // An initial folder that is unset or missing gives way to the working folder.
    if (folder.empty() || !DirectoryExists(folder.c_str())) folder = WorkingFolder();
    return folder;
}

int CFileDialog::DoModal() {
    // The system's dialog lists folders itself, the home's DATA among them.
    WaitForHomeSeeded();
    CommonDialogRecord record;
    record.kind = CommonDialogRecord::Kind::kFile;
    record.open = open_;
    record.flags = m_ofn.Flags;
    record.templateId = TemplateIdOf(m_ofn.lpTemplateName);
    record.initialFolder = m_ofn.lpstrInitialDir != nullptr ? m_ofn.lpstrInitialDir : "";
    record.fileName = fileName_;
    record.defExt = defExt_;
    record.filters = filters_;
    // The state of an earlier run is cleared so that one object can be run again. Otherwise ended_
    // would still be set and each choice would be ignored.
    ended_ = false;
    result_ = IDCANCEL;
    selectionShown_ = false;
    current_ = FileSelection();
    if (m_ofn.lpstrFile != nullptr && m_ofn.nMaxFile > 0) {
        // Two nulls make an empty list as well as an empty string, so after a cancel both
        // GetPathName and the position walk find nothing. A name the caller left in the buffer is
        // wiped too; the suggestion comes from fileName_.
        m_ofn.lpstrFile[0] = '\0';
        if (m_ofn.nMaxFile > 1) m_ofn.lpstrFile[1] = '\0';
    }
    if (IsClassic()) {
        m_nIDTemplate = TemplateIdOf(m_ofn.lpTemplateName);
        folder_ = StartFolder();
        const int answer = CDialog::DoModal();
        // Results other than IDOK, a failure to create the dialog among them, count as a cancel.
        result_ = answer == IDOK ? IDOK : IDCANCEL;
    } else {
        result_ = RunExplorer();
    }
    record.result = result_;
    // Logged once the run is over, so a dialog opened from inside this one comes before it in the
    // list. The fields other than the result show the state before the run.
    Remember(std::move(record));
    return result_;
}

int CFileDialog::RunExplorer() {
    Driver& d = D();
    // Decided once on entry: a scripted run does not turn to the backend when its answers run out.
    const bool scripted = !d.files.empty();
    if (!scripted && d.backend == nullptr) return IDCANCEL;

    host_ = std::make_unique<Host>(*this);
    const char* title = m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle : open_ ? "開く" : "名前を付けて保存";
    CWnd* owner = CWnd::FromHandle(m_ofn.hwndOwner);
    if (!host_->CreateEx(0, nullptr, title, WS_POPUP | WS_CAPTION | WS_SYSMENU, RECT{0, 0, 640, 420}, owner, 0)) {
        host_.reset();
        return IDCANCEL;
    }
    // The child template first, so that the system's dialog can stand as
    // tall as it beside it.
    SIZE panel{0, 0};
    // With no template, or when it cannot be created, this object has no window of its own. The
    // GetSafeHwnd tests below rely on that to skip the panel.
    if (const UINT child = ChildTemplateId(); child != 0 && CDialog::Create(child, host_.get())) {
        RECT r;
        GetWindowRect(&r);
        panel = SIZE{r.right - r.left, r.bottom - r.top};
    }
    SIZE systemSize = panel;
    // systemSize goes in as the panel's size and comes back as the size of the backend's dialog. A
    // scripted run, or a backend that shows nothing, leaves no room for one.
    if (scripted || !d.backend->ShowFileDialog(*this, host_->GetSafeHwnd(), &systemSize)) systemSize = SIZE{0, 0};
    SIZE whole = systemSize;
    if (GetSafeHwnd() != kNoWindow) {
        // The panel reaches down beside the whole of the system's dialog,
        // which may stand taller than the panel's template.
        whole.cy = std::max(whole.cy, panel.cy);
        // With a system dialog of 600 by 400 and a panel of 200 by 450, the panel is placed at x
        // 600 with height 450 and the whole becomes 800 by 450.
        MoveWindow(systemSize.cx, 0, panel.cx, whole.cy, FALSE);
        whole.cx += panel.cx;
        ShowWindow(SW_SHOW);
    }
    // Centred on the screen, the system dialog's place.
    const CWindowBackend* backend = GetWindowBackend();
    const SIZE screen = backend != nullptr ? backend->ScreenSize() : SIZE{kHeadlessScreenWidth, kHeadlessScreenHeight};
    // On a 1280 by 720 screen a whole of 800 by 450 goes to (240, 135).
    host_->MoveWindow((screen.cx - whole.cx) / 2, (screen.cy - whole.cy) / 2, whole.cx, whole.cy);
    host_->ShowWindow(SW_SHOW);
    // Raised only when the windows exist and are in place, so OnInitDone can reach the controls,
    // and before the first selection is reported.
    RaiseNotify(CDN_INITDONE);

    if (scripted) {
        // One answer need not end the dialog: an ok without paths chooses nothing, and Accept
        // refuses when overwriting is declined or the buffer is too small. The next answer is then
        // tried, and a dialog still open after the last is cancelled.
        while (!ended_ && !d.files.empty()) {
            FileDialogAnswer answer = std::move(d.files.front());
            d.files.pop_front();
            // The selection is reported before it is accepted, as a user's click would be, so the
            // handlers run in the same order as with a real dialog.
            if (!answer.paths.empty()) SelectionChanged(SelectionOf(answer.paths));
            DispatchPendingMessages();
            if (answer.whileOpen) answer.whileOpen(*this);
            // What the script's actions queued runs before the choice.
            DispatchPendingMessages();
            if (ended_) break;
            if (!answer.ok) {
                Reject();
            } else if (!answer.paths.empty()) {
                Accept(SelectionOf(answer.paths));
            }
        }
        if (!ended_) Reject();
    } else {
        // The second condition covers a host window destroyed without EndFileDialog, which would
        // otherwise leave the loop waiting for good. Such an end counts as a cancel.
        PumpMessagesUntil([this] { return ended_ || host_->GetSafeHwnd() == kNoWindow; });
        if (!ended_) result_ = IDCANCEL;
    }
    // The panel is destroyed before the host that is its parent. host_ is released last, since the
    // lines before still use it.
    if (GetSafeHwnd() != kNoWindow) DestroyWindow();
    if (host_->GetSafeHwnd() != kNoWindow) host_->DestroyWindow();
    host_.reset();
    return result_;
}

void CFileDialog::RaiseNotify(UINT code) {
    OFNOTIFY notify;
    notify.hdr.hwndFrom = host_ != nullptr ? host_->GetSafeHwnd() : GetSafeHwnd();
    notify.hdr.idFrom = 0;
    notify.hdr.code = code;
    notify.lpOFN = &m_ofn;
    notify.pszFile = m_ofn.lpstrFile;
    LRESULT result = 0;
    // OnNotify is called directly rather than through a message, so the handlers have finished
    // when this returns and notify can live on the stack.
    OnNotify(0, reinterpret_cast<LPARAM>(&notify), &result);
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr) return FALSE;
    switch (header->code) {
        case CDN_INITDONE: OnInitDone(); break;
        case CDN_SELCHANGE: OnFileNameChange(); break;
        case CDN_FOLDERCHANGE: OnFolderChange(); break;
        default: return CDialog::OnNotify(wParam, lParam, result);
    }
    if (result != nullptr) *result = 0;
    return TRUE;
}

// current_ is stored before the handlers run, so GetPathName called from one gives the new
// selection. The folder change comes before the selection change, and the first selection raises
// both unless its folder is empty.
void CFileDialog::SelectionChanged(const FileSelection& selection) {
    if (ended_) return;
    const bool folderChanged = selection.folder != current_.folder;
    current_ = selection;
    selectionShown_ = true;
    if (folderChanged) RaiseNotify(CDN_FOLDERCHANGE);
    RaiseNotify(CDN_SELCHANGE);
}

void CFileDialog::TypeChosen(int index) {
    if (ended_ || index < 0 || static_cast<size_t>(index) >= filters_.size()) return;
    // nFilterIndex counts from 1, so index 0 is stored as 1. An index outside the filters leaves
    // the old type in force.
    m_ofn.nFilterIndex = static_cast<DWORD>(index + 1);
}

// Returns false with the dialog still open when there is nothing to choose, when overwriting is
// declined or when the result cannot be written. Without OFN_ALLOWMULTISELECT only the first name
// is kept.
bool CFileDialog::Accept(FileSelection selection) {
    if (ended_ || selection.names.empty()) return false;
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) == 0 && selection.names.size() > 1) selection.names.resize(1);
    if (!open_) {
        std::string& name = selection.names[0];
        // With "txt" as default, "memo" becomes "memo.txt", while "memo.dat" and "memo." stay as
        // typed: a dot anywhere in the name rules the extension out.
        if (!defExt_.empty() && PathFileExt(name).empty() && SjisFindLast(name, '.') == std::string::npos) {
            name += "." + defExt_;
        }
        const std::string path = SelectionPathText(selection);
        // Asked after the extension is added, so the file looked for is the one that will be
        // returned.
        if ((m_ofn.Flags & OFN_OVERWRITEPROMPT) != 0 && FileExists(path.c_str())) {
            const std::string question = path + " は既に存在します。\n上書きしますか?";
            const char* title = m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle : "名前を付けて保存";
            const HWND owner = host_ != nullptr ? host_->GetSafeHwnd() : GetSafeHwnd();
            if (MessageBox(owner, question.c_str(), title, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return false;
        }
    }
    // The buffer is filled before OnOK, because the getters read it as soon as the dialog has
    // ended.
    if (!FormatSelectionResult(selection, m_ofn.lpstrFile, m_ofn.nMaxFile)) {
        MessageBeep(0xFFFFFFFF);
        return false;
    }
    current_ = selection;
    OnOK();
    return true;
}

void CFileDialog::Reject() {
    if (ended_) return;
    OnCancel();
}

// The first result stands and later calls are ignored. Only the classic form has a CDialog loop to
// end; the Explorer loop watches ended_.
void CFileDialog::EndFileDialog(int result) {
    if (ended_) return;
    result_ = result;
    ended_ = true;
    if (IsClassic()) EndDialog(result);
}

void CFileDialog::OnOK() {
    if (IsClassic()) {
        // The folder shown and a plain name typed make the choice; without
        // one (a pattern, an empty field, no field) the folder alone.
        FileSelection selection;
        selection.folder = folder_;
        std::string name;
        if (GetDlgItem(kFileNameEditId) != nullptr) GetDlgItemText(kFileNameEditId, name);
        const std::string_view trimmed = name;
        if (!trimmed.empty() && !IsFileNamePattern(trimmed)) selection.names.push_back(name);
        bool written = false;
        if (!selection.names.empty()) {
            written = FormatSelectionResult(selection, m_ofn.lpstrFile, m_ofn.nMaxFile);
        } else if (m_ofn.lpstrFile != nullptr && folder_.size() + 2 <= m_ofn.nMaxFile) {
            // The copy brings the folder's own null and the next line adds a second, so the result
            // is a list of one. "/home" therefore needs 7 bytes, which the size test above has
            // made sure of.
            std::memcpy(m_ofn.lpstrFile, folder_.c_str(), folder_.size() + 1);
            m_ofn.lpstrFile[folder_.size() + 1] = '\0';
            written = true;
        }
        // The dialog stays open when the buffer has no room for the choice.
        if (!written) {
            MessageBeep(0xFFFFFFFF);
            return;
        }
        current_ = selection;
    }
    EndFileDialog(IDOK);
}

void CFileDialog::OnCancel() { EndFileDialog(IDCANCEL); }

// While the dialog is open the selection shown counts, even if nothing has been accepted.
// Afterwards the buffer counts, read up to its first null.
std::string CFileDialog::GetPathName() const {
    if (!ended_ && selectionShown_) return SelectionPathText(current_);
    return m_ofn.lpstrFile != nullptr ? std::string(m_ofn.lpstrFile) : std::string();
}

std::string CFileDialog::GetFileName() const {
    if (!ended_ && selectionShown_) return current_.names.empty() ? std::string() : current_.names[0];
    return PathFileName(GetPathName());
}

std::string CFileDialog::GetFileExt() const { return PathFileExt(GetFileName()); }
std::string CFileDialog::GetFileTitle() const { return PathFileTitle(GetFileName()); }

std::string CFileDialog::GetFolderPath() const {
    if (!ended_ && selectionShown_) return current_.folder;
    if (IsClassic()) return folder_;
    // The first path is enough, since the names of a selection share one folder.
    size_t position = 0;
    const std::string first = NextSelectedPath(m_ofn.lpstrFile, &position);
    const size_t last = SjisFindLastPathSeparator(first);
    return last == std::string::npos ? std::string() : first.substr(0, last == 0 ? 1 : last);
}

POSITION CFileDialog::GetStartPosition() const {
    if (m_ofn.lpstrFile == nullptr || m_ofn.lpstrFile[0] == '\0') return nullptr;
    // Offset 0 is handed out as 1, because a null position means the end.
    return reinterpret_cast<POSITION>(static_cast<uintptr_t>(1));
}

std::string CFileDialog::GetNextPathName(POSITION& position) const {
    if (position == nullptr) return std::string();
    // Takes off the 1 that was added: position 1 reads at offset 0. When NextSelectedPath sets the
    // offset to npos the position becomes null, which ends the caller's loop after this path.
    size_t offset = reinterpret_cast<uintptr_t>(position) - 1;
    std::string path = NextSelectedPath(m_ofn.lpstrFile, &offset);
    position = offset == std::string::npos ? nullptr : reinterpret_cast<POSITION>(static_cast<uintptr_t>(offset + 1));
    return path;
}

// ---------------------------------------------------------------------------
// The classic form.

namespace {

// Mount points of volumes the user mounted or plugged in.
std::vector<std::string> MountedVolumes() {
    std::vector<std::string> out;
    std::ifstream mounts("/proc/mounts");
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string device, point;
        if (!(fields >> device >> point)) continue;
        // rfind from position 0 matches at the start only, so "/media/usb" is kept and
        // "/srv/media/usb" is not. The closing slash leaves out "/mnt" itself.
        if (point.rfind("/media/", 0) != 0 && point.rfind("/mnt/", 0) != 0 && point.rfind("/run/media/", 0) != 0) {
            continue;
        }
        // /proc/mounts writes blanks and the like as \ and three octal digits.
        std::string decoded;
        for (size_t i = 0; i < point.size(); ++i) {
            const auto octal = [&](size_t k) { return point[k] >= '0' && point[k] <= '7'; };
            // The length test comes first, so the digits are read only when three characters
            // follow. A backslash without three octal digits is copied as it is.
            if (point[i] == '\\' && i + 3 < point.size() && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
                // For "\040" this gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
                decoded += static_cast<char>((point[i + 1] - '0') * 64 + (point[i + 2] - '0') * 8 + (point[i + 3] - '0'));
                i += 3;
            } else {
                decoded += point[i];
            }
        }
        std::string sjis;
        // A volume whose name has no Shift-JIS form is left out, as its path could not be shown or
        // passed on.
        if (Utf8ToSjis(decoded, &sjis)) out.push_back(sjis);
    }
    return out;
}

// Empty when the path cannot be converted; the drive list then goes without a home entry.
std::string HomeFolderSjis() {
    std::string sjis;
    if (!Utf8ToSjis(platform_internal::UserHomeFolder(), &sjis)) return std::string();
    return sjis;
}

// A control missing from the template gives 0, so a program's template may leave out controls.
// Note that 0 is also a valid index in answer to a selection query.
LRESULT Send(const CDialog& dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    CWnd* control = dialog.GetDlgItem(id);
    return control != nullptr ? control->SendMessage(message, wParam, lParam) : 0;
}

// Asks for the length first and adds one byte for the null that the text message writes. A bad
// index gives a negative length and so an empty string.
std::string ItemText(const CDialog& dialog, int id, UINT lengthMessage, UINT textMessage, int index) {
    const LRESULT length = Send(dialog, id, lengthMessage, static_cast<WPARAM>(index));
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    Send(dialog, id, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

}  // namespace

BOOL CFileDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!IsClassic()) return TRUE;
    if (m_ofn.lpstrTitle != nullptr) SetWindowText(m_ofn.lpstrTitle);
    Send(*this, kFileTypeListId, CB_RESETCONTENT);
    for (const FileTypeFilter& f : filters_) {
        Send(*this, kFileTypeListId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
    }
    // nFilterIndex counts from 1: with three filters, 0 and 1 both select the first, and 5 selects
    // the last. With no filters, -1 leaves nothing selected.
    const int type = filters_.empty() ? -1 : std::clamp(static_cast<int>(m_ofn.nFilterIndex) - 1, 0,
                                                        static_cast<int>(filters_.size()) - 1);
    Send(*this, kFileTypeListId, CB_SETCURSEL, static_cast<WPARAM>(type));
    SetDlgItemText(kFileNameEditId, fileName_.c_str());
    // No network drives or help here; read-only only when asked for.
    for (const int id : {kFileNetworkButtonId, kFileHelpButtonId}) {
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
    }
    if (CWnd* w = GetDlgItem(kFileReadOnlyCheckId); w != nullptr && (m_ofn.Flags & OFN_HIDEREADONLY) != 0) {
        w->ShowWindow(SW_HIDE);
    }
    // Comes after the type is selected, because filling the file list reads that selection.
    GoToFolder(folder_);
    return TRUE;
}

// A folder that does not exist only beeps; the folder and the lists stay as they were.
void CFileDialog::GoToFolder(const std::string& folder) {
    if (folder.empty() || !DirectoryExists(folder.c_str())) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    folder_ = folder;
    while (folder_.size() > 1 && SjisFindLastPathSeparator(folder_) == folder_.size() - 1) folder_.pop_back();
    // Without a window there are no lists to fill, so only the folder is remembered.
    if (GetSafeHwnd() != kNoWindow) FillClassicLists();
}

void CFileDialog::FillClassicLists() {
    SetDlgItemText(kFileFolderTextId, folder_.c_str());
    // Folders: the parent first, then the subfolders by name.
    std::vector<DirectoryEntry> entries;
    ListDirectory(folder_.c_str(), "*", &entries);
    Send(*this, kFolderListId, LB_RESETCONTENT);
    if (folder_ != "/") Send(*this, kFolderListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(".."));
    for (const DirectoryEntry& e : entries) {
        // Names that begin with a dot are left out, so the ".." added above is the only such
        // entry.
        if (e.isDirectory && e.name[0] != '.') {
            Send(*this, kFolderListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.name.c_str()));
        }
    }
    // Files of the chosen type.
    Send(*this, kFileListId, LB_RESETCONTENT);
    // Without a type list Send answers 0 and the first filter applies. "*" is used only when
    // nothing is selected or there are no filters.
    const LRESULT type = Send(*this, kFileTypeListId, CB_GETCURSEL);
    std::vector<std::string> patterns = {"*"};
    if (type >= 0 && static_cast<size_t>(type) < filters_.size()) patterns = filters_[type].patterns;
    std::vector<std::string> names;
    for (const std::string& pattern : patterns) {
        std::vector<DirectoryEntry> matching;
        ListDirectory(folder_.c_str(), pattern.c_str(), &matching);
        for (const DirectoryEntry& e : matching) {
            if (!e.isDirectory) names.push_back(e.name);
        }
    }
    // A file can match several patterns of one type and so be listed more than once. unique drops
    // only equal neighbours, hence the sort first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::string& name : names) {
        Send(*this, kFileListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    // Drives: the root, the home folder, mounted volumes; the one holding
    // the folder selected.
    Send(*this, kDriveListId, CB_RESETCONTENT);
    std::vector<std::string> drives = {"/"};
    if (const std::string home = HomeFolderSjis(); !home.empty()) drives.push_back(home);
    for (const std::string& volume : MountedVolumes()) drives.push_back(volume);
    int selected = 0;
    for (size_t i = 0; i < drives.size(); ++i) {
        Send(*this, kDriveListId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drives[i].c_str()));
        const std::string& d = drives[i];
        // The character after the prefix must be a slash: "/media/usb" holds "/media/usb/a" but
        // not "/media/usb2". The root is skipped because it is the default, and of several matches
        // the last one listed is selected.
        if (i > 0 && folder_.compare(0, d.size(), d) == 0 && (folder_.size() == d.size() || folder_[d.size()] == '/')) {
            selected = static_cast<int>(i);
        }
    }
    Send(*this, kDriveListId, CB_SETCURSEL, static_cast<WPARAM>(selected));
}

BOOL CFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (!IsClassic()) {
        // Enter and Esc in the child template act on the file dialog.
        if (code == 0 && id == IDOK) {
            // Without a selection Enter does nothing, yet it is still taken as handled, so CDialog
            // does not end the panel by itself.
            if (!current_.names.empty()) Accept(current_);
            return TRUE;
        }
        if (code == 0 && id == IDCANCEL) {
            Reject();
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    if (id == kFolderListId && code == LBN_DBLCLK) {
        const LRESULT index = Send(*this, kFolderListId, LB_GETCURSEL);
        if (index >= 0) {
            const std::string name = ItemText(*this, kFolderListId, LB_GETTEXTLEN, LB_GETTEXT, static_cast<int>(index));
            if (name == "..") {
                const size_t last = SjisFindLastPathSeparator(folder_);
                // "/home/a" goes up to "/home". For "/home" the separator is at 0, and the root is
                // named outright because the substring would be empty.
                GoToFolder(last == 0 || last == std::string::npos ? std::string("/") : folder_.substr(0, last));
            } else if (!name.empty()) {
                // The root already ends in a slash, so a second one is not added.
                GoToFolder(folder_ == "/" ? "/" + name : folder_ + "/" + name);
            }
        }
    } else if (id == kDriveListId && code == CBN_SELCHANGE) {
        const LRESULT index = Send(*this, kDriveListId, CB_GETCURSEL);
        if (index >= 0) GoToFolder(ItemText(*this, kDriveListId, CB_GETLBTEXTLEN, CB_GETLBTEXT, static_cast<int>(index)));
    } else if (id == kFileTypeListId && code == CBN_SELCHANGE) {
        const LRESULT index = Send(*this, kFileTypeListId, CB_GETCURSEL);
        // Stored counting from 1, as TypeChosen does, and the lists are then filled again with the
        // patterns of the new type.
        if (index >= 0) m_ofn.nFilterIndex = static_cast<DWORD>(index + 1);
        FillClassicLists();
    } else if (id == kFileListId && code == LBN_SELCHANGE) {
        const LRESULT index = Send(*this, kFileListId, LB_GETCURSEL);
        if (index >= 0 && GetDlgItem(kFileNameEditId) != nullptr) {
            // Only the name field is filled here; OnOK reads the field later, so the user can
            // still edit the name.
            SetDlgItemText(kFileNameEditId,
                           ItemText(*this, kFileListId, LB_GETTEXTLEN, LB_GETTEXT, static_cast<int>(index)).c_str());
        }
    }
    // The program's own handlers (a double click in the file list, its
    // buttons, OK) come after the system's.
    return CDialog::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------------------
// Colour and font.

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) {
    m_cc.hwndOwner = parent != nullptr ? parent->GetSafeHwnd() : kNoWindow;
    m_cc.rgbResult = initial;
    m_cc.Flags = flags;
}

int CColorDialog::DoModal() {
    Driver& d = D();
    CommonDialogRecord record;
    record.kind = CommonDialogRecord::Kind::kColor;
    record.flags = m_cc.Flags;
    record.color = m_cc.rgbResult;
    std::optional<COLORREF> chosen;
    // A scripted cancel is used up here and does not fall through to the backend.
    if (!d.colours.empty()) {
        chosen = d.colours.front();
        d.colours.pop_front();
    } else if (d.backend != nullptr) {
        COLORREF c = m_cc.rgbResult;
        if (d.backend->ChooseColor(m_cc.hwndOwner, m_cc.rgbResult, &c)) chosen = c;
    }
    // The top byte is cleared, so 0x01336699 is stored as 0x00336699. After a cancel rgbResult
    // keeps the colour it had.
    if (chosen.has_value()) m_cc.rgbResult = *chosen & 0x00FFFFFF;
    record.result = chosen.has_value() ? IDOK : IDCANCEL;
    Remember(std::move(record));
    return chosen.has_value() ? IDOK : IDCANCEL;
}

CFontDialog::CFontDialog(LOGFONTA* initial, DWORD flags, CDC*, CWnd* parent) {
    m_cf.hwndOwner = parent != nullptr ? parent->GetSafeHwnd() : kNoWindow;
    m_cf.lpLogFont = initial;
    // The flag makes DoModal take the starting font from the caller's structure.
    m_cf.Flags = flags | (initial != nullptr ? CF_INITTOLOGFONTSTRUCT : 0);
    if (initial != nullptr) m_lf = *initial;
}

int CFontDialog::DoModal() {
    Driver& d = D();
    // Read again at each run, so changes the caller made after construction count. If the flag was
    // cleared, m_lf is used as it stands.
    if (m_cf.lpLogFont != nullptr && (m_cf.Flags & CF_INITTOLOGFONTSTRUCT) != 0) m_lf = *m_cf.lpLogFont;
    CommonDialogRecord record;
    record.kind = CommonDialogRecord::Kind::kFont;
    record.flags = m_cf.Flags;
    record.font = m_lf;
    std::optional<FontChoice> chosen;
    bool japanese = false;
    if (!d.fonts.empty()) {
        chosen = d.fonts.front().first;
        japanese = d.fonts.front().second;
        d.fonts.pop_front();
    } else if (d.backend != nullptr) {
        FontChoice c;
        if (d.backend->ChooseFont(m_cf.hwndOwner, FontChoiceFromLogFont(m_lf), &c, &japanese)) chosen = c;
    }
    // The choice is applied to a copy, so one that ApplyFontChoice refuses leaves both m_lf and
    // the caller's structure untouched. Such a refusal is reported as a cancel.
    LOGFONTA lf = m_lf;
    const bool ok = chosen.has_value() && ApplyFontChoice(*chosen, japanese, &lf);
    if (ok) {
        m_lf = lf;
        if (m_cf.lpLogFont != nullptr) *m_cf.lpLogFont = lf;
    }
    record.result = ok ? IDOK : IDCANCEL;
    Remember(std::move(record));
    return ok ? IDOK : IDCANCEL;
}

// ---------------------------------------------------------------------------
// Backend and driver.

void SetCommonDialogBackend(CCommonDialogBackend* backend) { D().backend = backend; }
// Must be queued before DoModal, which looks at the queue on entry. One Explorer dialog can use up
// several answers, and the classic form uses none.
void AnswerNextFileDialog(FileDialogAnswer answer) { D().files.push_back(std::move(answer)); }
void AnswerNextColorDialog(std::optional<COLORREF> answer) { D().colours.push_back(answer); }
void AnswerNextFontDialog(std::optional<FontChoice> answer, bool japanese) {
    D().fonts.emplace_back(std::move(answer), japanese);
}

// Drops the answers not yet used; the backend and the log stay.
void ClearCommonDialogAnswers() {
    D().files.clear();
    D().colours.clear();
    D().fonts.clear();
}

// Returns a copy, which later dialogs do not change.
std::vector<CommonDialogRecord> CommonDialogRecords() { return D().records; }
void ClearCommonDialogRecords() { D().records.clear(); }
