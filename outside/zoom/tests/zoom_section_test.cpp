/*
 * Checks CZoom::_zmsection on a SECTION that Sample builds with a line and a text of its own, two
 * blocks and a station row. The first test compares the scaled figures with zoom_test::Expected
 * and then runs the form that takes factors as arguments. The second damages a fresh Sample per
 * case and checks both the answer and whether the figures moved.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "records/civil.h"
#include "zoom/zoom.h"
#include "zoom_test_support.h"

using zoom_test::Expected;

namespace {

// The length stays 0 here, so a length found after a zoom was worked out by the zoom.
LINE LineOf(double x1, double y1, double x2, double y2) {
    LINE line{};
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    return line;
}

// An upright box 4 wide and 2 high with {x, y} as its lower left corner c4; c1 to c3 follow from
// the upper left clockwise.
S_WORD TextAt(double x, double y) {
    S_WORD text;
    std::memset(&text, 0, sizeof text);
    text.c1 = {x, y + 2};
    text.c2 = {x + 4, y + 2};
    text.c3 = {x + 4, y};
    text.c4 = {x, y};
    text.height = 2;
    text.width = 1;
    return text;
}

// A section with a figure in each group, in block 0 (in use) and in block 1
// (not in use), and one station row.
struct Sample {
    // The section points at members of this same object, so a copied Sample would still refer to
    // the original's figures. Counts not set here are 0 from the initialiser of s, and so is the
    // used mark of block 1.
    Sample() {
        s.head.row_count = 1;
        row.distance = 30;
        row.values[0] = 40;
        s.rows = &row;
        s.line_count = 1;
        s.lines = &main;
        s.table_text_count = 1;
        s.table_texts = &table;
        s.blocks[0].used = 1;
        s.blocks[0].line_count = 1;
        s.blocks[0].lines = &ground;
        s.blocks[1].line_count = 1;
        s.blocks[1].lines = &unused;
    }
    STATION_ROW row{};
    LINE main = LineOf(10, 0, 20, 0);
    S_WORD table = TextAt(10, 10);
    LINE ground = LineOf(0, 0, 10, 10);
    LINE unused = LineOf(0, 0, 10, 10);
    SECTION s{};
};

TEST(ZoomSection, ScalesTheDrawnFiguresAboutTheCentre) {
    const DPT c{10, 10};
    Sample a;
    const CZoom zoom(2, 3);
    ASSERT_EQ(zoom._zmsection(&c, &a.s), 1);
    EXPECT_POINT_NEAR((DPT{a.main.x1, a.main.y1}), Expected({10, 0}, c, 2, 3));
    EXPECT_POINT_NEAR((DPT{a.main.x2, a.main.y2}), Expected({20, 0}, c, 2, 3));
    // The ends land on {10, -20} and {30, -20}, which are 20 apart; the line had no length before.
    EXPECT_NEAR(a.main.length, 20, zoom_test::kTol);
    EXPECT_POINT_NEAR(a.table.c1, Expected({10, 12}, c, 2, 3));
    EXPECT_POINT_NEAR(a.table.c3, Expected({14, 10}, c, 2, 3));
    EXPECT_NEAR(a.table.height, 6, zoom_test::kTol);
    EXPECT_POINT_NEAR((DPT{a.ground.x2, a.ground.y2}), Expected({10, 10}, c, 2, 3));
    // The other end lies on the centre and cannot move, so this end shows the scaling: {0, 0} goes
    // to {-10, -20}.
    EXPECT_POINT_NEAR((DPT{a.ground.x1, a.ground.y1}), Expected({0, 0}, c, 2, 3));

    // A block not in use and the station rows stay where they were.
    EXPECT_EQ(zoom_test::ValueOf(a.unused.x1), 0);
    EXPECT_EQ(zoom_test::ValueOf(a.unused.y2), 10);
    EXPECT_EQ(zoom_test::ValueOf(a.row.distance), 30);
    EXPECT_EQ(zoom_test::ValueOf(a.row.values[0]), 40);

    // The factor form leaves the object's own factors alone.
    Sample b;
    const CZoom plain;
    ASSERT_EQ(plain._zmsection(2, 3, &c, &b.s), 1);
    EXPECT_EQ(zoom_test::ValueOf(b.main.x2), zoom_test::ValueOf(a.main.x2));
    // Had the call before stored its factors, x2 would now go from 30 to 50. It stays, so a
    // default CZoom scales by 1.
    ASSERT_EQ(plain._zmsection(&c, &b.s), 1);
    EXPECT_EQ(zoom_test::ValueOf(b.main.x2), zoom_test::ValueOf(a.main.x2));
}

TEST(ZoomSection, RefusesMissingArraysWithoutChangingAnything) {
    const DPT c{0, 0};
    const CZoom zoom(2, 2);
    struct Case {
        const char* name;
        void (*damage)(SECTION*);
        int expected;
    } cases[] = {
        {"table lines counted without an array", [](SECTION* s) { s->table_line_count = 2; }, 0},
        {"block in use without its texts", [](SECTION* s) { s->blocks[0].text_count = 1; }, 0},
        {"block not in use without its texts", [](SECTION* s) { s->blocks[1].text_count = 1; }, 1},
        {"negative count", [](SECTION* s) { s->blocks[0].line_count = -1; }, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Sample a;
        k.damage(&a.s);
        EXPECT_EQ(zoom._zmsection(&c, &a.s), k.expected);
        EXPECT_EQ(zoom_test::ValueOf(a.main.x2), k.expected ? 40 : 20);
        // With a negative count the call succeeds and the main line moves, but the block's list
        // counts as empty and its line stays at 10.
        EXPECT_EQ(zoom_test::ValueOf(a.ground.x2), k.expected && a.s.blocks[0].line_count > 0 ? 20 : 10);
    }
    Sample a;
    EXPECT_EQ(zoom._zmsection(nullptr, &a.s), 0);
    EXPECT_EQ(zoom._zmsection(&c, nullptr), 0);
}

}  // namespace
