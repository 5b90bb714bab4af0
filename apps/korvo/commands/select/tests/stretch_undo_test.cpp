// The undo steps of the stretch move and of the rectangle move with
// unequal scales, whose circles become polylines with new records: each
// step undone and redone twice, the drawing as before and as after each
// time.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "polyset/polyset.h"
#include "select/rect_move_command.h"
#include "select/resize_command.h"
#include "select/tests/selection_scene.h"

namespace stretch_undo_test {

namespace {

constexpr HWND kWindow = 0x5a63;

class StretchUndoTest : public SelectionSceneTest {
protected:
    StretchUndoTest() : SelectionSceneTest(kWindow, "/home/user/stretchundo.zem") {}

    void TearDown() override {
        // A test that stops before it binds a module leaves `release` empty, so it is checked
        // before the call.
        if (module.release) module.release();
        resize_command::ResetHooks();
        rect_move_command::ResetHooks();
        SelectionSceneTest::TearDown();
    }

    // What the drawing holds: its lines, its circles and its polylines'
    // vertex counts.
    struct Drawing {
        std::vector<Segment> lines;
        int32_t circles;
        std::vector<int32_t> polylines;
    };
    // Polylines are recorded by vertex count alone, so a vertex moved without changing the count
    // would not show here. `CPolyList::data` is null while there are none.
    Drawing Now() {
        Drawing d{WindowLines(), Circles(), {}};
        for (int32_t i = 0; CPolyList::data != nullptr && i < CPolyList::No; ++i) {
            const int32_t count = CPolyList::data[i].count;
            d.polylines.push_back(count);
        }
        return d;
    }
    // Lines are compared in store order within 1e-6, so an undo has to bring back their order as
    // well as their ends. Circle and vertex counts must match exactly.
    void Expect(const Drawing& want, const char* what) {
        const Drawing got = Now();
        ExpectLines(got.lines, want.lines, what);
        EXPECT_EQ(got.circles, want.circles) << what;
        EXPECT_EQ(got.polylines, want.polylines) << what;
    }
    template <typename P>
    int Send(int command, const P& p) {
        // The parameter travels as its raw bytes and their size, so P has to be a plain record
        // without pointers or owning members.
        DDE_BUF r = DialogRecord(command, 902, &p, sizeof p);
        r.kind = 7;
        return module.on_command(&r);
    }
};

TEST_F(StretchUndoTest, EachStepUndoneAndRedoneTwice) {
    struct Row {
        const char* name;
        std::function<void()> edit;  // one step on two lines and a circle
    };
    const Row rows[] = {
        {"stretch move, twice as wide",
         [this] {
             module = BindModule<CResizeCommand>();
             ASSERT_EQ(module.start(268), 1);
             Select(90, 90, 160, 130);
             Click(100, 100);
             RESIZE_PARAM p{};
             // The lines span 50 by 20, so a width of 100 and a height of 20 stretch x by 2 and y
             // by 1. The circle cannot stay a circle under that.
             p.width = 100;
             p.height = 20;
             ASSERT_EQ(Send(268, p), 1);
             Move(300, 300);
             Click(300, 300);
         }},
        {"rectangle move, scales 2 and 1",
         [this] {
             module = BindModule<CRectMoveCommand>();
             ASSERT_EQ(module.start(266), 1);
             Select(300, 300, 400, 350);
             // The window encloses both lines (x 100 to 150, y 100 and 120) and the circle (x 120
             // to 130). The Shift flag, 4, goes with the closing click only.
             Select(90, 90, 160, 130, 4);
             Click(300, 300);
             Click(100, 100);
             RECTMOVE_PARAM p{};
             std::strcpy(p.direction, "ｘｙ方向");
             p.x_scale = 2;
             p.y_scale = 1;
             ASSERT_EQ(Send(266, p), 1);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AddLines({{100, 100, 150, 100}, {100, 120, 150, 120}});
        AddCircle(125, 110, 5);
        const Drawing before = Now();
        const int steps = CUndoStack::UndoSteps();
        // A failed ASSERT inside the edit leaves only the lambda; an edit that stopped early then
        // shows as a missing undo step below.
        row.edit();
        ASSERT_EQ(CUndoStack::UndoSteps(), steps + 1);
        const Drawing after = Now();
        ASSERT_EQ(after.circles, 0);
        ASSERT_EQ(after.polylines.size(), 1u);
        // The second round starts from a redone drawing, so it also catches a redo that looks
        // right but leaves the step unable to be undone again.
        for (int round = 0; round < 2; ++round) {
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1);
            Expect(before, "undone");
            ASSERT_EQ(undo.Redo(), 1);
            Expect(after, "redone");
        }
        // TearDown runs only after both rows, so the polylines, lines, circles and undo steps are
        // cleared here; otherwise the next row would start with the polyline of this one.
        module.release();
        CUndoStack::FreeMemory(kWindow);
        CPolyList().FreeMemory();
        pick.Store(std::vector<LINE>{});
        pick.Store(std::vector<CIRL>{});
    }
}

}  // namespace

}  // namespace stretch_undo_test
