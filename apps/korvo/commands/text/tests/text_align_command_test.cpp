// The text alignment (525-530) driven through the module's binding on a
// recording surface (rate 1: window = base x + 210, 148.5 - base y): the
// base point from a text or a free click, the side of each text brought to
// it, vertical texts, Shift for texts wholly inside, the texts of elements
// left alone, the menu's switch, the range without texts, and one undo
// step per alignment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "text/tests/text_command_fixture.h"
#include "text/text_align_command.h"

namespace text_align_command_test {

namespace {

constexpr HWND kWindow = 0x5e22;

// A text of group 0 named `name` whose box spans base x from `x` to `x +
// w` and y from `y` to `y + h` (corner 1 top left), or written downwards
// from its top-left corner (x, y + h) when `vertical`.
S_WORD Text(const char* name, int32_t id, double x, double y, double w, double h, bool vertical = false) {
    S_WORD t = Tx(0, x, y, w, h);
    t.header.id = id;
    t.header.colour = 0x00ff00;
    std::memset(t.text, 0, sizeof t.text);
    std::strcpy(t.text, name);
    if (vertical) {
        // Written downwards: corner 2 below corner 1, corner 3 to its left.
        t.c1 = DPT{x + w, y + h};
        t.c2 = DPT{x + w, y};
        t.c3 = DPT{x, y};
        t.c4 = DPT{x, y + h};
        t.header.flags = kTextVertical;
    }
    return t;
}

// `t` turned by `angle` about its corner 1.
S_WORD Turned(S_WORD t, double angle) {
    const DPT c = t.c1;
    for (DPT* p : {&t.c2, &t.c3, &t.c4}) {
        const double dx = p->x - c.x, dy = p->y - c.y;
        *p = DPT{c.x + dx * std::cos(angle) - dy * std::sin(angle), c.y + dx * std::sin(angle) + dy * std::cos(angle)};
    }
    t.angle = angle;
    return t;
}

class TextAlignTest : public TextStoreTest {
protected:
    TextAlignTest() : TextStoreTest(kWindow, "/home/user/align.zem") {}

    void SetUp() override {
        TextStoreTest::SetUp();
        ResetTextAlignHooks();
        TextAlignMenuHooks().popup = [this](int, int, unsigned checked) {
            menus.push_back(checked);
            return 1;
        };
        TextAlignMenuHooks().start_command = [this](int id) { started.push_back(id); };
        module = BindModule<CTextAlignCommand>();
    }
    void TearDown() override {
        ResetTextAlignHooks();
        CWorkList::data.mode = 0;
        TextStoreTest::TearDown();
        ClearUiRecord();
    }
    // The store holds `texts`, the display list shows them.
    void Draw(const std::vector<S_WORD>& texts) {
        pick.Store(texts);
        pick.GetDataFromList();
    }
    void Begin(int id) {
        CWorkList::data.mode = 0;
        ASSERT_EQ(module.start(id), 1);
    }
    // A range from window (x1, y1) to (x2, y2), closed with `flags`.
    void Range(int x1, int y1, int x2, int y2, unsigned flags = 0) {
        Click(x1, y1);
        Move(x2, y2);
        module.on_mouse(WM_LBUTTONDOWN, flags, x2, y2);
    }
    // The store's texts by name.
    std::vector<S_WORD> Stored() {
        std::vector<S_WORD> out = StoredTexts();
        std::sort(out.begin(), out.end(), [](const S_WORD& a, const S_WORD& b) { return std::strcmp(a.text, b.text) < 0; });
        return out;
    }
    std::vector<unsigned> menus;
    std::vector<int> started;
};

// Three texts of different lengths under "右基準" with the base point taken
// from a fourth: each ends where the fourth ends; none moves in y.
TEST_F(TextAlignTest, RightSidesMeetTheRightSideOfAReferenceText) {
    Draw({Text("0ref", 900, 0, 50, 40, 5), Text("1", 901, -60, 20, 20, 5), Text("2", 902, -30, 0, 35, 5),
          Text("3", 903, -100, -20, 10, 5)});
    Begin(CTextAlignCommand::kRight);
    EXPECT_EQ(Guide(), "左ボタンで基準点を指定してください。");
    Move(230, 96);
    Click(230, 96);  // inside the reference text
    ASSERT_EQ(CTextAlignCommand::Step(), CTextAlignCommand::kStepRange);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
    EXPECT_NEAR(CTextAlignCommand::BasePoint().x, 40, 1e-9);
    EXPECT_NEAR(CTextAlignCommand::BasePoint().y, 55, 1e-9);
    const std::vector<S_WORD> before = Stored();
    const int steps = CUndoStack::UndoSteps();
    Range(40, 60, 320, 200);
    EXPECT_EQ(CTextAlignCommand::Step(), CTextAlignCommand::kStepBase);
    EXPECT_TRUE(surface.XorLeft().empty()) << "neither band nor mark stays";
    const std::vector<S_WORD> after = Stored();
    ASSERT_EQ(after.size(), 4u) << "each text once";
    for (size_t k = 0; k < after.size(); ++k) {
        EXPECT_NEAR(after[k].c2.x, 40, 1e-9) << after[k].text;
        EXPECT_NEAR(after[k].c1.y, before[k].c1.y, 1e-12) << after[k].text;
        EXPECT_NEAR(after[k].c2.x - after[k].c1.x, before[k].c2.x - before[k].c1.x, 1e-9) << "not stretched";
        EXPECT_STREQ(after[k].text, before[k].text);
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << "one undo step";
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    const std::vector<S_WORD> undone = Stored();
    ASSERT_EQ(undone.size(), 4u);
    for (size_t k = 0; k < undone.size(); ++k) EXPECT_NEAR(undone[k].c1.x, before[k].c1.x, 1e-9) << undone[k].text;
    ASSERT_EQ(undo.Redo(), 1);
    for (const S_WORD& t : Stored()) EXPECT_NEAR(t.c2.x, 40, 1e-9) << t.text;
}

// A free click is the base point; each alignment brings its own side of a
// text to it, and of a vertical text the x of its base line for the left
// and the right alike.
TEST_F(TextAlignTest, EachAlignmentBringsItsSideToTheBasePoint) {
    const DPT at = B(350, 250);  // nothing to snap to there
    struct Case {
        int id;
        bool vertical;
        double (*side)(const S_WORD&);
        double want;
    } cases[] = {
        {CTextAlignCommand::kLeft, false, [](const S_WORD& t) { return t.c1.x; }, at.x},
        {CTextAlignCommand::kColumnMiddle, false, [](const S_WORD& t) { return (t.c1.x + t.c2.x) / 2; }, at.x},
        {CTextAlignCommand::kRight, false, [](const S_WORD& t) { return t.c2.x; }, at.x},
        {CTextAlignCommand::kTop, false, [](const S_WORD& t) { return t.c1.y; }, at.y},
        {CTextAlignCommand::kRowMiddle, false, [](const S_WORD& t) { return (t.c1.y + t.c3.y) / 2; }, at.y},
        {CTextAlignCommand::kBottom, false, [](const S_WORD& t) { return t.c3.y; }, at.y},
        {CTextAlignCommand::kLeft, true, [](const S_WORD& t) { return t.c1.x; }, at.x},
        {CTextAlignCommand::kRight, true, [](const S_WORD& t) { return t.c1.x; }, at.x},
    };
    for (const Case& c : cases) {
        Draw({Text("A", 910, -50, 0, 30, 6, c.vertical)});
        const S_WORD was = Stored()[0];
        Begin(c.id);
        Click(350, 250);
        ASSERT_EQ(CTextAlignCommand::Step(), CTextAlignCommand::kStepRange) << c.id;
        Range(120, 100, 220, 170);
        const std::vector<S_WORD> now = Stored();
        ASSERT_EQ(now.size(), 1u) << c.id;
        EXPECT_NEAR(c.side(now[0]), c.want, 1e-9) << c.id << (c.vertical ? " vertical" : "");
        const bool columns = c.id <= CTextAlignCommand::kRight;
        EXPECT_NEAR(columns ? now[0].c1.y : now[0].c1.x, columns ? was.c1.y : was.c1.x, 1e-12) << c.id;
        if (!c.vertical) {
            EXPECT_EQ(double{now[0].height}, double{was.height}) << c.id;
        }
    }
}

// Shift (or the middle button) at the closing click takes only the texts
// wholly inside; a range without texts keeps the base point.
TEST_F(TextAlignTest, ShiftTakesOnlyTheTextsWhollyInside) {
    Draw({Text("in", 920, -50, 0, 30, 6), Text("across", 921, -20, -40, 60, 6)});
    Begin(CTextAlignCommand::kLeft);
    Click(350, 250);
    const std::vector<S_WORD> before = Stored();
    const int steps = CUndoStack::UndoSteps();
    Range(0, 0, 5, 5);  // holds nothing
    EXPECT_EQ(CTextAlignCommand::Step(), CTextAlignCommand::kStepRange);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps) << "nothing changed, nothing recorded";
    Range(150, 130, 225, 200, 4);
    const std::vector<S_WORD> after = Stored();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NEAR(after[0].c1.x, before[0].c1.x, 1e-12) << "the text across the border stays";
    EXPECT_NEAR(after[1].c1.x, B(350, 250).x, 1e-9) << "the text inside moves";
}

// A text of an element shown in the range is neither moved nor copied into
// the store: it goes with its element.
// A turned text is moved by its corners as they stand, not turned back.
TEST_F(TextAlignTest, ATurnedTextKeepsItsAngle) {
    Draw({Turned(Text("T", 915, -50, 0, 30, 6), 0.5)});
    const S_WORD was = Stored()[0];
    Begin(CTextAlignCommand::kRight);
    Click(350, 250);
    Range(120, 60, 230, 170);
    const std::vector<S_WORD> now = Stored();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NEAR(now[0].c2.x, B(350, 250).x, 1e-9);
    EXPECT_NEAR(double{now[0].angle}, double{was.angle}, 1e-9);
    EXPECT_NEAR(now[0].c3.x - now[0].c1.x, was.c3.x - was.c1.x, 1e-9) << "the box shifted whole";
    EXPECT_NEAR(now[0].c3.y, was.c3.y, 1e-9);
}

TEST_F(TextAlignTest, AnElementsTextIsLeftToItsElement) {
    const std::vector<S_WORD> own = {Text("own", 930, -50, 0, 30, 6)};
    pick.Store(own);
    S_WORD dimension = Text("dim", 931, -50, -20, 30, 6);
    dimension.header.kind = 18;
    std::vector<S_WORD> shown = {Shown(own[0]), Shown(dimension)};
    pick.Show(shown);
    Begin(CTextAlignCommand::kLeft);
    Click(350, 250);
    Range(120, 100, 220, 190);
    const std::vector<S_WORD> after = Stored();
    ASSERT_EQ(after.size(), 1u) << "no copy of the dimension's text";
    EXPECT_STREQ(after[0].text, "own");
    EXPECT_NEAR(after[0].c1.x, B(350, 250).x, 1e-9);
}

TEST_F(TextAlignTest, TheMenuSwitchesTheAlignmentAndTheRightButtonStepsBack) {
    Draw({Text("A", 940, -50, 0, 30, 6)});
    Begin(CTextAlignCommand::kLeft);
    module.on_mouse(WM_RBUTTONDOWN, 0, 10, 10);
    EXPECT_EQ(menus, std::vector<unsigned>{561}) << "the alignment in force checked";
    EXPECT_EQ(module.on_popup(566), 1);
    EXPECT_EQ(CTextAlignCommand::Alignment(), CTextAlignCommand::kBottom);
    EXPECT_EQ(module.on_popup(567), 1);
    EXPECT_EQ(module.on_popup(568), 1);
    EXPECT_EQ(started, (std::vector<int>{310, 307}));
    EXPECT_EQ(module.on_popup(571), 0);
    Click(350, 250);
    const std::vector<CRecordingSurface::Primitive> marked = surface.XorLeft();
    EXPECT_FALSE(marked.empty()) << "the base point is marked";
    Click(120, 100);
    ASSERT_EQ(CTextAlignCommand::Step(), CTextAlignCommand::kStepSpanning);
    Move(200, 200);
    // While the range is spanned the right button drops only the range.
    module.on_mouse(WM_RBUTTONDOWN, 0, 200, 200);
    EXPECT_EQ(CTextAlignCommand::Step(), CTextAlignCommand::kStepRange);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(surface.XorLeft().size(), marked.size()) << "the band is gone, the mark stays";
    EXPECT_EQ(menus.size(), 1u);
    EXPECT_EQ(module.on_popup(560), 1);
    EXPECT_EQ(CTextAlignCommand::Step(), CTextAlignCommand::kStepBase);
    EXPECT_TRUE(surface.XorLeft().empty()) << "the mark is gone";
    // A menu that cannot be shown resets the command.
    TextAlignMenuHooks().popup = [](int, int, unsigned) { return 0; };
    Click(350, 250);
    module.on_mouse(WM_RBUTTONDOWN, 0, 10, 10);
    EXPECT_EQ(CTextAlignCommand::Step(), CTextAlignCommand::kStepBase);
    // The id in force started again only cancels.
    CWorkList::data.mode = CTextAlignCommand::kBottom;
    EXPECT_EQ(module.start(CTextAlignCommand::kBottom), 0);
    EXPECT_EQ(module.start(524), 0);
}

// A base point in a group whose scale converts nothing is refused.
TEST_F(TextAlignTest, AGroupScaleOfZeroGivesNoBasePoint) {
    Draw({Text("A", 950, -50, 0, 30, 6)});
    Begin(CTextAlignCommand::kLeft);
    CPenSpec::hfig.group = 1;
    GROUP_REC& group = CZemInfo::_tbl->group[1];
    const double kept = group.scale_x;
    group.scale_x = 0;
    Click(350, 250);
    group.scale_x = kept;
    EXPECT_EQ(CTextAlignCommand::Step(), CTextAlignCommand::kStepBase);
    EXPECT_EQ(Beeps(), 1);
}

}  // namespace

}  // namespace text_align_command_test
