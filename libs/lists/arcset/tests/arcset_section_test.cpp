// The architectural-object section of the drawing file: byte-level
// fixtures of the 3.5, 4.0 and 5.0 layouts, round trips with the losses of
// the older layouts, damaged sections, the version dispatch and the section
// found through the chain of sections.
#include <array>
#include <string>
#include <vector>

#include "arc_fixture.h"
#include "listcommon/figure_records.h"
#include "sectionchain/chain_file.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

using listcommon::testing::ScopedVersion;
using sectionfiles::DamageCase;
using sectionfiles::ExpectSameRecords;
using sectionfiles::SectionBytes;
using sectionfiles::ValueAt;

// Each size is the fixed part plus 100 line slots and 100 circle slots, whatever the counts say.
// For 3.5 up to 3.55 that is 268 + 100 * 67 + 100 * 59 = 12868.
constexpr size_t k353Bytes = 12868;
// Layout 3.56 has 24 bytes more than 3.53, the three doubles at 260 for the two reveal sizes and
// the shift, so its counts move from 260 to 284.
constexpr size_t k356Bytes = 12892;
// 242 + 100 * 62 + 100 * 54: a figure is a 14-byte header followed by six doubles for a line or
// five for a circle.
constexpr size_t k40Bytes = 11842;
// 244 + 100 * 63 + 100 * 55: the text field is two bytes longer than in 4.0 and each figure header
// one byte longer.
constexpr size_t k50Bytes = 12044;

// Paper 420 x 297; group 1 at scales 2 and 4 puts the paper centre at
// (105, 37.125) of the group, the other groups at (210, 148.5).
constexpr DPT kCentre1{105, 37.125};

// Reading gives the figures new ids and sets their flags, so both are blanked before records are
// compared; every other byte of a 5.0 round trip has to match.
constexpr auto ClearIdsAndFlags = &listcommon::testing::ClearFigureIdsAndFlags<ARCOBJ>;

// Group 1 gets two different scales so that its paper centre differs from that of the other groups
// in x and in y. A conversion that takes the wrong group, or swaps the axes, then gives a wrong
// number instead of passing by chance.
class ArcSection : public ArcTest {
protected:
    void SetUp() override {
        ArcTest::SetUp();
        listcommon::testing::SetGroupScales(1, 2, 4);
    }

    // The tests read back into the same static list, so what was held before has to be copied out
    // first.
    static auto Snapshot() { return sectionfiles::HeldRecords<CArcObjList>(); }
};

// ---------------------------------------------------------------- dispatch and empty sections

TEST_F(ArcSection, AnEmptyListIsACountOfZeroInEveryWrittenLayout) {
    // The read at the end of each pass leaves the list empty again, which the write of the next
    // pass depends on.
    for (const char* tag : {kTag356, kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        const std::vector<uint8_t> bytes = WriteSection(list, tag, "empty");
        EXPECT_EQ(bytes, std::vector<uint8_t>(4, 0));
        // With one object in the list, a count of 0 after the read shows that the reader replaced
        // the old contents and did not merely add nothing.
        ASSERT_EQ(Make(1, 1), 1);
        ULONGLONG position = 0;
        EXPECT_EQ(ReadSection(list, tag, bytes, "empty", &position, 8), 1);
        EXPECT_EQ(CArcObjList::No, 0);
        EXPECT_EQ(position, 4u);
    }
}

// The 3.53 to 3.55 layouts can be read but have no writer. Writing under such a tag counts as
// success with no bytes, so a result of 1 does not tell a caller that a section exists.
TEST_F(ArcSection, TagsWithoutAWrittenLayoutWriteNothing) {
    ASSERT_EQ(Make(1, 1), 1);
    for (const char* tag : {kTag353, kTag354, kTag355, "Korvo-2D-Vr2.0", ""}) {
        SCOPED_TRACE(tag);
        // Starts at the opposite of the expected value, so the 1 has to come from the writer.
        int result = 0;
        EXPECT_TRUE(WriteSection(list, tag, "none", &result).empty());
        EXPECT_EQ(result, 1);
    }
}

TEST_F(ArcSection, ReadingUnderATagWithoutASectionEmptiesTheListAndReadsNothing) {
    ASSERT_EQ(Make(1, 1), 1);
    // 99 is neither the start nor a plausible end, so the 0 below has to come from the call.
    ULONGLONG position = 99;
    // The four bytes would be a count of 1 if they were read; the list ends up empty and the
    // position stays at 0 because the tag is looked at first.
    EXPECT_EQ(ReadSection(list, "Korvo-2D-Vr2.0", {1, 0, 0, 0}, "tagless", &position), 1);
    EXPECT_EQ(CArcObjList::No, 0);
    EXPECT_EQ(position, 0u);
}

TEST_F(ArcSection, WritersCheckTheWholeListBeforeWritingAByte) {
    ASSERT_EQ(Make(1, 1), 1);
    ASSERT_EQ(Make(1, 1), 1);
    // The damage sits in the second object on purpose. A writer that checked each record just
    // before writing it would already have put out the count and the first record.
    CArcObjList::data[1].counts.line_count = 101;  // damaged in place by other code
    for (const char* tag : {kTag356, kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        int result = 1;
        EXPECT_TRUE(WriteSection(list, tag, "unsound", &result).empty());
        EXPECT_EQ(result, 0);
    }
    // The first damage is undone so that the negative object count alone causes the next refusal.
    CArcObjList::data[1].counts.line_count = 1;
    CArcObjList::No = -1;
    int result = 1;
    EXPECT_TRUE(WriteSection(list, kTag50, "negative", &result).empty());
    EXPECT_EQ(result, 0);
}

// ---------------------------------------------------------------- 5.0

TEST_F(ArcSection, Layout50RoundTripKeepsEverythingButIdsAndFlags) {
    // The three objects cover an ordinary mix, an object without lines and one with all 100 slots
    // of both kinds in use; the last argument becomes the offset and tells them apart.
    ASSERT_EQ(Make(5, 2, 1), 1);
    ASSERT_EQ(Make(0, 3, 2), 1);
    ASSERT_EQ(Make(100, 100, 3), 1);
    const std::vector<ARCOBJ> before = Snapshot();
    const int32_t lastId = before.back().lines[99].header.id;

    const std::vector<uint8_t> bytes = WriteSection(list, kTag50, "round50");
    ASSERT_EQ(bytes.size(), 4 + 3 * k50Bytes);
    ULONGLONG position = 0;
    ASSERT_EQ(ReadSection(list, kTag50, bytes, "round50", &position, 5), 1);
    EXPECT_EQ(position, bytes.size());
    ASSERT_EQ(CArcObjList::No, 3);
    // Records from a file do not bring their ids along: the reader numbers them anew, above those
    // in use before. Lines and circles of one object start from the same number, so an id is
    // unique only within one kind of figure.
    EXPECT_GT(+At(0).lines[0].header.id, lastId);
    EXPECT_EQ(+At(0).lines[0].header.id, +At(0).circles[0].header.id);
    EXPECT_EQ(+At(2).circles[99].header.flag, 32);
    // The comparison is exact because 5.0 stores coordinates as they are held, with no shift to
    // the paper centre and therefore no rounding.
    ExpectSameRecords(CArcObjList::data, before, ClearIdsAndFlags);
}

// Text and counts from a file are not taken as they stand: the last byte of the text becomes its
// end, and slots at or above the counts are emptied even if the file has data there.
TEST_F(ArcSection, Layout50ReaderEndsTheTextAndDropsWhatLiesBeyondTheCounts) {
    SectionBytes s(1, k50Bytes, 1);
    for (size_t k = 0; k < 52; ++k) s.Put<char>(0, k, 'S');  // no terminating zero
    // The kind word follows the 52-byte text directly, so its whole value coming back shows that
    // ending the text did not spill into it.
    s.Put<uint32_t>(0, 52, 0x0001000D);
    s.Put<int32_t>(0, 236, 1);
    s.Put<int32_t>(0, 240, 0);
    // Coordinates begin 15 bytes into a 5.0 figure, after its header; a radius is the third double
    // of a circle and so lies at 15 + 16 = 31.
    s.Put(0, 244 + 15, DPT{1, 2});
    s.Put(0, 244 + 5 * 63 + 15, DPT{9, 9});  // line slot 5, beyond the count
    s.Put(0, 6544 + 31, 4.0);                // circle slot 0, beyond its count
    ASSERT_EQ(ReadSection(list, kTag50, s.Bytes(), "fixture50"), 1);
    ASSERT_EQ(CArcObjList::No, 1);
    const ARCOBJ& rec = At(0);
    EXPECT_EQ(std::string(rec.param.text), std::string(51, 'S'));
    EXPECT_EQ(+rec.param.kind_word, 0x0001000Du);
    EXPECT_EQ(+rec.lines[0].y1, 2);
    EXPECT_EQ(+rec.lines[0].header.flag, 32);
    EXPECT_EQ(+rec.lines[5].x1, 0);
    EXPECT_EQ(+rec.circles[0].radius, 0);
}

// ---------------------------------------------------------------- 4.0

TEST_F(ArcSection, Layout40RecordReadsIntoTheObjectWithTheGroupOfItsFirstLine) {
    // Layout 4.0 measures from the paper centre, so reading adds the centre to each point. Corner
    // 2, stored as (3, 4), becomes (3 + 105, 4 + 37.125) = (108, 41.125). Sizes, offset, shift and
    // angles are not converted.
    SectionBytes s(1, k40Bytes, 1);
    s.PutText(0, 0, "window");
    s.Put<uint32_t>(0, 50, 13);
    s.Put<int32_t>(0, 54, 958);
    s.Put(0, 58, std::array<DPT, 4>{{{1, 2}, {3, 2}, {3, 4}, {1, 4}}});
    s.Put(0, 122, 0.5);
    // From here 13 doubles run without a gap up to the counts: five frame sizes at 130, five leaf
    // sizes at 170, two reveal sizes at 210 and the shift at 226, ending at 234.
    s.Put(0, 130, std::array<double, 5>{1, 2, 3, 4, 5});
    s.Put(0, 170, std::array<double, 5>{6, 7, 8, 9, 10});
    s.Put(0, 210, std::array<double, 2>{11, 12});
    s.Put(0, 226, 13.0);
    s.Put<int32_t>(0, 234, 1);
    s.Put<int32_t>(0, 238, 1);
    s.Put<uint8_t>(0, 242 + 5, 1);  // line 0: group 1, layer 300, line kind 8
    s.Put<int16_t>(0, 242 + 6, 300);
    s.Put<uint8_t>(0, 242 + 12, 8);
    s.Put(0, 242 + 14, std::array<double, 6>{0, 0, 3, 4, 5, 0.9});
    // The centre of group 2 is (210, 148.5), so x would come back as 220 if the circle's own group
    // were used; 10 + 105 = 115 is expected. The group number itself is still kept.
    s.Put<uint8_t>(0, 6442 + 5, 2);  // circle 0 names group 2 but goes with the object
    s.Put(0, 6442 + 14, std::array<double, 5>{10, -20, 3, 1, 2});

    ULONGLONG position = 0;
    ASSERT_EQ(ReadSection(list, kTag40, s.Bytes(), "fixture40", &position, 3), 1);
    EXPECT_EQ(position, s.Bytes().size());
    ASSERT_EQ(CArcObjList::No, 1);
    const ARCOBJ& rec = At(0);
    EXPECT_STREQ(rec.param.text, "window");
    EXPECT_EQ(+rec.param.kind_word, 13u);
    EXPECT_EQ(+rec.param.base_point, 958);
    EXPECT_EQ(+rec.param.corners[2].x, 3 + kCentre1.x);
    EXPECT_EQ(+rec.param.corners[2].y, 4 + kCentre1.y);
    EXPECT_EQ(+rec.param.offset, 0.5);
    EXPECT_EQ(+rec.param.frame_sizes[4], 5);
    EXPECT_EQ(+rec.param.leaf_sizes[0], 6);
    EXPECT_EQ(+rec.param.reveal_sizes[1], 12);
    EXPECT_EQ(+rec.param.shift, 13);
    EXPECT_EQ(+rec.lines[0].header.group, 1);
    EXPECT_EQ(+rec.lines[0].header.layer, 300);
    EXPECT_EQ(+rec.lines[0].header.line_kind, 8);
    EXPECT_EQ(+rec.lines[0].header.flag, 32);
    EXPECT_EQ(+rec.lines[0].x2, 3 + kCentre1.x);
    EXPECT_EQ(+rec.lines[0].y2, 4 + kCentre1.y);
    EXPECT_EQ(+rec.lines[0].angle, 0.9);
    EXPECT_EQ(+rec.circles[0].header.group, 2);
    EXPECT_EQ(+rec.circles[0].x, 10 + kCentre1.x);
    // In 4.0 the y axis has the same direction as in memory, so -20 gives 37.125 - 20 = 17.125;
    // the 3.5 layouts turn the sign round.
    EXPECT_EQ(+rec.circles[0].y, kCentre1.y - 20);
    EXPECT_EQ(+rec.circles[0].end, 2);
}

// The reverse of the previous test: the centre of the first line's group is taken off each point.
// Corner 0 at (10, 20) is stored as (10 - 105, 20 - 37.125) = (-95, -17.125).
TEST_F(ArcSection, Layout40StoresTheCountedFiguresFromThePaperCentre) {
    B_ARCOBJ param = Fitting(5);
    Figures figures(1);
    figures.circles[0].header.group = 2;  // converted with the object's group all the same
    ASSERT_EQ(list.MakeArcObject(&param, 2, figures.lines, 1, figures.circles), 1);
    const std::vector<uint8_t> bytes = WriteSection(list, kTag40, "write40");
    ASSERT_EQ(bytes.size(), 4 + k40Bytes);
    const size_t r = 4;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[r])), "door");
    EXPECT_EQ(ValueAt<uint32_t>(bytes, r + 50), 5u);
    EXPECT_EQ(ValueAt<int32_t>(bytes, r + 54), 957);
    EXPECT_EQ(ValueAt<double>(bytes, r + 58), 10 - kCentre1.x);
    EXPECT_EQ(ValueAt<double>(bytes, r + 66), 20 - kCentre1.y);
    EXPECT_EQ(ValueAt<double>(bytes, r + 122), 1.5);
    EXPECT_EQ(ValueAt<double>(bytes, r + 210), 31);
    EXPECT_EQ(ValueAt<double>(bytes, r + 226), 40);
    EXPECT_EQ(ValueAt<int32_t>(bytes, r + 234), 2);
    EXPECT_EQ(ValueAt<int32_t>(bytes, r + 238), 1);
    const size_t line1 = r + 242 + 62;  // (1, 2) - (4, 6)
    EXPECT_EQ(ValueAt<uint8_t>(bytes, line1 + 4), 32);
    EXPECT_EQ(ValueAt<uint8_t>(bytes, line1 + 5), 1);
    EXPECT_EQ(ValueAt<int16_t>(bytes, line1 + 6), 3);
    EXPECT_EQ(ValueAt<double>(bytes, line1 + 30), 4 - kCentre1.x);
    EXPECT_EQ(ValueAt<double>(bytes, line1 + 38), 6 - kCentre1.y);
    const size_t circle0 = r + 6442;
    EXPECT_EQ(ValueAt<uint8_t>(bytes, circle0 + 5), 2);
    // 100 - 105 = -5; with the centre of group 2, which the circle names, it would be -110.
    EXPECT_EQ(ValueAt<double>(bytes, circle0 + 14), 100 - kCentre1.x);
    EXPECT_EQ(ValueAt<double>(bytes, circle0 + 30), 1);
    // The 4.0 writer converts only the counted figures and leaves the other slots as zeros, unlike
    // the 3.56 writer, which shifts the empty slots too.
    for (size_t k = 0; k < 62; ++k) EXPECT_EQ(bytes[r + 242 + 2 * 62 + k], 0) << "line slot 2 is unused";
}

// ---------------------------------------------------------------- 3.5

struct Layout35Case {
    const char* tag;
    size_t recordBytes;
    size_t countsAt;  // the line count; the figures follow 8 bytes on
    // False for the layouts up to 3.55, where the reader has to leave these three values at 0
    // because the counts stand in their place.
    bool holdsRevealAndShift;
};

class ArcLayout35 : public ArcSection, public ::testing::WithParamInterface<Layout35Case> {};

// One fixture serves the three tags, since the layouts agree up to byte 260 and from the counts
// on; only the place of the counts and the 24 bytes before them differ.
TEST_P(ArcLayout35, RecordReadsBackWithYUpwardsAndEmptyLineSlotsAsZeros) {
    const Layout35Case& c = GetParam();
    const size_t lines = c.countsAt + 8;
    const size_t circles = lines + 100 * 67;
    SectionBytes s(1, c.recordBytes, 1);
    s.PutText(0, 0, "slide");
    // Filled with a pattern so that a reader taking text or other values from this gap would show
    // it.
    for (size_t k = 50; k < 100; ++k) s.Put<uint8_t>(0, k, 0x55);  // reserved
    s.Put<uint32_t>(0, 100, 0x00010007);
    s.Put<int32_t>(0, 104, 956);
    // The stored y has the opposite sign: -5 becomes 37.125 + 5 = 42.125, while x is only shifted,
    // 10 + 105 = 115.
    s.Put(0, 108, DPT{10, -5});
    s.Put(0, 172, 2.5);
    s.Put(0, 220, std::array<double, 5>{6, 7, 8, 9, 10});
    if (c.holdsRevealAndShift) s.Put(0, 260, std::array<double, 3>{11, 12, 13});
    s.Put<int32_t>(0, c.countsAt, 2);
    s.Put<int32_t>(0, c.countsAt + 4, 1);
    // Layer and group take one byte each here, and coordinates start at byte 19 of a figure. The
    // old line kind 2 has to come back as kind 7.
    s.Put<uint8_t>(0, lines + 5, 9);  // line 0: layer 9, group 1, old line kind 2
    s.Put<uint8_t>(0, lines + 6, 1);
    s.Put<uint8_t>(0, lines + 11, 2);
    s.Put(0, lines + 19, std::array<double, 6>{0, 0, 3, -4, 5, -0.9});
    // The 16-bit -999 covers the layer byte and the group byte together and marks the slot as
    // empty. The point (7, 7) behind it must be dropped, not shifted to the paper centre.
    s.Put<int16_t>(0, lines + 67 + 5, -999);  // line 1: empty, yet counted
    s.Put(0, lines + 67 + 19, DPT{7, 7});
    s.Put<uint8_t>(0, circles + 6, 2);  // circle 0 names group 2
    s.Put(0, circles + 19, std::array<double, 5>{10, -20, 3, 1, 2});

    ULONGLONG position = 0;
    ASSERT_EQ(ReadSection(list, c.tag, s.Bytes(), "fixture35", &position, 9), 1);
    EXPECT_EQ(position, s.Bytes().size());
    ASSERT_EQ(CArcObjList::No, 1);
    const ARCOBJ& rec = At(0);
    EXPECT_STREQ(rec.param.text, "slide");
    EXPECT_EQ(+rec.param.kind_word, 0x00010007u);
    EXPECT_EQ(+rec.param.base_point, 956);
    EXPECT_EQ(+rec.param.corners[0].x, 10 + kCentre1.x);
    EXPECT_EQ(+rec.param.corners[0].y, kCentre1.y + 5);
    EXPECT_EQ(+rec.param.offset, 2.5);
    EXPECT_EQ(+rec.param.leaf_sizes[4], 10);
    EXPECT_EQ(+rec.param.reveal_sizes[0], c.holdsRevealAndShift ? 11 : 0);
    EXPECT_EQ(+rec.param.shift, c.holdsRevealAndShift ? 13 : 0);
    // An empty slot is not squeezed out: the count stays 2 and the slot becomes a zero line that
    // still gets its flag and the next id, so the figures after it keep their positions.
    EXPECT_EQ(+rec.counts.line_count, 2);
    EXPECT_EQ(+rec.lines[0].header.group, 1);
    EXPECT_EQ(+rec.lines[0].header.layer, 9);
    EXPECT_EQ(+rec.lines[0].header.line_kind, 7);
    EXPECT_EQ(+rec.lines[0].x2, 3 + kCentre1.x);
    EXPECT_EQ(+rec.lines[0].y2, kCentre1.y + 4);
    // The angle keeps its sign even though y is turned round.
    EXPECT_EQ(+rec.lines[0].angle, -0.9);
    EXPECT_EQ(+rec.lines[1].x1, 0);
    EXPECT_EQ(+rec.lines[1].header.group, 0);
    EXPECT_EQ(+rec.lines[1].header.flag, 32);
    EXPECT_EQ(+rec.lines[1].header.id, +rec.lines[0].header.id + 1);
    EXPECT_EQ(+rec.circles[0].x, 10 + kCentre1.x);
    EXPECT_EQ(+rec.circles[0].y, kCentre1.y + 20);
    EXPECT_EQ(+rec.circles[0].start, 1);
}

INSTANTIATE_TEST_SUITE_P(Tags, ArcLayout35,
                         ::testing::Values(Layout35Case{kTag356, k356Bytes, 284, true},
                                           Layout35Case{kTag355, k353Bytes, 260, false},
                                           Layout35Case{kTag353, k353Bytes, 260, false}),
                         [](const ::testing::TestParamInfo<Layout35Case>& info) {
                             // Two of the tags share the name V353To355, and test names must be
                             // unique within a suite, so the index is appended.
                             return std::string(ZemVersionOfTag(info.param.tag) == ZemVersion::k356 ? "V356"
                                                                                                     : "V353To355") +
                                    std::to_string(info.index);
                         });

// The 3.56 writer turns the sign of y as it takes the centre off: corner 0 at y 20 is stored as
// 37.125 - 20 = 17.125.
TEST_F(ArcSection, Layout356StoresEverySlotWithOldHeadersAndLineSizes) {
    B_ARCOBJ param = Fitting(7);
    Figures figures(1);
    figures.lines[0].header.line_kind = 7;
    ASSERT_EQ(list.MakeArcObject(&param, 2, figures.lines, 1, figures.circles), 1);
    const std::vector<uint8_t> bytes = WriteSection(list, kTag356, "write35");
    ASSERT_EQ(bytes.size(), 4 + k356Bytes);
    const size_t r = 4;
    for (size_t k = 50; k < 100; ++k) EXPECT_EQ(bytes[r + k], 0);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, r + 100), 7u);
    EXPECT_EQ(ValueAt<double>(bytes, r + 108), 10 - kCentre1.x);
    EXPECT_EQ(ValueAt<double>(bytes, r + 116), kCentre1.y - 20);
    EXPECT_EQ(ValueAt<double>(bytes, r + 268), 32);
    EXPECT_EQ(ValueAt<double>(bytes, r + 276), 40);
    EXPECT_EQ(ValueAt<int32_t>(bytes, r + 284), 2);
    EXPECT_EQ(ValueAt<int32_t>(bytes, r + 288), 1);

    const size_t line0 = r + 292;
    EXPECT_EQ(ValueAt<uint8_t>(bytes, line0 + 5), 3);   // layer
    EXPECT_EQ(ValueAt<uint8_t>(bytes, line0 + 6), 1);   // group
    EXPECT_EQ(ValueAt<uint8_t>(bytes, line0 + 11), 2);  // line kind 7 as the old code 2
    P_LEN sizes{};
    CZemInfo zem;
    // The old header also carries sizes that belong to the line kind. They are looked up with the
    // old code 2, not with the kind 7 held in memory, and lie just before the coordinates.
    zem.SetLsize(2, &sizes);
    EXPECT_EQ(std::memcmp(&bytes[line0 + 13], &sizes, sizeof sizes), 0);
    EXPECT_EQ(ValueAt<double>(bytes, line0 + 35), 3 - kCentre1.x);
    EXPECT_EQ(ValueAt<double>(bytes, line0 + 43), kCentre1.y - 4);
    // All 100 slots go through the conversion, so an empty slot at (0, 0) is stored as (-105,
    // 37.125) and not as zeros. A reader has to go by the counts to tell it from a real line.
    const size_t line99 = r + 292 + 99 * 67;  // an unused slot, written all the same
    EXPECT_EQ(ValueAt<double>(bytes, line99 + 19), -kCentre1.x);
    EXPECT_EQ(ValueAt<double>(bytes, line99 + 27), kCentre1.y);
    const size_t circle0 = r + 6992;
    EXPECT_EQ(ValueAt<double>(bytes, circle0 + 19), 100 - kCentre1.x);
    EXPECT_EQ(ValueAt<double>(bytes, circle0 + 27), kCentre1.y - 200);
    EXPECT_EQ(ValueAt<double>(bytes, circle0 + 35), 1);
}

// ---------------------------------------------------------------- round trips

struct LossCase {
    const char* tag;
    // The older text field has 50 bytes, directly followed by other data in 4.0, so the 51st
    // character is lost.
    size_t textKept;     // bytes of a 51-byte text that come back
    // Both older layouts keep the group in one byte: 300 - 256 = 44.
    int groupBack;       // of a figure in group 300
    // The layer is one byte in 3.56, giving 44 as well, but 16 bits in 4.0, where 300 survives.
    int layerBack;       // of a figure on layer 300
    // 4.0 stores the kind as it is; the old codes of 3.56 bring kind 8 back as 7.
    uint8_t lineKindBack;  // of a figure of line kind 8
};

class ArcOldRoundTrip : public ArcSection, public ::testing::WithParamInterface<LossCase> {};

TEST_P(ArcOldRoundTrip, KeepsWhatTheLayoutHolds) {
    const LossCase& c = GetParam();
    // Group 300 is used below, so the drawing is set up larger than in the other tests, and the
    // scales of group 1 are set again after it.
    listcommon::testing::UsePlainDrawing(301);
    listcommon::testing::SetGroupScales(1, 2, 4);
    B_ARCOBJ param = Fitting(0x0001000F);
    std::memset(param.text, 'X', 51);
    Figures figures(1);
    figures.lines[1].header.group = 300;
    figures.lines[1].header.layer = 300;
    figures.lines[1].header.line_kind = 8;
    ASSERT_EQ(list.MakeArcObject(&param, 3, figures.lines, 2, figures.circles), 1);
    // A copy, not a reference: the read below replaces the record in the list.
    const ARCOBJ before = At(0);

    ASSERT_EQ(ReadSection(list, c.tag, WriteSection(list, c.tag, "round"), "round"), 1);
    ASSERT_EQ(CArcObjList::No, 1);
    const ARCOBJ& rec = At(0);
    EXPECT_EQ(std::string(rec.param.text), std::string(c.textKept, 'X'));
    EXPECT_EQ(+rec.param.kind_word, +before.param.kind_word);
    EXPECT_EQ(+rec.param.base_point, +before.param.base_point);
    EXPECT_EQ(+rec.param.offset, +before.param.offset);
    for (int k = 0; k < 4; ++k) {
        // Taking the paper centre off and adding it back can round the last digits, so converted
        // values are compared with a tolerance and the unconverted ones exactly.
        EXPECT_NEAR(rec.param.corners[k].x, before.param.corners[k].x, 1e-9);
        EXPECT_NEAR(rec.param.corners[k].y, before.param.corners[k].y, 1e-9);
    }
    // The 13 doubles from the first frame size to the shift lie next to each other in the record,
    // so one comparison covers them: 5 + 5 + 2 + 1.
    EXPECT_EQ(std::memcmp(rec.param.frame_sizes, before.param.frame_sizes, 8 * 13), 0);
    EXPECT_EQ(+rec.counts.line_count, 3);
    EXPECT_EQ(+rec.counts.circle_count, 2);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(rec.lines[k].x2, before.lines[k].x2, 1e-9);
        EXPECT_NEAR(rec.lines[k].y2, before.lines[k].y2, 1e-9);
        EXPECT_EQ(+rec.lines[k].angle, +before.lines[k].angle);
    }
    EXPECT_EQ(+rec.lines[1].header.group, c.groupBack);
    EXPECT_EQ(+rec.lines[1].header.layer, c.layerBack);
    EXPECT_EQ(+rec.lines[1].header.line_kind, c.lineKindBack);
    EXPECT_EQ(+rec.lines[0].header.colour, 0x00102030);
    EXPECT_NEAR(rec.circles[1].y, before.circles[1].y, 1e-9);
    EXPECT_EQ(+rec.circles[1].radius, 2);
}

INSTANTIATE_TEST_SUITE_P(Tags, ArcOldRoundTrip,
                         ::testing::Values(LossCase{kTag356, 50, 44, 44, 7}, LossCase{kTag40, 50, 44, 300, 8}));

// ---------------------------------------------------------------- damaged sections

class ArcDamage : public ArcSection, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ArcDamage, IsRefusedWithTheListAndTheFilePositionAsTheyWere) {
    // The list must hold something, or a reader that empties it before finding the damage would go
    // unnoticed.
    ASSERT_EQ(Make(2, 1), 1);
    sectionfiles::ExpectDamagedSectionRefused(list, GetParam(), SectionPath(GetParam().name));
}

// After the tag and record size come the count, the records present, the bytes cut from the end,
// the place of the figure counts and their two values. So short50 lacks one byte of its only
// record, noCount has two of the four count bytes, and oldSizeUnder356 is 24 bytes short because
// its record has the 3.53 size.
INSTANTIATE_TEST_SUITE_P(
    Sections, ArcDamage,
    ::testing::Values(DamageCase{"negative", kTag50, k50Bytes, -1, 0, 0, 236, 0, 0},
                      DamageCase{"huge", kTag50, k50Bytes, 0x7FFFFFFF, 1, 0, 236, 1, 0},
                      DamageCase{"short50", kTag50, k50Bytes, 1, 1, 1, 236, 1, 0},
                      DamageCase{"lines50", kTag50, k50Bytes, 1, 1, 0, 236, 101, 0},
                      DamageCase{"circles50", kTag50, k50Bytes, 2, 2, 0, 236, 0, -3},
                      DamageCase{"short40", kTag40, k40Bytes, 1, 1, 1, 234, 1, 0},
                      DamageCase{"circles40", kTag40, k40Bytes, 1, 1, 0, 234, 0, 101},
                      DamageCase{"huge40", kTag40, k40Bytes, 1000, 1, 0, 234, 0, 2},
                      DamageCase{"negative40", kTag40, k40Bytes, -5, 0, 0, 234, 0, 0},
                      DamageCase{"short356", kTag356, k356Bytes, 1, 1, 1, 284, 1, 0},
                      DamageCase{"lines356", kTag356, k356Bytes, 1, 1, 0, 284, -1, 0},
                      DamageCase{"oldSizeUnder356", kTag356, k353Bytes, 1, 1, 0, 260, 1, 1},
                      DamageCase{"short353", kTag353, k353Bytes, 1, 1, 1, 260, 1, 0},
                      DamageCase{"circles355", kTag355, k353Bytes, 1, 1, 0, 260, 0, 200},
                      DamageCase{"noCount", kTag354, k353Bytes, 0, 0, 2, 260, 0, 0}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the section in a drawing file

// A drawing of `tag` with the list's own section, as the list writes it,
// behind the steel section and an empty sign section behind it: the walk
// finds both ends and the reader leaves the file where the walk ends.
class ArcInDrawing : public ArcSection, public ::testing::WithParamInterface<const char*> {};

TEST_P(ArcInDrawing, WalkReaderAndWriterAgreeOnTheSection) {
    const char* tag = GetParam();
    // Two objects, so that the walk has to multiply the record size by the count to find the end.
    ASSERT_EQ(Make(3, 2, 1), 1);
    ASSERT_EQ(Make(0, 1, 2), 1);
    const std::vector<uint8_t> section = WriteSection(list, tag, "written");
    sectionchain::ChainFile file(tag);
    file.EmptyBefore(sectionchain::Section::kArcObject);
    const uint64_t start = file.Size();
    file.Bytes(section.data(), section.size());
    const uint64_t end = file.Size();
    file.EmptySection(sectionchain::Section::kSign);
    const std::string path = file.Save("drawing");

    // Walk and reader go by the current version tag, so it has to match the file for the rest of
    // the test.
    ScopedVersion version(tag);
    EXPECT_EQ(list.SeekToTop(path.c_str()), start);
    EXPECT_EQ(list.SeekToEnd(path.c_str()), end);
    // Emptied first, so that the two objects found below can only come from the file.
    list.FreeMemory();
    CFile drawing(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    // The reader starts at the current file position and does not look for the section itself; the
    // caller has to place the file at the start that the walk reports.
    drawing.Seek(static_cast<LONGLONG>(start), CFile::begin);
    ASSERT_EQ(list.ReadZemformat(&drawing), 1);
    EXPECT_EQ(drawing.GetPosition(), end);
    ASSERT_EQ(CArcObjList::No, 2);
    EXPECT_EQ(+At(1).param.offset, 2);
    // The cut removes the 4-byte count of the sign section and one byte more, which is the last
    // byte of the last object. The walk then reports 0, its answer for an end it cannot find.
    EXPECT_EQ(list.SeekToEnd(file.Save("cut", 4 + 1).c_str()), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tags, ArcInDrawing, ::testing::Values(kTag356, kTag40, kTag50));

}  // namespace
