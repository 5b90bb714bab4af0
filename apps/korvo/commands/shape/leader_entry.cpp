/*
 * Builds a leader's polyline and arrowhead from clicks and cursor moves, and draws them as an
 * inverted band, for good, or in the background colour. points_ holds the fixed points with the
 * moving point last: Fix lengthens it, MoveTo rewrites the last entry, and Draw can leave that
 * entry out. Follow and Click take the old band off, change the points and show a new band; Finish
 * replaces the band with the fixed leader. The arrowhead's figures stay in base coordinates and
 * are converted at each drawing.
 */
#include "shape/leader_entry.h"

#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "measureset/measureset.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using namespace command_shared;

namespace {

using korvo_math::kPi;
constexpr double kTolerance = 5 / 180.0 * kPi;

// An arrowhead's count, cut to its slots.
int Slots(int32_t count) { return count < 0 ? 0 : (count > kArrowFigures ? kArrowFigures : count); }

}  // namespace

// A missing group and a scale that is zero, negative, infinite or NaN all give 1, so callers can
// divide by the result.
double GroupScale(int group) {
    const GROUP_REC* record = GroupRecord(group);
    if (record == nullptr) return 1;
    const double scale = record->scale_x;
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

// The first of equal names wins. 0 stands for the first font as well as for no match, so a caller
// cannot tell the two apart.
int16_t FontIndex(const char* name) {
    const _TABLE* table = CZemInfo::_tbl;
    if (name == nullptr || table == nullptr || table->font == nullptr) return 0;
    const int n = table->head.fonts;
    for (int k = 0; k < n; ++k) {
        if (std::strncmp(table->font[k].name, name, sizeof table->font[k].name) == 0) return static_cast<int16_t>(k);
    }
    return 0;
}

double SnapLeaderAngle(double a, double step) {
    // Written as a negation so that a NaN step, like zero or a negative one, turns snapping off.
    if (!(step > 0)) return a;
    // The added 1 makes room for candidate 0. A step of 45 degrees gives 5 candidates, 0 to 180:
    // 47 degrees returns 45, -92 returns -90, and 60 matches none and stays 60.
    const int candidates = static_cast<int>(std::lround(kPi / step)) + 1;
    for (int k = 0; k < candidates; ++k) {
        const double c = k * step;
        if (c - kTolerance <= a && a <= c + kTolerance) return c;
        if (-c - kTolerance <= a && a <= -c + kTolerance) return -c;
    }
    return a;
}

// Kind, size and pen survive for the next leader, while the zeroed figure counts keep Draw from
// showing the old arrowhead.
void CLeader::Clear() {
    points_.clear();
    const uint8_t kind = arrow_.kind1;
    const double size = arrow_.size;
    arrow_ = ARROW{};
    arrow_.kind1 = kind;
    arrow_.size = size;
    arrow_.scale1 = size / 2.5;
}

void CLeader::SetArrow(int kind, double size, const H_FIG& pen) {
    arrow_ = ARROW{};
    arrow_.kind1 = static_cast<uint8_t>(kind);
    arrow_.size = size;
    arrow_.scale1 = size / 2.5;
    pen_ = pen;
}

void CLeader::SetPen(const H_FIG& pen) {
    pen_ = pen;
    const int np = Slots(arrow_.point_count);
    const int nl = Slots(arrow_.line_count);
    const int nc = Slots(arrow_.circle_count);
    for (int k = 0; k < np; ++k) {
        arrow_.points[k].header = pen;
        // Must follow the header copy, which would overwrite it.
        arrow_.points[k].header.line_kind = 3;
    }
    for (int k = 0; k < nl; ++k) arrow_.lines[k].header = pen;
    for (int k = 0; k < nc; ++k) arrow_.circles[k].header = pen;
}

// The first call leaves the origin twice, as fixed and as moving point. Later calls ignore `at`
// and double the moving point where MoveTo put it, so the snapped position is kept: A, M becomes
// A, M, M.
void CLeader::Fix(const DPT& at) {
    if (points_.empty()) points_.push_back(at);
    points_.push_back(points_.back());
}

void CLeader::BuildArrow() {
    if (points_.size() < 2) return;
    arrow_.kind2 = 0;
    arrow_.scale1 = arrow_.size / 2.5;
    arrow_.tip1 = points_[0];
    arrow_.tip2 = points_[1];
    CMeasureList().MakeArrow(&arrow_);
    // Comes after MakeArrow because SetPen goes by the figure counts and writes into the figures'
    // headers.
    SetPen(pen_);
}

void CLeader::MoveTo(const DPT& cursor, double step) {
    if (points_.size() < 2) return;
    const DPT p = points_[points_.size() - 2];
    const double d = std::hypot(cursor.x - p.x, cursor.y - p.y);
    const double a = SnapLeaderAngle(std::atan2(cursor.y - p.y, cursor.x - p.x), step);
    // The cursor's distance is kept and the direction alone is snapped. From (0, 0) with a 45
    // degree step, a cursor at (10, 0.5) lies at about 2.9 degrees and 10.01 away, so the point
    // lands on (10.01, 0).
    points_.back() = DPT{p.x + d * std::cos(a), p.y + d * std::sin(a)};
    // With a third point the first segment is fixed, and its arrowhead stays as built.
    if (points_.size() == 2) BuildArrow();
}

void CLeader::Draw(CDC* dc, int how, bool with_moving) const {
    if (dc == nullptr || points_.empty()) return;
    CDraw draw(dc);
    CZemInfo zem;
    // The return on an empty list above keeps size() - 1 from wrapping round.
    const size_t n = with_moving ? points_.size() : points_.size() - 1;
    if (n >= 2) {
        std::vector<DPT> shown;
        shown.reserve(n);
        for (size_t k = 0; k < n; ++k) shown.push_back(ToWindow(points_[k], pen_.group));
        POLY leader{};
        // This LINE is never drawn; it carries the pen through InColourFor to get the polyline's
        // header.
        LINE coloured{};
        coloured.header = pen_;
        leader.header = InColourFor(coloured, how).header;
        leader.count = static_cast<int32_t>(n);
        // Points into the vector, which must therefore live until Polyline returns.
        leader.points = shown.data();
        draw.Polyline(&leader);
    }
    const int np = Slots(arrow_.point_count);
    const int nl = Slots(arrow_.line_count);
    const int nc = Slots(arrow_.circle_count);
    for (int k = 0; k < nl; ++k) {
        LINE shown = arrow_.lines[k];
        zem.BasToDspLine(&arrow_.lines[k], &shown);
        shown = InColourFor(shown, how);
        draw.Line(&shown);
    }
    for (int k = 0; k < nc; ++k) {
        CIRL shown = arrow_.circles[k];
        zem.BasToDspCircle(&arrow_.circles[k], &shown);
        shown = InColourFor(shown, how);
        draw.Circle(&shown);
    }
    for (int k = 0; k < np; ++k) {
        PTDT shown = arrow_.points[k];
        zem.BasToDspPoint(&arrow_.points[k], &shown);
        shown = InColourFor(shown, how);
        if (how == kCommitted) {
            draw.Point(&shown);
            continue;
        }
        CIRL mark{};
        mark.header = shown.header;
        mark.x = shown.x;
        mark.y = shown.y;
        mark.radius = shown.size / 2;
        draw.Circle(&mark);
    }
}

void CLeader::ShowBand(CFeedback& shown) const {
    {
        CClientDC dc(DrawingWindow());
        dc.SetROP2(R2_NOT);
        Draw(&dc, kInvert, true);
    }
    // The callback holds its own copy, so drawing it repeats the image just shown even after this
    // leader has moved on. With R2_NOT, a different shape would not restore the pixels.
    CLeader band = *this;
    shown.Drawn([band](CDC* dc) { band.Draw(dc, kInvert, true); }, CFeedback::kBand, kBandTag);
}

void CLeader::Follow(const DPT& cursor, double step, CFeedback& shown) {
    TakeBandOff(shown);
    MoveTo(cursor, step);
    ShowBand(shown);
}

void CLeader::Click(const DPT& at, CFeedback& shown) {
    TakeBandOff(shown);
    Fix(at);
    ShowBand(shown);
}

void CLeader::TakeBandOff(CFeedback& shown) { shown.TakeFigureOff(kBandTag); }

void CLeader::Finish(const H_FIG& pen, CFeedback& shown) {
    TakeBandOff(shown);
    SetPen(pen);
    CClientDC dc(DrawingWindow());
    // The moving point is left out, so the segment after the last click does not become part of
    // the drawing.
    Draw(&dc, kCommitted, false);
}

void CLeader::TakeOff(bool finished, CFeedback& shown) {
    if (!finished) {
        TakeBandOff(shown);
        return;
    }
    CClientDC dc(DrawingWindow());
    // Repeats the drawing Finish made, without the moving point, so the background colour covers
    // the same figures.
    Draw(&dc, kBackground, false);
}

void TextFrameSides(const S_WORD& text, const H_FIG& pen, LINE sides[4]) {
    const int group = text.header.group;
    const DPT c[4] = {ToWindow(text.c1, group), ToWindow(text.c2, group), ToWindow(text.c3, group),
                      ToWindow(text.c4, group)};
    for (int k = 0; k < 4; ++k) {
        LINE side{};
        side.header = pen;
        SetStart(&side, c[k]);
        // The remainder closes the frame: at k = 3 the side runs from the fourth corner back to
        // the first.
        SetEnd(&side, c[(k + 1) % 4]);
        sides[k] = side;
    }
}
