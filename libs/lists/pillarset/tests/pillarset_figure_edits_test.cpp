// Single figures inside a pillar: the centre mark, lines of a rectangular
// pillar, circles of a circular one.
#include "draw/draw.h"
#include "listcommon/window_surface.h"
#include "listcommon/store.h"
#include "pillar_fixture.h"
#include "platform/dc.h"
#include "platform/ids.h"

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

namespace {

// The id base of the next append, as a walk over the held pillars gives it.
int32_t WalkedBase() {
    // The sum starts from the tick count, so it only matches an append that sees the same tick.
    int32_t base = static_cast<int32_t>(GetTickCount());
    // Only slot 0 of the lines and of the circles counts for each pillar, so an edit changes the
    // base only when it changes a first slot.
    for (int32_t r = 0; r < CPillarList::No; ++r)
        base = listcommon::WrapAdd(base, listcommon::SeedOfFirstSlots(CPillarList::data[r].lines[0],
                                                                      CPillarList::data[r].circles[0]));
    return base;
}

class PillarEditTest : public PillarTest {
protected:
    // The order fixes the indices: Square() relies on the rectangular pillar being 0 and Round()
    // on the circular one being 1.
    void SetUp() override {
        PillarTest::SetUp();
        ASSERT_EQ(MakeRectangular("木造化粧材"), 1);  // eight lines and a centre mark
        ASSERT_EQ(MakeCircular("SRC"), 1);
    }
    // Gives a reference into the list, so it shows every later edit; a test that needs the earlier
    // state has to copy the record first.
    PILLAR& Square() { return CPillarList::data[0]; }
    PILLAR& Round() { return CPillarList::data[1]; }
};

TEST_F(PillarEditTest, RemovingTheCentreMarkOnlyStopsShowingIt) {
    listcommon::testing::ScopedWindowSurface window(4713);
    CRecordingSurface& surface = window.surface;
    ASSERT_GT(Square().point_flag, 0);
    const PILLAR before = Square();

    PTDT other = Square().point;
    // An id that does not match is no error: Remove answers 1, changes nothing and draws nothing.
    other.header.id += 1;
    EXPECT_EQ(list.Remove(0, &other), 1);
    EXPECT_GT(Square().point_flag, 0) << "another id leaves the mark";
    EXPECT_TRUE(surface.Log().empty());

    PTDT mark = Square().point;
    // The changed colour is in the copy only. The mark is still found by its id, and the drawing
    // below uses the background colour, not this green.
    mark.header.colour = 0x00ff00;
    EXPECT_EQ(list.Remove(0, &mark), 1);
    EXPECT_EQ(int32_t{Square().point_flag}, 0);
    // Removal clears point_flag and leaves every byte of the mark itself in place.
    EXPECT_EQ(std::memcmp(&Square().point, &before.point, sizeof(PTDT)), 0) << "nothing moves";
    EXPECT_EQ(int32_t{Square().line_count}, 8);
    EXPECT_FALSE(surface.Log().empty());
    for (const auto& p : surface.Log()) EXPECT_EQ(p.colour, CDraw::BkColor);

    // Pillars 0 and 1 are held, so index 2 is out of range, and this is what gives 0.
    EXPECT_EQ(list.Remove(2, &mark), 0);
}

TEST_F(PillarEditTest, EditsTakeOnlyTheFiguresOfThePillarsKind) {
    LINE line = MakeLine(1, 500, 500, 600, 600);
    CIRL circle = MakeCircle(1, 700, 700, 3);
    // Both ids are taken before any case runs, because the replacing cases move figures to other
    // slots.
    const int32_t squareLine = Square().lines[1].header.id;
    const int32_t roundCircle = Round().circles[0].header.id;
    const struct {
        const char* name;
        int result;
        int (*call)(PillarList&, LINE*, CIRL*, int32_t, int32_t);
    } cases[] = {
        {"lines of a circular pillar", 0,
         [](PillarList& l, LINE* x, CIRL*, int32_t, int32_t) { return l.Modify(1, 1, x, 1); }},
        {"circles of a rectangular one", 0,
         [](PillarList& l, LINE*, CIRL* c, int32_t, int32_t) { return l.Modify(0, 1, c, 1); }},
        {"a line to a circular pillar", 0, [](PillarList& l, LINE* x, CIRL*, int32_t, int32_t) { return l.Add(1, x); }},
        {"a circle to a rectangular one", 0,
         [](PillarList& l, LINE*, CIRL* c, int32_t, int32_t) { return l.Add(0, c); }},
        {"negative n", 0,
         [](PillarList& l, LINE* x, CIRL*, int32_t id, int32_t) { return l.Modify(0, id, x, -1); }},
        {"a line replaced", 1, [](PillarList& l, LINE* x, CIRL*, int32_t id, int32_t) { return l.Modify(0, id, x, 1); }},
        {"a circle replaced", 1,
         [](PillarList& l, LINE*, CIRL* c, int32_t, int32_t id) { return l.Modify(1, id, c, 1); }},
    };
    // The refused calls come first and the two replacements last; the checks below therefore see
    // the sum of all seven.
    for (const auto& c : cases) EXPECT_EQ(c.call(list, &line, &circle, squareLine, roundCircle), c.result) << c.name;
    EXPECT_EQ(int32_t{Square().line_count}, 8);
    EXPECT_DOUBLE_EQ(Square().lines[7].x1, 500) << "the new line follows the moved last one";
    EXPECT_EQ(Square().lines[7].header.flag, 16);
    // The same happens with the circles: circle 1 moves to slot 0 and the new one with radius 3
    // takes slot 1.
    EXPECT_DOUBLE_EQ(Round().circles[1].radius, 3);

    LINE fresh = MakeLine(1, -5, -5, -6, -6);
    EXPECT_EQ(list.Add(0, &fresh), 1);
    EXPECT_EQ(list.Add(0, &fresh), 0) << "the same line again";
    EXPECT_EQ(int32_t{Square().line_count}, 9);
}

TEST_F(PillarEditTest, RemovalsMoveTheLastFigureAndKeepTheIdBase) {
    // A copy is needed, since the removal overwrites slot 0 with the last line.
    LINE first = Square().lines[0];
    EXPECT_EQ(list.Remove(0, &first), 1);
    EXPECT_EQ(int32_t{Square().line_count}, 7);
    EXPECT_TRUE(SameEnds(Square().lines[0], GivenLines().lines[3]));
    CIRL finish = Round().circles[1];
    EXPECT_EQ(list.Remove(1, &finish), 1);
    EXPECT_EQ(int32_t{Round().circle_count}, 1);
    LINE unknown = MakeLine(1, 0, 0, 1, 1);
    // No line has this id, so the call answers 1 and the count stays at 7.
    unknown.header.id = -77;
    EXPECT_EQ(list.Remove(0, &unknown), 1);
    EXPECT_EQ(int32_t{Square().line_count}, 7);

    ResetIdsForTesting();
    // Must be taken before the append, or the walk would include the new pillar as well.
    const int32_t expected = WalkedBase();
    ASSERT_EQ(MakeRectangular("木造化粧材"), 1);
    EXPECT_EQ(int32_t{CPillarList::data[2].lines[0].header.id}, expected)
        << "the next append sees the edited first slots";
}

}  // namespace
