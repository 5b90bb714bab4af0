// CDxfPort::ReadFile: a small DXF per case, written here, converted, and
// the native file's bytes parsed back in the layout the reader writes.
#include "DxfPort/DxfPort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../src/dxf_inserts.h"
#include "../src/dxf_lines.h"
#include "dxf_read_file_fixture.h"
#include "platform/progress.h"
#include "platform/ui.h"
#include "objset/objset.h"
#include "singleset/singleset.h"

namespace {

using dxf_read_test::Dxf;
using dxf_read_test::NativeFile;
using dxf_read_test::ReadFileTest;

// Tolerance for figures that went through arithmetic such as the subtraction of the centre or the
// rate. Fields the reader should set to a fixed value, such as 0.0 or 1.0, are compared exactly
// instead.
constexpr double kEps = 1e-9;

TEST_F(ReadFileTest, AnEmptyEntitiesSectionGivesTheWholeLayoutWithoutFigures) {
    NativeFile n;
    ASSERT_TRUE(Convert(Dxf().Entities(""), &n));
    EXPECT_STREQ(n.tag, "Korvo-3D-Vr5.0");
    EXPECT_STREQ(n.head.drawing.paper, "A1");
    // The unary plus makes a promoted copy of the field. EXPECT_EQ takes its arguments by
    // reference, so without the plus it would bind to the record's own field, and a byte-wide
    // field would print as a character.
    EXPECT_EQ(+n.head.drawing.orientation, 10);
    EXPECT_EQ(+n.head.drawing.maximised, 1);
    EXPECT_EQ(+n.head.drawing.paper_width, 841);
    EXPECT_EQ(+n.head.drawing.paper_height, 594);
    EXPECT_EQ(+n.head.layers, 0);
    EXPECT_EQ(+n.head.pens, 0);
    // ASSERT rather than EXPECT, because groups[0] is indexed next and a missing group would be
    // read out of bounds.
    ASSERT_GE(+n.head.groups, 1);
    // No HEADER: the default extents 840 x 594 give 494 / 594.
    EXPECT_NEAR(n.groups[0].scale_x, 494.0 / 594.0, kEps);
    EXPECT_NEAR(n.groups[0].scale_y, 494.0 / 594.0, kEps);
    // Only group 0 carries the rate worked out from the extents. The other groups must stay at
    // scale 1 whatever the drawing's size.
    for (size_t g = 1; g < n.groups.size(); ++g) {
        EXPECT_EQ(+n.groups[g].scale_x, 1.0);
        EXPECT_EQ(+n.groups[g].flags, 1);
        EXPECT_EQ(+n.groups[g].origin_x, 0.0);
    }
    EXPECT_EQ(n.pageCount, 1);
    EXPECT_STREQ(n.page.name, "変換データ");
    // The counts come one per figure section: index 1 holds lines, 2 circles and arcs together, 3
    // ellipses and 4 texts. Figures that belong to an object are not counted here.
    EXPECT_EQ(n.counts, (std::vector<int32_t>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(n.objects.empty());
    EXPECT_TRUE(n.links.empty());
    EXPECT_TRUE(n.tailZero);
    EXPECT_TRUE(ReadsBack(n));
}

TEST_F(ReadFileTest, SingleFiguresGoToTheirSectionsLessTheCentre) {
    Dxf d;
    d.Extents(0, 0, 200, 100);  // centre (100, 50), rate 1
    // Less the centre these become (i, 0)-(10 + i, 10), so the third line must start at x = 2 and
    // end at y = 10.
    for (int i = 0; i < 3; ++i) d.Line(100 + i, 50, 110 + i, 60);
    d.Circle(100, 50, 5).Circle(120, 70, 2);
    d.Raw("0\nARC\n8\n0\n10\n100\n20\n50\n40\n3\n50\n0\n51\n90\n");
    d.Raw("0\nELLIPSE\n8\n0\n10\n100\n20\n50\n11\n10\n21\n0\n40\n0.5\n41\n0\n42\n6.283185307\n");
    d.Text(100, 50, "AB").Raw("0\nMTEXT\n8\n0\n10\n100\n20\n50\n40\n2\n1\nCD\n");
    // Read and passed over: no section receives them.
    d.Raw("0\nTRACE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n");
    d.Raw("0\nSOLID\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n");
    d.Raw("0\nPOINT\n8\n0\n10\n5\n20\n5\n");
    NativeFile n;
    ASSERT_TRUE(Convert(d.Entities(), &n));
    // Three LINEs, then two CIRCLEs and the ARC in one section, one ELLIPSE, and the TEXT with the
    // MTEXT. TRACE, SOLID and POINT add to none of the five.
    EXPECT_EQ(n.counts, (std::vector<int32_t>{0, 3, 3, 1, 2}));
    ASSERT_EQ(n.lines.size(), 3u);
    EXPECT_NEAR(n.lines[2].x1, 2, kEps);
    EXPECT_NEAR(n.lines[2].y2, 10, kEps);
    ASSERT_EQ(n.circles.size(), 3u);
    // Records keep the file's order, so index 1 is the circle at (120, 70), which is 20 to the
    // right of the centre.
    EXPECT_NEAR(n.circles[1].x, 20, kEps);
    EXPECT_NEAR(n.circles[1].radius, 2, kEps);
    EXPECT_EQ(+n.lines[0].header.flag, 0) << "single figures carry no kind byte";
    EXPECT_EQ(+n.groups[0].scale_x, 1.0);
    EXPECT_TRUE(n.objects.empty());
    EXPECT_TRUE(ReadsBack(n));
}

// One entity per row through the whole reader, its record checked by hand:
// centre (5, 5), rate 1, on layer "A" of colour 3 (green).
TEST_F(ReadFileTest, EachEntityKindGivesItsRecord) {
    // Written to 13 decimals, which is within the 1e-12 that the angle checks allow.
    const double halfPi = 1.5707963267949;
    struct Row {
        const char* what;
        std::string entity;
        // The checks return void because an ASSERT_ macro returns from the function it stands in.
        // A failed one leaves only its own row's lambda, and the loop goes on to the next row.
        std::function<void(const NativeFile&)> check;
    };
    // Two rows, the tilted ellipse and the MTEXT without characters, expect no record at all. The
    // conversion must still succeed for them: an entity that cannot be represented is dropped
    // without failing the file.
    const Row rows[] = {
        {"line downwards", "0\nLINE\n8\nA\n10\n3\n20\n9\n11\n3\n21\n1\n",
         [&](const NativeFile& n) {
             ASSERT_EQ(n.lines.size(), 1u);
             // The angle follows the direction from the first point to the second. (3, 9)-(3, 1)
             // becomes y 4 to -4, so the angle is minus a quarter turn and the length 8; the next
             // row swaps the ends and must give plus a quarter turn.
             EXPECT_NEAR(n.lines[0].angle, -halfPi, 1e-12);
             EXPECT_NEAR(n.lines[0].y1, 4, kEps);
             EXPECT_NEAR(n.lines[0].length, 8, kEps);
             EXPECT_EQ(+n.lines[0].header.colour, 0x00FF00);
             EXPECT_EQ(+n.lines[0].header.layer, 0);
         }},
        {"line upwards", "0\nLINE\n8\nA\n10\n3\n20\n1\n11\n3\n21\n9\n",
         [&](const NativeFile& n) {
             ASSERT_EQ(n.lines.size(), 1u);
             EXPECT_NEAR(n.lines[0].angle, halfPi, 1e-12);
         }},
        {"diagonal line", "0\nLINE\n8\nA\n10\n0\n20\n0\n11\n10\n21\n10\n",
         [&](const NativeFile& n) {
             ASSERT_EQ(n.lines.size(), 1u);
             EXPECT_NEAR(n.lines[0].x1, -5, kEps);
             EXPECT_NEAR(n.lines[0].length, std::sqrt(200.0), 1e-12);
             EXPECT_NEAR(n.lines[0].angle, 0.785398163397448, 1e-12);
         }},
        {"arc", "0\nARC\n8\nA\n10\n15\n20\n5\n40\n2\n50\n90\n51\n180\n",
         [&](const NativeFile& n) {
             ASSERT_EQ(n.circles.size(), 1u);
             EXPECT_NEAR(n.circles[0].x, 10, kEps);
             // DXF gives arc angles in degrees and the record holds radians: 90 and 180 become
             // pi/2 and pi.
             EXPECT_NEAR(n.circles[0].start, halfPi, 1e-12);
             EXPECT_NEAR(n.circles[0].end, 2 * halfPi, 1e-12);
         }},
        {"circle", "0\nCIRCLE\n8\nA\n10\n5\n20\n5\n40\n3\n",
         [&](const NativeFile& n) {
             ASSERT_EQ(n.circles.size(), 1u);
             EXPECT_NEAR(n.circles[0].radius, 3, kEps);
             EXPECT_EQ(+n.circles[0].start, 0.0);
         }},
        {"ellipse along y", "0\nELLIPSE\n8\nA\n10\n5\n20\n5\n11\n0\n21\n4\n40\n0.5\n41\n0\n42\n1\n",
         [&](const NativeFile& n) {
             ASSERT_EQ(n.ellipses.size(), 1u);
             // The record holds whole axes, while DXF gives the half major axis as a vector and
             // the minor one as a ratio. (0, 4) with ratio 0.5 has half axes 4 along y and 2 along
             // x, hence 8 and 4.
             EXPECT_EQ(+n.ellipses[0].axis_x, 4.0);
             EXPECT_EQ(+n.ellipses[0].axis_y, 8.0);
         }},
        {"tilted ellipse", "0\nELLIPSE\n8\nA\n10\n5\n20\n5\n11\n3\n21\n4\n40\n0.5\n",
         [&](const NativeFile& n) { EXPECT_TRUE(n.ellipses.empty()); }},
        {"text with %% codes", "0\nTEXT\n8\nA\n10\n5\n20\n5\n40\n2\n1\n%%c10%%p1\n",
         [&](const NativeFile& n) {
             ASSERT_EQ(n.texts.size(), 1u);
             // %%c becomes the diameter sign and %%p the plus-minus sign. The comparison is by
             // bytes, so the plain literal has to be in the same encoding as the text in the
             // record.
             EXPECT_EQ(std::string(n.texts[0].text), "φ10±1");
             EXPECT_EQ(+n.texts[0].header.flags, 0);
             EXPECT_NEAR(n.texts[0].c4.x, 0, kEps) << "the insertion point less the centre";
         }},
        {"vertical text", "0\nTEXT\n8\nA\n10\n5\n20\n5\n40\n2\n7\nTATEGAKI\n1\nAB\n",
         [&](const NativeFile& n) {
             ASSERT_EQ(n.texts.size(), 1u);
             // The style name in group 7 is what sets this row apart from the horizontal text
             // above, whose flags are 0.
             EXPECT_EQ(+n.texts[0].header.flags, 0x10);
         }},
        {"mtext", "0\nMTEXT\n8\nA\n10\n5\n20\n5\n40\n2\n71\n1\n1\nAB\n",
         [&](const NativeFile& n) { EXPECT_EQ(n.texts.size(), 1u); }},
        {"mtext without characters", "0\nMTEXT\n8\nA\n10\n5\n20\n5\n40\n2\n1\n\n",
         [&](const NativeFile& n) { EXPECT_TRUE(n.texts.empty()); }},
    };
    for (const Row& r : rows) {
        // The checks run in lambdas and do not print the row's name themselves; the trace adds it
        // to whatever fails inside them.
        SCOPED_TRACE(r.what);
        NativeFile n;
        ASSERT_TRUE(Convert(Dxf().Extents(0, 0, 10, 10).Layer("A", 3).Raw(r.entity).Entities(), &n));
        r.check(n);
    }
}

// Rate and centre from the HEADER's extents.
TEST_F(ReadFileTest, ExtentsGiveTheRateAndTheCentre) {
    struct Row {
        // Opposite corners of the extents, then the scale expected in group 0.
        double x0, y0, x1, y1, rate;
    };
    // Where the drawing is reduced, the rate is 494 over the height: 494 / 988 = 0.5 and 494 /
    // 2000 = 0.247. A small drawing is not enlarged and keeps 1. The last two rows share a height
    // of 2000 and differ only in width, and the one 100 wide also keeps 1.
    const Row rows[] = {
        {0, 0, 1482, 988, 0.5},
        {0, 0, 100, 100, 1},
        {0, 0, 100, 2000, 1},
        {0, 0, 1482, 2000, 0.247},
    };
    // Extents a float cannot hold, or a double cannot add: the centre is no
    // number and every figure is refused, but the file is still written.
    NativeFile huge;
    // In y the sum 1e308 + 1.7e308 passes the largest double, about 1.8e308, and becomes infinite.
    // In x the sum is 0, but each end is far beyond a float's range.
    ASSERT_TRUE(Convert(Dxf().Extents(-1e300, 1e308, 1e300, 1.7e308).Line(0, 0, 1, 1).Entities(), &huge));
    EXPECT_TRUE(huge.lines.empty());
    // Even with such extents the scale written to the file has to be a usable positive number.
    EXPECT_GT(+huge.groups[0].scale_x, 0.0);
    for (const Row& r : rows) {
        Dxf d;
        // The line runs from the centre of the extents to their far corner, so its record must
        // start at the origin and end at half the width and height.
        d.Extents(r.x0, r.y0, r.x1, r.y1).Line((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2, r.x1, r.y1);
        NativeFile n;
        ASSERT_TRUE(Convert(d.Entities(), &n)) << r.x1;
        EXPECT_NEAR(n.groups[0].scale_x, r.rate, kEps) << r.x1 << " x " << r.y1;
        ASSERT_EQ(n.lines.size(), 1u);
        EXPECT_NEAR(n.lines[0].x1, 0, kEps) << "the extents' centre is the origin";
        EXPECT_NEAR(n.lines[0].y1, 0, kEps);
        // For the first row x2 is 741, not 370.5: the record keeps the drawing's own units even
        // though group 0 has rate 0.5.
        EXPECT_NEAR(n.lines[0].x2, (r.x1 - r.x0) / 2, kEps) << "the rate is group 0's, not the records'";
    }
}

TEST_F(ReadFileTest, LineEndsOfEitherKindAndALongHeaderReadAlike) {
    Dxf d;
    d.Extents(0, 0, 1482, 988).Line(741, 494, 751, 504).Text(741, 494, "x");
    const std::string lf = d.Entities();
    std::string crlf;
    for (char c : lf) {
        // Each LF gets a CR before it, so the same groups arrive with the other kind of line end.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    // A HEADER of more than 100,000 bytes before the extents.
    std::string padding;
    while (padding.size() < 120000) padding += "9\n$PADDING\n1\nsome value of the header\n";
    std::string padded = lf;
    // The padding is made of whole code and value pairs and goes in just before a code line. Codes
    // and values therefore stay in step, and only the distance to the extents changes.
    padded.insert(padded.find("9\n$EXTMIN"), padding);

    NativeFile a, b, c;
    ASSERT_TRUE(Convert(lf, &a));
    ASSERT_TRUE(Convert(crlf, &b));
    ASSERT_TRUE(Convert(padded, &c));
    for (const NativeFile* n : {&b, &c}) {
        EXPECT_NEAR(n->groups[0].scale_x, 0.5, kEps);
        ASSERT_EQ(n->lines.size(), 1u);
        // The whole record is compared, which takes in any padding and unused bytes as well as the
        // fields. It holds only if the reader fills a record the same way on every run, with no
        // leftover memory in it.
        EXPECT_EQ(std::memcmp(&n->lines[0], &a.lines[0], sizeof(LINE)), 0);
        ASSERT_EQ(n->texts.size(), 1u);
        EXPECT_EQ(std::memcmp(&n->texts[0], &a.texts[0], sizeof(S_WORD)), 0);
    }
}

TEST_F(ReadFileTest, APolylineOfStraightSegmentsIsOneObjectCentredOnItsExtent) {
    Dxf d;
    d.Extents(-100, -100, 100, 100);
    // Group 70 is 0, so the polyline is open: three vertices give two segments and no closing one.
    d.Raw("0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n70\n0\n");
    for (const char* v : {"10\n0\n20\n0\n", "10\n10\n20\n0\n", "10\n10\n20\n4\n"})
        d.Raw(std::string("0\nVERTEX\n8\n0\n") + v);
    d.Raw("0\nSEQEND\n8\n0\n");
    d.Line(1, 1, 2, 2);
    NativeFile n;
    ASSERT_TRUE(Convert(d.Entities(), &n));
    // The count is 1, not 3, because the polyline's two segments belong to its object.
    EXPECT_EQ(n.counts[1], 1) << "the LINE after SEQEND is read";
    ASSERT_EQ(n.objects.size(), 1u);
    const dxf_read_test::Object& o = n.objects[0];
    EXPECT_EQ(o.lines.size(), 2u);
    EXPECT_TRUE(o.arcs.empty());
    EXPECT_EQ(+o.head.name[0], '\0');
    // The vertices span 0 to 10 in x and 0 to 4 in y, and the middle of that is (5, 2). The
    // extents are centred on the origin, so nothing more is subtracted.
    EXPECT_NEAR(o.head.point.x, 5, kEps);
    EXPECT_NEAR(o.head.point.y, 2, kEps);
    // Zero is what a link without an object carries as its number, so an object that was made must
    // have another value.
    EXPECT_NE(+o.head.reg_no, 0);
    // Figures inside an object carry 0x30 in this byte, where single figures have 0.
    for (const LINE& l : o.lines) EXPECT_EQ(+l.header.flag, 0x30);
    ASSERT_EQ(n.links.size(), 1u);
    const OBJ_PARAM& link = n.links[0];
    EXPECT_EQ(+link.reg_no, +o.head.reg_no) << "the link names its object";
    EXPECT_NE(+link.obj_no, 0);
    // The link is written with fixed values in its attribute fields: -1 for group, layer, kind,
    // width and colour, no turn, and scale 1 both ways.
    EXPECT_EQ(+link.group, -1);
    EXPECT_EQ(+link.layer, -1);
    EXPECT_EQ(+link.line_kind, -1);
    EXPECT_EQ(+link.line_width, -1);
    EXPECT_EQ(+link.colour, -1);
    EXPECT_EQ(+link.angle, 0.0);
    EXPECT_EQ(+link.x_scale, 1.0);
    EXPECT_EQ(+link.y_scale, 1.0);
    // The link stands at the same point as its object's head.
    EXPECT_NEAR(link.point.x, 5, kEps);
    EXPECT_TRUE(ReadsBack(n));
}

TEST_F(ReadFileTest, AClosedLwpolylineWithABulgeIsOneObjectOfLinesAndArcs) {
    Dxf d;
    d.Extents(-100, -100, 100, 100);
    // Three vertices with the closed flag. The bulge of 1 on the first makes (0, 0)-(10, 0) a half
    // circle, since a bulge is the tangent of a quarter of the arc's angle. (10, 0)-(10, 10) is
    // straight, and the closing segment runs back to (0, 0).
    d.Raw("0\nLWPOLYLINE\n8\n0\n90\n3\n70\n1\n10\n0\n20\n0\n42\n1\n10\n10\n20\n0\n10\n10\n20\n10\n");
    NativeFile n;
    ASSERT_TRUE(Convert(d.Entities(), &n));
    ASSERT_EQ(n.objects.size(), 1u);
    EXPECT_EQ(n.objects[0].lines.size(), 2u) << "a straight segment and the closing one";
    EXPECT_EQ(n.objects[0].arcs.size(), 1u);
    for (const CIRL& c : n.objects[0].arcs) EXPECT_EQ(+c.header.flag, 0x30);
    EXPECT_EQ(n.links.size(), 1u) << "an LWPOLYLINE has its link as a POLYLINE";
    EXPECT_TRUE(ReadsBack(n));
}

TEST_F(ReadFileTest, InsertsBecomeObjectsNamedAfterTheirBlockNestedLevelsIncluded) {
    Dxf d;
    d.Extents(-1000, -1000, 1000, 1000);
    // LEAF is placed in MID and MID in TOP, each block adding one figure of a different kind. The
    // object made from TOP must therefore hold a line, a circle and a text, which shows that both
    // nested levels were followed.
    d.Block("LEAF", 0, 0, "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n");
    d.Block("MID", 0, 0, "0\nINSERT\n8\n0\n2\nLEAF\n10\n10\n20\n0\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n");
    d.Block("TOP", 0, 0, "0\nINSERT\n8\n0\n2\nMID\n10\n0\n20\n10\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n2\n1\nT\n");
    d.Block("*U7", 0, 0, "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n0\n21\n1\n");
    // Scale 2 in both directions, turned 90 degrees, at (100, 200). The nested offsets have to be
    // applied before this scale and turn, or the leaf's line would end up elsewhere.
    d.Raw("0\nINSERT\n8\n0\n2\nTOP\n10\n100\n20\n200\n41\n2\n42\n2\n50\n90\n");
    d.Raw("0\nINSERT\n8\n0\n2\n*U7\n10\n5\n20\n6\n");
    NativeFile n;
    ASSERT_TRUE(Convert(d.Entities(), &n));
    // Only the two INSERTs in ENTITIES make objects. The nested ones add their figures to the
    // object of TOP and get no object or link of their own.
    ASSERT_EQ(n.objects.size(), 2u);
    const dxf_read_test::Object& top = n.objects[0];
    EXPECT_STREQ(top.head.name, "TOP");
    // This differs from a polyline's object, whose head is the middle of its extent.
    EXPECT_NEAR(top.head.point.x, 100, kEps) << "an insert's head is its insertion point";
    EXPECT_NEAR(top.head.point.y, 200, kEps);
    EXPECT_EQ(top.lines.size(), 1u);
    EXPECT_EQ(top.arcs.size(), 1u);
    ASSERT_EQ(top.texts.size(), 1u);
    EXPECT_EQ(+top.texts[0].header.kind, 0x30) << "byte 5 of a text";
    // The leaf's line: (10, 0)-(11, 0) in MID, MID at (0, 10) in TOP, TOP
    // scaled 2 and turned a quarter about (100, 200).
    ASSERT_EQ(top.lines.size(), 1u);
    // The leaf's start (10, 0) is (10, 10) in TOP, (20, 20) once scaled and (-20, 20) once turned,
    // which lands on (80, 220). Its end (11, 0) goes through (11, 10), (22, 20) and (-20, 22) to
    // (80, 222).
    EXPECT_NEAR(top.lines[0].x1, 100 - 20, 1e-6);
    EXPECT_NEAR(top.lines[0].y1, 200 + 20, 1e-6);
    EXPECT_NEAR(top.lines[0].y2, 200 + 22, 1e-6);
    EXPECT_EQ(+n.objects[1].head.name[0], '\0') << "an anonymous block's name is cleared";
    EXPECT_EQ(n.objects[1].lines.size(), 1u);
    EXPECT_EQ(n.links.size(), 2u);
    EXPECT_TRUE(ReadsBack(n));
}

TEST_F(ReadFileTest, ADimensionIsOneObjectOfItsBlocksFigures) {
    Dxf d;
    d.Extents(-1000, -1000, 1000, 1000);
    // The SOLID's third and fourth corners are both (3, 7), so the arrowhead is a triangle. Its
    // fourth edge would have no length.
    d.Block("*D1", 0, 0,
            "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n0\n21\n10\n"
            "0\nLINE\n8\n0\n10\n100\n20\n0\n11\n100\n21\n10\n"
            "0\nLINE\n8\n0\n10\n0\n20\n8\n11\n100\n21\n8\n"
            "0\nSOLID\n8\n0\n10\n0\n20\n8\n11\n3\n21\n9\n12\n3\n22\n7\n13\n3\n23\n7\n"
            "0\nTEXT\n8\n0\n10\n45\n20\n9\n40\n2.5\n1\n100\n");
    // Group 2 names the block that holds the dimension's drawn figures, and the object is made
    // from those.
    d.Raw("0\nDIMENSION\n8\n0\n2\n*D1\n10\n100\n20\n8\n11\n50\n21\n9\n13\n0\n23\n0\n14\n100\n24\n0\n70\n0\n");
    NativeFile n;
    ASSERT_TRUE(Convert(d.Entities(), &n));
    ASSERT_EQ(n.objects.size(), 1u);
    const dxf_read_test::Object& o = n.objects[0];
    // A SOLID on its own in ENTITIES gives no figure, but inside a dimension's block its edges are
    // kept as lines.
    EXPECT_EQ(o.lines.size(), 3u + 3u) << "three lines and the arrowhead's three edges";
    EXPECT_EQ(o.texts.size(), 1u);
    EXPECT_EQ(n.counts, (std::vector<int32_t>{0, 0, 0, 0, 0})) << "the block's figures are the object's only";
    EXPECT_EQ(n.links.size(), 1u);
    EXPECT_TRUE(ReadsBack(n));
}

// A value that reads as an entity name is data: no figure, no object and no
// link slot is made of it.
TEST_F(ReadFileTest, ValuesThatReadAsEntityNamesAreData) {
    Dxf d;
    // In DXF an entity starts only where the group code is 0. Here the same words stand as values
    // of other codes: layer names in the table, text strings, and the layer of the one real LINE.
    d.Layer("LINE", 1).Layer("INSERT", 2);
    d.Text(0, 0, "LINE").Text(0, 0, "INSERT").Text(0, 0, "SEQEND");
    d.Raw("0\nLINE\n8\nINSERT\n10\n0\n20\n0\n11\n1\n21\n1\n");
    NativeFile n;
    ASSERT_TRUE(Convert(d.Entities(), &n));
    // One line and three texts. A search for the words themselves, without looking at the code
    // before them, would count more.
    EXPECT_EQ(n.counts, (std::vector<int32_t>{0, 1, 0, 0, 3}));
    EXPECT_TRUE(n.objects.empty());
    EXPECT_TRUE(n.links.empty());
    ASSERT_EQ(+n.head.layers, 2);
    EXPECT_EQ(+n.lines[0].header.layer, 1) << "the line is on the layer named INSERT";
    // Colours are stored with red in the low byte, so yellow, which is red and green, is 0x00FFFF.
    EXPECT_EQ(+n.lines[0].header.colour, 0x00FFFF) << "colour 2 of that layer is yellow";
}

TEST_F(ReadFileTest, TheLayerTableKeepsItsFirst1024LayersAndTheirStates) {
    Dxf d;
    // Nearly twice as many layers as the table takes. The colours run through 1 to 7, so each
    // layer is given an ordinary colour number.
    for (int i = 0; i < 2000; ++i) d.Layer("L" + std::to_string(i), 1 + i % 7);
    d.Raw("0\nLINE\n8\nL1500\n10\n0\n20\n0\n11\n1\n21\n1\n");
    // The table has L3 and the entity says l3, so the lookup must ignore case to arrive at index
    // 3.
    d.Raw("0\nLINE\n8\nl3\n10\n0\n20\n0\n11\n1\n21\n1\n");
    NativeFile n;
    ASSERT_TRUE(Convert(d.Entities(), &n));
    ASSERT_EQ(+n.head.layers, 1024);
    // The table keeps layers in the file's order and drops the later ones, so its last entry is
    // the 1024th layer, L1023.
    EXPECT_STREQ(n.layers[1023].name, "L1023");
    EXPECT_EQ(+n.layers[5].state, 1);
    EXPECT_EQ(+n.pageStates[1023], 1) << "the page holds every layer's state";
    EXPECT_EQ(+n.pageStates[0], 1);
    ASSERT_EQ(n.lines.size(), 2u);
    // Zero is also the index of L0, so this field alone does not tell a line on the first layer
    // from one whose layer was not kept.
    EXPECT_EQ(+n.lines[0].header.layer, 0) << "a layer beyond the table gives a zero header";
    EXPECT_EQ(+n.lines[1].header.layer, 3) << "layer names match whatever their case";
    EXPECT_TRUE(ReadsBack(n));
}

TEST_F(ReadFileTest, WithoutItsDefaultsFileTheTableIsOneGroupAndNoLayers) {
    // Takes the defaults file away before the conversion, which must still succeed with one group
    // and with fonts in its table.
    HideInitParam();
    NativeFile n;
    ASSERT_TRUE(Convert(Dxf().Line(0, 0, 1, 1).Entities(), &n));
    EXPECT_EQ(+n.head.groups, 1);
    EXPECT_EQ(+n.head.layers, 0);
    EXPECT_EQ(+n.head.pens, 0);
    EXPECT_GT(+n.head.fonts, 0);
    EXPECT_EQ(n.counts[1], 1);
    EXPECT_TRUE(ReadsBack(n));
}

TEST_F(ReadFileTest, DefaultsFileCountsAreTakenUpTo1024PerTable) {
    // Writes a defaults file that claims 3000 groups and 5 fonts. The first number is cut to 1024,
    // the second is within the limit and taken as it is.
    WriteInitParam(3000, 5);
    NativeFile n;
    ASSERT_TRUE(Convert(Dxf().Line(0, 0, 1, 1).Entities(), &n));
    EXPECT_EQ(+n.head.groups, 1024);
    EXPECT_EQ(+n.head.fonts, 5);
    EXPECT_EQ(+n.head.pens, 0);
}

// Texts: CP932 with a trail byte 0x5C, with and without the code page; an
// R2018 file in UTF-8 with a \U+ escape and a character CP932 lacks.
TEST_F(ReadFileTest, TextsComeInTheirFilesEncodingAndLeaveAsCp932) {
    // The second byte of this character equals an ASCII backslash. Text has to be walked by whole
    // characters, or that byte would be taken for the start of an escape such as \U+ or \P.
    const std::string hyou = "\x95\x5c";  // 表
    struct Row {
        const char* acadver;
        const char* codepage;
        std::string raw;
        std::string expected;
    };
    // The first row ends in a real backslash right after the character, and both must survive. In
    // the third, \U+8A9E names the last character of the expected word. In the fourth, the letter
    // CP932 cannot hold becomes a question mark. The u8 literals are UTF-8 bytes as the file holds
    // them, while the expected strings are plain literals and must match the CP932 bytes of the
    // record.
    const Row rows[] = {
        {nullptr, nullptr, hyou + "\\", hyou + "\\"},
        {"AC1015", "ANSI_932", hyou, hyou},
        {"AC1032", nullptr, u8"日本\\U+8A9E", "日本語"},
        {"AC1032", nullptr, u8"a한b", "a?b"},
    };
    for (const Row& r : rows) {
        Dxf d;
        // A null version or code page leaves the encoding to be settled without that hint, as in
        // the first row, which has neither.
        d.Version(r.acadver, r.codepage).Text(0, 0, r.raw);
        NativeFile n;
        ASSERT_TRUE(Convert(d.Entities(), &n)) << r.expected;
        ASSERT_EQ(n.texts.size(), 1u);
        EXPECT_EQ(std::string(n.texts[0].text), r.expected);
    }
}

// An entity names its layer in the file's encoding, as the table does.
TEST_F(ReadFileTest, LayerNamesOfEitherEncodingFindTheirLayer) {
    struct Row {
        const char* acadver;
        std::string name;  // as the file writes it
        std::string kept;  // as the table holds it
    };
    const Row rows[] = {
        {"AC1032", u8"壁", "壁"},
        {"AC1015", "\x95\x5c", "\x95\x5c"},  // 表, whose trail byte is a backslash
    };
    for (const Row& r : rows) {
        Dxf d;
        // Layer 0 is put first so that the named layer has index 1. A lookup that failed would
        // give 0 and could not pass for a match.
        d.Version(r.acadver, nullptr).Layer("0", 7).Layer(r.name, 3);
        d.Raw("0\nLINE\n8\n" + r.name + "\n10\n0\n20\n0\n11\n1\n21\n1\n");
        NativeFile n;
        ASSERT_TRUE(Convert(d.Entities(), &n)) << r.acadver;
        ASSERT_EQ(+n.head.layers, 2);
        EXPECT_EQ(std::string(n.layers[1].name), r.kept);
        ASSERT_EQ(n.lines.size(), 1u);
        EXPECT_EQ(+n.lines[0].header.layer, 1) << r.acadver;
        EXPECT_EQ(+n.lines[0].header.colour, 0x00FF00) << r.acadver;
    }
}

TEST_F(ReadFileTest, DamagedFilesAreRefusedWithTheirReasonAndLeaveThePreviousFile) {
    const std::string good = Dxf().Line(0, 0, 1, 1).Entities();
    // The length is given because the string ends in a control byte and is followed by zeros: 18
    // letters and blanks, CR, LF and 0x1A make 21 bytes. The first of the 100 zeros completes the
    // marker that opens a binary DXF.
    const std::string binary = std::string("AutoCAD Binary DXF\r\n\x1a", 21) + std::string(100, '\0');
    // A file that ends before its ENTITIES section holds none of its
    // figures: it is refused, not opened empty.
    const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
    // Holds a version, a layer table, a block and an entity, so that the rows below have a place
    // to cut in each section.
    const std::string full = Dxf().Version("AC1009", nullptr).Layer("A", 1).Block("B", 0, 0, line).Raw(line).Entities();
    // Keeps what stands before the first occurrence of the mark. A mark that is not found would
    // return the whole text uncut, so the marks must match what the Dxf builder writes.
    const auto upTo = [&full](const char* mark) { return full.substr(0, full.find(mark)); };
    struct Row {
        const char* what;
        std::string text;
        const char* reason;
    };
    // The odd line count comes from cutting just before EOF, which leaves a last code 0 with no
    // value. The row cut inside HEADER stops between whole pairs, so there it is the missing
    // section end that counts and not a broken pair.
    const Row rows[] = {
        {"binary", binary, dxflines::kReasonBinary},
        {"a code that is no number", "0\nSECTION\n2\nENTITIES\nX\nLINE\n0\nENDSEC\n0\nEOF\n",
         dxflines::kReasonGroupCode},
        {"an odd line count", good.substr(0, good.rfind("EOF")), dxflines::kReasonTruncated},
        {"cut inside HEADER", upTo("1\nAC1009\n") + "1\nAC1009\n", dxflines::kReasonTruncated},
        {"cut inside TABLES", upTo("0\nENDTAB"), dxflines::kReasonTruncated},
        {"cut inside BLOCKS", upTo("0\nENDBLK"), dxflines::kReasonTruncated},
        {"cut after BLOCKS", upTo("0\nSECTION\n2\nENTITIES"), dxflines::kReasonTruncated},
        {"empty", "", dxflines::kReasonTruncated},
    };
    for (const Row& r : rows) {
        // The target is written anew for every row, so a row that damaged it cannot affect the
        // next one's check.
        WriteTarget("the previous drawing");
        ClearUiRecord();
        CDxfPort port;
        const std::string source = WriteDxf(r.text);
        EXPECT_EQ(port.ReadFile(source.c_str(), Target().c_str()), 0) << r.what;
        EXPECT_EQ(port.Reason(), r.reason) << r.what;
        // The earlier drawing must keep its content, so a refused conversion may not open or empty
        // the target before it knows that it will succeed.
        EXPECT_TRUE(TargetText() == "the previous drawing") << r.what;
        const std::vector<UiRecordEntry> shown = UiRecord();
        ASSERT_FALSE(shown.empty()) << r.what;
        EXPECT_EQ(shown.back().text, std::string(r.reason) + "\n" + source) << "the user is told why, and of which file";
        EXPECT_EQ(shown.back().caption, "注意");
        EXPECT_TRUE(NoTemporariesLeft()) << r.what;
    }
}

// Damage a reader can go round: the rest of the file is read as decided.
TEST_F(ReadFileTest, DamageThatEndsOnlyAnEntityOrASectionIsReadAround) {
    const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
    std::string longLine(1 << 20, 'x');
    struct Row {
        const char* what;
        std::string entities;
        int lines;
    };
    // A coordinate that is no number, or that overflows a double as 1e400 does, costs only its own
    // entity, and the LINE behind it is still counted. The polyline without SEQEND ends where the
    // next entity begins, so that LINE is not swallowed either.
    const Row rows[] = {
        {"nan", "0\nLINE\n8\n0\n10\nnan\n20\n0\n11\n1\n21\n1\n" + line, 1},
        {"1e400", "0\nLINE\n8\n0\n10\n1e400\n20\n0\n11\n1\n21\n1\n" + line, 1},
        {"a 1 MB line", "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" + longLine + "\n" + line, 1},
        {"a polyline without SEQEND", "0\nPOLYLINE\n8\n0\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n1\n20\n0\n" + line, 1},
    };
    for (const Row& r : rows) {
        NativeFile n;
        ASSERT_TRUE(Convert(Dxf().Raw(r.entities).Entities(), &n)) << r.what;
        EXPECT_EQ(n.counts[1], r.lines) << r.what;
    }
    // Sections and the file cut short between whole pairs: every section
    // and block is bounded all the same.
    const std::string whole = Dxf().Block("B", 0, 0, line).Raw(line).Entities();
    const size_t entities = whole.find("ENTITIES");
    // Without ENDSEC the last entity, whose end is not in the file, is left.
    const std::pair<const char*, int> cuts[] = {
        {"0\nENDSEC\n0\nEOF\n", 0}, {"0\nEOF\n", 1}, {"0\nENDBLK\n8\n0\n", 1}};
    for (const auto& [cut, lines] : cuts) {
        std::string text = whole;
        // Searched from the back, so that the last such piece is the one removed. The assertion
        // after it stops the test if the builder's output no longer contains the piece.
        const size_t at = text.rfind(cut);
        ASSERT_NE(at, std::string::npos);
        text.erase(at, std::strlen(cut));
        NativeFile n;
        EXPECT_TRUE(Convert(text, &n)) << cut;
        EXPECT_EQ(n.counts[1], lines) << cut;
    }
    // These cuts fall at arbitrary bytes, possibly inside a code or a value. No particular outcome
    // is required, only a consistent one: either 1 with a target file, or a reason and no file.
    for (size_t at : {size_t{10}, entities, entities + 20, whole.size() - 5}) {
        const std::string text = whole.substr(0, at);
        // Removed first, so that the file's presence afterwards shows what this run did and not an
        // earlier one.
        DeleteFile(Target().c_str());
        CDxfPort port;
        const int done = port.ReadFile(WriteDxf(text).c_str(), Target().c_str());
        EXPECT_TRUE(done == 1 || !port.Reason().empty()) << "cut at " << at;
        EXPECT_EQ(done == 1, FileExists(Target().c_str())) << "cut at " << at;
        DeleteFile(Target().c_str());
    }
}

// A file whose ENTITIES has no ENDSEC keeps what it holds whole, and the
// user is told it ended early, how many entities were read and whether the
// one it ends in was left; nothing is read half.
TEST_F(ReadFileTest, AFileThatEndsInsideEntitiesKeepsItsWholeEntitiesAndSaysSo) {
    const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
    // The final y, group 21, is missing, so the file stops between whole pairs but inside the
    // entity.
    const std::string cutLine = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n";
    const std::string polyline = "0\nPOLYLINE\n8\n0\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n1\n20\n0\n";
    // Tells the user that the file ends partway because ENTITIES has no ENDSEC, then how many
    // figures were read. The second string adds that the last, cut-off figure was not read.
    const std::string ended = "DXFファイルが途中で終わっています（ENTITIESにENDSECがありません）。\n読み込んだ図形は ";
    const std::string left = "\n途中で切れた最後の図形は読み込んでいません。";
    struct Row {
        const char* what;
        std::string body;  // after "2 ENTITIES"
        int lines;
        size_t objects;
        std::string told;  // empty: nothing
    };
    // The second string is expected only where the last entity's end cannot be seen. A following
    // EOF or SECTION is a code 0 pair and closes the entity before it, so those rows count it and
    // mention nothing left out. The polyline is left out as a whole, although its vertices are
    // complete, because nothing shows where it ends.
    const Row rows[] = {
        {"cut inside its only entity", cutLine, 0, 0, ended + "0 個です。" + left},
        {"cut inside its second entity", line + cutLine, 1, 0, ended + "1 個です。" + left},
        {"no ENDSEC before EOF", line + line + "0\nEOF\n", 2, 0, ended + "2 個です。"},
        {"no ENDSEC before the next section", line + "0\nSECTION\n2\nOBJECTS\n0\nENDSEC\n0\nEOF\n", 1, 0,
         ended + "1 個です。"},
        {"cut inside a polyline's vertices", line + polyline, 1, 0, ended + "1 個です。" + left},
        {"a whole file says nothing", line + "0\nENDSEC\n0\nEOF\n", 1, 0, ""},
    };
    for (const Row& r : rows) {
        ClearUiRecord();
        NativeFile n;
        const std::string text = "0\nSECTION\n2\nENTITIES\n" + r.body;
        ASSERT_TRUE(Convert(text, &n)) << r.what;
        EXPECT_EQ(n.counts[1], r.lines) << r.what;
        EXPECT_EQ(n.objects.size(), r.objects) << r.what;
        const std::vector<UiRecordEntry> shown = UiRecord();
        std::vector<std::string> boxes;
        // The record also holds entries of other kinds, such as beeps, so only the message boxes
        // are picked out.
        for (const UiRecordEntry& e : shown)
            if (e.kind == UiRecordEntry::Kind::kMessageBox) boxes.push_back(e.text);
        if (r.told.empty()) {
            EXPECT_TRUE(boxes.empty()) << r.what;
        } else {
            // Exactly one box: the notice must not come twice, nor be missing when the conversion
            // itself succeeds.
            ASSERT_EQ(boxes.size(), 1u) << r.what;
            EXPECT_EQ(boxes[0], r.told + "\n" + Folder() + "/in.dxf") << r.what;
        }
    }
}

// The self-inserting block of ten INSERTs is refused before any of it is
// placed, with its reason.
TEST_F(ReadFileTest, ASelfInsertingBlockPastTheCapIsRefusedAtOnce) {
    std::string self;
    // With ten insertions per level and ten levels this would come to (10^10 - 1) / 9, about 1.1
    // thousand million lines. That has to be found by counting, since placing them would take far
    // too long.
    for (int i = 0; i < 10; ++i) self += "0\nINSERT\n2\nS\n10\n1\n20\n0\n";
    Dxf d;
    d.Block("S", 0, 0, "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n" + self);
    const std::string source = WriteDxf(d.Entities("0\nINSERT\n2\nS\n10\n0\n20\n0\n"));
    ClearUiRecord();
    CDxfPort port;
    EXPECT_EQ(port.ReadFile(source.c_str(), Target().c_str()), 0);
    EXPECT_EQ(port.Reason(), dxfport::kReasonExpansionTooLarge);
    EXPECT_FALSE(FileExists(Target().c_str()));
    const std::vector<UiRecordEntry> shown = UiRecord();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, std::string(dxfport::kReasonExpansionTooLarge) + "\n" + source);
    EXPECT_TRUE(NoTemporariesLeft());
}

// A file of a few hundred bytes whose block inserts itself five times
// expands, ten levels deep, into some 4.9 million figures: the user is
// told the count and the file before any of it is made, and a "no" stops
// the conversion with nothing left behind.
TEST_F(ReadFileTest, ASmallFileThatExpandsFarBeyondItsSizeAsksBeforeItIsExpanded) {
    std::string self;
    for (int i = 0; i < 5; ++i) self += "0\nINSERT\n2\nS\n10\n" + std::to_string(i + 1) + "\n20\n0\n";
    Dxf d;
    d.Block("S", 0, 0, "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n" + self);
    const std::string source = WriteDxf(d.Entities("0\nINSERT\n2\nS\n10\n0\n20\n0\n"));
    // Taken from the file on disk, because the question quotes this size to the user.
    const size_t bytes = static_cast<size_t>(std::filesystem::file_size(source));
    ASSERT_LT(bytes, 1000u);
    WriteTarget("the previous drawing");
    ClearUiRecord();
    // Queues the answer "no" for the question. It must be set before ReadFile, which waits for the
    // answer while it runs.
    PresetMessageBoxAnswers({IDNO});
    CDxfPort port;
    EXPECT_EQ(port.ReadFile(source.c_str(), Target().c_str()), 0);
    // Declining is the user's choice and not an error, so no reason is given although the result
    // is 0.
    EXPECT_TRUE(port.Reason().empty()) << port.Reason();
    EXPECT_TRUE(TargetText() == "the previous drawing");
    EXPECT_TRUE(NoTemporariesLeft());
    const std::vector<UiRecordEntry> shown = UiRecord();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().kind, UiRecordEntry::Kind::kMessageBox);
    EXPECT_EQ(shown.front().type & MB_YESNO, static_cast<UINT>(MB_YESNO));
    // 5 insertions of S at each of nine levels, each with its line, below
    // the first: (5^10 - 1) / 4 lines and insertions, 4,882,811 figures.
    const std::string& asked = shown.front().text;
    // Ten levels hold 1 + 5 + ... + 5^9 = 2,441,406 lines. The insertions below the first are one
    // fewer, 2,441,405, and together they make the number shown.
    EXPECT_NE(asked.find("4882811 個"), std::string::npos) << asked;
    EXPECT_NE(asked.find(std::to_string(bytes) + " バイト"), std::string::npos) << asked;
    EXPECT_NE(asked.find(source), std::string::npos) << asked;
    // The question is the only box; a "no" must not be followed by an error message.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i].kind, UiRecordEntry::Kind::kMessageBox);
    // A file whose expansion a drawing of its size may hold asks nothing.
    Dxf small;
    // This block also inserts itself, but once per level, so it stays at a handful of figures.
    small.Block("S", 0, 0, "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n0\nINSERT\n2\nS\n10\n1\n20\n0\n");
    ClearUiRecord();
    NativeFile n;
    ASSERT_TRUE(Convert(small.Entities("0\nINSERT\n2\nS\n10\n0\n20\n0\n"), &n));
    for (const UiRecordEntry& e : UiRecord()) EXPECT_NE(e.kind, UiRecordEntry::Kind::kMessageBox) << e.text;
}

TEST_F(ReadFileTest, AnMTextOfTwoParagraphsIsTwoTextsInsideABlockOrOut) {
    // The braces and the colour code \C1; are formatting and must disappear, while \P separates
    // the paragraphs. The doubled backslashes are C++ escapes for single ones.
    const std::string mtext = "0\nMTEXT\n8\n0\n10\n0\n20\n0\n40\n2\n1\n{\\C1;Upper}\\PLower\n";
    Dxf d;
    d.Block("M", 0, 0, mtext);
    NativeFile n;
    // The same MTEXT stands in ENTITIES and in the inserted block, so both paths through the
    // reader have to split it alike.
    ASSERT_TRUE(Convert(d.Entities(mtext + "0\nINSERT\n8\n0\n2\nM\n10\n0\n20\n0\n"), &n));
    ASSERT_EQ(n.texts.size(), 2u);
    EXPECT_STREQ(n.texts[0].text, "Upper");
    EXPECT_STREQ(n.texts[1].text, "Lower");
    ASSERT_EQ(n.objects.size(), 1u);
    ASSERT_EQ(n.objects[0].texts.size(), 2u);
    EXPECT_STREQ(n.objects[0].texts[1].text, "Lower");
}

TEST_F(ReadFileTest, APolylineOf200000VerticesIsOneObject) {
    std::string p = "0\nPOLYLINE\n8\n0\n66\n1\n70\n0\n";
    p.reserve(200000 * 40);
    // The vertices run over a grid 500 wide and 400 high: i = 501 gives (1, 1). No two neighbours
    // are equal, so every pair gives a real segment, and 200,000 vertices make 199,999 lines.
    for (int i = 0; i < 200000; ++i) p += "0\nVERTEX\n8\n0\n10\n" + std::to_string(i % 500) + "\n20\n" + std::to_string(i / 500) + "\n";
    p += "0\nSEQEND\n";
    NativeFile n;
    ASSERT_TRUE(Convert(Dxf().Extents(0, 0, 500, 400).Raw(p).Entities(), &n));
    ASSERT_EQ(n.objects.size(), 1u);
    EXPECT_EQ(n.objects[0].lines.size(), 199999u);
}

TEST_F(ReadFileTest, CancelDuringTheEntityLoopLeavesNoFileAndSaysNothing) {
    Dxf d;
    for (int i = 0; i < 200; ++i) d.Line(i, 0, i, 1);
    WriteTarget("the previous drawing");
    // Cancels only in the conversion phase and after some progress, so that work has begun and
    // there is something to clean up. The 200 lines give the loop enough steps to get there.
    SetProgressCancelRule([](const ProgressModel& m) { return m.message == "データを変換中" && m.pos >= 10; });
    ClearUiRecord();
    CDxfPort port;
    const int done = port.ReadFile(WriteDxf(d.Entities()).c_str(), Target().c_str());
    // The rule outlives the call, so it is cleared before the checks; an ASSERT that returned
    // early would otherwise leave it active for later tests.
    SetProgressCancelRule({});
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(port.Reason().empty());
    EXPECT_TRUE(TargetText() == "the previous drawing");
    const std::vector<UiRecordEntry> shown = UiRecord();
    ASSERT_FALSE(shown.empty());
    // A cancel ends with a beep and no message box, and the reason stays empty as well, which sets
    // it apart from a failure.
    EXPECT_EQ(shown.back().kind, UiRecordEntry::Kind::kBeep);
    for (const UiRecordEntry& e : shown) EXPECT_NE(e.kind, UiRecordEntry::Kind::kMessageBox);
    EXPECT_TRUE(NoTemporariesLeft());
}

TEST_F(ReadFileTest, TheProgressWindowShowsEachPhaseInOrder) {
    std::vector<std::string> phases;
    std::string shownName;
    // The rule serves as an observer: it is called with the window's state and answers false, so
    // nothing is cancelled. It holds references to the two locals above and must be cleared before
    // they go out of scope.
    SetProgressCancelRule([&](const ProgressModel& m) {
        // The window reports many times in one phase, so a message is stored only when it differs
        // from the last one.
        if (phases.empty() || phases.back() != m.message) phases.push_back(m.message);
        shownName = m.fileName;
        return false;
    });
    NativeFile n;
    // A name with two dots shows that only the last extension is removed.
    const bool done = Convert(Dxf().Line(0, 0, 1, 1).Entities(), &n, "a.b.dxf");
    SetProgressCancelRule({});
    ASSERT_TRUE(done);
    EXPECT_EQ(shownName, "a.b") << "no folder, no extension";
    const std::vector<std::string> expected = {"HEADERを読み込み中", "TABLESを読み込み中",
                                               "BLOCKSを読み込み中", "ENTITIESを読み込み中 ",
                                               "データを変換中", "データを登録中", "変換終了"};
    // The empty text and the general heading are not phases and are left out before the order is
    // compared.
    std::vector<std::string> seen;
    for (const std::string& p : phases)
        if (!p.empty() && p != "進行状況") seen.push_back(p);
    EXPECT_EQ(seen, expected);
}

TEST_F(ReadFileTest, TheLiveDrawingAndItsTableAreNotTouched) {
    // A drawing of three lines, a circle and an insert made live.
    Dxf live;
    live.Line(0, 0, 1, 1).Line(0, 0, 2, 2).Line(0, 0, 3, 3).Circle(0, 0, 1);
    live.Block("B", 0, 0, "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n").Raw("0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n");
    NativeFile first;
    ASSERT_TRUE(Convert(live.Entities(), &first));
    // This reads the first file into the live drawing, so that the statics below hold something a
    // conversion could disturb.
    ASSERT_TRUE(ReadsBack(first));
    // Copies taken before the second conversion, whose layers and figures differ from the live
    // drawing's. If it used the live table or lists while building its own output, these values
    // would change.
    const TABLE_HEAD before = CZemInfo::_tbl->head;
    const SNG_LST store = CSingleList::data;
    const int32_t placed = CObjectList::No;

    NativeFile n;
    ASSERT_TRUE(Convert(Dxf().Layer("A", 1).Line(0, 0, 1, 1).Text(0, 0, "t").Entities(), &n));
    const TABLE_HEAD after = CZemInfo::_tbl->head;
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&store.pos, &CSingleList::data.pos, sizeof store.pos), 0);
    EXPECT_EQ(CObjectList::No, placed);
}

TEST_F(ReadFileTest, MissingFilesAndASecondConversionAreRefused) {
    CDxfPort port;
    EXPECT_EQ(port.ReadFile((Folder() + "/none.dxf").c_str(), Target().c_str()), 0);
    EXPECT_FALSE(port.Reason().empty());
    EXPECT_FALSE(FileExists(Target().c_str()));
    const std::string dxf = WriteDxf(Dxf().Line(0, 0, 1, 1).Entities());
    {
        // While this object lives, a conversion counts as running and a second one must answer 0
        // without writing. Its scope ends before the next calls, which therefore go through.
        CDxfPort::Conversion running;
        EXPECT_EQ(port.ReadFile(dxf.c_str(), Target().c_str()), 0);
    }
    EXPECT_FALSE(FileExists(Target().c_str()));
    EXPECT_EQ(port.ReadFile(dxf.c_str()), 1) << "the one-path form answers 1";
    // The form with a single path does not write to the fixture's target, so the file must still
    // be absent after it succeeds.
    EXPECT_FALSE(FileExists(Target().c_str()));
    EXPECT_EQ(port.ReadFile(dxf.c_str(), Target().c_str()), 1);
    // The same object was refused earlier, so a later success has to clear the old reason.
    EXPECT_TRUE(port.Reason().empty());
}

// Every counted POLYLINE, DIMENSION and INSERT has its link; the objects
// made stand first, and a link past them takes a zeroed head.
TEST_F(ReadFileTest, ARefusedObjectLeavesItsLinkWithAZeroedHead) {
    Dxf d;
    d.Block("B", 0, 0, "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n");
    // The insertion point is not a number, so no object is made, but the INSERT has already been
    // counted and keeps its link.
    d.Raw("0\nINSERT\n8\n0\n2\nB\n10\nnan\n20\n0\n");
    d.Raw("0\nINSERT\n8\n0\n2\nB\n10\n3\n20\n4\n");
    NativeFile n;
    ASSERT_TRUE(Convert(d.Entities(), &n));
    ASSERT_EQ(n.objects.size(), 1u);
    ASSERT_EQ(n.links.size(), 2u);
    // Links are paired with the objects that were made and not with the order in the file: the
    // first link names the object of the second INSERT, and the refused one's link comes last with
    // number 0.
    EXPECT_EQ(+n.links[0].reg_no, +n.objects[0].head.reg_no);
    EXPECT_EQ(+n.links[1].reg_no, 0);
    EXPECT_EQ(n.links[1].name[0], '\0');
    EXPECT_EQ(+n.links[1].x_scale, 1.0);
    EXPECT_EQ(+n.links[1].colour, -1);
    EXPECT_NE(+n.links[1].obj_no, +n.links[0].obj_no) << "every link has a number of its own";
    EXPECT_TRUE(ReadsBack(n));
}

TEST_F(ReadFileTest, ASelfInsertingBlockEndsAtTheTenthLevel) {
    Dxf d;
    // Each level holds one line and one insertion of itself, moved by 1. Without a limit on depth
    // this would not end; with ten levels followed it gives ten lines in one object.
    d.Block("SELF", 0, 0,
            "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nINSERT\n8\n0\n2\nSELF\n10\n1\n20\n0\n");
    d.Raw("0\nINSERT\n8\n0\n2\nSELF\n10\n0\n20\n0\n");
    NativeFile n;
    ASSERT_TRUE(Convert(d.Entities(), &n));
    ASSERT_EQ(n.objects.size(), 1u);
    EXPECT_EQ(n.objects[0].lines.size(), 10u) << "one line per level followed";
}

TEST_F(ReadFileTest, AnOutputThatCannotBeWrittenIsRefusedAndNamed) {
    // The folder does not exist, so the output cannot be created although the source is sound.
    const std::string target = Folder() + "/no such folder/out.zem";
    CDxfPort port;
    const std::string source = WriteDxf(Dxf().Line(0, 0, 1, 1).Entities());
    EXPECT_EQ(port.ReadFile(source.c_str(), target.c_str()), 0);
    EXPECT_NE(port.Reason().find(target), std::string::npos) << "the message names the file";
    EXPECT_FALSE(FileExists(target.c_str()));
    const std::vector<UiRecordEntry> shown = UiRecord();
    ASSERT_FALSE(shown.empty());
    // The reason already names the target, and the box adds the source on a line of its own, so
    // the user sees both paths.
    EXPECT_EQ(shown.back().text, port.Reason() + "\n" + source) << "and the file that was read";
}

// The spools are private: made and unlinked at once, so no name of them is
// in TEMP even while the conversion runs.
TEST_F(ReadFileTest, TheSpoolsHaveNoNameWhileTheConversionRuns) {
    std::string temp;
    ASSERT_TRUE(HomePath("TEMP\\", &temp));
    int looked = 0;
    int named = 0;
    // Looks into the folder from inside the running conversion, which is the only time a named
    // spool could be seen. It answers false so as not to stop it.
    SetProgressCancelRule([&](const ProgressModel& m) {
        if (m.message != "データを変換中") return false;
        ++looked;
        for (const auto& e : std::filesystem::directory_iterator(temp))
            named += e.path().filename().string().find("_dxf_") != std::string::npos;
        return false;
    });
    NativeFile n;
    const bool done = Convert(Dxf().Line(0, 0, 1, 1).Text(0, 0, "t").Entities(), &n);
    SetProgressCancelRule({});
    ASSERT_TRUE(done);
    // Without this the test would also pass if the rule had not been called during the conversion
    // phase.
    EXPECT_GT(looked, 0);
    EXPECT_EQ(named, 0);
    EXPECT_EQ(n.counts, (std::vector<int32_t>{0, 1, 0, 0, 1}));
}

// The parts-library manager and the mail program read without a frame.
TEST_F(ReadFileTest, ReadsWithNoMainFrame) {
    // States the precondition: if a frame window existed, the test would show nothing about
    // reading without one.
    ASSERT_EQ(CPeerLink::Fwnd, nullptr);
    NativeFile n;
    ASSERT_TRUE(Convert(Dxf().Circle(0, 0, 1).Entities(), &n));
    EXPECT_EQ(n.counts[2], 1);
}

}  // namespace

namespace {

// A block of texts fanned out is stopped by the bytes it holds, long before
// the figure cap: each level places ten copies of the one below.
TEST(DxfExpansionBytesTest, AFannedOutBlockOfTextsIsStoppedByItsBytes) {
    // B0 holds ten texts and B1 to B4 each insert the block below ten times, so one insertion of
    // B4 gives 10 x 10^4 = 100,000 texts.
    std::string blocks = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB0\n10\n0\n20\n0\n";
    for (int i = 0; i < 10; ++i) blocks += "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\nT\n";
    blocks += "0\nENDBLK\n";
    for (int level = 1; level <= 4; ++level) {
        blocks += "0\nBLOCK\n2\nB" + std::to_string(level) + "\n10\n0\n20\n0\n";
        for (int i = 0; i < 10; ++i) blocks += "0\nINSERT\n2\nB" + std::to_string(level - 1) + "\n10\n1\n20\n0\n";
        blocks += "0\nENDBLK\n";
    }
    blocks += "0\nENDSEC\n";
    const std::string entities = "0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB4\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
    const std::string text = blocks + entities;
    const dxflines::SectionIndex index = dxflines::IndexSections(text);
    const dxflines::Section* b = index.Find("BLOCKS");
    const dxflines::Section* e = index.Find("ENTITIES");
    ASSERT_TRUE(b && e);
    // This is a view into text and copies nothing, so text must stay alive and unchanged for as
    // long as the expander uses it.
    const std::string_view blockText = std::string_view(text).substr(b->nameLine, b->end - b->nameLine);
    const std::vector<dxflines::BlockEntry> table = dxflines::IndexBlocks(text, *b);
    dxflines::EntityReader reader(text, *e);
    dxflines::Entity insert;
    // The only entity in the section is the INSERT of B4, so the first one read is the one to
    // expand.
    ASSERT_TRUE(reader.Next(&insert));
    // 100,000 texts of 521 bytes: under the figure cap, over 10 MB.
    const size_t byteCaps[] = {size_t{10} << 20, dxfport::kDxfExpansionBytes};
    const dxfport::DxfInsertStatus expected[] = {dxfport::DxfInsertStatus::kTooLarge,
                                                 dxfport::DxfInsertStatus::kDone};
    for (int k = 0; k < 2; ++k) {
        // A new expander for each cap, so nothing counted in the first run carries over. The
        // figure cap is the same in both, which leaves the byte cap as the only difference.
        dxfport::DxfInsertExpander expander(blockText, table, dxfport::DxfReadContext{}, {},
                                            dxfport::kDxfExpansionCap, byteCaps[k]);
        dxfport::DxfInsertObject object;
        EXPECT_EQ(expander.Expand(text, insert, &object), expected[k]) << byteCaps[k];
        // A refused expansion must hand back no texts at all, not the part that fitted under the
        // cap.
        EXPECT_EQ(object.texts.size(), k == 0 ? 0u : 100000u);
    }
}

}  // namespace
