// The idle selection's menu items reached the way the program reaches
// them (the dispatcher hands the mode the mouse and the chosen item), the
// drawing window on a surface of pixels: once the selection's marks and its
// rectangle are gone, the window shows what a fresh paint of the drawing
// shows, also where the rectangle crossed figures that were not selected
// and where it lay on the paper frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SheetFrameList/SheetFrameList.h"
#include "dispatcher_services.h"
#include "module_registry.h"
#include "objects/object_command_register.h"
#include "objset/objset.h"
#include "select/selection_mode.h"
#include "select/selection_mode_register.h"
#include "shared/object_selection_entry.h"
#include "shared/tests/command_surface_fixture.h"
#include "shared/tests/dispatched_window.h"

namespace selection_repaint_test {

namespace {

using dispatched_window::FreshPaint;
using dispatched_window::Mouse;
using dispatched_window::PaintDrawing;
using dispatched_window::Start;
using dispatched_window::kHeight;
using dispatched_window::kWidth;

constexpr HWND kWindow = 0x5e29;
constexpr int kClear = 567;
constexpr int kDelete = 563;
constexpr int kMakeObject = 565;
constexpr int kReleaseObjects = 566;

class SelectionRepaintTest : public CommandSurfaceTest {
protected:
    SelectionRepaintTest() : CommandSurfaceTest(kWindow, "/home/user/selection_repaint.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CModuleRegistry::UnregisterAll();
        ResetDispatcherServices();
        InstallSelectionMode();
        InstallObjectCommand();
        // The menu is "shown"; the item comes through the dispatcher.
        SelectionModePopup() = [](int, int) { return 1; };
        ResetObjectState();
        SetWindowSurface(kWindow, &raster);
        ClearUiRecord();
    }
    void TearDown() override {
        BindModule<CSelectionMode>().cancel();
        ObjectSelection() = ObjectSelectionEntry{};
        ResetSelectionModePopup();
        ResetObjectState();
        CModuleRegistry::UnregisterAll();
        ResetDispatcherServices();
        CObjectList().FreeMemory();
        CSheetFrameList().FreeMemory();
        CommandSurfaceTest::TearDown();
        ClearUiRecord();
    }

    static void Select(int x1, int y1, int x2, int y2) {
        Mouse(CModeDispatcher::kMove, x1, y1);
        Mouse(CModeDispatcher::kLeftClick, x1, y1);
        Mouse(CModeDispatcher::kMove, (x1 + x2) / 2, (y1 + y2) / 2);
        Mouse(CModeDispatcher::kMove, x2, y2);
        Mouse(CModeDispatcher::kLeftClick, x2, y2);
    }
    static void Choose(int item) {
        Mouse(CModeDispatcher::kRightClick, 200, 150);
        Start(item);
    }

    // Lines in window pixels, in group 0.
    void PutLines(const std::vector<std::vector<double>>& ends) {
        std::vector<LINE> records;
        for (size_t i = 0; i < ends.size(); ++i) {
            const DPT a = B(ends[i][0], ends[i][1]), b = B(ends[i][2], ends[i][3]);
            LINE l = Ln(0, a.x, a.y, b.x, b.y);
            l.header.id = static_cast<int32_t>(101 + i);
            records.push_back(l);
        }
        pick.Store(records);
        pick.GetDataFromList();
    }
    // A paper frame of group 0: a border from window (20, 20) to (400, 277).
    void PutFrame() {
        auto frame = std::make_unique<PAPER_FRAME>();
        frame->line_count = 4;
        const double c[5][2] = {{20, 20}, {400, 20}, {400, 277}, {20, 277}, {20, 20}};
        for (int k = 0; k < 4; ++k) {
            const DPT a = B(c[k][0], c[k][1]), b = B(c[k + 1][0], c[k + 1][1]);
            frame->lines[k] = Ln(0, a.x, a.y, b.x, b.y);
        }
        ASSERT_EQ(CSheetFrameList().MakePframe(frame.get()), 1);
        pick.GetDataFromList();
    }

    CRasterSurface raster{kWidth, kHeight};
};

// Two lines are selected; a third, outside the window, crosses the
// selection's rectangle, its diagonals and a selected line. With the frame
// the window spans the whole sheet, the frame's border about it.
TEST_F(SelectionRepaintTest, EachItemLeavesTheWindowAsAFreshPaintShowsIt) {
    struct Case {
        const char* what;
        bool frame;
        int item;
    };
    const std::vector<Case> cases = {
        {"clearing the selection", false, kClear},
        {"deleting the selection", false, kDelete},
        {"making the selection an object", false, kMakeObject},
        {"releasing the objects in the window", false, kReleaseObjects},
        {"clearing a selection with the frame", true, kClear},
        {"making an object of a selection with the frame", true, kMakeObject},
    };
    for (const Case& c : cases) {
        const std::string what = c.what;
        PutLines({{100, 100, 200, 200}, {100, 200, 150, 120}, {165, 120, 195, 230}});
        if (c.frame) PutFrame();
        PaintDrawing(&raster);
        ASSERT_TRUE(raster.Image() == FreshPaint()) << what;
        if (c.frame) {
            Select(10, 10, 410, 287);
        } else {
            Select(95, 95, 160, 205);
        }
        ASSERT_GT(+CWorkList::data.pos.count[1], 0) << what << ": nothing selected";
        ASSERT_FALSE(raster.Image() == FreshPaint()) << what << ": the selection shows no marks";
        Choose(c.item);
        EXPECT_EQ(+CWorkList::data.pos.count[1], 0) << what << ": the selection ends";
        EXPECT_TRUE(raster.Image() == FreshPaint()) << what;
        CObjectList().FreeMemory();
        CSheetFrameList().FreeMemory();
    }
}

// The block command picks by a window of its own: its decide makes the
// block, Esc and another command drop the selection; each leaves the window
// as a fresh paint shows it.
TEST_F(SelectionRepaintTest, TheBlockCommandsDecideAndCancelsLeaveAFreshPaint) {
    constexpr int kDecide = 562;
    for (const int end : {kDecide, 323, 271}) {
        const std::string what = "ended by " + std::to_string(end);
        PutLines({{100, 100, 200, 200}, {100, 200, 150, 120}, {165, 120, 195, 230}});
        PaintDrawing(&raster);
        Start(270);
        ASSERT_EQ(static_cast<int>(CWorkList::data.mode), 270) << what;
        Select(95, 95, 160, 205);
        ASSERT_GT(+CWorkList::data.pos.count[1], 0) << what << ": nothing selected";
        ASSERT_FALSE(raster.Image() == FreshPaint()) << what << ": the selection shows no marks";
        Start(end);
        EXPECT_EQ(CObjectList::No, end == kDecide ? 1 : 0) << what;
        EXPECT_TRUE(raster.Image() == FreshPaint()) << what;
        Start(323);
        CObjectList().FreeMemory();
    }
}

}  // namespace
}  // namespace selection_repaint_test
