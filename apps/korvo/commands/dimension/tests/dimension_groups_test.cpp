// The group a dimension's geometry goes into: the picked figure's own when
// its scales are equal and usable, the first such group otherwise, and a
// group appended whole when there is none.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "dimension/dimension_groups.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class DimensionGroupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CZemInfo zem;
        kept_groups = CZemInfo::_tbl->head.groups;
    }
    void TearDown() override { CZemInfo::_tbl->head.groups = kept_groups; }

    // A table of groups with these scales; group 0 shown at rates 2 and 3.
    void Groups(std::initializer_list<std::pair<double, double>> scales) {
        _TABLE& table = *CZemInfo::_tbl;
        table.head.groups = static_cast<int16_t>(scales.size());
        ASSERT_EQ(CZemInfo().AllocLocalMemory1(), 1);
        int g = 0;
        for (const auto& s : scales) {
            GROUP_REC& rec = table.group[g];
            std::memset(&rec, 0, sizeof rec);
            rec.flags = 11;
            rec.scale_x = s.first;
            rec.scale_y = s.second;
            CZemInfo::xRate[g] = 2.0 + g;
            CZemInfo::yRate[g] = 3.0 + g;
            ++g;
        }
    }
    int kept_groups = 0;
};

struct GroupCase {
    const char* what;
    std::initializer_list<std::pair<double, double>> scales;
    int candidate;
    int expected;  // the group taken; the group count when one is appended
};

TEST_F(DimensionGroupsTest, TakesTheCandidateOrTheFirstEqualGroup) {
    const GroupCase cases[] = {
        {"equal candidate", {{1, 1}, {0.01, 0.01}}, 1, 1},
        {"unequal candidate, first equal", {{1, 2}, {0.5, 0.25}, {0.02, 0.02}, {1, 1}}, 1, 2},
        {"scale 0 passed over", {{0, 0}, {0.1, 0.1}}, 0, 1},
        {"NaN scale passed over", {{kNaN, kNaN}, {0.2, 0.2}}, 0, 1},
        {"infinite scale passed over", {{INFINITY, INFINITY}, {0.2, 0.2}}, 0, 1},
        {"candidate beyond the table", {{1, 2}, {0.5, 0.5}}, 7, 1},
        {"no equal group: appended", {{1, 2}, {0.5, 0.25}}, 0, 2},
    };
    for (const GroupCase& c : cases) {
        Groups(c.scales);
        const int before = CZemInfo::_tbl->head.groups;
        EXPECT_EQ(dimension_groups::DimensionGroup(c.candidate), c.expected) << c.what;
        EXPECT_EQ(CZemInfo::_tbl->head.groups, c.expected == before ? before + 1 : before) << c.what;
    }
}

// Every field of the appended group is set, nothing of its neighbour
// changes, and a table at its storage's end grows first.
TEST_F(DimensionGroupsTest, AppendedGroupIsWholeAndGrowsTheTable) {
    for (int count : {2, CZemInfo::TableCapacity(0)}) {
        _TABLE& table = *CZemInfo::_tbl;
        table.head.groups = static_cast<int16_t>(count);
        ASSERT_EQ(CZemInfo().AllocLocalMemory1(), 1);
        for (int g = 0; g < count; ++g) {
            std::memset(&table.group[g], 0xAB, sizeof table.group[g]);
            table.group[g].flags = 11;
            table.group[g].scale_x = 1;
            table.group[g].scale_y = 2;
            CZemInfo::xRate[g] = 4.5;
            CZemInfo::yRate[g] = 5.5;
        }
        const GROUP_REC last = table.group[count - 1];
        const int added = dimension_groups::DimensionGroup(0);
        ASSERT_EQ(added, count);
        ASSERT_GE(CZemInfo::TableCapacity(0), count + 1);
        ASSERT_GE(CZemInfo::GroupCapacity(), count + 1);
        EXPECT_EQ(+table.head.groups, count + 1);
        const GROUP_REC rec = table.group[added];
        const double ox = rec.origin_x, oy = rec.origin_y, angle = rec.angle, sx = rec.scale_x, sy = rec.scale_y;
        EXPECT_EQ(std::string(rec.name), "ｸﾞﾙｰﾌﾟ_" + std::to_string(count));
        EXPECT_EQ(+rec.flags, 11);
        EXPECT_EQ(ox, 0);
        EXPECT_EQ(oy, 0);
        EXPECT_EQ(angle, 0);
        EXPECT_EQ(sx, 1.0);
        EXPECT_EQ(sy, 1.0);
        EXPECT_EQ(CZemInfo::xRate[added], 4.5);
        EXPECT_EQ(CZemInfo::yRate[added], 5.5);
        EXPECT_EQ(CZemInfo::xRate[count - 1], 4.5) << "rates kept across the growth";
        EXPECT_EQ(std::memcmp(&table.group[count - 1], &last, sizeof last), 0);
    }
}

}  // namespace
