// Removing single figures from a steel member: the stored figure is erased.
#include "draw/draw.h"
#include "listcommon/window_surface.h"
#include "listcommon/figures.h"
#include "platform/dc.h"
#include "steel_fixture.h"

namespace {

// The member starts with eight lines and eight circles. Taking out line slot 2 copies slot 7 into
// it and drops the count to 7, so a removal does not keep the order of the figures.
TEST_F(SteelTest, RemoveErasesTheStoredFigureAndMovesTheLastIntoItsSlot) {
    ASSERT_EQ(MakeMember(1), 1);  // box: 8 lines, 8 circles
    listcommon::testing::ScopedWindowSurface window(4714);
    CRecordingSurface& surface = window.surface;

    // Both are copies taken before the removal, because afterwards slot 2 holds another line.
    const LINE stored = CSteelList::data[0].lines[2];
    const LINE last = CSteelList::data[0].lines[7];
    LINE byId{};  // carries nothing but the id
    byId.header.id = stored.header.id;
    EXPECT_EQ(list.Remove(0, &byId), 1);
    const STEEL& member = CSteelList::data[0];
    EXPECT_EQ(int32_t{member.counts.line_count}, 7);
    EXPECT_EQ(std::memcmp(&member.lines[2], &last, sizeof last), 0) << "the last line takes the slot";
    ASSERT_EQ(surface.Log().size(), 1u);
    const auto erased = surface.Log()[0];
    surface.Clear();
    // Erasing the saved line on the cleared surface gives the expected log entry. Had the removal
    // drawn from byId, its zero coordinates would show up as a difference.
    listcommon::FigureEraser().Lines(&stored, 1, 1);
    ASSERT_EQ(surface.Log().size(), 1u);
    EXPECT_TRUE(erased == surface.Log()[0]) << "the stored line's geometry was erased";
    EXPECT_EQ(erased.colour, CDraw::BkColor);

    surface.Clear();
    CIRL circle{};
    circle.header.id = CSteelList::data[0].circles[7].header.id;
    EXPECT_EQ(list.Remove(0, &circle), 1);
    EXPECT_EQ(int32_t{member.counts.circle_count}, 7);
    EXPECT_EQ(surface.Log().size(), 1u);

    surface.Clear();
    LINE unknown{};
    unknown.header.id = -5;
    // An id that matches nothing still answers 1 and draws nothing; a bad member index answers 0.
    EXPECT_EQ(list.Remove(0, &unknown), 1);
    EXPECT_EQ(int32_t{member.counts.line_count}, 7);
    EXPECT_TRUE(surface.Log().empty());
    EXPECT_EQ(list.Remove(1, &unknown), 0) << "bad index";
    EXPECT_EQ(list.Remove(-1, &circle), 0);
}

}  // namespace
