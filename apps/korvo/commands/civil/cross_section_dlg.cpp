#include "civil/cross_section_dlg.h"

#include <cstdlib>
#include <cstring>

#include "PeerLink/PeerLink.h"
#include "civil/csv_file.h"
#include "civil/section_set_dlg.h"
#include "civil/section_work_file.h"
#include "geomkit/texts.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/module_record.h"
#include "shared/number_field.h"

namespace {

constexpr int kCellBytes = 256;
// The bytes a row's name keeps (its field less the zero).
constexpr size_t kRowNameBytes = sizeof(STATION_ROW::name) - 1;

enum Column { kColName, kColDistance, kColHeight };

std::string Formatted(double value) {
    char text[128] = {};
    set_sform(CPeerLink::prt_pos, text, value);
    return text;
}

void Beep() { MessageBeep(static_cast<UINT>(-1)); }

}  // namespace

BEGIN_MESSAGE_MAP(CCrossSectionDlg, CModuleDialog)
ON_NOTIFY(NM_CLICK, CCrossSectionDlg::kList, OnListClick)
END_MESSAGE_MAP()

CCrossSectionDlg::CCrossSectionDlg() : CModuleDialogOf(kCrossSectionTemplate) {
    NumberField(kDatum, &datum_);
    NumberField(kTextOffset, &text_offset_);
    SetFocusField(kPoint);
}

CCrossSectionDlg& CCrossSectionDlg::Instance() {
    static CCrossSectionDlg dialog;
    return dialog;
}

CListCtrl* CCrossSectionDlg::List() const { return dynamic_cast<CListCtrl*>(GetDlgItem(kList)); }

std::string CCrossSectionDlg::Edit(int id) const {
    char text[kCellBytes] = {};
    GetDlgItemText(id, text, sizeof text);
    return text;
}

BOOL CCrossSectionDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    if (auto* unit = dynamic_cast<CComboBox*>(GetDlgItem(kUnit))) {
        unit->ResetContent();
        unit->AddString("ﾒｰﾄﾙ");
        unit->AddString("ﾐﾘﾒｰﾄﾙ");
        unit->SetCurSel(unit_ != 0 ? 1 : 0);
    }
    if (CListCtrl* list = List()) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        list->DeleteAllItems();
        while (list->GetColumnCount() > 0) list->DeleteColumn(0);
        list->InsertColumn(kColName, "点名称", LVCFMT_LEFT, 70);
        list->InsertColumn(kColDistance, "追加距離", LVCFMT_LEFT, 120);
        list->InsertColumn(kColHeight, "地盤高", LVCFMT_LEFT, 120);
    }
    return TRUE;
}

int CCrossSectionDlg::Prepare(int) {
    if (Open() == 0) return 0;
    BringMainWindowToFront();
    filling_ = true;
    section_name_.clear();
    reference_distance_ = reference_height_ = 0;
    sima_.clear();
    if (auto* names = dynamic_cast<CComboBox*>(GetDlgItem(kName))) names->ResetContent();
    for (int id : {kName, kPoint, kDistance, kHeight}) SetDlgItemText(id, "");
    if (CListCtrl* list = List()) list->DeleteAllItems();
    filling_ = false;
    EnableRowButtons(false);
    EnableTableButtons(false);
    SetPosition(kAtBottom);
    return 1;
}

void CCrossSectionDlg::SetPosition(int position) {
    position_ = position;
    CheckDlgButton(kTop, position == kAtTop ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kAbove, position == kAtAbove ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kBelow, position == kAtBelow ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kBottom, position == kAtBottom ? BST_CHECKED : BST_UNCHECKED);
}

void CCrossSectionDlg::EnableRowButtons(bool enable) {
    for (int id : {kChange, kDelete, kAbove, kBelow}) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable ? TRUE : FALSE);
    }
}

void CCrossSectionDlg::EnableTableButtons(bool enable) {
    for (int id : {kCsv, kDecide}) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable ? TRUE : FALSE);
    }
}

void CCrossSectionDlg::AddRow(int at, const std::string& name, const std::string& distance,
                              const std::string& height) {
    CListCtrl* list = List();
    if (list == nullptr) return;
    const int row = list->InsertItem(at, name.c_str());
    if (row < 0) return;
    list->SetItemText(row, kColDistance, distance.c_str());
    list->SetItemText(row, kColHeight, height.c_str());
}

// The cells of a row from the edits: the distance a number, the height a
// number or nothing, the name within a row's field. Otherwise a beep.
bool CCrossSectionDlg::RowFromEdits(std::string* name, std::string* distance, std::string* height) {
    *name = Edit(kPoint);
    float d = 0, h = 0;
    const std::string height_text = Edit(kHeight);
    const bool height_given = height_text.find_first_not_of(" \t") != std::string::npos;
    if (name->size() > kRowNameBytes || !ParseNumberText(Edit(kDistance).c_str(), &d) ||
        (height_given && !ParseNumberText(height_text.c_str(), &h))) {
        Beep();
        return false;
    }
    *distance = Formatted(d);
    *height = height_given ? Formatted(h) : std::string();
    return true;
}

void CCrossSectionDlg::InsertRow() {
    CListCtrl* list = List();
    std::string name, distance, height;
    if (list == nullptr || !RowFromEdits(&name, &distance, &height)) return;
    const int rows = list->GetItemCount();
    int at = rows;
    switch (position_) {
        case kAtTop: at = 0; break;
        case kAtAbove:
            at = selected_;
            ++selected_;
            break;
        case kAtBelow: at = selected_ + 1; break;
        default: break;
    }
    if (at > rows) at = rows;
    if (at < 0) at = 0;
    AddRow(at, name, distance, height);
    EnableTableButtons(true);
}

void CCrossSectionDlg::ChangeRow() {
    CListCtrl* list = List();
    std::string name, distance, height;
    if (list == nullptr || selected_ < 0 || selected_ >= list->GetItemCount() ||
        !RowFromEdits(&name, &distance, &height)) {
        return;
    }
    AddRow(selected_, name, distance, height);
    list->DeleteItem(selected_ + 1);
    EnableRowButtons(false);
    SetPosition(kAtBottom);
}

void CCrossSectionDlg::DeleteRow() {
    CListCtrl* list = List();
    if (list == nullptr || selected_ < 0 || selected_ >= list->GetItemCount()) return;
    list->DeleteItem(selected_);
    if (list->GetItemCount() == 0) EnableTableButtons(false);
    EnableRowButtons(false);
    SetPosition(kAtBottom);
}

void CCrossSectionDlg::ReadSima() {
    CFileDialog dialog(TRUE, "sim", "*.sim", OFN_HIDEREADONLY | OFN_EXPLORER, "SIMﾌｧｲﾙ (*.sim)||", this);
    if (dialog.DoModal() != IDOK) return;
    const std::string path = dialog.GetPathName();
    std::vector<SimaSection> sections;
    const SimaRead read = CSimaFile::ReadSections(path, &sections);
    const std::string message = CSimaFile::Message(path, read);
    if (!read.Ok()) {
        // The table typed or read before stays.
        ::MessageBox(GetSafeHwnd(), message.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    sima_ = std::move(sections);
    filling_ = true;
    if (auto* names = dynamic_cast<CComboBox*>(GetDlgItem(kName))) {
        names->ResetContent();
        for (const SimaSection& s : sima_) names->AddString(s.name.c_str());
        names->SetCurSel(0);
    }
    filling_ = false;
    EnableRowButtons(false);
    LoadSimaSection(0);
    EnableTableButtons(true);
    if (!message.empty()) ::MessageBox(GetSafeHwnd(), message.c_str(), kCaption, MB_OK | MB_ICONINFORMATION);
}

void CCrossSectionDlg::LoadSimaSection(size_t index) {
    CListCtrl* list = List();
    if (list == nullptr || index >= sima_.size()) return;
    const SimaSection& s = sima_[index];
    section_name_ = s.name;
    float d = 0, h = 0;
    reference_distance_ = ParseNumberText(s.distance.c_str(), &d) ? d : 0.0;
    reference_height_ = ParseNumberText(s.height.c_str(), &h) ? h : 0.0;
    list->DeleteAllItems();
    for (const SimaSectionRow& r : s.rows) AddRow(list->GetItemCount(), r.name, r.distance, r.height);
    filling_ = true;
    for (int id : {kPoint, kDistance, kHeight}) SetDlgItemText(id, "");
    filling_ = false;
}

void CCrossSectionDlg::WriteCsv() {
    CFileDialog dialog(FALSE, "csv", "*.csv", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER,
                       "CSVﾌｧｲﾙ (*.csv)||", this);
    if (dialog.DoModal() != IDOK) return;
    CListCtrl* list = List();
    if (list == nullptr) return;
    std::vector<CsvRow> rows;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        rows.push_back(
            {list->GetItemText(i, kColName), list->GetItemText(i, kColDistance), list->GetItemText(i, kColHeight)});
    }
    const CsvWrite wrote = CCsvFile::Write(dialog.GetPathName(), civil_csv::kCrossSectionHeader, rows);
    if (!wrote.ok) ::MessageBox(GetSafeHwnd(), wrote.error.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

int CCrossSectionDlg::Commit() {
    CListCtrl* list = List();
    if (list == nullptr) return 0;
    if (section_name_.empty()) {
        ::MessageBox(GetSafeHwnd(), kNoName, kCaption, MB_OK);
        return 0;
    }
    SectionTable table;
    table.name = section_name_;
    table.type = unit_;
    table.text_offset = text_offset_;
    table.datum_level = datum_;
    table.reference = {section_name_, Formatted(reference_distance_), Formatted(reference_height_)};
    for (int i = 0; i < list->GetItemCount(); ++i) {
        table.rows.push_back(
            {list->GetItemText(i, kColName), list->GetItemText(i, kColDistance), list->GetItemText(i, kColHeight)});
    }
    const std::string path = section_work::Path();
    if (!section_work::WriteTable(path, table)) {
        const std::string text = "断面の作業ファイルに書き込めません。\n" + path;
        ::MessageBox(GetSafeHwnd(), text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    std::vector<uint8_t> payload(path.begin(), path.end());
    payload.push_back(0);
    if (payload.size() > sizeof(DDE_BUF::payload)) return 0;
    DDE_BUF record = DialogRecord(CSectionCommand::kCrossMake, kDecide, payload.data(), payload.size());
    // A table the module refuses stays shown for mending.
    if (Deliver(&record) != 1) return 0;
    if (Made()) ShowWindow(SW_HIDE);
    return 1;
}

void CCrossSectionDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    CListCtrl* list = List();
    if (list != nullptr) {
        const int row = list->GetNextItem(-1, LVNI_SELECTED);
        if (row >= 0) {
            selected_ = row;
            filling_ = true;
            SetDlgItemText(kPoint, list->GetItemText(row, kColName).c_str());
            SetDlgItemText(kDistance, list->GetItemText(row, kColDistance).c_str());
            SetDlgItemText(kHeight, list->GetItemText(row, kColHeight).c_str());
            filling_ = false;
        }
    }
    EnableRowButtons(true);
}

void CCrossSectionDlg::OnOK() { Commit(); }

BOOL CCrossSectionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (id == kName && !filling_) {
        auto* names = dynamic_cast<CComboBox*>(GetDlgItem(kName));
        if (code == CBN_SELCHANGE && names != nullptr && names->GetCurSel() >= 0) {
            LoadSimaSection(static_cast<size_t>(names->GetCurSel()));
            EnableRowButtons(false);
            return TRUE;
        }
        if (code == CBN_EDITCHANGE || code == CBN_EDITUPDATE) {
            section_name_ = Edit(kName);
            return TRUE;
        }
    }
    if (code == CBN_SELCHANGE && id == kUnit) {
        if (auto* unit = dynamic_cast<CComboBox*>(GetDlgItem(kUnit))) unit_ = unit->GetCurSel() == 1 ? 0x10 : 0;
        return TRUE;
    }
    if (code != BN_CLICKED) return CModuleDialogOf::OnCommand(wParam, lParam);
    switch (id) {
        case kSima: ReadSima(); return TRUE;
        case kInsert: InsertRow(); return TRUE;
        case kChange: ChangeRow(); return TRUE;
        case kDelete: DeleteRow(); return TRUE;
        case kCsv: WriteCsv(); return TRUE;
        case kProperties: RunCrossSectionSetDialog(); return TRUE;
        case kTop: SetPosition(kAtTop); return TRUE;
        case kAbove: SetPosition(kAtAbove); return TRUE;
        case kBelow: SetPosition(kAtBelow); return TRUE;
        case kBottom: SetPosition(kAtBottom); return TRUE;
        case kDecide: Commit(); return TRUE;
        default: return CModuleDialogOf::OnCommand(wParam, lParam);
    }
}

void InstallCrossSectionDialog() {
    SectionDialogHooks& hooks = SectionHooks();
    hooks.prepare_cross = [](int id) { CCrossSectionDlg::Instance().Prepare(id); };
    hooks.show_cross = [](int mode) { CCrossSectionDlg::Instance().ShowPanel(mode); };
    hooks.hide_all = [] { CCrossSectionDlg::Instance().ShowPanel(0); };
}
