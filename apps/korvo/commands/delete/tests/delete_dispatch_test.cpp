// The delete commands reached the way the program reaches them: registered,
// started and fed mouse events through the mode dispatcher, the drawing
// window on a surface of pixels. Whatever a command shows between its clicks
// (a band, a rubber line, marks of a pick, the figure under the cursor) is
// gone from the window when another command starts or Esc ends it: the
// window then equals a fresh paint of the drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "delete/cross_delete_command_register.h"
#include "delete/delete_command_register.h"
#include "delete/part_delete_command_register.h"
#include "delete/range_delete_command_register.h"
#include "shared/tests/range_scene.h"
#include "shared/tests/dispatched_window.h"
#include "dispatcher_services.h"
#include "module_registry.h"

namespace delete_dispatch_test {

namespace {

using dispatched_window::FreshPaint;
using dispatched_window::Mouse;
using dispatched_window::MoveClick;
using dispatched_window::PaintDrawing;
using dispatched_window::Start;
using dispatched_window::kHeight;
using dispatched_window::kWidth;

constexpr HWND kWindow = 0x5d47;
constexpr int kEsc = 323;

class DeleteDispatchTest : public RangeSceneTest {
protected:
    DeleteDispatchTest() : RangeSceneTest(kWindow, "/home/user/delete_dispatch.zem") {}

    void SetUp() override {
        RangeSceneTest::SetUp();
        CModuleRegistry::UnregisterAll();
        ResetDispatcherServices();
        ASSERT_EQ(RegisterDeleteCommand(), 1);
        ASSERT_EQ(RegisterCrossDeleteCommand(), 1);
        ASSERT_EQ(RegisterPartDeleteCommand(), 1);
        ASSERT_EQ(RegisterRangeDeleteCommand(), 1);
        SetWindowSurface(kWindow, &raster);
    }
    void TearDown() override {
        Start(kEsc);
        CModuleRegistry::UnregisterAll();
        ResetDispatcherServices();
        RangeSceneTest::TearDown();
    }

    // The window painted as the program paints it: the drawing, then the
    // running command's own repaint.
    void PaintWindow() {
        PaintDrawing(&raster);
        CDC dc(&raster);
        CModeDispatcher().Redraw(&dc);
    }

    CRasterSurface raster{kWidth, kHeight};
};

// Two lines across the window and a circle above them; each command is left at the step that shows
// the most, then another command starts, or Esc ends it.
TEST_F(DeleteDispatchTest, NothingACommandShowsStaysWhenAnotherStartsOrEscEndsIt) {
    struct Case {
        const char* what;
        int command;
        std::vector<POINT> clicks;  // moved to and clicked
        POINT at;                   // the cursor's last move
        bool repaint;               // the window painted afresh before that move
        int next;                   // the command that follows
    };
    const std::vector<Case> cases = {
        {"a delete's open band", 429, {{80, 60}}, {320, 200}, false, 405},
        {"a figure delete's open band", 422, {{80, 60}}, {320, 200}, false, 404},
        {"a cut's open band", 420, {{80, 60}}, {320, 200}, false, 407},
        {"a cut outside's band after a repaint", 421, {{80, 60}}, {320, 200}, true, 429},
        {"a cross delete's rubber line", 405, {{200, 40}}, {220, 260}, false, 429},
        {"a cross delete's rubber line after a repaint", 405, {{200, 40}}, {220, 260}, true, 404},
        {"a partial delete's marked piece", 407, {{200, 150}, {150, 150}, {250, 150}}, {200, 150}, false, 429},
        {"a partial delete's pick and base point", 407, {{200, 150}, {150, 150}}, {180, 150}, false, 405},
        {"a partial delete's pieces after a repaint", 407, {{200, 150}, {150, 150}, {250, 150}}, {120, 150}, true,
         420},
        {"a single delete's figure under the cursor", 404, {}, {200, 220}, false, 405},
        {"a single delete's circle under the cursor", 404, {}, {200, 60}, false, 407},
        {"a trim's line under the cursor", 408, {}, {200, 150}, false, 429},
    };
    for (const Case& c : cases) {
        for (const int next : {c.next, kEsc}) {
            const std::string what = std::string(c.what) + (next == kEsc ? ", Esc" : ", another command");
            Draw({{60, 150, 340, 150}, {60, 220, 340, 220}}, {{200, 80, 20}});
            PaintWindow();
            Start(c.command);
            ASSERT_EQ(static_cast<int>(CWorkList::data.mode), c.command) << what;
            for (const POINT& p : c.clicks) dispatched_window::MoveClick(p.x, p.y);
            if (c.repaint) PaintWindow();
            Mouse(CModeDispatcher::kMove, c.at.x, c.at.y);
            ASSERT_FALSE(raster.Image() == FreshPaint()) << what << ": the command shows nothing to take off";
            Start(next);
            EXPECT_TRUE(raster.Image() == FreshPaint()) << what;
            EXPECT_EQ(static_cast<int>(CWorkList::data.mode), next == kEsc ? 0 : next) << what;
            EXPECT_EQ(Lines(), 2) << what << ": nothing deleted";
            Start(kEsc);
        }
    }
}

}  // namespace

// The partial delete's base points are marked over the picked line, which
// the module paints selected and in pieces: a repaint at each step shows
// the window as it was before it, and Esc leaves the drawing alone.
TEST_F(DeleteDispatchTest, ARepaintShowsThePartialDeletesBaseMarksOverItsLineAsBefore) {
    struct Case {
        const char* what;
        std::vector<POINT> clicks;  // moved to and clicked
        bool move;                  // a move over the line after the clicks
    };
    const Case cases[] = {
        {"the first base point on the selected line", {{200, 150}, {150, 150}}, false},
        {"both base points", {{200, 150}, {150, 150}, {250, 150}}, false},
        {"both base points over the previewed pieces", {{200, 150}, {150, 150}, {250, 150}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Draw({{60, 150, 340, 150}, {150, 60, 150, 250}});
        PaintWindow();
        Start(407);
        for (const POINT& p : c.clicks) dispatched_window::MoveClick(p.x, p.y);
        if (c.move) Mouse(CModeDispatcher::kMove, 200, 150);
        const QImage shown = raster.Image();
        ASSERT_FALSE(shown == FreshPaint()) << "the step shows its marks";
        PaintWindow();
        EXPECT_TRUE(raster.Image() == shown);
        if (c.move) {
            // A move paints the pieces again under the marks.
            Mouse(CModeDispatcher::kMove, 300, 150);
            Mouse(CModeDispatcher::kMove, 200, 150);
            EXPECT_TRUE(raster.Image() == shown);
        }
        Start(kEsc);
        EXPECT_TRUE(raster.Image() == FreshPaint());
        EXPECT_EQ(Lines(), 2);
    }
}

}  // namespace delete_dispatch_test
