#include "listcommon/figures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "geomkit/recttests.h"
#include "platform/dc.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace listcommon {

namespace {

// The constants of the extent rule, as decimals rather than the nearest
// doubles: extents computed elsewhere in the system use the same values.
using korvo_math::kPi;
constexpr double kHalfPi = 1.5707963267949;
constexpr double kThreeHalfPi = 4.7123889803847;
constexpr double kTwoPi = 6.2831853071796;
constexpr double kFullCircleDegrees = 0.001;

double ReduceAngle(double angle) { return angle - kTwoPi * std::floor(angle / kTwoPi); }

}  // namespace

S_WORD WordOf(const TEXT& text) {
    S_WORD word;
    std::memset(&word, 0, sizeof word);
    std::memcpy(&word, &text, sizeof text);
    word.text[sizeof text.text] = 0;
    return word;
}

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
    if (std::fabs(arc.start * 180 / kPi - arc.end * 180 / kPi) <= kFullCircleDegrees) a = b = 0;
    if (a > kPi) a -= kTwoPi;
    if (b > kPi) b -= kTwoPi;
    if (a >= b) b += kTwoPi;
    const double step = std::fabs(b - a) / 4;
    double previous = a;
    for (int m = 0; m < 5; ++m) {
        const double t = a + m * step;
        DPT p = {arc.x + arc.radius * std::cos(t), arc.y + arc.radius * std::sin(t)};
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

void WidenByArc(const CIRL& arc, DPT* lo, DPT* hi) {
    DPT points[5];
    ArcExtentPoints(arc, points);
    for (const DPT& p : points) WidenByPoint(p, lo, hi);
}

void WidenByLine(const LINE& line, DPT* lo, DPT* hi) {
    WidenByPoint({line.x1, line.y1}, lo, hi);
    WidenByPoint({line.x2, line.y2}, lo, hi);
}

// ---------------------------------------------------------------- erase

FigureEraser::FigureEraser() : zem_(std::make_unique<CZemInfo>()), draw_(window_.Draw()) {}

FigureEraser::~FigureEraser() = default;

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
