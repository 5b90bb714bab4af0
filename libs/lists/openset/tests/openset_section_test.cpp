// The opening section in its 3.5, 4.0 and 5.0 layouts: byte images built
// from the layout tables, round trips with what the old layouts lose,
// damaged sections, the version dispatch and the end search through the
// chain. Fields of the packed records go into the checks as values (unary
// plus): the checks take references, which a packed field cannot give.
#include <cstring>
#include <string>
#include <vector>

#include "listcommon/test_drawing.h"
#include "opening_fixture.h"
#include "sectionchain/chain_file.h"
#include "sectionchain/section_file.h"
#include "zeminfo/native_header.h"

namespace openingtest {
namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::Get;
using sectionchain::Put;

// Written out as numbers, so that a changed struct fails the tests. For 5.0, 69 bytes of
// parameters, two frame sides of 252, 8 of counts, 100 lines of 63 and 100 arcs of 55 make 12381.
constexpr size_t kOpen50 = 12381;
// 69 + 248 + 8 + 100 * 62 + 100 * 54; the offsets 317, 325 and 6525 used below are partial sums of
// this.
constexpr size_t kOpen40 = 11925;
// The fields before the frame take 119 bytes here, one frame side 268, the counts 8, and 100 lines
// of 67 with 100 arcs of 59 the remaining 12600.
constexpr size_t kOpen35 = 12995;

class OpeningSectionTest : public OpeningTest {
protected:
    void SetUp() override {
        OpeningTest::SetUp();
        // Group 0 keeps the shift (210, 148.5), so a test with openings in both groups shows
        // whether a figure is moved by its own group's shift.
        listcommon::testing::SetGroupScales(1, 2, 2);  // group 1 shifts by (105, 74.25)
    }

    std::vector<uint8_t> Write(const char* tag, int* result = nullptr) {
        return sectionchain::WrittenBytes(
            "written",
            [&](CFile* file) {
                // The tag is set inside the callback, so it covers this one call and a test can
                // write under one version and read under another.
                ScopedVersion version(tag);
                return list.WriteZemformat(file);
            },
            result);
    }
    sectionchain::ReadOutcome Read(const char* tag, const std::vector<uint8_t>& bytes) {
        return sectionchain::ReadFromBytes("read", bytes, [&](CFile* file) {
            ScopedVersion version(tag);
            return list.ReadZemformat(file);
        });
    }

    // One straight opening in group 1 and one arc opening in group 0.
    void AddBoth(uint8_t sill = 1) {
        B_OPEN param = Param(1800, sill);
        // The straight frame starts exactly at group 1's shift, which makes its first stored
        // position 0. The arc opening below lies away from both shifts and in group 0.
        FRAME1 straight = StraightFrame(105, 74.25, 1);
        ASSERT_EQ(list.MakeOpenwall(&param, &straight), 1);
        param.width = 900;
        FRAME2 arc = ArcFrame(400, -300);
        ASSERT_EQ(list.MakeOpenwall(&param, &arc), 1);
    }
};

// A record with every figure id cleared, to compare what a round trip keeps.
OPEN WithoutIds(const OPEN& rec) {
    // Works on a copy, as the store must keep its ids. Reading hands out new ids, so two records
    // can be compared byte by byte only after both went through here.
    OPEN out = rec;
    for (LINE& line : out.lines) line.header.id = 0;
    for (CIRL& circle : out.circles) circle.header.id = 0;
    for (GUIDE_SIDE& side : out.frame) {
        for (LINE& line : side.straight.lines) line.header.id = 0;
        // The arc view is cleared just for arc openings; circle_count decides which view of the
        // side is in use.
        if (rec.circle_count > 0) {
            for (CIRL& face : side.arc.faces) face.header.id = 0;
            for (LINE& cap : side.arc.caps) cap.header.id = 0;
        }
    }
    return out;
}

// Ids are not compared, since reading replaces them. The positions get a tolerance because the
// shift is subtracted on writing and added on reading, which may round; length and angle are
// stored as held and must come back equal.
void ExpectLineNear(const LINE& got, const LINE& want) {
    EXPECT_NEAR(got.x1, want.x1, 1e-9);
    EXPECT_NEAR(got.y1, want.y1, 1e-9);
    EXPECT_NEAR(got.x2, want.x2, 1e-9);
    EXPECT_NEAR(got.y2, want.y2, 1e-9);
    EXPECT_DOUBLE_EQ(got.length, want.length);
    EXPECT_DOUBLE_EQ(got.angle, want.angle);
    EXPECT_EQ(+got.header.group, +want.header.group);
    EXPECT_EQ(+got.header.layer, +want.header.layer);
}

void ExpectCircleNear(const CIRL& got, const CIRL& want) {
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
    EXPECT_DOUBLE_EQ(got.radius, want.radius);
    EXPECT_DOUBLE_EQ(got.start, want.start);
    EXPECT_DOUBLE_EQ(got.end, want.end);
}

TEST_F(OpeningSectionTest, EmptyListWritesOnlyItsCount) {
    for (const char* tag : {kTag356, kTag40, kTag50}) {
        SCOPED_TRACE(tag);
        int result = 0;
        const std::vector<uint8_t> bytes = Write(tag, &result);
        EXPECT_EQ(result, 1);
        ASSERT_EQ(bytes, std::vector<uint8_t>(4, 0));
        const sectionchain::ReadOutcome read = Read(tag, bytes);
        EXPECT_EQ(read.result, 1);
        EXPECT_EQ(read.position, 4u);
        EXPECT_EQ(COpenwallList::No, 0);
    }
}

// The result stays 1, because having nothing to store is no failure. kTag353 is among the tags
// although a 3.5 section is read under it in a later test: reading accepts more tags than writing.
TEST_F(OpeningSectionTest, TagsWithoutAWrittenLayoutWriteNothing) {
    AddBoth();
    for (const char* tag : {kTag353, kTag354, kTag355, kTag20, "Korvo-9D"}) {
        SCOPED_TRACE(tag);
        int result = 0;
        EXPECT_TRUE(Write(tag, &result).empty());
        EXPECT_EQ(result, 1);
    }
}

// The four bytes offered are not consumed: ReadZemformat frees the list and returns before it
// reads from the file, hence position 0.
TEST_F(OpeningSectionTest, ReadingUnderATagWithoutALayoutEmptiesTheList) {
    AddBoth();
    const sectionchain::ReadOutcome read = Read(kTag20, std::vector<uint8_t>(4, 0));
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.position, 0u);
    EXPECT_EQ(COpenwallList::No, 0);
}

TEST_F(OpeningSectionTest, FiftyLayoutIsTheRecordsAndReadsBackWithNewIds) {
    AddBoth();
    const std::vector<OPEN> before(COpenwallList::data, COpenwallList::data + 2);
    const std::vector<uint8_t> bytes = Write(kTag50);
    ASSERT_EQ(bytes.size(), 4 + 2 * kOpen50);
    EXPECT_EQ(Get<int32_t>(bytes, 0), 2);
    // Ids are compared here too, as this layout writes them as held.
    EXPECT_EQ(std::memcmp(bytes.data() + 4, before.data(), 2 * kOpen50), 0);

    const sectionchain::ReadOutcome read = Read(kTag50, bytes);
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(read.position, bytes.size());
    ASSERT_EQ(COpenwallList::No, 2);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        const OPEN got = WithoutIds(COpenwallList::data[r]);
        const OPEN want = WithoutIds(before[r]);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0);
        // lines[3] of the arc opening has the last id given before the read. The test clock stands
        // still at 1000 and emptying the list clears the seed, so the rise has to come from
        // TakeIds going on behind the ids it gave out.
        EXPECT_GT(+COpenwallList::data[r].lines[0].header.id, +before[1].lines[3].header.id);
    }
}

// A 4.0 record of an arc opening in group 1: frame arcs and caps, two
// lines and two arcs, positions from the centre of the sheet.
std::vector<uint8_t> Arc40Fixture() {
    std::vector<uint8_t> b;
    Put<int32_t>(&b, 0, 1);
    const size_t r = 4;
    Put(&b, r + 0, 'D');
    Put<uint8_t>(&b, r + 50, 1);    // sill
    Put<int16_t>(&b, r + 51, 956);  // base point
    Put<double>(&b, r + 53, 900);   // width
    Put<double>(&b, r + 61, 5);     // offset
    // 14 bytes: id, flag, group, layer, colour, line kind and line width. Lines and arcs begin
    // with the same header.
    auto header40 = [&](size_t at, int32_t id, uint8_t group, int16_t layer) {
        Put<int32_t>(&b, at, id);
        Put<uint8_t>(&b, at + 4, 99);  // flag: replaced on reading
        Put<uint8_t>(&b, at + 5, group);
        Put<int16_t>(&b, at + 6, layer);
        Put<int32_t>(&b, at + 8, 0x123456);
        Put<uint8_t>(&b, at + 12, 7);  // line kind
        Put<uint8_t>(&b, at + 13, 2);  // line width
    };
    // 62 bytes. Length 11 and angle 0.5 do not fit the line from (0, 0) to (10, 5), about 11.18
    // long, so the test can tell a kept measure from a recomputed one.
    auto line40 = [&](size_t at, double x1, double y1, double x2, double y2) {
        header40(at, 5, 1, 300);
        Put(&b, at + 14, x1);
        Put(&b, at + 22, y1);
        Put(&b, at + 30, x2);
        Put(&b, at + 38, y2);
        Put<double>(&b, at + 46, 11);   // length, kept
        Put<double>(&b, at + 54, 0.5);  // angle, kept
    };
    auto arc40 = [&](size_t at, double x, double y, double radius) {
        header40(at, 6, 1, 300);
        Put(&b, at + 14, x);
        Put(&b, at + 22, y);
        Put(&b, at + 30, radius);
        Put<double>(&b, at + 38, 0.25);
        Put<double>(&b, at + 46, 1.5);
    };
    // The second arc follows at 54, the caps at 108 and 170; the 16 bytes from 232 on stay unset
    // and are 0 in the image.
    arc40(r + 69, 1, 2, 10);  // frame: two arcs, then two caps
    arc40(r + 69 + 54, 1, 2, 20);
    line40(r + 69 + 108, 11, 2, 21, 2);
    line40(r + 69 + 170, 3, 4, 5, 6);
    // 2 lines and 2 arcs; a circle count other than 0 also makes the reader take the frame as an
    // arc side.
    Put<int32_t>(&b, r + 317, 2);
    Put<int32_t>(&b, r + 321, 2);
    line40(r + 325, 0, 0, 10, 5);
    line40(r + 325 + 62, -1, -2, -3, -4);
    arc40(r + 6525, 7, 8, 30);
    arc40(r + 6525 + 54, 9, 10, 40);
    // Fills the unused slots at the end with 0 and brings the image to full size, without which
    // the record would be cut short.
    b.resize(4 + kOpen40, 0);
    return b;
}

TEST_F(OpeningSectionTest, FortyLayoutFixtureReadsIntoTheRecord) {
    const std::vector<uint8_t> bytes = Arc40Fixture();
    const sectionchain::ReadOutcome read = Read(kTag40, bytes);
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(read.position, bytes.size());
    ASSERT_EQ(COpenwallList::No, 1);
    const OPEN& rec = COpenwallList::data[0];
    EXPECT_EQ(rec.param.text[0], 'D');
    EXPECT_EQ(+rec.param.sill, 1);
    EXPECT_EQ(+rec.param.base_point, 956);
    EXPECT_DOUBLE_EQ(rec.param.width, 900);
    EXPECT_DOUBLE_EQ(rec.param.offset, 5);
    EXPECT_EQ(+rec.line_count, 2);
    EXPECT_EQ(+rec.circle_count, 2);

    // (105, 74.25) is half the sheet in group 1.
    EXPECT_DOUBLE_EQ(rec.lines[0].x1, 105);
    EXPECT_DOUBLE_EQ(rec.lines[0].y1, 74.25);
    EXPECT_DOUBLE_EQ(rec.lines[0].x2, 115);
    EXPECT_DOUBLE_EQ(rec.lines[0].y2, 79.25);
    EXPECT_DOUBLE_EQ(rec.lines[0].length, 11);
    EXPECT_DOUBLE_EQ(rec.lines[0].angle, 0.5);
    EXPECT_EQ(+rec.lines[0].header.group, 1);
    EXPECT_EQ(+rec.lines[0].header.layer, 300);
    EXPECT_EQ(+rec.lines[0].header.colour, 0x123456);
    EXPECT_EQ(+rec.lines[0].header.line_kind, 7);
    EXPECT_EQ(+rec.lines[0].header.line_width, 2);
    // The 99 in the file is gone, since MakeOpenwall marks every figure it stores.
    EXPECT_EQ(+rec.lines[0].header.flag, 64);
    EXPECT_DOUBLE_EQ(rec.circles[1].x, 114);
    EXPECT_DOUBLE_EQ(rec.circles[1].y, 84.25);
    EXPECT_DOUBLE_EQ(rec.circles[1].radius, 40);

    // The frame's caps stand behind its arcs, at slot offsets 110 and 173.
    const uint8_t* slot = reinterpret_cast<const uint8_t*>(&rec.frame[0]);
    CIRL face{};
    LINE cap{};
    // Reads the side by byte offsets rather than through its members, which pins the order of its
    // parts: arcs at 0 and 55, caps at 110 and 173.
    std::memcpy(&face, slot + 55, sizeof face);
    std::memcpy(&cap, slot + 173, sizeof cap);
    EXPECT_DOUBLE_EQ(face.radius, 20);
    EXPECT_DOUBLE_EQ(face.x, 106);
    // Cap 1 was stored from (3, 4) to (5, 6): 3 + 105 = 108 and 6 + 74.25 = 80.25.
    EXPECT_DOUBLE_EQ(cap.x1, 108);
    EXPECT_DOUBLE_EQ(cap.y2, 80.25);
    std::memcpy(&cap, slot + 110, sizeof cap);
    EXPECT_DOUBLE_EQ(cap.x1, 116);
}

TEST_F(OpeningSectionTest, FortyLayoutWriterMovesPositionsToTheSheetCentre) {
    AddBoth();
    const std::vector<uint8_t> bytes = Write(kTag40);
    ASSERT_EQ(bytes.size(), 4 + 2 * kOpen40);
    const size_t r = 4;  // the straight opening in group 1 starts at (105, 74.25)
    EXPECT_EQ(Get<int32_t>(bytes, 0), 2);
    EXPECT_DOUBLE_EQ(Get<double>(bytes, r + 53), 1800);
    EXPECT_DOUBLE_EQ(Get<double>(bytes, r + 69 + 14), 0);         // frame line 0, x1
    // y1 is 74.25 + 100 in the drawing, and the shift takes 74.25 off again; y keeps its direction
    // in this layout.
    EXPECT_DOUBLE_EQ(Get<double>(bytes, r + 69 + 62 + 22), 100);  // frame line 1, y1
    // All 8 lines are counted and stored, so side 1 lives on in the line slots although the frame
    // block has side 0 only.
    EXPECT_EQ(Get<int32_t>(bytes, r + 317), 8);
    EXPECT_EQ(Get<int32_t>(bytes, r + 321), 0);
    EXPECT_EQ(Get<uint8_t>(bytes, r + 325 + 5), 1);  // the group byte of line 0
    EXPECT_DOUBLE_EQ(Get<double>(bytes, r + 325 + 14), 0);
    EXPECT_DOUBLE_EQ(Get<double>(bytes, r + 325 + 30), 1800);
    EXPECT_DOUBLE_EQ(Get<double>(bytes, r + 325 + 46), 1800);  // length as held
    // Side 1 and the slots past the counts are not stored.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + r + 325 + 8 * 62, bytes.begin() + r + kOpen40),
              std::vector<uint8_t>(kOpen40 - 325 - 8 * 62, 0));

    // Its shift is (210, 148.5), double that of group 1, because the figures are in group 0.
    const size_t a = 4 + kOpen40;  // the arc opening, group 0, about (400, -300)
    EXPECT_EQ(Get<int32_t>(bytes, a + 321), 4);
    EXPECT_DOUBLE_EQ(Get<double>(bytes, a + 69 + 14), 400 - 210);  // frame arc 0 centre
    EXPECT_DOUBLE_EQ(Get<double>(bytes, a + 69 + 22), -300 - 148.5);
    EXPECT_DOUBLE_EQ(Get<double>(bytes, a + 69 + 108 + 14), 1400 - 210);  // frame cap 0, x1
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + a + 69 + 232, bytes.begin() + a + 69 + 248),
              std::vector<uint8_t>(16, 0));
}

// A 3.5 record of an arc opening: a 50-byte text without a zero, the sill
// byte `sill`, a frame arc centre stored with y negated and no shift, and a
// line in 3.5 coordinates (y downwards from the sheet centre).
std::vector<uint8_t> Arc35Fixture(uint8_t sill) {
    std::vector<uint8_t> b;
    Put<int32_t>(&b, 0, 1);
    const size_t r = 4;
    // Uses up the whole field, so that the reader finds no zero and has to take all 50 characters.
    for (size_t k = 0; k < 50; ++k) Put<char>(&b, r + k, static_cast<char>('A' + k % 26));
    Put<uint8_t>(&b, r + 60, 0x55);  // the reserved bytes are not read
    Put<uint8_t>(&b, r + 100, sill);
    Put<int16_t>(&b, r + 101, 958);
    Put<double>(&b, r + 103, 600);
    Put<double>(&b, r + 111, -2);
    // 19 bytes; those not set stay 0. Layer and group are one byte each and stand in the opposite
    // order to 4.0, where the group comes first.
    auto header35 = [&](size_t at, uint8_t layer) {
        Put<int32_t>(&b, at, 77);
        Put<uint8_t>(&b, at + 5, layer);
        Put<uint8_t>(&b, at + 6, 0);   // group 0: the shift is (210, 148.5)
        Put<uint8_t>(&b, at + 11, 3);  // old line kind 3: a two-dot chain
    };
    header35(r + 119, 4);  // frame arc 0
    Put<double>(&b, r + 119 + 19, 30);
    Put<double>(&b, r + 119 + 27, -40);
    Put<double>(&b, r + 119 + 35, 12);
    header35(r + 119 + 118, 4);  // frame cap 0
    Put<double>(&b, r + 119 + 118 + 19, 1);
    Put<double>(&b, r + 119 + 118 + 27, 2);
    Put<int32_t>(&b, r + 387, 1);
    Put<int32_t>(&b, r + 391, 1);
    header35(r + 395, 9);  // line 0
    Put<double>(&b, r + 395 + 19, 0);
    Put<double>(&b, r + 395 + 27, 0);
    Put<double>(&b, r + 395 + 35, 10);
    // The line ends at (10, -5), which is 5 upwards from its start, as y points down here.
    Put<double>(&b, r + 395 + 43, -5);
    b.resize(4 + kOpen35, 0);
    return b;
}

TEST_F(OpeningSectionTest, ThirtyFiveLayoutFixtureReadsIntoTheRecord) {
    const std::vector<uint8_t> bytes = Arc35Fixture(1);
    for (const char* tag : {kTag353, kTag356}) {
        SCOPED_TRACE(tag);
        const sectionchain::ReadOutcome read = Read(tag, bytes);
        ASSERT_EQ(read.result, 1);
        EXPECT_EQ(read.position, bytes.size());
        ASSERT_EQ(COpenwallList::No, 1);
        const OPEN& rec = COpenwallList::data[0];
        // The length is given because the text has no zero to end it.
        EXPECT_EQ(std::string(rec.param.text, 50), std::string(reinterpret_cast<const char*>(&bytes[4]), 50));
        EXPECT_EQ(+rec.param.base_point, 958);
        EXPECT_DOUBLE_EQ(rec.param.width, 600);
        EXPECT_DOUBLE_EQ(rec.param.offset, -2);
        EXPECT_DOUBLE_EQ(rec.frame[0].arc.faces[0].x, 30);
        // Stored as -40 and only negated; with the shift it would be 188.5.
        EXPECT_DOUBLE_EQ(rec.frame[0].arc.faces[0].y, 40);
        // The cap, unlike the arc beside it, is shifted: 1 + 210 = 211 and 148.5 - 2 = 146.5.
        EXPECT_DOUBLE_EQ(rec.frame[0].arc.caps[0].x1, 211);
        EXPECT_DOUBLE_EQ(rec.frame[0].arc.caps[0].y1, 146.5);
        EXPECT_DOUBLE_EQ(rec.lines[0].x1, 210);
        EXPECT_DOUBLE_EQ(rec.lines[0].y1, 148.5);
        EXPECT_DOUBLE_EQ(rec.lines[0].x2, 220);
        EXPECT_DOUBLE_EQ(rec.lines[0].y2, 153.5);
        EXPECT_EQ(+rec.lines[0].header.layer, 9);
        EXPECT_EQ(+rec.lines[0].header.line_kind, 10);  // old kind 3, renumbered
    }
}

TEST_F(OpeningSectionTest, ThirtyFiveSillByteSaysTheOpposite) {
    struct Case {
        // 1 alone means no sill; 7 stands for the other values, which read as a sill.
        uint8_t stored;
        uint8_t sill;
    } const cases[] = {{1, 0}, {0, 1}, {7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(+c.stored);
        ASSERT_EQ(Read(kTag356, Arc35Fixture(c.stored)).result, 1);
        ASSERT_EQ(COpenwallList::No, 1);
        EXPECT_EQ(+COpenwallList::data[0].param.sill, +c.sill);
    }
    // The writer stores the byte the reader turns back into the sill.
    for (uint8_t sill : {0, 1}) {
        SCOPED_TRACE(+sill);
        list.FreeMemory();
        AddBoth(sill);
        const std::vector<uint8_t> bytes = Write(kTag356);
        ASSERT_EQ(bytes.size(), 4 + 2 * kOpen35);
        EXPECT_EQ(Get<uint8_t>(bytes, 4 + 100), sill == 0 ? 1 : 0);
    }
}

TEST_F(OpeningSectionTest, ThirtyFiveWriterKeepsFrameArcsUnshiftedAndEverySlot) {
    AddBoth();
    const std::vector<uint8_t> bytes = Write(kTag356);
    ASSERT_EQ(bytes.size(), 4 + 2 * kOpen35);
    const size_t r = 4;  // straight, group 1: shift (105, 74.25)
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[r]), 2), "W1");
    EXPECT_DOUBLE_EQ(Get<double>(bytes, r + 119 + 19), 0);          // frame line 0, x1
    EXPECT_DOUBLE_EQ(Get<double>(bytes, r + 119 + 67 + 27), -100);  // frame line 1, y1: downwards
    EXPECT_EQ(Get<int32_t>(bytes, r + 387), 8);
    EXPECT_DOUBLE_EQ(Get<double>(bytes, r + 395 + 5 * 67 + 27), -300);  // line 5 (side 1's face), y1
    // An uncounted slot is written too, in its converted form.
    EXPECT_DOUBLE_EQ(Get<double>(bytes, r + 395 + 8 * 67 + 19), -210);

    const size_t a = 4 + kOpen35;                             // arc about (400, -300), group 0
    EXPECT_DOUBLE_EQ(Get<double>(bytes, a + 119 + 19), 400);  // frame arc: y negated only
    EXPECT_DOUBLE_EQ(Get<double>(bytes, a + 119 + 27), 300);
    EXPECT_DOUBLE_EQ(Get<double>(bytes, a + 395 + 19), 1400 - 210);  // line 0: the cap
    EXPECT_DOUBLE_EQ(Get<double>(bytes, a + 395 + 27), 148.5 + 300);
    // The same centre as in the frame block, here in the usual form: x shifted by 210, and y as
    // 148.5 - (-300) = 448.5.
    EXPECT_DOUBLE_EQ(Get<double>(bytes, a + 7095 + 19), 400 - 210);  // arc 0 centre
    EXPECT_DOUBLE_EQ(Get<double>(bytes, a + 7095 + 27), 148.5 + 300);
}

TEST_F(OpeningSectionTest, OldLayoutRoundTripsKeepSideZeroOfTheFrame) {
    for (const char* tag : {kTag40, kTag356}) {
        for (uint8_t sill : {0, 1}) {
            SCOPED_TRACE(std::string(tag) + (sill ? " with a sill" : " without a sill"));
            list.FreeMemory();
            AddBoth(sill);
            const std::vector<OPEN> before(COpenwallList::data, COpenwallList::data + 2);
            ASSERT_EQ(Read(tag, Write(tag)).result, 1);
            ASSERT_EQ(COpenwallList::No, 2);
            for (int r = 0; r < 2; ++r) {
                SCOPED_TRACE(r);
                const OPEN& got = COpenwallList::data[r];
                const OPEN& want = before[r];
                // Byte equality also covers what lies behind the end of the text, which must be 0
                // again after the 3.5 reader has cut the text at its zero.
                EXPECT_EQ(std::memcmp(&got.param, &want.param, sizeof got.param), 0);
                EXPECT_EQ(+got.line_count, +want.line_count);
                EXPECT_EQ(+got.circle_count, +want.circle_count);
                for (int k = 0; k < want.line_count; ++k) ExpectLineNear(got.lines[k], want.lines[k]);
                for (int k = 0; k < want.circle_count; ++k) ExpectCircleNear(got.circles[k], want.circles[k]);
                if (want.circle_count > 0) {
                    for (int e = 0; e < 2; ++e) {
                        ExpectCircleNear(got.frame[0].arc.faces[e], want.frame[0].arc.faces[e]);
                        ExpectLineNear(got.frame[0].arc.caps[e], want.frame[0].arc.caps[e]);
                    }
                } else {
                    for (int e = 0; e < 4; ++e)
                        ExpectLineNear(got.frame[0].straight.lines[e], want.frame[0].straight.lines[e]);
                }
                // Side 1 is lost: zero figures that only took ids and the kind code.
                GUIDE_SIDE side = got.frame[1];
                // Checks the flag, then blanks the header, so that the comparison below can ask
                // for zeros in the whole side.
                auto clear = [](H_FIG* header) {
                    EXPECT_EQ(+header->flag, 64);
                    *header = {};
                };
                // Picks the view by the kind of opening, since the headers lie at other offsets in
                // an arc side than in a straight one.
                if (got.circle_count > 0) {
                    for (CIRL& face : side.arc.faces) clear(&face.header);
                    for (LINE& cap : side.arc.caps) clear(&cap.header);
                } else {
                    for (LINE& line : side.straight.lines) clear(&line.header);
                }
                // Zero bytes throughout also mean that no shift was applied: a converted empty
                // figure would sit at the sheet centre.
                EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&side),
                                               reinterpret_cast<uint8_t*>(&side + 1)),
                          std::vector<uint8_t>(sizeof side, 0));
            }
        }
    }
}

TEST_F(OpeningSectionTest, DamagedSectionsAreRefused) {
    AddBoth();
    const std::vector<uint8_t> good50 = Write(kTag50);
    const std::vector<uint8_t> good40 = Write(kTag40);
    const std::vector<uint8_t> good35 = Write(kTag356);
    // Two cases damage the counts of the second record, so the first is already staged when the
    // read fails; the list must still not change. Offset 573 = 69 + 2 * 252 is the 5.0 line count
    // and 577 the circle count behind it; 317 and 387 are the line counts of 4.0 and 3.5.
    const std::vector<sectionchain::DamagedBytes> cases = {
        {"negative count", kTag50, sectionchain::WithValue(good50, 0, -1)},
        {"huge count", kTag50, sectionchain::WithValue(good50, 0, 0x7fffffff)},
        {"one record more than the file holds", kTag50, sectionchain::WithValue(good50, 0, 3)},
        {"the last record cut short", kTag50, sectionchain::CutShort(good50, 1)},
        {"a line count above the record's 100", kTag50, sectionchain::WithValue(good50, 4 + 573, 101)},
        {"a negative circle count", kTag50, sectionchain::WithValue(good50, 4 + kOpen50 + 577, -1)},
        {"4.0: huge count", kTag40, sectionchain::WithValue(good40, 0, 0x40000000)},
        {"4.0: a line count above 100", kTag40, sectionchain::WithValue(good40, 4 + kOpen40 + 317, 101)},
        {"4.0: cut short", kTag40, sectionchain::CutShort(good40, 10)},
        {"3.5: a negative line count", kTag356, sectionchain::WithValue(good35, 4 + 387, -3)},
        {"3.5: a circle count above 100", kTag355, sectionchain::WithValue(good35, 4 + 391, 1000)},
        {"3.5: cut short", kTag353, sectionchain::CutShort(good35, kOpen35)},
    };
    // Raw bytes of both records, ids included: a read that emptied and refilled the list would
    // show up through new ids.
    const std::vector<uint8_t> held(reinterpret_cast<uint8_t*>(COpenwallList::data),
                                    reinterpret_cast<uint8_t*>(COpenwallList::data + 2));
    sectionchain::ExpectEveryReadRefused(
        cases, [&](const char* tag, const std::vector<uint8_t>& bytes) { return Read(tag, bytes); },
        [&] {
            ASSERT_EQ(COpenwallList::No, 2);
            EXPECT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(COpenwallList::data),
                                           reinterpret_cast<uint8_t*>(COpenwallList::data + 2)),
                      held);
        });
}

TEST_F(OpeningSectionTest, WritersRefuseAStoreWithCountsOutOfRange) {
    AddBoth();
    // One above the 100 slots, and in the second record, so a check of the first alone would miss
    // it.
    COpenwallList::data[1].line_count = 101;
    for (const char* tag : {kTag50, kTag40, kTag356}) {
        SCOPED_TRACE(tag);
        int result = 1;
        EXPECT_TRUE(Write(tag, &result).empty());
        EXPECT_EQ(result, 0);
    }
    // Back to the arc opening's own count before the list is used again.
    COpenwallList::data[1].line_count = 4;
}

TEST_F(OpeningSectionTest, SectionEndIsFoundBehindTheWallSection) {
    struct Case {
        const char* tag;
        size_t record;
    } const cases[] = {{kTag50, kOpen50}, {kTag40, kOpen40}, {kTag356, kOpen35}, {kTag353, kOpen35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ScopedVersion version(c.tag);
        sectionchain::ChainFile file(c.tag);
        file.EmptyBefore(sectionchain::Section::kOpening);
        const uint64_t start = file.Size();
        // The records can be zeros, as the search needs the count and the record size alone.
        file.Int32(2).Zeros(2 * c.record);
        const uint64_t end = file.Size();
        // Four bytes of count behind the openings; cutting 4 from the file later leaves it ending
        // with them, cutting 5 reaches into the last opening.
        file.EmptySection(sectionchain::Section::kSteel);

        const std::string path = file.Save("openings");
        EXPECT_EQ(list.SeekToTop(path.c_str()), start);
        EXPECT_EQ(list.SeekToEnd(path.c_str()), end);
        // Ending exactly at the end of the file is found; a byte less is not.
        EXPECT_EQ(list.SeekToEnd(file.Save("exact", 4).c_str()), end);
        EXPECT_EQ(list.SeekToEnd(file.Save("short", 5).c_str()), 0u);
    }
    // The file has a 5.0 chain, but the version in force has no opening layout, so the answer is 0
    // without a search.
    ScopedVersion version(kTag20);
    sectionchain::ChainFile file(kTag50);
    EXPECT_EQ(list.SeekToEnd(file.EmptyBefore(sectionchain::Section::kSteel).Save("old").c_str()), 0u);
}

}  // namespace
}  // namespace openingtest
