// Picking the displayed figure at the cursor and the group lookups of a
// window rectangle, on display lists filled with window-coordinate records.
#include "display_fixture.h"

namespace {

// A line in window coordinates whose length field is its length.
LINE WindowLine(int32_t id, double x1, double y1, double x2, double y2, int group = 0,
                int layer = 0) {
    LINE l = MakeLine(group, layer, x1, y1, x2, y2);
    l.header.id = id;
    return l;
}

// Sets a pick aperture of 5 for each case. R_CROSS and the pen's hfig are static, so TearDown
// restores the one and resets the other; otherwise a case's aperture or pen group would reach the
// cases after it.
class Picking : public DisplayDrawing {
protected:
    void SetUp() override {
        DisplayDrawing::SetUp();
        saved_cross_ = CDisplayList::R_CROSS;
        CDisplayList::R_CROSS = 5;
    }
    void TearDown() override {
        CDisplayList::R_CROSS = saved_cross_;
        CPenSpec::hfig = H_FIG{};
        DisplayDrawing::TearDown();
    }
    // Returns 0 for no hit, so the lines in these tests have ids from 1 up. The preset -1 would
    // show a hit reported without the record being filled in.
    int32_t PickedLine(int x, int y) {
        LINE out{};
        out.header.id = -1;
        if (display.GetNearLine(POINT{x, y}, &out) == 0) return 0;
        return out.header.id;
    }
    int16_t saved_cross_ = 0;
};

TEST_F(Picking, NearestLineAtTheCursor) {
    struct Case {
        const char* what;
        std::vector<LINE> lines;
        POINT cursor;
        int16_t r_cross;
        int32_t picked;  // 0: none
    };
    const Case cases[] = {
        {"middle of a line", {WindowLine(1, 100, 100, 200, 100)}, {150, 101}, 5, 1},
        {"end point in the pick box", {WindowLine(1, 100, 100, 200, 100)}, {101, 101}, 5, 0},
        {"the nearer of two parallel lines",
         {WindowLine(1, 100, 100, 200, 100), WindowLine(2, 100, 104, 200, 104)},
         {150, 101},
         5,
         1},
        {"equally near: the later",
         {WindowLine(1, 100, 100, 200, 100), WindowLine(2, 100, 102, 200, 102)},
         {150, 101},
         5,
         2},
        {"single candidate beyond the aperture",
         {WindowLine(1, 100, 100, 200, 100)},
         {150, 103},
         1,
         1},
        {"length field of 1 or less", {WindowLine(1, 150, 100, 151, 100)}, {150, 103}, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one mapped list and Append adds behind the records already counted, so
        // the head of the static data is zeroed to start each case from an empty list.
        std::memset(&CDisplayList::data, 0, 64);
        ASSERT_EQ(display.Append(c.lines), 1);
        CDisplayList::R_CROSS = c.r_cross;
        EXPECT_EQ(PickedLine(c.cursor.x, c.cursor.y), c.picked);
    }
}

TEST_F(Picking, NearestLineAmongManyAcrossPages) {
    std::vector<LINE> lines;
    for (int i = 0; i < 450; ++i) lines.push_back(WindowLine(i + 1, 0, 0, 10, 0));
    // With 200 records per page, index 437 lies on the third page at offset 37, so the search has
    // to go through two full pages first. The other lines end at x = 10, far from the cursor.
    lines[437] = WindowLine(1000, 100, 100, 200, 100);
    ASSERT_EQ(display.Append(lines), 1);
    EXPECT_EQ(PickedLine(150, 101), 1000);
}

// The cursor (100,121) is 21 from the first centre, 1 off its circle of radius 20, and exactly 20
// from the second, right on its circle. The first still wins because it comes earlier in the list.
TEST_F(Picking, FirstCircleHitInListOrder) {
    CIRL first = MakeCircle(0, 0, 100, 100, 20);
    first.header.id = 1;
    CIRL second = MakeCircle(0, 0, 100, 101, 20);
    second.header.id = 2;
    ASSERT_EQ(display.Append(std::vector<CIRL>{first, second}), 1);
    CIRL out{};
    ASSERT_EQ(display.GetNearCircle(POINT{100, 121}, &out), 1);
    // The unary plus yields a temporary value, so the macro does not bind a reference to the
    // record's field itself.
    EXPECT_EQ(+out.header.id, 1) << "the first hit, not the nearest";
    EXPECT_EQ(display.GetNearCircle(POINT{300, 300}, &out), 0);
}

TEST_F(Picking, GroupLookupsByFilter) {
    CZemInfo::_tbl->layer[2].state = 2;  // shown in the off form
    // The pen's group differs from the line's group 1, so the fallback answer 2 below cannot be
    // mistaken for a line that was found.
    CPenSpec::hfig.group = 2;
    ASSERT_EQ(display.Append(std::vector<LINE>{WindowLine(1, 100, 100, 200, 100, 1, 2)}), 1);
    // The rectangle spans x 140 to 160 across a line from 100 to 200, so it holds part of the line
    // but neither end.
    DPT a{140, 90}, b{160, 110};
    EXPECT_EQ(PickedLine(150, 101), 1) << "the off form can be picked";
    EXPECT_EQ(display.GetExtentGroup(&a, &b), -1) << "but is not active and editable";
    EXPECT_EQ(display.GetExtentGroup2(&a, &b), -1);
    EXPECT_EQ(display.GetGroupNo(&a, &b), 1) << "any group and layer";
    DPT far1{300, 250}, far2{310, 260};
    EXPECT_EQ(display.GetGroupNo(&far1, &far2), 2) << "nothing framed: the pen's group";

    // A point and a circle of different groups in the rectangle: the point's.
    std::memset(&CDisplayList::data, 0, 64);
    // The circle, x and y from 145 to 155, lies wholly in the rectangle and is appended before the
    // point, so the point's group does not win by having been added first.
    CIRL circle = MakeCircle(2, 0, 150, 150, 5);
    ASSERT_EQ(display.Append(std::vector<CIRL>{circle}), 1);
    ASSERT_EQ(display.Append(std::vector<PTDT>{MakePoint(1, 0, 150, 150)}), 1);
    DPT c1{140, 140}, c2{160, 160};
    EXPECT_EQ(display.GetExtentGroup(&c1, &c2), 1);
    EXPECT_EQ(display.GetExtentGroup2(&c1, &c2), 1);
    DPT empty1{0, 0}, empty2{5, 5};
    // With nothing framed the answer is -1 here, where GetGroupNo falls back to the pen's group.
    EXPECT_EQ(display.GetExtentGroup(&empty1, &empty2), -1);
}

// Only the last of the three entries can answer: entry 0 is on a hidden layer and entry 7 is
// beyond the two bitmaps of the list. A walk that stopped at either, or did not move past it,
// would miss group 1.
TEST_F(Picking, PassedOverEntriesDoNotHoldUpTheWalk) {
    std::vector<BMPDATA> bitmaps(2);
    const DPT corners[4] = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
    for (BMPDATA& b : bitmaps) {
        std::memset(&b, 0, sizeof b);
        std::memcpy(b.corners, corners, sizeof corners);
        b.header.group = 1;
    }
    bitmaps[0].header.layer = 1;
    bitmaps[0].header.group = 2;  // taken by mistake, it would answer 2
    CZemInfo::_tbl->layer[1].state = kStateHidden;
    ListData<BMPDATA> list(CBitmapList::data, CBitmapList::No, bitmaps);
    ASSERT_EQ(
        display.Append(std::vector<_BMP>{{kEntryBitmap, 0}, {kEntryBitmap, 7}, {kEntryBitmap, 1}}),
        1);
    // The window rectangle around the bitmaps' drawing position.
    PTDT at{};
    PTDT shown{};
    at.header.group = 1;
    at.x = 5;
    at.y = 5;
    // The lookups take window coordinates, so the bitmaps' centre (5,5) is converted first. The
    // margin of 20 is ample for a square of side 10 at rate 1.
    zem.BasToDspPoint(&at, &shown);
    DPT a{shown.x - 20, shown.y - 20}, b{shown.x + 20, shown.y + 20};
    EXPECT_EQ(display.GetExtentGroup(&a, &b), 1);
    EXPECT_EQ(display.GetExtentGroup2(&a, &b), 1);
}

}  // namespace
