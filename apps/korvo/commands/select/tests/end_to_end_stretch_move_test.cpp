// The stretch move and copy, the rectangle stretch and the rectangle move
// and copy through the whole program: korvo's own main frame with the
// modules installed as the program installs them, on a drawing opened from
// its file, driven through the menu bar, the dialogs "伸縮移動/複写" and
// "矩形移動/複写" and real Qt mouse events; the drawing saved, opened again
// and compared. Each case runs in a process of its own.
#include "select/tests/end_to_end_figures.h"

#include <QComboBox>
#include <QLineEdit>

#include <string>

#include "select/rect_move_command_register.h"
#include "select/resize_command_register.h"
#include "UndoStack/UndoStack.h"

namespace {

class StretchMoveEndToEnd : public FiguresEndToEnd {
protected:
    void SetUp() override {
        FiguresEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] {
            InstallResizeCommand();
            InstallRectMoveCommand();
        };
        // The dialogs' templates, as the program registers them.
        RegisterResourceModule(&korvo_dialogs_a);
    }
    void TearDown() override {
        UnregisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = nullptr;
        FiguresEndToEnd::TearDown();
    }
    static bool ClickButton(CDialog& dialog, int id) {
        CWnd* item = dialog.GetDlgItem(id);
        QWidget* control = item != nullptr ? CQtWindowLayer::Widget(*item) : nullptr;
        if (control == nullptr) return false;
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button == nullptr) button = control->findChild<QAbstractButton*>();
        if (button == nullptr) return false;
        QTest::mouseClick(button, Qt::LeftButton);
        Pump();
        return true;
    }
    static void ExpectNear(const std::vector<Ends>& got, const std::vector<Ends>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], want[i][k], 0.05) << i << " " << k;
        }
    }
    // The number edit `id` of `dialog` shows.
    static double Shown(CDialog& dialog, int id) { return std::stod(DialogItemText(dialog, id)); }
    // Item `index` chosen in the drop-down list `id` of `dialog`.
    static bool Choose(CDialog& dialog, int id, int index) {
        CWnd* item = dialog.GetDlgItem(id);
        QWidget* control = item != nullptr ? CQtWindowLayer::Widget(*item) : nullptr;
        auto* box = control != nullptr ? qobject_cast<QComboBox*>(control) : nullptr;
        if (box == nullptr && control != nullptr) box = control->findChild<QComboBox*>();
        if (box == nullptr) return false;
        box->setCurrentIndex(index);
        box->activated(index);
        Pump();
        return true;
    }
};

// 268: the line taken, its start the base point, its width doubled in the
// dialog: the placed line is twice as long. 269 then places two copies of
// the next window at its own size, each one undo step.
TEST_F(StretchMoveEndToEnd, StretchMoveAndCopiesThroughTheDialog) {
    QWidget* drawing = StartWithDrawing("stretch");
    ASSERT_NE(drawing, nullptr);
    AddFigures({{0, {200, 200, 300, 200}}});
    ASSERT_TRUE(IsCommandEnabled(frame_, 268));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 268));
    Pump();
    Window(drawing, 190, 190, 310, 210);
    Click(drawing, 200, 200);
    CResizeDlg& dlg = CResizeDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    const double width = Shown(dlg, CResizeDlg::kWidth);
    ASSERT_GT(width, 0);
    Type(dlg, CResizeDlg::kWidth, std::to_string(2 * width).c_str());
    // A line along x has no height; the dialog wants one above 0, which
    // the stretch leaves unused.
    Type(dlg, CResizeDlg::kHeight, "1");
    ASSERT_TRUE(ClickButton(dlg, CResizeDlg::kDecide));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(LiveLines(), 0) << "the move's selection left the drawing";
    QTest::mouseMove(drawing, QPoint(350, 300));
    Pump();
    Click(drawing, 400, 300);
    // The width typed is read as a single-precision number.
    ExpectNear(WindowPlaces(), Places({{400, 300, 600, 300}}));
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);

    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 269));
    Pump();
    Window(drawing, 390, 290, 610, 310);
    Click(drawing, 400, 300);
    ASSERT_TRUE(dlg.IsWindowVisible());
    EXPECT_NEAR(Shown(dlg, CResizeDlg::kWidth), 2 * width, 1e-2) << "the new window's own size";
    Type(dlg, CResizeDlg::kHeight, "1");
    ASSERT_TRUE(ClickButton(dlg, CResizeDlg::kDecide));
    Click(drawing, 400, 400);
    Click(drawing, 400, 450);
    const std::vector<Ends> want = Places({{400, 300, 600, 300}, {400, 400, 600, 400}, {400, 450, 600, 450}});
    ExpectNear(WindowPlaces(), want);
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    ExpectNear(SavedAndOpenedAgain(), want);
    EXPECT_TRUE(boxes.empty());
}

// 211: two lines 100 wide and 50 apart fitted into a rectangle 50 wide and
// 100 high drawn from its lower right corner: halved in x, doubled in y,
// centred in the rectangle; one undo step.
TEST_F(StretchMoveEndToEnd, TheRectangleStretchFitsIntoADrawnRectangle) {
    QWidget* drawing = StartWithDrawing("fit");
    ASSERT_NE(drawing, nullptr);
    AddFigures({{0, {200, 200, 300, 200}}, {0, {200, 250, 300, 250}}});
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 211));
    Pump();
    Window(drawing, 190, 190, 310, 260);
    Window(drawing, 450, 400, 400, 300);
    const std::vector<Ends> want = Places({{400, 300, 450, 300}, {400, 400, 450, 400}});
    EXPECT_EQ(WindowPlaces(), want);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(SavedAndOpenedAgain(), want);
    EXPECT_TRUE(boxes.empty());
}

// 266 and 267 to the rectangle from (400, 300) to (500, 400), its first
// corner the rectangle's base point and the line's start the selection's:
// a move in x, a copy in y, a copy in both.
TEST_F(StretchMoveEndToEnd, RectangleMoveAndCopiesInXYAndBoth) {
    QWidget* drawing = StartWithDrawing("rectmove");
    ASSERT_NE(drawing, nullptr);
    AddFigures({{0, {200, 200, 250, 200}}});
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 266));
    Pump();
    Window(drawing, 400, 300, 500, 400);
    CRectMoveDlg& dlg = CRectMoveDlg::Instance();
    struct Step {
        int command;
        int direction;  // 0 x, 1 y, 2 both
        int x;          // the start of the line taken, at y 200
        std::vector<Seg> want;
    };
    const Step steps[] = {
        {266, 0, 200, {{400, 200, 450, 200}}},
        {267, 1, 400, {{400, 200, 450, 200}, {400, 300, 450, 300}}},
        {267, 2, 400, {{400, 200, 450, 200}, {400, 300, 450, 300}, {400, 300, 450, 300}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.direction);
        if (s.command == 267) {
            ASSERT_TRUE(ChooseFromMenu(drawing, 600, 500, u"複写"));
        }
        Window(drawing, s.x - 10, 190, s.x + 60, 210);
        Click(drawing, 400, 300);
        Click(drawing, s.x, 200);
        ASSERT_TRUE(dlg.IsWindowVisible());
        ASSERT_TRUE(Choose(dlg, CRectMoveDlg::kDirectionList, s.direction));
        ASSERT_TRUE(ClickButton(dlg, CRectMoveDlg::kDecide));
        EXPECT_FALSE(dlg.IsWindowVisible());
        EXPECT_EQ(WindowPlaces(), Places(s.want));
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), 3);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(SavedAndOpenedAgain(), Places(steps[2].want));
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
