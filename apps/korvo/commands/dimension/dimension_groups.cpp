#include "dimension/dimension_groups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kept_group_values.h"
#include "zeminfo/zeminfo.h"

namespace dimension_groups {
namespace {

bool Usable(double scale_x, double scale_y) {
    return scale_x == scale_y && std::isfinite(scale_x) && scale_x != 0;
}

}  // namespace

bool UsableGroup(int group) {
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || table->group == nullptr || group < 0 || group >= table->head.groups ||
        group >= CZemInfo::TableCapacity(0)) {
        return false;
    }
    const double sx = table->group[group].scale_x, sy = table->group[group].scale_y;
    return Usable(sx, sy);
}

int DimensionGroup(int candidate) {
    if (UsableGroup(candidate)) return candidate;
    const _TABLE* table = CZemInfo::_tbl;
    if (table != nullptr) {
        for (int g = 0; g < table->head.groups; ++g) {
            if (UsableGroup(g)) return g;
        }
    }
    return AppendDimensionGroup();
}

int AppendDimensionGroup() {
    _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr) return -1;
    const int groups = table->head.groups;
    if (groups < 0 || groups >= 32767) return -1;
    const int needed = groups + 1;
    const bool grows = needed > CZemInfo::GroupCapacity() || needed > CZemInfo::TableCapacity(0) ||
                       table->group == nullptr;
    std::vector<KeptGroupValues> kept;
    if (grows) kept.emplace_back(std::min(groups, CZemInfo::GroupCapacity()));
    table->head.groups = static_cast<int16_t>(needed);
    if (grows) {
        if (CZemInfo().AllocLocalMemory1() != 1 || CZemInfo::GroupCapacity() < needed ||
            CZemInfo::TableCapacity(0) < needed || table->group == nullptr) {
            table->head.groups = static_cast<int16_t>(groups);
            kept.front().Restore();
            return -1;
        }
        kept.front().Restore();
    }

    GROUP_REC& added = table->group[groups];
    std::memset(&added, 0, sizeof added);
    const bool has_first = groups > 0;
    added.flags = has_first ? table->group[0].flags : kStateEditable;
    std::snprintf(added.name, sizeof added.name, "ｸﾞﾙｰﾌﾟ_%d", groups);
    added.scale_x = 1.0;
    added.scale_y = 1.0;
    if (CZemInfo::xRate != nullptr && CZemInfo::yRate != nullptr) {
        CZemInfo::xRate[groups] = has_first ? CZemInfo::xRate[0] : 1.0;
        CZemInfo::yRate[groups] = has_first ? CZemInfo::yRate[0] : 1.0;
    }
    // The active window's record follows the live table.
    BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
    if (active.groups == groups) {
        if (active.group_flags != nullptr) active.group_flags[groups] = added.flags;
        if (active.origin != nullptr) active.origin[groups] = DPT{0, 0};
        if (active.angle != nullptr) active.angle[groups] = 0;
        if (active.scale_x != nullptr) active.scale_x[groups] = 1.0;
        if (active.scale_y != nullptr) active.scale_y[groups] = 1.0;
        if (active.x_rate != nullptr && CZemInfo::xRate != nullptr) active.x_rate[groups] = CZemInfo::xRate[groups];
        if (active.y_rate != nullptr && CZemInfo::yRate != nullptr) active.y_rate[groups] = CZemInfo::yRate[groups];
        active.groups = needed;
    }
    return groups;
}

}  // namespace dimension_groups
