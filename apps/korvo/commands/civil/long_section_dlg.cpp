/*
 * Collects the stations of a longitudinal section and hands them to the section module through a
 * work file. Rows come from the edits by way of RowFromEdits, or from a SIMA file; the list
 * control holds them as text, and Commit reads that text back. Beside the rows, ground_ and plan_
 * with their known flags hold the heights behind the cut and fill shown while typing. filling_
 * must be set while code writes the height edits, or the change notifications would be taken for
 * typing.
 */
#include "civil/long_section_dlg.h"

#include <cmath>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "civil/csv_file.h"
#include "civil/section_set_dlg.h"
#include "civil/section_work_file.h"
#include "civil/sima_file.h"
#include "geomkit/texts.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "records/civil.h"
#include "shared/number_field.h"

namespace {

// The bytes a station's name keeps (a row's field less the zero).
constexpr size_t kRowNameBytes = sizeof(STATION_ROW::name) - 1;

// The cells hold this formatted text, not the number, so it is also what Commit passes on for a
// typed row.
std::string Formatted(double value) {
    char text[128] = {};
    set_sform(CPeerLink::prt_pos, text, value);
    return text;
}

// Spaces and tabs alone count as empty. This keeps a height left blank apart from a height of 0,
// which is a real value.
bool Given(const std::string& text) { return text.find_first_not_of(" \t") != std::string::npos; }

void Beep() { MessageBeep(static_cast<UINT>(-1)); }

using Col = CLongSectionDlg::Column;

}  // namespace

// Only the list click goes through the map; edits, combo boxes and buttons are handled in
// OnCommand.
BEGIN_MESSAGE_MAP(CLongSectionDlg, CModuleDialog)
ON_NOTIFY(NM_CLICK, CLongSectionDlg::kList, OnListClick)
END_MESSAGE_MAP()

CLongSectionDlg::CLongSectionDlg() : CStationTableDlg(kLongSectionTemplate) {
    // The datum level is registered by the member's address, unlike the distance and heights,
    // which are parsed from their edits for each row.
    NumberField(kDatum, &datum_);
    SetFocusField(kStation);
}

CLongSectionDlg& CLongSectionDlg::Instance() {
    static CLongSectionDlg dialog;
    return dialog;
}

// Puts the kept members back into the new controls, so the controls and the members start out
// agreeing.
BOOL CLongSectionDlg::OnInitDialog() {
    CStationTableDlg::OnInitDialog();
    FillUnits(kUnit, unit_);
    if (auto* kind = dynamic_cast<CComboBox*>(GetDlgItem(kKind))) {
        kind->ResetContent();
        // The order matters: OnCommand and OnListClick take index 0 as kind '1' and index 1 as
        // kind '2'.
        kind->AddString("１=測点（縦断線、縦断表）");
        kind->AddString("２=変化点（縦断線のみ）");
        kind->SetCurSel(kind_ == '2' ? 1 : 0);
    }
    // Names and widths must follow the order of the Column enum, since cells are written and read
    // by those indices.
    static const char* const kNames[] = {"測点名", "追加距離", "地盤高", "測点種別", "計画高", "切土高", "盛土高"};
    static const int kWidths[] = {80, 90, 90, 60, 90, 90, 90};
    MakeColumns(kNames, kWidths, kColumns);
    SwitchColumn(kGroundOn, kGround, ground_on_);
    SwitchColumn(kPlanOn, kPlan, plan_on_);
    return TRUE;
}

int CLongSectionDlg::Prepare() {
    if (Open() == 0) return 0;
    BringMainWindowToFront();
    filling_ = true;
    sima_path_.clear();
    for (int id : {kStation, kDistance, kGround, kPlan, kCut, kFill}) SetDlgItemText(id, "");
    if (CListCtrl* list = List()) list->DeleteAllItems();
    filling_ = false;
    EnableRowButtons(false);
    EnableTableButtons(false);
    SetPosition(kAtBottom);
    return 1;
}

// Rows already in the list keep their cells when a column is switched. Commit sends those cells as
// they stand and the switches separately.
void CLongSectionDlg::SwitchColumn(int check, int edit, bool on) {
    CheckDlgButton(check, on ? BST_CHECKED : BST_UNCHECKED);
    if (CWnd* w = GetDlgItem(edit)) w->EnableWindow(on ? TRUE : FALSE);
}

// Runs while the user types, so text that is blank or not a number leaves the last value standing
// without a beep.
void CLongSectionDlg::TakeHeight(int id) {
    const std::string text = Edit(id);
    float value = 0;
    if (Given(text) && ParseNumberText(text.c_str(), &value)) {
        (id == kGround ? ground_ : plan_) = value;
        (id == kGround ? ground_known_ : plan_known_) = true;
    }
    ShowCutAndFill();
}

// Clears filling_ on its way out, so a caller that is filling edits must finish first, as
// OnListClick does.
void CLongSectionDlg::ShowCutAndFill() {
    if (!ground_on_ || !plan_on_) return;
    filling_ = true;
    if (!ground_known_ || !plan_known_) {
        // A row chosen without one of the heights has no cut or fill.
        SetDlgItemText(kCut, "");
        SetDlgItemText(kFill, "");
    } else if (const float d = plan_ - ground_; d != 0) {
        // Plan above ground is fill: ground 10.5 and plan 12 give d = 1.5, shown as fill with the
        // cut blanked.
        SetDlgItemText(d > 0 ? kFill : kCut, Formatted(std::fabs(d)).c_str());
        SetDlgItemText(d > 0 ? kCut : kFill, "");
    }
    filling_ = false;
}

// The same rule for a row's cells: ground 12 and plan 10.5 give d = -1.5, a cut of 1.5. Equal
// heights leave both cells empty.
void CLongSectionDlg::CutAndFillOf(float ground, float plan, std::string* cut, std::string* fill) {
    const float d = plan - ground;
    *cut = d < 0 ? Formatted(-d) : std::string();
    *fill = d > 0 ? Formatted(d) : std::string();
}

void CLongSectionDlg::HeightsOfRow(int row) {
    CListCtrl* list = List();
    if (list == nullptr) return;
    // The heights the cut and fill follow are the row's own, never the
    // ones typed last for another row.
    const struct {
        int column;
        float* value;
        bool* known;
    } heights[] = {{Col::kColGround, &ground_, &ground_known_}, {Col::kColPlan, &plan_, &plan_known_}};
    for (const auto& h : heights) {
        const std::string text = list->GetItemText(row, h.column);
        float value = 0;
        *h.known = Given(text) && ParseNumberText(text.c_str(), &value);
        // For a blank cell the old number stays in the member, but the cleared flag keeps
        // ShowCutAndFill from using it until TakeHeight accepts a new one.
        if (*h.known) *h.value = value;
    }
}

// Everything is checked before the first cell is written, so a refused row leaves `cells`
// untouched. The distance is required; the heights may be blank.
bool CLongSectionDlg::RowFromEdits(std::string cells[kColumns]) {
    const std::string name = Edit(kStation);
    float distance = 0, ground = 0, plan = 0;
    const std::string ground_text = Edit(kGround), plan_text = Edit(kPlan);
    // A column that is off is ignored altogether, so bad text left in its disabled edit does not
    // refuse the row.
    const bool ground_given = ground_on_ && Given(ground_text);
    const bool plan_given = plan_on_ && Given(plan_text);
    // The name is measured in bytes, not characters, so full-width characters use up the field
    // faster.
    if (name.size() > kRowNameBytes || !ParseNumberText(Edit(kDistance).c_str(), &distance) ||
        (ground_given && !ParseNumberText(ground_text.c_str(), &ground)) ||
        (plan_given && !ParseNumberText(plan_text.c_str(), &plan))) {
        Beep();
        return false;
    }
    cells[Col::kColName] = name;
    cells[Col::kColDistance] = Formatted(distance);
    cells[Col::kColGround] = ground_given ? Formatted(ground) : std::string();
    cells[Col::kColKind] = std::string(1, kind_);
    cells[Col::kColPlan] = plan_given ? Formatted(plan) : std::string();
    // Cut and fill follow from this row's own heights: a row without one
    // of them has neither.
    if (ground_given && plan_given) CutAndFillOf(ground, plan, &cells[Col::kColCut], &cells[Col::kColFill]);
    return true;
}

void CLongSectionDlg::AddRow(int at, const std::string cells[kColumns]) {
    CListCtrl* list = List();
    if (list == nullptr) return;
    // The remaining cells go to the index the control returns, which is negative when the
    // insertion fails.
    const int row = list->InsertItem(at, cells[0].c_str());
    if (row < 0) return;
    for (int c = 1; c < kColumns; ++c) list->SetItemText(row, c, cells[c].c_str());
}

void CLongSectionDlg::InsertRow() {
    std::string cells[kColumns];
    if (List() == nullptr || !RowFromEdits(cells)) return;
    AddRow(InsertIndex(), cells);
    EnableTableButtons(true);
}

void CLongSectionDlg::ChangeRow() {
    std::string cells[kColumns];
    if (!RowChosen() || !HasSelection() || !RowFromEdits(cells)) return;
    AddRow(selected_, cells);
    AfterChange();
}

void CLongSectionDlg::ReadSima() {
    const std::string path = ChooseSimaFile();
    // An empty path means no file was chosen; the table stays as it is.
    if (path.empty()) return;
    std::vector<SimaStation> stations;
    const SimaRead read = CSimaFile::ReadStations(path, &stations);
    const std::string message = CSimaFile::Message(path, read);
    if (!read.Ok()) {
        // The table typed or read before stays.
        Tell(message, true);
        return;
    }
    sima_path_ = path;
    CListCtrl* list = List();
    if (list == nullptr) return;
    // The old rows go only after the whole file has been read well. The row buttons go off with
    // them, as no row is left to act on.
    list->DeleteAllItems();
    EnableRowButtons(false);
    for (const SimaStation& s : stations) {
        // Four of the seven cells are given, in enum order; plan, cut and fill become empty
        // strings.
        const std::string cells[kColumns] = {s.name, s.distance, ground_on_ ? s.ground : std::string(), s.kind};
        AddRow(list->GetItemCount(), cells);
    }
    EnableTableButtons(true);
    // A good read can carry a message too; it is told once the rows are in place.
    if (!message.empty()) Tell(message, false);
}

void CLongSectionDlg::WriteCsv() {
    // The columns go out in the order listed here, so this list and the header line have to be
    // changed together.
    WriteCsvOf(civil_csv::kLongSectionHeader,
               {Col::kColName, Col::kColDistance, Col::kColGround, Col::kColPlan, Col::kColCut, Col::kColFill});
}

int CLongSectionDlg::Commit() {
    CListCtrl* list = List();
    if (list == nullptr) return 0;
    LongTable table;
    table.type = unit_;
    table.switches[0] = ground_on_ ? 1 : 0;
    table.switches[1] = plan_on_ ? 1 : 0;
    table.datum_level = datum_;
    // Cut and fill are not passed on; the row record gets the two heights they follow from.
    for (int i = 0; i < list->GetItemCount(); ++i) {
        LongStationRow row;
        row.name = list->GetItemText(i, Col::kColName);
        row.distance = list->GetItemText(i, Col::kColDistance);
        row.ground = list->GetItemText(i, Col::kColGround);
        // Any kind text but "2", an empty cell included, counts as 1.
        row.kind = list->GetItemText(i, Col::kColKind) == "2" ? 2 : 1;
        row.plan = list->GetItemText(i, Col::kColPlan);
        table.rows.push_back(std::move(row));
    }
    const std::string path = section_work::Path();
    // The file must be complete before HandOver gives its path to the module; if writing fails,
    // nothing is handed over.
    if (!section_work::WriteLongTable(path, table)) {
        Tell("断面の作業ファイルに書き込めません。\n" + path, true);
        return 0;
    }
    return HandOver(CSectionCommand::kLongMake, path);
}

void CLongSectionDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    const int row = TakeClickedRow();
    CListCtrl* list = List();
    if (list == nullptr || row < 0) return;
    // Filling the ground and plan edits raises change notifications. Without the flag TakeHeight
    // would run between the two and mix this row's height with the previous row's.
    filling_ = true;
    const struct {
        int id;
        int column;
    } cells[] = {{kStation, Col::kColName}, {kDistance, Col::kColDistance}, {kGround, Col::kColGround},
                 {kPlan, Col::kColPlan},    {kCut, Col::kColCut},           {kFill, Col::kColFill}};
    for (const auto& c : cells) SetDlgItemText(c.id, list->GetItemText(row, c.column).c_str());
    const std::string kind = list->GetItemText(row, Col::kColKind);
    kind_ = kind == "2" ? '2' : '1';
    if (auto* box = dynamic_cast<CComboBox*>(GetDlgItem(kKind))) box->SetCurSel(kind_ == '2' ? 1 : 0);
    filling_ = false;
    // The row's heights must be taken before the cut and fill are shown again. With either column
    // off, the texts copied from the cells stay.
    HeightsOfRow(row);
    ShowCutAndFill();
}

// Enter does the same as the kDecide button; the base class's OnOK is not called.
void CLongSectionDlg::OnOK() { Commit(); }

BOOL CLongSectionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    // Both notifications can arrive for one keystroke; taking the same text twice gives the same
    // result.
    if ((code == EN_CHANGE || code == EN_UPDATE) && (id == kGround || id == kPlan)) {
        if (!filling_) TakeHeight(id);
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == kUnit) {
        if (auto* unit = dynamic_cast<CComboBox*>(GetDlgItem(kUnit))) unit_ = unit->GetCurSel() == 1 ? 0x10 : 0;
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == kKind) {
        if (auto* kind = dynamic_cast<CComboBox*>(GetDlgItem(kKind))) kind_ = kind->GetCurSel() == 1 ? '2' : '1';
        // The kind chosen goes into the row selected at once.
        ChangeRow();
        return TRUE;
    }
    if (code != BN_CLICKED) return CStationTableDlg::OnCommand(wParam, lParam);
    if (PositionClicked(id)) return TRUE;
    switch (id) {
        case kGroundOn:
            // The member is flipped and then written back to the check box, so the flag decides
            // and the button follows it.
            ground_on_ = !ground_on_;
            SwitchColumn(kGroundOn, kGround, ground_on_);
            return TRUE;
        case kPlanOn:
            plan_on_ = !plan_on_;
            SwitchColumn(kPlanOn, kPlan, plan_on_);
            return TRUE;
        case kSima: ReadSima(); return TRUE;
        case kInsert: InsertRow(); return TRUE;
        case kChange: ChangeRow(); return TRUE;
        case kDelete: DeleteSelected(); return TRUE;
        case kCsv: WriteCsv(); return TRUE;
        case kProperties: RunLongSectionSetDialog(); return TRUE;
        case kDecide: Commit(); return TRUE;
        default: return CStationTableDlg::OnCommand(wParam, lParam);
    }
}

// The dialog is not made here: Instance() runs inside the hooks, so the first call of one of them
// creates it.
void InstallLongSectionDialog() {
    SectionDialogHooks& hooks = SectionHooks();
    hooks.prepare_long = [] { CLongSectionDlg::Instance().Prepare(); };
    hooks.show_long = [](int mode) { CLongSectionDlg::Instance().ShowPanel(mode); };
}
