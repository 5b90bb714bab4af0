// The block section: composite figures of kinds 3 and 4 as masters, the
// sheet's placements as inserts with their nested levels.
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../src/sxf_work_records.h"
#include "measureset/measureset.h"
#include "platform/clock.h"
#include "sxf_read_fixture.h"

namespace sxf_read_test {
namespace sxf_native_blocks_test {
namespace {

// Returns the field by value, so the gtest macros, which take their arguments by reference, bind
// to a copy and not to a member inside a record.
template <typename T>
T V(T v) {
    return v;
}

// One master in the order it stands in the section: head, counts, then the point and line arrays
// whose lengths the counts give.
struct Master {
    OBJ_PARAM head;
    OBJ_COUNT counts;
    std::vector<PTDT> points;
    std::vector<LINE> lines;
};

// One placement. levels[0] holds the entries one step below the placed part, levels[1] those two
// steps below, and so on; it stays empty for a part that places nothing.
struct Insert {
    OBJ_PARAM head;
    std::vector<std::vector<OBJ_PARAM>> levels;
};

// The block section as written; its masters hold points and lines only.
struct BlockSection {
    std::vector<Master> masters;
    std::vector<Insert> inserts;
    // Set only when parsing gets to the end of the inserts; a section that breaks off earlier
    // leaves it 0.
    size_t bytes = 0;

    // Reads the masters, then the inserts, each list led by a 4-byte count. The result is true
    // only if every byte is used, so a master with figures other than points and lines fails the
    // parse, since those bytes would be taken for the next record.
    bool Parse(const std::vector<char>& b) {
        size_t at = 0;
        // Copies the next n bytes and moves on. On a short buffer it copies nothing and leaves the
        // position as it was.
        const auto take = [&](void* into, size_t n) {
            if (at + n > b.size()) return false;
            // An empty vector may hand in a null pointer, which memcpy must not get even for zero
            // bytes.
            if (n == 0) return true;
            std::memcpy(into, b.data() + at, n);
            at += n;
            return true;
        };
        int32_t n = 0;
        if (!take(&n, 4)) return false;
        masters.resize(static_cast<size_t>(n));
        for (Master& m : masters) {
            if (!take(&m.head, sizeof m.head) || !take(&m.counts, sizeof m.counts)) return false;
            m.points.resize(static_cast<size_t>(m.counts.point_count));
            m.lines.resize(static_cast<size_t>(m.counts.line_count));
            // Points come before lines in the section; swapping the two reads would misplace both
            // arrays.
            if (!take(m.points.data(), sizeof(PTDT) * m.points.size()) ||
                !take(m.lines.data(), sizeof(LINE) * m.lines.size()))
                return false;
        }
        if (!take(&n, 4)) return false;
        inserts.resize(static_cast<size_t>(n));
        for (Insert& i : inserts) {
            int32_t levels = 0;
            // The number of levels stands before the insert's head, unlike a master, whose counts
            // follow its head.
            if (!take(&levels, 4) || !take(&i.head, sizeof i.head)) return false;
            i.levels.resize(static_cast<size_t>(levels));
            // Each level carries its own entry count directly before its entries, so levels of one
            // insert may differ in length.
            for (auto& level : i.levels) {
                int32_t count = 0;
                if (!take(&count, 4)) return false;
                level.resize(static_cast<size_t>(count));
                if (!take(level.data(), sizeof(OBJ_PARAM) * level.size())) return false;
            }
        }
        bytes = at;
        // Bytes left over count as a failure too, which catches a writer that emits more than its
        // counts say.
        return at == b.size();
    }
};

// Adds two ways to get a block section: Blocks() runs the read phase on the composites set up
// through Fake(), while WritePlacedSymbol() writes the work files itself for features that need
// exact records. Both end in WriteObjectList and leave the section in the target file.
class NativeBlocksTest : public ReadPassTest {
protected:
    // The first phase, then the block section alone.
    BlockSection Blocks() {
        ReadPhase();
        CFile out;
        // EXPECT and not ASSERT, because a function that returns a value cannot use gtest's fatal
        // assertions.
        EXPECT_TRUE(out.Open(Target().c_str(), CFile::modeCreate | CFile::modeReadWrite));
        EXPECT_EQ(port_.WriteObjectList(&out), 1) << port_.reason_;
        out.Close();
        BlockSection s;
        EXPECT_TRUE(s.Parse(TargetBytes()));
        return s;
    }

    // The block section written from work files of a part "symbol" placed
    // once, at scale 1, in the group "plan", holding the one feature that
    // put() adds to the buffer; an empty sheet.
    void WritePlacedSymbol(const std::function<void(sxfwork::RecordBuffer&)>& put) {
        // object.dat is laid out as the number of composites, then for each its head, its features
        // as a name followed by a record, and the name EOF. The read phase does not run here, so
        // the caller has to fill the group table in port_.tbl beforehand.
        std::vector<char> bytes;
        sxfwork::RecordBuffer buf(bytes);
        buf.PutInt(2);
        Sfigorg_StructDF plan{}, symbol{};
        std::strcpy(plan.name, "plan");
        // Flag 1 makes this a partial drawing, which gives no master; flag 4 below makes "symbol"
        // one. The section therefore starts with the master of "symbol".
        plan.flag = 1;
        std::strcpy(symbol.name, "symbol");
        symbol.flag = 4;
        Sfigloc_StructDF placed{};
        std::strcpy(placed.name, "symbol");
        placed.ratio_x = placed.ratio_y = 1;
        buf.Put(&plan, sizeof plan);
        buf.Name("SFIG_LOCATE");
        buf.Put(&placed, sizeof placed);
        buf.Name("EOF");
        buf.Put(&symbol, sizeof symbol);
        put(buf);
        buf.Name("EOF");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before WriteObjectList needs it.
        std::ofstream(Work("object.dat"), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::vector<char> sheet;
        sxfwork::RecordBuffer(sheet).Name("EOF");
        std::ofstream(Work("sheet.dat"), std::ios::binary)
            .write(sheet.data(), static_cast<std::streamsize>(sheet.size()));

        CFile out;
        // A fatal failure here returns from this helper only; callers check HasFatalFailure()
        // before they read the target.
        ASSERT_TRUE(out.Open(Target().c_str(), CFile::modeCreate | CFile::modeReadWrite));
        ASSERT_EQ(port_.WriteObjectList(&out), 1) << port_.reason_;
        out.Close();
    }
};

// A composite of kind 1 is no master, and placing one that holds only a line gives no insert. What
// remains is the two 4-byte counts, 8 bytes.
TEST_F(NativeBlocksTest, WithoutMastersTheSectionIsTwoZeros) {
    Fake().Sheet("s", 3, 1).Locate("plan", 0, 0);
    Fake().Composite("plan", 1).Line(0, 0, 1, 1);
    const BlockSection s = Blocks();
    EXPECT_EQ(s.bytes, 8u);
}

// Kinds 3 and 4 both become masters, even an empty one such as "group", whose line count is 0.
TEST_F(NativeBlocksTest, MastersWithoutPlacementsHaveNoInserts) {
    Fake().Sheet("s", 3, 1);
    Fake().Composite("symbol", 4).Line(0, 0, 2, 2).Line(0, 0, 3, 3);
    Fake().Composite("plan", 1).Line(0, 0, 1, 1);
    Fake().Composite("group", 3);
    const BlockSection s = Blocks();
    ASSERT_EQ(s.masters.size(), 2u);
    EXPECT_TRUE(s.inserts.empty());
    const OBJ_PARAM a = s.masters[0].head, b = s.masters[1].head;
    EXPECT_STREQ(a.name, "symbol");
    EXPECT_EQ(V(a.obj_no), V(a.reg_no));
    EXPECT_EQ(V(a.nest_no), V(a.reg_no));
    // t0 + the composite's index, with a gap where the partial drawing stands.
    EXPECT_EQ(V(b.reg_no), V(a.reg_no) + 2);
    EXPECT_EQ(V(s.masters[0].counts.line_count), 2);
    EXPECT_EQ(V(s.masters[1].counts.line_count), 0);
}

// The composites have indices 0, 1 and 2. With the tick count at INT32_MAX the first master gets
// INT32_MAX + 0, and the second INT32_MAX + 2, which wraps to INT32_MIN + 1.
TEST_F(NativeBlocksTest, RegistrationNumbersWrapAroundWithTheTickCount) {
    Fake().Composite("first", 4);
    Fake().Composite("plan", 1);
    Fake().Composite("second", 4);
    // Has to be in place before Blocks() runs, as the numbers are taken from the clock during that
    // call.
    const ScopedTickCount ticks(0x7FFFFFFF);
    const BlockSection s = Blocks();
    ASSERT_EQ(s.masters.size(), 2u);
    EXPECT_EQ(V(s.masters[0].head.reg_no), INT32_MAX);
    EXPECT_EQ(V(s.masters[1].head.reg_no), INT32_MIN + 1);
    EXPECT_EQ(V(s.masters[1].head.nest_no), INT32_MIN + 1);
}

TEST_F(NativeBlocksTest, APartPlacedOnTheSheetIsOneInsertKeepingItsFiguresAttributes) {
    Fake().Sheet("s", 3, 1).Locate("symbol", 30, 40, 90, 2, 2);
    Fake().Composite("symbol", 4).Line(0, 0, 1, 1);
    const BlockSection s = Blocks();
    ASSERT_EQ(s.inserts.size(), 1u);
    const OBJ_PARAM h = s.inserts[0].head;
    EXPECT_TRUE(s.inserts[0].levels.empty());
    EXPECT_STREQ(h.name, "symbol");
    EXPECT_EQ(V(h.reg_no), V(s.masters[0].head.reg_no));
    // The braces widen each field to int, so fields of different types fit in one initializer
    // list. The value -1 stands in all five attributes of the insert.
    for (int v : {int{V(h.group)}, int{V(h.layer)}, int{V(h.line_kind)}, int{V(h.line_width)}, int{V(h.colour)}})
        EXPECT_EQ(v, -1);
    EXPECT_DOUBLE_EQ(V(h.point.x), 30);
    EXPECT_DOUBLE_EQ(V(h.point.y), 40);
    // The placement gives 90 degrees; the insert holds radians, pi/2.
    EXPECT_DOUBLE_EQ(V(h.angle), 1.5707963267949);
    EXPECT_DOUBLE_EQ(V(h.x_scale), 2);
    EXPECT_DOUBLE_EQ(V(h.y_scale), 2);
}

TEST_F(NativeBlocksTest, APlacedPartialDrawingGivesOneInsertPerPlacementInIt) {
    Fake().Sheet("s", 3, 1).Locate("plan", 10, 20);
    Fake().Composite("plan", 1).Locate("symbol", 1, 2).Locate("symbol", 3, 4).Locate("symbol", 5, 6);
    Fake().Composite("symbol", 4).Line(0, 0, 1, 1);
    const BlockSection s = Blocks();
    ASSERT_EQ(s.inserts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const OBJ_PARAM h = s.inserts[static_cast<size_t>(i)].head;
        EXPECT_EQ(V(h.group), port_.GetGroupNo("plan"));
        // Expected points are (1,2), (3,4) and (5,6). The drawing's own position (10,20) is not
        // added; the insert refers to the drawing through its group number instead.
        EXPECT_DOUBLE_EQ(V(h.point.x), 1 + 2 * i);
        EXPECT_DOUBLE_EQ(V(h.point.y), 2 + 2 * i);
        EXPECT_EQ(V(h.reg_no), V(s.masters[0].head.reg_no));
    }
}

// Points add up along the path: inner at 100 + 10 = 110, the leaves at 110 + 2 = 112 and 110 + 4 =
// 114. In y the first leaf is at 50 + 0 + 3 = 53.
TEST_F(NativeBlocksTest, NestedPlacementsBecomeLevelsWithTheirPointsAddedUp) {
    // symbol at (100, 50) places inner at (10, 0), which places leaf twice.
    Fake().Sheet("s", 3, 1).Locate("symbol", 100, 50);
    Fake().Composite("symbol", 4).Locate("inner", 10, 0);
    Fake().Composite("inner", 4).Locate("leaf", 2, 3).Locate("leaf", 4, 5);
    Fake().Composite("leaf", 4).Line(0, 0, 1, 1);
    const BlockSection s = Blocks();
    ASSERT_EQ(s.inserts.size(), 1u);
    const Insert& i = s.inserts[0];
    ASSERT_EQ(i.levels.size(), 2u);
    ASSERT_EQ(i.levels[0].size(), 1u);
    const OBJ_PARAM inner = i.levels[0][0];
    EXPECT_DOUBLE_EQ(V(inner.point.x), 110);
    EXPECT_DOUBLE_EQ(V(inner.point.y), 50);
    // Nested entries share the nest number of the insert they belong to, while their registration
    // numbers name their own masters.
    EXPECT_EQ(V(inner.nest_no), V(i.head.nest_no));
    ASSERT_EQ(i.levels[1].size(), 2u);
    const OBJ_PARAM a = i.levels[1][0], b = i.levels[1][1];
    EXPECT_DOUBLE_EQ(V(a.point.x), 112);
    EXPECT_DOUBLE_EQ(V(a.point.y), 53);
    EXPECT_DOUBLE_EQ(V(b.point.x), 114);
    EXPECT_EQ(V(a.reg_no), V(b.reg_no));
    // Masters keep the order of the composites, so index 2 is "leaf".
    EXPECT_EQ(V(a.reg_no), V(s.masters[2].head.reg_no));
}

TEST_F(NativeBlocksTest, ALevelHoldsMoreEntriesThanAnyCompositePlaces) {
    // No composite places more than three, yet level 1 collects six.
    Fake().Sheet("s", 3, 1).Locate("symbol", 0, 0);
    Fake().Composite("symbol", 4).Locate("pair", 0, 0).Locate("pair", 100, 0);
    Fake().Composite("pair", 4).Locate("leaf", 1, 0).Locate("leaf", 2, 0).Locate("leaf", 3, 0);
    Fake().Composite("leaf", 4).Line(0, 0, 1, 1);
    const BlockSection s = Blocks();
    EXPECT_EQ(port_.GetBlockno(), 3);
    ASSERT_EQ(s.inserts.size(), 1u);
    ASSERT_EQ(s.inserts[0].levels.size(), 2u);
    ASSERT_EQ(s.inserts[0].levels[1].size(), 6u);
    // Entries follow their parents in order: the last one is the third leaf of the second pair,
    // 100 + 3 = 103.
    EXPECT_DOUBLE_EQ(V(s.inserts[0].levels[1][5].point.x), 103);
}

// The chain c0 to c11 steps by 1 in x. The insert itself is c0 and its nine levels hold c1 to c9,
// so the deepest entry stands at x = 9 and c10 is dropped without failing the write.
TEST_F(NativeBlocksTest, PlacementsTenLevelsDownAreLeftOut) {
    Fake().Sheet("s", 3, 1).Locate("c0", 0, 0);
    for (int k = 0; k < 12; ++k)
        Fake().Composite(("c" + std::to_string(k)).c_str(), 4).Locate(("c" + std::to_string(k + 1)).c_str(), 1, 0);
    const BlockSection s = Blocks();
    ASSERT_EQ(s.inserts.size(), 1u);
    ASSERT_EQ(s.inserts[0].levels.size(), 9u);
    const OBJ_PARAM deepest = s.inserts[0].levels[8][0];
    EXPECT_STREQ(deepest.name, "c9");
    EXPECT_DOUBLE_EQ(V(deepest.point.x), 9);
}

// Both groups are of kind 1 and place a part, which would normally give an insert each; here their
// name prefixes rule that out. The part itself is still written as a master.
TEST_F(NativeBlocksTest, RasterAndContourGroupsGiveNoInsert) {
    Fake().Sheet("s", 3, 1).Locate("$$RASTER$$map.bmp", 0, 0).Locate("$$CONTOUR$$1", 0, 0);
    Fake().Composite("$$RASTER$$map.bmp", 1).Locate("symbol", 1, 1);
    Fake().Composite("$$CONTOUR$$1", 1).Locate("symbol", 1, 1);
    Fake().Composite("symbol", 4).Line(0, 0, 1, 1);
    const BlockSection s = Blocks();
    EXPECT_EQ(s.masters.size(), 1u);
    EXPECT_TRUE(s.inserts.empty());
}

// Scales 2 and 4 give the rate 3, their mean, and point sizes in the master are divided by it. A
// composite that no group places keeps the rate 1 and so serves as the yardstick.
TEST_F(NativeBlocksTest, AMasterPlacedByAScaledGroupHasItsPointsAtItsRate) {
    Fake().Sheet("s", 3, 1).Locate("plan", 0, 0, 0, 2, 4);
    Fake().Composite("plan", 1).Locate("symbol", 1, 1);
    Point_Marker_StructDF point{};
    point.marker_code = 1;
    point.scale = 6;
    Fake().Composite("symbol", 4).Feature("POINT_MARKER", point);
    Fake().Composite("lone", 4).Feature("POINT_MARKER", point);
    const BlockSection s = Blocks();
    EXPECT_DOUBLE_EQ(port_.GetRate("symbol"), 3);
    EXPECT_DOUBLE_EQ(port_.GetRate("lone"), 1);
    ASSERT_EQ(s.masters.size(), 2u);
    const double scaled = V(s.masters[0].points[0].size), plain = V(s.masters[1].points[0].size);
    // Without this check two zero sizes would satisfy the comparison below.
    EXPECT_GT(plain, 0);
    EXPECT_DOUBLE_EQ(scaled, plain / 3);
}

// The name is 54 bytes long. Keeping 49 would split the double-byte character, so the cut falls
// back to 48. The placement uses the same long name and must still lead to the master.
TEST_F(NativeBlocksTest, LongCompositeNamesAreCutOnAWholeCharacterAndStillFound) {
    // 48 bytes, then a double-byte character across bytes 49 and 50.
    const std::string name = std::string(48, 'n') + "\x83\x41" + "tail";
    Fake().Sheet("s", 3, 1).Locate(name.c_str(), 5, 5);
    Fake().Composite(name.c_str(), 4).Line(0, 0, 1, 1);
    const BlockSection s = Blocks();
    ASSERT_EQ(s.masters.size(), 1u);
    ASSERT_EQ(s.inserts.size(), 1u);
    EXPECT_EQ(std::string(s.masters[0].head.name), std::string(48, 'n'));
    // The long name occurs in the composite and in its placement, yet is counted once.
    EXPECT_EQ(port_.skipped_.cutNames, 1);
    EXPECT_EQ(V(s.inserts[0].head.reg_no), V(s.masters[0].head.reg_no));
}

TEST_F(NativeBlocksTest, ALabelsArrowheadIsRebuiltAtTheMastersRate) {
    // Work files by hand: "plan" (scales 2 and 4) places the part "symbol",
    // whose label has an arrowhead built at size 6.
    _TABLE* t = port_.tbl;
    // Stands in for the table the read phase would have filled; the scales 2 and 4 of "plan" make
    // the rate 3 for whatever it places.
    t->head.groups = 2;
    std::strcpy(t->group[0].name, "plan");
    t->group[0].scale_x = 2;
    t->group[0].scale_y = 4;
    std::strcpy(t->group[1].name, "sheet");
    auto label = std::make_unique<LABEL>();
    DPT leader[2] = {{0, 0}, {10, 0}};
    label->header.colour = 0x00FF00;
    label->header.layer = 3;
    label->leader_count = 2;
    label->leader_points = leader;
    label->arrow.kind1 = 1;
    label->arrow.size = 6;
    label->arrow.tip1 = {0, 0};
    label->arrow.tip2 = {10, 0};
    CMeasureList measures;
    // Builds the full-size head first, so the label enters the work file with figures that the
    // writer has to replace.
    measures.MakeArrow(&label->arrow);
    ARROW expected = label->arrow;
    // The size 6 divided by the rate 3. Building the expected head with the same MakeArrow makes
    // the test compare the writer's result and not the shape of the head.
    expected.size = 2;
    expected.scale1 = expected.scale2 = 0;
    measures.MakeArrow(&expected);
    // Guards the comparison loop at the end, which would pass without comparing anything if no
    // lines had been made.
    ASSERT_GT(V(expected.line_count), 0);

    WritePlacedSymbol([&](sxfwork::RecordBuffer& buf) {
        buf.Name("LABEL");
        buf.Label(*label);
    });
    if (HasFatalFailure()) return;
    const std::vector<char> written = TargetBytes();
    // Skips the master count, the master's head and counts, then the label's fixed head, its two
    // leader points, one byte and an S_WORD, to reach the ARROW record.
    const size_t at = 4 + sizeof(OBJ_PARAM) + sizeof(OBJ_COUNT) + sxfwork::kPolyHead + 2 * sizeof(DPT) + 1 + sizeof(S_WORD);
    ASSERT_GE(written.size(), at + sizeof(ARROW));
    ARROW arrow;
    // Copied out because the record may start at any byte offset, where reading it through an
    // ARROW pointer would be unsound.
    std::memcpy(&arrow, written.data() + at, sizeof arrow);
    // The label's own counts and sizes stay; its figures are the small ones.
    EXPECT_EQ(V(arrow.line_count), V(label->arrow.line_count));
    EXPECT_DOUBLE_EQ(V(arrow.size), 6);
    const int n = V(expected.line_count);
    for (int k = 0; k < n; ++k) {
        // The small head's n lines are the last n of the stored ones, so the index counts back
        // from the label's own line count.
        const LINE got = arrow.lines[V(arrow.line_count) - n + k], want = expected.lines[k];
        EXPECT_DOUBLE_EQ(V(got.x2), V(want.x2)) << k;
        EXPECT_DOUBLE_EQ(V(got.y2), V(want.y2)) << k;
        // The rebuilt lines take colour and layer from the label's header.
        EXPECT_EQ(V(got.header.colour), 0x00FF00);
        EXPECT_EQ(V(got.header.layer), 3);
    }
}

// A dimension of a part placed by a group of scales 2 and 4 has its
// arrowheads rebuilt at a third of their size, at its arrow positions
// (definition points 2 and 3); a radius dimension keeps no head at its
// centre end.
TEST_F(NativeBlocksTest, ADimensionsArrowheadsAreRebuiltAtItsArrowPositions) {
    // Kind 500 expects two wings at each end, four in all; kind 503 only the two at the second
    // point.
    struct Case {
        int16_t kind;
        std::vector<DPT> tips;  // where the rebuilt wings start, in order
    };
    const DPT first{10, 0}, second{50, 0};
    for (const Case& c : {Case{500, {first, first, second, second}}, Case{503, {second, second}}}) {
        SCOPED_TRACE(c.kind);
        _TABLE* t = port_.tbl;
        t->head.groups = 2;
        std::strcpy(t->group[0].name, "plan");
        t->group[0].scale_x = 2;
        t->group[0].scale_y = 4;
        std::strcpy(t->group[1].name, "sheet");

        auto m = std::make_unique<MEASURE>();
        m->kind = c.kind;
        m->arrow_kind1 = m->arrow_kind2 = 9;  // two wings, each 7.5 scales long
        m->arrow_dir1 = m->arrow_dir2 = 1;
        m->end_scale1 = m->end_scale2 = 1.5;
        // These two points lie at y = -20, away from the arrow positions at y = 0, so a head
        // rebuilt at the wrong definition points shows up in y1.
        m->def_points[0] = {10, -20};
        m->def_points[1] = {50, -20};
        m->def_points[2] = first;
        m->def_points[3] = second;
        LINE dimensionLine{};
        // Only the dimension line gets a colour and a layer; the wings below are left at zero, so
        // the values checked at the end must have come from this line.
        dimensionLine.header.colour = 0x0000FF;
        dimensionLine.header.layer = 5;
        dimensionLine.x1 = first.x;
        dimensionLine.x2 = second.x;
        m->lines[m->line_count++] = dimensionLine;
        // The heads as the reader built them, at full size.
        for (const DPT& tip : c.tips) {
            LINE wing{};
            wing.x1 = tip.x;
            wing.y1 = tip.y;
            // Full-size wing length: 7.5 times the end scale 1.5 is 11.25.
            wing.x2 = tip.x + 11.25;
            wing.y2 = tip.y;
            m->lines[m->line_count++] = wing;
        }

        WritePlacedSymbol([&](sxfwork::RecordBuffer& buf) {
            buf.Name("LINEAR_DIMENSION");
            buf.Put(m.get(), sizeof(MEASURE));
        });
        if (HasFatalFailure()) return;
        const std::vector<char> written = TargetBytes();
        const size_t at = 4 + sizeof(OBJ_PARAM) + sizeof(OBJ_COUNT);
        ASSERT_GE(written.size(), at + sizeof(MEASURE));
        auto got = std::make_unique<MEASURE>();
        std::memcpy(got.get(), written.data() + at, sizeof(MEASURE));
        // The rebuild replaces wings one for one: 1 + 4 lines for kind 500 and 1 + 2 for kind 503,
        // before and after.
        ASSERT_EQ(V(got->line_count), V(m->line_count));
        const size_t n = c.tips.size();
        for (size_t k = 0; k < n; ++k) {
            // The wings follow the dimension line, so they are the last n lines.
            const LINE wing = got->lines[got->line_count - n + k];
            EXPECT_DOUBLE_EQ(V(wing.x1), c.tips[k].x) << k;
            EXPECT_DOUBLE_EQ(V(wing.y1), c.tips[k].y) << k;
            // 11.25 divided by the rate 3 gives 3.75. The hypotenuse measures the length whatever
            // direction the wing was rebuilt in.
            EXPECT_NEAR(std::hypot(wing.x2 - wing.x1, wing.y2 - wing.y1), 7.5 * 1.5 / 3, 1e-9) << k;
            EXPECT_EQ(V(wing.header.colour), 0x0000FF);
            EXPECT_EQ(V(wing.header.layer), 5);
        }
    }
}

}  // namespace
}  // namespace sxf_native_blocks_test
}  // namespace sxf_read_test
