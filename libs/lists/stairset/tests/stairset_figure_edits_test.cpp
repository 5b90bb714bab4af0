// Removing single figures from a stair's own arrays.
#include "draw/draw.h"
#include "geomkit/texts.h"
#include "listcommon/figures.h"
#include "listcommon/window_surface.h"
#include "platform/dc.h"
#include "platform/ids.h"
#include "stair_fixture.h"

namespace stairtest {
namespace {

class StairEditTest : public listcommon::testing::WindowDrawingTest<StairTest, 4716> {
protected:
    // One flight of four lines and a circle; the surface starts empty.
    void SetUp() override {
        WindowDrawingTest::SetUp();
        StairBuild b = Flight(0, 0, 4);
        b.circles.push_back(MakeCircle(0, 500, 100, 20));
        ASSERT_EQ(Add(b), 1);
        // Drops whatever adding the stair logged, so the log sizes checked later count only the
        // removals' own drawing.
        surface.Clear();
    }
    STAIR& Stair() { return CStairList::data[0]; }
};

TEST_F(StairEditTest, RemovingALineErasesTheStoredOneAndShortensTheArray) {
    // Both lines are copied by value, because the removal releases the array they come from.
    const LINE stored = Stair().lines[1];
    const LINE last = Stair().lines[3];
    LINE byId{};
    byId.header.id = stored.header.id;
    EXPECT_EQ(list.Remove(0, &byId), 1);
    ASSERT_EQ(int32_t{Stair().line_count}, 3);
    // With four lines and k = 1, slots 0 to 2 are copied and the old slot 3 then overwrites slot
    // 1, so the new order is 0, 3, 2.
    EXPECT_EQ(std::memcmp(&Stair().lines[1], &last, sizeof last), 0) << "the last line takes the slot";
    ASSERT_EQ(surface.Log().size(), 1u);
    const auto erased = surface.Log()[0];
    surface.Clear();
    listcommon::FigureEraser().Lines(&stored, 1, 1);
    EXPECT_TRUE(erased == surface.Log()[0]) << "the stored line was erased, not the given one";

    CIRL circle{};
    circle.header.id = Stair().circles[0].header.id;
    // Removing the only circle asks for an array of zero; a null result means failure only when
    // more than one circle was held.
    EXPECT_EQ(list.Remove(0, &circle), 1);
    EXPECT_EQ(int32_t{Stair().circle_count}, 0);
    EXPECT_TRUE(static_cast<const CIRL*>(Stair().circles) == nullptr) << "no array for no circles";
    EXPECT_EQ(list.Remove(0, &circle), 1) << "nothing left to match";
}

TEST_F(StairEditTest, RemovalsThatFindNothingChangeNothing) {
    LINE unknown{};
    unknown.header.id = -3;
    const LINE* lines = static_cast<const LINE*>(Stair().lines);
    EXPECT_EQ(list.Remove(0, &unknown), 1);
    EXPECT_EQ(int32_t{Stair().line_count}, 4);
    // An unmatched id returns before a new array is made, so even the pointer stays the same.
    EXPECT_TRUE(static_cast<const LINE*>(Stair().lines) == lines);
    EXPECT_TRUE(surface.Log().empty());
    EXPECT_EQ(list.Remove(1, &unknown), 0);
    // The cast picks the circle overload; a bare nullptr would fit both.
    EXPECT_EQ(list.Remove(-1, static_cast<CIRL*>(nullptr)), 0);
}

TEST_F(StairEditTest, TheNextAppendSeesTheEditedFirstFigures) {
    LINE first{};
    first.header.id = Stair().lines[0].header.id;
    ASSERT_EQ(list.Remove(0, &first), 1);
    ResetIdsForTesting();
    // The line from (0, 750) now fills slot 0, so cutup gets 750 and, for the circle at (500,
    // 100), 600; the removed line would have given 0.
    const int32_t expected = 1000 + cutup(Stair().lines[0].x1 + Stair().lines[0].y1) +
                             cutup(Stair().circles[0].x + Stair().circles[0].y);
    StairBuild next = Flight(5000, 0, 1);
    ASSERT_EQ(Add(next), 1);
    EXPECT_EQ(int32_t{CStairList::data[1].lines[0].header.id}, expected);
}

}  // namespace
}  // namespace stairtest
