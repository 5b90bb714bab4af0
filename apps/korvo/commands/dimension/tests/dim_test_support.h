// What the dimension family's unit tests share: the figures their cases
// are built from and the check of a line's ends, the dialog's decision as
// the commands receive it, the stored records compared across undo, and
// whether a command asked for its window to be painted afresh.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dimension/dimension_build.h"
#include "measureset/measureset.h"
#include "platform/window.h"
#include "records/figures.h"

namespace dim_test {

// Since the last ClearWindowRequests: the whole of the window invalidated
// with its background erased, as a repaint from scratch needs.
inline bool PaintedAfresh(HWND window) {
    const std::vector<WindowRequest> requests = WindowRequests();
    return std::any_of(requests.begin(), requests.end(), [window](const WindowRequest& q) {
        return q.kind == WindowRequest::Kind::kInvalidate && q.window == window && q.whole && q.flag == TRUE;
    });
}

inline LINE Line(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

inline CIRL Circle(double x, double y, double r, double start = 0, double end = 0) {
    CIRL c{};
    c.x = x;
    c.y = y;
    c.radius = r;
    c.start = start;
    c.end = end;
    return c;
}

inline void ExpectLine(const LINE& line, double x1, double y1, double x2, double y2, const std::string& what) {
    const double ax1 = line.x1, ay1 = line.y1, ax2 = line.x2, ay2 = line.y2;
    EXPECT_NEAR(ax1, x1, 1e-9) << what;
    EXPECT_NEAR(ay1, y1, 1e-9) << what;
    EXPECT_NEAR(ax2, x2, 1e-9) << what;
    EXPECT_NEAR(ay2, y2, 1e-9) << what;
}

// The parameters the command tests decide with: arrows of kind 6 both
// ends, extension lines on, gaps 2 and 3, fixed extension lengths 8 and 7,
// texts 5 by 4.
inline B_MEASURE CommandParams() {
    B_MEASURE b{};
    b.arrow1 = b.arrow2 = 6;
    b.dir1 = b.dir2 = 1;
    b.ext1_on = b.ext2_on = 1;
    b.valid = 1;
    b.dist1 = 2;
    b.dist2 = 3;
    b.arrow_size = 3;
    b.ext_len1 = 8;
    b.ext_len2 = 7;
    b.text_height = 5;
    b.text_width = 4;
    return b;
}

// The payload of dialog 312's decision: the block, the tolerance and the
// font's name, laid out as the dialog sends them.
struct Decision {
    uint8_t payload[75 + 41 + 256] = {};
    Decision(const B_MEASURE& block, const TOLERANCE& tolerance, const char* font) {
        std::memcpy(payload, &block, sizeof block);
        std::memcpy(payload + 75, &tolerance, sizeof tolerance);
        std::strcpy(reinterpret_cast<char*>(payload + 116), font);
    }
};

inline std::vector<MEASURE> StoredRecords() {
    return std::vector<MEASURE>(CMeasureList::data, CMeasureList::data + CMeasureList::No);
}
// The records as the undo history brings them back: ids aside.
inline bool SameRecords(std::vector<MEASURE> a, std::vector<MEASURE> b) {
    if (a.size() != b.size()) return false;
    auto strip = [](MEASURE& m) {
        for (PTDT& p : m.points) p.header.id = 0;
        for (LINE& l : m.lines) l.header.id = 0;
        for (CIRL& c : m.circles) c.header.id = 0;
        for (TEXT& t : m.texts) t.header.id = 0;
    };
    for (size_t i = 0; i < a.size(); ++i) {
        strip(a[i]);
        strip(b[i]);
        if (std::memcmp(&a[i], &b[i], sizeof(MEASURE)) != 0) return false;
    }
    return true;
}

}  // namespace dim_test
