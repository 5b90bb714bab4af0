// The drawing state's tables: made once per process, grown in blocks of
// 100 records with their contents, and released.
#include <gtest/gtest.h>

#include <cstring>

#include "state_probe.h"

namespace state_tables_test {

namespace {

// Each test starts from the state of a fresh process.
struct FreshState {
    // Drops whatever earlier tests left in the static tables, so the next object allocates them
    // again.
    FreshState() { ZemInfoStateProbe::Restart(); }
    // Repeated at the end, so that grown tables and changed counts do not reach later tests of the
    // process.
    ~FreshState() { ZemInfoStateProbe::Restart(); }
};

class DrawingTablesTest : public ::testing::Test {
protected:
    // Must stay declared before `state`: members are built in this order, and the restart has to
    // be over before `state` is made as the first object of the fresh state.
    FreshState fresh_;
    CZemInfo state;
};

TEST_F(DrawingTablesTest, FirstObjectMakesOneBlockOfEveryTable) {
    ASSERT_NE(CZemInfo::_tbl, nullptr);
    for (int table = 0; table < 4; ++table) EXPECT_EQ(CZemInfo::TableCapacity(table), 100) << table;
    EXPECT_NE(+CZemInfo::_tbl->group, nullptr);
    EXPECT_NE(+CZemInfo::_tbl->layer, nullptr);
    EXPECT_NE(+CZemInfo::_tbl->font, nullptr);
    EXPECT_NE(+CZemInfo::_tbl->pen, nullptr);
    EXPECT_NE(CZemInfo::xRate, nullptr);
    // No groups yet, so the per-group arrays wait for the first group.
    EXPECT_EQ(CZemInfo::GroupCapacity(), 0);
    EXPECT_EQ(CZemInfo::ext1, nullptr);
    EXPECT_EQ(state.aperture, 5);
}

TEST_F(DrawingTablesTest, LaterObjectsOnlySetApertureAndVersion) {
    _TABLE* table = CZemInfo::_tbl;
    GROUP_REC* groups = table->group;
    table->head.groups = 7;
    // Differs from the 5 a new object sets, so the check on `second` shows that its constructor
    // sets the aperture again, while the tables and the count of 7 stay.
    state.aperture = 9;

    CZemInfo second;
    EXPECT_EQ(CZemInfo::_tbl, table);
    EXPECT_EQ(+CZemInfo::_tbl->group, groups);
    EXPECT_EQ(+CZemInfo::_tbl->head.groups, 7);
    EXPECT_EQ(second.aperture, 5);
    char tag[100];
    ASSERT_EQ(second.GetVersion(tag), 1);
    EXPECT_STREQ(tag, "Korvo-3D-Vr5.0");
}

// One growth step: `count` goes into the table head, and `capacity` is that count rounded up to
// whole blocks of 100, never below one block. So 250 gives 300, 300 stays 300, and 0 or -5 give
// 100.
struct GrowthCase {
    int table;  // 0 groups, 1 layers, 2 fonts, 3 pens
    int count;
    int capacity;
};

void PrintTo(const GrowthCase& c, std::ostream* os) {
    const char* names[] = {"groups", "layers", "fonts", "pens"};
    *os << c.count << " " << names[c.table];
}

// Takes WithParamInterface rather than TestWithParam, since the fixture already derives from
// ::testing::Test and a second such base would be ambiguous.
class TableGrowthTest : public DrawingTablesTest,
                        public ::testing::WithParamInterface<GrowthCase> {};

// The allocation calls take no argument and read the count from the head, so it must be set before
// Grow. The value is narrowed to 16 bits, which makes 32767 the largest usable count.
void SetCount(int table, int count) {
    TABLE_HEAD& head = CZemInfo::_tbl->head;
    int16_t value = static_cast<int16_t>(count);
    if (table == 0) head.groups = value;
    if (table == 1) head.layers = value;
    if (table == 2) head.fonts = value;
    if (table == 3) head.pens = value;
}

int Grow(CZemInfo& state, int table) {
    switch (table) {
    case 0: return state.AllocLocalMemory1();
    case 1: return state.AllocLocalMemory2();
    case 2: return state.AllocLocalMemory3();
    default: return state.AllocLocalMemory4();
    }
}

// The first byte of record `index` of a table, to mark a record.
uint8_t* RecordByte(int table, int index) {
    // Read afresh on each call, because growth may move the records and leave an older pointer
    // dangling.
    _TABLE* t = CZemInfo::_tbl;
    switch (table) {
    case 0: return reinterpret_cast<uint8_t*>(&t->group[index]);
    case 1: return reinterpret_cast<uint8_t*>(&t->layer[index]);
    case 2: return reinterpret_cast<uint8_t*>(&t->font[index]);
    default: return reinterpret_cast<uint8_t*>(&t->pen[index]);
    }
}

TEST_P(TableGrowthTest, GrowsToWholeBlocksAndKeepsRecords) {
    const GrowthCase& c = GetParam();
    *RecordByte(c.table, 99) = 0x5A;
    // Index 99 is the last entry of the first block; the rates grow along with the group table and
    // must keep their contents too.
    if (c.table == 0) CZemInfo::xRate[99] = 2.5;

    SetCount(c.table, c.count);
    EXPECT_EQ(Grow(state, c.table), 1);
    EXPECT_EQ(CZemInfo::TableCapacity(c.table), c.capacity);
    EXPECT_EQ(*RecordByte(c.table, 99), 0x5A);
    // Every record of the new capacity can be written.
    *RecordByte(c.table, c.capacity - 1) = 1;
    if (c.table == 0) {
        EXPECT_EQ(CZemInfo::xRate[99], 2.5);
        // Both rate arrays must reach as far as the group table: for 250 groups the last index is
        // 299.
        CZemInfo::xRate[c.capacity - 1] = 1;
        CZemInfo::yRate[c.capacity - 1] = 1;
    }
}

// The counts sit at the block edges: 100 and 300 fill their blocks exactly, 101 needs a second
// one, and 32767 needs 328.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableGrowthTest,
    ::testing::Values(GrowthCase{0, 250, 300}, GrowthCase{0, 300, 300}, GrowthCase{0, 0, 100},
                      GrowthCase{0, -5, 100}, GrowthCase{1, 101, 200}, GrowthCase{1, 1024, 1100},
                      GrowthCase{2, 100, 100}, GrowthCase{3, 32767, 32800}));

TEST_F(DrawingTablesTest, GrowthToACountAlreadyHeldAllocatesNothing) {
    CZemInfo::_tbl->head.groups = 250;
    ASSERT_EQ(state.AllocLocalMemory1(), 1);
    GROUP_REC* groups = CZemInfo::_tbl->group;
    double* rates = CZemInfo::xRate;
    // The 250 groups already brought the capacity to 300, so this count fits and both addresses
    // must stay the same.
    CZemInfo::_tbl->head.groups = 300;
    ASSERT_EQ(state.AllocLocalMemory1(), 1);
    EXPECT_EQ(+CZemInfo::_tbl->group, groups);
    EXPECT_EQ(CZemInfo::xRate, rates);
}

TEST_F(DrawingTablesTest, PerGroupArraysGrowByTheNeededBlocksAndStartEmpty) {
    CZemInfo::_tbl->head.groups = 100;
    ASSERT_EQ(state.AllocLocalMemory1(), 1);
    // AllocLocalMemory1 also made the per-group arrays, now that there are groups.
    ASSERT_EQ(CZemInfo::GroupCapacity(), 100);
    CZemInfo::ext1[0] = DPT{4, 5};
    CZemInfo::b_mdi.wnd[50].origin[99] = DPT{1, 1};
    // Here 0 means that nothing had to grow, whereas AllocLocalMemory1 answers 1 in that case.
    EXPECT_EQ(state.AllocLocalMemory5(), 0);  // large enough already

    CZemInfo::_tbl->head.groups = 150;
    EXPECT_EQ(state.AllocLocalMemory5(), 1);
    // The 150 groups need 2 blocks, and these are added to the 100 already held; the tables would
    // round 150 to 200 instead.
    EXPECT_EQ(CZemInfo::GroupCapacity(), 300);  // 100 + 2 blocks
    EXPECT_EQ(+CZemInfo::ext1[0].x, 0);          // made anew, not copied
    for (const BMDI_WND& window : CZemInfo::b_mdi.wnd) {
        ASSERT_NE(+window.group_flags, nullptr);
        ASSERT_NE(+window.scale_y, nullptr);
        // The last slot of the new capacity, so the clearing is seen to reach the end of the
        // array.
        EXPECT_EQ(+window.origin[299].x, 0);
    }
}

TEST_F(DrawingTablesTest, FreeMemoryReleasesEverything) {
    // With no groups the per-group arrays would be null from the start, and their release would
    // prove nothing.
    CZemInfo::_tbl->head.groups = 1;
    ASSERT_EQ(state.AllocLocalMemory1(), 1);
    EXPECT_EQ(state.FreeMemory(), 1);
    EXPECT_EQ(CZemInfo::_tbl, nullptr);
    EXPECT_EQ(CZemInfo::xRate, nullptr);
    EXPECT_EQ(CZemInfo::ext1, nullptr);
    EXPECT_EQ(+CZemInfo::b_mdi.wnd[0].angle, nullptr);
    EXPECT_EQ(CZemInfo::GroupCapacity(), 0);
    EXPECT_EQ(CZemInfo::TableCapacity(3), 0);
}

TEST(DrawingFlagsTest, FlagsAreSetClearedAndAnswered) {
    CZemInfo state;
    struct Flag {
        int (CZemInfo::*set)();
        int (CZemInfo::*clear)();
        int (CZemInfo::*query)();
    };
    const Flag flags[] = {
        {&CZemInfo::SetTouchLayerFlag, &CZemInfo::ClearTouchLayerFlag, &CZemInfo::TouchedLayer},
        {&CZemInfo::SetTouchAttrFlag, &CZemInfo::ClearTouchAttrFlag, &CZemInfo::TouchedAttr},
        {&CZemInfo::SetSelectedFlag, &CZemInfo::ClearSelectedFlag, &CZemInfo::Selected},
    };
    for (const Flag& flag : flags) {
        // The inner parentheses are needed, as a call binds tighter than the .* operator.
        EXPECT_EQ((state.*flag.set)(), 1);
        EXPECT_EQ((state.*flag.query)(), 1);
        EXPECT_EQ((state.*flag.clear)(), 1);
        EXPECT_EQ((state.*flag.query)(), 0);
    }
    // The flags are one state for every object.
    state.SetTouchLayerFlag();
    CZemInfo other;
    EXPECT_EQ(other.TouchedLayer(), 1);
    EXPECT_EQ(other.TouchedAttr(), 0);
    // This test has no fixture to restart the state, so the shared flag is cleared by hand for the
    // tests that follow.
    other.ClearTouchLayerFlag();
}

}  // namespace

}  // namespace state_tables_test
