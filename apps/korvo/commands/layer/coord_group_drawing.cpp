// DrawCoordGroup: every figure of one coordinate group drawn in window
// pixels, list by list in the order of the native file's sections (the
// single figures first). Texts and the frames of multi-line texts and
// bitmaps are drawn as their four sides and points as circles, so that the
// preview needs only lines, circles, ellipses, splines and polylines.
#include <algorithm>
#include <cstring>
#include <vector>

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
#include "bitmapset/bitmapset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "layer/coord_group_command.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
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

namespace {

// More points than any spline or polyline the lists hold; a count beyond
// it is damage and the figure is left out.
constexpr int32_t kMaxCurvePoints = 10'000'000;

// The slots of a fixed array a count may name.
int Room(int32_t count, int capacity) { return std::clamp<int>(count, 0, capacity); }

// A count of an array held apart: none without the array.
template <typename T>
int Held(int32_t count, const T* array) {
    // A missing array wins over its count: a count of 12 with no array gives 0, and so does a
    // count of -3 with one. No upper limit is applied, because the length of the array is not
    // known here; a caller that sizes memory from the result has to set its own limit.
    return array == nullptr ? 0 : std::max<int32_t>(count, 0);
}

// Draws the figures of group `group_` converted to the window.
class GroupPainter {
public:
    // The painter serves one device context and one group for its whole life; a preview of several
    // groups needs one painter for each.
    GroupPainter(CDC* dc, int group) : draw_(dc), group_(group) {}

    // For records that keep their group as a plain number instead of in a figure header.
    bool Mine(int group) const { return group == group_; }
    bool Mine(const H_FIG& h) const { return h.group == group_; }
    bool Mine(const H_WRD& h) const { return h.group == group_; }

    // Figures tested by their own headers.
    void Own(const PTDT& p) {
        // The Own overloads filter figure by figure, so a record that mixes groups shows just the
        // figures of the wanted one. A figure of another group is dropped here, before any
        // conversion is spent on it.
        if (Mine(p.header)) Point(p);
    }
    void Own(const LINE& l) {
        if (Mine(l.header)) Line(l);
    }
    void Own(const CIRL& c) {
        if (Mine(c.header)) Circle(c);
    }
    void Own(const DAEN& e) {
        if (Mine(e.header)) Ellipse(e);
    }
    void Own(const S_WORD& t) {
        if (Mine(t.header)) Word(t);
    }
    void Own(const TEXT& t) {
        if (Mine(t.header)) Word(t);
    }
    template <typename R>
    void OwnEach(const R* records, int count) {
        // The record type picks the Own overload. With a count of 0 the pointer is not touched, so
        // a null array is fine as long as its count went through Held.
        for (int i = 0; i < count; ++i) Own(records[i]);
    }
    template <typename R>
    void Each(const R* records, int count) {
        // There is no group test on this path: the caller must have matched the group of the
        // enclosing record first, otherwise figures of other groups get into the preview.
        for (int i = 0; i < count; ++i) Draw(records[i]);
    }

    // The Draw overloads give Each one name to call for every figure type; a new type used with
    // Each needs its overload here, as one used with OwnEach needs an Own.
    void Draw(const PTDT& p) { Point(p); }
    void Draw(const LINE& l) { Line(l); }
    void Draw(const CIRL& c) { Circle(c); }
    void Draw(const DAEN& e) { Ellipse(e); }
    void Draw(const S_WORD& t) { Word(t); }
    void Draw(const TEXT& t) { Word(t); }

    // A point as a circle of half its symbol size.
    void Point(const PTDT& p) {
        // The result starts as a copy of the figure, so whatever the conversion does not write
        // keeps the figure's own value. The other figure types below follow the same pattern.
        PTDT shown = p;
        // Any result but 1 means there are no usable window coordinates, and the figure is left
        // out without a message.
        if (zem_.BasToDspPoint(&p, &shown) != 1) return;
        CIRL c{};
        c.x = shown.x;
        c.y = shown.y;
        // The size is taken after the conversion, as the centre is. Dividing by 2.0 keeps the
        // half: a size of 3 gives a radius of 1.5.
        c.radius = shown.size / 2.0;
        draw_.Circle(&c);
    }
    void Line(const LINE& l) {
        LINE shown = l;
        if (zem_.BasToDspLine(&l, &shown) == 1) draw_.Line(&shown);
    }
    void Circle(const CIRL& c) {
        CIRL shown = c;
        if (zem_.BasToDspCircle(&c, &shown) == 1) draw_.Circle(&shown);
    }
    void Ellipse(const DAEN& e) {
        DAEN shown = e;
        if (zem_.BasToDspEllipse(&e, &shown) == 1) draw_.Ellipse(&shown);
    }
    void Word(const S_WORD& t) {
        S_WORD shown = t;
        // The corners are read from the converted copy, so Sides gets window coordinates. The
        // characters themselves are not drawn, only the box around them.
        if (zem_.BasToDspWord(&t, &shown) == 1) Sides(shown.c1, shown.c2, shown.c3, shown.c4);
    }
    void Word(const TEXT& t) {
        TEXT shown = t;
        if (zem_.BasToDspWord(&t, &shown) == 1) Sides(shown.c1, shown.c2, shown.c3, shown.c4);
    }
    // Four corners of an element, each converted as a point of its group,
    // joined side by side.
    void Frame(const DPT (&corners)[4], int group) {
        // The four corners are collected before a line is drawn, so a corner that fails to convert
        // drops the whole frame instead of leaving some of its sides.
        DPT shown[4];
        for (int k = 0; k < 4; ++k) {
            PTDT p{};
            // A bare corner has no header, so the group is put into an otherwise zeroed point for
            // the conversion to find.
            p.header.group = static_cast<int16_t>(group);
            p.x = corners[k].x;
            p.y = corners[k].y;
            PTDT to = p;
            if (zem_.BasToDspPoint(&p, &to) != 1) return;
            shown[k] = DPT{to.x, to.y};
        }
        Sides(shown[0], shown[1], shown[2], shown[3]);
    }
    void Spline(const SPLN& s) {
        const int n = Held(s.count, s.points);
        // The limit is tested before Scratch is called, so that a damaged count cannot make the
        // buffer grow to match it.
        if (n > kMaxCurvePoints) return;
        // Copying the record copies its pointer too. Until the next line replaces it, shown.points
        // is the drawing's own array, and a conversion into it would overwrite the spline with
        // window pixels.
        SPLN shown = s;
        shown.points = Scratch(n);
        if (zem_.BasToDspSpline(&s, &shown) == 1) draw_.Spline(&shown);
    }
    void Polyline(const POLY& p) {
        const int n = Held(p.count, p.points);
        if (n > kMaxCurvePoints) return;
        POLY shown = p;
        // As with the spline, the output must go to the scratch buffer and not to the points the
        // copied record still refers to.
        shown.points = Scratch(n);
        if (zem_.BasToDspPolyline(&p, &shown) == 1) draw_.Polyline(&shown);
    }
    // A line between two base points of a figure header.
    void Segment(const H_FIG& header, DPT a, DPT b) {
        LINE l{};
        // The whole header is taken over, so the piece is converted and drawn with the group and
        // the other settings of its parent figure.
        l.header = header;
        l.x1 = a.x;
        l.y1 = a.y;
        l.x2 = b.x;
        l.y2 = b.y;
        // The points are base coordinates and go through Line for their conversion; Sides, whose
        // points are converted already, calls the drawing object directly.
        Line(l);
    }

private:
    // The sides 1-2, 2-3, 3-4 and 4-1 with a zeroed header.
    void Sides(DPT a, DPT b, DPT c, DPT d) {
        // The first corner is repeated at the end so that the loop closes the outline without a
        // special case: k = 3 joins d back to a. The corners must come in order around the
        // outline, or the sides cross.
        const DPT corners[5] = {a, b, c, d, a};
        for (int k = 0; k < 4; ++k) {
            LINE l{};
            l.x1 = corners[k].x;
            l.y1 = corners[k].y;
            l.x2 = corners[k + 1].x;
            l.y2 = corners[k + 1].y;
            draw_.Line(&l);
        }
    }
    DPT* Scratch(int n) {
        // The buffer grows and does not shrink, so one pass over many curves allocates only when a
        // longer one turns up. After a curve of 500 points, one of 40 reuses the same memory.
        if (static_cast<int>(points_.size()) < n) points_.resize(static_cast<size_t>(n));
        // The pointer holds until a later call has to grow the buffer, so a curve must be drawn
        // before the next one asks for its points.
        return points_.empty() ? nullptr : points_.data();
    }

    CDraw draw_;
    CZemInfo zem_;
    int group_;
    // Shared by all splines and polylines of one painter; it holds the converted points of the
    // latest curve only.
    std::vector<DPT> points_;
};

// The int group fields of the civil records use their low 16 bits.
int Low16(int32_t value) { return static_cast<int16_t>(value & 0xFFFF); }

// Works for any list class with static data and No members. A list without its array counts as
// empty whatever No says, and a negative No counts as 0.
template <typename List>
int ListCount() {
    return List::data == nullptr ? 0 : std::max<int32_t>(List::No, 0);
}

void DrawGrids(GroupPainter& p) {
    // This list is limited by its fixed capacity, not by a test for a missing array as in
    // ListCount.
    const int n = Room(CStreetList::No, kStreetCapacity);
    for (int i = 0; i < n; ++i) {
        const STREET& s = CStreetList::data[i];
        p.OwnEach(s.points, Room(s.point_count, kStreetFigures));
        p.OwnEach(s.lines, Room(s.line_count, kStreetFigures));
        p.OwnEach(s.circles, Room(s.circle_count, kStreetFigures));
        p.OwnEach(s.texts, Room(s.text_count, kStreetFigures));
    }
}

// The lists whose records hold fixed line and circle slots.
template <typename List, typename Counts>
void DrawLinesAndCircles(GroupPainter& p, Counts counts) {
    for (int i = 0; i < ListCount<List>(); ++i) {
        const auto& r = List::data[i];
        int32_t lines = 0, circles = 0;
        // The element records keep their counts in different places, some directly and some in a
        // nested counts member, so the caller passes a small function that fetches both.
        counts(r, &lines, &circles);
        // The stored count may exceed the slots of the record; Room cuts it to kElementFigures so
        // that the loop stays inside the array.
        p.OwnEach(r.lines, Room(lines, kElementFigures));
        p.OwnEach(r.circles, Room(circles, kElementFigures));
    }
}

void DrawSigns(GroupPainter& p) {
    for (int i = 0; i < ListCount<CSignList>(); ++i) {
        const SIGN& s = CSignList::data[i];
        // Each kind of figure has its own number of slots in a sign, so each count is cut to its
        // own limit.
        p.OwnEach(s.lines, Room(s.counts.line_count, kSignLines));
        p.OwnEach(s.circles, Room(s.counts.circle_count, kSignCircles));
        p.OwnEach(s.texts, Room(s.counts.text_count, kSignTexts));
    }
}

void DrawHatchings(GroupPainter& p) {
    for (int i = 0; i < ListCount<CHatchingList>(); ++i) {
        const HATCH& h = CHatchingList::data[i];
        // The figures of a hatching lie in separate arrays, so Held guards against a missing array
        // where the fixed slots of other records need Room.
        p.OwnEach(h.points, Held(h.point_count, h.points));
        p.OwnEach(h.lines, Held(h.line_count, h.lines));
        p.OwnEach(h.circles, Held(h.circle_count, h.circles));
        p.OwnEach(h.ellipses, Held(h.ellipse_count, h.ellipses));
    }
}

void DrawBlocks(GroupPainter& p) {
    for (int i = 0; i < ListCount<CObjectList>(); ++i) {
        // A block is not tested as a whole. One whose figures belong to several groups appears in
        // part in the preview of each of them.
        const OBJECT& o = CObjectList::data[i];
        p.OwnEach(o.points, Held(o.counts.point_count, o.points));
        p.OwnEach(o.lines, Held(o.counts.line_count, o.lines));
        p.OwnEach(o.circles, Held(o.counts.circle_count, o.circles));
        p.OwnEach(o.ellipses, Held(o.counts.ellipse_count, o.ellipses));
        p.OwnEach(o.texts, Held(o.counts.text_count, o.texts));
    }
}

void DrawStairs(GroupPainter& p) {
    for (int i = 0; i < ListCount<CStairList>(); ++i) {
        const STAIR& s = CStairList::data[i];
        p.OwnEach(s.lines, Held(s.line_count, s.lines));
        p.OwnEach(s.circles, Held(s.circle_count, s.circles));
    }
}

void DrawMtexts(GroupPainter& p) {
    for (int i = 0; i < ListCount<CMtextList>(); ++i) {
        const MTEXT_HEAD& h = CMtextList::data[i].head;
        if (!p.Mine(h.header)) continue;
        // The corners are listed in the order in which Frame joins them. Frame takes exactly four
        // points by reference, so they are gathered in a local array first.
        const DPT corners[4] = {h.c1, h.c2, h.c3, h.c4};
        p.Frame(corners, h.header.group);
    }
}

void DrawMeasures(GroupPainter& p) {
    for (int i = 0; i < ListCount<CMeasureList>(); ++i) {
        const MEASURE& m = CMeasureList::data[i];
        p.OwnEach(m.points, Room(m.point_count, kMeasurePoints));
        p.OwnEach(m.lines, Room(m.line_count, kMeasureLines));
        p.OwnEach(m.circles, Room(m.circle_count, kMeasureCircles));
        p.OwnEach(m.texts, Room(m.text_count, kMeasureTexts));
    }
}

void DrawBitmaps(GroupPainter& p) {
    for (int i = 0; i < ListCount<CBitmapList>(); ++i) {
        const BMPDATA& b = CBitmapList::data[i];
        if (!p.Mine(b.header)) continue;
        const DPT corners[4] = {b.corners[0], b.corners[1], b.corners[2], b.corners[3]};
        p.Frame(corners, b.header.group);
    }
}

void DrawSplines(GroupPainter& p) {
    for (int i = 0; i < ListCount<CSplineList>(); ++i) {
        const SPLN& s = CSplineList::data[i];
        // A curve has one group for all its points, so the test on its header decides for the
        // whole of it.
        if (p.Mine(s.header)) p.Spline(s);
    }
}

void DrawPolylines(GroupPainter& p) {
    for (int i = 0; i < ListCount<CPolyList>(); ++i) {
        const POLY& l = CPolyList::data[i];
        if (p.Mine(l.header)) p.Polyline(l);
    }
}

POLY Leader(const H_FIG& header, int32_t count, DPT* points) {
    POLY leader{};
    leader.header = header;
    leader.count = count;
    // The points are borrowed, not copied: the result is valid only while the label or balloon it
    // came from keeps its array, and nothing here frees them.
    leader.points = points;
    return leader;
}

void DrawLabels(GroupPainter& p) {
    for (int i = 0; i < ListCount<CLabelList>(); ++i) {
        const LABEL& l = CLabelList::data[i];
        // The leader has no header of its own and follows the label's, while the text below is
        // tested by its own header. If the two groups differ, one can appear without the other.
        if (p.Mine(l.header)) p.Polyline(Leader(l.header, l.leader_count, l.leader_points));
        p.Own(l.text);
    }
}

void DrawBalloons(GroupPainter& p) {
    for (int i = 0; i < ListCount<CBalloonList>(); ++i) {
        const BALLOON& b = CBalloonList::data[i];
        // Three separate tests: the leader goes by the balloon's header, the circle and the text
        // by their own.
        if (p.Mine(b.header)) p.Polyline(Leader(b.header, b.leader_count, b.leader_points));
        p.Own(b.circle);
        p.Own(b.text);
    }
}

// A contour: a straight piece to the next vertex, or at an arc's middle
// vertex the arc through its neighbours (the next vertex then skipped). The
// first vertex has no previous one, so an arc mark there draws the
// straight piece.
void DrawContour(GroupPainter& p, const CONTOUR& c) {
    const H_FIG& header = c.head.header;
    const int n = Held(c.head.vertex_count, c.vertices);
    // The condition keeps v[i + 1] inside the array; a contour of fewer than two vertices draws
    // nothing.
    for (int i = 0; i + 1 < n; ++i) {
        const CONTOUR_VERTEX* v = c.vertices;
        if (v[i].kind == kContourArcMiddle && i > 0) {
            const DPT through[3] = {v[i - 1].point, v[i].point, v[i + 1].point};
            CIRL arc{};
            if (MakeCircle(through, &arc) == 1) {
                // The record was zeroed before the circle was made, so the contour's header is
                // added afterwards; without it the circle would be converted as a figure of group
                // 0.
                arc.header = header;
                p.Circle(arc);
            } else {
                // Where the three points give no circle, the two neighbours of the middle vertex
                // are joined directly.
                p.Segment(header, through[0], through[2]);
            }
            ++i;
            continue;
        }
        p.Segment(header, v[i].point, v[i + 1].point);
    }
}

void DrawContours(GroupPainter& p) {
    for (int i = 0; i < ListCount<CIsoLineList>(); ++i) {
        const CONTOUR& c = CIsoLineList::data[i];
        if (p.Mine(c.head.header)) DrawContour(p, c);
    }
}

void DrawSurveys(GroupPainter& p) {
    for (int i = 0; i < ListCount<CSurveyPtList>(); ++i) {
        const SURVEY& s = CSurveyPtList::data[i];
        // Only the low half of the field is compared: 0x00020003 counts as group 3. Once the
        // survey matches, its figures are drawn through Each without a look at their own groups.
        if (!p.Mine(Low16(s.head.figure_group))) continue;
        const int n = Held(s.head.point_count, s.figures);
        for (int k = 0; k < n; ++k) {
            const SRV_FIG& f = s.figures[k];
            p.Each(f.points, Room(f.point_count, kSurveyPoints));
            p.Each(f.lines, Room(f.line_count, kSurveyLines));
            p.Each(f.circles, Room(f.circle_count, kSurveyCircles));
            p.Each(f.texts, Room(f.text_count, kSurveyTexts));
        }
    }
}

void DrawSections(GroupPainter& p) {
    for (int i = 0; i < ListCount<CCrossList>(); ++i) {
        const SECTION& s = CCrossList::data[i];
        // The group of the first pen stands for the whole section, its table and its profile
        // blocks; the other pens are not consulted.
        if (!p.Mine(Low16(s.head.pens[0].group))) continue;
        p.Each(s.lines, Held(s.line_count, s.lines));
        p.Each(s.table_lines, Held(s.table_line_count, s.table_lines));
        p.Each(s.texts, Held(s.text_count, s.texts));
        p.Each(s.table_texts, Held(s.table_text_count, s.table_texts));
        for (const PROFILE_BLOCK& b : s.blocks) {
            // The counts and arrays of an unused block are not read at all.
            if (b.used == 0) continue;
            p.Each(b.lines, Held(b.line_count, b.lines));
            p.Each(b.texts, Held(b.text_count, b.texts));
        }
    }
}

void DrawPaperFrames(GroupPainter& p) {
    for (int i = 0; i < ListCount<CSheetFrameList>(); ++i) {
        const PAPER_FRAME& f = CSheetFrameList::data[i];
        if (!p.Mine(Low16(f.group))) continue;
        p.Each(f.lines, Room(f.line_count, kFrameLines));
        p.Each(f.texts, Room(f.text_count, kFrameTexts));
    }
}

void DrawRebars(GroupPainter& p) {
    for (int i = 0; i < ListCount<CRebarList>(); ++i) {
        const RCBONE& r = CRebarList::data[i];
        // This group is compared as it stands, without Low16. It decides for all items of the
        // record.
        if (!p.Mine(r.head.group)) continue;
        const int n = Held(r.item_count, r.items);
        for (int k = 0; k < n; ++k) {
            const RCB_ITEM& item = r.items[k];
            // Two levels of limits: the items are an array held apart, counted by Held, while the
            // figures inside an item sit in fixed slots cut by Room.
            p.Each(item.points, Room(item.point_count, kBarItemFigures));
            p.Each(item.lines, Room(item.line_count, kBarItemFigures));
            p.Each(item.circles, Room(item.circle_count, kBarItemFigures));
        }
    }
}

void DrawRebarDims(GroupPainter& p) {
    for (int i = 0; i < ListCount<CRebarDimList>(); ++i) {
        const RCBMSR& m = CRebarDimList::data[i];
        if (!p.Mine(Low16(m.group))) continue;
        p.Each(m.points, Room(m.point_count, kBarDimPoints));
        p.Each(m.lines, Room(m.line_count, kBarDimLines));
        p.Each(m.circles, Room(m.circle_count, kBarDimCircles));
        p.Each(m.texts, Room(m.text_count, kBarDimTexts));
    }
}

void DrawRebarMarks(GroupPainter& p) {
    for (int i = 0; i < ListCount<CRebarMarkList>(); ++i) {
        const RCBSIGN& m = CRebarMarkList::data[i];
        if (!p.Mine(Low16(m.group))) continue;
        p.Each(m.lines, Room(m.line_count, kBarMarkLines));
        p.Each(m.circles, Room(m.circle_count, kBarMarkCircles));
        p.Each(m.texts, Room(m.text_count, kBarMarkTexts));
    }
}

void DrawClothoids(GroupPainter& p) {
    for (int i = 0; i < ListCount<CClosoidList>(); ++i) {
        const CLOSOID& c = CClosoidList::data[i];
        if (!p.Mine(c.head.header)) continue;
        const int n = Held(c.head.point_count, c.points);
        // n points give n - 1 straight pieces: five points draw four, a single point none. The
        // curve is shown by these chords.
        for (int k = 0; k + 1 < n; ++k) p.Segment(c.head.header, c.points[k], c.points[k + 1]);
    }
}

void DrawRoads(GroupPainter& p) {
    for (int i = 0; i < ListCount<CRouteList>(); ++i) {
        const ROAD& r = CRouteList::data[i];
        if (!p.Mine(r.head.header)) continue;
        const int n = Held(r.head.station_count, r.stations);
        // A road is shown by the tick of each station alone; the ticks are not joined to one
        // another.
        for (int k = 0; k < n; ++k) p.Segment(r.head.header, r.stations[k].tick_start, r.stations[k].tick_end);
    }
}

// One kind of the store, its page buffer refilled by `next` every 100.
template <typename R, typename Next, typename Visit>
void WalkKind(int32_t count, const R* page, Next next, Visit visit) {
    // i counts the records of the whole kind, slot the place within the page now in the buffer.
    int slot = 0;
    for (int32_t i = 0; i < count; ++i, ++slot) {
        // The page is changed just before a record is needed from it, not after the last one was
        // used. A count of exactly 100 therefore never calls next; with 250, and next returning 0,
        // it is called before records 100 and 200. The refill must happen in the same buffer,
        // since page itself does not move.
        if (slot == kPageRecords) slot = next();
        visit(page[slot]);
    }
}

}  // namespace

template <typename Painter>
void CCoordGroupCommand::WalkStore(Painter& painter) {
    // Every walk below starts at slot 0 of its page, so this call has to come before them. The
    // store is one static object shared by the program: nothing called while drawing may move
    // through it, or the remaining records would be read from the wrong page.
    CSingleList::TopSingleList();
    const SNG_LST& store = CSingleList::data;
    // One generic function serves all five kinds; the record type selects the painter's Own
    // overload. A painter of another class needs an Own for each of the five.
    const auto own = [&painter](const auto& r) { painter.Own(r); };
    WalkKind(store.pos.count[kSinglePoints], store.points, [this] { return CSingleList::NextPoint(); }, own);
    WalkKind(store.pos.count[kSingleLines], store.lines, [this] { return CSingleList::NextLine(); }, own);
    WalkKind(store.pos.count[kSingleCircles], store.circles, [this] { return CSingleList::NextCircle(); }, own);
    WalkKind(store.pos.count[kSingleEllipses], store.ellipses, [this] { return CSingleList::NextEllipse(); },
             own);
    WalkKind(store.pos.count[kSingleTexts], store.words, [this] { return CSingleList::NextWord(); }, own);
}

int CCoordGroupCommand::DrawCoordGroup(int group, CDC* dc) {
    // The result is 1 here too, so a caller cannot tell from it whether anything was drawn.
    if (dc == nullptr) return 1;
    // Made for this call alone; its scratch buffer is shared by all the lists below and freed on
    // return.
    GroupPainter p(dc, group);
    WalkStore(p);
    DrawGrids(p);
    DrawLinesAndCircles<CPillarList>(p, [](const PILLAR& r, int32_t* l, int32_t* c) {
        *l = r.line_count;
        *c = r.circle_count;
    });
    DrawLinesAndCircles<CWallList>(p, [](const WALL& r, int32_t* l, int32_t* c) {
        *l = r.line_count;
        *c = r.circle_count;
    });
    DrawLinesAndCircles<COpenwallList>(p, [](const OPEN& r, int32_t* l, int32_t* c) {
        *l = r.line_count;
        *c = r.circle_count;
    });
    // Here the counts sit in the nested counts member, unlike in the three lists before.
    DrawLinesAndCircles<CSteelList>(p, [](const STEEL& r, int32_t* l, int32_t* c) {
        *l = r.counts.line_count;
        *c = r.counts.circle_count;
    });
    DrawLinesAndCircles<CArcObjList>(p, [](const ARCOBJ& r, int32_t* l, int32_t* c) {
        *l = r.counts.line_count;
        *c = r.counts.circle_count;
    });
    DrawSigns(p);
    DrawHatchings(p);
    DrawBlocks(p);
    DrawStairs(p);
    DrawLinesAndCircles<CKutaiList>(p, [](const KUTAI& r, int32_t* l, int32_t* c) {
        *l = r.line_count;
        *c = r.circle_count;
    });
    DrawMtexts(p);
    DrawMeasures(p);
    DrawBitmaps(p);
    DrawSplines(p);
    DrawPolylines(p);
    DrawLabels(p);
    DrawBalloons(p);
    // From here to the end the group of a record, not that of each figure, decides what is drawn.
    DrawContours(p);
    DrawSurveys(p);
    DrawSections(p);
    DrawPaperFrames(p);
    DrawRebars(p);
    DrawRebarDims(p);
    DrawRebarMarks(p);
    DrawClothoids(p);
    DrawRoads(p);
    return 1;
}
