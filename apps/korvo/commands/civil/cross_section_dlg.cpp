#include "civil/cross_section_dlg.h"

#include <cstdlib>
#include <cstring>

#include "PeerLink/PeerLink.h"
#include "civil/csv_file.h"
#include "civil/section_set_dlg.h"
#include "civil/section_work_file.h"
#include "geomkit/texts.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/number_field.h"

namespace {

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

CCrossSectionDlg::CCrossSectionDlg() : CStationTableDlg(kCrossSectionTemplate) {
    NumberField(kDatum, &datum_);
    NumberField(kTextOffset, &text_offset_);
    SetFocusField(kPoint);
}

CCrossSectionDlg& CCrossSectionDlg::Instance() {
    static CCrossSectionDlg dialog;
    return dialog;
}

BOOL CCrossSectionDlg::OnInitDialog() {
    CStationTableDlg::OnInitDialog();
    FillUnits(kUnit, unit_);
    static const char* const kColumns[] = {"点名称", "追加距離", "地盤高"};
    static const int kWidths[] = {70, 120, 120};
    MakeColumns(kColumns, kWidths, 3);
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
    AddRow(InsertIndex(), name, distance, height);
    EnableTableButtons(true);
}

void CCrossSectionDlg::ChangeRow() {
    std::string name, distance, height;
    if (!HasSelection() || !RowFromEdits(&name, &distance, &height)) return;
    AddRow(selected_, name, distance, height);
    AfterChange();
}

void CCrossSectionDlg::DeleteRow() { DeleteSelected(); }

void CCrossSectionDlg::ReadSima() {
    const std::string path = ChooseSimaFile();
    if (path.empty()) return;
    std::vector<SimaSection> sections;
    const SimaRead read = CSimaFile::ReadSections(path, &sections);
    const std::string message = CSimaFile::Message(path, read);
    if (!read.Ok()) {
        // The table typed or read before stays.
        Tell(message, true);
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
    if (!message.empty()) Tell(message, false);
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
    WriteCsvOf(civil_csv::kCrossSectionHeader, {kColName, kColDistance, kColHeight});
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
        Tell("断面の作業ファイルに書き込めません。\n" + path, true);
        return 0;
    }
    return HandOver(CSectionCommand::kCrossMake, path);
}

void CCrossSectionDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    CListCtrl* list = List();
    const int row = TakeClickedRow();
    if (list != nullptr) {
        if (row >= 0) {
            filling_ = true;
            SetDlgItemText(kPoint, list->GetItemText(row, kColName).c_str());
            SetDlgItemText(kDistance, list->GetItemText(row, kColDistance).c_str());
            SetDlgItemText(kHeight, list->GetItemText(row, kColHeight).c_str());
            filling_ = false;
        }
    }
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
    if (code != BN_CLICKED) return CStationTableDlg::OnCommand(wParam, lParam);
    if (PositionClicked(id)) return TRUE;
    switch (id) {
        case kSima: ReadSima(); return TRUE;
        case kInsert: InsertRow(); return TRUE;
        case kChange: ChangeRow(); return TRUE;
        case kDelete: DeleteRow(); return TRUE;
        case kCsv: WriteCsv(); return TRUE;
        case kProperties: RunCrossSectionSetDialog(); return TRUE;
        case kDecide: Commit(); return TRUE;
        default: return CStationTableDlg::OnCommand(wParam, lParam);
    }
}

void InstallCrossSectionDialog() {
    SectionDialogHooks& hooks = SectionHooks();
    hooks.prepare_cross = [](int id) { CCrossSectionDlg::Instance().Prepare(id); };
    hooks.show_cross = [](int mode) { CCrossSectionDlg::Instance().ShowPanel(mode); };
    hooks.hide_all = [] { CCrossSectionDlg::Instance().ShowPanel(0); };
}
