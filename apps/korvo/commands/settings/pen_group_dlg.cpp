/*
 * Edits named groups of pens: the pens of one group in a list, one pen in the editor controls, and
 * the groups in a list box. working_ holds the pens of the group named by group_, row p of the pen
 * list shows working_->pen[p], and edited_ is the pen in the editor, which reaches the table only
 * through add, change or a new group. Switching groups saves working_ to a working copy of the
 * group file and loads the next group from it. OK commits that copy to the home file, apply also
 * installs the shown pens, and cancel discards the copy. filling_ keeps the dialog's own control
 * updates from being taken for the user's typing.
 */
#include "settings/pen_group_dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "geomkit/texts.h"
#include "main_frame.h"
#include "platform/controls.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "shared/install_pens.h"
#include "shared/pen_group_file.h"
#include "shared/sxf_pen_tables.h"

namespace {

struct Column {
    const char* heading;
    int width;
};
constexpr Column kColumns[] = {{"ペン名", 100}, {"割付コマンド", 100}, {"レイア", 100},
                               {"色", 50},      {"線種類", 100},       {"線幅", 50}};
// Must equal the number of entries in kColumns, since the loop that inserts the columns runs to
// it.
constexpr int kColumnCount = 6;
constexpr const char* kNone = "なし";
// The slider has positions 0 to 9, which stand for width numbers 1 to 10. A pen may carry a higher
// number, which the slider cannot show exactly.
constexpr int kWidthPositions = 10;
constexpr const char* kInitParamDamaged =
    "初期設定ファイル（DATA\\init_param.dat）が壊れているため、ペングループを編集できません。";
constexpr const char* kRegPenDamaged =
    "ペングループのファイル（DATA\\reg_pen.dat）が壊れているため、ユーザー定義のグループは表示されません。";
constexpr const char* kCommitFailed = "ペングループのファイル（DATA\\reg_pen.dat）に書き込めませんでした。";
constexpr const char* kSaveFailed = "ペングループの作業ファイル（TEMP\\reg_pen.dat）に書き込めませんでした。";
constexpr const char* kTooManyPens = "ひとつのグループに登録できるペンは1000本までです。";

// Pen fields may be full to the last byte without a terminator, so the read stops at the field's
// size.
std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void SetField(char* field, size_t size, const std::string& text) { CopyTextField(field, size, text.c_str()); }

std::string PenName(const SXFPEN_REC& pen) { return Field(pen.name, sizeof pen.name); }
// The command is kept as text in the pen's dialog_data bytes, hence the casts here and in
// SetPenCommand. It is compared as text everywhere, not as an index into kCommands.
std::string PenCommand(const SXFPEN_REC& pen) {
    return Field(reinterpret_cast<const char*>(pen.dialog_data), sizeof pen.dialog_data);
}
void SetPenCommand(SXFPEN_REC* pen, const std::string& command) {
    SetField(reinterpret_cast<char*>(pen->dialog_data), sizeof pen->dialog_data, command);
}

// Null for a missing control or one of another class, so callers test the result.
CComboBox* Combo(const CDialog& d, int id) { return dynamic_cast<CComboBox*>(d.GetDlgItem(id)); }
CListBox* GroupBox(const CDialog& d) { return dynamic_cast<CListBox*>(d.GetDlgItem(CPenGroupDlg::kGroups)); }

// The combo's item whose text is `text`; -1 for none.
int ItemOf(const CComboBox* combo, const std::string& text) {
    // The whole text must match, and the first match wins.
    if (combo == nullptr) return -1;
    for (int i = 0; i < combo->GetCount(); ++i) {
        std::string item;
        combo->GetLBText(i, item);
        if (item == text) return i;
    }
    return -1;
}

}  // namespace

// The first entry has to stay the same text as kNone, which OnInitDialog puts in edited_ while the
// combo shows item 0. A command is stored by its text, so renaming an entry leaves saved pens with
// a command the combo no longer finds.
const char* const CPenGroupDlg::kCommands[kCommandCount] = {
    "なし", "通り芯", "柱",   "壁",     "躯体",   "仕上げ線", "建具",   "鉄骨柱",         "開口部",     "ハッチング",
    "寸法線", "等高線", "階段", "配筋", "配筋記号", "配筋寸法", "旗上げ", "法面", "クロソイド曲線", "道路メモリ", "土石パターン"};

// The position in this array is the line_kind number stored in a pen and also the combo's item
// index. Reordering it would change the kind shown for every saved pen.
const char* const CPenGroupDlg::kLineKinds[kLineKindCount] = {
    "実線",       "点線１",     "点線２",     "点線３",     "破線１",     "破線２",     "破線３",     "一点鎖線１",
    "一点鎖線２", "一点鎖線３", "二点鎖線１", "二点鎖線２", "二点鎖線３", "三点鎖線１", "三点鎖線２", "三点鎖線３"};

// Buttons, edit boxes, combos and the group list have no entries here; they arrive through
// OnCommand.
BEGIN_MESSAGE_MAP(CPenGroupDlg, CWhiteDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
ON_NOTIFY(NM_CLICK, CPenGroupDlg::kPens, OnClickPenList)
END_MESSAGE_MAP()

CPenGroupDlg::CPenGroupDlg(CWnd* parent) : CWhiteDialog(kPenGroupTemplate), working_(std::make_unique<PEN_TABLE>()) {
    m_pParentWnd = parent;
    // Clears the whole table, so its count is 0 before OnInitDialog runs.
    std::memset(static_cast<void*>(working_.get()), 0, sizeof *working_);
}

CPenGroupDlg::~CPenGroupDlg() = default;

std::string CPenGroupDlg::GetColorName(int32_t colour) { return sxf::ColorName(colour); }

// Searches the palette for the colour whose name matches. An empty name or one not found returns
// false and leaves *colour untouched, so a caller can pass in the value it wants to keep.
bool CPenGroupDlg::GetColorValue(const std::string& name, int32_t* colour) {
    if (name.empty()) return false;
    for (COLORREF value : kPaletteColours) {
        if (name == sxf::ColorName(static_cast<int32_t>(value))) {
            *colour = static_cast<int32_t>(value);
            return true;
        }
    }
    return false;
}

CListCtrl* CPenGroupDlg::PenList() const { return dynamic_cast<CListCtrl*>(GetDlgItem(kPens)); }

void CPenGroupDlg::Tell(const char* text) { ::MessageBox(GetSafeHwnd(), text, kCaption, MB_OK | MB_ICONEXCLAMATION); }

void CPenGroupDlg::EnablePenButtons(bool on) {
    for (int id : {kChangePen, kDeletePen}) {
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(on ? TRUE : FALSE);
    }
}

// ---------------------------------------------------------------------------
// Opening

BOOL CPenGroupDlg::OnInitDialog() {
    CWhiteDialog::OnInitDialog();
    // Set before any control is filled. The change messages sent while filling would otherwise
    // write half-set control text into edited_. Both ways out of this method clear it again.
    filling_ = true;
    edited_ = SXFPEN_REC{};
    std::memset(static_cast<void*>(working_.get()), 0, sizeof *working_);
    group_.clear();
    EnablePenButtons(false);
    for (int id : {kPenName, kLayerName}) {
        if (CWnd* box = GetDlgItem(id)) box->SendMessage(EM_LIMITTEXT, 255, 0);
    }
    const init_param::ReadResult read = init_param::Read(init_param::HomePath(), &settings_);
    have_settings_ = read == init_param::ReadResult::kRead;
    // Without the settings there are no widths or line kinds to offer, so the dialog opens with
    // its lists unfilled. A message appears only for a damaged file, not for other failures.
    if (!have_settings_) {
        filling_ = false;
        if (read == init_param::ReadResult::kDamaged) Tell(kInitParamDamaged);
        return TRUE;
    }
    if (CComboBox* commands = Combo(*this, kCommand)) {
        commands->ResetContent();
        for (const char* command : kCommands) commands->AddString(command);
        commands->SetCurSel(0);
    }
    // Matches the combo's first item selected above, because setting the selection by code does
    // not send the change message that would store it.
    SetPenCommand(&edited_, kNone);
    if (CComboBox* kinds = Combo(*this, kLineKind)) {
        kinds->ResetContent();
        for (const char* kind : kLineKinds) kinds->AddString(kind);
        kinds->SetCurSel(0);
    }
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth))) slider->SetRange(0, kWidthPositions - 1);
    edited_.line_width = 1;
    // Needs have_settings_ to be set already; before that the label would stay blank.
    ShowWidthLabel(1);
    if (CListCtrl* list = PenList()) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        list->DeleteAllItems();
        while (list->GetColumnCount() > 0) list->DeleteColumn(0);
        for (int c = 0; c < kColumnCount; ++c) list->InsertColumn(c, kColumns[c].heading, LVCFMT_LEFT, kColumns[c].width);
    }
    CListBox* groups = GroupBox(*this);
    // The pens in use are entry 0 of the group list, ahead of the groups read from the file.
    if (groups != nullptr) groups->AddString(CPenGroupFile::kInUseName);
    group_ = CPenGroupFile::kInUseName;
    const PEN_TABLE& inUse = CPenSpec::_pen;
    const int32_t inUseCount = inUse.count;
    // The count is clamped to the table's capacity so a bad count cannot run past the array. Each
    // pen passes through edited_, so the editor ends up showing the last pen.
    for (int p = 0; p < std::clamp<int32_t>(inUseCount, 0, kPenTableCapacity); ++p) {
        edited_ = inUse.pen[p];
        // An empty command becomes the "none" text, which the combo can select and which the
        // duplicate checks let several pens share.
        if (PenCommand(edited_).empty()) SetPenCommand(&edited_, kNone);
        AppendPen();
    }
    CPenGroupFile file;
    const PenFileResult listed = file.Read(CPenGroupFile::HomeFile());
    if (listed == PenFileResult::kDone) {
        for (const PenGroup& g : file.Groups()) {
            if (groups != nullptr) groups->AddString(g.name.c_str());
        }
        if (groups != nullptr) groups->SetCurSel(0);
    } else if (listed == PenFileResult::kDamaged) {
        Tell(kRegPenDamaged);
    }
    // From here on groups are saved to, loaded from, renamed and deleted in this copy; the home
    // file is next written by Commit.
    CPenGroupFile::MakeWorkingCopy(CPenGroupFile::HomeFile(), CPenGroupFile::WorkingCopyFile());
    filling_ = false;
    return TRUE;
}

// ---------------------------------------------------------------------------
// The pens of the list

std::string CPenGroupDlg::WidthText(int widthNumber) const {
    // A width number outside the table's widths 1-16 has no width to show.
    if (!have_settings_ || widthNumber < 1 || widthNumber >= kLineWidthCount) return "";
    char text[64];
    // Six decimals, so 0.25 gives "0.250000". OnClickPenList compares this exact text to find a
    // width again, so both sides must go through this method.
    std::snprintf(text, sizeof text, "%f", settings_.line_width[widthNumber]);
    return text;
}

// The label under the slider, with three as set_sform's first argument and "mm" added. A number
// outside the table, or no settings, clears it so no stale width remains.
void CPenGroupDlg::ShowWidthLabel(int widthNumber) {
    if (!have_settings_ || widthNumber < 1 || widthNumber >= kLineWidthCount) {
        SetDlgItemText(kWidthText, "");
        return;
    }
    char number[64];
    set_sform(3, number, settings_.line_width[widthNumber]);
    SetDlgItemText(kWidthText, (std::string(number) + "mm").c_str());
}

// Adds a row for edited_, not for a pen of the table, so callers set edited_ first. It touches the
// list only; the table is the caller's concern.
void CPenGroupDlg::InsertPenRow(int row) {
    CListCtrl* list = PenList();
    if (list == nullptr) return;
    const SXFPEN_REC& pen = edited_;
    const int at = list->InsertItem(row, PenName(pen).c_str());
    if (at < 0) return;
    list->SetItemText(at, 1, PenCommand(pen).c_str());
    list->SetItemText(at, 2, Field(pen.layer_name, sizeof pen.layer_name).c_str());
    list->SetItemText(at, 3, GetColorName(pen.colour).c_str());
    const int kind = pen.line_kind;
    // line_kind comes from a file and may be beyond the sixteen names; such a pen gets an empty
    // cell and no read past the array.
    list->SetItemText(at, 4, kind < kLineKindCount ? kLineKinds[kind] : "");
    list->SetItemText(at, 5, WidthText(pen.line_width).c_str());
}

void CPenGroupDlg::ShowEdited() {
    // Kept and restored because this also runs inside OnInitDialog, where filling must still be on
    // afterwards.
    const bool filling = filling_;
    filling_ = true;
    SetDlgItemText(kPenName, PenName(edited_).c_str());
    const int command = ItemOf(Combo(*this, kCommand), PenCommand(edited_));
    // A command the combo does not know leaves its selection as it was, while edited_ keeps the
    // text.
    if (command >= 0) Combo(*this, kCommand)->SetCurSel(command);
    SetDlgItemText(kLayerName, Field(edited_.layer_name, sizeof edited_.layer_name).c_str());
    if (CComboBox* kinds = Combo(*this, kLineKind)) kinds->SetCurSel(edited_.line_kind < kLineKindCount ? edited_.line_kind : -1);
    const int width = edited_.line_width;
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth))) {
        // Width number 4 goes to position 3. Width number 12 is shown at the last position, 9, but
        // edited_ keeps 12 until the slider is moved. Number 0 leaves the slider alone.
        if (width >= 1) slider->SetPos(std::min(width - 1, kWidthPositions - 1));
    }
    ShowWidthLabel(width);
    ShowPaletteColour(*this, kStandardPaletteIds, static_cast<COLORREF>(edited_.colour));
    filling_ = filling;
}

void CPenGroupDlg::AppendPen() {
    // The old count is both the new row's index and the new pen's slot, which is what keeps row p
    // and pen p together. A full table only beeps.
    const int32_t count = working_->count;
    if (count < 0 || count >= kPenTableCapacity) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    InsertPenRow(count);
    working_->pen[count] = edited_;
    working_->count = count + 1;
    ShowEdited();
}

// Returns 1 when edited_ may be added, else 0 with the text to show in *message. The order decides
// which message appears: no name, no layer, name already used, then command already used.
int CPenGroupDlg::CheckPen(std::string* message) const {
    const std::string name = PenName(edited_);
    const std::string command = PenCommand(edited_);
    if (name.empty()) return *message = kNoPenName, 0;
    if (Field(edited_.layer_name, sizeof edited_.layer_name).empty()) return *message = kNoLayerName, 0;
    const int32_t count = working_->count;
    for (int p = 0; p < count; ++p) {
        if (PenName(working_->pen[p]) == name) return *message = kSamePenName, 0;
    }
    for (int p = 0; p < count; ++p) {
        const std::string other = PenCommand(working_->pen[p]);
        // Any number of pens may have no command, but a real command belongs to one pen in the
        // group.
        if (other != kNone && other == command) return *message = kSameCommand, 0;
    }
    return 1;
}

int CPenGroupDlg::SelectedPenRow() const {
    const CListCtrl* list = PenList();
    // The first selected row, or -1 when nothing is selected or the list is missing.
    return list != nullptr ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
}

void CPenGroupDlg::OnAddPen() {
    EnablePenButtons(false);
    std::string message;
    if (CheckPen(&message) == 0) {
        Tell(message.c_str());
        return;
    }
    const int32_t count = working_->count;
    if (count >= kPenTableCapacity) {
        MessageBeep(static_cast<UINT>(-1));
        Tell(kTooManyPens);
        return;
    }
    // An empty table has no group to add to yet, so the first pen asks for a group name; if that
    // is cancelled or refused, the pen is not added.
    if (count > 0 || AskGroupName() == 1) AppendPen();
}

void CPenGroupDlg::OnClickPenList(NMHDR* /*header*/, LRESULT* result) {
    if (result != nullptr) *result = 0;
    CListCtrl* list = PenList();
    const int row = SelectedPenRow();
    const int32_t count = working_->count;
    // The row must also be a valid index into the table, because the pen is taken by position.
    if (list == nullptr || row < 0 || row >= count) return;
    EnablePenButtons(true);
    SXFPEN_REC& pen = working_->pen[row];
    SetField(pen.name, sizeof pen.name, list->GetItemText(row, 0));
    SetPenCommand(&pen, list->GetItemText(row, 1));
    SetField(pen.layer_name, sizeof pen.layer_name, list->GetItemText(row, 2));
    const std::string kind = list->GetItemText(row, 4);
    // The row's text is looked up among the kind names of the settings file. If none matches, or
    // the settings were not read, the pen keeps its line_kind.
    for (int k = 0; have_settings_ && k < kLineKindCount; ++k) {
        if (Field(settings_.lkind[k].name, sizeof settings_.lkind[k].name) == kind) {
            pen.line_kind = static_cast<uint8_t>(k);
            break;
        }
    }
    // The row shows width number n as the table's n-th width; the same
    // number comes back, so a click changes no pen's width.
    const std::string width = list->GetItemText(row, 5);
    for (int n = 1; !width.empty() && n <= kLineKindCount; ++n) {
        if (WidthText(n) == width) {
            pen.line_width = static_cast<uint8_t>(n);
            break;
        }
    }
    // A colour outside the sixteen has no name: the pen keeps its own.
    int32_t colour = pen.colour;
    if (GetColorValue(list->GetItemText(row, 3), &colour)) pen.colour = colour;
    // The editor gets a copy, so typing afterwards changes nothing in the table until OnChangePen
    // stores it.
    edited_ = pen;
    ShowEdited();
}

void CPenGroupDlg::OnChangePen() {
    EnablePenButtons(false);
    CListCtrl* list = PenList();
    const int row = SelectedPenRow();
    if (list == nullptr || row < 0) return;
    // The pen to replace is found by the name in the row, since the name in the editor may already
    // have been changed.
    const std::string old = list->GetItemText(row, 0);
    const std::string command = PenCommand(edited_);
    const int32_t count = working_->count;
    for (int p = 0; p < count; ++p) {
        const std::string other = PenCommand(working_->pen[p]);
        // The pen being changed is left out of the comparison by its old name, so it can keep its
        // own command.
        if (PenName(working_->pen[p]) != old && other != kNone && other == command) {
            Tell(kSameCommand);
            return;
        }
    }
    for (int p = 0; p < count; ++p) {
        if (PenName(working_->pen[p]) != old) continue;
        working_->pen[p] = edited_;
        // The new row goes in before the old one leaves. For p = 2 the new row takes index 2, the
        // old row moves to 3, and 3 is deleted.
        InsertPenRow(p);
        list->DeleteItem(p + 1);
        return;
    }
}

void CPenGroupDlg::OnDeletePen() {
    EnablePenButtons(false);
    CListCtrl* list = PenList();
    const int row = SelectedPenRow();
    if (list == nullptr || row < 0) return;
    if (::MessageBox(GetSafeHwnd(), kAskDeletePen, kCaption, MB_YESNO | MB_ICONWARNING) != IDYES) return;
    const std::string name = list->GetItemText(row, 0);
    const int32_t count = working_->count;
    for (int p = 0; p < count; ++p) {
        if (PenName(working_->pen[p]) != name) continue;
        list->DeleteItem(p);
        // Closes the gap so the pens stay contiguous. With 5 pens and p = 1, the three records 2
        // to 4 move to 1 to 3, slot 4 is cleared and the count becomes 4.
        std::memmove(static_cast<void*>(&working_->pen[p]), &working_->pen[p + 1],
                     sizeof(SXFPEN_REC) * static_cast<size_t>(count - p - 1));
        working_->pen[count - 1] = SXFPEN_REC{};
        working_->count = count - 1;
        return;
    }
}

// ---------------------------------------------------------------------------
// Groups

std::string CPenGroupDlg::GroupEntry(int index) const {
    // An index outside the list, including the -1 of no selection, gives an empty name.
    const CListBox* groups = GroupBox(*this);
    std::string text;
    if (groups != nullptr && index >= 0 && index < groups->GetCount()) groups->GetText(index, text);
    return text;
}

// Gives the pens now in working_ a new group name and returns 1, or returns 0 with nothing
// changed. The pens are neither cleared nor saved here; the next save writes them under the new
// name.
int CPenGroupDlg::AskGroupName() {
    CPenGroupNameDlg dialog(this);
    if (dialog.DoModal() != IDOK) return 0;
    const std::string name = dialog.Name();
    // The commit drops groups of the pens in use' name, and an empty name
    // names nothing that could be saved.
    if (!CPenGroupFile::NameAllowed(name)) {
        MessageBeep(static_cast<UINT>(-1));
        return 0;
    }
    group_ = name;
    // AddString returns the index where the name landed, which need not be the end in a sorted
    // list. Selecting it by code sends no LBN_SELCHANGE, so OnSelchangeGroupList does not replace
    // the pens.
    if (CListBox* groups = GroupBox(*this)) groups->SetCurSel(groups->AddString(name.c_str()));
    return 1;
}

bool CPenGroupDlg::SaveGroup(const std::string& name) {
    const int32_t count = working_->count;
    const PenFileResult saved =
        CPenGroupFile::SaveGroup(CPenGroupFile::WorkingCopyFile(), name, working_->pen, count);
    // The other results, kMissing among them, count as success and are not reported.
    if (saved == PenFileResult::kFailed || saved == PenFileResult::kDamaged) {
        Tell(kSaveFailed);
        return false;
    }
    return true;
}

void CPenGroupDlg::SaveCurrentGroup() {
    const CListBox* groups = GroupBox(*this);
    const int selected = groups != nullptr ? groups->GetCurSel() : -1;
    // The list's selected entry decides the name; with no selection the pens are saved under
    // group_ as it stands.
    if (selected >= 0) group_ = GroupEntry(selected);
    SaveGroup(group_);
}

void CPenGroupDlg::LoadGroup() {
    const CListBox* groups = GroupBox(*this);
    const std::string name = GroupEntry(groups != nullptr ? groups->GetCurSel() : -1);
    if (name.empty()) return;
    group_ = name;
    // The group is read into a table of its own, so working_ and the rows are cleared only once
    // the result is kDone.
    auto pens = std::make_unique<PEN_TABLE>();
    std::memset(static_cast<void*>(pens.get()), 0, sizeof *pens);
    const GroupPens loaded = CPenGroupFile::LoadGroup(CPenGroupFile::WorkingCopyFile(), name, pens.get());
    if (loaded.result != PenFileResult::kDone) return;
    if (CListCtrl* list = PenList()) list->DeleteAllItems();
    // The count must be back at 0 before the loop, because AppendPen adds at the current count.
    std::memset(static_cast<void*>(working_.get()), 0, sizeof *working_);
    const int32_t count = pens->count;
    for (int p = 0; p < count; ++p) {
        edited_ = pens->pen[p];
        AppendPen();
    }
}

void CPenGroupDlg::OnSelchangeGroupList() {
    EnablePenButtons(false);
    // The list box has already moved to the new entry, while group_ still names the old one whose
    // pens are in working_. SaveCurrentGroup would take the new entry's name and write the old
    // pens under it, so SaveGroup is called with group_ directly.
    SaveGroup(group_);
    LoadGroup();
}

void CPenGroupDlg::OnRenameGroup() {
    CListBox* groups = GroupBox(*this);
    const int selected = groups != nullptr ? groups->GetCurSel() : -1;
    if (selected < 0) return;
    const std::string old = GroupEntry(selected);
    CPenGroupNameDlg dialog(this);
    dialog.SetName(old);
    if (dialog.DoModal() != IDOK) return;
    const std::string name = dialog.Name();
    if (!CPenGroupFile::NameAllowed(name)) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // A list box has no call to change an entry's text, so the entry is taken out and put back at
    // the same index, then selected again.
    groups->DeleteString(static_cast<UINT>(selected));
    groups->InsertString(selected, name.c_str());
    groups->SetCurSel(selected);
    group_ = name;
    // Needs the old name, which was read before the entry was replaced; the group in the working
    // copy is found by it.
    CPenGroupFile::RenameGroup(CPenGroupFile::WorkingCopyFile(), old, name);
}

void CPenGroupDlg::OnNewGroup() {
    EnablePenButtons(false);
    CPenGroupNameDlg dialog(this);
    if (dialog.DoModal() != IDOK) return;
    const std::string name = dialog.Name();
    CListBox* groups = GroupBox(*this);
    for (int i = 0; groups != nullptr && i < groups->GetCount(); ++i) {
        // Checked against the list box, which also contains the entry for the pens in use.
        if (GroupEntry(i) == name) {
            Tell(kSameGroupName);
            return;
        }
    }
    if (!CPenGroupFile::NameAllowed(name)) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // Has to come before the table is cleared and before the new name is selected, or the old
    // group's pens would be lost or saved under the new name.
    SaveCurrentGroup();
    if (CListCtrl* list = PenList()) list->DeleteAllItems();
    std::memset(static_cast<void*>(working_.get()), 0, sizeof *working_);
    group_ = name;
    if (groups != nullptr) groups->SetCurSel(groups->AddString(name.c_str()));
    // The pen in the editor becomes the new group's first pen, without passing through CheckPen.
    AppendPen();
}

void CPenGroupDlg::OnCopyGroup() {
    // Saves the pens under their present name first. AskGroupName then only changes the name, so
    // the same pens are stored a second time at the next save.
    SaveCurrentGroup();
    AskGroupName();
}

void CPenGroupDlg::OnDeleteGroup() {
    CListBox* groups = GroupBox(*this);
    const int selected = groups != nullptr ? groups->GetCurSel() : -1;
    if (selected < 0) return;
    if (::MessageBox(GetSafeHwnd(), kAskDeleteGroup, kCaption, MB_YESNO | MB_ICONWARNING) != IDYES) return;
    groups->DeleteString(static_cast<UINT>(selected));
    // The entry above takes over: deleting entry 3 selects 2. Deleting entry 0 selects the one
    // that moved up into its place, if there is one.
    const int next = selected > 0 ? selected - 1 : 0;
    groups->SetCurSel(next);
    const std::string nextName = GroupEntry(next);
    // group_ is still the deleted group here, and nextName tells which group's pens to leave in
    // working_; the rows below are built from that table.
    const PenFileResult deleted =
        CPenGroupFile::DeleteGroup(CPenGroupFile::WorkingCopyFile(), group_, nextName, working_.get());
    if (deleted == PenFileResult::kMissing || deleted == PenFileResult::kDamaged) return;
    if (CListCtrl* list = PenList()) list->DeleteAllItems();
    CPenGroupFile left;
    // The copy is read again to see whether any group is left. If not, the table and group_ are
    // emptied.
    if (left.Read(CPenGroupFile::WorkingCopyFile()) == PenFileResult::kDone && !left.Groups().empty()) {
        group_ = nextName;
        const int32_t count = working_->count;
        for (int p = 0; p < count; ++p) {
            edited_ = working_->pen[p];
            // Only the row is added, as the pens are already in working_; AppendPen would store
            // each of them a second time.
            InsertPenRow(p);
        }
    } else {
        std::memset(static_cast<void*>(working_.get()), 0, sizeof *working_);
        group_.clear();
    }
}

// ---------------------------------------------------------------------------
// The editor

BOOL CPenGroupDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    // The group list's notifications share their codes with the combo boxes'.
    if (id == kGroups) {
        // Single selection changes the group, a double click renames it. The branch returns for
        // every code so that none reaches the combo tests below.
        if (code == LBN_SELCHANGE) OnSelchangeGroupList();
        if (code == LBN_DBLCLK) OnRenameGroup();
        return TRUE;
    }
    if (code == EN_CHANGE) {
        // Text set by ShowEdited or OnInitDialog also sends EN_CHANGE; without this test it would
        // be written back into edited_.
        if (filling_) return TRUE;
        std::string typed;
        GetDlgItemText(id, typed);
        if (id == kPenName) SetField(edited_.name, sizeof edited_.name, typed);
        if (id == kLayerName) SetField(edited_.layer_name, sizeof edited_.layer_name, typed);
        return TRUE;
    }
    if (code == CBN_SELCHANGE) {
        if (filling_) return TRUE;
        const CComboBox* combo = Combo(*this, id);
        const int item = combo != nullptr ? combo->GetCurSel() : -1;
        if (item < 0) return TRUE;
        if (id == kCommand) {
            std::string text;
            combo->GetLBText(item, text);
            SetPenCommand(&edited_, text);
        }
        // The combo was filled in kLineKinds order, so the item index is the kind number itself.
        if (id == kLineKind) edited_.line_kind = static_cast<uint8_t>(item);
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
            case kAddPen: OnAddPen(); return TRUE;
            case kChangePen: OnChangePen(); return TRUE;
            case kDeletePen: OnDeletePen(); return TRUE;
            case kNewGroup: OnNewGroup(); return TRUE;
            case kDeleteGroup: OnDeleteGroup(); return TRUE;
            case kApplyPens: OnApplyPens(); return TRUE;
            case kCopyGroup: OnCopyGroup(); return TRUE;
            default: break;
        }
    }
    // Everything not handled above goes to the base class.
    return CWhiteDialog::OnCommand(wParam, lParam);
}

void CPenGroupDlg::OnHScroll(UINT /*code*/, UINT /*pos*/, CScrollBar* /*bar*/) {
    auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth));
    if (slider == nullptr) return;
    // Position 0 becomes width number 1 and position 9 becomes 10. The clamp comes before the cast
    // so the byte cannot wrap.
    edited_.line_width = static_cast<uint8_t>(std::clamp(slider->GetPos(), 0, kWidthPositions - 1) + 1);
    ShowWidthLabel(edited_.line_width);
}

void CPenGroupDlg::OnPaint() {
    CPaintDC dc(GetSafeHwnd());
    // The palette is painted with edited_'s colour as the current one, so it follows the pen in
    // the editor.
    PaintPalette(*this, kStandardPaletteIds, static_cast<COLORREF>(edited_.colour));
}

void CPenGroupDlg::OnLButtonDown(UINT /*flags*/, CPoint point) {
    // Starts from the present colour, so the pen keeps it if the pick leaves the value alone.
    int32_t colour = edited_.colour;
    PickPaletteColour(*this, kStandardPaletteIds, POINT{point.x, point.y}, &colour);
    edited_.colour = colour;
}

// ---------------------------------------------------------------------------
// The ends

bool CPenGroupDlg::Commit() {
    // The shown group is saved to the working copy first; changes made since the last switch would
    // otherwise be missing from the committed file.
    SaveCurrentGroup();
    const PenFileResult committed =
        CPenGroupFile::Commit(CPenGroupFile::WorkingCopyFile(), CPenGroupFile::HomeFile());
    // Without a working copy nothing was ever saved: there is nothing to
    // register, and DATA\reg_pen.dat stays as it is.
    if (committed == PenFileResult::kDone || committed == PenFileResult::kMissing) return true;
    Tell(kCommitFailed);
    return false;
}

void CPenGroupDlg::OnOK() {
    // If the commit fails the dialog stays open, so the groups can still be saved by another try.
    if (Commit()) EndDialog(IDOK);
}

void CPenGroupDlg::OnApplyPens() {
    // Installs the shown group's table. A pen typed in the editor but not added or changed into
    // the list is not part of it.
    InstallPenTable(*working_);
    if (Commit()) EndDialog(IDOK);
}

void CPenGroupDlg::OnCancel() {
    // Edits since opening are held in the working copy, so dropping it is enough to undo them; the
    // home file needs no restoring.
    CPenGroupFile::Discard(CPenGroupFile::WorkingCopyFile());
    EndDialog(IDCANCEL);
}

// Each call of the hook builds its own dialog on the heap and frees it after DoModal returns, so
// no group or pen carries over between runs.
void InstallPenGroupDialog() {
    CMainFrame::ToolDialogs().pen_groups = [] {
        auto dialog = std::make_unique<CPenGroupDlg>(nullptr);
        return dialog->DoModal();
    };
}
