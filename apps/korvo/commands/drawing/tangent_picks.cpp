/*
 * Finds the figure under the cursor and carries figures between coordinate groups. A lookup walks
 * the display list by index, drops what lies clear of the pick box with plain comparisons, and
 * leaves the rest to the CZemInfo hit test, stopping at the first hit. A conversion goes through
 * the window: out of the old group, then back to base coordinates in the new one.
 */
#include "drawing/tangent_picks.h"

#include <algorithm>

#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

namespace tangent_picks {

bool LineUnder(CDisplayList& list, int x, int y, bool any_hit, LINE* shown) {
    CZemInfo zem;
    const POINT at{x, y};
    // A line whose box misses the pick box cannot be hit: the hit test is
    // spared for nearly every line.
    const double reach = zem.aperture + 1.0;
    const long count = CDisplayList::data.count[1];
    for (long i = 0; i < count; ++i) {
        LINE l{};
        if (list.GetLine(i, &l) != 1 || l.header.flag != 0) continue;
        const double x1 = l.x1, x2 = l.x2, y1 = l.y1, y2 = l.y2;
        // With a reach of 6 and the cursor at x 100, a line spanning x 107 to 200 is dropped
        // because 107 > 106.
        if (std::max(x1, x2) < x - reach || std::min(x1, x2) > x + reach || std::max(y1, y2) < y - reach ||
            std::min(y1, y2) > y + reach) {
            continue;
        }
        DPT end{};
        const int hit = zem.IsLine(at, &l, &end);
        if (hit == 1 || (any_hit && hit != 0)) {
            *shown = l;
            return true;
        }
    }
    return false;
}

bool CircleUnder(CDisplayList& list, int x, int y, CIRL* shown) {
    CZemInfo zem;
    const POINT at{x, y};
    const double reach = zem.aperture + 1.0;
    const long count = CDisplayList::data.count[2];
    for (long i = 0; i < count; ++i) {
        CIRL c{};
        if (list.GetCircle(i, &c) != 1 || c.header.flag != 0) continue;
        // An arc is boxed as its whole circle, so this may let a missed arc through; IsCircle
        // decides.
        if (c.x + c.radius < x - reach || c.x - c.radius > x + reach || c.y + c.radius < y - reach ||
            c.y - c.radius > y + reach) {
            continue;
        }
        if (zem.IsCircle(at, &c) != 0) {
            *shown = c;
            return true;
        }
    }
    return false;
}

LINE InGroup(const LINE& figure, int group) {
    if (figure.header.group == group) return figure;
    CZemInfo zem;
    LINE shown = figure;
    if (zem.BasToDspLine(&figure, &shown) != 1) return figure;
    // The group must change between the two conversions: the second gets its target group only
    // through this header.
    shown.header.group = static_cast<int16_t>(group);
    LINE out = figure;
    if (zem.DspToBasLine(&shown, &out) != 1) return figure;
    return out;
}

CIRL InGroup(const CIRL& figure, int group) {
    if (figure.header.group == group) return figure;
    CZemInfo zem;
    CIRL shown = figure;
    if (zem.BasToDspCircle(&figure, &shown) != 1) return figure;
    shown.header.group = static_cast<int16_t>(group);
    CIRL out = figure;
    if (zem.DspToBasCircle(&shown, &out) != 1) return figure;
    return out;
}

DPT PointInGroup(const DPT& base, int from_group, int to_group) {
    if (from_group == to_group) return base;
    const DPT shown = command_shared::ToWindow(base, from_group);
    return command_shared::ToBase(shown.x, shown.y, to_group);
}

}  // namespace tangent_picks
