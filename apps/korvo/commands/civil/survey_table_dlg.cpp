/*
 * Keeps a point table as texts in the list control itself and moves it between the edits, files
 * and the module. Rows come in through InsertRow, ChangeRow, ReadSima and LoadRecord, which share
 * AddRow, and go out through WriteCsv and SendTable. A click in the list sets selected_ and
 * enables the row buttons; changing or deleting the row greys them again. kind_ is the current
 * point kind, shared by the spin, the preview and the next row. SendTable writes the working file
 * before it delivers its record, because the record carries just the file's path.
 */
#include "civil/survey_table_dlg.h"

#include "civil/station_table_dlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "civil/csv_file.h"
#include "civil/sima_file.h"
#include "civil/survey_plot.h"
#include "civil/survey_point_shape.h"
#include "civil/survey_set_dlg.h"
#include "civil/survey_settings.h"
#include "civil/survey_work_file.h"
#include "geomkit/texts.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/module_record.h"
#include "shared/number_field.h"
#include "zeminfo/zeminfo.h"

namespace {

// The bytes a point's name keeps (its field less the zero).
constexpr size_t kNameBytes = sizeof(PT_SRV::name) - 1;
// Texts read back from the list and the edits.
constexpr int kCellBytes = 256;

// The values are the list's column indexes, so OnInitDialog has to insert the columns in this
// order. The name is column 0, the item's own text, which is why AddRow hands it to InsertItem and
// sets the others as sub-items.
enum Column { kColName, kColX, kColY, kColZ, kColKind };

std::string Formatted(double value, int decimals) {
    char text[128] = {};
    set_sform(decimals, text, value);
    return text;
}

// A coordinate of a loaded record: the decimals of the setting, or as many
// more (up to the six the texts hold) as it takes to give the same value
// back, so that plotting the table again puts the points where they were.
std::string Coordinate(double value, int decimals) {
    // With a setting of 2, 1.25 reads back equal at once and stays "1.25", while 1.2345 fails at 2
    // and 3 decimals and stops at 4. A value like 1/3 matches at none and ends at 6. A negative
    // setting starts at 0; one above 6 returns on the first pass with its own decimals.
    for (int d = decimals < 0 ? 0 : decimals;; ++d) {
        std::string text = Formatted(value, d);
        if (d >= 6 || std::strtod(text.c_str(), nullptr) == value) return text;
    }
}

// The kind in a kind cell; `fallback` when it holds no number.
int KindOf(const std::string& text, int fallback) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // strtol leaves `end` at the start when it finds no digits, so "" and "abc" give the fallback.
    // Text after the number is not looked at: "3x" gives 3.
    if (end == text.c_str() || v < INT32_MIN || v > INT32_MAX) return fallback;
    return static_cast<int>(v);
}

}  // namespace

// Moves of the kind spin arrive as WM_VSCROLL and clicks in the list as a notification; the
// buttons and the unit combo are handled in OnCommand instead.
BEGIN_MESSAGE_MAP(CSurveyPointTableDlg, CModuleDialog)
ON_NOTIFY(NM_CLICK, CSurveyPointTableDlg::kList, OnListClick)
ON_WM_PAINT()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CSurveyPointTableDlg::CSurveyPointTableDlg() : CModuleDialogOf(kSurveyTableTemplate) {
    NumberField(kPointSize, &point_size_);
    SetFocusField(kX);
}

// Built on first use and kept to the end of the program. The constructor is private, so the hooks
// all work on the same table and the same kept values.
CSurveyPointTableDlg& CSurveyPointTableDlg::Instance() {
    static CSurveyPointTableDlg dialog;
    return dialog;
}

// Null when the control is missing or of another type, so callers test the result before they
// touch a row.
CListCtrl* CSurveyPointTableDlg::List() const { return dynamic_cast<CListCtrl*>(GetDlgItem(kList)); }

// At most 255 bytes come back, since the last byte of the buffer is kept for the closing zero.
std::string CSurveyPointTableDlg::Edit(int id) const {
    char text[kCellBytes] = {};
    GetDlgItemText(id, text, sizeof text);
    return text;
}

BOOL CSurveyPointTableDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    // The point size of the settings, read once: later changes of the
    // settings reach the next record through the dialog's own field.
    B_SURVEY settings{};
    // On any other result point_size_ keeps the value it had; the zeros of a failed read are not
    // taken over.
    if (survey_settings::Read(survey_settings::HomeFile(), &settings) == SettingsRead::kRead) {
        point_size_ = settings.symbol_size;
    }
    kind_ = 1;
    selected_ = 0;
    if (auto* unit = dynamic_cast<CComboBox*>(GetDlgItem(kUnit))) {
        unit->ResetContent();
        // Entry 0 is metres and entry 1 millimetres; OnCommand and LoadRecord count on this order.
        unit->AddString("ﾒｰﾄﾙ");
        unit->AddString("ﾐﾘﾒｰﾄﾙ");
        unit->SetCurSel(unit_ == survey_plot::kMillimetres ? 1 : 0);
    }
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kKindSpin))) {
        // The up arrow lowers the kind.
        spin->SetRange(survey_shape::kLastKind - 1, 0);
        // Spin positions count from 0 and kinds from 1, so kind 1 stands at position 0. OnVScroll
        // adds the one back.
        spin->SetPos(kind_ - 1);
    }
    if (CListCtrl* list = List()) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        // Columns are dropped along with the rows, so that filling the list again does not give it
        // a second set.
        list->DeleteAllItems();
        while (list->GetColumnCount() > 0) list->DeleteColumn(0);
        list->InsertColumn(kColName, "測点名", LVCFMT_LEFT, 80);
        list->InsertColumn(kColX, "Ｘ座標", LVCFMT_LEFT, 110);
        list->InsertColumn(kColY, "Ｙ座標", LVCFMT_LEFT, 110);
        list->InsertColumn(kColZ, "標高", LVCFMT_LEFT, 110);
        list->InsertColumn(kColKind, "点種類", LVCFMT_LEFT, 80);
    }
    return TRUE;
}

int CSurveyPointTableDlg::CreateOnce() {
    // Open comes first because everything below works on the controls of the window.
    if (Open() == 0) return 0;
    for (int id : {kName, kX, kY, kZ}) SetDlgItemText(id, "");
    // A cleared table has no row to change and nothing to plot or export, so both groups of
    // buttons start greyed.
    EnableRowButtons(false);
    EnableTableButtons(false);
    SetPosition(kAtBottom);
    SetNamesShown(true);
    if (CListCtrl* list = List()) list->DeleteAllItems();
    ShowNumberField(*this, kPointSize, point_size_);
    BringMainWindowToFront();
    return 1;
}

// Sets the member and all four buttons together, so that the checked button and the place
// InsertRow uses cannot drift apart.
void CSurveyPointTableDlg::SetPosition(int position) {
    position_ = position;
    CheckDlgButton(kTop, position == kAtTop ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kAbove, position == kAtAbove ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kBelow, position == kAtBelow ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kBottom, position == kAtBottom ? BST_CHECKED : BST_UNCHECKED);
}

void CSurveyPointTableDlg::SetNamesShown(bool shown) {
    // Held as exactly 0 or 1 because SendTable combines it with the unit bits in one byte.
    names_ = shown ? 1 : 0;
    CheckDlgButton(kNamesShown, shown ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kNamesHidden, shown ? BST_UNCHECKED : BST_CHECKED);
}

// Change, delete and the two positions that need a selected row.
void CSurveyPointTableDlg::EnableRowButtons(bool enable) {
    for (int id : {kChange, kDelete, kAbove, kBelow}) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable ? TRUE : FALSE);
    }
}

// The buttons that send the table out: greyed when the table is emptied, enabled again once rows
// have come in.
void CSurveyPointTableDlg::EnableTableButtons(bool enable) {
    for (int id : {kCsv, CSurveyPointCommand::kMathAxes, CSurveyPointCommand::kSurveyAxes}) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable ? TRUE : FALSE);
    }
}

void CSurveyPointTableDlg::AddRow(int at, const std::string& name, const std::string& x, const std::string& y,
                                  const std::string& z, int kind) {
    CListCtrl* list = List();
    if (list == nullptr) return;
    // The list answers with the index the row really got, and the other cells go to that index
    // rather than to `at`. A negative answer means that no row was made, so nothing more is
    // written.
    const int row = list->InsertItem(at, name.c_str());
    if (row < 0) return;
    list->SetItemText(row, kColX, x.c_str());
    list->SetItemText(row, kColY, y.c_str());
    list->SetItemText(row, kColZ, z.c_str());
    list->SetItemText(row, kColKind, std::to_string(kind).c_str());
}

// A name longer than a point's name field would be stored cut, and a cut
// name names another point: refused with a beep.
bool CSurveyPointTableDlg::TypedNameFits() {
    // The length is counted in bytes, so a name of double-byte characters reaches the limit with
    // half as many characters.
    if (Edit(kName).size() <= kNameBytes) return true;
    MessageBeep(static_cast<UINT>(-1));
    return false;
}

void CSurveyPointTableDlg::InsertRow() {
    CListCtrl* list = List();
    if (list == nullptr || !TypedNameFits()) return;
    using civil_table::Insert;
    const Insert where = position_ == kAtTop     ? Insert::kTop
                         : position_ == kAtAbove ? Insert::kAbove
                         : position_ == kAtBelow ? Insert::kBelow
                                                 : Insert::kBottom;
    // The selection goes in by address, so selected_ may hold another value after this call. Read
    // it afresh afterwards.
    const int at = civil_table::InsertIndex(where, &selected_, list->GetItemCount());
    AddRow(at, Edit(kName), Edit(kX), Edit(kY), Edit(kZ), kind_);
    EnableTableButtons(true);
}

void CSurveyPointTableDlg::ChangeRow() {
    CListCtrl* list = List();
    // selected_ is a plain index that outlives the row it was taken from, so it is checked against
    // the present count. If row 2 of three is deleted, selected_ stays 2 with two rows left, and
    // this test stops the change.
    if (list == nullptr || selected_ < 0 || selected_ >= list->GetItemCount() || !TypedNameFits()) return;
    // The new row takes the old one's index and pushes the old one down by one. Changing row 2
    // inserts at 2 and then deletes 3; deleting first would need the other index.
    AddRow(selected_, Edit(kName), Edit(kX), Edit(kY), Edit(kZ), kind_);
    list->DeleteItem(selected_ + 1);
    EnableRowButtons(false);
    // Above and below cannot be chosen while the row buttons are greyed, so the position goes back
    // to one that needs no selection.
    SetPosition(kAtBottom);
}

void CSurveyPointTableDlg::DeleteRow() {
    CListCtrl* list = List();
    if (list == nullptr || selected_ < 0 || selected_ >= list->GetItemCount()) return;
    list->DeleteItem(selected_);
    // Rows that remain can still be plotted and exported, so these buttons go grey just with the
    // last one.
    if (list->GetItemCount() == 0) EnableTableButtons(false);
    EnableRowButtons(false);
    SetPosition(kAtBottom);
}

void CSurveyPointTableDlg::ReadSima() {
    CFileDialog dialog(TRUE, "sim", "*.sim", OFN_HIDEREADONLY | OFN_EXPLORER, "SIMﾌｧｲﾙ (*.sim)||", this);
    if (dialog.DoModal() != IDOK) return;
    const std::string path = dialog.GetPathName();
    SimaPointTable points;
    // Parsed into a table of its own, so the list is untouched until the result is known.
    const SimaRead read = CSimaFile::ReadPoints(path, &points);
    const std::string message = CSimaFile::Message(path, read);
    if (!read.Ok()) {
        // The rows typed before stay.
        ::MessageBox(GetSafeHwnd(), message.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CListCtrl* list = List();
    if (list == nullptr) return;
    // The points read replace the rows of the list; they are not appended to them.
    list->DeleteAllItems();
    // The points are given the dialog's current kind, the same for the whole file.
    for (const SimaPoint& p : points) {
        AddRow(list->GetItemCount(), std::string(p.name), std::string(p.x), std::string(p.y), std::string(p.elevation),
               kind_);
    }
    EnableTableButtons(true);
    // A good read can bring a message too, such as the count of shortened names; it is shown once
    // the rows are in place.
    if (!message.empty()) ::MessageBox(GetSafeHwnd(), message.c_str(), kCaption, MB_OK | MB_ICONINFORMATION);
}

void CSurveyPointTableDlg::WriteCsv() {
    CFileDialog dialog(FALSE, "csv", "*.csv", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER,
                       "CSVﾌｧｲﾙ (*.csv)||", this);
    if (dialog.DoModal() != IDOK) return;
    CListCtrl* list = List();
    if (list == nullptr) return;
    std::vector<CsvRow> rows;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        // The cells go out as the texts listed, unparsed and in row order. The point kind is left
        // out, so a column added here must be matched in kSurveyHeader.
        rows.push_back({list->GetItemText(i, kColName), list->GetItemText(i, kColX), list->GetItemText(i, kColY),
                        list->GetItemText(i, kColZ)});
    }
    const CsvWrite wrote = CCsvFile::Write(dialog.GetPathName(), civil_csv::kSurveyHeader, rows);
    if (!wrote.ok) ::MessageBox(GetSafeHwnd(), wrote.error.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

int CSurveyPointTableDlg::SendTable(int code) {
    CListCtrl* list = List();
    if (list == nullptr) return 0;
    bool exchange = false;
    // The question belongs to the mathematical axes alone. Yes swaps X and Y in the rows built
    // below, while the list keeps its own order, so a refused plot can be sent again without
    // swapping twice.
    if (code == CSurveyPointCommand::kMathAxes) {
        exchange = ::MessageBox(GetSafeHwnd(), kExchangeQuestion, "確認", MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    SurveyTable table;
    // The unit lies in the high four bits and the names flag in the low four: millimetres with
    // names shown is 0x10 | 1 = 0x11. LoadRecord takes the byte apart the same way.
    table.kind = static_cast<uint8_t>(unit_ | names_);
    table.point_size = point_size_;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        SurveyTableRow row;
        row.name = list->GetItemText(i, kColName);
        row.x = list->GetItemText(i, exchange ? kColY : kColX);
        row.y = list->GetItemText(i, exchange ? kColX : kColY);
        row.z = list->GetItemText(i, kColZ);
        // A kind cell without a number takes the kind of the row before it, or the dialog's
        // current kind in the first row. kind_ ends as the last row's kind, which is why ShowKind
        // follows the loop.
        kind_ = KindOf(list->GetItemText(i, kColKind), kind_);
        row.kind = kind_;
        table.rows.push_back(std::move(row));
    }
    ShowKind();
    const std::string path = survey_work::Path();
    // The table is moved into the call and must not be used after it.
    if (!survey_work::HandOverTable(path, std::move(table))) {
        const std::string text = "測量点の作業ファイルに書き込めません。\n" + path;
        ::MessageBox(GetSafeHwnd(), text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    std::vector<uint8_t> payload(path.begin(), path.end());
    // The path travels with its closing zero, which counts towards the size tested next; a path
    // that does not fit is not sent.
    payload.push_back(0);
    if (payload.size() > sizeof(DDE_BUF::payload)) return 0;
    DDE_BUF record = DialogRecord(CSurveyPointCommand::kCreate, code, payload.data(), payload.size());
    // A plot the module refuses (a coordinate that is no number, a group
    // of scale 0) leaves the table shown for mending.
    if (Deliver(&record) != 1) return 0;
    if (Made()) ShowWindow(SW_HIDE);
    return 1;
}

bool CSurveyPointTableDlg::LoadRecord(const std::string& path) {
    // The dialog is brought up before the file is read, because the values go straight into its
    // controls.
    if (ShowFor(CSurveyPointCommand::kCreate) == 0) return false;
    SurveyRecordForm form;
    if (!survey_work::ReadRecord(path, false, &form)) return false;
    const _TABLE* t = CZemInfo::_tbl;
    const int group = form.head.figure_group;
    // Turns the stored symbol size into the size shown: 0.5 stored in a group of scale 4 shows 2.
    // Without a drawing table or group list, or with a group index outside 0 to groups - 1, the
    // factor is 1 and the size stays as stored.
    const double scale = t != nullptr && t->group != nullptr && group >= 0 && group < t->head.groups
                             ? t->group[group].scale_x
                             : 1.0;
    point_size_ = form.head.symbol_size * scale;
    {
        char text[128] = {};
        // The edit gets three decimals, while point_size_ holds the product unrounded at this
        // point.
        set_sform(3, text, point_size_);
        SetDlgItemText(kPointSize, text);
    }
    if (!form.points.empty()) kind_ = form.points[0].style;
    // Options of 0x11 give unit 0x10, millimetres, and a low part of 1, names shown. Any other low
    // part hides the names.
    unit_ = static_cast<uint8_t>(form.head.options & 0xF0);
    if (auto* unit = dynamic_cast<CComboBox*>(GetDlgItem(kUnit))) {
        unit->SetCurSel(unit_ == survey_plot::kMillimetres ? 1 : 0);
    }
    SetNamesShown((form.head.options & 0x0F) == 1);
    CListCtrl* list = List();
    if (list != nullptr) {
        list->DeleteAllItems();
        const int decimals = CPeerLink::prt_pos;
        for (const PT_SRV& p : form.points) {
            // A name that fills its field may have no closing zero, so the search for its end is
            // held to the field's size.
            const std::string name(p.name, strnlen(p.name, sizeof p.name));
            AddRow(list->GetItemCount(), name, Coordinate(p.position.x, decimals), Coordinate(p.position.y, decimals),
                   Coordinate(p.elevation, decimals), p.style);
            kind_ = p.style;
        }
    }
    // Removed after its contents have been taken over; a failed read has returned before this and
    // leaves the file.
    survey_work::Remove(path);
    EnableTableButtons(true);
    ShowKind();
    return true;
}

// Brings the spin and the preview into line with kind_. Call it after a change of kind_ that does
// not come from the spin.
void CSurveyPointTableDlg::ShowKind() {
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kKindSpin))) spin->SetPos(kind_ - 1);
    survey_shape::Preview(GetDlgItem(kPreview), kind_);
}

void CSurveyPointTableDlg::OnPaint() {
    // Must be constructed even though nothing is drawn through it: it validates the window's
    // update region, without which Windows would keep sending WM_PAINT.
    CPaintDC paint(GetSafeHwnd());
    survey_shape::Preview(GetDlgItem(kPreview), kind_);
}

void CSurveyPointTableDlg::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kKindSpin))) {
        // Taken from the spin's own position and not from `pos`, since a scroll message from
        // another control would arrive here too.
        kind_ = spin->GetPos() + 1;
        survey_shape::Preview(GetDlgItem(kPreview), kind_);
    }
    CModuleDialogOf::OnVScroll(code, pos, bar);
}

void CSurveyPointTableDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    CListCtrl* list = List();
    if (list != nullptr) {
        // The search from -1 finds the first selected row. A click on empty space gives -1, and
        // then the edits, selected_ and kind_ stay as they were.
        const int row = list->GetNextItem(-1, LVNI_SELECTED);
        if (row >= 0) {
            selected_ = row;
            SetDlgItemText(kName, list->GetItemText(row, kColName).c_str());
            SetDlgItemText(kX, list->GetItemText(row, kColX).c_str());
            SetDlgItemText(kY, list->GetItemText(row, kColY).c_str());
            SetDlgItemText(kZ, list->GetItemText(row, kColZ).c_str());
            // The row's kind becomes the current one, so a change of the row writes the same kind
            // back unless the spin is moved first.
            kind_ = KindOf(list->GetItemText(row, kColKind), kind_);
            ShowKind();
        }
    }
    EnableRowButtons(true);
}

// Enter plots like the survey axes button. The base OnOK is not called, so the window stays until
// SendTable hides it after a plot the module took.
void CSurveyPointTableDlg::OnOK() { SendTable(CSurveyPointCommand::kSurveyAxes); }

BOOL CSurveyPointTableDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    // Tested ahead of the click filter below, which would pass a combo change on to the base
    // class.
    if (code == CBN_SELCHANGE && id == kUnit) {
        if (auto* unit = dynamic_cast<CComboBox*>(GetDlgItem(kUnit))) {
            // No selection in the combo counts as metres.
            unit_ = unit->GetCurSel() == 1 ? survey_plot::kMillimetres : 0;
        }
        return TRUE;
    }
    if (code != BN_CLICKED) return CModuleDialogOf::OnCommand(wParam, lParam);
    switch (id) {
        case kSima: ReadSima(); return TRUE;
        case kInsert: InsertRow(); return TRUE;
        case kChange: ChangeRow(); return TRUE;
        case kDelete: DeleteRow(); return TRUE;
        case kCsv: WriteCsv(); return TRUE;
        case kProperties: RunSurveySetDialog(); return TRUE;
        case kNamesShown: SetNamesShown(true); return TRUE;
        case kNamesHidden: SetNamesShown(false); return TRUE;
        case kTop: SetPosition(kAtTop); return TRUE;
        case kAbove: SetPosition(kAtAbove); return TRUE;
        case kBelow: SetPosition(kAtBelow); return TRUE;
        case kBottom: SetPosition(kAtBottom); return TRUE;
        case CSurveyPointCommand::kMathAxes:
        // The ids of the two plot buttons are also the codes the module receives, so the id is
        // passed on unchanged.
        case CSurveyPointCommand::kSurveyAxes: SendTable(id); return TRUE;
        default: return CModuleDialogOf::OnCommand(wParam, lParam);
    }
}

// Binds the hooks without making anything: each lambda asks for the instance when it is called, so
// the dialog object is first built when a hook runs.
void InstallSurveyTableDialog() {
    SurveyDialogHooks& hooks = SurveyHooks();
    hooks.prepare_table = [] { CSurveyPointTableDlg::Instance().CreateOnce(); };
    hooks.show_table = [](int mode) { CSurveyPointTableDlg::Instance().ShowDialog(mode); };
    hooks.load_table = [](const std::string& path) { return CSurveyPointTableDlg::Instance().LoadRecord(path); };
}
