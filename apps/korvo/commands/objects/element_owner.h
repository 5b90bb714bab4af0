#pragma once

// The group and layer each whole element, or figure of one, is shown with:
// what the hit test and the release's window ask before they test a figure.

#include <cstdint>

#include "records/annotation.h"
#include "records/civil.h"
#include "records/figures.h"
#include "records/outside_lists.h"

namespace element_owner {

struct Owner {
    int group;
    int layer;
};

// The owner named by a record head's own group and layer fields; copied to
// locals, as the heads are packed.
template <typename H>
Owner Of(const H& h) {
    const int g = h.group;
    const int l = h.layer;
    return Owner{g, l};
}

// The owner of a record that keeps its group and layer as 32-bit fields:
// they are shown with the 16-bit values a head holds.
inline Owner Fields(int32_t g, int32_t l) { return Owner{static_cast<int16_t>(g), static_cast<int16_t>(l)}; }

inline Owner OwnerOf(const SPLN& r) { return Of(r.header); }
inline Owner OwnerOf(const POLY& r) { return Of(r.header); }
inline Owner OwnerOf(const LABEL& r) { return Of(r.header); }
inline Owner OwnerOf(const BALLOON& r) { return Of(r.header); }
inline Owner OwnerOf(const CONTOUR& r) { return Of(r.head.header); }
inline Owner OwnerOf(const SURVEY& r) { return Fields(r.head.figure_group, r.head.figure_layer); }
inline Owner OwnerOf(const SECTION& r) { return Of(r.head.pens[0]); }
inline Owner OwnerOf(const PAPER_FRAME& r) { return Fields(r.group, r.layer); }
inline Owner OwnerOf(const RCBONE& r) { return Of(r.head); }
inline Owner OwnerOf(const RCBMSR& r) { return Fields(r.group, r.layer); }
inline Owner OwnerOf(const RCBSIGN& r) { return Fields(r.group, r.layer); }
inline Owner OwnerOf(const CLOSOID& r) { return Of(r.head.header); }
inline Owner OwnerOf(const ROAD& r) { return Of(r.head.header); }

// How many items an array of a record holds: none when it is missing or
// its count is negative, as a damaged file may give.
inline int32_t Held(int32_t count, const void* array) { return array == nullptr || count < 0 ? 0 : count; }

// The group and layer a block's hatching is shown with: the first figure
// of its last non-empty pattern list, in the order points, lines, circles,
// ellipses; false when all are empty.
inline bool PatternOwner(const HATCH& h, Owner* out) {
    if (Held(h.ellipse_count, h.ellipses) > 0) {
        *out = Of(h.ellipses[0].header);
    } else if (Held(h.circle_count, h.circles) > 0) {
        *out = Of(h.circles[0].header);
    } else if (Held(h.line_count, h.lines) > 0) {
        *out = Of(h.lines[0].header);
    } else if (Held(h.point_count, h.points) > 0) {
        *out = Of(h.points[0].header);
    } else {
        return false;
    }
    return true;
}

}  // namespace element_owner
