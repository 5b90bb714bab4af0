#include "layer/layer_set_dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "layer/layer_command.h"
#include "layer/layer_edit_end.h"
#include "layer/layer_name_dlg.h"
#include "layer/layer_states.h"
#include "layer/layer_states_dlg.h"
#include "platform/controls.h"
#include "platform/listview.h"
#include "records/dde_buf.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

namespace {

// The mark of a display state in the list; none for another code.
const char* StateMark(uint8_t state) {
    switch (state) {
        case kStateEditable: return "○";
        case kStateShownOnly: return "△";
        case kStateHidden: return "×";
        default: return "";
    }
}

LAYER_REC& Layer(int layer) { return CZemInfo::_tbl->layer[layer]; }

// A layer's name as the table holds it, within its field.
std::string LayerName(int layer) {
    const char* name = Layer(layer).name;
    return std::string(name, strnlen(name, sizeof Layer(layer).name));
}

}  // namespace

BEGIN_MESSAGE_MAP(CLayerSetDlg, CWhiteDialog)
ON_WM_PAINT()
ON_CONTROL(EN_CHANGE, CLayerSetDlg::kNumber, OnNumberChange)
ON_NOTIFY(NM_CLICK, CLayerSetDlg::kList, OnListClick)
ON_NOTIFY(LVN_ITEMCHANGED, CLayerSetDlg::kList, OnListItemChanged)
ON_COMMAND(CLayerSetDlg::kShown, OnShown)
ON_COMMAND(CLayerSetDlg::kHidden, OnHidden)
ON_COMMAND(CLayerSetDlg::kProvisional, OnProvisional)
ON_COMMAND(CLayerSetDlg::kAllShown, OnAllShown)
ON_COMMAND(CLayerSetDlg::kOnlySelected, OnOnlySelected)
ON_COMMAND(CLayerSetDlg::kInvert, OnInvert)
ON_COMMAND(CLayerSetDlg::kEnd, OnEnd)
ON_COMMAND(CLayerSetDlg::kRegister, OnRegister)
ON_COMMAND(CLayerSetDlg::kEditSets, OnEditSets)
ON_CONTROL(CBN_SELCHANGE, CLayerSetDlg::kSets, OnSetChosen)
END_MESSAGE_MAP()

CLayerSetDlg::CLayerSetDlg() : CWhiteDialog(kLayerSetTemplate) {}

CLayerSetDlg& LayerSetDialog() {
    static CLayerSetDlg dialog;
    return dialog;
}

void InstallLayerSetDialog() { LayerSetDialog(); }

bool CLayerSetDlg::Made() const { return created_ && IsWindow(GetSafeHwnd()); }

CListCtrl* CLayerSetDlg::List() const { return dynamic_cast<CListCtrl*>(GetDlgItem(kList)); }

int CLayerSetDlg::Layers() { return CLayerStateFile::LayerCount(CZemInfo::_tbl); }

int CLayerSetDlg::Prepare() {
    if (Made()) {
        FillRegistered();
        RebuildList();
        // The table may be another drawing's since, or have lost layers
        // (the layer edit): the fields beside the list show the current
        // layer of this table, whatever the number field held before.
        ShowLayer(current_ < Layers() ? current_ : 0);
    } else {
        created_ = Create(kLayerSetTemplate, nullptr) != FALSE;
        if (!created_) return 0;
    }
    BringMainWindowToFront();
    ShowWindow(SW_SHOW);
    return 1;
}

int CLayerSetDlg::Hide() {
    if (!Made()) return 0;
    ShowWindow(SW_HIDE);
    return 1;
}

void CLayerSetDlg::Apply() {
    DDE_BUF record{};
    record.length = 16;
    record.command = CLayerCommand::kSetting;
    record.code = 0;
    record.kind = kDdeKindEvent;
    Deliver(&record);
}

int CLayerSetDlg::Deliver(DDE_BUF* record) {
    CLayerCommand module;
    return module.OnCommand(record);
}

BOOL CLayerSetDlg::OnInitDialog() {
    CWhiteDialog::OnInitDialog();
    current_ = 0;
    busy_ = 0;
    previous_count_ = 0;
    followed_.clear();
    followed_revision_ = ~uint64_t{0};
    std::memset(number_, 0, sizeof number_);
    LoadCurrentSet();
    RebuildList();
    TickOnly(kShown);
    ShowCurrent(0);
    return TRUE;
}

// Enter takes the controls' data and leaves the dialog open.
void CLayerSetDlg::OnOK() { UpdateData(TRUE); }

// Esc and the close box end the dialog as "終了" does.
void CLayerSetDlg::OnCancel() { OnEnd(); }

void CLayerSetDlg::OnEnd() {
    Hide();
    Apply();
}

// ---- The registered sets ----

void CLayerSetDlg::FillRegistered() {
    auto* sets = dynamic_cast<CComboBox*>(GetDlgItem(kSets));
    CLayerStateFile file;
    if (!FillSetNames(sets, &file) || sets->GetCount() == 0) return;
    const int item = ComboItemOf(sets, file.CurrentName());
    sets->SetCurSel(item >= 0 ? item : 0);
}

void CLayerSetDlg::LoadCurrentSet() {
    FillRegistered();
    CLayerStateFile file;
    if (!file.Load() || file.Count() == 0) return;
    // The list is made after this, from the table the edit's end leaves.
    EndOpenLayerEdit();
    file.ApplyTo(file.CurrentSet(), CZemInfo::_tbl);
}

void CLayerSetDlg::OnSetChosen() {
    if (Layers() == 0) return;
    auto* sets = dynamic_cast<CComboBox*>(GetDlgItem(kSets));
    if (ListMovedUnder()) {
        // Nothing was applied: no set shows as chosen, and any can be
        // chosen again.
        if (sets != nullptr) sets->SetCurSel(-1);
        return;
    }
    const std::string name = ComboItemText(sets, sets != nullptr ? sets->GetCurSel() : -1);
    CLayerStateFile file;
    if (!file.Load() || file.Count() == 0) return;
    const int found = file.Find(name);
    file.ApplyTo(found >= 0 ? found : file.Count() - 1, CZemInfo::_tbl);
    RebuildList();
    Apply();
}

void CLayerSetDlg::OnRegister() {
    if (Layers() == 0 || ListMovedUnder()) return;
    CLayerStateNameDlg dialog(this);
    if (dialog.DoModal() == IDOK) FillRegistered();
}

void CLayerSetDlg::OnEditSets() {
    if (Layers() == 0 || ListMovedUnder()) return;
    CLayerStateEditDlg dialog(this);
    dialog.DoModal();
    FillRegistered();
}

// ---- The list ----

std::vector<int> CLayerSetDlg::SelectedRows() const {
    std::vector<int> rows;
    const CListCtrl* list = List();
    if (list == nullptr) return rows;
    for (int row = list->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list->GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

void CLayerSetDlg::RebuildList() {
    if (busy_ == 1) return;
    CListCtrl* list = List();
    if (list == nullptr) return;
    std::vector<int> kept = SelectedRows();
    if (kept.size() > static_cast<size_t>(kRememberedRows)) kept.resize(kRememberedRows);
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    while (list->GetColumnCount() > 0) list->DeleteColumn(0);
    list->DeleteAllItems();
    list->InsertColumn(0, "番号", LVCFMT_LEFT, 50);
    list->InsertColumn(1, "状態", LVCFMT_LEFT, 50);
    list->InsertColumn(2, "名前", LVCFMT_LEFT, 200);
    const int layers = Layers();
    for (int i = 0; i < layers; ++i) {
        char number[kTextBytes] = {};
        std::snprintf(number, sizeof number, "%d", i);
        list->InsertItem(i, number);
        list->SetItemText(i, 1, StateMark(Layer(i).state));
        list->SetItemText(i, 2, LayerName(i).c_str());
    }
    for (int row : kept) {
        if (row < layers) list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    listed_ = ListedTable(false);
}

// The rows chose layers by their numbers: a change the user chose on rows
// that no longer show the table would land on other layers than they saw.
bool CLayerSetDlg::ListMovedUnder() {
    EndOpenLayerEdit();
    if (ListedTable(false) == listed_) return false;
    RebuildList();
    ShowCurrent(current_ < Layers() ? current_ : 0);
    command_shared::RefuseBeep();
    return true;
}

void CLayerSetDlg::RenewRow(int row) {
    if (CListCtrl* list = List()) list->SetItemText(row, 1, StateMark(Layer(row).state));
}

void CLayerSetDlg::RememberSelection() {
    std::vector<int> rows = SelectedRows();
    const size_t kept = std::min(rows.size(), static_cast<size_t>(kRememberedRows));
    for (size_t k = 0; k < kept; ++k) previous_[k] = static_cast<int16_t>(rows[k]);
    previous_count_ = static_cast<int16_t>(kept);
    const CListCtrl* list = List();
    followed_revision_ = list != nullptr ? list->Revision() : ~uint64_t{0};
    followed_ = std::move(rows);
}

bool CLayerSetDlg::WasSelected(int row) const {
    return std::find(previous_, previous_ + previous_count_, static_cast<int16_t>(row)) != previous_ + previous_count_;
}

// A click, and each row whose state the user changed (keys too), follow
// the selection.
void CLayerSetDlg::OnListClick(NMHDR* /*header*/, LRESULT* /*result*/) { FollowSelection(); }

void CLayerSetDlg::OnListItemChanged(NMHDR* header, LRESULT* /*result*/) {
    if (reinterpret_cast<const NMLISTVIEW*>(header)->uNewState != 0) FollowSelection();
}

// The newest selected row becomes the current layer; a row deselected, or
// a selection that only shrank, leaves it. The rows of one change after the
// first, and its click, find the selection as it was remembered and do
// nothing: past the remembered rows a second look would take the next row
// for a new one.
void CLayerSetDlg::FollowSelection() {
    const CListCtrl* list = List();
    if (list == nullptr) return;
    if (list->Revision() == followed_revision_ && SelectedRows() == followed_) return;
    busy_ = 1;
    for (int row : SelectedRows()) {
        if (WasSelected(row)) continue;
        ShowCurrent(row);
        break;
    }
    busy_ = 0;
    RememberSelection();
    PaintPreview();
}

// ---- The current layer ----

void CLayerSetDlg::ShowCurrent(int layer) {
    const int kept = busy_;
    busy_ = 1;
    std::snprintf(number_, sizeof number_, "%d", layer);
    SetDlgItemText(kNumber, number_);
    busy_ = kept;
}

void CLayerSetDlg::OnNumberChange() {
    char text[kTextBytes] = {};
    GetDlgItemText(kNumber, text, sizeof text);
    int layer = -1;
    if (std::sscanf(text, "%d", &layer) != 1) layer = -1;
    if (layer < 0 || layer >= Layers()) {
        // "0" shows layer 0. The window layer does not tell a handler of the
        // change it makes itself, so layer 0 is shown from here.
        layer = 0;
        if (std::strcmp(text, "0") != 0) SetDlgItemText(kNumber, "0");
    }
    ShowFields(layer);
}

void CLayerSetDlg::ShowLayer(int layer) {
    ShowCurrent(layer);
    // A number the field already held tells its handler nothing.
    ShowFields(layer);
}

void CLayerSetDlg::ShowFields(int layer) {
    const int layers = Layers();
    current_ = layer;
    if (layers == 0) {
        SetDlgItemText(kName, "");
        TickOnly(0);
        PaintPreview();
        return;
    }
    if (CListCtrl* list = List()) list->SetItemState(layer, LVIS_SELECTED, LVIS_SELECTED);
    // The row selected here counts as selected before the user's next
    // change: a Ctrl click after the opening makes the clicked row current,
    // not the row the dialog selected for layer 0.
    RememberSelection();
    SetDlgItemText(kName, LayerName(layer).c_str());
    TickForState(Layer(layer).state);
    PaintPreview();
}

// ---- The states ----

void CLayerSetDlg::TickOnly(int box) {
    for (int id : {kShown, kHidden, kProvisional}) CheckDlgButton(id, id == box ? BST_CHECKED : BST_UNCHECKED);
}

void CLayerSetDlg::TickForState(uint8_t state) {
    switch (state) {
        case kStateEditable: TickOnly(kShown); break;
        case kStateHidden: TickOnly(kHidden); break;
        case kStateShownOnly: TickOnly(kProvisional); break;
        default: TickOnly(0); break;
    }
}

void CLayerSetDlg::SetSelected(uint8_t state, int box) {
    if (Layers() == 0 || ListMovedUnder()) return;
    const int layers = Layers();
    TickOnly(box);
    for (int row : SelectedRows()) {
        if (row >= layers) continue;
        Layer(row).state = state;
        RenewRow(row);
    }
    Apply();
}

void CLayerSetDlg::OnShown() { SetSelected(kStateEditable, kShown); }
void CLayerSetDlg::OnHidden() { SetSelected(kStateHidden, kHidden); }
void CLayerSetDlg::OnProvisional() { SetSelected(kStateShownOnly, kProvisional); }

void CLayerSetDlg::OnOnlySelected() {
    if (Layers() == 0 || ListMovedUnder()) return;
    const int layers = Layers();
    const std::vector<int> rows = SelectedRows();
    for (int i = 0; i < layers; ++i) Layer(i).state = kStateHidden;
    for (int row : rows) {
        if (row < layers) Layer(row).state = kStateEditable;
    }
    RebuildList();
    TickOnly(kShown);
    Apply();
}

void CLayerSetDlg::OnAllShown() {
    if (Layers() == 0 || ListMovedUnder()) return;
    const int layers = Layers();
    for (int i = 0; i < layers; ++i) Layer(i).state = kStateEditable;
    TickOnly(kShown);
    RebuildList();
    Apply();
}

// Shown layers are hidden, every other (hidden or provisional) is shown.
void CLayerSetDlg::OnInvert() {
    if (Layers() == 0 || ListMovedUnder()) return;
    const int layers = Layers();
    for (int i = 0; i < layers; ++i) Layer(i).state = Layer(i).state == kStateEditable ? kStateHidden : kStateEditable;
    const bool shown = current_ >= 0 && current_ < layers && Layer(current_).state == kStateEditable;
    TickOnly(shown ? kShown : kHidden);
    RebuildList();
    Apply();
}

// ---- The preview ----

void CLayerSetDlg::OnPaint() {
    CPaintDC paint(GetSafeHwnd());
    PaintPreview();
}

// The panel cleared, then every selected layer drawn over it in row order.
void CLayerSetDlg::PaintPreview() {
    CWnd* panel = GetDlgItem(kPreview);
    if (panel == nullptr || !IsWindowVisible()) return;
    RECT rect{};
    panel->GetWindowRect(&rect);
    ScreenToClient(&rect);
    CClientDC dc(GetSafeHwnd());
    CLayerPreview::ClearPanel(&dc, rect);
    const int layers = Layers();
    for (int row : SelectedRows()) {
        if (row < layers) preview_.DrawLayerPreview(&dc, &rect, row);
    }
}
