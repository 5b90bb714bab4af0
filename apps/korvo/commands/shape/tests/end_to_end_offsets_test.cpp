// The offset commands through the whole program: korvo's own main frame as
// its start makes it, with the frame offset and offset line commands
// installed as the program installs them, driven through the menu bar, the
// values typed into their real dialogs and real Qt mouse and key events on
// the drawing window. After the user's steps the drawing is saved, read
// again and compared. Each case runs in a process of its own.
#include "shared/tests/end_to_end_window_lines.h"

#include <algorithm>
#include <cmath>

#include "shape/frame_offset_command_register.h"
#include "shape/offset_line_command_register.h"

namespace {

struct Box {
    double left, right, bottom, top;
};

class OffsetsEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        // The dialogs' templates, as the program registers them.
        RegisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallFrameOffsetCommand();
            InstallOffsetLineCommand();
        };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        ResetFrameOffsetHooks();
        ResetOffsetLineHooks();
        WindowLinesEndToEnd::TearDown();
        UnregisterResourceModule(&korvo_dialogs_a);
    }

    static Box Extent(const std::vector<LINE>& lines, size_t from, size_t to) {
        Box b{1e300, -1e300, 1e300, -1e300};
        for (size_t i = from; i < to && i < lines.size(); ++i) {
            const LINE& l = lines[i];
            b.left = std::min({b.left, +l.x1, +l.x2});
            b.right = std::max({b.right, +l.x1, +l.x2});
            b.bottom = std::min({b.bottom, +l.y1, +l.y2});
            b.top = std::max({b.top, +l.y1, +l.y2});
        }
        return b;
    }
};

// 121 on a rectangle: count 3 and pitch 5 typed into the dialog, the four
// sides picked until the loop closes, a click outside: three larger
// rectangles, one undo step. Then 137: distance 40, the rectangle's top
// picked, the side above it, a start and an end click: the parallel
// between their projections. The saved drawing holds all of it.
TEST_F(OffsetsEndToEnd, FrameOffsetOfARectangleAndAParallelLineAreSavedAndUndone) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* widget = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(widget, nullptr);
    DrawLines({{100, 100, 300, 100}, {300, 100, 300, 250}, {300, 250, 100, 250}, {100, 250, 100, 100}});
    ASSERT_EQ(LiveLines(), 4);
    const DPT low = ToBase(100, 250), high = ToBase(300, 100);
    const Box rect{std::min(low.x, high.x), std::max(low.x, high.x), std::min(low.y, high.y), std::max(low.y, high.y)};

    ASSERT_TRUE(IsCommandEnabled(frame, 121));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 121));
    Pump();
    CFrameOffsetDlg& dlg = CFrameOffsetDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CFrameOffsetDlg::kCount, "3");
    Type(dlg, CFrameOffsetDlg::kPitch, "5", true);
    EXPECT_FALSE(dlg.IsWindowVisible()) << "the dialog hides with the values taken";
    ASSERT_EQ(CFrameOffsetCommand::Parameters().count, 3);

    for (const QPoint& p : {QPoint(200, 100), QPoint(300, 175), QPoint(200, 250), QPoint(100, 175), QPoint(200, 100)}) {
        Click(widget, p.x(), p.y());
    }
    ASSERT_EQ(CFrameOffsetCommand::Step(), CFrameOffsetCommand::kPlaceCopies) << "the loop closed";
    QTest::mouseMove(widget, QPoint(380, 170));
    Pump();
    Click(widget, 400, 175);
    ASSERT_EQ(LiveLines(), 16);
    std::vector<LINE> lines = LiveLineRecords();
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const Box b = Extent(lines, 4 * static_cast<size_t>(k), 4 * static_cast<size_t>(k) + 4);
        EXPECT_NEAR(b.left, rect.left - 5 * k, 1e-6);
        EXPECT_NEAR(b.right, rect.right + 5 * k, 1e-6);
        EXPECT_NEAR(b.bottom, rect.bottom - 5 * k, 1e-6);
        EXPECT_NEAR(b.top, rect.top + 5 * k, 1e-6);
    }
    EXPECT_FALSE(FileExists(CFrameOffsetCommand::LogPath("OFFSET_LINE.dat").c_str()));

    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(LiveLines(), 4) << "one undo takes all three copies";
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    Pump();
    ASSERT_EQ(LiveLines(), 16);
    QTest::keyClick(widget, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(CWorkList::data.mode, 0);

    ASSERT_TRUE(IsCommandEnabled(frame, 137));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 137));
    Pump();
    COffsetLineDlg& line_dlg = COffsetLineDlg::Instance();
    ASSERT_TRUE(line_dlg.IsWindowVisible());
    Type(line_dlg, COffsetLineDlg::kDistance, "40", true);
    ASSERT_EQ(COffsetLineCommand::Step(), COffsetLineCommand::kPickBase);
    Click(widget, 200, 100);  // the rectangle's top
    ASSERT_EQ(COffsetLineCommand::Step(), COffsetLineCommand::kChooseSide);
    QTest::mouseMove(widget, QPoint(200, 60));
    Pump();
    Click(widget, 200, 40);  // above it
    ASSERT_EQ(COffsetLineCommand::Step(), COffsetLineCommand::kStartPoint);
    Click(widget, 150, 30);
    QTest::mouseMove(widget, QPoint(200, 20));
    Pump();
    Click(widget, 260, 25);
    ASSERT_EQ(LiveLines(), 17);
    lines = LiveLineRecords();
    const LINE parallel = lines[16];
    EXPECT_NEAR(+parallel.y1, rect.top + 40, 1e-6);
    EXPECT_NEAR(+parallel.y2, rect.top + 40, 1e-6);
    EXPECT_NEAR(std::fabs(parallel.x2 - parallel.x1), ToBase(260, 0).x - ToBase(150, 0).x, 2.0);
    QTest::keyClick(widget, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(beeps, 1) << "only the notice of the closed loop";

    const std::string saved = SaveAndReadBack(frame);
    ASSERT_EQ(LinesIn(saved), 17);
    const std::vector<LINE> reopened = LiveLineRecords();
    const Box outer = Extent(reopened, 12, 16);
    EXPECT_NEAR(outer.left, rect.left - 15, 1e-3);
    EXPECT_NEAR(outer.top, rect.top + 15, 1e-3);
    EXPECT_NEAR(+reopened[16].y1, rect.top + 40, 1e-3);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
