// Architectural symbols through the whole program: korvo's main frame with
// the structure modules installed as the program installs them, the commands
// chosen in the menu bar, dialogs 328 and 244 decided with their buttons
// and the symbols placed with real Qt mouse events: a fitting mark lined
// up on a door and an opening mark on an opening, each of the six symbols
// of 641-646, and symbols deleted by a window; each row undone and redone
// twice against the drawing before and after it. Each case runs in a
// process of its own.
#include "structure_end_to_end.h"

namespace {

using structure_e2e::Records;

class SymbolsEndToEnd : public structure_e2e::StructureProgram {
protected:
    // The x scale of group 0: sizes typed in millimetres on the sheet are
    // stored divided by it.
    static double Scale() {
        const double s = CZemInfo::_tbl->group[0].scale_x;
        return s != 0 ? s : 1;
    }
    // Dialog 244 decided for the started symbol with size A typed.
    void DecideSymbol(int id, const char* a) {
        Choose(id);
        CArchSymbolDlg& dialog = ArchSymbolDialog();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE) << id;
        ASSERT_EQ(dialog.Command(), id);
        ASSERT_TRUE(SetDialogEditText(dialog, 106, a));
        ClickButton(dialog, CArchSymbolDlg::kDecide);
        EXPECT_FALSE(dialog.IsWindowVisible());
    }
};

TEST_F(SymbolsEndToEnd, FittingMarkLinesUpOnADoorAndOpeningMarkOnAnOpening) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    const double u = u_;
    // A door 100 pixels wide between x = -250 and -150, and an opening
    // between x = 100 and 180, both 20 deep.
    B_ARCOBJ door{};
    door.corners[0] = DPT{-250 * u, 0};
    door.corners[1] = DPT{-150 * u, 0};
    door.corners[2] = DPT{-150 * u, 20 * u};
    door.corners[3] = DPT{-250 * u, 20 * u};
    LINE leaf{};
    leaf.x1 = -250 * u, leaf.x2 = -150 * u;
    ASSERT_EQ(CArcObjList().MakeArcObject(&door, 1, &leaf, 0, nullptr), 1);
    B_OPEN opening{};
    opening.width = 80 * u;
    FRAME1 frame{};
    const DPT a{100 * u, 20 * u}, b{180 * u, 20 * u}, c{180 * u, 0}, d{100 * u, 0};
    for (auto& side : frame.sides) {
        side.lines[0] = LINE{{}, a.x, a.y, b.x, b.y, 0, 0};
        side.lines[1] = LINE{{}, d.x, d.y, c.x, c.y, 0, 0};
        side.lines[2] = LINE{{}, a.x, a.y, d.x, d.y, 0, 0};
        side.lines[3] = LINE{{}, b.x, b.y, c.x, c.y, 0, 0};
    }
    ASSERT_EQ(COpenwallList().MakeOpenwall(&opening, &frame), 1);
    const Records before = Records::Now();

    Choose(CArchSymbolCommand::kMarks);
    CFittingMarkDlg& dialog = FittingMarkDialog();
    ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
    ClickButton(dialog, CFittingMarkDlg::kDecide);  // "SD", "1", radius 5
    EXPECT_FALSE(dialog.IsWindowVisible());
    Click(drawing, -230, 80);
    ASSERT_EQ(+CSignList::No, 1);
    {
        const SIGN s = CSignList::data[0];
        const double x = s.circles[0].x, y = s.circles[0].y, r = s.circles[0].radius;
        EXPECT_NEAR(x, -200 * u, 1e-6 * u) << "on the door's cross axis";
        EXPECT_NEAR(y, 80 * u, 1.5 * u);
        EXPECT_NEAR(r, 5 / Scale(), 1e-6 / Scale());
        EXPECT_STREQ(s.texts[0].text, "SD");
    }
    // The opening mark: the dialog asked for again through the menu.
    Key(drawing, Qt::Key_Escape);
    Choose(CArchSymbolCommand::kMarks);
    Select(dialog, CFittingMarkDlg::kKind, 1);
    ASSERT_TRUE(SetDialogEditText(dialog, CFittingMarkDlg::kText1, "AW"));
    ClickButton(dialog, CFittingMarkDlg::kDecide);
    Click(drawing, 110, -60);
    ASSERT_EQ(+CSignList::No, 2);
    {
        const SIGN s = CSignList::data[1];
        const double x = s.circles[0].x;
        EXPECT_EQ(+s.param.type, 1);
        EXPECT_EQ(+s.counts.text_count, 3);
        EXPECT_NEAR(x, 140 * u, 1e-6 * u) << "on the opening's cross axis";
        EXPECT_STREQ(s.texts[0].text, "AW");
    }
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    UndoRedoTwice(drawing, 2, before, Records::Now());
    EXPECT_EQ(beeps, 0);
}

TEST_F(SymbolsEndToEnd, EachOfTheSixSymbolsIsPlaced) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    const Records before = Records::Now();
    struct Row {
        int id;
        int clicks;  // 2: a first point, then the direction
        int lines, circles;
    } rows[] = {{641, 1, 0, 1}, {642, 2, 3, 0}, {643, 2, 3, 0}, {644, 2, 5, 0}, {645, 2, 7, 0}, {646, 1, 3, 1}};
    double x = -300;
    for (const Row& row : rows) {
        ASSERT_NO_FATAL_FAILURE(DecideSymbol(row.id, "4"));
        Click(drawing, x, 0);
        if (row.clicks == 2) Click(drawing, x + 60, 5);
        ASSERT_EQ(+CSignList::No, row.id - 640) << row.id;
        const SIGN s = CSignList::data[CSignList::No - 1];
        EXPECT_EQ(+s.param.type, row.id);
        EXPECT_EQ(+s.counts.line_count, row.lines) << row.id;
        EXPECT_EQ(+s.counts.circle_count, row.circles) << row.id;
        EXPECT_EQ(+s.counts.text_count, 0) << row.id;
        Key(drawing, Qt::Key_Escape);
        x += 100;
    }
    // The ring and the compass at the sizes typed, in drawing units.
    const SIGN ring = CSignList::data[0], compass = CSignList::data[5];
    const double ring_r = ring.circles[0].radius, compass_r = compass.circles[0].radius;
    EXPECT_NEAR(ring_r, 4 / Scale(), 1e-6 / Scale());
    EXPECT_NEAR(compass_r, 2 / Scale(), 1e-6 / Scale());
    EXPECT_EQ(CUndoStack::UndoSteps(), 6);
    UndoRedoTwice(drawing, 6, before, Records::Now());
    EXPECT_EQ(beeps, 0);
}

TEST_F(SymbolsEndToEnd, SymbolsAreDeletedByAWindow) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(DecideSymbol(646, "4"));
    Click(drawing, -200, 0);
    Click(drawing, 0, 0);
    Click(drawing, 200, 0);
    ASSERT_EQ(+CSignList::No, 3);
    Key(drawing, Qt::Key_Escape);
    const Records three = Records::Now();
    const int steps = CUndoStack::UndoSteps();

    Choose(CArchSymbolCommand::kDelete);
    Click(drawing, -260, 120);
    EXPECT_EQ(CArchSymbolCommand::sym_window.open, 1);
    MoveTo(drawing, 60, -120);
    Click(drawing, 60, -120);
    EXPECT_EQ(CArchSymbolCommand::sym_window.open, 0);
    ASSERT_EQ(+CSignList::No, 1);
    const double left = CSignList::data[0].circles[0].x;
    EXPECT_GT(left, 100 * u_);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << "one step for the window";
    UndoRedoTwice(drawing, 1, three, Records::Now());
    EXPECT_EQ(beeps, 0);
}

}  // namespace
