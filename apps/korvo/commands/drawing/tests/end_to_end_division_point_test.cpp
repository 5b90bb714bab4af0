// Division points through the whole program: korvo's own main frame as its
// start makes it, with the division points and the line command installed
// as the program installs them, driven through the menu bar, the dialog's
// Qt widgets and real Qt mouse events. Each case runs in a process of its
// own.
#include "end_to_end_fixture.h"

#include <cmath>
#include <vector>

#include "drawing/division_point_command_register.h"
#include "drawing/figure_command_register.h"
#include "korvo_resources.h"
#include "shared/command_shared.h"
#include "shared/tests/dialog_input.h"

namespace {

class DivisionPointEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        // The dialogs' templates, as the program registers them.
        RegisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallFigureCommand();
            InstallDivisionPointCommand();
        };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }
    static void ClickAt(QWidget* drawing, const QPoint& at) {
        QTest::mouseMove(drawing, at);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    static LINE StoredLine(int32_t i) {
        struct Probe : CDrawData {
            using CSingleList::GetLine;
        } probe;
        LINE l{};
        EXPECT_EQ(probe.GetLine(i, &l), 1);
        return l;
    }
};

// A line drawn with 108, divided in four by 312 (the count typed into
// "分割点"): three marks that stay through a repaint; 108 then starts a line
// a few pixels off the middle mark and the line starts exactly on it. The
// saved drawing opens again with both lines and no mark in it.
TEST_F(DivisionPointEndToEnd, DivisionPointsAreSnappedToByTheLineCommand) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 108));
    Pump();
    ClickAt(drawing, QPoint(100, 200));
    ClickAt(drawing, QPoint(340, 200));
    ASSERT_EQ(LiveLines(), 1);
    const LINE first = StoredLine(0);

    ASSERT_TRUE(IsCommandEnabled(frame, 312));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 312));
    Pump();
    CDivisionPointDlg& dialog = CDivisionPointDlg::Instance();
    EXPECT_FALSE(dialog.IsWindowVisible()) << "the dialog waits for the pick";
    ClickAt(drawing, QPoint(220, 201));
    ASSERT_TRUE(dialog.IsWindowVisible());
    dialog_input::Type(dialog, CDivisionPointDlg::kCount, "4");
    Pump();
    dialog_input::Press(dialog, 902);
    Pump();
    ASSERT_EQ(+CDivisionPointCommand::Marks().count, 3);
    const DPT middle{CDivisionPointCommand::Marks().pt[1].x, CDivisionPointCommand::Marks().pt[1].y};
    EXPECT_NEAR(middle.x, (first.x1 + first.x2) / 2, 1e-9);
    EXPECT_NEAR(middle.y, (first.y1 + first.y2) / 2, 1e-9);
    EXPECT_EQ(LiveLines(), 1) << "division points are no figures";

    // The marks are drawn by every repaint.
    const DPT shown = command_shared::ToWindow(middle, CDivisionPointCommand::Marks().group[1]);
    const QPoint mark(static_cast<int>(std::lround(shown.x)), static_cast<int>(std::lround(shown.y)));
    CWnd::FromHandle(LiveWindow())->Invalidate();
    Pump();
    const QImage painted = CQtWindowLayer::WindowPixels(LiveWindow());
    int marked = 0;
    for (int d = -4; d <= 4; ++d) marked += painted.pixel(mark.x() + d, mark.y() - 4) != painted.pixel(mark.x() + d, mark.y() - 8) ? 1 : 0;
    EXPECT_GE(marked, 5) << "the mark's frame above the point";

    // The user's snap switches: end points, which offer the division
    // points too.
    CZemInfo::b_snap.end = 1;
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 108));
    Pump();
    ClickAt(drawing, mark + QPoint(2, -3));
    ClickAt(drawing, QPoint(220, 320));
    ASSERT_EQ(LiveLines(), 2);
    const LINE second = StoredLine(1);
    EXPECT_NEAR(second.x1, middle.x, 1e-9);
    EXPECT_NEAR(second.y1, middle.y, 1e-9);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();

    // 313 takes the marks away.
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 313));
    Pump();
    EXPECT_EQ(+CDivisionPointCommand::Marks().count, 0);

    CZemInfo::b_mode.auto_save = 1;
    frame->OnTimer(0);
    const std::string saved = LivePath() + ".zem";
    ASSERT_TRUE(FileExists(saved.c_str()));
    ASSERT_EQ(LinesIn(saved), 2);
    const LINE reopened = StoredLine(1);
    EXPECT_NEAR(reopened.x1, middle.x, 1e-9);
    EXPECT_NEAR(reopened.y1, middle.y, 1e-9);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

}  // namespace
