// The single-line text driven through the module's binding on a recording
// surface: the box of the built text, one committed copy and undo step per
// click, the vertical text hanging from its top-left corner, the fixes, the
// rotation and the base points of the menu, the group scales that give no
// text, and the reset and end taking every image off.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "golden_image.h"
#include "text/single_text_command.h"
#include "text/tests/text_command_fixture.h"

namespace single_text_command_test {

namespace {

constexpr HWND kWindow = 0x5e20;
constexpr double kPi = 3.1415926535898;

class SingleTextTest : public TextCommandTest {
protected:
    SingleTextTest() : TextCommandTest(kWindow, "/home/user/texts.zem") {}

    void SetUp() override {
        TextCommandTest::SetUp();
        ResetSingleTextHooks();
        Record(SingleTextHooks());
        CPenSpec::hfig.layer = 1;
        module = BindModule<CSingleTextCommand>();
        ASSERT_EQ(module.start(520), 1);
    }
    void TearDown() override {
        module.release();
        ResetSingleTextHooks();
        CommandSurfaceTest::TearDown();
        ClearUiRecord();
    }
    int Decide(const B_WORD& p) { return TextCommandTest::Decide(520, p); }
    // Lines of the display list given in window coordinates.
    void ShowLines(const std::vector<std::array<double, 4>>& ends) {
        std::vector<LINE> lines;
        for (const auto& e : ends) {
            const DPT a = B(e[0], e[1]);
            const DPT b = B(e[2], e[3]);
            lines.push_back(Ln(0, a.x, a.y, b.x, b.y));
        }
        pick.Store(lines);
        pick.GetDataFromList();
    }
};

TEST(SingleTextBox, CornersFollowTheWidthsOfTheCharactersAndTheSpacing) {
    H_WRD pen{};
    pen.group = 0;
    pen.layer = 2;
    struct Case {
        const char* what;
        const char* text;
        uint8_t flag;
        double height, width, spacing;
        DPT c2, c3, c4;  // from corner 1 at (10, 20)
    } cases[] = {
        // Two single-byte letters: 2 × 3 + 1 × 1.
        {"two letters", "AB", 0, 4, 3, 1, {17, 20}, {17, 16}, {10, 16}},
        // A letter before a double-byte character counts half a cell.
        {"half cell", "Aあ", 0, 4, 2, 1, {14, 20}, {14, 16}, {10, 16}},
        {"double-byte only", "あい", 0, 4, 2, 0.5, {14.5, 20}, {14.5, 16}, {10, 16}},
        {"one letter", "A", 0, 4, 3, 9, {13, 20}, {13, 16}, {10, 16}},
        // Written downwards the height makes the length; corner 4 is the
        // top-left corner.
        {"vertical", "AB", kTextVertical, 4, 3, 1, {10, 11}, {7, 11}, {7, 20}},
    };
    for (const Case& c : cases) {
        B_WORD p{};
        p.flag = c.flag | kTextFrame;
        p.height = c.height;
        p.width = c.width;
        p.spacing = c.spacing;
        p.colour = 0x123456;
        std::strncpy(p.text, c.text, sizeof p.text - 1);
        S_WORD w;
        ASSERT_TRUE(CSingleTextCommand::BuildRecord(p, pen, DPT{10, 20}, &w)) << c.what;
        EXPECT_POINT_NEAR(w.c1, (DPT{10, 20}), 1e-12);
        EXPECT_POINT_NEAR(w.c2, c.c2, 1e-12);
        EXPECT_POINT_NEAR(w.c3, c.c3, 1e-12);
        EXPECT_POINT_NEAR(w.c4, c.c4, 1e-12);
        EXPECT_EQ(+w.header.flags, c.flag | kTextFrame) << c.what;
        EXPECT_EQ(+w.header.layer, 2) << c.what;
        EXPECT_EQ(+w.header.colour, 0x123456) << c.what;
        EXPECT_EQ(w.angle, 0.0) << c.what;
        EXPECT_STREQ(w.text, c.text) << c.what;
    }
    B_WORD bad{};
    bad.height = std::numeric_limits<double>::quiet_NaN();
    bad.width = 1;
    S_WORD w;
    EXPECT_FALSE(CSingleTextCommand::BuildRecord(bad, pen, DPT{0, 0}, &w));
}

TEST_F(SingleTextTest, EveryClickPlacesOneCopyAsOneUndoStep) {
    EXPECT_EQ(opened, std::vector<int>{520});
    EXPECT_EQ(Guide(), "パラメータを入力し「決定」を押してください。");
    // A click before the dialog was decided asks for it again.
    MoveClick(100, 100);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(Texts(), 0);

    Move(50, 50);
    ASSERT_EQ(Decide(Word("AB", 4, 3, 1)), 1);
    EXPECT_EQ(CSingleTextCommand::Step(), CSingleTextCommand::kStepPlace);
    EXPECT_EQ(Guide(), "位置決めを行ってください。");
    const int steps = CUndoStack::UndoSteps();
    const std::vector<POINT> clicks = {{100, 100}, {250, 180}};
    for (const POINT& c : clicks) {
        Move(c.x - 20, c.y + 5);
        MoveClick(c.x, c.y);
        // The next copy hangs at the cursor at once.
        EXPECT_EQ(+CZemInfo::ms.state, 1);
    }
    ASSERT_EQ(Texts(), 2);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 2);
    for (int32_t i = 0; i < 2; ++i) {
        const S_WORD w = StoredText(i);
        const POINT c = clicks[static_cast<size_t>(i)];
        EXPECT_POINT_NEAR(w.c1, B(c.x, c.y), 1e-9);
        EXPECT_POINT_NEAR(w.c2, (DPT{B(c.x, c.y).x + 7, B(c.x, c.y).y}), 1e-9);
        EXPECT_POINT_NEAR(w.c4, (DPT{B(c.x, c.y).x, B(c.x, c.y).y - 4}), 1e-9);
        EXPECT_STREQ(w.text, "AB");
        EXPECT_NE(+w.header.id, 0);
        EXPECT_EQ(+w.header.layer, 1);
        EXPECT_EQ(+w.header.colour, 0x0000ff);
    }
    // The committed texts are written, character by character.
    int written = 0;
    for (const auto& p : surface.Log()) written += p.kind == CRecordingSurface::Kind::Text && p.text == "A" ? 1 : 0;
    EXPECT_GE(written, 2);

    CUndoStack undo;
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(Texts(), 1);
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(Texts(), 0);
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Texts(), 2);
    }
    EXPECT_POINT_NEAR(StoredText(1).c1, B(250, 180), 1e-9);

    // Esc takes the hanging text off and ends the command.
    Move(300, 200);
    EXPECT_FALSE(surface.XorLeft().empty());
    EXPECT_EQ(module.release(), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(Texts(), 2);
}

TEST_F(SingleTextTest, SizesAreTakenInThePensGroupAndAVerticalTextHangsFromCorner4) {
    GROUP_REC& group = CZemInfo::_tbl->group[1];
    group.scale_x = group.scale_y = 2;
    CPenSpec::hfig.group = 1;
    ASSERT_EQ(Decide(Word("AB", 4, 3, 1, 90, kTextVertical)), 1);
    const B_WORD& p = CSingleTextCommand::Parameters();
    EXPECT_DOUBLE_EQ(p.height, 2);
    EXPECT_DOUBLE_EQ(p.width, 1.5);
    EXPECT_DOUBLE_EQ(p.spacing, 0.5);
    EXPECT_NEAR(p.angle, kPi / 2, 1e-12);
    group.scale_x = group.scale_y = 1;
    CPenSpec::hfig.group = 0;
    ASSERT_EQ(module.start(520), 1);
    ASSERT_EQ(Decide(Word("AB", 4, 3, 1, 0, kTextVertical)), 1);
    MoveClick(200, 100);
    ASSERT_EQ(Texts(), 1);
    const S_WORD w = StoredText(0);
    EXPECT_POINT_NEAR(w.c4, B(200, 100), 1e-9);
    EXPECT_POINT_NEAR(w.c1, (DPT{B(200, 100).x + 3, B(200, 100).y}), 1e-9);
    EXPECT_POINT_NEAR(w.c2, (DPT{B(200, 100).x + 3, B(200, 100).y - 9}), 1e-9);
}

TEST_F(SingleTextTest, AGroupScaleThatDividesIntoNothingFiniteGivesNoText) {
    GROUP_REC& group = CZemInfo::_tbl->group[1];
    CPenSpec::hfig.group = 1;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double scale : {0.0, -0.0, nan, inf, 1e-320}) {
        group.scale_x = scale;
        const int beeps = Beeps();
        Decide(Word("AB", 4, 3, 1));
        EXPECT_EQ(Beeps(), beeps + 1) << scale;
        EXPECT_EQ(CSingleTextCommand::Step(), CSingleTextCommand::kStepParameters) << scale;
        EXPECT_EQ(+CZemInfo::ms.state, 0) << scale;
        MoveClick(100, 100);
    }
    // Sizes and angles that are no numbers are refused too.
    group.scale_x = 1;
    for (const B_WORD& p : {Word("AB", nan, 3), Word("AB", 4, inf), Word("AB", 4, 3, nan), Word("AB", 4, 3, 0, inf)}) {
        const int beeps = Beeps();
        Decide(p);
        EXPECT_EQ(Beeps(), beeps + 1);
        EXPECT_EQ(CSingleTextCommand::Step(), CSingleTextCommand::kStepParameters);
    }
    EXPECT_EQ(Texts(), 0);
    group.scale_x = group.scale_y = 1;
}

TEST_F(SingleTextTest, FixedXKeepsThePickedXAndTurningItOffPlacesAtTheCursor) {
    ASSERT_EQ(Decide(Word("AB", 4, 3, 1)), 1);
    Move(100, 100);
    ASSERT_EQ(module.on_popup(566), 1);
    EXPECT_EQ(CSingleTextCommand::Step(), CSingleTextCommand::kStepReference);
    EXPECT_EQ(Guide(), "基準位置を指定してください。");
    MoveClick(150, 120);  // the fixed point: nothing placed
    EXPECT_EQ(Texts(), 0);
    EXPECT_EQ(CSingleTextCommand::Step(), CSingleTextCommand::kStepPlace);
    for (POINT c : {POINT{300, 80}, POINT{40, 200}}) {
        MoveClick(c.x, c.y);
        EXPECT_POINT_NEAR(StoredText(Texts() - 1).c1, B(150, c.y), 1e-9);
    }
    // Y held instead, then 567 twice turns it off: the step stays 4 and the
    // next click places at the cursor.
    ASSERT_EQ(module.on_popup(567), 1);
    RightClick(10, 10);
    ASSERT_FALSE(menus.empty());
    EXPECT_EQ(menus.back().checked, 567u);
    ASSERT_EQ(module.on_popup(567), 1);
    EXPECT_EQ(CSingleTextCommand::Fix(), 0);
    EXPECT_EQ(CSingleTextCommand::Step(), CSingleTextCommand::kStepReference);
    MoveClick(222, 111);
    ASSERT_EQ(Texts(), 3);
    EXPECT_POINT_NEAR(StoredText(2).c1, B(222, 111), 1e-9);
}

TEST_F(SingleTextTest, TheDirectionFixRunsAlongThePickedLine) {
    ShowLines({{100, 200, 300, 200}});
    ASSERT_EQ(Decide(Word("AB", 4, 3, 1)), 1);
    Move(50, 50);
    ASSERT_EQ(module.on_popup(568), 1);
    MoveClick(400, 20);  // no line there
    EXPECT_EQ(CSingleTextCommand::Step(), CSingleTextCommand::kStepReference);
    EXPECT_EQ(Texts(), 0);
    MoveClick(200, 200);
    EXPECT_EQ(CSingleTextCommand::Step(), CSingleTextCommand::kStepPlace);
    EXPECT_EQ(Texts(), 0);
    // The drag keeps to the line: the text lands on the cursor's foot.
    MoveClick(250, 160);
    ASSERT_EQ(Texts(), 1);
    EXPECT_POINT_NEAR(StoredText(0).c1, B(250, 200), 1e-9);
    // A repaint wipes the hanging text and shows the line picked again;
    // the next move draws afresh and the reset takes every image off.
    Move(260, 150);
    surface.Clear();
    CZemInfo::f_dsp.repainted = 1;
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
    }
    EXPECT_FALSE(surface.Log().empty()) << "the picked line's mark";
    Move(270, 150);
    EXPECT_FALSE(surface.XorLeft().empty());
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CSingleTextCommand::Step(), CSingleTextCommand::kStepParameters);
}

TEST_F(SingleTextTest, ATurnedTextFollowsTheCursorByTheCornerPickedOnIt) {
    SingleTextHooks().ask_angle = [](double* degrees) {
        EXPECT_DOUBLE_EQ(*degrees, 0);
        *degrees = 90;
        return true;
    };
    ASSERT_EQ(Decide(Word("ABCD", 20, 10, 1)), 1);
    Move(200, 150);
    ASSERT_EQ(module.on_popup(562), 1);
    Move(200, 150);
    // Turned a quarter about corner 1 at the cursor, corner 3 (43 along, 20
    // down) lies 20 right of it and 43 up.
    ASSERT_EQ(module.on_popup(565), 1);
    EXPECT_EQ(CSingleTextCommand::Step(), CSingleTextCommand::kStepCopyBase);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(Guide(), "基準点を指定してください");
    // A repaint shows the copy's marks and box again, and the pick finds
    // no drag image left to take off.
    surface.Clear();
    CZemInfo::f_dsp.repainted = 1;
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
    }
    EXPECT_FALSE(surface.Log().empty());
    MoveClick(220, 107);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(CSingleTextCommand::Step(), CSingleTextCommand::kStepPlace);
    MoveClick(300, 100);
    ASSERT_EQ(Texts(), 1);
    const S_WORD w = StoredText(0);
    EXPECT_POINT_NEAR(w.c3, B(300, 100), 1e-6);
    EXPECT_NEAR(w.angle, kPi / 2, 1e-9);
}

TEST_F(SingleTextTest, TheDefaultBasePointIsAPointOfTheTextsBox) {
    SingleTextHooks().ask_base = [](int* cell) {
        *cell = 4;  // the centre
        return true;
    };
    ASSERT_EQ(Decide(Word("AB", 4, 3, 1)), 1);
    Move(100, 100);
    ASSERT_EQ(module.on_popup(564), 1);
    MoveClick(200, 100);
    ASSERT_EQ(Texts(), 1);
    const S_WORD w = StoredText(0);
    EXPECT_POINT_NEAR((DPT{(w.c1.x + w.c3.x) / 2, (w.c1.y + w.c3.y) / 2}), B(200, 100), 1e-9);
    SingleTextHooks().ask_base = [](int* cell) {
        *cell = 8;  // bottom right
        return true;
    };
    ASSERT_EQ(module.on_popup(564), 1);
    MoveClick(300, 50);
    EXPECT_POINT_NEAR(StoredText(1).c3, B(300, 50), 1e-9);
}

TEST_F(SingleTextTest, TheFreehandAngleFollowsTheMouseAboutItsBasePoint) {
    ASSERT_EQ(Decide(Word("AB", 4, 3, 1)), 1);
    Move(200, 150);
    ASSERT_EQ(module.on_popup(563), 1);
    EXPECT_TRUE(CSingleTextCommand::Freehand());
    EXPECT_EQ(CSingleTextCommand::Step(), CSingleTextCommand::kStepReference);
    EXPECT_EQ(Guide(), "マウスを移動し任意の位置で左ボタンを押してください。");
    Move(260, 150);
    EXPECT_NEAR(CSingleTextCommand::Parameters().angle, 0, 1e-12);
    Move(200, 100);  // straight up on the paper
    EXPECT_NEAR(CSingleTextCommand::Parameters().angle, kPi / 2, 1e-12);
    MoveClick(200, 100);
    EXPECT_FALSE(CSingleTextCommand::Freehand());
    EXPECT_EQ(CSingleTextCommand::Step(), CSingleTextCommand::kStepPlace);
    EXPECT_EQ(Texts(), 0) << "the click that fixes the angle places nothing";
    MoveClick(300, 200);
    ASSERT_EQ(Texts(), 1);
    const S_WORD w = StoredText(0);
    EXPECT_POINT_NEAR(w.c1, B(300, 200), 1e-9);
    EXPECT_POINT_NEAR(w.c2, (DPT{B(300, 200).x, B(300, 200).y + 7}), 1e-9);
    Move(310, 210);
    module.release();
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(SingleTextTest, TheMenuItemsWaitForAHangingTextAndCancelKeepsTheParameters) {
    // Nothing hangs yet: the drag items are greyed and refused.
    RightClick(10, 10);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].first_greyed, 562u);
    EXPECT_EQ(menus[0].last_greyed, 568u);
    for (unsigned id = 562; id <= 568; ++id) {
        const int beeps = Beeps();
        EXPECT_EQ(module.on_popup(id), 1) << id;
        EXPECT_EQ(Beeps(), beeps + 1) << id;
    }
    EXPECT_EQ(module.on_popup(569), 1);
    EXPECT_EQ(module.on_popup(570), 1);
    EXPECT_EQ(started, (std::vector<int>{310, 307}));
    EXPECT_EQ(module.on_popup(573), 1);
    EXPECT_EQ(module.on_popup(574), 0);
    EXPECT_EQ(module.on_popup(559), 0);

    ASSERT_EQ(Decide(Word("AB", 4, 3, 1)), 1);
    Move(120, 120);
    RightClick(120, 120);
    EXPECT_GT(menus.back().first_greyed, menus.back().last_greyed) << "nothing greyed while a text hangs";
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(CSingleTextCommand::Step(), CSingleTextCommand::kStepParameters);
    EXPECT_TRUE(surface.XorLeft().empty());
    // The parameters stay: a click only shows the dialog again, no beep.
    const int beeps = Beeps();
    MoveClick(100, 100);
    EXPECT_EQ(Beeps(), beeps);
    EXPECT_EQ(shown.back(), 1);
    EXPECT_STREQ(CSingleTextCommand::Parameters().text, "AB");
    // 560 shows the dialog again; a new start forgets the parameters.
    EXPECT_EQ(module.on_popup(560), 1);
    EXPECT_EQ(opened.back(), 520);
    ASSERT_EQ(module.start(520), 1);
    const double forgotten = CSingleTextCommand::Parameters().height;
    EXPECT_EQ(forgotten, 0);
    MoveClick(100, 100);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(module.start(521), 0);
    EXPECT_EQ(module.on_mouse(WM_LBUTTONUP, 0, 1, 1), 0);
}

// Three placed texts, moved about and shown with their boxes on the way,
// on the raster surface: a plain one, a boxed one turned by 30 degrees and
// a vertical one; only the committed texts stay. The golden image lies in
// tests/golden (its README tells how to make it anew).
TEST_F(SingleTextTest, PlacedTextsMatchTheirGoldenImage) {
    CRasterSurface raster(420, 300);
    SetWindowSurface(kWindow, &raster);
    Move(40, 60);
    ASSERT_EQ(Decide(Word("KORVO 2D", 12, 8, 1)), 1);
    Move(80, 40);
    MoveClick(40, 60);
    ASSERT_EQ(Decide(Word("BOX", 14, 10, 2, 30, kTextFrame)), 1);
    Move(100, 200);
    MoveClick(160, 220);
    ASSERT_EQ(Decide(Word("TATE", 12, 12, 2, 0, kTextVertical)), 1);
    Move(300, 100);
    MoveClick(360, 40);
    ASSERT_EQ(Texts(), 3);
    module.release();
    SetWindowSurface(kWindow, &surface);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(raster.Image(), QStringLiteral(KORVO_COMMAND_GOLDEN_DIR "/single_texts.png")));
}

}  // namespace

}  // namespace single_text_command_test
