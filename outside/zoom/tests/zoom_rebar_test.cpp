// Scaling the reinforcement elements: every figure in use moves, slots
// beyond the counts and the settings stay.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "records/civil.h"
#include "zoom/zoom.h"
#include "zoom_test_support.h"

using zoom_test::kTol;
using zoom_test::ValueOf;

namespace {

// Length and angle stay zero, so scaling has to work them out from the ends.
LINE LineOf(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

// Both angles stay zero, and equal angles stand for a whole circle.
CIRL CircleOf(double x, double y, double r) {
    CIRL c{};
    c.x = x;
    c.y = y;
    c.radius = r;
    return c;
}

// A bar has three outside arrays, and each item holds further figures in fixed slots. About (10,
// 10) with factors 2 and 0.5, the item's line end (20, 12) goes to 10 + 10 * 2 = 30 and 10 + 2 *
// 0.5 = 11. The arc radius follows fx: 4 * 2 = 8.
TEST(ZoomRebar, BarsScaleTheirFrameItemsAndHookCopies) {
    const DPT centre{10, 10};
    std::vector<LINE> frame = {LineOf(10, 10, 30, 10)};
    std::vector<CIRL> arcs = {CircleOf(20, 10, 4)};
    std::vector<RCB_ITEM> items(1);
    std::memset(items.data(), 0, sizeof(RCB_ITEM));
    RCB_ITEM& item = items[0];
    item.point_count = 1;
    item.line_count = 1;
    item.circle_count = 1;
    item.points[0].x = 12;
    item.points[0].y = 14;
    item.lines[0] = LineOf(10, 12, 20, 12);
    item.circles[0] = CircleOf(14, 10, 1);
    item.lines[1] = LineOf(99, 99, 99, 99);
    // The hooks at the bar's ends hold their own copies of a line and a circle. Scaling must keep
    // each equal to its original byte for byte, derived values such as the length included.
    item.start.line = item.lines[0];
    item.end.circle = item.circles[0];
    RCBONE bar{};
    bar.head.pitch = 200;
    bar.line_count = 1;
    bar.circle_count = 1;
    bar.item_count = 1;
    bar.lines = frame.data();
    bar.circles = arcs.data();
    bar.items = items.data();
    ASSERT_EQ(CZoom(2, 0.5)._zmrcbone(&centre, &bar), 1);
    EXPECT_NEAR(frame[0].x2, 50, kTol);
    EXPECT_NEAR(arcs[0].x, 30, kTol);
    EXPECT_NEAR(arcs[0].radius, 8, kTol);
    EXPECT_NEAR(item.points[0].x, 14, kTol);
    EXPECT_NEAR(item.points[0].y, 12, kTol);
    EXPECT_NEAR(item.lines[0].x2, 30, kTol);
    EXPECT_NEAR(item.lines[0].y2, 11, kTol);
    EXPECT_NEAR(item.circles[0].x, 18, kTol);
    EXPECT_EQ(std::memcmp(&item.start.line, &item.lines[0], sizeof(LINE)), 0) << "the hook copy follows";
    EXPECT_EQ(std::memcmp(&item.end.circle, &item.circles[0], sizeof(CIRL)), 0);
    EXPECT_EQ(ValueOf(item.lines[1].x1), 99) << "slots beyond the counts stay";
    EXPECT_EQ(ValueOf(bar.head.pitch), 200);

    // With one item counted and no array, the call is refused before anything moves. Had the frame
    // been scaled first, its end would now be at 10 + (50 - 10) * 2 = 90.
    bar.items = nullptr;
    EXPECT_EQ(CZoom(2, 2)._zmrcbone(&centre, &bar), 0);
    EXPECT_NEAR(frame[0].x2, 50, kTol) << "a refused record is not touched";
    bar.items = items.data();
    // A negative count is refused here, whereas the plain vertex records take it as empty.
    bar.line_count = -1;
    EXPECT_EQ(CZoom()._zmrcbone(2, 2, &centre, &bar), 0);
    EXPECT_EQ(CZoom()._zmrcbone(2, 2, nullptr, &bar), 0);
}

// Both records keep their figures in fixed slots, and one figure beyond the count shows that
// unused slots stay. In the dimension the base points scale with the figures, from 20 to 60, but
// the arrow size is a setting and stays 2.5.
TEST(ZoomRebar, DimensionsAndMarksScaleTheirFiguresInUse) {
    const DPT centre{0, 0};
    auto dimension = std::make_unique<RCBMSR>();
    std::memset(dimension.get(), 0, sizeof(RCBMSR));
    dimension->base1 = {10, 10};
    dimension->base2 = {20, 10};
    dimension->arrow_size = 2.5;
    dimension->point_count = 1;
    dimension->line_count = 1;
    dimension->circle_count = 1;
    dimension->text_count = 1;
    dimension->points[0].x = 5;
    dimension->lines[0] = LineOf(0, 1, 4, 1);
    dimension->circles[0] = CircleOf(3, 3, 1);
    dimension->texts[0].c1 = {2, 2};
    dimension->texts[1].c1 = {9, 9};
    std::strcpy(dimension->texts[0].text, "5x200");
    ASSERT_EQ(CZoom()._zmrcbmsr(3, 3, &centre, dimension.get()), 1);
    EXPECT_NEAR(dimension->base2.x, 60, kTol);
    EXPECT_NEAR(dimension->points[0].x, 15, kTol);
    EXPECT_NEAR(dimension->lines[0].x2, 12, kTol);
    EXPECT_NEAR(dimension->circles[0].radius, 3, kTol);
    EXPECT_NEAR(dimension->texts[0].c1.x, 6, kTol);
    EXPECT_STREQ(dimension->texts[0].text, "5x200");
    EXPECT_EQ(ValueOf(dimension->texts[1].c1.x), 9);
    EXPECT_EQ(ValueOf(dimension->arrow_size), 2.5);

    // The mark has two lines in use, so the third, at (7, 7), must stay.
    auto mark = std::make_unique<RCBSIGN>();
    std::memset(mark.get(), 0, sizeof(RCBSIGN));
    mark->line_count = 2;
    mark->text_count = 1;
    mark->circle_count = kBarMarkCircles + 5;  // a damaged count: cut to the slots
    mark->lines[0] = LineOf(1, 1, 2, 2);
    mark->lines[1] = LineOf(-1, 0, 0, 0);
    mark->lines[2] = LineOf(7, 7, 7, 7);
    // Every slot is filled because the count exceeds them all: the call must succeed and scale
    // each circle that exists, doubling the radius from 1 to 2.
    for (CIRL& c : mark->circles) c = CircleOf(1, 1, 1);
    mark->texts[0].c3 = {4, 4};
    ASSERT_EQ(CZoom(2, 2)._zmrcbsign(&centre, mark.get()), 1);
    EXPECT_NEAR(mark->lines[0].x2, 4, kTol);
    EXPECT_NEAR(mark->lines[1].x1, -2, kTol);
    EXPECT_EQ(ValueOf(mark->lines[2].x1), 7);
    EXPECT_NEAR(mark->circles[2].radius, 2, kTol);
    EXPECT_NEAR(mark->texts[0].c3.y, 8, kTol);
    EXPECT_EQ(CZoom(2, 2)._zmrcbsign(&centre, nullptr), 0);
}

}  // namespace
