/*
 * Reads and writes label sections in the 4.0 and 5.0 layouts and compares them with bytes laid out
 * by hand. Section50 and Section40 each build a section of one label, with Record50 and Record40
 * giving the offsets that depend on the leader length. The version tag set by ScopedVersion
 * decides which layout the list uses, so it has to be in force before a read or a write. Reading
 * gives the figures new ids, which is why the round trips patch the expected bytes first. The
 * later tests damage these sections, spoil stored labels and look for the section's place among
 * its neighbours in a drawing file.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "label_fixture.h"
#include "platform/clock.h"
#include "polyset/polyset.h"
#include "sectionchain/chain_file.h"
#include "sectionchain/section_file.h"

namespace {

using labeltest::Diagonal;
using labeltest::Label;
using labeltest::LabelListTest;
using listcommon::testing::ScopedVersion;
using listcommon::testing::WithInt32;
using sectionchain::Get;
using sectionchain::Put;

constexpr char kTag40[] = "Korvo-2D-Vr4.0";
constexpr char kTag50[] = "Korvo-3D-Vr5.0";

// Works on its own copy, so a good section can be cut for one case and used whole in the next. The
// length must not exceed the input, as resize would then add zeros.
std::vector<uint8_t> FirstOf(std::vector<uint8_t> bytes, size_t n) {
    bytes.resize(n);
    return bytes;
}

// ---------------------------------------------------------------- 5.0 layout

// Offsets of a 5.0 record with k leader points, from its start.
struct Record50 {
    // A record has 19 bytes before the points, 16 a point, a flag byte, 521 bytes of text and 1722
    // of arrowhead. With at = 4 and k = 2 the flag is at 55, the text at 56, the arrowhead at 577
    // and the end at 2299.
    explicit Record50(size_t at, int32_t k) : at(at), k(k) {}
    size_t Flag() const { return at + 19 + 16 * k; }
    size_t Text() const { return at + 20 + 16 * k; }
    size_t Arrow() const { return at + 541 + 16 * k; }
    size_t End() const { return at + 2263 + 16 * k; }
    size_t at;
    size_t k;
};

// One label of two leader points (1, 2) and (3, 4) in group 1, layer 3; its
// text "AB" in group 2; an arrowhead of kind 5 with one point, two lines and
// one circle.
std::vector<uint8_t> Section50() {
    // The record starts at 4, behind the int32 count of labels. All bytes not set below stay zero,
    // and the round trip compares those as well.
    const Record50 r(4, 2);
    std::vector<uint8_t> b(r.End(), 0);
    Put<int32_t>(&b, 0, 1);
    Put<int32_t>(&b, r.at + 0, 77);  // id, renewed on reading
    // 25 is the kind code that numbering gives to each figure of a label. With another value here
    // the section written back would differ from this one.
    Put<uint8_t>(&b, r.at + 4, 25);
    Put<int16_t>(&b, r.at + 5, 1);
    Put<int16_t>(&b, r.at + 7, 3);
    Put<int32_t>(&b, r.at + 9, 0x00ABCDEF);
    Put<uint8_t>(&b, r.at + 13, 2);
    Put<uint8_t>(&b, r.at + 14, 4);
    Put<int32_t>(&b, r.at + 15, 2);
    const double pts[] = {1, 2, 3, 4};
    for (int j = 0; j < 4; ++j) Put<double>(&b, r.at + 19 + 8 * j, pts[j]);
    Put<uint8_t>(&b, r.Flag(), 1);
    Put<int32_t>(&b, r.Text() + 0, 78);
    Put<uint8_t>(&b, r.Text() + 5, 25);
    Put<int16_t>(&b, r.Text() + 6, 2);
    Put<int32_t>(&b, r.Text() + 10, 0x00445566);
    // Sets the x of the four corners to 10, 11, 12 and 13 and leaves y at 0; the reading test
    // looks at the last of them.
    for (int c = 0; c < 4; ++c) Put<double>(&b, r.Text() + 16 + 16 * c, 10.0 + c);
    Put<double>(&b, r.Text() + 80, 2.5);   // height
    // Copies the two letters without a zero; the zeroed bytes behind them end the text.
    std::memcpy(&b[r.Text() + 120], "AB", 2);
    Put<uint8_t>(&b, r.Arrow() + 0, 5);
    Put<double>(&b, r.Arrow() + 4, 2.5);   // size
    Put<double>(&b, r.Arrow() + 28, 1);    // tip 1
    Put<int32_t>(&b, r.Arrow() + 60, 1);
    Put<int32_t>(&b, r.Arrow() + 64, 2);
    Put<int32_t>(&b, r.Arrow() + 68, 1);
    Put<int32_t>(&b, r.Arrow() + 72, 79);
    // The ten point slots of 47 bytes start at 72 in the arrowhead, the line slots of 63 at 72 +
    // 470 = 542 and the circle slots of 55 at 542 + 630 = 1172. Coordinates begin 15 bytes into a
    // slot.
    Put<double>(&b, r.Arrow() + 72 + 15, 1);  // point 0 x
    Put<double>(&b, r.Arrow() + 542 + 63 + 15, 6);  // line 1 x1
    Put<double>(&b, r.Arrow() + 1172 + 39, 0.5);    // circle 0 radius
    for (size_t slot : {r.Arrow() + 72, r.Arrow() + 542, r.Arrow() + 605, r.Arrow() + 1172}) {
        Put<uint8_t>(&b, slot + 4, 25);
    }
    return b;
}

// The offsets of the ids in Section50, in numbering order.
constexpr size_t kIds50[] = {4, 4 + 52, 4 + 573 + 72, 4 + 573 + 542, 4 + 573 + 542 + 63, 4 + 573 + 1172};

// Puts the ids the list is expected to have given into the bytes: a first id of 1000 fills the six
// places with 1000 to 1005.
void PutIds50(std::vector<uint8_t>* b, int32_t first) {
    int32_t id = first;
    for (size_t at : kIds50) Put<int32_t>(b, at, id++);
}

TEST_F(LabelListTest, Reads50SectionWithNewIds) {
    ScopedVersion version(kTag50);
    // The list is empty, so no leader adds to the seed and the ids start at the tick count itself:
    // 1000 for the label, 1001 for the text, 1002 for the point, 1003 and 1004 for the lines and
    // 1005 for the circle.
    ScopedTickCount ticks(1000);
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(Section50(), 1));
    const LABEL& r = At(0);
    // The unary plus makes a plain value of the field. The records are packed, and gtest takes its
    // arguments by reference, which a packed field cannot be bound to.
    EXPECT_EQ(+r.header.id, 1000);
    EXPECT_EQ(+r.header.group, 1);
    EXPECT_EQ(+r.header.layer, 3);
    EXPECT_EQ(+r.header.colour, 0x00ABCDEF);
    EXPECT_EQ(+r.header.line_width, 4);
    ASSERT_EQ(+r.leader_count, 2);
    EXPECT_EQ(+r.leader_points[1].y, 4);
    EXPECT_EQ(+r.leader_flag, 1);
    EXPECT_EQ(+r.text.header.id, 1001);
    EXPECT_EQ(+r.text.header.group, 2);
    EXPECT_EQ(+r.text.c4.x, 13);
    EXPECT_STREQ(r.text.text, "AB");
    EXPECT_EQ(+r.arrow.kind1, 5);
    EXPECT_EQ(+r.arrow.tip1.x, 1);
    EXPECT_EQ(+r.arrow.points[0].header.id, 1002);
    EXPECT_EQ(+r.arrow.lines[1].header.id, 1004);
    EXPECT_EQ(+r.arrow.lines[1].x1, 6);
    EXPECT_EQ(+r.arrow.circles[0].header.id, 1005);
    EXPECT_EQ(+r.arrow.circles[0].header.flag, 25);
}

TEST_F(LabelListTest, Writes50SectionAsRead) {
    ScopedVersion version(kTag50);
    // The first id depends on the clock, so it is taken from the label just read; the other five
    // must follow it without a gap.
    ExpectWrittenAsRead(Section50(), [](std::vector<uint8_t>* b) { PutIds50(b, At(0).header.id); });
}

TEST_F(LabelListTest, Writes50RecordsOfTheirLeaderLength) {
    ScopedVersion version(kTag50);
    Label a({{0, 0}, {1, 1}, {2, 2}});
    // A label with no leader points has a null pointer and a count of 0, and its record is just
    // the 2263 fixed bytes.
    Label none({}, 0, 0, 0);
    ASSERT_EQ(list.MakeLabel(&a.record), 1);
    ASSERT_EQ(list.MakeLabel(&none.record), 1);
    int result = 0;
    const std::vector<uint8_t> b = WrittenSection("sizes", &result);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(b.size(), 4u + (2263 + 48) + 2263);
    EXPECT_EQ(Get<int32_t>(b, 0), 2);
    EXPECT_EQ(Get<int32_t>(b, 4 + 15), 3);
    // Skips the count, the 19 leading bytes, two points and one x, and so lands on the y of the
    // third point.
    EXPECT_EQ(Get<double>(b, 4 + 19 + 32 + 8), 2);
    EXPECT_EQ(Get<int32_t>(b, 4 + 2311 + 15), 0);
    // The second record starts at 4 + 2311. With no points its text follows at once at offset 20.
    // MakeLabel has written the new ids into the caller's record, so that is what the file is
    // compared with.
    EXPECT_EQ(Get<int32_t>(b, 4 + 2311 + 20), +none.record.text.header.id);
}

// ---------------------------------------------------------------- 4.0 layout

struct Record40 {
    // The group takes one byte here and two in 5.0, in the record, in its text and in each
    // arrowhead figure. That leaves 18 bytes before the points, 520 for the text and 1692 for the
    // arrowhead: with at = 4 and k = 2 the text is at 55, the arrowhead at 575 and the end at
    // 2267.
    explicit Record40(size_t at, int32_t k) : at(at), k(k) {}
    size_t Flag() const { return at + 18 + 16 * k; }
    size_t Text() const { return at + 19 + 16 * k; }
    size_t Arrow() const { return at + 539 + 16 * k; }
    size_t End() const { return at + 2231 + 16 * k; }
    size_t at;
    size_t k;
};

// One label whose leader (group 0, paper 420 x 297: shifted by 210, 148.5)
// runs (-10, -20) to (0, 0); its text in group 1 of scale 2 (shifted by
// 105, 74.25); an arrowhead of kind 6 with one point, three lines and one
// circle in group 0, and both tips as they are.
std::vector<uint8_t> Section40() {
    const Record40 r(4, 2);
    std::vector<uint8_t> b(r.End(), 0);
    Put<int32_t>(&b, 0, 1);
    Put<int32_t>(&b, r.at + 0, 5);
    Put<uint8_t>(&b, r.at + 4, 25);
    Put<uint8_t>(&b, r.at + 5, 0);
    Put<int16_t>(&b, r.at + 6, 3);
    Put<int32_t>(&b, r.at + 8, 0x00010203);
    Put<uint8_t>(&b, r.at + 12, 1);
    Put<int32_t>(&b, r.at + 14, 2);
    const double pts[] = {-10, -20, 0, 0};
    for (int j = 0; j < 4; ++j) Put<double>(&b, r.at + 18 + 8 * j, pts[j]);
    Put<uint8_t>(&b, r.Flag(), 1);
    Put<int32_t>(&b, r.Text() + 0, 6);
    Put<uint8_t>(&b, r.Text() + 5, 25);
    Put<uint8_t>(&b, r.Text() + 6, 1);     // group
    Put<int16_t>(&b, r.Text() + 7, 4);     // layer
    Put<int32_t>(&b, r.Text() + 9, 0x00070809);
    for (int c = 0; c < 4; ++c) {
        // Corner c is stored as (c, -c). The second one, (1, -1), is read back as (1 + 105, -1 +
        // 74.25), which is (106, 73.25).
        Put<double>(&b, r.Text() + 15 + 16 * c, c);
        Put<double>(&b, r.Text() + 23 + 16 * c, -c);
    }
    Put<double>(&b, r.Text() + 79, 3.5);   // height
    std::memcpy(&b[r.Text() + 119], "TEXT", 4);
    Put<uint8_t>(&b, r.Arrow() + 0, 6);
    Put<double>(&b, r.Arrow() + 28, -1);   // tip 1 x, not moved
    Put<double>(&b, r.Arrow() + 44, -2);   // tip 2 x
    Put<int32_t>(&b, r.Arrow() + 60, 1);
    Put<int32_t>(&b, r.Arrow() + 64, 3);
    Put<int32_t>(&b, r.Arrow() + 68, 1);
    Put<int32_t>(&b, r.Arrow() + 72, 9);
    Put<double>(&b, r.Arrow() + 72 + 14, 1);     // point 0 x
    Put<double>(&b, r.Arrow() + 72 + 30, 2);     // its size
    for (int l = 0; l < 3; ++l) {
        const size_t line = r.Arrow() + 532 + 62 * l;
        Put<double>(&b, line + 14, l);
        Put<double>(&b, line + 38, 5);           // y2
        Put<double>(&b, line + 46, 7);           // length
    }
    Put<double>(&b, r.Arrow() + 1152 + 14, -3);  // circle 0 x
    Put<double>(&b, r.Arrow() + 1152 + 30, 1.5); // radius
    for (size_t slot : {72, 532, 594, 656, 1152}) Put<uint8_t>(&b, r.Arrow() + slot + 4, 25);
    return b;
}

// Offsets for a leader of two points: the text at 19 + 32 = 51 and the arrowhead at 539 + 32 = 571
// from the record. The one point, the three lines and the circle follow in numbering order.
constexpr size_t kIds40[] = {4, 4 + 51, 4 + 571 + 72, 4 + 571 + 532, 4 + 571 + 594, 4 + 571 + 656, 4 + 571 + 1152};

class Label40Test : public LabelListTest {
protected:
    void SetUp() override {
        LabelListTest::SetUp();
        // Scale 2 for group 1 halves the distance to the sheet centre, so the text moves by 105
        // and 74.25 while the leader and arrowhead in group 0 move by 210 and 148.5. A shift by
        // the wrong group thus gives a wrong number.
        listcommon::testing::SetGroupScales(1, 2, 2);
    }
};

TEST_F(Label40Test, Reads40FiguresBackFromTheSheetCentreByTheirGroups) {
    ScopedVersion version(kTag40);
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(Section40(), 1));
    const LABEL& r = At(0);
    EXPECT_EQ(+r.header.layer, 3);
    EXPECT_EQ(+r.header.flag, 25);
    // -10 + 210 gives 200, and -20 + 148.5 gives 128.5. Sizes, lengths, radii and text height are
    // not positions and come back unchanged below.
    EXPECT_DOUBLE_EQ(+r.leader_points[0].x, 200);
    EXPECT_DOUBLE_EQ(+r.leader_points[0].y, 128.5);
    EXPECT_EQ(+r.text.header.group, 1);
    EXPECT_EQ(+r.text.header.layer, 4);
    EXPECT_DOUBLE_EQ(+r.text.c2.x, 106);
    EXPECT_DOUBLE_EQ(+r.text.c2.y, 73.25);
    EXPECT_EQ(+r.text.height, 3.5);
    EXPECT_STREQ(r.text.text, "TEXT");
    EXPECT_EQ(+r.arrow.tip1.x, -1) << "the tips are not moved";
    EXPECT_DOUBLE_EQ(+r.arrow.points[0].x, 211);
    EXPECT_EQ(+r.arrow.points[0].size, 2);
    EXPECT_DOUBLE_EQ(+r.arrow.lines[2].x1, 212);
    EXPECT_DOUBLE_EQ(+r.arrow.lines[2].y2, 153.5);
    EXPECT_EQ(+r.arrow.lines[2].length, 7);
    EXPECT_DOUBLE_EQ(+r.arrow.circles[0].x, 207);
    EXPECT_EQ(+r.arrow.circles[0].radius, 1.5);
    EXPECT_EQ(+r.arrow.circles[0].header.flag, 25);
}

TEST_F(Label40Test, Writes40SectionAsRead) {
    ScopedVersion version(kTag40);
    ExpectWrittenAsRead(Section40(), [](std::vector<uint8_t>* b) {
        int32_t id = At(0).header.id;
        for (size_t at : kIds40) Put<int32_t>(b, at, id++);
    });
}

TEST_F(Label40Test, Writes40TextUpToItsZeroAndUnusedSlotsZero) {
    ScopedVersion version(kTag40);
    // (210, 148.5) is the sheet centre in group 0, so the first point must be written as (0, 0).
    Label label({{210, 148.5}, {0, 0}}, 1, 1, 0);
    std::memset(label.record.text.text, 'x', sizeof label.record.text.text);
    std::strcpy(label.record.text.text, "AB");  // leftovers after the zero
    ASSERT_EQ(list.MakeLabel(&label.record), 1);
    int result = 0;
    const std::vector<uint8_t> b = WrittenSection("text40", &result);
    EXPECT_EQ(result, 1);
    const Record40 r(4, 2);
    ASSERT_EQ(b.size(), r.End());
    EXPECT_EQ(Get<double>(b, r.at + 18), 0);
    EXPECT_EQ(Get<double>(b, r.at + 26), 0);
    EXPECT_EQ(Get<double>(b, r.Arrow() + 28), 100) << "tip 1 as it is";
    for (size_t k = r.Text() + 119 + 2; k < r.Text() + 520; ++k) ASSERT_EQ(b[k], 0) << k;
    // The fixture fills all ten slots of each kind, but the label counts one point, one line and
    // no circle. What lies beyond the first point slot and the first line slot must be written as
    // zero.
    for (size_t k = r.Arrow() + 72 + 46; k < r.Arrow() + 532; ++k) ASSERT_EQ(b[k], 0) << k;
    for (size_t k = r.Arrow() + 532 + 62; k < r.End(); ++k) ASSERT_EQ(b[k], 0) << k;
}

// ---------------------------------------------------------------- damage

TEST_F(LabelListTest, DamagedSectionsAreRefused) {
    const std::vector<uint8_t> good50 = Section50();
    const std::vector<uint8_t> good40 = Section40();
    const Record50 r50(4, 2);
    const Record40 r40(4, 2);
    // Each case breaks one value of a good section. Eleven is one more than the arrowhead has
    // slots for. A leader count of 0x10000000 needs 2 to the power of 32 bytes, which a size kept
    // in 32 bits would see as 0.
    struct Case {
        const char* name;
        const char* tag;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"negative count", kTag50, WithInt32(good50, 0, -1)},
        {"count beyond the file", kTag50, WithInt32(good50, 0, 2)},
        {"huge count", kTag50, WithInt32(good50, 0, 0x7FFFFFFF)},
        {"negative leader count", kTag50, WithInt32(good50, 4 + 15, -1)},
        {"leader count beyond the file", kTag50, WithInt32(good50, 4 + 15, 0x10000000)},
        {"eleven arrow points", kTag50, WithInt32(good50, r50.Arrow() + 60, 11)},
        {"negative arrow lines", kTag50, WithInt32(good50, r50.Arrow() + 64, -1)},
        {"eleven arrow circles", kTag50, WithInt32(good50, r50.Arrow() + 68, 11)},
        {"cut inside the arrowhead", kTag50, FirstOf(good50, good50.size() - 1)},
        {"4.0 count beyond the file", kTag40, WithInt32(good40, 0, 2)},
        {"4.0 negative leader count", kTag40, WithInt32(good40, 4 + 14, -2)},
        {"4.0 eleven arrow lines", kTag40, WithInt32(good40, r40.Arrow() + 64, 11)},
        {"4.0 cut inside the text", kTag40, FirstOf(good40, r40.Text() + 100)},
        {"empty file", kTag50, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedVersion version(c.tag);
        // Each case starts again from the two labels of FillList, since a refused read must leave
        // both in place. The second one is known by its three leader points.
        Refill();
        ASSERT_NO_FATAL_FAILURE(ExpectRefusedKeepingTwo(c.bytes));
        EXPECT_EQ(+At(1).leader_count, 3);
    }
}

TEST_F(LabelListTest, ATextWithoutItsZeroIsEndedOnReading) {
    ScopedVersion version(kTag50);
    std::vector<uint8_t> bytes = Section50();
    const Record50 r(4, 2);
    // Fills the whole text field of 401 bytes, so no zero is left in it. Reading puts one in the
    // last byte, and 400 letters remain.
    std::memset(&bytes[r.Text() + 120], 'A', 401);
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(bytes, 1));
    EXPECT_EQ(std::strlen(At(0).text.text), 400u);
}

TEST_F(LabelListTest, WritersCheckTheWholeListFirst) {
    struct Case {
        const char* name;
        void (*spoil)(LABEL*);
    } cases[] = {
        {"negative leader count", [](LABEL* r) { r->leader_count = -1; }},
        {"points missing", [](LABEL* r) { r->leader_points = nullptr; }},
        {"eleven arrow lines", [](LABEL* r) { r->arrow.line_count = 11; }},
    };
    for (const char* tag : {kTag40, kTag50}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tag) + ": " + c.name);
            ScopedVersion version(tag);
            Refill();
            // The copy shares the leader points with the stored record. Putting it back returns
            // the pointer and the counts to the list before the next Refill handles that label.
            LABEL saved = At(1);
            // The second label is spoiled and the first stays good, so a writer that checked each
            // label just before writing it would already have put out the first.
            c.spoil(&At(1));
            ExpectNotWritten();
            At(1) = saved;
        }
        ScopedVersion version(tag);
        const int32_t no = CLabelList::No;
        // The count is put back right after the check, as the list needs it to find its labels
        // again.
        CLabelList::No = -1;
        ExpectNotWritten();
        CLabelList::No = no;
    }
}

TEST_F(LabelListTest, OtherTagsHaveNoSection) {
    // The bytes are a good 5.0 section, so it is the tag alone that leads to the refusal.
    ExpectNoSectionUnder({"Korvo-2D-Vr2.0", "Korvo-2D-Vr3.56", "Korvo-2D-Vr3.0"}, Section50());
}

// ---------------------------------------------------------------- finding the section

using LabelProbe = listcommon::testing::SectionProbe<CLabelList>;

TEST_F(LabelListTest, SectionEndWalksTheLabelsOfItsLayout) {
    const std::string path = sectionchain::SectionPath("walk");
    // The section starts 50 bytes into the file, which shows up a walk that counts from the start
    // of the file instead of from the given place.
    constexpr size_t kLead = 50;
    const sectionchain::TaggedBytes cases[] = {{kTag50, Section50()}, {kTag40, Section40()}};
    for (const sectionchain::TaggedBytes& c : cases) {
        SCOPED_TRACE(c.tag);
        ScopedVersion version(c.tag);
        listcommon::testing::ExpectSectionEndWalks<CLabelList>(path, kLead, c.bytes);
        // The leader count is 15 bytes into a 5.0 record and 14 into a 4.0 one, behind the 4 bytes
        // of the label count.
        listcommon::testing::SaveAfterLead(path, kLead, WithInt32(c.bytes, 4 + (c.tag == kTag50 ? 15 : 14), -1));
        EXPECT_EQ(LabelProbe::SectionEnd(path.c_str(), kLead), 0u) << "a negative leader count";
    }
    listcommon::testing::SaveAfterLead(path, kLead, Section50());
    ScopedVersion version("Korvo-2D-Vr3.56");
    EXPECT_EQ(LabelProbe::SectionEnd(path.c_str(), kLead), 0u);
    EXPECT_EQ(list.SeekToEnd(path.c_str()), 0u);
}

TEST_F(LabelListTest, TheSectionFollowsThePolylines) {
    for (const char* tag : {kTag50, kTag40}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        sectionchain::ChainFile file(tag);
        file.EmptyBefore(sectionchain::Section::kLabel);
        const uint64_t start = file.Size();
        // Compares pointers, not characters. That works because tag is taken from these same two
        // arrays.
        const std::vector<uint8_t> section = tag == kTag50 ? Section50() : Section40();
        file.Bytes(section.data(), section.size());
        // Noted before the balloon count is added, so the label section must end here and not at
        // the end of the file.
        const uint64_t end = file.Size();
        file.Int32(0);  // the balloons
        const std::string path = file.Save("chain");

        CPolyList polylines;
        const ULONGLONG top = polylines.SeekToEnd(path.c_str());
        EXPECT_EQ(list.SeekToTop(path.c_str()), top);
        // Holds even when the start cannot be found and top is 0, so it is checked ahead of the
        // early exit below. The walk from the known start is checked separately.
        EXPECT_EQ(list.SeekToEnd(path.c_str()), LabelProbe::SectionEnd(path.c_str(), top));
        EXPECT_EQ(LabelProbe::SectionEnd(path.c_str(), start), end);
        EXPECT_EQ(LabelProbe::SectionEnd(file.Save("short", 5).c_str(), start), 0u);
        if (top == 0) continue;  // the sections before the polylines cannot be followed yet
        EXPECT_EQ(top, start);
        EXPECT_EQ(list.SeekToEnd(path.c_str()), end);
        EXPECT_EQ(list.SeekToEnd(file.Save("cut", 5).c_str()), 0u);
    }
    ScopedVersion version(kTag50);
    sectionchain::ChainFile missing(kTag50);
    missing.EmptyBefore(sectionchain::Section::kSpline);
    const std::string path = missing.Save("before-polylines");
    EXPECT_EQ(list.SeekToTop(path.c_str()), 0u) << "no polyline section";
    EXPECT_EQ(list.SeekToEnd(path.c_str()), 0u);
}

}  // namespace
