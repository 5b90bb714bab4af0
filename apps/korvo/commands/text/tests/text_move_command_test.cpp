// The text move and copy (523, 524) as the routers drive them, on the
// pick fixture's drawing (rate 1: window = base x + 210, 148.5 - base y):
// a text picked by a click and placed, copies placed again and again, a
// label's text moved inside its label, a rectangle of several texts with
// its base point, the menu's options, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "labelset/labelset.h"
#include "module_registry.h"
#include "text/tests/owner_scene.h"
#include "text/tests/text_command_fixture.h"
#include "text/text_move_command.h"

namespace text_move_command_test {

namespace {

constexpr HWND kWindow = 0x5230;

// Drives the command through the bound module: start picks the command number, MoveClick and Move
// send the mouse, on_popup sends a menu choice. The tests then read the step, the guide text and
// the stored texts. The command's state, the hooks and the lists are static, so whatever a test
// changes must be put back for the next one.
class TextMoveTest : public TextStoreTest {
protected:
    TextMoveTest() : TextStoreTest(kWindow, "/home/user/text_move.zem") {}

    void SetUp() override {
        TextStoreTest::SetUp();
        ClearUiRecord();
        // The mode is shared by all tests. Starting a command that is already running gives 0, so
        // a mode left over from an earlier test could make the start checks fail.
        CWorkList::data.mode = 0;
        module = BindModule<CTextMoveCommand>();
    }
    void TearDown() override {
        // The hooks are static and would otherwise keep answering with an earlier test's lambda.
        text_move_command::ResetHooks();
        TextStoreTest::TearDown();
        // Labels live in a static list of their own, so it is freed here for the tests that put
        // one in the drawing.
        CLabelList().FreeMemory();
    }

    // The box is 10 wide and 5 high with (x, y) as its lower left corner. P1 is the upper left
    // one, so Text(100, 100, "C") has c1 at (100, 105).
    static S_WORD Text(double x, double y, const char* text) {
        S_WORD t = Tx(0, x, y, 10, 5);
        std::strncpy(t.text, text, sizeof t.text - 1);
        return t;
    }
    // The x of the texts' first corners, rounded, smallest first.
    std::vector<double> CornerXs() {
        // Rounding lets the result be compared with whole numbers by ==, and sorting makes the
        // check independent of the order in which the texts are stored.
        std::vector<double> out;
        for (int32_t i = 0; i < Texts(); ++i) out.push_back(std::round(StoredText(i).c1.x));
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(TextMoveTest, AClickedTextIsMovedByTheDragAsOneUndoStep) {
    const S_WORD t = Text(0, 0, "A");
    PutTexts({t});
    ASSERT_EQ(module.start(523), 1);
    const POINT at = Inside(t);
    MoveClick(at.x, at.y);
    EXPECT_EQ(text_move_command::Step(), text_move_command::kStepPlace);
    EXPECT_EQ(Guide(), "位置決めを行って下さい。");
    // The drag base is the text's P1 (window 210, 143.5): a click at
    // (260, 123.5) puts P1 there.
    MoveClick(260, 124);
    ASSERT_EQ(Texts(), 1);
    const S_WORD moved = StoredText(0);
    EXPECT_NEAR(moved.c1.x, 50, 1e-9);
    // Window y 124 is base y 148.5 - 124 = 24.5, which is P1's old height of 5 plus a shift of
    // 19.5.
    EXPECT_NEAR(moved.c1.y, 5 + 19.5, 1e-9);
    EXPECT_STREQ(moved.text, "A");
    EXPECT_EQ(text_move_command::Step(), text_move_command::kStepPick);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    CUndoStack undo;
    // The second round shows that a redone move can itself be undone and redone, without a text
    // being lost or doubled.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(Texts(), 1);
        EXPECT_NEAR(StoredText(0).c1.x, 0, 1e-9);
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(Texts(), 1);
        EXPECT_NEAR(StoredText(0).c1.x, 50, 1e-9);
    }
}

// Unlike a move, a copy stays at the placing step after each click. Window x 260 and 310 are base
// x 50 and 100, and each placement is an undo step of its own.
TEST_F(TextMoveTest, ACopyIsPlacedAgainAndAgainFromOnePick) {
    const S_WORD t = Text(0, 0, "A");
    PutTexts({t});
    ASSERT_EQ(module.start(524), 1);
    const POINT at = Inside(t);
    MoveClick(at.x, at.y);
    MoveClick(260, 144);
    MoveClick(310, 144);
    EXPECT_EQ(text_move_command::Copies(), 2);
    EXPECT_EQ(text_move_command::Step(), text_move_command::kStepPlace);
    ASSERT_EQ(Texts(), 3);
    EXPECT_EQ(CornerXs(), (std::vector<double>{0, 50, 100}));
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    {
        // Each undo takes its copy away and leaves the picked text.
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(Texts(), 2);
        EXPECT_EQ(CornerXs(), (std::vector<double>{0, 50}));
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(Texts(), 3);
        // Undo ends the running pick, as the program's cancel does.
        module.cancel();
        MoveClick(at.x, at.y);
    }
    // Switched to move, the next placing moves the picked text itself.
    ASSERT_EQ(module.on_popup(561), 1);
    // Window (210, 44) is base (0, 104.5), straight above the old place. The set of x values
    // therefore stays the same, and it is the count of 3 that shows no further copy was made.
    MoveClick(210, 44);
    ASSERT_EQ(Texts(), 3);
    EXPECT_EQ(CornerXs(), (std::vector<double>{0, 50, 100}));
    EXPECT_EQ(text_move_command::Step(), text_move_command::kStepPick);
}

// A label's text is stored in the label's record, not among the single texts. Moving it must renew
// that record: no single text may appear and the number of labels must stay 1, after the undo as
// well.
TEST_F(TextMoveTest, ALabelsTextMovedAloneStaysInItsLabel) {
    LABEL label{};
    label.text = Text(0, 0, "LAB");
    ASSERT_EQ(CLabelList().MakeLabel(&label), 1);
    // The label was made directly through its list, so the pick data must be read again before a
    // click can find its text.
    pick.GetDataFromList();
    ASSERT_EQ(module.start(523), 1);
    // Only the box matters for finding a point inside, so the string can be left empty.
    const POINT at = Inside(Text(0, 0, ""));
    MoveClick(at.x, at.y);
    ASSERT_EQ(text_move_command::Step(), text_move_command::kStepPlace);
    MoveClick(260, 144);
    EXPECT_EQ(Texts(), 0);
    ASSERT_EQ(CLabelList::No, 1);
    const DPT moved = CLabelList::data[0].text.c1;
    EXPECT_NEAR(moved.x, 50, 1e-9);
    EXPECT_STREQ(CLabelList::data[0].text.text, "LAB");
    // After the placing, the work list must no longer point to a label block.
    EXPECT_EQ(CWorkList::obj.blk1[kObjLabel], nullptr);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(CLabelList::No, 1);
    const DPT back = CLabelList::data[0].text.c1;
    EXPECT_NEAR(back.x, 0, 1e-9);
}

// Runs the same move, undo and copy for each kind of element that owns a text. The undo puts the
// text back at x 0, so the same click point can pick it again for the copy.
TEST_F(TextMoveTest, TheTextOfEachOwnerKindMovesInsideItsElementAndCopiesAsASingleText) {
    for (const owner_scene::Owner& o : owner_scene::Owners()) {
        SCOPED_TRACE(o.name);
        o.put();
        pick.GetDataFromList();
        ASSERT_EQ(module.start(523), 1);
        const POINT at = Inside(owner_scene::Old());
        MoveClick(at.x, at.y);
        ASSERT_EQ(text_move_command::Step(), text_move_command::kStepPlace);
        MoveClick(260, 144);
        EXPECT_EQ(Texts(), 0);
        EXPECT_NEAR(o.text().c1.x, 50, 1e-9);
        EXPECT_STREQ(o.text().text, "OLD");
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_NEAR(o.text().c1.x, 0, 1e-9);
        // Copied, the element keeps its text and a single text is made.
        ASSERT_EQ(module.on_popup(562), 1);
        pick.GetDataFromList();
        MoveClick(at.x, at.y);
        MoveClick(260, 144);
        EXPECT_NEAR(o.text().c1.x, 0, 1e-9);
        ASSERT_EQ(Texts(), 1);
        const S_WORD copy = StoredText(0);
        EXPECT_EQ(copy.header.kind, 0);
        EXPECT_NEAR(copy.c1.x, 50, 1e-9);
        // Everything is cleared before the next owner: the mode so that start gives 1 again, the
        // element and the copy so that the text counts begin at 0, and the history so that the
        // next undo finds only its own step.
        module.release();
        CWorkList::data.mode = 0;
        o.free();
        PutTexts({});
        CUndoStack::FreeMemory(kWindow);
    }
}

TEST_F(TextMoveTest, ARectangleOfSeveralTextsWantsABasePointThenMovesThemAll) {
    PutTexts({Text(0, 0, "A"), Text(0, 20, "B"), Text(100, 100, "C")});
    ASSERT_EQ(module.start(523), 1);
    // The two clicks span base (-10, -11.5) to (20, 38.5). That holds the boxes of A and B, while
    // C at (100, 100) lies outside. The first click meets no text and so opens a rectangle.
    MoveClick(200, 160);
    EXPECT_EQ(text_move_command::Step(), text_move_command::kStepRange);
    MoveClick(230, 110);
    ASSERT_EQ(text_move_command::Step(), text_move_command::kStepBase);
    EXPECT_EQ(Guide(), "基準点を指定してください。");
    EXPECT_DOUBLE_EQ(text_move_command::Angle(), 0);
    MoveClick(205, 150);  // base (-5, -1.5)
    ASSERT_EQ(text_move_command::Step(), text_move_command::kStepPlace);
    MoveClick(305, 150);
    ASSERT_EQ(Texts(), 3);
    // The base point and the place snap to the texts' own points: the two
    // picked texts moved together, by about 100, and the third stayed.
    std::vector<DPT> a, b, c;
    for (int32_t i = 0; i < Texts(); ++i) {
        const S_WORD t = StoredText(i);
        (t.text[0] == 'A' ? a : t.text[0] == 'B' ? b : c).push_back(t.c1);
    }
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NEAR(b[0].x - a[0].x, 0, 1e-9);
    EXPECT_NEAR(b[0].y - a[0].y, 20, 1e-9);
    // The clicks are 305 - 205 = 100 apart, but both may snap to nearby points, hence the wide
    // tolerance. The distance between A and B is checked exactly, because one shift must serve
    // both.
    EXPECT_NEAR(a[0].x, 100, 15);
    EXPECT_NEAR(c[0].x, 100, 1e-9);
    EXPECT_NEAR(c[0].y, 105, 1e-9);
    // Two texts moved by one placing still make a single undo step.
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

// Uses the copy command so that the pick outlives the first placing and a second one can show
// which base is in force.
TEST_F(TextMoveTest, TheDragBaseFromTheNinePointsPutsThatCornerOfTheTextsAtTheClick) {
    PutTexts({Text(0, 0, "A"), Text(0, 20, "B")});
    ASSERT_EQ(module.start(524), 1);
    MoveClick(200, 160);
    MoveClick(230, 110);
    ASSERT_EQ(text_move_command::Step(), text_move_command::kStepBase);
    MoveClick(205, 150);
    ASSERT_EQ(text_move_command::Step(), text_move_command::kStepPlace);
    // 964: the greatest x and y of the picked texts' extent, (10, 25).
    text_move_command::DialogHooks().ask_base = [](int* code) {
        *code = 964;
        return true;
    };
    ASSERT_EQ(module.on_popup(565), 1);
    // The extent's corner (10, 25) goes to (90, 48.5), a shift of (80, 23.5). A's P1 thus goes
    // from (0, 5) to (80, 28.5) and B's from (0, 25) to (80, 48.5).
    MoveClick(300, 100);  // base (90, 48.5)
    ASSERT_EQ(Texts(), 4);
    std::vector<DPT> placed;
    // The picked texts keep places 0 and 1 and the copies follow them. Sorting by y then tells A's
    // copy from B's in whichever order they were stored.
    for (int32_t i = 2; i < 4; ++i) placed.push_back(StoredText(i).c1);
    std::sort(placed.begin(), placed.end(), [](const DPT& a, const DPT& b) { return a.y < b.y; });
    EXPECT_NEAR(placed[0].x, 80, 1e-9);
    EXPECT_NEAR(placed[0].y, 28.5, 1e-9);
    EXPECT_NEAR(placed[1].y, 48.5, 1e-9);
    // A cancelled question leaves the base as it was.
    text_move_command::DialogHooks().ask_base = [](int*) { return false; };
    ASSERT_EQ(module.on_popup(565), 1);
    MoveClick(400, 100);
    ASSERT_EQ(Texts(), 6);
    // With the same base, window x 400 is base x 190 and the shift is 190 - 10 = 180 for both
    // copies. Their sum needs no order.
    EXPECT_NEAR(StoredText(4).c1.x + StoredText(5).c1.x, 2 * 180, 1e-9);
}

TEST_F(TextMoveTest, TheDraggedAngleFollowsTheCursorFromWhereItWasChosen) {
    const S_WORD t = Text(0, 0, "A");
    PutTexts({t});
    ASSERT_EQ(module.start(523), 1);
    const POINT at = Inside(t);
    MoveClick(at.x, at.y);
    // The cursor must be put here before the menu choice, since the angle is measured from the
    // place where it stood then.
    Move(260, 144);  // base (50, 4.5): the pivot
    ASSERT_EQ(module.on_popup(564), 1);
    EXPECT_EQ(text_move_command::Step(), text_move_command::kStepReference);
    EXPECT_EQ(Guide(), "マウスを移動し任意の位置で左ボタンを押してください。");
    Move(260, 94);
    // The cursor is now at base (50, 54.5), 50 straight above the pivot, which makes a quarter
    // turn.
    EXPECT_NEAR(text_move_command::Angle(), 3.1415926535898 / 2, 1e-9);
    MoveClick(260, 94);
    EXPECT_EQ(text_move_command::Step(), text_move_command::kStepPlace);
    EXPECT_NEAR(text_move_command::Angle(), 3.1415926535898 / 2, 1e-9);
    EXPECT_EQ(Texts(), 1);
    EXPECT_NEAR(StoredText(0).c1.x, 0, 1e-9) << "the angle's click places nothing";
    MoveClick(300, 100);
    EXPECT_NEAR(StoredText(0).angle, 3.1415926535898 / 2, 1e-9);
}

// The user may choose the new base on the dragged image, away from the texts themselves. The
// command must map that point back to the same point of the picked text, or the next placing would
// be off by the drag's shift.
TEST_F(TextMoveTest, ABasePointPickedOnTheDragImageIsCarriedBackOntoThePick) {
    PutTexts({Text(0, 0, "A"), Text(0, 20, "B")});
    ASSERT_EQ(module.start(523), 1);
    MoveClick(200, 160);
    MoveClick(230, 110);
    MoveClick(205, 150);
    ASSERT_EQ(text_move_command::Step(), text_move_command::kStepPlace);
    Move(305, 150);
    ASSERT_EQ(module.on_popup(566), 1);
    EXPECT_EQ(text_move_command::Step(), text_move_command::kStepCopyBase);
    EXPECT_EQ(Guide(), "基準点を指定してください");
    // The first corner of the image's first text, that of block 2's first
    // record; the corners are tried from P1 on.
    const S_WORD image = CWorkList::data.word[kWorkHalfPage];
    const char picked = CWorkList::data.word[0].text[0];
    const DPT corner = image.c1;
    // The corner is turned into window coordinates and rounded to whole pixels. The exact result
    // checked below therefore needs the base to be the corner itself, not the clicked pixel.
    MoveClick(static_cast<int>(std::lround(corner.x + 210)), static_cast<int>(std::lround(148.5 - corner.y)));
    ASSERT_EQ(text_move_command::Step(), text_move_command::kStepPlace);
    // That text's own P1 is now the drag base: it lands at the click.
    MoveClick(300, 100);
    ASSERT_EQ(Texts(), 2);
    int found = 0;
    for (int32_t i = 0; i < 2; ++i) {
        const S_WORD t = StoredText(i);
        if (t.text[0] != picked) continue;
        ++found;
        EXPECT_NEAR(t.c1.x, 90, 1e-9);
        EXPECT_NEAR(t.c1.y, 48.5, 1e-9);
    }
    // Without this count the test would pass even if no stored text bore the letter.
    EXPECT_EQ(found, 1);
}

TEST_F(TextMoveTest, TheMenusOptionsWantTheDragAndFixXTwiceTurnsItOff) {
    const S_WORD t = Text(0, 0, "A");
    PutTexts({t});
    ASSERT_EQ(module.start(523), 1);
    // Before a text is picked, each of these options is taken (1) but answered only with a beep.
    // The record is cleared each time so that the beep belongs to this id. 575 gives 0, as it is
    // not handled.
    for (unsigned id = 563; id <= 569; ++id) {
        ClearUiRecord();
        ASSERT_EQ(module.on_popup(id), 1);
        EXPECT_EQ(Beeps(), 1) << id;
    }
    EXPECT_EQ(module.on_popup(575), 0);
    const POINT at = Inside(t);
    MoveClick(at.x, at.y);
    ASSERT_EQ(module.on_popup(567), 1);
    EXPECT_EQ(text_move_command::Step(), text_move_command::kStepReference);
    EXPECT_EQ(Guide(), "基準位置を指定してください。");
    ASSERT_EQ(module.on_popup(567), 1);
    EXPECT_EQ(text_move_command::Fix(), 0);
    EXPECT_EQ(text_move_command::Step(), text_move_command::kStepReference);
    EXPECT_EQ(Guide(), "");
    // The typed angle turns the drag; a cancelled question keeps it.
    text_move_command::DialogHooks().ask_angle = [](double* d) {
        *d = 90;
        return true;
    };
    ASSERT_EQ(module.on_popup(563), 1);
    EXPECT_NEAR(text_move_command::Angle(), 3.1415926535898 / 2, 1e-12);
    // Writes 10 and yet reports a cancel, so the check below shows that the written value is
    // ignored, not merely that none was given.
    text_move_command::DialogHooks().ask_angle = [](double* d) {
        *d = 10;
        return false;
    };
    ASSERT_EQ(module.on_popup(563), 1);
    EXPECT_NEAR(text_move_command::Angle(), 3.1415926535898 / 2, 1e-12);
    // Choosing the running command again leaves it current.
    EXPECT_EQ(module.start(523), 0);
}

// The reference fixes x at 230 - 210 = 20. The placing click at base (90, 48.5) then supplies only
// the y, and P1 lands at (20, 48.5).
TEST_F(TextMoveTest, FixXHoldsTheReferencesXAndATypedAngleTurnsThePlacedText) {
    const S_WORD t = Text(0, 0, "A");
    PutTexts({t});
    ASSERT_EQ(module.start(523), 1);
    const POINT at = Inside(t);
    MoveClick(at.x, at.y);
    text_move_command::DialogHooks().ask_angle = [](double* d) {
        *d = 90;
        return true;
    };
    ASSERT_EQ(module.on_popup(563), 1);
    ASSERT_EQ(module.on_popup(567), 1);
    ASSERT_EQ(text_move_command::Step(), text_move_command::kStepReference);
    MoveClick(230, 60);  // the reference point: window x 230, base x 20
    ASSERT_EQ(text_move_command::Step(), text_move_command::kStepPlace);
    MoveClick(300, 100);
    ASSERT_EQ(Texts(), 1);
    const S_WORD placed = StoredText(0);
    EXPECT_NEAR(placed.c1.x, 20, 1e-9);
    EXPECT_NEAR(placed.c1.y, 48.5, 1e-9);
    EXPECT_NEAR(placed.angle, 3.1415926535898 / 2, 1e-9);
    // Turned a quarter about P1: the writing runs upwards.
    EXPECT_NEAR(placed.c2.x, 20, 1e-9);
    // The 10 wide box runs along y after the quarter turn, so c2 lies 10 above P1 instead of 10 to
    // its right.
    EXPECT_NEAR(placed.c2.y, 48.5 + 10, 1e-9);
    EXPECT_EQ(text_move_command::Step(), text_move_command::kStepPick);
}

TEST_F(TextMoveTest, AGroupWithoutScaleBeepsAndPlacesNothing) {
    const S_WORD t = Text(0, 0, "A");
    PutTexts({t});
    ASSERT_EQ(module.start(523), 1);
    const POINT at = Inside(t);
    MoveClick(at.x, at.y);
    const double kept = CZemInfo::_tbl->group[0].scale_x;
    CZemInfo::_tbl->group[0].scale_x = 0;
    ClearUiRecord();
    // The press goes straight to the module, so that the scale is zero for this one message only.
    module.on_mouse(WM_LBUTTONDOWN, 0, 260, 144);
    // Put back before the checks, because a failing ASSERT leaves the test at once and the shared
    // table would keep the zero.
    CZemInfo::_tbl->group[0].scale_x = kept;
    EXPECT_EQ(Beeps(), 1);
    ASSERT_EQ(Texts(), 1);
    EXPECT_NEAR(StoredText(0).c1.x, 0, 1e-9);
    // A refused placing must leave no empty step in the history.
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

}  // namespace

}  // namespace text_move_command_test
