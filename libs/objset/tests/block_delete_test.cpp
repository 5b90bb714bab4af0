// Deleting placed objects: which records move, which link goes, what is
// erased from the drawing window.
#include <vector>

#include "block_fixture.h"
#include "draw/draw.h"
#include "listcommon/window_surface.h"

namespace blocks_test {
namespace {

// Places small blocks through the fixture, deletes them by index and checks the static state of
// CObjectList afterwards: the object count, the data and link arrays and the master count. The
// last two tests attach a recording surface to this window handle and read back what the delete
// drew.
constexpr HWND kWindow = 6301;

class BlockDeleteTest : public BlockTest {
protected:
    // Three placed squares at x = 0, 100, 200, each a master of its own.
    void PlaceThree() {
        for (int k = 0; k < 3; ++k) {
            Block b = Square("S", 100.0 * k, 0);
            const OBJ_PARAM placed = Make(b);
            objNo.push_back(+placed.obj_no);
        }
    }
    // Object numbers in placing order, which tell the squares apart once their records have moved.
    std::vector<int32_t> objNo;
};

// With index 0 the third square's record drops into slot 0, so the data reads 2, 1 while the links
// read 1, 2. Indices -1 and 3 lie just outside the three objects and must change nothing.
TEST_F(BlockDeleteTest, TheLastObjectTakesTheSlotWhileTheLinksCloseTheGap) {
    struct Case {
        const char* name;
        long index;
        int answer;
        std::vector<int> data;   // which of the three squares stay, in data order
        std::vector<int> links;  // ... in link order
    } const cases[] = {
        {"index -1", -1, 0, {0, 1, 2}, {0, 1, 2}},
        {"index No", 3, 0, {0, 1, 2}, {0, 1, 2}},
        {"the first", 0, 1, {2, 1}, {1, 2}},
        {"the middle", 1, 1, {0, 2}, {0, 2}},
        {"the last", 2, 1, {0, 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is static and PlaceThree appends to objNo, so both are emptied or the objects
        // of the preceding case would still count.
        list.FreeMemory();
        objNo.clear();
        PlaceThree();
        EXPECT_EQ(list.Delete(c.index), +c.answer);
        // This must stop the test on a mismatch, because the loop below indexes the arrays by the
        // expected size.
        ASSERT_EQ(CObjectList::No, static_cast<int32_t>(c.data.size()));
        for (size_t k = 0; k < c.data.size(); ++k) {
            EXPECT_EQ(+Placed(static_cast<long>(k)).head.obj_no, objNo[static_cast<size_t>(c.data[k])]);
            EXPECT_EQ(+CObjectList::insert[k].head.obj_no, objNo[static_cast<size_t>(c.links[k])]);
        }
        EXPECT_EQ(CObjectList::no_mstr, 3) << "masters stay";
    }
}

TEST_F(BlockDeleteTest, DeletingTheOnlyObjectReleasesBothArraysAndTheMasterCanBePlacedAgain) {
    Block b = Square("S", 0, 0);
    Make(b);
    ASSERT_EQ(list.Delete(0), 1);
    EXPECT_EQ(CObjectList::No, 0);
    EXPECT_EQ(CObjectList::data, nullptr);
    EXPECT_EQ(CObjectList::insert, nullptr);
    Block again = Square("S", 0, 0);
    Make(again);
    EXPECT_EQ(CObjectList::no_mstr, 1) << "the remaining master is reused";
    EXPECT_EQ(CObjectList::No, 1);
}

TEST_F(BlockDeleteTest, EveryFigureIsErasedInTheBackgroundColour) {
    Block b = Square("S", 10, 10);
    b.points = {Point(12, 12)};
    b.circles = {Circle(15, 15, 2)};
    b.texts = {Word(11, 11, 4, 2)};
    b.AddPolyline({{10, 10}, {20, 20}, {30, 10}});
    b.AddLabel({{12, 12}, {18, 18}}, Word(18, 18, 4, 2));
    b.AddHatching({Line(10, 10, 20, 10)}, {}, {Point(13, 13)}, {Line(10, 12, 20, 12)});
    Make(b);
    // Opened after Make, so the log holds only what the deletes draw.
    listcommon::testing::ScopedWindowSurface window(kWindow);
    EXPECT_EQ(list.Delete(1), 0);
    EXPECT_TRUE(window.surface.Log().empty()) << "a refused delete draws nothing";
    ASSERT_EQ(list.Delete(0), 1);
    // The colour loop would pass on an empty log, so something must have been drawn.
    ASSERT_FALSE(window.surface.Log().empty());
    for (const auto& drawn : window.surface.Log()) {
        EXPECT_EQ(+drawn.colour, CDraw::BkColor);
    }
}

TEST_F(BlockDeleteTest, ASolidFillIsErasedAsOnePolygonAndNoOutlineIsDrawn) {
    Block b;
    b.head = Head("H", 0, 0);
    HATCH& h = b.AddHatching({Line(0, 0, 50, 0), Line(50, 0, 50, 50)}, {Circle(0, 0, 50, 0, 1)},
                             {Point(1, 1), Point(9, 1), Point(9, 9)}, {});
    // With the solid pattern the three pattern points are the corners of one polygon. The two
    // outline lines and the arc must add no entry, hence a log of exactly one.
    h.head.pattern = kHatchSolidFill;
    Make(b);
    listcommon::testing::ScopedWindowSurface window(kWindow);
    ASSERT_EQ(list.Delete(0), 1);
    ASSERT_EQ(window.surface.Log().size(), 1u);
    EXPECT_EQ(window.surface.Log()[0].kind, CRecordingSurface::Kind::Polygon);
    EXPECT_EQ(window.surface.Log()[0].points.size(), 3u);
    EXPECT_EQ(+window.surface.Log()[0].fill, CDraw::BkColor);
}

}  // namespace
}  // namespace blocks_test
