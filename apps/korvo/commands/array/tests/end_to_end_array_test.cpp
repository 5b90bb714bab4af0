// The array move and copy through the whole program: korvo's own main
// frame with the module installed as the program installs it, the commands
// chosen by their keys, the range spanned with real Qt mouse events on the
// drawing window, dialog 304 typed into; the drawing saved by the program,
// read again and compared.
#include "shared/tests/end_to_end_window_lines.h"

#include <QApplication>
#include <QMenu>

#include <cstring>

#include "array/array_command_register.h"
#include "shared/tests/wall_frames.h"
#include "UndoStack/UndoStack.h"
#include "wallset/wallset.h"

namespace {

class ArrayEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallArrayCommand(); };
        RegisterResourceModule(&korvo_dialogs_b);  // template 304
    }
    void TearDown() override {
        UnregisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = nullptr;
        WindowLinesEndToEnd::TearDown();
    }
    void Circle(int x, int y, double r) {
        CIRL c{};
        c.header.id = 800;
        c.header.line_kind = 1;
        c.header.colour = 0x0000ff;
        const DPT centre = ToBase(x, y);
        c.x = centre.x, c.y = centre.y, c.radius = r;
        c.end = 6.283185307179586;
        zemfile_test::AppendToStore(kSingleCircles, std::vector<CIRL>{c},
                                    [&](int32_t k, CIRL* rec) { store.SaveCircle(k, rec); }, [&] { store.EofCircle(); });
    }
    void Text(int x, int y) {
        S_WORD w{};
        w.header.id = 900;
        w.header.colour = 0x0000ff;
        const DPT at = ToBase(x, y);
        w.c1 = DPT{at.x, at.y + 2};
        w.c2 = DPT{at.x + 6, at.y + 2};
        w.c3 = DPT{at.x + 6, at.y};
        w.c4 = at;
        w.height = 2;
        w.width = 2;
        std::strcpy(w.text, "ABC");
        zemfile_test::AppendToStore(kSingleTexts, std::vector<S_WORD>{w},
                                    [&](int32_t k, S_WORD* r) { store.SaveWord(k, r); }, [&] { store.EofWord(); });
    }
    // A straight wall 5 mm long and 2 mm thick from window point (x, y).
    static void Wall(int x, int y) {
        const DPT s = ToBase(x, y), e{s.x + 5, s.y};
        B_WALL param{};
        param.start = s;
        param.end = e;
        param.thickness = 2;
        FRAME1 frame = StraightWallFrame(s, e, 1);
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
    }
    static QWidget* Shown() {
        CDrawData view;
        view.GetDataFromList();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    static void Range(QWidget* drawing, int x1, int y1, int x2, int y2) {
        Click(drawing, x1, y1);
        QTest::mouseMove(drawing, QPoint((x1 + x2) / 2, (y1 + y2) / 2));
        Pump();
        QTest::mouseMove(drawing, QPoint(x2, y2));
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(x2, y2));
        Pump();
    }
    static int Count(int kind) { return CSingleList::data.pos.count[kind]; }
    // The scene the cases copy: two lines, a circle, a text and a wall
    // within window (100..160, 100..160).
    QWidget* Scene() {
        DrawLines({{100, 100, 140, 100}, {110, 110, 110, 150}});
        Circle(130, 130, 2);
        Text(120, 150);
        Wall(145, 120);
        return Shown();
    }
};

TEST_F(ArrayEndToEnd, CopyTenByTenUndoneRedoneSavedAndRead) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = Scene();
    ASSERT_NE(drawing, nullptr);
    const LINE first = LiveLineRecords()[0];

    QTest::keyClick(drawing, Qt::Key_F9, Qt::ShiftModifier);
    Pump();
    ASSERT_EQ(+CWorkList::data.mode, 257);
    Range(drawing, 90, 90, 170, 170);
    CArrayDlg& dlg = CArrayDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CArrayDlg::kPitchX, "20");
    Type(dlg, CArrayDlg::kCountX, "10");
    Type(dlg, CArrayDlg::kPitchY, "15");
    Type(dlg, CArrayDlg::kCountY, "10");
    ASSERT_TRUE(PressDialogButton(dlg, CArrayDlg::kSameAttributes));
    Pump();
    EXPECT_FALSE(dlg.IsWindowVisible());
    // 11 × 11 places without the selection's own: 120 copies of each.
    EXPECT_EQ(Count(kSingleLines), 2 + 2 * 120);
    EXPECT_EQ(Count(kSingleCircles), 1 + 120);
    EXPECT_EQ(Count(kSingleTexts), 1 + 120);
    EXPECT_EQ(+CWallList::No, 1 + 120);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    // The last place, (10, 10), of the first line.
    const LINE last = LiveLineRecords()[2 + 2 * 119];
    EXPECT_DOUBLE_EQ(+last.x1, first.x1 + 200);
    EXPECT_NEAR(+last.y1, first.y1 + 150, 1e-9);

    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(Count(kSingleLines), 2);
    EXPECT_EQ(+CWallList::No, 1);
    QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(Count(kSingleLines), 2 + 2 * 120);
    EXPECT_EQ(+CWallList::No, 1 + 120);

    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    const std::string saved = SaveAndReadBack(frame);
    ASSERT_EQ(store.ReadFile(saved.c_str(), CZemInfo::_tbl), 1);
    EXPECT_EQ(Count(kSingleLines), 2 + 2 * 120);
    EXPECT_EQ(Count(kSingleCircles), 1 + 120);
    EXPECT_EQ(Count(kSingleTexts), 1 + 120);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ArrayEndToEnd, MoveAtAnAngleAndUndo) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = Scene();
    const LINE first = LiveLineRecords()[0];
    QTest::keyClick(drawing, Qt::Key_F4, Qt::ShiftModifier);
    Pump();
    ASSERT_EQ(+CWorkList::data.mode, 256);
    Range(drawing, 90, 90, 170, 170);
    CArrayDlg& dlg = CArrayDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CArrayDlg::kAngle, "30");
    Type(dlg, CArrayDlg::kPitchX, "100");
    Type(dlg, CArrayDlg::kPitchY, "0");
    ASSERT_TRUE(PressDialogButton(dlg, CArrayDlg::kSameAttributes));
    Pump();
    ASSERT_EQ(Count(kSingleLines), 2);
    const LINE moved = LiveLineRecords()[0];
    EXPECT_NEAR(moved.x1 - first.x1, 86.602540378443, 1e-9);
    EXPECT_NEAR(moved.y1 - first.y1, 50, 1e-9);
    EXPECT_EQ(+CWallList::No, 1);
    EXPECT_NEAR(CWallList::data[0].param.start.y - ToBase(145, 120).y, 50, 1e-9);
    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    const LINE back = LiveLineRecords()[0];
    EXPECT_NEAR(+back.x1, first.x1, 1e-9);
    EXPECT_NEAR(+back.y1, first.y1, 1e-9);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
}

// The action of the open popup menu (or its sub-menus) with `text`.
QAction* PopupAction(const QString& text) {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (popup == nullptr) return nullptr;
    std::vector<QMenu*> menus{popup};
    for (size_t m = 0; m < menus.size(); ++m) {
        for (QAction* a : menus[m]->actions()) {
            if (a->text().startsWith(text)) return a;
            if (a->menu() != nullptr) menus.push_back(a->menu());
        }
    }
    return nullptr;
}

// "選択除外" from the right-button menu, a range over the first line: only
// the rest of the selection is copied.
TEST_F(ArrayEndToEnd, RemovalModeCopiesOnlyTheRest) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = Scene();
    QTest::keyClick(drawing, Qt::Key_F9, Qt::ShiftModifier);
    Pump();
    Range(drawing, 90, 90, 170, 170);
    CArrayDlg& dlg = CArrayDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    auto removal = [&] {
        QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, QPoint(300, 300));
        Pump();
        QAction* item = PopupAction(QString::fromUtf16(u"選択除外"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        QApplication::activePopupWidget()->hide();
        Pump();
    };
    removal();
    ASSERT_TRUE(CArrayCommand::Removing());
    EXPECT_FALSE(dlg.IsWindowVisible());
    Range(drawing, 95, 95, 145, 104);
    EXPECT_EQ(+CWorkList::data.pos.count[kSingleLines], 1) << "the first line taken out";
    removal();
    ASSERT_FALSE(CArrayCommand::Removing());
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CArrayDlg::kPitchX, "30");
    Type(dlg, CArrayDlg::kCountX, "1");
    Type(dlg, CArrayDlg::kPitchY, "0");
    ASSERT_TRUE(PressDialogButton(dlg, CArrayDlg::kSameAttributes));
    Pump();
    EXPECT_EQ(Count(kSingleLines), 3);
    EXPECT_EQ(Count(kSingleCircles), 2);
    EXPECT_EQ(Count(kSingleTexts), 2);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ArrayEndToEnd, AHundredThousandByAHundredThousandIsRefused) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = Scene();
    QTest::keyClick(drawing, Qt::Key_F9, Qt::ShiftModifier);
    Pump();
    Range(drawing, 90, 90, 170, 170);
    CArrayDlg& dlg = CArrayDlg::Instance();
    Type(dlg, CArrayDlg::kPitchX, "1");
    Type(dlg, CArrayDlg::kCountX, "100000");
    Type(dlg, CArrayDlg::kPitchY, "1");
    Type(dlg, CArrayDlg::kCountY, "100000");
    ASSERT_TRUE(PressDialogButton(dlg, CArrayDlg::kSameAttributes));
    Pump();
    EXPECT_EQ(boxes.size(), 1u) << "the message names why";
    EXPECT_TRUE(dlg.IsWindowVisible()) << "304 stays with what was typed";
    EXPECT_EQ(DialogItemText(dlg, CArrayDlg::kCountX), "100000");
    EXPECT_EQ(Count(kSingleLines), 2);
    EXPECT_EQ(+CWallList::No, 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

}  // namespace
