// What painting, the view changes and their tests share: how a figure of a
// group and a layer is shown, and the colour a normal-form copy is drawn in.
#pragma once

#include <cstdint>

#include "draw/draw.h"
#include "zeminfo/zeminfo.h"

namespace viewset_internal {

enum class Show { kHidden, kNormal, kOff };

// Hidden when the group's display bits are clear or the layer's state is 0
// (and for a group or layer the drawing table does not hold); the normal form
// for layer state 1, the off form for any other state.
inline Show ShowOf(int group, int layer) {
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || group < 0 || group >= table->head.groups || layer < 0 ||
        layer >= table->head.layers) {
        return Show::kHidden;
    }
    if ((table->group[group].flags & kGroupStateMask) == 0) return Show::kHidden;
    const uint8_t state = table->layer[layer].state;
    if (state == kStateHidden) return Show::kHidden;
    return state == kStateEditable ? Show::kNormal : Show::kOff;
}

// The accent colour in place of the background colour, for a normal-form copy.
inline int32_t ShownColour(int32_t colour) {
    return static_cast<COLORREF>(colour) == CDraw::BkColor ? static_cast<int32_t>(CDraw::AgColor)
                                                           : colour;
}

}  // namespace viewset_internal
