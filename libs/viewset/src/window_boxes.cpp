// The boxes of the display list's windows (window_boxes.h).
#include "viewset/window_boxes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

#include "store_internal.h"
#include "zeminfo/zeminfo.h"

namespace display_boxes {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The box of the records' positions (a curve's centre) and the largest
// radius about them.
struct Box {
    double x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;  // empty
    double radius = 0;
    bool whole = false;  // may hold anything: always read

    void Widen(const Box& b) {
        if (b.whole) {
            whole = true;
            return;
        }
        x0 = std::min(x0, b.x0);
        y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1);
        y1 = std::max(y1, b.y1);
        radius = std::max(radius, b.radius);
    }
};

// The boxes of one kind: records [0, covered) have all come in through the
// upkeep calls since the kind was last filled from index 0.
struct KindBoxes {
    std::vector<Box> boxes;
    int64_t covered = 0;

    void Clear() {
        boxes.clear();
        covered = 0;
    }
    Box& At(int64_t index) {
        const size_t w = static_cast<size_t>(index / kDspWindow);
        if (boxes.size() <= w) boxes.resize(w + 1);
        return boxes[w];
    }
};

KindBoxes g_kinds[4];  // points, lines, circles, ellipses

bool Indexed(int kind) { return kind >= kDspPoints && kind <= kDspEllipses; }

Box Span(double a, double b, double c, double d) {
    Box box;
    if (std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d)) {
        box.whole = true;
        return box;
    }
    box.x0 = std::min(a, c);
    box.x1 = std::max(a, c);
    box.y0 = std::min(b, d);
    box.y1 = std::max(b, d);
    return box;
}

// A centre and a radius; a radius that is not finite leaves the window
// without a box.
Box Curve(double x, double y, double radius) {
    Box box = Span(x, y, x, y);
    box.radius = std::fabs(radius);
    if (!std::isfinite(radius)) box.whole = true;
    return box;
}

Box BoxOf(int kind, const char* record) {
    switch (kind) {
        case kDspPoints: {
            PTDT p;
            std::memcpy(&p, record, sizeof p);
            return Span(p.x, p.y, p.x, p.y);
        }
        case kDspLines: {
            LINE l;
            std::memcpy(&l, record, sizeof l);
            return Span(l.x1, l.y1, l.x2, l.y2);
        }
        case kDspCircles: {
            CIRL c;
            std::memcpy(&c, record, sizeof c);
            return Curve(c.x, c.y, c.radius);
        }
        default: {
            DAEN d;
            std::memcpy(&d, record, sizeof d);
            return Curve(d.x, d.y, std::max(std::fabs(d.axis_x), std::fabs(d.axis_y)) / 2);
        }
    }
}

// The box of `n` lines: their four coordinates read where they lie, a line
// with one that is not a number making the box whole, as Span has it.
Box LinesBox(const char* bytes, int n) {
    constexpr size_t kEnds = offsetof(LINE, x1);
    static_assert(offsetof(LINE, y2) == kEnds + 3 * sizeof(double), "a line's ends lie together");
    double x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;
    bool unordered = false;
    for (int r = 0; r < n; ++r) {
        double e[4];
        std::memcpy(e, bytes + static_cast<size_t>(r) * sizeof(LINE) + kEnds, sizeof e);
        unordered = unordered || std::isnan(e[0]) || std::isnan(e[1]) || std::isnan(e[2]) || std::isnan(e[3]);
        x0 = std::min(x0, std::min(e[0], e[2]));
        x1 = std::max(x1, std::max(e[0], e[2]));
        y0 = std::min(y0, std::min(e[1], e[3]));
        y1 = std::max(y1, std::max(e[1], e[3]));
    }
    Box box;
    if (unordered) {
        box.whole = true;
    } else if (n > 0) {
        box.x0 = x0;
        box.y0 = y0;
        box.x1 = x1;
        box.y1 = y1;
    }
    return box;
}

}  // namespace

void NoteWritten(int kind, int64_t first, int n, const void* records) {
    if (!Indexed(kind) || n <= 0 || first < 0) return;
    KindBoxes& k = g_kinds[kind];
    if (first == 0) k.Clear();  // a fill from empty
    const auto* bytes = static_cast<const char*>(records);
    const size_t size = viewset_internal::RecordSize(kind);
    // The records of one window widen a box of their own, which widens the
    // window's once: a whole box stays whole, so what it also spans never
    // matters. An append of millions of lines notes every one of them.
    for (int r = 0; r < n;) {
        const int64_t index = first + r;
        const int in_window = static_cast<int>(std::min<int64_t>(n - r, kDspWindow - index % kDspWindow));
        const char* at = bytes + static_cast<size_t>(r) * size;
        Box box;
        if (kind == kDspLines) {
            box = LinesBox(at, in_window);
        } else {
            for (int i = 0; i < in_window; ++i) box.Widen(BoxOf(kind, at + static_cast<size_t>(i) * size));
        }
        k.At(index).Widen(box);
        r += in_window;
    }
    if (first <= k.covered) k.covered = std::max(k.covered, first + n);
}

void NoteStored(int kind, int64_t index, const void* record) {
    if (!Indexed(kind) || index < 0) return;
    KindBoxes& k = g_kinds[kind];
    if (index < k.covered) k.At(index).Widen(BoxOf(kind, static_cast<const char*>(record)));
}

void NoteRemoved(int kind, int64_t index, int32_t count) {
    if (!Indexed(kind) || index < 0 || index >= count - 1) return;
    KindBoxes& k = g_kinds[kind];
    if (index >= k.covered) return;
    const int64_t last = count - 1;
    if (last < k.covered) {
        const Box moved = k.At(last);
        k.At(index).Widen(moved);
    } else {
        k.At(index).whole = true;
    }
}

void Forget() {
    for (KindBoxes& k : g_kinds) k.Clear();
}

double RateSpread() {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || CZemInfo::xRate == nullptr || CZemInfo::yRate == nullptr) return kInf;
    const int groups = t->head.groups;
    if (groups > CZemInfo::TableCapacity(0)) return kInf;
    double spread = 1;
    for (int g = 0; g < groups; ++g) {
        const double rx = CZemInfo::xRate[g], ry = CZemInfo::yRate[g];
        // A group whose rates are not usable converts nothing.
        if (!(rx > 0) || !(ry > 0) || !std::isfinite(rx) || !std::isfinite(ry)) continue;
        spread = std::max(spread, std::max(rx / ry, ry / rx));
    }
    return spread;
}

bool MayMeet(int kind, int32_t window, double x, double y, double reach, double radius_scale) {
    if (!Indexed(kind) || window < 0) return true;
    // Records the last renewal held back have no boxes yet: they are
    // written, and noted, first.
    if (!viewset_internal::WriteDeferred(kind)) return true;
    const KindBoxes& k = g_kinds[kind];
    const int64_t end = std::min<int64_t>(CDisplayList::data.count[kind],
                                          (static_cast<int64_t>(window) + 1) * kDspWindow);
    if (end > k.covered || static_cast<size_t>(window) >= k.boxes.size()) return true;
    const Box& b = k.boxes[static_cast<size_t>(window)];
    if (b.whole) return true;
    // A pixel and a relative trace beyond reach, for tests that round.
    const double m = reach + b.radius * radius_scale + 1.0 + 1e-9 * (std::fabs(x) + std::fabs(y));
    if (!(m < kInf)) return true;
    return b.x1 >= x - m && b.x0 <= x + m && b.y1 >= y - m && b.y0 <= y + m;
}

bool Load(int kind, int32_t window) {
    using namespace viewset_internal;
    if (kind < 0 || kind >= kDspKinds || window < 0) return false;
    const int32_t cap = Capacity(kind);
    if (cap < kDspWindow) return Fail();
    const int32_t per_page = cap / kDspWindow;
    const int32_t page = window / per_page;
    const int32_t in_page = window % per_page;
    if (Count(kind) <= cap) {
        if (window >= per_page) return Fail();
        WindowIndex(kind) = static_cast<int16_t>(window);
        PageIndex(kind) = 0;
    } else {
        if (page >= SHRT_MAX) return Fail();
        // The walk's cursors: a page's first window loads the page and
        // counts it, its later windows read the page counted before.
        WindowIndex(kind) = static_cast<int16_t>(in_page);
        PageIndex(kind) = static_cast<int16_t>(in_page == 0 ? page : page + 1);
    }
    return NextWindow(kind);
}

}  // namespace display_boxes
