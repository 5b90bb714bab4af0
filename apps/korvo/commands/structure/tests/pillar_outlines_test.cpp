/*
 * Checks the plan figures of a pillar: how many there are, where they lie, which pen draws them
 * and how they move with the cursor or a wall. The material text becomes a kind, which together
 * with the shape decides the figures; SetPillarPens fills their headers and BuildPillarOutline
 * their coordinates, both in arrays the caller owns. For placement, ChoosePillarSide compares the
 * cursor with the base point, PillarSideShift turns that side into offsets, and ShiftPillarFigures
 * applies them to figures already built. Those steps need the same size and, where they take one,
 * the same angle, or the shift runs along the wrong axes. FitPillarToWall changes only a position
 * and an angle.
 */
#include "structure/pillar_outlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace pillar_outlines_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Only colour and width vary, so they tell the two pens apart. The fixed line_kind of 1 also lets
// a test see when a figure replaces it with a value of its own.
H_FIG PenOf(int32_t colour, uint8_t width) {
    H_FIG pen{};
    pen.group = 1;
    pen.layer = 2;
    pen.colour = colour;
    pen.line_kind = 1;
    pen.line_width = width;
    return pen;
}

// Room for the largest figure set of one pillar. The arrays start zeroed, so a figure that was
// never written reads as zeros instead of leftover memory.
struct Figures {
    LINE lines[kPillarMaxLines] = {};
    CIRL circles[kPillarMaxCircles] = {};
    PTDT points[kPillarMaxPoints] = {};
};

// Endpoints are compared in order, so the same line drawn the other way round fails. The tolerance
// absorbs rounding: the cosine of kPi / 2 comes out near 6e-17, not exactly 0.
void ExpectLine(const LINE& line, double x1, double y1, double x2, double y2, int index) {
    const double lx1 = line.x1, ly1 = line.y1, lx2 = line.x2, ly2 = line.y2;
    EXPECT_NEAR(lx1, x1, 1e-9) << "line " << index;
    EXPECT_NEAR(ly1, y1, 1e-9) << "line " << index;
    EXPECT_NEAR(lx2, x2, 1e-9) << "line " << index;
    EXPECT_NEAR(ly2, y2, 1e-9) << "line " << index;
}

TEST(PillarOutlines, KindTextsAndShapesGiveTheirFigureCounts) {
    struct Case {
        const char* material;
        PillarShape shape;
        int lines, circles, points;
    } const cases[] = {
        {"SRC", PillarShape::kSquare, 8, 0, 0},
        {"その他", PillarShape::kSquare, 8, 0, 0},
        {"木造構造材", PillarShape::kSquare, 6, 0, 0},
        {"木造補助構造材", PillarShape::kSquare, 5, 0, 0},
        {"木造化粧材", PillarShape::kSquare, 4, 0, 1},
        {"SRC", PillarShape::kRound, 0, 2, 0},
        {"その他", PillarShape::kRound, 0, 2, 0},
        {"木造構造材", PillarShape::kRound, 0, 0, 0},
        {"木造化粧材", PillarShape::kRound, 0, 0, 0},
        {"RC", PillarShape::kSquare, 0, 0, 0},
        {"", PillarShape::kSquare, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A concrete square counts 4 outline lines plus 4 for the finish, making 8. The wooden
        // squares add 2 diagonals, 1 diagonal or 1 point to their 4 sides. A round wooden pillar
        // and an unknown text such as "RC" give zero counts, so a loop over the figures does
        // nothing.
        const PillarFigureCounts n = PillarFiguresOf(PillarKindOf(c.material), c.shape);
        EXPECT_EQ(n.lines, c.lines) << c.material;
        EXPECT_EQ(n.circles, c.circles) << c.material;
        EXPECT_EQ(n.points, c.points) << c.material;
    }
}

TEST(PillarOutlines, ConcreteSquareHasItsFinishRectangleOutsideInTheFinishPen) {
    Figures f;
    const H_FIG pillar = PenOf(0x0000FF, 1);
    const H_FIG finish = PenOf(0x00FF00, 2);
    const PillarKind kind = PillarKindOf("SRC");
    // The pens go in before the outline is built and are read after it, so building must leave the
    // headers as they are.
    SetPillarPens(kind, PillarShape::kSquare, pillar, finish, f.lines, f.circles, f.points);
    // The fields are width, height, x offset, y offset and finish thickness, in that order.
    const PillarSize size{400.0, 600.0, 0.0, 0.0, 20.0};
    // The point is the pillar's first corner, not its centre: (100, 200) with 400 by 600 reaches
    // (500, 800).
    BuildPillarOutline(kind, PillarShape::kSquare, size, DPT{100.0, 200.0}, 0.0, f.lines, f.circles, f.points);
    ExpectLine(f.lines[0], 100, 200, 500, 200, 0);
    ExpectLine(f.lines[1], 500, 200, 500, 800, 1);
    ExpectLine(f.lines[2], 500, 800, 100, 800, 2);
    ExpectLine(f.lines[3], 100, 800, 100, 200, 3);
    // The finish rectangle lies 20 outside on each side: 100 - 20 = 80 and 500 + 20 = 520 across,
    // 200 - 20 = 180 and 800 + 20 = 820 upwards.
    ExpectLine(f.lines[4], 80, 180, 520, 180, 4);
    ExpectLine(f.lines[5], 520, 180, 520, 820, 5);
    ExpectLine(f.lines[6], 520, 820, 80, 820, 6);
    ExpectLine(f.lines[7], 80, 820, 80, 180, 7);
    for (int i = 0; i < 8; ++i) {
        const int32_t colour = f.lines[i].header.colour;
        const int width = f.lines[i].header.line_width;
        EXPECT_EQ(colour, i < 4 ? 0x0000FF : 0x00FF00) << i;
        EXPECT_EQ(width, i < 4 ? 1 : 2) << i;
    }
}

TEST(PillarOutlines, WoodKindsDrawTheSquareInTheFinishPenAndTheirMarksInThePillarPen) {
    const H_FIG pillar = PenOf(0x0000FF, 1);
    const H_FIG finish = PenOf(0x00FF00, 2);
    // The finish is 0, as the wooden kinds have no second rectangle; here the finish pen draws the
    // square itself, the reverse of concrete, where the pillar pen does.
    const PillarSize size{300.0, 500.0, 0.0, 0.0, 0.0};
    const DPT q{0.0, 0.0};
    {
        Figures f;
        const PillarKind kind = PillarKindOf("木造構造材");
        SetPillarPens(kind, PillarShape::kSquare, pillar, finish, f.lines, f.circles, f.points);
        BuildPillarOutline(kind, PillarShape::kSquare, size, q, 0.0, f.lines, f.circles, f.points);
        ExpectLine(f.lines[0], 0, 0, 300, 0, 0);
        ExpectLine(f.lines[4], 0, 0, 300, 500, 4);
        ExpectLine(f.lines[5], 0, 500, 300, 0, 5);
        for (int i = 0; i < 6; ++i) {
            const int32_t colour = f.lines[i].header.colour;
            EXPECT_EQ(colour, i < 4 ? 0x00FF00 : 0x0000FF) << i;
        }
    }
    {
        Figures f;
        const PillarKind kind = PillarKindOf("木造補助構造材");
        SetPillarPens(kind, PillarShape::kSquare, pillar, finish, f.lines, f.circles, f.points);
        BuildPillarOutline(kind, PillarShape::kSquare, size, q, 0.0, f.lines, f.circles, f.points);
        ExpectLine(f.lines[4], 0, 0, 300, 500, 4);
        const int32_t colour = f.lines[4].header.colour;
        EXPECT_EQ(colour, 0x0000FF);
    }
    {
        // W ≠ H: the mark stays at the centre, sized by the smaller side.
        Figures f;
        const PillarKind kind = PillarKindOf("木造化粧材");
        SetPillarPens(kind, PillarShape::kSquare, pillar, finish, f.lines, f.circles, f.points);
        BuildPillarOutline(kind, PillarShape::kSquare, size, q, 0.0, f.lines, f.circles, f.points);
        const double x = f.points[0].x, y = f.points[0].y, s = f.points[0].size;
        EXPECT_DOUBLE_EQ(x, 150.0);
        EXPECT_DOUBLE_EQ(y, 250.0);
        // The size is 0.8 of the smaller side: 0.8 * 300 = 240. Taken from the larger side it
        // would be 400, wider than the pillar.
        EXPECT_DOUBLE_EQ(s, 240.0);
        const int32_t colour = f.points[0].header.colour;
        const int shape = f.points[0].header.line_kind;
        EXPECT_EQ(colour, 0x0000FF);
        // The point's header does not keep the pen's line_kind of 1; it is set to 3, while the
        // colour still comes from the pillar pen.
        EXPECT_EQ(shape, 3);
        const int32_t square = f.lines[0].header.colour;
        EXPECT_EQ(square, 0x00FF00);
    }
}

TEST(PillarOutlines, RoundConcretePillarHasOutlineAndFinishCircles) {
    Figures f;
    const H_FIG pillar = PenOf(0x0000FF, 3);
    const H_FIG finish = PenOf(0x00FF00, 2);
    const PillarKind kind = PillarKindOf("その他");
    SetPillarPens(kind, PillarShape::kRound, pillar, finish, f.lines, f.circles, f.points);
    // For a round pillar the first size is the radius, so the height can stay 0.
    const PillarSize size{250.0, 0.0, 0.0, 0.0, 30.0};
    BuildPillarOutline(kind, PillarShape::kRound, size, DPT{1000.0, 0.0}, kPi / 2.0, f.lines, f.circles, f.points);
    // Corner (1000, 0) turned by 90°: (W, W) in the pillar's axes is (−W, W).
    for (int i = 0; i < 2; ++i) {
        const double x = f.circles[i].x, y = f.circles[i].y;
        EXPECT_NEAR(x, 750.0, 1e-9);
        EXPECT_NEAR(y, 250.0, 1e-9);
    }
    const double r0 = f.circles[0].radius, r1 = f.circles[1].radius;
    EXPECT_DOUBLE_EQ(r0, 250.0);
    // The finish circle shares the centre and is wider by the finish thickness: 250 + 30 = 280.
    EXPECT_DOUBLE_EQ(r1, 280.0);
    const int w0 = f.circles[0].header.line_width, w1 = f.circles[1].header.line_width;
    EXPECT_EQ(w0, 3);
    EXPECT_EQ(w1, 2);
}

TEST(PillarOutlines, CentredOutlineTurnsAboutTheCursorPoint) {
    Figures f;
    const PillarKind kind = PillarKindOf("SRC");
    const PillarSize size{400.0, 200.0, 0.0, 0.0, 10.0};
    const DPT p{500.0, 500.0};
    // Here the point is the pillar's centre. The first corner lies at (-200, -100) from it in the
    // pillar's axes; turned by 90° that is (100, -200), which gives (600, 300). With the finish of
    // 10 it is (-210, -110), hence (610, 290). No pens are set, since only coordinates are
    // compared.
    BuildCentredPillarOutline(kind, PillarShape::kSquare, size, p, kPi / 2.0, f.lines, f.circles, f.points);
    // Turned 90°: the pillar's u axis runs along +y, so W spans y, H spans x.
    ExpectLine(f.lines[0], 600, 300, 600, 700, 0);
    ExpectLine(f.lines[2], 400, 700, 400, 300, 2);
    ExpectLine(f.lines[4], 610, 290, 610, 710, 4);

    Figures round;
    // The circle's centre must land on the point whatever the angle, so an odd 0.3 is used, and
    // the height of 200 must have no influence.
    BuildCentredPillarOutline(kind, PillarShape::kRound, size, p, 0.3, round.lines, round.circles, round.points);
    const double x = round.circles[0].x, y = round.circles[0].y;
    EXPECT_NEAR(x, 500.0, 1e-9);
    EXPECT_NEAR(y, 500.0, 1e-9);
}

LINE Side(double x1, double y1, double x2, double y2) {
    LINE line{};
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    return line;
}

TEST(PillarOutlines, APillarInAWallTurnsWithItAndSitsOnItsCentreLine) {
    const double rad = kPi / 180.0;
    const double group_rotation = 10.0 * rad;
    {
        // A wall 200 thick whose centre line runs at 30° through the origin.
        const double c = std::cos(30.0 * rad), s = std::sin(30.0 * rad);
        // (-s, c) is the wall's direction turned by 90°, so the two faces lie 100 to either side
        // of the centre line.
        const double nx = -s * 100.0, ny = c * 100.0;  // half the thickness across the wall
        const LINE a = Side(nx, ny, 3000.0 * c + nx, 3000.0 * s + ny);
        const LINE b = Side(-nx, -ny, 3000.0 * c - nx, 3000.0 * s - ny);
        // The point starts 1000 along the wall and 50 off its centre line. Only the 50 across may
        // vanish; the 1000 along has to stay.
        DPT p{1000.0 * c + 0.5 * nx, 1000.0 * s + 0.5 * ny};
        double angle = -group_rotation;
        FitPillarToWall(a, b, group_rotation, &p, &angle);
        // The pillar's angle is measured within the rotated group, so the wall's 30° less the
        // group's 10° leaves 20°.
        EXPECT_NEAR(angle, 20.0 * rad, 1e-12);
        EXPECT_NEAR(p.x, 1000.0 * c, 1e-9);
        EXPECT_NEAR(p.y, 1000.0 * s, 1e-9);
    }
    {
        // Along the x axis the pillar keeps its angle, and still sits on the centre line.
        const LINE a = Side(0.0, 100.0, 3000.0, 100.0);
        const LINE b = Side(0.0, -100.0, 3000.0, -100.0);
        DPT p{1200.0, 60.0};
        double angle = -group_rotation;
        // For this wall, direction less group rotation would also give the starting angle, so this
        // case alone cannot tell a kept angle from a computed one; the next one starts at 0.5 and
        // can.
        FitPillarToWall(a, b, group_rotation, &p, &angle);
        EXPECT_DOUBLE_EQ(angle, -group_rotation);
        EXPECT_DOUBLE_EQ(p.x, 1200.0);
        EXPECT_DOUBLE_EQ(p.y, 0.0);
    }
    {
        // Drawn from right to left the wall still counts as along the x axis.
        const LINE a = Side(3000.0, 100.0, 0.0, 100.0);
        const LINE b = Side(3000.0, -100.0, 0.0, -100.0);
        DPT p{1200.0, 60.0};
        // The sides run at 180°, and computing from that would turn the pillar to 170°. An angle
        // still at 0.5 shows that it was left alone.
        double angle = 0.5;
        FitPillarToWall(a, b, group_rotation, &p, &angle);
        EXPECT_DOUBLE_EQ(angle, 0.5);
        EXPECT_DOUBLE_EQ(p.y, 0.0);
    }
}

// The nine sides of a base point, for a square and a round pillar: where the
// cursor lies decides which face the base line runs inside.
TEST(PillarOutlines, NineSidesPlaceThePillarAboutTheBasePoint) {
    const PillarSize size{400.0, 600.0, 100.0, 150.0, 0.0};
    const DPT base{1000.0, 2000.0};
    struct Case {
        DPT cursor;
        int side_x, side_y;
        double x0, y0;    // the square's first corner after the shift
        double cx, cy;    // a round pillar's centre
    } const cases[] = {
        {{1201.0, 2301.0}, 1, 1, 900.0, 1850.0, 1300.0, 2250.0},
        {{1200.0, 2300.0}, 0, 0, 800.0, 1700.0, 1000.0, 2000.0},  // both bounds belong to the middle
        {{800.0, 1700.0}, 0, 0, 800.0, 1700.0, 1000.0, 2000.0},
        {{799.0, 1699.0}, -1, -1, 700.0, 1550.0, 700.0, 1750.0},
        {{1500.0, 2000.0}, 1, 0, 900.0, 1700.0, 1300.0, 2000.0},
        {{500.0, 2000.0}, -1, 0, 700.0, 1700.0, 700.0, 2000.0},
        {{1000.0, 3000.0}, 0, 1, 800.0, 1850.0, 1000.0, 2250.0},
        {{1000.0, 1000.0}, 0, -1, 800.0, 1550.0, 1000.0, 1750.0},
        {{1500.0, 1000.0}, 1, -1, 900.0, 1550.0, 1300.0, 1750.0},
        {{500.0, 3000.0}, -1, 1, 700.0, 1850.0, 700.0, 2250.0},
    };
    for (const Case& c : cases) {
        // The middle zone reaches half the size from the base point, 200 across and 300 upwards,
        // and includes its bounds. A cursor at x = 1200 is therefore still side 0, and 1201 is
        // side 1.
        const PillarSide side = ChoosePillarSide(c.cursor, base, 0.0, size);
        EXPECT_EQ(side.x, c.side_x) << c.cursor.x << "," << c.cursor.y;
        EXPECT_EQ(side.y, c.side_y) << c.cursor.x << "," << c.cursor.y;
        // In x, side 1 moves the square by -100, the offset; side 0 by -200, half the width; side
        // -1 by -400 + 100 = -300. From 1000 that gives 900, 800 and 700. The shape is not passed
        // in, so the result has to serve both shapes.
        const PillarShift shift = PillarSideShift(side, size);

        Figures square;
        const PillarFigureCounts n = BuildPillarOutline(PillarKind::kConcrete, PillarShape::kSquare, size, base, 0.0,
                                                        square.lines, square.circles, square.points);
        ShiftPillarFigures(shift, 0.0, n, square.lines, square.circles, square.points);
        ExpectLine(square.lines[0], c.x0, c.y0, c.x0 + 400.0, c.y0, 0);
        ExpectLine(square.lines[1], c.x0 + 400.0, c.y0, c.x0 + 400.0, c.y0 + 600.0, 1);

        Figures round;
        const PillarFigureCounts r = BuildPillarOutline(PillarKind::kConcrete, PillarShape::kRound, size, base, 0.0,
                                                        round.lines, round.circles, round.points);
        // Circles move by other amounts than lines, because the first size is a radius here and
        // the pillar is 800 across. The centre is built at 1000 + 400 = 1400; side 1 brings it to
        // 1300, side 0 to 1000 and side -1 to 700.
        ShiftPillarFigures(shift, 0.0, r, round.lines, round.circles, round.points);
        const double cx = round.circles[0].x, cy = round.circles[0].y;
        EXPECT_NEAR(cx, c.cx, 1e-9) << c.cursor.x << "," << c.cursor.y;
        EXPECT_NEAR(cy, c.cy, 1e-9) << c.cursor.x << "," << c.cursor.y;
    }
}

TEST(PillarOutlines, SidesAreChosenInThePillarsTurnedAxes) {
    // Turned 90°: a cursor above the base point lies on the pillar's right.
    const PillarSize size{400.0, 600.0, 100.0, 150.0, 0.0};
    const DPT base{0.0, 0.0};
    // In the pillar's axes the cursor (0, 500) becomes (500, 0): beyond 200 in x and level in y.
    // Without the turn it would be chosen as side (0, 1).
    const PillarSide side = ChoosePillarSide(DPT{0.0, 500.0}, base, kPi / 2.0, size);
    EXPECT_EQ(side.x, 1);
    EXPECT_EQ(side.y, 0);
    Figures f;
    const PillarFigureCounts n =
        BuildPillarOutline(PillarKind::kConcrete, PillarShape::kSquare, size, base, kPi / 2.0, f.lines, f.circles, f.points);
    // The shift is given in the pillar's axes, so it takes the same angle the outline was built
    // with.
    ShiftPillarFigures(PillarSideShift(side, size), kPi / 2.0, n, f.lines, f.circles, f.points);
    // The corner moves by (−ox, −H/2) in the pillar's axes: (300, −100) in the drawing's.
    ExpectLine(f.lines[0], 300.0, -100.0, 300.0, 300.0, 0);
}

TEST(PillarOutlines, HalfSizeOffsetsGiveTheCentredPillarOnEverySide) {
    // With offsets of half the size the three formulas agree: -200, -400 / 2 and -400 + 200 are
    // all -200 in x, and likewise -300 in y.
    const PillarSize size{400.0, 600.0, 200.0, 300.0, 0.0};
    for (int sx = -1; sx <= 1; ++sx) {
        for (int sy = -1; sy <= 1; ++sy) {
            const PillarShift shift = PillarSideShift(PillarSide{sx, sy}, size);
            const double x = shift.figures.x, y = shift.figures.y;
            EXPECT_DOUBLE_EQ(x, -200.0) << sx << "," << sy;
            EXPECT_DOUBLE_EQ(y, -300.0) << sx << "," << sy;
        }
    }
}

TEST(PillarOutlines, ABatchOfPositionsShiftsEveryPillarTheSameWay) {
    const PillarSize size{400.0, 400.0, 100.0, 100.0, 0.0};
    const DPT positions[] = {{0.0, 0.0}, {3000.0, 0.0}, {0.0, 3000.0}};
    // The side is chosen once, from the first position. Choosing it per pillar would compare the
    // same cursor with other base points and could scatter the batch.
    const PillarShift shift = PillarSideShift(ChoosePillarSide(DPT{-500.0, 500.0}, positions[0], 0.0, size), size);
    std::vector<LINE> lines(3 * kPillarMaxLines);
    // One set of circles and points serves the whole batch, because concrete squares write
    // neither.
    CIRL circles[kPillarMaxCircles] = {};
    PTDT points[kPillarMaxPoints] = {};
    int count = 0;
    for (const DPT& p : positions) {
        const PillarFigureCounts n = BuildPillarOutline(PillarKind::kConcrete, PillarShape::kSquare, size, p, 0.0,
                                                        lines.data() + count, circles, points);
        ShiftPillarFigures(shift, 0.0, n, lines.data() + count, circles, points);
        // The count moves on only after the shift, since building and shifting must both start at
        // this pillar's first line. A finish of 0 still yields 8 lines per pillar, so three give
        // 24.
        count += n.lines;
    }
    ASSERT_EQ(count, 24);
    for (int i = 0; i < 3; ++i) {
        // Left and up: x from p − W + ox, y from p − oy.
        ExpectLine(lines[i * 8], positions[i].x - 300.0, positions[i].y - 100.0, positions[i].x + 100.0,
                   positions[i].y - 100.0, i * 8);
    }
}

}  // namespace

}  // namespace pillar_outlines_test
