/*
 * Walks the drawing's element lists and hands every point, line, circle, ellipse and text found in
 * them to a FigureSink, one kind of figure per public call. The five Element functions at the end
 * are the entry points; the helpers before them go through a list, then through each element's
 * parts, and call the sink for single figures. BuildCompactCopy runs each pass after the store's
 * own figures of that kind and before it finishes that kind's writer. The lists are read from
 * static members and nothing is changed in them, so the passes share no state and their results
 * follow the list order. Counts pass through Taken before they bound a loop over an array.
 */
#include "swap_sources.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "arcset/arcset.h"
#include "balloonset/balloonset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "geomkit/geometry.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace compactswap {

namespace {

// Also the bound that keeps the cast in Taken within int. A caller that passes no capacity relies
// on the stored count matching the array, since then only a null array and a negative count are
// caught.
constexpr int64_t kNoCapacity = INT32_MAX;

// How many records of an array to take: the count, cut to the array's
// capacity; none when it is negative or the array is missing.
template <typename T>
int Taken(int64_t count, const T* array, int64_t capacity = kNoCapacity) {
    // Tested before the count, so a positive count left beside a null array gives no records.
    if (array == nullptr) return 0;
    // The clamp works in 64 bits and the narrowing comes after it, so a huge count cannot wrap.
    // With a capacity of 100, a count of 120 gives 100, 7 gives 7 and -3 gives 0. The capacity
    // itself must not be negative, as std::clamp needs its bounds in order.
    return static_cast<int>(std::clamp<int64_t>(count, 0, capacity));
}

// Every record of a list: its static array and count.
template <typename Record, typename Each>
void ForEach(Record* data, int64_t no, Each each, int64_t capacity = kNoCapacity) {
    // The count is read once before the loop, so a callback must not shorten or move the list it
    // is called from. It gets a reference to the record in place, not a copy.
    const int n = Taken(no, data, capacity);
    for (int i = 0; i < n; ++i) each(data[i]);
}

// ---------------------------------------------------------------- arrays of one kind

void Points(FigureSink& sink, const PTDT* points, int64_t count, int64_t capacity = kNoCapacity) {
    const int n = Taken(count, points, capacity);
    for (int i = 0; i < n; ++i) sink.Point(points[i]);
}
void Lines(FigureSink& sink, const LINE* lines, int64_t count, int64_t capacity = kNoCapacity) {
    const int n = Taken(count, lines, capacity);
    for (int i = 0; i < n; ++i) sink.Line(lines[i]);
}
void Circles(FigureSink& sink, const CIRL* circles, int64_t count, int64_t capacity = kNoCapacity) {
    const int n = Taken(count, circles, capacity);
    for (int i = 0; i < n; ++i) sink.Circle(circles[i]);
}
// Takes no capacity, unlike its neighbours: the two sources of ellipses, hatchings and blocks,
// have none to give.
void Ellipses(FigureSink& sink, const DAEN* ellipses, int64_t count) {
    const int n = Taken(count, ellipses);
    for (int i = 0; i < n; ++i) sink.Ellipse(ellipses[i]);
}
void Words(FigureSink& sink, const S_WORD* words, int64_t count, int64_t capacity = kNoCapacity) {
    const int n = Taken(count, words, capacity);
    for (int i = 0; i < n; ++i) sink.Word(words[i]);
}

// A 140-byte text item widened to a text: its bytes, then zeros.
void TextItem(FigureSink& sink, const TEXT& item) {
    S_WORD word{};
    // Checks the size only. The byte copy also needs the fields of TEXT to lie at the same offsets
    // as the leading fields of S_WORD, so a change to either layout has to keep them in step.
    static_assert(sizeof(TEXT) <= sizeof(S_WORD), "a text item fits a text");
    std::memcpy(&word, &item, sizeof item);
    sink.Word(word);
}
// The capacity has no default here because each caller's items lie in slots with a fixed limit.
void TextItems(FigureSink& sink, const TEXT* items, int64_t count, int64_t capacity) {
    const int n = Taken(count, items, capacity);
    for (int i = 0; i < n; ++i) TextItem(sink, items[i]);
}

// One line from `from` to `to` with the owner's header, in a line cleared
// to zero (length and direction stay 0).
void Segment(FigureSink& sink, const H_FIG& header, const DPT& from, const DPT& to) {
    // The zero length and direction cost the compact copy nothing: BasToCmpLine stores only the
    // head and the end points, and CmpToDspLine works both values out again from those.
    LINE line{};
    line.header = header;
    line.x1 = from.x;
    line.y1 = from.y;
    line.x2 = to.x;
    line.y2 = to.y;
    sink.Line(line);
}

// The lines of a vertex chain: n - 1 of them, none below two vertices.
void Chain(FigureSink& sink, const H_FIG& header, int64_t count, const DPT* points) {
    const int n = Taken(count, points);
    // Four vertices give the segments 0-1, 1-2 and 2-3. The chain is not closed: a closed outline
    // has to repeat its first vertex at the end. Writing the test as k + 1 < n keeps it right for
    // n = 0 as well.
    for (int k = 0; k + 1 < n; ++k) Segment(sink, header, points[k], points[k + 1]);
}

// A spline's approximation; a spline the approximation refuses (a type
// other than 0 and 1) gives nothing.
void SplineSegments(FigureSink& sink, const SPLN& spline) {
    POLY poly{};
    CZemInfo zem;
    if (zem.Exchange(&spline, &poly) != 1) return;
    Chain(sink, poly.header, poly.count, poly.points);
    // The vertex array made by Exchange belongs to this function. It can go now because Segment
    // gave the sink lines with copied coordinates, not pointers into the array.
    delete[] poly.points;
}

// Contour lines: a vertex of kind 1 is the middle of an arc through its
// neighbours. Only odd vertices are taken as arc middles; any vertex of
// another kind than 0 ends the straight run before it.
bool ArcMiddle(const CONTOUR_VERTEX* v, int k, int n) {
    // The order of the tests matters: v[k] is read only once k + 1 < n has shown it to be inside
    // the array. An odd k is at least 1, so a true result also promises that both neighbours, k -
    // 1 and k + 1, exist.
    return k % 2 == 1 && k + 1 < n && v[k].kind == kContourArcMiddle;
}

// Call only for a k that ArcMiddle accepted, since the vertices on both sides are read unchecked.
// False means that no circle goes through the three points; the contents of arc are then not to be
// used.
bool ContourArc(const CONTOUR& contour, int k, CIRL* arc) {
    const CONTOUR_VERTEX* v = contour.vertices;
    const DPT through[3] = {v[k - 1].point, v[k].point, v[k + 1].point};
    *arc = CIRL{};
    if (MakeCircle(through, arc) != 1) return false;
    // Set after MakeCircle, so that the contour's group, layer and colour stand whatever the call
    // left in the header.
    arc->header = contour.head.header;
    return true;
}

void ContourLines(FigureSink& sink, const CONTOUR& contour) {
    const int n = Taken(contour.head.vertex_count, contour.vertices);
    const CONTOUR_VERTEX* v = contour.vertices;
    const H_FIG& header = contour.head.header;
    int k = 0;
    // Each step looks one vertex ahead, so the walk stops at the last vertex; with fewer than two
    // it does not start.
    while (k < n - 1) {
        if (v[k + 1].kind == kContourStraight) {
            Segment(sink, header, v[k].point, v[k + 1].point);
            k += 1;
            continue;
        }
        // Three arc points on one line make no arc: their two straight
        // pieces stand for it.
        CIRL arc;
        // ArcMiddle has to come first: it proves that vertex k + 2 exists, which both ContourArc
        // and the second segment below read. The circle made here is thrown away, only the success
        // counts. ContourArcs repeats the same test, so a middle reached here becomes either a
        // circle there or two lines here, not both.
        if (ArcMiddle(v, k + 1, n) && !ContourArc(contour, k + 1, &arc)) {
            Segment(sink, header, v[k].point, v[k + 1].point);
            Segment(sink, header, v[k + 1].point, v[k + 2].point);
        }
        // Steps over the vertex that is not straight and goes on at the one after it: with an arc
        // middle at 3, k goes from 2 to 4, the arc's end and the start of the next piece.
        k += 2;
    }
}

void ContourArcs(FigureSink& sink, const CONTOUR& contour) {
    const int n = Taken(contour.head.vertex_count, contour.vertices);
    // Visits only the odd vertices that have a follower: 1 and 3 for five vertices, none for two
    // or fewer. The step and start must agree with the parity test in ArcMiddle.
    for (int k = 1; k <= n - 2; k += 2) {
        CIRL arc;
        if (ArcMiddle(contour.vertices, k, n) && ContourArc(contour, k, &arc)) sink.Circle(arc);
    }
}

// ---------------------------------------------------------------- composite parts

void ArrowPoints(FigureSink& sink, const ARROW& a) { Points(sink, a.points, a.point_count, kArrowFigures); }
// The point, line and circle counts of an arrow are each cut to the same kArrowFigures slots.
void ArrowLines(FigureSink& sink, const ARROW& a) { Lines(sink, a.lines, a.line_count, kArrowFigures); }
void ArrowCircles(FigureSink& sink, const ARROW& a) {
    Circles(sink, a.circles, a.circle_count, kArrowFigures);
}

// The leader has only vertices, so its segments take the label's header; the arrow's lines come
// with headers of their own. The label's text is sent separately by ElementWords.
void LabelLines(FigureSink& sink, const LABEL& l) {
    Chain(sink, l.header, l.leader_count, l.leader_points);
    ArrowLines(sink, l.arrow);
}
void BalloonLines(FigureSink& sink, const BALLOON& b) {
    Chain(sink, b.header, b.leader_count, b.leader_points);
    ArrowLines(sink, b.arrow);
}
// The balloon's own circle is sent without a count or a test, so each balloon gives at least one
// circle, even with an empty arrow.
void BalloonCircles(FigureSink& sink, const BALLOON& b) {
    sink.Circle(b.circle);
    ArrowCircles(sink, b.arrow);
}

// Here head.point_count is the number of entries in figures, each of which holds its own points,
// lines, circles and texts. It is not the number of point figures.
template <typename Each>
void ForEachSurveyItem(Each each) {
    ForEach(CSurveyPtList::data, CSurveyPtList::No, [&](const SURVEY& s) {
        ForEach(s.figures, s.head.point_count, each);
    });
}
template <typename Each>
void ForEachBarItem(Each each) {
    ForEach(CRebarList::data, CRebarList::No,
            [&](const RCBONE& bar) { ForEach(bar.items, bar.item_count, each); });
}

// Pillars, walls, openings, steel members, fittings and signs, in this
// order: the elements whose lines and circles lie in fixed slots.
void FixedElementLines(FigureSink& sink) {
    ForEach(CPillarList::data, CPillarList::No,
            [&](const PILLAR& p) { Lines(sink, p.lines, p.line_count, kElementFigures); });
    ForEach(CWallList::data, CWallList::No,
            [&](const WALL& w) { Lines(sink, w.lines, w.line_count, kElementFigures); });
    ForEach(COpenwallList::data, COpenwallList::No,
            [&](const OPEN& o) { Lines(sink, o.lines, o.line_count, kElementFigures); });
    ForEach(CSteelList::data, CSteelList::No,
            [&](const STEEL& s) { Lines(sink, s.lines, s.counts.line_count, kElementFigures); });
    ForEach(CArcObjList::data, CArcObjList::No,
            [&](const ARCOBJ& a) { Lines(sink, a.lines, a.counts.line_count, kArcObjFigures); });
    ForEach(CSignList::data, CSignList::No,
            [&](const SIGN& s) { Lines(sink, s.lines, s.counts.line_count, kSignLines); });
}

// Keeps the element order of FixedElementLines. A kind of element added to one of the two needs
// its place in the other if it has both lines and circles.
void FixedElementCircles(FigureSink& sink) {
    ForEach(CPillarList::data, CPillarList::No,
            [&](const PILLAR& p) { Circles(sink, p.circles, p.circle_count, kElementFigures); });
    ForEach(CWallList::data, CWallList::No,
            [&](const WALL& w) { Circles(sink, w.circles, w.circle_count, kElementFigures); });
    ForEach(COpenwallList::data, COpenwallList::No,
            [&](const OPEN& o) { Circles(sink, o.circles, o.circle_count, kElementFigures); });
    ForEach(CSteelList::data, CSteelList::No,
            [&](const STEEL& s) { Circles(sink, s.circles, s.counts.circle_count, kElementFigures); });
    ForEach(CArcObjList::data, CArcObjList::No,
            [&](const ARCOBJ& a) { Circles(sink, a.circles, a.counts.circle_count, kArcObjFigures); });
    ForEach(CSignList::data, CSignList::No,
            [&](const SIGN& s) { Circles(sink, s.circles, s.counts.circle_count, kSignCircles); });
}

// The one list walk that limits the list itself, to kStreetCapacity records; the others take the
// list's count as it stands.
template <typename Each>
void ForEachGrid(Each each) {
    ForEach(CStreetList::data, CStreetList::No, each, kStreetCapacity);
}
template <typename Each>
void ForEachHatching(Each each) {
    ForEach(CHatchingList::data, CHatchingList::No, each);
}
template <typename Each>
void ForEachBlock(Each each) {
    // All five passes go through this walk, as a block can hold every kind of figure.
    ForEach(CObjectList::data, CObjectList::No, each);
}
template <typename Each>
void ForEachMeasure(Each each) {
    ForEach(CMeasureList::data, CMeasureList::No, each);
}
template <typename Each>
void ForEachLabel(Each each) {
    ForEach(CLabelList::data, CLabelList::No, each);
}
template <typename Each>
void ForEachBalloon(Each each) {
    ForEach(CBalloonList::data, CBalloonList::No, each);
}
template <typename Each>
void ForEachBarDimension(Each each) {
    ForEach(CRebarDimList::data, CRebarDimList::No, each);
}
template <typename Each>
void ForEachBarMark(Each each) {
    ForEach(CRebarMarkList::data, CRebarMarkList::No, each);
}
template <typename Each>
void ForEachSection(Each each) {
    ForEach(CCrossList::data, CCrossList::No, each);
}

// The labels and balloons of a placed block.
template <typename Each>
void ForEachBlockLabel(const OBJECT& o, Each each) {
    ForEach(o.labels, o.counts.label_count, each);
}
// These balloons belong to the block and are not those of CBalloonList, so the passes visit both
// places.
template <typename Each>
void ForEachBlockBalloon(const OBJECT& o, Each each) {
    ForEach(o.balloons, o.counts.balloon_count, each);
}

}  // namespace

// ---------------------------------------------------------------- kind by kind

void ElementPoints(FigureSink& sink) {
    // This pass may call only sink.Point. In BuildCompactCopy the sink's writers are set one kind
    // at a time, so a line sent from here would go through a null pointer. The same holds for the
    // other passes: each sends its own kind and nothing else.
    ForEachGrid([&](const STREET& g) { Points(sink, g.points, g.point_count, kStreetFigures); });
    ForEachHatching([&](const HATCH& h) { Points(sink, h.points, h.point_count); });
    ForEachBlock([&](const OBJECT& o) {
        Points(sink, o.points, o.counts.point_count);
        ForEachBlockLabel(o, [&](const LABEL& l) { ArrowPoints(sink, l.arrow); });
        ForEachBlockBalloon(o, [&](const BALLOON& b) { ArrowPoints(sink, b.arrow); });
    });
    ForEachMeasure([&](const MEASURE& m) { Points(sink, m.points, m.point_count, kMeasurePoints); });
    ForEachLabel([&](const LABEL& l) { ArrowPoints(sink, l.arrow); });
    ForEachBalloon([&](const BALLOON& b) { ArrowPoints(sink, b.arrow); });
    ForEachSurveyItem([&](const SRV_FIG& f) { Points(sink, f.points, f.point_count, kSurveyPoints); });
    ForEachBarItem([&](const RCB_ITEM& i) { Points(sink, i.points, i.point_count, kBarItemFigures); });
    ForEachBarDimension([&](const RCBMSR& d) { Points(sink, d.points, d.point_count, kBarDimPoints); });
}

// The order of the calls is the order in which the writer stages the records, so moving one
// changes the sequence of the lines in the compact copy.
void ElementLines(FigureSink& sink) {
    ForEachGrid([&](const STREET& g) { Lines(sink, g.lines, g.line_count, kStreetFigures); });
    FixedElementLines(sink);
    ForEachHatching([&](const HATCH& h) { Lines(sink, h.lines, h.line_count); });
    ForEachBlock([&](const OBJECT& o) {
        Lines(sink, o.lines, o.counts.line_count);
        ForEach(o.polylines, o.counts.polyline_count,
                [&](const POLY& p) { Chain(sink, p.header, p.count, p.points); });
        ForEachBlockLabel(o, [&](const LABEL& l) { LabelLines(sink, l); });
        ForEachBlockBalloon(o, [&](const BALLOON& b) { BalloonLines(sink, b); });
    });
    ForEachMeasure([&](const MEASURE& m) { Lines(sink, m.lines, m.line_count, kMeasureLines); });
    ForEach(CStairList::data, CStairList::No, [&](const STAIR& s) { Lines(sink, s.lines, s.line_count); });
    ForEach(CKutaiList::data, CKutaiList::No,
            [&](const KUTAI& k) { Lines(sink, k.lines, k.line_count, kElementFigures); });
    // Splines, polylines, contours and clothoids hold no ready lines; their segments are made
    // during the walk and exist only in the copy.
    ForEach(CSplineList::data, CSplineList::No, [&](const SPLN& s) { SplineSegments(sink, s); });
    ForEach(CPolyList::data, CPolyList::No, [&](const POLY& p) { Chain(sink, p.header, p.count, p.points); });
    ForEachLabel([&](const LABEL& l) { LabelLines(sink, l); });
    ForEachBalloon([&](const BALLOON& b) { BalloonLines(sink, b); });
    ForEach(CIsoLineList::data, CIsoLineList::No, [&](const CONTOUR& c) { ContourLines(sink, c); });
    ForEachSurveyItem([&](const SRV_FIG& f) { Lines(sink, f.lines, f.line_count, kSurveyLines); });
    ForEachSection([&](const SECTION& s) {
        Lines(sink, s.lines, s.line_count);
        Lines(sink, s.table_lines, s.table_line_count);
        // The blocks array is walked in full, and the used mark decides whether an entry's line
        // array and count are looked at. ElementWords applies the same test to the texts.
        for (const PROFILE_BLOCK& b : s.blocks)
            if (b.used != 0) Lines(sink, b.lines, b.line_count);
    });
    ForEach(CSheetFrameList::data, CSheetFrameList::No,
            [&](const PAPER_FRAME& f) { Lines(sink, f.lines, f.line_count, kFrameLines); });
    ForEachBarItem([&](const RCB_ITEM& i) { Lines(sink, i.lines, i.line_count, kBarItemFigures); });
    ForEachBarDimension([&](const RCBMSR& d) { Lines(sink, d.lines, d.line_count, kBarDimLines); });
    ForEachBarMark([&](const RCBSIGN& m) { Lines(sink, m.lines, m.line_count, kBarMarkLines); });
    ForEach(CClosoidList::data, CClosoidList::No,
            [&](const CLOSOID& c) { Chain(sink, c.head.header, c.head.point_count, c.points); });
    // A route gives one tick line per station. A station's tick is only two points, so the line
    // takes the header of the route. The station's label follows in ElementWords.
    ForEach(CRouteList::data, CRouteList::No, [&](const ROAD& r) {
        ForEach(r.stations, r.head.station_count, [&](const ROAD_STATION& s) {
            Segment(sink, r.head.header, s.tick_start, s.tick_end);
        });
    });
}

void ElementCircles(FigureSink& sink) {
    ForEachGrid([&](const STREET& g) { Circles(sink, g.circles, g.circle_count, kStreetFigures); });
    FixedElementCircles(sink);
    ForEachHatching([&](const HATCH& h) { Circles(sink, h.circles, h.circle_count); });
    ForEachBlock([&](const OBJECT& o) {
        Circles(sink, o.circles, o.counts.circle_count);
        ForEachBlockLabel(o, [&](const LABEL& l) { ArrowCircles(sink, l.arrow); });
        ForEachBlockBalloon(o, [&](const BALLOON& b) { BalloonCircles(sink, b); });
    });
    ForEachMeasure([&](const MEASURE& m) { Circles(sink, m.circles, m.circle_count, kMeasureCircles); });
    ForEach(CStairList::data, CStairList::No,
            [&](const STAIR& s) { Circles(sink, s.circles, s.circle_count); });
    ForEach(CKutaiList::data, CKutaiList::No,
            [&](const KUTAI& k) { Circles(sink, k.circles, k.circle_count, kElementFigures); });
    ForEachLabel([&](const LABEL& l) { ArrowCircles(sink, l.arrow); });
    ForEachBalloon([&](const BALLOON& b) { BalloonCircles(sink, b); });
    // Counterpart of ContourLines in the line pass; both must judge a vertex by the same ArcMiddle
    // and ContourArc, or an arc would be missing or doubled.
    ForEach(CIsoLineList::data, CIsoLineList::No, [&](const CONTOUR& c) { ContourArcs(sink, c); });
    ForEachSurveyItem([&](const SRV_FIG& f) { Circles(sink, f.circles, f.circle_count, kSurveyCircles); });
    ForEachBarItem([&](const RCB_ITEM& i) { Circles(sink, i.circles, i.circle_count, kBarItemFigures); });
    ForEachBarDimension([&](const RCBMSR& d) { Circles(sink, d.circles, d.circle_count, kBarDimCircles); });
    ForEachBarMark([&](const RCBSIGN& m) { Circles(sink, m.circles, m.circle_count, kBarMarkCircles); });
}

// Only hatchings and placed blocks contribute ellipses; the other lists are not visited.
void ElementEllipses(FigureSink& sink) {
    ForEachHatching([&](const HATCH& h) { Ellipses(sink, h.ellipses, h.ellipse_count); });
    ForEachBlock([&](const OBJECT& o) { Ellipses(sink, o.ellipses, o.counts.ellipse_count); });
}

// Texts come in two forms: full S_WORD records go to the sink as they are, while the shorter TEXT
// items are widened by TextItem first.
void ElementWords(FigureSink& sink) {
    ForEachGrid([&](const STREET& g) { TextItems(sink, g.texts, g.text_count, kStreetFigures); });
    ForEach(CSignList::data, CSignList::No,
            [&](const SIGN& s) { TextItems(sink, s.texts, s.counts.text_count, kSignTexts); });
    ForEachBlock([&](const OBJECT& o) {
        Words(sink, o.texts, o.counts.text_count);
        // Sent once per label without looking at its contents, so a label with an empty text still
        // adds a record.
        ForEachBlockLabel(o, [&](const LABEL& l) { sink.Word(l.text); });
        ForEachBlockBalloon(o, [&](const BALLOON& b) { sink.Word(b.text); });
    });
    ForEachMeasure([&](const MEASURE& m) { TextItems(sink, m.texts, m.text_count, kMeasureTexts); });
    ForEachLabel([&](const LABEL& l) { sink.Word(l.text); });
    ForEachBalloon([&](const BALLOON& b) { sink.Word(b.text); });
    ForEachSurveyItem([&](const SRV_FIG& f) { Words(sink, f.texts, f.text_count, kSurveyTexts); });
    ForEachSection([&](const SECTION& s) {
        Words(sink, s.texts, s.text_count);
        Words(sink, s.table_texts, s.table_text_count);
        for (const PROFILE_BLOCK& b : s.blocks)
            if (b.used != 0) Words(sink, b.texts, b.text_count);
    });
    ForEach(CSheetFrameList::data, CSheetFrameList::No,
            [&](const PAPER_FRAME& f) { Words(sink, f.texts, f.text_count, kFrameTexts); });
    ForEachBarDimension([&](const RCBMSR& d) { TextItems(sink, d.texts, d.text_count, kBarDimTexts); });
    ForEachBarMark([&](const RCBSIGN& m) { TextItems(sink, m.texts, m.text_count, kBarMarkTexts); });
    ForEach(CRouteList::data, CRouteList::No, [&](const ROAD& r) {
        // One label per station, taken from the same station list and count as the ticks in
        // ElementLines.
        ForEach(r.stations, r.head.station_count, [&](const ROAD_STATION& s) { TextItem(sink, s.label); });
    });
}

}  // namespace compactswap
