// The spline section found behind the bitmaps' section, and the id seed
// kept as the curves come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listcommon/test_drawing.h"
#include "platform/clock.h"
#include "sectionchain/chain_checks.h"
#include "sectionchain/chain_file.h"
#include "splineset/splineset.h"
#include "zeminfo/native_header.h"

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::ChainFile;
using sectionchain::Section;

class SplineChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing();
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    // Appends a three-point B-spline whose points add cutup(x + y) = `seed`
    // to later ids; its id.
    int32_t Append(double seed) {
        std::vector<DPT> points = {{seed, 0}, {0, 0}, {0, 0}};
        SPLN s{};
        s.count = 3;
        s.points = points.data();
        EXPECT_EQ(list.MakeSpline(&s), 1);
        return s.header.id;
    }

    CSplineList list;
};

TEST_F(SplineChainTest, IdSeedFollowsAppendsDeletesReadsAndOutsideChanges) {
    {
        ScopedTickCount ticks(1000);
        EXPECT_EQ(Append(100), 1000);
        EXPECT_EQ(Append(20), 1100);
        EXPECT_EQ(Append(3), 1120);
    }
    ASSERT_EQ(list.Delete(0), 1);  // 100 goes: 3 and 20 stay
    {
        ScopedTickCount ticks(5000);
        EXPECT_EQ(Append(0), 5023);
    }
    // Other code cuts the list in place (the arrays it drops are its own
    // to free): only the curve of 3 stays.
    std::vector<DPT*> dropped = {+CSplineList::data[1].points, +CSplineList::data[2].points};
    CSplineList::No = 1;
    {
        ScopedTickCount ticks(6000);
        EXPECT_EQ(Append(0), 6003);
    }
    dropped.push_back(+CSplineList::data[0].points);
    dropped.push_back(+CSplineList::data[1].points);
    CSplineList::No = 0;
    {
        ScopedTickCount ticks(7000);
        EXPECT_EQ(Append(0), 7000);
    }
    for (DPT* points : dropped) delete[] points;
    list.FreeMemory();
    {
        ScopedTickCount ticks(8000);
        EXPECT_EQ(Append(40), 8000);
        EXPECT_EQ(Append(0), 8040);
    }
}

TEST_F(SplineChainTest, SectionLiesBehindTheBitmaps) {
    for (const char* tag : {kTag50, kTag40}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        ChainFile file(tag);
        file.EmptyBefore(Section::kSpline);
        const uint64_t start = file.Size();
        // One curve of two points: a head (5.0: 21 bytes, 4.0: 20) and 32 bytes.
        const size_t head = std::string(tag) == kTag50 ? 21 : 20;
        file.Int32(1).Zeros(head - 4).Int32(2).Zeros(32);
        const uint64_t end = file.Size();
        file.EmptySection(Section::kPoly);
        sectionchain::ExpectSectionFoundBetween(list, file, std::string("splines-") + tag, start, end);
    }
}

TEST_F(SplineChainTest, NoSectionWithoutTheBitmapsBeforeIt) {
    // Three images the file lacks.
    sectionchain::ExpectNoSectionBehindAShortOne(list, Section::kBitmap, 3, "no-bitmaps");
    sectionchain::ExpectNoSectionInOldFiles(list);
}

}  // namespace
