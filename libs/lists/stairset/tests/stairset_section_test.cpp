// The stair section in its 4.0 and 5.0 layouts: byte images built from the
// layout tables, round trips, damaged sections, the version dispatch and
// the end search behind the blocks' section. Fields of the packed records
// go into the checks as values (unary plus): the checks take references,
// which a packed field cannot give.
#include <cstring>
#include <string>
#include <vector>

#include "sectionchain/chain_file.h"
#include "sectionchain/section_file.h"
#include "stair_fixture.h"
#include "zeminfo/native_header.h"

namespace stairtest {
namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::Get;
using sectionchain::Put;

class StairSectionTest : public StairTest {
protected:
    // The version is set only while the callback runs, and WriteZemformat picks the layout by it.
    // `result` receives the list's return value, which tells a refused write from one that has
    // nothing to store.
    std::vector<uint8_t> Write(const char* tag, int* result = nullptr) {
        return sectionchain::WrittenBytes(
            "written",
            [&](CFile* file) {
                ScopedVersion version(tag);
                return list.WriteZemformat(file);
            },
            result);
    }
    // Replaces the list's stairs when the read succeeds, so pointers into the old arrays must not
    // be used afterwards.
    sectionchain::ReadOutcome Read(const char* tag, const std::vector<uint8_t>& bytes) {
        return sectionchain::ReadFromBytes("read", bytes, [&](CFile* file) {
            ScopedVersion version(tag);
            return list.ReadZemformat(file);
        });
    }

    // A stair of 3 lines and 1 circle in group 1 (scales 2: shift (105,
    // 74.25)), and one without figures.
    void AddTwo() {
        listcommon::testing::SetGroupScales(1, 2, 2);
        StairBuild b = Flight(0, 0, 3, 1);
        b.circles.push_back(MakeCircle(1, 500, 80, 25, 0.5, 2));
        // Only the middle line gets a layer of its own, so a mix-up in the order of the lines
        // shows. 700 also needs more than one byte.
        b.lines[1].header.layer = 700;
        ASSERT_EQ(list.MakeStair(b.Record()), 1);
        // With no treads there are no lines, and Record() hands over null arrays with zero counts.
        // The corners shrink to y = 7 throughout, and CornerGroup falls back to group 0.
        StairBuild empty = Flight(7, 7, 0);
        std::strcpy(empty.stair.head.kind, "折り返し");
        ASSERT_EQ(list.MakeStair(empty.Record()), 1);
    }
};

// A stair with every figure id cleared, and its arrays' contents.
struct Snapshot {
    STAIR_HEAD head;
    // The figures are copied rather than pointed to, so a snapshot outlives the read that releases
    // the list's arrays.
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
};

// Ids are zeroed because a read gives the figures new ones; without that, no round trip would
// compare equal. A stair without figures gives empty vectors, as its null pointers are advanced by
// 0.
Snapshot Take(const STAIR& stair) {
    Snapshot s{stair.head, {}, {}};
    s.lines.assign(stair.lines, stair.lines + stair.line_count);
    s.circles.assign(stair.circles, stair.circles + stair.circle_count);
    for (LINE& line : s.lines) line.header.id = 0;
    for (CIRL& circle : s.circles) circle.header.id = 0;
    return s;
}

template <typename T>
std::vector<uint8_t> BytesOf(const std::vector<T>& figures) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(figures.data());
    return std::vector<uint8_t>(p, p + figures.size() * sizeof(T));
}

TEST_F(StairSectionTest, EmptyListWritesOnlyItsCount) {
    for (const char* tag : {kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        ASSERT_EQ(Write(tag), std::vector<uint8_t>(4, 0));
        const sectionchain::ReadOutcome read = Read(tag, std::vector<uint8_t>(4, 0));
        EXPECT_EQ(read.result, 1);
        // The reader must leave the file just behind the four count bytes, where the next section
        // starts.
        EXPECT_EQ(read.position, 4u);
        EXPECT_EQ(CStairList::No, 0);
    }
}

TEST_F(StairSectionTest, OldTagsHaveNoStairSection) {
    AddTwo();
    for (const char* tag : {kTag353, kTag355, kTag356, kTag20}) {
        SCOPED_TRACE(tag);
        int result = 0;
        EXPECT_TRUE(Write(tag, &result).empty());
        EXPECT_EQ(result, 1);
    }
    // Taken as a count, four bytes of 1 would be 16843009 stairs. The result of 1 and the position
    // 0 show that the bytes were not touched, yet the two stairs held before are gone.
    const sectionchain::ReadOutcome read = Read(kTag356, std::vector<uint8_t>(8, 1));
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.position, 0u);
    EXPECT_EQ(CStairList::No, 0);
}

TEST_F(StairSectionTest, FiftyLayoutHoldsHeadsCountsAndFiguresAsInMemory) {
    AddTwo();
    const Snapshot first = Take(CStairList::data[0]);
    const Snapshot second = Take(CStairList::data[1]);
    // This copies the record but not its arrays: `lines` and `circles` still point into the list.
    // They are valid only until the read below, so the last id is taken now and the byte
    // comparisons come first.
    const STAIR stored = CStairList::data[0];
    const int32_t lastId = stored.lines[2].header.id;
    const std::vector<uint8_t> bytes = Write(kTag50);
    ASSERT_EQ(bytes.size(), 4 + 424 + 180u);  // 172 + 8 + 3 x 63 + 55, then a bare head and counts
    EXPECT_EQ(Get<int32_t>(bytes, 0), 2);
    EXPECT_EQ(std::memcmp(bytes.data() + 4, &stored.head, 172), 0);
    EXPECT_EQ(Get<int32_t>(bytes, 4 + 172), 3);
    EXPECT_EQ(Get<int32_t>(bytes, 4 + 176), 1);
    // The ids are part of this comparison, since 5.0 writes them as they stand in memory; they are
    // dropped only on reading.
    EXPECT_EQ(std::memcmp(bytes.data() + 4 + 180, stored.lines, 3 * 63), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 4 + 180 + 189, stored.circles, 55), 0);
    // The second stair starts at 4 + 424, and its line count follows its 172-byte head.
    EXPECT_EQ(Get<int32_t>(bytes, 4 + 424 + 172), 0);

    ASSERT_EQ(Read(kTag50, bytes).result, 1);
    ASSERT_EQ(CStairList::No, 2);
    for (const auto& [got, want] :
         {std::pair{Take(CStairList::data[0]), first}, std::pair{Take(CStairList::data[1]), second}}) {
        EXPECT_EQ(std::memcmp(&got.head, &want.head, sizeof got.head), 0);
        EXPECT_EQ(BytesOf(got.lines), BytesOf(want.lines));
        EXPECT_EQ(BytesOf(got.circles), BytesOf(want.circles));
    }
    // The first new id lies above the last line id held before the read, so the ids stored in the
    // file were not taken over.
    EXPECT_GT(+CStairList::data[0].lines[0].header.id, lastId);  // new ids
}

TEST_F(StairSectionTest, FortyLayoutShortensTheKindAndMovesPositionsToTheSheetCentre) {
    AddTwo();
    const std::vector<uint8_t> bytes = Write(kTag40);
    ASSERT_EQ(bytes.size(), 4 + 418 + 178u);  // 170 + 8 + 3 x 62 + 54, then a bare head and counts
    const size_t s = 4;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[s])), "直線");
    EXPECT_EQ(Get<uint8_t>(bytes, s + 50), 1);  // area
    // Corner 0 at (0, 0), moved with the first line's group 1.
    EXPECT_DOUBLE_EQ(Get<double>(bytes, s + 52), -105);
    // Half the sheet height, 148.5, divided by the group's scale of 2 gives 74.25; corner 0 at y =
    // 0 becomes -74.25.
    EXPECT_DOUBLE_EQ(Get<double>(bytes, s + 60), -74.25);
    EXPECT_DOUBLE_EQ(Get<double>(bytes, s + 116), 450);  // width
    EXPECT_EQ(Get<int16_t>(bytes, s + 164), 3);          // steps of the first flight
    EXPECT_EQ(Get<int32_t>(bytes, s + 170), 3);
    EXPECT_EQ(Get<int32_t>(bytes, s + 174), 1);
    // The second line: 178 bytes of head and counts, then one 62-byte line. Its y1 of 250 is
    // stored as 175.75 and its x2 of 1000 as 895.
    const size_t line1 = s + 178 + 62;
    EXPECT_EQ(Get<uint8_t>(bytes, line1 + 5), 1);    // group byte
    EXPECT_EQ(Get<int16_t>(bytes, line1 + 6), 700);  // layer
    EXPECT_DOUBLE_EQ(Get<double>(bytes, line1 + 22), 250 - 74.25);
    EXPECT_DOUBLE_EQ(Get<double>(bytes, line1 + 30), 1000 - 105);
    // Three 62-byte lines take 186 bytes before the circle. Only its position moves with the sheet
    // centre; the 25 and the 2 are stored as given.
    const size_t circle = s + 178 + 186;
    EXPECT_DOUBLE_EQ(Get<double>(bytes, circle + 14), 500 - 105);
    EXPECT_DOUBLE_EQ(Get<double>(bytes, circle + 30), 25);
    EXPECT_DOUBLE_EQ(Get<double>(bytes, circle + 46), 2);
    // The stair without figures moves its corners with group 0.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[s + 418])), "折り返し");
    // Group 0 shifts by the full 210, giving -203; group 1 would have given -98.
    EXPECT_DOUBLE_EQ(Get<double>(bytes, s + 418 + 52), 7 - 210);
}

TEST_F(StairSectionTest, FortyLayoutFixtureReadsBackWithThePaperCentreAdded) {
    std::vector<uint8_t> b;
    Put<int32_t>(&b, 0, 1);
    const size_t s = 4;
    // No zero ends this text, so CopyKind finds none and takes all 50 bytes. The longer field of
    // the 5.0 head is cleared first, which supplies the terminator.
    for (size_t k = 0; k < 50; ++k) Put<char>(&b, s + k, 'K');  // a kind that fills its field
    Put<uint8_t>(&b, s + 51, 1);                                // arrow
    Put<double>(&b, s + 52, -210);  // corner 0: the sheet centre of an A3 sheet in group 0
    Put<double>(&b, s + 60, -148.5);
    Put<double>(&b, s + 124, 250);  // tread
    Put<int16_t>(&b, s + 166, 12);  // steps of the second flight
    Put<int32_t>(&b, s + 170, 1);
    Put<int32_t>(&b, s + 174, 0);
    Put<int32_t>(&b, s + 178, 42);      // the line's id: replaced
    Put<uint8_t>(&b, s + 178 + 12, 4);  // line kind
    Put<double>(&b, s + 178 + 14, 0);
    Put<double>(&b, s + 178 + 22, 0);
    Put<double>(&b, s + 178 + 30, 10);
    Put<double>(&b, s + 178 + 38, 0);
    Put<double>(&b, s + 178 + 46, 10);  // length, kept
    // Fills everything not set above with zeros, up to the end of the single line: 4 + 178 + 62 =
    // 244 bytes.
    b.resize(4 + 178 + 62, 0);

    const sectionchain::ReadOutcome read = Read(kTag40, b);
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(read.position, b.size());
    ASSERT_EQ(CStairList::No, 1);
    const STAIR& stair = CStairList::data[0];
    EXPECT_EQ(std::string(stair.head.kind), std::string(50, 'K'));
    EXPECT_EQ(+stair.head.arrow, 1);
    EXPECT_DOUBLE_EQ(stair.head.corners[0].x, 0);
    EXPECT_DOUBLE_EQ(stair.head.corners[0].y, 0);
    EXPECT_DOUBLE_EQ(stair.head.tread, 250);
    EXPECT_EQ(+stair.head.steps2, 12);
    ASSERT_EQ(+stair.line_count, 1);
    EXPECT_DOUBLE_EQ(stair.lines[0].x1, 210);
    EXPECT_DOUBLE_EQ(stair.lines[0].y1, 148.5);
    // Both ends move by the same 210, from 0 and 10 to 210 and 220, so the stored length of 10
    // still holds.
    EXPECT_DOUBLE_EQ(stair.lines[0].x2, 220);
    EXPECT_DOUBLE_EQ(stair.lines[0].length, 10);
    EXPECT_EQ(+stair.lines[0].header.line_kind, 4);
    // The fixture sets no such value; the flag is filled in on the way into the list.
    EXPECT_EQ(+stair.lines[0].header.flag, 19);
    // The id starts from the fixture's tick count of 1000, as the list was empty; the 42 in the
    // file is ignored.
    EXPECT_EQ(+stair.lines[0].header.id, 1000);
}

TEST_F(StairSectionTest, FortyRoundTripKeepsFiguresAndParameters) {
    AddTwo();
    const Snapshot first = Take(CStairList::data[0]);
    // The bytes are written before Read runs, so they still describe the old stairs that the read
    // then replaces.
    ASSERT_EQ(Read(kTag40, Write(kTag40)).result, 1);
    ASSERT_EQ(CStairList::No, 2);
    const Snapshot got = Take(CStairList::data[0]);
    EXPECT_EQ(std::string(got.head.kind), std::string(first.head.kind));
    for (int c = 0; c < 4; ++c) {
        // Subtracting the sheet centre and adding it back can round, so positions are compared
        // with a tolerance.
        EXPECT_NEAR(got.head.corners[c].x, first.head.corners[c].x, 1e-9);
        EXPECT_NEAR(got.head.corners[c].y, first.head.corners[c].y, 1e-9);
    }
    // Compares from `width` at offset 118 to the end of the 172-byte head. These 54 bytes are
    // sizes, steps and reserved bytes, which 4.0 copies unchanged, so they must match exactly.
    EXPECT_EQ(std::memcmp(&got.head.width, &first.head.width, 172 - 118), 0);
    ASSERT_EQ(got.lines.size(), 3u);
    ASSERT_EQ(got.circles.size(), 1u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(got.lines[k].y1, first.lines[k].y1, 1e-9);
        EXPECT_NEAR(got.lines[k].x2, first.lines[k].x2, 1e-9);
        EXPECT_DOUBLE_EQ(got.lines[k].length, first.lines[k].length);
        EXPECT_DOUBLE_EQ(got.lines[k].angle, first.lines[k].angle);
        EXPECT_EQ(+got.lines[k].header.layer, +first.lines[k].header.layer);
    }
    EXPECT_NEAR(got.circles[0].x, 500, 1e-9);
    EXPECT_DOUBLE_EQ(got.circles[0].start, 0.5);
    EXPECT_EQ(std::string(CStairList::data[1].head.kind), "折り返し");
    EXPECT_NEAR(CStairList::data[1].head.corners[2].y, 7, 1e-9);
}

TEST_F(StairSectionTest, DamagedSectionsAreRefused) {
    AddTwo();
    const std::vector<uint8_t> good50 = Write(kTag50);
    const std::vector<uint8_t> good40 = Write(kTag40);
    // The cases fail at different depths. Three stairs in the 4.0 file need at least 3 x 178 = 534
    // bytes and 596 follow the count, so the first check passes and only the third head fails.
    // Cutting 238 bytes leaves 180 for three lines that need 186.
    const std::vector<sectionchain::DamagedBytes> cases = {
        {"negative count", kTag50, sectionchain::WithValue(good50, 0, -2)},
        {"huge count", kTag50, sectionchain::WithValue(good50, 0, 0x7fffffff)},
        {"a negative line count", kTag50, sectionchain::WithValue(good50, 4 + 172, -1)},
        {"a line count beyond the file", kTag50, sectionchain::WithValue(good50, 4 + 172, 0x10000000)},
        {"a circle count beyond the file", kTag50, sectionchain::WithValue(good50, 4 + 424 + 176, 1)},
        {"cut inside the last head", kTag50, sectionchain::CutShort(good50, 1)},
        {"4.0: negative circle count", kTag40, sectionchain::WithValue(good40, 4 + 174, -7)},
        {"4.0: one stair more than the file holds", kTag40, sectionchain::WithValue(good40, 0, 3)},
        {"4.0: cut inside the figures", kTag40, sectionchain::CutShort(good40, 178 + 60)},
    };
    const Snapshot held = Take(CStairList::data[0]);
    // An equal pointer afterwards proves that the held list was not even rebuilt: a section is
    // staged in full before CommitRead touches the list.
    const LINE* heldLines = CStairList::data[0].lines;
    sectionchain::ExpectEveryReadRefused(
        cases, [&](const char* tag, const std::vector<uint8_t>& bytes) { return Read(tag, bytes); },
        [&] {
            ASSERT_EQ(CStairList::No, 2);
            EXPECT_EQ(+CStairList::data[0].lines, heldLines);
            EXPECT_EQ(BytesOf(Take(CStairList::data[0]).lines), BytesOf(held.lines));
        });
}

TEST_F(StairSectionTest, SectionEndIsFoundBehindTheBlocks) {
    for (const char* tag : {kTag50, kTag40}) {
        SCOPED_TRACE(tag);
        // SeekToEnd chooses its walk by the current version, so the tag must stay set for all the
        // searches of this round.
        ScopedVersion version(tag);
        const bool is50 = std::strcmp(tag, kTag50) == 0;
        const size_t head = is50 ? 172 : 170;
        const size_t line = is50 ? 63 : 62;
        const size_t circle = is50 ? 55 : 54;
        sectionchain::ChainFile file(tag);
        file.EmptyBefore(sectionchain::Section::kStair);
        const uint64_t start = file.Size();
        file.Int32(2);
        // Zeros are enough for heads and figures, as the walk skips them by size and reads only
        // the counts. In 5.0 this stair takes 172 + 8 + 189 + 55 = 424 bytes.
        file.Zeros(head).Int32(3).Int32(1).Zeros(3 * line + circle);
        file.Zeros(head).Int32(0).Int32(0);
        const uint64_t end = file.Size();
        file.EmptySection(sectionchain::Section::kBody);

        EXPECT_EQ(list.SeekToTop(file.Save("stairs").c_str()), start);
        EXPECT_EQ(list.SeekToEnd(file.Save("stairs").c_str()), end);
        // With the last 4 bytes left off, the file stops right at the section's end, which is
        // still complete. One byte less cuts into the last circle count, and the search answers 0.
        EXPECT_EQ(list.SeekToEnd(file.Save("exact", 4).c_str()), end);
        EXPECT_EQ(list.SeekToEnd(file.Save("short", 5).c_str()), 0u);
    }
    for (const char* tag : {kTag356, kTag20}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        sectionchain::ChainFile file(tag);
        // These versions have no stair section, so there is no end to find and the answer is 0.
        EXPECT_EQ(list.SeekToEnd(file.EmptyBefore(sectionchain::Section::kBody).Save("old").c_str()), 0u);
    }
}

}  // namespace
}  // namespace stairtest
