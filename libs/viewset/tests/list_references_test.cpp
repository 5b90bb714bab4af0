// The reference entries the rebuild makes: solid hatchings, filled
// arrowheads, bitmaps and splines, in each collector family's order.
#include "display_fixture.h"

namespace {

// Feeds hand-made hatchings, dimensions, splines, blocks and bitmaps through ListData, lets
// GetDataFromList or RenewList build the display list from them, and compares the entries that
// come out with literal ones. EntriesOf reduces each displayed record to an Entry, so that one
// equality and one printer serve polygons, splines and bitmaps alike. The expected vectors fix the
// order of the entries as well as their content. Source records have to be in place before the
// rebuild is called.
struct Entry {
    int kind;
    int index;
    int sub;
    bool operator==(const Entry& o) const {
        return kind == o.kind && index == o.index && sub == o.sub;
    }
};

std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << "{" << e.kind << ", " << e.index << ", " << e.sub << "}";
}

// With with_sub false, or for _BMP in either case, sub stays -1, which is why the literals of
// those tests carry -1 in the third place.
template <typename E>
std::vector<Entry> EntriesOf(const std::vector<E>& records, bool with_sub) {
    std::vector<Entry> entries;
    for (const E& e : records) {
        int sub = -1;
        // The discarded branch is not instantiated for _BMP, so e.sub need not exist there; a
        // plain if would have to compile it.
        if constexpr (!std::is_same_v<E, _BMP>) {
            if (with_sub) sub = e.sub;
        }
        entries.push_back({e.kind, e.index, sub});
    }
    return entries;
}

// Makes a dimension 10 wide at height y, with a second line rising 5 from its left end. Only the
// first arrow gets arrow_kind; the second keeps kind 0.
MEASURE Dimension(uint8_t arrow_kind, double y) {
    MEASURE m;
    // The local record starts with indeterminate bytes, so each field not set below depends on
    // this to read as zero.
    std::memset(&m, 0, sizeof m);
    m.kind = 500;
    m.arrow_kind1 = arrow_kind;
    m.show_ext1 = m.show_ext2 = 1;
    m.line_count = 2;
    m.lines[0] = MakeLine(0, 0, 0, y, 10, y);
    m.lines[1] = MakeLine(0, 0, 0, y, 0, y + 5);
    return m;
}

using References = DisplayDrawing;

TEST_F(References, SolidHatchingGivesOneEntry) {
    std::vector<PTDT> corners = {MakePoint(0, 0, 0, 0), MakePoint(0, 0, 50, 0),
                                 MakePoint(0, 0, 50, 50), MakePoint(0, 0, 0, 50)};
    std::vector<HATCH> hatchings(2);
    for (HATCH& h : hatchings) {
        std::memset(&h, 0, sizeof h);
        h.point_count = 4;
        // Both hatchings borrow the same corner array, so it has to outlive the rebuild. Sharing
        // it leaves the pattern as the only difference between them.
        h.points = corners.data();
    }
    hatchings[0].head.pattern = 3;  // a line pattern: no polygon
    hatchings[1].head.pattern = kHatchSolidFill;
    ListData<HATCH> list(CHatchingList::data, CHatchingList::No, hatchings);
    display.GetDataFromList();
    // The index is the place in the source list, not among the polygons: the hatching passed over
    // still takes number 0.
    EXPECT_EQ(EntriesOf(Displayed<_POLY>(), false),
              (std::vector<Entry>{{kEntrySolidHatch, 1, -1}}));
}

TEST_F(References, FilledArrowheadsOfDimensions) {
    std::vector<MEASURE> measures = {
        Dimension(1, 1000),  // filled, every line out of view
        Dimension(1, 0),     // filled triangle
        Dimension(7, 10),    // solid dot
        Dimension(4, 20),    // no filled part
        Dimension(5, 30),    // solid quadrilateral
    };
    ListData<MEASURE> list(CMeasureList::data, CMeasureList::No, measures);
    display.GetDataFromList();
    // Indexes again count source dimensions: 0 drops out for its position and 3 for its arrow
    // kind, which leaves 1, 2 and 4.
    EXPECT_EQ(EntriesOf(Displayed<_POLY>(), false),
              (std::vector<Entry>{{kEntryMeasureArrows, 1, -1},
                                  {kEntryMeasureArrows, 2, -1},
                                  {kEntryMeasureArrows, 4, -1}}));
}

TEST_F(References, BlockSplinesAndTheOrderOfEachFamily) {
    std::vector<DPT> controls = {{0, 0}, {10, 10}, {20, 0}};
    std::vector<SPLN> block_splines(3);
    for (int k = 0; k < 3; ++k) {
        SPLN& s = block_splines[k];
        std::memset(&s, 0, sizeof s);
        s.count = 3;
        s.points = controls.data();
    }
    std::vector<SPLN> list_splines = {block_splines[0]};
    std::vector<MEASURE> block_measures = {Dimension(1, 0)};
    std::vector<OBJECT> objects(1);
    // Zeroing the block leaves all its other counts at 0, so it contributes just the splines and
    // the dimension set below. Each count must match the array its pointer borrows.
    std::memset(&objects[0], 0, sizeof(OBJECT));
    objects[0].counts.spline_count = 3;
    objects[0].splines = block_splines.data();
    objects[0].counts.measure_count = 1;
    objects[0].measures = block_measures.data();
    std::vector<MEASURE> measures = {Dimension(1, 0)};
    ListData<OBJECT> blocks(CObjectList::data, CObjectList::No, objects);
    ListData<SPLN> splines(CSplineList::data, CSplineList::No, list_splines);
    ListData<MEASURE> dimensions(CMeasureList::data, CMeasureList::No, measures);

    display.GetDataFromList();
    // For a block spline, index is the block and sub the spline's place in it, so the three
    // splines of block 0 differ only in sub.
    EXPECT_EQ(EntriesOf(Displayed<_SPLN>(), true), (std::vector<Entry>{{kEntryBlockSpline, 0, 0},
                                                                       {kEntryBlockSpline, 0, 1},
                                                                       {kEntryBlockSpline, 0, 2},
                                                                       {kEntrySpline, 0, 0}}))
        << "blocks first in the rebuild";
    const auto polygons = Displayed<_POLY>();
    ASSERT_EQ(polygons.size(), 2u);
    // The unary plus passes a promoted copy of the field, as EXPECT_EQ binds its arguments by
    // reference.
    EXPECT_EQ(+polygons[0].kind, kEntryBlockMeasureArrows);
    EXPECT_EQ(+polygons[1].kind, kEntryMeasureArrows);

    // The same source lists are still in place. The renewal must again end with four splines and
    // two polygons, so it replaces the earlier entries instead of adding to them.
    display.RenewList();
    const auto renewed = EntriesOf(Displayed<_SPLN>(), true);
    ASSERT_EQ(renewed.size(), 4u);
    EXPECT_EQ(renewed[0].kind, kEntrySpline) << "the spline list first in the renewal";
    EXPECT_EQ(
        std::vector<Entry>(renewed.begin() + 1, renewed.end()),
        (std::vector<Entry>{
            {kEntryBlockSpline, 0, 0}, {kEntryBlockSpline, 0, 1}, {kEntryBlockSpline, 0, 2}}));
    const auto renewed_polygons = Displayed<_POLY>();
    ASSERT_EQ(renewed_polygons.size(), 2u);
    EXPECT_EQ(+renewed_polygons[0].kind, kEntryMeasureArrows);
    EXPECT_EQ(+renewed_polygons[1].kind, kEntryBlockMeasureArrows);
}

TEST_F(References, BitmapTouchingTheWindowAndHiddenBitmaps) {
    std::vector<BMPDATA> bitmaps(3);
    for (BMPDATA& b : bitmaps) std::memset(&b, 0, sizeof b);
    const DPT inside[4] = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
    const DPT across[4] = {{200, 10}, {260, 10}, {260, 0}, {200, 0}};
    std::memcpy(bitmaps[0].corners, inside, sizeof inside);
    // Same corners as bitmap 0, so only the hidden layer can account for this one missing from the
    // result.
    std::memcpy(bitmaps[1].corners, inside, sizeof inside);
    bitmaps[1].header.layer = 1;
    CZemInfo::_tbl->layer[1].state = kStateHidden;
    std::memcpy(bitmaps[2].corners, across, sizeof across);
    ListData<BMPDATA> list(CBitmapList::data, CBitmapList::No, bitmaps);
    display.GetDataFromList();
    EXPECT_EQ(EntriesOf(Displayed<_BMP>(), false),
              (std::vector<Entry>{{kEntryBitmap, 0, -1}, {kEntryBitmap, 2, -1}}));
}

}  // namespace
