/*
 * Fills the group and layer lists from the drawing table and keeps a dialog's choice in step with
 * its controls. Show puts the stored choice into the controls, and Take carries a single
 * notification back into it. Both rest on a row's position in its list being the group or layer
 * number, so rows are added in table order with none left out.
 */
#include "shared/group_layer_lists.h"

#include <cmath>
#include <cstdio>

#include "geomkit/texts.h"
#include "platform/controls.h"
#include "zeminfo/zeminfo.h"

namespace {
// The n of a group's 1/n: the table keeps 1/n (0.01 for 1/100). A scale of
// 0 (a damaged table) or one whose n overflows shows 0.
double Denominator(double scale) {
    // Tested before dividing: 0.01 gives 100, while 0, an infinity or a NaN gives 0.
    if (scale == 0 || !std::isfinite(scale)) return 0;
    const double n = 1 / scale;
    // A tiny scale such as 1e-310 passes the first test, but its reciprocal is beyond the range of
    // a double.
    return std::isfinite(n) ? n : 0;
}
}  // namespace

void FillGroupList(CComboBox* list, int selected) {
    if (list == nullptr) return;
    list->ResetContent();
    const _TABLE* t = CZemInfo::_tbl;
    // A missing table or group array leaves the list empty.
    for (int g = 0; t != nullptr && t->group != nullptr && g < t->head.groups; ++g) {
        char x[64] = "";
        char y[64] = "";
        const GROUP_REC& r = t->group[g];
        set_sform(1, x, Denominator(r.scale_x));
        set_sform(1, y, Denominator(r.scale_y));
        char row[160];
        std::snprintf(row, sizeof row, "%d  1/%s  1/%s", g, x, y);
        list->AddString(row);
    }
    list->SetCurSel(selected);
}

void FillLayerList(CComboBox* list, int selected) {
    if (list == nullptr) return;
    list->ResetContent();
    const _TABLE* t = CZemInfo::_tbl;
    for (int l = 0; t != nullptr && t->layer != nullptr && l < t->head.layers; ++l) {
        char row[300];
        // The precision stops the copy at the field's size, so a name that fills its field without
        // a terminator is not read past its end.
        std::snprintf(row, sizeof row, "%d  %.*s", l, static_cast<int>(sizeof t->layer[l].name), t->layer[l].name);
        list->AddString(row);
    }
    list->SetCurSel(selected);
}

namespace {
constexpr int kGroupCheck = 220;
constexpr int kLayerCheck = 221;
constexpr int kGroupList = 266;
constexpr int kLayerList = 267;
}  // namespace

void GroupLayerChoice::Show(CDialog& dialog) const {
    FillGroupList(dynamic_cast<CComboBox*>(dialog.GetDlgItem(kGroupList)), group);
    FillLayerList(dynamic_cast<CComboBox*>(dialog.GetDlgItem(kLayerList)), layer);
    // Only the value 1 ticks the box; any other flag value shows as unticked.
    dialog.CheckDlgButton(kGroupCheck, group_flag == 1 ? BST_CHECKED : BST_UNCHECKED);
    dialog.CheckDlgButton(kLayerCheck, layer_flag == 1 ? BST_CHECKED : BST_UNCHECKED);
}

bool GroupLayerChoice::Take(CDialog& dialog, WPARAM wParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == kGroupCheck || id == kLayerCheck)) {
        // The reference picks the flag that belongs to the clicked box, so one assignment serves
        // both.
        uint8_t& flag = id == kGroupCheck ? group_flag : layer_flag;
        flag = dialog.IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
        return true;
    }
    if (code != CBN_SELCHANGE || (id != kGroupList && id != kLayerList)) return false;
    auto* list = dynamic_cast<CComboBox*>(dialog.GetDlgItem(id));
    const int chosen = list != nullptr ? list->GetCurSel() : -1;
    // With no list or no selection the choice stays as it was, yet the notification still counts
    // as handled.
    if (chosen < 0) return true;
    if (id == kGroupList) {
        group = static_cast<int16_t>(chosen);
        // The stored layer is passed on, so the refilled list shows the same layer as before.
        FillLayerList(dynamic_cast<CComboBox*>(dialog.GetDlgItem(kLayerList)), layer);
    } else {
        layer = static_cast<int16_t>(chosen);
    }
    return true;
}
