/*
 * Turns figure records into HP-GL-family command text, appended to a string the caller owns. The
 * constructor settles the dialect, the step and the sheet's limits, and the builders only read
 * them afterwards. Compound figures are reduced to simpler ones: a point symbol becomes strokes, a
 * circle or a filled dot, and an ellipse becomes a circle under a temporary scale. MH-GL gets dash
 * patterns as line types of its own, while for the other dialects the dashes are cut here into
 * separate strokes. The plotter keeps its pen between commands, so a width that SelectPen refuses
 * is drawn with the pen already in hand.
 */
#include "plotter_driver.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "homefiles/plotter_pen_file.h"
#include "math/pi.h"

namespace {

constexpr double kPi = korvo_math::kPiExact;
constexpr double kTurn = 2 * kPi;
constexpr double kChord = 0.003490658503988667;      // 0.2 degrees
constexpr double kShortestPiece = 0.0017453292519943335;  // 0.1 degrees

void Number(std::string& out, double value) {
    // The largest double has 309 digits before the point; with a sign, the point and six decimals
    // that makes 317 characters, so 400 hold every finite value.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    // If the conversion fails the range is empty and nothing is appended, rather than part of a
    // number.
    out.append(text, result.ec == std::errc() ? result.ptr : text);
}

void Pair(std::string& out, const char* command, double x, double y) {
    out += command;
    Number(out, x);
    out += ',';
    Number(out, y);
    out += ';';
}

// s and e brought into (-π, π], e past s; a whole circle as 0 to 2π.
void NormaliseAngles(double* s, double* e) {
    // Equal angles count as a full circle, not as an empty arc. The test has to come before the
    // reduction below, which would fold 0 and 2π onto the same angle.
    if (std::fabs(std::fabs(*s - *e) - kTurn) <= 0.001 || *s == *e) {
        *s = 0;
        *e = kTurn;
        return;
    }
    // fmod leaves a value strictly between -2π and 2π, so a single turn added or taken away is
    // enough to reach the range.
    for (double* a : {s, e}) {
        *a = std::fmod(*a, kTurn);
        if (*a > kPi) *a -= kTurn;
        if (*a <= -kPi) *a += kTurn;
    }
    // Makes the sweep positive, so arcs run counter-clockwise from s. For 90° to 270°, e is first
    // reduced to -90° and then raised to 270° again, a sweep of 180°.
    if (*s >= *e) *e += kTurn;
}

}  // namespace

// The match is byte for byte against full-width names, so the same name in half-width letters, or
// with a trailing blank, gives kUnknown.
CPlotterDriver::Dialect CPlotterDriver::DialectOf(const char* name) {
    struct Entry {
        const char* text;
        Dialect dialect;
    };
    static const Entry kEntries[] = {
        {"ＨＰ－ＧＬ", Dialect::kHpgl},          {"ＨＰ－ＧＬ／２（ａ）", Dialect::kHpgl2a},
        {"ＨＰ－ＧＬ／２（ｂ）", Dialect::kHpgl2b}, {"ＭＨ－ＧＬ", Dialect::kMhgl},
        {"ＭＨ－ＧＬ／２", Dialect::kMhgl2},       {"ＲＰ－ＧＬⅢ", Dialect::kRpgl3},
        {"ＥＰ－ＧＬ", Dialect::kEpgl},
    };
    for (const Entry& e : kEntries) {
        if (std::strcmp(name, e.text) == 0) return e.dialect;
    }
    return Dialect::kUnknown;
}

CPlotterDriver::CPlotterDriver(const PlotterSetup& setup)
    : setup_(setup), dialect_(DialectOf(setup.settings.hpgl_type)), step_(setup.settings.plotter_unit) {
    // Terminated where it is read: a record from the dialog always is.
    setup_.settings.hpgl_type[sizeof setup_.settings.hpgl_type - 1] = '\0';
    // Millimetres over the step give the sheet in plotter steps, the unit of the coordinates
    // Inside compares. A 420 mm width at a step of 0.025 mm is 16800 steps, which runs from -8400
    // to 8400 with a centre origin and from 0 to 16800 otherwise.
    const double w = setup.paper_width / step_, h = setup.paper_height / step_;
    if (std::strcmp(setup.settings.origin, plotter_settings::kOriginCentre) == 0) {
        x_min_ = -w / 2;
        x_max_ = w / 2;
        y_min_ = -h / 2;
        y_max_ = h / 2;
    } else {
        // Any origin but the centre is the lower left corner.
        x_max_ = w;
        y_max_ = h;
    }
}

int CPlotterDriver::PenSlotOfColor(int32_t colour) {
    return plotter_settings::ColourNumber(static_cast<COLORREF>(colour));
}

bool CPlotterDriver::Inside(const DPT& p) const {
    return p.x >= x_min_ && p.x <= x_max_ && p.y >= y_min_ && p.y <= y_max_;
}

// The builders here ignore the answer: after a refusal they go on and draw with whatever pen is
// loaded.
int CPlotterDriver::SelectPen(std::string& out, int width, int32_t colour) const {
    if (width > 5 || width < 0) return 0;
    if (width == 0) width = 1;
    const IO_PARA& s = setup_.settings;
    const bool by_colour = s.width_mode == plotter_settings::kFollowColour;
    const int slot = PenSlotOfColor(colour);
    int pen = 0;
    if (dialect_ == Dialect::kHpgl2a || dialect_ == Dialect::kMhgl2) {
        // These two dialects take the code itself as the pen number, while the others look it up
        // in the settings. Width 3 gives SP3 here, but the pen stored in line_pens[2] below. Slots
        // count from 0 and pens from 1, hence the added one.
        pen = by_colour ? slot + 1 : width;
    } else {
        pen = by_colour ? s.colour_pens[slot] : s.line_pens[width - 1];
    }
    out += "SP" + std::to_string(pen) + ";";
    return 1;
}

// Lengths go out in millimetres here, straight from the pattern table, unlike Pieces, which
// converts them to steps.
void CPlotterDriver::LineType(std::string& out, int kind) const {
    if (dialect_ != Dialect::kMhgl || kind == 0) {
        out += "LT;";
        return;
    }
    if (kind < 0 || kind > 12) {
        // No LT is sent for a kind outside the table, so the line type set last stays in force.
        // This also keeps the index below within the rows in use.
        out += ";";
        return;
    }
    const PlotterSetup::Pattern& p = setup_.patterns[kind];
    // Kinds 1 to 6 have a dash and a gap, and from 7 on the dot length is added. Kind 8 with dash
    // 10, gap 2 and dot 1 gives "LT-7,2,10.000000,2.000000,1.000000;".
    out += kind <= 6 ? "LT-7,1," : kind <= 9 ? "LT-7,2," : "LT-7,3,";
    Number(out, p.dash);
    out += ',';
    Number(out, p.gap);
    if (kind >= 7) {
        out += ',';
        Number(out, p.dot);
    }
    out += ';';
}

void CPlotterDriver::PenUp(std::string& out, const DPT& p) { Pair(out, "PU", p.x, p.y); }
void CPlotterDriver::PenDown(std::string& out, const DPT& p) { Pair(out, "PD", p.x, p.y); }

// The length is stored in the record even when the line is then refused. Writing the test as a
// negated comparison also turns away a length that is not a number.
int CPlotterDriver::PlotLine(std::string& out, LINE& line) const {
    line.length = std::hypot(line.x2 - line.x1, line.y2 - line.y1);
    if (!(line.length > 0)) return 0;
    if (dialect_ != Dialect::kMhgl) {
        PlotDashedLine(out, line);
        return 1;
    }
    // Lines are not clipped: one end off the sheet drops the whole line, before any command is
    // written.
    if (!Inside({line.x1, line.y1}) || !Inside({line.x2, line.y2})) return 0;
    SelectPen(out, line.header.line_width, line.header.colour);
    PenUp(out, {line.x1, line.y1});
    LineType(out, line.header.line_kind);
    PenDown(out, {line.x2, line.y2});
    return 1;
}

// Fills the dash lengths of one cycle in steps; the same gap follows each of them. Kind 7 with
// dash 10, gap 2 and dot 1 at a step of 0.025 gives 400 and 40 with a gap of 80, a cycle of 600.
// Callers draw solid when the answer is false.
bool CPlotterDriver::Pieces(int kind, double dashes[3], int* count, double* gap) const {
    if (kind < 1 || kind > 12) return false;
    const PlotterSetup::Pattern& p = setup_.patterns[kind];
    *gap = p.gap / step_;
    dashes[0] = p.dash / step_;
    dashes[1] = dashes[2] = p.dot / step_;
    *count = kind <= 6 ? 1 : kind <= 9 ? 2 : 3;
    // A pattern that adds up to nothing would never advance: solid.
    double sum = *gap * *count;
    for (int i = 0; i < *count; ++i) sum += dashes[i];
    // The finite test also catches values that come from a division by a zero step.
    return std::isfinite(sum) && sum > 0;
}

int CPlotterDriver::PlotDashedLine(std::string& out, const LINE& line) const {
    const double length = std::hypot(line.x2 - line.x1, line.y2 - line.y1);
    if (!(length > 0) || !Inside({line.x1, line.y1}) || !Inside({line.x2, line.y2})) return 0;
    SelectPen(out, line.header.line_width, line.header.colour);
    const int kind = line.header.line_kind;
    if (kind > 12) return 0;  // a kind no table row describes
    const double ux = (line.x2 - line.x1) / length, uy = (line.y2 - line.y1) / length;
    // A point t steps from the first end, along the unit vector. The dashes are measured this way
    // so that their length does not depend on the line's slope.
    auto at = [&](double t) { return DPT{line.x1 + t * ux, line.y1 + t * uy}; };
    double dashes[3];
    int count = 0;
    double gap = 0;
    if (kind == 0 || !Pieces(kind, dashes, &count, &gap)) {
        PenUp(out, {line.x1, line.y1});
        PenDown(out, {line.x2, line.y2});
        return 1;
    }
    double t = 0;
    // A line starts with a dash, and the last dash is cut at the end point. With dashes 400 and
    // 40, gap 80 and length 900, the strokes are 0 to 400, 480 to 520 and 600 to 900.
    for (int i = 0; t < length; i = (i + 1) % count) {
        double d = dashes[i];
        if (t + d > length) d = length - t;
        PenUp(out, at(t));
        PenDown(out, at(t + d));
        t += d + gap;
    }
    return 1;
}

int CPlotterDriver::PlotCircle(std::string& out, const CIRL& circle) const { return PlotArc(out, circle); }

// MH-GL draws dashed arcs by line type, so only the other dialects branch off to have the dashes
// cut.
int CPlotterDriver::PlotArc(std::string& out, const CIRL& circle) const {
    if (circle.header.line_kind != 0 && dialect_ != Dialect::kMhgl) return PlotDashedArc(out, circle);
    if (!(circle.radius > 0)) return 0;
    double s = circle.start, e = circle.end;
    NormaliseAngles(&s, &e);
    const double sweep = (e - s) * 180 / kPi;
    SelectPen(out, circle.header.line_width, circle.header.colour);
    // AA starts from the current pen position and is given only the centre and the sweep, so the
    // pen must already stand on the arc's start. The radius is never sent; it follows from this
    // move.
    PenUp(out, {circle.x + circle.radius * std::cos(s), circle.y + circle.radius * std::sin(s)});
    LineType(out, circle.header.line_kind);
    out += "PD;AA";
    Number(out, circle.x);
    out += ',';
    Number(out, circle.y);
    out += ',';
    Number(out, sweep);
    out += ",0.5;";
    return 1;
}

// Dashes are laid out by arc length: dividing a length in steps by the radius turns it into an
// angle.
int CPlotterDriver::PlotDashedArc(std::string& out, const CIRL& circle) const {
    const double r = circle.radius;
    if (!(r > 0)) return 0;
    SelectPen(out, circle.header.line_width, circle.header.colour);
    double s = circle.start, e = circle.end;
    NormaliseAngles(&s, &e);
    const double sweep = e - s;
    double dashes[3];
    int count = 0;
    double gap = 0;
    if (!Pieces(circle.header.line_kind, dashes, &count, &gap)) {
        // Solid: one piece over the whole sweep.
        count = 1;
        // A kind without a usable pattern, including one above 12, is drawn as a single dash of
        // the arc's full length.
        dashes[0] = sweep * r;
        gap = 0;
    } else if (count > 1) {
        // With two or three dashes to a cycle, these are cut to whole steps while the gap keeps
        // its fraction.
        for (int i = 0; i < count; ++i) dashes[i] = std::trunc(dashes[i]);
    }
    auto chords = [&](double from, double to) {
        DPT previous{};
        bool first = true;
        // Keeps a piece within one turn, so a dash longer than the circumference does not draw
        // over itself.
        const double last = std::min(to, from + kTurn);
        for (double a = from;; a += kChord) {
            // The final point is held to the piece's end, so the last chord may be shorter than
            // 0.2 degrees. A 90 degree piece takes about 450 chords.
            const double angle = std::min(a, last);
            DPT p{circle.x + r * std::cos(angle), circle.y};
            // The height comes from the circle's equation and its sign from the sine below. The
            // max keeps rounding near the leftmost and rightmost points from putting a negative
            // number under the root.
            const double root = std::sqrt(std::max(0.0, r * r - (p.x - circle.x) * (p.x - circle.x)));
            p.y = std::sin(angle) >= 0 ? circle.y + root : circle.y - root;
            if (p.y < circle.y - r || p.y > circle.y + r) p.y = circle.y;
            if (!first) {
                PenUp(out, previous);
                PenDown(out, p);
            }
            previous = p;
            first = false;
            if (angle >= last) break;
        }
    };
    double piece_end = s;
    double done = 0;
    // Unlike a line, an arc starts with a gap. With radius 1000, dash 400, gap 80 and a sweep of 1
    // radian, the pieces run from 0.08 to 0.48 and from 0.56 to 0.96; the third would start at
    // 1.04, past the end, and is dropped.
    for (int i = 0;; i = (i + 1) % count) {
        const double gap_angle = gap / r, dash_angle = dashes[i] / r;
        double from = piece_end + gap_angle;
        double to = from + dash_angle;
        done += gap_angle + dash_angle;
        const bool last = done >= sweep;
        if (last) to -= done - sweep;
        // Only the last piece can be left out: after its cut it may be empty, reversed or too
        // short to be worth a stroke.
        if (!last || (from < to && to - from >= kShortestPiece)) chords(from, to);
        if (last) break;
        piece_end = to;
    }
    return 1;
}

// The plotter draws a circle in user units while IP and SC stretch those units unequally, which
// makes the ellipse. The axes are full lengths, so half of them serve as radii.
int CPlotterDriver::PlotEllipse(std::string& out, const DAEN& ellipse) const {
    double a = ellipse.axis_x, b = ellipse.axis_y;
    if (!(a > 0) || !(b > 0)) return 0;
    double start = ellipse.start, end = ellipse.end;
    // At a quarter turn the ellipse is the upright one with its axes exchanged. The arc's angles
    // move by the tilt so that they still mark the same part of the curve.
    if (std::fabs(std::sin(ellipse.tilt)) == 1) {
        std::swap(a, b);
        start += ellipse.tilt;
        end += ellipse.tilt;
    }
    SelectPen(out, ellipse.header.line_width, ellipse.header.colour);
    const double m = std::max(a, b);
    const double cx = ellipse.x, cy = ellipse.y;
    out += "IP";
    Number(out, cx - m / 2);
    out += ',';
    Number(out, cy - m / 2);
    out += ',';
    Number(out, cx + m / 2);
    out += ',';
    Number(out, cy + m / 2);
    out += ';';
    // With a = 200 and b = 100, IP spans 200 steps both ways, while SC spans 200 units in x and
    // 400 in y. A radius of 100 units then covers 100 steps across but 50 up, which are the half
    // axes wanted.
    const double fx = a > b ? a / 2 : b * (b / a) / 2;
    const double fy = b > a ? b / 2 : a * (a / b) / 2;
    out += "SC";
    Number(out, static_cast<float>(cx - fx));
    out += ',';
    Number(out, static_cast<float>(cx + fx));
    out += ',';
    Number(out, static_cast<float>(cy - fy));
    out += ',';
    Number(out, static_cast<float>(cy + fy));
    out += ';';
    CIRL circle{};
    circle.header = ellipse.header;
    // Outside MH-GL an ellipse is solid: clearing the kind keeps PlotArc on its single AA command
    // and away from the dash cutting.
    if (dialect_ != Dialect::kMhgl) circle.header.line_kind = 0;
    circle.x = cx;
    circle.y = cy;
    circle.start = start;
    circle.end = end;
    circle.radius = m / 2;
    PlotCircle(out, circle);
    // SC without numbers ends the scaling, so that later figures are again read in plotter steps.
    out += "SC";
    return 1;
}

// Only the centre is tested, so a dot near the edge may reach past it. WG fills about the current
// position, which is why the pen moves to the centre first.
int CPlotterDriver::PlotFilledDot(std::string& out, const DPT& centre, double radius) const {
    if (!(radius > 0) || !Inside(centre)) return 0;
    out += "SP1;FT,1,0,0;";
    PenUp(out, centre);
    out += "WG";
    Number(out, radius);
    out += ",0,360,1;";
    return 1;
}

// The record's line kind holds the symbol's shape here. h is half the symbol's size, and c is its
// diagonal share, so slanted strokes come out as long as upright ones: size 10 gives h = 5 and c
// of about 3.54.
int CPlotterDriver::PlotPoint(std::string& out, const PTDT& point) const {
    const double x = point.x, y = point.y, h = point.size / 2;
    const double c = std::cos(kPi / 4) * h;
    const double turn = -point.angle;
    const double ct = std::cos(turn), st = std::sin(turn);
    auto turned = [&](double px, double py) {
        const double dx = px - x, dy = py - y;
        return DPT{x + dx * ct - dy * st, y + dx * st + dy * ct};
    };
    auto stroke = [&](double x1, double y1, double x2, double y2) {
        LINE line{};
        line.header = point.header;
        // The copied header still holds the shape code, which PlotLine would take for a dash
        // pattern.
        line.header.line_kind = 0;
        const DPT a = turned(x1, y1), b = turned(x2, y2);
        line.x1 = a.x;
        line.y1 = a.y;
        line.x2 = b.x;
        line.y2 = b.y;
        PlotLine(out, line);
    };
    switch (point.header.line_kind) {
        case kPointAsterisk:
            stroke(x - h, y, x + h, y);
            stroke(x - c, y + c, x + c, y - c);
            stroke(x, y - h, x, y + h);
            stroke(x - c, y - c, x + c, y + c);
            return 1;
        case kPointCircle: {
            CIRL circle{};
            circle.header = point.header;
            circle.header.group = 0;
            circle.header.line_kind = 0;
            circle.x = x;
            circle.y = y;
            circle.radius = h;
            circle.start = 0;
            circle.end = kTurn;
            return PlotCircle(out, circle);
        }
        case kPointDot: return PlotFilledDot(out, {x, y}, h);
        case kPointPlus:
            stroke(x, y + h, x, y - h);
            stroke(x - h, y, x + h, y);
            return 1;
        case kPointSquare:
            stroke(x - h, y - h, x + h, y - h);
            stroke(x + h, y - h, x + h, y + h);
            stroke(x + h, y + h, x - h, y + h);
            stroke(x - h, y + h, x - h, y - h);
            return 1;
        case kPointTriangle:
            stroke(x - h, y - h, x + h, y - h);
            stroke(x - h, y - h, x, y + h);
            stroke(x + h, y - h, x, y + h);
            return 1;
        case kPointCross:
            stroke(x - c, y + c, x + c, y - c);
            stroke(x - c, y - c, x + c, y + c);
            return 1;
        default: return 0;
    }
}

int CPlotterDriver::FillPolygon(std::string& out, const DPT* points, int count) {
    if (points == nullptr || count < 1) return 0;
    // IN sets the plotter back to its defaults, so the pen has to be chosen after it.
    out += "IN;SP1;";
    Pair(out, "PA", points[0].x, points[0].y);
    out += "PM0;";
    for (int i = 1; i < count; ++i) {
        out += "PD";
        Number(out, points[i].x);
        out += ',';
        Number(out, points[i].y);
        out += i + 1 < count ? ',' : ';';
    }
    // PM1 closes the outline, so the last point need not repeat the first. FP can fill only once
    // PM2 has ended the polygon.
    out += "PM1;PM2;FP;";
    return 1;
}
