// Single figures inside a grid: removal by sameness, replacement by id.
#include <vector>

#include "draw/draw.h"
#include "listcommon/window_surface.h"
#include "grid_fixture.h"
#include "platform/dc.h"

using listcommon::testing::MakeLine;

namespace {

// Exercises edits of single figures within a stored grid, where removal matches a figure by its
// geometry and replacement looks it up by header id. Both close the gap with the last figure of
// that kind, so slot order changes and tests compare against copies taken beforehand. Each test
// starts with two grids, which lets the calls without a grid index prove that they search past
// grid 0.
class GridEditTest : public GridTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it empties the shared store and sets the pen and
        // dimension sizes that Make works with.
        GridTest::SetUp();
        Make(GridParams({10, 20}, {15}));
        Make(GridParams({30}, {40}), DPT{500, 500});
        // The tests read slot 1 of some kinds, and a failed assertion here keeps the test body
        // from running.
        ASSERT_GT(Value(Grid(0).point_count), 1);
        ASSERT_GT(Value(Grid(0).circle_count), 1);
        ASSERT_GT(Value(Grid(0).text_count), 1);
    }
};

TEST_F(GridEditTest, RemovalFindsTheFirstFigureThatIsTheSame) {
    listcommon::testing::ScopedWindowSurface window(4715);
    CRecordingSurface& surface = window.surface;

    const STREET before = Grid(0);
    PTDT near = before.points[0];
    near.x += 0.05;
    PTDT far = before.points[1];
    far.x += 0.1;
    // Only the coordinates are carried over, with the ends exchanged, so the match cannot rest on
    // the stored line's id.
    LINE swapped = MakeLine(1, before.lines[1].x2, before.lines[1].y2, before.lines[1].x1, before.lines[1].y1);
    CIRL circle = before.circles[0];
    TEXT text = before.texts[1];
    // The return value is 1 in every case, even when nothing matched; only the count tells whether
    // a figure went.
    const struct {
        const char* name;
        int (*call)(GridList&, PTDT*, PTDT*, LINE*, CIRL*, TEXT*);
        int32_t STREET::*count;
        int32_t removed;
    } cases[] = {
        {"point 0.1 away", [](GridList& l, PTDT*, PTDT* f, LINE*, CIRL*, TEXT*) { return l.Remove(0, f); },
         &STREET::point_count, 0},
        {"point 0.05 away", [](GridList& l, PTDT* n, PTDT*, LINE*, CIRL*, TEXT*) { return l.Remove(0, n); },
         &STREET::point_count, 1},
        {"line, ends swapped", [](GridList& l, PTDT*, PTDT*, LINE* x, CIRL*, TEXT*) { return l.Remove(0, x); },
         &STREET::line_count, 1},
        {"circle", [](GridList& l, PTDT*, PTDT*, LINE*, CIRL* c, TEXT*) { return l.Remove(0, c); },
         &STREET::circle_count, 1},
        {"text", [](GridList& l, PTDT*, PTDT*, LINE*, CIRL*, TEXT* t) { return l.Remove(0, t); },
         &STREET::text_count, 1},
    };
    for (const auto& c : cases) {
        // Read afresh for each case, because the cases work on the same grid and earlier ones have
        // already shortened it.
        const int32_t was = Grid(0).*c.count;
        surface.Clear();
        EXPECT_EQ(c.call(list, &near, &far, &swapped, &circle, &text), 1) << c.name;
        EXPECT_EQ(Grid(0).*c.count, was - c.removed) << c.name;
        EXPECT_EQ(surface.Log().empty(), c.removed == 0) << c.name;
        // A removed figure is wiped from the window by drawing it in the background colour;
        // without a removal nothing is drawn.
        for (const auto& p : surface.Log()) EXPECT_EQ(p.colour, CDraw::BkColor) << c.name;
    }
    EXPECT_EQ(std::memcmp(&Grid(0).points[0], &before.points[before.point_count - 1], sizeof(PTDT)), 0)
        << "the last point takes the slot";
    EXPECT_EQ(list.Remove(2, &swapped), 0) << "no grid 2";
    EXPECT_EQ(list.Remove(-1, &text), 0);
}

TEST_F(GridEditTest, ReplacementByIdStoresTheNewLinesAsGiven) {
    const int32_t count = Grid(0).line_count;
    const int32_t id = Grid(0).lines[2].header.id;
    std::vector<LINE> news = {MakeLine(1, 1, 2, 3, 4), MakeLine(1, 5, 6, 7, 8)};
    news[0].header.id = 4242;
    news[1].header.flag = 99;
    // The old line goes first and the new ones are appended: 18 lines become 17, then 19, with the
    // new pair in slots 17 and 18.
    ASSERT_EQ(list.Modify(0, id, news.data(), 2), 1);
    ASSERT_EQ(Value(Grid(0).line_count), count + 1);
    EXPECT_EQ(std::memcmp(&Grid(0).lines[count - 1], news.data(), 2 * sizeof(LINE)), 0);
    EXPECT_EQ(Value(news[0].header.id), 4242) << "the caller's lines are left alone";

    const STREET before = Grid(0);
    std::vector<LINE> many(200, MakeLine(1, 0, 0, 1, 1));
    EXPECT_EQ(list.Modify(0, 4242, many.data(), -1), 0);
    // The replaced line is counted as gone: with 19 lines stored, 183 new ones would give 18 + 183
    // = 201 and are refused, while the 182 further down give exactly 200.
    EXPECT_EQ(list.Modify(0, 4242, many.data(), 202 - (count + 1)), 0) << "beyond 200 lines";
    EXPECT_EQ(list.Modify(0, 777777, many.data(), 1), 1) << "no such id";
    EXPECT_EQ(list.Modify(5, 4242, many.data(), 1), 0);
    EXPECT_EQ(std::memcmp(&before, &Grid(0), sizeof(STREET)), 0);
    EXPECT_EQ(list.Modify(0, 4242, many.data(), 201 - (count + 1)), 1) << "exactly 200";
    EXPECT_EQ(Value(Grid(0).line_count), 200);
}

TEST_F(GridEditTest, OneForOneReplacementGoesToTheLastSlot) {
    const int32_t lines = Grid(1).line_count;
    const int32_t texts = Grid(1).text_count;
    LINE line = MakeLine(1, -1, -1, -2, -2);
    line.header.id = Grid(1).lines[0].header.id;
    TEXT text = Grid(1).texts[0];
    std::strcpy(text.text, "X9");
    // No grid index is passed, so the id alone has to lead to grid 1.
    ASSERT_EQ(list.Modify(&line), 1) << "found in grid 1";
    ASSERT_EQ(list.Modify(&text), 1);
    EXPECT_EQ(Value(Grid(1).line_count), lines);
    EXPECT_EQ(std::memcmp(&Grid(1).lines[lines - 1], &line, sizeof line), 0);
    EXPECT_EQ(Value(Grid(1).text_count), texts);
    EXPECT_STREQ(Grid(1).texts[texts - 1].text, "X9");

    line.header.id = 123456789;
    text.header.id = 123456789;
    EXPECT_EQ(list.Modify(&line), 0) << "no grid holds the id";
    EXPECT_EQ(list.Modify(&text), 0);
    // With a grid named, an unknown id still returns 1, unlike the search over all grids above,
    // which returns 0; 0 here means a bad grid index.
    EXPECT_EQ(list.Modify(0, 123456789, &line), 1);
    EXPECT_EQ(list.Modify(7, 0, &text), 0);
}

}  // namespace
