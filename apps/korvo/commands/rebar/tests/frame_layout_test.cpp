// Bars laid in a frame: frames entered by points (a rectangle, an L, a
// rectangle with a hole) laid at an angle and pitch or as a mesh against
// hand-computed bar lines, one record and one undo step with the frame;
// the refusals (an open loop, a pitch of 0, a layout of 10,001 bars, an
// unwritable work file) that commit nothing; the popup's modes, its greyed
// "実行" and the step back of a vertex.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include "RebarList/RebarList.h"
#include "UndoStack/UndoStack.h"
#include "framelines/framelines.h"
#include "rebar/rebar_command.h"
#include "shared/feedback.h"
#include "shared/tests/command_surface_fixture.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace frame_layout_test {

namespace {

constexpr HWND kWindow = 0x5b63;
using Polygon = std::vector<POINT>;  // window pixels

struct Bar {
    double x1, y1, x2, y2;  // base
};

// Answers true for whatever stands at the path, a directory included, because only the return
// value of stat is read. The tests ask it after a layout to see that the work file is no longer
// there.
bool FileThere(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

// Drives the command by popup items and clicks, and records what comes back through the popup and
// notice hooks. The bar list and the frame are static, so they outlive a test and are emptied both
// before and after it.
class FrameLayoutTest : public CommandSurfaceTest {
protected:
    FrameLayoutTest() : CommandSurfaceTest(kWindow, "/home/user/frame.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetRebarHooks();
        // Both lambdas hold this, so TearDown has to reset the hooks before the fixture is
        // destroyed. The reset above has to come before these assignments, or it would drop them.
        RebarHooks().popup = [this](int, int, int mode, bool can) {
            popup_mode = mode;
            popup_can_execute = can;
            ++popups;
        };
        RebarHooks().notice = [this](const char* text, int) { notices.push_back(text); };
        module = BindModule<CRebarCommand>();
        CFrameLine().Clear();
        CRebarList().FreeMemory();
    }
    void TearDown() override {
        module.cancel();
        CRebarList().FreeMemory();
        CFrameLine().Clear();
        ResetRebarHooks();
        CommandSurfaceTest::TearDown();
    }
    // 1029 picking by points, decided with `angle` (degrees) and `pitch`.
    void Begin(double angle, double pitch, bool mesh = false) {
        ASSERT_EQ(module.start(1029), 1);
        // The pick mode is chosen before the record is sent, so the last assertion can show that
        // the decide does not put another mode in its place.
        ASSERT_EQ(module.on_popup(CRebarCommand::kByPointsItem), 1);
        B_RCBDECIDE v{};
        v.bar.layout = 0;
        v.bar.show = mesh ? 1 : 0;
        v.bar.angle = angle;
        v.bar.pitch = pitch;
        ASSERT_EQ(SendRecord(1029, CRebarCommand::kDecide, &v, sizeof v), 1);
        ASSERT_EQ(CRebarCommand::State().pick_mode, CRebarCommand::kFrameByPoints) << "kept by the decide";
    }
    // The loop's vertices clicked and closed on the first.
    void Loop(const Polygon& p) {
        // A loop of n vertices takes n + 1 clicks: the square's fifth click lands on the pixel of
        // its first and closes it. Without that click the loop stays open and Execute refuses it.
        for (const POINT& v : p) MoveClick(v.x, v.y);
        MoveClick(p[0].x, p[0].y);
    }
    // A result of 1 does not mean that bars were laid. The refusals give 1 as well, so a test has
    // to look at the bar list too.
    int Execute() { return module.on_popup(CRebarCommand::kExecuteItem); }
    static std::vector<Bar> Bars() {
        std::vector<Bar> out;
        if (CRebarList::No < 1) return out;
        const RCBONE& r = CRebarList::data[CRebarList::No - 1];
        for (int i = 0; i < r.item_count; ++i) {
            const LINE l = r.items[i].lines[0];
            out.push_back(Bar{l.x1, l.y1, l.x2, l.y2});
        }
        return out;
    }

    int popups = 0;
    int popup_mode = 0;
    bool popup_can_execute = false;
    std::vector<std::string> notices;
};

const Polygon kSquare = {{100, 100}, {400, 100}, {400, 400}, {100, 400}};
// Base: x -110 .. 190, y 48.5 .. -251.5.
// A square of 3000: a bar half a pitch of 0.3 from its edge is clear of the
// crossing tolerance.
const Polygon kBigSquare = {{100, 100}, {3100, 100}, {3100, 3100}, {100, 3100}};

// With a pitch of 70 the bars are counted down from the top edge at base y 48.5: -21.5, -91.5,
// -161.5 and -231.5. A fifth at -301.5 would lie below the bottom edge at -251.5. The mesh counts
// from the left edge at x -110 in the same way, to -40, 30, 100 and 170.
TEST_F(FrameLayoutTest, BarsLieAcrossTheFrameAtThePitch) {
    const Polygon l_shape = {{100, 100}, {400, 100}, {400, 250}, {250, 250}, {250, 400}, {100, 400}};
    const Polygon hole = {{200, 200}, {300, 200}, {300, 300}, {200, 300}};
    struct Case {
        const char* what;
        // The first loop is the outline and a second one is a hole. The hole spans base x -10 to
        // 90 and y -51.5 to -151.5, so only the bar at -91.5 meets it and becomes two. The L
        // narrows at y -101.5, so its two lower bars stop at x 40.
        std::vector<Polygon> loops;
        double angle;
        bool mesh;
        std::vector<Bar> bars;
    } const cases[] = {
        {"a rectangle at 0°", {kSquare}, 0, false,
         {{-110, -21.5, 190, -21.5}, {-110, -91.5, 190, -91.5}, {-110, -161.5, 190, -161.5},
          {-110, -231.5, 190, -231.5}}},
        {"a mesh: across, then down", {kSquare}, 0, true,
         {{-110, -21.5, 190, -21.5}, {-110, -91.5, 190, -91.5}, {-110, -161.5, 190, -161.5},
          {-110, -231.5, 190, -231.5}, {-40, 48.5, -40, -251.5}, {30, 48.5, 30, -251.5}, {100, 48.5, 100, -251.5},
          {170, 48.5, 170, -251.5}}},
        {"an L", {l_shape}, 0, false,
         {{-110, -21.5, 190, -21.5}, {-110, -91.5, 190, -91.5}, {-110, -161.5, 40, -161.5},
          {-110, -231.5, 40, -231.5}}},
        {"a hole splits the bars through it", {kSquare, hole}, 0, false,
         {{-110, -21.5, 190, -21.5}, {-110, -91.5, -10, -91.5}, {90, -91.5, 190, -91.5},
          {-110, -161.5, 190, -161.5}, {-110, -231.5, 190, -231.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRebarList().FreeMemory();
        // A case ends with its layout redone, which leaves one step on the stack. Without this
        // call the step count of 1 below would fail from the second case on.
        CUndoStack::FreeMemory(kWindow);
        Begin(c.angle, 70, c.mesh);
        for (const Polygon& loop : c.loops) Loop(loop);
        EXPECT_EQ(CFrameLine::p_frm.loop_count, static_cast<int>(c.loops.size()));
        ASSERT_EQ(Execute(), 1);
        ASSERT_EQ(CRebarList::No, 1);
        const std::vector<Bar> got = Bars();
        ASSERT_EQ(got.size(), c.bars.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // The crossings come in the direction of the bars: either end
            // order is the same bar.
            const Bar& w = c.bars[i];
            const bool same = std::hypot(got[i].x1 - w.x1, got[i].y1 - w.y1) < 1e-6 &&
                              std::hypot(got[i].x2 - w.x2, got[i].y2 - w.y2) < 1e-6;
            const bool turned = std::hypot(got[i].x1 - w.x2, got[i].y1 - w.y2) < 1e-6 &&
                                std::hypot(got[i].x2 - w.x1, got[i].y2 - w.y1) < 1e-6;
            EXPECT_TRUE(same || turned) << "bar " << i << ": (" << got[i].x1 << ", " << got[i].y1 << ") - ("
                                        << got[i].x2 << ", " << got[i].y2 << ")";
        }
        const RCBONE& r = CRebarList::data[0];
        // A loop has as many lines as vertices: 4 for the rectangle, 6 for the L (4 + 2) and 8 for
        // the rectangle with its hole. The formula takes a second loop to have four sides.
        EXPECT_EQ(r.line_count, static_cast<int>(4 * c.loops.size() + (c.loops[0].size() - 4)))
            << "the frame goes with the bars";
        // The unary plus makes a temporary value, so the macro binds its reference to that and not
        // to the field itself.
        EXPECT_EQ(+r.head.frame_loops.loop_count, static_cast<int>(c.loops.size()));
        EXPECT_FALSE(FileThere(CRebarCommand::BarLineFile())) << "the work file is gone";
        EXPECT_EQ(CRebarCommand::State().step, kParameters);
        EXPECT_EQ(CFrameLine::Pt.lines, 0) << "the frame is cleared";
        EXPECT_TRUE(CRebarCommand::Feedback().Empty());
        EXPECT_EQ(CUndoStack::UndoSteps(), 1);
        // The second round shows that a redone record can be undone once more.
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(CUndoStack().Undo(), 1);
            EXPECT_EQ(CRebarList::No, 0);
            ASSERT_EQ(CUndoStack().Redo(), 1);
            ASSERT_EQ(CRebarList::No, 1);
            EXPECT_EQ(Bars().size(), c.bars.size());
        }
    }
}

TEST_F(FrameLayoutTest, AnAngleOf135StartsAtTheLowerLeftCorner) {
    Begin(135, 100);
    Loop(kSquare);
    ASSERT_EQ(Execute(), 1);
    const std::vector<Bar> got = Bars();
    ASSERT_FALSE(got.empty());
    // The first bar cuts the lower left corner, one pitch from it.
    const DPT corner{-110, -251.5};
    const Bar& b = got[0];
    const double dx = b.x2 - b.x1, dy = b.y2 - b.y1;
    // Base y points up, so along 135° x and y change with opposite signs, whichever end comes
    // first. The equal lengths checked next fix the slope at exactly 45° to the axes.
    EXPECT_LT(dx * dy, 0) << "along 135°";
    EXPECT_NEAR(std::fabs(dx), std::fabs(dy), 1e-6);
    // The cross product of the bar's direction and the vector from its start to the corner,
    // divided by the bar's length, is the distance of the corner from the bar's line. The order of
    // the ends does not matter.
    const double from_corner = std::fabs((corner.x - b.x1) * dy - (corner.y - b.y1) * dx) / std::hypot(dx, dy);
    EXPECT_NEAR(from_corner, 100, 1e-6);
}

TEST_F(FrameLayoutTest, ALayoutThatCannotBeMadeCommitsNothing) {
    struct Case {
        const char* what;
        // A pitch of 3000 / 10001.5 fits ten thousand and one and a half times into the big
        // square's side. So 10,001 bars lie inside, the last one half a pitch from the edge, where
        // rounding cannot change the count.
        double pitch;
        bool close;
        bool blocked_file;
        bool beep;
        bool notice;
    } const cases[] = {
        {"a loop still open", 70, false, false, true, false},
        {"a pitch of 0", 0, true, false, true, false},
        {"a negative pitch", -70, true, false, true, false},
        {"a pitch that lays 10,001 bars", 3000 / 10001.5, true, false, false, true},
        {"a work file that cannot be written", 70, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notices.clear();
        const std::string file = CRebarCommand::BarLineFile();
        if (c.blocked_file) {
            // A directory at the work file's path makes opening that path for writing fail. It is
            // removed at the end of the case, since a later mkdir on the same path would fail.
            ASSERT_EQ(::mkdir(file.c_str(), 0700), 0);
        }
        Begin(0, c.pitch);
        if (c.close) {
            // Only the case of 10,001 bars has a pitch between 0 and 1. The pitches 0 and -70 take
            // the small square.
            Loop(c.pitch > 0 && c.pitch < 1 ? kBigSquare : kSquare);
        } else {
            for (const POINT& v : kSquare) MoveClick(v.x, v.y);
        }
        // Drops whatever the picking reported, so that the counts below belong to Execute alone.
        notices.clear();
        const int beeps = Beeps();
        EXPECT_EQ(Execute(), 1);
        EXPECT_EQ(Beeps() - beeps, c.beep ? 1 : 0);
        EXPECT_EQ(notices.size(), c.notice ? 1u : 0u);
        EXPECT_EQ(CRebarList::No, 0);
        EXPECT_EQ(CUndoStack::UndoSteps(), 0);
        EXPECT_EQ(CRebarCommand::State().step, kFirstPick) << "the frame stays to be laid";
        if (c.blocked_file) {
            ::rmdir(file.c_str());
        } else {
            EXPECT_FALSE(FileThere(file));
        }
        // The refused frame is still waiting to be laid, so it is given up before the next case
        // starts the command again.
        module.cancel();
    }
}

TEST_F(FrameLayoutTest, TenThousandBarsAreLaid) {
    // Together with the refusal of 10,001 bars this fixes the limit from both sides: a pitch of
    // 3000 / 10000.5 lays 10,000 bars, again with half a pitch left at the edge.
    Begin(0, 3000 / 10000.5);
    Loop(kBigSquare);
    notices.clear();
    ASSERT_EQ(Execute(), 1);
    EXPECT_TRUE(notices.empty());
    ASSERT_EQ(CRebarList::No, 1);
    EXPECT_EQ(CRebarList::data[0].item_count, 10000);
}

TEST_F(FrameLayoutTest, ThePopupOffersTheLayoutOnlyForAClosedFrame) {
    Begin(0, 70);
    RightClick(500, 500);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(popup_mode, CRebarCommand::kFrameByPoints);
    EXPECT_FALSE(popup_can_execute);
    Loop(kSquare);
    RightClick(500, 500);
    EXPECT_TRUE(popup_can_execute);
    // A new loop's second vertex greys it again, until it closes.
    MoveClick(200, 200);
    MoveClick(300, 200);
    RightClick(500, 500);
    EXPECT_FALSE(popup_can_execute);
    // The step back takes the edge off, then gives the loop up.
    EXPECT_EQ(module.on_popup(CRebarCommand::kStepBackItem), 1);
    EXPECT_EQ(CFrameLine::No.lines, 0);
    EXPECT_EQ(CZemInfo::ms.state, 1);
    EXPECT_EQ(module.on_popup(CRebarCommand::kStepBackItem), 1);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    // The square closed earlier outlives the second loop that was given up, so the layout is on
    // offer again.
    RightClick(500, 500);
    EXPECT_TRUE(popup_can_execute);
    EXPECT_EQ(popups, 4);
}

TEST_F(FrameLayoutTest, APickModeChosenAgainChangesNothingAndTheOtherResets) {
    Begin(0, 70);
    Loop(kSquare);
    EXPECT_EQ(module.on_popup(CRebarCommand::kByPointsItem), 1);
    EXPECT_EQ(CFrameLine::p_frm.loop_count, 1) << "already picking by points: no reset";
    EXPECT_EQ(CRebarCommand::State().step, kFirstPick);
    EXPECT_EQ(module.on_popup(CRebarCommand::kByFiguresItem), 1);
    EXPECT_EQ(CFrameLine::p_frm.loop_count, 0);
    EXPECT_EQ(CRebarCommand::State().step, kParameters);
    EXPECT_EQ(CRebarCommand::State().pick_mode, CRebarCommand::kFrameByFigures);
    // The right button in step 1 resets instead of showing the popup.
    RightClick(500, 500);
    EXPECT_EQ(popups, 0);
}

}  // namespace

}  // namespace frame_layout_test
