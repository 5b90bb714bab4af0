// Single lines and arcs inside a wall: remove, replace, add.
#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/draw.h"
#include "listcommon/window_surface.h"
#include "geomkit/texts.h"
#include "platform/dc.h"
#include "wall_fixture.h"

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

namespace {

// Wall 0 is straight and wall 1 has arcs, so each test can try a figure on a wall of its own kind
// and on the other.
class WallEditTest : public WallTest {
protected:
    // A straight wall with five lines whose ids are 1000..1004 (tick 1000).
    void SetUp() override {
        WallTest::SetUp();
        // Ids start from the tick but never go back below ones already handed out, so without the
        // reset earlier tests could push them past 1000.
        ResetIdsForTesting();
        ScopedTickCount tick(1000);
        WALL w{};
        w.line_count = 5;
        // Line k is upright at x = k, from (k, 0) to (k, 1). No two are equal, which matters to
        // the tests of Add.
        for (int k = 0; k < 5; ++k) w.lines[k] = MakeLine(0, k, 0, k, 1);
        ASSERT_EQ(walls.MakeWall(&w), 1);
        AddArc();
    }
    // These look the wall up afresh and give a reference into the live list, so they show every
    // edit. Tests that need the earlier state take a copy.
    const WALL& Straight() { return CWallList::data[0]; }
    const WALL& Arc() { return CWallList::data[1]; }
    int32_t LineId(int k) { return Straight().lines[k].header.id; }
};

TEST_F(WallEditTest, RemoveTakesTheLineWithTheGivenIdAndErasesIt) {
    listcommon::testing::ScopedWindowSurface window(4712);
    CRecordingSurface& surface = window.surface;

    LINE unknown = MakeLine(0, 0, 0, 1, 1);
    unknown.header.id = 999;
    const WALL before = Straight();
    // An id that is not found still gives 1; 0 is kept for a bad wall index.
    EXPECT_EQ(walls.Remove(0, &unknown), 1);
    EXPECT_EQ(std::memcmp(&before, &Straight(), sizeof(WALL)), 0);
    EXPECT_TRUE(surface.Log().empty()) << "nothing matched, nothing erased";

    // A copy, because the removal puts another line into this slot. The ids go from 1000, 1001,
    // 1002, 1003, 1004 to 1000, 1004, 1002, 1003.
    LINE given = Straight().lines[1];
    EXPECT_EQ(walls.Remove(0, &given), 1);
    EXPECT_EQ(int32_t{Straight().line_count}, 4);
    EXPECT_EQ(LineId(1), 1004) << "the last line takes the slot";
    ASSERT_EQ(surface.Log().size(), 1u);
    // Erasing is drawing the figure once more in the background colour, hence exactly one log
    // entry.
    EXPECT_EQ(surface.Log()[0].colour, CDraw::BkColor);

    CIRL arc = Arc().circles[3];
    EXPECT_EQ(walls.Remove(1, &arc), 1);
    EXPECT_EQ(int32_t{Arc().circle_count}, 3);
    EXPECT_EQ(walls.Remove(2, &given), 0) << "bad index";
    EXPECT_EQ(walls.Remove(-1, &arc), 0);
}

TEST_F(WallEditTest, RemovingTheOnlyLineLeavesNone) {
    WALL w{};
    w.line_count = 1;
    w.lines[0] = MakeLine(0, 0, 0, 5, 5);
    // SetUp made walls 0 and 1, so this one has index 2. Its only line is also its last, so there
    // is none to move into the slot.
    ASSERT_EQ(walls.MakeWall(&w), 1);
    LINE only = CWallList::data[2].lines[0];
    EXPECT_EQ(walls.Remove(2, &only), 1);
    EXPECT_EQ(int32_t{CWallList::data[2].line_count}, 0);
}

TEST_F(WallEditTest, ReplacingALineByThreeAppendsThemBehindTheMovedLastLine) {
    std::vector<LINE> news = {MakeLine(0, 10, 20, 30, 40), MakeLine(0, 50, 50, 50, 50),
                              MakeLine(0, 100, 100, 100, 101)};
    // Read before the edit, since slot 2 holds another line afterwards. The new lines must inherit
    // this flag.
    const uint8_t flag = Straight().lines[2].header.flag;
    ASSERT_EQ(walls.Modify(0, 1002, news.data(), 3), 1);
    ASSERT_EQ(int32_t{Straight().line_count}, 7);
    EXPECT_EQ(LineId(2), 1004);
    // A new id is the old id plus half the sum of the four coordinates, put through cutup, plus
    // the line's place in the array. The first gives 1002 + 50 + 0 = 1052 and the second 1002 +
    // 100 + 1 = 1103.
    const int32_t sums[3] = {cutup(100 / 2.0), cutup(200 / 2.0), cutup(401 / 2.0)};
    for (int j = 0; j < 3; ++j) {
        // One of five lines goes and the last fills its slot, so four remain and the new ones
        // start at index 4.
        const LINE& stored = Straight().lines[4 + j];
        EXPECT_EQ(int32_t{stored.header.id}, 1002 + sums[j] + j) << j;
        EXPECT_EQ(stored.header.flag, flag);
        EXPECT_EQ(int32_t{news[j].header.id}, int32_t{stored.header.id}) << "the caller's lines too";
    }
    EXPECT_DOUBLE_EQ(Straight().lines[6].length, 1);
    EXPECT_DOUBLE_EQ(Straight().lines[5].length, 0);
    EXPECT_DOUBLE_EQ(Straight().lines[4].angle, std::atan2(20.0, 20.0));
}

TEST_F(WallEditTest, DerivedIdsThatWereHandedOutAlreadyMoveOn) {
    // All coordinates are 0, so the derived id is 1003 + 0 + 0 = 1003, which is taken. The
    // replacement has to go beyond every id given out so far, those of the arc wall included.
    LINE again = MakeLine(0, 0, 0, 0, 0);  // proposes the old id itself
    ASSERT_EQ(walls.Modify(0, 1003, &again, 1), 1);
    EXPECT_GT(int32_t{again.header.id}, 1004);
    EXPECT_GT(int32_t{again.header.id}, int32_t{Arc().circles[3].header.id});
}

TEST_F(WallEditTest, ReplacementsThatCannotBeMadeChangeNothing) {
    // 5 - 1 + 97 = 101 lines, one more than a wall can hold; 96 of them make exactly 100.
    std::vector<LINE> many(97, MakeLine(0, 0, 0, 1, 0));
    std::vector<CIRL> arcs(2, MakeCircle(0, 0, 0, 3, 0, 1));
    const WALL before = Straight();
    // The unknown id is the one case that answers 1, as in Remove. The lambdas let a single table
    // call both the line and the arc overload.
    const struct {
        const char* name;
        int result;
        int (*call)(WallProbe&, LINE*, CIRL*);
    } cases[] = {
        {"negative n", 0, [](WallProbe& w, LINE* l, CIRL*) { return w.Modify(0, 1001, l, -1); }},
        {"bad index", 0, [](WallProbe& w, LINE* l, CIRL*) { return w.Modify(5, 1001, l, 1); }},
        {"no such id", 1, [](WallProbe& w, LINE* l, CIRL*) { return w.Modify(0, 4242, l, 1); }},
        {"101 lines", 0, [](WallProbe& w, LINE* l, CIRL*) { return w.Modify(0, 1001, l, 97); }},
        {"arcs of a straight wall", 0, [](WallProbe& w, LINE*, CIRL* c) { return w.Modify(0, 1000, c, 2); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(walls, many.data(), arcs.data()), c.result) << c.name;
        EXPECT_EQ(std::memcmp(&before, &Straight(), sizeof(WALL)), 0) << c.name;
    }
    // Comes last because it does change the wall.
    EXPECT_EQ(walls.Modify(0, 1001, many.data(), 96), 1) << "exactly 100 fit";
    EXPECT_EQ(int32_t{Straight().line_count}, 100);
}

TEST_F(WallEditTest, ReplacingWithNoLinesRemovesWithoutErasing) {
    // The cast picks the line overload, as a bare nullptr would fit the arc one too. With n = 0 no
    // line is needed.
    ASSERT_EQ(walls.Modify(0, 1000, static_cast<LINE*>(nullptr), 0), 1);
    EXPECT_EQ(int32_t{Straight().line_count}, 4);
    EXPECT_EQ(LineId(0), 1004);
}

TEST_F(WallEditTest, ReplacingAnArcDerivesIdsFromItsPoints) {
    // Id and flag are saved first, because the last arc moves into slot 1.
    const int32_t oldId = Arc().circles[1].header.id;
    const uint8_t flag = Arc().circles[1].header.flag;
    CIRL half = MakeCircle(0, 100, 100, 2, 0, 3.1415926535898);  // S (102,100), E (98,100), M (100,102)
    ASSERT_EQ(walls.Modify(1, oldId, &half, 1), 1);
    EXPECT_EQ(int32_t{Arc().circle_count}, 4);
    const CIRL& stored = Arc().circles[3];
    // The sum takes start, end, centre and middle point: 202 + 198 + 200 + 202 = 802, half of
    // which is 401.
    EXPECT_EQ(int32_t{stored.header.id}, oldId + cutup((102 + 100 + 98 + 100 + 100 + 100 + 100 + 102) / 2.0));
    EXPECT_EQ(stored.header.flag, flag);
}

TEST_F(WallEditTest, AddStoresNewFiguresOfTheWallsKindOnly) {
    LINE swapped = MakeLine(0, 0, 1, 0, 0);  // line 0 runs from (0, 0) to (0, 1)
    LINE fresh = MakeLine(3, 50, 50, 60, 60);
    fresh.header.id = 77;
    CIRL ring = MakeCircle(0, 40, 40, 1);
    CIRL sameArc = Arc().circles[0];
    // The refused cases come first and the two that succeed last. The fresh line is thus still
    // unknown when the arc wall turns it down, which leaves the wall's kind as the reason.
    const struct {
        const char* name;
        int result;
        int (*call)(WallProbe&, LINE*, CIRL*);
        LINE* line;
        CIRL* circle;
    } cases[] = {
        {"a line the wall has, ends swapped", 0, [](WallProbe& w, LINE* l, CIRL*) { return w.Add(0, l); }, &swapped, nullptr},
        {"a line to an arc wall", 0, [](WallProbe& w, LINE* l, CIRL*) { return w.Add(1, l); }, &fresh, nullptr},
        {"a circle to a straight wall", 0, [](WallProbe& w, LINE*, CIRL* c) { return w.Add(0, c); }, nullptr, &ring},
        {"an arc the wall has", 0, [](WallProbe& w, LINE*, CIRL* c) { return w.Add(1, c); }, nullptr, &sameArc},
        {"bad index", 0, [](WallProbe& w, LINE* l, CIRL*) { return w.Add(2, l); }, &fresh, nullptr},
        {"a new line", 1, [](WallProbe& w, LINE* l, CIRL*) { return w.Add(0, l); }, &fresh, nullptr},
        {"a new arc", 1, [](WallProbe& w, LINE*, CIRL* c) { return w.Add(1, c); }, nullptr, &ring},
    };
    for (const auto& c : cases) EXPECT_EQ(c.call(walls, c.line, c.circle), c.result) << c.name;
    ASSERT_EQ(int32_t{Straight().line_count}, 6);
    // Unlike Modify, Add leaves the figure as it is, so the id 77 set above is kept.
    EXPECT_EQ(std::memcmp(&Straight().lines[5], &fresh, sizeof fresh), 0) << "stored as given";
    EXPECT_EQ(int32_t{Arc().circle_count}, 5);

    std::vector<LINE> fill(94);
    for (int k = 0; k < 94; ++k) fill[k] = MakeLine(0, 100 + k, 0, 100 + k, 1);
    // Replaces the line with id 77: 6 - 1 + 94 = 99 lines, one short of full.
    ASSERT_EQ(walls.Modify(0, int32_t{fresh.header.id}, fill.data(), 95 - 1), 1);
    ASSERT_EQ(int32_t{Straight().line_count}, 99);
    LINE last = MakeLine(0, -50, 0, -50, 1);
    EXPECT_EQ(walls.Add(0, &last), 1);
    // Differs from every line in the wall, so only the lack of room can refuse it.
    LINE more = MakeLine(0, -60, 0, -60, 1);
    EXPECT_EQ(walls.Add(0, &more), 0) << "a full wall";
    EXPECT_EQ(int32_t{Straight().line_count}, 100);
}

}  // namespace

namespace {

// A wall given back figures as an undo step recorded them keeps each
// figure's outline (body or finish) wherever the pieces of a cut wall lie,
// and only gets new ids.
TEST_F(WallEditTest, RestoredFiguresKeepTheOutlineTheyBelongTo) {
    WALL recorded = Straight();
    const uint8_t body = recorded.lines[0].header.flag;
    ASSERT_NE(body, 0);
    // Takes whichever of 8 and 40 the wall did not give its lines, so flags worked out anew
    // instead of restored would show.
    const uint8_t finish = static_cast<uint8_t>(body == 8 ? 40 : 8);
    for (int k = 0; k < 5; ++k) recorded.lines[k].header.flag = k % 2 == 0 ? finish : body;
    const int32_t old_id = recorded.lines[0].header.id;
    ASSERT_EQ(walls.RestoreFigures(0, recorded), 1);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(int{Straight().lines[k].header.flag}, k % 2 == 0 ? int{finish} : int{body}) << k;
    }
    // The record carried the old id, so a plain copy of the figures would fail here.
    EXPECT_NE(LineId(0), old_id);
}

}  // namespace
