#include "dimension/dimension_groups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "zeminfo/zeminfo.h"

namespace dimension_groups {
namespace {

// The per-group arrays of the rates and of every window record are made anew
// without their contents when they grow; these keep the values of the
// groups in use across the growth.
class KeptGroupValues {
public:
    explicit KeptGroupValues(int groups) : groups_(groups) {
        Take(CZemInfo::xRate, &x_rate_);
        Take(CZemInfo::yRate, &y_rate_);
        for (const BMDI_WND& record : CZemInfo::b_mdi.wnd) {
            records_.emplace_back();
            Window& w = records_.back();
            Take(record.group_flags, &w.flags);
            Take(record.origin, &w.origin);
            Take(record.angle, &w.angle);
            Take(record.x_rate, &w.x_rate);
            Take(record.y_rate, &w.y_rate);
            Take(record.scale_x, &w.scale_x);
            Take(record.scale_y, &w.scale_y);
        }
    }
    void Restore() const {
        Give(x_rate_, CZemInfo::xRate);
        Give(y_rate_, CZemInfo::yRate);
        for (size_t r = 0; r < records_.size(); ++r) {
            BMDI_WND& record = CZemInfo::b_mdi.wnd[r];
            const Window& w = records_[r];
            Give(w.flags, record.group_flags);
            Give(w.origin, record.origin);
            Give(w.angle, record.angle);
            Give(w.x_rate, record.x_rate);
            Give(w.y_rate, record.y_rate);
            Give(w.scale_x, record.scale_x);
            Give(w.scale_y, record.scale_y);
        }
    }

private:
    template <typename T>
    void Take(const T* from, std::vector<T>* to) const {
        if (from != nullptr && groups_ > 0) to->assign(from, from + groups_);
    }
    template <typename T>
    static void Give(const std::vector<T>& from, T* to) {
        if (to != nullptr && !from.empty()) std::memcpy(to, from.data(), from.size() * sizeof(T));
    }
    struct Window {
        std::vector<uint8_t> flags;
        std::vector<DPT> origin;
        std::vector<double> angle, x_rate, y_rate, scale_x, scale_y;
    };
    int groups_;
    std::vector<double> x_rate_, y_rate_;
    std::vector<Window> records_;
};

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
