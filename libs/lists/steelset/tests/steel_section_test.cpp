// The steel section of the drawing file: byte-level fixtures of the 3.5,
// 4.0 and 5.0 layouts, round trips with the losses of the older layouts,
// damaged sections, the version dispatch and the walk to the section's end.
#include <array>
#include <vector>

#include "listcommon/figure_records.h"
#include "steel_fixture.h"

namespace steel_section_test {

namespace {

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

using sectionfiles::tags::kTag353;
using sectionfiles::tags::kTag354;
using sectionfiles::tags::kTag355;
using sectionfiles::tags::kTag356;
using sectionfiles::tags::kTag40;
using sectionfiles::tags::kTag50;

// Reads and writes steel sections through files and checks records, byte offsets and file
// positions for three layouts, chosen by the version tag. A section is a 32-bit count followed by
// records of fixed size, each with 100 line and 100 circle slots however few are in use. Layout
// 5.0 holds coordinates as they are; 4.0 and 3.5 hold them relative to the paper centre of the
// group, 3.5 with y turned downwards. Reading replaces the list's static store, so a test must
// copy the records it wants to compare before it reads.
constexpr size_t k35Bytes = 12834;
// The sizes follow from the slots. In 4.0, 184 bytes come before the lines, then 100 * 62 for
// lines and 100 * 54 for circles: 11784. In 3.5 it is 234 + 100 * 67 + 100 * 59 = 12834.
constexpr size_t k40Bytes = 11784;
// 185 + 100 * 63 + 100 * 55. A line slot is a 15-byte header and six doubles, a circle slot the
// same header and five doubles.
constexpr size_t k50Bytes = 11985;

// Paper 420 x 297; group 1 at scales 2 and 4 puts the paper centre at
// (105, 37.125) of the group, group 0 at (210, 148.5).
constexpr DPT kCentre0{210, 148.5};
constexpr DPT kCentre1{105, 37.125};

// Reading gives figures new ids and flags, so both are cleared before records are compared.
constexpr auto ClearIdsAndFlags = &listcommon::testing::ClearFigureIdsAndFlags<STEEL>;

class SteelSection : public SteelTest {
protected:
    // The base set-up comes first because it gives the groups scale 1 and would undo the scales
    // set here. Groups 0 and 1 then have different paper centres, so using the wrong group's
    // centre changes the result.
    void SetUp() override {
        SteelTest::SetUp();
        listcommon::testing::SetGroupScales(1, 2, 4);
    }

    // Returns a copy of the held records that stays valid after a read has replaced the store.
    static auto Snapshot() { return sectionfiles::HeldRecords<CSteelList>(); }
};

// ---------------------------------------------------------------- dispatch and empty sections

TEST_F(SteelSection, AnEmptyListIsACountOfZeroInEveryWrittenLayout) {
    for (const char* tag : {kTag356, kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        const std::vector<uint8_t> bytes = WriteSection(list, tag, "empty");
        EXPECT_EQ(bytes, std::vector<uint8_t>(4, 0));
        // Puts a member in first, so that the zero count has something to remove.
        ASSERT_EQ(MakeMember(0), 1);
        EXPECT_EQ(ReadSection(list, tag, bytes, "empty"), 1);
        EXPECT_EQ(CSteelList::No, 0);
    }
}

// Tags 3.5.3 to 3.5.5 can be read but not written. Writing under them still reports 1, so the
// return value does not tell whether any bytes were produced.
TEST_F(SteelSection, TagsWithoutAWrittenLayoutWriteNothing) {
    ASSERT_EQ(MakeMember(0), 1);
    for (const char* tag : {kTag353, kTag354, kTag355, "Korvo-2D-Vr3.5", ""}) {
        SCOPED_TRACE(tag);
        int result = 0;
        EXPECT_TRUE(WriteSection(list, tag, "none", &result).empty());
        EXPECT_EQ(result, 1);
    }
}

TEST_F(SteelSection, ReadingUnderATagWithoutASectionEmptiesTheList) {
    ASSERT_EQ(MakeMember(0), 1);
    // A starting value other than 0 shows that the position is really set. The count of 1 in the
    // bytes is not consumed: the position stays at the section's start.
    ULONGLONG position = 99;
    EXPECT_EQ(ReadSection(list, "Korvo-2D-Vr3.0", {1, 0, 0, 0}, "tagless", &position), 1);
    EXPECT_EQ(CSteelList::No, 0);
    EXPECT_EQ(position, 0u);
}

// ---------------------------------------------------------------- 5.0

TEST_F(SteelSection, Layout50RoundTripKeepsEverythingButIdsAndFlags) {
    ASSERT_EQ(MakeMember(0, {1, 2}), 1);
    ASSERT_EQ(MakeMember(2, {3, 4}), 1);
    ASSERT_EQ(MakeMember(5, {5, 6}), 1);
    std::vector<STEEL> before = Snapshot();
    // Kind 5 has six lines, so this is the highest line id of the last member; ids given on
    // reading must lie above it.
    const int32_t lastId = before.back().lines[5].header.id;

    const std::vector<uint8_t> bytes = WriteSection(list, kTag50, "round50");
    ASSERT_EQ(bytes.size(), 4 + 3 * k50Bytes);
    ULONGLONG position = 0;
    // Five more bytes follow the section. The reader must stop at 4 + 3 * 11985 = 35959 and leave
    // them alone.
    ASSERT_EQ(ReadSection(list, kTag50, bytes, "round50", &position, 5), 1);
    EXPECT_EQ(position, bytes.size());
    ASSERT_EQ(CSteelList::No, 3);
    EXPECT_GT(+CSteelList::data[0].lines[0].header.id, lastId);
    EXPECT_EQ(+CSteelList::data[1].circles[1].header.flag, 128);
    ExpectSameRecords(CSteelList::data, before, ClearIdsAndFlags);
}

TEST_F(SteelSection, Layout50ReaderEndsTheTextAndDropsWhatLiesBeyondTheCounts) {
    SectionBytes s(1, k50Bytes, 1);
    // Fills the 50-byte text field to the brim. The reader has to put a zero in its last byte,
    // which leaves 49 letters.
    for (size_t k = 0; k < 50; ++k) s.Put<char>(0, k, 'S');  // no terminating zero
    s.Put<uint8_t>(0, 56, 3);
    s.Put<int32_t>(0, 177, 1);
    s.Put<int32_t>(0, 181, 0);
    s.Put(0, 185 + 15, DPT{1, 2});
    // Slot 5 starts at 185 + 5 * 63 and its coordinates follow the 15-byte header. With a line
    // count of 1, this point must come back as 0.
    s.Put(0, 185 + 5 * 63 + 15, DPT{9, 9});  // line slot 5, beyond the count
    ASSERT_EQ(ReadSection(list, kTag50, s.Bytes(), "fixture50"), 1);
    ASSERT_EQ(CSteelList::No, 1);
    const STEEL& rec = CSteelList::data[0];
    EXPECT_EQ(std::string(rec.param.text), std::string(49, 'S'));
    EXPECT_EQ(+rec.param.kind, 3);
    EXPECT_EQ(+rec.lines[0].y1, 2);
    EXPECT_EQ(+rec.lines[0].header.flag, 128);
    EXPECT_EQ(+rec.lines[5].x1, 0);
}

// ---------------------------------------------------------------- 4.0

TEST_F(SteelSection, Layout40RecordReadsIntoTheMember) {
    SectionBytes s(1, k40Bytes, 1);
    s.PutText(0, 0, "H-400");
    s.Put<uint8_t>(0, 50, 3);
    s.Put<uint8_t>(0, 51, 1);
    // The group takes a single byte in this layout. Group 1 means that the centre (105, 37.125) is
    // added to the position on reading.
    s.Put<int32_t>(0, 52, -2);
    s.Put(0, 56, DPT{10, 5});
    s.Put(0, 72, std::array<double, 2>{400, 200});
    s.Put(0, 152, std::array<double, 3>{0.5, 7, 8});
    s.Put<int32_t>(0, 176, 1);
    s.Put<int32_t>(0, 180, 1);
    s.Put<uint8_t>(0, 184 + 5, 1);  // line 0: group 1
    // The two end points, length and angle, behind a 14-byte header. Only the points are shifted
    // by the centre; length and angle are not coordinates.
    s.Put(0, 184 + 14, std::array<double, 6>{0, 0, 3, 4, 5, 0.9});
    // Circles start at 184 + 100 * 62 = 6384, whatever the line count says.
    s.Put<uint8_t>(0, 6384 + 5, 1);  // circle 0: group 1
    s.Put(0, 6384 + 14, std::array<double, 5>{10, -20, 3, 1, 2});

    ULONGLONG position = 0;
    ASSERT_EQ(ReadSection(list, kTag40, s.Bytes(), "fixture40", &position, 3), 1);
    EXPECT_EQ(position, s.Bytes().size());
    ASSERT_EQ(CSteelList::No, 1);
    const STEEL& rec = CSteelList::data[0];
    EXPECT_STREQ(rec.param.text, "H-400");
    EXPECT_EQ(+rec.param.kind, 3);
    EXPECT_EQ(+rec.param.group, 1);
    EXPECT_EQ(+rec.param.layer, -2);
    EXPECT_EQ(+rec.param.position.x, 10 + kCentre1.x);
    EXPECT_EQ(+rec.param.position.y, 5 + kCentre1.y);
    EXPECT_EQ(+rec.param.sizes[1], 200);
    EXPECT_EQ(+rec.param.offset_y, 8);
    EXPECT_EQ(+rec.lines[0].x2, 3 + kCentre1.x);
    EXPECT_EQ(+rec.lines[0].y2, 4 + kCentre1.y);
    EXPECT_EQ(+rec.lines[0].angle, 0.9);
    EXPECT_EQ(+rec.circles[0].x, 10 + kCentre1.x);
    // In 4.0 y keeps its direction: -20 becomes 37.125 - 20 = 17.125.
    EXPECT_EQ(+rec.circles[0].y, kCentre1.y - 20);
    EXPECT_EQ(+rec.circles[0].end, 2);
}

TEST_F(SteelSection, OldLayoutsKeepTheGroupsLowByteAndTheLayerAsA32BitNumber) {
    // Group numbers start at 0, so group 300 needs 301 groups.
    listcommon::testing::UsePlainDrawing(301);
    // 300 is 256 + 44, so the stored byte names group 44. The two groups get different scales to
    // show which centre is used.
    listcommon::testing::SetGroupScales(44, 2, 2);
    listcommon::testing::SetGroupScales(300, 5, 5);
    B_STEEL param = SteelParams(2, 300);
    param.position = {200, 100};
    Outline outline;
    ASSERT_EQ(list.MakePillar(&param, outline.lines, outline.circles), 1);

    const std::vector<uint8_t> bytes40 = WriteSection(list, kTag40, "group40");
    ASSERT_EQ(bytes40.size(), 4 + k40Bytes);
    EXPECT_EQ(ValueAt<uint8_t>(bytes40, 4 + 51), 44);
    EXPECT_EQ(ValueAt<int32_t>(bytes40, 4 + 52), -2);
    // The writer subtracts the centre of group 44, (105, 74.25), not that of group 300. The reader
    // knows only the 44 and adds the same centre, which is why the position (200, 100) survives
    // although the group does not.
    EXPECT_EQ(ValueAt<double>(bytes40, 4 + 56), 200 - 105.0);
    EXPECT_EQ(ValueAt<double>(bytes40, 4 + 64), 100 - 74.25);
    const std::vector<uint8_t> bytes35 = WriteSection(list, kTag356, "layer35");
    EXPECT_EQ(ValueAt<int32_t>(bytes35, 4 + 102), -2);

    ASSERT_EQ(ReadSection(list, kTag40, bytes40, "group40"), 1);
    const STEEL& rec = CSteelList::data[0];
    EXPECT_EQ(+rec.param.group, 44);
    EXPECT_EQ(+rec.param.layer, -2);
    EXPECT_EQ(+rec.param.position.x, 200);
    EXPECT_EQ(+rec.param.position.y, 100);
    ASSERT_EQ(ReadSection(list, kTag356, bytes35, "layer35"), 1);
    EXPECT_EQ(+CSteelList::data[0].param.layer, -2);
}

// ---------------------------------------------------------------- 3.5

TEST_F(SteelSection, Layout35RecordReadsIntoAMemberOfGroupZero) {
    SectionBytes s(1, k35Bytes, 1);
    s.PutText(0, 0, "C-200");
    // Filler other than zero, to show that the reader ignores these 51 bytes.
    for (size_t k = 50; k < 101; ++k) s.Put<uint8_t>(0, k, 0x55);  // not used
    s.Put<uint8_t>(0, 101, 4);
    s.Put<int32_t>(0, 102, 9);
    // The layout has no group for the member itself, so group 0 applies: x is 210 + 10 = 220, and
    // y, stored downwards, is 148.5 + 5 = 153.5.
    s.Put(0, 106, DPT{10, -5});
    s.Put(0, 122, 300.0);
    s.Put(0, 202, std::array<double, 3>{0.25, 1, 2});
    s.Put<int32_t>(0, 226, 1);
    s.Put<int32_t>(0, 230, 0);
    // Figures do carry their own group, so this line uses the centre of group 1 while its member
    // uses that of group 0.
    s.Put<uint8_t>(0, 234 + 6, 1);  // line 0: group 1
    s.Put<uint8_t>(0, 234 + 11, 1);
    s.Put(0, 234 + 19, std::array<double, 6>{0, 0, 3, -4, 5, -0.9});

    ASSERT_EQ(ReadSection(list, kTag354, s.Bytes(), "fixture35"), 1);
    ASSERT_EQ(CSteelList::No, 1);
    const STEEL& rec = CSteelList::data[0];
    EXPECT_STREQ(rec.param.text, "C-200");
    EXPECT_EQ(+rec.param.kind, 4);
    EXPECT_EQ(+rec.param.group, 0);
    EXPECT_EQ(+rec.param.layer, 9);
    EXPECT_EQ(+rec.param.position.x, 10 + kCentre0.x);
    EXPECT_EQ(+rec.param.position.y, kCentre0.y + 5);
    EXPECT_EQ(+rec.param.sizes[0], 300);
    EXPECT_EQ(+rec.param.offset_y, 2);
    EXPECT_EQ(+rec.counts.line_count, 1);
    EXPECT_EQ(+rec.lines[0].header.group, 1);
    EXPECT_EQ(+rec.lines[0].x2, 3 + kCentre1.x);
    EXPECT_EQ(+rec.lines[0].y2, kCentre1.y + 4);
    EXPECT_EQ(+rec.lines[0].angle, -0.9);
}

TEST_F(SteelSection, Layout35StoresEverySlotFromThePaperCentreWithYDownwards) {
    // Lies 10 right of and 5 above the centre of group 1, which makes the stored pair (10, -5).
    ASSERT_EQ(MakeMember(0, {kCentre1.x + 10, kCentre1.y + 5}), 1);
    const std::vector<uint8_t> bytes = WriteSection(list, kTag356, "write35");
    ASSERT_EQ(bytes.size(), 4 + k35Bytes);
    for (size_t k = 50; k < 101; ++k) EXPECT_EQ(bytes[4 + k], 0);
    EXPECT_EQ(ValueAt<uint8_t>(bytes, 4 + 101), 0);
    EXPECT_EQ(ValueAt<double>(bytes, 4 + 106), 10);
    EXPECT_EQ(ValueAt<double>(bytes, 4 + 114), -5);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 4 + 226), 12);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 4 + 230), 4);
    const size_t line11 = 4 + 234 + 11 * 67;  // (11, 22) - (14, 26) in group 1
    // 11 - 105 = -94, and the line below gives 37.125 - 22 = 15.125.
    EXPECT_EQ(ValueAt<double>(bytes, line11 + 19), 11 - kCentre1.x);
    EXPECT_EQ(ValueAt<double>(bytes, line11 + 27), kCentre1.y - 22);
    // The conversion also runs over slots beyond the count. A zeroed slot belongs to group 0, so
    // its point (0, 0) is written as (-210, 148.5), not as zeros.
    const size_t line99 = 4 + 234 + 99 * 67;  // an empty slot, written all the same
    EXPECT_EQ(ValueAt<double>(bytes, line99 + 19), -kCentre0.x);
    EXPECT_EQ(ValueAt<double>(bytes, line99 + 27), kCentre0.y);
    // Circles start at 234 + 100 * 67 = 6934 and take 59 bytes each.
    const size_t circle3 = 4 + 6934 + 3 * 59;  // centre (103, 200)
    EXPECT_EQ(ValueAt<double>(bytes, circle3 + 19), 103 - kCentre1.x);
    EXPECT_EQ(ValueAt<double>(bytes, circle3 + 27), kCentre1.y - 200);
}

TEST_F(SteelSection, Layout35RoundTripComesBackInGroupZero) {
    // Group 2 has the scales of group 0, so the member's position survives.
    B_STEEL param = SteelParams(1, 2);
    // Written relative to the centre of group 2 and read back with that of group 0. The position
    // survives only because both groups have scale 1.
    param.position = {40, 30};
    std::strcpy(param.text, "BOX-100");
    Outline outline;
    ASSERT_EQ(list.MakePillar(&param, outline.lines, outline.circles), 1);
    // A copy, not a reference: the read below replaces the record.
    const STEEL before = CSteelList::data[0];

    ASSERT_EQ(ReadSection(list, kTag356, WriteSection(list, kTag356, "round35"), "round35"), 1);
    ASSERT_EQ(CSteelList::No, 1);
    const STEEL& rec = CSteelList::data[0];
    EXPECT_EQ(+rec.param.group, 0);
    EXPECT_STREQ(rec.param.text, "BOX-100");
    EXPECT_NEAR(rec.param.position.x, 40, 1e-9);
    EXPECT_NEAR(rec.param.position.y, 30, 1e-9);
    EXPECT_EQ(+rec.counts.line_count, 8);
    EXPECT_EQ(+rec.counts.circle_count, 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Subtracting the centre and adding it again may round, so coordinates are compared within
        // 1e-9. The radius is not shifted and must match exactly.
        EXPECT_NEAR(rec.lines[i].x2, before.lines[i].x2, 1e-9);
        EXPECT_NEAR(rec.lines[i].y2, before.lines[i].y2, 1e-9);
        EXPECT_NEAR(rec.circles[i].y, before.circles[i].y, 1e-9);
        EXPECT_EQ(+rec.circles[i].radius, +before.circles[i].radius);
    }
}

// ---------------------------------------------------------------- damaged sections

class SteelDamage : public SteelSection, public ::testing::WithParamInterface<DamageCase> {};

// One member is held beforehand, so a reader that empties or overwrites the list before it has
// checked the section would be noticed.
TEST_P(SteelDamage, IsRefusedWithTheListAndTheFilePositionAsTheyWere) {
    ASSERT_EQ(MakeMember(0), 1);
    sectionfiles::ExpectDamagedSectionRefused(list, GetParam(), SectionPath(GetParam().name));
}

// The numbers after the record size are the count, the records present, the bytes cut off the end,
// the offset of the line count, and the line and circle counts. 101 is one more than the slots of
// a record. With 0x7FFFFFFF records, count times record size no longer fits 32 bits. The last case
// cuts two bytes from the count itself.
INSTANTIATE_TEST_SUITE_P(
    Sections, SteelDamage,
    ::testing::Values(DamageCase{"negative", kTag50, k50Bytes, -1, 0, 0, 177, 0, 0},
                      DamageCase{"huge", kTag50, k50Bytes, 0x7FFFFFFF, 1, 0, 177, 1, 0},
                      DamageCase{"short50", kTag50, k50Bytes, 1, 1, 1, 177, 1, 0},
                      DamageCase{"lines50", kTag50, k50Bytes, 1, 1, 0, 177, 101, 0},
                      DamageCase{"circles50", kTag50, k50Bytes, 2, 2, 0, 177, 0, -3},
                      DamageCase{"short40", kTag40, k40Bytes, 1, 1, 1, 176, 1, 0},
                      DamageCase{"circles40", kTag40, k40Bytes, 1, 1, 0, 176, 0, 101},
                      DamageCase{"huge40", kTag40, k40Bytes, 1000, 1, 0, 176, 0, 2},
                      DamageCase{"short35", kTag353, k35Bytes, 1, 1, 1, 226, 1, 0},
                      DamageCase{"lines35", kTag355, k35Bytes, 1, 1, 0, 226, -1, 0},
                      DamageCase{"noCount", kTag356, k35Bytes, 0, 0, 2, 226, 0, 0}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- finding the section

// The steel section follows wherever the openings' ends.
class SteelSeek : public SteelSection, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(SteelSeek, EndIsTheStartPlusTheCountedRecords) {
    listcommon::testing::ScopedVersion version(GetParam().tag);
    ASSERT_EQ(MakeMember(0), 1);
    ASSERT_EQ(MakeMember(2), 1);
    // A fatal failure inside the helper only leaves the helper; this wrapper makes it end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(ExpectSectionEndsWhereWritten(list, GetParam().writeTag, SectionPath("seek")));
    EXPECT_EQ(CSteelList::No, 2);
}

// Tag 3.5.3 has no writer, so its section is written under 3.5.6, which shares the record size.
INSTANTIATE_TEST_SUITE_P(Tags, SteelSeek,
                         ::testing::Values(SeekCase{kTag353, kTag356}, SeekCase{kTag356, kTag356},
                                           SeekCase{kTag40, kTag40}, SeekCase{kTag50, kTag50}));

// Tries two paths: one without a file, and one whose file holds no section.
TEST_F(SteelSection, SeekFindsNothingWithoutAFileOrASection) {
    ExpectNoSectionFound(list, kTag50, SectionPath("missing"), SectionPath("zeros"));
}

}  // namespace

}  // namespace steel_section_test
