/*
 * Recomputes a finished dimension record when its settings change or its line or text is moved.
 * Rebuild picks a rebuilder by kind; each one measures again from the geometry kept in the record,
 * fits the first text to the new value, has the measure list make the heads and stores them beside
 * the kind's own figures. The rebuilders and FixLinearLines work on a copy and assign it to the
 * record last, so a false return leaves the record as it was. DragLinearLines, SlideText and
 * LeaderText only return figures; FixLinearLines stores what DragLinearLines worked out.
 */
#include "dimension/dim_change_build.h"

#include <cmath>
#include <cstring>

#include "dimension/dim_build_common.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "measureset/measureset.h"
#include "records/text_item.h"
#include "shared/command_shared.h"
#include "math/pi.h"

namespace dim_change_build {

namespace {

using dim_build_common::Moved;
using dim_build_common::Through;

constexpr double kPi = korvo_math::kPiExact;
constexpr char kDiameterSign[] = "φ";
constexpr char kDegreeSign[] = "°";

// Through gives a line with a zeroed header, so a line made by it has to take group, layer and
// colour from an existing figure here before it goes into a record.
LINE WithHeader(LINE line, const H_FIG& header) {
    line.header = header;
    return line;
}

DPT Mid(const DPT& a, const DPT& b) { return DPT{(a.x + b.x) / 2, (a.y + b.y) / 2}; }
DPT Start(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT End(const LINE& l) { return DPT{l.x2, l.y2}; }
double Distance(const DPT& a, const DPT& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The second end of the line GetVerticalLine draws from `p` is the foot on `on`. Its result is not
// checked, so callers that may hold a line of no length rule it out first, as RebuildLinear does.
DPT Foot(const DPT& p, const LINE& on) {
    LINE perpendicular{};
    GetVerticalLine(&p, &on, &perpendicular);
    return DPT{perpendicular.x2, perpendicular.y2};
}

bool Finite(const DPT& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The lengths of the head in order, as pointers into the packed record.
template <class F>
void ForLengths(MEASURE* m, F f) {
    // The values go through aligned locals because a double& cannot be bound to a member of a
    // packed record. The write-back below must keep the same order as this list.
    double v[7] = {m->gap, m->overshoot, m->arrow_size, m->ext_len1, m->ext_len2, m->text_height, m->text_width};
    for (double& x : v) f(x);
    m->gap = v[0];
    m->overshoot = v[1];
    m->arrow_size = v[2];
    m->ext_len1 = v[3];
    m->ext_len2 = v[4];
    m->text_height = v[5];
    m->text_width = v[6];
}

// Strictly less, so that at least one zero byte is left after the text to end it.
bool FitsItem(const std::string& text) { return text.size() < static_cast<size_t>(kTextItemBytes); }

// The arrowheads' figures of `a` written into the record from line slot
// `first_line` and circle slot `first_circle`, after `lines_before` and
// `circles_before` of the kind's own figures, with the kind's header.
// False when they would not fit.
bool FitsArrow(const ARROW& a, int own_lines, int own_circles) {
    // Negative counts are refused too, because PutArrow loops over the counts and narrows them to
    // a byte unchecked. The own figures take part of the room: with 4 own lines, at most
    // kMeasureLines - 4 head lines pass.
    return a.point_count >= 0 && a.line_count >= 0 && a.circle_count >= 0 && a.point_count <= kMeasurePoints &&
           a.line_count + own_lines <= kMeasureLines && a.circle_count + own_circles <= kMeasureCircles;
}

// Call it only after FitsArrow has passed for the same slots. It sets the point count but not the
// line and circle counts, which depend on the kind's own figures and are left to the caller.
void PutArrow(const ARROW& a, const H_FIG& header, bool dot_points, int first_line, int first_circle, MEASURE* m) {
    // Points belong to the heads alone, so the whole array is emptied; lines and circles are
    // shared with the kind's own figures and are cleared by the caller through ClearFrom.
    std::memset(m->points, 0, sizeof m->points);
    for (int k = 0; k < a.point_count; ++k) {
        PTDT p = a.points[k];
        p.header = header;
        if (dot_points) p.header.line_kind = kPointDot;
        m->points[k] = p;
    }
    for (int k = 0; k < a.line_count; ++k) {
        LINE l = a.lines[k];
        l.header = header;
        m->lines[first_line + k] = l;
    }
    for (int k = 0; k < a.circle_count; ++k) {
        CIRL c = a.circles[k];
        c.header = header;
        m->circles[first_circle + k] = c;
    }
    m->end_scale1 = a.scale1;
    m->end_scale2 = a.scale2;
    m->point_count = static_cast<uint8_t>(a.point_count);
}

// Kinds, directions and size come from the record, so changed settings must be in it before the
// heads are asked for. Without `second_head` the second kind and direction stay 0.
ARROW ArrowRequest(const MEASURE& m, const DPT& tip1, const DPT& tip2, bool second_head) {
    ARROW a{};
    a.kind1 = m.arrow_kind1;
    a.dir1 = m.arrow_dir1;
    if (second_head) {
        a.kind2 = m.arrow_kind2;
        a.dir2 = m.arrow_dir2;
    }
    a.size = m.arrow_size;
    a.tip1 = tip1;
    a.tip2 = tip2;
    return a;
}

// New heads may need fewer slots than the old ones. Zeroing the rest keeps old figures from
// lingering behind the new count, and an all-zero slot is what dim_build_common::Blank takes as
// unused.
void ClearFrom(LINE* lines, int from) {
    for (int k = from; k < kMeasureLines; ++k) lines[k] = LINE{};
}
void ClearFrom(CIRL* circles, int from) {
    for (int k = from; k < kMeasureCircles; ++k) circles[k] = CIRL{};
}

// The value text of the angle and arc kinds carries no spacing and no
// slant: the rebuilt text is written whole over its first 120 bytes.
void PlainSpacing(TEXT* t) {
    t->spacing = 0;
    t->slant = 0;
}

// A linear record's heads made anew between `tip1` and `tip2` after its
// four own lines, in `header`; false, the record untouched, when the list
// cannot make them or they do not fit.
bool PutLinearHeads(const DPT& tip1, const DPT& tip2, const H_FIG& header, MEASURE* r) {
    ARROW a = ArrowRequest(*r, tip1, tip2, true);
    if (CMeasureList().MakeArrow(&a) != 1 || !FitsArrow(a, 4, 0)) return false;
    ClearFrom(r->lines, 4);
    ClearFrom(r->circles, 0);
    PutArrow(a, header, true, 4, 0, r);
    r->line_count = static_cast<uint8_t>(a.line_count + 4);
    r->circle_count = static_cast<uint8_t>(a.circle_count);
    return true;
}

// The arc's value: its angle in degrees or its length.
bool CurvedRebuild(MEASURE* m, int decimals, bool arc_length) {
    // Shared by the angle and arc-length kinds, which lay out their slots differently. The angle
    // keeps two own lines in slots 0 and 1 and its arc in circle 0, with the heads after them; the
    // arc length has the heads first, then two extension lines, and its arc as the last circle.
    MEASURE r = *m;
    // With 6 lines stored, the extension lines are in slots 4 and 5. A count below 2 gives a
    // negative index, which the next check refuses.
    const int own_lines = arc_length ? r.line_count - 2 : 0;  // where the 507's extension lines start
    const int arc_slot = arc_length ? r.circle_count - 1 : 0;
    if (r.text_count < 1 || (arc_length && (own_lines < 0 || own_lines + 2 > kMeasureLines || arc_slot < 0 ||
                                            arc_slot >= kMeasureCircles))) {
        return false;
    }
    const CIRL arc = r.circles[arc_slot];
    // Written as a negated comparison so that a NaN radius is refused as well.
    if (!(arc.radius > 0) || !std::isfinite(arc.radius)) return false;
    DPT s{}, e{};
    GetCircleSpt(&arc, &s);
    GetCircleEpt(&arc, &e);
    const DPT c{arc.x, arc.y};

    std::string value;
    if (arc_length) {
        if (!dimension_build::ValueText(GetCircumference(&arc), decimals, r.comma_flag == 1, &value)) return false;
    } else {
        // The arc runs counter-clockwise from its start to its end, so that
        // sweep is the angle, also past half a turn.
        double v = arc.end - arc.start;
        // Brings the sweep into one turn. An arc from 350 to 10 degrees gives -340; the floor is
        // -1, so a whole turn is added and 20 remains.
        v -= 2 * kPi * std::floor(v / (2 * kPi));
        // Equal start and end mean a full circle, which would otherwise read as 0 degrees. The
        // margin on both sides catches sweeps that rounding left just above zero or just below a
        // turn.
        if (v < 1e-9 || 2 * kPi - v < 1e-9) v = 2 * kPi;
        v = v * 180 / kPi;
        if (!dimension_build::ValueText(v, decimals, false, &value)) return false;
        value += kDegreeSign;
    }
    DPT centre{};
    TEXT text = r.texts[0];
    if (!ResizeBox(&text, r.text_height, r.text_width, value, &centre)) return false;
    PlainSpacing(&text);

    ARROW a = ArrowRequest(r, s, e, true);
    // MakeArrow2 gets the dimension arc itself in circle slot 0, beside the two tips at its ends.
    a.circles[0] = arc;
    if (CMeasureList().MakeArrow2(&a) != 1) return false;
    if (!FitsArrow(a, 2, 1)) return false;

    r.texts[0] = text;
    if (arc_length) {
        // The arc-length dimension keeps its own order: the heads' lines,
        // its two extension lines, the heads' circles, its arc.
        LINE ext[2] = {r.lines[own_lines], r.lines[own_lines + 1]};
        const DPT ends[2] = {s, e};
        // The first definition point lies on the measured circle, so its distance from the centre
        // is the radius where the extension lines begin.
        const double base_radius = Distance(c, r.def_points[0]);
        const uint8_t on[2] = {r.show_ext1, r.show_ext2};
        for (int k = 0; k < 2; ++k) {
            const H_FIG header = ext[k].header;
            if (on[k] != 1) {
                // A hidden extension line keeps its slot and its header but has no geometry, so
                // the slot order and the count of two own lines still hold.
                ext[k] = LINE{};
            } else if (base_radius > 0 && std::isfinite(base_radius)) {
                const double angle = std::atan2(ends[k].y - c.y, ends[k].x - c.x);
                // Runs along the radius through the arc's end: base radius 100, gap 2, arc radius
                // 130 and overshoot 3 give a line from 102 to 133 off the centre. With an unusable
                // base radius the old line stays.
                ext[k] = Through(Moved(c, angle, base_radius + r.gap), Moved(c, angle, arc.radius + r.overshoot));
            }
            ext[k].header = header;
        }
        ClearFrom(r.lines, 0);
        ClearFrom(r.circles, 0);
        PutArrow(a, arc.header, false, 0, 0, &r);
        r.lines[a.line_count] = ext[0];
        r.lines[a.line_count + 1] = ext[1];
        r.circles[a.circle_count] = arc;
    } else {
        // The two own lines and the arc in circle 0 are left in place; only the heads behind them
        // are replaced.
        ClearFrom(r.lines, 2);
        ClearFrom(r.circles, 1);
        PutArrow(a, arc.header, false, 2, 1, &r);
    }
    r.line_count = static_cast<uint8_t>(a.line_count + 2);
    r.circle_count = static_cast<uint8_t>(a.circle_count + 1);
    *m = r;
    return true;
}

}  // namespace

void MultiplyLengths(MEASURE* m, double factor) {
    ForLengths(m, [factor](double& x) { x *= factor; });
}

// All seven lengths change or none does: a quotient that overflows leaves the record as it was.
bool DivideLengths(MEASURE* m, double scale) {
    if (scale == 0 || !std::isfinite(scale)) return false;
    MEASURE r = *m;
    bool finite = true;
    ForLengths(&r, [scale, &finite](double& x) {
        x /= scale;
        finite = finite && std::isfinite(x);
    });
    if (!finite) return false;
    *m = r;
    return true;
}

// Takes the x scale of the group the first text belongs to. A missing group record, or a scale of
// zero or not finite, gives false with `scale` unset, so the result can be used as a divisor.
bool TextGroupScale(const MEASURE& m, double* scale) {
    const TEXT& t = m.texts[0];
    const int16_t group = t.header.group;
    const GROUP_REC* g = command_shared::GroupRecord(group);
    if (g == nullptr) return false;
    const double s = g->scale_x;
    if (s == 0 || !std::isfinite(s)) return false;
    *scale = s;
    return true;
}

// The block is laid over the start of the record, so both types must begin with the same layout.
// The record's kind is put back afterwards, because Rebuild chooses by it.
void TakeBlock(const B_MEASURE& block, MEASURE* m) {
    const int16_t kind = m->kind;
    std::memcpy(m, &block, sizeof block);
    m->kind = kind;
}

// Gives the text a new value, height and width while its lower edge stays on the same line and its
// middle stays put along the text. On false neither `t` nor `centre` is written.
bool ResizeBox(TEXT* t, double h1, double w, const std::string& s, DPT* centre) {
    if (!FitsItem(s) || !std::isfinite(h1) || !std::isfinite(w)) return false;
    const double a = t->angle, h0 = t->height;
    const DPT old_centre = Mid(t->c1, t->c3);
    const auto n = static_cast<double>(str_length(reinterpret_cast<const unsigned char*>(s.c_str())));
    const double down = a - kPi / 2;
    TEXT r = *t;
    r.height = h1;
    r.width = w;
    // The box is first built from the old c1, then shifted as a whole. Its length is the
    // str_length count times the width: 5 at width 3 gives 15.
    r.c2 = Moved(r.c1, a, n * w);
    r.c3 = Moved(r.c2, down, h1);
    r.c4 = Moved(r.c1, down, h1);
    // Moving the centre by half the height difference holds the lower edge. From height 4 to 2 the
    // centre goes down 1, and 1 plus the new half height 1 equals the old half height 2.
    const DPT wanted = Moved(old_centre, down, (h0 - h1) / 2);
    const DPT now = Mid(r.c1, r.c3);
    const double dx = wanted.x - now.x, dy = wanted.y - now.y;
    for (DPT* c : {&r.c1, &r.c2, &r.c3, &r.c4}) {
        c->x += dx;
        c->y += dy;
    }
    if (!Finite(r.c1) || !Finite(r.c3)) return false;
    std::memset(r.text, 0, sizeof r.text);
    std::memcpy(r.text, s.data(), s.size());
    *t = r;
    *centre = wanted;
    return true;
}

// The value is the distance between the first two definition points; a leader gets it without a
// sign in front. The two own lines in slots 0 and 1 are not changed.
bool RebuildRadial(MEASURE* m, int decimals) {
    MEASURE r = *m;
    if (r.text_count < 1) return false;
    const DPT p0 = r.def_points[0], p1 = r.def_points[1];
    std::string value;
    if (!dimension_build::ValueText(Distance(p0, p1), decimals, r.comma_flag == 1, &value)) return false;
    if (r.kind == kRadius) value = "R" + value;
    if (r.kind == kDiameter) value = kDiameterSign + value;
    DPT centre{};
    if (!ResizeBox(&r.texts[0], r.text_height, r.text_width, value, &centre)) return false;
    r.def_points[4] = centre;

    // The first tip is the second definition point. A radius asks for that head only, the other
    // kinds for both.
    ARROW a = ArrowRequest(r, p1, p0, r.kind != kRadius);
    if (CMeasureList().MakeArrow(&a) != 1 || !FitsArrow(a, 2, 0)) return false;
    ClearFrom(r.lines, 2);
    ClearFrom(r.circles, 0);
    PutArrow(a, r.lines[0].header, false, 2, 0, &r);
    r.line_count = static_cast<uint8_t>(a.line_count + 2);
    r.circle_count = static_cast<uint8_t>(a.circle_count);
    *m = r;
    return true;
}

bool RebuildAngle(MEASURE* m, int decimals) { return CurvedRebuild(m, decimals, false); }
bool RebuildArc(MEASURE* m, int decimals) { return CurvedRebuild(m, decimals, true); }

// Lays the dimension line anew at gap plus ext_len1 from the measured points, on the side where it
// was. Line slots are fixed: 0 the dimension line, 1 and 2 the extension lines, 3 the line under
// the text, heads from 4.
bool RebuildLinear(MEASURE* m, int decimals) {
    MEASURE r = *m;
    if (r.text_count < 1) return false;
    const DPT p0 = r.def_points[0], p1 = r.def_points[1];
    const DPT d2 = r.def_points[2], d3 = r.def_points[3];
    if (Distance(d2, d3) == 0 || !Finite(d2) || !Finite(d3)) return false;
    // Kept now because slot 3 is overwritten before the text's shift is worked out from it.
    const LINE old_under = r.lines[3];
    const LINE old_line = Through(d2, d3);

    // Which side of the measured points the old line lies on: the probe
    // toward it comes nearer. A gap of 0 still needs a probe length.
    double s = d2.x == d3.x ? kPi / 2 : std::atan((d3.y - d2.y) / (d3.x - d2.x));
    const double probe = r.gap > 0 ? r.gap : 1;
    const DPT minus = Moved(p0, s - kPi / 2, probe), plus = Moved(p0, s + kPi / 2, probe);
    // From here `s` points from the measured points to the line. With p0 at (0,0), the old line at
    // y = 10 and gap 2, the probes at y = -2 and y = 2 are 12 and 8 away, so `s` becomes a quarter
    // turn up.
    s = Distance(minus, Foot(minus, old_line)) >= Distance(plus, Foot(plus, old_line)) ? s + kPi / 2 : s - kPi / 2;

    const double l = r.gap + r.ext_len1;
    const DPT n2 = Moved(p0, s, l);
    DPT n3 = Moved(p1, s, l);
    // Keeps the line level when the measured points are not. For (0,0) and (50,5) with l = 10
    // upward, n2 is (0,10) and n3 (50,10), so the value is 50 and not the slanted distance.
    if (r.kind == kHorizontal) n3 = DPT{p1.x + l * std::cos(s), n2.y};
    if (r.kind == kVertical) n3 = DPT{n2.x, p1.y + l * std::sin(s)};
    if (Distance(n2, n3) == 0) return false;

    const H_FIG header = r.lines[0].header;
    // The extension lines run from the measured points across the line's
    // direction toward the new line.
    const LINE ext1 = dimension_build::ExtensionLine(p0, n2, s - kPi / 2, r.gap, r.overshoot);
    const LINE ext2 = dimension_build::ExtensionLine(p1, n3, s - kPi / 2, r.gap, r.overshoot);
    const LINE dim = WithHeader(Through(n2, n3), header);
    r.def_points[2] = n2;
    r.def_points[3] = n3;
    r.lines[0] = dim;
    r.lines[1] = r.show_ext1 == 1 ? WithHeader(ext1, header) : LINE{};
    r.lines[2] = r.show_ext2 == 1 ? WithHeader(ext2, header) : LINE{};
    r.lines[3] = dim;

    // The text moves as far as the middle of its line does, keeping its offset from it. This comes
    // before ResizeBox, which holds the lower edge where it finds it.
    const DPT old_mid = Mid(Start(old_under), End(old_under)), new_mid = Mid(n2, n3);
    TEXT& t = r.texts[0];
    for (DPT* c : {&t.c1, &t.c2, &t.c3, &t.c4}) {
        c->x += new_mid.x - old_mid.x;
        c->y += new_mid.y - old_mid.y;
    }
    std::string value;
    if (!dimension_build::ValueText(dim.length, decimals, r.comma_flag == 1, &value)) return false;
    DPT centre{};
    if (!ResizeBox(&t, r.text_height, r.text_width, value, &centre)) return false;
    r.def_points[4] = centre;

    if (!PutLinearHeads(n2, n3, header, &r)) return false;
    *m = r;
    return true;
}

bool Rebuild(MEASURE* m, int decimals) {
    switch (m->kind) {
        case kAligned:
        case kHorizontal:
        case kVertical: return RebuildLinear(m, decimals);
        case kRadius:
        case kLeader:
        case kDiameter: return RebuildRadial(m, decimals);
        case kAngle: return RebuildAngle(m, decimals);
        case kArc: return RebuildArc(m, decimals);
        default: return false;
    }
}

// Works out the three lines for a cursor position without changing the record.
LinearLines DragLinearLines(const MEASURE& m, const DPT& cursor) {
    const DPT p0 = m.def_points[0], p1 = m.def_points[1];
    LinearLines out{};
    DPT a = p0, b = p1;
    switch (m.kind) {
        case kHorizontal: a = DPT{p0.x, cursor.y}; b = DPT{p1.x, cursor.y}; break;
        case kVertical: a = DPT{cursor.x, p0.y}; b = DPT{cursor.x, p1.y}; break;
        default: {
            // The cursor's offset from the measured points' line; with the
            // points on one spot, from the old dimension line.
            LINE measuring = Through(p0, p1);
            if (measuring.length == 0) measuring = Through(m.def_points[2], m.def_points[3]);
            const DPT f = Foot(cursor, measuring);
            const double d = Distance(cursor, f), theta = std::atan2(cursor.y - f.y, cursor.x - f.x);
            // Both ends move by the cursor's offset at right angles: points (0,0) and (40,0) with
            // the cursor at (10,15) give a line from (0,15) to (40,15).
            a = Moved(p0, theta, d);
            b = Moved(p1, theta, d);
        }
    }
    const H_FIG header = m.lines[0].header;
    out.dimension = WithHeader(Through(a, b), header);
    const double angle = out.dimension.angle;
    out.ext1 = m.show_ext1 == 1 ? WithHeader(dimension_build::ExtensionLine(p0, a, angle, m.gap, m.overshoot), header)
                                : LINE{};
    out.ext2 = m.show_ext2 == 1 ? WithHeader(dimension_build::ExtensionLine(p1, b, angle, m.gap, m.overshoot), header)
                                : LINE{};
    return out;
}

// Stores the dragged lines and makes new heads for them. Slot 3 goes back to the full dimension
// line; the text and def_points[4] are not touched.
bool FixLinearLines(const LinearLines& lines, MEASURE* m) {
    MEASURE r = *m;
    // Happens when both ends fall on one spot, as with an aligned dimension whose measured points
    // coincide.
    if (lines.dimension.length == 0) return false;
    const H_FIG header = r.lines[0].header;
    r.lines[0] = WithHeader(lines.dimension, header);
    r.lines[3] = r.lines[0];
    r.lines[1] = lines.ext1;
    r.lines[2] = lines.ext2;
    r.def_points[2] = Start(lines.dimension);
    r.def_points[3] = End(lines.dimension);
    if (!PutLinearHeads(r.def_points[3], r.def_points[2], header, &r)) return false;
    *m = r;
    return true;
}

PlacedText SlideText(const TEXT& box, const LINE& along, const DPT& from, const DPT& to, const DPT& cursor) {
    PlacedText out{box, WithHeader(Through(from, to), along.header)};
    const DPT f1 = Foot(cursor, along), f2 = Foot(Mid(box.c1, box.c3), along);
    // Within half the text's length the text stays where it was, over the full line. A text 20
    // long centred at 50 does not move for a cursor at 55, since 5 is not more than 10.
    if (Distance(f1, f2) <= Distance(box.c1, box.c2) / 2) return out;
    for (DPT* c : {&out.box.c1, &out.box.c2, &out.box.c3, &out.box.c4}) {
        c->x += f1.x - f2.x;
        c->y += f1.y - f2.y;
    }
    const DPT mid = Mid(from, to);
    const DPT far = Distance(out.box.c1, mid) >= Distance(out.box.c2, mid) ? out.box.c1 : out.box.c2;
    const DPT g = Foot(far, out.under);
    // The line under the text runs from the nearer end to the text's outer corner. On a line from
    // 0 to 100, a text 20 long moved to 130 covers 120 to 140, so the line goes from 100 to 140.
    const DPT near_end = Distance(from, g) <= Distance(to, g) ? from : to;
    out.under = WithHeader(Through(near_end, g), along.header);
    return out;
}

// Unlike SlideText, the text follows the cursor along the leader at once, with no range in which
// it stays.
PlacedText LeaderText(const TEXT& box, const LINE& leader, const DPT& start, const DPT& end, const DPT& cursor) {
    PlacedText out{box, LINE{}};
    const DPT f1 = Foot(cursor, leader), f2 = Foot(Mid(box.c1, box.c3), leader);
    for (DPT* c : {&out.box.c1, &out.box.c2, &out.box.c3, &out.box.c4}) {
        c->x += f1.x - f2.x;
        c->y += f1.y - f2.y;
    }
    const DPT mid = Mid(start, end);
    const DPT far = Distance(out.box.c1, mid) >= Distance(out.box.c2, mid) ? out.box.c1 : out.box.c2;
    const DPT g = Foot(far, Through(start, end));
    const LINE run = Through(start, g);
    // Starts a quarter of the run behind `start`: with the outer corner's foot 40 away, the line
    // goes from -10 to 40.
    out.under = WithHeader(Through(Moved(start, run.angle, -run.length / 4), g), leader.header);
    return out;
}

}  // namespace dim_change_build
