/*
 * Answers geometric questions about lists of figures and wipes figures off the screen. Rectangle
 * hits are tested against a slightly widened box, extents grow a caller's lo and hi corners, and
 * CanShowOnWindow carries one box per group through the base-to-window transform to see whether
 * drawing could matter. FigureEraser uses the same kind of transform, then draws each figure again
 * in the background colour. CanShowOnWindow looks for a drawing redirect before it takes the
 * window from CZemInfo's shared table.
 */
#include "listcommon/figures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "draw/draw.h"
#include "draw/redirect.h"
#include "geomkit/recttests.h"
#include "platform/dc.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace listcommon {

namespace {

// The constants of the extent rule, as decimals rather than the nearest
// doubles: extents computed elsewhere in the system use the same values.
using korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kThreeHalfPi = 3 * korvo_math::kPi / 2;
constexpr double kTwoPi = 2 * korvo_math::kPi;
constexpr double kFullCircleDegrees = 0.001;

// Brings an angle into one turn from 0: -90 degrees becomes 270, and 450 becomes 90.
double ReduceAngle(double angle) { return angle - kTwoPi * std::floor(angle / kTwoPi); }

}  // namespace

// Needs TEXT to match the front of S_WORD byte for byte. The terminator goes one past TEXT's own
// characters, so a text that fills its field still ends.
S_WORD WordOf(const TEXT& text) {
    S_WORD word;
    std::memset(&word, 0, sizeof word);
    std::memcpy(&word, &text, sizeof text);
    word.text[sizeof text.text] = 0;
    return word;
}

// Lines take precedence; a count with a null array is passed over.
const H_FIG* FirstFigureHeader(const LINE* lines, int32_t lineCount, const CIRL* circles,
                               int32_t circleCount) {
    if (lineCount > 0 && lines != nullptr) return &lines[0].header;
    if (circleCount > 0 && circles != nullptr) return &circles[0].header;
    return nullptr;
}

int GroupOf(const H_FIG* header) { return header ? header->group : kNoGroup; }

int LayerOf(const H_FIG* header) { return header ? header->layer : kNoGroup; }

// ---------------------------------------------------------------- rectangle

RectProbe::RectProbe(const DPT* corner1, const DPT* corner2) {
    // Corners may come in any order: (5, 1) and (2, 4) give lo (1.999, 0.999) and hi (5.001,
    // 4.001), so the edge itself lies inside the box.
    constexpr double kMargin = 0.001;
    lo_ = {std::min(corner1->x, corner2->x) - kMargin, std::min(corner1->y, corner2->y) - kMargin};
    hi_ = {std::max(corner1->x, corner2->x) + kMargin, std::max(corner1->y, corner2->y) + kMargin};
}

bool RectProbe::Touches(const PTDT& point) const { return IsRectPoint(&lo_, &hi_, &point) != 0; }

bool RectProbe::Touches(const TEXT& text) const {
    const S_WORD word = WordOf(text);
    return IsRectWord(&lo_, &hi_, &word) != 0;
}

bool RectProbe::AnyLine(const LINE* lines, int32_t count, int32_t capacity) const {
    const int32_t n = UsableCount(count, capacity);
    for (int32_t i = 0; i < n; ++i) {
        if (IsRectLine(&lo_, &hi_, &lines[i])) return true;
    }
    return false;
}

bool RectProbe::AnyCircle(const CIRL* circles, int32_t count, int32_t capacity) const {
    const int32_t n = UsableCount(count, capacity);
    for (int32_t i = 0; i < n; ++i) {
        if (IsRectCircle(&lo_, &hi_, &circles[i])) return true;
    }
    return false;
}

// ---------------------------------------------------------------- extents

void ArcExtentPoints(const CIRL& arc, DPT points[5]) {
    double a = ReduceAngle(arc.start);
    double b = ReduceAngle(arc.end);
    // Compared before reduction. Equal ends mean a whole circle: both become 0 and the a >= b step
    // below makes b a full turn, giving points at 0, 90, 180, 270 and 360 degrees.
    if (std::fabs(arc.start * 180 / kPi - arc.end * 180 / kPi) <= kFullCircleDegrees) a = b = 0;
    if (a > kPi) a -= kTwoPi;
    if (b > kPi) b -= kTwoPi;
    // The end must lie ahead of the start: 330 to 100 degrees has become -30 to 100, a sweep of
    // 130 in steps of 32.5.
    if (a >= b) b += kTwoPi;
    const double step = std::fabs(b - a) / 4;
    double previous = a;
    for (int m = 0; m < 5; ++m) {
        const double t = a + m * step;
        DPT p = {arc.x + arc.radius * std::cos(t), arc.y + arc.radius * std::sin(t)};
        // A step that reaches or passes one of these four directions takes the exact extreme
        // instead of the sampled value. In the -30 to 100 case the samples are -30, 2.5, 35, 67.5
        // and 100, so the second gets x + radius and the last gets y + radius.
        if (previous < 0 && 0 <= t) p.x = arc.x + arc.radius;
        if (previous < kHalfPi && kHalfPi <= t) p.y = arc.y + arc.radius;
        if (previous < kPi && kPi <= t) p.x = arc.x - arc.radius;
        if (previous < kThreeHalfPi && kThreeHalfPi <= t) p.y = arc.y - arc.radius;
        points[m] = p;
        previous = t;
    }
}

namespace {

// Values are copied out of the packed points first: a caller's DPT may lie
// at any address.
void WidenByPoint(const DPT& p, DPT* lo, DPT* hi) {
    const double x = p.x, y = p.y;
    const double loX = lo->x, loY = lo->y, hiX = hi->x, hiY = hi->y;
    lo->x = std::min(loX, x);
    lo->y = std::min(loY, y);
    hi->x = std::max(hiX, x);
    hi->y = std::max(hiY, y);
}

}  // namespace

// Widens lo and hi without resetting them, so calls can be chained; the caller supplies the
// starting corners.
void WidenByArc(const CIRL& arc, DPT* lo, DPT* hi) {
    DPT points[5];
    ArcExtentPoints(arc, points);
    for (const DPT& p : points) WidenByPoint(p, lo, hi);
}

void WidenByLine(const LINE& line, DPT* lo, DPT* hi) {
    WidenByPoint({line.x1, line.y1}, lo, hi);
    WidenByPoint({line.x2, line.y2}, lo, hi);
}

// ---------------------------------------------------------------- reach

namespace {

// Starts inside out, from +infinity to -infinity, so the first Add sets both sides. A circle at
// (10, 20) with radius 5 adds x 5 to 15 and y 15 to 25; arcs count as whole circles, which can
// only make the box too large.
struct GroupBox {
    int32_t group;
    double x1 = std::numeric_limits<double>::infinity(), y1 = x1;
    double x2 = -x1, y2 = -x1;
    void Add(double x, double y, double r = 0) {
        x1 = std::min(x1, x - r), y1 = std::min(y1, y - r);
        x2 = std::max(x2, x + r), y2 = std::max(y2, y + r);
    }
};

// The reference lasts only until the next BoxOf call, whose push_back may move the vector's
// storage.
GroupBox& BoxOf(std::vector<GroupBox>& boxes, int32_t group) {
    for (GroupBox& b : boxes)
        if (b.group == group) return b;
    boxes.push_back(GroupBox{group});
    return boxes.back();
}

}  // namespace

// Answers false only when each group's box is found to miss the window, or when there are no
// figures to test. A missing surface, a failed transform or a non-finite result answers true, so
// doubt falls on the side of drawing.
bool CanShowOnWindow(const LINE* lines, int32_t line_count, const CIRL* circles, int32_t circle_count,
                     int32_t capacity) {
    if (DrawingRedirectTarget() != nullptr) return true;
    const HWND window = CZemInfo::_tbl ? CZemInfo::_tbl->head.drawing.window : 0;
    const CSurface* surface = GetWindowSurface(window);
    if (surface == nullptr) return true;
    std::vector<GroupBox> boxes;
    const int32_t nl = lines == nullptr ? 0 : UsableCount(line_count, capacity);
    for (int32_t i = 0; i < nl; ++i) {
        GroupBox& b = BoxOf(boxes, lines[i].header.group);
        b.Add(lines[i].x1, lines[i].y1);
        b.Add(lines[i].x2, lines[i].y2);
    }
    const int32_t nc = circles == nullptr ? 0 : UsableCount(circle_count, capacity);
    for (int32_t i = 0; i < nc; ++i)
        BoxOf(boxes, circles[i].header.group).Add(circles[i].x, circles[i].y, std::fabs(circles[i].radius));
    // The base-to-window transform of a group is affine: the box's four
    // corners carried over bound everything inside it.
    const double left = -kPenReach, top = -kPenReach;
    const double right = surface->Width() + kPenReach, bottom = surface->Height() + kPenReach;
    CZemInfo zem;
    for (const GroupBox& b : boxes) {
        // std::min and std::max keep the old bound when given NaN here, so a group with nothing
        // but NaN coordinates still has its inside-out box and is caught by this test.
        if (!(b.x1 <= b.x2 && b.y1 <= b.y2)) return true;
        double wx1 = std::numeric_limits<double>::infinity(), wy1 = wx1, wx2 = -wx1, wy2 = -wx1;
        for (const DPT& c : {DPT{b.x1, b.y1}, DPT{b.x2, b.y1}, DPT{b.x2, b.y2}, DPT{b.x1, b.y2}}) {
            PTDT at{};
            at.header.group = b.group;
            at.x = c.x;
            at.y = c.y;
            PTDT shown{};
            if (!zem.BasToDspPoint(&at, &shown)) return true;
            const double sx = shown.x, sy = shown.y;  // packed: read by value
            wx1 = std::min(wx1, sx), wy1 = std::min(wy1, sy);
            wx2 = std::max(wx2, sx), wy2 = std::max(wy2, sy);
        }
        if (!(std::isfinite(wx1) && std::isfinite(wy1) && std::isfinite(wx2) && std::isfinite(wy2))) return true;
        if (wx2 >= left && wx1 <= right && wy2 >= top && wy1 <= bottom) return true;
    }
    return false;
}

// ---------------------------------------------------------------- erase

FigureEraser::FigureEraser() : zem_(std::make_unique<CZemInfo>()), draw_(window_.Draw()) {}

FigureEraser::~FigureEraser() = default;

// draw_ is null when window_ made no CDraw, and the erase methods then do nothing. A failed
// transform drops just the one figure.
void FigureEraser::Point(const PTDT& point) {
    if (!draw_) return;
    PTDT shown;
    if (!zem_->BasToDspPoint(&point, &shown)) return;
    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
    draw_->Point(&shown);
}

void FigureEraser::Lines(const LINE* lines, int32_t count, int32_t capacity) {
    if (!draw_) return;
    const int32_t n = UsableCount(count, capacity);
    for (int32_t i = 0; i < n; ++i) {
        LINE shown;
        if (!zem_->BasToDspLine(&lines[i], &shown)) continue;
        shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
        draw_->Line(&shown);
    }
}

void FigureEraser::Circles(const CIRL* circles, int32_t count, int32_t capacity) {
    if (!draw_) return;
    const int32_t n = UsableCount(count, capacity);
    for (int32_t i = 0; i < n; ++i) {
        CIRL shown;
        if (!zem_->BasToDspCircle(&circles[i], &shown)) continue;
        shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
        draw_->Circle(&shown);
    }
}

void FigureEraser::Text(const TEXT& text) {
    if (!draw_) return;
    const S_WORD word = WordOf(text);
    S_WORD shown;
    std::memset(&shown, 0, sizeof shown);
    if (!zem_->BasToDspWord(&word, &shown)) return;
    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
    draw_->Word(&shown);
}

}  // namespace listcommon
