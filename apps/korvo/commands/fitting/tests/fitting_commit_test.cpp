// Storing, deleting, turning and changing fittings through the module's
// binding on the recording surface and the real lists: the stored fitting's
// ids and its wall cut open, the delete by click and by window closing the
// wall again, the turn and the change each one undo step, nothing recorded
// when nothing was removed, which fitting a pick takes, and a change given
// up after its pick leaving the lists and the history as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "arcset/arcset.h"
#include "BundleObj/BundleObj.h"
#include "fitting/fitting_command.h"
#include "fitting/fitting_presets.h"
#include "shared/tests/command_surface_fixture.h"
#include "UndoStack/UndoStack.h"
#include "platform/window.h"
#include "wallset/wallset.h"

namespace fitting_commit_test {

namespace {

constexpr HWND kWindow = 0x5d77;
constexpr int kHiddenLayer = 3;

// The wall of every case: along window y 150 from x 100 to x 400, its faces
// at y 145 and 155 (rate 1: window = base x + 210, 148.5 - base y).
constexpr double kWallY = 150, kFaceY = 145;

struct Shape {
    double x1, x2;  // window x of the fitting's sides
    int kind = 0;
    int layer = 0;
    bool arc = false;  // a quarter arc through the middle of the top side
};

class FittingCommitTest : public CommandSurfaceTest {
protected:
    FittingCommitTest() : CommandSurfaceTest(kWindow, "/home/user/fittings.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        module = BindModule<CFittingCommand>();
        ClearUiRecord();
        saved_obj_ = CWorkList::obj;
        std::memset(&CWorkList::obj, 0, sizeof CWorkList::obj);
        saved_layer_state_ = CZemInfo::_tbl->layer[kHiddenLayer].state;
        CZemInfo::_tbl->layer[kHiddenLayer].state = 0;
        CFittingCommand::fit_taken_out = 0;
        CFittingCommand::fit_pen = H_FIG{};
        ResetFittingHooks();
        FittingHooks().show_parameters = [this](const B_ARCOBJ& p) { shown.push_back(p); };
        FittingHooks().move_cursor = [this](int x, int y) { cursor.push_back(POINT{x, y}); };
        Wall();
    }
    void TearDown() override {
        CommandSurfaceTest::TearDown();
        ResetFittingHooks();
        CFittingCommand::fit_taken_out = 0;
        CZemInfo::_tbl->layer[kHiddenLayer].state = saved_layer_state_;
        CWorkList::obj = saved_obj_;
        CWallList().FreeMemory();
        CArcObjList().FreeMemory();
    }

    static void Wall() {
        const DPT a = B(100, kWallY), b = B(400, kWallY);
        B_WALL wall{};
        FRAME1 frame{};
        for (STRAIGHT_SIDE& side : frame.sides) {
            side.lines[0] = Ln(0, a.x, a.y + 5, b.x, b.y + 5);
            side.lines[1] = Ln(0, a.x, a.y - 5, b.x, b.y - 5);
            side.lines[2] = Ln(0, a.x, a.y - 5, a.x, a.y + 5);
            side.lines[3] = Ln(0, b.x, b.y - 5, b.x, b.y + 5);
        }
        ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
        CBundleObject().RenewWall(0);
    }
    // The parameters of a fitting from window x1 to x2 across the wall
    // (y 144 to 156), with the shipped sizes of its kind.
    static B_ARCOBJ Param(const Shape& s) {
        B_ARCOBJ p{};
        fitting_presets::ShippedSizes(s.kind, &p);
        p.kind_word = static_cast<uint32_t>(s.kind);
        const DPT c[4] = {B(s.x1, 144), B(s.x2, 144), B(s.x2, 156), B(s.x1, 156)};
        for (int k = 0; k < 4; ++k) p.corners[k] = c[k];
        return p;
    }
    // Its figures: the rectangle of its corners (the top side first), and
    // with `arc` a quarter arc of radius 6 about the middle of the bottom
    // side, reaching up to y 150.
    static void Figures(const Shape& s, std::vector<LINE>* lines, std::vector<CIRL>* circles) {
        const B_ARCOBJ p = Param(s);
        for (int k = 0; k < 4; ++k) {
            const DPT a = p.corners[k], b = p.corners[(k + 1) % 4];
            lines->push_back(Ln(0, a.x, a.y, b.x, b.y, s.layer));
        }
        if (s.arc) {
            const DPT c = B((s.x1 + s.x2) / 2, 156);
            circles->push_back(Ci(0, c.x, c.y, 6, 0, 3.14159265358979 / 2, s.layer));
        }
    }
    // A fitting stored as a commit stores it: appended and cut into the wall.
    static void Stored(const Shape& s) {
        B_ARCOBJ p = Param(s);
        std::vector<LINE> lines;
        std::vector<CIRL> circles;
        Figures(s, &lines, &circles);
        ASSERT_EQ(CArcObjList().MakeArcObject(&p, static_cast<int>(lines.size()), lines.data(),
                                              static_cast<int>(circles.size()), circles.data()),
                  1);
        CBundleObject().PackByArcobj(CArcObjList::No - 1);
        CDrawData().GetDataFromList();
    }
    // A placed fitting in block 2, as the placement leaves it for the commit.
    static void Placed(const Shape& s) {
        std::vector<LINE> lines;
        std::vector<CIRL> circles;
        Figures(s, &lines, &circles);
        WRK_LST& d = CWorkList::data;
        for (size_t k = 0; k < lines.size(); ++k) d.line[kWorkHalfPage + k] = lines[k];
        for (size_t k = 0; k < circles.size(); ++k) d.cirl[kWorkHalfPage + k] = circles[k];
        d.pos.count[kSingleLines] = static_cast<int32_t>(lines.size());
        d.pos.count[kSingleCircles] = static_cast<int32_t>(circles.size());
        CFittingCommand::fit_param = Param(s);
    }

    // 1 when a line of the wall runs along its upper face across window x.
    static bool FaceAt(double x) {
        const DPT b = B(x, kFaceY);
        for (int32_t i = 0; i < CWallList::No; ++i) {
            const WALL& w = CWallList::data[i];
            for (int k = 0; k < w.line_count; ++k) {
                const LINE l = w.lines[k];
                const double x1 = l.x1, x2 = l.x2, y1 = l.y1, y2 = l.y2;
                if (std::fabs(y1 - b.y) < 1e-6 && std::fabs(y2 - b.y) < 1e-6 && std::min(x1, x2) < b.x &&
                    b.x < std::max(x1, x2)) {
                    return true;
                }
            }
        }
        return false;
    }
    // The window x of each fitting's first corner, in list order.
    static std::vector<double> Fittings() {
        std::vector<double> out;
        for (int32_t i = 0; i < CArcObjList::No; ++i) {
            const DPT c = CArcObjList::data[i].param.corners[0];
            out.push_back(std::round(c.x + 210));
        }
        return out;
    }
    static int Kind(int32_t i) {
        const uint32_t word = CArcObjList::data[i].param.kind_word;
        return static_cast<int>(word & 0xFFFF);
    }
    // 1 when a line from (x1, y1) to (x2, y2) was drawn in copy mode.
    bool DrewLine(int x1, int y1, int x2, int y2) const {
        for (const auto& p : surface.Log()) {
            if (p.kind != CRecordingSurface::Kind::Polyline || p.rop2 != R2_COPYPEN || p.points.size() != 2) continue;
            const POINT a = p.points[0], b = p.points[1];
            if ((a.x == x1 && a.y == y1 && b.x == x2 && b.y == y2) || (a.x == x2 && a.y == y2 && b.x == x1 && b.y == y1))
                return true;
        }
        return false;
    }
    static int Steps() { return CUndoStack::UndoSteps(); }
    // Whether the whole drawing window was asked to repaint.
    static bool RepaintAsked() {
        for (const WindowRequest& r : WindowRequests()) {
            if (r.kind == WindowRequest::Kind::kInvalidate && r.window == kWindow && r.whole) return true;
        }
        return false;
    }
    static int DisplayedLines() { return CDisplayList::data.count[1]; }

    std::vector<B_ARCOBJ> shown;
    std::vector<POINT> cursor;

private:
    OBJ_LST saved_obj_{};
    uint8_t saved_layer_state_ = 0;
};

TEST_F(FittingCommitTest, ACreatedFittingIsStoredWithIdsCutIntoItsWallAndUndoneAsOneStep) {
    ASSERT_TRUE(FaceAt(250));
    ASSERT_EQ(module.start(CFittingCommand::kCreate), 1);
    Placed({230, 270});
    CFittingCommand::fit_step = CFittingCommand::kStepDirection;
    Click(250, 100);
    ASSERT_EQ(+CArcObjList::No, 1);
    const ARCOBJ& a = CArcObjList::data[0];
    ASSERT_EQ(a.counts.line_count, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NE(+a.lines[k].header.id, 0) << k;
        EXPECT_EQ(a.lines[k].header.flag, CArcObjList::kKindCode) << k;
    }
    EXPECT_FALSE(FaceAt(250)) << "the wall is cut open";
    EXPECT_TRUE(FaceAt(200));
    EXPECT_TRUE(DrewLine(230, 144, 270, 144)) << "the fitting shown as stored";
    EXPECT_EQ(Steps(), 1);
    // The same fitting can be placed again at once.
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kCreatePosition);
    EXPECT_EQ(CFittingCommand::fit_cmd, CFittingCommand::kCreate);
    for (int round = 0; round < 2; ++round) {
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(+CArcObjList::No, 0) << round;
        EXPECT_TRUE(FaceAt(250)) << "closed again, round " << round;
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(+CArcObjList::No, 1) << round;
        EXPECT_FALSE(FaceAt(250)) << round;
    }
}

TEST_F(FittingCommitTest, AClickDeletesTheFittingUnderItAndClosesItsWall) {
    Stored({230, 270});
    Stored({300, 340});
    Stored({150, 190, 0, kHiddenLayer});
    ASSERT_FALSE(FaceAt(250));
    ASSERT_EQ(module.start(CFittingCommand::kDelete), 1);
    Click(250, 144);
    EXPECT_EQ(Fittings(), (std::vector<double>{150, 300})) << "the last moved into the freed place";
    EXPECT_TRUE(FaceAt(250));
    EXPECT_FALSE(FaceAt(320));
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(CFittingCommand::fit_window, 0);

    // On a fitting whose layer is off: nothing is deleted, nothing recorded,
    // and the click opens a window instead.
    Click(170, 144);
    EXPECT_EQ(+CArcObjList::No, 2);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(CFittingCommand::fit_window, 1);
    RightClick(170, 144);
    EXPECT_EQ(CFittingCommand::fit_window, 0);

    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(+CArcObjList::No, 3);
    EXPECT_FALSE(FaceAt(250)) << "the restored fitting cuts its wall again";
}

TEST_F(FittingCommitTest, WhichFittingAPickTakes) {
    // Fitting 0 has an arc through (250, 150); fitting 1 a side there.
    const struct {
        const char* what;
        int command;
        double remaining;  // window x of the fitting left in the list
    } cases[] = {
        {"delete: the earlier fitting in list order", CFittingCommand::kDelete, 250},
        {"turn: a line wins over an earlier arc", CFittingCommand::kTurn, 230},
    };
    for (const auto& c : cases) {
        CArcObjList().FreeMemory();
        CWallList().FreeMemory();
        Wall();
        Stored({230, 270, 0, 0, true});
        Stored({250, 290});
        ASSERT_EQ(module.start(c.command), 1) << c.what;
        Click(250, 150);
        EXPECT_EQ(Fittings(), std::vector<double>{c.remaining}) << c.what;
        module.cancel();
        module.release();
    }
}

TEST_F(FittingCommitTest, AWindowDeletesEveryFittingItTouchesAndRecordsNothingWhenEmpty) {
    Stored({120, 150});
    Stored({230, 270});
    Stored({330, 370});
    Stored({160, 190});
    ASSERT_EQ(module.start(CFittingCommand::kDelete), 1);
    // Over the first and the last: the last moves into the first one's
    // place and is looked at again.
    Click(110, 100);
    ASSERT_EQ(CFittingCommand::fit_window, 1);
    Move(200, 200);
    Click(200, 200);
    EXPECT_EQ(Fittings(), (std::vector<double>{330, 230}));
    EXPECT_EQ(Steps(), 1);
    // One that only touches a side of the fitting.
    Click(365, 100);
    Move(380, 200);
    Click(380, 200);
    EXPECT_EQ(Fittings(), std::vector<double>{230});
    EXPECT_TRUE(FaceAt(135));
    EXPECT_TRUE(FaceAt(175));
    EXPECT_TRUE(FaceAt(350));
    EXPECT_FALSE(FaceAt(250));
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kPickFitting);
    EXPECT_EQ(CFittingCommand::fit_window, 0);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(+CArcObjList::No, 4);
    ASSERT_EQ(undo.Redo(), 1);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(+CArcObjList::No, 1);

    // A window over no fitting: no step.
    Click(10, 10);
    Move(60, 60);
    Click(60, 60);
    EXPECT_EQ(+CArcObjList::No, 1);
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kPickFitting);
    EXPECT_EQ(CZemInfo::ms.state, 0);
}

TEST_F(FittingCommitTest, ATurnTakesTheFittingOutAndStoresItAgainInOneStep) {
    const struct {
        const char* what;
        int kind;
        double shift;
        int step;  // after the pick; kPickFitting: refused
    } cases[] = {
        {"door", 0, 0, CFittingCommand::kStepDirection},
        {"sliding pair: its side first", 8, 0, CFittingCommand::kTurnSide},
        {"fixed window without shift or reveal: refused", 14, 0, CFittingCommand::kPickFitting},
        {"fixed window shifted", 14, 40, CFittingCommand::kStepDirection},
    };
    for (const auto& c : cases) {
        CArcObjList().FreeMemory();
        CWallList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
        Wall();
        Shape s{230, 270, c.kind};
        Stored(s);
        if (c.shift != 0) CArcObjList::data[0].param.shift = c.shift;
        CArcObjList::data[0].param.reveal_sizes[0] = 0;
        ASSERT_EQ(module.start(CFittingCommand::kTurn), 1);
        Click(250, 144);
        EXPECT_EQ(CFittingCommand::fit_step, c.step) << c.what;
        if (c.step == CFittingCommand::kPickFitting) {
            EXPECT_EQ(+CArcObjList::No, 1) << c.what;
            EXPECT_EQ(Steps(), 0) << c.what;
            module.release();
            continue;
        }
        EXPECT_EQ(+CArcObjList::No, 0) << c.what;
        EXPECT_TRUE(FaceAt(250)) << c.what << ": out of its wall";
        EXPECT_EQ(Steps(), 1) << c.what;
        CFittingCommand::fit_step = CFittingCommand::kStepDirection;
        Click(250, 100);
        EXPECT_EQ(+CArcObjList::No, 1) << c.what;
        EXPECT_FALSE(FaceAt(250)) << c.what;
        EXPECT_EQ(Steps(), 1) << c.what << ": the store joins the pick's step";
        EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kPickFitting) << c.what;
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1) << c.what;
        EXPECT_EQ(+CArcObjList::No, 1) << c.what;
        EXPECT_EQ(Steps(), 0) << c.what;
        module.release();
    }
}

TEST_F(FittingCommitTest, AChangeReplacesThePickedFittingInOneStep) {
    Stored({230, 270});
    ASSERT_EQ(module.start(CFittingCommand::kChange), 1);
    Click(250, 144);
    ASSERT_EQ(CFittingCommand::fit_step, CFittingCommand::kChangeParameters);
    ASSERT_EQ(shown.size(), 1u) << "the catalogue shown with the picked fitting";
    EXPECT_EQ(+CArcObjList::No, 1) << "nothing changes before the catalogue answers";
    EXPECT_EQ(Steps(), 0);

    B_ARCOBJ next = Param({230, 270, 1});
    SendRecord(629, CFittingCommand::kDecide, &next, sizeof next);
    EXPECT_EQ(CFittingCommand::fit_step, CFittingCommand::kChangePosition);
    EXPECT_EQ(+CArcObjList::No, 0);
    EXPECT_TRUE(FaceAt(250));
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].x, 250);
    EXPECT_EQ(cursor[0].y, 150);
    EXPECT_EQ(Steps(), 1);

    Placed({230, 270, 1});
    CFittingCommand::fit_step = CFittingCommand::kStepDirection;
    Click(250, 100);
    ASSERT_EQ(+CArcObjList::No, 1);
    EXPECT_EQ(Kind(0), 1);
    EXPECT_FALSE(FaceAt(250));
    EXPECT_EQ(Steps(), 1);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(+CArcObjList::No, 1);
    EXPECT_EQ(Kind(0), 0);
}

// A step before the pick (a second fitting deleted) is the one the next
// undo takes back: the change's pick leaves no step of its own.
TEST_F(FittingCommitTest, AChangeGivenUpAfterItsPickLeavesTheListsAndHistoryAsBefore) {
    const struct {
        const char* what;
        std::function<void()> give_up;
    } cases[] = {
        {"Esc", [&] { SendRecord(629, CFittingCommand::kRelease); }},
        {"right button", [&] { RightClick(250, 100); }},
        {"another command", [&] { module.cancel(); }},
    };
    for (const auto& c : cases) {
        CArcObjList().FreeMemory();
        CWallList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
        Wall();
        Stored({230, 270});
        Stored({300, 340});
        ASSERT_EQ(module.start(CFittingCommand::kDelete), 1);
        Click(320, 144);
        module.release();
        ASSERT_EQ(Steps(), 1) << c.what;
        const std::vector<double> before = Fittings();
        const int lines_before = DisplayedLines();
        ASSERT_EQ(module.start(CFittingCommand::kChange), 1);
        Click(250, 144);
        B_ARCOBJ next = Param({230, 270, 1});
        SendRecord(629, CFittingCommand::kDecide, &next, sizeof next);
        ASSERT_EQ(+CArcObjList::No, 0) << c.what;
        ASSERT_EQ(Steps(), 2) << c.what;
        ClearWindowRequests();
        c.give_up();
        EXPECT_EQ(Fittings(), before) << c.what;
        ASSERT_EQ(+CArcObjList::No, 1) << c.what;
        EXPECT_EQ(Kind(0), 0) << c.what;
        EXPECT_FALSE(FaceAt(250)) << c.what << ": cut into its wall again";
        EXPECT_EQ(DisplayedLines(), lines_before) << c.what;
        EXPECT_TRUE(RepaintAsked()) << c.what << ": the window shows the fitting again";
        EXPECT_EQ(Steps(), 1) << c.what << ": the pick's step withdrawn";
        EXPECT_EQ(CUndoStack::RedoSteps(), 0) << c.what;
        EXPECT_EQ(CFittingCommand::fit_taken_out, 0) << c.what;
        EXPECT_TRUE(surface.XorLeft().empty()) << c.what << ": no mark or band left on the screen";
        module.release();
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1) << c.what;
        EXPECT_EQ(Fittings(), (std::vector<double>{230, 300})) << c.what << ": the deleted fitting back";
        EXPECT_FALSE(FaceAt(320)) << c.what;
        EXPECT_EQ(Steps(), 0) << c.what;
    }
}

TEST_F(FittingCommitTest, AChangeGivenUpWithoutItsStepInTheHistoryStoresTheFittingAgain) {
    Stored({230, 270});
    ASSERT_EQ(module.start(CFittingCommand::kChange), 1);
    Click(250, 144);
    B_ARCOBJ next = Param({230, 270, 1});
    SendRecord(629, CFittingCommand::kDecide, &next, sizeof next);
    ASSERT_EQ(+CArcObjList::No, 0);
    // The step of the removal cannot be withdrawn any more.
    CUndoStack::FreeMemory(kWindow);
    surface.Clear();
    module.cancel();
    ASSERT_EQ(+CArcObjList::No, 1);
    EXPECT_EQ(Kind(0), 0);
    EXPECT_FALSE(FaceAt(250));
    EXPECT_TRUE(DrewLine(230, 144, 270, 144)) << "shown again";
    EXPECT_EQ(CFittingCommand::fit_taken_out, 0);
    EXPECT_EQ(Steps(), 0) << "the re-add opens no step of its own";
    EXPECT_EQ(CUndoStack::RedoSteps(), 0);
}

TEST_F(FittingCommitTest, ATurnGivenUpPutsTheFittingBack) {
    Stored({230, 270});
    ASSERT_EQ(module.start(CFittingCommand::kTurn), 1);
    Click(250, 144);
    ASSERT_EQ(+CArcObjList::No, 0);
    SendRecord(629, CFittingCommand::kRelease);
    EXPECT_EQ(+CArcObjList::No, 1);
    EXPECT_FALSE(FaceAt(250));
    EXPECT_EQ(Steps(), 0);
}

}  // namespace

}  // namespace fitting_commit_test
