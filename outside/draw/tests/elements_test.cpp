// What the element painters hand to the surface, asserted on the recording
// surface: each element is the figures it holds, painted as the figure
// painters paint them, in their own colours; damaged counts never reach
// past the record; contour lines are drawn as they are selected.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "elements_scene.h"
#include "geomkit/element_tests.h"
#include "geomkit/mtext_layout.h"

namespace elements_test {

namespace {

using Kind = CRecordingSurface::Kind;
using Primitive = CRecordingSurface::Primitive;
using element_scene::Header;
using element_scene::Scene;
using element_scene::WordOf;

constexpr double kPi = 3.14159265358979323846;
constexpr COLORREF kInk = RGB(200, 30, 60);
// Odd, like any step that gives 256 different blue offsets before repeating. A part painted in
// another part's colour therefore fails the comparison.
constexpr int kColourStep = 9;

// Paints through a CDC onto a surface that records primitives instead of pixels, so tests compare
// what was asked for, in order, with colour and pen.
class ElementPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // CDraw keeps these in static members, so a value left by one test, such as PrtSelected at
        // 2, would carry into the next.
        CDraw::style = CDrawStyle();
        CDraw::BkColor = RGB(255, 255, 255);
        CDraw::AgColor = 0;
        CDraw::PrtSelected = 0;
    }

    // Returns the log of this paint alone. The vector is returned by value, so a result stays
    // valid when a later call clears the surface, and tests can hold two logs side by side.
    std::vector<Primitive> Draw(const std::function<void(CDraw&)>& paint) {
        surface.Clear();
        {
            // The inner block ends the life of the CDraw before the log is read, so anything its
            // destructor does to the surface is already in the log.
            CDraw draw(&dc);
            paint(draw);
        }
        return surface.Log();
    }

    // Must stay declared before dc, which takes its address when it is constructed and is
    // destroyed first.
    CRecordingSurface surface{400, 300};
    CDC dc{&surface};
};

::testing::AssertionResult SameLog(const std::vector<Primitive>& got,
                                   const std::vector<Primitive>& want) {
    // Sizes are compared first because the loop below indexes both logs by the length of got.
    // After that the first primitive that differs is reported by its index.
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " primitives, want " << want.size();
    for (size_t i = 0; i < got.size(); ++i)
        if (!(got[i] == want[i])) return ::testing::AssertionFailure() << "primitive " << i;
    return ::testing::AssertionSuccess();
}

// ---- Every element is the figures it holds ------------------------------------------------------

using ScenePaint = std::function<void(CDraw&, Scene&)>;

// Both functions get the same Scene. The element painter must give the very log that the figure
// painters give for the parts, so the order of calls in parts is part of what is asserted.
struct CompositionCase {
    const char* name;
    ScenePaint element;
    ScenePaint parts;  // the same figures through the figure painters
};

// Passes a pointer to each figure, as the painters expect. A count of zero or less runs no step,
// so the array is not touched.
template <typename Figure, typename Paint>
void Each(Figure* figures, int count, Paint paint) {
    for (int i = 0; i < count; ++i) paint(&figures[i]);
}

// Points, then lines, then circles: the order the painters of compound elements must keep, because
// logs are compared place by place.
void ArrowParts(CDraw& d, ARROW& a) {
    Each(a.points, a.point_count, [&](PTDT* p) { d.Point(p); });
    Each(a.lines, a.line_count, [&](LINE* l) { d.Line(l); });
    Each(a.circles, a.circle_count, [&](CIRL* c) { d.Circle(c); });
}

// There is no call here that takes a TEXT directly, so each item becomes an S_WORD first. The
// local copy only has to last for the one call to Word.
void TextParts(CDraw& d, TEXT* texts, int count) {
    Each(texts, count, [&](TEXT* t) {
        S_WORD w = WordOf(*t);
        d.Word(&w);
    });
}

const CompositionCase kCompositions[] = {
    {"label: leader, text, arrowhead figures",
     [](CDraw& d, Scene& s) { d.Label(&s.label); },
     [](CDraw& d, Scene& s) {
         // The leader is stated as a polyline with the element's own header. The arrowhead comes
         // last, so it lies over the leader's end.
         POLY leader{s.label.header, s.label.leader_count, s.label.leader_points};
         d.Polyline(&leader);
         d.Word(&s.label.text);
         ArrowParts(d, s.label.arrow);
     }},
    {"balloon: leader, circle, text, arrowhead figures",
     [](CDraw& d, Scene& s) { d.Balloon(&s.balloon); },
     [](CDraw& d, Scene& s) {
         // As with the label, the element's header is for the leader only; the circle and the text
         // bring their own.
         POLY leader{s.balloon.header, s.balloon.leader_count, s.balloon.leader_points};
         d.Polyline(&leader);
         d.Circle(&s.balloon.circle);
         d.Word(&s.balloon.text);
         ArrowParts(d, s.balloon.arrow);
     }},
    {"dimension: points, lines, circles, texts",
     [](CDraw& d, Scene& s) { d.Measure(&s.measure); },
     [](CDraw& d, Scene& s) {
         MEASURE& m = s.measure;
         Each(m.points, m.point_count, [&](PTDT* p) { d.Point(p); });
         Each(m.lines, m.line_count, [&](LINE* l) { d.Line(l); });
         Each(m.circles, m.circle_count, [&](CIRL* c) { d.Circle(c); });
         TextParts(d, m.texts, m.text_count);
     }},
    {"hatching: pattern figures, never the boundary",
     [](CDraw& d, Scene& s) { d.Hatching(&s.hatching); },
     [](CDraw& d, Scene& s) {
         // Leaves out the four boundary lines. If the painter drew them, its log would be four
         // primitives or more longer than this one.
         d.Point(&s.hatchPoints[0]);
         Each(s.hatchLines, 3, [&](LINE* l) { d.Line(l); });
         d.Circle(&s.hatchCircles[0]);
         d.Ellipse(&s.hatchEllipses[0]);
     }},
    {"survey: every block's points, lines, circles, texts",
     [](CDraw& d, Scene& s) { d.Survey(&s.survey); },
     [](CDraw& d, Scene& s) {
         // All figures of the first block come before any of the second; sorting by kind across
         // the blocks would give another log.
         for (SRV_FIG& f : s.surveyFigures) {
             Each(f.points, f.point_count, [&](PTDT* p) { d.Point(p); });
             Each(f.lines, f.line_count, [&](LINE* l) { d.Line(l); });
             Each(f.circles, f.circle_count, [&](CIRL* c) { d.Circle(c); });
             Each(f.texts, f.text_count, [&](S_WORD* w) { d.Word(w); });
         }
     }},
    {"section: main, table, then the blocks in use",
     [](CDraw& d, Scene& s) { d.Section(&s.section); },
     [](CDraw& d, Scene& s) {
         Each(s.sectionLines, 2, [&](LINE* l) { d.Line(l); });
         d.Word(&s.sectionTexts[0]);
         d.Line(&s.tableLines[0]);
         d.Word(&s.tableTexts[0]);
         // Only block 0 appears. Block 1 is filled in just as completely but is marked as not in
         // use.
         d.Line(&s.blockLines[0][0]);
         d.Word(&s.blockTexts[0][0]);
     }},
    {"paper frame: lines, then texts",
     [](CDraw& d, Scene& s) { d.Pframe(&s.frame); },
     [](CDraw& d, Scene& s) {
         Each(s.frame.lines, s.frame.line_count, [&](LINE* l) { d.Line(l); });
         Each(s.frame.texts, s.frame.text_count, [&](S_WORD* w) { d.Word(w); });
     }},
    {"bar with its frame shown: frame, then every item's figures",
     [](CDraw& d, Scene& s) { d.Rcbone(&s.bar); },
     [](CDraw& d, Scene& s) {
         // The frame goes under the items: its four lines and its circle come first, then each
         // item with its points, lines and circles.
         Each(s.barFrameLines, 4, [&](LINE* l) { d.Line(l); });
         d.Circle(&s.barFrameCircles[0]);
         for (RCB_ITEM& item : s.barItems) {
             Each(item.points, item.point_count, [&](PTDT* p) { d.Point(p); });
             Each(item.lines, item.line_count, [&](LINE* l) { d.Line(l); });
             Each(item.circles, item.circle_count, [&](CIRL* c) { d.Circle(c); });
         }
     }},
    {"bar with its frame hidden: the items alone",
     [](CDraw& d, Scene& s) {
         // Changes the scene for both functions, but parts does not read show, so it lists the
         // items alone whatever the value is.
         s.bar.head.show = 0x01;
         d.Rcbone(&s.bar);
     },
     [](CDraw& d, Scene& s) {
         for (RCB_ITEM& item : s.barItems) {
             Each(item.points, item.point_count, [&](PTDT* p) { d.Point(p); });
             Each(item.lines, item.line_count, [&](LINE* l) { d.Line(l); });
             Each(item.circles, item.circle_count, [&](CIRL* c) { d.Circle(c); });
         }
     }},
    {"bar dimension: points, lines, circles, texts",
     [](CDraw& d, Scene& s) { d.Rcbmsr(&s.barDimension); },
     [](CDraw& d, Scene& s) {
         RCBMSR& m = s.barDimension;
         Each(m.points, m.point_count, [&](PTDT* p) { d.Point(p); });
         Each(m.lines, m.line_count, [&](LINE* l) { d.Line(l); });
         Each(m.circles, m.circle_count, [&](CIRL* c) { d.Circle(c); });
         TextParts(d, m.texts, m.text_count);
     }},
    {"bar mark: lines, circles, texts",
     [](CDraw& d, Scene& s) { d.Rcbsign(&s.barMark); },
     [](CDraw& d, Scene& s) {
         RCBSIGN& m = s.barMark;
         Each(m.lines, m.line_count, [&](LINE* l) { d.Line(l); });
         Each(m.circles, m.circle_count, [&](CIRL* c) { d.Circle(c); });
         TextParts(d, m.texts, m.text_count);
     }},
    {"clothoid: each segment between its samples as a line, as the display list holds it",
     [](CDraw& d, Scene& s) { d.Closoid(&s.clothoid); },
     [](CDraw& d, Scene& s) {
         const DPT* p = s.clothoid.points;
         // The test i + 1 < point_count stops one short of the last sample: 12 samples give 11
         // lines. A single sample or none gives no line, and the index does not pass the array.
         for (int32_t i = 0; i + 1 < s.clothoid.head.point_count; ++i) {
             LINE segment = element_scene::Segment(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y,
                                                   s.clothoid.head.header);
             d.Line(&segment);
         }
     }},
    {"road: centre line, then each station's tick and label",
     [](CDraw& d, Scene& s) { d.Road(&s.road); },
     [](CDraw& d, Scene& s) {
         d.Polyline(&s.roadPolylines[0]);
         d.Circle(&s.roadArcs[0]);
         for (ROAD_STATION& st : s.stations) {
             // A station stores only the two ends of its tick, so the colour and pen come from the
             // road's head. The label has a header of its own.
             LINE tick = element_scene::Segment(st.tick_start.x, st.tick_start.y, st.tick_end.x,
                                                st.tick_end.y, s.road.head.header);
             d.Line(&tick);
             S_WORD w = WordOf(st.label);
             d.Word(&w);
         }
     }},
};

TEST_F(ElementPainterTest, EachElementPaintsItsFiguresInTheirOwnColoursAndPens) {
    for (const CompositionCase& c : kCompositions) {
        SCOPED_TRACE(c.name);
        Scene scene(kInk, kColourStep);
        const std::vector<Primitive> got = Draw([&](CDraw& d) { c.element(d, scene); });
        const std::vector<Primitive> want = Draw([&](CDraw& d) { c.parts(d, scene); });
        // Two empty logs would compare as equal, so an expected log with nothing in it has to stop
        // the test.
        ASSERT_FALSE(want.empty());
        EXPECT_TRUE(SameLog(got, want));
    }
}

// ---- Damaged counts -----------------------------------------------------------------------------

struct CountCase {
    // One function paints a record with counts or pointers that cannot be right, the other the
    // same record with the values the painter must take them for.
    const char* name;
    ScenePaint damaged;
    ScenePaint sound;  // what the damaged record must draw
};

const CountCase kCountCases[] = {
    {"dimension byte counts above the slots are cut to them",
     [](CDraw& d, Scene& s) {
         // The scene fills 2, 3, 1 and 1 slots, and these counts go beyond the slots the record
         // has. The painter must stop at the last slot. Slots between the filled ones and the
         // limit hold zeros, and whatever those paint is the same on both sides.
         s.measure.point_count = 200;
         s.measure.line_count = 255;
         s.measure.circle_count = 6;
         s.measure.text_count = 4;
         d.Measure(&s.measure);
     },
     [](CDraw& d, Scene& s) {
         s.measure.point_count = kMeasurePoints;
         s.measure.line_count = kMeasureLines;
         s.measure.circle_count = kMeasureCircles;
         s.measure.text_count = kMeasureTexts;
         d.Measure(&s.measure);
     }},
    {"arrowhead counts above ten and below zero",
     [](CDraw& d, Scene& s) {
         // These counts can be negative as well as too large: -1 and -7 must act as 0, and 1000000
         // as kArrowFigures.
         s.label.arrow.point_count = -1;
         s.label.arrow.line_count = 1000000;
         s.label.arrow.circle_count = -7;
         d.Label(&s.label);
     },
     [](CDraw& d, Scene& s) {
         s.label.arrow.point_count = 0;
         s.label.arrow.line_count = kArrowFigures;
         s.label.arrow.circle_count = 0;
         d.Label(&s.label);
     }},
    {"paper frame counts",
     [](CDraw& d, Scene& s) {
         // Tries both ends on one record, with no lines at all and every text slot, of which only
         // the first was filled in.
         s.frame.line_count = -3;
         s.frame.text_count = 9999;
         d.Pframe(&s.frame);
     },
     [](CDraw& d, Scene& s) {
         s.frame.line_count = 0;
         s.frame.text_count = kFrameTexts;
         d.Pframe(&s.frame);
     }},
    {"bar mark and bar dimension counts",
     [](CDraw& d, Scene& s) {
         // Two elements are painted one after the other in a single log, so a cut that goes wrong
         // in the first also shifts every primitive of the second.
         s.barMark.line_count = 101;
         s.barMark.circle_count = 4;
         s.barMark.text_count = 250;
         s.barDimension.point_count = 3;
         s.barDimension.line_count = 12;
         d.Rcbsign(&s.barMark);
         d.Rcbmsr(&s.barDimension);
     },
     [](CDraw& d, Scene& s) {
         s.barMark.line_count = kBarMarkLines;
         s.barMark.circle_count = kBarMarkCircles;
         s.barMark.text_count = kBarMarkTexts;
         s.barDimension.point_count = kBarDimPoints;
         s.barDimension.line_count = kBarDimLines;
         d.Rcbsign(&s.barMark);
         d.Rcbmsr(&s.barDimension);
     }},
    {"survey block and bar item counts",
     [](CDraw& d, Scene& s) {
         // The damaged counts lie in records inside an array, so reading past the slots of one
         // figure would run on into its neighbour.
         s.surveyFigures[0].line_count = 7;
         s.surveyFigures[1].text_count = 255;
         s.barItems[0].circle_count = 11;
         d.Survey(&s.survey);
         d.Rcbone(&s.bar);
     },
     [](CDraw& d, Scene& s) {
         s.surveyFigures[0].line_count = kSurveyLines;
         s.surveyFigures[1].text_count = kSurveyTexts;
         s.barItems[0].circle_count = kBarItemFigures;
         d.Survey(&s.survey);
         d.Rcbone(&s.bar);
     }},
    {"negative counts of held arrays",
     [](CDraw& d, Scene& s) {
         // These arrays are reached through pointers and have no fixed slots to cut to, so the
         // case tries only negative counts, which must paint what a count of 0 paints.
         s.hatching.line_count = -1;
         s.section.line_count = -2;
         s.road.arc_count = -5;
         s.label.leader_count = -3;
         d.Hatching(&s.hatching);
         d.Section(&s.section);
         d.Road(&s.road);
         d.Label(&s.label);
     },
     [](CDraw& d, Scene& s) {
         s.hatching.line_count = 0;
         s.section.line_count = 0;
         s.road.arc_count = 0;
         s.label.leader_count = 0;
         d.Hatching(&s.hatching);
         d.Section(&s.section);
         d.Road(&s.road);
         d.Label(&s.label);
     }},
    {"null arrays with counts draw nothing of their list",
     [](CDraw& d, Scene& s) {
         // The counts stay as the scene built them, so only the pointer tells the painter that a
         // list is absent. The element's other lists must still be painted as usual.
         s.hatching.circles = nullptr;
         s.section.table_texts = nullptr;
         s.section.blocks[0].lines = nullptr;
         s.road.stations = nullptr;
         s.bar.items = nullptr;
         s.balloon.leader_points = nullptr;
         d.Hatching(&s.hatching);
         d.Section(&s.section);
         d.Road(&s.road);
         d.Rcbone(&s.bar);
         d.Balloon(&s.balloon);
     },
     [](CDraw& d, Scene& s) {
         s.hatching.circle_count = 0;
         s.section.table_text_count = 0;
         s.section.blocks[0].line_count = 0;
         s.road.head.station_count = 0;
         s.bar.item_count = 0;
         s.balloon.leader_count = 0;
         d.Hatching(&s.hatching);
         d.Section(&s.section);
         d.Road(&s.road);
         d.Rcbone(&s.bar);
         d.Balloon(&s.balloon);
     }},
};

TEST_F(ElementPainterTest, DamagedCountsNeverReachPastTheRecord) {
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(c.name);
        // Two scenes, because both functions change the one they are given. The same ink and step
        // give both the same geometry and colours.
        Scene damaged(kInk, kColourStep);
        Scene sound(kInk, kColourStep);
        const std::vector<Primitive> got = Draw([&](CDraw& d) { c.damaged(d, damaged); });
        const std::vector<Primitive> want = Draw([&](CDraw& d) { c.sound(d, sound); });
        EXPECT_TRUE(SameLog(got, want));
    }
}

TEST_F(ElementPainterTest, LineElementsWithoutTheirArraysDrawNothing) {
    Scene s(kInk);
    s.contour.vertices = nullptr;
    s.clothoid.points = nullptr;
    // The survey's points array is still there; the figures alone decide whether there is anything
    // to paint.
    s.survey.figures = nullptr;
    EXPECT_TRUE(Draw([&](CDraw& d) {
                    d.Contour(&s.contour);
                    d.Closoid(&s.clothoid);
                    d.Survey(&s.survey);
                }).empty());
    // The opposite damage: the arrays are all present and only the counts are negative. A painter
    // that took such a count as unsigned would read far past the array.
    Scene negative(kInk);
    negative.contour.head.vertex_count = -8;
    negative.clothoid.head.point_count = -12;
    negative.survey.head.point_count = -2;
    EXPECT_TRUE(Draw([&](CDraw& d) {
                    d.Contour(&negative.contour);
                    d.Closoid(&negative.clothoid);
                    d.Survey(&negative.survey);
                }).empty());
}

// ---- Contour lines ------------------------------------------------------------------------------

struct ContourCase {
    // The expected list holds only the kinds of primitive in order; positions are checked by the
    // tests further down.
    const char* name;
    std::vector<CONTOUR_VERTEX> vertices;
    std::vector<Kind> primitives;
};

std::vector<Kind> KindsOf(const std::vector<Primitive>& log) {
    std::vector<Kind> kinds;
    for (const Primitive& p : log) kinds.push_back(p.kind);
    return kinds;
}

TEST_F(ElementPainterTest, ContourPiecesFollowTheVertexKinds) {
    const uint8_t arc = kContourArcMiddle;
    const uint8_t spline = kContourSplineMiddle;
    // The kind sits on a piece's middle vertex. In the second case (10, 60) to (30, 60) is a
    // chain, (30, 60), (60, 30) and (90, 60) make the arc, and the rest starts a new chain. Three
    // vertices on one line have no circle through them, so they become straight pieces, and a
    // spline is painted as points of the chain it stands in.
    const ContourCase cases[] = {
        {"straight pieces make one chain",
         {{0, {10, 10}}, {0, {50, 10}}, {0, {50, 50}}},
         {Kind::Polyline}},
        {"an arc between straight pieces",
         {{0, {10, 60}}, {0, {30, 60}}, {arc, {60, 30}}, {0, {90, 60}}, {0, {120, 60}}},
         {Kind::Polyline, Kind::Arc, Kind::Polyline}},
        {"three vertices on one line are two straight pieces",
         {{0, {10, 60}}, {arc, {40, 60}}, {0, {90, 60}}},
         {Kind::Polyline}},
        {"a spline piece joins the chain",
         {{0, {10, 60}}, {spline, {40, 10}}, {0, {90, 60}}, {0, {120, 60}}},
         {Kind::Polyline}},
        {"a curved middle at the end is a straight piece",
         {{0, {10, 60}}, {0, {30, 60}}, {arc, {60, 30}}},
         {Kind::Polyline}},
        {"an unknown kind leaves a gap",
         {{0, {10, 10}}, {0, {50, 10}}, {7, {50, 50}}, {0, {90, 50}}},
         {Kind::Polyline, Kind::Polyline}},
        {"a single vertex", {{0, {10, 10}}}, {}},
    };
    for (const ContourCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy of the case's vertices, since the case is const and the contour holds a plain
        // pointer. It has to live until Draw returns.
        std::vector<CONTOUR_VERTEX> vertices = c.vertices;
        CONTOUR contour{};
        contour.head.header = Header(kInk, 4, 5);
        contour.head.vertex_count = static_cast<int32_t>(vertices.size());
        contour.vertices = vertices.data();
        const std::vector<Primitive> log = Draw([&](CDraw& d) { d.Contour(&contour); });
        EXPECT_EQ(KindsOf(log), c.primitives);
        // Chains and arcs must use the same pen. The width follows from 0.7 / 25.4 * 96 = 2.65,
        // rounded to 3 pixels.
        for (const Primitive& p : log) {
            EXPECT_EQ(p.colour, kInk);
            EXPECT_EQ(p.penWidth, 3);  // width code 5, 0.7 mm at 96 dpi
            EXPECT_EQ(p.penStyle, PS_USERSTYLE);
        }
    }
}

// Uses the same three points twice, as contour vertices with a curved middle and as the control
// points of a spline figure. The logs must match point for point, not just in kind.
TEST_F(ElementPainterTest, ContourSplinePieceIsTheSplineOfItsThreeVertices) {
    DPT controls[3] = {{10, 90}, {60, 10}, {110, 90}};
    CONTOUR_VERTEX vertices[3] = {{0, controls[0]}, {kContourSplineMiddle, controls[1]},
                                  {0, controls[2]}};
    CONTOUR contour{};
    contour.head.header = Header(kInk, 0, 1);
    contour.head.vertex_count = 3;
    contour.vertices = vertices;
    SPLN spline{Header(kInk, 0, 1), 0, 0, 3, controls};
    // The compiler may run these two Draw calls in either order. That does no harm, since each
    // clears the surface first and returns its own copy of the log.
    EXPECT_TRUE(SameLog(Draw([&](CDraw& d) { d.Contour(&contour); }),
                        Draw([&](CDraw& d) { d.Spline(&spline); })));
}

// The y-up angle of a point seen from the centre of an arc's box.
double AngleInBox(const RECT& box, double x, double y) {
    // The right and bottom edges lie one past the last pixel, hence the - 1: a box from 30 to 91
    // has its centre at 60. The sign of y is turned below because the window's y grows downwards.
    const double cx = (box.left + box.right - 1) / 2.0;
    const double cy = (box.top + box.bottom - 1) / 2.0;
    return std::atan2(-(y - cy), x - cx);
}

// The reverse of AngleInBox. The radius comes from the box's width alone, which is enough because
// the box of a circle is square; 30 to 91 gives 30.
DPT PointInBox(const RECT& box, double angle) {
    const double cx = (box.left + box.right - 1) / 2.0;
    const double cy = (box.top + box.bottom - 1) / 2.0;
    const double r = (box.right - box.left - 1) / 2.0;
    return {cx + r * std::cos(angle), cy - r * std::sin(angle)};
}

// Asks the selection test about a small square round the point: 1 if the contour touches it, 0 if
// not. Half the side is the tolerance in pixels.
int32_t Touches(const CONTOUR& contour, const DPT& at, double half) {
    const DPT a{at.x - half, at.y - half};
    const DPT b{at.x + half, at.y + half};
    return IsRectContour(&a, &b, &contour);
}

// What the selection tests of contour lines see must be what is drawn: every
// drawn vertex of a chain lies on the line they test, the middle of each
// drawn arc too, and the rest of that arc's circle does not.
TEST_F(ElementPainterTest, ContourIsDrawnWhereItIsSelected) {
    for (const bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "arc turning clockwise on screen" : "arc turning anticlockwise");
        Scene s(kInk);
        if (clockwise) {
            // Mirrors the scene from top to bottom within its height of 120, which turns the arc
            // the other way round and leaves everything inside the window.
            for (CONTOUR_VERTEX& v : s.vertices) v.point.y = 120 - v.point.y;
        }
        const std::vector<Primitive> log = Draw([&](CDraw& d) { d.Contour(&s.contour); });
        int arcs = 0;
        for (const Primitive& p : log) {
            if (p.kind == Kind::Polyline) {
                for (const POINT& q : p.points) {
                    // The log holds whole pixels while the contour has fractions, so a painted
                    // vertex can lie a little off the exact line. The half side of 1.0 allows for
                    // that.
                    const DPT at{static_cast<double>(q.x), static_cast<double>(q.y)};
                    EXPECT_EQ(Touches(s.contour, at, 1.0), 1) << q.x << ", " << q.y;
                }
                continue;
            }
            ASSERT_EQ(p.kind, Kind::Arc);
            ++arcs;
            const double start = AngleInBox(p.box, p.points[0].x, p.points[0].y);
            // The arc runs from points[0] to points[1] with the angle growing, so its sweep must
            // be positive. atan2 can give -pi for a point level with the centre on its left: less
            // a start of 0 that is -pi, and one turn added makes it pi.
            double sweep = AngleInBox(p.box, p.points[1].x, p.points[1].y) - start;
            while (sweep <= 0) sweep += 2 * kPi;
            EXPECT_EQ(Touches(s.contour, PointInBox(p.box, start + sweep / 2), 1.5), 1);
            // Half a turn from the middle of the arc lies the middle of the part that is not
            // drawn. Finding the contour there would mean that selection sees the whole circle or
            // the wrong side of it.
            EXPECT_EQ(Touches(s.contour, PointInBox(p.box, start + sweep / 2 + kPi), 1.5), 0);
        }
        // The scene has one arc. Without this count a painter that turned it into a chain would
        // skip the arc checks above and still pass.
        EXPECT_EQ(arcs, 1);
    }
}

// ---- Marks and selections of elements ----------------------------------------------------------

struct FormCase {
    // The three entry points of one element: the plain painter and the two that take a mode, for
    // hover marks and for selection.
    const char* name;
    ScenePaint plain;
    std::function<void(CDraw&, Scene&, int)> mark;
    std::function<void(CDraw&, Scene&, int)> selected;
};

// The member is named apart from the painter because the two often differ, as with Pframe and
// frame or Closoid and clothoid.
#define ELEMENT_FORMS(Name, member)                                                   \
    FormCase {                                                                        \
        #Name, [](CDraw& d, Scene& s) { d.Name(&s.member); },                         \
            [](CDraw& d, Scene& s, int mode) { d.Mark##Name(mode, &s.member); },      \
            [](CDraw& d, Scene& s, int mode) { d.Selected##Name(mode, &s.member); }   \
    }

const FormCase kForms[] = {
    ELEMENT_FORMS(Label, label),         ELEMENT_FORMS(Balloon, balloon),
    ELEMENT_FORMS(Measure, measure),     ELEMENT_FORMS(Hatching, hatching),
    ELEMENT_FORMS(Contour, contour),     ELEMENT_FORMS(Survey, survey),
    ELEMENT_FORMS(Section, section),     ELEMENT_FORMS(Pframe, frame),
    ELEMENT_FORMS(Rcbone, bar),          ELEMENT_FORMS(Rcbmsr, barDimension),
    ELEMENT_FORMS(Rcbsign, barMark),     ELEMENT_FORMS(Closoid, clothoid),
    ELEMENT_FORMS(Road, road),
};

#undef ELEMENT_FORMS

// Takes the primitive by value, so the caller's log stays as it is. The fill changes only where
// there is one; changing it on an unfilled primitive could make equal figures compare as
// different.
Primitive Recoloured(Primitive p, COLORREF colour) {
    p.colour = colour;
    if (p.filled) p.fill = colour;
    return p;
}

TEST_F(ElementPainterTest, MarkModesPaintEveryPartInTheSelectionColourOrItsOwn) {
    // Read after SetUp has reset the style, so it is the colour the painters use in this test.
    const COLORREF selection = CDraw::style.SelectionColour();
    for (const FormCase& c : kForms) {
        SCOPED_TRACE(c.name);
        Scene s(kInk, kColourStep);
        const std::vector<Primitive> plain = Draw([&](CDraw& d) { c.plain(d, s); });
        ASSERT_FALSE(plain.empty());
        // The expected log of a mark is the plain log with its colours replaced. A mark that moved
        // a point, changed a pen or left out a part would therefore fail.
        std::vector<Primitive> marked;
        for (const Primitive& p : plain) marked.push_back(Recoloured(p, selection));

        EXPECT_TRUE(SameLog(Draw([&](CDraw& d) { c.mark(d, s, 1); }), marked)) << "mark 1";
        EXPECT_TRUE(SameLog(Draw([&](CDraw& d) { c.selected(d, s, 1); }), marked))
            << "selected 1";
        // Both modes remove a hover mark by painting the element again in its own colours, part by
        // part, just as the plain painter does.
        for (int mode : {0, 2})
            EXPECT_TRUE(SameLog(Draw([&](CDraw& d) { c.mark(d, s, mode); }), plain))
                << "mark " << mode;
        EXPECT_TRUE(SameLog(Draw([&](CDraw& d) { c.selected(d, s, 2); }), plain))
            << "selected 2";
        // Modes on either side of the valid range 0 to 2 must paint nothing at all.
        for (int mode : {-1, 3, 4, 5}) {
            EXPECT_TRUE(Draw([&](CDraw& d) { c.mark(d, s, mode); }).empty()) << "mark " << mode;
        }
        // Mode 0 is in this list though it is valid for Mark*: the selection painters know only 1
        // and 2.
        for (int mode : {0, 3, 4}) {
            EXPECT_TRUE(Draw([&](CDraw& d) { c.selected(d, s, mode); }).empty())
                << "selected " << mode;
        }
    }
}

TEST_F(ElementPainterTest, SelectionMarksOfElementsSetPrtSelected) {
    for (const FormCase& c : kForms) {
        SCOPED_TRACE(c.name);
        Scene s(kInk);
        // The element before this one left the value at 2, so it goes back to 0 before the hover
        // mark is tried.
        CDraw::PrtSelected = 0;
        Draw([&](CDraw& d) { c.mark(d, s, 1); });
        EXPECT_EQ(CDraw::PrtSelected, 0) << "hover marks leave it";
        Draw([&](CDraw& d) { c.selected(d, s, 1); });
        EXPECT_EQ(CDraw::PrtSelected, 1);
        // Comes while the value is 1, so that an unknown mode that stored itself or cleared the
        // value would be noticed.
        Draw([&](CDraw& d) { c.selected(d, s, 3); });
        EXPECT_EQ(CDraw::PrtSelected, 1) << "an unknown mode leaves it";
        Draw([&](CDraw& d) { c.selected(d, s, 2); });
        EXPECT_EQ(CDraw::PrtSelected, 2);
    }
}

TEST_F(ElementPainterTest, ElementsClearedToZerosOrNullDrawNothing) {
    // Empty braces set every count to zero and every pointer to null, including those of the texts
    // and arrows held inside.
    LABEL label{};
    BALLOON balloon{};
    MEASURE measure{};
    HATCH hatching{};
    CONTOUR contour{};
    SURVEY survey{};
    SECTION section{};
    PAPER_FRAME frame{};
    RCBONE bar{};
    RCBMSR barDimension{};
    RCBSIGN barMark{};
    CLOSOID clothoid{};
    ROAD road{};
    // One list serves both runs, with zeroed records and with null pointers. The last two calls
    // take mode 1, so the mark and selection forms are tried on the same input.
    const auto paintAll = [&](CDraw& d, bool null) {
        d.Label(null ? nullptr : &label);
        d.Balloon(null ? nullptr : &balloon);
        d.Measure(null ? nullptr : &measure);
        d.Hatching(null ? nullptr : &hatching);
        d.Contour(null ? nullptr : &contour);
        d.Survey(null ? nullptr : &survey);
        d.Section(null ? nullptr : &section);
        d.Pframe(null ? nullptr : &frame);
        d.Rcbone(null ? nullptr : &bar);
        d.Rcbmsr(null ? nullptr : &barDimension);
        d.Rcbsign(null ? nullptr : &barMark);
        d.Closoid(null ? nullptr : &clothoid);
        d.Road(null ? nullptr : &road);
        d.SelectedRoad(1, null ? nullptr : &road);
        d.MarkContour(1, null ? nullptr : &contour);
    };
    EXPECT_TRUE(Draw([&](CDraw& d) { paintAll(d, false); }).empty());
    EXPECT_TRUE(Draw([&](CDraw& d) { paintAll(d, true); }).empty());
}

}  // namespace

// A multi-line text block in window pixels (y down the window): its lines
// are the text figures the list of multi-line texts lays out, one under the
// other, and the selection marks treat them like any text figure.
TEST_F(ElementPainterTest, SelectedMtextMarksEveryLineOfTheBlock) {
    char buffer[] = "AB\r\nCD";
    MTEXT text{};
    text.head.header.colour = static_cast<int32_t>(kInk);
    element_scene::Box(text.head.c1, text.head.c2, text.head.c3, text.head.c4, 20, 30, 60, 70);
    text.head.height = 12;
    text.head.width = 12;
    // The bytes of the text without its terminator: the array has 7 elements, so this is 6, with
    // the line break counted as two.
    text.head.text_bytes = static_cast<int32_t>(sizeof buffer - 1);
    text.text = buffer;

    S_WORD first, second;
    // Fills the figure for one line, counted from 0. The two words have no initial values, so the
    // test must stop here if a line is not laid out.
    ASSERT_EQ(MtextLineWord(&text, 0, &first), 1);
    ASSERT_EQ(MtextLineWord(&text, 1, &second), 1);
    EXPECT_DOUBLE_EQ(first.c1.y, 30);
    // The block runs from 30 to 70 and has two lines, so each takes 20 pixels and the second
    // starts at 30 + 20 = 50. The text height of 12 plays no part in this.
    EXPECT_DOUBLE_EQ(second.c1.y, 50) << "the second line lies half the block lower";
    EXPECT_STREQ(second.text, "CD");

    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // The expected log: each line marked on its own as a text figure, in reading order, and
        // both within one Draw so that they share a log.
        const std::vector<Primitive> lines = Draw([&](CDraw& d) {
            d.SelectedWord(mode, &first);
            d.SelectedWord(mode, &second);
        });
        ASSERT_FALSE(lines.empty());
        // Draw takes a function that returns nothing, so the painter's return value is brought out
        // through this variable and checked once Draw is done.
        int result = 0;
        EXPECT_TRUE(SameLog(Draw([&](CDraw& d) { result = d.SelectedMtext(mode, &text); }), lines));
        EXPECT_EQ(result, 1);
    }
    EXPECT_TRUE(Draw([&](CDraw& d) { d.SelectedMtext(3, &text); }).empty());
    // The byte count still says 6, so the missing buffer has to be noticed by its pointer.
    text.text = nullptr;
    EXPECT_TRUE(Draw([&](CDraw& d) { d.SelectedMtext(1, &text); }).empty()) << "no buffer, no lines";
}

}  // namespace elements_test
