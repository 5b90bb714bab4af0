/*
 * Runs the one search dialog for survey points. record_ holds the record shown, and FillList puts
 * point i in row i, so the other methods use a row number directly as a point index. A search, a
 * list click and a state change all end in Locate, which pans the view and rings the point, while
 * ShowPoint only selects it. Changing a display state also replaces the record in the undo
 * history. The module reaches the dialog through the hooks set at the end.
 */
#include "civil/survey_search_dlg.h"

#include <cstring>
#include <string>

#include "PeerLink/PeerLink.h"
#include "SurveyPtList/SurveyPtList.h"
#include "draw/draw.h"
#include "drawset/drawdata.h"
#include "geomkit/texts.h"
#include "platform/controls.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace {

// The order must match the headings in OnInitDialog, as these values serve as column indexes.
enum Column { kColName, kColX, kColY, kColZ, kColState };

std::string Formatted(double value) {
    char text[128] = {};
    set_sform(CPeerLink::prt_pos, text, value);
    return text;
}

// A state other than 1 or 2 reads as ON.
const char* StateText(int state) {
    switch (state) {
        case 1: return "OFF";
        case 2: return "MARK";
        default: return "ON";
    }
}

bool ValidRecord(int i) { return i >= 0 && i < CSurveyPtList::No && CSurveyPtList::data != nullptr; }

}  // namespace

BEGIN_MESSAGE_MAP(CSurveyPointSearchDlg, CModuleDialog)
ON_NOTIFY(NM_CLICK, CSurveyPointSearchDlg::kList, OnListClick)
END_MESSAGE_MAP()

CSurveyPointSearchDlg::CSurveyPointSearchDlg() : CModuleDialogOf(kSurveySearchTemplate) {}

// The object is built on the first call and kept until the program ends; its window is made later,
// by Open in Prepare.
CSurveyPointSearchDlg& CSurveyPointSearchDlg::Instance() {
    static CSurveyPointSearchDlg dialog;
    return dialog;
}

CListCtrl* CSurveyPointSearchDlg::List() const { return dynamic_cast<CListCtrl*>(GetDlgItem(kList)); }

BOOL CSurveyPointSearchDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    if (CListCtrl* list = List()) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        // Rows and old columns go first, so that running this again does not add a second set of
        // five.
        list->DeleteAllItems();
        while (list->GetColumnCount() > 0) list->DeleteColumn(0);
        const char* headings[] = {"測点名", "Ｘ座標", "Ｙ座標", "標高", "ｽﾃｰﾀｽ"};
        for (int c = 0; c < 5; ++c) list->InsertColumn(c, headings[c], LVCFMT_LEFT, 70);
    }
    return TRUE;
}

int CSurveyPointSearchDlg::Prepare() {
    if (Open() == 0) return 0;
    // The state boxes stay disabled until a point is chosen; CheckState enables them again.
    for (int id : {kShown, kHidden, kMarked}) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
    }
    if (auto* records = dynamic_cast<CComboBox*>(GetDlgItem(kRecord))) {
        records->ResetContent();
        // With a single record there is nothing to choose, so the box stays empty and disabled
        // while record_ is still 0.
        if (CSurveyPtList::No > 1) {
            for (int i = 0; i < CSurveyPtList::No; ++i) records->AddString(("測量点_" + std::to_string(i)).c_str());
        }
        records->EnableWindow(CSurveyPtList::No > 1 ? TRUE : FALSE);
        records->SetCurSel(0);
    }
    record_ = 0;
    FillList();
    // SW_SHOWNA shows the window without activating it, so the keyboard focus is not taken from
    // the drawing.
    ShowWindow(SW_SHOWNA);
    return 1;
}

// Clears the list before testing the record, so an invalid record_ leaves it empty rather than
// showing the points of the previous one.
void CSurveyPointSearchDlg::FillList() {
    CListCtrl* list = List();
    if (list == nullptr) return;
    list->DeleteAllItems();
    if (!ValidRecord(record_)) return;
    const SURVEY& s = CSurveyPtList::data[record_];
    for (int i = 0; i < s.head.point_count; ++i) {
        const PT_SRV& p = s.points[i];
        // strnlen bounds the read because a name may fill its whole array without a terminating
        // zero.
        const int row = list->InsertItem(i, std::string(p.name, strnlen(p.name, sizeof p.name)).c_str());
        list->SetItemText(row, kColX, Formatted(p.position.x).c_str());
        list->SetItemText(row, kColY, Formatted(p.position.y).c_str());
        list->SetItemText(row, kColZ, Formatted(p.elevation).c_str());
        list->SetItemText(row, kColState, StateText(p.display));
    }
}

int CSurveyPointSearchDlg::SelectedRow() const {
    const CListCtrl* list = List();
    return list != nullptr ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
}

// The boxes stand in the order of the state values 0, 1 and 2, so index k is the state itself.
void CSurveyPointSearchDlg::CheckState(int state) {
    const int boxes[] = {kShown, kHidden, kMarked};
    for (int k = 0; k < 3; ++k) {
        if (CWnd* w = GetDlgItem(boxes[k])) w->EnableWindow(TRUE);
        CheckDlgButton(boxes[k], k == state ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CSurveyPointSearchDlg::Locate(int i) {
    if (!ValidRecord(record_)) return;
    const SURVEY& s = CSurveyPtList::data[record_];
    if (i < 0 || i >= s.head.point_count) return;
    const int group = s.head.figure_group;
    // The point's place in window pixels, from which the pan is measured. In a window of 800 by
    // 600, a point at (700, 300) gives a shift of (300, 0).
    const DPT shown = command_shared::ToWindow(s.figures[i].position, group);
    const RECT view = CZemInfo::WndRect;
    CDrawData data;
    data.RenewList(shown.x - view.right / 2.0, shown.y - view.bottom / 2.0);
    // The ring goes to the window's middle, where the pan has just put the point, so it has to
    // follow RenewList. It is drawn straight to the window and not added to the record.
    CIRL ring{};
    ring.header.colour = static_cast<int32_t>(CZemInfo::b_mode.selection_colour);
    ring.header.line_width = 5;
    ring.x = view.right / 2.0;
    ring.y = view.bottom / 2.0;
    // Scales the symbol size to pixels: size 3 at a rate of 4 gives a radius of 12. Without a rate
    // table or with a negative group the size is taken as pixels.
    const double rate = CZemInfo::xRate != nullptr && group >= 0 ? CZemInfo::xRate[group] : 1.0;
    ring.radius = s.head.symbol_size * rate;
    CClientDC dc(command_shared::DrawingWindow());
    CDraw draw(&dc);
    draw.Circle(&ring);
    CheckState(s.points[i].display);
}

void CSurveyPointSearchDlg::Search() {
    if (!ValidRecord(record_)) return;
    char text[100] = {};
    GetDlgItemText(kName, text, sizeof text);
    const SURVEY& s = CSurveyPtList::data[record_];
    for (int i = 0; i < s.head.point_count; ++i) {
        // The comparison respects case and stops at the end of the name array, so a name without a
        // terminator is not read past its end. The first of several equal names wins; with no
        // match the list and the view stay as they are.
        if (std::strncmp(s.points[i].name, text, sizeof s.points[i].name) != 0) continue;
        if (CListCtrl* list = List()) list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        Locate(i);
        return;
    }
}

// Does not pan, since the point was clicked in the drawing and is already in view. The list is
// refilled only when the record changes. A point outside the record also gives 0, but by then the
// dialog has already switched to that record.
int CSurveyPointSearchDlg::ShowPoint(int record, int point) {
    if (!ValidRecord(record)) return 0;
    if (record != record_) {
        record_ = record;
        if (auto* records = dynamic_cast<CComboBox*>(GetDlgItem(kRecord))) records->SetCurSel(record);
        FillList();
    }
    const SURVEY& s = CSurveyPtList::data[record_];
    if (point < 0 || point >= s.head.point_count) return 0;
    SetDlgItemText(kName, std::string(s.points[point].name, strnlen(s.points[point].name, sizeof s.points[point].name)).c_str());
    if (CListCtrl* list = List()) list->SetItemState(point, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    CheckState(s.points[point].display);
    return 1;
}

void CSurveyPointSearchDlg::SetDisplayState(int state) {
    CheckState(state);
    const int i = SelectedRow();
    if (i < 0 || !ValidRecord(record_)) return;
    SURVEY& s = CSurveyPtList::data[record_];
    // Choosing the state the point already has ends here, so it adds no empty step to the history.
    if (i >= s.head.point_count || s.points[i].display == state) return;
    // The record as it was goes to the history before it changes.
    std::vector<PT_SRV> points(s.points, s.points + s.head.point_count);
    std::vector<SRV_FIG> figures(s.figures, s.figures + s.head.point_count);
    // Copying the struct copies only its array pointers. They are turned to the local copies so
    // that `before` keeps the old display state when the live arrays change below.
    SURVEY before = s;
    before.points = points.data();
    before.figures = figures.data();
    CUndoStep step;
    step.Add(CUndoStep::kReplaces, kObjSurvey, &before);
    if (CListCtrl* list = List()) list->SetItemText(i, kColState, StateText(state));
    CSurveyPtList surveys;
    // Erase must see the record in its old state, Extend and Draw in the new one, so the
    // assignment stays between them.
    surveys.Erase(&s);
    s.points[i].display = static_cast<uint8_t>(state);
    surveys.Extend(&s);
    surveys.Draw(&s);
    CDrawData data;
    data.GetDataFromList();
    // The new form is added only after the change, and Commit comes last so that both halves make
    // one step.
    step.Add(CUndoStep::kMakes, kObjSurvey, &s);
    step.Commit();
    Locate(i);
}

void CSurveyPointSearchDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // The row comes from the selection, not from the notification; a click that leaves nothing
    // selected does nothing.
    const int i = SelectedRow();
    if (i < 0 || !ValidRecord(record_)) return;
    Locate(i);
    const PT_SRV& p = CSurveyPtList::data[record_].points[i];
    SetDlgItemText(kName, std::string(p.name, strnlen(p.name, sizeof p.name)).c_str());
}

// Enter arrives as OK, so it starts a search instead of closing the dialog.
void CSurveyPointSearchDlg::OnOK() { Search(); }

// Esc and the close box only hide the dialog.
void CSurveyPointSearchDlg::OnCancel() { ShowWindow(SW_HIDE); }

BOOL CSurveyPointSearchDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == kRecord) {
        // GetCurSel gives -1 when nothing is selected; FillList then finds the record invalid and
        // shows an empty list.
        if (auto* records = dynamic_cast<CComboBox*>(GetDlgItem(kRecord))) record_ = records->GetCurSel();
        FillList();
        return TRUE;
    }
    if (code != BN_CLICKED) return CModuleDialogOf::OnCommand(wParam, lParam);
    switch (id) {
        case kSearch: Search(); return TRUE;
        case kShown: SetDisplayState(0); return TRUE;
        case kHidden: SetDisplayState(1); return TRUE;
        case kMarked: SetDisplayState(2); return TRUE;
        case kCancel: SendCancel(); return TRUE;
        default: return CModuleDialogOf::OnCommand(wParam, lParam);
    }
}

// The hooks call Instance only when they run, so installing them at the program's start does not
// yet build the dialog.
void InstallSurveySearchDialog() {
    SurveyDialogHooks& hooks = SurveyHooks();
    hooks.prepare_search = [] { CSurveyPointSearchDlg::Instance().Prepare(); };
    hooks.show_searched = [](int record, int point) { CSurveyPointSearchDlg::Instance().ShowPoint(record, point); };
}
