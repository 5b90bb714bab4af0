// The array move and copy through the whole program: korvo's own main
// frame with the module installed as the program installs it, the commands
// chosen by their keys, the range spanned with real Qt mouse events on the
// drawing window, dialog 304 typed into; the drawing saved by the program,
// read again and compared.
#include "shared/tests/end_to_end_window_lines.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QProcess>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "array/array_command_register.h"
#include "clothoidset/clothoidset.h"
#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "PenSpec/PenSpec.h"
#include "RouteList/RouteList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "dialogs/pen_palette_dlg.h"
#include "platform/controls.h"
#include "platform/home.h"
#include "platform/sjis.h"
#include "real_screen_end.h"
#include "shared/tests/wall_frames.h"
#include "UndoStack/UndoStack.h"
#include "wallset/wallset.h"

namespace {

// Fixture for the cases below. Its helpers put elements straight into the live lists, without
// running the drawing commands, and then act on the window as a user would. Those lists, the work
// list and the dialogs are static, so a helper's effect is seen by whatever the test reads next.
class ArrayEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        // The hook is set in SetUp because the test bodies start the program themselves with
        // StartWithNewDrawing, and the array command has to be installed as part of that start.
        CKorvoApp::StartHooks().command_modules = [] { InstallArrayCommand(); };
        RegisterResourceModule(&korvo_dialogs_b);  // template 304
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp. The module and the hook are static state that
        // outlives the fixture, so a hook left set would install the command in a later fixture's
        // program too.
        UnregisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = nullptr;
        WindowLinesEndToEnd::TearDown();
    }
    void Circle(int x, int y, double r) {
        CIRL c{};
        c.header.id = 800;
        c.header.line_kind = 1;
        // Colours are held with red in the low byte, so 0x0000ff is red here, while 0xff0000 in
        // the clothoid cases is blue.
        c.header.colour = 0x0000ff;
        const DPT centre = ToBase(x, y);
        c.x = centre.x, c.y = centre.y, c.radius = r;
        // The end angle is a full turn in radians, 2π. The fields not set here stay zero from the
        // braces, so the arc runs from 0 and closes into a circle.
        c.end = 6.283185307179586;
        // The two lambdas give the helper the store's own calls: one writes record k, the other
        // closes the list after the last record.
        zemfile_test::AppendToStore(kSingleCircles, std::vector<CIRL>{c},
                                    [&](int32_t k, CIRL* rec) { store.SaveCircle(k, rec); }, [&] { store.EofCircle(); });
    }
    void Text(int x, int y) {
        S_WORD w{};
        w.header.id = 900;
        w.header.colour = 0x0000ff;
        const DPT at = ToBase(x, y);
        // The corners run round the text's box from c1 to c4, with c4 on the given point. The box
        // is 6 wide because "ABC" has three characters of width 2, and 2 high like the text.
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
        // ASSERT_EQ leaves the function with a plain return, so it can stand only in a function
        // returning void. A failure ends Wall alone, and the caller goes on.
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
    }
    static QWidget* Shown() {
        CDrawData view;
        // Elements put into the lists directly are not yet in the window's display data. This call
        // rebuilds that data from the lists, and the repaint and the pump then bring it to the
        // screen before a test clicks on it.
        view.GetDataFromList();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    // Spans a range as a hand does: a click on the first corner, a move through the middle, a move
    // to the far corner and a click there. From (90, 90) to (170, 170) the pointer passes (130,
    // 130). The pump after each step lets the window handle one event before the next is sent.
    static void Range(QWidget* drawing, int x1, int y1, int x2, int y2) {
        Click(drawing, x1, y1);
        QTest::mouseMove(drawing, QPoint((x1 + x2) / 2, (y1 + y2) / 2));
        Pump();
        QTest::mouseMove(drawing, QPoint(x2, y2));
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(x2, y2));
        Pump();
    }
    // Counts the drawing's live single elements of one kind. Walls are kept apart, in
    // CWallList::No, and the selection has its own counts in CWorkList.
    static int Count(int kind) { return CSingleList::data.pos.count[kind]; }
    // The scene the cases copy: two lines, a circle, a text and a wall
    // within window (100..160, 100..160).
    QWidget* Scene() {
        // The horizontal line comes first and so is record 0, the one the tests compare. It lies
        // at window y = 100 and the vertical line starts at y = 110, a gap that lets the removal
        // case range over the first line alone.
        DrawLines({{100, 100, 140, 100}, {110, 110, 110, 150}});
        Circle(130, 130, 2);
        Text(120, 150);
        Wall(145, 120);
        return Shown();
    }
    // The copy (Shift+F9) started and its range taken round the scene
    // (window 90..170): the dialog it brings up.
    CArrayDlg& CopyOverTheScene(QWidget* drawing) {
        QTest::keyClick(drawing, Qt::Key_F9, Qt::ShiftModifier);
        Pump();
        Range(drawing, 90, 90, 170, 170);
        // The dialog is a single shared instance, so this returns it whether or not it came up.
        // The callers check IsWindowVisible where that matters.
        return CArrayDlg::Instance();
    }
    // 10 x 10 copies at pitches 20 and 15 with the selection's attributes.
    bool CopyTenByTen(CArrayDlg& dlg) {
        Type(dlg, CArrayDlg::kPitchX, "20");
        // The count is of copies beyond the selection's own place: 10 gives the places 0 to 10
        // along x, eleven in all.
        Type(dlg, CArrayDlg::kCountX, "10");
        Type(dlg, CArrayDlg::kPitchY, "15");
        Type(dlg, CArrayDlg::kCountY, "10");
        // The result of the press is kept while the queue is pumped, so that the copying and its
        // repaint are over when the caller looks at the counts.
        const bool pressed = PressDialogButton(dlg, CArrayDlg::kSameAttributes);
        Pump();
        return pressed;
    }
};

TEST_F(ArrayEndToEnd, CopyTenByTenUndoneRedoneSavedAndRead) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = Scene();
    ASSERT_NE(drawing, nullptr);
    // Taken by value before the command starts, so it still holds the original coordinates after
    // the lists have changed.
    const LINE first = LiveLineRecords()[0];

    QTest::keyClick(drawing, Qt::Key_F9, Qt::ShiftModifier);
    Pump();
    // Mode 257 is the copy's and 256, in the move case, the move's. The unary plus turns the
    // member into a plain value, since the gtest macros take their arguments by reference and
    // would otherwise bind to the member itself.
    ASSERT_EQ(+CWorkList::data.mode, 257);
    Range(drawing, 90, 90, 170, 170);
    CArrayDlg& dlg = CArrayDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    ASSERT_TRUE(CopyTenByTen(dlg));
    EXPECT_FALSE(dlg.IsWindowVisible());
    // 11 × 11 places without the selection's own: 120 copies of each.
    EXPECT_EQ(Count(kSingleLines), 2 + 2 * 120);
    // Circles, texts and walls come to 121 each and the lines to 242, so 600 copies are made by
    // one press of the button.
    EXPECT_EQ(Count(kSingleCircles), 1 + 120);
    EXPECT_EQ(Count(kSingleTexts), 1 + 120);
    EXPECT_EQ(+CWallList::No, 1 + 120);
    // All the copies together form one undo step, which is why a single Ctrl+Z below takes every
    // one of them away.
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    // The last place, (10, 10), of the first line.
    const LINE last = LiveLineRecords()[2 + 2 * 119];
    // The copies are stored place by place, two lines to a place. The 120th place therefore starts
    // at record 2 + 2 × 119 = 240, with the first line, and 241 is the second. Its shift is 10 ×
    // 20 = 200 along x and 10 × 15 = 150 along y.
    EXPECT_DOUBLE_EQ(+last.x1, first.x1 + 200);
    EXPECT_NEAR(+last.y1, first.y1 + 150, 1e-9);

    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(Count(kSingleLines), 2);
    EXPECT_EQ(+CWallList::No, 1);
    // Ctrl+A is the redo in this program, not a select-all: the counts return to 242 lines and 121
    // walls.
    QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(Count(kSingleLines), 2 + 2 * 120);
    EXPECT_EQ(+CWallList::No, 1 + 120);
    // The whole window is painted anew before it is compared, so the picture does not depend on
    // what the undo and redo left on it.
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    // The real-screen case at the end compares with the same golden image. A change to Scene or
    // CopyTenByTen alters the picture for both.
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(CQtWindowLayer::WindowPixels(LiveWindow()),
                                                  KORVO_COMMAND_GOLDEN_DIR "/array_copy_10x10.png"));

    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    const std::string saved = SaveAndReadBack(frame);
    // The totals after reading equal those before, 242 lines and not 484, so reading has to
    // replace the live lists and not add to them.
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
    // The pitches are laid along axes turned by the angle. 100 along x at 30° becomes 100 × cos
    // 30° = 86.6025 along x and 100 × sin 30° = 50 along y.
    Type(dlg, CArrayDlg::kAngle, "30");
    Type(dlg, CArrayDlg::kPitchX, "100");
    Type(dlg, CArrayDlg::kPitchY, "0");
    ASSERT_TRUE(PressDialogButton(dlg, CArrayDlg::kSameAttributes));
    Pump();
    // A move leaves the number of elements as it was, so record 0 is still the same line and can
    // be compared with its earlier self.
    ASSERT_EQ(Count(kSingleLines), 2);
    const LINE moved = LiveLineRecords()[0];
    EXPECT_NEAR(moved.x1 - first.x1, 86.602540378443, 1e-9);
    EXPECT_NEAR(moved.y1 - first.y1, 50, 1e-9);
    EXPECT_EQ(+CWallList::No, 1);
    // The wall goes through a list of its own, so its shift is checked separately from the line's,
    // against the point where Scene put it.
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
    // Without an open popup there is nothing to search. The callers assert on the null before they
    // trigger the action.
    if (popup == nullptr) return nullptr;
    std::vector<QMenu*> menus{popup};
    // The vector grows while it is walked: each sub-menu found is put at its end and searched in
    // turn. The loop goes by index because push_back may move the elements and leave an iterator
    // dangling.
    for (size_t m = 0; m < menus.size(); ++m) {
        for (QAction* a : menus[m]->actions()) {
            // Matching the start of the text lets an entry be found even when something follows
            // the words.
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
    CArrayDlg& dlg = CopyOverTheScene(drawing);
    ASSERT_TRUE(dlg.IsWindowVisible());
    // The same menu entry switches the removal on and off, so the test calls this twice. The
    // ASSERT inside leaves only the lambda, and the checks after each call show whether the switch
    // took place.
    auto removal = [&] {
        QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, QPoint(300, 300));
        Pump();
        QAction* item = PopupAction(QString::fromUtf16(u"選択除外"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        // Triggering an action from code does not close its menu as a click would. Left open, the
        // popup would go on grabbing the mouse events meant for the drawing.
        QApplication::activePopupWidget()->hide();
        Pump();
    };
    removal();
    ASSERT_TRUE(CArrayCommand::Removing());
    // The dialog gives way while elements are being taken out and comes back when the removal
    // ends, as the second check of its visibility shows.
    EXPECT_FALSE(dlg.IsWindowVisible());
    // The range encloses the first line, at y = 100 from x = 100 to 140. It stops at y = 104,
    // short of the second line, which starts at 110.
    Range(drawing, 95, 95, 145, 104);
    // This count is the selection's, in CWorkList, and falls from 2 to 1. The drawing's own count
    // in CSingleList stays at 2, since nothing is deleted.
    EXPECT_EQ(+CWorkList::data.pos.count[kSingleLines], 1) << "the first line taken out";
    removal();
    ASSERT_FALSE(CArrayCommand::Removing());
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CArrayDlg::kPitchX, "30");
    Type(dlg, CArrayDlg::kCountX, "1");
    Type(dlg, CArrayDlg::kPitchY, "0");
    ASSERT_TRUE(PressDialogButton(dlg, CArrayDlg::kSameAttributes));
    Pump();
    // One copy of what is still selected: the lines go from 2 to 3, not 4, while the circle and
    // the text double.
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
    CArrayDlg& dlg = CopyOverTheScene(drawing);
    Type(dlg, CArrayDlg::kPitchX, "1");
    // 100001 × 100001 places are about 10,000 million, far past the 2,147,483,647 a 32-bit count
    // can hold. The request has to be refused before anything is written.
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
    // A refusal leaves no undo step behind, so the next Ctrl+Z cannot undo something that was
    // never done.
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// "ペン設定" from the right-button menu while the selection is held: the
// palette comes up over the array, a line kind and a colour are chosen
// there, and "ペン属性" gives them to the copies only.
TEST_F(ArrayEndToEnd, PenAttributesChosenFromTheMenuGoToTheCopies) {
    // Registered before the program starts and only in this case, as no other test here opens the
    // palette. The matching call at the end of the test takes it out again.
    RegisterResourceModule(&korvo_dialogs_a);  // the palette's template
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = Scene();
    const LINE first = LiveLineRecords()[0];
    CArrayDlg& dlg = CopyOverTheScene(drawing);
    ASSERT_TRUE(dlg.IsWindowVisible());
    QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, QPoint(300, 300));
    Pump();
    QAction* item = PopupAction(QString::fromUtf16(u"ペン設定"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    QApplication::activePopupWidget()->hide();
    Pump();
    CPenPaletteDlg& palette = CPenPaletteDlg::Instance();
    ASSERT_TRUE(palette.IsWindowVisible());
    // The palette opens on top of the array command without replacing it. Mode and step must stay
    // as they were, or the held selection would be lost when the palette closes.
    EXPECT_EQ(+CWorkList::data.mode, 257) << "the array stays current";
    EXPECT_EQ(CArrayCommand::Step(), 3);
    // Hands one finished input to a control of the palette by its id. The control is looked up
    // first, so a wrong id fails with its number in the message.
    auto input = [&](int id, ControlInput::Kind kind, int index) {
        ControlInput in;
        in.kind = kind;
        in.index = index;
        in.done = true;
        ASSERT_NE(palette.GetDlgItem(id), nullptr) << id;
        ASSERT_TRUE(ApplyControlInput(palette.GetDlgItem(id)->GetSafeHwnd(), in));
    };
    input(CPenPaletteDlg::kLineKinds, ControlInput::Kind::kSelect, 7);
    RECT swatch{};
    ASSERT_NE(palette.GetDlgItem(CPenPaletteDlg::kFirstSwatch + 8), nullptr);
    // GetWindowRect answers in screen coordinates, but the position in WM_LBUTTONDOWN is relative
    // to the palette's client area, hence the conversion. The 2 added to each coordinate puts the
    // click inside the swatch and off its edge.
    palette.GetDlgItem(CPenPaletteDlg::kFirstSwatch + 8)->GetWindowRect(&swatch);
    palette.ScreenToClient(&swatch);
    palette.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(swatch.left + 2, swatch.top + 2));
    ASSERT_TRUE(PressDialogButton(palette, CPenPaletteDlg::kApply));
    Pump();
    // Copied after the apply button has set the pen. The copies are compared with this record, so
    // the test needs no fixed number for the colour of the swatch.
    const H_FIG pen = CPenSpec::hfig;
    ASSERT_EQ(+pen.line_kind, 7);

    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CArrayDlg::kPitchX, "30");
    Type(dlg, CArrayDlg::kCountX, "1");
    Type(dlg, CArrayDlg::kPitchY, "0");
    ASSERT_TRUE(PressDialogButton(dlg, CArrayDlg::kPenAttributes));
    Pump();
    ASSERT_EQ(Count(kSingleLines), 4);
    const std::vector<LINE> lines = LiveLineRecords();
    // Records 0 and 1 are the selection's own lines, 2 and 3 their copies. Only the copies may
    // carry the pen's layer, colour, kind and width.
    for (int i = 2; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(+lines[i].header.layer, +pen.layer);
        EXPECT_EQ(+lines[i].header.colour, +pen.colour);
        EXPECT_EQ(+lines[i].header.line_kind, 7);
        EXPECT_EQ(+lines[i].header.line_width, +pen.line_width);
    }
    EXPECT_EQ(+lines[0].header.line_kind, +first.header.line_kind) << "the selection keeps its own";
    EXPECT_EQ(+lines[0].header.colour, +first.header.colour);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
    UnregisterResourceModule(&korvo_dialogs_a);
}

// A survey point, a cross-section, a road, a bar with its dimension and
// mark, a clothoid and a contour about window point (120, 120), each a few
// millimetres across.
void Civil(DPT o) {
    using zemfile_test::Item;
    using zemfile_test::MakeLine;
    using zemfile_test::Word;
    PT_SRV point{};
    std::strcpy(point.name, "P1");
    point.style = 1;
    // The survey point's own coordinates are a thousandth of the drawing's, metres against
    // millimetres, while its figure stays in millimetres. A point at x = 120 is stored as 0.12,
    // with its symbol line running from 118 to 122.
    point.position = {o.x / 1000, o.y / 1000};
    point.anchor = {o.x / 1000, (o.y + 1) / 1000};
    auto figure = std::make_unique<SRV_FIG>();
    figure->position = o;
    figure->line_count = 1;
    figure->lines[0] = MakeLine(0, o.x - 2, o.y, o.x + 2, o.y);
    SURVEY survey{};
    survey.head.symbol_size = 1;
    survey.head.point_count = 1;
    // This record, like those below, points at locals of the function, valid only until it
    // returns. The tests read the lists after that.
    survey.points = &point;
    survey.figures = figure.get();
    // Each Make call answers 1 when the element was taken in. A failure ends this function only,
    // and the elements after it are then missing from the counts the test checks.
    ASSERT_EQ(CSurveyPtList().MakeSurvey(&survey), 1);

    LINE cross_lines[1] = {MakeLine(0, o.x + 5, o.y, o.x + 15, o.y)};
    auto cross = std::make_unique<SECTION>();
    cross->line_count = 1;
    cross->lines = cross_lines;
    ASSERT_EQ(CCrossList().MakeSection(cross.get()), 1);

    LINE bar_frame[1] = {MakeLine(0, o.x, o.y + 5, o.x + 10, o.y + 5)};
    auto item = std::make_unique<RCB_ITEM>();
    item->line_count = 1;
    item->lines[0] = MakeLine(0, o.x, o.y + 6, o.x + 10, o.y + 6);
    RCBONE bar{};
    bar.head.show = 0x10;
    // Pitch 100 and size 13 are the values that the dimension's text "@100" and the mark's "D13"
    // show.
    bar.head.pitch = 100;
    bar.head.size = 13;
    bar.line_count = 1;
    bar.lines = bar_frame;
    bar.item_count = 1;
    bar.items = item.get();
    ASSERT_EQ(CRebarList().MakeRcbone(&bar), 1);
    auto dimension = std::make_unique<RCBMSR>();
    dimension->base1 = {o.x, o.y + 8};
    dimension->base2 = {o.x + 10, o.y + 8};
    dimension->line_count = 1;
    dimension->lines[0] = MakeLine(0, o.x, o.y + 9, o.x + 10, o.y + 9);
    dimension->text_count = 1;
    dimension->texts[0] = Item("@100", o.x + 4, o.y + 10);
    ASSERT_EQ(CRebarDimList().MakeRcbmsr(dimension.get()), 1);
    auto mark = std::make_unique<RCBSIGN>();
    std::strcpy(mark->name, "D13");
    mark->line_count = 1;
    mark->lines[0] = MakeLine(0, o.x + 12, o.y + 5, o.x + 14, o.y + 7);
    mark->text_count = 1;
    mark->texts[0] = Item("D13", o.x + 14, o.y + 7);
    ASSERT_EQ(CRebarMarkList().MakeRcbsign(mark.get()), 1);

    // The three points are given outright and not worked out from the parameter and radius below,
    // so point_count has to match this array.
    DPT curve[3] = {{o.x, o.y - 5}, {o.x + 5, o.y - 4.9}, {o.x + 10, o.y - 4.6}};
    CLOSOID clothoid{};
    clothoid.head.header.line_kind = 1;
    clothoid.head.curve.parameter = 60;
    clothoid.head.curve.length = 10;
    clothoid.head.curve.radius = 90;
    clothoid.head.curve.accuracy = 50;
    clothoid.head.reference = curve[0];
    clothoid.head.point_count = 3;
    clothoid.points = curve;
    ASSERT_EQ(CClosoidList().MakeClosoid(&clothoid), 1);

    DPT centre[2] = {{o.x, o.y - 10}, {o.x + 20, o.y - 10}};
    POLY centre_line{};
    centre_line.header.line_kind = 1;
    centre_line.count = 2;
    centre_line.points = centre;
    ROAD_STATION station{};
    station.point = centre[0];
    station.tick_start = {o.x, o.y - 11};
    station.tick_end = {o.x, o.y - 9};
    station.label = Item("No.0", o.x + 1, o.y - 8);
    ROAD road{};
    road.head.header.line_kind = 1;
    road.head.pitch = 20;
    road.head.start = centre[0];
    road.head.end = centre[1];
    road.head.station_count = 1;
    road.stations = &station;
    // The length agrees with the centre line's two points, 20 apart. The pitch is 20 as well, and
    // the one station stands at the start.
    road.centre_length = 20;
    road.polyline_count = 1;
    road.polylines = &centre_line;
    ASSERT_EQ(CRouteList().MakeRoad(&road), 1);

    CONTOUR_VERTEX vertices[3] = {{kContourStraight, {o.x, o.y - 15}},
                                  {kContourStraight, {o.x + 5, o.y - 13}},
                                  {kContourStraight, {o.x + 10, o.y - 15}}};
    CONTOUR contour{};
    contour.head.header.line_kind = 1;
    std::strcpy(contour.head.name, "10m");
    contour.head.elevation = 10;
    contour.head.vertex_count = 3;
    contour.vertices = vertices;
    ASSERT_EQ(CIsoLineList().MakeContour(&contour), 1);
    (void)Word;
}

// A clothoid as its command leaves it (a zero header, stored with the
// current pen's, here blue) copied once along y: the window shows the
// original and the copy in their own colour at once.
TEST_F(ArrayEndToEnd, ACopiedClothoidIsShownInItsOwnColour) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const DPT o = ToBase(120, 120);
    // R 0.125 m and A 0.05 m: a curve of 20 mm in 50 points.
    std::vector<DPT> curve(CClosoidList::kMaxPoints);
    CLOSOID clothoid{};
    // The length follows from the other two by L = A² / R: 0.05² / 0.125 = 0.02 m.
    clothoid.head.curve.parameter = 0.05;
    clothoid.head.curve.length = 0.02;
    clothoid.head.curve.radius = 0.125;
    clothoid.head.curve.accuracy = 50;
    clothoid.head.reference = o;
    clothoid.points = curve.data();
    // The call with two arguments only works out the curve's points into the buffer. The call with
    // one argument below stores the clothoid, which is why the list holds 2 after a single copy
    // and not 3.
    ASSERT_EQ(CClosoidList().MakeClosoid(nullptr, &clothoid), 1);
    // The pen's header, with the kind the clothoid command gives its curves.
    clothoid.head.header.colour = 0xff0000;
    clothoid.head.header.line_kind = 1;
    clothoid.head.header.flag = 5;
    ASSERT_EQ(CClosoidList().MakeClosoid(&clothoid), 1);
    ASSERT_EQ(+CClosoidList::data[0].head.header.colour, 0xff0000);
    QWidget* drawing = Shown();
    ASSERT_NE(drawing, nullptr);
    QTest::keyClick(drawing, Qt::Key_F9, Qt::ShiftModifier);
    Pump();
    Range(drawing, 100, 100, 160, 140);
    CArrayDlg& dlg = CArrayDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CArrayDlg::kPitchX, "0");
    Type(dlg, CArrayDlg::kPitchY, "10");
    Type(dlg, CArrayDlg::kCountY, "1");
    ASSERT_TRUE(PressDialogButton(dlg, CArrayDlg::kSameAttributes));
    Pump();
    ASSERT_EQ(CClosoidList::No, 2);
    // Escape ends the command before the picture is taken. Shown is not called here: a full
    // repaint would cover up whatever the copy itself had left on the window.
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    // Around the two curves every pixel is the paper's or the curves' blue.
    const QImage shown = CQtWindowLayer::WindowPixels(LiveWindow());
    std::string others;
    int blue = 0;
    // The limits of the image are tested along with the area's, so a smaller window does not lead
    // to reading outside it.
    for (int y = 90; y < 150 && y < shown.height(); ++y) {
        for (int x = 100; x < 170 && x < shown.width(); ++x) {
            // The mask drops the alpha byte. QImage gives red in the high byte, so the blue stored
            // as 0xff0000 is seen here as 0x0000ff.
            const unsigned c = shown.pixel(x, y) & 0xffffffu;
            if (c == 0x0000ffu) ++blue;
            if (c == 0xffffffu || c == 0x0000ffu) continue;
            char at[48];
            std::snprintf(at, sizeof at, " (%d, %d) %06x", x, y, c);
            // Text is added only while it is shorter than 300 characters, which keeps the failure
            // message readable. Any stray pixel still makes it non-empty and fails the test.
            if (others.size() < 300) others += at;
        }
    }
    EXPECT_EQ(others, "");
    // A blank window would pass the check for strays, so some blue is required too.
    EXPECT_GT(blue, 10) << "the curves are shown";
    CZemFile().FreeMemory();
}

// A clothoid drawn with a chain-line pen, copied once along y: what the
// copy leaves on the window is what a fresh repaint of the drawing shows,
// dash for dash (the repaint strokes the display list's segments).
TEST_F(ArrayEndToEnd, ACopiedChainLineClothoidShowsAsARepaintShowsIt) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const DPT o = ToBase(110, 120);
    // R 0.3 m and A 0.15 m: a curve of 75 mm in 50 points, long enough
    // for the pattern's gaps to show within it.
    std::vector<DPT> curve(CClosoidList::kMaxPoints);
    CLOSOID clothoid{};
    clothoid.head.curve.parameter = 0.15;
    // Here A² / R is 0.15² / 0.3 = 0.075 m.
    clothoid.head.curve.length = 0.075;
    clothoid.head.curve.radius = 0.3;
    clothoid.head.curve.accuracy = 50;
    clothoid.head.reference = o;
    clothoid.points = curve.data();
    ASSERT_EQ(CClosoidList().MakeClosoid(nullptr, &clothoid), 1);
    clothoid.head.header.colour = 0xff0000;
    clothoid.head.header.line_kind = 7;  // 一点鎖線１
    clothoid.head.header.flag = 5;
    ASSERT_EQ(CClosoidList().MakeClosoid(&clothoid), 1);
    QWidget* drawing = Shown();
    ASSERT_NE(drawing, nullptr);
    QTest::keyClick(drawing, Qt::Key_F9, Qt::ShiftModifier);
    Pump();
    Range(drawing, 100, 60, 300, 140);
    CArrayDlg& dlg = CArrayDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CArrayDlg::kPitchX, "0");
    Type(dlg, CArrayDlg::kPitchY, "10");
    Type(dlg, CArrayDlg::kCountY, "1");
    ASSERT_TRUE(PressDialogButton(dlg, CArrayDlg::kSameAttributes));
    Pump();
    ASSERT_EQ(CClosoidList::No, 2);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    // The order matters: this picture holds what the command drew, and the Shown call after it
    // replaces that with a full repaint. Taken later, both pictures would be the same repaint.
    const QImage left = CQtWindowLayer::WindowPixels(LiveWindow());
    Shown();
    const QImage fresh = CQtWindowLayer::WindowPixels(LiveWindow());
    // Both pictures are read with the second one's bounds, so their sizes have to agree first.
    ASSERT_EQ(left.size(), fresh.size());
    std::string apart;
    int differing = 0, blue = 0;
    for (int y = 0; y < fresh.height(); ++y) {
        for (int x = 0; x < fresh.width(); ++x) {
            const unsigned was = left.pixel(x, y) & 0xffffffu;
            const unsigned now = fresh.pixel(x, y) & 0xffffffu;
            // Counted before equal pixels are skipped, so every blue pixel of the repaint is
            // included and not only those that differ.
            if (now == 0x0000ffu) ++blue;
            if (was == now) continue;
            ++differing;
            char at[48];
            std::snprintf(at, sizeof at, " (%d, %d) %06x/%06x", x, y, was, now);
            if (apart.size() < 300) apart += at;
        }
    }
    EXPECT_EQ(differing, 0) << apart;
    EXPECT_GT(blue, 40) << "the curves are shown";
    CZemFile().FreeMemory();
}

// The civil and bar elements copied once along y through the whole
// program, saved by it and read again: two of each, the copy 40 further up.
TEST_F(ArrayEndToEnd, CivilAndBarElementsAreCopiedSavedAndRead) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const DPT o = ToBase(120, 120);
    Civil(o);
    QWidget* drawing = Shown();
    ASSERT_NE(drawing, nullptr);
    QTest::keyClick(drawing, Qt::Key_F9, Qt::ShiftModifier);
    Pump();
    Range(drawing, 60, 60, 200, 200);
    CArrayDlg& dlg = CArrayDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CArrayDlg::kPitchX, "0");
    // The elements reach from 15 below the point to about 10 above it, some 25 in all, so a pitch
    // of 40 sets the copy clear of the original.
    Type(dlg, CArrayDlg::kPitchY, "40");
    Type(dlg, CArrayDlg::kCountY, "1");
    ASSERT_TRUE(PressDialogButton(dlg, CArrayDlg::kSameAttributes));
    Pump();
    // back() may not be called on an empty vector, hence the choice. On a failure the last message
    // the program showed is printed.
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.back());
    // Run twice, on the live lists after the copy and again on what was read from the file, so
    // both states meet the same checks.
    auto expect_two = [&] {
        EXPECT_EQ(+CSurveyPtList::No, 2);
        EXPECT_EQ(+CCrossList::No, 2);
        EXPECT_EQ(+CRouteList::No, 2);
        EXPECT_EQ(+CRebarList::No, 2);
        EXPECT_EQ(+CRebarDimList::No, 2);
        EXPECT_EQ(+CRebarMarkList::No, 2);
        EXPECT_EQ(+CClosoidList::No, 2);
        EXPECT_EQ(+CIsoLineList::No, 2);
        // EXPECT_EQ lets the test go on after a failure, so element 1 is looked at only when the
        // list does hold two.
        if (CRouteList::No == 2) {
            EXPECT_NEAR(CRouteList::data[1].head.start.y - CRouteList::data[0].head.start.y, 40, 1e-9);
        }
        if (CClosoidList::No == 2) {
            // The last of the three points is compared, to show that the curve's point array moved
            // with its head.
            const DPT* a = CClosoidList::data[0].points;
            const DPT* b = CClosoidList::data[1].points;
            EXPECT_NEAR(b[2].y - a[2].y, 40, 1e-9);
        }
        if (CRebarDimList::No == 2) {
            // Its head holds no position: only its figures move.
            EXPECT_NEAR(CRebarDimList::data[1].lines[0].y1 - CRebarDimList::data[0].lines[0].y1, 40, 1e-9);
        }
    };
    expect_two();
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    const std::string saved = SaveAndReadBack(frame);
    ASSERT_EQ(store.ReadFile(saved.c_str(), CZemInfo::_tbl), 1);
    expect_two();
    EXPECT_EQ(beeps, 0);
    CZemFile().FreeMemory();
}

// The drawing the 10 x 10 copy saved, opened by the real program on a
// virtual X server: its drawing area as the screen shows it matches the
// offscreen golden: 95 % of the golden's drawn pixels and 99 % of its white
// ones, within 8 steps per channel (a real X server may round a text's
// glyphs or a dotted line's phase apart from the offscreen painter).
TEST_F(ArrayEndToEnd, TheSavedCopyShowsOnARealScreenAsItsGolden) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = Scene();
    CArrayDlg& dlg = CopyOverTheScene(drawing);
    ASSERT_TRUE(dlg.IsWindowVisible());
    ASSERT_TRUE(CopyTenByTen(dlg));
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    // Under a plain name: the program names its files in its 8-bit code.
    const std::string saved = HomeDir() + "array_copy.zem";
    std::string written;
    // The path comes back in Shift-JIS, the program's 8-bit code, while the copy below is given it
    // in UTF-8.
    ASSERT_TRUE(SjisToUtf8(SaveAndReadBack(frame), &written));
    std::error_code failed;
    // A file left by an earlier run is overwritten. With the error code passed in, a failure is
    // reported by the assertion together with the path, instead of being thrown.
    std::filesystem::copy_file(written, saved, std::filesystem::copy_options::overwrite_existing, failed);
    ASSERT_FALSE(failed) << failed.message() << " " << written;
    // The lambdas bring the program in this process to its end: one pumps events until the frame
    // has closed, the other runs ExitInstance. The saved drawing is then shown from the file
    // alone.
    const real_screen::Shown shown = EndThenShowOnARealScreen(
        frame, [&] { return PumpUntil([&] { return Closed(); }); }, [&] { app.ExitInstance(); }, saved,
        KORVO_COMMAND_GOLDEN_DIR "/array_copy_10x10.png", HomeDir());
    // Both shares are needed. An empty white window would match all the blank pixels, and a window
    // filled with stray drawing could still cover the drawn ones.
    EXPECT_GE(shown.match.drawn, 0.95) << shown.where;
    EXPECT_GE(shown.match.blank, 0.99) << shown.where;
}

}  // namespace
