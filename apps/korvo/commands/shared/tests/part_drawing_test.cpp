// The bounded reader of part drawings: counts taken only when the file holds
// their records, kinds passed over in file order, figures that hold a number
// that is not finite left out; the box with arcs' extremes and the fit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "listcommon/test_drawing.h"
#include "shared/part_drawing.h"
#include "shared/tests/part_drawing_fixture.h"

namespace part_drawing_test {

namespace {

using part_drawing::BoundingBox;
using part_drawing::Box;
using part_drawing::Figures;
using part_drawing::FitScale;
using part_drawing::MirrorY;
using part_drawing::Read;
using part_drawing::ScreenBox;
using part_drawing::kAllKinds;
using part_drawing::kLines;
using part_drawing::kPoints;
using part_drawing::kTexts;
using part_drawing_test::Circle;
using part_drawing_test::Ellipse;
using part_drawing_test::Line;
using part_drawing_test::PartDrawing;
using part_drawing_test::Point;
using part_drawing_test::Text;
using part_drawing_test::Write;

// Checks the part drawing reader and the geometry worked out from its figures. The reading tests
// write a drawing with the fixture into this folder, read it back through Read with a mask of
// kinds, and look at the Figures it filled or left alone. The geometry tests need no file: they
// push figures straight into a Figures, or make up a Box, and compare BoundingBox, ScreenBox,
// MirrorY and FitScale with values worked out by hand.
std::string Folder() { return listcommon::testing::TestFolder("part_drawing"); }

// Two lines but one of every other kind. The counts and the cut in the damaged cases are worked
// out from exactly these numbers, so a figure added here means changing them too.
PartDrawing OneOfEach() {
    PartDrawing d;
    d.points = {Point(1, 2)};
    d.lines = {Line(0, 0, 4, 0), Line(0, 0, 0, 3)};
    d.circles = {Circle(0, 0, 1)};
    d.ellipses = {Ellipse(5, 5, 2, 1)};
    d.texts = {Text(0, 0, 10, 2, "W")};
    return d;
}

TEST(PartDrawing, ReadsEveryKindOrOnlyThoseAsked) {
    const std::string path = Folder() + "/whole.zem";
    Write(path, OneOfEach());
    Figures all;
    ASSERT_TRUE(Read(path, kAllKinds, &all));
    ASSERT_EQ(all.points.size(), 1u);
    ASSERT_EQ(all.lines.size(), 2u);
    ASSERT_EQ(all.circles.size(), 1u);
    ASSERT_EQ(all.ellipses.size(), 1u);
    ASSERT_EQ(all.texts.size(), 1u);
    const double py = all.points[0].y, ex = all.ellipses[0].x, tx = all.texts[0].c2.x;
    EXPECT_EQ(py, 2);
    EXPECT_EQ(ex, 5);
    EXPECT_EQ(tx, 10);
    EXPECT_EQ(all.texts[0].text[0], 'W');

    // The circles and ellipses are passed over on the way to the texts.
    Figures some;
    // A wrong step over a skipped kind would start the texts at the wrong byte, which the 'W'
    // below would show.
    ASSERT_TRUE(Read(path, kLines | kTexts, &some));
    EXPECT_TRUE(some.points.empty());
    EXPECT_EQ(some.lines.size(), 2u);
    EXPECT_TRUE(some.circles.empty());
    EXPECT_TRUE(some.ellipses.empty());
    ASSERT_EQ(some.texts.size(), 1u);
    EXPECT_EQ(some.texts[0].text[0], 'W');
}

TEST(PartDrawing, DamagedFilesReadAsNothing) {
    // Each case spoils one thing in the drawing of OneOfEach, whose true counts are 1, 2, 1, 1, 1.
    // The cut inside the counts takes off all the records and 10 bytes more, so 10 of the 20 count
    // bytes remain: two whole counts and half of the third.
    struct Case {
        const char* what;
        bool damaged_counts;
        int32_t counts[5];
        size_t cut;
    } cases[] = {
        {"the last text cut short", false, {}, 1},
        {"ends inside the counts", false, {}, sizeof(S_WORD) + sizeof(DAEN) + sizeof(CIRL) + 2 * sizeof(LINE) + sizeof(PTDT) + 10},
        {"a line more than the file holds", true, {1, 3, 1, 1, 1}, 0},
        {"a text count past the end of a kind passed over", true, {1, 2, 1, 1, 2}, 0},
        {"a negative count", true, {1, -2, 1, 1, 1}, 0},
        {"a negative count of the last kind", true, {1, 2, 1, 1, -1}, 0},
        {"a count that would overflow 32 bits of bytes", true, {0, 0, 0, 0, 0x7FFFFFFF}, 0},
    };
    const std::string path = Folder() + "/damaged.zem";
    for (const Case& c : cases) {
        PartDrawing d = OneOfEach();
        d.damaged_counts = c.damaged_counts;
        for (int k = 0; k < 5; ++k) d.counts[k] = c.counts[k];
        d.cut = c.cut;
        Write(path, d);
        // Asking for the points alone must fail as well, even where the points themselves are
        // whole: every count is checked, not just those of the kinds asked for. The casts give the
        // list a single type.
        for (unsigned kinds : {unsigned{kAllKinds}, unsigned{kPoints}}) {
            Figures kept;
            // Seven lines stand in as a mark: a failed Read must leave the caller's figures as
            // they were, neither cleared nor half filled.
            kept.lines.resize(7);
            EXPECT_FALSE(Read(path, kinds, &kept)) << c.what << ", kinds " << kinds;
            EXPECT_EQ(kept.lines.size(), 7u) << c.what;
        }
    }
    Figures none;
    EXPECT_FALSE(Read(Folder() + "/missing.zem", kAllKinds, &none));
}

TEST(PartDrawing, FiguresWithNumbersThatAreNotFiniteAreLeftOut) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = HUGE_VAL;
    PartDrawing d;
    // The bad numbers sit in different fields, a position, a radius, an end angle and an axis,
    // since a check of positions alone would let some of these figures through.
    d.points = {Point(nan, 0), Point(1, 1)};
    d.lines = {Line(0, 0, 1, 1), Line(0, inf, 1, 1), Line(2, 2, 3, 3)};
    d.circles = {Circle(0, 0, -inf), Circle(0, 0, 1, 0, nan)};
    d.ellipses = {Ellipse(0, 0, nan, 1)};
    d.texts = {Text(0, 0, 10, 2, "a"), Text(0, nan, 10, 2, "b")};
    const std::string path = Folder() + "/nan.zem";
    Write(path, d);
    Figures figures;
    // Bad figures do not make the file a damaged one: Read still succeeds, even with no circle or
    // ellipse left.
    ASSERT_TRUE(Read(path, kAllKinds, &figures));
    ASSERT_EQ(figures.points.size(), 1u);
    ASSERT_EQ(figures.lines.size(), 2u);
    // The middle line is dropped and the order kept, so the line from (2, 2) moves up to index 1.
    const double second = figures.lines[1].x1;
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(figures.circles.empty());
    EXPECT_TRUE(figures.ellipses.empty());
    ASSERT_EQ(figures.texts.size(), 1u);
    EXPECT_EQ(figures.texts[0].text[0], 'a');
}

TEST(PartDrawing, BoxesTakeArcsExtremes) {
    const double deg = M_PI / 180;
    // `top` is the smaller y and `bottom` the larger. An arc runs from start to end with growing
    // angle, and its box takes the two end points plus each axis direction it passes: from 90 to
    // 270 degrees on the unit circle the ends are (0, 1) and (0, -1), and passing 180 adds x = -1.
    // Equal angles mean a whole circle.
    struct Case {
        const char* what;
        CIRL circle;
        double left, top, right, bottom;
    } cases[] = {
        {"whole circle", Circle(0, 0, 2, 1, 1), -2, -2, 2, 2},
        {"quarter", Circle(0, 0, 1, 0, M_PI / 2), 0, 0, 1, 1},
        {"across pi", Circle(0, 0, 1, M_PI / 2, 3 * M_PI / 2), -1, -1, 0, 1},
        {"350 to 10 degrees, through 0", Circle(10, 0, 1, 350 * deg, 10 * deg), 10 + std::cos(10 * deg),
         -std::sin(10 * deg), 11, std::sin(10 * deg)},
        // Nearly a whole turn: past 180, 270 and 360 and on to 90 again.
        {"100 round to 95 degrees", Circle(0, 0, 1, 100 * deg, 95 * deg), -1, -1, 1, 1},
        {"angles beyond a turn", Circle(0, 0, 1, 2 * M_PI, 2 * M_PI + M_PI / 2), 0, 0, 1, 1},
        // A huge angle still ends (no loop of turns) with a box round it.
        {"huge angles", Circle(0, 0, 1, 1e300, 1e300), -1, -1, 1, 1},
    };
    for (const Case& c : cases) {
        Figures figures;
        figures.circles.push_back(c.circle);
        const Box box = BoundingBox(figures);
        EXPECT_NEAR(box.left, c.left, 1e-9) << c.what;
        EXPECT_NEAR(box.top, c.top, 1e-9) << c.what;
        EXPECT_NEAR(box.right, c.right, 1e-9) << c.what;
        EXPECT_NEAR(box.bottom, c.bottom, 1e-9) << c.what;
    }
    // Ellipses and texts do not count; mirrored, the quarter above the centre
    // lies below it, and every kind's y turns.
    Figures figures;
    // The quarter covers y from 5 to 6, so mirrored it covers -6 to -5. The ellipse would push the
    // right edge out to 110 and the text the left edge to -50 if they counted.
    figures.circles.push_back(Circle(0, 5, 1, 0, M_PI / 2));
    figures.ellipses.push_back(Ellipse(100, 100, 10, 10));
    figures.texts.push_back(Text(-50, 3, 10, 2, "t"));
    const Box box = ScreenBox(figures);
    EXPECT_NEAR(box.left, 0, 1e-9);
    EXPECT_NEAR(box.right, 1, 1e-9);
    EXPECT_NEAR(box.top, -6, 1e-9);
    EXPECT_NEAR(box.bottom, -5, 1e-9);
    // MirrorY turns the positions and leaves the end angle at pi / 2. By the quarter case above,
    // BoundingBox would then put this arc above its centre, at -5 to -4, so the screen box is
    // taken from the figures before they are mirrored.
    MirrorY(&figures);
    const double cy = figures.circles[0].y, end = figures.circles[0].end, ey = figures.ellipses[0].y;
    const DPT c1 = figures.texts[0].c1, c4 = figures.texts[0].c4;
    EXPECT_EQ(cy, -5);
    EXPECT_EQ(end, M_PI / 2);
    EXPECT_EQ(ey, -100);
    EXPECT_EQ(c1.y, -5);
    EXPECT_EQ(c4.y, -3);
    // Without figures only the `empty` flag tells; a single point also has a box of no size, but
    // not an empty one.
    EXPECT_TRUE(BoundingBox(Figures{}).empty);
}

TEST(PartDrawing, FitScale) {
    // A frame at least 1.2 times the box both ways keeps scale 1. Otherwise the smaller ratio of
    // frame to box is taken times 0.8: for 100 x 50 in 96 x 60 the ratios are 0.96 and 1.2, and
    // 0.8 * 0.96 is 0.768. A side of length 0 has no ratio and is passed over, and with both sides
    // 0 the scale is 1.
    const struct {
        const char* what;
        double frame_w, frame_h, box_w, box_h, scale;
    } cases[] = {
        {"the frame 1.2 times the box both ways", 96, 60, 80, 50, 1.0},
        {"100 x 50 in 96 x 60: the smaller factor", 96, 60, 100, 50, 0.768},
        {"just under 1.2 one way", 96, 60, 80, 50.1, 0.8 * 60 / 50.1},
        {"one horizontal line: the width alone", 96, 60, 200, 0, 0.384},
        {"one short horizontal line", 96, 60, 20, 0, 1.0},
        {"one vertical line", 96, 60, 0, 100, 0.48},
        {"a single point", 96, 60, 0, 0, 1.0},
    };
    for (const auto& c : cases) {
        // The last value is the `empty` flag, false even for the boxes without width or height.
        const Box box{0, 0, c.box_w, c.box_h, false};
        EXPECT_NEAR(FitScale(c.frame_w, c.frame_h, box), c.scale, 1e-12) << c.what;
    }
}

}  // namespace

}  // namespace part_drawing_test
