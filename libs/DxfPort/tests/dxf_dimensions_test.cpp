// DXF dimensions: reading a DIMENSION's groups and an arrowhead SOLID, the
// displacement search for each dimension type, and placing the figures.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../src/dxf_dimensions.h"

namespace dxfport {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Figure records are packed: their fields go to the matchers as copies.
template <typename T>
T V(T value) {
    // Google Test's comparison macros take their arguments by const reference, and a reference
    // cannot bind to a packed field, so every figure field checked below passes through here by
    // value first.
    return value;
}

// An entity of the pairs given, as EntityReader hands it over.
struct EntityText {
    std::string text;
    // Holds offsets into text rather than pointers, so begin, body and end still fit after the
    // struct is copied, provided the same text travels with it.
    dxflines::Entity entity;
};

// The elements of pairs alternate between a code and its value, one line each. body is taken
// before they are appended, so it is the offset of the first code: for "DIMENSION" the text opens
// with "0\nDIMENSION\n" and body is 12. An odd number of elements leaves a last code without a
// value, which the truncation test relies on.
EntityText Make(const char* name, const std::vector<std::string>& pairs) {
    EntityText e;
    e.text = std::string("0\n") + name + "\n";
    e.entity.name = name;
    e.entity.begin = 0;
    e.entity.body = e.text.size();
    for (const std::string& l : pairs) e.text += l + "\n";
    e.entity.end = e.text.size();
    return e;
}

LINE Line(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

// An arc whose end angle is half a turn, with every field not set here zero. The displacement
// search is tested through the centre and the radius.
CIRL Arc(double x, double y, double r) {
    CIRL c{};
    c.x = x;
    c.y = y;
    c.radius = r;
    c.end = kPi;
    return c;
}

// c1 and c3 are opposite corners, so their midpoint is the centre of the box; the tests on moving
// and turning text depend on that. The angle stays 0, which makes the text horizontal.
S_WORD Word(double x, double y, double w, double h) {
    S_WORD t{};
    t.c1 = {x, y};
    t.c2 = {x + w, y};
    t.c3 = {x + w, y + h};
    t.c4 = {x, y + h};
    t.height = h;
    return t;
}

// A horizontal dimension from (0,0) to (100,0) with its dimension line at
// y = 20, whose block was drawn (500, 300) away from where it belongs: two
// arrowheads with their tips at the dimension line's ends.
DxfDimensionFigures OffsetBlock() {
    DxfDimensionFigures b;
    const double ox = 500, oy = 300;
    // back is the signed way from the tip to the base: 3 for the tip at 0 and -3 for the tip at
    // 100, so both arrowheads lie inside the dimension line. Each arrowhead adds three edges in a
    // fixed order, two from the tip and then the base, and tests that index the finished lines
    // count on that order.
    auto arrow = [&](double tipx, double back) {
        const double tx = tipx + ox, ty = 20 + oy;
        b.arrows.push_back(Line(tx, ty, tx + back, ty + 1));
        b.arrows.push_back(Line(tx, ty, tx + back, ty - 1));
        b.arrows.push_back(Line(tx + back, ty + 1, tx + back, ty - 1));
    };
    arrow(0, 3);
    arrow(100, -3);
    b.lines.push_back(Line(ox, 20 + oy, 100 + ox, 20 + oy));  // dimension line
    return b;
}

// Together with OffsetBlock this gives the displacement (-500, -300): the second arrowhead's tip
// at (600, 320) has to land on p10 at (100, 20). The first tip at (500, 320) would give (-400,
// -300) instead, so the expected rows also tell which of the two tips is taken.
DxfDimensionEntity Linear(int type, bool hasType = true) {
    DxfDimensionEntity e;
    e.p13 = {0, 0};
    e.p14 = {100, 0};
    e.p10 = {100, 20};
    e.type = type;
    e.hasType = hasType;
    return e;
}

// The arc looked for has its centre at p15 and passes through p10, so the distance between the two
// points is the radius the search compares.
DxfDimensionEntity Angular3(DPT p15, DPT p10) {
    DxfDimensionEntity e;
    e.p15 = p15;
    e.p10 = p10;
    e.type = 5;
    e.hasType = true;
    return e;
}

// One row of the table: the input of DxfPlaceDimension, then the displacement d and the placed
// flag it must return. A search that finds a match still reports placed as false; true is expected
// in the rows where the figures are left where the block has them.
struct PlaceCase {
    const char* name;
    DxfDimensionEntity entity;
    DxfDimensionFigures block;
    DPT d;
    bool placed;
};

std::vector<PlaceCase> PlaceCases() {
    std::vector<PlaceCase> rows;
    {
        DxfDimensionFigures b;
        // The radius 10 equals the distance from p15 (0, 0) to p10 (10, 0), so the arc matches,
        // and bringing its centre (100, 100) onto p15 takes (-100, -100).
        b.arcs.push_back(Arc(100, 100, 10));
        rows.push_back({"angular3_arc_of_the_radius", Angular3({0, 0}, {10, 0}), b,
                        {-100, -100}, false});
        rows.push_back({"angular3_no_arcs", Angular3({0, 0}, {10, 0}), {}, {0, 0}, false});
        DxfDimensionFigures other;
        // Off by 0.01 from the wanted radius of 10, which must already be too much for the
        // tolerance of the comparison.
        other.arcs.push_back(Arc(100, 100, 10.01));
        rows.push_back({"angular3_no_arc_of_the_radius", Angular3({0, 0}, {10, 0}), other,
                        {0, 0}, false});
        // p13 = p14 = p10: counts as placed and loses its type, so no search.
        DxfDimensionEntity same = Angular3({0, 0}, {10, 0});
        same.p13 = same.p14 = same.p10;
        rows.push_back({"definition_points_equal_drop_the_type", same, b, {0, 0}, true});
        // Without codes 50 and 70, and p10 on none of the figures: no search.
        DxfDimensionEntity untyped = Angular3({0, 0}, {10, 0});
        untyped.hasType = false;
        rows.push_back({"no_type_no_rotation", untyped, b, {0, 0}, false});
    }
    {
        // Angular: the lines p15-p10 (the y axis) and p13-p14 (the x axis)
        // meet at the origin outside both segments; p16 on the arc at
        // radius sqrt(50).
        DxfDimensionEntity e;
        e.type = 2;
        e.hasType = true;
        e.p15 = {0, 1};
        e.p10 = {0, 10};
        e.p13 = {1, 0};
        e.p14 = {10, 0};
        e.p16 = {5, 5};
        DxfDimensionFigures b;
        // The radius 3 does not match and is passed over. The next two arcs both have the wanted
        // radius, and the first of them decides: its centre (50, 60) goes to the origin, giving
        // (-50, -60), where the last one would give (-70, -70).
        b.arcs.push_back(Arc(0, 0, 3));
        b.arcs.push_back(Arc(50, 60, std::sqrt(50.0)));
        b.arcs.push_back(Arc(70, 70, std::sqrt(50.0)));
        rows.push_back({"angular_first_arc_of_the_radius", e, b, {-50, -60}, false});
        DxfDimensionEntity typed34 = e;
        // The value is 34. The flag has to be taken off before the type is compared, or this
        // dimension would not be recognised as angular.
        typed34.type = 2 | 32;
        rows.push_back({"angular_with_flag_32", typed34, b, {-50, -60}, false});
        DxfDimensionEntity parallel = e;
        // Now p15-p10 runs along y = 5 beside the x axis of p13-p14. The lines have no meeting
        // point, hence no radius to look for, and the displacement stays zero.
        parallel.p15 = {0, 5};
        parallel.p10 = {10, 5};
        rows.push_back({"angular_parallel_lines", parallel, b, {0, 0}, false});
    }
    {
        rows.push_back({"rotated_arrow_tip", Linear(0), OffsetBlock(), {-500, -300}, false});
        rows.push_back({"aligned_with_flag_32", Linear(33), OffsetBlock(), {-500, -300}, false});
        rows.push_back({"rotated_with_flag_128", Linear(128), OffsetBlock(), {-500, -300}, false});
        // Code 50 alone is enough to start the search: hasType is false here, yet the result must
        // be the same as for type 0.
        DxfDimensionEntity rotationOnly = Linear(0, false);
        rotationOnly.hasRotation = true;
        rows.push_back({"rotation_without_type_is_rotated", rotationOnly, OffsetBlock(),
                        {-500, -300}, false});
        rows.push_back({"diameter_type_is_not_searched", Linear(3), OffsetBlock(), {0, 0},
                        false});
        rows.push_back({"rotated_no_arrows_no_arcs", Linear(0), {}, {0, 0}, false});

        // An arc that passes replaces the arrow found before it.
        DxfDimensionFigures withArc = OffsetBlock();
        // The centre (550, 320) is brought onto p10 (100, 20), which gives (-450, -300) in place
        // of the arrowhead's (-500, -300).
        withArc.arcs.push_back(Arc(550, 320, 5));
        rows.push_back({"rotated_arc_replaces_arrow", Linear(0), withArc, {-450, -300}, false});
        DxfDimensionFigures arcsOnly;
        arcsOnly.arcs.push_back(Arc(500, 300, 5));
        rows.push_back({"rotated_arcs_only", Linear(0), arcsOnly, {-400, -280}, false});

        // p10 on a block line: placed; the search finds nothing and the
        // figures stay where the block has them.
        DxfDimensionFigures inPlace;
        // p10 (100, 20) is the end point of this line, which is what makes the dimension count as
        // placed. The arrowhead below has its tip at (0, 40), off the dimension line, so it
        // supplies no displacement.
        inPlace.lines.push_back(Line(0, 20, 100, 20));
        inPlace.arrows.push_back(Line(0, 40, 3, 41));
        inPlace.arrows.push_back(Line(0, 40, 3, 39));
        inPlace.arrows.push_back(Line(3, 41, 3, 39));
        rows.push_back({"rotated_placed_nothing_passes", Linear(0), inPlace, {0, 0}, true});
        // Neither a type nor a rotation is given, so no search can run and placed depends only on
        // whether p10 meets a figure. The counterpart is the row no_type_no_rotation, where p10
        // meets none and placed is false.
        DxfDimensionEntity onArc = Linear(0, false);
        DxfDimensionFigures arcAt;
        arcAt.arcs.push_back(Arc(100, 20, 4));
        rows.push_back({"p10_on_an_arc_centre_is_placed", onArc, arcAt, {0, 0}, true});
        DxfDimensionFigures edgeAt;
        // p10 (100, 20) is in the middle of this edge, so a point between the ends counts as well
        // as an end point.
        edgeAt.arrows.push_back(Line(90, 20, 110, 20));
        rows.push_back({"p10_on_an_arrow_edge_is_placed", onArc, edgeAt, {0, 0}, true});
    }
    return rows;
}

TEST(DxfDimensionPlace, DisplacementByType) {
    for (const PlaceCase& c : PlaceCases()) {
        SCOPED_TRACE(c.name);
        // The last four arguments are the drawing centre's x and y, then dimtvp and dimtxt. With
        // all of them zero the entity's points are used as they are.
        const DxfDimensionPlace p = DxfPlaceDimension(c.entity, c.block, 0, 0, 0, 0);
        EXPECT_NEAR(V(p.d.x), c.d.x, 1e-9);
        EXPECT_NEAR(V(p.d.y), c.d.y, 1e-9);
        EXPECT_EQ(V(p.placed), c.placed);
        // Without a drawing centre the texts go with the lines.
        EXPECT_EQ(V(p.dt.x), p.d.x);
        EXPECT_EQ(V(p.dt.y), p.d.y);
    }
}

TEST(DxfDimensionPlace, DrawingCentreComesOffAndTextsSitOffTheDimensionLine) {
    // Points as in the file, with the drawing centre at (10, 0); the text
    // middle p11 is 15 above the origins' line, so the text is moved toward
    // it by dimtvp x dimtxt = 2.5.
    DxfDimensionEntity e = Linear(0);
    e.p13 = {10, 0};
    e.p14 = {110, 0};
    e.p10 = {110, 20};
    e.p11 = {60, 15};
    DxfDimensionFigures b = OffsetBlock();
    b.texts.push_back(Word(500, 300, 10, 3));  // box centre (505, 301.5)
    // The centre is subtracted from the entity's points, so p10 becomes (100, 20) and p11 becomes
    // (50, 15), while the block's figures are taken as drawn. The text therefore gets its own
    // displacement (-455, -289), apart from the (-500, -300) of the lines.
    const DxfDimensionPlace p = DxfPlaceDimension(e, b, 10, 0, 1, 2.5);
    EXPECT_DOUBLE_EQ(V(p.p13.x), 0);
    EXPECT_DOUBLE_EQ(V(p.p10.x), 100);
    EXPECT_NEAR(V(p.d.x), -500, 1e-9);
    EXPECT_NEAR(V(p.d.y), -300, 1e-9);
    EXPECT_NEAR(V(p.dt.x), 50 - 505, 1e-9);
    EXPECT_NEAR(V(p.dt.y), 15 - 2.5 - 301.5, 1e-9);
    EXPECT_DOUBLE_EQ(V(p.g), 0);
}

TEST(DxfDimensionFinish, MovesFiguresJoinsArrowsAndTakesTheLayerColour) {
    DxfDimensionFigures f = OffsetBlock();
    f.arcs.push_back(Arc(550, 320, 5));
    f.texts.push_back(Word(540, 322, 20, 3));
    // Values unlike those of the header passed in below, so the checks show that finishing
    // overwrites the layer and colour a figure had from its block.
    f.lines[0].header.layer = 7;
    f.lines[0].header.colour = 0x123456;
    // The place is worked out while the arrowheads are still in f.arrows; DxfFinishDimension then
    // moves the figures and empties that list, so the two calls cannot change places.
    const DxfDimensionPlace p = DxfPlaceDimension(Linear(0), f, 0, 0, 0, 0);
    H_FIG header{};
    header.colour = 0x0000FF;
    header.layer = 3;
    DxfFinishDimension(p, header, &f);

    ASSERT_EQ(f.lines.size(), 7u);  // the dimension line, then six arrow edges
    EXPECT_TRUE(f.arrows.empty());
    // Index 0 is the dimension line and 1 to 3 are the first arrowhead, so index 4 is the second
    // arrowhead's first edge, starting at its tip: 600 - 450 = 150.
    const LINE first = f.lines[0], tip = f.lines[4];
    EXPECT_DOUBLE_EQ(V(first.x1), 0 + 50);  // the arc replaced the arrow: d = (-450, -300)
    EXPECT_DOUBLE_EQ(V(first.y1), 20);
    EXPECT_DOUBLE_EQ(V(tip.x1), 150);
    for (const LINE& l : f.lines) {
        const H_FIG h = l.header;
        EXPECT_EQ(V(h.colour), 0x0000FF);
        EXPECT_EQ(V(h.layer), 3);  // the dimension's layer
    }
    ASSERT_EQ(f.arcs.size(), 1u);
    EXPECT_EQ(V(f.arcs[0].header.layer), 3);
    EXPECT_DOUBLE_EQ(V(f.arcs[0].x), 100);
    EXPECT_DOUBLE_EQ(V(f.arcs[0].y), 20);
    ASSERT_EQ(f.texts.size(), 1u);
    EXPECT_DOUBLE_EQ(V(f.texts[0].c1.x), 90);
    EXPECT_DOUBLE_EQ(V(f.texts[0].c3.y), 25);
    EXPECT_EQ(V(f.texts[0].header.colour), 0x0000FF);
    EXPECT_EQ(V(f.texts[0].header.layer), 3);
    EXPECT_DOUBLE_EQ(V(f.texts[0].angle), 0);  // a rotated dimension does not turn its text
}

TEST(DxfDimensionFinish, AlignedDimensionTurnsItsHorizontalTextAlongIt) {
    struct Row {
        const char* name;
        int type;
        double textAngle;
        double expectAngle;
    };
    const Row rows[] = {
        {"aligned_horizontal_text_turns", 1, 0, kPi / 6},
        {"aligned_flag_32_turns", 33, 0, kPi / 6},
        {"aligned_tilted_text_stays", 1, 0.5, 0.5},
        {"rotated_text_stays", 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DxfDimensionEntity e = Linear(r.type);
        // Puts p14 100 away from p13 at 30 degrees. g is the direction from p13 to p14 and is
        // expected to be pi/6 in every row, also for the rotated type; whether the text follows it
        // is decided by the type and the text's own angle.
        e.p14 = {100 * std::cos(kPi / 6), 100 * std::sin(kPi / 6)};
        DxfDimensionFigures f;
        f.texts.push_back(Word(0, 0, 10, 2));
        f.texts[0].angle = r.textAngle;
        const DxfDimensionPlace p = DxfPlaceDimension(e, f, 0, 0, 0, 0);
        EXPECT_NEAR(V(p.g), kPi / 6, 1e-12);
        DxfFinishDimension(p, H_FIG{}, &f);
        ASSERT_EQ(f.texts.size(), 1u);
        const S_WORD& t = f.texts[0];
        EXPECT_NEAR(V(t.angle), r.expectAngle, 1e-12);
        const DPT c1 = t.c1, c3 = t.c3, c2 = t.c2;
        // Turned about its box centre, which stays.
        EXPECT_NEAR((c1.x + c3.x) / 2, 5, 1e-9);
        EXPECT_NEAR((c1.y + c3.y) / 2, 1, 1e-9);
        // A turned text must have its corners turned as well as its angle field, so the direction
        // from c1 to c2 is measured. A text that stays must keep its corners exactly, with no
        // rounding from a turn by zero.
        if (r.expectAngle != r.textAngle) {
            EXPECT_NEAR(std::atan2(c2.y - c1.y, c2.x - c1.x), kPi / 6, 1e-12);
        } else {
            EXPECT_DOUBLE_EQ(V(c1.x), 0);
            EXPECT_DOUBLE_EQ(V(c1.y), 0);
        }
    }
}

TEST(DxfDimensionFinish, FiguresThatWouldLeaveTheNumbersAreDropped) {
    DxfDimensionFigures f;
    // Moved by 1.7e308 its first x would be 2.7e308, beyond the largest double of about 1.8e308,
    // so it becomes infinite and the line has to go. The second line stays finite and must survive
    // the removal of its neighbour.
    f.lines.push_back(Line(1e308, 0, 1.7e308, 0));
    f.lines.push_back(Line(0, 0, 1, 0));
    // Filled in by hand instead of by DxfPlaceDimension, since only the moving is tested; dt is
    // set too because texts move by it and not by d.
    DxfDimensionPlace p;
    p.d = {1.7e308, 0};
    p.dt = p.d;
    DxfFinishDimension(p, H_FIG{}, &f);
    ASSERT_EQ(f.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(V(f.lines[0].x2), 1.7e308 + 1);  // the kept line, moved
}

TEST(DxfDimensionRead, GroupsOfTheEntity) {
    // Code 12 carries "junk" on purpose: the reader does not use that group, so a value that is no
    // number there must not refuse the entity.
    const EntityText e = Make("DIMENSION",
                              {"8", "DIM", "2", "*D12", "10", "100.5", "20", "20", "11", "50",
                               "21", "25", "12", "junk", "13", "0", "23", "-1", "14", "100",
                               "24", "0", "15", "7", "25", "8", "16", "9", "26", "10", "50",
                               "30", "70", "33"});
    DxfDimensionEntity d;
    const char* reason = nullptr;
    ASSERT_TRUE(DxfReadDimension(e.text, e.entity, &d, &reason));
    EXPECT_EQ(V(d.layer), "DIM");
    EXPECT_TRUE(d.hasBlock);
    EXPECT_EQ(V(d.block), "*D12");
    EXPECT_DOUBLE_EQ(V(d.p10.x), 100.5);
    EXPECT_DOUBLE_EQ(V(d.p10.y), 20);
    EXPECT_DOUBLE_EQ(V(d.p11.y), 25);
    EXPECT_DOUBLE_EQ(V(d.p13.y), -1);
    EXPECT_DOUBLE_EQ(V(d.p14.x), 100);
    EXPECT_DOUBLE_EQ(V(d.p15.y), 8);
    EXPECT_DOUBLE_EQ(V(d.p16.x), 9);
    EXPECT_TRUE(d.hasRotation);
    EXPECT_DOUBLE_EQ(V(d.rotation), 30);
    EXPECT_TRUE(d.hasType);
    // The type is kept as it stands in the file, flag included (33 = 32 + 1); the flag is dealt
    // with when the dimension is placed.
    EXPECT_EQ(V(d.type), 33);

    const EntityText bare = Make("DIMENSION", {"8", "0", "10", "1", "20", "2"});
    // Reads into the same d as before, so this also checks that nothing is left from the previous
    // entity: p14.x was 100 and the three has-flags were true.
    ASSERT_TRUE(DxfReadDimension(bare.text, bare.entity, &d, &reason));
    EXPECT_FALSE(d.hasBlock);
    EXPECT_FALSE(d.hasType);
    EXPECT_FALSE(d.hasRotation);
    EXPECT_DOUBLE_EQ(V(d.p14.x), 0);
}

TEST(DxfDimensionRead, NumbersThatAreNoFiniteNumbersRefuseTheEntity) {
    // Each row fails in its own way: not a number, a value too large for a double, infinity, plain
    // text, a fraction where the type must be whole, and an empty value.
    const std::vector<std::vector<std::string>> rows = {
        {"10", "nan"}, {"20", "1e400"}, {"16", "inf"}, {"50", "x"}, {"70", "1.5"}, {"26", ""},
    };
    for (const auto& pairs : rows) {
        SCOPED_TRACE(pairs[0] + " " + pairs[1]);
        const EntityText e = Make("DIMENSION", pairs);
        DxfDimensionEntity d;
        const char* reason = nullptr;
        EXPECT_FALSE(DxfReadDimension(e.text, e.entity, &d, &reason));
        EXPECT_STREQ(reason, dxflines::kReasonNumber);
        DxfArrowSolid s;
        // The arrowhead reader gets only the rows with the first point's codes, which a SOLID and
        // a DIMENSION share.
        if (pairs[0] == "10" || pairs[0] == "20") {
            EXPECT_FALSE(DxfReadArrowSolid(e.text, e.entity, &s, &reason));
        }
    }
    // A code line without its value ends the reading with its reason.
    EntityText cut = Make("DIMENSION", {"10", "1", "20"});
    DxfDimensionEntity d;
    const char* reason = nullptr;
    EXPECT_FALSE(DxfReadDimension(cut.text, cut.entity, &d, &reason));
    EXPECT_STREQ(reason, dxflines::kReasonTruncated);
}

TEST(DxfDimensionArrow, SolidBecomesThreeEdgesLessTheCentre) {
    const EntityText e =
        Make("SOLID", {"8", "DIM", "6", "DASHED", "62", "3", "10", "10", "20", "5", "11", "13",
                       "21", "6", "12", "13", "22", "4", "13", "13", "23", "4"});
    DxfArrowSolid s;
    const char* reason = nullptr;
    ASSERT_TRUE(DxfReadArrowSolid(e.text, e.entity, &s, &reason));
    EXPECT_EQ(V(s.layer), "DIM");
    H_FIG header{};
    header.id = 9;
    header.group = 4;
    header.layer = 5;
    header.colour = 0x00FF00;
    header.line_kind = 2;
    LINE edges[3];
    // The fourth corner repeats the third, so the SOLID is a triangle. Less the centre (5, 5) its
    // corners are (5, 0), (8, 1) and (8, -1), and the edges come as first to second, first to
    // third, second to third, the same order OffsetBlock uses.
    DxfArrowEdges(s, 5, 5, header, edges);
    struct Want {
        double x1, y1, x2, y2, length, angle;
    };
    const Want want[3] = {
        {5, 0, 8, 1, std::sqrt(10.0), std::atan(1.0 / 3)},
        {5, 0, 8, -1, std::sqrt(10.0), std::atan(-1.0 / 3)},
        {8, 1, 8, -1, 2, -1.5707963267949},  // vertical, running down
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const LINE l = edges[i];
        EXPECT_DOUBLE_EQ(V(l.x1), want[i].x1);
        EXPECT_DOUBLE_EQ(V(l.y1), want[i].y1);
        EXPECT_DOUBLE_EQ(V(l.x2), want[i].x2);
        EXPECT_DOUBLE_EQ(V(l.y2), want[i].y2);
        EXPECT_DOUBLE_EQ(V(l.length), want[i].length);
        EXPECT_DOUBLE_EQ(V(l.angle), want[i].angle);
        const H_FIG h = l.header;
        EXPECT_EQ(V(h.id), 9);
        // The id, colour and line kind are taken over from the header, but group and layer are
        // reset to 0 although 4 and 5 were passed in.
        EXPECT_EQ(V(h.group), 0);
        EXPECT_EQ(V(h.layer), 0);
        EXPECT_EQ(V(h.colour), 0x00FF00);
        EXPECT_EQ(V(h.line_kind), 2);
    }
}

}  // namespace
}  // namespace dxfport

namespace dxfport {
namespace {

std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// Layer "DIM" is red, every other layer blue.
class RedDimLayer : public DxfEntityAttributes {
public:
    H_FIG LayerTemplate(std::string_view layer) const override {
        H_FIG h{};
        // Colours hold red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
        h.colour = layer == "DIM" ? 0x0000FF : 0xFF0000;
        h.layer = 2;
        return h;
    }
    uint8_t LineKind(std::string_view, std::string_view) const override { return 0; }
    int32_t Colour(int, std::string_view) const override { return 0; }
};

// A drawing with one dimension block "*D1" drawn 500 right and 300 up of
// where its DIMENSION places it, and the DIMENSION rows give.
struct DimensionFile {
    // blockText is a view into this string, so the string must not change once the view is set,
    // and a copy of the struct would still look into the text of the original.
    std::string text;
    std::string_view blockText;
    std::vector<dxflines::BlockEntry> blocks;
    std::vector<dxflines::Entity> entities;
};

DimensionFile MakeFile(const std::vector<std::string>& dimension) {
    DimensionFile f;
    // The block mixes figures that are converted with a POINT that gives nothing and a LINE
    // refused for its "nan", so one bad entity must not lose the rest. The SOLIDs and their layer
    // ARROW stand for the arrowheads, with tips at (500, 320) and (600, 320).
    std::vector<std::string> l = {
        "0", "SECTION", "2", "BLOCKS",
        "0", "BLOCK", "8", "0", "2", "*D1", "70", "1", "10", "0", "20", "0",
        "0", "LINE", "8", "0", "10", "500", "20", "320", "11", "600", "21", "320",
        "0", "SOLID", "8", "ARROW", "10", "500", "20", "320", "11", "503", "21", "321",
        "12", "503", "22", "319", "13", "503", "23", "319",
        "0", "SOLID", "8", "ARROW", "10", "600", "20", "320", "11", "597", "21", "321",
        "12", "597", "22", "319", "13", "597", "23", "319",
        "0", "INSERT", "8", "0", "2", "TICK", "10", "600", "20", "320",
        "0", "POINT", "8", "0", "10", "1", "20", "1",
        "0", "LINE", "8", "0", "10", "nan", "20", "0", "11", "1", "21", "1",
        "0", "TEXT", "8", "0", "10", "545", "20", "322", "40", "3", "1", "100",
        "0", "ENDBLK",
        "0", "ENDSEC",
        "0", "SECTION", "2", "ENTITIES",
        "0", "DIMENSION"};
    // The list above ends with the DIMENSION's name line, so the given pairs become its groups and
    // the ENDSEC that follows closes it.
    l.insert(l.end(), dimension.begin(), dimension.end());
    l.insert(l.end(), {"0", "ENDSEC", "0", "EOF"});
    f.text = Lines(l);
    const dxflines::SectionIndex sections = dxflines::IndexSections(f.text);
    const dxflines::Section* blocks = sections.Find("BLOCKS");
    const dxflines::Section* entities = sections.Find("ENTITIES");
    if (!blocks || !entities) return f;
    // Begins at the name line of the BLOCKS section and not at the start of the file, whereas the
    // DIMENSION's own offsets count from the start of f.text.
    f.blockText = std::string_view(f.text).substr(blocks->nameLine);
    f.blocks = dxflines::IndexBlocks(f.text, *blocks);
    dxflines::EntityReader reader(f.text, *entities);
    dxflines::Entity e;
    while (reader.Next(&e)) f.entities.push_back(e);
    return f;
}

// The inserted arrow block: one tick line through the insertion point.
void InsertTick(std::string_view text, const dxflines::Entity& insert,
                DxfDimensionFigures* figures) {
    dxflines::PairReader pairs(text, insert.body, insert.end);
    dxflines::Pair pair;
    double x = 0, y = 0;
    while (pairs.Next(&pair)) {
        if (pair.code == 10) dxflines::ParseDouble(pair.value, &x);
        if (pair.code == 20) dxflines::ParseDouble(pair.value, &y);
    }
    // For the block's INSERT at (600, 320) this is the line from (599, 319) to (601, 321), still
    // in block coordinates; the displacement of the dimension is applied afterwards and takes it
    // to (99, 19) and (101, 21).
    figures->lines.push_back(Line(x - 1, y - 1, x + 1, y + 1));
}

TEST(DxfDimensionConvert, DimensionWithItsBlockAndAnInsertedArrowBlock) {
    // The name is given as "*d1" while the block is called "*D1", so the lookup must ignore case.
    // Type 32 is the bare flag, which leaves type 0, a rotated dimension.
    const DimensionFile f = MakeFile({"8", "DIM", "2", "*d1", "10", "100", "20", "20", "11",
                                      "50", "21", "22", "13", "0", "23", "0", "14", "100",
                                      "24", "0", "70", "32"});
    ASSERT_EQ(f.blocks.size(), 1u);
    ASSERT_EQ(f.entities.size(), 1u);
    RedDimLayer layers;
    DxfReadContext context;
    context.attributes = &layers;
    DxfDimensionFigures figures;
    const char* reason = nullptr;
    ASSERT_TRUE(DxfConvertDimension(f.text, f.entities[0], f.blockText, f.blocks, context, 0,
                                    0, InsertTick, &figures, &reason));
    // The block's line, the inserted tick, then the two SOLIDs' three edges
    // each; the POINT and the refused LINE give nothing.
    ASSERT_EQ(figures.lines.size(), 8u);
    // The tick comes before the arrowheads although its INSERT follows the SOLIDs in the block,
    // because the arrowhead edges are held apart and joined to the lines only at the end.
    const LINE dimLine = figures.lines[0], tick = figures.lines[1], edge = figures.lines[2];
    // Placed by the second arrow's tip (600, 320) onto p10: d = (-500, -300).
    EXPECT_DOUBLE_EQ(V(dimLine.x1), 0);
    EXPECT_DOUBLE_EQ(V(dimLine.y1), 20);
    EXPECT_DOUBLE_EQ(V(dimLine.x2), 100);
    EXPECT_DOUBLE_EQ(V(tick.x1), 99);
    EXPECT_DOUBLE_EQ(V(tick.y2), 21);
    EXPECT_DOUBLE_EQ(V(edge.x1), 0);
    EXPECT_DOUBLE_EQ(V(edge.x2), 3);
    EXPECT_DOUBLE_EQ(V(edge.y2), 21);
    for (const LINE& l : figures.lines) {
        const H_FIG h = l.header;
        EXPECT_EQ(V(h.colour), 0x0000FF);  // the dimension layer's, not ARROW's
        EXPECT_EQ(V(h.layer), 2);
    }
    ASSERT_EQ(figures.texts.size(), 1u);
    EXPECT_EQ(V(figures.texts[0].header.colour), 0x0000FF);
    EXPECT_EQ(std::string(figures.texts[0].text), "100");
    // The TEXT's point (545, 322) ends up in c4, moved by the same (-500, -300) as the lines.
    const DPT c4 = figures.texts[0].c4;
    EXPECT_DOUBLE_EQ(V(c4.x), 45);
    EXPECT_DOUBLE_EQ(V(c4.y), 22);
}

TEST(DxfDimensionConvert, DimensionsWithoutTheirBlockGiveNoFigures) {
    const std::vector<std::vector<std::string>> rows = {
        {"8", "DIM", "10", "100", "20", "20", "70", "0"},               // no code 2
        {"8", "DIM", "2", "*D9", "10", "100", "20", "20", "70", "0"},  // no such block
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row[2]);
        const DimensionFile f = MakeFile(row);
        ASSERT_EQ(f.entities.size(), 1u);
        DxfDimensionFigures figures;
        // A leftover figure that must be gone afterwards: a dimension without its block is no
        // error, so the call returns true, but it has to empty the output.
        figures.lines.push_back(Line(0, 0, 1, 1));
        const char* reason = nullptr;
        ASSERT_TRUE(DxfConvertDimension(f.text, f.entities[0], f.blockText, f.blocks,
                                        DxfReadContext{}, 0, 0, nullptr, &figures, &reason));
        EXPECT_TRUE(figures.lines.empty());
        EXPECT_TRUE(figures.arcs.empty());
        EXPECT_TRUE(figures.texts.empty());
    }
    // Here the block does exist, so the refusal comes from the number that overflows a double, and
    // the result is false instead of an empty set of figures.
    const DimensionFile bad = MakeFile({"2", "*D1", "10", "1e400", "20", "20"});
    DxfDimensionFigures figures;
    const char* reason = nullptr;
    EXPECT_FALSE(DxfConvertDimension(bad.text, bad.entities[0], bad.blockText, bad.blocks,
                                     DxfReadContext{}, 0, 0, nullptr, &figures, &reason));
}

}  // namespace
}  // namespace dxfport
