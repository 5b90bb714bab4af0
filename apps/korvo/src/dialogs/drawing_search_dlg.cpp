/*
 * Searches a folder tree for drawings that satisfy the chosen keys, and lists, previews, deletes
 * or hands over the hits. OnSearchStart runs the whole walk in one call: SearchFolder recurses,
 * AddResult filters by file name, MatchDrawing loads a candidate through keeper_ and KeysSatisfied
 * reads the keys' values from the global store. The walk pumps messages, so the other handlers can
 * run in the middle of it; running_ tells them so, and clearing it is how they stop it.
 * SaveLiveDrawing must have succeeded before a candidate is loaded, and RestoreLiveDrawing must
 * follow before the store is used for anything else. Finish therefore puts off closing the dialog
 * until the walk has returned.
 */
#include "dialogs/drawing_search_dlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "SheetFrameList/SheetFrameList.h"
#include "dialogs/dialog_colours.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/listview.h"
#include "platform/os_path.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "loaded/text_search.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

// background_ holds one of these two values; ApplyBackground compares with the white one to set
// the table's flag, so any other colour would count as black.
constexpr COLORREF kWhiteBackground = RGB(255, 255, 255);
constexpr COLORREF kBlackBackground = RGB(0, 0, 0);
// The order matters: OnInitDialog selects entry 1 and sets paper_ to "A1" separately, so the two
// must be changed together.
const char* const kPapers[] = {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "B3", "B4", "B5", "B6", "FREE"};
const char kFolderFilter[] = "zemﾌｧｲﾙ (*.zem)||";

// The dialog whose walk runs now; a close of the main window stops it.
CDrawingSearchDlg* running_dialog = nullptr;

// Equal texts, ASCII letters in any case; a double-byte character is
// compared whole, so its trail byte is never folded as a letter.
bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    // Equal sizes let both strings be walked with one index and compared over the same byte
    // ranges.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size();) {
        const size_t n = SjisCharLength(a, i);
        if (n == 1) {
            const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
            // Case is folded only when both bytes are ASCII; a single byte from 0x80 up, such as
            // half-width katakana, must be identical. The unsigned values also keep tolower within
            // the range it is defined for.
            if (x != y && !(x < 0x80 && y < 0x80 && std::tolower(x) == std::tolower(y))) return false;
        } else if (a.compare(i, n, b, i, n) != 0) {
            return false;
        }
        i += n;
    }
    return true;
}

// A fixed field's text up to its first zero.
std::string FieldText(const char* field, size_t bytes) {
    // A field filled to its last byte has no closing zero, so the length is bounded by the field's
    // size.
    return std::string(field, strnlen(field, bytes));
}

// The title block of the drawing in the store, in key order; all empty
// without exactly one paper frame.
void TitleBlock(std::string (&titles)[CDrawingSearchDlg::kTitleKeys]) {
    // With no frame or with several there is no single title block to compare, so the pointer
    // stays null and the texts stay empty.
    const PAPER_FRAME* paper = CSheetFrameList::No == 1 ? CSheetFrameList::data : nullptr;
    for (std::string& t : titles) t.clear();
    if (paper == nullptr) return;
    // The position here is the key number: entry k belongs to check box kFirstTitleCheck + k and
    // edit field kFirstTitleEdit + k. The drawing name, for instance, is key 1, box 221 and edit
    // 144.
    const char* fields[CDrawingSearchDlg::kTitleKeys] = {paper->works_name,     paper->drawing_name,
                                                          paper->date_text,      paper->scale_text,
                                                          paper->drawing_number, paper->company_name,
                                                          paper->office_name};
    for (int k = 0; k < CDrawingSearchDlg::kTitleKeys; ++k) titles[k] = FieldText(fields[k], kFrameTextBytes);
}

// The roots offered as search folders: "/", the user's home folder and
// the volumes mounted under the usual media folders.
std::vector<std::string> SearchRoots() {
    std::vector<std::string> roots = {"/"};
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        // Roots end in "/" because file names are appended to them directly. A home folder of "/"
        // is left out, as that root is already in the list.
        std::string h = home;
        if (h.back() != '/') h += '/';
        if (h != "/") roots.push_back(h);
    }
    std::ifstream mounts("/proc/self/mounts");
    std::string line;
    while (std::getline(mounts, line)) {
        // Each line starts with the device and the mount point, separated by blanks; the rest of
        // the line is not needed.
        std::istringstream fields(line);
        std::string device, point;
        fields >> device >> point;
        if (point.rfind("/media/", 0) == 0 || point.rfind("/mnt/", 0) == 0 || point.rfind("/run/media/", 0) == 0)
            roots.push_back(point + "/");
    }
    // The operating system's names, in the system's form the search walks in.
    for (std::string& root : roots) {
        // The name is copied first because root is also where the converted path is written.
        const std::string os = root;
        SystemPathFromOs(os, &root);
    }
    return roots;
}

// The version tag of a 5.0 file and its group and layer counts: both must
// be nonzero for the drawing to be searched.
bool CurrentVersionWithContent(const std::string& path) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) return false;
    char head[kTagAreaBytes] = {};
    int16_t counts[2] = {};
    // A read can fail by throwing or by returning fewer bytes than asked. Both count as "not
    // searchable", so one bad file does not end the walk.
    try {
        if (file.Read(head, sizeof head) != sizeof head) return false;
        // Only the tag's own bytes are compared, but the whole tag area has been read, which
        // leaves the file position at the two counts.
        if (std::memcmp(head, kTag50, sizeof kTag50) != 0) return false;
        if (file.Read(counts, sizeof counts) != sizeof counts) return false;
    } catch (const std::exception&) {
        return false;
    }
    // The counts are signed 16-bit values, so a negative one is refused as well as zero.
    return counts[0] > 0 && counts[1] > 0;
}

// The modification date as "2004/7/5", local time.
std::string DateText(int64_t seconds) {
    const time_t t = static_cast<time_t>(seconds);
    tm local{};
    localtime_r(&t, &local);
    char text[40] = {};
    // tm counts years from 1900 and months from 0: tm_year 104, tm_mon 6 and tm_mday 5 give
    // "2004/7/5", without leading zeros.
    std::snprintf(text, sizeof text, "%d/%d/%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

}  // namespace

const char* const CDrawingSearchDlg::kNoKeyMessage = "検索キーが一つも選ばれていないので検索できません。";
const char* const CDrawingSearchDlg::kNoFolderMessage = "デレクトリ指定に誤りがあります。";
const char* const CDrawingSearchDlg::kSearchNotLoadedMessage = "文字列を検索するプログラムを読み込めません。";
const char* const CDrawingSearchDlg::kFoundSuffix = "件のファイルが見つかりました。";
const char* const CDrawingSearchDlg::kNothingFound = "該当するファイルは見つかりませんでした。";
const char* const CDrawingSearchDlg::kPickFolderItem = "検索フォルダを指定する";
const char* const CDrawingSearchDlg::kInvalidPathMessage = "指定したパス名は無効です。再度入力してください";

// The two ranges take in more than one kind of control. 220 to 233 covers the title, paper and
// text check boxes and the AND/OR pair, which OnCheck tells apart; 143 to 154 includes 151, which
// belongs to no key and which OnKeyText ignores.
BEGIN_MESSAGE_MAP(CDrawingSearchDlg, CDialog)
ON_WM_PAINT()
ON_COMMAND(CDrawingSearchDlg::kSearch, OnSearchStart)
ON_COMMAND(CDrawingSearchDlg::kStop, OnStop)
ON_COMMAND(CDrawingSearchDlg::kOpen, OnOpen)
ON_COMMAND(CDrawingSearchDlg::kDelete, OnDelete)
ON_COMMAND(CDrawingSearchDlg::kCancel, OnCancelButton)
ON_COMMAND(CDrawingSearchDlg::kBlack, OnBlack)
ON_COMMAND(CDrawingSearchDlg::kWhite, OnWhite)
ON_CONTROL_RANGE(BN_CLICKED, 220, 233, OnCheck)
ON_CONTROL_RANGE(EN_CHANGE, 143, 154, OnKeyText)
ON_CONTROL(CBN_SELCHANGE, CDrawingSearchDlg::kPaperCombo, OnPaperChange)
ON_CONTROL(CBN_SELCHANGE, CDrawingSearchDlg::kFolderCombo, OnFolderChange)
ON_CONTROL(CBN_EDITCHANGE, CDrawingSearchDlg::kFolderCombo, OnFolderText)
ON_NOTIFY(NM_CLICK, CDrawingSearchDlg::kHits, OnHitClick)
ON_NOTIFY(NM_DBLCLK, CDrawingSearchDlg::kHits, OnHitDoubleClick)
END_MESSAGE_MAP()

CDrawingSearchDlg::CDrawingSearchDlg(CWnd* parent) : CDialog(kTemplate, parent) {}

CDrawingSearchDlg::~CDrawingSearchDlg() {
    // StopRunningSearch is static and follows this pointer, so it must not outlive the dialog.
    if (running_dialog == this) running_dialog = nullptr;
}

BOOL CDrawingSearchDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // No keys; the key fields empty and off until their box is checked.
    for (std::string& t : titles_) t.clear();
    for (std::string& t : texts_) t.clear();
    for (int k = 0; k < kTitleKeys; ++k) {
        title_on_[k] = false;
        SetDlgItemText(kFirstTitleEdit + k, "");
        if (CWnd* edit = GetDlgItem(kFirstTitleEdit + k)) edit->EnableWindow(FALSE);
    }
    for (int k = 0; k < kTextKeys; ++k) {
        text_on_[k] = false;
        SetDlgItemText(kTextEdits[k], "");
        if (CWnd* edit = GetDlgItem(kTextEdits[k])) edit->EnableWindow(FALSE);
    }
    SetButtons(true, false, false);
    selected_.clear();
    preview_index_ = 0;

    // OR mode; the paper key on with A1.
    and_mode_ = false;
    CheckDlgButton(kAnd, BST_UNCHECKED);
    CheckDlgButton(kOr, BST_CHECKED);
    paper_on_ = true;
    CheckDlgButton(kPaperCheck, BST_CHECKED);
    if (auto* papers = dynamic_cast<CComboBox*>(GetDlgItem(kPaperCombo))) {
        papers->ResetContent();
        for (const char* p : kPapers) papers->AddString(p);
        papers->SetCurSel(1);
        papers->EnableWindow(TRUE);
    }
    paper_ = "A1";

    FillFolders();

    if (auto* hits = dynamic_cast<CListCtrl*>(GetDlgItem(kHits))) {
        hits->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        hits->DeleteAllItems();
        hits->InsertColumn(0, "ファイル", LVCFMT_LEFT, 90);
        hits->InsertColumn(1, "ディレクトリ", LVCFMT_LEFT, 150);
        hits->InsertColumn(2, "サイズ", LVCFMT_LEFT, 60);
        hits->InsertColumn(3, "日付", LVCFMT_LEFT, 140);
    }

    _TABLE* t = CZemInfo::_tbl;
    // The three flags are noted before they are changed below and before SaveLiveDrawing, which
    // writes these noted values into the copy.
    shown_bars_ = t->head.drawing.scroll_bars;
    shown_grid_ = t->head.drawing.grid_shown;
    shown_background_ = t->head.drawing.background;
    ended_ = false;
    BeginWaitCursor();
    // A failure here does not close the dialog: OnSearchStart tries again and refuses to search
    // without a copy, and DrawPreview shows nothing until there is one.
    SaveLiveDrawing();
    EndWaitCursor();
    t->head.drawing.scroll_bars = 0;
    t->head.drawing.grid_shown = 0;
    // The preview starts on the open drawing's own background.
    background_ = t->head.drawing.background == 1 ? kWhiteBackground : kBlackBackground;
    ApplyBackground();
    return TRUE;
}

void CDrawingSearchDlg::FillFolders() {
    auto* folders = dynamic_cast<CComboBox*>(GetDlgItem(kFolderCombo));
    if (folders == nullptr) return;
    folders->ResetContent();
    for (const std::string& root : SearchRoots()) folders->AddString(root.c_str());
    folders->AddString(kPickFolderItem);
    folders->SetCurSel(0);
    // folder_ is taken from the selected entry, so a search started without touching the list
    // walks the first root, "/".
    folders->GetLBText(0, folder_);
}

void CDrawingSearchDlg::SetButtons(bool search, bool open, bool erase) {
    if (CWnd* b = GetDlgItem(kSearch)) b->EnableWindow(search ? TRUE : FALSE);
    if (CWnd* b = GetDlgItem(kOpen)) b->EnableWindow(open ? TRUE : FALSE);
    if (CWnd* b = GetDlgItem(kDelete)) b->EnableWindow(erase ? TRUE : FALSE);
}

int CDrawingSearchDlg::SaveLiveDrawing() {
    // A second call must not write again: the store may have been changed since, and the first
    // copy is the one to go back to.
    if (keeper_.Kept()) return 1;
    // The copy keeps the header as the user left it, also when it is made
    // only at a search after a failed first try.
    DRAW_HEADER& drawing = CZemInfo::_tbl->head.drawing;
    // The whole header is copied by value, as drawing is a reference into the store. If the user
    // had scroll bars at 1 and the dialog set 0, the copy gets 1 and the store shows 0 again
    // afterwards, whether or not Keep succeeded.
    const DRAW_HEADER now = drawing;
    drawing.scroll_bars = shown_bars_;
    drawing.grid_shown = shown_grid_;
    drawing.background = shown_background_;
    const int kept = keeper_.Keep();
    drawing = now;
    return kept;
}

int CDrawingSearchDlg::RestoreLiveDrawing() {
    // The copy was made with the user's flags in its header, so they come back with the drawing
    // and need no separate step.
    if (keeper_.Kept()) return keeper_.Restore();
    // Without a copy only the header the dialog changed goes back.
    CZemInfo::_tbl->head.drawing.scroll_bars = shown_bars_;
    CZemInfo::_tbl->head.drawing.grid_shown = shown_grid_;
    return 1;
}

void CDrawingSearchDlg::ApplyBackground() {
    // The flag is set before the painter is called, because the variable colours follow from it.
    CZemInfo::_tbl->head.drawing.background = background_ == kWhiteBackground ? 1 : 0;
    painter_.SetVariableColor();
}

// ---- Keys ----

void CDrawingSearchDlg::OnCheck(UINT id) {
    const int i = static_cast<int>(id);
    if (i == kAnd || i == kOr) {
        // The pair acts as radio buttons: the mode follows the button clicked, and clicking the
        // one already checked changes nothing.
        and_mode_ = i == kAnd;
        CheckDlgButton(kAnd, and_mode_ ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kOr, and_mode_ ? BST_UNCHECKED : BST_CHECKED);
        return;
    }
    // The remaining boxes share one path: find the key's flag and the input control it governs,
    // then switch both together.
    bool* flag = nullptr;
    int control = 0;
    if (i >= kFirstTitleCheck && i < kFirstTitleCheck + kTitleKeys) {
        flag = &title_on_[i - kFirstTitleCheck];
        control = kFirstTitleEdit + (i - kFirstTitleCheck);
    } else if (i == kPaperCheck) {
        flag = &paper_on_;
        control = kPaperCombo;
    } else {
        for (int k = 0; k < kTextKeys; ++k) {
            if (kTextChecks[k] == i) {
                flag = &text_on_[k];
                control = kTextEdits[k];
            }
        }
    }
    if (flag == nullptr) return;
    *flag = !*flag;
    // The flag is the master and the box is set from it, so the two cannot drift apart. The key's
    // text is kept while it is off and counts again when it is switched back on.
    CheckDlgButton(i, *flag ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* c = GetDlgItem(control)) c->EnableWindow(*flag ? TRUE : FALSE);
}

void CDrawingSearchDlg::OnKeyText(UINT id) {
    const int i = static_cast<int>(id);
    // The buffer limits a key to 255 bytes and a closing zero; a longer entry is cut.
    char text[kKeyBytes] = {};
    GetDlgItemText(i, text, sizeof text);
    if (i >= kFirstTitleEdit && i < kFirstTitleEdit + kTitleKeys) titles_[i - kFirstTitleEdit] = text;
    for (int k = 0; k < kTextKeys; ++k) {
        if (kTextEdits[k] == i) texts_[k] = text;
    }
}

void CDrawingSearchDlg::OnPaperChange() {
    auto* papers = dynamic_cast<CComboBox*>(GetDlgItem(kPaperCombo));
    const int i = papers != nullptr ? papers->GetCurSel() : -1;
    if (i >= 0) papers->GetLBText(i, paper_);
}

void CDrawingSearchDlg::OnFolderChange() {
    auto* folders = dynamic_cast<CComboBox*>(GetDlgItem(kFolderCombo));
    const int i = folders != nullptr ? folders->GetCurSel() : -1;
    if (i < 0) return;
    std::string text;
    // The text comes from the list entry because at CBN_SELCHANGE the edit part of a combo box may
    // still show the previous text.
    folders->GetLBText(i, text);
    // The last entry is a command, not a folder; folder_ keeps its old value so that PickFolder
    // can go back to it.
    if (text == kPickFolderItem) {
        PickFolder();
        return;
    }
    folder_ = text;
}

void CDrawingSearchDlg::OnFolderText() {
    char text[kKeyBytes] = {};
    GetDlgItemText(kFolderCombo, text, sizeof text);
    folder_ = text;
}

void CDrawingSearchDlg::PickFolder() {
    // Reached only from OnFolderChange after it has found the combo box, which is why folders is
    // used without a check.
    auto* folders = dynamic_cast<CComboBox*>(GetDlgItem(kFolderCombo));
    CFileDialog dialog(TRUE, "zem", "*.zem", OFN_HIDEREADONLY, kFolderFilter, this);
    dialog.m_ofn.Flags |= OFN_EXPLORER;
    if (dialog.DoModal() == IDOK) {
        const std::string path = dialog.GetPathName();
        const size_t slash = SjisFindLastPathSeparator(path);
        // The user picks a file and its folder is kept with the slash: "/home/a/x.zem" has its
        // last separator at 7 and gives "/home/a/". The folder may have up to 255 bytes, the same
        // limit as a typed one; a longer one is reported and the old folder stays.
        if (slash != std::string::npos && slash + 1 < kKeyBytes) {
            folder_ = path.substr(0, slash + 1);
            const int at = folders->AddString(folder_.c_str());
            folders->SetCurSel(at);
            return;
        }
        if (slash != std::string::npos) AfxMessageBox(kInvalidPathMessage, MB_OK | MB_ICONEXCLAMATION);
    }
    // Cancelled: the entry of the current folder again.
    for (int i = 0; i < folders->GetCount(); ++i) {
        std::string text;
        folders->GetLBText(i, text);
        if (text == folder_) {
            folders->SetCurSel(i);
            return;
        }
    }
    // A typed folder need not be in the list. Clearing the selection also empties the edit part,
    // so the text has to be set after it.
    folders->SetCurSel(-1);
    SetDlgItemText(kFolderCombo, folder_.c_str());
}

// ---- The walk ----

int CDrawingSearchDlg::FlagsSet() const {
    // Counts the keys that are switched on, whether or not they have a text. OnSearchStart uses
    // this to refuse an OR search without keys, and MatchDrawing uses it as the number an AND
    // search must reach.
    int n = paper_on_ ? 1 : 0;
    for (bool on : title_on_) n += on ? 1 : 0;
    for (bool on : text_on_) n += on ? 1 : 0;
    return n;
}

void CDrawingSearchDlg::ShowCount(int rows) {
    SetDlgItemText(kCountLine, (std::to_string(rows) + kFoundSuffix).c_str());
}

// The dialog's paint fills the frame and previews into it.
void CDrawingSearchDlg::InvalidatePreview() { InvalidateRect(nullptr, FALSE); }

void CDrawingSearchDlg::OnSearchStart() {
    // The walk dispatches messages, so this handler could be entered again from inside itself.
    if (running_) return;
    // An OR search without keys could match nothing. With AND, no keys means 0 of 0 satisfied, so
    // every readable drawing is a hit and the search is allowed.
    if (FlagsSet() == 0 && !and_mode_) {
        ::MessageBox(GetSafeHwnd(), kNoKeyMessage, "注意", MB_OK);
        return;
    }
    if (folder_.empty()) {
        ::MessageBox(GetSafeHwnd(), kNoFolderMessage, "注意", MB_OK);
        return;
    }
    // The drawings' texts are sought by the text search, loaded now.
    std::string why;
    if (TextKeysOn() && korvo_loaded::Entries<TextSearchEntries>(kTextSearchLibrary, &why) == nullptr) {
        ::MessageBox(GetSafeHwnd(), (std::string(kSearchNotLoadedMessage) + "\n" + why).c_str(), "注意", MB_OK);
        return;
    }
    // Nothing is read into the store without a whole copy of the open
    // drawing (the writer has said why it could not be written).
    if (SaveLiveDrawing() != 1) return;

    selected_.clear();
    InvalidatePreview();
    auto* hits = dynamic_cast<CListCtrl*>(GetDlgItem(kHits));
    if (hits != nullptr) hits->DeleteAllItems();
    SetDlgItemText(kCountLine, "");
    SetDlgItemText(kFolderLine, "");
    // Open and delete stay off until a hit is clicked, since they act on the selection just
    // cleared.
    SetButtons(false, false, false);
    BeginWaitCursor();
    running_ = true;
    // A wish to end left over from before must not close the dialog after this walk.
    after_walk_ = AfterWalk::kNothing;
    running_dialog = this;

    std::string root = folder_;
    // folder_ is not empty here, so back() is valid; a typed folder may lack the slash that
    // SearchFolder needs.
    if (root.back() != '/') root += '/';
    SearchFolder(root, 0);

    // Also needed when the walk ran to its end: from here on a close acts at once and previews are
    // allowed again.
    running_ = false;
    if (running_dialog == this) running_dialog = nullptr;
    // The open drawing is back before anything else may use the store.
    RestoreLiveDrawing();
    EndWaitCursor();
    MessageBeep(static_cast<UINT>(-1));
    // Rows are counted from the list, so a stopped walk reports what it had found, less any hits
    // deleted meanwhile.
    const int rows = hits != nullptr ? hits->GetItemCount() : 0;
    if (rows > 0) {
        ShowCount(rows);
    } else {
        SetDlgItemText(kCountLine, kNothingFound);
    }
    SetDlgItemText(kFolderLine, "");
    if (CWnd* b = GetDlgItem(kSearch)) b->EnableWindow(TRUE);

    // A close or open asked for during the walk is carried out last, because both end the dialog
    // and the code above still uses its controls.
    const AfterWalk after = after_walk_;
    after_walk_ = AfterWalk::kNothing;
    if (after == AfterWalk::kOpen) EndWithOpen();
    if (after == AfterWalk::kCancel) EndWithCancel();
}

void CDrawingSearchDlg::SearchFolder(const std::string& folder, int level) {
    std::vector<DirectoryEntry> entries;
    // A folder that cannot be listed is passed over and the walk goes on with its neighbours.
    if (!ListDirectory(folder.c_str(), "*", &entries)) return;
    for (const DirectoryEntry& entry : entries) {
        // Checked before each entry at every level, so one cleared flag unwinds the whole
        // recursion. A stop that arrives in CheckMessage takes effect at the next entry.
        if (!running_) return;
        CheckMessage();
        if (entry.isDirectory) {
            // The search folder is level 0. A folder at level 9 still opens its subfolders as
            // level 10, and those open none, which bounds the recursion.
            if (level < kDeepestLevel) SearchFolder(folder + entry.name + "/", level + 1);
        } else {
            AddResult(folder, entry.name);
        }
    }
}

int CDrawingSearchDlg::AddResult(const std::string& folder, const std::string& name) {
    SetDlgItemText(kFolderLine, folder.c_str());
    // The last dot decides, so "plan.v2.ZEM" passes. A plain byte search is enough, as "." cannot
    // be the second byte of a double-byte character.
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || !SameTextIgnoringCase(name.substr(dot + 1), "zem")) return 0;
    const std::string path = folder + name;
    // The name is tested first because this step loads the whole drawing into the store.
    if (MatchDrawing(path) != 1) return 0;
    FileStatus status;
    if (!GetFileStatus(path.c_str(), &status)) return 0;
    auto* hits = dynamic_cast<CListCtrl*>(GetDlgItem(kHits));
    if (hits == nullptr) return 0;
    const int row = hits->InsertItem(hits->GetItemCount(), name.c_str());
    // The folder column keeps its trailing "/": OnHitClick and OnDelete rebuild the path by
    // joining columns 1 and 0.
    hits->SetItemText(row, 1, folder.c_str());
    hits->SetItemText(row, 2, std::to_string(status.size).c_str());
    hits->SetItemText(row, 3, DateText(status.modified).c_str());
    ShowCount(hits->GetItemCount());
    return 1;
}

int CDrawingSearchDlg::MatchDrawing(const std::string& path) {
    // The short look at the file's head comes first, so a file of another version or without
    // content does not reach the store.
    if (!CurrentVersionWithContent(path)) return 0;
    if (keeper_.Borrow(path.c_str()) != 1) return 0;  // damaged: skipped
    // With the paper and two title keys on, FlagsSet is 3; a drawing that satisfies two of them is
    // a hit under OR but not under AND.
    const int satisfied = KeysSatisfied();
    // AND: every key that is on (none on: every drawing); OR: any one.
    return (and_mode_ ? satisfied == FlagsSet() : satisfied > 0) ? 1 : 0;
}

int CDrawingSearchDlg::KeysSatisfied() {
    int satisfied = 0;
    const DRAW_HEADER& drawing = CZemInfo::_tbl->head.drawing;
    if (paper_on_ && SameTextIgnoringCase(paper_, FieldText(drawing.paper, sizeof drawing.paper))) ++satisfied;
    std::string fields[kTitleKeys];
    TitleBlock(fields);
    for (int k = 0; k < kTitleKeys; ++k) {
        // Title keys must equal the whole field, unlike the text keys, which are searched for. The
        // frame count is tested because TitleBlock returns empty texts without a single frame, and
        // an empty key would then match them.
        if (title_on_[k] && CSheetFrameList::No == 1 && SameTextIgnoringCase(titles_[k], fields[k])) ++satisfied;
    }
    // OnSearchStart has already loaded the library when a text key needs it. If there is none, the
    // text keys add nothing.
    const TextSearchEntries* finder = korvo_loaded::Entries<TextSearchEntries>(kTextSearchLibrary, nullptr);
    for (int k = 0; k < kTextKeys && finder != nullptr; ++k) {
        // A text key without a text is never counted as satisfied.
        if (!text_on_[k] || texts_[k].empty()) continue;
        // A fresh zeroed request for each key keeps the found flag of one search from counting for
        // the next.
        TXT_SRCH search{};
        CopyTextField(search.find_str, sizeof search.find_str, texts_[k].c_str());
        search.list = kTextInSingles;
        finder->find_text(&search);
        if (search.found == 1) ++satisfied;
    }
    return satisfied;
}

bool CDrawingSearchDlg::TextKeysOn() const {
    for (int k = 0; k < kTextKeys; ++k) {
        if (text_on_[k] && !texts_[k].empty()) return true;
    }
    return false;
}

// ---- Selection and preview ----

void CDrawingSearchDlg::OnHitClick(NMHDR* /*header*/, LRESULT* /*result*/) {
    auto* hits = dynamic_cast<CListCtrl*>(GetDlgItem(kHits));
    if (hits == nullptr) return;
    // The old selection is kept to find out which hit is new.
    const std::vector<std::string> before = selected_;
    selected_.clear();
    bool refused = false;
    // Selected rows are taken from the top of the list, and the loop ends once 50 paths are held.
    for (int row = hits->GetNextItem(-1, LVNI_SELECTED); row >= 0 && static_cast<int>(selected_.size()) < kMostSelected;
         row = hits->GetNextItem(row, LVNI_SELECTED)) {
        const std::string path = hits->GetItemText(row, 1) + hits->GetItemText(row, 0);
        // A path cut to its field would open another file.
        if (path.size() >= kPathBytes) {
            refused = true;
            continue;
        }
        selected_.push_back(path);
        InvalidatePreview();
    }
    if (refused) AfxMessageBox(kInvalidPathMessage, MB_OK | MB_ICONEXCLAMATION);
    if (!selected_.empty()) {
        // Hits can be clicked while the walk runs; the search button then stays off.
        SetButtons(!running_, true, true);
        if (CWnd* b = GetDlgItem(kStop)) b->EnableWindow(TRUE);
    }
    // The preview shows the first path that was not selected before: with a and b before and a, c,
    // b now, the index is 1, so c. If none is new it shows the first.
    preview_index_ = 0;
    for (size_t i = 0; i < selected_.size(); ++i) {
        bool known = false;
        for (const std::string& p : before) known = known || p == selected_[i];
        if (!known) {
            preview_index_ = static_cast<int>(i);
            break;
        }
    }
}

void CDrawingSearchDlg::OnHitDoubleClick(NMHDR* header, LRESULT* result) {
    OnHitClick(header, result);
    OnOpen();
}

void CDrawingSearchDlg::FillFrame(CDC* /*dc*/) {
    CWnd* frame = GetDlgItem(kPreviewFrame);
    if (frame == nullptr) return;
    RECT rect{};
    frame->GetClientRect(&rect);
    // The frame is a control of its own, so it is filled through its own device context and not
    // through the one passed in.
    CClientDC dc(frame->GetSafeHwnd());
    dc.FillSolidRect(&rect, background_);
}

void CDrawingSearchDlg::OnPaint() {
    // Must be created even though the drawing goes elsewhere: it validates the update region,
    // without which WM_PAINT would keep coming. The fill comes before the preview so that the
    // drawing lands on top of it.
    CPaintDC dc(GetSafeHwnd());
    FillFrame(&dc);
    DrawPreview(&dc);
}

int CDrawingSearchDlg::DrawPreview(CDC* /*dc*/) {
    // While the walk runs the store holds its candidates.
    if (running_ || selected_.empty() || !keeper_.Kept()) return 0;
    const std::string path = PreviewPath();
    CWnd* frame = GetDlgItem(kPreviewFrame);
    // The file may have gone since it was listed; this is tested before the store is lent out.
    if (frame == nullptr || !FileExists(path.c_str())) return 0;
    BeginWaitCursor();
    const int read = keeper_.Borrow(path.c_str());
    EndWaitCursor();
    if (read == 1) {
        PaintPreview(frame, &painter_);
        // The previewed drawing's title block becomes the keys that are on.
        std::string fields[kTitleKeys];
        TitleBlock(fields);
        for (int k = 0; k < kTitleKeys; ++k) {
            SetDlgItemText(kFirstTitleEdit + k, fields[k].c_str());
            // Cut to 255 bytes, the most that OnKeyText would read back from the field.
            titles_[k] = fields[k].substr(0, kKeyBytes - 1);
        }
    }
    BeginWaitCursor();
    // Done after a failed read too, so that the store holds the open drawing again once painting
    // is over.
    RestoreLiveDrawing();
    EndWaitCursor();
    return read == 1 ? 1 : 0;
}

void CDrawingSearchDlg::OnBlack() {
    background_ = kBlackBackground;
    ApplyBackground();
    InvalidatePreview();
}

void CDrawingSearchDlg::OnWhite() {
    background_ = kWhiteBackground;
    ApplyBackground();
    InvalidatePreview();
}

// ---- Ending ----

void CDrawingSearchDlg::OnStop() { running_ = false; }

int CDrawingSearchDlg::StopRunningSearch() {
    // Does nothing without a walk, so it can be called whenever the main window closes. It only
    // clears the flag; OnSearchStart still has to unwind and restore the drawing.
    if (running_dialog == nullptr || !running_dialog->running_) return 0;
    running_dialog->running_ = false;
    return 1;
}

void CDrawingSearchDlg::Finish(AfterWalk how) {
    if (running_) {
        // The walk must not read another drawing after the open one is
        // back: it stops, and the dialog ends once it has unwound.
        running_ = false;
        after_walk_ = how;
        return;
    }
    if (how == AfterWalk::kOpen) EndWithOpen();
    if (how == AfterWalk::kCancel) EndWithCancel();
}

void CDrawingSearchDlg::OnOpen() {
    auto* hits = dynamic_cast<CListCtrl*>(GetDlgItem(kHits));
    if (hits == nullptr || hits->GetItemCount() == 0) return;
    Finish(AfterWalk::kOpen);
}

void CDrawingSearchDlg::EndWithOpen() {
    // Set first, so that DoModal does not add the cancel path to an end already made.
    ended_ = true;
    RestoreLiveDrawing();
    // Comes after the restore, which brings back the old background with the header: the colour
    // chosen in the dialog thus stays when it ends with open, but not when it is cancelled.
    ApplyBackground();
    // The copy is what the restore reads from, so it is dropped last.
    keeper_.Discard();
    EndDialog(IDOK);
}

// The base version would end the dialog directly, past Finish and the restore.
void CDrawingSearchDlg::OnOK() {}

int CDrawingSearchDlg::DoModal() {
    const int result = CDialog::DoModal();
    // However the dialog ended, the open drawing is back and its copy freed.
    if (!ended_) EndWithCancel();
    return result;
}

void CDrawingSearchDlg::OnCancelButton() { OnCancel(); }

void CDrawingSearchDlg::OnCancel() { Finish(AfterWalk::kCancel); }

HBRUSH CDrawingSearchDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    // Null means that the default colours apply, and the base class then chooses the brush.
    if (HBRUSH white = WhiteDialogBrush(dc, kind)) return white;
    return CDialog::OnCtlColor(dc, control, kind);
}

void CDrawingSearchDlg::EndWithCancel() {
    ended_ = true;
    RestoreLiveDrawing();
    // The restored header has its old background again, so the colours are worked out from it and
    // not from background_.
    painter_.SetVariableColor();
    keeper_.Discard();
    // When DoModal calls this after the dialog has closed there may be no window left to end.
    if (GetSafeHwnd() != 0) EndDialog(IDCANCEL);
}

void CDrawingSearchDlg::OnDelete() {
    auto* hits = dynamic_cast<CListCtrl*>(GetDlgItem(kHits));
    if (hits == nullptr) return;
    std::vector<std::string> removed;
    for (std::string& path : selected_) {
        const std::string question = "「" + path + "」" + "このファイルを削除します。";
        // Each file is confirmed on its own. "No" keeps that file and goes on to the next, while a
        // failed deletion ends the round without asking about the rest.
        if (::MessageBox(GetSafeHwnd(), question.c_str(), "注意", MB_ICONEXCLAMATION | MB_YESNO) != IDYES) continue;
        if (!DeleteFile(path.c_str())) {
            AfxMessageBox(("ファイルを削除できませんでした。\n" + path).c_str(), MB_OK | MB_ICONEXCLAMATION);
            break;
        }
        removed.push_back(path);
        path.clear();
    }
    // Only the rows whose file is gone leave the list.
    for (int row = hits->GetItemCount() - 1; row >= 0; --row) {
        const std::string path = hits->GetItemText(row, 1) + hits->GetItemText(row, 0);
        for (const std::string& r : removed) {
            if (r == path) {
                hits->DeleteItem(row);
                break;
            }
        }
    }
    // Files that were kept lose their selection too, so the buttons that act on it are switched
    // off.
    selected_.clear();
    InvalidatePreview();
    SetButtons(!running_, false, false);
    ShowCount(hits->GetItemCount());
}
