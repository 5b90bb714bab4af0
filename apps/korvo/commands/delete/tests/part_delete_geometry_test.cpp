// The partial delete's pieces against hand-computed cases (base
// millimetres): lines cut at two base points, circles, arcs and tilted
// ellipses cut and split, and the point a click takes on a curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "delete/part_delete_command.h"
#include "geomkit/geometry.h"

namespace {

constexpr double kPi = 3.1415926535898;
// Every angle in the records built here is in radians, while the cases below are written in
// degrees; Rad and Deg convert between them.
double Rad(double degrees) { return degrees * kPi / 180; }

// The id 77 and the colour are arbitrary marks that let a test see whether a cut piece still
// carries the header of its source line. The length is filled in by hand because the record stores
// it beside the end points.
LINE Seg(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.header.id = 77;
    l.header.colour = 0x00ff00;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.length = std::hypot(x2 - x1, y2 - y1);
    return l;
}
// Value initialisation leaves the centre at the origin, which is what OnCircle relies on. Equal
// start and end angles, as in Circle(0, 0), stand for the full circle; otherwise the arc runs from
// start to end with growing angle, so Circle(300, 60) passes through 0.
CIRL Circle(double start_deg, double end_deg) {
    CIRL c{};
    c.header.id = 88;
    c.radius = 10;
    c.start = Rad(start_deg);
    c.end = Rad(end_deg);
    return c;
}
// 40 x 20 (whole axes), tilted by 30 degrees, centred at (5, -3).
DAEN Ellipse(double start_deg, double end_deg) {
    DAEN e{};
    e.header.id = 99;
    e.x = 5;
    e.y = -3;
    e.axis_x = 40;
    e.axis_y = 20;
    e.tilt = Rad(30);
    // Start and end count from the tilted axis, not from the x axis: with the 30 degree tilt, an
    // end of 90 points at 120 degrees in the drawing.
    e.start = Rad(start_deg);
    e.end = Rad(end_deg);
    return e;
}
DPT OnCircle(double deg) { return DPT{10 * std::cos(Rad(deg)), 10 * std::sin(Rad(deg))}; }
DPT OnEllipse(const DAEN& e, double deg_from_tilt) {
    DPT on{};
    const double a = e.tilt + Rad(deg_from_tilt);
    // The probe lies one unit from the centre, so only its direction matters and PointOnEllipse
    // has to find the distance. The check is an EXPECT because gtest's ASSERT macros cannot be
    // used in a function that returns a value; on failure the caller goes on with whatever is in
    // the point, which starts as (0, 0).
    EXPECT_TRUE(CPartDeleteCommand::PointOnEllipse(e, DPT{e.x + std::cos(a), e.y + std::sin(a)}, &on));
    return on;
}

// An arc's angles in degrees, each in [0, 360).
double Deg(double radians) {
    // fmod keeps the sign of its argument, so -40 stays -40 here and the next line turns it into
    // 320.
    double d = std::fmod(radians * 180 / kPi, 360.0);
    if (d < 0) d += 360;
    // Rounding can leave an angle a hair below a full turn; 359.99999 becomes 0, so the expected
    // texts can always write 0.
    if (d > 359.9999) d = 0;
    return d;
}
std::string Angles(double start, double end) {
    char s[40];
    // Rounding to six decimals hides floating-point residue, so that a computed 29.9999999999 and
    // an exact 30 give the same text.
    std::snprintf(s, sizeof s, "%g-%g", std::round(Deg(start) * 1e6) / 1e6, std::round(Deg(end) * 1e6) / 1e6);
    return s;
}
template <typename R>
std::string ArcText(const R& r) {
    // A piece without length has equal angles and would otherwise print like a full circle, for
    // example 0-0.
    return CPartDeleteCommand::HasLength(r) ? Angles(r.start, r.end) : std::string("none");
}
std::string LineText(const LINE& l) {
    if (!CPartDeleteCommand::HasLength(l)) return "point";
    char s[80];
    // Adding 0.0 turns a negative zero into a plain one; without it a tiny negative residue would
    // print as -0 and miss the expected 0.
    std::snprintf(s, sizeof s, "%g,%g-%g,%g", std::round(l.x1 * 1e6) / 1e6 + 0.0, std::round(l.y1 * 1e6) / 1e6 + 0.0,
                  std::round(l.x2 * 1e6) / 1e6 + 0.0, std::round(l.y2 * 1e6) / 1e6 + 0.0);
    return s;
}
// Pieces are printed in their stored order, so the expected strings pin that order as well as the
// split between removed and kept. Pieces without length are counted too and show up as "point" or
// "none".
template <typename R, typename F>
std::string PiecesText(const CPartDeleteCommand::Pieces<R>& p, F text) {
    std::string s = "go:";
    for (int k = 0; k < p.marked; ++k) s += " " + text(p.marked_piece[k]);
    s += " stay:";
    for (int k = 0; k < p.kept; ++k) s += " " + text(p.kept_piece[k]);
    return s;
}

TEST(PartDeleteGeometry, ALineIsCutIntoTheMiddleAndTheOuterPieces) {
    const LINE line = Seg(0, 0, 100, 0);
    struct Case {
        const char* name;
        double p1, p2, at_x, at_y;
        const char* want;  // empty: the point is not on the line
    };
    // The cursor is judged by its foot on the line, so the offsets 3 and -2 change nothing. The
    // middle piece runs in the order the base points were given, hence 60,0-30,0, while the outer
    // pieces keep the direction of the line.
    const Case cases[] = {
        {"cursor between the base points", 30, 60, 45, 3, "go: 30,0-60,0 stay: 0,0-30,0 60,0-100,0"},
        {"cursor on an outer piece", 30, 60, 80, -2, "go: 0,0-30,0 60,0-100,0 stay: 30,0-60,0"},
        {"base points given backwards", 60, 30, 45, 0, "go: 60,0-30,0 stay: 0,0-30,0 60,0-100,0"},
        {"a base point on the start", 0, 40, 20, 0, "go: 0,0-40,0 stay: point 40,0-100,0"},
        {"on a base point the outer pieces win", 30, 60, 30, 0, "go: 0,0-30,0 60,0-100,0 stay: 30,0-60,0"},
        {"the foot beyond the end", 30, 60, 120, 0, ""},
    };
    for (const Case& c : cases) {
        CPartDeleteCommand::Pieces<LINE> p;
        const bool cut = CPartDeleteCommand::CutLine(line, DPT{c.p1, 0}, DPT{c.p2, 0}, DPT{c.at_x, c.at_y}, &p);
        // An ASSERT, since the pieces mean nothing when the result differs from the expected one;
        // a refused cut then skips the text comparison.
        ASSERT_EQ(cut, c.want[0] != '\0') << c.name;
        if (!cut) continue;
        EXPECT_EQ(PiecesText(p, LineText), c.want) << c.name;
        // Every piece keeps the line's header.
        for (int k = 0; k < p.kept; ++k) {
            // The unary plus passes a temporary value, so the macro, which takes its arguments by
            // reference, does not bind to the header field itself.
            EXPECT_EQ(+p.kept_piece[k].header.id, 77) << c.name;
            EXPECT_EQ(+p.kept_piece[k].header.colour, 0x00ff00) << c.name;
        }
    }
    // A slanted line: the foot of the cursor decides.
    CPartDeleteCommand::Pieces<LINE> p;
    // The line is 50 long with base points at 10 and 40 along it. The cursor's foot is at (19*30 +
    // 18*40) / 50 = 25.8, so the middle piece goes.
    ASSERT_TRUE(CPartDeleteCommand::CutLine(Seg(0, 0, 30, 40), DPT{6, 8}, DPT{24, 32}, DPT{19, 18}, &p));
    EXPECT_EQ(PiecesText(p, LineText), "go: 6,8-24,32 stay: 0,0-6,8 24,32-30,40");
    // The stored length must be that of the piece, from 40 to 50 along the line, and not the 50
    // copied from the source.
    EXPECT_NEAR(p.kept_piece[1].length, 10, 1e-9);
}

TEST(PartDeleteGeometry, CirclesAndArcsAreCutBetweenTheirBasePoints) {
    struct Case {
        const char* name;
        CIRL circle;
        double p1, p2, at;  // degrees on the circle
        const char* want;
    };
    // Unlike a line's middle piece, an arc's pieces always run with growing angle, so base points
    // given as 60, 30 still yield 30-60. A full circle has no outer pair, just two complementary
    // arcs, and the cursor picks one.
    const Case cases[] = {
        {"full circle, the quarter between", Circle(0, 0), 0, 90, 45, "go: 0-90 stay: 90-0"},
        {"full circle, the other side", Circle(0, 0), 0, 90, 200, "go: 90-0 stay: 0-90"},
        {"arc, the middle", Circle(0, 180), 30, 60, 45,
         "go: 30-60 stay: 0-30 60-180"},
        {"arc, the outer parts", Circle(0, 180), 30, 60, 100,
         "go: 0-30 60-180 stay: 30-60"},
        {"arc, base points given backwards", Circle(0, 180), 60, 30, 45,
         "go: 30-60 stay: 0-30 60-180"},
        {"arc, a base point on its start", Circle(0, 180), 0, 60, 30, "go: 0-60 stay: 60-180 none"},
        {"arc across 0 degrees", Circle(300, 60), 330, 20, 0,
         "go: 330-20 stay: 300-330 20-60"},
    };
    for (const Case& c : cases) {
        CPartDeleteCommand::Pieces<CIRL> p;
        ASSERT_TRUE(CPartDeleteCommand::CutCircle(c.circle, OnCircle(c.p1), OnCircle(c.p2), OnCircle(c.at), &p))
            << c.name;
        EXPECT_EQ(PiecesText(p, ArcText<CIRL>), c.want) << c.name;
    }
    // Off the arc's span nothing is cut.
    CPartDeleteCommand::Pieces<CIRL> p;
    // Both base points are on the arc, so the refusal comes from the cursor at 270 alone.
    EXPECT_FALSE(CPartDeleteCommand::CutCircle(Circle(0, 180), OnCircle(30), OnCircle(60), OnCircle(270), &p));
}

TEST(PartDeleteGeometry, AClickTakesThePointOfTheCurveInItsDirection) {
    struct Case {
        const char* name;
        CIRL circle;
        DPT click;
        bool on;
        DPT want;
    };
    // The click's distance from the centre is free but its direction must fall within the span:
    // (-0.5, 2) points at about 104 degrees, outside 0 to 90.
    const Case cases[] = {
        {"outside the circle", Circle(0, 0), DPT{30, 0}, true, DPT{10, 0}},
        {"near the centre", Circle(0, 0), DPT{0.1, 0.1}, true, OnCircle(45)},
        {"inside an arc's span", Circle(0, 90), DPT{-0.5, 2}, false, DPT{}},
        {"within an arc's span", Circle(0, 90), DPT{1, 1}, true, OnCircle(45)},
    };
    for (const Case& c : cases) {
        DPT on{};
        ASSERT_EQ(CPartDeleteCommand::PointOnCircle(c.circle, c.click, &on), c.on) << c.name;
        if (!c.on) continue;
        EXPECT_NEAR(on.x, c.want.x, 1e-9) << c.name;
        EXPECT_NEAR(on.y, c.want.y, 1e-9) << c.name;
    }
    // On a tilted ellipse the point lies on the ellipse, in the click's
    // direction from the centre.
    const DAEN e = Ellipse(0, 0);
    for (const double deg : {0.0, 37.0, 90.0, 200.0}) {
        const DPT on = OnEllipse(e, deg);
        EXPECT_NE(PtOnEllipse(&on, &e), 0) << deg;
        // atan2 answers within half a turn either way, so 200 + 30 comes back as -130; remainder
        // removes the whole turn before comparing with zero.
        EXPECT_NEAR(std::remainder(std::atan2(on.y - e.y, on.x - e.x) - e.tilt - Rad(deg), 2 * kPi), 0, 1e-9) << deg;
    }
    // On the tilted axes the distances are the half axes, 20 and 10. At 90 from the tilt the
    // direction is 120 degrees, whose sine equals the cosine of 30.
    EXPECT_NEAR(OnEllipse(e, 0).x, 5 + 20 * std::cos(Rad(30)), 1e-9);
    EXPECT_NEAR(OnEllipse(e, 90).y, -3 + 10 * std::cos(Rad(30)), 1e-9);
}

TEST(PartDeleteGeometry, FiguresSplitAtOneBasePoint) {
    // A line: two lines meeting at the point.
    LINE halves[2];
    CPartDeleteCommand::SplitLine(Seg(0, 0, 100, 0), DPT{40, 0}, halves);
    EXPECT_EQ(LineText(halves[0]) + " " + LineText(halves[1]), "0,0-40,0 40,0-100,0");
    // A full circle starting at 0: the arcs from 0 to the point and from it
    // to the end angle.
    CIRL arcs[2];
    CPartDeleteCommand::SplitCircle(Circle(0, 0), OnCircle(135), arcs);
    EXPECT_EQ(ArcText(arcs[0]) + " " + ArcText(arcs[1]), "0-135 135-0");
    // At its start point a full circle has nothing to split.
    CPartDeleteCommand::SplitCircle(Circle(0, 0), OnCircle(0), arcs);
    // Either half may be the empty one; the check only demands that they do not both have length.
    EXPECT_FALSE(CPartDeleteCommand::HasLength(arcs[0]) && CPartDeleteCommand::HasLength(arcs[1]));
    // A tilted ellipse and an elliptic arc are cut exactly at the point.
    for (const DAEN& e : {Ellipse(0, 0), Ellipse(-40, 150)}) {
        const DPT p = OnEllipse(e, 75);
        DAEN parts[2];
        CPartDeleteCommand::SplitEllipse(e, p, parts);
        DPT end{}, start{}, first{}, last{}, whole_first{}, whole_last{};
        GetEllipseEpt(&parts[0], &end);
        GetEllipseSpt(&parts[1], &start);
        EXPECT_NEAR(end.x, p.x, 1e-9);
        EXPECT_NEAR(end.y, p.y, 1e-9);
        EXPECT_NEAR(start.x, p.x, 1e-9);
        EXPECT_NEAR(start.y, p.y, 1e-9);
        // The halves keep the ellipse's own ends.
        GetEllipseSpt(&parts[0], &first);
        GetEllipseEpt(&parts[1], &last);
        GetEllipseSpt(&e, &whole_first);
        GetEllipseEpt(&e, &whole_last);
        EXPECT_NEAR(first.x, whole_first.x, 1e-9);
        EXPECT_NEAR(last.y, whole_last.y, 1e-9);
    }
}

TEST(PartDeleteGeometry, TiltedEllipsesAreCutWithAnglesFromTheirTilt) {
    struct Case {
        const char* name;
        DAEN ellipse;
        double p1, p2, at;  // degrees from the tilt
        const char* want;
    };
    // The angles are true directions from the centre, not the ellipse's parameter: the point at 30
    // degrees must give a piece ending at 30, where the parameter would be about 49.1 for half
    // axes 20 and 10.
    const Case cases[] = {
        {"full, the quarter between", Ellipse(0, 0), 0, 90, 45, "go: 0-90 stay: 90-0"},
        {"full, the other side", Ellipse(0, 0), 0, 90, 300, "go: 90-0 stay: 0-90"},
        {"arc, the middle", Ellipse(0, 180), 30, 60, 45,
         "go: 30-60 stay: 0-30 60-180"},
        {"arc, the outer parts", Ellipse(0, 180), 30, 60, 170,
         "go: 0-30 60-180 stay: 30-60"},
    };
    for (const Case& c : cases) {
        CPartDeleteCommand::Pieces<DAEN> p;
        const DAEN& e = c.ellipse;
        ASSERT_TRUE(CPartDeleteCommand::CutEllipse(e, OnEllipse(e, c.p1), OnEllipse(e, c.p2), OnEllipse(e, c.at), &p))
            << c.name;
        EXPECT_EQ(PiecesText(p, ArcText<DAEN>), c.want) << c.name;
    }
}

}  // namespace
