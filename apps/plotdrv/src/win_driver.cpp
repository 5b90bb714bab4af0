/*
 * Prints a job's figures, already brought to paper coordinates, through a Windows device context
 * whose logical unit follows from the chosen precision. Compound figures are broken down into a
 * few primitives for lines, arcs, points, words and fills; these add the sheet shift tx_, ty_
 * themselves, so whatever is handed down to them must still be unshifted. The constructor sets the
 * map mode, makes the shared pens and brushes and starts the document and its page; End or Abort
 * finishes the job and drops target_. With target_ null the figure methods draw nothing and return
 * 0. Line types, fonts and group rates are looked up while a figure is drawn, so they must be
 * filled in before the first one.
 */
#include "win_driver.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "zeminfo/font_style.h"
#include "math/pi.h"

namespace {

// Each precision's map mode and the millimetres of its logical unit.
struct Mapping {
    // The key: it must equal the settings' precision text character for character.
    const char* precision;
    double unit;  // mm
    int mode;
};
// In all four map modes y grows upward, which the sign of ty_ and the text and picture placing
// rely on. A mode with y downward could not simply be added here.
constexpr Mapping kMappings[] = {
    {"0.1 mm", 0.1, MM_LOMETRIC},
    {"0.01 mm", 0.01, MM_HIMETRIC},
    {"0.01 inch", 0.254, MM_LOENGLISH},
    {"0.001 inch", 0.0254, MM_HIENGLISH},
};

// An unknown text gives null. The constructor then leaves unit_ at 0 and the map mode untouched,
// and Pattern reports each line as solid.
const Mapping* MappingOf(const char* precision) {
    for (const Mapping& m : kMappings) {
        if (std::strcmp(precision, m.precision) == 0) return &m;
    }
    return nullptr;
}

// The tables made once a process: pens of widths 1-10 (logical units) and a
// brush for each standard colour.
struct Tables {
    // Indexed by colour, then by width less one: a pen three units wide is at index 2.
    CPen pens[CWinDriver::kStandardColours][10];
    CBrush brushes[CWinDriver::kStandardColours];
    // 0 until MakeTables has run, then 1; TablesMade reports it.
    int made = 0;
};

// The static is built on first use and shared by all drivers of the process, so a pen or brush
// taken from it must not be deleted or changed by the one that selects it.
Tables& ProcessTables() {
    static Tables tables;
    return tables;
}

// Called by each constructor, but past the first call the flag ends it at once, so later jobs
// reuse the same pens and brushes.
void MakeTables() {
    Tables& t = ProcessTables();
    if (t.made > 0) return;
    for (int c = 0; c < CWinDriver::kStandardColours; ++c) {
        for (int w = 0; w < 10; ++w) t.pens[c][w].CreatePen(PS_SOLID, w + 1, CWinDriver::kStandardColour[c]);
        t.brushes[c].CreateSolidBrush(CWinDriver::kStandardColour[c]);
    }
    t.made = 1;
}

// Looks for an exact match; a colour one step off a standard one gives -1, and the caller then
// makes a pen or brush of its own.
int StandardIndex(COLORREF colour) {
    for (int c = 0; c < CWinDriver::kStandardColours; ++c) {
        if (CWinDriver::kStandardColour[c] == colour) return c;
    }
    return -1;
}

}  // namespace

// A COLORREF holds blue, green and red from the high byte down, so 0x0000FF is red and 0xFF0000 is
// blue. Black must stay first: the black scheme takes row 0 of the pens and brushes without
// looking the colour up.
const COLORREF CWinDriver::kStandardColour[kStandardColours] = {
    0x000000, 0x0000FF, 0x0080FF, 0x00FF00, 0x00FFFF, 0x4080C0, 0x8000C0, 0x808080,
    0x80C080, 0xC0C0C0, 0xFF0000, 0xFF00FF, 0xFF4080, 0xFF8000, 0xFFFF00, 0xFFFFFF,
};

// Gives the millimetres of one logical unit, or 0 for an unknown precision, so a caller that
// divides by the result has to test it first.
double CWinDriver::UnitOf(const char* precision) {
    const Mapping* m = MappingOf(precision);
    return m != nullptr ? m->unit : 0;
}

int CWinDriver::TablesMade() { return ProcessTables().made; }

// The order matters: the unit is needed for the shift, and the map mode is set before the page
// starts. An empty setup, or one that returns no target, leaves target_ null, and the driver then
// lives on without drawing.
CWinDriver::CWinDriver(const B_WINDRV& settings, const PrinterSetupDialog& setup, int paperWidth, int paperHeight)
    : settings_(settings) {
    // Both texts are later compared with strcmp, which stops only at a zero byte; a field filled
    // to its last character would be read past its end.
    settings_.color_scheme[sizeof settings_.color_scheme - 1] = '\0';
    settings_.precision[sizeof settings_.precision - 1] = '\0';
    if (setup) target_ = setup(paperWidth, paperHeight);
    const Mapping* mapping = MappingOf(settings_.precision);
    unit_ = mapping != nullptr ? mapping->unit : 0;
    if (unit_ > 0) {
        // Half the sheet plus the offset, in logical units, puts the paper's zero point in the
        // middle of the sheet. With a width of 420 mm, a unit of 0.1 mm and an offset of 5 mm this
        // is 2100 + 50 = 2150.
        tx_ = paperWidth / unit_ / 2 + settings_.x_offset / unit_;
        // ty_ is subtracted from y later, so the offset enters with a minus sign. A height of 297
        // mm and an offset of 5 mm give 1485 - 50 = 1435: y 0 lands at -1435, which is 50 units
        // higher than without the offset.
        ty_ = paperHeight / unit_ / 2 - settings_.y_offset / unit_;
    }
    // The sheet's top left is the logical origin and y runs upward.
    if (target_ != nullptr && mapping != nullptr) target_->Dc().SetMapMode(mapping->mode);
    // Made even without a target, because SelectBrushByColor hands out a table brush in that case
    // too.
    MakeTables();
    if (target_ != nullptr) {
        // The print system reports its own failures; a job that could not
        // start draws into nothing.
        DOCINFOA info;
        info.lpszDocName = kDocumentName;
        // StartPage is tried only after StartDoc has given a positive job number.
        started_ = target_->Dc().StartDoc(&info) > 0 && target_->Dc().StartPage() > 0;
    }
}

// Gives the job up instead of delivering it. Dropping target_ here also makes the End in the
// destructor do nothing.
bool CWinDriver::Abort() {
    if (target_ == nullptr) return false;
    const bool aborted = target_->Abort();
    target_.reset();
    return aborted;
}

// True only when the document ended well and the target delivered it. A second call, or one after
// Abort, finds no target and returns false, so false does not by itself mean that printing failed.
bool CWinDriver::End() {
    if (target_ == nullptr) return false;
    CDC& dc = target_->Dc();
    dc.EndPage();
    const bool ended = dc.EndDoc() > 0;
    // The device context is given up before Deliver runs, so nothing may be drawn from here on.
    dc.DeleteDC();
    const bool delivered = ended && target_->Deliver();
    // Comes last because dc refers into the target.
    target_.reset();
    return delivered;
}

// A driver that goes away without Abort still finishes and delivers its page. The outcome is lost
// here; a caller that wants it has to call End itself.
CWinDriver::~CWinDriver() { End(); }

// On a sheet of 420 by 297 mm with a unit of 0.1 mm and no offsets, the paper point (0, 0) comes
// to x 2100 and y -1485 before cutup makes them whole.
POINT CWinDriver::ToLogical(double x, double y) const { return POINT{cutup(x + tx_), cutup(y - ty_)}; }

bool CWinDriver::Black() const { return std::strcmp(settings_.color_scheme, kSchemeBlack) == 0; }

// Widths 2 to 10 have pens in the table; any other width falls back to the one-unit pen, unless
// the colour is not a standard one and the scheme is not black. Red at width 5 takes pens[1][4],
// red at width 12 takes pens[1][0], while a colour outside the table at width 12 gets a pen 12
// units wide.
int CWinDriver::SelectPenByColor(int width, COLORREF colour) {
    if (target_ == nullptr) return 1;
    Tables& tables = ProcessTables();
    const bool table_width = width >= 2 && width <= 10;
    CPen* chosen = &tables.pens[0][table_width ? width - 1 : 0];
    const int standard = StandardIndex(colour);
    if (!Black()) {
        if (standard >= 0) {
            chosen = &tables.pens[standard][table_width ? width - 1 : 0];
        } else {
            // The width code itself; 0 is the thinnest line the device draws.
            adhoc_pen_.CreatePen(PS_SOLID, width, colour);
            // The pen is a member because the device context keeps it selected after this method
            // returns.
            chosen = &adhoc_pen_;
        }
    }
    target_->Dc().SelectObject(chosen);
    return 1;
}

// Both selects the brush and returns it, since FillRgn wants the brush as an argument while
// Ellipse uses the selected one. The brush stays the driver's or the table's, so the caller must
// not delete it.
CBrush* CWinDriver::SelectBrushByColor(COLORREF colour) {
    Tables& tables = ProcessTables();
    CBrush* chosen = &tables.brushes[0];
    const int standard = StandardIndex(colour);
    if (!Black()) {
        if (standard >= 0) {
            chosen = &tables.brushes[standard];
        } else {
            adhoc_brush_.CreateSolidBrush(colour);
            chosen = &adhoc_brush_;
        }
    }
    if (target_ != nullptr) target_->Dc().SelectObject(chosen);
    return chosen;
}


namespace {

// Angles in this code are radians.
constexpr double kTurn = 2 * korvo_math::kPi;
constexpr double kHalfTurn = korvo_math::kPi;

// With y upward a positive angle turns counter-clockwise: (2, 1) turned about (1, 1) by a quarter
// turn gives (1, 2).
DPT TurnedAbout(const DPT& p, const DPT& about, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = p.x - about.x, dy = p.y - about.y;
    return {about.x + dx * c - dy * s, about.y + dx * s + dy * c};
}

}  // namespace

// Fills segments with dash and gap lengths by turns, in logical units, and returns true for a
// broken line. False means solid, and then the list is empty. The list has an even length whenever
// it is filled, which DrawLine and DrawArc need because they read it in pairs.
bool CWinDriver::Pattern(int kind, std::vector<double>* segments) const {
    segments->clear();
    if (kind < 0 || kind > 32 || kind >= static_cast<int>(line_types.size()) || unit_ <= 0) return false;
    const PrinterLineType& type = line_types[static_cast<size_t>(kind)];
    // A type with either of these names is solid even when it lists segments.
    if (type.name == "実線" || type.name == "continuous" || type.count <= 0) return false;
    const int count = std::min(type.count, 10);
    // One slot more than the count, so that an odd pattern has room for its closing gap.
    segments->assign(static_cast<size_t>(count) + 1, 0.0);
    double sum = 0;
    for (int k = 0; k < count; ++k) {
        (*segments)[static_cast<size_t>(k)] = type.segments[k] / unit_;
        sum += type.segments[k] / unit_;
    }
    // The slot after an odd count's last dash is the table's next one.
    if (count % 2 == 1) (*segments)[static_cast<size_t>(count)] = count < 10 ? type.segments[count] / unit_ : 0;
    // Drops the spare slot of an even count. Three segments of 6, 2 and 1 mm followed by a 2 in
    // the table become 60, 20, 10, 20 at a unit of 0.1 mm; four listed segments stay four.
    segments->resize(static_cast<size_t>(count + (count % 2)));
    // A pattern of nothing would never advance.
    if (std::isfinite(sum) && sum > 0) return true;
    segments->clear();
    return false;
}

// Expects ends that already hold the shift, draws with whatever pen is selected and does not test
// target_, so the caller must have done all three.
void CWinDriver::Segment(const DPT& a, const DPT& b) {
    CDC& dc = target_->Dc();
    dc.MoveTo(POINT{cutup(a.x), cutup(a.y)});
    dc.LineTo(POINT{cutup(b.x), cutup(b.y)});
}

// Takes unshifted paper coordinates and chooses its own pen, so callers need no set-up. A broken
// line is made of separate solid strokes, as the pens themselves are all solid.
int CWinDriver::DrawLine(const LINE& line) {
    if (target_ == nullptr) return 0;
    SelectPenByColor(line.header.line_width, FigureColour(static_cast<COLORREF>(line.header.colour)));
    const DPT a{line.x1 + tx_, line.y1 - ty_}, b{line.x2 + tx_, line.y2 - ty_};
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    std::vector<double> segments;
    const bool patterned = Pattern(line.header.line_kind, &segments);
    double period = 0;
    for (size_t k = 0; patterned && k < segments.size(); k += 2) period += segments[k] + segments[k + 1];
    // A line no longer than one full pattern is drawn unbroken, so short lines do not lose an end
    // to a gap. With 60, 20, 10, 20 the period is 110, and a line of 100 units prints solid.
    if (!patterned || length <= period) {
        Segment(a, b);
        return 1;
    }
    const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    double d = 0;
    while (d < length) {
        // d is the distance covered from the start. With 60, 20, 10, 20 and a line of 150 units
        // the strokes run from 0 to 60, 80 to 90 and 110 to 150.
        for (size_t k = 0; k < segments.size() && d < length; k += 2) {
            // Cuts the last dash at the end of the line; without it the dash would overshoot the
            // end point.
            const double dash = std::min(segments[k], length - d);
            Segment({a.x + d * ux, a.y + d * uy}, {a.x + (d + dash) * ux, a.y + (d + dash) * uy});
            d += dash + segments[k + 1];
        }
    }
    return 1;
}

// Under unequal x and y rates a circle of the drawing is an ellipse on paper, but its record has
// just one radius, so the group's rates decide how it is drawn. A group outside the table gets the
// default rates.
int CWinDriver::DrawCircle(const CIRL& circle) {
    if (target_ == nullptr) return 0;
    const int group = circle.header.group;
    const PrinterGroupRates rates =
        group >= 0 && group < static_cast<int>(group_rates.size()) ? group_rates[static_cast<size_t>(group)]
                                                                   : PrinterGroupRates{};
    if (rates.x != rates.y) return DrawScaledCircle(circle, rates);
    return DrawArc(circle);
}

int CWinDriver::DrawScaledCircle(const CIRL& circle, const PrinterGroupRates& rates) {
    if (target_ == nullptr || !(rates.x + rates.y != 0)) return 0;
    // The paper transform multiplied the radius by the mean of the two rates; this undoes it.
    // Radius 10 under rates 2 and 1 arrives as 15, gives rho 10 again, and the half axes below
    // become 20 and 10.
    const double rho = circle.radius * 2 / (rates.x + rates.y);
    double s = circle.start, e = circle.end;
    // Ends that coincide or lie one turn apart, within 0.001, mean the whole circle. Otherwise the
    // end is lifted by whole turns until it is past the start.
    if (std::fabs(std::fabs(s - e) - kTurn) <= 0.001 || s == e) {
        s = 0;
        e = kTurn;
    }
    while (e <= s) e += kTurn;
    const double degree = kHalfTurn / 180;
    // One chord for each degree begun, and at least one. The small 1e-9 keeps rounding from adding
    // a chord: a quarter turn gives 90, and 90.5 degrees give 91, the last one half as long.
    const int steps = std::max(1, static_cast<int>(std::ceil((e - s) / degree - 1e-9)));
    auto vertex = [&](int i) {
        // The last vertex uses the end angle itself, so the arc closes exactly where the record
        // says.
        const double a = i == steps ? e : s + i * degree;
        return DPT{circle.x + rho * rates.x * std::cos(a), circle.y + rho * rates.y * std::sin(a)};
    };
    DPT previous = vertex(0);
    for (int i = 1; i <= steps; ++i) {
        const DPT p = vertex(i);
        LINE line{};
        // The copied header carries width, colour and line kind to each chord. DrawLine starts the
        // pattern anew for each one, and prints a chord shorter than the pattern solid.
        line.header = circle.header;
        line.x1 = previous.x;
        line.y1 = previous.y;
        line.x2 = p.x;
        line.y2 = p.y;
        DrawLine(line);
        previous = p;
    }
    return 1;
}

// Draws a solid arc with one Arc call and a broken one as dashes of short chords. A very flat arc
// goes to DrawLine as its chord instead.
int CWinDriver::DrawArc(const CIRL& circle) {
    if (target_ == nullptr) return 0;
    const double r = circle.radius;
    if (!(r > 0)) return 0;
    const DPT c{circle.x + tx_, circle.y - ty_};
    double s = circle.start, e = circle.end;
    if (std::fabs(std::fabs(s - e) - kTurn) <= 0.001) {
        s = 0;
        e = kTurn;
    }
    // Brings both angles into the half turn on either side of zero and then puts q after p. A
    // start of 350 and an end of 10 degrees become p -10 and q 10.
    double p = s - kTurn * std::floor(s / kTurn), q = e - kTurn * std::floor(e / kTurn);
    if (p > kHalfTurn) p -= kTurn;
    if (q > kHalfTurn) q -= kTurn;
    if (p >= q) q += kTurn;
    // The angle really covered, from the angles as stored: 350 to 10 degrees gives 10 + 360 - 350
    // = 20. Equal angles count as a full turn.
    double sweep = e > s ? e - s : s > e ? e + kTurn - s : kTurn;
    // Start and end both at whole turns mean the closed circle, so 0 to two turns is drawn once
    // round and not twice.
    if (std::cos(e) == 1 && std::cos(s) == 1) sweep = kTurn;
    std::vector<double> segments;
    const bool patterned = Pattern(circle.header.line_kind, &segments);
    // An arc so flat that it cannot be told from its chord prints as the chord.
    if (!patterned ? q - p <= kHalfTurn : true) {
        // Taken from the unshifted centre, unlike c, because the chord goes through DrawLine,
        // which adds the shift itself.
        const DPT p1{circle.x + r * std::cos(s), circle.y + r * std::sin(s)};
        const DPT p2{circle.x + r * std::cos(e), circle.y + r * std::sin(e)};
        const double chord = std::hypot(p2.x - p1.x, p2.y - p1.y);
        // The distance of the chord's middle from the centre, over the radius, is the cosine of
        // half the arc. It reaches 0.996 at about 5.1 degrees, so arcs of up to some 10 degrees
        // are drawn as chords.
        const double ratio = std::hypot((p1.x + p2.x) / 2 - circle.x, (p1.y + p2.y) / 2 - circle.y) / r;
        // In a closed circle both ends fall together; the test on the chord's length keeps it from
        // shrinking to a dot.
        if (chord > 0.001 && ratio >= 0.996 && ratio < 1) {
            LINE line{};
            line.header = circle.header;
            line.x1 = p1.x;
            line.y1 = p1.y;
            line.x2 = p2.x;
            line.y2 = p2.y;
            DrawLine(line);
            return 0;
        }
    }
    SelectPenByColor(circle.header.line_width, FigureColour(static_cast<COLORREF>(circle.header.colour)));
    CDC& dc = target_->Dc();
    if (!patterned) {
        // Arc takes just the direction from the centre to these points, so they need not lie on
        // the curve. Farther out, rounding to whole units turns the direction less.
        const POINT start{cutup(c.x + 1.2 * r * std::cos(p)), cutup(c.y + 1.2 * r * std::sin(p))};
        // Equal points make Arc draw the whole ellipse. The start is reused, as two points
        // computed apart could round differently and leave a sliver.
        const POINT end = std::fabs(std::fabs(p - q) - kTurn) <= 0.001
                              ? start
                              : POINT{cutup(c.x + 1.2 * r * std::cos(q)), cutup(c.y + 1.2 * r * std::sin(q))};
        dc.Arc(cutup(c.x - r), cutup(c.y + r), cutup(c.x + r), cutup(c.y - r), start.x, start.y, end.x, end.y);
        return 1;
    }
    // Dashes along the arc, each after its gap.
    auto dash = [&](double a0, double a1) {
        DPT previous{};
        bool first = true;
        // Walks along the dash in steps that make 72 chords to the full turn. The last step is
        // replaced by the dash's own end, so a short dash is a single chord.
        for (double theta = a0;; theta += 0.08726646259971667) {
            const bool last = theta >= a1 || theta - a0 >= kTurn;
            const double angle = last ? a1 : theta;
            DPT point{c.x + r * std::cos(angle), c.y};
            const double root = std::sqrt(r * r - (point.x - c.x) * (point.x - c.x));
            point.y = std::sin(angle) >= 0 ? c.y + root : c.y - root;
            // Rounding can make the value under the root slightly negative, and the root is then
            // not a number. This test fails for such a value too and puts the point level with the
            // centre.
            if (!(point.y >= c.y - r && point.y <= c.y + r)) point.y = c.y;
            if (!first) Segment(previous, point);
            previous = point;
            first = false;
            if (last) break;
        }
    };
    // b is the angle where the next gap begins, covered the sum of gaps and dashes so far,
    // measured against sweep.
    double b = p, covered = 0;
    bool finished = false;
    while (!finished) {
        for (size_t k = 0; k < segments.size() && !finished; k += 2) {
            const double length = segments[k] / r, gap = segments[k + 1] / r;
            // The gap comes first. With dashes of 0.3, gaps of 0.1 and a sweep of 1 from angle 0,
            // the dashes run from 0.1 to 0.4, 0.5 to 0.8 and 0.9 to 1.0.
            const double a0 = b + gap;
            double a1 = a0 + length;
            covered += length + gap;
            if (covered > sweep) {
                finished = true;
                // Gives back what went past the sweep: in that example covered reaches 1.2, so the
                // end moves from 1.2 to 1.0. If the gap alone passes the end, a1 falls before a0
                // and nothing is drawn.
                a1 -= covered - sweep;
                if (a0 < a1 && a1 - a0 >= 0.0017453292519943335) dash(a0, a1);
            } else {
                dash(a0, a1);
            }
            b = a1;
        }
    }
    return 1;
}

// Arc can draw only ellipses whose axes lie along x and y, so a tilted one is drawn as chords.
int CWinDriver::DrawEllipse(const DAEN& ellipse) {
    if (target_ == nullptr) return 0;
    return std::cos(ellipse.tilt) != 1 ? DrawTiltedEllipse(ellipse) : DrawEllipseArc(ellipse);
}

// axis_x and axis_y are whole axes, not half ones, and either one below a single unit draws
// nothing.
int CWinDriver::DrawTiltedEllipse(const DAEN& ellipse) {
    if (ellipse.axis_x < 1 || ellipse.axis_y < 1) return 0;
    double s = ellipse.start, e = ellipse.end;
    if (std::fabs(std::fabs(s - e) - kTurn) <= 0.001 || s == e) {
        s = 0;
        e = kTurn;
    }
    while (e <= s) e += kTurn;
    const double step = 2.0 * kHalfTurn / 180;
    // A full turn needs 180 chords, so the limit of 200 matters only for a stored range of more
    // than a turn. The range is then shared evenly: 45 degrees make 23 chords of about 1.96
    // degrees.
    const int chords = std::min(200, std::max(1, static_cast<int>(std::ceil((e - s) / step - 1e-9))));
    const double each = (e - s) / chords;
    const DPT centre{ellipse.x, ellipse.y};
    auto at = [&](double angle) {
        // The point is found on the untilted ellipse and then turned about the centre.
        const DPT local{ellipse.x + ellipse.axis_x / 2 * std::cos(angle), ellipse.y + ellipse.axis_y / 2 * std::sin(angle)};
        return TurnedAbout(local, centre, ellipse.tilt);
    };
    DPT previous = at(s);
    for (int i = 1; i <= chords; ++i) {
        const DPT p = at(i == chords ? e : s + i * each);
        LINE line{};
        line.header = ellipse.header;
        line.x1 = previous.x;
        line.y1 = previous.y;
        line.x2 = p.x;
        line.y2 = p.y;
        DrawLine(line);
        previous = p;
    }
    return 1;
}

int CWinDriver::DrawEllipseArc(const DAEN& ellipse) {
    if (!(ellipse.axis_x > 0) || !(ellipse.axis_y > 0)) return 0;
    SelectPenByColor(ellipse.header.line_width, FigureColour(static_cast<COLORREF>(ellipse.header.colour)));
    const DPT c{ellipse.x + tx_, ellipse.y - ty_};
    const double ax = ellipse.axis_x, ay = ellipse.axis_y;
    const double m = std::max(ax, ay);
    const double s = ellipse.start, e = ellipse.end;
    // The larger whole axis is at least twice either half axis, so these points lie outside the
    // ellipse and serve as directions, as in DrawArc.
    const POINT start{cutup(c.x + m * std::cos(s)), cutup(c.y + m * std::sin(s))};
    const POINT end = std::fabs(std::fabs(s - e) - kTurn) <= 0.001
                          ? start
                          : POINT{cutup(c.x + m * std::cos(e)), cutup(c.y + m * std::sin(e))};
    target_->Dc().Arc(cutup(c.x - ellipse.axis_x / 2), cutup(c.y - ellipse.axis_y / 2), cutup(c.x + ellipse.axis_x / 2),
                      cutup(c.y + ellipse.axis_y / 2), start.x, start.y, end.x, end.y);
    return 1;
}

// For a point, line_kind names its shape rather than a line pattern. An unknown kind draws nothing
// and still returns 1.
int CWinDriver::DrawPoint(const PTDT& point) {
    if (target_ == nullptr) return 0;
    const double x = point.x, y = point.y, h = point.size / 2;
    // The reach of a diagonal stroke along x and y, which makes diagonals as long as the upright
    // strokes: size 10 gives h 5 and c about 3.54.
    const double c = h * std::cos(kHalfTurn / 4);
    const DPT about{x, y};
    auto stroke = [&](double x1, double y1, double x2, double y2) {
        // Only colour and width come from the point. Its line_kind must not be copied, since
        // DrawLine would take the shape's number for a line pattern.
        LINE line{};
        line.header.colour = point.header.colour;
        line.header.line_width = point.header.line_width;
        // The minus sign makes a positive point angle turn the mark clockwise on the sheet.
        const DPT a = TurnedAbout({x1, y1}, about, -point.angle), b = TurnedAbout({x2, y2}, about, -point.angle);
        line.x1 = a.x;
        line.y1 = a.y;
        line.x2 = b.x;
        line.y2 = b.y;
        DrawLine(line);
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
            circle.header.colour = point.header.colour;
            circle.header.line_width = point.header.line_width;
            circle.x = x;
            circle.y = y;
            circle.radius = h;
            DrawCircle(circle);
            return 1;
        }
        case kPointDot: {
            // Here the position is cut toward zero, not passed through cutup as line ends are.
            const int px = static_cast<int>(x + tx_), py = static_cast<int>(y - ty_);
            // The size loses its fraction before it is halved: 5.9 gives radius 2, and anything
            // below 2 gives 0, which is printed as one pixel.
            const int r = static_cast<int>(point.size) / 2;
            CDC& dc = target_->Dc();
            if (r < 1) {
                // A pixel in the point's own colour, whatever the scheme.
                dc.SetPixel(px, py, static_cast<COLORREF>(point.header.colour));
                return 1;
            }
            // Ellipse uses both: the pen draws the rim and the brush fills the inside.
            SelectPenByColor(1, FigureColour(static_cast<COLORREF>(point.header.colour)));
            SelectBrushByColor(static_cast<COLORREF>(point.header.colour));
            dc.Ellipse(px - r, py - r, px + r, py + r);
            return 1;
        }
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
        default: return 1;
    }
}

// A font number outside the list gives SetFontStyle a null record. That call has to come first, as
// the sizes and angles set after it replace whatever it put there.
LOGFONTA CWinDriver::FontFor(int font, double width, double height, double angle) const {
    LOGFONTA lf{};
    const FONT_REC* record =
        font >= 0 && font < static_cast<int>(fonts.size()) ? &fonts[static_cast<size_t>(font)] : nullptr;
    SetFontStyle(width, height, -angle, record, &lf);
    // Sizes in logical units; the escapement turns the characters as the
    // text runs on the sheet, counter-clockwise.
    lf.lfHeight = static_cast<LONG>(std::lround(height));
    lf.lfWidth = static_cast<LONG>(std::lround(width));
    // Windows wants tenths of a degree: a quarter turn becomes 900.
    lf.lfEscapement = static_cast<LONG>(std::lround(angle * 1800 / kHalfTurn));
    lf.lfOrientation = lf.lfEscapement;
    return lf;
}

// Prints each character with its own TextOut at a position worked out here, so the pitch follows
// the record and not the font's own widths.
int CWinDriver::DrawCharacters(const S_WORD& word, bool vertical, bool proportional) {
    const double w = word.width, h = word.height, g = word.spacing;
    // Written so that a value that is not a number fails as well; such a word, or one below one
    // unit, prints no characters.
    if (!(w >= 1) || !(h >= 1) || !(h <= 16383)) return 0;
    // The names count from 0 while the record counts from 1: c0 is the word's c1, c1 its c2 and c3
    // its c4.
    const DPT c0{word.c1.x + tx_, word.c1.y - ty_}, c1{word.c2.x + tx_, word.c2.y - ty_};
    const DPT c3{word.c4.x + tx_, word.c4.y - ty_};
    const double gamma = std::atan2(c1.y - c0.y, c1.x - c0.x);
    // Horizontal text starts at the word's c1 and runs toward c2. Vertical text starts at c4 and
    // runs at right angles to the word's angle, straight down at angle 0.
    const DPT start = vertical ? c3 : c0;
    const double angle = vertical ? word.angle : gamma;
    const DPT direction = vertical ? DPT{std::sin(angle), -std::cos(angle)} : DPT{std::cos(angle), std::sin(angle)};
    const COLORREF colour = Black() ? 0x000000 : FigureColour(static_cast<COLORREF>(word.header.colour));
    CDC& dc = target_->Dc();
    dc.SetTextColor(colour);
    dc.SetBkMode(TRANSPARENT);
    // One font for the proportional layouts; at a fixed pitch the
    // single-byte characters fill a whole cell.
    CFont half, single;
    // At half the cell width a double-byte character fills the cell and a single-byte one half of
    // it. The other font has the full width, so that single-byte characters fill the cell.
    const LOGFONTA half_lf = FontFor(word.header.font, w / 2, h, angle);
    half.CreateFontIndirect(&half_lf);
    const LOGFONTA single_lf = FontFor(word.header.font, w, h, angle);
    single.CreateFontIndirect(&single_lf);
    // Holds the font that was selected on entry. It must go back before half and single are
    // destroyed at the end, since a font still selected cannot be freed.
    CFont* before = nullptr;
    const size_t size = strnlen(word.text, sizeof word.text);
    const auto* text = reinterpret_cast<const unsigned char*>(word.text);
    double o = 0;
    int selected = -1;  // 0 half, 1 single
    for (size_t i = 0; i < size;) {
        // The lead and trail byte ranges of Shift_JIS. A lead byte at the end of the text, or with
        // no fitting trail byte after it, is taken as one single character.
        const bool pair = i + 1 < size && ((text[i] >= 0x81 && text[i] <= 0x9F) || (text[i] >= 0xE0 && text[i] <= 0xFC)) &&
                          ((text[i + 1] >= 0x40 && text[i + 1] <= 0x7E) || (text[i + 1] >= 0x80 && text[i + 1] <= 0xFC));
        const int wanted = proportional || pair ? 0 : 1;
        if (wanted != selected) {
            CFont* previous = dc.SelectObject(wanted == 0 ? &half : &single);
            if (before == nullptr) before = previous;
            selected = wanted;
        }
        // Each position is computed from the start and the running offset, so rounding errors do
        // not add up along the text.
        const POINT at{cutup(start.x + o * direction.x), cutup(start.y + o * direction.y)};
        dc.TextOut(at.x, at.y, word.text + i, pair ? 2 : 1);
        const double full = vertical ? h : w;
        // With a width of 20 and a gap of 2, a horizontal proportional text moves on by 22 after a
        // double-byte character and by 12 after a single-byte one; at fixed pitch it moves by 22
        // after both.
        o += proportional ? (pair ? full : full / 2) + g : full + g;
        i += pair ? 2 : 1;
    }
    if (before != nullptr) dc.SelectObject(before);
    return 1;
}

// Chooses the layout, prints the characters and adds the decorations. The result is that of the
// characters alone: frame, circle and underline are drawn even if the word was too small to print.
int CWinDriver::DrawWord(const S_WORD& word) {
    if (target_ == nullptr) return 0;
    const size_t size = strnlen(word.text, sizeof word.text);
    const auto* text = reinterpret_cast<const unsigned char*>(word.text);
    bool doubles = false, singles = false;
    // Looks for both kinds of character and stops once both are found. A text of one kind keeps
    // the fixed pitch.
    for (size_t i = 0; i < size && !(doubles && singles);) {
        const bool pair = i + 1 < size && ((text[i] >= 0x81 && text[i] <= 0x9F) || (text[i] >= 0xE0 && text[i] <= 0xFC)) &&
                          ((text[i + 1] >= 0x40 && text[i + 1] <= 0x7E) || (text[i + 1] >= 0x80 && text[i + 1] <= 0xFC));
        (pair ? doubles : singles) = true;
        i += pair ? 2 : 1;
    }
    const bool vertical = (word.header.flags & kTextVertical) != 0;
    bool proportional = false;
    if (doubles && singles) {
        // str_length gets a copy with an end mark, because a full text field has none.
        std::string characters(word.text, size);
        const int n = str_length(reinterpret_cast<const unsigned char*>(characters.c_str()));
        const double expected = n * (vertical ? word.height : word.width);
        const double actual = std::hypot(word.c2.x - word.c1.x, word.c2.y - word.c1.y);
        // A mixed text whose base line does not match one full cell for each character was laid
        // out with half cells. Two double-byte and two single-byte characters of width 20 would
        // need 80; a base line of 60 makes them proportional.
        proportional = std::fabs(expected - actual) > 0.001;
    }
    const int drawn = DrawCharacters(word, vertical, proportional);
    // Decorations, with the text's group, layer and colour, solid and thin.
    auto side = [&](const DPT& a, const DPT& b) {
        LINE line{};
        line.header.group = word.header.group;
        line.header.layer = word.header.layer;
        line.header.colour = word.header.colour;
        line.x1 = a.x;
        line.y1 = a.y;
        line.x2 = b.x;
        line.y2 = b.y;
        DrawLine(line);
    };
    if (word.header.flags & kTextFrame) {
        side(word.c1, word.c2);
        side(word.c2, word.c3);
        side(word.c3, word.c4);
        side(word.c4, word.c1);
    }
    // The circle goes round the box through its corners: the centre is the middle of the diagonal,
    // the radius half its length.
    if (word.header.flags & kTextCircle) {
        CIRL circle{};
        circle.header.group = word.header.group;
        circle.header.layer = word.header.layer;
        circle.header.colour = word.header.colour;
        circle.x = (word.c1.x + word.c3.x) / 2;
        circle.y = (word.c1.y + word.c3.y) / 2;
        circle.radius = std::hypot(word.c3.x - word.c1.x, word.c3.y - word.c1.y) / 2;
        DrawCircle(circle);
    }
    // c1 to c2 is the top edge of the box, so c3 to c4 is the bottom one.
    if (word.header.flags & kTextUnderline) side(word.c3, word.c4);
    return drawn;
}

namespace {

// 21 samples of a quadratic piece through three control points, or a cubic
// one through four.
DPT Quadratic(const DPT* p, double t) {
    // The weights add up to 1. At t 0 they give the middle of the first two points and at t 1 the
    // middle of the last two, so neighbouring pieces join: (0, 0), (4, 0), (4, 4) run from (2, 0)
    // to (4, 2).
    const double a = (1 - t) * (1 - t) / 2, b = t * (1 - t) + 0.5, c = t * t / 2;
    return {a * p[0].x + b * p[1].x + c * p[2].x, a * p[0].y + b * p[1].y + c * p[2].y};
}

// A Bezier piece: it starts on the first point and ends on the fourth, while the two between pull
// the curve without lying on it.
DPT Cubic(const DPT* p, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

// A spline's curve pieces (21 samples each) and, for the quadratic type,
// the lines from its first control point and to its last.
struct SplineShape {
    std::vector<std::vector<DPT>> pieces;
    // Either empty or exactly two, the lead-in first; DrawSpline draws one before the pieces and
    // one after them.
    std::vector<std::pair<DPT, DPT>> lines;
};

// Gives an empty shape for an unknown type or too few points, and nothing is then drawn.
SplineShape ShapeOf(uint8_t type, const DPT* points, int count) {
    SplineShape shape;
    if (points == nullptr) return shape;
    if (type == 0 && count > 2) {
        // The window of three moves on by one point, so five points make three pieces.
        for (int i = 0; i + 2 < count; ++i) {
            std::vector<DPT> piece;
            for (int k = 0; k <= 20; ++k) piece.push_back(Quadratic(points + i, k * 0.05));
            shape.pieces.push_back(piece);
        }
        // The curve begins and ends halfway between control points; these two lines close the
        // distance to the outer ones.
        shape.lines.push_back({points[0], shape.pieces.front().front()});
        shape.lines.push_back({shape.pieces.back().back(), points[count - 1]});
    } else if (type == 1) {
        // Pieces share their end points, so the window moves on by three: seven points make two
        // pieces, and an eighth would be left out.
        for (int j = 0; 3 * j + 3 < count; ++j) {
            std::vector<DPT> piece;
            for (int k = 0; k <= 20; ++k) piece.push_back(Cubic(points + 3 * j, k * 0.05));
            shape.pieces.push_back(piece);
        }
    }
    return shape;
}

}  // namespace

// Joins neighbouring points and does not close the figure. Each side is a line of its own, so a
// broken pattern starts anew at each corner.
int CWinDriver::DrawPolyline(const POLY& polyline) {
    if (target_ == nullptr) return 0;
    if (polyline.points == nullptr) return 1;
    for (int i = 0; i + 1 < polyline.count; ++i) {
        LINE line{};
        line.header = polyline.header;
        line.x1 = polyline.points[i].x;
        line.y1 = polyline.points[i].y;
        line.x2 = polyline.points[i + 1].x;
        line.y2 = polyline.points[i + 1].y;
        DrawLine(line);
    }
    return 1;
}

// Takes unshifted paper points. The outline need not repeat its first point, since a region closes
// itself.
int CWinDriver::FillPolygon(const DPT* points, int count, COLORREF colour) {
    if (target_ == nullptr || points == nullptr || count < 3) return 0;
    std::vector<POINT> corners;
    corners.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) corners.push_back({cutup(points[i].x + tx_), cutup(points[i].y - ty_)});
    // Fills keep white; only the scheme turns them black.
    CRgn region;
    // ALTERNATE fills by the even-odd rule: where an outline crosses itself, parts covered twice
    // stay empty.
    if (!region.CreatePolygonRgn(corners.data(), count, ALTERNATE)) return 0;
    target_->Dc().FillRgn(&region, SelectBrushByColor(colour));
    return 1;
}

int CWinDriver::DrawHatching(const HATCH& hatching) {
    if (target_ == nullptr) return 0;
    const int points = hatching.points != nullptr ? hatching.point_count : 0;
    // In a solid fill the points are the corners of the area and not marks, the first one gives
    // the colour, and the record's lines, circles and ellipses are not drawn.
    if (hatching.head.pattern == kHatchSolidFill) {
        if (points < 3) return 1;  // no area to fill
        std::vector<DPT> outline;
        for (int i = 0; i < points; ++i) outline.push_back({hatching.points[i].x, hatching.points[i].y});
        FillPolygon(outline.data(), points, static_cast<COLORREF>(hatching.points[0].header.colour));
        return 1;
    }
    for (int i = 0; i < points; ++i) DrawPoint(hatching.points[i]);
    for (int i = 0; hatching.lines != nullptr && i < hatching.line_count; ++i) DrawLine(hatching.lines[i]);
    for (int i = 0; hatching.circles != nullptr && i < hatching.circle_count; ++i) DrawCircle(hatching.circles[i]);
    for (int i = 0; hatching.ellipses != nullptr && i < hatching.ellipse_count; ++i) DrawEllipse(hatching.ellipses[i]);
    return 1;
}

// Two ways to the same shape. Unequal rates send chords through DrawLine, with the line's pattern
// and unshifted coordinates; otherwise the points are shifted first and joined directly, always
// solid.
int CWinDriver::DrawSpline(const SPLN& spline) {
    if (target_ == nullptr) return 0;
    if (spline.points == nullptr || spline.count <= 0) return 1;
    const int group = spline.header.group;
    const PrinterGroupRates rates =
        group >= 0 && group < static_cast<int>(group_rates.size()) ? group_rates[static_cast<size_t>(group)]
                                                                   : PrinterGroupRates{};
    // Both rates are divisors below, so a rate of 0 takes the other way.
    if (rates.x != rates.y && rates.x != 0 && rates.y != 0) {
        // Sampled where the group is not scaled, then scaled back, as lines.
        std::vector<DPT> unscaled;
        for (int i = 0; i < spline.count; ++i) unscaled.push_back({spline.points[i].x / rates.x, spline.points[i].y / rates.y});
        const SplineShape shape = ShapeOf(spline.type, unscaled.data(), spline.count);
        auto segment = [&](const DPT& a, const DPT& b) {
            LINE line{};
            line.header = spline.header;
            line.x1 = a.x * rates.x;
            line.y1 = a.y * rates.y;
            line.x2 = b.x * rates.x;
            line.y2 = b.y * rates.y;
            DrawLine(line);
        };
        if (!shape.lines.empty()) segment(shape.lines[0].first, shape.lines[0].second);
        for (const std::vector<DPT>& piece : shape.pieces) {
            for (size_t k = 1; k < piece.size(); ++k) segment(piece[k - 1], piece[k]);
        }
        if (shape.lines.size() > 1) segment(shape.lines[1].first, shape.lines[1].second);
        return 1;
    }
    SelectPenByColor(spline.header.line_width, FigureColour(static_cast<COLORREF>(spline.header.colour)));
    std::vector<DPT> moved;
    for (int i = 0; i < spline.count; ++i) moved.push_back({spline.points[i].x + tx_, spline.points[i].y - ty_});
    CDC& dc = target_->Dc();
    // Whole units toward zero.
    auto whole = [](const DPT& p) { return POINT{static_cast<LONG>(p.x), static_cast<LONG>(p.y)}; };
    // The pieces are sampled in fractions of a unit and made whole only when drawn, which keeps
    // the curve smooth.
    const SplineShape shape = ShapeOf(spline.type, moved.data(), spline.count);
    auto line = [&](const std::pair<DPT, DPT>& l) {
        dc.MoveTo(whole(l.first));
        dc.LineTo(whole(l.second));
    };
    if (!shape.lines.empty()) line(shape.lines[0]);
    for (const std::vector<DPT>& piece : shape.pieces) {
        // Each sample joined to the one before; the first to itself.
        POINT previous = whole(piece[0]);
        for (const DPT& sample : piece) {
            const POINT p = whole(sample);
            dc.MoveTo(previous);
            dc.LineTo(p);
            previous = p;
        }
    }
    if (shape.lines.size() > 1) line(shape.lines[1]);
    return 1;
}

namespace {

// Two ends within 0.08 logical units count as one corner, since transformed line ends seldom agree
// to the last digit.
bool Same(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y) <= 0.08; }

// A triangle from `first`'s ends and, as third vertex, the last end of
// `others` that is neither of them; false when there is none.
bool TriangleOf(const LINE& first, std::initializer_list<const LINE*> others, DPT corners[3]) {
    corners[0] = {first.x1, first.y1};
    corners[1] = {first.x2, first.y2};
    bool found = false;
    for (const LINE* l : others) {
        for (const DPT& p : {DPT{l->x1, l->y1}, DPT{l->x2, l->y2}}) {
            if (!Same(p, corners[0]) && !Same(p, corners[1])) {
                // The search goes on after a hit, so a later end replaces this one. With a first
                // line from (0, 0) to (4, 0) and another from (4, 0) to (2, 3) the third corner is
                // (2, 3).
                corners[2] = p;
                found = true;
            }
        }
    }
    return found;
}

// The filled shape at the end of a dimension or leader line; kNone means that no filled shape is
// added, though the record's own lines are still drawn.
enum class Head { kNone, kTriangle, kQuadrilateral, kDot };

// Two kind numbers share each shape and differ in the fill colour, which the callers choose from
// the number itself.
Head HeadOf(uint8_t kind) {
    switch (kind) {
        case 1:
        case 6: return Head::kTriangle;
        case 2:
        case 5: return Head::kQuadrilateral;
        case 3:
        case 7: return Head::kDot;
        default: return Head::kNone;
    }
}

}  // namespace

// Copies everything before the text in one piece, so TEXT and S_WORD must keep the same layout up
// to that field.
S_WORD CWinDriver::WordOf(const TEXT& item) {
    S_WORD word{};
    std::memcpy(&word, &item, offsetof(TEXT, text));
    const size_t size = strnlen(item.text, sizeof item.text);
    // At most the field less one byte is copied into a zeroed word, so the result has an end mark
    // even when the source has none.
    std::memcpy(word.text, item.text, std::min(size, sizeof item.text - 1));
    return word;
}

// Fills first and draws the sides over it, as the fill would otherwise cover the inner half of the
// lines. The remainder joins the last corner to the first.
void CWinDriver::FilledMark(const DPT* corners, int count, COLORREF colour, const H_FIG& header) {
    FillPolygon(corners, count, colour);
    for (int i = 0; i < count; ++i) {
        LINE side{};
        side.header = header;
        side.x1 = corners[i].x;
        side.y1 = corners[i].y;
        side.x2 = corners[(i + 1) % count].x;
        side.y2 = corners[(i + 1) % count].y;
        DrawLine(side);
    }
}

// Draws the dimension's own figures and then fills its arrow heads. The record is not const: kind
// 503 has its second arrow kind cleared in the caller's copy too.
int CWinDriver::DrawMeasure(MEASURE& measure) {
    if (target_ == nullptr || measure.kind < 500 || measure.kind > 507) return 0;
    const int lines = std::min(static_cast<int>(measure.line_count), kMeasureLines);
    const int circles = std::min(static_cast<int>(measure.circle_count), kMeasureCircles);
    const int texts = std::min(static_cast<int>(measure.text_count), kMeasureTexts);
    const int points = std::min(static_cast<int>(measure.point_count), kMeasurePoints);
    // The index of the first line that belongs to the heads: 4 for kinds 500 to 502, 2 for 503 to
    // 506 and 0 for 507.
    const int b = measure.kind <= 502 ? 4 : measure.kind <= 506 ? 2 : 0;
    if (measure.kind == 503) measure.arrow_kind2 = 0;
    const Head start = HeadOf(measure.arrow_kind1);
    // Without a first head the second is dropped as well, whatever its kind says.
    const Head end = start == Head::kNone ? Head::kNone : HeadOf(measure.arrow_kind2);
    // Every shape is made before anything prints: one that cannot be made
    // leaves the dimension out.
    DPT first[4], second[4];
    // A triangle is found from three lines in a row. A quadrilateral takes its corners from two
    // opposite sides, so the second side must run on round the outline.
    auto shape = [&](Head head, int line, int quad_first, int quad_second, DPT* corners) {
        if (head == Head::kTriangle) {
            return line + 2 < lines &&
                   TriangleOf(measure.lines[line], {&measure.lines[line + 1], &measure.lines[line + 2]}, corners);
        }
        if (head == Head::kQuadrilateral) {
            if (quad_second >= lines) return false;
            const LINE& a = measure.lines[quad_first];
            const LINE& c = measure.lines[quad_second];
            corners[0] = {a.x1, a.y1};
            corners[1] = {a.x2, a.y2};
            corners[2] = {c.x1, c.y1};
            corners[3] = {c.x2, c.y2};
            return true;
        }
        return head != Head::kDot || points > 0;
    };
    if (!shape(start, b, b, b + 2, first) || !shape(end, b + 3, b + 4, b + 6, second)) return 0;
    for (int i = 0; i < lines; ++i) DrawLine(measure.lines[i]);
    for (int i = 0; i < circles; ++i) DrawCircle(measure.circles[i]);
    for (int i = 0; i < texts; ++i) DrawWord(WordOf(measure.texts[i]));
    if (start == Head::kNone) return 1;
    // The colour of the last figure drawn: the last text, else the last circle, else the last
    // line.
    COLORREF colour = 0;
    if (texts > 0) {
        colour = static_cast<COLORREF>(measure.texts[texts - 1].header.colour);
    } else if (circles > 0) {
        colour = static_cast<COLORREF>(measure.circles[circles - 1].header.colour);
    } else if (lines > 0) {
        colour = static_cast<COLORREF>(measure.lines[lines - 1].header.colour);
    }
    // Arrow kinds 1 to 3 are hollow: a white fill hides the lines underneath and the sides are
    // drawn again in their own colour.
    if (measure.arrow_kind1 >= 1 && measure.arrow_kind1 <= 3) colour = 0xFFFFFF;
    auto draw = [&](Head head, const DPT* corners, int header_line, int point) {
        if (head == Head::kTriangle) FilledMark(corners, 3, colour, measure.lines[header_line].header);
        if (head == Head::kQuadrilateral) FilledMark(corners, 4, colour, measure.lines[header_line].header);
        // A second dot needs a second point in the record; with one point just the first is drawn.
        if (head == Head::kDot && point < points) DrawPoint(measure.points[point]);
    };
    draw(start, first, b, 0);
    draw(end, second, end == Head::kTriangle ? b + 3 : b + 4, 1);
    return 1;
}

// Shared by labels and balloons; balloon is null for a label. The head's corners are checked
// before anything prints, so a head that cannot be made leaves the whole figure out.
int CWinDriver::DrawLeaderParts(const H_FIG& header, int count, const DPT* points, const CIRL* balloon,
                                const S_WORD& text, const ARROW& arrow) {
    if (target_ == nullptr) return 0;
    const int lines = std::min(static_cast<int>(arrow.line_count), kArrowFigures);
    const int circles = std::min(static_cast<int>(arrow.circle_count), kArrowFigures);
    const Head head = HeadOf(arrow.kind1);
    DPT corners[4];
    if (head == Head::kTriangle && !(lines >= 3 && TriangleOf(arrow.lines[0], {&arrow.lines[2]}, corners))) return 0;
    if (head == Head::kQuadrilateral) {
        if (lines < 3) return 0;
        corners[0] = {arrow.lines[0].x1, arrow.lines[0].y1};
        corners[1] = {arrow.lines[0].x2, arrow.lines[0].y2};
        corners[2] = {arrow.lines[2].x1, arrow.lines[2].y1};
        corners[3] = {arrow.lines[2].x2, arrow.lines[2].y2};
    }
    POLY leader{};
    leader.header = header;
    leader.count = count;
    // DrawPolyline only reads the points, so taking const away changes nothing in the caller's
    // record.
    leader.points = const_cast<DPT*>(points);
    DrawPolyline(leader);
    if (balloon != nullptr) DrawCircle(*balloon);
    DrawWord(text);
    for (int i = 0; i < lines; ++i) DrawLine(arrow.lines[i]);
    for (int i = 0; i < circles; ++i) DrawCircle(arrow.circles[i]);
    const COLORREF colour = static_cast<COLORREF>(text.header.colour);
    if (head == Head::kTriangle) FilledMark(corners, 3, colour, arrow.lines[0].header);
    if (head == Head::kQuadrilateral) FilledMark(corners, 4, colour, arrow.lines[0].header);
    if (head == Head::kDot && arrow.point_count > 0) {
        // The dot takes its place and size from the arrow but its colour from the text, and its
        // shape is forced, so a fresh point is built.
        PTDT dot{};
        dot.header.group = arrow.points[0].header.group;
        dot.header.colour = static_cast<int32_t>(colour);
        dot.header.line_kind = kPointDot;
        dot.x = arrow.points[0].x;
        dot.y = arrow.points[0].y;
        dot.size = arrow.points[0].size;
        DrawPoint(dot);
    }
    return 1;
}

int CWinDriver::DrawLabel(const LABEL& label) {
    return DrawLeaderParts(label.header, label.leader_count, label.leader_points, nullptr, label.text, label.arrow);
}

int CWinDriver::DrawBalloon(const BALLOON& balloon) {
    return DrawLeaderParts(balloon.header, balloon.leader_count, balloon.leader_points, &balloon.circle, balloon.text,
                           balloon.arrow);
}

// Bitmap rows are padded to whole groups of four bytes: 5 pixels of 24 bits take 16 bytes, 9
// pixels of 4 bits take 8. It gives 0 for other depths or an empty width, and 64-bit sums keep a
// huge width from wrapping round.
uint64_t CWinDriver::BitmapRowBytes(int bits, int64_t width) {
    if (width < 1) return 0;
    const uint64_t w = static_cast<uint64_t>(width);
    switch (bits) {
        case 24: return (w * 3 + 3) / 4 * 4;
        case 8: return (w + 3) / 4 * 4;
        case 4: return (w + 7) / 8 * 4;
        case 1: return (w + 31) / 32 * 4;
        default: return 0;
    }
}

int CWinDriver::DrawBitmap(const BMPDATA& bitmap) {
    if (target_ == nullptr || bitmap.pixels == nullptr) return 0;
    const BITMAPINFOHEADER header = bitmap.info_header;
    const int bits = header.biBitCount;
    const uint64_t row = BitmapRowBytes(bits, header.biWidth);
    // A negative height, which marks rows stored from the top down, is refused here along with 0.
    if (row == 0 || header.biHeight < 1) return 0;
    // The list keeps a picture's rows whole in a buffer of at most 2 GiB and
    // 2, 16 or 255 palette entries by depth: a header that claims more was
    // never the list's.
    const uint64_t total = row * static_cast<uint64_t>(header.biHeight);
    // Dividing back shows whether the product wrapped round, which the size limit alone could not
    // tell.
    if (total / row != static_cast<uint64_t>(header.biHeight) || total > 0x7FFFFFFFu) return 0;
    const int kept = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 255 : 0;
    if (kept > 0 && bitmap.palette == nullptr) return 0;
    // The colour table is made at full size for the depth, 256 entries for 8 bits, so that any
    // pixel value has an entry.
    const int full = bits <= 8 ? 1 << bits : 0;
    // Zero bytes make each entry black until it is filled in. At least one entry is kept because
    // BITMAPINFO contains one.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * static_cast<size_t>(std::max(full, 1)), 0);
    BITMAPINFOHEADER copy = header;
    copy.biSize = sizeof(BITMAPINFOHEADER);
    copy.biPlanes = 1;
    copy.biCompression = 0;
    copy.biSizeImage = static_cast<DWORD>(total);
    copy.biClrUsed = static_cast<DWORD>(full);
    std::memcpy(info.data(), &copy, sizeof copy);
    // Colours the header names past what the record holds print black.
    const int used = std::min<int>(static_cast<int>(std::min<DWORD>(header.biClrUsed == 0 ? full : header.biClrUsed, 256)), kept);
    // A header count of 0 means all colours of the depth. For 8 bits that is 256, cut to the 255
    // the record holds, so entry 255 stays black.
    for (int i = 0; i < used; ++i) {
        RGBQUAD entry = bitmap.palette[i];
        entry.rgbReserved = 0;
        std::memcpy(info.data() + sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * static_cast<size_t>(i), &entry, sizeof entry);
    }
    const DPT c0{bitmap.corners[0].x + tx_, bitmap.corners[0].y - ty_};
    const DPT c1{bitmap.corners[1].x + tx_, bitmap.corners[1].y - ty_};
    const DPT c3{bitmap.corners[3].x + tx_, bitmap.corners[3].y - ty_};
    // Only the lengths of the two edges are used, so the picture is drawn upright from its fourth
    // corner, whatever its turn.
    const int width = cutup(std::hypot(c1.x - c0.x, c1.y - c0.y));
    const int height = cutup(std::hypot(c3.x - c0.x, c3.y - c0.y));
    CDC& dc = target_->Dc();
    CPalette palette;
    // The palette selected before must go back in before the local one is destroyed at the end.
    CPalette* before = nullptr;
    if (bits != 24 && used > 0) {
        std::vector<BYTE> description(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(used), 0);
        auto* logical = reinterpret_cast<LOGPALETTE*>(description.data());
        logical->palVersion = 0x300;
        logical->palNumEntries = static_cast<WORD>(used);
        for (int i = 0; i < used; ++i) {
            logical->palPalEntry[i] = {bitmap.palette[i].rgbRed, bitmap.palette[i].rgbGreen, bitmap.palette[i].rgbBlue, 0};
        }
        palette.CreatePalette(logical);
        before = dc.SelectPalette(&palette, FALSE);
        dc.RealizePalette();
    }
    // COLORONCOLOR leaves out surplus rows and columns instead of merging them, so thin marks may
    // vanish when a picture shrinks but no mixed colours arise.
    const int stretch = dc.SetStretchBltMode(COLORONCOLOR);
    // The device context keeps a picture upright in the upward-growing
    // frame: its rows go as they are, from the bottom-left corner up.
    dc.StretchDIBits(cutup(c3.x), cutup(c3.y), width, height, 0, 0, header.biWidth, header.biHeight, bitmap.pixels,
                     reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
    // 0 means that the mode could not be set, and there is then no earlier mode to put back.
    if (stretch != 0) dc.SetStretchBltMode(stretch);
    if (bits != 24 && used > 0) dc.SelectPalette(before, FALSE);
    return 1;
}

int CWinDriver::DrawRebarDim(const RCBMSR& dimension) {
    if (target_ == nullptr) return 0;
    const int lines = std::min(static_cast<int>(dimension.line_count), kBarDimLines);
    const int circles = std::min(static_cast<int>(dimension.circle_count), kBarDimCircles);
    const int texts = std::min(static_cast<int>(dimension.text_count), kBarDimTexts);
    const int points = std::min(static_cast<int>(dimension.point_count), kBarDimPoints);
    const Head head = HeadOf(dimension.arrow_kind1);
    DPT first[4], second[4];
    if (head == Head::kTriangle &&
        !(lines > 8 && TriangleOf(dimension.lines[3], {&dimension.lines[4], &dimension.lines[5]}, first) &&
          TriangleOf(dimension.lines[6], {&dimension.lines[7], &dimension.lines[8]}, second))) {
        return 0;
    }
    if (head == Head::kQuadrilateral) {
        if (lines <= 9) return 0;
        const LINE* quads[4] = {&dimension.lines[3], &dimension.lines[5], &dimension.lines[7], &dimension.lines[9]};
        for (int q = 0; q < 2; ++q) {
            DPT* corners = q == 0 ? first : second;
            corners[0] = {quads[2 * q]->x1, quads[2 * q]->y1};
            corners[1] = {quads[2 * q]->x2, quads[2 * q]->y2};
            corners[2] = {quads[2 * q + 1]->x1, quads[2 * q + 1]->y1};
            corners[3] = {quads[2 * q + 1]->x2, quads[2 * q + 1]->y2};
        }
    }
    for (int i = 0; i < lines; ++i) DrawLine(dimension.lines[i]);
    for (int i = 0; i < circles; ++i) DrawCircle(dimension.circles[i]);
    for (int i = 0; i < texts; ++i) DrawWord(WordOf(dimension.texts[i]));
    if (head == Head::kNone) return 1;
    COLORREF colour = 0;
    // Unlike in DrawMeasure, kinds 1 to 3 are not white here: they take the first line's colour,
    // and the other kinds that of the first text. Black remains when there is neither.
    if (dimension.arrow_kind1 >= 1 && dimension.arrow_kind1 <= 3) {
        if (lines > 0) colour = static_cast<COLORREF>(dimension.lines[0].header.colour);
    } else if (texts > 0) {
        colour = static_cast<COLORREF>(dimension.texts[0].header.colour);
    }
    if (head == Head::kTriangle) {
        // Only the area is filled, over the lines already drawn; the sides are not drawn again as
        // FilledMark does.
        FillPolygon(first, 3, colour);
        FillPolygon(second, 3, colour);
    } else if (head == Head::kQuadrilateral) {
        FillPolygon(first, 4, colour);
        FillPolygon(second, 4, colour);
    } else {
        for (int i = 0; i < points; ++i) {
            PTDT dot{};
            dot.header.group = texts > 0 ? dimension.texts[0].header.group : 0;
            dot.header.colour = static_cast<int32_t>(colour);
            dot.header.line_kind = kPointDot;
            dot.x = dimension.points[i].x;
            dot.y = dimension.points[i].y;
            dot.size = dimension.points[i].size;
            DrawPoint(dot);
        }
    }
    return 1;
}

// The kind of a vertex tells how the path reaches it from the one before. For A, an arc middle M,
// B and a straight C this draws the arc from A through M to B and then the line from B to C.
int CWinDriver::DrawContour(const CONTOUR& contour) {
    if (target_ == nullptr) return 0;
    const int count = contour.vertices != nullptr ? contour.head.vertex_count : 0;
    // An arc middle at the very end has no end point. Refusing it before anything is drawn also
    // guarantees that vertex i + 2 exists whenever the loop meets an arc.
    if (count > 0 && contour.vertices[count - 1].kind == kContourArcMiddle) return 0;
    auto line = [&](const DPT& a, const DPT& b) {
        LINE l{};
        l.header = contour.head.header;
        l.x1 = a.x;
        l.y1 = a.y;
        l.x2 = b.x;
        l.y2 = b.y;
        DrawLine(l);
    };
    for (int i = 0; i + 1 < count;) {
        const uint8_t kind = contour.vertices[i + 1].kind;
        if (kind == kContourArcMiddle) {
            const DPT three[3] = {contour.vertices[i].point, contour.vertices[i + 1].point, contour.vertices[i + 2].point};
            CIRL arc{};
            if (MakeCircle(three, &arc) == 1) {
                // Set after MakeCircle, so that the contour's own header is the one used for
                // drawing.
                arc.header = contour.head.header;
                DrawCircle(arc);
            } else {
                // Three points in a row: the two lines they make.
                line(three[0], three[1]);
                line(three[1], three[2]);
            }
            // The arc has used up two vertices; its end point starts the next part.
            i += 2;
        } else {
            // A vertex of any other kind draws nothing but still becomes the next start, which
            // leaves a gap in the path.
            if (kind == kContourStraight) line(contour.vertices[i].point, contour.vertices[i + 1].point);
            i += 1;
        }
    }
    return 1;
}

int CWinDriver::DrawPaperFrame(const PAPER_FRAME& frame) {
    if (target_ == nullptr) return 0;
    const int lines = std::min(static_cast<int>(frame.line_count), kFrameLines);
    const int texts = std::min(static_cast<int>(frame.text_count), kFrameTexts);
    for (int i = 0; i < lines; ++i) DrawLine(frame.lines[i]);
    for (int i = 0; i < texts; ++i) DrawWord(frame.texts[i]);
    return 1;
}

int CWinDriver::DrawRebarMark(const RCBSIGN& mark) {
    if (target_ == nullptr) return 0;
    const int lines = std::min(static_cast<int>(mark.line_count), kBarMarkLines);
    const int circles = std::min(static_cast<int>(mark.circle_count), kBarMarkCircles);
    const int texts = std::min(static_cast<int>(mark.text_count), kBarMarkTexts);
    for (int i = 0; i < lines; ++i) DrawLine(mark.lines[i]);
    for (int i = 0; i < circles; ++i) DrawCircle(mark.circles[i]);
    for (int i = 0; i < texts; ++i) DrawWord(WordOf(mark.texts[i]));
    return 1;
}

namespace {

// A count read from a record, kept within the slots it has.
int Within(int count, int slots) { return std::clamp(count, 0, slots); }

// The points stay unshifted, as DrawLine expects them.
LINE LineBetween(const H_FIG& header, const DPT& a, const DPT& b) {
    LINE line{};
    line.header = header;
    line.x1 = a.x;
    line.y1 = a.y;
    line.x2 = b.x;
    line.y2 = b.y;
    return line;
}

}  // namespace

// The counts inside each figure are kept within its fixed slots, but point_count is taken as it
// stands, so figures must really hold that many.
int CWinDriver::DrawSurvey(const SURVEY& survey) {
    if (target_ == nullptr) return 0;
    if (survey.figures == nullptr) return 1;
    for (int32_t n = 0; n < survey.head.point_count; ++n) {
        const SRV_FIG& figure = survey.figures[n];
        for (int i = 0; i < Within(figure.point_count, kSurveyPoints); ++i) DrawPoint(figure.points[i]);
        for (int i = 0; i < Within(figure.line_count, kSurveyLines); ++i) DrawLine(figure.lines[i]);
        for (int i = 0; i < Within(figure.circle_count, kSurveyCircles); ++i) DrawCircle(figure.circles[i]);
        for (int i = 0; i < Within(figure.text_count, kSurveyTexts); ++i) DrawWord(figure.texts[i]);
    }
    return 1;
}

// The lists are pointers with no fixed room, so their counts are not cut; a null list is skipped
// whatever its count says.
int CWinDriver::DrawSection(const SECTION& section) {
    if (target_ == nullptr) return 0;
    auto lines = [&](int32_t count, const LINE* list) {
        for (int32_t i = 0; list != nullptr && i < count; ++i) DrawLine(list[i]);
    };
    auto texts = [&](int32_t count, const S_WORD* list) {
        for (int32_t i = 0; list != nullptr && i < count; ++i) DrawWord(list[i]);
    };
    lines(section.line_count, section.lines);
    texts(section.text_count, section.texts);
    lines(section.table_line_count, section.table_lines);
    texts(section.table_text_count, section.table_texts);
    for (const PROFILE_BLOCK& block : section.blocks) {
        // An unused block is passed over before its counts and pointers are read.
        if (block.used == 0) continue;
        lines(block.line_count, block.lines);
        texts(block.text_count, block.texts);
    }
    return 1;
}

int CWinDriver::DrawRebar(const RCBONE& rebar) {
    if (target_ == nullptr) return 0;
    for (int32_t n = 0; rebar.items != nullptr && n < rebar.item_count; ++n) {
        const RCB_ITEM& item = rebar.items[n];
        for (int i = 0; i < Within(item.point_count, kBarItemFigures); ++i) DrawPoint(item.points[i]);
        for (int i = 0; i < Within(item.line_count, kBarItemFigures); ++i) DrawLine(item.lines[i]);
        for (int i = 0; i < Within(item.circle_count, kBarItemFigures); ++i) DrawCircle(item.circles[i]);
    }
    return 1;
}

// n points make n - 1 lines, so a single point draws nothing. Each line starts its pattern anew.
int CWinDriver::DrawClothoid(const CLOSOID& clothoid) {
    if (target_ == nullptr) return 0;
    for (int32_t i = 0; clothoid.points != nullptr && i + 1 < clothoid.head.point_count; ++i) {
        DrawLine(LineBetween(clothoid.head.header, clothoid.points[i], clothoid.points[i + 1]));
    }
    return 1;
}

int CWinDriver::DrawRoad(const ROAD& road) {
    if (target_ == nullptr) return 0;
    for (int32_t n = 0; road.stations != nullptr && n < road.head.station_count; ++n) {
        const ROAD_STATION& station = road.stations[n];
        // A tick has no header of its own and takes the road's colour, width and line kind, while
        // the label keeps its own.
        DrawLine(LineBetween(road.head.header, station.tick_start, station.tick_end));
        DrawWord(WordOf(station.label));
    }
    return 1;
}
