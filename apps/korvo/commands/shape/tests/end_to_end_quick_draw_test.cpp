// The quick drawing command through the whole program: korvo's own main
// frame as its start makes it, with the command installed as the program
// installs it, driven through the menu bar, the right-button menu, the
// dialog's Qt widgets and real Qt mouse and key events. Each case runs in
// a process of its own.
#include "end_to_end_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <cmath>
#include <vector>

#include "korvo_resources.h"
#include "shape/quick_draw_command_register.h"
#include "UndoStack/UndoStack.h"

namespace {

class QuickDrawEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        // The dialogs' templates, as the program registers them.
        RegisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = [] { InstallQuickDrawCommand(); };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }

    // Types `text` over the whole text of the dialog's edit `id`.
    static void Type(CDialog& dialog, int id, const char* text) {
        CWnd* item = dialog.GetDlgItem(id);
        ASSERT_NE(item, nullptr) << id;
        QWidget* widget = CQtWindowLayer::Widget(*item);
        auto* edit = qobject_cast<QLineEdit*>(widget);
        if (edit == nullptr) edit = widget->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        Pump();
    }
    static void Press(CDialog& dialog, int id) {
        CWnd* item = dialog.GetDlgItem(id);
        ASSERT_NE(item, nullptr) << id;
        QWidget* widget = CQtWindowLayer::Widget(*item);
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button == nullptr) button = widget->findChild<QAbstractButton*>();
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        Pump();
    }
    static std::vector<LINE> StoreLines() {
        struct Probe : CDrawData {
            using CSingleList::GetLine;
        } probe;
        std::vector<LINE> lines(static_cast<size_t>(LiveLines()));
        for (size_t i = 0; i < lines.size(); ++i) probe.GetLine(static_cast<int32_t>(i), &lines[i]);
        return lines;
    }
};

// 101 chosen in the menu: a click gives the base point, the rectangle's
// sizes typed into 四角形 and 決定 commit it as one undo step; the
// right-button menu's ドラッグ hangs it on the mouse and three clicks place
// three copies, each its own undo step. The saved drawing opens again with
// the same sixteen lines.
TEST_F(QuickDrawEndToEnd, RectangleByTypedSizesThenThreeDraggedCopiesEachAnUndoStep) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame, 101));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 101));
    Pump();
    CQuickRectDlg& dialog = CQuickRectDlg::Instance();
    EXPECT_FALSE(dialog.Made() && dialog.IsWindowVisible()) << "the dialog waits for the base point";

    QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    Pump();
    ASSERT_TRUE(dialog.IsWindowVisible());
    Type(dialog, 141, "40");
    Type(dialog, 143, "20");
    const int steps = CUndoStack::UndoSteps();
    Press(dialog, 902);
    ASSERT_EQ(LiveLines(), 4);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_FALSE(dialog.IsWindowVisible());

    // Drag mode from the right-button menu; 決定 hangs the rectangle on the mouse.
    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, QPoint(300, 200));
    Pump();
    ASSERT_NE(OpenPopupMenu(), nullptr);
    ASSERT_TRUE(ChoosePopupMenuItem(CQuickDrawCommand::kToggleDrag));
    Pump();
    EXPECT_TRUE(CQuickDrawCommand::DragMode());
    ASSERT_TRUE(dialog.IsWindowVisible());
    Press(dialog, 902);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(LiveLines(), 4);
    const QImage before = CQtWindowLayer::WindowPixels(LiveWindow());
    QTest::mouseMove(drawing, QPoint(320, 220));
    Pump();
    EXPECT_NE(CQtWindowLayer::WindowPixels(LiveWindow()), before) << "the copy follows the mouse";
    for (const QPoint& at : {QPoint(320, 220), QPoint(420, 160), QPoint(360, 300)}) {
        QTest::mouseMove(drawing, at);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    ASSERT_EQ(LiveLines(), 16);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 4);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(+CWorkList::data.mode, 0);

    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(LiveLines(), 12) << "one undo takes the last copy";
    QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
    Pump();
    ASSERT_EQ(LiveLines(), 16);
    const std::vector<LINE> drawn = StoreLines();
    // Every copy is the 40 x 20 rectangle.
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(std::hypot(drawn[i].x2 - drawn[i].x1, drawn[i].y2 - drawn[i].y1), i % 2 == 0 ? 40 : 20, 1e-6) << i;
    }

    // Saved by the auto-save tick and opened again: the same lines.
    CZemInfo::b_mode.auto_save = 1;
    frame->OnTimer(0);
    const std::string saved = LivePath() + ".zem";
    ASSERT_TRUE(FileExists(saved.c_str()));
    ASSERT_EQ(LinesIn(saved), 16);
    const std::vector<LINE> reopened = StoreLines();
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(+reopened[i].x1, +drawn[i].x1) << i;
        EXPECT_EQ(+reopened[i].y1, +drawn[i].y1) << i;
        EXPECT_EQ(+reopened[i].x2, +drawn[i].x2) << i;
        EXPECT_EQ(+reopened[i].y2, +drawn[i].y2) << i;
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

}  // namespace
