// Division points driven through the module's binding on a recording
// surface: lines, full circles, arcs and ellipses divided against
// hand-computed points of the virtual figure, its limit of 100 points, the
// deletion that leaves the running command alone, the hover and the pick,
// and the counts that divide nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drawing/division_point_command.h"
#include "geomkit/geometry.h"
#include "shared/tests/command_surface_fixture.h"

namespace {

constexpr HWND kWindow = 0x5d31;
constexpr double kDegree = 3.1415926535898 / 180;

class DivisionPointTest : public CommandSurfaceTest {
protected:
    DivisionPointTest() : CommandSurfaceTest(kWindow, "/home/user/divisions.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetDivisionPointHooks();
        DivisionPointDialogHooks().prepare = [this](int id) { prepared.push_back(id); };
        DivisionPointDialogHooks().show = [this] { ++shown; };
        module = BindModule<CDivisionPointCommand>();
        // In base coordinates: a line, a full circle, an arc from 300 to 60
        // degrees and a full ellipse, apart from each other on the sheet.
        lines = {Ln(0, -150, 100, -50, 100), Ln(0, -150, 60, -50, 60)};
        circles = {Ci(0, 0, -80, 40), Ci(0, 120, 20, 40, 300 * kDegree, 60 * kDegree)};
        ellipses = {El(0, -120, -80, 40, 20)};
        std::vector<LINE> shown_lines;
        for (const LINE& l : lines) {
            LINE s = l;
            zem.BasToDspLine(&l, &s);
            shown_lines.push_back(s);
        }
        pick.Store(lines);
        pick.Show(shown_lines);
        pick.Store(circles);
        pick.Show(std::vector<CIRL>{Shown(circles[0]), Shown(circles[1])});
        pick.Store(ellipses);
        pick.Show(std::vector<DAEN>{Shown(ellipses[0])});
        ASSERT_EQ(module.start(312), 1);
    }
    void TearDown() override {
        module.release();
        ResetDivisionPointHooks();
        CommandSurfaceTest::TearDown();
    }
    int Divide(int32_t n) { return SendRecord(312, 902, &n, sizeof n); }
    // A pick at the window point of base point (x, y), then the count.
    void PickAndDivide(double x, double y, int32_t n) {
        const DPT w = Win(0, x, y);
        MoveClick(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
        ASSERT_EQ(CDivisionPointCommand::Step(), CDivisionPointCommand::kStepCount) << x << "," << y;
        ASSERT_EQ(Divide(n), 1);
    }
    static std::vector<DPT> Virtual() {
        const VIRFIG& v = PickWork::Virtual();
        return std::vector<DPT>(v.pt, v.pt + v.count);
    }
    static void ExpectPoints(const std::vector<DPT>& got, const std::vector<DPT>& expected, const char* what) {
        ASSERT_EQ(got.size(), expected.size()) << what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, expected[i].x, 1e-6) << what << " point " << i;
            EXPECT_NEAR(got[i].y, expected[i].y, 1e-6) << what << " point " << i;
        }
    }
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<int> prepared;
    int shown = 0;
};

TEST_F(DivisionPointTest, FiguresAreDividedIntoEqualParts) {
    EXPECT_EQ(prepared, std::vector<int>{312});
    EXPECT_EQ(Guide(), "図形を選択してください。");
    const DPT centre{120, 20};
    const auto on_arc = [&](double degrees) {
        return DPT{centre.x + 40 * std::cos(degrees * kDegree), centre.y + 40 * std::sin(degrees * kDegree)};
    };
    struct Case {
        const char* what;
        DPT pick;
        int32_t n;
        std::vector<DPT> expected;
    } cases[] = {
        {"a line in four", {-100, 100}, 4, {{-125, 100}, {-100, 100}, {-75, 100}}},
        {"a full circle in four, with its start point", {40, -80}, 4, {{0, -40}, {-40, -80}, {0, -120}, {40, -80}}},
        {"an arc over 0 degrees in three", on_arc(0), 3, {on_arc(340), on_arc(20)}},
    };
    for (const Case& c : cases) {
        PickWork::Virtual() = VIRFIG{};
        PickAndDivide(c.pick.x, c.pick.y, c.n);
        EXPECT_EQ(shown, 1 + static_cast<int>(&c - cases)) << c.what;
        ExpectPoints(Virtual(), c.expected, c.what);
        for (int i = 0; i < PickWork::Virtual().count; ++i) EXPECT_EQ(+PickWork::Virtual().group[i], 0);
        EXPECT_EQ(CDivisionPointCommand::Step(), CDivisionPointCommand::kStepPick) << c.what;
        EXPECT_EQ(+CWorkList::data.pos.count[1] + CWorkList::data.pos.count[2], 0) << c.what;
    }
    EXPECT_EQ(Lines(), 2) << "nothing enters the drawing";
}

TEST_F(DivisionPointTest, AFullEllipseGetsItsEqualStepsAndItsStartPoint) {
    PickAndDivide(-100, -80, 4);
    const std::vector<DPT> got = Virtual();
    ASSERT_GE(got.size(), 4u);
    ASSERT_LE(got.size(), 5u);
    DPT start{};
    GetEllipseSpt(&ellipses[0], &start);
    EXPECT_NEAR(got.back().x, start.x, 1e-9);
    EXPECT_NEAR(got.back().y, start.y, 1e-9);
    // The divisions lie a quarter of the length apart along the ellipse,
    // so the first and the third lie opposite each other.
    EXPECT_NEAR(got[0].x + got[2].x, 2 * -120.0, 0.05);
    EXPECT_NEAR(got[0].y + got[2].y, 2 * -80.0, 0.05);
}

TEST_F(DivisionPointTest, TheVirtualFigureHoldsAHundredPointsUntilTheyAreDeleted) {
    PickAndDivide(-100, 100, 60);
    EXPECT_EQ(+PickWork::Virtual().count, 59);
    PickAndDivide(-100, 60, 60);
    EXPECT_EQ(+PickWork::Virtual().count, 100);
    EXPECT_NEAR(PickWork::Virtual().pt[99].x, -150 + 41 * 100.0 / 60, 1e-9);
    EXPECT_NEAR(PickWork::Virtual().pt[99].y, 60, 1e-9);
    PickAndDivide(40, -80, 4);
    EXPECT_EQ(+PickWork::Virtual().count, 100);

    // 313 takes every mark away and leaves the running command as it is.
    CWorkList::data.mode = 107;
    surface.Clear();
    EXPECT_EQ(module.start(313), 1);
    EXPECT_EQ(+PickWork::Virtual().count, 0);
    EXPECT_EQ(+CWorkList::data.mode, 107);
    EXPECT_GE(surface.Log().size(), 100u) << "each mark taken away";
    PickAndDivide(-100, 100, 2);
    EXPECT_EQ(+PickWork::Virtual().count, 1);
}

TEST_F(DivisionPointTest, HoverMarksEveryFigureNearAndAPickTakesTheFirst) {
    const DPT on_line = Win(0, -100, 100);
    Move(static_cast<int>(on_line.x), static_cast<int>(std::lround(on_line.y)));
    EXPECT_EQ(+CWorkList::data.pos.count[1], 1);
    EXPECT_FALSE(surface.Log().empty());
    Move(5, 5);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);

    // Nothing near: the step stays and the buffer is empty.
    Click(5, 5);
    EXPECT_EQ(CDivisionPointCommand::Step(), CDivisionPointCommand::kStepPick);
    EXPECT_EQ(shown, 0);
    const DPT on_circle = Win(0, 40, -80);
    MoveClick(static_cast<int>(on_circle.x), static_cast<int>(std::lround(on_circle.y)));
    EXPECT_EQ(CDivisionPointCommand::Step(), CDivisionPointCommand::kStepCount);
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");
    EXPECT_EQ(+CWorkList::data.pos.count[2], 1);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
    EXPECT_NEAR(CWorkList::data.cirl[0].radius, 40, 1e-9);

    // The right button lets the figure go; a count then divides nothing.
    RightClick(5, 5);
    EXPECT_EQ(CDivisionPointCommand::Step(), CDivisionPointCommand::kStepPick);
    EXPECT_EQ(+CWorkList::data.pos.count[2], 0);
    ASSERT_EQ(Divide(4), 1);
    EXPECT_EQ(+PickWork::Virtual().count, 0);

    // A count below 1 never divides, and Esc keeps the marks.
    PickAndDivide(-100, 100, 2);
    MoveClick(static_cast<int>(on_circle.x), static_cast<int>(std::lround(on_circle.y)));
    const int beeps = Beeps();
    EXPECT_EQ(Divide(0), 0);
    EXPECT_EQ(Divide(-7), 0);
    EXPECT_EQ(Beeps(), beeps + 2);
    EXPECT_EQ(CDivisionPointCommand::Step(), CDivisionPointCommand::kStepCount);
    EXPECT_EQ(SendRecord(312, 323), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(+PickWork::Virtual().count, 1);
}

}  // namespace
