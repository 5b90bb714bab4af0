// Array points: the layouts by pitch and by division (between two points,
// along a line, around a circle or arc), the dialog's number fields, and
// the command driven through its binding as the routers drive it, on a
// recording surface: points committed with one undo step, the steps, the
// right button and the release.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "drawing/array_point_command.h"
#include "shared/tests/command_surface_fixture.h"
#include "platform/wnd.h"

namespace {

constexpr double kPi = 3.1415926535898;
constexpr HWND kWindow = 0x5a19;

// Both point lists are filled while the table is built, so every layout has run before the first
// comparison; the name identifies the failing case.
struct LayoutCase {
    const char* name;
    std::vector<DPT> got;
    std::vector<DPT> want;
};

DPT OnCircle(double cx, double cy, double r, double angle) {
    return DPT{cx + r * std::cos(angle), cy + r * std::sin(angle)};
}

TEST(ArrayPointLayout, PointsByPitchAndByDivision) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CIRL full{};
    full.x = 5;
    full.y = -5;
    full.radius = 10;
    full.start = 0.3;
    // Equal start and end angles mean a whole circle. Starting at 0.3 instead of 0 shows that the
    // divisions are counted from the circle's own start.
    full.end = 0.3;
    CIRL quarter = full;
    quarter.start = 0;
    quarter.end = kPi / 2;
    // Ends 0.05 apart: taken as a whole circle.
    CIRL almost = full;
    almost.start = 0;
    // The sweep stays 2 * pi - 0.004, so half of it is pi - 0.002, yet a closing point is added as
    // on a full circle. That point is expected at the start angle 0, not at the end angle, which
    // lies 0.04 away at radius 10.
    almost.end = 2 * kPi - 0.004;
    const double d = kPi / 180;
    // An open stretch in n parts gets n - 1 points, because its ends are left out: the quarter arc
    // in 4 gives 22.5, 45 and 67.5 degrees. A closed circle gets n, with its start as the last. By
    // pitch, a point falling exactly on the end counts, and a pitch that is zero, negative, not a
    // number or far too small gives an empty list.
    const LayoutCase cases[] = {
        {"pitch 10, end 35 away", PitchPoints({0, 0}, {35, 0}, 10), {{10, 0}, {20, 0}, {30, 0}}},
        {"pitch 10, end 30 away: the last point on the end", PitchPoints({0, 0}, {0, 30}, 10),
         {{0, 10}, {0, 20}, {0, 30}}},
        {"end nearer than the pitch", PitchPoints({1, 1}, {5, 1}, 10), {}},
        {"pitch 0", PitchPoints({0, 0}, {35, 0}, 0), {}},
        {"negative pitch", PitchPoints({0, 0}, {35, 0}, -10), {}},
        {"pitch not a number", PitchPoints({0, 0}, {35, 0}, nan), {}},
        {"more points than an int counts", PitchPoints({0, 0}, {1e6, 0}, 1e-300), {}},
        {"4 parts between two points", DivisionPoints({0, 0}, {-8, 8}, 4), {{-2, 2}, {-4, 4}, {-6, 6}}},
        {"1 part", DivisionPoints({0, 0}, {8, 0}, 1), {}},
        {"no parts", DivisionPoints({0, 0}, {8, 0}, 0), {}},
        {"full circle in 4", CircleDivisionPoints(full, 4),
         {OnCircle(5, -5, 10, 0.3 + kPi / 2), OnCircle(5, -5, 10, 0.3 + kPi), OnCircle(5, -5, 10, 0.3 + 1.5 * kPi),
          OnCircle(5, -5, 10, 0.3)}},
        {"quarter arc in 4", CircleDivisionPoints(quarter, 4),
         {OnCircle(5, -5, 10, 22.5 * d), OnCircle(5, -5, 10, 45 * d), OnCircle(5, -5, 10, 67.5 * d)}},
        {"arc whose ends nearly meet in 2", CircleDivisionPoints(almost, 2),
         {OnCircle(5, -5, 10, kPi - 0.002), OnCircle(5, -5, 10, 0)}},
        {"full circle in 1: its start only", CircleDivisionPoints(full, 1), {OnCircle(5, -5, 10, 0.3)}},
        {"quarter arc in 1", CircleDivisionPoints(quarter, 1), {}},
    };
    for (const auto& c : cases) {
        // Stops the test on a wrong size, which also keeps the indexing below within both lists.
        ASSERT_EQ(c.got.size(), c.want.size()) << c.name;
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_NEAR(c.got[i].x, c.want[i].x, 1e-9) << c.name << " point " << i;
            EXPECT_NEAR(c.got[i].y, c.want[i].y, 1e-9) << c.name << " point " << i;
        }
    }
}

TEST(ArrayPointLayout, AFieldThatIsNoNumberKeepsItsPreviousValue) {
    EXPECT_DOUBLE_EQ(ParseArrayField("12.5", 3), 12.5);
    EXPECT_DOUBLE_EQ(ParseArrayField(" 7mm", 3), 7);
    // The nearest float to 0.1 differs from the double by about 1.5e-9, which EXPECT_DOUBLE_EQ
    // would notice, so the expected value takes the same detour through float.
    EXPECT_DOUBLE_EQ(ParseArrayField("0.1", 3), static_cast<double>(0.1f));  // single precision
    EXPECT_DOUBLE_EQ(ParseArrayField("", 3), 3);
    EXPECT_DOUBLE_EQ(ParseArrayField("abc", 3), 3);
    EXPECT_DOUBLE_EQ(ParseArrayField("-", 3), 3);
    EXPECT_DOUBLE_EQ(ParseArrayField("1e99", 3), 3);  // beyond a float
    EXPECT_DOUBLE_EQ(ParseArrayField(nullptr, 3), 3);
    EXPECT_EQ(ParseArrayCount("5", 2), 5);
    EXPECT_EQ(ParseArrayCount("x5", 2), 2);
    EXPECT_EQ(ParseArrayCount("", 2), 2);
    EXPECT_EQ(ParseArrayCount("99999999999", 2), 2);
}

// Makes the inherited GetPoint callable from the tests, so that stored points can be read back
// without going through the command.
class ArrayProbe : public CArrayPointCommand {
public:
    using CSingleList::GetPoint;
};

// Drives the command through its binding with the dialog replaced by two counters; a record sent
// with 902 stands for the dialog's OK. Step and parameters are read through static members, so
// each test ends with a release.
class ArrayPointCommandTest : public CommandSurfaceTest {
protected:
    ArrayPointCommandTest() : CommandSurfaceTest(kWindow, "/home/user/points.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        // A recognisable pen colour, which the pitch test expects to find in the stored points.
        CPenSpec::hfig.colour = 0x00ff00;
        ResetArrayPointDialog();
        ArrayPointDialog().show = [this] { ++shown; };
        ArrayPointDialog().hide = [this] {
            ++hidden;
            return 1;
        };
        module = BindModule<CArrayPointCommand>();
    }
    void TearDown() override {
        module.release();
        // The hooks installed in SetUp capture this fixture, so they have to go before it is
        // destroyed.
        ResetArrayPointDialog();
        CommandSurfaceTest::TearDown();
    }

    // Tests pass 0 for whichever of pitch and count their command does not use: 142 works by
    // pitch, 143 by count. The result is 1 when the record is accepted and 0 when it is refused.
    int Ok(int id, double pitch, int count, double size = 0.5, uint8_t shape = kPointPlus) {
        ARRAY_PARAM p{};
        p.pitch = pitch;
        p.count = count;
        p.size = size;
        p.shape = shape;
        return SendRecord(id, 902, &p, sizeof p);
    }
    int32_t Points() const { return +CSingleList::data.pos.count[0]; }
    PTDT StoredPoint(int32_t i) {
        PTDT p{};
        EXPECT_EQ(probe.GetPoint(i, &p), 1);
        return p;
    }
    void ExpectStored(const std::vector<DPT>& want) {
        // A wrong count leaves only this helper; the calling test goes on with its remaining
        // checks.
        ASSERT_EQ(Points(), static_cast<int32_t>(want.size()));
        for (int32_t i = 0; i < Points(); ++i) {
            const PTDT p = StoredPoint(i);
            EXPECT_NEAR(p.x, want[static_cast<size_t>(i)].x, 1e-6) << i;
            EXPECT_NEAR(p.y, want[static_cast<size_t>(i)].y, 1e-6) << i;
        }
    }
    ArrayProbe probe;
    int shown = 0;
    int hidden = 0;
};

TEST_F(ArrayPointCommandTest, ByPitchPlacesPointsUpToTheEndWithOneUndoStep) {
    // An id that is not the command's own is turned down with 0.
    ASSERT_EQ(module.start(141), 0);
    ASSERT_EQ(module.start(142), 1);
    EXPECT_EQ(+CWorkList::data.mode, 142);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(CArrayPointCommand::Step(), CArrayPointCommand::kStepParameters);
    ASSERT_EQ(Ok(142, 10, 0), 1);
    EXPECT_EQ(CArrayPointCommand::Step(), CArrayPointCommand::kStepFirst);
    Move(100, 100);
    Click(100, 100);
    EXPECT_EQ(CArrayPointCommand::Step(), CArrayPointCommand::kStepSecond);
    Move(120, 100);
    Move(135, 100);
    EXPECT_TRUE(surface.XorLeft().size() > 0);
    // Taken just before the second click, so the difference checked below belongs to the placement
    // alone.
    const int steps = CUndoStack::UndoSteps();
    Click(135, 100);
    const DPT s = B(100, 100);
    // The clicks are 35 apart, so pitch 10 fits three times; the remaining 5 gets no point, and
    // neither do the clicked positions.
    ExpectStored({{s.x + 10, s.y}, {s.x + 20, s.y}, {s.x + 30, s.y}});
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    const PTDT first = StoredPoint(0);
    EXPECT_EQ(+first.header.line_kind, kPointPlus);
    EXPECT_EQ(+first.header.colour, 0x00ff00);
    EXPECT_NE(+first.header.id, 0);
    EXPECT_EQ(CArrayPointCommand::Step(), CArrayPointCommand::kStepParameters);
    EXPECT_EQ(+CWorkList::data.pos.count[0], 0);

    // The next click only shows the dialog again.
    Click(300, 300);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Points(), 3);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    char guide[200] = "";
    ASSERT_EQ(module.get_guide(guide), 1);
    EXPECT_STREQ(guide, "パラメータを入力し、「ＯＫ」ボタンを押して下さい。");
}

TEST_F(ArrayPointCommandTest, ByDivisionBetweenTwoClickedPoints) {
    ASSERT_EQ(module.start(143), 1);
    ASSERT_EQ(Ok(143, 0, 4), 1);
    Click(100, 200);
    EXPECT_EQ(CArrayPointCommand::Step(), CArrayPointCommand::kStepSecond);
    Move(150, 200);
    Click(180, 200);
    const DPT s = B(100, 200);
    // 80 between the clicks in 4 parts makes steps of 20, with both ends left out.
    ExpectStored({{s.x + 20, s.y}, {s.x + 40, s.y}, {s.x + 60, s.y}});
    EXPECT_EQ(CArrayPointCommand::Step(), CArrayPointCommand::kStepParameters);
}

TEST_F(ArrayPointCommandTest, ByDivisionAlongAPickedLineUnlessASnapPointIsUnderTheCursor) {
    // A line in window coordinates from (100, 300) to (300, 300).
    LINE shown_line = Ln(0, 100, 300, 300, 300);
    pick.Show(std::vector<LINE>{shown_line});
    CZemInfo::b_snap = B_SNAP{1, 1, 1, 1, 0};
    ASSERT_EQ(module.start(143), 1);
    ASSERT_EQ(Ok(143, 0, 4), 1);
    Move(130, 301);
    Click(130, 301);  // on the line, away from its ends and middle
    const DPT a = B(100, 300);
    // The 200 long line in 4 parts gives steps of 50. The points lie on the line's own y of 300,
    // not on the 301 that was clicked, and one click is enough.
    ExpectStored({{a.x + 50, a.y}, {a.x + 100, a.y}, {a.x + 150, a.y}});
    EXPECT_EQ(CArrayPointCommand::Parameters().kind, 0);  // zeroed after the placement

    // Over the line's end the snapped point starts a stretch instead.
    ASSERT_EQ(Ok(143, 0, 4), 1);
    Click(101, 300);
    EXPECT_EQ(CArrayPointCommand::Step(), CArrayPointCommand::kStepSecond);
    EXPECT_EQ(CArrayPointCommand::Parameters().kind, 4);
    // Still the three points of the first placement: a click that starts a stretch stores nothing
    // by itself.
    EXPECT_EQ(Points(), 3);
}

TEST_F(ArrayPointCommandTest, ByDivisionAroundAPickedFullCircleFromItsStart) {
    // A circle in window coordinates about (300, 200), radius 50, starting
    // at 90 degrees.
    pick.Show(std::vector<CIRL>{Ci(0, 300, 200, 50, kPi / 2, kPi / 2)});
    CZemInfo::b_snap = B_SNAP{1, 1, 1, 1, 0};
    ASSERT_EQ(module.start(143), 1);
    ASSERT_EQ(Ok(143, 0, 4), 1);
    // The click is hypot(35, 36), about 50.2, from the centre: close enough to the radius of 50 to
    // pick the circle.
    Click(300 + 35, 200 + 36);  // on the circle, away from its quadrant points
    ASSERT_EQ(Points(), 4);
    EXPECT_EQ(CArrayPointCommand::Step(), CArrayPointCommand::kStepParameters);
    // Four points a quarter turn apart, the last at the circle's start.
    const PTDT last = StoredPoint(3);
    const DPT c = B(300, 200);
    for (int32_t i = 0; i < 4; ++i) {
        const PTDT p = StoredPoint(i);
        // Measuring distances keeps the check independent of the direction in which the angles
        // run.
        EXPECT_NEAR(std::hypot(p.x - c.x, p.y - c.y), 50, 1e-6) << i;
    }
    const PTDT first = StoredPoint(0);
    // The first and last points are neighbours across the circle's start, so a quarter turn at
    // radius 50 puts them 50 * sqrt(2), about 70.7, apart.
    EXPECT_NEAR(std::hypot(first.x - last.x, first.y - last.y), 50 * std::sqrt(2.0), 1e-6);
}

TEST_F(ArrayPointCommandTest, RightButtonResetsAndCancelFromTheDialogReleases) {
    ASSERT_EQ(module.start(142), 1);
    ASSERT_EQ(Ok(142, 10, 0), 1);
    Click(100, 100);
    Move(150, 100);
    module.on_mouse(WM_RBUTTONDOWN, 0, 150, 100);
    EXPECT_EQ(CArrayPointCommand::Step(), CArrayPointCommand::kStepParameters);
    // The right button drops the first point and returns to the parameters, but the command keeps
    // running; only the 323 record below sets the mode to 0.
    EXPECT_EQ(+CWorkList::data.mode, 142);
    EXPECT_GE(hidden, 1);
    EXPECT_EQ(Points(), 0);

    EXPECT_EQ(SendRecord(142, 323), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CZemInfo::f_dsp.repainted, 1);

    // A parameter record whose numbers are not numbers is refused.
    ASSERT_EQ(module.start(142), 1);
    // Infinity is refused although it is a valid double, and the step stays at the parameters, so
    // no click can place points with it.
    EXPECT_EQ(Ok(142, std::numeric_limits<double>::infinity(), 0), 0);
    EXPECT_EQ(CArrayPointCommand::Step(), CArrayPointCommand::kStepParameters);
}

}  // namespace
