// The line command reached the way the program reaches it: registered at
// start-up, started and fed mouse events through the mode dispatcher, with
// the drawing window on a recording surface; undo through the dispatcher's
// own command.
#include <gtest/gtest.h>

#include <cstring>

#include "pick_fixture.h"
#include "UndoStack/UndoStack.h"
#include "dispatcher_services.h"
#include "drawing/figure_command_register.h"
#include "listcommon/window_surface.h"
#include "mode_dispatcher.h"
#include "module_registry.h"

namespace {

constexpr HWND kWindow = 0x5a19;

class FigureDispatchTest : public PickFixture {
protected:
    void SetUp() override {
        PickFixture::SetUp();
        saved_entry_ = CZemInfo::b_mdi.wnd[0];
        BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
        std::memset(active.path, 0, sizeof active.path);
        std::strcpy(active.path, "/home/user/dispatch.zem");
        active.window = kWindow;
        listcommon::testing::BindDrawingWindow(kWindow, &surface);
        CPenSpec::hfig = H_FIG{};
        CModuleRegistry::UnregisterAll();
        ResetDispatcherServices();
        ASSERT_EQ(RegisterFigureCommand(), 1);
    }
    void TearDown() override {
        Start(323);
        CModuleRegistry::UnregisterAll();
        ResetDispatcherServices();
        CUndoStack::FreeMemory(kWindow);
        for (int kind = 0; kind < kWorkKinds; ++kind) CSingleList::data.pos.count[kind] = 0;
        for (int kind = 0; kind < 8; ++kind) CDisplayList::data.count[kind] = 0;
        listcommon::testing::BindDrawingWindow(kWindow, nullptr);
        CZemInfo::b_mdi.wnd[0] = saved_entry_;
        PickFixture::TearDown();
    }
    static int Start(int id) {
        CModeDispatcher d;
        return d.StartCommand(id);
    }
    static void Mouse(int message, int x, int y) {
        CModeDispatcher d;
        d.OnMouse(nullptr, message, 0, x, y);
    }
    int BandsOnScreen() const {
        int n = 0;
        for (const auto& p : surface.XorLeft()) {
            if (p.kind == CRecordingSurface::Kind::Polyline && p.points.size() == 2 &&
                std::abs(p.points[1].x - p.points[0].x) + std::abs(p.points[1].y - p.points[0].y) > 20) {
                ++n;
            }
        }
        return n;
    }

    CRecordingSurface surface{800, 600};

private:
    BMDI_WND saved_entry_{};
};

TEST_F(FigureDispatchTest, LineByClicksThroughTheDispatcherAndUndo) {
    ASSERT_EQ(CModeDispatcher::CommandEnabled(108), 1);
    Start(108);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 108);
    Mouse(CModeDispatcher::kLeftClick, 100, 100);
    Mouse(CModeDispatcher::kMove, 180, 140);
    Mouse(CModeDispatcher::kMove, 250, 100);
    EXPECT_EQ(BandsOnScreen(), 1);
    Mouse(CModeDispatcher::kLeftClick, 250, 100);
    ASSERT_EQ(CSingleList::data.pos.count[1], 1);
    EXPECT_EQ(CDisplayList::data.count[1], 1);

    Start(326);  // undo: the line goes, the command keeps running
    EXPECT_EQ(CSingleList::data.pos.count[1], 0);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 108);

    // The chain goes on from the end of the undone line; Esc takes its
    // band off (the first band was painted over by the commit).
    Mouse(CModeDispatcher::kMove, 300, 200);
    const int shown = BandsOnScreen();
    Start(323);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 0);
    EXPECT_EQ(BandsOnScreen(), shown - 1);
}

}  // namespace
