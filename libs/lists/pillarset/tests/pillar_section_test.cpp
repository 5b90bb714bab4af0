// The pillar section of the drawing file: byte-level fixtures of the 3.5,
// 4.0 and 5.0 layouts, round trips with the losses of the older layouts,
// damaged sections, the version dispatch and the walk to the section's end.
#include <array>
#include <cmath>
#include <vector>

#include "pillar_fixture.h"

namespace pillar_section_test {

namespace {

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

using sectionfiles::tags::kTag353;
using sectionfiles::tags::kTag355;
using sectionfiles::tags::kTag356;
using sectionfiles::tags::kTag40;
using sectionfiles::tags::kTag50;

// The size is a fixed part plus 100 line slots and 100 circle slots. The lines start at 438, after
// the two counts at 430 and 434; 100 lines of 67 bytes reach 7138, and 100 circles of 59 bytes end
// at 13038.
constexpr size_t k35Bytes = 13038;
// The lines start at 417 and take 62 bytes each, so 100 of them end at 6617; the remaining 5400
// bytes are 100 circles of 54.
constexpr size_t k40Bytes = 12017;
constexpr size_t k50Bytes = 12483;

// Paper 420 x 297; group 1 at scales 2 and 4 puts the paper centre at
// (105, 37.125) of the group, group 0 at (210, 148.5).
constexpr DPT kCentre1{105, 37.125};

// The figure records of the older layouts, at offsets inside a record.
void PutLine40(SectionBytes& s, size_t at, uint8_t group, DPT a, DPT b, double length = 0, double angle = 0) {
    // The group has a single byte in this layout, so a group above 255 comes back as its remainder
    // by 256.
    s.Put<uint8_t>(0, at + 5, group);
    s.Put<uint8_t>(0, at + 12, 1);
    s.Put(0, at + 14, a);
    s.Put(0, at + 30, b);
    s.Put(0, at + 46, length);
    // The angle is the last field: it ends at 54 + 8 = 62, which is the distance the tests keep
    // between neighbouring lines.
    s.Put(0, at + 54, angle);
}

// Values go in exactly as given, with no shift and no change of sign. A caller therefore passes y
// already negated: {10, -20} stands for a centre with y = 20.
void PutCircle35(SectionBytes& s, size_t at, uint8_t group, DPT centre, double radius) {
    s.Put<uint8_t>(0, at + 6, group);
    s.Put<uint8_t>(0, at + 11, 1);
    s.Put(0, at + 19, centre);
    s.Put(0, at + 35, radius);
}

// Ids and flags are given anew by every read; the rest must come back.
void ClearIdsAndFlags(PILLAR* rec) {
    // The other header fields, such as the colour, are left alone, so a comparison after this
    // still notices when they change.
    auto clear = [](H_FIG& header) {
        header.id = 0;
        header.flag = 0;
    };
    // Slots are cleared whether or not the pillar uses them. An unused one can still carry a flag:
    // an SRC pillar read from an old layout has no geometry in its finish outline, yet the lines
    // there are flagged 48.
    for (PILLAR_SIDE& side : rec->outline) {
        for (LINE& line : side.lines) clear(line.header);
    }
    for (PILLAR_SIDE& side : rec->outline) clear(side.circle.header);
    clear(rec->point.header);
    for (LINE& line : rec->lines) clear(line.header);
    for (CIRL& circle : rec->circles) clear(circle.header);
}

// Starts each test with group 1 at known scales and offers one helper per kind of pillar, so that
// expected file values can be worked out by hand.
class PillarSection : public PillarTest {
protected:
    void SetUp() override {
        PillarTest::SetUp();
        // This comes after the base set-up so that it has the last word on the scales. They differ
        // on purpose of the check: with x and y swapped the paper centre would land at (52.5,
        // 74.25) instead of (105, 37.125).
        listcommon::testing::SetGroupScales(1, 2, 4);
    }

    // A rectangular pillar of `material` in group 1 at `position`.
    void AddRectangular(const char* material, DPT position = {100, 50}) {
        // The ASSERT below leaves only this helper, not the test that called it; a failed append
        // is reported, but the test runs on with one pillar fewer.
        B_PILLAR param = PillarParams(material);
        param.position = position;
        // A negative layer shows how each layout stores the sign: 3.5 keeps only the low byte
        // 0xFE, 4.0 a full 32-bit -2.
        param.layer = -2;
        GivenLines given;
        ASSERT_EQ(list.MakePillar(&param, given.lines), 1);
    }
    // The pillar gets its outline circle at (10, 20) with radius 5, and a second circle which the
    // later tests expect with radius 7.
    void AddCircular(const char* material) { ASSERT_EQ(MakeCircular(material, 10, 20, 5), 1); }

    // The result is returned by value, so it still holds the old records after a read has replaced
    // the list.
    static auto Snapshot() { return sectionfiles::HeldRecords<CPillarList>(); }
};

// ---------------------------------------------------------------- dispatch and empty sections

TEST_F(PillarSection, EmptySectionsAreACountOfZeroInEveryWrittenLayout) {
    AddRectangular("鉄骨");  // a pillar without figures is not written
    for (const char* tag : {kTag356, kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        const std::vector<uint8_t> bytes = WriteSection(list, tag, "empty");
        // The four bytes are the count alone: the held pillar is skipped and must not be counted
        // either.
        EXPECT_EQ(bytes, std::vector<uint8_t>(4, 0));
        EXPECT_EQ(ReadSection(list, tag, bytes, "empty"), 1);
        EXPECT_EQ(CPillarList::No, 0);
        // The read has just emptied the list. Without a new pillar the next tag would only show
        // that an empty list writes zero, not that a pillar without figures is skipped.
        AddRectangular("鉄骨");
    }
}

// Having no layout to write counts as success: the writer answers 1 and the file stays at zero
// bytes, without even a count. Some of these tags can still be read, as the 3.5 fixture under
// kTag355 shows.
TEST_F(PillarSection, TagsWithoutAWrittenLayoutWriteNothing) {
    AddRectangular("SRC");
    for (const char* tag : {kTag353, "Korvo-2D-Vr3.54", kTag355, "Korvo-2D-Vr3.5", ""}) {
        SCOPED_TRACE(tag);
        // Starts at 0 so that the 1 expected below can only come from the writer.
        int result = 0;
        EXPECT_TRUE(WriteSection(list, tag, "none", &result).empty());
        EXPECT_EQ(result, 1);
    }
}

TEST_F(PillarSection, ReadingUnderATagWithoutASectionEmptiesTheList) {
    AddRectangular("SRC");
    // Starts at 99 so that the 0 expected below must have been set by the read. The file offers a
    // count of 1, and position 0 proves that not even this count was consumed.
    ULONGLONG position = 99;
    EXPECT_EQ(ReadSection(list, "Korvo-2D-Vr3.0", {1, 0, 0, 0}, "tagless", &position), 1);
    EXPECT_EQ(CPillarList::No, 0);
    EXPECT_EQ(position, 0u);
}

// ---------------------------------------------------------------- 5.0

TEST_F(PillarSection, Layout50RoundTripKeepsEverythingButIdsAndFlags) {
    AddRectangular("SRC", {1, 2});
    AddRectangular("鉄骨");  // left out
    AddRectangular("木造化粧材", {3, 4});
    AddCircular("その他");
    std::vector<PILLAR> before = Snapshot();
    // Index 1 is the pillar without figures; it is dropped here because the file leaves it out,
    // and the records after it would otherwise be compared one place off.
    before.erase(before.begin() + 1);
    // The highest id to beat is taken from the last circle of the last pillar, before the read
    // hands out new ones.
    const int32_t lastId = before.back().circles[1].header.id;

    const std::vector<uint8_t> bytes = WriteSection(list, kTag50, "round50");
    ASSERT_EQ(bytes.size(), 4 + 3 * k50Bytes);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 0), 3);
    ULONGLONG position = 0;
    // Seven foreign bytes follow the section in the file. `bytes` is passed by value and does not
    // grow, so the position must be 4 + 3 * 12483 = 37453, not 37460.
    ASSERT_EQ(ReadSection(list, kTag50, bytes, "round50", &position, 7), 1);
    EXPECT_EQ(position, bytes.size());

    ASSERT_EQ(CPillarList::No, 3);
    // The unary plus hands the macro a copy of the field rather than a reference to it, which
    // matters for records whose fields need not be aligned.
    EXPECT_GT(+CPillarList::data[0].lines[0].header.id, lastId);
    EXPECT_EQ(+CPillarList::data[1].lines[5].header.flag, 48);
    ExpectSameRecords(CPillarList::data, before, ClearIdsAndFlags);
}

TEST_F(PillarSection, Layout50RecordIsThePillarAsHeldInMemory) {
    SectionBytes s(1, k50Bytes, 1);
    // The text fills all 52 bytes up to the group at offset 52. The reader has to end it itself,
    // so 51 letters remain and the last byte becomes the zero.
    for (size_t k = 0; k < 52; ++k) s.Put<char>(0, k, 'A');  // no terminating zero
    s.Put<int16_t>(0, 52, 2);
    s.Put<int16_t>(0, 54, -2);
    s.Put(0, 56, DPT{7, 8});
    s.Put(0, 112, 15.0);
    s.Put<int32_t>(0, 628, 1);
    // Slot 0 of the lines starts at 683, with the start point at +15, the end at +31 and the
    // length at +47. From (1, 2) to (4, 6) is 3 across and 4 up, so the length 5 agrees with the
    // ends.
    s.Put(0, 683 + 15, DPT{1, 2});
    s.Put(0, 683 + 31, DPT{4, 6});
    s.Put(0, 683 + 47, 5.0);
    ASSERT_EQ(ReadSection(list, kTag50, s.Bytes(), "fixture50"), 1);
    ASSERT_EQ(CPillarList::No, 1);
    const PILLAR& rec = CPillarList::data[0];
    EXPECT_EQ(std::string(rec.param.material), std::string(51, 'A'));
    EXPECT_EQ(+rec.param.group, 2);
    EXPECT_EQ(+rec.param.layer, -2);
    EXPECT_EQ(+rec.param.position.y, 8);
    EXPECT_EQ(+rec.param.finish, 15);
    EXPECT_EQ(+rec.line_count, 1);
    EXPECT_EQ(+rec.lines[0].y2, 6);
    EXPECT_EQ(+rec.lines[0].length, 5);
    EXPECT_EQ(+rec.lines[0].header.flag, 16);
}

// ---------------------------------------------------------------- 4.0

TEST_F(PillarSection, Layout40RecordReadsIntoThePillar) {
    SectionBytes s(1, k40Bytes, 1);
    s.PutText(0, 50, "木造構造材");
    s.Put<uint8_t>(0, 100, 1);
    s.Put<int32_t>(0, 101, -2);
    s.Put(0, 105, DPT{10, 5});
    // Five doubles fill 121 to 161, where the outline begins. The third is read as size_y and the
    // fifth as offset_y.
    s.Put(0, 121, std::array<double, 5>{0.5, 400, 300, 200, 150});
    const DPT corners[4] = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};
    for (int k = 0; k < 4; ++k) {
        PutLine40(s, 161 + 62 * k, 1, corners[k], corners[(k + 1) % 4]);           // measures zero
        // Lengths 40 to 37 and angles 0 to 3 do not fit the real sides, so finding them in the
        // outline later proves they were copied from these slots and not calculated.
        PutLine40(s, 417 + 62 * k, 1, corners[k], corners[(k + 1) % 4], 40 - k, k);  // line slot k
    }
    s.Put<int32_t>(0, 409, 4);
    s.Put<int32_t>(0, 413, 0);

    ULONGLONG position = 0;
    ASSERT_EQ(ReadSection(list, kTag40, s.Bytes(), "fixture40", &position, 3), 1);
    EXPECT_EQ(position, s.Bytes().size());
    ASSERT_EQ(CPillarList::No, 1);
    const PILLAR& rec = CPillarList::data[0];
    EXPECT_STREQ(rec.param.material, "木造構造材");
    EXPECT_EQ(+rec.param.group, 1);
    EXPECT_EQ(+rec.param.layer, -2);
    // Positions in the file count from the paper centre, and in 4.0 y keeps its sign: (10, 5)
    // becomes (115, 42.125).
    EXPECT_EQ(+rec.param.position.x, 10 + kCentre1.x);
    EXPECT_EQ(+rec.param.position.y, 5 + kCentre1.y);
    EXPECT_EQ(+rec.param.size_y, 300);
    EXPECT_EQ(+rec.param.offset_y, 150);
    EXPECT_EQ(+rec.param.finish, 0);
    EXPECT_EQ(+rec.line_count, 4);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const LINE& outline = rec.outline[0].lines[k];
        EXPECT_EQ(+outline.x1, corners[k].x + kCentre1.x);
        EXPECT_EQ(+outline.y1, corners[k].y + kCentre1.y);
        EXPECT_EQ(+outline.length, 40 - k);  // from line slot k
        EXPECT_EQ(+outline.angle, k);
        EXPECT_TRUE(SameEnds(rec.outline[1].lines[k], outline));  // timber: the append copies the side
        EXPECT_EQ(+rec.lines[k].x2, corners[(k + 1) % 4].x + kCentre1.x);
    }
}

// Group 300 is stored as 300 - 256 = 44. The writer must shift by the centre of group 44, since
// the reader knows no other group; only then does the position come back unchanged.
TEST_F(PillarSection, Layout40KeepsTheGroupsLowByteAndConvertsWithItBothWays) {
    listcommon::testing::UsePlainDrawing(301);
    listcommon::testing::SetGroupScales(44, 2, 2);
    // Group 300 gets other scales than 44, so that a shift by the wrong group shows: it would take
    // off (42, 29.7) instead of (105, 74.25).
    listcommon::testing::SetGroupScales(300, 5, 5);
    B_PILLAR param = PillarParams("SRC", 300);
    param.position = {200, 100};
    param.layer = -2;
    GivenLines given;
    ASSERT_EQ(list.MakePillar(&param, given.lines), 1);

    const std::vector<uint8_t> bytes = WriteSection(list, kTag40, "group40");
    ASSERT_EQ(bytes.size(), 4 + k40Bytes);
    EXPECT_EQ(ValueAt<uint8_t>(bytes, 4 + 100), 44);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 4 + 101), -2);
    EXPECT_EQ(ValueAt<double>(bytes, 4 + 105), 200 - 105.0);
    EXPECT_EQ(ValueAt<double>(bytes, 4 + 113), 100 - 74.25);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[4 + 50])), "SRC");
    for (int k = 0; k < 4; ++k) {
        // The outline is written without length and angle; the line slots carry them, and the
        // reader fetches them from there.
        EXPECT_EQ(ValueAt<double>(bytes, 4 + 161 + 62 * k + 46), 0);  // outline measures
        EXPECT_EQ(ValueAt<double>(bytes, 4 + 161 + 62 * k + 54), 0);
        EXPECT_NE(ValueAt<double>(bytes, 4 + 417 + 62 * k + 46), 0);  // line slot measures
    }

    ASSERT_EQ(ReadSection(list, kTag40, bytes, "group40"), 1);
    const PILLAR& rec = CPillarList::data[0];
    EXPECT_EQ(+rec.param.group, 44);
    EXPECT_EQ(+rec.param.layer, -2);
    EXPECT_EQ(+rec.param.position.x, 200);
    EXPECT_EQ(+rec.param.position.y, 100);
}

// ---------------------------------------------------------------- 3.5

TEST_F(PillarSection, Layout35CircularRecordKeepsTheOutlineCentreWithoutThePaperShift) {
    SectionBytes s(1, k35Bytes, 1);
    s.PutText(0, 0, "SRC");
    s.Put<uint8_t>(0, 102, 7);
    s.Put<uint8_t>(0, 103, 1);
    s.Put(0, 106, DPT{10, -5});
    PutCircle35(s, 162, 1, {10, -20}, 5);
    s.Put<int32_t>(0, 430, 0);
    s.Put<int32_t>(0, 434, 2);
    PutCircle35(s, 7138, 1, {10, -20}, 5);
    PutCircle35(s, 7138 + 59, 1, {10, -20}, 7);

    ASSERT_EQ(ReadSection(list, kTag355, s.Bytes(), "fixture35"), 1);
    ASSERT_EQ(CPillarList::No, 1);
    const PILLAR& rec = CPillarList::data[0];
    EXPECT_EQ(+rec.param.layer, 7);
    EXPECT_EQ(+rec.param.group, 1);
    EXPECT_EQ(+rec.param.position.x, 10 + kCentre1.x);
    EXPECT_EQ(+rec.param.position.y, kCentre1.y + 5);
    EXPECT_EQ(+rec.outline[0].circle.x, 10);
    EXPECT_EQ(+rec.outline[0].circle.y, 20);
    EXPECT_EQ(+rec.outline[0].circle.radius, 5);
    EXPECT_EQ(+rec.circles[1].x, 10 + kCentre1.x);
    EXPECT_EQ(+rec.circles[1].y, kCentre1.y + 20);
    EXPECT_EQ(+rec.circles[1].radius, 7);
}

// The opposite direction of the fixture above: x loses 105, and y becomes 37.125 - y. The position
// (115, 42.125) is stored as (10, -5), and the corner (0, 0) as (-105, 37.125).
TEST_F(PillarSection, Layout35StoresPositionsFromThePaperCentreWithYDownwards) {
    AddRectangular("SRC", {kCentre1.x + 10, kCentre1.y + 5});
    AddCircular("SRC");
    const std::vector<uint8_t> bytes = WriteSection(list, kTag356, "write35");
    ASSERT_EQ(bytes.size(), 4 + 2 * k35Bytes);
    EXPECT_EQ(ValueAt<double>(bytes, 4 + 106), 10);
    EXPECT_EQ(ValueAt<double>(bytes, 4 + 114), -5);
    EXPECT_EQ(ValueAt<uint8_t>(bytes, 4 + 102), 0xFE);  // layer -2, low byte
    EXPECT_EQ(ValueAt<uint8_t>(bytes, 4 + 103), 1);
    EXPECT_EQ(ValueAt<double>(bytes, 4 + 162 + 19), -kCentre1.x);  // outline line 0 from (0, 0)
    EXPECT_EQ(ValueAt<double>(bytes, 4 + 162 + 27), kCentre1.y);
    EXPECT_EQ(ValueAt<int32_t>(bytes, 4 + 430), 8);
    const size_t circular = 4 + k35Bytes;
    EXPECT_EQ(ValueAt<double>(bytes, circular + 162 + 19), 10);  // outline circle (10, 20) as (x, -y)
    EXPECT_EQ(ValueAt<double>(bytes, circular + 162 + 27), -20);
    EXPECT_EQ(ValueAt<int32_t>(bytes, circular + 434), 2);
    EXPECT_EQ(ValueAt<double>(bytes, circular + 7138 + 19), 10 - kCentre1.x);
    EXPECT_EQ(ValueAt<double>(bytes, circular + 7138 + 27), kCentre1.y - 20);
}

// ---------------------------------------------------------------- old layouts, round trips

class PillarOldLayout : public PillarSection, public ::testing::WithParamInterface<const char*> {};

// The losses are part of the layouts, so the test pins them down next to what must survive.
TEST_P(PillarOldLayout, RoundTripLosesTheFinishTheCentreMarkAndTheFinishOutline) {
    AddRectangular("SRC", {1, 2});
    AddRectangular("木造化粧材", {3, 4});
    AddRectangular("木造構造材", {5, 6});
    AddCircular("SRC");
    // Added last, so that dropping it leaves the indices of the other four equal in `before` and
    // in the list that is read back.
    AddRectangular("鉄骨");  // vanishes
    const std::vector<PILLAR> before = Snapshot();

    const std::vector<uint8_t> bytes = WriteSection(list, GetParam(), "old");
    ASSERT_EQ(ReadSection(list, GetParam(), bytes, "old"), 1);
    ASSERT_EQ(CPillarList::No, 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const PILLAR& rec = CPillarList::data[i];
        EXPECT_STREQ(rec.param.material, before[i].param.material);
        // A tolerance is needed because the paper centre is subtracted on writing and added again
        // on reading; the lengths below are only copied and must match exactly.
        EXPECT_NEAR(rec.param.position.x, before[i].param.position.x, 1e-9);
        EXPECT_NEAR(rec.param.position.y, before[i].param.position.y, 1e-9);
        EXPECT_EQ(+rec.param.finish, 0);
        EXPECT_EQ(+rec.point_flag, 0);
        EXPECT_EQ(+rec.line_count, +before[i].line_count);
        EXPECT_EQ(+rec.circle_count, +before[i].circle_count);
        for (int k = 0; k < rec.line_count; ++k) {
            EXPECT_NEAR(rec.lines[k].x2, before[i].lines[k].x2, 1e-9);
            EXPECT_NEAR(rec.lines[k].y2, before[i].lines[k].y2, 1e-9);
            EXPECT_EQ(+rec.lines[k].length, +before[i].lines[k].length);
        }
    }
    const PILLAR& src = CPillarList::data[0];  // its finish outline holds no geometry
    for (const LINE& line : src.outline[1].lines) {
        EXPECT_EQ(+line.x1, 0);
        EXPECT_EQ(+line.y2, 0);
        EXPECT_EQ(+line.header.flag, 48);
    }
    const PILLAR& timber = CPillarList::data[2];  // its finish outline is its outline again
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(SameEnds(timber.outline[1].lines[k], timber.outline[0].lines[k]));
    EXPECT_NEAR(CPillarList::data[3].outline[0].circle.y, 20, 1e-9);
    EXPECT_NEAR(CPillarList::data[3].circles[1].radius, 7, 1e-9);
}

// Only the older layouts that can be written take part: kTag353 and kTag355 write nothing, so
// there is nothing to read back.
INSTANTIATE_TEST_SUITE_P(Tags, PillarOldLayout, ::testing::Values(kTag356, kTag40));

// ---------------------------------------------------------------- damaged sections

class PillarDamage : public PillarSection, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PillarDamage, IsRefusedWithTheListAndTheFilePositionAsTheyWere) {
    // One held pillar gives the refused read something it could destroy.
    AddRectangular("SRC");
    sectionfiles::ExpectDamagedSectionRefused(list, GetParam(), SectionPath(GetParam().name));
}

// The counts of 101 go one past the 100 slots of a record, and -1 tests the lower end. The count
// 0x7FFFFFFF times 12483 bytes does not fit into 32 bits, so it also tests the size arithmetic.
// Each name becomes part of the test name and of the file path, so it must be unique and purely
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Sections, PillarDamage,
    ::testing::Values(DamageCase{"negative", kTag50, k50Bytes, -1, 0, 0, 628, 0, 0},
                      DamageCase{"huge", kTag50, k50Bytes, 0x7FFFFFFF, 1, 0, 628, 1, 0},
                      DamageCase{"short50", kTag50, k50Bytes, 2, 2, 1, 628, 1, 0},
                      DamageCase{"lines50", kTag50, k50Bytes, 1, 1, 0, 628, 101, 0},
                      DamageCase{"circles50", kTag50, k50Bytes, 1, 1, 0, 628, 0, -1},
                      DamageCase{"short40", kTag40, k40Bytes, 1, 1, 1, 409, 1, 0},
                      DamageCase{"lines40", kTag40, k40Bytes, 1, 1, 0, 409, 101, 0},
                      DamageCase{"huge40", kTag40, k40Bytes, 1000, 1, 0, 409, 0, 2},
                      DamageCase{"short35", kTag353, k35Bytes, 1, 1, 1, 430, 1, 0},
                      DamageCase{"circles35", kTag356, k35Bytes, 1, 1, 0, 430, 0, 101},
                      DamageCase{"noCount", kTag356, k35Bytes, 0, 0, 2, 430, 0, 0}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- finding the section

// The pillar section follows wherever the grid section ends.
class PillarSeek : public PillarSection, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(PillarSeek, EndIsTheStartPlusTheCountedRecords) {
    // The version stays set for the whole test, apart from the tag the section is written under,
    // which may differ.
    listcommon::testing::ScopedVersion version(GetParam().tag);
    AddRectangular("SRC");
    AddCircular("その他");
    ASSERT_NO_FATAL_FAILURE(ExpectSectionEndsWhereWritten(list, GetParam().writeTag, SectionPath("seek")));
    // Finding the end must not load or drop anything: the two pillars added above are still held.
    EXPECT_EQ(CPillarList::No, 2);
}

// kTag353 has no written layout, so its section is written under kTag356, whose records have the
// same 3.5 form.
INSTANTIATE_TEST_SUITE_P(Tags, PillarSeek,
                         ::testing::Values(SeekCase{kTag353, kTag356}, SeekCase{kTag356, kTag356},
                                           SeekCase{kTag40, kTag40}, SeekCase{kTag50, kTag50}));

TEST_F(PillarSection, SeekFindsNothingWithoutAFileOrASection) {
    ExpectNoSectionFound(list, kTag50, SectionPath("missing"), SectionPath("zeros"));
}

}  // namespace

}  // namespace pillar_section_test
