// The text centring (533-535) driven through the module's binding on a
// recording surface (rate 1: window = base x + 210, 148.5 - base y): two
// snapped points, the text's box centre moved to their midpoint along the
// window's horizontal, vertical or both, one undo step, elements' texts
// left alone, and the clicks that change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shared/command_shared.h"
#include "text/tests/text_command_fixture.h"
#include "text/text_center_command.h"

namespace text_center_command_test {

namespace {

constexpr HWND kWindow = 0x5e23;

S_WORD Text(const char* name, int32_t id, double x, double y, double w, double h) {
    S_WORD t = Tx(0, x, y, w, h);
    t.header.id = id;
    std::memset(t.text, 0, sizeof t.text);
    std::strcpy(t.text, name);
    return t;
}

class TextCenterTest : public TextStoreTest {
protected:
    TextCenterTest() : TextStoreTest(kWindow, "/home/user/centre.zem") {}

    void SetUp() override {
        TextStoreTest::SetUp();
        ResetTextCenterHooks();
        TextCenterCommandHooks().start_command = [this](int id) { started.push_back(id); };
        CZemInfo::b_snap.end = 1;
        module = BindModule<CTextCenterCommand>();
    }
    void TearDown() override {
        ResetTextCenterHooks();
        CWorkList::data.mode = 0;
        TextStoreTest::TearDown();
        ClearUiRecord();
    }
    // The store holds a vertical line from window (300, 50) to (300, 250),
    // whose ends are the points, and `texts`; the display list shows them.
    void Draw(const std::vector<S_WORD>& texts) {
        const DPT a = B(300, 50), b = B(300, 250);
        pick.Store(std::vector<LINE>{Ln(0, a.x, a.y, b.x, b.y)});
        pick.Store(texts);
        pick.GetDataFromList();
    }
    void Begin(int id) {
        CWorkList::data.mode = 0;
        ASSERT_EQ(module.start(id), 1);
    }
    std::vector<int> started;
};

// With the points on a vertical line: "幅" centres the text on the line
// and keeps its height, "高" moves it only up or down, "中心合わせ" puts its
// centre on the midpoint; each is one undo step that an undo takes back.
TEST_F(TextCenterTest, TheBoxCentreGoesMidwayBetweenThePoints) {
    const DPT mid = B(300, 150);
    struct Case {
        int id;
        bool x_moves, y_moves;
    } cases[] = {
        {CTextCenterCommand::kWidth, true, false},
        {CTextCenterCommand::kHeight, false, true},
        {CTextCenterCommand::kBoth, true, true},
    };
    for (const Case& c : cases) {
        Draw({Text("A", 960, -100, 0, 40, 10)});
        const S_WORD was = StoredTexts()[0];
        const DPT centre{(was.c1.x + was.c3.x) / 2, (was.c1.y + was.c3.y) / 2};
        Begin(c.id);
        EXPECT_EQ(Guide(), "基準点１を指定してください。");
        MoveClick(301, 51);
        ASSERT_EQ(CTextCenterCommand::Step(), CTextCenterCommand::kStepPoint2) << c.id;
        EXPECT_EQ(Guide(), "基準点２を指定してください。");
        MoveClick(299, 249);
        ASSERT_EQ(CTextCenterCommand::Step(), CTextCenterCommand::kStepText) << c.id;
        EXPECT_EQ(Guide(), "文字を指定してください。");
        const int steps = CUndoStack::UndoSteps();
        const DPT inside = command_shared::ToWindow(centre, 0);
        MoveClick(static_cast<int>(inside.x), static_cast<int>(inside.y));
        EXPECT_EQ(CTextCenterCommand::Step(), CTextCenterCommand::kStepPoint1) << c.id;
        EXPECT_TRUE(surface.XorLeft().empty()) << "the marks of the points are gone";
        const std::vector<S_WORD> now = StoredTexts();
        ASSERT_EQ(now.size(), 1u) << c.id;
        const DPT moved{(now[0].c1.x + now[0].c3.x) / 2, (now[0].c1.y + now[0].c3.y) / 2};
        EXPECT_NEAR(moved.x, c.x_moves ? mid.x : centre.x, 1e-9) << c.id;
        EXPECT_NEAR(moved.y, c.y_moves ? mid.y : centre.y, 1e-9) << c.id;
        EXPECT_NEAR(now[0].c2.x - now[0].c1.x, 40, 1e-9) << "the box keeps its size";
        EXPECT_STREQ(now[0].text, "A");
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << c.id;
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        ASSERT_EQ(StoredTexts().size(), 1u);
        EXPECT_NEAR(StoredTexts()[0].c1.x, was.c1.x, 1e-9) << c.id;
        EXPECT_NEAR(StoredTexts()[0].c1.y, was.c1.y, 1e-9) << c.id;
    }
}

// A text already centred is committed as it is, one undo step all the same.
TEST_F(TextCenterTest, ATextAlreadyCentredStaysInPlace) {
    const DPT mid = B(300, 150);
    Draw({Text("B", 961, mid.x - 20, mid.y - 5, 40, 10)});
    Begin(CTextCenterCommand::kBoth);
    MoveClick(300, 50);
    MoveClick(300, 250);
    const int steps = CUndoStack::UndoSteps();
    MoveClick(300, 150);
    ASSERT_EQ(StoredTexts().size(), 1u);
    EXPECT_NEAR(StoredTexts()[0].c1.x, mid.x - 20, 1e-9);
    EXPECT_NEAR(StoredTexts()[0].c1.y, mid.y + 5, 1e-9);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
}

// Clicks that snap to nothing, a click that hits no text, a text of an
// element: nothing changes.
TEST_F(TextCenterTest, ClicksThatFindNothingChangeNothing) {
    const std::vector<S_WORD> own = {Text("own", 962, -100, 0, 40, 10)};
    Draw(own);
    S_WORD dimension = Text("dim", 963, -100, -50, 40, 10);
    dimension.header.kind = 18;
    pick.Show(std::vector<S_WORD>{Shown(own[0]), Shown(dimension)});
    Begin(CTextCenterCommand::kBoth);
    MoveClick(150, 20);
    EXPECT_EQ(CTextCenterCommand::Step(), CTextCenterCommand::kStepPoint1) << "nothing to snap to";
    MoveClick(300, 50);
    MoveClick(300, 250);
    ASSERT_EQ(CTextCenterCommand::Step(), CTextCenterCommand::kStepText);
    const int steps = CUndoStack::UndoSteps();
    MoveClick(20, 20);
    EXPECT_EQ(CTextCenterCommand::Step(), CTextCenterCommand::kStepText) << "no text there";
    const DPT on_dimension = command_shared::ToWindow(DPT{-80, -45}, 0);
    MoveClick(static_cast<int>(on_dimension.x), static_cast<int>(on_dimension.y));
    EXPECT_EQ(CTextCenterCommand::Step(), CTextCenterCommand::kStepText) << "an element's text is not picked";
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    ASSERT_EQ(StoredTexts().size(), 1u);
    // The right button cancels to the first point, the marks taken off.
    EXPECT_FALSE(surface.XorLeft().empty());
    module.on_mouse(WM_RBUTTONDOWN, 0, 10, 10);
    EXPECT_EQ(CTextCenterCommand::Step(), CTextCenterCommand::kStepPoint1);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(module.on_popup(562), 1);
    EXPECT_EQ(started, (std::vector<int>{310, 307}));
    EXPECT_EQ(module.on_popup(565), 0);
}

// Reference points snapped in different coordinate groups are both read in
// the group of the second point.
TEST_F(TextCenterTest, BothPointsAreReadInTheGroupOfTheSecond) {
    const DPT a = B(300, 50);
    const DPT b = B(300, 250);
    pick.Store(std::vector<LINE>{Ln(0, a.x, a.y, a.x + 10, a.y), Ln(1, b.x, b.y, b.x + 10, b.y)});
    pick.Store(std::vector<S_WORD>{});
    pick.GetDataFromList();
    Begin(CTextCenterCommand::kBoth);
    MoveClick(300, 50);
    EXPECT_EQ(+CTextCenterCommand::Points().header.group, 0);
    MoveClick(300, 250);
    ASSERT_EQ(CTextCenterCommand::Step(), CTextCenterCommand::kStepText);
    const LINE points = CTextCenterCommand::Points();
    EXPECT_EQ(+points.header.group, 1) << "the group of the point snapped last";
    EXPECT_NEAR(points.x1, a.x, 1e-9);
    EXPECT_NEAR(points.y2, b.y, 1e-9);
}

}  // namespace

}  // namespace text_center_command_test
