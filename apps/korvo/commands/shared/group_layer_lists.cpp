#include "shared/group_layer_lists.h"

#include <cstdio>

#include "geomkit/texts.h"
#include "platform/controls.h"
#include "zeminfo/zeminfo.h"

void FillGroupList(CComboBox* list, int selected) {
    if (list == nullptr) return;
    list->ResetContent();
    const _TABLE* t = CZemInfo::_tbl;
    for (int g = 0; t != nullptr && t->group != nullptr && g < t->head.groups; ++g) {
        char x[64] = "";
        char y[64] = "";
        const GROUP_REC& r = t->group[g];
        set_sform(1, x, r.scale_x);
        set_sform(1, y, r.scale_y);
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
        std::snprintf(row, sizeof row, "%d  %.*s", l, static_cast<int>(sizeof t->layer[l].name), t->layer[l].name);
        list->AddString(row);
    }
    list->SetCurSel(selected);
}
