// What the two output passes share: the layer test of the shown-layers
// range and counts of a record kept within their arrays.
#pragma once

#include <cstdint>

#include "zeminfo/zeminfo.h"

namespace pass_common {

// The range code that prints only what is shown.
constexpr int kShownLayersOnly = 902;

// Under kShownLayersOnly, a figure of `group` and `layer` is output only
// when the group's flag byte and the layer's state byte are both exactly 1
// (a group with exchanged axes, 0x11, or a layer shown for reading, 2, are
// not); a number outside the drawing table is not shown. Any other range
// shows everything.
inline bool Shown(int choice, int group, int layer) {
    if (choice != kShownLayersOnly) return true;
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || table->group == nullptr || table->layer == nullptr || group < 0 || layer < 0 ||
        group >= table->head.groups || layer >= table->head.layers) {
        return false;
    }
    return table->group[group].flags == 1 && table->layer[layer].state == 1;
}

// A record's count as far as its array reaches: 0 for a negative one.
template <class T>
int32_t Within(T count, int room) {
    const int32_t n = static_cast<int32_t>(count);
    return n < 0 ? 0 : n > room ? room : n;
}

}  // namespace pass_common
