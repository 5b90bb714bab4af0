/*
 * Generates the plan outline of a fitting from its sizes, in local coordinates: x runs along the
 * wall from the left edge of the opening, y across it. BuildOutline picks the generator by the
 * kind in the record; the generator writes lines and arcs through a Writer and sets the four
 * corners in the record. ReferencePoint then reads those corners, so it has to come after the
 * outline was built. The order of the lines is part of the result, because the feedback steps
 * address jambs and faces by line index.
 */
#include "fitting/fitting_outlines.h"

#include <cmath>
#include <cstring>
#include "math/pi.h"

namespace fitting_outlines {
namespace {

// The arc angles as the drawing files have always held them, rounded to 13
// decimals, so that a fitting drawn now compares equal to an older one.
constexpr double kQuarter = korvo_math::kPi / 2;
constexpr double kHalf = korvo_math::kPi;
constexpr double kWhole = 2 * korvo_math::kPi;
constexpr double kSixtyDegrees = 1.0471975511966;  // the folded leaves' slope

// The sizes one outline needs, copied out of the packed record.
struct Sizes {
    // For the hinged doors f1 is the jamb's width, f2 and f4 the width and depth of its step, f3
    // its depth on the +y side and f5 the rest on the -y side. The other kinds use only f1 and f2,
    // the width and depth of a plain jamb. t1 is the width of the opening, except for the double
    // door, where t1 and t2 are the two leaves and the opening is their sum.
    double f1, f2, f3, f4, f5;
    double t1, t2;
    bool sill;
};

Sizes SizesOf(const B_ARCOBJ& param) {
    Sizes s{};
    s.f1 = param.frame_sizes[0];
    s.f2 = param.frame_sizes[1];
    s.f3 = param.frame_sizes[2];
    s.f4 = param.frame_sizes[3];
    s.f5 = param.frame_sizes[4];
    s.t1 = param.leaf_sizes[0];
    s.t2 = param.leaf_sizes[1];
    s.sill = SillOn(param);
    return s;
}

// Appends figures to an outline it does not own. Its constructor clears that outline, so one
// Writer must serve for the whole drawing.
class Writer {
public:
    Writer(const H_FIG& pen, FittingOutline* out) : pen_(pen), out_(out) { std::memset(out_, 0, sizeof *out_); }

    void Line(double x1, double y1, double x2, double y2) { Put(x1, y1, x2, y2, pen_); }
    void ThinLine(double x1, double y1, double x2, double y2) {
        H_FIG h = pen_;
        h.line_width = 0;
        Put(x1, y1, x2, y2, h);
    }
    void DashedLine(double x1, double y1, double x2, double y2) {
        H_FIG h = pen_;
        h.line_kind = 1;
        Put(x1, y1, x2, y2, h);
    }
    // Angles are in radians and run counterclockwise from start to end. An arc beyond the limit is
    // dropped silently.
    void ThinArc(double x, double y, double radius, double start, double end) {
        if (out_->circle_count >= kOutlineArcsMax) return;
        CIRL& c = out_->arcs[out_->circle_count++];
        c.header = pen_;
        c.header.line_width = 0;
        c.x = x;
        c.y = y;
        c.radius = radius;
        c.start = start;
        c.end = end;
    }

    // The wall's two faces across the opening, the -y face first.
    void FaceLines(double t, double f2) {
        ThinLine(0, -f2 / 2, t, -f2 / 2);
        ThinLine(0, f2 / 2, t, f2 / 2);
    }

    // A plain rectangle F1 wide and F2 deep at each end of the opening.
    void PlainJambs(double w, double f1, double f2) {
        Line(0, f2 / 2, 0, -f2 / 2);
        Line(0, -f2 / 2, -f1, -f2 / 2);
        Line(-f1, -f2 / 2, -f1, f2 / 2);
        Line(-f1, f2 / 2, 0, f2 / 2);
        Line(w, f2 / 2, w, -f2 / 2);
        Line(w, -f2 / 2, w + f1, -f2 / 2);
        Line(w + f1, -f2 / 2, w + f1, f2 / 2);
        Line(w + f1, f2 / 2, w, f2 / 2);
    }

    // The hinged doors' jambs: a step F2 wide and F4 deep projects into the
    // opening on the -y side; the right jamb mirrors the left about W/2.
    void DoorJambs(double w, const Sizes& s) {
        // With f1 = 30, f2 = 10, f3 = 20, f4 = 40 and f5 = 60, bottom is -100. The left jamb then
        // spans x from -30 to 0 and y from -100 to 20, and its step x from 0 to 10 and y from -40
        // to 0.
        const double bottom = -(s.f4 + s.f5);
        for (int side = 0; side < 2; ++side) {
            const double at = side == 0 ? 0.0 : w;     // the jamb's face to the opening
            const double in = side == 0 ? 1.0 : -1.0;  // towards the opening
            Line(at, 0, at, s.f3);
            Line(at, 0, at + in * s.f2, 0);
            Line(at + in * s.f2, 0, at + in * s.f2, -s.f4);
            Line(at + in * s.f2, -s.f4, at, -s.f4);
            Line(at, -s.f4, at, bottom);
            Line(at, bottom, at - in * s.f1, bottom);
            // This seventh line of a jamb is its outer edge, drawn from the -y face to the +y
            // face. The feedback takes the wall's faces from its two ends, so neither its place
            // nor its direction may change.
            Line(at - in * s.f1, bottom, at - in * s.f1, s.f3);
            Line(at - in * s.f1, s.f3, at, s.f3);
        }
    }

    // The last `count` lines are the jambs; the store holds nothing else.
    void KeepJambs(int count) {
        FittingJambs& jambs = out_->jambs;
        std::memset(&jambs, 0, sizeof jambs);
        for (int i = 0; i < count; ++i) jambs.lines[i] = out_->lines[out_->line_count - count + i];
        jambs.count = count;
    }

private:
    void Put(double x1, double y1, double x2, double y2, const H_FIG& header) {
        // A line beyond the limit is dropped silently. The longest outline is the double door's: 3
        // leaf lines, 2 sill lines and 16 jamb lines make 21.
        if (out_->line_count >= kOutlineLinesMax) return;
        LINE& l = out_->lines[out_->line_count++];
        l.header = header;
        l.x1 = x1;
        l.y1 = y1;
        l.x2 = x2;
        l.y2 = y2;
    }

    H_FIG pen_;
    FittingOutline* out_;
};

// The corners go round from the left end of the +y face: 0 and 1 on that face, 2 and 3 back along
// the -y face. Corners 0 and 2 are thus opposite, which ReferencePoint relies on.
void SetCorners(B_ARCOBJ* param, double left, double right, double top, double bottom) {
    param->corners[0].x = left;
    param->corners[0].y = top;
    param->corners[1].x = right;
    param->corners[1].y = top;
    param->corners[2].x = right;
    param->corners[2].y = bottom;
    param->corners[3].x = left;
    param->corners[3].y = bottom;
}

// The folding and single sliding doors stand to the -y side of the wall.
void ShiftToMinusSide(B_ARCOBJ* param) {
    const double shift = param->shift;
    // The caller's record is changed: 120 becomes -120, and -120 stays, so building the outline
    // again gives the same shift.
    param->shift = -std::fabs(shift);
}

// Kinds 2-15: corners, the lines the caller drew, then the plain jambs.
void FinishPlain(B_ARCOBJ* param, const Sizes& s, Writer& w) {
    SetCorners(param, -s.f1, s.t1 + s.f1, s.f2 / 2, -s.f2 / 2);
    w.PlainJambs(s.t1, s.f1, s.f2);
    w.KeepJambs(8);
}

// The hinged doors' sill lines, collapsed to their first point when off.
void SillLines(const Sizes& s, double w, Writer& out) {
    const double bottom = -(s.f4 + s.f5);
    // Both lines are written even when the sill is off, with zero length at x = 0, so the jambs
    // that follow keep their line indices.
    const double reach = s.sill ? w : 0.0;
    out.ThinLine(0, s.f3, reach, s.f3);
    out.ThinLine(0, bottom, reach, bottom);
}

}  // namespace

int FittingKind(const B_ARCOBJ& param) {
    const uint32_t word = param.kind_word;
    // The low half of the word is the kind, the high half the sill switch: 0x00010003 is kind 3
    // with the sill on. The mask keeps the result from being negative.
    return static_cast<int>(word & 0xFFFFu);
}

bool SillOn(const B_ARCOBJ& param) {
    const uint32_t word = param.kind_word;
    // Only a high half of exactly 1 counts as on.
    return (word >> 16) == 1;
}

void OutlineDoor1(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    const Sizes s = SizesOf(*param);
    SetCorners(param, -s.f1, s.t1 + s.f1, s.f3, -(s.f4 + s.f5));
    Writer w(pen, out);
    w.Line(0, 0, s.t1, 0);
    w.Line(0, 0, 0, s.t1);
    SillLines(s, s.t1, w);
    w.DoorJambs(s.t1, s);
    w.ThinArc(0, 0, s.t1, 0, kQuarter);
    w.KeepJambs(16);
}

void OutlineDoor2(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    const Sizes s = SizesOf(*param);
    // Leaves of 800 and 400 make an opening of 1200, hinged at both ends. The left arc comes down
    // to x = 800 and the right one, from 90 to 180 degrees, ends at 1200 - 400 = 800, so the
    // leaves meet there.
    const double wide = s.t1 + s.t2;
    SetCorners(param, -s.f1, wide + s.f1, s.f3, -(s.f4 + s.f5));
    Writer w(pen, out);
    w.Line(0, 0, wide, 0);
    w.Line(0, 0, 0, s.t1);
    w.Line(wide, 0, wide, s.t2);
    SillLines(s, wide, w);
    w.DoorJambs(wide, s);
    w.ThinArc(0, 0, s.t1, 0, kQuarter);
    w.ThinArc(wide, 0, s.t2, kQuarter, kHalf);
    w.KeepJambs(16);
}

void OutlineSwing(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    const Sizes s = SizesOf(*param);
    const double t = s.t1;
    Writer w(pen, out);
    w.Line(0, t / 2, 0, -t / 2);
    w.Line(t, t / 2, t, -t / 2);
    w.ThinArc(0, 0, t / 2, -kQuarter, kQuarter);
    // The start is greater than the end on purpose: the arc passes through 180 degrees and bulges
    // left into the opening, touching the other arc at t/2.
    w.ThinArc(t, 0, t / 2, kQuarter, -kQuarter);
    FinishPlain(param, s, w);
}

void OutlineRotate(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    const Sizes s = SizesOf(*param);
    const double t = s.t1;
    // Half a leaf is t/2 long, and d is its share along each axis. For t = 800, d is about 283,
    // which puts the four tips on the circle of radius 400.
    const double d = t / (2 * std::sqrt(2.0));  // the leaves at 45 degrees
    Writer w(pen, out);
    w.Line(t / 2 + d, -d, t / 2 - d, d);
    w.Line(t / 2 + d, d, t / 2 - d, -d);
    w.ThinArc(t / 2, 0, t / 2, 0, kWhole);
    FinishPlain(param, s, w);
}

void OutlineOrito1(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    ShiftToMinusSide(param);
    const Sizes s = SizesOf(*param);
    const double t = s.t1;
    // Each folded leaf advances t/8 at 60 degrees and is therefore t/4 long. For t = 800 the peak
    // is at (100, 173) and the foot at (200, 0).
    const double rise = std::tan(kSixtyDegrees) * t / 8;
    Writer w(pen, out);
    w.Line(0, 0, t / 8, rise);
    w.Line(t / 8, rise, t / 4, 0);
    w.Line(t / 2, s.f2 / 2, t / 2, -s.f2 / 2);
    w.Line(0, 0, t, 0);
    FinishPlain(param, s, w);
}

void OutlineOrito2(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    ShiftToMinusSide(param);
    const Sizes s = SizesOf(*param);
    const double t = s.t1;
    const double rise = std::tan(kSixtyDegrees) * t / 8;
    Writer w(pen, out);
    w.Line(0, 0, t / 8, rise);
    w.Line(t / 8, rise, t / 4, 0);
    // The second pair mirrors the first about t/2: for t = 800 its feet are at 600 and 800 and its
    // peak at 700.
    w.Line(3 * t / 4, 0, 7 * t / 8, rise);
    w.Line(7 * t / 8, rise, t, 0);
    w.Line(t / 2, s.f2 / 2, t / 2, -s.f2 / 2);
    w.Line(0, 0, t, 0);
    FinishPlain(param, s, w);
}

void OutlineGateway(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    const Sizes s = SizesOf(*param);
    Writer w(pen, out);
    // The middle mark runs from -f2 to f2, twice the wall's depth, so it sticks out past both
    // faces.
    w.Line(s.t1 / 2, -s.f2, s.t1 / 2, s.f2);
    w.FaceLines(s.t1, s.f2);
    FinishPlain(param, s, w);
}

void OutlineSlide0(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    ShiftToMinusSide(param);
    const Sizes s = SizesOf(*param);
    const double t = s.t1;
    // The leaf runs just outside the wall: with f2 = 100 the face is at 50 and the leaf at 60.
    const double y = s.f2 / 2 + s.f2 / 10;
    Writer w(pen, out);
    w.Line(0, y, t, y);
    w.DashedLine(t, y, 2 * t, y);  // where the leaf slides open, beside the wall
    w.FaceLines(t, s.f2);
    FinishPlain(param, s, w);
}

void OutlineSlide1(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    const Sizes s = SizesOf(*param);
    // Each leaf passes the middle by t/40. For t = 1600 they cover 0 to 840 and 760 to 1600,
    // overlapping by 80, and with f2 = 100 they stand at y = 20 and y = -20.
    const double t = s.t1, lap = t / 40, rail = s.f2 / 5;
    Writer w(pen, out);
    w.Line(0, rail, t / 2 + lap, rail);
    w.Line(t / 2 - lap, -rail, t, -rail);
    w.Line(t / 2, s.f2, t / 2, -s.f2);
    w.FaceLines(t, s.f2);
    FinishPlain(param, s, w);
}

// Three leaves; the middle one on the rail at `middle`, the outer ones on
// the rails at +F2/5 and `third`.
void ThreeLeaves(const Sizes& s, double middle, double third, Writer& w) {
    // For t = 1200 the lap is 30, and the leaves cover 0 to 430, 370 to 830 and 770 to 1200. The
    // five lines before the faces put those at indices 5 and 6, where the feedback looks for them.
    const double t = s.t1, lap = t / 40, rail = s.f2 / 5;
    w.Line(0, rail, t / 3 + lap, rail);
    w.Line(t / 3 - lap, middle, 2 * t / 3 + lap, middle);
    w.Line(2 * t / 3 - lap, third, t, third);
    w.Line(t / 3, s.f2, t / 3, -s.f2);
    w.Line(2 * t / 3, s.f2, 2 * t / 3, -s.f2);
    w.FaceLines(t, s.f2);
}

void OutlineSlide2(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    const Sizes s = SizesOf(*param);
    Writer w(pen, out);
    // Three rails, stepping from the +y side through the centre to the -y side.
    ThreeLeaves(s, 0, -s.f2 / 5, w);
    FinishPlain(param, s, w);
}

void OutlineSlide3(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    const Sizes s = SizesOf(*param);
    Writer w(pen, out);
    // Two rails: the outer leaves share the +y one and the middle leaf has the -y one.
    ThreeLeaves(s, -s.f2 / 5, s.f2 / 5, w);
    FinishPlain(param, s, w);
}

void OutlineSlide4(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    const Sizes s = SizesOf(*param);
    const double t = s.t1, lap = t / 40, rail = s.f2 / 5;
    Writer w(pen, out);
    w.Line(0, rail, t / 4 + lap, rail);
    // The two middle leaves share a rail and meet at t/2, so one line stands for both; the mark at
    // t/2 shows where they part. For t = 1600 it runs from 360 to 1240.
    w.Line(t / 4 - lap, -rail, 3 * t / 4 + lap, -rail);
    w.Line(3 * t / 4 - lap, rail, t, rail);
    w.Line(t / 4, s.f2, t / 4, -s.f2);
    w.Line(t / 2, s.f2, t / 2, -s.f2);
    w.Line(3 * t / 4, s.f2, 3 * t / 4, -s.f2);
    w.FaceLines(t, s.f2);
    FinishPlain(param, s, w);
}

void OutlineWindow0(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    const Sizes s = SizesOf(*param);
    const double t = s.t1, lap = t / 40, rail = s.f2 / 5;
    Writer w(pen, out);
    // Each sash is a box between y = 0 and its rail, drawn with three sides; the fourth lies on
    // the jamb's edge at the opening. These six lines and the middle mark put the faces at indices
    // 7 and 8.
    w.Line(0, rail, t / 2 + lap, rail);
    w.Line(0, 0, t / 2 + lap, 0);
    w.Line(t / 2 + lap, 0, t / 2 + lap, rail);
    w.Line(t / 2 - lap, -rail, t, -rail);
    w.Line(t / 2 - lap, 0, t, 0);
    w.Line(t / 2 - lap, 0, t / 2 - lap, -rail);
    w.Line(t / 2, s.f2, t / 2, -s.f2);
    w.FaceLines(t, s.f2);
    FinishPlain(param, s, w);
}

void OutlineWindow1(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    const Sizes s = SizesOf(*param);
    Writer w(pen, out);
    w.FaceLines(s.t1, s.f2);
    FinishPlain(param, s, w);
}

void OutlineWindow2(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    const Sizes s = SizesOf(*param);
    Writer w(pen, out);
    w.Line(0, 0, s.t1, 0);
    w.FaceLines(s.t1, s.f2);
    FinishPlain(param, s, w);
}

void OutlineWindow3(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    const Sizes s = SizesOf(*param);
    Writer w(pen, out);
    w.Line(0, s.f2 / 10, s.t1, s.f2 / 10);
    w.Line(0, -s.f2 / 10, s.t1, -s.f2 / 10);
    w.FaceLines(s.t1, s.f2);
    FinishPlain(param, s, w);
}

// The record is changed too: the corners for each known kind, and the shift for the folding and
// single sliding doors. A caller that needs its record untouched passes a copy. For an unknown
// kind the outline is cleared and the record left alone.
bool BuildOutline(B_ARCOBJ* param, const H_FIG& pen, FittingOutline* out) {
    using Generator = void (*)(B_ARCOBJ*, const H_FIG&, FittingOutline*);
    // The position in this table is the kind number, so the order must match the kinds stored in
    // the records.
    static constexpr Generator kGenerators[kFittingKinds] = {
        OutlineDoor1,  OutlineDoor2,  OutlineSwing,  OutlineRotate,  OutlineOrito1,  OutlineOrito2,
        OutlineGateway, OutlineSlide0, OutlineSlide1, OutlineSlide2, OutlineSlide3,  OutlineSlide4,
        OutlineWindow0, OutlineWindow1, OutlineWindow2, OutlineWindow3,
    };
    const int kind = FittingKind(*param);
    if (kind >= kFittingKinds) {
        std::memset(out, 0, sizeof *out);
        return false;
    }
    kGenerators[kind](param, pen, out);
    return true;
}

// Left and right are the jambs' outer edges, not the opening's. With corners from -30 to 830 the
// middle base gives x = 400, and an offset of 50 moves it to 350. An unknown base returns false
// and leaves the point unwritten.
bool ReferencePoint(const B_ARCOBJ& param, DPT* point) {
    const double left = param.corners[0].x, right = param.corners[2].x;
    const double top = param.corners[0].y, bottom = param.corners[2].y;
    const int32_t base = param.base_point;
    double x = 0;
    switch (base) {
        case kBaseLeft: x = left; break;
        case kBaseMiddle: x = (left + right) / 2; break;
        case kBaseRight: x = right; break;
        default: return false;
    }
    point->x = x - param.offset;
    point->y = (top + bottom) / 2;
    return true;
}

}  // namespace fitting_outlines
