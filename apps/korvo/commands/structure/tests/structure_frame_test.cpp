// The frame's window rectangle and menu request, on the recording surface.
#include <gtest/gtest.h>

#include "platform/wnd.h"
#include "structure/tests/structure_fixture.h"

namespace {

// A module that only opens and drags the frame's window, as the picking
// commands do.
struct WindowModule : CDrawData {
    // Static, so the tests read it without a module object; Start empties it again, so no window
    // carries over from an earlier test.
    static inline structure_frame::PickWindow window{};
    int Start(int id) {
        ClearBuffer();
        structure_frame::BeginCommand(id);
        window = {};
        return 1;
    }
    int OnMouse(int message, unsigned, int x, int y) {
        const POINT at{x, y};
        if (message == WM_MOUSEMOVE && window.open == 1) structure_frame::DragWindow(*this, window, at, 0);
        if (message == WM_LBUTTONDOWN && window.open == 0) structure_frame::BeginWindow(window, at, 0);
        if (message == WM_RBUTTONDOWN) {
            // EndWindow returning 0 is taken to mean that no window was open. The first right
            // click therefore closes the window silently, and only the next one asks for menu 183.
            if (structure_frame::EndWindow(window) == 0) structure_frame::ShowPopup(183, at, 4, {561});
        }
        return 1;
    }
};

class StructureFrameTest : public StructureSurfaceTest<WindowModule> {
protected:
    StructureFrameTest() : StructureSurfaceTest(kWindow, "/home/user/frame.zem") {}
    static constexpr HWND kWindow = 0x5f01;
};

TEST_F(StructureFrameTest, AWindowKeepsItsCornerInBaseAndIsTakenOffWhenClosed) {
    Start(622);
    EXPECT_EQ(CWorkList::data.mode, 622);
    ClickAt(10, 20);
    ASSERT_EQ(WindowModule::window.open, 1);
    EXPECT_EQ(CZemInfo::ms.state, 1);
    EXPECT_NEAR(WindowModule::window.first.x, 10, 0.5);
    EXPECT_NEAR(WindowModule::window.first.y, 20, 0.5);
    MoveTo(60, -10);
    EXPECT_NEAR(CZemInfo::ms.pt[1].x, W(60, -10).x, 1e-9);
    // Drops what the click and the move drew, so the log checked below holds only the drawing done
    // by the closing click.
    surface.Clear();
    RightClickAt(60, -10);
    EXPECT_EQ(WindowModule::window.open, 0);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_FALSE(surface.Log().empty());  // the rectangle drawn over in the background colour
    EXPECT_TRUE(popups.empty());             // closing the window shows no menu

    RightClickAt(0, 0);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].menu, 183u);
    EXPECT_EQ(popups[0].checked_position, 4);
    EXPECT_EQ(popups[0].greyed, std::vector<unsigned>{561});
}

TEST(StructureFrame, CornersAreOrderedAndPickCountsNameOneKind) {
    // Only x is out of order here: 5 and -3 change places while -1 and 7 stay, so each axis has to
    // be ordered by itself.
    DPT a{5, -1}, b{-3, 7};
    structure_frame::OrderCorners(&a, &b);
    // EXPECT_EQ binds references to its arguments; the unary plus hands it a temporary value
    // instead of the member.
    EXPECT_EQ(+a.x, -3);
    EXPECT_EQ(+a.y, -1);
    EXPECT_EQ(+b.x, 5);
    EXPECT_EQ(+b.y, 7);

    const OBJ_NO counts = structure_frame::PickCounts(kObjSteel, 12);
    for (int k = 0; k < kObjKinds; ++k) EXPECT_EQ(counts.no[k], k == kObjSteel ? 12 : 0);
    // A negative count has to come out as 0.
    EXPECT_EQ(structure_frame::PickCounts(kObjSteel, -4).no[kObjSteel], 0);
    // kObjKinds is one past the last kind, so no count may be set for it.
    EXPECT_EQ(structure_frame::PickCounts(kObjKinds, 4).no[0], 0);
}

}  // namespace
