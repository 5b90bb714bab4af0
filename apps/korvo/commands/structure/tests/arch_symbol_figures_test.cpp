/*
 * Checks the line, circle and text records of the structure symbols against coordinates worked out
 * by hand or from a closed formula. Pen and Texts make the input, and ExpectPoint, on which
 * ExpectLine and ExpectBox rest, compares positions within one tolerance. The mark tests read what
 * BuildMark has put into a SymbolFigures, while the others pass plain arrays of lines whose order
 * is part of what is checked. The brace tests call BraceTriangle before FitBraceToWall, because
 * the second works on lines the first has written. Each test builds its own records, so none
 * depends on another having run.
 */
#include "structure/arch_symbol_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace arch_symbol_figures_test {

namespace {

using arch_symbol_figures::Arrow;
using arch_symbol_figures::BraceTriangle;
using arch_symbol_figures::BreakLine;
using arch_symbol_figures::BuildMark;
using arch_symbol_figures::CatchToAxes;
using arch_symbol_figures::CentreLine;
using arch_symbol_figures::Compass;
using arch_symbol_figures::CrossAxisFoot;
using arch_symbol_figures::FitBraceToWall;
using arch_symbol_figures::FittingFrame;
using arch_symbol_figures::MakeLine;
using arch_symbol_figures::MarkTextHeight;
using arch_symbol_figures::SymbolFigures;
using arch_symbol_figures::ThroughPillarRing;
using arch_symbol_figures::TurnLine;
using arch_symbol_figures::kFittingMark;
using arch_symbol_figures::kOpeningMark;

constexpr double kPi = 3.14159265358979323846;
// Wide enough for expected values typed with three decimals, such as 0.354 for 0.35355. Results
// that are exact up to rounding are held to 1e-9 or 1e-12 in the tests instead.
constexpr double kEps = 1e-3;

H_FIG Pen() {
    // Each attribute gets a different non-zero value, so a field that is left out or copied into
    // the wrong place shows up in the comparisons.
    H_FIG pen{};
    pen.group = 2;
    pen.layer = 7;
    pen.colour = 0x0000FF;
    pen.line_kind = 1;
    pen.line_width = 3;
    return pen;
}

B_SIGN Texts(const char* t1, const char* t2, const char* t3 = "") {
    // The record starts zeroed and snprintf ends each text with a zero, cutting one that is too
    // long. A field without a terminator therefore has to be filled by hand, as the hundred-byte
    // test does.
    B_SIGN r{};
    std::snprintf(r.texts[0], sizeof r.texts[0], "%s", t1);
    std::snprintf(r.texts[1], sizeof r.texts[1], "%s", t2);
    std::snprintf(r.texts[2], sizeof r.texts[2], "%s", t3);
    return r;
}

void ExpectPoint(const DPT& p, double x, double y, const char* what) {
    EXPECT_NEAR(p.x, x, kEps) << what;
    EXPECT_NEAR(p.y, y, kEps) << what;
}

void ExpectLine(const LINE& l, double x1, double y1, double x2, double y2, const char* what) {
    // The direction counts: a line with the right ends but drawn from the second to the first
    // fails.
    ExpectPoint(DPT{l.x1, l.y1}, x1, y1, what);
    ExpectPoint(DPT{l.x2, l.y2}, x2, y2, what);
}

// A text box as (left, top, right, bottom) before any turn.
struct Box {
    // The y axis points up, so top is normally the larger number. Left may exceed right, as it
    // does for an empty text.
    double left, top, right, bottom;
};
void ExpectBox(const S_WORD& w, const Box& b, const char* what) {
    // The corners go clockwise from the top left: c1 and c2 along the top, then c3 and c4 back
    // along the bottom.
    ExpectPoint(w.c1, b.left, b.top, what);
    ExpectPoint(w.c2, b.right, b.top, what);
    ExpectPoint(w.c3, b.right, b.bottom, what);
    ExpectPoint(w.c4, b.left, b.bottom, what);
}

TEST(ArchSymbolMark, FittingMarkOfRadiusFiveWithSdAndOne) {
    SymbolFigures f;
    // With n = 2 characters in the longer text, each q wide, and two bands of height q, the outer
    // corner is (n q / 2, q) = (q, q). Put on the circle of radius 5 this gives 2 q² = 25, so q =
    // 3.536. The third text must not count: its seven characters would make q smaller.
    ASSERT_TRUE(BuildMark(kFittingMark, Texts("SD", "1", "ignored"), 5, 0, Pen(), 3, &f));
    ASSERT_EQ(f.line_count, 1);
    ASSERT_EQ(f.circle_count, 1);
    ASSERT_EQ(f.text_count, 2);
    const double q = std::sqrt(12.5);
    ExpectLine(f.lines[0], -5, 0, 5, 0, "diameter");
    EXPECT_DOUBLE_EQ(f.lines[0].length, 10);
    // The unary plus hands the macro a temporary value, so that its reference parameters do not
    // bind to the record's own field.
    EXPECT_EQ(+f.lines[0].header.layer, 7);
    EXPECT_EQ(+f.circles[0].radius, 5);
    EXPECT_EQ(+f.circles[0].x, 0);
    // The mark's circle carries a full sweep from 0 to 2π, unlike the compass and the pillar ring,
    // whose end angle stays 0.
    EXPECT_NEAR(f.circles[0].end, 2 * kPi, 1e-12);
    EXPECT_EQ(+f.circles[0].header.line_width, 3);
    // Each box is its band shrunk by q / 10 = 0.354 on every side: the upper band from 0 to 3.536
    // becomes 0.354 to 3.182.
    ExpectBox(f.texts[0], {-3.182, 3.182, 3.182, 0.354}, "SD");
    // One character makes this box narrower, with a half width of q / 2 - q / 10 = 1.414, but its
    // height is the same as that of the box above.
    ExpectBox(f.texts[1], {-1.414, -0.354, 1.414, -3.182}, "1");
    for (int i = 0; i < 2; ++i) {
        const S_WORD& w = f.texts[i];
        // The height of a character is what remains of the band after the margin above and below,
        // q - 2 q / 10 + q / 10 = 0.9 q = 3.182, and not the box height of 0.8 q.
        EXPECT_NEAR(w.height, 0.9 * q, 1e-9);
        EXPECT_NEAR(w.width, 0.9 * q, 1e-9);
        EXPECT_EQ(+w.spacing, 0);
        EXPECT_EQ(+w.header.group, 2);
        EXPECT_EQ(+w.header.colour, 0x0000FF);
        EXPECT_EQ(+w.header.font, 3);
        EXPECT_EQ(+w.header.layer, 7);
        EXPECT_EQ(+w.header.flags, 0);
    }
    EXPECT_STREQ(f.texts[0].text, "SD");
    EXPECT_STREQ(f.texts[1].text, "1");
}

TEST(ArchSymbolMark, OpeningMarkBandsChordsAndThirdBoxWidth) {
    SymbolFigures f;
    ASSERT_TRUE(BuildMark(kOpeningMark, Texts("AW", "12", "3"), 6, 0, Pen(), 0, &f));
    ASSERT_EQ(f.line_count, 2);
    ASSERT_EQ(f.text_count, 3);
    // n = 2: q = sqrt(36 / (13 / 4)).
    const double q = std::sqrt(36.0 / 3.25), h = std::sqrt(36 - q * q / 4), i = q / 10;
    // The chords part the three bands at y = -q / 2 and q / 2. Their half length h follows from
    // the circle, h² = 36 - q² / 4, so their ends lie on it.
    ExpectLine(f.lines[0], -h, -q / 2, h, -q / 2, "lower chord");
    ExpectLine(f.lines[1], -h, q / 2, h, q / 2, "upper chord");
    // The chords leave the length field at 0, whereas the diameter of the fitting mark has its
    // length filled in.
    EXPECT_EQ(+f.lines[0].length, 0);
    ExpectBox(f.texts[0], {-q + i, 1.5 * q - i, q - i, 0.5 * q + i}, "text 1");
    ExpectBox(f.texts[1], {-q + i, 0.5 * q - i, q - i, -0.5 * q + i}, "text 2");
    ExpectBox(f.texts[2], {-q / 2 + i, -0.5 * q - i, q / 2 - i, -1.5 * q + i}, "text 3 as wide as its own text");
    // The widest band's outer corner lies on the circle.
    EXPECT_NEAR(std::hypot(q, 1.5 * q), 6, 1e-9);
}

TEST(ArchSymbolMark, EmptyTextsGiveTheFullHeightAndBoxesAtTheCentre) {
    struct Case {
        int kind;
        double q;
    } cases[] = {{kFittingMark, 9}, {kOpeningMark, 6}};
    for (const Case& c : cases) {
        SymbolFigures f;
        // With no characters the corner condition leaves only the height: q = 9 for two bands, and
        // 1.5 q = 9, so q = 6, for three.
        ASSERT_TRUE(BuildMark(c.kind, Texts("", ""), 9, 0, Pen(), 0, &f));
        EXPECT_NEAR(MarkTextHeight(c.kind, 9, 0), c.q, 1e-12);
        EXPECT_NEAR(f.texts[0].height, 0.9 * c.q, 1e-9) << c.kind;
        // The text has no width but the margin is still taken off both sides, so the left edge
        // ends up at +q / 10 and the right at -q / 10. For the fitting mark that is 0.9 and -0.9.
        EXPECT_NEAR(f.texts[0].c1.x, c.q / 10, 1e-9) << c.kind;
        EXPECT_NEAR(f.texts[0].c2.x, -c.q / 10, 1e-9) << c.kind;
    }
}

TEST(ArchSymbolMark, TurnedMarkTurnsLinesAndBoxesAndKeepsTheAngle) {
    SymbolFigures f;
    const double theta = kPi / 3;
    ASSERT_TRUE(BuildMark(kFittingMark, Texts("SD", "1"), 5, theta, Pen(), 0, &f));
    const double c = std::cos(theta), s = std::sin(theta);
    ExpectLine(f.lines[0], -5 * c, -5 * s, 5 * c, 5 * s, "turned diameter");
    // The unturned corner (-3.182, 3.182) goes through x c - y s and x s + y c, so the box corners
    // are stored already turned and the angle field repeats the turn.
    ExpectPoint(f.texts[0].c1, -3.182 * c - 3.182 * s, -3.182 * s + 3.182 * c, "turned corner");
    EXPECT_DOUBLE_EQ(f.texts[0].angle, theta);
    EXPECT_DOUBLE_EQ(f.texts[1].angle, theta);
}

TEST(ArchSymbolMark, OtherKindsBuildNothing) {
    SymbolFigures f;
    // A value that BuildMark would not leave by itself, to show that a refused kind returns before
    // it touches the output.
    f.line_count = 4;
    EXPECT_FALSE(BuildMark(2, Texts("SD", "1"), 5, 0, Pen(), 0, &f));
    EXPECT_FALSE(BuildMark(-1, Texts("SD", "1"), 5, 0, Pen(), 0, &f));
    EXPECT_EQ(f.line_count, 4);
}

TEST(ArchSymbolMark, AHundredByteTextIsReadNoFurtherThanItsField) {
    B_SIGN r{};
    std::memset(r.texts[0], 'A', sizeof r.texts[0]);  // no terminating zero
    // The second field follows the first in memory. Reading past the hundred As would run into the
    // Bs and give a length above 100.
    std::memset(r.texts[1], 'B', sizeof r.texts[1]);
    SymbolFigures f;
    ASSERT_TRUE(BuildMark(kFittingMark, r, 5, 0, Pen(), 0, &f));
    EXPECT_EQ(std::strlen(f.texts[0].text), 100u);
    // MarkTextHeight takes the character count, so 100 must give the same q as the text itself: 5
    // / sqrt(100² / 4 + 1), about 0.1.
    EXPECT_NEAR(MarkTextHeight(kFittingMark, 5, 100), f.texts[0].height / 0.9, 1e-9);
}

TEST(ArchSymbolAlignment, FrameCentreLineAndCrossAxis) {
    const DPT corners[4] = {{0, 0}, {100, 0}, {100, 20}, {0, 20}};
    LINE frame[4];
    // The corners run round the frame, yet opposite sides come out parallel and in the same
    // direction: L1 goes from corner 3 to corner 2. The centre line can therefore join the middles
    // of the two starts and the two ends.
    FittingFrame(corners, frame);
    ExpectLine(frame[0], 0, 0, 100, 0, "L0");
    ExpectLine(frame[1], 0, 20, 100, 20, "L1");
    ExpectLine(frame[2], 0, 0, 0, 20, "L2");
    ExpectLine(frame[3], 100, 0, 100, 20, "L3");
    ExpectLine(CentreLine(frame[0], frame[1]), 0, 10, 100, 10, "centre line");
    struct Case {
        DPT b, expected;
    } cases[] = {
        {{30, 40}, {50, 40}},   // beside the frame: slides only across it
        {{70, -5}, {50, -5}},   // the other side
        {{50, 10}, {50, 10}},   // on the centre
        {{900, 3}, {50, 3}},    // no distance limit along the wall
    };
    // The foot keeps the cursor's distance across the frame and takes the position along it from
    // the centre, here x = 50. So (30, 40) goes to (50, 40).
    for (const Case& c : cases) ExpectPoint(CrossAxisFoot(frame[0], frame[1], c.b), c.expected.x, c.expected.y, "foot");
}

TEST(ArchSymbolAlignment, TurnedFrameCrossAxis) {
    // A frame along the 45° diagonal, 20 wide: its cross axis runs through
    // its centre at right angles.
    const double r = std::sqrt(0.5);
    const DPT corners[4] = {{0, 0}, {100 * r, 100 * r}, {100 * r - 20 * r, 100 * r + 20 * r}, {-20 * r, 20 * r}};
    LINE frame[4];
    FittingFrame(corners, frame);
    const DPT centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    // The cursor is moved 30 from the centre along the wall and not at all across it, so its foot
    // must fall back on the centre, about (28.28, 42.43).
    const DPT foot = CrossAxisFoot(frame[0], frame[1], DPT{centre.x + 30 * r, centre.y + 30 * r});
    ExpectPoint(foot, centre.x, centre.y, "a cursor along the wall stays on the axis");
}

TEST(ArchSymbolFigures, CompassOfSizeTen) {
    LINE lines[3];
    CIRL circle{};
    // The size is the diameter. The apex is 5 above the centre and the base 0.875 · 5 = 4.375
    // below it, at y = 45.625, with both base corners on the circle.
    Compass(Pen(), DPT{100, 50}, 10, lines, &circle);
    EXPECT_EQ(+circle.radius, 5);
    EXPECT_EQ(+circle.x, 100);
    EXPECT_EQ(+circle.y, 50);
    EXPECT_EQ(+circle.start, 0);
    EXPECT_EQ(+circle.end, 0);
    const double s = 5 * std::sqrt(1 - 0.875 * 0.875);
    EXPECT_NEAR(s, 2.421, 1e-3);
    ExpectLine(lines[0], 100, 55, 100 - s, 45.625, "apex to I1");
    ExpectLine(lines[1], 100, 55, 100 + s, 45.625, "apex to I2");
    ExpectLine(lines[2], 100 - s, 45.625, 100 + s, 45.625, "base");
    EXPECT_EQ(+lines[2].header.layer, 7);
}

TEST(ArchSymbolFigures, ThroughPillarRing) {
    const CIRL c = ThroughPillarRing(Pen(), DPT{3, 4}, 12);
    EXPECT_EQ(+c.x, 3);
    EXPECT_EQ(+c.y, 4);
    EXPECT_EQ(+c.radius, 12);
    EXPECT_EQ(+c.start, 0);
    EXPECT_EQ(+c.end, 0);
    EXPECT_EQ(+c.header.colour, 0x0000FF);
}

TEST(ArchSymbolFigures, BreakLineZigzagAtThirds) {
    LINE l[5];
    // Length 60, zigzag width 12 and height 8 about the centre: the straight parts stop at x = -6
    // and 6, and the peaks stand at a third and two thirds of the width, x = -2 and 2, at y = 4
    // and -4.
    BreakLine(Pen(), DPT{0, 0}, 60, 12, 8, l);
    ExpectLine(l[0], -30, 0, -6, 0, "left straight");
    ExpectLine(l[1], 6, 0, 30, 0, "right straight");
    ExpectLine(l[2], -6, 0, -2, 4, "up");
    ExpectLine(l[3], -2, 4, 2, -4, "across");
    ExpectLine(l[4], 2, -4, 6, 0, "down");
    // Wider than long: the straight parts turn back over the zigzag.
    BreakLine(Pen(), DPT{0, 0}, 6, 12, 8, l);
    ExpectLine(l[0], -3, 0, -6, 0, "turned back");
    EXPECT_EQ(+l[0].length, 0);
}

TEST(ArchSymbolFigures, ArrowTipShaftAndFields) {
    LINE l[7];
    // The given point is the middle of the head's back, not the tip. The tip lies 8 to its left at
    // x = 2, the shaft runs 20 to its right, and the head and shaft widths of 10 and 4 are halved
    // about y = 0.
    Arrow(Pen(), DPT{10, 0}, 8, 20, 10, 4, l);
    ExpectLine(l[0], 2, 0, 10, 5, "head upper");
    ExpectLine(l[1], 10, 5, 10, 2, "head back upper");
    ExpectLine(l[2], 10, 2, 30, 2, "shaft upper");
    ExpectLine(l[3], 30, 2, 30, -2, "shaft end");
    ExpectLine(l[4], 2, 0, 10, -5, "head lower");
    ExpectLine(l[5], 10, -5, 10, -2, "head back lower");
    ExpectLine(l[6], 10, -2, 30, -2, "shaft lower");
    EXPECT_NEAR(l[0].length, std::hypot(8, 5), 1e-12);
    EXPECT_NEAR(l[0].angle, std::atan2(5, 8), 1e-12);
    EXPECT_NEAR(l[3].length, 4, 1e-12);
    // The shaft's end is drawn downwards, from y = 2 to y = -2, hence the negative angle.
    EXPECT_NEAR(l[3].angle, -kPi / 2, 1e-12);
}

TEST(ArchSymbolFigures, BraceTriangleCorners) {
    LINE l[3];
    // The 10 is the distance from the centre to each corner, so the base lies at y = -5 and is 2 ·
    // 8.66 long.
    BraceTriangle(Pen(), DPT{0, 0}, 10, l);
    const double s = 10 * std::sin(kPi / 3);
    ExpectLine(l[0], 0, 10, s, -5, "apex to P1");
    ExpectLine(l[1], s, -5, -s, -5, "P1 to P2");
    ExpectLine(l[2], -s, -5, 0, 10, "P2 to apex");
    EXPECT_EQ(+l[0].length, 0);
    EXPECT_EQ(+l[0].angle, 0);
}

// A wall 120 thick between y = 0 and y = 120; its first face runs right to
// left, so that the second face lies on its right as walls are built.
struct BraceCase {
    DPT cursor;
    double apex_y;    // the apex on the face nearer the cursor, pushed out by the gap
    double centre_y;  // the triangle stands outside the wall
};

TEST(ArchSymbolFigures, BraceSetAgainstTheNearerFace) {
    const LINE w0 = MakeLine(H_FIG{}, DPT{100, 0}, DPT{0, 0});
    const LINE w1 = MakeLine(H_FIG{}, DPT{100, 120}, DPT{0, 120});
    const BraceCase cases[] = {
        {{50, 10}, -1, -11},    // near the first face
        {{30, 100}, 121, 131},  // near the second
    };
    for (const BraceCase& c : cases) {
        LINE l[3];
        BraceTriangle(Pen(), c.cursor, 10, l);
        // With a = 10 and a gap of 1, a cursor at y = 10 is nearer the face y = 0: the apex goes
        // to -1, the centre to -11 and the base to -1 - 15 = -16.
        FitBraceToWall(c.cursor, 10, 1, w0, w1, l);
        ExpectPoint(DPT{l[0].x1, l[0].y1}, c.cursor.x, c.apex_y, "apex");
        // Both base corners 1.5 a from the apex, across the wall's normal.
        const double base_y = c.apex_y + 1.5 * (c.centre_y - c.apex_y);
        EXPECT_NEAR(l[1].y1, base_y, kEps);
        EXPECT_NEAR(l[1].y2, base_y, kEps);
        // The fit only moves and turns the triangle, so its side keeps the length of 17.32.
        EXPECT_NEAR(std::fabs(l[1].x1 - l[1].x2), 20 * std::sin(kPi / 3), kEps);
        // The turn along the wall shows in the angle fields.
        EXPECT_NE(+l[0].angle, 0);
    }
}

TEST(ArchSymbolFigures, BraceOnAFaceRunningTheOtherWayStillTouchesAFace) {
    // The first face running left to right: the triangle is turned the
    // other way round and its apex reaches the pushed-out second face.
    const LINE w0 = MakeLine(H_FIG{}, DPT{0, 0}, DPT{100, 0});
    // Both faces now run to the right, which puts the second on the left of the first.
    const LINE w1 = MakeLine(H_FIG{}, DPT{0, 120}, DPT{100, 120});
    LINE l[3];
    BraceTriangle(Pen(), DPT{50, 10}, 10, l);
    FitBraceToWall(DPT{50, 10}, 10, 1, w0, w1, l);
    ExpectPoint(DPT{l[0].x1, l[0].y1}, 50, 121, "apex");
}

TEST(ArchSymbolFigures, DirectionCaughtToTheAxes) {
    const DPT first{100, 100};
    struct Case {
        DPT q, expected;
        double angle;
    } cases[] = {
        {{300, 115}, {300, 100}, 0},            // near the horizontal
        {{-100, 85}, {-100, 100}, kPi},         // the other way
        {{119, 300}, {100, 300}, kPi / 2},      // near the vertical
        {{81, -100}, {100, -100}, -kPi / 2},
        {{110, 110}, {100, 100}, 0},            // near both: direction 0
        {{200, 200}, {200, 200}, kPi / 4},      // neither
        {{120, 300}, {100, 300}, kPi / 2},      // 20 still counts
    };
    for (const Case& c : cases) {
        // A coordinate within 20 of the first point's takes that point's value, each axis by
        // itself. For (300, 115) the difference of 15 in y is dropped. For (110, 110) both are,
        // which leaves the first point itself, where atan2(0, 0) gives 0.
        const DPT q = CatchToAxes(first, c.q);
        ExpectPoint(q, c.expected.x, c.expected.y, "caught");
        EXPECT_NEAR(std::atan2(q.y - first.y, q.x - first.x), c.angle, 1e-12);
    }
}

TEST(ArchSymbolFigures, TurnLineAddsToTheAngleField) {
    LINE l = MakeLine(Pen(), DPT{1, 0}, DPT{2, 0});
    // A start angle that does not match the line's real direction of 0, so that adding the turn
    // can be told from working the angle out anew from the turned ends.
    l.angle = 0.25;
    const LINE t = TurnLine(l, kPi / 2, DPT{0, 0});
    ExpectLine(t, 0, 1, 0, 2, "turned");
    EXPECT_NEAR(t.angle, 0.25 + kPi / 2, 1e-12);
}

}  // namespace

}  // namespace arch_symbol_figures_test
