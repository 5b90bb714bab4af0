// The architectural symbols reached the way the program reaches them:
// registered, started, moved over and ended through the mode dispatcher,
// their dialogs' decides handed to the module as the dialogs hand them, the
// drawing window on a surface of pixels. Whatever a symbol's step shows is
// gone from the window after Esc and after another command's start: the
// window then equals a fresh paint of the drawing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dispatcher_services.h"
#include "module_registry.h"
#include "structure/arch_symbol_command_register.h"
#include "shared/tests/dispatched_window.h"
#include "structure/tests/structure_fixture.h"

namespace arch_symbol_dispatch_test {

namespace {

using dispatched_window::FreshPaint;
using dispatched_window::Mouse;
using dispatched_window::PaintDrawing;
using dispatched_window::Start;
using dispatched_window::kHeight;
using dispatched_window::kWidth;

constexpr HWND kWindow = 0x5c93;
constexpr int kEsc = 323;

// Joins the module to the mode dispatcher: starts, mouse messages and Esc go through it, while the
// dialogs' decides reach the module through SendRecord.
class ArchSymbolDispatchTest : public StructureSurfaceTest<CArchSymbolCommand> {
protected:
    ArchSymbolDispatchTest() : StructureSurfaceTest(kWindow, "/home/user/symbols_dispatch.zem") {}

    void SetUp() override {
        StructureSurfaceTest::SetUp();
        ResetArchSymbolHooks();
        // Registrations and dispatcher services are shared between tests, so both are cleared
        // before this module alone is registered.
        CModuleRegistry::UnregisterAll();
        ResetDispatcherServices();
        ASSERT_EQ(RegisterArchSymbolCommand(), 1);
        // From here on the window draws on pixels, which can be compared with a fresh paint.
        SetWindowSurface(kWindow, &raster);
    }
    void TearDown() override {
        // Esc goes first, while the module is still registered, so that a command left running can
        // end in the normal way.
        dispatched_window::Start(kEsc);
        CModuleRegistry::UnregisterAll();
        ResetDispatcherServices();
        ResetArchSymbolHooks();
        StructureSurfaceTest::TearDown();
    }

    static void MouseAt(int message, double x, double y) {
        const POINT p = W(x, y);
        Mouse(message, p.x, p.y);
    }
    // These hide the fixture's own versions, so each move and click of this test passes through
    // the dispatcher; a click is preceded by a move, as with a real mouse.
    static void MoveTo(double x, double y) { MouseAt(CModeDispatcher::kMove, x, y); }
    static void ClickAt(double x, double y) {
        MoveTo(x, y);
        MouseAt(CModeDispatcher::kLeftClick, x, y);
    }

    // Dialog 328's decide: a mark of kind 0 with the texts "SD" and "1".
    void DecideMark() {
        uint8_t payload[sizeof(B_SIGN) + CArchSymbolCommand::kFontBytes] = {};
        B_SIGN r{};
        std::snprintf(r.texts[0], sizeof r.texts[0], "%s", "SD");
        std::snprintf(r.texts[1], sizeof r.texts[1], "%s", "1");
        r.sizes[0] = 5;
        std::memcpy(payload, &r, sizeof r);
        ASSERT_EQ(SendRecord(CArchSymbolCommand::kMarks, 902, payload, sizeof payload), 1);
    }
    // Dialog 244's decide under `id`.
    void DecideSizes(int id, double a, double b = 5, double c = 10, double d = 5) {
        const double sizes[4] = {a, b, c, d};
        ASSERT_EQ(SendRecord(id, 902, sizes, sizeof sizes), 1);
    }

    CRasterSurface raster{kWidth, kHeight};
};

TEST_F(ArchSymbolDispatchTest, EscAndAnotherCommandLeaveNothingOfAStepOnTheWindow) {
    struct Case {
        const char* what;
        int command;
        std::function<void()> steps;
    };
    const std::vector<Case> cases = {
        {"a fitting mark following the cursor", 639,
         [this] {
             DecideMark();
             MoveTo(0, 0);
             MoveTo(30, 10);
         }},
        {"a through-pillar ring", 641,
         [this] {
             DecideSizes(641, 12);
             MoveTo(40, 30);
         }},
        {"a brace and its direction line", 642,
         [this] {
             DecideSizes(642, 10);
             // No wall is in the drawing, so this click sets the first point and leaves the brace
             // waiting for its direction.
             ClickAt(100, 3);
             MoveTo(110, 100);
         }},
        {"a cross brace following the cursor", 643,
         [this] {
             DecideSizes(643, 10);
             MoveTo(-60, 40);
         }},
        {"a break line and its direction line", 644,
         [this] {
             DecideSizes(644, 60, 12, 8);
             ClickAt(0, 0);
             MoveTo(-150, 15);
         }},
        {"an arrow following the cursor", 645,
         [this] {
             DecideSizes(645, 8, 20, 10, 4);
             MoveTo(50, 50);
         }},
        {"a compass following the cursor", 646,
         [this] {
             DecideSizes(646, 10);
             MoveTo(20, 30);
         }},
        {"the delete's open window", 640,
         [] {
             // Nothing lies here, so the click opens the delete window instead of deleting.
             ClickAt(-150, 100);
             MoveTo(-100, 60);
         }},
    };
    for (const Case& c : cases) {
        // Each case runs twice, ended once by Esc and once by another start. That start is 640, or
        // 639 when the delete itself is running, so that it is always a change of command.
        for (const int next : {kEsc, c.command == 640 ? 639 : 640}) {
            const std::string what = std::string(c.what) + (next == kEsc ? ", Esc" : ", another command");
            // The lists are emptied and the drawing painted anew, so nothing of the run before can
            // count for or against this one.
            FreeLists();
            PaintDrawing(&raster);
            dispatched_window::Start(c.command);
            ASSERT_EQ(static_cast<int>(CWorkList::data.mode), c.command) << what;
            c.steps();
            // Guards the comparison below: had the steps drawn nothing, an unchanged window would
            // pass without proving anything. The images are compared inside the macro, so a
            // failure prints the case and not the pixels.
            ASSERT_FALSE(raster.Image() == FreshPaint()) << what << ": the step shows nothing to take off";
            dispatched_window::Start(next);
            EXPECT_TRUE(raster.Image() == FreshPaint()) << what;
            EXPECT_EQ(static_cast<int>(CWorkList::data.mode), next == kEsc ? 0 : next) << what;
            EXPECT_EQ(CSignList::No, 0) << what << ": nothing placed";
            // Ends the follow-up command, which would otherwise still be running when the next
            // round begins.
            dispatched_window::Start(kEsc);
        }
    }
}

}  // namespace

}  // namespace arch_symbol_dispatch_test
