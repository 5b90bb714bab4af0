/*
 * Edits the stations of a picked section or profile in a list, row by row through a small bar, and
 * sends the result on as a table file. Prepare sets the command, and LoadStations fills the list
 * and keeps beside it the unit, the datum level and a cross section's reference. A row click
 * passes the row's texts to the bar, whose Apply returns them through ReplaceRow. Commit joins
 * list and kept values again, writes the table and calls HandOver. Prepare has to come before
 * LoadStations, because the command decides how the rows are read.
 */
#include "civil/section_edit_dlg.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "civil/csv_file.h"
#include "civil/section_set_dlg.h"
#include "civil/section_work_file.h"
#include "geomkit/texts.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "records/civil.h"
#include "shared/number_field.h"

namespace {

using C = CSectionCommand;

// The bytes a row's name keeps (its field less the zero).
constexpr size_t kRowNameBytes = sizeof(STATION_ROW::name) - 1;

// LoadStations puts this text into the list and Commit writes the list's text out, so the display
// format is also the form in which a loaded height is handed over.
std::string Formatted(double value) {
    char text[128] = {};
    set_sform(CPeerLink::prt_pos, text, value);
    return text;
}

// Independent of the display format: 12.5 gives "12.500000".
std::string Fixed(double value) {
    char text[64] = {};
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// A text as "%f" reads it: 0 when it does not begin with a number.
double Scanned(const std::string& text) {
    // The number passes through a float, so about seven significant digits survive.
    float value = 0;
    return ParseNumberText(text.c_str(), &value) ? value : 0.0;
}

// Spaces and tabs alone count as nothing given.
bool Given(const std::string& text) { return text.find_first_not_of(" \t") != std::string::npos; }

}  // namespace

// ---------------------------------------------------------------- height bar

CSectionHeightDlg& CSectionHeightDlg::Instance() {
    static CSectionHeightDlg bar;
    return bar;
}

// created_ stays true when the window is destroyed, so the handle is tested too; CreateHidden then
// creates the bar again.
bool CSectionHeightDlg::Made() const { return created_ && IsWindow(GetSafeHwnd()); }

int CSectionHeightDlg::CreateHidden() {
    if (!Made()) {
        created_ = Create(kSectionHeightTemplate, nullptr) != FALSE;
        if (!created_) return 0;
    }
    ShowWindow(SW_HIDE);
    return 1;
}

// The row is remembered by its number, not its contents, so the number holds only while the list
// keeps its rows. The distance is shown reformatted, and OK puts that form back into the list.
void CSectionHeightDlg::ShowRow(CSectionEditDlg* owner, int row, const std::string& name,
                                const std::string& distance, const std::string* height) {
    if (CreateHidden() == 0) return;
    owner_ = owner;
    row_ = row;
    SetDlgItemText(kName, name.c_str());
    SetDlgItemText(kDistance, Formatted(Scanned(distance)).c_str());
    SetDlgItemText(kHeight, height != nullptr ? Formatted(Scanned(*height)).c_str() : "");
    ShowWindow(SW_SHOW);
    // The row was clicked in dialog 439, which stays the active window: the
    // bar is brought to the front so that the height typed next lands in
    // it, and Enter is its OK rather than the dialog's "プロット".
    ::SetForegroundWindow(GetSafeHwnd());
    SelectNumberField(*this, kHeight);
}

void CSectionHeightDlg::Hide() {
    if (Made()) ShowWindow(SW_HIDE);
}

// All checks come before Hide, so refused texts stay in the bar to be corrected. The parsed number
// is dropped: the row receives the texts as typed.
void CSectionHeightDlg::Apply() {
    char name[256] = {}, distance[256] = {}, height[256] = {};
    GetDlgItemText(kName, name, sizeof name);
    GetDlgItemText(kDistance, distance, sizeof distance);
    GetDlgItemText(kHeight, height, sizeof height);
    float number = 0;
    // The name's limit is counted in bytes, not characters. The distance must be a number, while a
    // blank height passes.
    if (strnlen(name, sizeof name) > kRowNameBytes || !ParseNumberText(distance, &number) ||
        (Given(height) && !ParseNumberText(height, &number))) {
        MessageBeep(static_cast<UINT>(-1));
        return;
    }
    Hide();
    // A height of spaces becomes an empty text, the form of a row without a height.
    if (owner_ != nullptr) owner_->ReplaceRow(row_, name, distance, Given(height) ? height : "");
}

void CSectionHeightDlg::OnOK() { Apply(); }

// Esc leaves the row as it was.
void CSectionHeightDlg::OnCancel() { Hide(); }

// The OK button has an id of its own, so its click is caught here, while Enter comes through OnOK;
// both end in Apply.
BOOL CSectionHeightDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kOk) {
        Apply();
        return TRUE;
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- dialog 439

BEGIN_MESSAGE_MAP(CSectionEditDlg, CModuleDialog)
ON_NOTIFY(NM_CLICK, CSectionEditDlg::kList, OnListClick)
END_MESSAGE_MAP()

CSectionEditDlg::CSectionEditDlg() : CStationTableDlg(kSectionEditTemplate) { SetFocusField(kName); }

CSectionEditDlg& CSectionEditDlg::Instance() {
    static CSectionEditDlg dialog;
    return dialog;
}

// Cross and Change together tell the four commands apart: 1016 is both, 1018 only a change, 1046
// only cross, 1047 neither.
bool CSectionEditDlg::Cross() const { return command_id_ == C::kCrossChange || command_id_ == C::kCrossAdd; }
bool CSectionEditDlg::Change() const { return command_id_ == C::kCrossChange || command_id_ == C::kLongChange; }

const char* CSectionEditDlg::Caption() const { return Change() ? "断面の変更" : "断面の追加"; }

BOOL CSectionEditDlg::OnInitDialog() {
    CStationTableDlg::OnInitDialog();
    FillUnits(kUnit, 0);
    // The order must match the Column enum, whose values are used as the list's column indexes.
    static const char* const kNames[] = {"測点名", "追加距離", "高さ"};
    static const int kWidths[] = {80, 90, 90};
    MakeColumns(kNames, kWidths, 3);
    return TRUE;
}

int CSectionEditDlg::Prepare(int id) {
    if (Open() == 0) return 0;
    CSectionHeightDlg::Instance().CreateHidden();
    // Set before the caption is made, since Caption asks Change, which reads the command.
    command_id_ = id;
    BringMainWindowToFront();
    SetWindowText(Caption());
    ClearData();
    return 1;
}

int CSectionEditDlg::ShowPanel(int mode) {
    CSectionHeightDlg::Instance().Hide();
    return Show(mode);
}

void CSectionEditDlg::ClearData() {
    // Setting the text makes the edit send EN_CHANGE at once. The flag makes OnCommand ignore it,
    // so section_name_ is set by hand next to the control.
    filling_ = true;
    SetDlgItemText(kName, "");
    section_name_.clear();
    if (CListCtrl* list = List()) list->DeleteAllItems();
    filling_ = false;
}

// The dialog is shown and emptied before the file is read, so a failed read leaves no rows of an
// earlier pick.
bool CSectionEditDlg::LoadStations(const std::string& path) {
    if (ShowFor(command_id_) == 0) return false;
    CSectionHeightDlg::Instance().Hide();
    ClearData();
    reference_distance_ = reference_height_ = 0;
    CListCtrl* list = List();
    SectionHandOver h;
    if (list == nullptr || !section_work::ReadHandOver(path, command_id_, &h)) return false;
    unit_ = h.type;
    datum_ = h.datum_level;
    if (command_id_ != C::kLongChange) text_offset_ = h.text_offset;
    for (size_t i = 0; i < h.rows.size(); ++i) {
        const SectionTextRow& row = h.rows[i];
        double height = Scanned(row.height);
        // A change shows the profile's heights, one below the datum level
        // blank; an add enters a new column.
        const bool shown = Change() && height >= datum_;
        // With a datum level of 100 in a change, "98.5" is left blank and "100" is shown. The zero
        // matters for the reference row below, which then keeps 0 as its height.
        if (!shown) height = 0;
        if (Cross() && i == 0) {
            reference_distance_ = Scanned(row.distance);
            // An add keeps the reference's own height although the list's heights start blank:
            // "12.5" stays 12.5 under 1046. Since this row is skipped, list row 0 is the second
            // row of the file.
            reference_height_ = Change() ? height : Scanned(row.height);
            continue;
        }
        const int at = list->InsertItem(list->GetItemCount(), row.name.c_str());
        if (at < 0) continue;
        list->SetItemText(at, kColDistance, row.distance.c_str());
        list->SetItemText(at, kColHeight, shown ? Formatted(height).c_str() : "");
    }
    filling_ = true;
    section_name_ = h.profile;
    SetDlgItemText(kName, h.profile.c_str());
    filling_ = false;
    return true;
}

// The new row goes in before the old one is deleted, so a failed insert loses nothing. For row 2
// the new one takes place 2, the old one moves to 3 and is deleted there. This relies on the list
// being unsorted.
void CSectionEditDlg::ReplaceRow(int row, const std::string& name, const std::string& distance,
                                 const std::string& height) {
    CListCtrl* list = List();
    if (list == nullptr || row < 0 || row >= list->GetItemCount()) return;
    const int at = list->InsertItem(row, name.c_str());
    if (at < 0) return;
    list->SetItemText(at, kColDistance, distance.c_str());
    list->SetItemText(at, kColHeight, height.c_str());
    list->DeleteItem(row + 1);
}

void CSectionEditDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    CListCtrl* list = List();
    // The selection decides, not the click's position; with no row selected the bar is not opened.
    const int row = list != nullptr ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
    if (row < 0) return;
    const std::string height = list->GetItemText(row, kColHeight);
    // A blank height goes as null, because Scanned would turn it into 0 and the bar would show a
    // height that the row lacks.
    CSectionHeightDlg::Instance().ShowRow(this, row, list->GetItemText(row, kColName),
                                          list->GetItemText(row, kColDistance), Given(height) ? &height : nullptr);
}

void CSectionEditDlg::WriteCsv() {
    WriteCsvOf(civil_csv::kSectionEditHeader, {kColName, kColDistance, kColHeight});
}

// Returns 0 when nothing was handed over: no list, a missing name or a failed write. In these
// cases the dialog and its rows stay for another try.
int CSectionEditDlg::Commit() {
    CListCtrl* list = List();
    if (list == nullptr) return 0;
    if (section_name_.empty() && Cross()) {
        ::MessageBox(GetSafeHwnd(), kNoName, Caption(), MB_OK);
        return 0;
    }
    SectionTable table;
    table.name = section_name_;
    table.type = unit_;
    table.text_offset = text_offset_;
    table.datum_level = datum_;
    // Puts back the reference that LoadStations took out of the rows; a longitudinal profile gets
    // "0.000000" for both numbers.
    table.reference = {section_name_, Fixed(Cross() ? reference_distance_ : 0), Fixed(Cross() ? reference_height_ : 0)};
    for (int i = 0; i < list->GetItemCount(); ++i) {
        table.rows.push_back(
            {list->GetItemText(i, kColName), list->GetItemText(i, kColDistance), list->GetItemText(i, kColHeight)});
    }
    const std::string path = section_work::Path();
    if (!section_work::WriteTable(path, table)) {
        Tell("断面の作業ファイルに書き込めません。\n" + path, true);
        return 0;
    }
    CSectionHeightDlg::Instance().Hide();
    return HandOver(command_id_, path);
}

void CSectionEditDlg::OnOK() { Commit(); }

void CSectionEditDlg::OnCancel() {
    CSectionHeightDlg::Instance().Hide();
    SendCancel();
}

BOOL CSectionEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if ((code == EN_CHANGE || code == EN_UPDATE) && id == kName) {
        // The name follows the edit at each change, so Commit reads the member and not the
        // control.
        if (!filling_) {
            char text[256] = {};
            GetDlgItemText(kName, text, sizeof text);
            section_name_ = text;
        }
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == kUnit) {
        // List entry 1 gives 0x10; any other selection, also none (-1), gives 0. Commit writes the
        // value as the table's type.
        if (auto* unit = dynamic_cast<CComboBox*>(GetDlgItem(kUnit))) unit_ = unit->GetCurSel() == 1 ? 0x10 : 0;
        return TRUE;
    }
    if (code != BN_CLICKED) return CStationTableDlg::OnCommand(wParam, lParam);
    switch (id) {
        case kCsv: WriteCsv(); return TRUE;
        case kProperties: RunLongSectionSetDialog(); return TRUE;
        case kDecide: Commit(); return TRUE;
        case kCancel: OnCancel(); return TRUE;
        default: return CStationTableDlg::OnCommand(wParam, lParam);
    }
}

// The dialog is looked up when a hook is called, so installing creates no window. prepare_edit has
// to run before load_edit, which uses the command it stored.
void InstallSectionEditDialog() {
    SectionDialogHooks& hooks = SectionHooks();
    hooks.prepare_edit = [](int id) { CSectionEditDlg::Instance().Prepare(id); };
    hooks.show_edit = [](int mode) { CSectionEditDlg::Instance().ShowPanel(mode); };
    hooks.load_edit = [](const std::string& path) { return CSectionEditDlg::Instance().LoadStations(path); };
}
