// The coordinate group a civil build draws in: its entry of the drawing
// table, which a plot or a longitudinal section moves, and whether its
// scales can be divided by.
#pragma once

#include <cmath>

#include "zeminfo/zeminfo.h"

namespace civil_group {

// The table entry of `group`; null when the drawing has none.
inline GROUP_REC* Entry(int group) {
    _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || group < 0 || group >= t->head.groups) return nullptr;
    return &t->group[group];
}

inline bool ScalesSound(const GROUP_REC* entry) {
    return entry != nullptr && std::isfinite(entry->scale_x) && std::isfinite(entry->scale_y) &&
           entry->scale_x != 0 && entry->scale_y != 0;
}

}  // namespace civil_group
