// Whether an element touches a rectangle or lies wholly inside it.
//
// Every element is taken apart into its figures by one walk per record
// kind; a judge tells for each figure whether it decides the answer. The
// rect judge decides at the first figure that touches, the inside judge at
// the first one that is not inside, so the two tests of a kind share their
// walk and cannot drift apart.
#include <cstddef>
#include <cstring>

#include "geomkit/element_tests.h"
#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "internal.h"

using namespace geomkit;

namespace {

// A 140-byte text item as the text figure it begins.
S_WORD TextFigure(const TEXT& item) {
    // The copy below takes the whole text item, so it would write past the end of the word if the
    // item were larger.
    static_assert(sizeof(TEXT) <= sizeof(S_WORD), "a text item fits the head of a text figure");
    // Clearing the word first gives the part behind the copied bytes a defined value of zero.
    S_WORD word{};
    std::memcpy(&word, &item, sizeof item);
    return word;
}

// A working segment: cleared, with the element's header (the figure tests
// do not read it).
LINE SegmentOf(const H_FIG& header, const DPT& p, const DPT& q) {
    LINE segment = Segment(p, q);
    segment.header = header;
    return segment;
}

// Decides at the first figure that touches the rectangle.
struct TouchJudge {
    // The corners are borrowed pointers. They must stay valid while the judge is in use, which is
    // no longer than one call of Touches.
    const DPT* a;
    const DPT* b;

    // The figure's type selects the overload. A walk that hands out a new figure type therefore
    // needs an overload in both judges, or one of the two tests will not compile.
    bool operator()(const PTDT& f) const { return IsRectPoint(a, b, &f) != 0; }
    bool operator()(const LINE& f) const { return IsRectLine(a, b, &f) != 0; }
    bool operator()(const CIRL& f) const { return IsRectCircle(a, b, &f) != 0; }
    bool operator()(const DAEN& f) const { return IsRectEllipse(a, b, &f) != 0; }
    bool operator()(const SPLN& f) const { return IsRectSpline(a, b, &f) != 0; }
    bool operator()(const S_WORD& f) const { return IsRectWord(a, b, &f) != 0; }
    bool operator()(const TEXT& f) const {
        // Text items have no rect test of their own here; they are widened to a word and go
        // through the word overload.
        const S_WORD word = TextFigure(f);
        return (*this)(word);
    }
    // A list that cannot be read shows no figure that touches.
    bool Unreadable() const { return false; }
};

// Decides at the first figure that is not wholly inside the rectangle.
struct LeaveJudge {
    const DPT* a;
    const DPT* b;

    // The sense is turned round: a result of 0 from the inside test means that the figure leaves
    // the rectangle, and that is what ends the walk.
    bool operator()(const PTDT& f) const { return IsInsidePoint(a, b, &f) == 0; }
    bool operator()(const LINE& f) const { return IsInsideLine(a, b, &f) == 0; }
    bool operator()(const CIRL& f) const { return IsInsideCircle(a, b, &f) == 0; }
    bool operator()(const DAEN& f) const { return IsInsideEllipse(a, b, &f) == 0; }
    bool operator()(const SPLN& f) const { return IsInsideSpline(a, b, &f) == 0; }
    bool operator()(const S_WORD& f) const { return IsInsideWord(a, b, &f) == 0; }
    bool operator()(const TEXT& f) const {
        const S_WORD word = TextFigure(f);
        return (*this)(word);
    }
    // Figures that cannot be read cannot be shown to lie inside.
    bool Unreadable() const { return true; }
};

// --- Lists ------------------------------------------------------------------

// The entries of an array embedded in the record: the count is cut to the
// array's room, and a negative one is empty.
template <class Figure, size_t Room, class Judge>
bool AnyInSlots(const Figure (&slots)[Room], int32_t count, const Judge& judge) {
    // The clamp keeps the loop within the array whatever count the record holds: with room for 8
    // slots, a count of 20 reads 8 and a count of -1 reads none.
    const int32_t readable = count < 0 ? 0 : count > static_cast<int32_t>(Room) ? static_cast<int32_t>(Room) : count;
    for (int32_t i = 0; i < readable; ++i)
        if (judge(slots[i])) return true;
    // False means that no figure decided. Touches turns this into 0 and LiesInside into 1.
    return false;
}

// The entries of an array held through a pointer, exactly `count` of them.
template <class Figure, class Judge>
bool AnyInArray(const Figure* items, int32_t count, const Judge& judge) {
    // The count is tested before the pointer, so an empty list with a null pointer is simply
    // empty. Only a positive count with a null pointer is unreadable.
    if (count <= 0) return false;
    // The judge chooses the answer: with TouchJudge the list is passed over and the walk goes on,
    // with LeaveJudge it decides that the element is not inside.
    if (items == nullptr) return judge.Unreadable();
    for (int32_t i = 0; i < count; ++i)
        if (judge(items[i])) return true;
    return false;
}

// The segments between consecutive points of a chain of `count` points.
template <class Judge>
bool AnySegment(const H_FIG& header, const DPT* points, int32_t count, const Judge& judge) {
    // A chain of one point has no segment, so it neither touches nor leaves, wherever the point
    // is.
    if (count < 2) return false;
    if (points == nullptr) return judge.Unreadable();
    // A chain of 4 points gives 3 segments, 0-1, 1-2 and 2-3. The last point is not joined to the
    // first.
    for (int32_t i = 0; i + 1 < count; ++i)
        if (judge(SegmentOf(header, points[i], points[i + 1]))) return true;
    return false;
}

// --- Contour lines ----------------------------------------------------------

// The arc from the first vertex through the second to the third; three
// vertices on one line have no arc and stand for their two segments.
template <class Judge>
bool ArcPieceDecides(const H_FIG& header, const DPT (&points)[3], const Judge& judge) {
    CIRL arc{};
    // The result selects the form: the arc on success, otherwise the two legs, so that vertices on
    // one line are still tested.
    if (MakeCircle(points, &arc)) {
        arc.header = header;
        return judge(arc);
    }
    return judge(SegmentOf(header, points[0], points[1])) || judge(SegmentOf(header, points[1], points[2]));
}

// The quadratic B-spline over the three vertices: with the legs that the
// spline tests add, it runs from the first vertex to the third, bending
// towards the middle one.
template <class Judge>
bool SplinePieceDecides(const H_FIG& header, DPT (&points)[3], const Judge& judge) {
    SPLN spline{};
    spline.header = header;
    spline.type = 0;
    spline.count = 3;
    // The spline borrows the caller's three points, so it may be used only during this call.
    spline.points = points;
    return judge(spline);
}

// Walks the vertices piece by piece. The kind stored at a vertex describes the piece that leads to
// it, so the kind of the first vertex is never read, and fewer than two vertices give no piece.
template <class Judge>
bool AnyContourPiece(const CONTOUR& contour, const Judge& judge) {
    const int32_t n = contour.head.vertex_count;
    if (n < 2) return false;
    if (contour.vertices == nullptr) return judge.Unreadable();
    const H_FIG& header = contour.head.header;
    const CONTOUR_VERTEX* v = contour.vertices;
    for (int32_t i = 0; i + 1 < n; ++i) {
        const uint8_t kind = v[i + 1].kind;
        const bool curved = kind == kContourArcMiddle || kind == kContourSplineMiddle;
        // A curve needs a vertex after its middle one. When the middle vertex is the last, the
        // piece is taken as a straight segment, which also keeps v[i + 2] within the array. A kind
        // that is neither straight nor curved yields no figure, and the walk moves on by one
        // vertex.
        if (kind == kContourStraight || (curved && i + 2 >= n)) {
            if (judge(SegmentOf(header, v[i].point, v[i + 1].point))) return true;
        } else if (curved) {
            // The vertices are copied because the points lie inside larger vertex records, while
            // the arc and spline helpers need them side by side.
            DPT points[3] = {v[i].point, v[i + 1].point, v[i + 2].point};
            const bool decided = kind == kContourArcMiddle ? ArcPieceDecides(header, points, judge)
                                                           : SplinePieceDecides(header, points, judge);
            if (decided) return true;
            // Together with the loop's own step this advances by two. If vertex 1 is an arc
            // middle, the arc covers 0, 1 and 2, and the next piece starts at 2 with the kind of
            // vertex 3; the kind of vertex 2 is not read.
            ++i;  // the piece ends at vertex i + 2
        }
    }
    return false;
}

// --- Elements ---------------------------------------------------------------

template <class Judge>
bool AnyFigure(const POLY& polyline, const Judge& judge) {
    return AnySegment(polyline.header, polyline.points, polyline.count, judge);
}

// The leader comes first and the text is judged only if the leader has not decided. A leader of
// fewer than two points adds nothing, so the text alone then gives the answer.
template <class Judge>
bool AnyFigure(const LABEL& label, const Judge& judge) {
    return AnySegment(label.header, label.leader_points, label.leader_count, judge) || judge(label.text);
}

// The circle and the text are judged even when there is no leader, so a balloon always has figures
// to test.
template <class Judge>
bool AnyFigure(const BALLOON& balloon, const Judge& judge) {
    return AnySegment(balloon.header, balloon.leader_points, balloon.leader_count, judge) ||
           judge(balloon.circle) || judge(balloon.text);
}

template <class Judge>
bool AnyFigure(const CONTOUR& contour, const Judge& judge) {
    return AnyContourPiece(contour, judge);
}

// The block's arrays are embedded in it, so their counts are clamped and there is no pointer to
// check.
template <class Judge>
bool AnyFigureOfBlock(const SRV_FIG& block, const Judge& judge) {
    return AnyInSlots(block.points, block.point_count, judge) || AnyInSlots(block.lines, block.line_count, judge) ||
           AnyInSlots(block.circles, block.circle_count, judge) || AnyInSlots(block.texts, block.text_count, judge);
}

// The head's point count is the number of figure blocks to visit. It is not clamped, so the array
// must really hold that many.
template <class Judge>
bool AnyFigure(const SURVEY& survey, const Judge& judge) {
    const int32_t n = survey.head.point_count;
    if (n <= 0) return false;
    if (survey.figures == nullptr) return judge.Unreadable();
    for (int32_t i = 0; i < n; ++i)
        if (AnyFigureOfBlock(survey.figures[i], judge)) return true;
    return false;
}

// The four lists of the section itself are walked before its profile blocks. A null pointer in one
// of them does not hide the others from the touch test, but settles the inside test at once.
template <class Judge>
bool AnyFigure(const SECTION& section, const Judge& judge) {
    if (AnyInArray(section.lines, section.line_count, judge) || AnyInArray(section.texts, section.text_count, judge) ||
        AnyInArray(section.table_lines, section.table_line_count, judge) ||
        AnyInArray(section.table_texts, section.table_text_count, judge))
        return true;
    for (const PROFILE_BLOCK& block : section.blocks) {
        // A block not in use is skipped before its lists are looked at, so its counts and pointers
        // have no influence on the answer.
        if (block.used == 0) continue;
        if (AnyInArray(block.lines, block.line_count, judge) || AnyInArray(block.texts, block.text_count, judge))
            return true;
    }
    return false;
}

template <class Judge>
bool AnyFigure(const PAPER_FRAME& frame, const Judge& judge) {
    return AnyInSlots(frame.lines, frame.line_count, judge) || AnyInSlots(frame.texts, frame.text_count, judge);
}

template <class Judge>
bool AnyFigureOfItem(const RCB_ITEM& item, const Judge& judge) {
    return AnyInSlots(item.points, item.point_count, judge) || AnyInSlots(item.lines, item.line_count, judge) ||
           AnyInSlots(item.circles, item.circle_count, judge);
}

// The items are reached through a pointer with an exact count, while the figures within each item
// sit in embedded arrays with clamped counts. Both rules therefore apply, one at each level.
template <class Judge>
bool AnyFigure(const RCBONE& bar, const Judge& judge) {
    if (bar.item_count <= 0) return false;
    if (bar.items == nullptr) return judge.Unreadable();
    for (int32_t i = 0; i < bar.item_count; ++i)
        if (AnyFigureOfItem(bar.items[i], judge)) return true;
    return false;
}

template <class Judge>
bool AnyFigure(const RCBMSR& dimension, const Judge& judge) {
    return AnyInSlots(dimension.points, dimension.point_count, judge) ||
           AnyInSlots(dimension.lines, dimension.line_count, judge) ||
           AnyInSlots(dimension.circles, dimension.circle_count, judge) ||
           AnyInSlots(dimension.texts, dimension.text_count, judge);
}

template <class Judge>
bool AnyFigure(const RCBSIGN& mark, const Judge& judge) {
    return AnyInSlots(mark.lines, mark.line_count, judge) || AnyInSlots(mark.circles, mark.circle_count, judge) ||
           AnyInSlots(mark.texts, mark.text_count, judge);
}

// The curve is judged by its stored points, joined by straight segments; nothing is computed from
// clothoid parameters here.
template <class Judge>
bool AnyFigure(const CLOSOID& clothoid, const Judge& judge) {
    return AnySegment(clothoid.head.header, clothoid.points, clothoid.head.point_count, judge);
}

template <class Judge>
bool AnyFigure(const ROAD& road, const Judge& judge) {
    const int32_t n = road.head.station_count;
    if (n <= 0) return false;
    if (road.stations == nullptr) return judge.Unreadable();
    for (int32_t i = 0; i < n; ++i) {
        const ROAD_STATION& station = road.stations[i];
        // Each station gives two figures, its tick and its label, and the tick is built as a
        // segment with the road's header. The label is not looked at when the tick has already
        // decided.
        if (judge(SegmentOf(road.head.header, station.tick_start, station.tick_end)) || judge(station.label))
            return true;
    }
    return false;
}

template <class Judge>
bool AnyFigure(const MEASURE& measure, const Judge& judge) {
    return AnyInSlots(measure.points, measure.point_count, judge) ||
           AnyInSlots(measure.lines, measure.line_count, judge) ||
           AnyInSlots(measure.circles, measure.circle_count, judge) ||
           AnyInSlots(measure.texts, measure.text_count, judge);
}

// All four lists are held through pointers, so each count is trusted as it stands and a null
// pointer with a positive count goes to the judge's Unreadable.
template <class Judge>
bool AnyFigure(const HATCH& hatching, const Judge& judge) {
    return AnyInArray(hatching.points, hatching.point_count, judge) ||
           AnyInArray(hatching.lines, hatching.line_count, judge) ||
           AnyInArray(hatching.circles, hatching.circle_count, judge) ||
           AnyInArray(hatching.ellipses, hatching.ellipse_count, judge);
}

// The element is dereferenced without a check and must not be null. Its type picks the AnyFigure
// overload, so supporting a new record kind means adding one walk that serves both tests.
template <class Element>
int32_t Touches(const DPT* a, const DPT* b, const Element* element) {
    return AnyFigure(*element, TouchJudge{a, b}) ? 1 : 0;
}

// The answer is inverted, because the walk looks for a figure that leaves. An element without any
// figures therefore counts as inside, while Touches gives 0 for it.
template <class Element>
int32_t LiesInside(const DPT* a, const DPT* b, const Element* element) {
    return AnyFigure(*element, LeaveJudge{a, b}) ? 0 : 1;
}

}  // namespace

int32_t IsRectPolyline(const DPT* a, const DPT* b, const POLY* polyline) { return Touches(a, b, polyline); }
// A polyline with a count of 1 gives 1 here and 0 from the rect test, since it has no segment.
int32_t IsInsidePolyline(const DPT* a, const DPT* b, const POLY* polyline) { return LiesInside(a, b, polyline); }

int32_t IsRectLabel(const DPT* a, const DPT* b, const LABEL* label) { return Touches(a, b, label); }
int32_t IsInsideLabel(const DPT* a, const DPT* b, const LABEL* label) { return LiesInside(a, b, label); }

int32_t IsRectBalloon(const DPT* a, const DPT* b, const BALLOON* balloon) { return Touches(a, b, balloon); }
int32_t IsInsideBalloon(const DPT* a, const DPT* b, const BALLOON* balloon) { return LiesInside(a, b, balloon); }

int32_t IsRectContour(const DPT* a, const DPT* b, const CONTOUR* contour) { return Touches(a, b, contour); }
// A contour with two or more vertices counted but a null vertex pointer gives 0, as does the rect
// test.
int32_t IsInsideContour(const DPT* a, const DPT* b, const CONTOUR* contour) { return LiesInside(a, b, contour); }

int32_t IsRectSurvey(const DPT* a, const DPT* b, const SURVEY* survey) { return Touches(a, b, survey); }
int32_t IsInsideSurvey(const DPT* a, const DPT* b, const SURVEY* survey) { return LiesInside(a, b, survey); }

int32_t IsRectSection(const DPT* a, const DPT* b, const SECTION* section) { return Touches(a, b, section); }
// Only the section's own lists and the blocks in use have to lie inside.
int32_t IsInsideSection(const DPT* a, const DPT* b, const SECTION* section) { return LiesInside(a, b, section); }

int32_t IsRectPframe(const DPT* a, const DPT* b, const PAPER_FRAME* frame) { return Touches(a, b, frame); }
int32_t IsInsidePframe(const DPT* a, const DPT* b, const PAPER_FRAME* frame) { return LiesInside(a, b, frame); }

int32_t IsRectRcbone(const DPT* a, const DPT* b, const RCBONE* bar) { return Touches(a, b, bar); }
int32_t IsInsideRcbone(const DPT* a, const DPT* b, const RCBONE* bar) { return LiesInside(a, b, bar); }

int32_t IsRectRcbmsr(const DPT* a, const DPT* b, const RCBMSR* dimension) { return Touches(a, b, dimension); }
int32_t IsInsideRcbmsr(const DPT* a, const DPT* b, const RCBMSR* dimension) { return LiesInside(a, b, dimension); }

int32_t IsRectRcbsign(const DPT* a, const DPT* b, const RCBSIGN* mark) { return Touches(a, b, mark); }
int32_t IsInsideRcbsign(const DPT* a, const DPT* b, const RCBSIGN* mark) { return LiesInside(a, b, mark); }

int32_t IsRectClosoid(const DPT* a, const DPT* b, const CLOSOID* clothoid) { return Touches(a, b, clothoid); }
int32_t IsInsideClosoid(const DPT* a, const DPT* b, const CLOSOID* clothoid) { return LiesInside(a, b, clothoid); }

int32_t IsRectRoad(const DPT* a, const DPT* b, const ROAD* road) { return Touches(a, b, road); }
// Both the ticks and the labels of all stations must be inside; a road without stations gives 1.
int32_t IsInsideRoad(const DPT* a, const DPT* b, const ROAD* road) { return LiesInside(a, b, road); }

int32_t IsRectMeasure(const DPT* a, const DPT* b, const MEASURE* measure) { return Touches(a, b, measure); }
int32_t IsInsideMeasure(const DPT* a, const DPT* b, const MEASURE* measure) { return LiesInside(a, b, measure); }

int32_t IsRectHatching(const DPT* a, const DPT* b, const HATCH* hatching) { return Touches(a, b, hatching); }
// One list that cannot be read is enough for 0, even if the figures in the other lists are all
// inside.
int32_t IsInsideHatching(const DPT* a, const DPT* b, const HATCH* hatching) { return LiesInside(a, b, hatching); }
