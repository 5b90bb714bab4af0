/*
 * Checks the reading, writing and walking of a single contour-line section against bytes laid out
 * by hand from the offsets below. SectionBytes makes the sound section, and the tests use it
 * whole, patch a field of it or cut it short. The list's records are static and outlive each list
 * object, so the refusal tests first put two known contour lines in place and then look for them
 * unchanged.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "IsoLineList/IsoLineList.h"
#include "listcommon/attached_list_fixture.h"
#include "sectionchain/section_file.h"
#include "zeminfo/native_header.h"

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::Get;
using sectionchain::Put;

// The section's layout: an int32 count, then per contour line these fields
// from its first byte, then 17 bytes per vertex (kind, x, y).
constexpr size_t kId = 0;
constexpr size_t kGroup = 5;
constexpr size_t kLayer = 7;
constexpr size_t kColour = 9;
// The fields are packed without gaps: the 256 bytes of the name end at 271, the 8 of the elevation
// at 279, and the 4 of the count at 283, where the vertices begin.
constexpr size_t kName = 15;
constexpr size_t kElevation = 271;
constexpr size_t kCount = 279;
constexpr size_t kHeadBytes = 283;
constexpr size_t kVertexBytes = 17;

// A section of contour lines with the given vertex counts; vertex k of line
// i has kind k % 3 and lies at (i, k).
std::vector<uint8_t> SectionBytes(const std::vector<int32_t>& counts) {
    std::vector<uint8_t> bytes;
    Put(&bytes, 0, static_cast<int32_t>(counts.size()));
    size_t at = 4;
    for (size_t i = 0; i < counts.size(); ++i) {
        // Ids counted up from 900 let the reading test tell an id taken from the file from a fresh
        // one.
        Put(&bytes, at + kId, static_cast<int32_t>(900 + i));
        Put(&bytes, at + kGroup, int16_t{2});
        Put(&bytes, at + kLayer, static_cast<int16_t>(10 + i));
        Put(&bytes, at + kColour, int32_t{0x808080});
        // Put grows the vector as needed but memcpy does not, so the whole head must exist before
        // the name is copied in. The added zeros also end the name.
        bytes.resize(at + kHeadBytes);
        const std::string name = "標高" + std::to_string(i);
        std::memcpy(&bytes[at + kName], name.c_str(), name.size());
        Put(&bytes, at + kElevation, 100.25 + static_cast<double>(i));
        Put(&bytes, at + kCount, counts[i]);
        at += kHeadBytes;
        for (int32_t k = 0; k < counts[i]; ++k) {
            Put(&bytes, at, static_cast<uint8_t>(k % 3));
            Put(&bytes, at + 1, DPT{static_cast<double>(i), static_cast<double>(k)});
            at += kVertexBytes;
        }
    }
    return bytes;
}

// The middle contour line has no vertices, so its head is followed directly by the next one. The
// whole section takes 4 + 3 * 283 + 6 * 17 = 955 bytes.
const std::vector<int32_t> kCounts = {4, 0, 2};

class IsoLineSectionTest : public listcommon::testing::AttachedSectionTest<CIsoLineList> {
protected:
    void FillList() override {
        // The list copies the vertices, so a local array will do and the same record can be added
        // twice. The 9 in the last vertex is what the refusal test looks for afterwards.
        CONTOUR_VERTEX vertices[2] = {{0, {8, 8}}, {0, {9, 9}}};
        CONTOUR contour{};
        contour.head.vertex_count = 2;
        contour.vertices = vertices;
        ASSERT_EQ(list.MakeContour(&contour), 1);
        ASSERT_EQ(list.MakeContour(&contour), 1);
    }
};

TEST_F(IsoLineSectionTest, FourAndFiveReadTheLayoutFieldByField) {
    const std::vector<uint8_t> bytes = SectionBytes(kCounts);
    for (const char* tag : {kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(bytes, 3));
        const CONTOUR& first = CIsoLineList::data[0];
        // The unary plus yields a temporary value, because EXPECT_EQ takes references and a field
        // of a packed record cannot always be bound to one.
        EXPECT_EQ(+first.head.header.group, 2);
        EXPECT_EQ(+first.head.header.layer, 10);
        EXPECT_EQ(+first.head.header.colour, 0x808080);
        EXPECT_STREQ(first.head.name, "標高0");
        EXPECT_DOUBLE_EQ(+first.head.elevation, 100.25);
        ASSERT_EQ(+first.head.vertex_count, 4);
        EXPECT_EQ(first.vertices[2].kind, 2);
        EXPECT_DOUBLE_EQ(first.vertices[3].point.y, 3.0);
        // A count of 0 must leave a null pointer, not an empty array.
        EXPECT_EQ(+CIsoLineList::data[1].vertices, nullptr);
        EXPECT_DOUBLE_EQ(+CIsoLineList::data[2].head.elevation, 102.25);
        EXPECT_DOUBLE_EQ(CIsoLineList::data[2].vertices[1].point.x, 2.0);
        for (long i = 0; i < 3; ++i) EXPECT_NE(+CIsoLineList::data[i].head.header.id, 900 + i);
    }
}

TEST_F(IsoLineSectionTest, WritingGivesBackTheBytesRead) {
    for (const char* tag : {kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        // Reading replaces the ids, so the expected bytes are given the list's present ids before
        // the comparison. The heads are found by their vertex counts: the first at 4, the second
        // at 4 + 283 + 4 * 17 = 355, the third at 355 + 283 = 638.
        ExpectWrittenAsRead(SectionBytes(kCounts), [](std::vector<uint8_t>* bytes) {
            size_t at = 4;
            for (long i = 0; i < 3; ++i) {
                Put(bytes, at + kId, +CIsoLineList::data[i].head.header.id);
                at += kHeadBytes + kVertexBytes * static_cast<size_t>(Get<int32_t>(*bytes, at + kCount));
            }
        });
    }
}

TEST_F(IsoLineSectionTest, AFileNameWithoutItsZeroIsEndedOnReading) {
    ScopedVersion version(kTag50);
    std::vector<uint8_t> bytes = SectionBytes({1});
    // Filling all 256 bytes leaves no zero in the field. Reading must give up the last character
    // for one, and the elevation right behind the name shows that nothing was written past it.
    std::memset(&bytes[4 + kName], 'z', 256);
    ASSERT_EQ(ReadSection("name", bytes).result, 1);
    EXPECT_EQ(strnlen(CIsoLineList::data[0].head.name, 256), 255u);
    EXPECT_DOUBLE_EQ(+CIsoLineList::data[0].head.elevation, 100.25);
}

TEST_F(IsoLineSectionTest, OtherVersionsHaveNoSection) {
    const std::vector<uint8_t> bytes = SectionBytes(kCounts);
    ExpectNoSectionUnder({kTag356, kTag35, kTag20, "Korvo-2D-Vr9.9"}, bytes);
}

TEST_F(IsoLineSectionTest, DamagedSectionsAreRefusedAndChangeNothing) {
    ScopedVersion version(kTag40);
    const std::vector<uint8_t> good = SectionBytes(kCounts);
    auto with = [&](size_t offset, int32_t value) { return listcommon::testing::WithInt32(good, offset, value); };
    // The second head starts at byte 355, behind a sound contour line, so damage there is met only
    // after part of the section has proved good.
    const size_t second = 4 + kHeadBytes + 4 * kVertexBytes;
    // The first cut leaves just the kind byte of the last vertex, and the second ends 200 bytes
    // into the second head.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"negative count", with(0, -1)},
        {"count beyond the file", with(0, 3000)},
        {"negative vertex count", with(second + kCount, -7)},
        {"vertex count beyond the file", with(second + kCount, 1000)},
        {"cut inside a vertex", std::vector<uint8_t>(good.begin(), good.end() - 16)},
        {"cut inside a head", std::vector<uint8_t>(good.begin(), good.begin() + second + 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Refill();
        ASSERT_NO_FATAL_FAILURE(ExpectRefusedKeepingTwo(c.bytes));
        // The vertices must survive as well as the records.
        EXPECT_DOUBLE_EQ(CIsoLineList::data[1].vertices[1].point.x, 9.0);
    }
}

TEST_F(IsoLineSectionTest, UnsoundContoursAreNotWritten) {
    ScopedVersion version(kTag50);
    FillList();
    // The array belongs to the list, so its pointer is kept while the record is made unsound.
    CONTOUR_VERTEX* kept = CIsoLineList::data[0].vertices;
    for (int32_t count : {-2, 2}) {
        // The two cases are a negative count with vertices present, and a count of 2 with none.
        CIsoLineList::data[0].head.vertex_count = count;
        CIsoLineList::data[0].vertices = count < 0 ? kept : nullptr;
        ExpectNotWritten();
    }
    // Count and pointer go back together, so that the list can release the array later.
    CIsoLineList::data[0].head.vertex_count = 2;
    CIsoLineList::data[0].vertices = kept;
}

TEST_F(IsoLineSectionTest, TheWalkFollowsTheVertexCounts) {
    const std::vector<uint8_t> good = SectionBytes(kCounts);
    const std::string path = sectionchain::SectionPath("walk");
    auto save = [&](const std::vector<uint8_t>& bytes, size_t cut) {
        // The 11 bytes put in front show that the walk begins at the given offset and not at the
        // start of the file.
        listcommon::testing::SaveAfterLead(path, 11, bytes, cut);
    };
    listcommon::testing::SectionProbe<CIsoLineList> probe;
    save(good, 0);
    EXPECT_EQ(probe.SectionEnd(path.c_str(), 11), 11 + good.size());
    save(good, 1);
    EXPECT_EQ(probe.SectionEnd(path.c_str(), 11), 0u);
    // The file now holds 11 + 955 - 1 = 965 bytes, so a start at 967 lies past its end.
    EXPECT_EQ(probe.SectionEnd(path.c_str(), 11 + good.size() + 1), 0u);
}

}  // namespace
