// Painting the work buffer's single figures and a block's bounding
// rectangle, on the recording surface.
#include <utility>

#include "buffer_fixture.h"
#include "singleset/paged_section.h"

namespace drawset_buffer_test {
namespace {

using Drawn = std::pair<Kind, COLORREF>;

std::vector<Drawn> KindsAndColours(const std::vector<Primitive>& log) {
    std::vector<Drawn> out;
    for (const Primitive& p : log) out.emplace_back(p.kind, p.colour);
    return out;
}

// One figure of every kind; the point and the line have the background
// colour. Block 2 holds the same figures 100 mm to the right.
class BlockPaintTest : public BufferTest {
protected:
    void PutOneOfEach() {
        Put<S_WORD>({MakeWord("AB", 10, 10)}, {MakeWord("AB", 110, 10)});
        Put<PTDT>({MakePoint(20, 20, kPointDot, kWhite)}, {MakePoint(120, 20, kPointDot, kWhite)});
        Put<LINE>({MakeLine(0, 0, 30, 30, kWhite)}, {MakeLine(100, 0, 130, 30, kWhite)});
        Put<CIRL>({MakeCircle(50, 50, 5)}, {MakeCircle(150, 50, 5)});
        Put<DAEN>({MakeEllipse(70, 70, 6, 3, kBlue)}, {MakeEllipse(170, 70, 6, 3, kBlue)});
    }
};

TEST_F(BlockPaintTest, TextsPointsLinesCirclesEllipsesInOrderUnderTheColourRule) {
    PutOneOfEach();
    struct Case {
        unsigned long argument;
        COLORREF text, point, line, circle, ellipse;
    };
    const Case cases[] = {
        // Own colours; the background colour shows in the accent colour.
        {static_cast<unsigned long>(-1), kRed, kBlack, kBlack, kRed, kBlue},
        // The background colour erases everything, accent-coloured figures too.
        {kWhite, kWhite, kWhite, kWhite, kWhite, kWhite},
        {kBlue, kBlue, kBlue, kBlue, kBlue, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        for (int block = 1; block <= 2; ++block) {
            surface.Clear();
            CClientDC dc(kBufferWindow);
            EXPECT_EQ(block == 1 ? buffer.PrtWrkList1(&dc, c.argument) : buffer.PrtWrkList2(&dc, c.argument), 1);
            // The frame of the text and the circle under the point are
            // painted in the background colour whatever the argument.
            const std::vector<Drawn> expected = {
                {Kind::Polyline, kWhite}, {Kind::Polyline, kWhite}, {Kind::Polyline, kWhite},
                {Kind::Polyline, kWhite}, {Kind::Text, c.text},      {Kind::Text, c.text},
                {Kind::Ellipse, kWhite},  {Kind::Ellipse, c.point},  {Kind::Polyline, c.line},
                {Kind::Ellipse, c.circle}, {Kind::Ellipse, c.ellipse}};
            EXPECT_EQ(KindsAndColours(surface.Log()), expected);
            // Block 2 paints the twins.
            const double dx = block == 1 ? 0 : 100;
            const POINT a = Shown(dx, 0);
            const POINT b = Shown(dx + 30, 30);
            ASSERT_EQ(surface.Log()[8].points.size(), 2u);
            EXPECT_EQ(surface.Log()[8].points[0].x, a.x);
            EXPECT_EQ(surface.Log()[8].points[0].y, a.y);
            EXPECT_EQ(surface.Log()[8].points[1].x, b.x);
            EXPECT_EQ(surface.Log()[8].points[1].y, b.y);
        }
    }
}

TEST_F(BufferTest, EveryPageOfABlockIsPaintedOnTheViewWindow) {
    std::vector<LINE> one;
    std::vector<LINE> two;
    for (int k = 0; k < 250; ++k) {  // three pages, the last one spilled
        one.push_back(MakeLine(0, k, 10, k));
        two.push_back(MakeLine(50, k, 60, k));
    }
    Put<LINE>(one, two);
    for (int block = 1; block <= 2; ++block) {
        surface.Clear();
        EXPECT_EQ(block == 1 ? buffer.PrtWrkList1(static_cast<unsigned long>(-1))
                             : buffer.PrtWrkList2(static_cast<unsigned long>(-1)),
                  1);
        const std::vector<Primitive>& log = surface.Log();
        ASSERT_EQ(log.size(), one.size());
        for (size_t k = 0; k < log.size(); ++k) {
            const POINT start = Shown(block == 1 ? 0 : 50, static_cast<double>(k));
            ASSERT_EQ(log[k].points[0].x, start.x) << k;
            ASSERT_EQ(log[k].points[0].y, start.y) << k;
        }
    }
}

// A kind whose first page cannot be brought in (its spill file is gone) is
// not painted: the page buffer still holds the last page built, which is
// not what the kind's first records are.
TEST_F(BufferTest, AKindWhosePagesCannotBeLoadedIsNotPainted) {
    std::vector<LINE> lines;
    for (int k = 0; k < 250; ++k) lines.push_back(MakeLine(0, k, 10, k));
    Put<LINE>(lines);
    Put<CIRL>({MakeCircle(0, 0, 5)});
    std::string spill;
    ASSERT_TRUE(pagedsection::SpillPath(CWorkList::Name, "line", &spill));
    ASSERT_TRUE(std::filesystem::remove(spill));
    EXPECT_EQ(buffer.PrtWrkList1(static_cast<unsigned long>(-1)), 1);
    ASSERT_EQ(surface.Log().size(), 1u);
    EXPECT_EQ(surface.Log()[0].kind, Kind::Ellipse);
}

TEST_F(BufferTest, FiguresOfAGroupTheTableDoesNotHoldAreLeftOut) {
    LINE stray = MakeLine(0, 0, 10, 10);
    stray.header.group = 99;
    Put<LINE>({MakeLine(0, 0, 10, 0), stray, MakeLine(0, 5, 10, 5)});
    EXPECT_EQ(buffer.PrtWrkList1(static_cast<unsigned long>(-1)), 1);
    ASSERT_EQ(surface.Log().size(), 2u);
    EXPECT_EQ(surface.Log()[1].points[0].y, Shown(0, 5).y);
}

// ---------------------------------------------------------------- bounding rectangle

TEST_F(BufferTest, AnEmptyBlockPaintsNothing) {
    CClientDC dc(kBufferWindow);
    EXPECT_EQ(buffer.PrtWrkList1(&dc, static_cast<unsigned long>(-1)), 1);
    EXPECT_EQ(buffer.PrtWrkList2(&dc, kWhite), 1);
    EXPECT_EQ(buffer.PrtRectWrkList1(&dc, 4), 0);
    EXPECT_EQ(buffer.PrtRectWrkList2(&dc, 2), 0);
    EXPECT_EQ(buffer.PrtRectWrkList1(4), 1);
    EXPECT_TRUE(surface.Log().empty());
}

TEST_F(BufferTest, ALoneAxisParallelLineGetsNoRectangle) {
    const double pi = std::acos(-1.0);
    for (double angle : {0.0, pi, pi / 2, -pi / 2}) {
        SCOPED_TRACE(angle);
        LINE l = MakeLine(10, 10, 10 + 20 * std::cos(angle), 10 + 20 * std::sin(angle));
        l.angle = angle;
        Put<LINE>({l});
        surface.Clear();
        CClientDC dc(kBufferWindow);
        EXPECT_EQ(buffer.PrtRectWrkList1(&dc, 4), 0);
        EXPECT_EQ(buffer.PrtRectWrkList2(&dc, 4), 0);
        EXPECT_TRUE(surface.Log().empty());
    }
}

// The six lines of the rectangle: sides, then diagonals, each the
// selection mark; mode 2 paints each again in the background colour.
TEST_F(BufferTest, ASlantedLineGetsItsSidesAndDiagonalsInItsGroup) {
    CZemInfo::_tbl->group[1].origin_x = 40;  // the rectangle must be shown in the line's group
    LINE l = MakeLine(10, 10, 30, 20);
    l.header.group = 1;
    Put<LINE>({l});
    const POINT lo = Shown(10, 10, 1);
    const POINT hi = Shown(30, 20, 1);
    const POINT corners[6][2] = {{{lo.x, lo.y}, {hi.x, lo.y}}, {{hi.x, lo.y}, {hi.x, hi.y}},
                                 {{hi.x, hi.y}, {lo.x, hi.y}}, {{lo.x, hi.y}, {lo.x, lo.y}},
                                 {{lo.x, lo.y}, {hi.x, hi.y}}, {{hi.x, lo.y}, {lo.x, hi.y}}};
    for (int mode : {4, 2}) {
        SCOPED_TRACE(mode);
        surface.Clear();
        CClientDC dc(kBufferWindow);
        EXPECT_EQ(buffer.PrtRectWrkList1(&dc, mode), 1);
        const std::vector<Primitive>& log = surface.Log();
        const size_t each = mode == 2 ? 2 : 1;
        ASSERT_EQ(log.size(), 6 * each);
        for (size_t k = 0; k < 6; ++k) {
            const Primitive& mark = log[k * each];
            ASSERT_EQ(mark.kind, Kind::Polyline);
            EXPECT_EQ(mark.points.front().x, corners[k][0].x) << k;
            EXPECT_EQ(mark.points.front().y, corners[k][0].y) << k;
            if (mode == 2) {
                EXPECT_EQ(log[k * 2 + 1].colour, kWhite);
                EXPECT_EQ(log[k * 2 + 1].points.front().x, corners[k][0].x);
            } else {
                EXPECT_NE(mark.colour, kWhite);
            }
        }
    }
}

TEST_F(BufferTest, ALineWithAMultiLineTextCountsTwoAndGetsItsRectangle) {
    Put<LINE>({MakeLine(10, 10, 40, 10)});
    SizeObjects({{kObjMtext, 1}});
    MTEXT text{};
    text.head.c1 = {0, 30};
    text.head.c2 = {20, 30};
    text.head.c3 = {20, 25};
    text.head.c4 = {0, 25};
    PutObjects<MTEXT>(kObjMtext, {text});
    CClientDC dc(kBufferWindow);
    EXPECT_EQ(buffer.PrtRectWrkList1(&dc, 4), 1);
    ASSERT_EQ(surface.Log().size(), 6u);
    const POINT lo = Shown(0, 10);
    EXPECT_EQ(surface.Log()[0].points.front().x, lo.x);
    EXPECT_EQ(surface.Log()[0].points.front().y, lo.y);
}

}  // namespace
}  // namespace drawset_buffer_test
