// The coordinate-group and layer choice of the parameter dialogs that put
// their result into another group or layer: two check boxes (220 group,
// 221 layer) and two drop-down lists (266 groups, 267 layers) filled from
// the drawing table.
#pragma once

#include <cstdint>

#include "platform/dialog.h"

class CComboBox;

// One item per coordinate group: its number and its scales as ratios
// ("0  1/100  1/100"); item `selected` chosen.
void FillGroupList(CComboBox* list, int selected);
// One item per layer: its number and its name; item `selected` chosen.
void FillLayerList(CComboBox* list, int selected);

// What the user chose: whether the result takes the group and the layer,
// and which.
struct GroupLayerChoice {
    uint8_t group_flag = 0;
    uint8_t layer_flag = 0;
    int16_t group = 0;
    int16_t layer = 0;

    // The two lists filled and the choice shown in them and the boxes.
    void Show(CDialog& dialog) const;
    // A notification of the dialog's command message taken into the
    // choice: true when it came from one of the four controls (a new group
    // refills the layers).
    bool Take(CDialog& dialog, WPARAM wParam);
};
