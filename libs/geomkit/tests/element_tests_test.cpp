/*
 * Runs the rectangle test and the inside test of fourteen drawing elements against small figures
 * of known position and compares both answers at once. A test fills an element record, AnswersOf
 * picks the pair of functions by the record's type, and Both calls them with the rectangle's
 * corners in either order. Many figures come from builders that take a Place, so the expected
 * answer follows from the place. Records that hold pointers are filled from vectors, which must
 * outlive the calls. The tests go from empty elements through lists, chains, contours, sections
 * and roads to damaged counts and absent arrays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

#include "geomkit/element_tests.h"
#include "make_figures.h"

namespace {

// Two opposite corners, in no fixed order; Both also passes them exchanged.
struct Rect {
    DPT a, b;
};
const Rect kRect{{0, 0}, {10, 10}};

// What the rect test and the inside test of an element answer.
struct Answers {
    int32_t rect;
    // 1 when nothing of the element leaves the rectangle; with no figures to leave it the answer
    // is 1 as well.
    int32_t inside;
    bool operator==(const Answers& o) const { return rect == o.rect && inside == o.inside; }
};
// GoogleTest prints a failed comparison through this operator, so a message shows both answers by
// name and not as raw bytes.
std::ostream& operator<<(std::ostream& os, const Answers& a) {
    return os << "{rect " << a.rect << ", inside " << a.inside << "}";
}
const Answers kWhollyInside{1, 1};
const Answers kTouchesOnly{1, 0};
const Answers kApart{0, 0};
// No figure touches, yet none leaves either, so an empty element counts as inside. The pair tells
// a list with nothing in it from one whose array is absent, which gives kApart.
const Answers kNoFigures{0, 1};

// Fixes the element type of both function pointers, so the compiler rejects a rect test paired
// with the inside test of another element.
template <class Element>
using ElementTest = int32_t (*)(const DPT*, const DPT*, const Element*);

// Both answers; each must stay the same with the corners swapped.
template <class Element>
Answers Both(ElementTest<Element> rect, ElementTest<Element> inside, const Element& e, const Rect& r) {
    const Answers got{rect(&r.a, &r.b, &e), inside(&r.a, &r.b, &e)};
    const Answers swapped{rect(&r.b, &r.a, &e), inside(&r.b, &r.a, &e)};
    // EXPECT_EQ records a failure and goes on, so the caller still gets the answers for the
    // corners in the order it gave.
    EXPECT_EQ(swapped, got) << "corners swapped";
    return got;
}

// One overload for each element type, so that templates such as OfZeroed can ask for the answers
// without naming the two functions.
Answers AnswersOf(const POLY& e, const Rect& r = kRect) { return Both(IsRectPolyline, IsInsidePolyline, e, r); }
Answers AnswersOf(const LABEL& e, const Rect& r = kRect) { return Both(IsRectLabel, IsInsideLabel, e, r); }
Answers AnswersOf(const BALLOON& e, const Rect& r = kRect) { return Both(IsRectBalloon, IsInsideBalloon, e, r); }
Answers AnswersOf(const CONTOUR& e, const Rect& r = kRect) { return Both(IsRectContour, IsInsideContour, e, r); }
Answers AnswersOf(const SURVEY& e, const Rect& r = kRect) { return Both(IsRectSurvey, IsInsideSurvey, e, r); }
Answers AnswersOf(const SECTION& e, const Rect& r = kRect) { return Both(IsRectSection, IsInsideSection, e, r); }
Answers AnswersOf(const PAPER_FRAME& e, const Rect& r = kRect) { return Both(IsRectPframe, IsInsidePframe, e, r); }
Answers AnswersOf(const RCBONE& e, const Rect& r = kRect) { return Both(IsRectRcbone, IsInsideRcbone, e, r); }
Answers AnswersOf(const RCBMSR& e, const Rect& r = kRect) { return Both(IsRectRcbmsr, IsInsideRcbmsr, e, r); }
Answers AnswersOf(const RCBSIGN& e, const Rect& r = kRect) { return Both(IsRectRcbsign, IsInsideRcbsign, e, r); }
Answers AnswersOf(const CLOSOID& e, const Rect& r = kRect) { return Both(IsRectClosoid, IsInsideClosoid, e, r); }
Answers AnswersOf(const ROAD& e, const Rect& r = kRect) { return Both(IsRectRoad, IsInsideRoad, e, r); }
Answers AnswersOf(const MEASURE& e, const Rect& r = kRect) { return Both(IsRectMeasure, IsInsideMeasure, e, r); }
Answers AnswersOf(const HATCH& e, const Rect& r = kRect) { return Both(IsRectHatching, IsInsideHatching, e, r); }

// --- Figures placed against kRect ---------------------------------------------

enum Place { kIn, kAcross, kOut };

// Across puts the point figure on the right edge, its symbol reaching out.
DPT Offset(Place place) { return place == kIn ? DPT{0, 0} : place == kAcross ? DPT{5, 0} : DPT{30, 30}; }

// kIn is (5, 5), kAcross is (10, 5) exactly on the right edge, and kOut is (35, 35).
PTDT Point(Place place) {
    const DPT o = Offset(place);
    PTDT p{};
    p.x = 5 + o.x;
    p.y = 5 + o.y;
    p.size = 1;
    return p;
}
// Across, it runs from (7, 2) to (11, 4) and so cuts the right edge at x = 10; outside, it starts
// at (32, 32).
LINE Line(Place place) {
    const DPT o = Offset(place);
    return MakeLine(2 + o.x, 2 + o.y, 6 + o.x, 4 + o.y);
}
// Across, the centre sits on the right edge at (10, 5), so the circle spans 8 to 12 in x.
CIRL Circle(Place place) {
    const DPT o = Offset(place);
    return WholeCircle(5 + o.x, 5 + o.y, 2);
}
DAEN Ellipse(Place place) {
    const DPT o = Offset(place);
    return MakeEllipse(5 + o.x, 5 + o.y, 4, 2);
}
// The corners go round the box 1 to 6 by 1 to 3. Moved across, it spans 6 to 11 in x.
S_WORD Word(Place place) {
    const DPT o = Offset(place);
    return MakeWord({1 + o.x, 3 + o.y}, {6 + o.x, 3 + o.y}, {6 + o.x, 1 + o.y}, {1 + o.x, 1 + o.y});
}
TEXT Item(const S_WORD& word) {
    TEXT t{};
    // Copies the leading bytes of the word, so the two records must agree in layout and TEXT must
    // not be larger than S_WORD.
    std::memcpy(&t, &word, sizeof t);
    return t;
}
TEXT Item(Place place) { return Item(Word(place)); }

// --- Elements without figures ---------------------------------------------------

template <class Element>
Answers OfZeroed() {
    // make_unique value-initialises the record, which is what sets the counts to 0 and the
    // pointers to null.
    const auto e = std::make_unique<Element>();
    return AnswersOf(*e);
}

TEST(ElementTests, AnElementWithoutFiguresTouchesNothingAndLiesInside) {
    const struct {
        const char* what;
        Answers got;
    } cases[] = {
        {"polyline", OfZeroed<POLY>()},         {"contour", OfZeroed<CONTOUR>()},
        {"survey", OfZeroed<SURVEY>()},         {"section", OfZeroed<SECTION>()},
        {"paper frame", OfZeroed<PAPER_FRAME>()}, {"bar", OfZeroed<RCBONE>()},
        {"bar dimension", OfZeroed<RCBMSR>()},  {"bar mark", OfZeroed<RCBSIGN>()},
        {"clothoid", OfZeroed<CLOSOID>()},      {"road", OfZeroed<ROAD>()},
        {"dimension", OfZeroed<MEASURE>()},     {"hatching", OfZeroed<HATCH>()},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, kNoFigures) << c.what;
}

// --- Elements whose figures sit in lists --------------------------------------

enum List { kPoints, kLines, kCircles, kEllipses, kTexts };
const char* NameOf(List list) {
    // The order must follow the enumerators of List, which serve as the index.
    static const char* const names[] = {"points", "lines", "circles", "ellipses", "texts"};
    return names[list];
}

// Puts a figure into entry i of a list; returns the list's count with that
// entry counted. (Counts of packed records cannot be bound to references.)
template <class Slots, class Figure>
int Placed(Slots& slots, int count, int i, const Figure& figure) {
    slots[i] = figure;
    // Filling entry 1 of an empty list gives 2, so entry 0 is counted as well; a later call for
    // entry 0 does not lower the count.
    return std::max(count, i + 1);
}

// A list with no branch here, such as kEllipses, changes nothing, so naming it in a test would
// check only the figures already there.
void Put(MEASURE& m, List list, int i, Place place) {
    if (list == kPoints) m.point_count = Placed(m.points, m.point_count, i, Point(place));
    if (list == kLines) m.line_count = Placed(m.lines, m.line_count, i, Line(place));
    if (list == kCircles) m.circle_count = Placed(m.circles, m.circle_count, i, Circle(place));
    if (list == kTexts) m.text_count = Placed(m.texts, m.text_count, i, Item(place));
}
void Put(RCBMSR& m, List list, int i, Place place) {
    if (list == kPoints) m.point_count = Placed(m.points, m.point_count, i, Point(place));
    if (list == kLines) m.line_count = Placed(m.lines, m.line_count, i, Line(place));
    if (list == kCircles) m.circle_count = Placed(m.circles, m.circle_count, i, Circle(place));
    if (list == kTexts) m.text_count = Placed(m.texts, m.text_count, i, Item(place));
}
void Put(RCBSIGN& m, List list, int i, Place place) {
    if (list == kLines) m.line_count = Placed(m.lines, m.line_count, i, Line(place));
    if (list == kCircles) m.circle_count = Placed(m.circles, m.circle_count, i, Circle(place));
    if (list == kTexts) m.text_count = Placed(m.texts, m.text_count, i, Item(place));
}
void Put(PAPER_FRAME& f, List list, int i, Place place) {
    if (list == kLines) f.line_count = Placed(f.lines, f.line_count, i, Line(place));
    if (list == kTexts) f.text_count = Placed(f.texts, f.text_count, i, Word(place));
}

// A survey of two surveyed points whose first block is empty: the figures
// go into the block of the last one.
struct SurveyOfTwo {
    // Must be sized before the constructor body runs, since `survey` keeps a pointer into it. A
    // copy of the holder would still point at the blocks of the first one, so
    // ExpectEveryListDecides builds each holder in place.
    std::vector<SRV_FIG> blocks = std::vector<SRV_FIG>(2);
    SURVEY survey{};
    SurveyOfTwo() {
        survey.head.point_count = 2;
        survey.figures = blocks.data();
    }
};
void Put(SurveyOfTwo& s, List list, int i, Place place) {
    // Block 0 stays empty, so a walk that stopped at the first block would find nothing and fail
    // the tests.
    SRV_FIG& f = s.blocks[1];
    if (list == kPoints) f.point_count = Placed(f.points, f.point_count, i, Point(place));
    if (list == kLines) f.line_count = Placed(f.lines, f.line_count, i, Line(place));
    if (list == kCircles) f.circle_count = Placed(f.circles, f.circle_count, i, Circle(place));
    if (list == kTexts) f.text_count = Placed(f.texts, f.text_count, i, Word(place));
}
Answers AnswersOf(const SurveyOfTwo& s) { return AnswersOf(s.survey); }

// A bar of two items, the first empty; its frame lines cross the rectangle
// and must not count.
struct BarOfTwo {
    std::vector<RCB_ITEM> items = std::vector<RCB_ITEM>(2);
    // Crosses the whole rectangle at y = 5. If it counted, a bar with its items apart would touch
    // and one with its items inside would not lie inside.
    std::vector<LINE> frame = {MakeLine(-5, 5, 15, 5)};
    RCBONE bar{};
    BarOfTwo() {
        bar.item_count = 2;
        bar.items = items.data();
        bar.line_count = 1;
        bar.lines = frame.data();
    }
};
void Put(BarOfTwo& b, List list, int i, Place place) {
    RCB_ITEM& item = b.items[1];
    if (list == kPoints) item.point_count = Placed(item.points, item.point_count, i, Point(place));
    if (list == kLines) item.line_count = Placed(item.lines, item.line_count, i, Line(place));
    if (list == kCircles) item.circle_count = Placed(item.circles, item.circle_count, i, Circle(place));
}
Answers AnswersOf(const BarOfTwo& b) { return AnswersOf(b.bar); }

// A hatching with room for two pattern figures of each kind; its boundary
// crosses the rectangle and must not count.
struct HatchingOfTwo {
    // Two entries are the whole room, so Put may be given only 0 or 1 as the index. The counts
    // start at 0 and grow with the figures put in, so kinds not used stay empty.
    std::vector<PTDT> points = std::vector<PTDT>(2);
    std::vector<LINE> lines = std::vector<LINE>(2);
    std::vector<CIRL> circles = std::vector<CIRL>(2);
    std::vector<DAEN> ellipses = std::vector<DAEN>(2);
    std::vector<LINE> boundary = {MakeLine(-5, 5, 15, 5)};
    // Lies wholly inside the rectangle, so counting it would turn the expected kApart into a
    // touch.
    std::vector<CIRL> boundary_arcs = {WholeCircle(5, 5, 3)};
    HATCH hatching{};
    HatchingOfTwo() {
        hatching.points = points.data();
        hatching.lines = lines.data();
        hatching.circles = circles.data();
        hatching.ellipses = ellipses.data();
        hatching.boundary_line_count = 1;
        hatching.boundary_lines = boundary.data();
        hatching.boundary_circle_count = 1;
        hatching.boundary_circles = boundary_arcs.data();
    }
};
void Put(HatchingOfTwo& h, List list, int i, Place place) {
    if (list == kPoints) h.hatching.point_count = Placed(h.points, h.hatching.point_count, i, Point(place));
    if (list == kLines) h.hatching.line_count = Placed(h.lines, h.hatching.line_count, i, Line(place));
    if (list == kCircles) h.hatching.circle_count = Placed(h.circles, h.hatching.circle_count, i, Circle(place));
    if (list == kEllipses) h.hatching.ellipse_count = Placed(h.ellipses, h.hatching.ellipse_count, i, Ellipse(place));
}
Answers AnswersOf(const HatchingOfTwo& h) { return AnswersOf(h.hatching); }

// Every list, down to its second entry, decides both tests: one figure
// touching among figures apart makes the element touch, one leaving among
// figures inside keeps it from lying inside.
template <class Holder>
void ExpectEveryListDecides(std::initializer_list<List> lists) {
    const struct {
        // `others` is the place of every figure but one; `odd` is the place of the second entry of
        // the list under test.
        Place others, odd;
        Answers want;
    } cases[] = {
        {kOut, kIn, kTouchesOnly},
        {kOut, kAcross, kTouchesOnly},
        {kIn, kOut, kTouchesOnly},
        {kIn, kAcross, kTouchesOnly},
        {kIn, kIn, kWhollyInside},
        {kOut, kOut, kApart},
    };
    // Each list takes its turn as the odd one: four lists and six cases give 24 fresh elements.
    for (const List odd_list : lists) {
        for (const auto& c : cases) {
            const auto holder = std::make_unique<Holder>();
            for (const List list : lists) {
                Put(*holder, list, 0, c.others);
                // Entry 0 never holds the odd figure, so a walk that ends after one entry gives
                // the wrong answer in the rows where the two places lead to different results.
                Put(*holder, list, 1, list == odd_list ? c.odd : c.others);
            }
            EXPECT_EQ(AnswersOf(*holder), c.want) << NameOf(odd_list) << ", odd figure at place " << c.odd
                                             << " among figures at place " << c.others;
        }
    }
}

TEST(ElementTests, EveryListOfFiguresIsWalked) {
    ExpectEveryListDecides<MEASURE>({kPoints, kLines, kCircles, kTexts});
    ExpectEveryListDecides<RCBMSR>({kPoints, kLines, kCircles, kTexts});
    ExpectEveryListDecides<RCBSIGN>({kLines, kCircles, kTexts});
    ExpectEveryListDecides<PAPER_FRAME>({kLines, kTexts});
    ExpectEveryListDecides<SurveyOfTwo>({kPoints, kLines, kCircles, kTexts});
    ExpectEveryListDecides<BarOfTwo>({kPoints, kLines, kCircles});
    ExpectEveryListDecides<HatchingOfTwo>({kPoints, kLines, kCircles, kEllipses});
}

TEST(ElementTests, TextItemsAreTestedAsTextBoxes) {
    // A rectangle lying wholly within a text touches it though it holds no
    // corner of the text.
    const Rect small{{2, 2}, {3, 3}};
    // Spans 0 to 6 by 0 to 5 and encloses `small` on all sides, so none of its sides meets the
    // rectangle and only a test of the area can find it.
    const TEXT big = Item(MakeWord({0, 5}, {6, 5}, {6, 0}, {0, 0}));
    auto measure = std::make_unique<MEASURE>();
    measure->texts[0] = big;
    measure->text_count = 1;
    EXPECT_EQ(AnswersOf(*measure, small), kTouchesOnly);
    auto dimension = std::make_unique<RCBMSR>();
    dimension->texts[0] = big;
    dimension->text_count = 1;
    EXPECT_EQ(AnswersOf(*dimension, small), kTouchesOnly);
    auto mark = std::make_unique<RCBSIGN>();
    mark->texts[0] = big;
    mark->text_count = 1;
    EXPECT_EQ(AnswersOf(*mark, small), kTouchesOnly);
}

// --- Chains of points -----------------------------------------------------------

TEST(ElementTests, PolylinesAndClothoidsAreTheirSegments) {
    // A single vertex makes no segment, so it counts as no figure even at (5, 5) in the middle of
    // the rectangle. The chain at y = 11 passes just above the top edge at 10.
    const struct {
        const char* what;
        std::vector<DPT> points;
        Answers want;
    } cases[] = {
        {"crossing between two vertices outside", {{-5, 5}, {15, 5}}, kTouchesOnly},
        {"every vertex inside", {{1, 1}, {9, 1}, {9, 9}}, kWhollyInside},
        {"last vertex outside", {{1, 1}, {9, 1}, {9, 19}}, kTouchesOnly},
        {"passing by", {{-5, 11}, {15, 11}, {15, 20}}, kApart},
        {"one vertex", {{5, 5}}, kNoFigures},
        {"no vertex", {}, kNoFigures},
    };
    for (const auto& c : cases) {
        std::vector<DPT> points = c.points;  // sized exactly: reading past it is caught
        POLY polyline{};
        polyline.count = static_cast<int32_t>(points.size());
        polyline.points = points.data();
        EXPECT_EQ(AnswersOf(polyline), c.want) << "polyline: " << c.what;

        // The clothoid gets the same points and count and must give the same answers, as its
        // points are taken as a plain chain too.
        CLOSOID clothoid{};
        clothoid.head.point_count = polyline.count;
        clothoid.points = points.data();
        EXPECT_EQ(AnswersOf(clothoid), c.want) << "clothoid: " << c.what;
    }
}

TEST(ElementTests, LabelsAndBalloonsAreLeaderCircleAndText) {
    // leader_in stays within the rectangle, leader_out lies apart from it, and leader_half runs
    // from (5, 5) up to (5, 15) and crosses the top edge.
    std::vector<DPT> leader_in = {{1, 1}, {4, 8}};
    std::vector<DPT> leader_out = {{20, 20}, {30, 20}};
    std::vector<DPT> leader_half = {{5, 5}, {5, 15}};
    // Only the balloon has a circle. The two rows in which the circle alone differs therefore
    // expect different answers: with all else apart, the label is apart and the balloon touches.
    const struct {
        const char* what;
        std::vector<DPT>* leader;
        Place circle, text;
        Answers label, balloon;
    } cases[] = {
        {"text alone in the rectangle", &leader_out, kOut, kIn, kTouchesOnly, kTouchesOnly},
        {"everything inside", &leader_in, kIn, kIn, kWhollyInside, kWhollyInside},
        {"a leader point outside", &leader_half, kIn, kIn, kTouchesOnly, kTouchesOnly},
        {"text across an edge", &leader_in, kIn, kAcross, kTouchesOnly, kTouchesOnly},
        {"balloon circle alone touching", &leader_out, kAcross, kOut, kApart, kTouchesOnly},
        {"balloon circle alone leaving", &leader_in, kOut, kIn, kWhollyInside, kTouchesOnly},
        {"everything apart", &leader_out, kOut, kOut, kApart, kApart},
    };
    for (const auto& c : cases) {
        auto label = std::make_unique<LABEL>();
        label->leader_count = static_cast<int32_t>(c.leader->size());
        label->leader_points = c.leader->data();
        label->text = Word(c.text);
        EXPECT_EQ(AnswersOf(*label), c.label) << "label: " << c.what;

        auto balloon = std::make_unique<BALLOON>();
        balloon->leader_count = label->leader_count;
        balloon->leader_points = c.leader->data();
        balloon->circle = Circle(c.circle);
        balloon->text = Word(c.text);
        EXPECT_EQ(AnswersOf(*balloon), c.balloon) << "balloon: " << c.what;
    }
}

// --- Contour lines --------------------------------------------------------------

CONTOUR_VERTEX Vertex(uint8_t kind, double x, double y) { return CONTOUR_VERTEX{kind, {x, y}}; }

// Points of the circle of radius 7 about (5, 5) at `degrees`.
DPT OnCircle(double degrees) {
    // 90° gives (5, 12), the top of the circle, and 150° gives about (-1.06, 8.5).
    const double a = degrees * kTestPi / 180;
    return {5 + 7 * std::cos(a), 5 + 7 * std::sin(a)};
}
CONTOUR_VERTEX Vertex(uint8_t kind, const DPT& p) { return Vertex(kind, p.x, p.y); }

// The kind of a vertex decides how the chain goes on to it: 0 ends a straight piece, 1 is the
// middle of an arc and 2 the middle of a spline, each with the next vertex as the end. A middle
// that is the last vertex has no end and is joined by a straight piece; the unknown kind 7 draws
// nothing.
TEST(ElementTests, ContourLinesAreTheirDrawnPieces) {
    // The arc from 60° through 150° to 240° passes the top of its circle,
    // (5, 12); its chords stay below y = 10.2.
    const Rect at_top{{4.5, 11.9}, {5.5, 12.5}};
    // The chord from 150° to 240° passes here, well inside the circle.
    const Rect on_chord{{-0.3, 3.2}, {0.7, 4.2}};
    // The quadratic spline over (0, 20), (5, 0), (10, 20) dips to (5, 5);
    // its control legs pass at x = 3.75 and 6.25 there.
    const Rect at_dip{{4, 4.5}, {6, 5.5}};
    // The dip follows from the quadratic curve, which starts and ends at the middles of the legs,
    // (2.5, 10) and (7.5, 10): halfway its y is 0.25 * 10 + 0.5 * 0 + 0.25 * 10 = 5. The same
    // three vertices joined straight miss that rectangle, so only a drawn curve can touch it.
    const struct {
        const char* what;
        std::vector<CONTOUR_VERTEX> vertices;
        Rect rect;
        Answers want;
    } cases[] = {
        {"straight piece between two vertices outside", {Vertex(0, -5, 5), Vertex(0, 15, 5)}, kRect, kTouchesOnly},
        {"straight pieces inside", {Vertex(0, 1, 1), Vertex(0, 9, 1), Vertex(0, 9, 9)}, kRect, kWhollyInside},
        {"arc passing the rectangle",
         {Vertex(0, OnCircle(60)), Vertex(1, OnCircle(150)), Vertex(0, OnCircle(240))}, at_top, kTouchesOnly},
        {"the same vertices straight",
         {Vertex(0, OnCircle(60)), Vertex(0, OnCircle(150)), Vertex(0, OnCircle(240))}, at_top, kApart},
        // After an arc the walk goes on from its end: the kind of the arc's
        // last vertex is not read, so no chord of the arc is tested.
        {"no chord after an arc",
         {Vertex(0, OnCircle(60)), Vertex(1, OnCircle(150)), Vertex(0, OnCircle(240)), Vertex(0, 5, -30)},
         on_chord, kApart},
        {"arc bulging out of the rectangle",
         {Vertex(0, OnCircle(150)), Vertex(1, OnCircle(90)), Vertex(0, OnCircle(30))}, {{-3, 0}, {13, 11}},
         kTouchesOnly},
        {"arc inside", {Vertex(0, OnCircle(150)), Vertex(1, OnCircle(90)), Vertex(0, OnCircle(30))},
         {{-3, 0}, {13, 12.5}}, kWhollyInside},
        {"arc vertices on one line", {Vertex(0, -5, 5), Vertex(1, 5, 5), Vertex(0, 15, 5)}, kRect, kTouchesOnly},
        {"arc vertices on one line, inside", {Vertex(0, 1, 5), Vertex(1, 5, 5), Vertex(0, 9, 5)}, kRect,
         kWhollyInside},
        {"arc middle as the last vertex", {Vertex(0, 1, 1), Vertex(1, 9, 9)}, kRect, kWhollyInside},
        {"spline middle as the last vertex", {Vertex(0, -5, 5), Vertex(2, 15, 5)}, kRect, kTouchesOnly},
        {"spline piece at its dip", {Vertex(0, 0, 20), Vertex(2, 5, 0), Vertex(0, 10, 20)}, at_dip, kTouchesOnly},
        {"the same vertices straight", {Vertex(0, 0, 20), Vertex(0, 5, 0), Vertex(0, 10, 20)}, at_dip, kApart},
        {"spline piece inside", {Vertex(0, 0, 20), Vertex(2, 5, 0), Vertex(0, 10, 20)}, {{0, 0}, {10, 20}},
         kWhollyInside},
        {"spline piece ends outside", {Vertex(0, 0, 20), Vertex(2, 5, 0), Vertex(0, 10, 20)}, {{0, 0}, {10, 19}},
         kTouchesOnly},
        {"unknown kind draws nothing", {Vertex(0, -5, 5), Vertex(7, 15, 5)}, kRect, kNoFigures},
        {"one vertex", {Vertex(0, 5, 5)}, kRect, kNoFigures},
    };
    for (const auto& c : cases) {
        std::vector<CONTOUR_VERTEX> vertices = c.vertices;  // sized exactly
        CONTOUR contour{};
        contour.head.vertex_count = static_cast<int32_t>(vertices.size());
        contour.vertices = vertices.data();
        EXPECT_EQ(AnswersOf(contour, c.rect), c.want) << c.what;
    }
}

// --- Cross-sections and roads ---------------------------------------------------

// Owns the figure arrays a section points at.
struct SectionFigures {
    // The section stores bare pointers into the inner vectors. When the outer vector grows, the
    // inner ones are moved and keep their buffers, so pointers set earlier stay valid.
    std::vector<std::vector<LINE>> lines;
    std::vector<std::vector<S_WORD>> texts;
    std::unique_ptr<SECTION> section = std::make_unique<SECTION>();

    void SetBlock(int i, bool used, std::vector<LINE> block_lines, std::vector<S_WORD> block_texts) {
        PROFILE_BLOCK& block = section->blocks[i];
        block.used = used ? 1 : 0;
        // Stored first, because the pointers below must refer to the vectors kept here and not to
        // the arguments, which are gone after the call.
        lines.push_back(std::move(block_lines));
        texts.push_back(std::move(block_texts));
        block.line_count = static_cast<int32_t>(lines.back().size());
        block.lines = lines.back().data();
        block.text_count = static_cast<int32_t>(texts.back().size());
        block.texts = texts.back().data();
    }
    // Fills every block; only blocks 2 and 5 are in use.
    void SetBlocks(Place in_use, Place unused, Place last_of_block5) {
        // Every block gets two lines and two texts, so an unused block could change the answer if
        // it were read; only the second text of block 5 can have a place of its own.
        for (int i = 0; i < kSectionBlocks; ++i) {
            const bool used = i == 2 || i == 5;
            const Place p = used ? in_use : unused;
            SetBlock(i, used, {Line(p), Line(p)}, {Word(p), Word(i == 5 ? last_of_block5 : p)});
        }
    }
};

TEST(ElementTests, SectionsTestOnlyTheProfileBlocksInUse) {
    // The first two rows give the unused blocks a place that would spoil the answer. The last two
    // move a single text at the end of the last used block, so a walk that stops early fails.
    const struct {
        const char* what;
        Place in_use, unused, last_of_block5;
        Answers want;
    } cases[] = {
        {"used blocks inside, unused ones across", kIn, kAcross, kIn, kWhollyInside},
        {"used blocks apart, unused ones inside", kOut, kIn, kOut, kApart},
        {"only the last text of block 5 inside", kOut, kOut, kIn, kTouchesOnly},
        {"only the last text of block 5 outside", kIn, kIn, kOut, kTouchesOnly},
    };
    for (const auto& c : cases) {
        SectionFigures f;
        f.SetBlocks(c.in_use, c.unused, c.last_of_block5);
        EXPECT_EQ(AnswersOf(*f.section), c.want) << c.what;
    }
}

TEST(ElementTests, SectionsTestTheirMainAndTableFigures) {
    // Numbers 0 to 3 stand for the main lines, main texts, table lines and table texts in turn.
    for (int list = 0; list < 4; ++list) {
        std::vector<LINE> lines = {Line(kOut), Line(kAcross)};
        std::vector<S_WORD> texts = {Word(kOut), Word(kAcross)};
        // Holds one line lying apart, so the lists not under test are filled but decide nothing.
        std::vector<LINE> no_lines = {Line(kOut)};
        std::vector<S_WORD> no_texts = {Word(kOut)};
        auto section = std::make_unique<SECTION>();
        // The list under test gets two entries of which only the second reaches the rectangle, so
        // a touch proves that this list was walked to its end.
        section->lines = list == 0 ? lines.data() : no_lines.data();
        section->line_count = list == 0 ? 2 : 1;
        section->texts = list == 1 ? texts.data() : no_texts.data();
        section->text_count = list == 1 ? 2 : 1;
        section->table_lines = list == 2 ? lines.data() : no_lines.data();
        section->table_line_count = list == 2 ? 2 : 1;
        section->table_texts = list == 3 ? texts.data() : no_texts.data();
        section->table_text_count = list == 3 ? 2 : 1;
        EXPECT_EQ(AnswersOf(*section), kTouchesOnly) << "list " << list;
    }
}

TEST(ElementTests, RoadsAreTheirStationTicksAndLabels) {
    // Crosses the rectangle at y = 5, and the arc below lies inside it. Both are put in each road,
    // and the rows that expect kApart or kNoFigures hold only if neither counts.
    std::vector<DPT> centre_points = {{-5, 5}, {15, 5}};
    POLY centre_line{};
    centre_line.count = 2;
    centre_line.points = centre_points.data();
    CIRL centre_arc = WholeCircle(5, 5, 3);

    auto station = [](Place tick, Place label) {
        ROAD_STATION s{};
        const LINE l = Line(tick);
        s.tick_start = {l.x1, l.y1};
        s.tick_end = {l.x2, l.y2};
        s.label = Item(label);
        return s;
    };
    const struct {
        const char* what;
        std::vector<ROAD_STATION> stations;
        Answers want;
    } cases[] = {
        {"centre line across, stations apart", {station(kOut, kOut), station(kOut, kOut)}, kApart},
        {"stations inside", {station(kIn, kIn), station(kIn, kIn)}, kWhollyInside},
        {"last tick across", {station(kOut, kOut), station(kAcross, kOut)}, kTouchesOnly},
        {"last label outside", {station(kIn, kIn), station(kIn, kOut)}, kTouchesOnly},
        {"no station", {}, kNoFigures},
    };
    for (const auto& c : cases) {
        std::vector<ROAD_STATION> stations = c.stations;
        ROAD road{};
        road.head.station_count = static_cast<int32_t>(stations.size());
        road.stations = stations.data();
        road.polyline_count = 1;
        road.polylines = &centre_line;
        road.arc_count = 1;
        road.arcs = &centre_arc;
        EXPECT_EQ(AnswersOf(road), c.want) << c.what;
    }
}

// --- Damaged counts -------------------------------------------------------------

// Records are held on the heap at their exact size, so that a read past an
// array is caught by the address sanitizer, not only by a wrong answer.
TEST(ElementTests, CountsBeyondTheRoomAreCutAndNegativeOnesAreEmpty) {
    auto measure = std::make_unique<MEASURE>();
    // Every slot is filled with a text inside, so a count of 255 cut to the room of the array
    // still gives kWhollyInside, with no need to know how many slots there are.
    for (TEXT& t : measure->texts) t = Item(kIn);
    measure->text_count = 255;
    EXPECT_EQ(AnswersOf(*measure), kWhollyInside) << "dimension texts";

    // Only the last slot reaches into this rectangle; the empty ones lie
    // at the origin.
    auto mark = std::make_unique<RCBSIGN>();
    // Filling only the last slot shows that the cut keeps the whole array: the text spans 1 to 6
    // in x and reaches into the rectangle, which starts at 5.5.
    mark->texts[kBarMarkTexts - 1] = Item(kIn);
    mark->text_count = 200;
    EXPECT_EQ(AnswersOf(*mark, {{5.5, 2}, {7, 4}}), kTouchesOnly) << "bar mark texts";

    auto dimension = std::make_unique<RCBMSR>();
    for (TEXT& t : dimension->texts) t = Item(kIn);
    dimension->text_count = 4;
    EXPECT_EQ(AnswersOf(*dimension), kWhollyInside) << "bar dimension texts";

    auto frame = std::make_unique<PAPER_FRAME>();
    frame->lines[0] = Line(kOut);
    // Slot 0 holds a line outside, so reading even one line for the count of -1 would break
    // kWhollyInside.
    frame->line_count = -1;
    for (S_WORD& w : frame->texts) w = Word(kIn);
    frame->text_count = 1000;
    EXPECT_EQ(AnswersOf(*frame), kWhollyInside) << "paper frame";

    std::vector<SRV_FIG> blocks(1);
    for (CIRL& c : blocks[0].circles) c = Circle(kIn);
    blocks[0].circle_count = 255;
    for (S_WORD& w : blocks[0].texts) w = Word(kIn);
    blocks[0].text_count = 3;
    SURVEY survey{};
    survey.head.point_count = 1;
    survey.figures = blocks.data();
    EXPECT_EQ(AnswersOf(survey), kWhollyInside) << "survey block";

    std::vector<RCB_ITEM> items(1);
    for (CIRL& c : items[0].circles) c = Circle(kIn);
    items[0].circle_count = 11;
    RCBONE bar{};
    bar.item_count = 1;
    bar.items = items.data();
    EXPECT_EQ(AnswersOf(bar), kWhollyInside) << "bar item circles";

    std::vector<LINE> across = {Line(kAcross)};
    std::vector<DPT> chain = {{-5, 5}, {15, 5}};
    HATCH hatching{};
    hatching.lines = across.data();
    // Taken as empty: the line in the array would touch the rectangle if it were read.
    hatching.line_count = -1;
    EXPECT_EQ(AnswersOf(hatching), kNoFigures) << "negative hatching count";
    // The sign of the count decides before the pointer does: with a count above 0 an absent array
    // gives kApart instead, as the next test shows.
    hatching.lines = nullptr;
    EXPECT_EQ(AnswersOf(hatching), kNoFigures) << "negative count without its array";
    POLY polyline{};
    polyline.points = chain.data();
    polyline.count = -2;
    EXPECT_EQ(AnswersOf(polyline), kNoFigures) << "negative vertex count";
}

// A positive count with a null array promises figures that cannot be read. The element then
// neither touches nor lies inside, so {0, 0} is expected, while a count of 0 gives {0, 1}.
TEST(ElementTests, ListsWithoutTheirArraysTouchNothingAndAreNotInside) {
    HATCH hatching{};
    hatching.line_count = 3;
    EXPECT_EQ(AnswersOf(hatching), kApart) << "hatching";

    POLY polyline{};
    polyline.count = 2;
    EXPECT_EQ(AnswersOf(polyline), kApart) << "polyline";

    CONTOUR contour{};
    contour.head.vertex_count = 4;
    EXPECT_EQ(AnswersOf(contour), kApart) << "contour";

    SURVEY survey{};
    survey.head.point_count = 1;
    EXPECT_EQ(AnswersOf(survey), kApart) << "survey";

    ROAD road{};
    road.head.station_count = 1;
    EXPECT_EQ(AnswersOf(road), kApart) << "road";

    RCBONE bar{};
    bar.item_count = 1;
    EXPECT_EQ(AnswersOf(bar), kApart) << "bar";

    // Used only for the zeroed section it owns; block 3 is marked as used and claims two texts,
    // but its pointer stays null.
    SectionFigures f;
    f.section->blocks[3].used = 1;
    f.section->blocks[3].text_count = 2;
    EXPECT_EQ(AnswersOf(*f.section), kApart) << "section block";
}

}  // namespace
