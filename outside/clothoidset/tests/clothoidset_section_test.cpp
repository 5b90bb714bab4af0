#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clothoidset/clothoidset.h"
#include "listcommon/attached_list_fixture.h"
#include "sectionchain/section_file.h"
#include "zeminfo/native_header.h"

namespace clothoidset_section_test {

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::Get;
using sectionchain::Put;

// The section's layout: an int32 count, then per clothoid these fields from
// its first byte, then 16 bytes per sampled point.
constexpr size_t kLeading = 0;
constexpr size_t kId = 4;
constexpr size_t kGroup = 9;
constexpr size_t kLayer = 11;
constexpr size_t kColour = 13;
constexpr size_t kRadius = 19;
constexpr size_t kParameter = 27;
constexpr size_t kLength = 35;
constexpr size_t kAccuracy = 43;
constexpr size_t kBase = 47;
constexpr size_t kDirection = 63;
constexpr size_t kCount = 71;
constexpr size_t kHeadBytes = 75;

// A section of clothoids with the given point counts; point k of clothoid i
// is (i, k).
std::vector<uint8_t> SectionBytes(const std::vector<int32_t>& counts) {
    std::vector<uint8_t> bytes;
    Put(&bytes, 0, static_cast<int32_t>(counts.size()));
    size_t at = 4;
    for (size_t i = 0; i < counts.size(); ++i) {
        Put(&bytes, at + kLeading, int32_t{0x5A5A});
        Put(&bytes, at + kId, static_cast<int32_t>(700 + i));
        Put(&bytes, at + kGroup, int16_t{3});
        Put(&bytes, at + kLayer, static_cast<int16_t>(20 + i));
        Put(&bytes, at + kColour, int32_t{0x00C0C0});
        Put(&bytes, at + kRadius, 50.0);
        Put(&bytes, at + kParameter, 80.0);
        Put(&bytes, at + kLength, 128.0);
        Put(&bytes, at + kAccuracy, int32_t{100});
        Put(&bytes, at + kBase, DPT{static_cast<double>(i), -1});
        Put(&bytes, at + kDirection, 0.75);
        Put(&bytes, at + kCount, counts[i]);
        at += kHeadBytes;
        for (int32_t k = 0; k < counts[i]; ++k) {
            Put(&bytes, at, DPT{static_cast<double>(i), static_cast<double>(k)});
            at += sizeof(DPT);
        }
    }
    return bytes;
}

const std::vector<int32_t> kCounts = {CClosoidList::kMaxPoints, 0, 5};

class ClothoidSectionTest : public listcommon::testing::AttachedSectionTest<CClosoidList> {
protected:
    void FillList() override {
        DPT points[2] = {{8, 8}, {9, 9}};
        CLOSOID clothoid{};
        clothoid.head.header.colour = 1;
        clothoid.head.point_count = 2;
        clothoid.points = points;
        ASSERT_EQ(list.MakeClosoid(&clothoid), 1);
        ASSERT_EQ(list.MakeClosoid(&clothoid), 1);
    }
};

TEST_F(ClothoidSectionTest, FiveReadsTheLayoutFieldByField) {
    ScopedVersion version(kTag50);
    const std::vector<uint8_t> bytes = SectionBytes(kCounts);
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(bytes, 3));
    const CLOSOID& first = CClosoidList::data[0];
    EXPECT_EQ(+first.head.unknown1, 0x5A5A);
    EXPECT_EQ(+first.head.header.group, 3);
    EXPECT_EQ(+first.head.header.layer, 20);
    EXPECT_EQ(+first.head.header.colour, 0x00C0C0);
    EXPECT_DOUBLE_EQ(+first.head.curve.radius, 50.0);
    EXPECT_DOUBLE_EQ(+first.head.curve.parameter, 80.0);
    EXPECT_DOUBLE_EQ(+first.head.curve.length, 128.0);
    EXPECT_EQ(+first.head.curve.accuracy, 100);
    EXPECT_DOUBLE_EQ(+first.head.reference.y, -1.0);
    EXPECT_DOUBLE_EQ(+first.head.direction, 0.75);
    ASSERT_EQ(+first.head.point_count, CClosoidList::kMaxPoints);
    EXPECT_DOUBLE_EQ(first.points[255].y, 255.0);
    EXPECT_EQ(+CClosoidList::data[1].points, nullptr);
    EXPECT_DOUBLE_EQ(CClosoidList::data[2].points[4].x, 2.0);
    for (long i = 0; i < 3; ++i) EXPECT_NE(+CClosoidList::data[i].head.header.id, 700 + i);
}

TEST_F(ClothoidSectionTest, WritingGivesBackTheBytesRead) {
    ScopedVersion version(kTag50);
    ExpectWrittenAsRead(SectionBytes(kCounts), [](std::vector<uint8_t>* bytes) {
        size_t at = 4;
        for (long i = 0; i < 3; ++i) {
            Put(bytes, at + kId, +CClosoidList::data[i].head.header.id);
            at += kHeadBytes + sizeof(DPT) * static_cast<size_t>(Get<int32_t>(*bytes, at + kCount));
        }
    });
}

TEST_F(ClothoidSectionTest, OnlyFiveHasTheSection) {
    const std::vector<uint8_t> bytes = SectionBytes(kCounts);
    ExpectNoSectionUnder({kTag40, kTag356, kTag20, ""}, bytes);
}

TEST_F(ClothoidSectionTest, DamagedSectionsAreRefusedAndChangeNothing) {
    ScopedVersion version(kTag50);
    const std::vector<uint8_t> good = SectionBytes(kCounts);
    auto with = [&](size_t offset, int32_t value) { return listcommon::testing::WithInt32(good, offset, value); };
    // 257 points, all of them in the file.
    std::vector<uint8_t> tooMany = SectionBytes({CClosoidList::kMaxPoints + 1});
    const size_t last = 4 + 2 * kHeadBytes + sizeof(DPT) * CClosoidList::kMaxPoints;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"negative count", with(0, -1)},
        {"count beyond the file", with(0, 4)},
        {"more points than a clothoid holds", tooMany},
        {"negative point count", with(last + kCount, -1)},
        {"point count beyond the file", with(last + kCount, 6)},
        {"cut inside a head", std::vector<uint8_t>(good.begin(), good.begin() + last + 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Refill();
        ASSERT_NO_FATAL_FAILURE(ExpectRefusedKeepingTwo(c.bytes));
        EXPECT_DOUBLE_EQ(CClosoidList::data[1].points[1].x, 9.0);
    }
}

TEST_F(ClothoidSectionTest, UnsoundClothoidsAreNotWritten) {
    ScopedVersion version(kTag50);
    FillList();
    DPT* kept = CClosoidList::data[0].points;
    for (int32_t count : {-1, 2, CClosoidList::kMaxPoints + 1}) {
        SCOPED_TRACE(count);
        CClosoidList::data[0].head.point_count = count;
        CClosoidList::data[0].points = count == 2 ? nullptr : kept;
        ExpectNotWritten();
    }
    CClosoidList::data[0].head.point_count = 2;
    CClosoidList::data[0].points = kept;
}

TEST_F(ClothoidSectionTest, TheWalkFollowsThePointCounts) {
    const std::string path = sectionchain::SectionPath("walk");
    auto save = [&](const std::vector<uint8_t>& bytes, size_t cut) {
        listcommon::testing::SaveAfterLead(path, 5, bytes, cut);
    };
    listcommon::testing::SectionProbe<CClosoidList> probe;
    const std::vector<uint8_t> good = SectionBytes(kCounts);
    save(good, 0);
    EXPECT_EQ(probe.SectionEnd(path.c_str(), 5), 5 + good.size());
    save(good, 1);
    EXPECT_EQ(probe.SectionEnd(path.c_str(), 5), 0u);
    save(SectionBytes({CClosoidList::kMaxPoints + 1}), 0);
    EXPECT_EQ(probe.SectionEnd(path.c_str(), 5), 0u);
}

}  // namespace

}  // namespace clothoidset_section_test
