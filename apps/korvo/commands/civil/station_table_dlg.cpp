/*
 * Manages a table of texts in a list control, from the place where a row is inserted to the CSV
 * file and the hand-over to the module. The row last clicked is kept in selected_, apart from the
 * list's own selection; TakeClickedRow sets it, an insert above moves it, and changing and
 * deleting act on it. The enabled state of the buttons is part of the logic: RowChosen reads it to
 * learn whether a row has been picked.
 */
#include "civil/station_table_dlg.h"

#include <vector>

#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/module_record.h"

namespace civil_table {

// With five rows and row 2 selected the index is 0 for the top, 2 for above, 3 for below and 5 for
// the bottom. The count is the one before the insert.
int InsertIndex(Insert where, int* selected, int rows) {
    int at = rows;
    switch (where) {
        case Insert::kTop: at = 0; break;
        case Insert::kAbove:
            at = *selected;
            // The insert pushes the selected row down by one, so the index moves with it and goes
            // on naming the same row.
            ++*selected;
            break;
        case Insert::kBelow: at = *selected + 1; break;
        case Insert::kBottom: break;
    }
    // A selection left over from a longer table is brought back into range: with five rows, below
    // row 7 becomes 5, and above row -1 becomes 0.
    if (at > rows) at = rows;
    if (at < 0) at = 0;
    return at;
}

}  // namespace civil_table

CListCtrl* CStationTableDlg::List() const { return dynamic_cast<CListCtrl*>(GetDlgItem(kList)); }

std::string CStationTableDlg::Edit(int id) const {
    char text[256] = {};
    GetDlgItemText(id, text, sizeof text);
    return text;
}

void CStationTableDlg::MakeColumns(const char* const* names, const int* widths, int count) {
    CListCtrl* list = List();
    if (list == nullptr) return;
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // The old columns are removed first, so the table can be set up again with other names or
    // another number of columns.
    list->DeleteAllItems();
    while (list->GetColumnCount() > 0) list->DeleteColumn(0);
    for (int c = 0; c < count; ++c) list->InsertColumn(c, names[c], LVCFMT_LEFT, widths[c]);
}

void CStationTableDlg::SetPosition(int position) {
    position_ = position;
    CheckDlgButton(kTop, position == kAtTop ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kAbove, position == kAtAbove ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kBelow, position == kAtBelow ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kBottom, position == kAtBottom ? BST_CHECKED : BST_UNCHECKED);
}

// The result tells the caller whether the click was for one of the position buttons and is dealt
// with.
bool CStationTableDlg::PositionClicked(int id) {
    switch (id) {
        case kTop: SetPosition(kAtTop); return true;
        case kAbove: SetPosition(kAtAbove); return true;
        case kBelow: SetPosition(kAtBelow); return true;
        case kBottom: SetPosition(kAtBottom); return true;
        default: return false;
    }
}

void CStationTableDlg::EnableRowButtons(bool enable) {
    // Above and below are switched together with change and delete, because all four refer to a
    // clicked row.
    for (int id : {kChange, kDelete, kAbove, kBelow}) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable ? TRUE : FALSE);
    }
}

void CStationTableDlg::EnableTableButtons(bool enable) {
    for (int id : {kCsv, kDecide}) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable ? TRUE : FALSE);
    }
}

// For an insert above, this also moves selected_, so it is called once per insert and before the
// row goes in.
int CStationTableDlg::InsertIndex() {
    const CListCtrl* list = List();
    // position_ is used as the index here, so the entries must stand in the order of the position
    // constants. A value outside them counts as the bottom.
    static constexpr civil_table::Insert kWhere[] = {civil_table::Insert::kTop, civil_table::Insert::kAbove,
                                                     civil_table::Insert::kBelow, civil_table::Insert::kBottom};
    const civil_table::Insert where = position_ >= kAtTop && position_ <= kAtBottom ? kWhere[position_]
                                                                                   : civil_table::Insert::kBottom;
    return civil_table::InsertIndex(where, &selected_, list != nullptr ? list->GetItemCount() : 0);
}

void CStationTableDlg::FillUnits(int id, uint8_t unit) {
    auto* box = dynamic_cast<CComboBox*>(GetDlgItem(id));
    if (box == nullptr) return;
    box->ResetContent();
    box->AddString("ﾒｰﾄﾙ");
    box->AddString("ﾐﾘﾒｰﾄﾙ");
    // Any unit other than 0 selects the second entry, so the order of the two strings added above
    // must stay.
    box->SetCurSel(unit != 0 ? 1 : 0);
}

void CStationTableDlg::WriteCsvOf(const CsvRow& header, std::initializer_list<int> columns) {
    const std::string path = ChooseCsvFile();
    CListCtrl* list = List();
    // A cancelled file choice comes back as an empty path and ends the export without writing.
    if (path.empty() || list == nullptr) return;
    std::vector<CsvRow> rows;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        CsvRow row;
        // The caller's column list sets both which columns are written and their order, and the
        // header has to match it.
        for (int c : columns) row.push_back(list->GetItemText(i, c));
        rows.push_back(std::move(row));
    }
    const CsvWrite wrote = CCsvFile::Write(path, header, rows);
    if (!wrote.ok) Tell(wrote.error, true);
}

bool CStationTableDlg::HasSelection() const {
    const CListCtrl* list = List();
    // selected_ is not reset when rows are deleted, so it is compared with the present count
    // before it is used as an index.
    return list != nullptr && selected_ >= 0 && selected_ < list->GetItemCount();
}

// The change button serves as the flag: EnableRowButtons switches it on at a click and off after a
// change or a deletion.
bool CStationTableDlg::RowChosen() const {
    const CWnd* change = GetDlgItem(kChange);
    return change != nullptr && change->IsWindowEnabled();
}

void CStationTableDlg::AfterChange() {
    // Removes the old row after its replacement went in at selected_ with selected_ itself
    // unmoved. If row 2 is changed, the new one stands at 2 and the old one, pushed to 3, is
    // deleted.
    if (CListCtrl* list = List()) list->DeleteItem(selected_ + 1);
    EnableRowButtons(false);
    SetPosition(kAtBottom);
}

void CStationTableDlg::DeleteSelected() {
    CListCtrl* list = List();
    if (list == nullptr || !HasSelection()) return;
    list->DeleteItem(selected_);
    // An empty table has nothing to export or hand over, so both buttons go off with the last row.
    if (list->GetItemCount() == 0) EnableTableButtons(false);
    EnableRowButtons(false);
    SetPosition(kAtBottom);
}

int CStationTableDlg::TakeClickedRow() {
    EnableRowButtons(true);
    const CListCtrl* list = List();
    const int row = list != nullptr ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
    // With no row selected the former index is kept, and the caller sees -1.
    if (row >= 0) selected_ = row;
    return row;
}

// Sends the path of a table file, with its closing zero, as the payload of a record for the given
// command. The file must be written before the call. The result is 1 when the module took it, and
// the window is hidden in that case alone.
int CStationTableDlg::HandOver(int command, const std::string& path) {
    std::vector<uint8_t> payload(path.begin(), path.end());
    payload.push_back(0);
    if (payload.size() > sizeof(DDE_BUF::payload)) return 0;
    DDE_BUF record = DialogRecord(command, kDecide, payload.data(), payload.size());
    // A table the module refuses stays shown for mending.
    if (Deliver(&record) != 1) return 0;
    if (Made()) ShowWindow(SW_HIDE);
    return 1;
}

std::string CStationTableDlg::ChooseSimaFile() {
    CFileDialog dialog(TRUE, "sim", "*.sim", OFN_HIDEREADONLY | OFN_EXPLORER, "SIMﾌｧｲﾙ (*.sim)||", this);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : std::string();
}

std::string CStationTableDlg::ChooseCsvFile() {
    // The dialog itself asks before an existing file is chosen for overwriting, so WriteCsvOf does
    // not ask again.
    CFileDialog dialog(FALSE, "csv", "*.csv", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER,
                       "CSVﾌｧｲﾙ (*.csv)||", this);
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : std::string();
}

void CStationTableDlg::Tell(const std::string& text, bool warning) const {
    ::MessageBox(GetSafeHwnd(), text.c_str(), Caption(), MB_OK | (warning ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
}
