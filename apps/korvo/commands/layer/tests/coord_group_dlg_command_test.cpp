// The coordinate-group dialog and its command together, as the program
// binds them: the start opens the one dialog on the live table, its
// requests reach the command made on the stack (display rates anew, origins
// by a click), and the cancels end the command and hide the dialog. The
// pick fixture's drawing: four groups at rate 1 and scale 1 in a 420 x 297
// window.
#include <gtest/gtest.h>

#include <memory>

#include "draw/draw.h"
#include "korvo_resources.h"
#include "layer/coord_group_command.h"
#include "layer/coord_group_dlg.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "qt_test_app.h"
#include "shared/tests/command_surface_fixture.h"

namespace {

constexpr HWND kWindow = 0x5e08;

// Joins the command surface of the base fixture with a real Qt window layer, so that the dialog's
// buttons and the drawing's clicks reach one running command. The dialog is a single shared
// instance and the colours are globals, so whatever SetUp changes must be put back for the next
// case.
class CoordGroupDlgCommandTest : public CommandSurfaceTest {
protected:
    CoordGroupDlgCommandTest() : CommandSurfaceTest(kWindow, "/home/user/coord_group_dlg.zem") {}
    void SetUp() override {
        CommandSurfaceTest::SetUp();
        TestApplication();
        layer_ = std::make_unique<CQtWindowLayer>();
        for (const ResourceModule* m : kModules) RegisterResourceModule(m);
        CZemInfo::b_mdi.wnd[0].wnd_rect = CZemInfo::WndRect;
        saved_bk_ = CDraw::BkColor;
        CDraw::BkColor = RGB(255, 255, 255);
        InstallCoordGroupDialog();
        // Bound after the dialog's hooks are installed; the cases then start the command through
        // this module only.
        module = BindModule<CCoordGroupCommand>();
    }
    void TearDown() override {
        CommandSurfaceTest::TearDown();
        ResetCoordGroupHooks();
        CCoordGroupDlg& dlg = CCoordGroupDlg::Instance();
        // The instance outlives the case. Its window has to go while the Qt layer is still there,
        // which is why layer_ is released last.
        if (IsWindow(dlg.GetSafeHwnd())) dlg.DestroyWindow();
        CDraw::BkColor = saved_bk_;
        for (const ResourceModule* m : kModules) UnregisterResourceModule(m);
        layer_.reset();
    }
    // A fixed five rounds, so it returns whether or not messages are still waiting.
    static void Pump() {
        for (int i = 0; i < 5; ++i) CheckMessage();
    }
    // An ASSERT in a helper leaves only the helper; the case itself runs on after a failed start.
    void Start() {
        ASSERT_EQ(module.start(CCoordGroupCommand::kCommand), 1);
        Pump();
    }
    static CCoordGroupDlg& Dlg() { return CCoordGroupDlg::Instance(); }
    static void Click(int row, UINT flags = 0) {
        dynamic_cast<CListCtrl*>(Dlg().GetDlgItem(CCoordGroupDlg::kList))->Click(row, flags);
        Pump();
    }
    // Refers into the live table, not into the dialog's working copy, so writes made before Start
    // are what the dialog opens with.
    static GROUP_REC& Group(int g) { return CZemInfo::_tbl->group[g]; }

private:
    static inline const ResourceModule* const kModules[] = {&korvo_resources, &korvo_dialogs_a, &korvo_dialogs_b};
    std::unique_ptr<CQtWindowLayer> layer_;
    COLORREF saved_bk_ = 0;
};

// The scale goes from 1/100 to 1/200, a factor of 0.5, so the x rate of 3 becomes 1.5. The y scale
// is not touched and its rate stays 3.
TEST_F(CoordGroupDlgCommandTest, AScaleAppliedChangesTheDisplayRateInProportion) {
    Group(2).scale_x = Group(2).scale_y = 0.01;
    CZemInfo::xRate[2] = CZemInfo::yRate[2] = 3;
    Start();
    ASSERT_TRUE(Dlg().IsWindowVisible());
    // The unary plus makes a plain value of the field, since the macro takes its arguments by
    // reference.
    EXPECT_EQ(+CWorkList::data.mode, CCoordGroupCommand::kCommand);
    Click(2);
    EXPECT_EQ(DialogItemText(Dlg(), CCoordGroupDlg::kScaleX), "100");
    ASSERT_TRUE(SetDialogEditText(Dlg(), CCoordGroupDlg::kScaleX, "200"));
    // Typed only: the rates wait for the apply.
    EXPECT_DOUBLE_EQ(CZemInfo::xRate[2], 3);
    ASSERT_TRUE(PressDialogButton(Dlg(), CCoordGroupDlg::kUpdate));
    EXPECT_DOUBLE_EQ(+Group(2).scale_x, 0.005);
    EXPECT_DOUBLE_EQ(CZemInfo::xRate[2], 1.5);
    EXPECT_DOUBLE_EQ(CZemInfo::yRate[2], 3);
    EXPECT_DOUBLE_EQ(CZemInfo::xRate[1], 1);
    EXPECT_TRUE(Dlg().IsWindowVisible());
    EXPECT_EQ(+CWorkList::data.mode, CCoordGroupCommand::kCommand);
}

TEST_F(CoordGroupDlgCommandTest, AnOriginPlacedByAClickIsInTheDialogAtTheNextStart) {
    Start();
    ASSERT_TRUE(PressDialogButton(Dlg(), CCoordGroupDlg::kByClick));
    // A plain click replaces the selection the dialog opened with; the Ctrl click then adds row 3
    // to it.
    Click(1);
    Click(3, MK_CONTROL);
    ASSERT_TRUE(PressDialogButton(Dlg(), CCoordGroupDlg::kChangeOrigin));
    EXPECT_FALSE(Dlg().IsWindowVisible());
    ASSERT_EQ(CCoordGroupCommand::Step(), CCoordGroupCommand::kPlacing);
    ASSERT_EQ(CCoordGroupCommand::Listed().count, 2);
    EXPECT_EQ(CCoordGroupCommand::Listed().group[0], 1);
    EXPECT_EQ(CCoordGroupCommand::Listed().group[1], 3);
    MoveClick(300, 60);
    // The expected point comes from the command's own conversion. The case therefore checks that
    // both listed groups receive that point, not the conversion itself.
    const DPT placed = CCoordGroupCommand::WindowToOrigin(DPT{300, 60});
    for (int g : {1, 3}) {
        EXPECT_DOUBLE_EQ(+Group(g).origin_x, placed.x) << g;
        EXPECT_DOUBLE_EQ(+Group(g).origin_y, placed.y) << g;
    }
    EXPECT_FALSE(Dlg().IsWindowVisible()) << "hidden until the command starts again";
    // The next start takes the working copy from the live table.
    Start();
    EXPECT_TRUE(Dlg().IsWindowVisible());
    EXPECT_DOUBLE_EQ(+Dlg().WorkingGroup(3)->origin_x, placed.x);
    EXPECT_EQ(Dlg().OriginMethod(), 2);
}

// Each pass starts the command again, so it also shows that the cancel before it left both the
// command and the dialog fit for another start. The right button is pressed on the drawing, the
// other two act on the dialog.
TEST_F(CoordGroupDlgCommandTest, TheCancelsEndTheCommandAndHideTheDialog) {
    enum class How { kEscape, kCloseBox, kRightButton };
    for (How how : {How::kEscape, How::kCloseBox, How::kRightButton}) {
        Start();
        ASSERT_TRUE(Dlg().IsWindowVisible());
        switch (how) {
            case How::kEscape: PressDialogKey(Dlg(), CCoordGroupDlg::kName, VK_ESCAPE); break;
            case How::kCloseBox:
                Dlg().SendMessage(WM_CLOSE, 0, 0);
                Pump();
                break;
            case How::kRightButton: RightClick(100, 100); break;
        }
        EXPECT_EQ(+CWorkList::data.mode, 0) << static_cast<int>(how);
        EXPECT_FALSE(Dlg().IsWindowVisible()) << static_cast<int>(how);
    }
}

}  // namespace
