// Hatch pattern expansion against hand-computed cases: line families cut
// at holes, the order of two families, the refused pitches and sizes, the
// kind-271 families, the solid fill's outline and the line work file.
#include <fstream>
#include <iterator>

#include "geomkit/geometry.h"
#include "sxf_hatch_fixture.h"

namespace sxf_hatch_pattern_test {

namespace {

using sxfhatchtest::Arc;
using sxfhatchtest::Hatch;
using sxfhatchtest::HatchPort;
using sxfhatchtest::HatchTest;
using sxfhatchtest::Line;
using sxfhatchtest::PatternLines;
using sxfhatchtest::V;
using sxfhatchtest::WorkFolder;

constexpr double kPi = 3.1415926535898;

// Head offsets of the pattern parameters.
constexpr size_t kFirstPitch = 82, kSecondPitch = 90, kFirstAngle = 98, kSecondAngle = 106;

// Writes one entry of the kind-271 family table: 22 bytes each, starting at byte 26 of the head.
// Within an entry the spacing sits at +0, the angle at +4, the colour at +16, the line kind at +20
// and the width at +21; bytes 8 to 15 are left as they were. The number of families is byte 25,
// which the caller must set itself. Entry 2 covers bytes 70 to 91 and so overlaps the pitch at
// offset 82: fill a head one way or the other, not both.
void SetFamily(Hatch* h, int i, float spacing, float angle, int32_t colour, uint8_t kind, uint8_t width) {
    char* rec = reinterpret_cast<char*>(&h->Record()->head) + 26 + 22 * i;
    // Copied byte by byte because entries start at offsets such as 26 or 70, which are not aligned
    // for a float.
    std::memcpy(rec, &spacing, 4);
    std::memcpy(rec + 4, &angle, 4);
    std::memcpy(rec + 16, &colour, 4);
    rec[20] = static_cast<char>(kind);
    rec[21] = static_cast<char>(width);
}

TEST_F(HatchTest, OneFamilyIsCutAtTheHole) {
    Hatch h;
    h.Rect(0, 0, 10, 10).Rect(4, 4, 6, 6);
    h.Get()->head.pattern = 100;
    h.SetDouble(kFirstPitch, 2.5);
    h.SetDouble(kFirstAngle, 0);
    ASSERT_EQ(port_.MakePattern(h.Record()), 1);
    // Rows from the top-left corner downwards every 2.5: y = 10 (along the
    // top edge), 7.5, 5 (through the hole: two pieces), 2.5 and 0.
    const std::vector<LINE> lines = PatternLines(h.Record());
    ASSERT_EQ(lines.size(), 6u);
    // The value 5 stands twice because that row meets the outline at x = 0, 4, 6 and 10 and leaves
    // the pieces 0 to 4 and 6 to 10.
    const double ys[] = {10, 7.5, 5, 5, 2.5, 0};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i].y1, ys[i], 1e-9) << i;
        EXPECT_NEAR(lines[i].y2, ys[i], 1e-9) << i;
        // The horizontal extent equals the stored length only because this family runs at angle 0.
        EXPECT_NEAR(lines[i].length, std::fabs(lines[i].x2 - lines[i].x1), 1e-9);
        EXPECT_EQ(V(lines[i].header.id), 0);
    }
    // Each row's pieces come from its start (left) onwards.
    EXPECT_NEAR(lines[2].x1, 0, 1e-9);
    EXPECT_NEAR(lines[2].x2, 4, 1e-9);
    EXPECT_NEAR(lines[3].x1, 6, 1e-9);
    EXPECT_NEAR(lines[3].x2, 10, 1e-9);
    EXPECT_EQ(h.Record()->point_count + h.Record()->circle_count + h.Record()->ellipse_count, 0);
    EXPECT_EQ(port_.skipped_.hatchesWithoutPattern, 0);
    // The expansion goes through work files in the port's folder; none of them may outlive the
    // call, or a later hatch could find old figures.
    for (const char* name : {"HATCH_PTDT.dat", "HATCH_LINE.dat", "HATCH_CIRL.dat", "HATCH_DAEN.dat"})
        EXPECT_FALSE(folder_.Exists(name)) << name;
}

TEST_F(HatchTest, TwoFamiliesComeFirstFamilyFirst) {
    Hatch h;
    h.Rect(0, 0, 10, 10);
    h.Get()->head.pattern = 110;
    h.SetDouble(kFirstPitch, 3);
    h.SetDouble(kFirstAngle, 0);
    h.SetDouble(kSecondPitch, 3);
    h.SetDouble(kSecondAngle, kPi / 2);
    port_.MakePattern(h.Record());
    const std::vector<LINE> lines = PatternLines(h.Record());
    // Horizontal rows y = 10, 7, 4, 1, then vertical ones x = 0, 3, 6, 9.
    ASSERT_EQ(lines.size(), 8u);
    // Both families give four lines because 3 * 3 = 9 still lies inside the square and the next
    // step of 3 leaves it. The second family therefore starts at index 4.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(lines[i].y1, 10 - 3 * i, 1e-9);
        EXPECT_NEAR(lines[i].y1, lines[i].y2, 1e-9);
        EXPECT_NEAR(lines[4 + i].x1, 3 * i, 1e-9);
        EXPECT_NEAR(lines[4 + i].x1, lines[4 + i].x2, 1e-9);
    }
}

TEST_F(HatchTest, RefusedPitchesKeepTheBoundaryAndCountTheHatch) {
    struct Case {
        const char* what;
        int32_t kind;
        double pitch;
        size_t lines;
        int counted;
    };
    // A NaN compares false with every number, so a plain "pitch <= 0" test would let it through;
    // it needs a case of its own.
    const double nan = std::nan("");
    // With pitch 1e-5 a side of 10 would need about 1,000,000 rows, far above the limit. The last
    // two cases carry a usable pitch of 2: a kind that draws nothing is not a refusal and leaves
    // the counter at 0.
    const Case cases[] = {
        {"pitch 0", 100, 0, 0, 1},
        {"negative pitch", 100, -2, 0, 1},
        {"pitch not a number", 100, nan, 0, 1},
        {"more than 200,000 lines", 100, 1e-5, 0, 1},
        {"second family refused, first drawn", 110, 0, 4, 1},
        {"no pattern kind", 0, 2, 0, 0},
        {"an unknown kind", 999, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The port is shared by all cases, so its counters start afresh here; otherwise each count
        // would include the earlier cases.
        port_.skipped_ = SxfSkipCounts();
        Hatch h;
        h.Rect(0, 0, 10, 10);
        h.Get()->head.pattern = c.kind;
        // Kind 110 gets a good first pitch of 3 so that only its second family is refused. The
        // four rows y = 10, 7, 4 and 1 must survive, and the hatch is counted all the same.
        h.SetDouble(kFirstPitch, c.kind == 110 ? 3 : c.pitch);
        h.SetDouble(kSecondPitch, c.pitch);
        port_.MakePattern(h.Record());
        EXPECT_EQ(PatternLines(h.Record()).size(), c.lines);
        EXPECT_EQ(V(h.Record()->boundary_line_count), 4);
        EXPECT_EQ(port_.skipped_.hatchesWithoutPattern, c.counted);
        // A refused pitch is only counted. It must not set a reason, which is how a failing work
        // file is reported.
        EXPECT_TRUE(port_.reason_.empty());
    }
}

TEST_F(HatchTest, FourFamiliesDrawTheirOwnAttributesAndANegativeSpacingNothing) {
    Hatch h;
    h.Rect(0, 0, 10, 10);
    HATCH* r = h.Get();
    r->head.pattern = 271;
    // Byte 25 of the head is the number of families to read from the table.
    reinterpret_cast<unsigned char*>(&r->head)[25] = 3;
    SetFamily(&h, 0, 5, 0, 0x0000FF, 1, 2);
    SetFamily(&h, 1, -5, 0, 0x00FF00, 3, 4);
    SetFamily(&h, 2, 5, static_cast<float>(kPi / 2), 0xFF0000, 5, 6);
    port_.MakePattern(r);
    const std::vector<LINE> lines = PatternLines(r);
    // Family 0: y = 10, 5, 0; family 1 nothing; family 2: x = 0, 5, 10.
    ASSERT_EQ(lines.size(), 6u);
    // Family 2 follows family 0 directly at index 3, since the refused family between them leaves
    // no gap. Each line must carry the attributes of its own table entry.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(V(lines[i].header.colour), 0x0000FF);
        EXPECT_EQ(V(lines[i].header.line_kind), 1);
        EXPECT_EQ(V(lines[i].header.line_width), 2);
        EXPECT_EQ(V(lines[3 + i].header.colour), 0xFF0000);
        EXPECT_EQ(V(lines[3 + i].header.line_kind), 5);
        EXPECT_EQ(V(lines[3 + i].header.line_width), 6);
    }
    EXPECT_EQ(port_.skipped_.hatchesWithoutPattern, 1);

    // No families: no figures, nothing refused.
    Hatch none;
    none.Rect(0, 0, 10, 10);
    none.Get()->head.pattern = 271;
    port_.skipped_ = SxfSkipCounts();
    port_.MakePattern(none.Record());
    EXPECT_EQ(V(none.Record()->line_count), 0);
    EXPECT_EQ(port_.skipped_.hatchesWithoutPattern, 0);
}

TEST(HatchSfcTest, BothEditionsDrawEachFamilyWithItsOwnSpacing) {
    // Family 0: spacing 4 at angle 0; family 1: spacing 3 at angle 0.
    const auto expand = [](auto& port, Hatch* h) {
        WorkFolder folder;
        port.workDir_ = folder.Path();
        port.dlg.goOn = 1;
        h->Rect(0, 0, 10, 10);
        HATCH* r = h->Get();
        r->head.pattern = 271;
        reinterpret_cast<unsigned char*>(&r->head)[25] = 2;
        SetFamily(h, 0, 4, 0, 1, 0, 0);
        SetFamily(h, 1, 3, 0, 2, 0, 0);
        port.MakePattern(r);
        std::vector<double> ys;
        for (const LINE& l : PatternLines(r)) ys.push_back(V(l.y1));
        return ys;
    };
    // Family 1 has its own rows every 3, whichever form the hatch came in.
    const std::vector<double> expected = {10, 6, 2, 10, 7, 4, 1};
    HatchPort<CSfcPort> sfc;
    Hatch a;
    HatchPort<CP21Port> p21;
    Hatch b;
    for (const std::vector<double>& rows : {expand(sfc, &a), expand(p21, &b)}) {
        ASSERT_EQ(rows.size(), expected.size());
        for (size_t n = 0; n < rows.size(); ++n) EXPECT_NEAR(rows[n], expected[n], 1e-5) << n;
    }
    // Index 3 is the first row after family 0's three, so it must already have family 1's colour.
    EXPECT_EQ(V(a.Record()->lines[3].header.colour), 2);
}

TEST_F(HatchTest, SolidFillFollowsTheLoopThroughLineZero) {
    // A circle: one vertex per 2-degree chord, in the chords' order.
    Hatch circle;
    circle.Loop({}, {Arc(0, 0, 10, 0, 0)});
    HATCH* c = circle.Get();
    // A full circle in steps of 2 degrees needs about 180 chords, so 182 entries leave a little
    // room.
    std::vector<LINE> chords(182);
    const int n = ExchangeCircleToLine(2.0, &c->boundary_circles[0], chords.data());
    ASSERT_GT(n, 170);
    ASSERT_EQ(port_.MakeSolidPattern(c), 1);
    ASSERT_EQ(V(c->point_count), n);
    EXPECT_NEAR(c->points[0].x, chords[0].x1, 1e-9);
    for (int i = 1; i < n; ++i) {
        EXPECT_NEAR(c->points[i].x, chords[i].x2, 1e-9) << i;
        EXPECT_NEAR(c->points[i].y, chords[i].y2, 1e-9) << i;
    }

    // A square with a hole: the outer loop only, starting at line 0's end.
    Hatch holed;
    holed.Rect(0, 0, 10, 10).Rect(4, 4, 6, 6);
    HATCH* r = holed.Get();
    port_.MakeSolidPattern(r);
    ASSERT_EQ(V(r->point_count), 4);
    // Only the four outer vertices are expected; following the hole as well would add four more.
    const DPT expected[] = {{10, 0}, {10, 10}, {0, 10}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(V(r->points[i].x), expected[i].x);
        EXPECT_EQ(V(r->points[i].y), expected[i].y);
        EXPECT_EQ(V(r->points[i].header.colour), 0);
    }

    // Fewer than two boundary lines make no outline.
    Hatch empty;
    port_.MakeSolidPattern(empty.Get());
    EXPECT_EQ(V(empty.Record()->point_count), 0);
}

TEST_F(HatchTest, ALineThatCannotBeWrittenIsNotCountedAndEndsTheConversion) {
    // This subfolder is never created, so the line work file cannot be opened.
    port_.workDir_ = folder_.Path() + "missing/";
    Hatch h;
    h.Rect(0, 0, 10, 10);
    h.Get()->head.pattern = 100;
    h.SetDouble(kFirstPitch, 2);
    port_.MakePattern(h.Record());
    EXPECT_EQ(V(h.Record()->line_count), 0);
    EXPECT_EQ(V(h.Record()->lines), nullptr);
    EXPECT_NE(port_.reason_.find("HATCH_LINE.dat"), std::string::npos);
    EXPECT_EQ(port_.dlg.goOn, 0);

    // The same failure seen from MakeLine alone: it returns 0 and leaves the count alone, so the
    // count never promises a record that was not written.
    LINE l = Line(0, 0, 1, 1);
    port_.patternLines_ = 0;
    EXPECT_EQ(port_.MakeLine(&l), 0);
    EXPECT_EQ(port_.patternLines_, 0);
}

TEST_F(HatchTest, MakeLineAppendsAfterTheCountAndTheFirstLineEmptiesTheFile) {
    const auto bytes = [this] {
        std::ifstream in(folder_.Path() + "HATCH_LINE.dat", std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    port_.patternLines_ = 0;
    LINE a = Line(1, 2, 3, 4), b = Line(5, 6, 7, 8);
    ASSERT_EQ(port_.MakeLine(&a), 1);
    ASSERT_EQ(port_.MakeLine(&b), 1);
    EXPECT_EQ(port_.patternLines_, 2);
    std::vector<char> file = bytes();
    // The file is a 4-byte count followed by raw LINE records, so the second record starts at 4 +
    // sizeof(LINE).
    ASSERT_EQ(file.size(), 4 + 2 * sizeof(LINE));
    int32_t count = 0;
    LINE second;
    std::memcpy(&count, file.data(), 4);
    std::memcpy(&second, file.data() + 4 + sizeof(LINE), sizeof second);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(V(second.x1), 5);
    EXPECT_EQ(V(second.y2), 8);

    // The first line of the next expansion starts the file again.
    port_.patternLines_ = 0;
    ASSERT_EQ(port_.MakeLine(&b), 1);
    EXPECT_EQ(bytes().size(), 4 + sizeof(LINE));
    Hatch h;
    port_.MakePattern(h.Get());  // no boundary: nothing made, the files gone
    EXPECT_EQ(V(h.Record()->line_count), 0);
    EXPECT_FALSE(folder_.Exists("HATCH_LINE.dat"));
}

}  // namespace

}  // namespace sxf_hatch_pattern_test
