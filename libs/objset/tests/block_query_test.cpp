// The group and layer of placed objects, and the filled arrowheads of
// placed labels and balloons on the drawing window.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "block_fixture.h"
#include "draw/draw.h"
#include "listcommon/window_surface.h"

namespace blocks_test {
namespace {

constexpr HWND kWindow = 6302;

template <typename Header>
void Mark(Header* h, int16_t group, int16_t layer) {
    h->group = group;
    h->layer = layer;
}

TEST_F(BlockTest, TheGroupAndLayerOfAPlacedObjectAreThoseOfItsFirstFigure) {
    // The figure that answers is in group 2, layer 7; every later one in
    // group 1, layer 3.
    struct Case {
        const char* name;
        void (*fill)(Block*);
        int group;
        int layer;
    } const cases[] = {
        {"point",
         [](Block* b) {
             b->points = {Point(0, 0)};
             b->lines = {Line(0, 0, 1, 1)};
             Mark(&b->points[0].header, 2, 7);
             Mark(&b->lines[0].header, 1, 3);
         },
         2, 7},
        {"line",
         [](Block* b) {
             b->lines = {Line(0, 0, 1, 1)};
             b->circles = {Circle(0, 0, 1)};
             Mark(&b->lines[0].header, 2, 7);
             Mark(&b->circles[0].header, 1, 3);
         },
         2, 7},
        {"ellipse",
         [](Block* b) {
             b->ellipses = {Ellipse(0, 0, 2, 1)};
             b->texts = {Word(0, 0, 1, 1)};
             Mark(&b->ellipses[0].header, 2, 7);
             Mark(&b->texts[0].header, 1, 3);
         },
         2, 7},
        {"text, by its text header",
         [](Block* b) {
             b->texts = {Word(0, 0, 1, 1)};
             b->AddSpline({{0, 0}, {1, 1}});
             Mark(&b->texts[0].header, 2, 7);
             Mark(&b->splines[0].header, 1, 3);
         },
         2, 7},
        {"label, by its own header",
         [](Block* b) {
             LABEL& l = b->AddLabel({{0, 0}, {1, 1}}, Word(1, 1, 1, 1));
             Mark(&l.header, 2, 7);
             Mark(&l.text.header, 1, 3);
         },
         2, 7},
        {"dimension, by its first text",
         [](Block* b) {
             MEASURE m{};
             m.point_count = 1;
             m.points[0] = Point(0, 0);
             m.line_count = 1;
             m.lines[0] = Line(0, 0, 1, 0);
             Mark(&m.points[0].header, 1, 3);
             Mark(&m.texts[0].header, 2, 7);
             b->measures.push_back(m);
             b->AddHatching({}, {}, {Point(0, 0)}, {});
         },
         2, 7},
        {"only a hatching", [](Block* b) { b->AddHatching({Line(0, 0, 1, 0)}, {}, {Point(0, 0)}, {}); },
         CObjectList::kNotFound, CObjectList::kNotFound},
        {"nothing", [](Block*) {}, CObjectList::kNotFound, CObjectList::kNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block b;
        c.fill(&b);
        OBJECT o = b.Object();
        ASSERT_EQ(list.AddMaster(&o), 1);
        Link l(o.head);
        ASSERT_EQ(list.AddObject(&l.link), 1);
        const long i = CObjectList::No - 1;
        EXPECT_EQ(list.GetGroup(i), c.group);
        EXPECT_EQ(list.GetLayer(i), c.layer);
    }
    for (long i : {-1L, static_cast<long>(CObjectList::No)}) {
        EXPECT_EQ(list.GetGroup(i), CObjectList::kNotFound);
        EXPECT_EQ(list.GetLayer(i), CObjectList::kNotFound);
    }
    // A placement in group 3 and layer 9 is what the figures then carry.
    Block b = Square("S", 0, 0);
    OBJECT o = b.Object();
    ASSERT_EQ(list.AddMaster(&o), 1);
    Link l(o.head);
    l.link.head.group = 3;
    l.link.head.layer = 9;
    ASSERT_EQ(list.AddObject(&l.link), 1);
    EXPECT_EQ(list.GetGroup(CObjectList::No - 1), 3);
    EXPECT_EQ(list.GetLayer(CObjectList::No - 1), 9);
}

// ---------------------------------------------------------------- arrowheads

constexpr int32_t kLineColour = 0x0000C0;
constexpr int32_t kPointColour = 0x00C000;

// A triangle of three lines, (0,0)-(10,0), (10,0)-(5,8), (5,8)-(0,0), a
// second circle, and a dot at (5,5); each count as given.
ARROW Arrow(uint8_t kind, int points = 1, int lines = 3, int circles = 2) {
    ARROW a{};
    a.kind1 = kind;
    a.point_count = points;
    a.line_count = lines;
    a.circle_count = circles;
    a.lines[0] = Line(0, 0, 10, 0);
    a.lines[1] = Line(10, 0, 5, 8);
    a.lines[2] = Line(5, 8, 0, 0);
    for (LINE& l : a.lines) l.header.colour = kLineColour;
    a.circles[0] = Circle(5, 5, 1);
    a.circles[1] = Circle(5, 5, 2);
    a.circles[1].header.colour = static_cast<int32_t>(CDraw::BkColor);
    a.points[0] = Point(5, 5, 2);
    a.points[0].header.colour = kPointColour;
    return a;
}

// Where a drawing point shows on the window.
POINT Shown(double x, double y) {
    CZemInfo zem;
    PTDT p = Point(x, y);
    PTDT out{};
    zem.BasToDspPoint(&p, &out);
    return {static_cast<LONG>(std::lround(out.x)), static_cast<LONG>(std::lround(out.y))};
}

bool Near(POINT a, POINT b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

class ArrowTest : public listcommon::testing::WindowDrawingTest<BlockTest, kWindow> {
protected:
    const std::vector<CRecordingSurface::Primitive>& Log() const { return surface.Log(); }
};

TEST_F(ArrowTest, EachKindFillsItsShapeAndBlankedKindsDrawTheirOutlineAgain) {
    using Kind = CRecordingSurface::Kind;
    struct Case {
        uint8_t kind;
        size_t corners;  // of the filled polygon; 0 for a dot
        COLORREF fill;
        size_t outline;  // primitives after the fill: three lines and the second circle
    } const cases[] = {
        {6, 3, kLineColour, 0}, {5, 4, kLineColour, 0}, {7, 0, kLineColour, 0},
        {1, 3, CDraw::BkColor, 4}, {2, 4, CDraw::BkColor, 4}, {3, 0, CDraw::BkColor, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(+c.kind);
        surface.Clear();
        const ARROW a = Arrow(c.kind);
        ASSERT_EQ(list.PrtFilledArrow(&a), 1);
        ASSERT_FALSE(Log().empty());
        const auto& fill = Log().front();
        EXPECT_TRUE(fill.filled);
        EXPECT_EQ(fill.fill, c.fill);
        if (c.corners > 0) {
            ASSERT_EQ(fill.kind, Kind::Polygon);
            ASSERT_EQ(fill.points.size(), c.corners);
            EXPECT_TRUE(Near(fill.points[0], Shown(0, 0)));
            EXPECT_TRUE(Near(fill.points[1], Shown(10, 0)));
            EXPECT_TRUE(Near(fill.points[2], Shown(5, 8))) << "the third line's start";
            if (c.corners == 4) {
                EXPECT_TRUE(Near(fill.points[3], Shown(0, 0))) << "and its end";
            }
        } else {
            EXPECT_NE(fill.kind, Kind::Polygon) << "a dot";
        }
        ASSERT_GT(Log().size(), c.outline);
        const size_t fills = Log().size() - c.outline;
        EXPECT_EQ(fills, 1u) << "one polygon, or one dot";
        for (size_t k = fills; k < Log().size(); ++k) {
            EXPECT_NE(Log()[k].colour, CDraw::BkColor) << "the outline shows in AgColor, not the background";
            EXPECT_FALSE(Log()[k].filled);
        }
    }
}

TEST_F(ArrowTest, ColoursAndTheThirdCornerFollowTheArrowsFigures) {
    // Filled in the background colour's place: AgColor, and no outline.
    ARROW blank = Arrow(5);
    blank.lines[0].header.colour = static_cast<int32_t>(CDraw::BkColor);
    ASSERT_EQ(list.PrtFilledArrow(&blank), 1);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].fill, CDraw::AgColor);

    // A dot of its own, without lines, takes its point's colour.
    surface.Clear();
    const ARROW dot = Arrow(7, 1, 0, 0);
    ASSERT_EQ(list.PrtFilledArrow(&dot), 1);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log()[0].fill, static_cast<COLORREF>(kPointColour));

    // The second line ends away from line 0's ends, the third starts away
    // from them and ends on one: the third line's start is the corner.
    surface.Clear();
    ARROW turned = Arrow(1);
    turned.lines[1] = Line(10, 0, 6, 6);
    turned.lines[2] = Line(4, 7, 0, 0);
    ASSERT_EQ(list.PrtFilledArrow(&turned), 1);
    ASSERT_FALSE(Log().empty());
    ASSERT_EQ(Log()[0].points.size(), 3u);
    EXPECT_TRUE(Near(Log()[0].points[2], Shown(4, 7)));
}

TEST_F(ArrowTest, KindsWithoutAFillAndCountsThatDoNotCoverTheShapeDrawNothing) {
    struct Case {
        const char* name;
        ARROW arrow;
    } const cases[] = {
        {"kind 0", Arrow(0)},
        {"kind 4", Arrow(4)},
        {"kind 8", Arrow(8)},
        {"triangle of two lines", Arrow(6, 1, 2)},
        {"quadrilateral of two lines", Arrow(2, 1, 2)},
        {"dot without a point", Arrow(7, 0)},
        {"negative lines", Arrow(3, 1, -1)},
        {"eleven lines", Arrow(6, 1, 11)},
        {"eleven circles", Arrow(1, 1, 3, 11)},
        {"negative points", Arrow(5, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface.Clear();
        EXPECT_EQ(list.PrtFilledArrow(&c.arrow), 0);
        EXPECT_TRUE(Log().empty());
    }
    EXPECT_EQ(list.PrtFilledArrow(nullptr), 0);
}

TEST_F(ArrowTest, APlacedLabelsArrowheadIsFilledWhereTheLabelWasPlaced) {
    Block b;
    b.head = Head("L", 0, 0);
    LABEL& label = b.AddLabel({{0, 0}, {10, 10}}, Word(10, 10, 2, 1));
    label.arrow = Arrow(6, 0, 3, 0);
    OBJECT o = b.Object();
    ASSERT_EQ(list.AddMaster(&o), 1);
    Link l(o.head);
    l.link.head.point = {100, 50};
    l.link.head.colour = 0x123456;
    ASSERT_EQ(list.AddObject(&l.link), 1);
    ASSERT_EQ(list.PrtFilledArrow(&Placed(0).labels[0].arrow), 1);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].fill, 0x123456u) << "the placement's colour";
    EXPECT_TRUE(Near(Log()[0].points[0], Shown(100, 50)));
    EXPECT_TRUE(Near(Log()[0].points[2], Shown(105, 58)));
}

}  // namespace
}  // namespace blocks_test
