// The selection filter of the takes.
#include <algorithm>

#include "pick_internal.h"

SELECT_INFO CWorkList::f_select;

namespace {

// Whether `value` is among the first `count` entries of a list of
// `capacity` (a count beyond the capacity reads no further than it).
template <typename T, typename V>
bool Listed(const T* list, int count, int capacity, V value) {
    const int n = std::clamp(count, 0, capacity);
    for (int k = 0; k < n; ++k) {
        const T entry = list[k];
        if (entry == static_cast<T>(value)) return true;
    }
    return false;
}

// The answer from the matches and the enabled criteria.
int Verdict(int enabled, int matched) {
    if (enabled == 0) return 1;
    switch (CWorkList::f_select.mode) {
        case 0:
            return matched >= 1 ? 1 : 0;
        case 1:
            return matched == enabled ? 1 : 0;
        default:
            return 0;
    }
}

}  // namespace

bool workset_pick::FilterPassesAll() {
    const SELECT_INFO& f = CWorkList::f_select;
    return f.colour_on == 0 && f.line_kind_on == 0 && f.width_on == 0 && f.group_on == 0 && f.layer_on == 0 &&
           f.kind_on == 0;
}

int CWorkList::EnabledAttribute(const H_FIG* header) {
    if (header == nullptr) return 0;
    const SELECT_INFO& f = f_select;
    const H_FIG h = *header;
    int enabled = 0, matched = 0;
    auto criterion = [&](uint8_t on, bool match) {
        enabled += on;
        if (on == 1 && match) ++matched;
    };
    criterion(f.colour_on, Listed(f.colours, f.colour_count, 20, static_cast<int32_t>(h.colour)));
    criterion(f.line_kind_on, Listed(f.line_kinds, f.line_kind_count, 20, h.line_kind));
    criterion(f.width_on, Listed(f.widths, f.width_count, 20, h.line_width));
    criterion(f.group_on, Listed(f.groups, f.group_count, 1024, static_cast<int32_t>(h.group)));
    criterion(f.layer_on, Listed(f.layers, f.layer_count, 1024, static_cast<int32_t>(h.layer)));
    criterion(f.kind_on, Listed(f.kinds, f.kind_count, 20, static_cast<int32_t>(h.flag)));
    return Verdict(enabled, matched);
}

int CWorkList::EnabledAttribute(const H_WRD* header) {
    if (header == nullptr) return 0;
    const SELECT_INFO& f = f_select;
    const H_WRD h = *header;
    int enabled = 0, matched = 0;
    auto criterion = [&](uint8_t on, bool match) {
        enabled += on;
        if (on == 1 && match) ++matched;
    };
    criterion(f.colour_on, Listed(f.colours, f.colour_count, 20, static_cast<int32_t>(h.colour)));
    criterion(f.group_on, Listed(f.groups, f.group_count, 1024, static_cast<int32_t>(h.group)));
    criterion(f.layer_on, Listed(f.layers, f.layer_count, 1024, static_cast<int32_t>(h.layer)));
    criterion(f.kind_on, Listed(f.kinds, f.kind_count, 20, static_cast<int32_t>(h.kind)));
    return Verdict(enabled, matched);
}

int CWorkList::EnabledAttribute(int code, const H_FIG* header) {
    if (header == nullptr) return 0;
    H_FIG copy = *header;
    if (copy.flag == 0) copy.flag = static_cast<uint8_t>(code);
    return EnabledAttribute(&copy);
}

int CWorkList::EnabledAttribute(int code, const H_WRD* header) {
    if (header == nullptr) return 0;
    H_WRD copy = *header;
    if (copy.kind == 0) copy.kind = static_cast<uint8_t>(code);
    return EnabledAttribute(&copy);
}

int CWorkList::AddSelectKind(int code) {
    SELECT_INFO& f = f_select;
    const int n = std::clamp<int>(f.kind_count, 0, kSelectKinds);
    for (int k = 0; k < n; ++k) {
        if (f.kinds[k] == code) return 1;
    }
    // The list has room for no more: a further choice is refused rather
    // than written past the list or counted beyond it.
    if (n == kSelectKinds) return 0;
    f.kinds[n] = code;
    f.kind_count = static_cast<int16_t>(n + 1);
    return 1;
}
