// Which places of an array copy can show on the window: the figure copy and
// the element copy paint only those before the whole array is built, so
// both decide it in one way.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "array/array_positions.h"
#include "shared/command_shared.h"

namespace array_view {

// The box of a selection's records in one group, in stored numbers.
struct Box {
    double x1 = std::numeric_limits<double>::infinity(), y1 = x1;
    double x2 = -x1, y2 = -x1;
    void Add(double x, double y, double r = 0) {
        x1 = std::min(x1, x - r), y1 = std::min(y1, y - r);
        x2 = std::max(x2, x + r), y2 = std::max(y2, y + r);
    }
};

// One entry per place of `variant`, 1 where a group's box carried there
// can reach the window of `width` × `height` pixels. What a pen, a mark or
// a glyph paints past its stored box is far less than the window's size,
// so a whole window's margin on every side keeps everything that could be
// painted; a caller that paints lines and arcs alone can name the reach of
// its widest pen instead (`reach` pixels, below 0 for a whole window). A
// box that cannot be placed (not finite) counts as showing.
inline std::vector<char> PlacesReaching(array_positions::Variant variant, const ARRAY_COPY_PARAM& p,
                                        const std::map<int, Box>& boxes, int width, int height,
                                        double reach = -1) {
    std::vector<char> keep;
    keep.reserve(static_cast<size_t>(std::max<int64_t>(0, array_positions::Places(variant, p))));
    const double rx = reach < 0 ? width : reach, ry = reach < 0 ? height : reach;
    const double left = -rx, top = -ry, right = width + rx, bottom = height + ry;
    array_positions::EachPlace(variant, p, [&](const array_positions::Offset& o) {
        bool shows = false;
        for (const auto& [group, b] : boxes) {
            if (shows) break;
            double x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2;
            o.Add(&x1, &y1);
            o.Add(&x2, &y2);
            double wx1 = std::numeric_limits<double>::infinity(), wy1 = wx1, wx2 = -wx1, wy2 = -wx1;
            for (const DPT& c : {DPT{x1, y1}, DPT{x2, y1}, DPT{x2, y2}, DPT{x1, y2}}) {
                const DPT s = command_shared::ToWindow(c, group);
                wx1 = std::min(wx1, s.x), wy1 = std::min(wy1, s.y);
                wx2 = std::max(wx2, s.x), wy2 = std::max(wy2, s.y);
            }
            const bool finite = std::isfinite(wx1) && std::isfinite(wy1) && std::isfinite(wx2) && std::isfinite(wy2);
            shows = !finite || (wx2 >= left && wx1 <= right && wy2 >= top && wy1 <= bottom);
        }
        keep.push_back(shows ? 1 : 0);
    });
    return keep;
}

}  // namespace array_view
