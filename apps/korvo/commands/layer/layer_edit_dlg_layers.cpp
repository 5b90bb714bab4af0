// The layer edit's operations on whole layers: delete, insert, rename, and
// the cut and exchange armed for "貼付、実行".
#include <algorithm>
#include <cstring>
#include <string>

#include "layer/layer_add_dlg.h"
#include "layer/layer_edit_dlg.h"
#include "layer/layer_rename_dlg.h"
#include "platform/controls.h"
#include "platform/ui.h"

namespace {

void Beep() { MessageBeep(0xFFFFFFFF); }

// The whole field is cleared first, so no bytes of a longer old name stay behind the new one. At
// most one byte less than the field is copied, which keeps a terminating zero even for a name that
// is too long.
void SetName(LAYER_REC* layer, const char* name) {
    std::memset(layer->name, 0, sizeof layer->name);
    std::memcpy(layer->name, name, strnlen(name, sizeof layer->name - 1));
}

}  // namespace

// Compares bytes, so upper and lower case count as different names. LoadPenSet also uses it, to
// keep one layer for several pens that share a layer name.
bool CLayerEditDlg::NameTaken(const char* name) const {
    for (int i = 0; i < layer_count; ++i) {
        if (std::strncmp(layers[i].name, name, sizeof layers[i].name) == 0) return true;
    }
    return false;
}

void CLayerEditDlg::ShowDuplicateName() {
    Beep();
    MessageBox(GetSafeHwnd(), kDuplicateName, kDuplicateCaption, MB_OK | MB_ICONWARNING);
}

// Combo 267: one item per working layer, "index  name", the target chosen.
void CLayerEditDlg::FillTargetCombo() {
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(kTargetCombo));
    if (combo == nullptr) return;
    combo->ResetContent();
    for (int i = 0; i < layer_count; ++i) {
        const std::string name(layers[i].name, strnlen(layers[i].name, sizeof layers[i].name));
        combo->AddString((std::to_string(i) + "  " + name).c_str());
    }
    // A target outside the working list, as can happen after the list got shorter, shows as no
    // selection.
    combo->SetCurSel(attr.layer >= 0 && attr.layer < layer_count ? attr.layer : -1);
}

// After the working list changed: the target list, the page, the selection
// cleared, the buttons, the panels and the up-down's range.
void CLayerEditDlg::AfterListChange() {
    FillTargetCombo();
    ShowPage();
    // This resets only the state, so the two push-like boxes are unticked separately below.
    ClearSelection();
    CheckDlgButton(kCut, BST_UNCHECKED);
    CheckDlgButton(kExchange, BST_UNCHECKED);
    UpdateButtons();
    RepaintPanels();
    SetPageRange();
}

void CLayerEditDlg::OnDelete() {
    // The last remaining layer cannot be deleted.
    if (layer_count <= 1 || a < 0 || a >= layer_count) return;
    // The records go first, while a still is the index of the deleted layer and the list has its
    // old length. Only then does the list close up: with a = 2 of 5 layers, 3 and 4 move to 2 and
    // 3, the count becomes 4 and the freed slot 4 is cleared.
    DeleteLayerData();
    RenumberLayers(0);
    std::copy(layers + a + 1, layers + layer_count, layers + a);
    --layer_count;
    layers[layer_count] = LAYER_REC{};
    // Steps back when the page shown no longer exists, for instance after its only layer was
    // deleted.
    if (Pages() - 1 < page) page = std::max(Pages() - 1, 0);
    AfterListChange();
}

void CLayerEditDlg::OnAdd() {
    if (layer_count >= kMaxLayers) {
        Beep();
        return;
    }
    const bool picked = selected == 1 && a >= 0 && a < layer_count;
    CLayerAddDlg dialog(layer_count, picked ? a : -1);
    if (dialog.DoModal() != IDOK) return;
    if (NameTaken(dialog.Name())) {
        ShowDuplicateName();
        return;
    }
    const int position = std::clamp(dialog.Position(), 0, layer_count);
    // The ranges overlap and move upwards, so the copy runs from the end. Inserting at 2 among 5
    // layers moves 2 to 4 into 3 to 5; the kMaxLayers test above guarantees the extra slot.
    std::copy_backward(layers + position, layers + layer_count, layers + layer_count + 1);
    ++layer_count;
    layers[position] = LAYER_REC{};
    layers[position].state = 1;
    SetName(&layers[position], dialog.Name());
    // The renumbering's position: the bottom lies past every layer, so
    // nothing moves.
    a = dialog.ChosenMode() == CLayerAddDlg::kAtBottom ? layer_count : position;
    // Here a carries the insert position instead of a picked layer; AfterListChange sets it back
    // to 0.
    RenumberLayers(1);
    AfterListChange();
}

void CLayerEditDlg::OnRename() {
    if (a < 0 || a >= layer_count) return;
    // One byte longer than the field, so a name that fills the field is still terminated.
    char current[sizeof layers[0].name + 1] = {};
    std::memcpy(current, layers[a].name, sizeof layers[a].name);
    CLayerRenameDlg dialog(current);
    if (dialog.DoModal() != IDOK) return;
    if (NameTaken(dialog.Name())) {
        ShowDuplicateName();
        return;
    }
    SetName(&layers[a], dialog.Name());
    FillTargetCombo();
    ShowPage();
}

void CLayerEditDlg::OnArmCut() {
    // Cut and exchange exclude each other, so OnExecute finds at most one of them armed. On a
    // refused click the box is set back to what the flag says.
    if (selected != 1 || exchange_armed == 1) {
        CheckDlgButton(kCut, cut_armed == 1 ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    cut_armed = cut_armed == 1 ? 0 : 1;
    CheckDlgButton(kCut, cut_armed == 1 ? BST_CHECKED : BST_UNCHECKED);
    // B starts equal to A. Until a second layer is picked, executing moves nothing: MoveLayer only
    // beeps when the two are equal.
    b = a;
    SetDlgItemText(kExecute, "貼り付け");
    UpdateButtons();
    RepaintPanels();
}

void CLayerEditDlg::OnArmExchange() {
    if (selected != 1 || cut_armed == 1) {
        CheckDlgButton(kExchange, exchange_armed == 1 ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    exchange_armed = exchange_armed == 1 ? 0 : 1;
    CheckDlgButton(kExchange, exchange_armed == 1 ? BST_CHECKED : BST_UNCHECKED);
    // As with the cut, B starts at A, and ExchangeLayer returns without touching a list while they
    // are equal.
    b = a;
    SetDlgItemText(kExecute, "実行");
    UpdateButtons();
    RepaintPanels();
}

// A and B are checked against the working list before any list is touched.
void CLayerEditDlg::OnExecuteButton() {
    if (a < 0 || a >= layer_count || b < 0 || b >= layer_count) {
        Beep();
        return;
    }
    OnExecute();
}
