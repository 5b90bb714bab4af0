// The corner commands through the whole program: korvo's own main frame as
// its start makes it, with the chamfer and join commands installed as the
// program installs them, driven through the menu bar, the size typed into
// the real dialog and real Qt mouse and key events on the drawing window.
// After the user's steps the drawing is saved by the auto-save tick, read
// again and compared. Each case runs in a process of its own.
#include "shared/tests/end_to_end_window_lines.h"

#include <QLineEdit>

#include <cmath>

#include "edit/chamfer_command_register.h"
#include "edit/join_command_register.h"
#include "drawset/drawdata.h"

namespace {

class CornersEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        // The dialogs' templates, as the program registers them.
        RegisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallChamferCommand();
            InstallJoinCommand();
        };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        ResetChamferHooks();
        ResetJoinHooks();
        WindowLinesEndToEnd::TearDown();
        UnregisterResourceModule(&korvo_dialogs_a);
    }

    static int LiveCircles() { return CSingleList::data.pos.count[2]; }
    // A line of the drawing from a to b (either way), base millimetres.
    static bool HoldsLine(const std::vector<LINE>& lines, const DPT& a, const DPT& b, double tolerance = 1e-6) {
        for (const LINE& l : lines) {
            const bool forward = std::hypot(l.x1 - a.x, l.y1 - a.y) < tolerance && std::hypot(l.x2 - b.x, l.y2 - b.y) < tolerance;
            const bool back = std::hypot(l.x1 - b.x, l.y1 - b.y) < tolerance && std::hypot(l.x2 - a.x, l.y2 - a.y) < tolerance;
            if (forward || back) return true;
        }
        return false;
    }
    // The size typed into the chamfer dialog and Enter pressed there.
    void TypeSize(const char* text) {
        CChamferDlg& dlg = CChamferDlg::Instance();
        ASSERT_TRUE(dlg.IsWindowVisible());
        CWnd* field = dlg.GetDlgItem(CChamferDlg::kSize);
        ASSERT_NE(field, nullptr);
        auto* edit = CQtWindowLayer::Widget(*field)->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        Pump();
        EXPECT_FALSE(dlg.IsWindowVisible()) << "the dialog hides with the size taken";
    }
    void Click(QWidget* widget, int x, int y) {
        QTest::mouseMove(widget, QPoint(x, y));
        Pump();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        Pump();
    }
    // The drawing saved by the auto-save tick and read back: its path.
    std::string SaveAndReadBack(CMainFrame* frame) {
        const std::string saved = LivePath() + ".zem";
        CZemInfo::b_mode.auto_save = 1;
        frame->OnTimer(0);
        EXPECT_TRUE(FileExists(saved.c_str()));
        return saved;
    }
};

// 261 from the menu: the size typed into the dialog, two lines picked that
// stop short of their corner; then 265 from the menu with a radius and a
// click right on the corner of two other lines. Ctrl+Z takes the fillet
// away and Ctrl+A brings it back; the saved drawing holds the results.
TEST_F(CornersEndToEnd, ChamferByTwoPicksAndFilletByTheCornerAreSavedAndUndone) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* widget = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(widget, nullptr);
    DrawLines({{60, 200, 195, 200}, {200, 60, 200, 195}, {260, 200, 400, 200}, {400, 200, 400, 60}});
    ASSERT_EQ(LiveLines(), 4);

    ASSERT_TRUE(IsCommandEnabled(frame, 261));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 261));
    Pump();
    TypeSize("10");
    Click(widget, 100, 200);
    Click(widget, 200, 100);
    ASSERT_EQ(LiveLines(), 5);
    // Up on the window is up in the drawing.
    const DPT corner = ToBase(200, 200);
    const std::vector<LINE> chamfered = LiveLineRecords();
    EXPECT_TRUE(HoldsLine(chamfered, ToBase(60, 200), DPT{corner.x - 10, corner.y}));
    EXPECT_TRUE(HoldsLine(chamfered, ToBase(200, 60), DPT{corner.x, corner.y + 10}));
    EXPECT_TRUE(HoldsLine(chamfered, DPT{corner.x - 10, corner.y}, DPT{corner.x, corner.y + 10}));

    ASSERT_TRUE(ChooseMenuBarItem(*frame, 265));
    Pump();
    TypeSize("20");
    Click(widget, 400, 200);
    ASSERT_EQ(LiveLines(), 5);
    ASSERT_EQ(LiveCircles(), 1);
    const DPT corner2 = ToBase(400, 200);
    const std::vector<LINE> filleted = LiveLineRecords();
    EXPECT_TRUE(HoldsLine(filleted, ToBase(260, 200), DPT{corner2.x - 20, corner2.y}));
    EXPECT_TRUE(HoldsLine(filleted, ToBase(400, 60), DPT{corner2.x, corner2.y + 20}));
    EXPECT_EQ(beeps, 0);

    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(LiveCircles(), 0);
    EXPECT_EQ(LiveLines(), 5);
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(LiveCircles(), 1);
    QTest::keyClick(widget, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(CWorkList::data.mode, 0);

    const std::string saved = SaveAndReadBack(frame);
    ASSERT_EQ(LinesIn(saved), 5);
    EXPECT_EQ(LiveCircles(), 1);
    const std::vector<LINE> reopened = LiveLineRecords();
    EXPECT_TRUE(HoldsLine(reopened, DPT{corner.x - 10, corner.y}, DPT{corner.x, corner.y + 10}, 1e-3));
    EXPECT_TRUE(HoldsLine(reopened, ToBase(260, 200), DPT{corner2.x - 20, corner2.y}, 1e-3));
    EXPECT_TRUE(boxes.empty());
}

// 200 from the menu on two lines that stop short of their corner, then 204
// on a plus: each keeps the arm picked. Each is one undo step; the saved
// drawing holds the results.
TEST_F(CornersEndToEnd, JoinAndUniteAreSavedAndUndone) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* widget = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(widget, nullptr);
    DrawLines({{60, 200, 180, 200}, {200, 60, 200, 170}, {260, 200, 460, 200}, {360, 60, 360, 260}});

    ASSERT_TRUE(IsCommandEnabled(frame, 200));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 200));
    Pump();
    Click(widget, 100, 200);
    Click(widget, 200, 100);
    ASSERT_EQ(LiveLines(), 4);
    const DPT corner = ToBase(200, 200);
    std::vector<LINE> lines = LiveLineRecords();
    EXPECT_TRUE(HoldsLine(lines, ToBase(60, 200), corner, 1e-6));
    EXPECT_TRUE(HoldsLine(lines, ToBase(200, 60), corner, 1e-6));

    ASSERT_TRUE(ChooseMenuBarItem(*frame, 204));
    Pump();
    Click(widget, 300, 200);  // the left arm
    Click(widget, 360, 240);  // the lower arm
    ASSERT_EQ(LiveLines(), 4);
    const DPT cross = ToBase(360, 200);
    lines = LiveLineRecords();
    EXPECT_TRUE(HoldsLine(lines, ToBase(260, 200), cross, 1e-6));
    EXPECT_TRUE(HoldsLine(lines, cross, ToBase(360, 260), 1e-6));
    EXPECT_EQ(beeps, 0);

    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    lines = LiveLineRecords();
    EXPECT_TRUE(HoldsLine(lines, ToBase(260, 200), ToBase(460, 200), 1e-6)) << "the plus is back";
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    Pump();
    QTest::keyClick(widget, Qt::Key_Escape);
    Pump();

    const std::string saved = SaveAndReadBack(frame);
    ASSERT_EQ(LinesIn(saved), 4);
    lines = LiveLineRecords();
    EXPECT_TRUE(HoldsLine(lines, ToBase(60, 200), corner, 1e-3));
    EXPECT_TRUE(HoldsLine(lines, cross, ToBase(360, 260), 1e-3));
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
