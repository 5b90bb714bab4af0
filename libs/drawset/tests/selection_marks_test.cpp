// Selection marks of the work buffer's figures and composite objects, on
// the recording surface: mode 1 paints each figure in the selection colour,
// mode 2 in its own colour again.
#include "buffer_fixture.h"

namespace drawset_buffer_test {
namespace {

COLORREF Selection() { return CDraw::style.SelectionColour(); }

std::vector<Kind> KindsOf(const std::vector<Primitive>& log) {
    std::vector<Kind> out;
    for (const Primitive& p : log) out.push_back(p.kind);
    return out;
}

// A primitive that starts at the display copy of a base point.
void ExpectStartsAt(const Primitive& p, double x, double y) {
    ASSERT_FALSE(p.points.empty());
    const POINT at = BufferTest::Shown(x, y);
    EXPECT_EQ(p.points.front().x, at.x);
    EXPECT_EQ(p.points.front().y, at.y);
}

TEST_F(BufferTest, AnEmptyBufferMarksNothing) {
    EXPECT_EQ(buffer.PrtSelectedData1(1), 1);
    EXPECT_EQ(buffer.PrtSelectedData2(2), 1);
    EXPECT_TRUE(surface.Log().empty());
}

// Texts first, then points, lines, circles and ellipses, then the composite
// objects; both blocks; every mark in the mode given.
TEST_F(BufferTest, TextsThenFiguresThenCompositeObjectsInTheModeGiven) {
    Put<LINE>({MakeLine(0, 0, 10, 0)}, {MakeLine(0, 50, 10, 50)});
    Put<S_WORD>({MakeWord("A", 0, 10)}, {MakeWord("A", 0, 60)});
    Put<CIRL>({MakeCircle(30, 30, 4)});
    Put<PTDT>({MakePoint(20, 20)});
    Put<DAEN>({MakeEllipse(40, 40, 6, 3, kBlue)});
    SizeObjects({{kObjSign, 1}});
    SIGN sign{};
    sign.counts.line_count = 1;
    sign.lines[0] = MakeLine(70, 0, 80, 0, kBlue);
    SIGN moved = sign;
    moved.lines[0] = MakeLine(70, 50, 80, 50, kBlue);
    PutObjects<SIGN>(kObjSign, {sign}, {moved});

    const std::vector<Kind> order = {Kind::Text, Kind::Ellipse, Kind::Polyline, Kind::Ellipse, Kind::Ellipse,
                                     Kind::Polyline};
    for (int mode : {1, 2}) {
        for (int block = 1; block <= 2; ++block) {
            SCOPED_TRACE(mode * 10 + block);
            surface.Clear();
            CClientDC dc(kBufferWindow);
            EXPECT_EQ(block == 1 ? buffer.PrtSelectedData1(&dc, mode) : buffer.PrtSelectedData2(&dc, mode), 1);
            const std::vector<Primitive>& log = surface.Log();
            ASSERT_EQ(KindsOf(log), order);
            if (mode == 1) {
                for (const Primitive& p : log) EXPECT_EQ(p.colour, Selection());
            } else {
                EXPECT_EQ(log[0].colour, kRed);   // the text in its own colour
                EXPECT_EQ(log[4].colour, kBlue);  // the ellipse
                EXPECT_EQ(log[5].colour, kBlue);  // the sign's line
            }
            const double y = block == 1 ? 0 : 50;
            ExpectStartsAt(log[2], 0, y);
            ExpectStartsAt(log[5], 70, y);
        }
    }
}

// A hatching that is not filled shows its pattern figures only; a filled
// one the edges of its polygon, back to its first point, after every
// hatching that is not filled.
TEST_F(BufferTest, HatchingsByTheirPatternOrByTheEdgesOfTheirPolygon) {
    std::vector<PTDT> corners = {MakePoint(0, 0), MakePoint(20, 0), MakePoint(20, 10)};
    std::vector<LINE> pattern = {MakeLine(50, 0, 60, 0)};
    std::vector<LINE> boundary = {MakeLine(40, -5, 70, -5)};
    HATCH filled{};
    filled.head.pattern = kHatchSolidFill;
    filled.point_count = 3;
    filled.points = corners.data();
    HATCH lined{};
    lined.head.pattern = 1;
    lined.line_count = 1;
    lined.lines = pattern.data();
    lined.boundary_line_count = 1;
    lined.boundary_lines = boundary.data();
    SizeObjects({{kObjHatch, 2}});
    PutObjects<HATCH>(kObjHatch, {filled, lined});

    EXPECT_EQ(buffer.PrtSelectedData1(1), 1);
    const std::vector<Primitive>& log = surface.Log();
    ASSERT_EQ(KindsOf(log), std::vector<Kind>(4, Kind::Polyline));
    ExpectStartsAt(log[0], 50, 0);  // the pattern line, not the boundary
    ExpectStartsAt(log[1], 0, 0);
    ExpectStartsAt(log[2], 20, 0);
    ExpectStartsAt(log[3], 20, 10);
    ASSERT_EQ(log[3].points.size(), 2u);
    EXPECT_EQ(log[3].points[1].x, Shown(0, 0).x);
    EXPECT_EQ(log[3].points[1].y, Shown(0, 0).y);
}

// Inside a placed block a hatching is marked whole, filled or not, so a
// filled one shows its points, not the edges of its polygon.
TEST_F(BufferTest, AHatchingInsideABlockIsMarkedWhole) {
    std::vector<PTDT> corners = {MakePoint(0, 0), MakePoint(20, 0), MakePoint(20, 10)};
    std::vector<HATCH> hatchings(1);
    hatchings[0].head.pattern = kHatchSolidFill;
    hatchings[0].point_count = 3;
    hatchings[0].points = corners.data();
    OBJECT block{};
    block.counts.hatch_count = 1;
    block.hatchings = hatchings.data();
    SizeObjects({{kObjObject, 1}});
    PutObjects<OBJECT>(kObjObject, {block});

    EXPECT_EQ(buffer.PrtSelectedData1(1), 1);
    const std::vector<Primitive>& log = surface.Log();
    ASSERT_EQ(log.size(), 3u);
    for (const Primitive& p : log) {
        EXPECT_NE(p.kind, Kind::Polyline);
        EXPECT_EQ(p.colour, Selection());
    }
}

// A bitmap is marked by the four lines around it, never by its image; a
// fitting's lines on a negative layer carry the background colour.
TEST_F(BufferTest, BitmapsByTheirOutlineAndHiddenFittingLinesInTheBackground) {
    BMPDATA image{};
    image.corners[0] = {0, 20};
    image.corners[1] = {30, 20};
    image.corners[2] = {30, 0};
    image.corners[3] = {0, 0};
    image.info_header.biWidth = 2;
    image.info_header.biHeight = 2;
    image.info_header.biBitCount = 24;
    ARCOBJ fitting{};
    fitting.counts.line_count = 2;
    fitting.lines[0] = MakeLine(50, 0, 60, 0, kBlue);
    fitting.lines[1] = MakeLine(50, 5, 60, 5, kBlue);
    fitting.lines[1].header.layer = -1;
    SizeObjects({{kObjBitmap, 1}, {kObjArcObj, 1}});
    PutObjects<BMPDATA>(kObjBitmap, {image});
    PutObjects<ARCOBJ>(kObjArcObj, {fitting});

    EXPECT_EQ(buffer.PrtSelectedData1(2), 1);
    const std::vector<Primitive>& log = surface.Log();
    // The fitting comes before the bitmap in the painting order.
    ASSERT_EQ(KindsOf(log), std::vector<Kind>(6, Kind::Polyline));
    EXPECT_EQ(log[0].colour, kBlue);
    EXPECT_EQ(log[1].colour, kWhite);
    ExpectStartsAt(log[2], 0, 20);
    ExpectStartsAt(log[3], 30, 20);
    ExpectStartsAt(log[4], 30, 0);
    ExpectStartsAt(log[5], 0, 0);
}

}  // namespace
}  // namespace drawset_buffer_test
