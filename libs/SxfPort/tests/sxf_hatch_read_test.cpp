// Reading the four SXF hatch features: the boundary gathered from the
// curve work file loop by loop, the open loop closed, the loop table's
// ends and capacity, the head of every feature and style, the attributes
// of boundary and pattern, and the work files that fail.
#include <fstream>
#include <iterator>

#include "sxf_hatch_fixture.h"
#include "zeminfo/zeminfo.h"

namespace sxf_hatch_read_test {

namespace {

using sxfhatchtest::Arc;
using sxfhatchtest::CurveFile;
using sxfhatchtest::Hatch;
using sxfhatchtest::HatchTest;
using sxfhatchtest::PatternLines;
using sxfhatchtest::V;

constexpr double kPi = 3.1415926535898;
// Byte offsets in the head of six doubles packed end to end, from 66 up to byte 114.
constexpr size_t kScaleX = 66, kScaleY = 74, kFirstPitch = 82, kSecondPitch = 90, kFirstAngle = 98,
                 kSecondAngle = 106;

// The first vertex is repeated at the end: five vertices give four lines and a closed loop.
const std::vector<DPT> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};

std::vector<DPT> Square(double x, double y, double side) {
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
}

// Layers 5, 6, 7 are native layers 0, 1, 2; user colours 17 and 18 are
// green and red; line type 21 is native kind 3; widths 3 and 11 are 0 and 1.
class HatchReadTest : public HatchTest {
protected:
    // The position of a code in its table is the native number: layer code 6 sits at index 1, so a
    // feature on layer 6 is expected on native layer 1. A user colour code's position picks the
    // entry of userColor in the same way, so code 18 gives 0x0000FF.
    void SetUp() override {
        HatchTest::SetUp();
        port_.layerCount = 3;
        port_.layerCode[0] = 5;
        port_.layerCode[1] = 6;
        port_.layerCode[2] = 7;
        port_.userColorCount = 2;
        port_.userColorCode[0] = 17;
        port_.userColorCode[1] = 18;
        port_.userColor[0] = 0x00FF00;
        port_.userColor[1] = 0x0000FF;
        port_.ltypeCode[3] = 21;
        port_.widthCount = 2;
        port_.widthCode[0] = 3;
        port_.widthCode[1] = 11;
    }
    std::string CurvePath() const { return folder_.Path() + "frm_hatch.dat"; }

    // An externally defined hatch of an unknown style: the boundary alone.
    int ReadBoundary(int32_t outer, std::vector<int32_t> holes, Hatch* h) {
        Externally_Defined_Hatch_StructDF s{};
        s.layer = 6;
        std::strcpy(s.name, "no such style");
        s.out_id = outer;
        s.number = static_cast<int32_t>(holes.size());
        s.in_id = holes.empty() ? nullptr : holes.data();
        return port_.Exchange(&s, h->Record());
    }
};

TEST_F(HatchReadTest, BoundaryLoopsAsTheCurvesGiveThem) {
    struct Case {
        const char* what;
        std::vector<std::vector<DPT>> polylines;  // of curve 1
        bool arc;
        int32_t lines, arcs;
        std::vector<DPT> closing;  // the line added, if any
    };
    // The expected line counts include the closing line: three vertices give two lines, and the
    // added one from (10, 10) back to (0, 0) makes three.
    const Case cases[] = {
        {"a closed square", {kSquare}, false, 4, 0, {}},
        {"a polyline of one vertex gives no line", {{{5, 5}}, kSquare}, false, 4, 0, {}},
        {"an open loop gains its closing line", {{{0, 0}, {10, 0}, {10, 10}}}, false, 3, 0, {{10, 10}, {0, 0}}},
        {"an open loop over two polylines", {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}}, false, 3, 0, {{10, 10}, {0, 0}}},
        // Line 0 meets line 1 at its start: the chain runs from its end.
        {"an open loop whose first line runs backwards", {{{10, 0}, {0, 0}}, {{10, 0}, {10, 10}}}, false, 3, 0,
         {{10, 10}, {0, 0}}},
        {"a single line gains none", {{{0, 0}, {10, 0}}}, false, 1, 0, {}},
        {"a loop with an arc gains none", {{{0, 0}, {10, 0}}}, true, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurveFile file;
        file.Curve(1, 7);
        for (const auto& p : c.polylines) file.Polyline(p, 1);
        // This half circle of radius 5 about (5, 0) spans the base line from 0 to 10. The loop has
        // one line and one arc, and the arc must reach the arc marks, not the line marks.
        if (c.arc) file.ArcRecord(Arc(5, 0, 5, 0, kPi));
        // A second curve that the hatch does not name. If it were read, four more lines would
        // appear and the display flag would be 3 instead of 7.
        file.Curve(2, 3).Polyline(Square(20, 20, 5));
        file.WriteTo(CurvePath());
        Hatch h;
        ASSERT_EQ(ReadBoundary(1, {}, &h), 1);
        HATCH* r = h.Record();
        EXPECT_EQ(V(r->loops.loop_count), 1);
        // The marks are running ends: mark 0 is 0 and loop k owns the lines from mark k - 1 up to
        // mark k.
        EXPECT_EQ(V(r->loops.line_marks[0]), 0);
        EXPECT_EQ(V(r->loops.line_marks[1]), c.lines);
        EXPECT_EQ(V(r->loops.arc_marks[1]), c.arcs);
        EXPECT_EQ(V(r->boundary_line_count), c.lines);
        EXPECT_EQ(V(r->boundary_circle_count), c.arcs);
        EXPECT_EQ(V(r->head.option), 7);  // the outer curve's display flag
        EXPECT_EQ(V(r->head.pattern), 0);
        for (int32_t i = 0; i < r->boundary_line_count; ++i) {
            const H_FIG hd = r->boundary_lines[i].header;
            EXPECT_EQ(V(hd.id), 1);
            EXPECT_EQ(V(hd.colour), 0x123456);  // the curve's colour is kept
            EXPECT_EQ(hd.line_kind, 0);         // the boundary is drawn solid
        }
        if (!c.closing.empty()) {
            // The closing line is appended after the lines read, so it is the last one of the
            // boundary.
            const LINE last = r->boundary_lines[c.lines - 1];
            EXPECT_EQ(V(last.x1), c.closing[0].x);
            EXPECT_EQ(V(last.y1), c.closing[0].y);
            EXPECT_EQ(V(last.x2), c.closing[1].x);
            EXPECT_EQ(V(last.y2), c.closing[1].y);
        }
        // The boundary is gathered through these two work files, and both must be gone once the
        // hatch is read.
        EXPECT_FALSE(folder_.Exists("frm_line.dat"));
        EXPECT_FALSE(folder_.Exists("frm_cirl.dat"));
    }
}

TEST_F(HatchReadTest, HolesFollowTheOuterLoopInFileOrderWithCumulativeEnds) {
    CurveFile file;
    // The curves lie in the file as 3, 1, 9, 2, while the hatch asks for outer 1 with holes 2 and
    // 3. Expected is 1, 3, 2: the outer loop first although it is not first in the file, then the
    // holes as the file has them. Curve 9 belongs to no loop of this hatch.
    file.Curve(3, 5).Polyline(Square(6, 6, 2));
    file.Curve(1, 1).Polyline(Square(0, 0, 10));
    file.Curve(9, 1).Polyline(Square(50, 50, 1));
    file.Curve(2, 4).Polyline(Square(2, 2, 2));
    file.WriteTo(CurvePath());
    Hatch h;
    ASSERT_EQ(ReadBoundary(1, {2, 3}, &h), 1);
    HATCH* r = h.Record();
    ASSERT_EQ(V(r->loops.loop_count), 3);
    EXPECT_EQ(V(r->loops.line_marks[1]), 4);
    EXPECT_EQ(V(r->loops.line_marks[2]), 8);
    EXPECT_EQ(V(r->loops.line_marks[3]), 12);
    EXPECT_EQ(V(r->boundary_line_count), 12);  // several loops: none closed
    // Only the outer square's first line ends at x = 10; the first line of hole 3 would end at 8.
    EXPECT_EQ(V(r->boundary_lines[0].x2), 10);
    EXPECT_EQ(V(r->boundary_lines[4].x1), 6);  // hole 3 comes first in the file
    EXPECT_EQ(V(r->boundary_lines[8].x1), 2);
    EXPECT_EQ(V(r->head.option), 4);  // the flag of the last curve read

    // A missing hole id loses its loop only.
    Hatch missing;
    // No curve has id 77. The call still succeeds, and the two loops found end at 4 and 8.
    ASSERT_EQ(ReadBoundary(1, {2, 77}, &missing), 1);
    EXPECT_EQ(V(missing.Record()->loops.loop_count), 2);
    EXPECT_EQ(V(missing.Record()->loops.line_marks[2]), 8);
}

TEST_F(HatchReadTest, TwoHatchesReadTheSameCurvesAndLeaveTheFileAsItWas) {
    CurveFile file;
    file.Curve(1).Polyline(kSquare);
    file.WriteTo(CurvePath());
    // Kept for comparison after both reads: several hatches may name the same curves, so reading
    // must neither use up nor rewrite the file.
    const std::vector<char> before = file.Bytes();
    Hatch a, b;
    ASSERT_EQ(ReadBoundary(1, {}, &a), 1);
    ASSERT_EQ(ReadBoundary(1, {}, &b), 1);
    EXPECT_EQ(V(a.Record()->boundary_line_count), 4);
    EXPECT_EQ(V(b.Record()->boundary_line_count), 4);
    std::ifstream in(CurvePath(), std::ios::binary);
    const std::vector<char> after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, before);
}

TEST_F(HatchReadTest, AnEllipticArcGivesItsPolylinesLines) {
    DAEN e;
    std::memset(&e, 0, sizeof e);
    e.header.id = 1;
    e.x = 5;
    e.y = 0;
    e.axis_x = 10;
    e.axis_y = 4;
    e.start = 0;
    e.end = kPi;
    // The expected number of chords comes from the library's own conversion of the same arc, so
    // the test does not depend on how finely it is divided.
    CZemInfo zem;
    POLY poly{};
    ASSERT_EQ(zem.Exchange(&e, &poly), 1);
    const int32_t vertices = poly.count;
    // The conversion hands over the vertex array, and the caller has to free it.
    delete[] poly.points;
    CurveFile file;
    file.Curve(1).EllipseArc(e).Polyline({{0, 0}, {10, 0}});
    file.WriteTo(CurvePath());
    Hatch h;
    ASSERT_EQ(ReadBoundary(1, {}, &h), 1);
    // The arc's chords and the base line; the loop closes, nothing added.
    EXPECT_EQ(V(h.Record()->boundary_line_count), vertices - 1 + 1);
}

// One outer loop and 60 holes make 61 loops, of which the table keeps 49. Their four lines each
// end at mark 196. The surplus is counted and the hatch still succeeds, with no lines left over
// from dropped loops.
TEST_F(HatchReadTest, LoopsBeyondFortyNineAreDroppedAndCounted) {
    CurveFile file;
    file.Curve(1).Polyline(Square(0, 0, 1000));
    std::vector<int32_t> holes;
    for (int i = 0; i < 60; ++i) {
        // Holes 5 wide and 15 apart neither touch each other nor leave the outer square: the last
        // one ends at x = 900.
        file.Curve(10 + i).Polyline(Square(10 + 15 * i, 10, 5));
        holes.push_back(10 + i);
    }
    file.WriteTo(CurvePath());
    Hatch h;
    ASSERT_EQ(ReadBoundary(1, holes, &h), 1);
    HATCH* r = h.Record();
    EXPECT_EQ(V(r->loops.loop_count), 49);
    EXPECT_EQ(V(r->loops.line_marks[49]), 49 * 4);
    EXPECT_EQ(V(r->boundary_line_count), 49 * 4);
    EXPECT_EQ(port_.skipped_.surplusEntries, 12);  // 61 loops, 49 kept
}

TEST_F(HatchReadTest, ALoopBeyondTheTablesSixteenBitEndsIsDroppedWithTheLoopsAfterIt) {
    std::vector<DPT> zigzag;
    // 40,000 vertices give 39,999 lines. With the outer loop's four the end would be 40,003,
    // beyond 32,767, the largest signed 16-bit value.
    for (int i = 0; i < 40000; ++i) zigzag.push_back({i * 0.01, (i % 2) * 0.01 + 1});
    CurveFile file;
    file.Curve(1).Polyline(Square(-10, -10, 500));
    file.Curve(2).Polyline(zigzag);
    file.Curve(3).Polyline(Square(0, 0, 1));
    file.WriteTo(CurvePath());
    Hatch h;
    ASSERT_EQ(ReadBoundary(1, {2, 3}, &h), 1);
    EXPECT_EQ(V(h.Record()->loops.loop_count), 1);
    EXPECT_EQ(V(h.Record()->loops.line_marks[1]), 4);
    EXPECT_EQ(V(h.Record()->boundary_line_count), 4);
    // Loop 3 has only four lines and would fit by itself, but once a loop is dropped the ones
    // after it go too, so two are counted.
    EXPECT_EQ(port_.skipped_.surplusEntries, 2);
}

TEST_F(HatchReadTest, ExternallyDefinedStylesSetTheHeadAndTheirLines) {
    struct Case {
        const char* style;
        int32_t kind;
        double pitch1, angle1, pitch2, angle2;
        uint8_t lineKind;
    };
    // A quarter of pi, 45 degrees; the two-family styles cross it with the same angle negated.
    const double q = 0.78539816339745;
    // Among the first six styles the even ones differ from the style before them only in line kind
    // 4 instead of 0. Style 7 is a known name that still sets no pattern, so it must come out
    // without lines.
    const Case cases[] = {
        {"sxf_hatch_style_1", 100, 2, q, 0, 0, 0}, {"sxf_hatch_style_2", 100, 2, q, 0, 0, 4},
        {"sxf_hatch_style_3", 100, 2, 0, 0, 0, 0}, {"sxf_hatch_style_4", 100, 2, 0, 0, 0, 4},
        {"sxf_hatch_style_5", 110, 2, q, 2, -q, 0}, {"sxf_hatch_style_6", 110, 2, q, 2, -q, 4},
        {"sxf_hatch_style_7", 0, 0, 0, 0, 0, 0},
    };
    CurveFile file;
    file.Curve(1).Polyline(kSquare);
    file.WriteTo(CurvePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Externally_Defined_Hatch_StructDF s{};
        s.layer = 7;
        std::strcpy(s.name, c.style);
        s.out_id = 1;
        Hatch h;
        // The leading 3 is the group number, which has to reach the headers of both the pattern
        // lines and the boundary lines.
        ASSERT_EQ(port_.Exchange(3, &s, h.Record()), 1);
        EXPECT_EQ(V(h.Record()->head.pattern), c.kind);
        EXPECT_EQ(h.GetDouble(kFirstPitch), c.pitch1);
        EXPECT_EQ(h.GetDouble(kFirstAngle), c.angle1);
        EXPECT_EQ(h.GetDouble(kSecondPitch), c.pitch2);
        EXPECT_EQ(h.GetDouble(kSecondAngle), c.angle2);
        const std::vector<LINE> lines = PatternLines(h.Record());
        EXPECT_EQ(lines.empty(), c.kind == 0);
        for (const LINE& l : lines) {
            const H_FIG hd = l.header;
            EXPECT_EQ(V(hd.group), 3);
            // Layer code 7 sits at index 2 of the layer table.
            EXPECT_EQ(V(hd.layer), 2);
            EXPECT_EQ(hd.flag, 4);
            EXPECT_EQ(V(hd.colour), 0);
            EXPECT_EQ(hd.line_kind, c.lineKind);
        }
        EXPECT_EQ(V(h.Record()->boundary_lines[0].header.group), 3);
    }
}

TEST_F(HatchReadTest, UserHatchingKeepsTheSpacingsSignOnlyWithFourFamilies) {
    CurveFile file;
    file.Curve(1).Polyline(kSquare);
    file.WriteTo(CurvePath());
    // Fills all four families whatever the argument, so hatch_number alone decides how many count:
    // hatching(0) must draw nothing although the arrays are full, and hatching(5) claims one more
    // than they were given. Angles go in as degrees: 0, 30, 60, 90.
    const auto hatching = [](int families) {
        Fill_area_style_hatching_StructDF s{};
        s.layer = 5;
        s.hatch_number = families;
        for (int i = 0; i < 4; ++i) {
            s.hatch_color[i] = i % 2 == 0 ? 17 : 18;
            s.hatch_type[i] = 21;
            s.hatch_line_width[i] = 11;
            s.hatch_spacing[i] = i == 0 ? -2.5 : 3;
            s.hatch_angle[i] = 30.0 * i;
            s.hatch_start_x[i] = 1;
            s.hatch_start_y[i] = 2;
        }
        s.out_id = 1;
        return s;
    };

    // One and two families: the pitches' absolute values, angles in radians,
    // lines in the first family's colour.
    for (int families : {1, 2}) {
        Fill_area_style_hatching_StructDF s = hatching(families);
        Hatch h;
        ASSERT_EQ(port_.Exchange(&s, h.Record()), 1);
        EXPECT_EQ(V(h.Record()->head.pattern), families == 1 ? 100 : 110);
        // The feature says -2.5; with one or two families the sign is dropped, so the family is
        // drawn.
        EXPECT_EQ(h.GetDouble(kFirstPitch), 2.5);
        EXPECT_EQ(h.GetDouble(kFirstAngle), 0);
        if (families == 2) {
            EXPECT_EQ(h.GetDouble(kSecondPitch), 3);
            EXPECT_NEAR(h.GetDouble(kSecondAngle), kPi / 6, 1e-12);
        }
        const std::vector<LINE> lines = PatternLines(h.Record());
        ASSERT_FALSE(lines.empty());
        for (const LINE& l : lines) {
            const H_FIG hd = l.header;
            // With two families the second asks for code 18, yet its lines take the first family's
            // colour too. The line type is not carried over either: code 21 would be kind 3, but
            // the lines are kind 0.
            EXPECT_EQ(V(hd.colour), 0x00FF00);
            EXPECT_EQ(hd.line_kind, 0);
            EXPECT_EQ(hd.flag, 4);
            EXPECT_EQ(V(hd.layer), 0);
        }
    }

    // Four families: the head rebuilt as kind 271 with the sign kept, so
    // the first family draws nothing (counted) and the others their own.
    Fill_area_style_hatching_StructDF s = hatching(4);
    Hatch h;
    ASSERT_EQ(port_.Exchange(&s, h.Record()), 1);
    // The family count is byte 25, and entries of 22 bytes follow from byte 26. Entry 1 thus
    // starts at byte 48, with its angle at 52, line kind at 68 and width at 69.
    const unsigned char* head = reinterpret_cast<const unsigned char*>(&h.Record()->head);
    EXPECT_EQ(V(h.Record()->head.pattern), 271);
    EXPECT_EQ(head[25], 4);
    float spacing = 0, angle = 0;
    std::memcpy(&spacing, head + 26, 4);
    // The value -2.5 is exact in a float, so it can be compared for equality; pi / 6 is not and
    // needs the tolerance.
    EXPECT_EQ(spacing, -2.5f);
    std::memcpy(&angle, head + 26 + 22 + 4, 4);
    EXPECT_NEAR(angle, kPi / 6, 1e-6);
    EXPECT_EQ(head[26 + 22 + 20], 3);  // line kind of code 21
    EXPECT_EQ(head[26 + 22 + 21], 1);  // width of code 11
    // One refused family counts the hatch once, even though the other three are drawn.
    EXPECT_EQ(port_.skipped_.hatchesWithoutPattern, 1);
    const std::vector<LINE> lines = PatternLines(h.Record());
    ASSERT_FALSE(lines.empty());
    for (const LINE& l : lines) {
        const H_FIG hd = l.header;
        // Unlike the cases with one or two families, the lines here carry the translated type and
        // width of their own family.
        EXPECT_EQ(hd.line_kind, 3);
        EXPECT_EQ(hd.line_width, 1);
        EXPECT_EQ(hd.flag, 4);
    }

    // More than four families: the head holds four, the rest are counted.
    Fill_area_style_hatching_StructDF five = hatching(5);
    port_.skipped_ = SxfSkipCounts();
    Hatch h5;
    ASSERT_EQ(port_.Exchange(&five, h5.Record()), 1);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&h5.Record()->head)[25], 4);
    EXPECT_EQ(port_.skipped_.surplusEntries, 1);

    // No families: no pattern.
    Fill_area_style_hatching_StructDF none = hatching(0);
    Hatch h0;
    ASSERT_EQ(port_.Exchange(&none, h0.Record()), 1);
    EXPECT_EQ(V(h0.Record()->head.pattern), 0);
    EXPECT_EQ(V(h0.Record()->line_count), 0);
}

TEST_F(HatchReadTest, TilesAndSolidFill) {
    CurveFile file;
    file.Curve(1).Polyline(Square(0, 0, 100));
    file.WriteTo(CurvePath());
    struct Case {
        const char* name;
        int32_t kind;
    };
    // The first two names select tile kinds that draw lines; the third is unknown and leaves the
    // pattern at 0.
    const Case cases[] = {{"sxf_hatch_style_7_symbol", 130}, {"sxf_hatch_style_8_symbol", 140}, {"other", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill_area_style_tiles_Struct s{};
        s.layer = 5;
        std::strcpy(s.name, c.name);
        s.hatch_color = 18;
        s.hatch_pattern_scale_x = 0.5;
        s.hatch_pattern_scale_y = 2;
        s.out_id = 1;
        Hatch h;
        ASSERT_EQ(port_.Exchange(2, &s, h.Record()), 1);
        EXPECT_EQ(V(h.Record()->head.pattern), c.kind);
        // The scales are stored as percentages, 0.5 as 50 and 2 as 200, and they are set even when
        // the tile name is unknown.
        EXPECT_EQ(h.GetDouble(kScaleX), 50);
        EXPECT_EQ(h.GetDouble(kScaleY), 200);
        const std::vector<LINE> lines = PatternLines(h.Record());
        EXPECT_EQ(lines.empty(), c.kind == 0);
        for (const LINE& l : lines) {
            const H_FIG hd = l.header;
            EXPECT_EQ(V(hd.colour), 0x0000FF);
            EXPECT_EQ(V(hd.group), 2);
            EXPECT_EQ(hd.flag, 4);
        }
    }

    Fill_area_style_colour_StructDF fill{};
    fill.layer = 6;
    fill.color = 17;
    fill.out_id = 1;
    Hatch h;
    ASSERT_EQ(port_.Exchange(4, &fill, h.Record()), 1);
    HATCH* r = h.Record();
    EXPECT_EQ(V(r->head.pattern), 125);
    // A solid fill has no pattern lines. Its outline is stored as points, one for each corner of
    // the square.
    ASSERT_EQ(V(r->point_count), 4);
    for (int i = 0; i < 4; ++i) {
        const H_FIG hd = r->points[i].header;
        EXPECT_EQ(V(hd.group), 4);
        EXPECT_EQ(V(hd.layer), 1);
        EXPECT_EQ(V(hd.colour), 0x00FF00);
        // The outline points keep flag 0, whereas the lines of a pattern are marked with flag 4.
        EXPECT_EQ(hd.flag, 0);
    }
}

TEST_F(HatchReadTest, AWorkFileThatFailsEndsTheConversionNamingIt) {
    // No curve work file at all.
    Hatch h;
    EXPECT_EQ(ReadBoundary(1, {}, &h), 0);
    EXPECT_NE(port_.reason_.find("frm_hatch.dat"), std::string::npos);
    EXPECT_EQ(port_.dlg.goOn, 0);
    EXPECT_EQ(V(h.Record()->boundary_line_count), 0);

    // A curve work file cut short inside a record.
    port_.reason_.clear();
    // The first failure cleared this switch and left its reason; both are reset so that the checks
    // below see only the second failure.
    port_.dlg.goOn = 1;
    CurveFile file;
    file.Curve(1).Polyline(kSquare);
    std::vector<char> bytes = file.Bytes();
    // Taking 150 bytes off the end leaves the last record incomplete, so the file opens normally
    // and fails only while it is being read.
    bytes.resize(bytes.size() - 150);
    {
        // The inner block closes the file before ReadBoundary opens it again.
        CFile f(CurvePath().c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    Hatch cut;
    EXPECT_EQ(ReadBoundary(1, {}, &cut), 0);
    EXPECT_NE(port_.reason_.find("frm_hatch.dat"), std::string::npos);
    // By now the boundary work files may have been started; a failed read has to remove them just
    // as a good one does.
    EXPECT_FALSE(folder_.Exists("frm_line.dat"));
    EXPECT_FALSE(folder_.Exists("frm_cirl.dat"));
}

}  // namespace

}  // namespace sxf_hatch_read_test
