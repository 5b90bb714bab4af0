// The dimension section byte by byte: the 5.0 layout (the memory record)
// and the 4.0 layout (old headers, no extension lengths, positions from the
// sheet centre, the arc dimension's own figures last), round trips with
// their losses, damaged sections and tags without the section.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "listcommon/attached_list_fixture.h"
#include "measure_fixture.h"
#include "sectionchain/section_file.h"
#include "zeminfo/native_header.h"

namespace {

using listcommon::testing::MakeLine;
using listcommon::testing::ScopedVersion;
using listcommon::testing::SetGroupScales;
using sectionchain::Get;
using sectionchain::Put;

// ---- 5.0: a count, then records of 1657 bytes.
constexpr size_t k50Record = 1657;
namespace f50 {
// The record has no padding: five definition points of 16 bytes fill 91 to 171, four count bytes
// follow, then fixed room for 2 points, 11 lines, 5 circles and 3 texts. The end checks out as
// 1237 + 3 * 140 = 1657.
constexpr size_t kKind = 0, kArrowKind1 = 2, kShowExt2 = 7, kExtLenFlag = 10, kGap = 11, kExtLen1 = 35,
                 kExtLen2 = 43, kTextHeight = 51, kEndScale2 = 83, kDefPoints = 91, kCounts = 171, kPoints = 175,
                 kLines = 269, kCircles = 962, kTexts = 1237;
constexpr size_t kPoint = 47, kLine = 63, kCircle = 55, kText = 140;
}  // namespace f50

// ---- 4.0: a count, then records of 1619 bytes.
constexpr size_t k40Record = 1619;
namespace f40 {
// Without the flag byte and the two extension lengths the fields move up: the gap by 1 byte, the
// text height and what follows by 17. Each of the 21 figure slots is also a byte shorter, so 1657
// - 17 - 21 = 1619.
constexpr size_t kKind = 0, kArrowKind1 = 2, kShowExt2 = 7, kGap = 10, kOvershoot = 18, kArrowSize = 26,
                 kTextHeight = 34, kTextWidth = 42, kSpare = 50, kEndScale1 = 58, kEndScale2 = 66, kDefPoints = 74,
                 kCounts = 154, kPoints = 158, kLines = 250, kCircles = 932, kTexts = 1202;
constexpr size_t kPoint = 46, kLine = 62, kCircle = 54, kText = 139;
// Inside H_FIG40 and H_WRD40.
constexpr size_t kFigGroup = 5, kFigLayer = 6, kFigColour = 8, kFigXY = 14;
// A text header has one more byte before its group than a figure header, so group, layer and
// colour each sit one byte later than their kFig counterparts.
constexpr size_t kWrdKind = 5, kWrdGroup = 6, kWrdLayer = 7, kWrdColour = 9, kWrdCorners = 15, kWrdHeight = 79,
                 kWrdText = 119;
}  // namespace f40

// The leading 4 is the int32 count. The gap of record 1, for example, is at 4 + 1657 + 11 = 1672.
size_t At50(int record, size_t offset) { return 4 + record * k50Record + offset; }
size_t At40(int record, size_t offset) { return 4 + record * k40Record + offset; }

// Two 5.0 dimensions: a horizontal one in group 0 and one with extension
// lengths given.
std::vector<uint8_t> Section50() {
    std::vector<uint8_t> bytes;
    Put(&bytes, 0, int32_t{2});
    // Records have a fixed size whatever their counts say, so the unused slots must be present
    // too; the resize fills them with zeros.
    bytes.resize(4 + 2 * k50Record, 0);
    for (int r = 0; r < 2; ++r) {
        Put(&bytes, At50(r, f50::kKind), int16_t(501 + r));
        Put(&bytes, At50(r, f50::kArrowKind1), uint8_t{6});
        Put(&bytes, At50(r, f50::kShowExt2), uint8_t{1});
        Put(&bytes, At50(r, f50::kGap), 2.0);
        Put(&bytes, At50(r, f50::kTextHeight), 3.5);
        Put(&bytes, At50(r, f50::kEndScale2), 1.25);
        // Sixteen bytes on is the second definition point, which the read test looks up as
        // def_points[1].
        Put(&bytes, At50(r, f50::kDefPoints + 16), DPT{100, 7});
        Put(&bytes, At50(r, f50::kCounts), uint8_t{1});      // points
        Put(&bytes, At50(r, f50::kCounts + 1), uint8_t{2});  // lines
        Put(&bytes, At50(r, f50::kCounts + 2), uint8_t{1});  // circles
        Put(&bytes, At50(r, f50::kCounts + 3), uint8_t{1});  // texts
        Put(&bytes, At50(r, f50::kPoints + 15), DPT{1, 2});
        // The coordinates go into the second line slot, behind its 15-byte header, so a wrong
        // stride between slots would show.
        Put(&bytes, At50(r, f50::kLines + f50::kLine + 15), DPT{5, 6});
        Put(&bytes, At50(r, f50::kCircles + 15 + 16), 4.5);  // radius
        Put(&bytes, At50(r, f50::kTexts + 120), '9');
        Put(&bytes, At50(r, f50::kTexts + 10), int32_t{0x00FF00});
    }
    // Record 0 keeps flag and lengths at zero, so the two records cover both cases.
    Put(&bytes, At50(1, f50::kExtLenFlag), uint8_t{1});
    Put(&bytes, At50(1, f50::kExtLen1), 12.0);
    Put(&bytes, At50(1, f50::kExtLen2), 13.0);
    return bytes;
}

// The ids a read gave, put into the 5.0 image: figure k of each counted kind.
void PutIds50(std::vector<uint8_t>* bytes) {
    // A read replaces the ids and sets one header byte to 18, so the image must take both over
    // before it can equal what is written. Slots beyond the counts are left as they were.
    for (int r = 0; r < CMeasureList::No; ++r) {
        const MEASURE& m = CMeasureList::data[r];
        for (int k = 0; k < m.point_count; ++k) {
            Put(bytes, At50(r, f50::kPoints + k * f50::kPoint), int32_t(m.points[k].header.id));
            Put(bytes, At50(r, f50::kPoints + k * f50::kPoint + 4), uint8_t{18});
        }
        for (int k = 0; k < m.line_count; ++k) {
            Put(bytes, At50(r, f50::kLines + k * f50::kLine), int32_t(m.lines[k].header.id));
            Put(bytes, At50(r, f50::kLines + k * f50::kLine + 4), uint8_t{18});
        }
        for (int k = 0; k < m.circle_count; ++k) {
            Put(bytes, At50(r, f50::kCircles + k * f50::kCircle), int32_t(m.circles[k].header.id));
            Put(bytes, At50(r, f50::kCircles + k * f50::kCircle + 4), uint8_t{18});
        }
        for (int k = 0; k < m.text_count; ++k) {
            Put(bytes, At50(r, f50::kTexts + k * f50::kText), int32_t(m.texts[k].header.id));
            // In a text header this byte is at offset 5, against 4 in the other figures.
            Put(bytes, At50(r, f50::kTexts + k * f50::kText + 5), uint8_t{18});
        }
    }
}

// One 4.0 arc-length dimension in group 1 (scales 2): its file order is
// arrowhead lines 0, 1, then its own two lines; arrowhead circle, then its arc.
std::vector<uint8_t> Section40() {
    std::vector<uint8_t> bytes;
    Put(&bytes, 0, int32_t{1});
    bytes.resize(4 + k40Record, 0);
    Put(&bytes, At40(0, f40::kKind), int16_t{507});
    Put(&bytes, At40(0, f40::kArrowKind1), uint8_t{3});
    Put(&bytes, At40(0, f40::kShowExt2), uint8_t{1});
    Put(&bytes, At40(0, f40::kGap), 1.5);
    Put(&bytes, At40(0, f40::kOvershoot), 2.5);
    Put(&bytes, At40(0, f40::kArrowSize), 3.5);
    Put(&bytes, At40(0, f40::kTextHeight), 4.5);
    Put(&bytes, At40(0, f40::kTextWidth), 5.5);
    // The spare value has to survive the round trip like any other field.
    Put(&bytes, At40(0, f40::kSpare), 6.5);
    Put(&bytes, At40(0, f40::kEndScale1), 0.75);
    Put(&bytes, At40(0, f40::kEndScale2), 0.5);
    for (int k = 0; k < 5; ++k) Put(&bytes, At40(0, f40::kDefPoints + 16 * k), DPT{double(k), 10.0 - k});
    Put(&bytes, At40(0, f40::kCounts + 1), uint8_t{4});
    Put(&bytes, At40(0, f40::kCounts + 2), uint8_t{2});
    Put(&bytes, At40(0, f40::kCounts + 3), uint8_t{1});
    for (int k = 0; k < 4; ++k) {
        const size_t line = f40::kLines + k * f40::kLine;
        Put(&bytes, At40(0, line + f40::kFigGroup), uint8_t{1});
        // Layer and x both follow from the file slot, so after the reordering a line still tells
        // where it came from: layer 22 and x = 20 mean file slot 2.
        Put(&bytes, At40(0, line + f40::kFigLayer), int16_t(20 + k));
        Put(&bytes, At40(0, line + f40::kFigColour), int32_t{0x0000FF});
        Put(&bytes, At40(0, line + f40::kFigXY), DPT{10.0 * k, 1});
        Put(&bytes, At40(0, line + f40::kFigXY + 16), DPT{10.0 * k + 5, 1});
    }
    for (int k = 0; k < 2; ++k) {
        const size_t circle = f40::kCircles + k * f40::kCircle;
        Put(&bytes, At40(0, circle + f40::kFigGroup), uint8_t{1});
        Put(&bytes, At40(0, circle + f40::kFigXY), DPT{-3, 4});
        // The radii 1 and 2 tell the arrowhead circle from the arc, whose centre is the same.
        Put(&bytes, At40(0, circle + f40::kFigXY + 16), 1.0 + k);  // radius
    }
    const size_t text = f40::kTexts;
    Put(&bytes, At40(0, text + f40::kWrdKind), uint8_t{18});
    Put(&bytes, At40(0, text + f40::kWrdGroup), uint8_t{1});
    Put(&bytes, At40(0, text + f40::kWrdLayer), int16_t{9});
    Put(&bytes, At40(0, text + f40::kWrdColour), int32_t{0x00FF00});
    for (int k = 0; k < 4; ++k) Put(&bytes, At40(0, text + f40::kWrdCorners + 16 * k), DPT{2, 3});
    Put(&bytes, At40(0, text + f40::kWrdHeight), 4.5);
    // No terminator is copied; the zeros from the resize end the string.
    std::memcpy(&bytes[At40(0, text + f40::kWrdText)], "31.4", 4);
    return bytes;
}

void PutIds40(std::vector<uint8_t>* bytes) {
    const MEASURE& m = CMeasureList::data[0];
    // Memory slot k of the lines is file slot (k + 2) % 4, of the circles (k + 1) % 2.
    for (int k = 0; k < 4; ++k) {
        Put(bytes, At40(0, f40::kLines + ((k + 2) % 4) * f40::kLine), int32_t(m.lines[k].header.id));
        Put(bytes, At40(0, f40::kLines + ((k + 2) % 4) * f40::kLine + 4), uint8_t{18});
    }
    for (int k = 0; k < 2; ++k) {
        Put(bytes, At40(0, f40::kCircles + ((k + 1) % 2) * f40::kCircle), int32_t(m.circles[k].header.id));
        Put(bytes, At40(0, f40::kCircles + ((k + 1) % 2) * f40::kCircle + 4), uint8_t{18});
    }
    // The section already holds 18 in the text header, so the id is all that changes here.
    Put(bytes, At40(0, f40::kTexts), int32_t(m.texts[0].header.id));
}

class MeasureSectionTest : public listcommon::testing::AttachedSectionTest<OpenMeasureList> {
protected:
    // These two dimensions are what a refused read must leave in place.
    void FillList() override {
        for (int k = 0; k < 2; ++k) {
            MEASURE m = HorizontalDimension();
            ASSERT_EQ(list.MakeMeasure(&m), 1);
        }
    }
};

TEST_F(MeasureSectionTest, FiveReadsTheMemoryRecordWithFreshIds) {
    ScopedVersion version(kTag50);
    const std::vector<uint8_t> bytes = Section50();
    // Without the outer assertion a failed read would let the test go on and index records that
    // are not there.
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(bytes, 2));
    const MEASURE& m = CMeasureList::data[1];
    EXPECT_EQ(+m.kind, 502);
    EXPECT_EQ(+m.arrow_kind1, 6);
    EXPECT_EQ(+m.ext_len_flag, 1);
    EXPECT_DOUBLE_EQ(+m.ext_len1, 12);
    EXPECT_DOUBLE_EQ(+m.end_scale2, 1.25);
    EXPECT_DOUBLE_EQ(+m.def_points[1].x, 100);
    EXPECT_DOUBLE_EQ(+m.lines[1].x1, 5);
    EXPECT_DOUBLE_EQ(+m.circles[0].radius, 4.5);
    EXPECT_STREQ(m.texts[0].text, "9");
    EXPECT_EQ(+m.texts[0].header.kind, 18);
    EXPECT_NE(+m.lines[0].header.id, 0);
    // All ids in the section are zero; the read gives the dimension a new one, and its line and
    // its text share it.
    EXPECT_EQ(+m.lines[0].header.id, +m.texts[0].header.id);
}

TEST_F(MeasureSectionTest, FiveWritesBackTheBytesRead) {
    ScopedVersion version(kTag50);
    ExpectWrittenAsRead(Section50(), PutIds50);
}

TEST_F(MeasureSectionTest, FourMovesFromTheSheetCentreAndPutsTheArcsOwnFiguresFirst) {
    ScopedVersion version(kTag40);
    SetGroupScales(1, 2, 2);  // half the 420 x 297 sheet over 2: (105, 74.25)
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(Section40(), 1));
    const MEASURE& m = CMeasureList::data[0];
    EXPECT_EQ(+m.kind, 507);
    EXPECT_DOUBLE_EQ(+m.gap, 1.5);
    EXPECT_DOUBLE_EQ(+m.overshoot, 2.5);
    EXPECT_DOUBLE_EQ(+m.arrow_size, 3.5);
    EXPECT_DOUBLE_EQ(+m.text_height, 4.5);
    EXPECT_DOUBLE_EQ(+m.text_width, 5.5);
    EXPECT_DOUBLE_EQ(+m.spare, 6.5);
    EXPECT_DOUBLE_EQ(+m.end_scale1, 0.75);
    EXPECT_DOUBLE_EQ(+m.end_scale2, 0.5);
    // The 4.0 record has no place for these three, so they come back as zero.
    EXPECT_EQ(+m.ext_len_flag, 0);
    EXPECT_DOUBLE_EQ(+m.ext_len1, 0);
    EXPECT_DOUBLE_EQ(+m.ext_len2, 0);
    // The own lines (file slots 2 and 3) come first.
    EXPECT_DOUBLE_EQ(+m.lines[0].x1, 20 + 105);
    EXPECT_DOUBLE_EQ(+m.lines[1].x1, 30 + 105);
    // The arrowhead lines follow the dimension's own, so file slot 0 ends up in memory slot 2.
    EXPECT_DOUBLE_EQ(+m.lines[2].x1, 0 + 105);
    EXPECT_DOUBLE_EQ(+m.lines[0].y1, 1 + 74.25);
    EXPECT_EQ(+m.lines[0].header.layer, 22);
    EXPECT_EQ(+m.lines[0].header.group, 1);
    // Just the position moves by the sheet offset: the radius stays at 2 and is not multiplied by
    // the group's scale.
    EXPECT_DOUBLE_EQ(+m.circles[0].radius, 2) << "the arc (file's last circle) is circle 0";
    EXPECT_DOUBLE_EQ(+m.circles[0].x, -3 + 105);
    EXPECT_DOUBLE_EQ(+m.texts[0].c3.x, 2 + 105);
    EXPECT_DOUBLE_EQ(+m.texts[0].height, 4.5);
    EXPECT_STREQ(m.texts[0].text, "31.4");
    EXPECT_EQ(+m.texts[0].header.layer, 9);
    // Definition points carry no group, so the offset is taken from the group of text 0: (2, 8)
    // becomes (107, 82.25).
    EXPECT_DOUBLE_EQ(+m.def_points[2].x, 2 + 105) << "with text 0's group";
    EXPECT_DOUBLE_EQ(+m.def_points[2].y, 8 + 74.25);
}

TEST_F(MeasureSectionTest, FourWritesBackTheBytesRead) {
    ScopedVersion version(kTag40);
    // The offsets 105 and 74.25 are exact in binary, so adding them on reading and subtracting
    // them on writing gives back identical bytes for these coordinates.
    SetGroupScales(1, 2, 2);
    ExpectWrittenAsRead(Section40(), PutIds40);
}

TEST_F(MeasureSectionTest, FourLosesTheExtensionLengthsAndUncountedSlots) {
    MEASURE m = HorizontalDimension();
    m.ext_len_flag = 1;
    m.ext_len1 = 4;
    m.ext_len2 = 5;
    // The count is 10, so slot 10 exists in the array but is not part of the dimension.
    m.lines[10] = MakeLine(0, 1, 2, 3, 4);  // beyond the count
    ASSERT_EQ(list.MakeMeasure(&m), 1);
    ScopedVersion version(kTag40);
    int result = 0;
    const std::vector<uint8_t> bytes = WrittenSection("four", &result);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(bytes.size(), 4 + k40Record);
    EXPECT_DOUBLE_EQ(Get<double>(bytes, At40(0, f40::kLines + f40::kLine + f40::kFigXY)), 0 - 210);
    // The uncounted slot is written as zeros. Had it been converted like the others, its x of 1
    // would appear as -209.
    EXPECT_DOUBLE_EQ(Get<double>(bytes, At40(0, f40::kLines + 10 * f40::kLine + f40::kFigXY)), 0);

    // The list is emptied first so that the values checked below come from the section and not
    // from the dimension made above.
    list.FreeMemory();
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(bytes, 1));
    const MEASURE& back = CMeasureList::data[0];
    EXPECT_EQ(+back.ext_len_flag, 0);
    EXPECT_DOUBLE_EQ(+back.ext_len1, 0);
    EXPECT_DOUBLE_EQ(+back.lines[1].x1, 0);
    EXPECT_DOUBLE_EQ(+back.lines[1].y1, 2);
    EXPECT_DOUBLE_EQ(+back.def_points[3].x, 100);
    EXPECT_DOUBLE_EQ(+back.lines[10].x1, 0);
}

TEST_F(MeasureSectionTest, DamagedSectionsAreRefused) {
    struct Case {
        const char* name;
        const char* tag;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    const std::vector<uint8_t> five = Section50();
    const std::vector<uint8_t> four = Section40();
    cases.push_back({"5.0 negative count", kTag50, listcommon::testing::WithInt32(five, 0, -1)});
    // This many records of 1657 bytes come to a size beyond 32 bits, so a length worked out in
    // int32_t would wrap.
    cases.push_back({"5.0 huge count", kTag50, listcommon::testing::WithInt32(five, 0, 0x7FFFFFFF)});
    cases.push_back({"5.0 one more than held", kTag50, listcommon::testing::WithInt32(five, 0, 3)});
    cases.push_back({"5.0 short", kTag50, std::vector<uint8_t>(five.begin(), five.end() - 1)});
    // Twelve lines are one more than the 11 slots. The fault sits in the second record, so a sound
    // first record must not replace the old list either.
    std::vector<uint8_t> lines12 = five;
    Put(&lines12, At50(1, f50::kCounts + 1), uint8_t{12});
    cases.push_back({"5.0 twelve lines", kTag50, lines12});
    std::vector<uint8_t> points3 = five;
    // One above the limit again: a record has room for 2 points, and further down for 3 texts and
    // 5 circles.
    Put(&points3, At50(0, f50::kCounts), uint8_t{3});
    cases.push_back({"5.0 three points", kTag50, points3});
    cases.push_back({"4.0 negative count", kTag40, listcommon::testing::WithInt32(four, 0, -5)});
    cases.push_back({"4.0 short", kTag40, std::vector<uint8_t>(four.begin(), four.end() - 100)});
    std::vector<uint8_t> texts4 = four;
    Put(&texts4, At40(0, f40::kCounts + 3), uint8_t{4});
    cases.push_back({"4.0 four texts", kTag40, texts4});
    std::vector<uint8_t> circles6 = four;
    Put(&circles6, At40(0, f40::kCounts + 2), uint8_t{6});
    cases.push_back({"4.0 six circles", kTag40, circles6});
    // Two bytes are too few for the four-byte count itself.
    cases.push_back({"no count", kTag50, {1, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedVersion version(c.tag);
        Refill();
        ASSERT_NO_FATAL_FAILURE(ExpectRefusedKeepingTwo(c.bytes));
        // Kind 501 in the second place can come from FillList alone: record 1 of the 5.0 section
        // has 502 and the 4.0 record 507.
        EXPECT_EQ(+CMeasureList::data[1].kind, 501);
    }
}

TEST_F(MeasureSectionTest, UnsoundListsAreNotWritten) {
    for (const char* tag : {kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        Refill();
        CMeasureList::data[1].line_count = 12;
        ExpectNotWritten();
        // The line count is made valid again so that the next refusal is due to the negative list
        // count alone.
        CMeasureList::data[1].line_count = 2;
        CMeasureList::No = -1;
        ExpectNotWritten();
        // The true count is put back so that the next pass and the teardown find both dimensions
        // again.
        CMeasureList::No = 2;
    }
}

TEST_F(MeasureSectionTest, OtherTagsHaveNoSection) {
    // The bytes are a sound 5.0 section, so the outcome depends on the tag and not on damage.
    ExpectNoSectionUnder({kTag20, kTag353, kTag356, "unknown"}, Section50());
}

}  // namespace
