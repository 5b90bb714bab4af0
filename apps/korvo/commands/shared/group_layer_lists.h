// The coordinate-group and layer lists of the parameter dialogs that put
// their result into another group or layer, filled from the drawing table.
#pragma once

class CComboBox;

// One item per coordinate group: its number and its scales as ratios
// ("0  1/100  1/100"); item `selected` chosen.
void FillGroupList(CComboBox* list, int selected);
// One item per layer: its number and its name; item `selected` chosen.
void FillLayerList(CComboBox* list, int selected);
