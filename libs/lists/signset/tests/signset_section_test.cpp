// The sign section in its 5.0, 4.0 and 3.5 layouts: byte fixtures built
// from the layout tables, round trips with what each layout loses, signs
// with more lines than the old layouts hold, damaged sections, and the
// section found through the chain.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "listcommon/test_drawing.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "sectionchain/chain_checks.h"
#include "sectionchain/chain_file.h"
#include "sectionchain/section_file.h"
#include "sign_fixture.h"
#include "zeminfo/native_header.h"

namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::Get;
using sectionchain::Put;
using signtest::MakeText;

// Runs hand-laid and freshly written byte sections through the list's own reader and writer, then
// compares bytes, offsets and stored fields. The fixture sets the current version around a single
// read or write, since the section bytes carry no tag and the layout has to follow from that
// version. The list is static, so results are looked up in CSignList::data and CSignList::No, and
// a test that spoils a count by hand restores it or fills the list anew before going on. Record
// offsets start at byte 4, behind the int32 count.
constexpr size_t k50 = 2169;
// 520 parameter bytes and three counts make 532; five lines of 62 bytes, five circles of 54 and
// five texts of 139 bring it to 1807. A 5.0 record has room for ten lines, and each of its figures
// is one byte longer because the group takes two bytes there.
constexpr size_t k40 = 1807;
constexpr size_t k355 = 2767;
// 500 bytes less than k355: five text slots of 201 bytes instead of 301. Everything before the
// texts, up to offset 1262, lies at the same place in both.
constexpr size_t k353 = 2267;

// Each test starts from an empty list in a plain drawing whose group 1 has scales of its own, so a
// conversion that ignored the group's scale would give wrong positions. The helpers pair every
// read or write with a version tag.
class SignSectionTest : public signtest::SignTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it puts the plain drawing in place, and the scales of
        // group 1 are then laid over it. By 420 / (2 * 2) = 105 and 297 / (2 * 4) = 37.125 they
        // give the centre that the fixtures count from.
        SignTest::SetUp();
        // Group 1 is drawn at scales 2 and 4: on the 420 x 297 sheet its
        // centre lies at (105, 37.125).
        listcommon::testing::SetGroupScales(1, 2, 4);
        ClearUiRecord();
    }

    // ReadZemformat gets no tag, so the scoped version is what picks the layout. It must stay
    // alive until the read has returned.
    sectionchain::ReadOutcome ReadBytes(const char* tag, const std::vector<uint8_t>& bytes) {
        ScopedVersion version(tag);
        return sectionchain::ReadFromBytes(std::string("read-") + tag, bytes,
                                           [&](CFile* f) { return list.ReadZemformat(f); });
    }
    // `result` receives the writer's return value. Callers that test for failure need it, as an
    // empty byte vector can also mean a tag that has no sign section.
    std::vector<uint8_t> Written(const char* tag, int* result = nullptr) {
        ScopedVersion version(tag);
        return sectionchain::WrittenBytes(std::string("write-") + tag,
                                          [&](CFile* f) { return list.WriteZemformat(f); }, result);
    }

    // Reads the one sign of `bytes` under `tag` to the end of the bytes
    // (use with ASSERT_NO_FATAL_FAILURE before looking at it).
    void ExpectReadOneSign(const char* tag, const std::vector<uint8_t>& bytes) {
        const auto read = ReadBytes(tag, bytes);
        ASSERT_EQ(read.result, 1);
        // A read that stopped early or ran on would leave the next section of a drawing file to
        // start at the wrong byte.
        EXPECT_EQ(read.position, bytes.size());
        ASSERT_EQ(CSignList::No, 1);
    }

    // Reads `bytes` under `tag`, writes the list back and expects `bytes`
    // again but for the fresh id of the figures whose headers start at
    // `idsAt`.
    void ExpectWrittenAsRead(const char* tag, std::vector<uint8_t> bytes, std::initializer_list<size_t> idsAt) {
        ASSERT_EQ(ReadBytes(tag, bytes).result, 1);
        int result = 0;
        const std::vector<uint8_t> written = Written(tag, &result);
        EXPECT_EQ(result, 1);
        // The figures at `idsAt` are the first of their kind and share one id, so the id of the
        // first line stands for all of them. `bytes` is passed by value because these ids are
        // patched into it; everything else, empty slots included, must come back unchanged.
        const int32_t id = CSignList::data[0].lines[0].header.id;
        for (size_t at : idsAt) Put<int32_t>(&bytes, at, id);
        EXPECT_EQ(written, bytes);
    }

    // Two signs: one of each figure in group 1 at (100, 40) with its
    // circle at (110, 50), and one of seven lines in group 0.
    void FillTwo() {
        list.FreeMemory();
        Figures a = OneOfEach(1, {100, 40}, {110, 50});
        ASSERT_EQ(MakeSign(&a), 1);
        Figures b = OneOfEach(0, {0, 0}, {5, 5});
        // Adds lines from (k, k) to (k + 1, k + 1) for k = 1 to 6 behind the line at (0, 0), seven
        // in all. That fits the ten slots of 5.0 but not the five of the older layouts, so tests
        // that want no loss lower the count first.
        for (int k = 1; k < 7; ++k) b.lines.push_back(listcommon::testing::MakeLine(0, k, k, k + 1, k + 1));
        ASSERT_EQ(MakeSign(&b), 1);
    }

    // Looks through everything recorded since the last ClearUiRecord, so a caller must clear the
    // record right before the write it asks about.
    static bool Beeped() {
        for (const UiRecordEntry& e : UiRecord()) {
            if (e.kind == UiRecordEntry::Kind::kBeep) return true;
        }
        return false;
    }
};

// ---------------------------------------------------------------- 5.0

// One sign laid out as SIGN: parameters, counts 1, 1, 1 and a line, a
// circle and a text in group 1, layer 3.
std::vector<uint8_t> Section50() {
    // Starts from zeros, so all slots and fields not set below are empty. The ids stay 0 as well,
    // which lets a test tell that the reader gave out new ones.
    std::vector<uint8_t> b(4 + k50, 0);
    Put<int32_t>(&b, 0, 1);
    const size_t r = 4;
    Put<int32_t>(&b, r + 0, 12);                 // sign type
    std::memcpy(&b[r + 4], "door", 4);
    Put<double>(&b, r + 504, 0.75);              // rotation
    Put<double>(&b, r + 544, 3.5);               // last dimension
    Put<int32_t>(&b, r + 552, 1);
    Put<int32_t>(&b, r + 556, 1);
    Put<int32_t>(&b, r + 560, 1);
    const size_t line = r + 564;
    Put<uint8_t>(&b, line + 4, CSignList::kKindCode);
    Put<int16_t>(&b, line + 5, 1);
    Put<int16_t>(&b, line + 7, 3);
    Put<int32_t>(&b, line + 9, 0x00AABBCC);
    Put<uint8_t>(&b, line + 13, 1);
    Put<double>(&b, line + 15, 100);
    Put<double>(&b, line + 23, 40);
    Put<double>(&b, line + 31, 110);
    Put<double>(&b, line + 39, 40);
    Put<double>(&b, line + 47, 10);
    const size_t circle = r + 1194;
    Put<uint8_t>(&b, circle + 4, CSignList::kKindCode);
    Put<int16_t>(&b, circle + 5, 1);
    Put<double>(&b, circle + 15, 110);
    Put<double>(&b, circle + 23, 50);
    Put<double>(&b, circle + 31, 2);
    // The text header is one byte longer in front than that of lines and circles: kind at 5 and
    // group at 6, against 4 and 5 there.
    const size_t text = r + 1469;
    Put<uint8_t>(&b, text + 5, CSignList::kKindCode);
    Put<int16_t>(&b, text + 6, 1);
    Put<int16_t>(&b, text + 8, 3);
    Put<int16_t>(&b, text + 14, 6);              // font
    Put<double>(&b, text + 16, 110);             // first corner
    Put<double>(&b, text + 24, 60);
    Put<double>(&b, text + 80, 2.5);             // height
    Put<double>(&b, text + 96, 0.5);             // spacing
    Put<double>(&b, text + 112, 15);             // slant
    std::memcpy(&b[text + 120], "NORTH", 5);
    return b;
}

TEST_F(SignSectionTest, Reads50RecordsWithNewIds) {
    // With an empty list nothing is added to the tick count, so the first figure of each kind gets
    // exactly 3000.
    ScopedTickCount ticks(3000);
    ASSERT_NO_FATAL_FAILURE(ExpectReadOneSign(kTag50, Section50()));
    const SIGN& s = CSignList::data[0];
    // The unary plus makes a copy of the field. SIGN is packed, and the macros take their
    // arguments by reference, which a packed field cannot be bound to.
    EXPECT_EQ(+s.param.type, 12);
    EXPECT_STREQ(s.param.texts[0], "door");
    EXPECT_EQ(+s.param.sizes[4], 3.5);
    EXPECT_EQ(+s.lines[0].header.id, 3000);
    EXPECT_EQ(+s.circles[0].header.id, 3000);
    EXPECT_EQ(+s.texts[0].header.id, 3000);
    EXPECT_EQ(+s.lines[0].header.layer, 3);
    EXPECT_EQ(+s.lines[0].x2, 110);
    EXPECT_EQ(+s.circles[0].radius, 2);
    EXPECT_EQ(+s.texts[0].slant, 15);
    EXPECT_STREQ(s.texts[0].text, "NORTH");
}

TEST_F(SignSectionTest, Section50RoundTripsByteForByte) {
    ExpectWrittenAsRead(kTag50, Section50(), {4 + 564, 4 + 1194, 4 + 1469});
}

// ---------------------------------------------------------------- 4.0

// One sign of the 4.0 layout: a line, a circle and a text in group 1,
// positions relative to the sheet centre.
std::vector<uint8_t> Section40() {
    std::vector<uint8_t> b(4 + k40, 0);
    Put<int32_t>(&b, 0, 1);
    const size_t r = 4;
    Put<int32_t>(&b, r + 0, 12);
    // The parameters end at byte 520, so this double at 512 to 519 is the last that fits, and the
    // counts follow at once.
    Put<double>(&b, r + 512, 8.25);              // first dimension, the last 4.0 keeps
    Put<int32_t>(&b, r + 520, 1);
    Put<int32_t>(&b, r + 524, 1);
    Put<int32_t>(&b, r + 528, 1);
    const size_t line = r + 532;
    Put<uint8_t>(&b, line + 4, CSignList::kKindCode);
    Put<uint8_t>(&b, line + 5, 1);               // group
    Put<int16_t>(&b, line + 6, 3);               // layer
    Put<int32_t>(&b, line + 8, 0x00AABBCC);
    Put<uint8_t>(&b, line + 12, 1);
    // Positions are stored as distance from the centre of group 1 at (105, 37.125), with y still
    // pointing up. The fractions are eighths, which a double holds exactly, so the tests can
    // compare for equality.
    Put<double>(&b, line + 14, -5);              // 100 - 105
    Put<double>(&b, line + 22, 2.875);           // 40 - 37.125
    Put<double>(&b, line + 30, 5);
    Put<double>(&b, line + 38, 2.875);
    Put<double>(&b, line + 46, 10);              // length
    const size_t circle = r + 842;
    Put<uint8_t>(&b, circle + 4, CSignList::kKindCode);
    Put<uint8_t>(&b, circle + 5, 1);
    Put<double>(&b, circle + 14, 5);             // 110 - 105
    Put<double>(&b, circle + 22, 12.875);        // 50 - 37.125
    Put<double>(&b, circle + 30, 2);
    // Texts keep their kind at 5, but the one-byte group moves the layer and all that follows one
    // byte forward from its 5.0 place.
    const size_t text = r + 1112;
    Put<uint8_t>(&b, text + 5, CSignList::kKindCode);
    Put<uint8_t>(&b, text + 6, 1);               // group
    Put<int16_t>(&b, text + 7, 3);               // layer
    Put<int16_t>(&b, text + 13, 6);              // font
    Put<double>(&b, text + 15, 5);               // first corner (110, 60)
    Put<double>(&b, text + 23, 22.875);
    Put<double>(&b, text + 79, 2.5);             // height
    Put<double>(&b, text + 95, 0.5);             // spacing
    std::memcpy(&b[text + 119], "NORTH", 5);
    return b;
}

TEST_F(SignSectionTest, Reads40FiguresBackFromTheSheetCentre) {
    ASSERT_NO_FATAL_FAILURE(ExpectReadOneSign(kTag40, Section40()));
    const SIGN& s = CSignList::data[0];
    EXPECT_EQ(+s.param.sizes[0], 8.25);
    EXPECT_EQ(+s.param.sizes[1], 0) << "bytes 520 on of the parameters are not in 4.0";
    EXPECT_EQ(+s.lines[0].header.group, 1);
    EXPECT_EQ(+s.lines[0].header.layer, 3);
    EXPECT_EQ(+s.lines[0].header.flag, CSignList::kKindCode);
    // -5 + 105 = 100, and for y 2.875 + 37.125 = 40. The text corner comes back the same way: 5 +
    // 105 = 110 and 22.875 + 37.125 = 60.
    EXPECT_EQ(+s.lines[0].x1, 100);
    EXPECT_EQ(+s.lines[0].y1, 40);
    EXPECT_EQ(+s.circles[0].x, 110);
    EXPECT_EQ(+s.circles[0].y, 50);
    EXPECT_EQ(+s.texts[0].c1.x, 110);
    EXPECT_EQ(+s.texts[0].c1.y, 60);
    EXPECT_EQ(+s.texts[0].header.font, 6);
    EXPECT_EQ(+s.texts[0].spacing, 0.5);
    EXPECT_STREQ(s.texts[0].text, "NORTH");
}

TEST_F(SignSectionTest, Section40RoundTripsButForIds) {
    ExpectWrittenAsRead(kTag40, Section40(), {4 + 532, 4 + 842, 4 + 1112});
}

// ---------------------------------------------------------------- 3.5

TEST_F(SignSectionTest, Writes356WithAllFiveSlotsAndYDownwards) {
    FillTwo();
    // Seven lines would be cut to five with a beep; three pass unchanged, so the count read at the
    // end of this test is the one set here.
    CSignList::data[1].counts.line_count = 3;  // within the 3.5 slots
    int result = 0;
    const std::vector<uint8_t> b = Written(kTag356, &result);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(b.size(), 4 + 2 * k355);
    EXPECT_EQ(Get<int32_t>(b, 0), 2);
    const size_t r = 4;
    EXPECT_EQ(Get<int32_t>(b, r + 0), 7);
    EXPECT_EQ(Get<double>(b, r + 544), 9.5);
    EXPECT_EQ(Get<int32_t>(b, r + 620), 1);
    const size_t line = r + 632;
    EXPECT_EQ(Get<int32_t>(b, line), CSignList::data[0].lines[0].header.id);
    // Layer and group are one byte each and in the reverse order of the later layouts. The layer
    // is 11 because OneOfEach puts a figure on group + 10.
    EXPECT_EQ(Get<uint8_t>(b, line + 5), 11);    // layer
    EXPECT_EQ(Get<uint8_t>(b, line + 6), 1);     // group
    EXPECT_EQ(Get<double>(b, line + 19), -5);    // 100 - 105
    EXPECT_EQ(Get<double>(b, line + 27), -2.875);  // -(40 - 37.125)
    const size_t circle = r + 967;
    EXPECT_EQ(Get<double>(b, circle + 19), 5);
    EXPECT_EQ(Get<double>(b, circle + 27), -12.875);
    EXPECT_EQ(Get<double>(b, circle + 35), 2);
    const size_t text = r + 1262;
    EXPECT_EQ(Get<uint8_t>(b, text + 7), 1);     // group
    EXPECT_EQ(Get<double>(b, text + 12), 5);     // first corner (110, 60)
    EXPECT_EQ(Get<double>(b, text + 20), -22.875);
    EXPECT_EQ(Get<double>(b, text + 76), 2);     // height
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[text + 100])), "TXT");
    // Spacing and font take the last five bytes of the 301-byte slot, and spacing shrinks to a
    // float. 0.5 survives that exactly.
    EXPECT_EQ(Get<float>(b, text + 296), 0.5f);  // spacing
    EXPECT_EQ(Get<uint8_t>(b, text + 300), 3);   // font
    // An empty slot is converted too: a zero line of group 0 lands at the
    // sheet's corner.
    EXPECT_EQ(Get<double>(b, line + 67 + 19), -210);
    EXPECT_EQ(Get<int32_t>(b, r + k355 + 620), 3);
}

TEST_F(SignSectionTest, OldLayoutsRoundTripWithTheirLosses) {
    for (const char* tag : {kTag356, kTag40}) {
        SCOPED_TRACE(tag);
        FillTwo();
        CSignList::data[1].counts.line_count = 2;
        CSignList::data[0].param.sizes[4] = 9.5;
        CSignList::data[0].texts[0].slant = 15;
        // A copy, not a reference, because the list is freed and read again before the comparison.
        const SIGN before = CSignList::data[0];
        const std::vector<uint8_t> bytes = Written(tag);
        list.FreeMemory();
        ASSERT_EQ(ReadBytes(tag, bytes).result, 1);
        ASSERT_EQ(CSignList::No, 2);
        const SIGN& after = CSignList::data[0];
        EXPECT_EQ(+after.counts.line_count, 1);
        EXPECT_EQ(+after.lines[0].x1, +before.lines[0].x1);
        EXPECT_EQ(+after.lines[0].y2, +before.lines[0].y2);
        EXPECT_EQ(+after.lines[0].header.layer, 11);
        EXPECT_EQ(+after.lines[0].header.colour, 0x00102030);
        EXPECT_EQ(+after.circles[0].y, 50);
        // The corner was at 60 - 2 = 58, so this follows a second corner through the conversion
        // there and back, besides the first one checked in the byte tests.
        EXPECT_EQ(+after.texts[0].c3.y, +before.texts[0].c3.y);
        EXPECT_EQ(+after.texts[0].spacing, 0.5);
        EXPECT_EQ(+after.texts[0].header.font, 3);
        EXPECT_STREQ(after.texts[0].text, "TXT");
        EXPECT_EQ(+CSignList::data[1].counts.line_count, 2);
        const bool is40 = std::strcmp(tag, kTag40) == 0;
        // The fifth dimension lies at 544, beyond the 520 parameter bytes of 4.0, while 3.5 keeps
        // it.
        EXPECT_EQ(+after.param.sizes[4], is40 ? 0 : 9.5) << "4.0 keeps 520 bytes of the parameters";
        EXPECT_EQ(+after.texts[0].slant, is40 ? 15 : 0) << "3.5 keeps no slant";
    }
}

TEST_F(SignSectionTest, OldLayoutsKeepFiveLinesOfASignWithMoreAndBeep) {
    struct Case {
        const char* tag;
        size_t record;
        size_t lineCountAt;
    } const cases[] = {{kTag356, k355, 620}, {kTag40, k40, 520}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        FillTwo();
        // The record would otherwise still hold the beep of the pass before, and the check below
        // would prove nothing for the second tag.
        ClearUiRecord();
        int result = 0;
        const std::vector<uint8_t> b = Written(c.tag, &result);
        EXPECT_EQ(result, 1);
        ASSERT_EQ(b.size(), 4 + 2 * c.record);
        // The stored count has to be cut along with the lines. With the original 7 the reader
        // would refuse the whole section, as it does for any line count above five in these
        // layouts.
        EXPECT_EQ(Get<int32_t>(b, 4 + c.record + c.lineCountAt), 5);
        EXPECT_TRUE(Beeped());
        list.FreeMemory();
        ASSERT_EQ(ReadBytes(c.tag, b).result, 1);
        EXPECT_EQ(+CSignList::data[1].counts.line_count, 5);
        // The first five lines are kept in order: the fifth was drawn from (4, 4).
        EXPECT_EQ(+CSignList::data[1].lines[4].x1, 4);
    }
    FillTwo();
    ClearUiRecord();
    Written(kTag50);
    EXPECT_FALSE(Beeped()) << "5.0 keeps all ten lines";
}

// A 3.53 section: texts in 201-byte slots, no spacing or font.
TEST_F(SignSectionTest, Reads353ShortTextSlotsCuttingLongTexts) {
    std::vector<uint8_t> b(4 + k353, 0);
    Put<int32_t>(&b, 0, 1);
    const size_t r = 4;
    // Line and circle counts stay 0, so a record with nothing but a text must be accepted.
    Put<int32_t>(&b, r + 628, 1);                // one text
    const size_t text = r + 1262;
    Put<uint8_t>(&b, text + 6, 7);               // layer
    Put<uint8_t>(&b, text + 7, 1);               // group
    Put<double>(&b, text + 12, 5);               // first corner
    Put<double>(&b, text + 20, -22.875);
    Put<double>(&b, text + 76, 3);               // height
    const char* longText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::memcpy(&b[text + 100], longText, std::strlen(longText));
    const auto read = ReadBytes(kTag353, b);
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(read.position, b.size());
    ASSERT_EQ(CSignList::No, 1);
    const TEXT& t = CSignList::data[0].texts[0];
    // 26 letters go into a stored text of 20 bytes: A to S are 19 characters, and the last byte
    // ends the string.
    EXPECT_STREQ(t.text, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(+t.header.layer, 7);
    EXPECT_EQ(+t.c1.x, 110);
    // The 3.5 layouts count y downwards, so the stored -22.875 is turned round before the centre
    // is added: 22.875 + 37.125 = 60.
    EXPECT_EQ(+t.c1.y, 60);
    EXPECT_EQ(+t.height, 3);
    EXPECT_EQ(+t.spacing, 0);
    // The fixture leaves the kind at 0, so the code must come from the reader.
    EXPECT_EQ(+t.header.kind, CSignList::kKindCode);
}

// ---------------------------------------------------------------- damaged

TEST_F(SignSectionTest, DamagedSectionsAreRefused) {
    const std::vector<uint8_t> good50 = Section50();
    const std::vector<uint8_t> good40 = Section40();
    std::vector<uint8_t> good356(4 + k355, 0);
    Put<int32_t>(&good356, 0, 1);
    // Each case spoils one thing in a section that is otherwise whole. Figure counts are set one
    // above the slots of their layout, and the huge count times the record size no longer fits in
    // 32 bits. The case with the 3.53 size drops 500 bytes, which leaves exactly one short record
    // where a 3.56 one is expected.
    const std::vector<sectionchain::DamagedBytes> cases = {
        {"negative count", kTag50, sectionchain::WithValue(good50, 0, -1)},
        {"count beyond the file", kTag50, sectionchain::WithValue(good50, 0, 2)},
        {"huge count", kTag50, sectionchain::WithValue(good50, 0, 0x7FFFFFFF)},
        {"11 lines", kTag50, sectionchain::WithValue(good50, 4 + 552, 11)},
        {"negative circle count", kTag50, sectionchain::WithValue(good50, 4 + 556, -1)},
        {"6 texts", kTag50, sectionchain::WithValue(good50, 4 + 560, 6)},
        {"cut short", kTag50, sectionchain::CutShort(good50, 1)},
        {"4.0 with 6 lines", kTag40, sectionchain::WithValue(good40, 4 + 520, 6)},
        {"4.0 cut short", kTag40, sectionchain::CutShort(good40, 100)},
        {"3.56 with 6 lines", kTag356, sectionchain::WithValue(good356, 4 + 620, 6)},
        {"3.56 with 6 circles", kTag356, sectionchain::WithValue(good356, 4 + 624, 6)},
        {"3.53 records are shorter than 3.56 ones", kTag356, sectionchain::CutShort(good356, k355 - k353)},
        {"empty file", kTag50, {}},
    };
    const auto readIntoTwo = [&](const char* tag, const std::vector<uint8_t>& bytes) {
        FillTwo();
        return ReadBytes(tag, bytes);
    };
    // A refused read must leave the earlier drawing's signs in place, so the reader may not empty
    // the list before the section has passed its checks. The seven lines show that the second sign
    // was not touched either.
    sectionchain::ExpectEveryReadRefused(cases, readIntoTwo, [] {
        ASSERT_EQ(CSignList::No, 2);
        EXPECT_EQ(+CSignList::data[1].counts.line_count, 7);
    });
}

TEST_F(SignSectionTest, WritersCheckEverySignFirst) {
    for (const char* tag : {kTag356, kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        FillTwo();
        // The bad sign is the second one. Empty output therefore shows that all signs are checked
        // before the count or the first record is written.
        CSignList::data[1].counts.circle_count = 6;
        int result = 1;
        EXPECT_TRUE(Written(tag, &result).empty());
        EXPECT_EQ(result, 0);
        // Put right again, so that the next refusal can only come from the negative line count.
        CSignList::data[1].counts.circle_count = 1;
        CSignList::data[1].counts.line_count = -2;
        EXPECT_TRUE(Written(tag, &result).empty());
        EXPECT_EQ(result, 0);
        CSignList::data[1].counts.line_count = 1;
        CSignList::No = -1;
        EXPECT_TRUE(Written(tag, &result).empty());
        EXPECT_EQ(result, 0);
        // The true count has to be back before the list is filled again or freed.
        CSignList::No = 2;
    }
}

TEST_F(SignSectionTest, TagsWithoutASignSection) {
    FillTwo();
    int result = 0;
    // Having no section under a tag is not a failure: the writer reports 1 and leaves the file as
    // it is.
    for (const char* tag : {kTag355, kTag353, kTag20}) {
        EXPECT_TRUE(Written(tag, &result).empty()) << tag;
        EXPECT_EQ(result, 1);
    }
    const auto read = ReadBytes(kTag20, Section50());
    EXPECT_EQ(read.result, 1);
    // Nothing is consumed, yet the two signs are gone: a drawing of a version without signs opens
    // with an empty list instead of keeping those of the drawing before.
    EXPECT_EQ(read.position, 0u);
    EXPECT_EQ(CSignList::No, 0);
}

// ---------------------------------------------------------------- the chain

TEST_F(SignSectionTest, WrittenSectionEndsWhereTheWalkSaysAndTheHatchingsFollow) {
    for (const char* tag : {kTag50, kTag40, kTag356}) {
        SCOPED_TRACE(tag);
        FillTwo();
        // Two lines fit all three layouts, so the section is read back without a cut.
        CSignList::data[1].counts.line_count = 2;
        ASSERT_NO_FATAL_FAILURE(
            sectionchain::ExpectWrittenSectionFoundAndReadBack(list, tag, sectionchain::Section::kSign));
        EXPECT_EQ(CSignList::No, 2);
    }
}

// The walk to the signs starts where the objects end. When that end cannot be found it is 0, and
// the signs' section must then count as missing too.
TEST_F(SignSectionTest, NoSectionWithoutTheArchitecturalObjectsBeforeIt) {
    // Four objects the file lacks.
    sectionchain::ExpectNoSectionBehindAShortOne(list, sectionchain::Section::kArcObject, 4, "no-objects");
}

}  // namespace
