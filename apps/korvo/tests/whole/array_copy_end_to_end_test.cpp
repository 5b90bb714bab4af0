// The array copy of what other families make, through the whole program as
// a user works: a horizontal dimension drawn with Ctrl+F2 between the ends
// of a line, a block made with the block command from two lines, both
// copied by the array copy chosen from the menu bar and dialog 304. The
// copies land where the dialog says, the window shows what a fresh paint
// shows (arrowheads filled), one undo takes the whole array back, redo
// brings it again, and the drawing saved and read again holds the copies
// whole. Bar dimensions made with 1041 and dialog 372 show their filled and
// blanked heads after their copy as a fresh paint does.
#include "window_lines_whole_program.h"

#include <QApplication>
#include <QImage>
#include <QMenu>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RebarDimList/RebarDimList.h"
#include "UndoStack/UndoStack.h"
#include "array/array_dlg.h"
#include "command_modules.h"
#include "dimension/dimension_command_register.h"
#include "dimension/dimension_dlg.h"
#include "measureset/measureset.h"
#include "objects/object_command.h"
#include "objset/objset.h"
#include "polyset/polyset.h"
#include "rebar/rebar_dim_command.h"
#include "rebar/rebar_dim_dlg.h"
#include "shared/tests/dialog_input.h"

namespace {

class ArrayCopyEndToEnd : public WindowLinesWholeProgram {
protected:
    void FreeLists() override {
        CMeasureList().FreeMemory();
        CObjectList().FreeMemory();
        CPolyList().FreeMemory();
        CRebarDimList().FreeMemory();
    }
    // The pointer brought to (x, y) from beside it, as a hand brings it,
    // then `button` clicked there.
    static void ClickAt(QWidget* w, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseMove(w, QPoint(x + 3, y + 2));
        Pump();
        QTest::mouseMove(w, QPoint(x, y));
        Pump();
        QTest::mouseClick(w, button, Qt::NoModifier, QPoint(x, y));
        Pump();
    }
    // Item `text` of the right-button menu opened at (x, y).
    static bool FromMenu(QWidget* w, int x, int y, const char16_t* text) {
        ClickAt(w, x, y, Qt::RightButton);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup == nullptr) return false;
        QAction* chosen = nullptr;
        for (QAction* a : popup->actions()) {
            if (a->text().startsWith(QString::fromUtf16(text)) && a->isEnabled()) chosen = a;
        }
        if (chosen != nullptr) chosen->trigger();
        if (QApplication::activePopupWidget() != nullptr) QApplication::activePopupWidget()->hide();
        Pump();
        return chosen != nullptr;
    }
    // 水平寸法 by its key, decided, between the ends of the line from
    // window (100, 150) to (300, 150), in a row: the dimension line above
    // the line, then its text.
    void MakeDimension(QWidget* drawing) {
        QTest::keyClick(drawing, Qt::Key_F2, Qt::ControlModifier);
        Pump();
        ASSERT_EQ(+CWorkList::data.mode, 501);
        ASSERT_TRUE(DimensionDialog().IsWindowVisible());
        ASSERT_TRUE(PressDialogButton(DimensionDialog(), CDimensionDlg::kDecide));
        Pump();
        ClickAt(drawing, 100, 150);
        ClickAt(drawing, 300, 150);
        ASSERT_EQ(CDimensionCommand::Segments(), 1);
        ASSERT_TRUE(FromMenu(drawing, 200, 200, u"直列"));
        ClickAt(drawing, 200, 130);
        ClickAt(drawing, 200, 120);
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
    }
    // 配列 `command` (256 move, 257 copy) from the menu bar over the range
    // from window (80, y) to `to`, the band dragged between: dialog 304.
    static CArrayDlg* TakeRange(CMainFrame* frame, QWidget* drawing, int command, int y, POINT to) {
        if (!ChooseMenuBarItem(*frame, command)) return nullptr;
        Pump();
        ClickAt(drawing, 80, y);
        QTest::mouseMove(drawing, QPoint(200, 200));
        Pump();
        ClickAt(drawing, to.x, to.y);
        CArrayDlg& dlg = CArrayDlg::Instance();
        return dlg.IsWindowVisible() ? &dlg : nullptr;
    }
    // 配筋寸法 (1041) from the menu bar with dialog 372's arrow kind item
    // `item` (the kind is the item + 1) and heads of 12 window pixels, which
    // show their fills: base points at window (100, y) and (300, y), the
    // dimension line above them.
    void MakeBarDimension(CMainFrame* frame, QWidget* drawing, int item, int y) {
        ASSERT_TRUE(ChooseMenuBarItem(*frame, CRebarDimCommand::kId));
        Pump();
        CRebarDimDlg& dlg = CRebarDimDlg::Instance();
        ASSERT_TRUE(dlg.IsWindowVisible());
        Type(dlg, CRebarDimDlg::kCount, "10");
        Type(dlg, CRebarDimDlg::kPitch, "200");
        ASSERT_NO_FATAL_FAILURE(dialog_input::ChooseByKeys(dlg, CRebarDimDlg::kArrowKind, item));
        Type(dlg, CRebarDimDlg::kEndSize, std::to_string(ToBase(12, 0).x - ToBase(0, 0).x).c_str());
        ASSERT_TRUE(PressDialogButton(dlg, 902));
        Pump();
        // Two base points, the dimension line above them, the text's place.
        for (const POINT p : {POINT{100, y}, POINT{300, y}, POINT{200, y - 40}, POINT{200, y - 50}}) {
            ClickAt(drawing, p.x, p.y);
        }
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
    }
    // Where the window differs from a fresh paint of the drawing, a few
    // pixels named; empty when it does not.
    static std::string ApartFromAFreshPaint() {
        const QImage left = CQtWindowLayer::WindowPixels(LiveWindow());
        CDrawData view;
        view.GetDataFromList();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
        const QImage fresh = CQtWindowLayer::WindowPixels(LiveWindow());
        if (left.size() != fresh.size()) return "the window changed size";
        std::string apart;
        int differing = 0;
        for (int y = 0; y < fresh.height(); ++y) {
            for (int x = 0; x < fresh.width(); ++x) {
                const unsigned was = left.pixel(x, y) & 0xffffffu, now = fresh.pixel(x, y) & 0xffffffu;
                if (was == now) continue;
                if (++differing <= 6) {
                    char at[48];
                    std::snprintf(at, sizeof at, " (%d, %d) %06x/%06x", x, y, was, now);
                    apart += at;
                }
            }
        }
        return differing == 0 ? "" : std::to_string(differing) + " pixels:" + apart;
    }
    // The copy just made, its undo (after the command is left) and its
    // redo: each must show what a fresh paint of the drawing shows, and the
    // redo must bring back the copies as they were.
    static void CopyUndoneAndRedone(QWidget* drawing, const std::function<void(const char*)>& expectCopies,
                                    const std::function<void()>& expectUndone) {
        expectCopies("copied");
        EXPECT_EQ(ApartFromAFreshPaint(), "") << "after the copy";
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
        QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
        Pump();
        expectUndone();
        EXPECT_EQ(ApartFromAFreshPaint(), "") << "after the undo";
        QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
        Pump();
        expectCopies("redone");
        EXPECT_EQ(ApartFromAFreshPaint(), "") << "after the redo";
    }
};

TEST_F(ArrayCopyEndToEnd, ADimensionAndABlockAreCopiedWholeUndoneRedoneSavedAndRead) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    CZemInfo::b_snap = B_SNAP{};
    CZemInfo::b_snap.end = 1;
    // The dimension's line, and the block's two lines below it.
    DrawLines({{100, 150, 300, 150}, {120, 250, 180, 250}, {120, 250, 120, 290}});
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);

    MakeDimension(drawing);
    ASSERT_EQ(CMeasureList::No, 1);
    const MEASURE dimension = CMeasureList::data[0];
    ASSERT_GT(+dimension.line_count, 2);
    ASSERT_GT(+dimension.text_count, 0);

    // The two lower lines made one block.
    ASSERT_TRUE(ChooseMenuBarItem(*frame, CObjectCommand::kMakeBlock));
    Pump();
    ClickAt(drawing, 110, 240);
    ClickAt(drawing, 190, 300);
    ASSERT_TRUE(FromMenu(drawing, 400, 350, u"確定"));
    ASSERT_EQ(CObjectList::No, 1);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    const OBJ_PARAM placed = CObjectList::data[0].head;
    const OBJ_COUNT figures = CObjectList::data[0].counts;
    ASSERT_EQ(+figures.line_count, 2);
    const int lines = LiveLines();
    EXPECT_EQ(lines, 1) << "the block holds the two lower lines";
    EXPECT_EQ(ApartFromAFreshPaint(), "");

    // 配列 / 複写 from the menu bar over everything: two copies 30 apart in y.
    CArrayDlg* range = TakeRange(frame, drawing, 257, 90, POINT{330, 320});
    ASSERT_NE(range, nullptr);
    CArrayDlg& dlg = *range;
    Type(dlg, CArrayDlg::kPitchX, "0");
    Type(dlg, CArrayDlg::kPitchY, "30");
    Type(dlg, CArrayDlg::kCountY, "2");
    ASSERT_TRUE(PressDialogButton(dlg, CArrayDlg::kSameAttributes));
    Pump();
    const int steps = CUndoStack::UndoSteps();

    // Each copy k (1, 2) lies 30 k higher and is whole: the dimension with
    // its text and arrowheads, the block placed anew from the same master.
    auto expect_copies = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(CMeasureList::No, 3);
        ASSERT_EQ(CObjectList::No, 3);
        EXPECT_EQ(LiveLines(), 3 * lines);
        for (int k = 1; k <= 2; ++k) {
            SCOPED_TRACE(k);
            const MEASURE& m = CMeasureList::data[k];
            EXPECT_EQ(+m.kind, 501);
            EXPECT_EQ(+m.line_count, +dimension.line_count);
            EXPECT_EQ(+m.text_count, +dimension.text_count);
            EXPECT_STREQ(m.texts[0].text, dimension.texts[0].text);
            EXPECT_EQ(+m.arrow_kind1, +dimension.arrow_kind1);
            for (int p = 0; p < 2; ++p) {
                EXPECT_NEAR(m.def_points[p].x, dimension.def_points[p].x, 1e-9);
                EXPECT_NEAR(m.def_points[p].y, dimension.def_points[p].y + 30 * k, 1e-9);
            }
            EXPECT_NEAR(m.lines[0].y1, dimension.lines[0].y1 + 30 * k, 1e-9);
            EXPECT_NEAR(m.texts[0].c4.y, dimension.texts[0].c4.y + 30 * k, 1e-9);
            const OBJECT& o = CObjectList::data[k];
            EXPECT_EQ(+o.head.reg_no, +placed.reg_no);
            EXPECT_NEAR(o.head.point.x, placed.point.x, 1e-9);
            EXPECT_NEAR(o.head.point.y, placed.point.y + 30 * k, 1e-9);
            EXPECT_EQ(+o.counts.line_count, +figures.line_count);
            if (o.counts.line_count == figures.line_count && o.lines != nullptr) {
                for (int i = 0; i < figures.line_count; ++i) {
                    EXPECT_NEAR(o.lines[i].y1, CObjectList::data[0].lines[i].y1 + 30 * k, 1e-9);
                }
            }
        }
    };
    CopyUndoneAndRedone(drawing, expect_copies, [&] {
        EXPECT_EQ(CMeasureList::No, 1);
        EXPECT_EQ(CObjectList::No, 1);
        EXPECT_EQ(LiveLines(), lines);
        EXPECT_EQ(CUndoStack::UndoSteps(), steps - 1) << "the array is one step";
    });

    const std::string saved = SaveAndReadBack(frame);
    ASSERT_EQ(store.ReadFile(saved.c_str(), CZemInfo::_tbl), 1);
    expect_copies("read again");
}

}  // namespace

// The array move of a dimension with filled arrowheads takes the fills away
// with the rest of it: no arrowhead stays where the dimension was.
TEST_F(ArrayCopyEndToEnd, AMovedDimensionLeavesNoArrowheadBehind) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    CZemInfo::b_snap = B_SNAP{};
    CZemInfo::b_snap.end = 1;
    DrawLines({{100, 150, 300, 150}});
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    MakeDimension(drawing);
    ASSERT_EQ(CMeasureList::No, 1);
    const double y = CMeasureList::data[0].def_points[0].y;
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 256));
    Pump();
    ClickAt(drawing, 80, 90);
    ClickAt(drawing, 330, 170);
    CArrayDlg& dlg = CArrayDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CArrayDlg::kPitchX, "0");
    Type(dlg, CArrayDlg::kPitchY, "30");
    ASSERT_TRUE(PressDialogButton(dlg, CArrayDlg::kSameAttributes));
    Pump();
    ASSERT_EQ(CMeasureList::No, 1);
    EXPECT_NEAR(CMeasureList::data[0].def_points[0].y, y + 30, 1e-9);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(ApartFromAFreshPaint(), "");
}

// Dialog 304 takes the keyboard when the range is taken. A command's
// function key pressed there starts that command, as it does over the
// drawing (the array is given up, its dialog hidden); the keys the edits
// use themselves stay in the edit: a letter is typed, Enter decides.
TEST_F(ArrayCopyEndToEnd, ACommandsFunctionKeyInDialog304StartsItAndTypingStaysInTheEdit) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    DrawLines({{100, 150, 300, 150}});
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    auto take_range = [&] {
        ASSERT_TRUE(ChooseMenuBarItem(*frame, 257));
        Pump();
        ClickAt(drawing, 80, 90);
        ClickAt(drawing, 330, 170);
        ASSERT_TRUE(CArrayDlg::Instance().IsWindowVisible());
    };
    auto in_dialog = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        ASSERT_EQ(focused->window(), CQtWindowLayer::Widget(CArrayDlg::Instance().GetSafeHwnd())->window())
            << "the dialog has the keyboard";
        QTest::keyClick(focused, key, modifiers);
        Pump();
    };
    take_range();
    in_dialog(Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(+CWorkList::data.mode, 501) << "Ctrl+F2 starts the horizontal dimension";
    EXPECT_TRUE(DimensionDialog().IsWindowVisible());
    EXPECT_FALSE(CArrayDlg::Instance().IsWindowVisible());
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();

    take_range();
    Type(CArrayDlg::Instance(), CArrayDlg::kPitchX, "");
    in_dialog(Qt::Key_Z, Qt::NoModifier);
    std::string typed;
    CArrayDlg::Instance().GetDlgItemText(CArrayDlg::kPitchX, typed);
    EXPECT_EQ(typed, "z") << "a letter is the edit's";
    EXPECT_EQ(+CWorkList::data.mode, 257);
    Type(CArrayDlg::Instance(), CArrayDlg::kPitchX, "0");
    Type(CArrayDlg::Instance(), CArrayDlg::kPitchY, "30");
    Type(CArrayDlg::Instance(), CArrayDlg::kCountY, "1");
    in_dialog(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(LiveLines(), 2) << "Enter decides the copy";
    EXPECT_EQ(+CWorkList::data.mode, 257);
}

// Bar dimensions with a filled arrow, a filled box, a filled dot and a
// blanked arrow at their ends, copied by the array copy: the copies show
// their heads as a fresh paint does, after the copy, its undo and its redo.
TEST_F(ArrayCopyEndToEnd, BarDimensionsAreCopiedWithTheirArrowheadsAsAFreshPaintShowsThem) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    // A filled arrow, a filled box, a filled dot and a blanked arrow.
    const int items[] = {5, 4, 6, 0};
    int y = 150;
    for (const int item : items) {
        SCOPED_TRACE(item);
        ASSERT_NO_FATAL_FAILURE(MakeBarDimension(frame, drawing, item, y));
        y += 80;
    }
    ASSERT_EQ(CRebarDimList::No, 4);
    std::vector<RCBMSR> laid(CRebarDimList::data, CRebarDimList::data + CRebarDimList::No);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(+laid[k].arrow_kind1, items[k] + 1) << k;
    EXPECT_EQ(ApartFromAFreshPaint(), "") << "as laid";

    // 配列 / 複写 over them: one copy 300 window pixels to the right.
    const double pitch = ToBase(300, 0).x - ToBase(0, 0).x;
    CArrayDlg* range = TakeRange(frame, drawing, 257, 80, POINT{330, 420});
    ASSERT_NE(range, nullptr);
    CArrayDlg& dlg = *range;
    Type(dlg, CArrayDlg::kPitchX, std::to_string(pitch).c_str());
    Type(dlg, CArrayDlg::kCountX, "1");
    Type(dlg, CArrayDlg::kPitchY, "0");
    ASSERT_TRUE(PressDialogButton(dlg, CArrayDlg::kSameAttributes));
    Pump();
    auto expect_copies = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(CRebarDimList::No, 8);
        for (int k = 0; k < 4; ++k) {
            const RCBMSR& copy = CRebarDimList::data[4 + k];
            EXPECT_EQ(+copy.arrow_kind1, +laid[k].arrow_kind1) << k;
            EXPECT_EQ(+copy.line_count, +laid[k].line_count) << k;
            EXPECT_NEAR(copy.lines[0].x1, laid[k].lines[0].x1 + pitch, 1e-3) << k;
        }
    };
    CopyUndoneAndRedone(drawing, expect_copies, [] { EXPECT_EQ(CRebarDimList::No, 4); });
}

// The array move of a bar dimension with filled heads takes the fills away
// with the rest of it.
TEST_F(ArrayCopyEndToEnd, AMovedBarDimensionLeavesNoArrowheadBehind) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(MakeBarDimension(frame, drawing, 5, 150));  // a filled arrow
    ASSERT_EQ(CRebarDimList::No, 1);
    const double x = CRebarDimList::data[0].lines[0].x1;
    const double pitch = ToBase(300, 0).x - ToBase(0, 0).x;
    CArrayDlg* range = TakeRange(frame, drawing, 256, 80, POINT{330, 170});
    ASSERT_NE(range, nullptr);
    CArrayDlg& dlg = *range;
    Type(dlg, CArrayDlg::kPitchX, std::to_string(pitch).c_str());
    Type(dlg, CArrayDlg::kPitchY, "0");
    ASSERT_TRUE(PressDialogButton(dlg, CArrayDlg::kSameAttributes));
    Pump();
    ASSERT_EQ(CRebarDimList::No, 1);
    EXPECT_NEAR(CRebarDimList::data[0].lines[0].x1, x + pitch, 1e-3);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(ApartFromAFreshPaint(), "");
}
