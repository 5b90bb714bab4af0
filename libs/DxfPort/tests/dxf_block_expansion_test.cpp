/*
 * Checks how block placements are expanded into finished objects. Small helpers build zeroed
 * native records, a link names a master by number and carries the placement, and DxfMakeObject
 * appends the result to a DxfPlacedObjects, whose view is then compared with coordinates worked
 * out by hand. A figure is taken relative to its master's base point, scaled, turned, and moved to
 * the placement point. The records hold bare pointers into vectors and locals of the test, so
 * those have to stay alive and unmoved until the call is done. Attribute overrides, nested groups,
 * absent masters and damaged counts are checked the same way.
 */
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "../src/dxf_block_expansion.h"

using namespace dxfport;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The -1 in group, layer, line kind, width and colour means "keep the figure's own", so a test
// that is only about geometry sees the attributes pass through unchanged. A master uses the point
// as its base, a link uses it as the place where that base lands.
OBJ_PARAM Head(int32_t reg, double x, double y, double xs = 1, double ys = 1, double angle = 0) {
    OBJ_PARAM h{};
    std::strcpy(h.name, "blk");
    h.reg_no = reg;
    h.group = -1;
    h.layer = -1;
    h.line_kind = -1;
    h.line_width = -1;
    h.colour = -1;
    h.point = DPT{x, y};
    h.x_scale = xs;
    h.y_scale = ys;
    h.angle = angle;
    return h;
}

// The five attributes differ from one another and from 0 and -1, so a field that is dropped,
// swapped or overridden by mistake shows in the comparison. Length and angle are derived from the
// end points to start the record off consistent.
LINE Line(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.header.group = 3;
    l.header.layer = 4;
    l.header.colour = 0x123456;
    l.header.line_kind = 2;
    l.header.line_width = 5;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.length = std::hypot(x2 - x1, y2 - y1);
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

// A master whose arrays live in the fixture.
struct Master {
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> texts;
    std::vector<SPLN> splines;
    std::vector<DPT> splinePoints;
    OBJECT record{};

    // The base point (bx, by) is the point of the master that lands on the placement point. With
    // base (5, 5) and a placement at (20, 0), a line starting at (5, 5) starts at (20, 0).
    Master(int32_t reg, double bx, double by) { record.head = Head(reg, bx, by); }
    // Call this after the last push_back: the record takes the vectors' current addresses and
    // sizes, and a vector that grows later may move its array and leave the record pointing at
    // freed memory. The reference is to the fixture's own record, and copies of it still point
    // into the fixture, so the Master must outlive both.
    const OBJECT& Done() {
        record.counts.line_count = static_cast<int32_t>(lines.size());
        record.lines = lines.data();
        record.counts.circle_count = static_cast<int32_t>(circles.size());
        record.circles = circles.data();
        record.counts.ellipse_count = static_cast<int32_t>(ellipses.size());
        record.ellipses = ellipses.data();
        record.counts.text_count = static_cast<int32_t>(texts.size());
        record.texts = texts.data();
        // The splines of one master share a single point array. Their pointers are set here and
        // not when a spline is added, since splinePoints may still move while it is being filled.
        for (SPLN& s : splines) s.points = splinePoints.data();
        record.counts.spline_count = static_cast<int32_t>(splines.size());
        record.splines = splines.data();
        return record;
    }
};

// The two counts bound the group and layer overrides: with 16 of each, 0 to 15 are accepted and 16
// is already outside.
TABLE_HEAD Table(int16_t groups = 16, int16_t layers = 16) {
    TABLE_HEAD t{};
    t.groups = groups;
    t.layers = layers;
    return t;
}

// The link borrows the levels and the heads they point to, so the caller's vectors must outlive
// it. Without levels it gets count 0 and a null pointer, the form of a block with no nested
// groups.
LINK Link(const OBJ_PARAM& head, std::vector<NEST_LEVEL>* levels = nullptr) {
    LINK l{};
    l.head = head;
    l.level_count = levels ? static_cast<int32_t>(levels->size()) : 0;
    l.levels = levels ? levels->data() : nullptr;
    return l;
}

// Packed fields are copied out before gtest binds them by reference.
template <typename T>
T Val(T v) {
    return v;
}

// The tolerance is needed because the cosine of kPi / 2 is not exactly 0 in a double, so a quarter
// turn leaves a tiny remainder in the coordinates.
void ExpectPoint(double x, double y, double ex, double ey) {
    EXPECT_NEAR(x, ex, 1e-9);
    EXPECT_NEAR(y, ey, 1e-9);
}

}  // namespace

// Number 9 stands at indexes 1 and 2, and the answer must be 1. The last three calls cover an
// empty list, a null list with a positive count and a negative count: each has to give
// kDxfNoMaster without reading a record.
TEST(DxfBlockExpansionTest, BlockNoFindsTheFirstMasterOfANumber) {
    std::vector<OBJECT> masters(3);
    masters[0].head.reg_no = 7;
    masters[1].head.reg_no = 9;
    masters[2].head.reg_no = 9;
    EXPECT_EQ(DxfBlockNo(masters.data(), 3, 9), 1);
    EXPECT_EQ(DxfBlockNo(masters.data(), 3, 7), 0);
    EXPECT_EQ(DxfBlockNo(masters.data(), 3, 8), kDxfNoMaster);
    EXPECT_EQ(DxfBlockNo(masters.data(), 0, 7), kDxfNoMaster);
    EXPECT_EQ(DxfBlockNo(nullptr, 3, 7), kDxfNoMaster);
    EXPECT_EQ(DxfBlockNo(masters.data(), -1, 7), kDxfNoMaster);
}

// The master's base is (0, 0), so the offset is the placement point itself: (10, 0) becomes (110,
// 50). The link's name is changed to "door" because the master is called "blk", which shows whose
// head the placed object carries.
TEST(DxfBlockExpansionTest, PlainBlockLandsOnItsPlacementPointAndKeepsTheLinkHead) {
    Master m(1, 0, 0);
    m.lines.push_back(Line(0, 0, 10, 0));
    const OBJECT& master = m.Done();
    OBJ_PARAM head = Head(1, 100, 50);
    std::strcpy(head.name, "door");
    DxfPlacedObjects out;
    ASSERT_EQ(DxfMakeObject(Link(head), &master, 1, Table(), &out), 1);
    ASSERT_EQ(out.Count(), 1);
    const OBJECT o = out.At(0).View();
    EXPECT_STREQ(o.head.name, "door");
    ExpectPoint(o.head.point.x, o.head.point.y, 100, 50);
    ASSERT_EQ(Val(o.counts.line_count), 1);
    ExpectPoint(o.lines[0].x1, o.lines[0].y1, 100, 50);
    ExpectPoint(o.lines[0].x2, o.lines[0].y2, 110, 50);
    // The figure keeps its own attributes under a head of all -1.
    EXPECT_EQ(Val(o.lines[0].header.group), 3);
    EXPECT_EQ(Val(o.lines[0].header.layer), 4);
    EXPECT_EQ(Val(o.lines[0].header.colour), 0x123456);
    EXPECT_EQ(Val(o.lines[0].header.line_kind), 2);
    EXPECT_EQ(Val(o.lines[0].header.line_width), 5);
    // The master is read, never changed.
    ExpectPoint(m.lines[0].x1, m.lines[0].y1, 0, 0);
}

// Nested heads place their own masters in drawing coordinates: each is
// applied as it stands, not composed with the link's placement, and the
// figures follow the order of the link, its groups and their heads.
TEST(DxfBlockExpansionTest, NestedGroupsTwoAndThreeLevelsDeepAppendInLinkOrder) {
    // Each line starts on its master's base point, so its expected start is the point of the head
    // that places it, whatever the scale and turn. Master 4, with base (1, 0), placed at (50, 0)
    // with scale 2 still starts at (50, 0).
    Master a(1, 0, 0), b(2, 5, 5), c(3, 0, 0), d(4, 1, 0);
    a.lines.push_back(Line(0, 0, 1, 0));
    b.lines.push_back(Line(5, 5, 6, 5));
    c.lines.push_back(Line(0, 0, 0, 1));
    d.lines.push_back(Line(1, 0, 2, 0));
    std::vector<OBJECT> masters{a.Done(), b.Done(), c.Done(), d.Done()};

    struct Case {
        const char* name;
        std::vector<std::vector<OBJ_PARAM>> levels;
        std::vector<std::array<double, 2>> starts;  // x1, y1 of each line in order
    };
    // The link's own line comes first, at (100, 0). If nested heads were composed with the link,
    // the head at (20, 0) would give (120, 0) instead. The last level of the third case uses
    // master 1 again, which the link has already placed: one master may appear several times in an
    // object.
    const std::vector<Case> cases = {
        {"two heads in one group", {{Head(2, 20, 0), Head(3, 30, 0)}}, {{100, 0}, {20, 0}, {30, 0}}},
        {"two levels", {{Head(2, 20, 0)}, {Head(3, 0, 40, 1, 1, kPi / 2)}}, {{100, 0}, {20, 0}, {0, 40}}},
        {"three levels",
         {{Head(2, 20, 0)}, {Head(3, 30, 0), Head(4, 50, 0, 2, 2)}, {Head(1, 0, 60)}},
         {{100, 0}, {20, 0}, {30, 0}, {50, 0}, {0, 60}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A NEST_LEVEL takes a pointer to heads that may be changed, while the cases are const, so
        // the heads are copied first. The copy must live until DxfMakeObject has read it.
        std::vector<std::vector<OBJ_PARAM>> heads = k.levels;
        std::vector<NEST_LEVEL> levels;
        for (auto& h : heads) levels.push_back(NEST_LEVEL{static_cast<int32_t>(h.size()), h.data()});
        DxfPlacedObjects out;
        ASSERT_EQ(DxfMakeObject(Link(Head(1, 100, 0), &levels), masters.data(), 4, Table(), &out), 1);
        const OBJECT o = out.At(0).View();
        ASSERT_EQ(Val(o.counts.line_count), static_cast<int32_t>(k.starts.size()));
        for (size_t i = 0; i < k.starts.size(); ++i) ExpectPoint(o.lines[i].x1, o.lines[i].y1, k.starts[i][0], k.starts[i][1]);
    }
}

// Scaling before turning matters once the scales differ. The line end (14, 12) lies (4, 2) from
// the base; scales 2 and 0.5 make it (8, 1), and the quarter turn makes it (-1, 8). Turning first
// would give (-2, 4) and then (-4, 2).
TEST(DxfBlockExpansionTest, ScalesApplyAboutThePlacementPointBeforeTheTurn) {
    Master m(1, 10, 10);
    m.lines.push_back(Line(10, 10, 14, 12));
    CIRL arc{};
    arc.x = 12;
    arc.y = 10;
    arc.radius = 1;
    arc.start = 0;
    arc.end = kPi / 2;
    m.circles.push_back(arc);
    DAEN e{};
    e.x = 10;
    e.y = 12;
    e.axis_x = 4;
    e.axis_y = 2;
    e.start = 0.25;
    e.end = 1.5;
    e.tilt = 0.1;
    m.ellipses.push_back(e);
    S_WORD t{};
    t.c1 = {10, 11};
    t.c2 = {12, 11};
    t.c3 = {12, 10};
    t.c4 = {10, 10};
    t.height = 1;
    t.width = 1;
    m.texts.push_back(t);
    const OBJECT& master = m.Done();

    struct Case {
        const char* name;
        double xs, ys, angle;
        DPT lineEnd, circleCentre, ellipseCentre, textC2;
        double ellipseTilt, textAngle;
    };
    // Placed at (0, 0): offset (-10, -10), so the master's base comes to the origin.
    const Case cases[] = {
        {"identity", 1, 1, 0, {4, 2}, {2, 0}, {0, 2}, {2, 1}, 0.1, 0},
        {"scales 2 and 0.5", 2, 0.5, 0, {8, 1}, {4, 0}, {0, 1}, {4, 0.5}, 0.1, 0},
        {"quarter turn", 1, 1, kPi / 2, {-2, 4}, {0, 2}, {-2, 0}, {-1, 2}, 0.1 + kPi / 2, kPi / 2},
        {"scaled then turned", 2, 0.5, kPi / 2, {-1, 8}, {0, 4}, {-1, 0}, {-0.5, 4}, 0.1 + kPi / 2, kPi / 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DxfPlacedObjects out;
        DxfMakeObject(Link(Head(1, 0, 0, k.xs, k.ys, k.angle)), &master, 1, Table(), &out);
        const OBJECT o = out.At(0).View();
        // This stops the test before the array is read when no line was placed; an EXPECT here
        // would go on to read lines[0] from an empty array.
        ASSERT_EQ(Val(o.counts.line_count), 1);
        ExpectPoint(o.lines[0].x1, o.lines[0].y1, 0, 0);
        ExpectPoint(o.lines[0].x2, o.lines[0].y2, k.lineEnd.x, k.lineEnd.y);
        // Under unequal scales the line's angle is not the old one plus the turn, so it is
        // compared with the direction of the expected end point. The line starts at (0, 0), which
        // makes that end point the direction too.
        EXPECT_NEAR(o.lines[0].angle, std::atan2(k.lineEnd.y, k.lineEnd.x), 1e-9);
        ExpectPoint(o.circles[0].x, o.circles[0].y, k.circleCentre.x, k.circleCentre.y);
        // The start angle is compared modulo a full turn, so a result that differs by 2 * kPi is
        // accepted as the same direction.
        EXPECT_NEAR(std::remainder(o.circles[0].start - k.angle, 2 * kPi), 0, 1e-9);
        ExpectPoint(o.ellipses[0].x, o.ellipses[0].y, k.ellipseCentre.x, k.ellipseCentre.y);
        EXPECT_NEAR(o.ellipses[0].tilt, k.ellipseTilt, 1e-9);
        if (k.xs == k.ys) {
            // A turn alone leaves the angles on the ellipse's own axes;
            // unequal scales make another ellipse, with angles of its own.
            EXPECT_NEAR(o.ellipses[0].start, 0.25, 1e-9);
            EXPECT_NEAR(o.ellipses[0].end, 1.5, 1e-9);
        }
        ExpectPoint(o.texts[0].c2.x, o.texts[0].c2.y, k.textC2.x, k.textC2.y);
        EXPECT_NEAR(o.texts[0].angle, k.textAngle, 1e-9);
    }
}

TEST(DxfBlockExpansionTest, OverridesHoldOnlyInRangeAndReachTheLinesOfElementsToo) {
    // The line, the text and the spline carry different attributes of their own, so a kept value
    // can be told from an overriding one for each kind of figure.
    Master m(1, 0, 0);
    m.lines.push_back(Line(0, 0, 1, 0));
    S_WORD t{};
    t.header.group = 2;
    t.header.layer = 2;
    t.header.colour = 9;
    m.texts.push_back(t);
    SPLN s{};
    s.header.line_kind = 3;
    s.header.line_width = 3;
    s.count = 3;
    m.splinePoints = {{0, 0}, {1, 1}, {2, 0}};
    m.splines.push_back(s);
    const OBJECT& master = m.Done();

    struct Case {
        const char* name;
        // The want values are those of the line. What the text and the spline should hold is
        // derived from them and from the overrides further down.
        int16_t group, layer, kind, width;
        int32_t colour;
        int16_t wantGroup, wantLayer;
        uint8_t wantKind, wantWidth;
        int32_t wantColour;
    };
    // Zero is a real override for colour, kind and width; -1 keeps. Group and layer 16 of 16 are
    // out of range and dropped, but kind 0x102 is stored by its low byte, 2. The line cannot show
    // this, since its own kind is 2 as well; the spline, whose own kind is 3, can.
    const Case cases[] = {
        {"all -1 keep", -1, -1, -1, -1, -1, 3, 4, 2, 5, 0x123456},
        {"in range", 7, 8, 1, 9, 0, 7, 8, 1, 9, 0},
        {"at the count", 16, 16, 0x102, 0, 5, 3, 4, 2, 0, 5},
        {"last in range", 15, 15, 0, 0, 5, 15, 15, 0, 0, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OBJ_PARAM h = Head(1, 0, 0);
        h.group = k.group;
        h.layer = k.layer;
        h.line_kind = k.kind;
        h.line_width = k.width;
        h.colour = k.colour;
        DxfPlacedObjects out;
        DxfMakeObject(Link(h), &master, 1, Table(16, 16), &out);
        const OBJECT o = out.At(0).View();
        const H_FIG lh = o.lines[0].header;
        EXPECT_EQ(Val(lh.group), k.wantGroup);
        EXPECT_EQ(Val(lh.layer), k.wantLayer);
        EXPECT_EQ(Val(lh.line_kind), k.wantKind);
        EXPECT_EQ(Val(lh.line_width), k.wantWidth);
        EXPECT_EQ(Val(lh.colour), k.wantColour);
        const H_WRD th = o.texts[0].header;
        // The text's own group is 2, so the override 16 leaves 2 where the line keeps 3. Colour
        // has no upper bound in this expectation: a value from 0 up replaces the text's 9.
        EXPECT_EQ(Val(th.group), k.group >= 0 && k.group < 16 ? k.group : 2);
        EXPECT_EQ(Val(th.colour), k.colour >= 0 ? k.colour : 9);
        ASSERT_EQ(Val(o.counts.spline_count), 1);
        const H_FIG sh = o.splines[0].header;
        // As the block store places it: the spline is drawn in the
        // placement's line look too.
        EXPECT_EQ(Val(sh.line_kind), k.kind >= 0 ? k.wantKind : 3);
        // The width follows the rule of the kind: any value from 0 up replaces the spline's own 3,
        // including width 0 in the last two cases.
        EXPECT_EQ(Val(sh.line_width), k.width >= 0 ? k.wantWidth : 3);
    }
}

// The link names number 5, which has no master, and the object is still appended under that
// number, without lines. In the second object head 6 is missing too, but head 1 after it is still
// placed, so one absent master does not end the expansion. Both calls add to the same list, at
// indexes 0 and 1.
TEST(DxfBlockExpansionTest, MissingMastersAddNothingButTheObjectIsAppended) {
    Master a(1, 0, 0);
    a.lines.push_back(Line(0, 0, 1, 0));
    const OBJECT& master = a.Done();
    DxfPlacedObjects out;
    DxfMakeObject(Link(Head(5, 10, 10)), &master, 1, Table(), &out);
    std::vector<OBJ_PARAM> heads{Head(6, 0, 0), Head(1, 3, 0)};
    std::vector<NEST_LEVEL> levels{{2, heads.data()}};
    DxfMakeObject(Link(Head(5, 10, 10), &levels), &master, 1, Table(), &out);
    ASSERT_EQ(out.Count(), 2);
    const OBJECT empty = out.At(0).View();
    EXPECT_EQ(Val(empty.head.reg_no), 5);
    EXPECT_EQ(Val(empty.counts.line_count), 0);
    const OBJECT nested = out.At(1).View();
    ASSERT_EQ(Val(nested.counts.line_count), 1);
    ExpectPoint(nested.lines[0].x1, nested.lines[0].y1, 3, 0);
    // The first object is kept whole as later ones are added.
    EXPECT_EQ(Val(out.At(0).View().head.reg_no), 5);
}

// Counts from a saved file may not match the arrays behind them, and a
// placement may hold values that are no numbers: neither may reach a record.
TEST(DxfBlockExpansionTest, CountsThatLieAndUnusablePlacementsAddNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Master good(1, 0, 0);
    good.lines.push_back(Line(0, 0, 1, 0));
    const OBJECT& base = good.Done();

    struct Case {
        const char* name;
        OBJECT master;
        OBJ_PARAM head;
        int32_t levelCount;
        bool levelsNull;
        int32_t wantLines;
    };
    // Copying an OBJECT copies its pointers and not its arrays, so these variants share the one
    // line of the good master and differ only in the field damaged here.
    OBJECT nullLines = base;
    nullLines.lines = nullptr;
    OBJECT negative = base;
    negative.counts.line_count = -4;
    negative.counts.point_count = 3;  // no array behind it
    std::vector<Case> cases = {
        {"count without its array", nullLines, Head(1, 0, 0), 0, false, 0},
        {"negative count", negative, Head(1, 0, 0), 0, false, 0},
        {"scale not a number", base, Head(1, 0, 0, nan, 1), 0, false, 0},
        {"angle infinite", base, Head(1, 0, 0, 1, 1, std::numeric_limits<double>::infinity()), 0, false, 0},
        {"scale 0", base, Head(1, 0, 0, 0, 1), 0, false, 0},
        {"point not a number", base, Head(1, nan, 0), 0, false, 0},
        {"level count without levels", base, Head(1, 0, 0), 5, true, 1},
        {"negative level count", base, Head(1, 0, 0), -2, false, 1},
    };
    // This valid head would add a second line at (7, 0) if it were read. It stands behind the link
    // even when the level count is 0 or -2, so the expected single line shows that such a count
    // keeps the levels from being visited.
    std::vector<OBJ_PARAM> heads{Head(1, 7, 0)};
    std::vector<NEST_LEVEL> levels{{1, heads.data()}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LINK link = Link(k.head);
        link.level_count = k.levelCount;
        link.levels = k.levelsNull ? nullptr : levels.data();
        DxfPlacedObjects out;
        // Bad input does not refuse the object: the answer is 1 and a record is appended, holding
        // whatever could be placed.
        ASSERT_EQ(DxfMakeObject(link, &k.master, 1, Table(), &out), 1);
        const OBJECT o = out.At(0).View();
        EXPECT_EQ(Val(o.counts.line_count), k.wantLines);
        EXPECT_EQ(Val(o.counts.point_count), 0);
    }

    // A nested group whose count lies about its heads, and a spline whose
    // points are missing or counted below zero.
    std::vector<NEST_LEVEL> lying{{3, nullptr}, {-1, heads.data()}};
    Master splines(1, 0, 0);
    SPLN s{};
    s.count = 2;
    splines.splines = {s, s};
    const OBJECT& sm = splines.Done();
    // The copy gives a record that may be changed, but its splines pointer still leads to the
    // fixture's array, so the two changes below are made in that array. One spline loses its
    // points and the other gets a negative count, and both must be left out of the placed object.
    OBJECT sm2 = sm;
    sm2.splines[0].points = nullptr;
    sm2.splines[1].count = -1;
    DxfPlacedObjects out;
    DxfMakeObject(Link(Head(1, 0, 0), &lying), &sm2, 1, Table(), &out);
    EXPECT_EQ(Val(out.At(0).View().counts.spline_count), 0);
}

// Every part of an element is placed exactly once: moved, scaled and turned
// with the element, never turned a second time by the element's rotation.
// The master point (1, 0) placed at (10, 0) with a quarter turn lands on
// (10, 1); (2, 0) scaled by 2 first lands on (10, 4).
TEST(DxfBlockExpansionTest, ElementsArePlacedWholeAndOnce) {
    // The label and the balloon point to this same array. Placing one of them in the master's
    // memory would therefore move the other's leader a second time.
    std::vector<DPT> leader{{1, 0}, {2, 0}};
    std::vector<DPT> polyPoints{{1, 0}, {2, 0}, {2, 1}};
    LABEL label{};
    label.leader_count = 2;
    label.leader_points = leader.data();
    label.text.c1 = {1, 0};
    label.arrow.line_count = 1;
    label.arrow.lines[0] = Line(1, 0, 2, 0);
    label.arrow.point_count = 1;
    label.arrow.points[0].x = 1;
    BALLOON balloon{};
    balloon.leader_count = 2;
    balloon.leader_points = leader.data();
    balloon.circle.x = 1;
    balloon.circle.radius = 1;
    balloon.text.c1 = {1, 0};
    MEASURE measure{};
    measure.line_count = 1;
    measure.lines[0] = Line(1, 0, 2, 0);
    measure.text_count = 1;
    measure.texts[0].c1 = {1, 0};
    measure.def_points[0] = {1, 0};
    std::vector<LINE> outline{Line(1, 0, 2, 0)};
    std::vector<LINE> pattern{Line(1, 0, 2, 0)};
    HATCH hatch{};
    hatch.boundary_line_count = 1;
    hatch.boundary_lines = outline.data();
    hatch.line_count = 1;
    hatch.lines = pattern.data();
    POLY poly{};
    poly.count = 3;
    poly.points = polyPoints.data();

    // The fixture has no arrays for labels, balloons, dimensions, hatchings or polylines, so this
    // master is put together by hand. Each pointer leads to a single local with a count of 1.
    OBJECT master{};
    master.head = Head(1, 0, 0);
    master.counts.label_count = 1;
    master.labels = &label;
    master.counts.balloon_count = 1;
    master.balloons = &balloon;
    master.counts.measure_count = 1;
    master.measures = &measure;
    master.counts.hatch_count = 1;
    master.hatchings = &hatch;
    master.counts.polyline_count = 1;
    master.polylines = &poly;

    // Scale 1 shows the move and the turn by themselves: (1, 0) lands on (10, 1), where a second
    // turn about the placement point would give (9, 0). Scale 2 shows the scaling is done once:
    // (1, 0) lands on (10, 2), and scaling twice would give (10, 4). Both rounds expand the same
    // master, so a change left by the first would spoil the second.
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const double r = scale;  // where (1, 0) lands along the turned axis
        DxfPlacedObjects out;
        DxfMakeObject(Link(Head(1, 10, 0, scale, scale, kPi / 2)), &master, 1, Table(), &out);
        const OBJECT o = out.At(0).View();
        ASSERT_EQ(Val(o.counts.label_count), 1);
        ASSERT_EQ(Val(o.counts.balloon_count), 1);
        ASSERT_EQ(Val(o.counts.measure_count), 1);
        ASSERT_EQ(Val(o.counts.hatch_count), 1);
        ASSERT_EQ(Val(o.counts.polyline_count), 1);
        const LABEL& l = o.labels[0];
        ExpectPoint(l.leader_points[0].x, l.leader_points[0].y, 10, r);
        ExpectPoint(l.leader_points[1].x, l.leader_points[1].y, 10, 2 * r);
        ExpectPoint(l.text.c1.x, l.text.c1.y, 10, r);
        ExpectPoint(l.arrow.lines[0].x2, l.arrow.lines[0].y2, 10, 2 * r);
        ExpectPoint(l.arrow.points[0].x, l.arrow.points[0].y, 10, r);
        const BALLOON& b = o.balloons[0];
        ExpectPoint(b.circle.x, b.circle.y, 10, r);
        ExpectPoint(b.text.c1.x, b.text.c1.y, 10, r);
        const MEASURE& m = o.measures[0];
        ExpectPoint(m.lines[0].x2, m.lines[0].y2, 10, 2 * r);
        ExpectPoint(m.texts[0].c1.x, m.texts[0].c1.y, 10, r);
        // The definition points are the record's, kept as they were: the
        // block store places only what the dimension draws.
        ExpectPoint(m.def_points[0].x, m.def_points[0].y, 1, 0);
        const HATCH& h = o.hatchings[0];
        ExpectPoint(h.boundary_lines[0].x2, h.boundary_lines[0].y2, 10, 2 * r);
        ExpectPoint(h.lines[0].x2, h.lines[0].y2, 10, 2 * r);
        const POLY& p = o.polylines[0];
        // This corner has a y of its own, so the turn shows in both coordinates: (2, 1) at scale 2
        // becomes (4, 2), turns to (-2, 4) and lands on (8, 4).
        ExpectPoint(p.points[2].x, p.points[2].y, 10 - r, 2 * r);
        // The placed object owns its arrays; the master's stay where they were.
        EXPECT_NE(Val(l.leader_points), leader.data());
        EXPECT_NE(Val(h.lines), pattern.data());
    }
    // After both rounds the master's arrays must still hold their first values, since later
    // placements read the same points.
    ExpectPoint(leader[0].x, leader[0].y, 1, 0);
    ExpectPoint(pattern[0].x1, pattern[0].y1, 1, 0);
    ExpectPoint(polyPoints[2].x, polyPoints[2].y, 2, 1);
}
