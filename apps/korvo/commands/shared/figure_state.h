// Whether a figure's group and layer let it be seen or picked, as the
// drawing's table of groups and layers holds them; a group or layer the
// table does not hold lets nothing through.
#pragma once

#include "records/drawing_state.h"
#include "zeminfo/zeminfo.h"

namespace figure_state {

// Both the group and the layer stand in the table.
inline const _TABLE* TableFor(int group, int layer) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || t->layer == nullptr) return nullptr;
    if (group < 0 || group >= t->head.groups || layer < 0 || layer >= t->head.layers) return nullptr;
    return t;
}

// The group editable and the layer editable: a figure that takes part in
// picking.
inline bool Editable(int group, int layer) {
    const _TABLE* t = TableFor(group, layer);
    return t != nullptr && (t->group[group].flags & kGroupStateMask) == kStateEditable &&
           t->layer[layer].state == kStateEditable;
}
inline bool Editable(const H_FIG& header) { return Editable(header.group, header.layer); }

// Neither the group nor the layer hidden: a figure on the screen.
inline bool Shown(int group, int layer) {
    const _TABLE* t = TableFor(group, layer);
    return t != nullptr && (t->group[group].flags & kGroupStateMask) != kStateHidden &&
           t->layer[layer].state != kStateHidden;
}
inline bool Shown(const H_FIG& header) { return Shown(header.group, header.layer); }

}  // namespace figure_state
