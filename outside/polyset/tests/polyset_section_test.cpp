/*
 * Checks the polyline section against bytes laid down field by field. SectionBytes builds a good
 * section, and damage is made by changing one value in it or cutting it short. FillList supplies
 * the two polylines that a refused read has to leave in the list. The list itself is static, so
 * the tests look at it through CPolyList::data, and ScopedVersion sets the file version for a
 * test's reads and writes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/attached_list_fixture.h"
#include "polyset/polyset.h"
#include "sectionchain/section_file.h"
#include "zeminfo/native_header.h"

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::Get;
using sectionchain::Put;

// The section's layout: an int32 count, then per polyline these fields
// from its first byte, then 16 bytes per vertex.
constexpr size_t kId = 0;
constexpr size_t kFlag = 4;
constexpr size_t kGroup = 5;
constexpr size_t kLayer = 7;
constexpr size_t kColour = 9;
constexpr size_t kLineKind = 13;
constexpr size_t kLineWidth = 14;
constexpr size_t kCount = 15;
constexpr size_t kHeadBytes = 19;

// A section of polylines with the given vertex counts; vertex k of
// polyline i is (i, k).
std::vector<uint8_t> SectionBytes(const std::vector<int32_t>& counts) {
    // For the counts 3, 0, 1 the heads start at 4, 71 and 90, and the section is 4 + 3 * 19 + 4 *
    // 16 = 125 bytes long.
    std::vector<uint8_t> bytes;
    Put(&bytes, 0, static_cast<int32_t>(counts.size()));
    size_t at = 4;
    for (size_t i = 0; i < counts.size(); ++i) {
        Put(&bytes, at + kId, static_cast<int32_t>(500 + i));
        Put(&bytes, at + kFlag, uint8_t{15});
        Put(&bytes, at + kGroup, static_cast<int16_t>(i + 1));
        Put(&bytes, at + kLayer, int16_t{12});
        Put(&bytes, at + kColour, int32_t{0x0000FF});
        Put(&bytes, at + kLineKind, uint8_t{3});
        Put(&bytes, at + kLineWidth, uint8_t{2});
        Put(&bytes, at + kCount, counts[i]);
        at += kHeadBytes;
        for (int32_t k = 0; k < counts[i]; ++k) {
            Put(&bytes, at, DPT{static_cast<double>(i), static_cast<double>(k)});
            at += sizeof(DPT);
        }
    }
    return bytes;
}

const std::vector<int32_t> kCounts = {3, 0, 1};

class PolySectionTest : public listcommon::testing::AttachedSectionTest<CPolyList> {
protected:
    // The vertices are a local array, gone when this returns. The damaged-section test still
    // expects 9.0 from the list afterwards, so MakePolyline has to take its own copy.
    void FillList() override {
        DPT points[2] = {{8, 8}, {9, 9}};
        POLY polyline{};
        polyline.count = 2;
        polyline.points = points;
        ASSERT_EQ(list.MakePolyline(&polyline), 1);
        ASSERT_EQ(list.MakePolyline(&polyline), 1);
    }
};

TEST_F(PolySectionTest, FourAndFiveReadTheLayoutFieldByField) {
    const std::vector<uint8_t> bytes = SectionBytes(kCounts);
    for (const char* tag : {kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(bytes, 3));
        const POLY& first = CPolyList::data[0];
        // The unary plus turns each field into a value: the check takes its arguments by
        // reference, which cannot bind to a packed field, and one-byte fields then print as
        // numbers.
        EXPECT_EQ(+first.header.flag, 15);
        EXPECT_EQ(+first.header.group, 1);
        EXPECT_EQ(+first.header.layer, 12);
        EXPECT_EQ(+first.header.colour, 0x0000FF);
        EXPECT_EQ(+first.header.line_kind, 3);
        EXPECT_EQ(+first.header.line_width, 2);
        ASSERT_EQ(+first.count, 3);
        EXPECT_DOUBLE_EQ(first.points[2].y, 2.0);
        EXPECT_EQ(+CPolyList::data[1].count, 0);
        EXPECT_EQ(+CPolyList::data[1].points, nullptr);
        EXPECT_DOUBLE_EQ(CPolyList::data[2].points[0].x, 2.0);
        // The ids in the bytes are 500 to 502; a read gives each polyline a different one.
        for (long i = 0; i < 3; ++i) EXPECT_NE(+CPolyList::data[i].header.id, 500 + i);
    }
}

TEST_F(PolySectionTest, WritingGivesBackTheBytesRead) {
    for (const char* tag : {kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        ExpectWrittenAsRead(SectionBytes(kCounts), [](std::vector<uint8_t>* bytes) {
            size_t at = 4;
            for (long i = 0; i < 3; ++i) {
                // Since a read hands out new ids, the expected bytes take over the list's ids
                // before the comparison. The counts in the bytes lead from head to head: 4, 71,
                // 90.
                Put(bytes, at + kId, +CPolyList::data[i].header.id);
                at += kHeadBytes + sizeof(DPT) * static_cast<size_t>(Get<int32_t>(*bytes, at + kCount));
            }
        });
    }
}

TEST_F(PolySectionTest, OtherVersionsHaveNoSection) {
    const std::vector<uint8_t> bytes = SectionBytes(kCounts);
    ExpectNoSectionUnder({kTag356, kTag354, kTag20, ""}, bytes);
}

TEST_F(PolySectionTest, DamagedSectionsAreRefusedAndChangeNothing) {
    ScopedVersion version(kTag50);
    const std::vector<uint8_t> good = SectionBytes(kCounts);
    // Of the values put in below, 0x10000000 vertices of 16 bytes come to 2^32, which a 32-bit
    // size would wrap to 0 and so let through.
    auto with = [&](size_t offset, int32_t value) { return listcommon::testing::WithInt32(good, offset, value); };
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"negative count", with(0, -2)},
        {"count beyond the file", with(0, 5)},
        {"negative vertex count", with(4 + kCount, -1)},
        {"vertex count beyond the file", with(4 + kCount, 0x10000000)},
        {"cut inside the last vertex", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"no count", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Refill();
        ASSERT_NO_FATAL_FAILURE(ExpectRefusedKeepingTwo(c.bytes));
        EXPECT_DOUBLE_EQ(CPolyList::data[1].points[1].x, 9.0);
    }
}

TEST_F(PolySectionTest, UnsoundPolylinesAreNotWritten) {
    ScopedVersion version(kTag50);
    FillList();
    DPT* kept = CPolyList::data[1].points;
    // Each pass breaks one thing: a negative count with real vertices, then a count of 2 with
    // none.
    for (int32_t count : {-1, 2}) {
        CPolyList::data[1].count = count;
        CPolyList::data[1].points = count < 0 ? kept : nullptr;
        ExpectNotWritten();
    }
    // In the second pass kept was the only pointer left to these vertices, so it goes back into
    // the record before the test ends.
    CPolyList::data[1].count = 2;
    CPolyList::data[1].points = kept;
}

TEST_F(PolySectionTest, TheWalkFollowsTheVertexCounts) {
    const std::vector<uint8_t> good = SectionBytes(kCounts);
    const std::string path = sectionchain::SectionPath("walk");
    auto save = [&](const std::vector<uint8_t>& bytes, size_t cut) {
        listcommon::testing::SaveAfterLead(path, 7, bytes, cut);
    };
    listcommon::testing::SectionProbe<CPolyList> probe;
    save(good, 0);
    EXPECT_EQ(probe.SectionEnd(path.c_str(), 7), 7 + good.size());
    save(good, 1);
    EXPECT_EQ(probe.SectionEnd(path.c_str(), 7), 0u);
    std::vector<uint8_t> negative = good;
    // This is the second polyline's count, at 4 + 19 + 48 + 15 = 86. Taken at face value, -3 would
    // move the walk 48 bytes back.
    Put(&negative, 4 + kHeadBytes + 3 * sizeof(DPT) + kCount, int32_t{-3});
    save(negative, 0);
    EXPECT_EQ(probe.SectionEnd(path.c_str(), 7), 0u);
    EXPECT_EQ(probe.SectionEnd(path.c_str(), 0), 0u);
}

}  // namespace
