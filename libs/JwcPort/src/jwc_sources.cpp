// The sources of the JWC writer, list by list. Counts of fixed slots are
// taken within their slots, negative counts as none, and arrays that are
// missing give nothing.
#include <algorithm>
#include <cmath>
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
#include "jwc_sources.h"
#include "labelset/labelset.h"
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

namespace jwcport {
namespace {

// Records 0 .. count - 1 of an array, the count taken within `slots`
// (no limit when negative) and none without the array.
template <typename Record, typename F>
void Each(const Record* records, long count, long slots, F f) {
    // Stops before the array is touched: a null pointer with a count of 5 and a valid pointer with
    // a count of -2 both give no calls.
    if (records == nullptr || count <= 0) return;
    // Bounds a count read from a record by the room its array has: with 8 slots a count of 12
    // visits 8 records and a count of 3 visits 3. A negative `slots` skips this line.
    if (slots >= 0) count = std::min(count, slots);
    for (long i = 0; i < count; ++i) f(records[i]);
}
// For arrays without a fixed number of slots; the stored count is then the sole bound and has to
// match the array's real length.
constexpr long kAny = -1;

template <typename Record>
void Lines(const Record* r, long n, long slots, FigureSink& s) {
    Each(r, n, slots, [&](const LINE& l) { s.Line(l); });
}
template <typename Record>
void Circles(const Record* r, long n, long slots, FigureSink& s) {
    Each(r, n, slots, [&](const CIRL& c) { s.Circle(c); });
}
void Ellipses(const DAEN* r, long n, FigureSink& s) {
    Each(r, n, kAny, [&](const DAEN& e) { s.Ellipse(e); });
}
void Points(const PTDT* r, long n, long slots, FigureSink& s) {
    Each(r, n, slots, [&](const PTDT& p) { s.Point(p); });
}
void Texts(const S_WORD* r, long n, long slots, FigureSink& s) {
    Each(r, n, slots, [&](const S_WORD& t) { s.Text(t, false); });
}
// A 140-byte text item goes as a text figure: its bytes at the head of a
// zeroed S_WORD.
S_WORD FromItem(const TEXT& item) {
    // The braces zero the whole word, so the fields behind the item's bytes read as 0 in the sinks
    // and converters.
    S_WORD word{};
    // The length is that of the item, not of the word: S_WORD must be at least as large, and its
    // leading fields must lie as those of TEXT do, or header, corners and string would be misread.
    std::memcpy(&word, &item, sizeof item);
    return word;
}
void Items(const TEXT* r, long n, long slots, FigureSink& s, bool road = false) {
    Each(r, n, slots, [&](const TEXT& t) { s.Text(FromItem(t), road); });
}

// Builds a full LINE from two ends, since sinks take records rather than point pairs. From (0, 0)
// to (3, 4) the length is 5 and the angle atan2(4, 3), about 0.927 radians; two equal points give
// length 0 and angle 0.
LINE Segment(const H_FIG& header, const DPT& a, const DPT& b) {
    LINE l{};
    l.header = header;
    l.x1 = a.x;
    l.y1 = a.y;
    l.x2 = b.x;
    l.y2 = b.y;
    l.length = std::hypot(b.x - a.x, b.y - a.y);
    l.angle = std::atan2(b.y - a.y, b.x - a.x);
    return l;
}

// A chain of n points: n - 1 segments.
void Chain(const H_FIG& header, const DPT* points, long n, FigureSink& s) {
    if (points == nullptr) return;
    // Written as k + 1 < n so that a count of 0, 1 or less gives no segment. Four points give 0-1,
    // 1-2 and 2-3; the last is not joined back to the first.
    for (long k = 0; k + 1 < n; ++k) s.Line(Segment(header, points[k], points[k + 1]));
}

// The sink has no call for splines, so each is turned into a polyline first and then goes out as
// straight segments under the polyline's header.
void SplineSegments(const SPLN& spline, FigureSink& s) {
    CZemInfo zem;
    POLY poly{};
    if (zem.Exchange(&spline, &poly) != 1) return;
    Chain(poly.header, poly.points, poly.count, s);
    // The point array that Exchange filled in belongs to this function, so it is released here,
    // after Chain is done with it. Sinks get references to temporaries and must copy what they
    // want to keep.
    delete[] poly.points;
}

// The leader of a label or balloon, then the arrowhead's lines.
template <typename Leader>
void LeaderLines(const Leader& r, FigureSink& s) {
    // The leader's segments carry the header of the label or balloon, while the arrowhead's lines
    // keep their own.
    Chain(r.header, r.leader_points, r.leader_count, s);
    Lines(r.arrow.lines, r.arrow.line_count, kArrowFigures, s);
}

// ---------------------------------------------------------------- placed blocks

void ObjectLines(const OBJECT& o, FigureSink& s) {
    const OBJ_COUNT& n = o.counts;
    Lines(o.lines, n.line_count, kAny, s);
    // A measure keeps its lines in a fixed number of slots, so the count is bounded by
    // kMeasureLines; hatch lines have no such bound and rely on their count.
    Each(o.measures, n.measure_count, kAny, [&](const MEASURE& m) { Lines(m.lines, m.line_count, kMeasureLines, s); });
    Each(o.hatchings, n.hatch_count, kAny, [&](const HATCH& h) { Lines(h.lines, h.line_count, kAny, s); });
    Each(o.splines, n.spline_count, kAny, [&](const SPLN& sp) { SplineSegments(sp, s); });
    Each(o.polylines, n.polyline_count, kAny, [&](const POLY& p) { Chain(p.header, p.points, p.count, s); });
    Each(o.labels, n.label_count, kAny, [&](const LABEL& l) { LeaderLines(l, s); });
    Each(o.balloons, n.balloon_count, kAny, [&](const BALLOON& b) { LeaderLines(b, s); });
}

void ObjectCircles(const OBJECT& o, FigureSink& s) {
    const OBJ_COUNT& n = o.counts;
    Circles(o.circles, n.circle_count, kAny, s);
    Each(o.measures, n.measure_count, kAny,
         [&](const MEASURE& m) { Circles(m.circles, m.circle_count, kMeasureCircles, s); });
    Each(o.hatchings, n.hatch_count, kAny, [&](const HATCH& h) { Circles(h.circles, h.circle_count, kAny, s); });
    Each(o.labels, n.label_count, kAny,
         [&](const LABEL& l) { Circles(l.arrow.circles, l.arrow.circle_count, kArrowFigures, s); });
    Each(o.balloons, n.balloon_count, kAny, [&](const BALLOON& b) {
        // The balloon's own circle is sent whatever the arrowhead's count is, and before the
        // arrowhead's circles; WalkCircles sends the two the other way round for balloons of the
        // list.
        s.Circle(b.circle);
        Circles(b.arrow.circles, b.arrow.circle_count, kArrowFigures, s);
    });
}

// A placed block's own ellipses, then those of its hatchings.
void ObjectEllipses(const OBJECT& o, FigureSink& s) {
    Ellipses(o.ellipses, o.counts.ellipse_count, s);
    Each(o.hatchings, o.counts.hatch_count, kAny, [&](const HATCH& h) { Ellipses(h.ellipses, h.ellipse_count, s); });
}

void ObjectTexts(const OBJECT& o, FigureSink& s) {
    const OBJ_COUNT& n = o.counts;
    Texts(o.texts, n.text_count, kAny, s);
    // Measure texts are 140-byte items and go through Items; the texts of labels and balloons are
    // already S_WORD records and go out directly, one for each.
    Each(o.measures, n.measure_count, kAny, [&](const MEASURE& m) { Items(m.texts, m.text_count, kMeasureTexts, s); });
    Each(o.labels, n.label_count, kAny, [&](const LABEL& l) { s.Text(l.text, false); });
    Each(o.balloons, n.balloon_count, kAny, [&](const BALLOON& b) { s.Text(b.text, false); });
}

// The pattern points of a hatching; a solid fill's points are its corners.
void HatchPoints(const HATCH& h, FigureSink& s) {
    // Sending the corners as well would put extra points around each filled area.
    if (h.head.pattern != kHatchSolidFill) Points(h.points, h.point_count, kAny, s);
}

void ObjectPoints(const OBJECT& o, FigureSink& s) {
    const OBJ_COUNT& n = o.counts;
    Points(o.points, n.point_count, kAny, s);
    Each(o.measures, n.measure_count, kAny,
         [&](const MEASURE& m) { Points(m.points, m.point_count, kMeasurePoints, s); });
    Each(o.hatchings, n.hatch_count, kAny, [&](const HATCH& h) { HatchPoints(h, s); });
    Each(o.labels, n.label_count, kAny,
         [&](const LABEL& l) { Points(l.arrow.points, l.arrow.point_count, kArrowFigures, s); });
    Each(o.balloons, n.balloon_count, kAny,
         [&](const BALLOON& b) { Points(b.arrow.points, b.arrow.point_count, kArrowFigures, s); });
}

// Shares one walk of the placed blocks among the line, circle, ellipse, text and point passes, so
// the blocks come in the same order in all of them.
template <typename F>
void EachObject(F f) {
    Each(CObjectList::data, CObjectList::No, kAny, f);
}

// ---------------------------------------------------------------- contours

// Kind 0 after vertex k: a straight piece to it; kind 1: the arc through
// it to the vertex after (a straight piece when it is the last vertex, two
// when the three lie on one line); other kinds: a gap of two vertices.
void ContourPieces(const CONTOUR& c, FigureSink* lines, FigureSink* arcs) {
    const long n = c.head.vertex_count;
    const CONTOUR_VERTEX* v = c.vertices;
    if (v == nullptr) return;
    for (long k = 0; k + 1 < n;) {
        // The kind is read from the vertex ahead, so that of vertex 0 is not looked at, nor that
        // of a vertex that ends an arc or a gap.
        const uint8_t kind = v[k + 1].kind;
        if (kind == kContourStraight) {
            if (lines) lines->Line(Segment(c.head.header, v[k].point, v[k + 1].point));
            k += 1;
        } else if (kind == kContourArcMiddle) {
            // An arc needs a vertex behind its middle. Without this test an arc kind on the last
            // vertex would read v[k + 2] past the end of the array.
            if (k + 2 >= n) {
                if (lines) lines->Line(Segment(c.head.header, v[k].point, v[k + 1].point));
                k += 1;
                continue;
            }
            const DPT three[3] = {v[k].point, v[k + 1].point, v[k + 2].point};
            CIRL arc{};
            // When no circle comes out, the two chords stand in for the arc, so the contour keeps
            // its course. Both walks decide this the same way, so a piece shows up in one of them
            // and not in both.
            if (MakeCircle(three, &arc) == 1) {
                arc.header = c.head.header;
                if (arcs) arcs->Circle(arc);
            } else if (lines) {
                lines->Line(Segment(c.head.header, three[0], three[1]));
                lines->Line(Segment(c.head.header, three[1], three[2]));
            }
            k += 2;
        } else {
            // Nothing is drawn from vertex k to k + 2, and the walk goes on from there: a gap met
            // at k = 2 resumes at k = 4.
            k += 2;
        }
    }
}

// ---------------------------------------------------------------- frames of single texts

// The frames a single text asks for by its flag byte: a box (1) and a line
// under it from corner 3 to 4 (4), or a circle through its corners 1 and 3
// (2). They take the text's layer and colour and nothing else of its
// header, so they stand in group 0 with line kind 0.
class FrameSink : public FigureSink {
public:
    // Keeps a reference to the sink behind it, which must outlive this object. `circles` picks
    // which half of the frames an instance gives, as lines and circles belong to different walks.
    FrameSink(FigureSink& out, bool circles) : out_(out), circles_(circles) {}

    // The one callback overridden: frames are made from texts, and other figures sent here end in
    // the empty base methods.
    void Text(const S_WORD& t, bool) override {
        H_FIG h{};
        h.layer = t.header.layer;
        h.colour = t.header.colour;
        const uint8_t flags = t.header.flags;
        if (circles_) {
            if ((flags & kTextCircle) == 0) return;
            CIRL c{};
            c.header = h;
            // Centre midway between opposite corners, radius half their distance: c1 at (0, 0) and
            // c3 at (8, 6) give centre (4, 3) and radius 5. Start and end stay 0 from the braces,
            // an equal pair that the writer does not mirror.
            c.x = (t.c1.x + t.c3.x) / 2;
            c.y = (t.c1.y + t.c3.y) / 2;
            c.radius = std::hypot(t.c3.x - t.c1.x, t.c3.y - t.c1.y) / 2;
            out_.Circle(c);
            return;
        }
        if (flags & kTextFrame) {
            out_.Line(Segment(h, t.c1, t.c2));
            out_.Line(Segment(h, t.c2, t.c3));
            out_.Line(Segment(h, t.c3, t.c4));
            out_.Line(Segment(h, t.c4, t.c1));
        }
        // Tested apart from the box, so a text with both flags gives five lines, the last one over
        // the box's third side.
        if (flags & kTextUnderline) out_.Line(Segment(h, t.c3, t.c4));
    }

private:
    FigureSink& out_;
    bool circles_;
};

// ---------------------------------------------------------------- lists by kind

void CrossLines(const SECTION& x, FigureSink& s) {
    // The section's own lines, then its table, then the profile blocks; a block takes part when
    // its used mark is 1, for lines and texts alike.
    Lines(x.lines, x.line_count, kAny, s);
    Lines(x.table_lines, x.table_line_count, kAny, s);
    for (const PROFILE_BLOCK& b : x.blocks)
        if (b.used == 1) Lines(b.lines, b.line_count, kAny, s);
}

void CrossTexts(const SECTION& x, FigureSink& s) {
    Texts(x.texts, x.text_count, kAny, s);
    Texts(x.table_texts, x.table_text_count, kAny, s);
    for (const PROFILE_BLOCK& b : x.blocks)
        if (b.used == 1) Texts(b.texts, b.text_count, kAny, s);
}

template <typename F>
void EachSurveyFigure(F f) {
    // The survey's point_count also serves as the number of its figure records. The inner Each
    // passes over a survey whose figures array is missing.
    Each(CSurveyPtList::data, CSurveyPtList::No, kAny,
         [&](const SURVEY& v) { Each(v.figures, v.head.point_count, kAny, f); });
}

template <typename F>
void EachRebarItem(F f) {
    Each(CRebarList::data, CRebarList::No, kAny, [&](const RCBONE& r) { Each(r.items, r.item_count, kAny, f); });
}

}  // namespace

// The counting pass and the record pass both run this walk, so a source added, dropped or moved
// here changes both at once and the count in the header stays true.
void WalkLines(StoreWalks& store, FigureSink& s) {
    store.Lines(s);
    FrameSink frames(s, false);
    // A second trip through the single texts, this time for their boxes and underlines. Just the
    // store's texts go through FrameSink; texts of blocks, labels and the other lists get no frame
    // lines.
    store.Texts(frames);
    // The number of streets is bounded by a capacity too, besides the figure counts within each
    // street.
    Each(CStreetList::data, CStreetList::No, kStreetCapacity,
         [&](const STREET& g) { Lines(g.lines, g.line_count, kStreetFigures, s); });
    EachObject([&](const OBJECT& o) { ObjectLines(o, s); });
    Each(CHatchingList::data, CHatchingList::No, kAny, [&](const HATCH& h) { Lines(h.lines, h.line_count, kAny, s); });
    Each(CWallList::data, CWallList::No, kAny,
         [&](const WALL& w) { Lines(w.lines, w.line_count, kElementFigures, s); });
    Each(CPillarList::data, CPillarList::No, kAny,
         [&](const PILLAR& p) { Lines(p.lines, p.line_count, kElementFigures, s); });
    Each(CArcObjList::data, CArcObjList::No, kAny,
         [&](const ARCOBJ& a) { Lines(a.lines, a.counts.line_count, kArcObjFigures, s); });
    Each(COpenwallList::data, COpenwallList::No, kAny, [&](const OPEN& o) {
        // An opening with sill 0 gives neither lines nor circles; WalkCircles makes the same test.
        if (o.param.sill != 0) Lines(o.lines, o.line_count, kElementFigures, s);
    });
    Each(CSteelList::data, CSteelList::No, kAny,
         [&](const STEEL& t) { Lines(t.lines, t.counts.line_count, kElementFigures, s); });
    Each(CSignList::data, CSignList::No, kAny,
         [&](const SIGN& g) { Lines(g.lines, g.counts.line_count, kSignLines, s); });
    Each(CStairList::data, CStairList::No, kAny, [&](const STAIR& t) { Lines(t.lines, t.line_count, kAny, s); });
    Each(CKutaiList::data, CKutaiList::No, kAny,
         [&](const KUTAI& k) { Lines(k.lines, k.line_count, kElementFigures, s); });
    Each(CMeasureList::data, CMeasureList::No, kAny,
         [&](const MEASURE& m) { Lines(m.lines, m.line_count, kMeasureLines, s); });
    Each(CSplineList::data, CSplineList::No, kAny, [&](const SPLN& sp) { SplineSegments(sp, s); });
    Each(CPolyList::data, CPolyList::No, kAny, [&](const POLY& p) { Chain(p.header, p.points, p.count, s); });
    Each(CLabelList::data, CLabelList::No, kAny, [&](const LABEL& l) { LeaderLines(l, s); });
    Each(CBalloonList::data, CBalloonList::No, kAny, [&](const BALLOON& b) { LeaderLines(b, s); });
    // The null arc sink leaves the arcs to WalkCircles, which passes the two sinks the other way
    // round.
    Each(CIsoLineList::data, CIsoLineList::No, kAny, [&](const CONTOUR& c) { ContourPieces(c, &s, nullptr); });
    EachSurveyFigure([&](const SRV_FIG& f) { Lines(f.lines, f.line_count, kSurveyLines, s); });
    Each(CCrossList::data, CCrossList::No, kAny, [&](const SECTION& x) { CrossLines(x, s); });
    Each(CSheetFrameList::data, CSheetFrameList::No, kAny,
         [&](const PAPER_FRAME& f) { Lines(f.lines, f.line_count, kFrameLines, s); });
    EachRebarItem([&](const RCB_ITEM& i) { Lines(i.lines, i.line_count, kBarItemFigures, s); });
    Each(CRebarDimList::data, CRebarDimList::No, kAny,
         [&](const RCBMSR& m) { Lines(m.lines, m.line_count, kBarDimLines, s); });
    Each(CRebarMarkList::data, CRebarMarkList::No, kAny,
         [&](const RCBSIGN& m) { Lines(m.lines, m.line_count, kBarMarkLines, s); });
    Each(CClosoidList::data, CClosoidList::No, kAny,
         [&](const CLOSOID& c) { Chain(c.head.header, c.points, c.head.point_count, s); });
    Each(CRouteList::data, CRouteList::No, kAny, [&](const ROAD& r) {
        // A road gives the tick at each station as one line under the road's header; the station's
        // label goes out in WalkTexts.
        Each(r.stations, r.head.station_count, kAny,
             [&](const ROAD_STATION& st) { s.Line(Segment(r.head.header, st.tick_start, st.tick_end)); });
    });
}

void WalkCircles(StoreWalks& store, FigureSink& s) {
    store.Circles(s);
    // The same adapter as in WalkLines, now set to rings, so boxes and underlines are left out
    // here.
    FrameSink rings(s, true);
    store.Texts(rings);
    Each(CStreetList::data, CStreetList::No, kStreetCapacity,
         [&](const STREET& g) { Circles(g.circles, g.circle_count, kStreetFigures, s); });
    EachObject([&](const OBJECT& o) { ObjectCircles(o, s); });
    Each(CHatchingList::data, CHatchingList::No, kAny,
         [&](const HATCH& h) { Circles(h.circles, h.circle_count, kAny, s); });
    Each(CWallList::data, CWallList::No, kAny,
         [&](const WALL& w) { Circles(w.circles, w.circle_count, kElementFigures, s); });
    Each(CPillarList::data, CPillarList::No, kAny,
         [&](const PILLAR& p) { Circles(p.circles, p.circle_count, kElementFigures, s); });
    Each(CArcObjList::data, CArcObjList::No, kAny,
         [&](const ARCOBJ& a) { Circles(a.circles, a.counts.circle_count, kArcObjFigures, s); });
    Each(COpenwallList::data, COpenwallList::No, kAny, [&](const OPEN& o) {
        if (o.param.sill != 0) Circles(o.circles, o.circle_count, kElementFigures, s);
    });
    Each(CSteelList::data, CSteelList::No, kAny,
         [&](const STEEL& t) { Circles(t.circles, t.counts.circle_count, kElementFigures, s); });
    Each(CSignList::data, CSignList::No, kAny,
         [&](const SIGN& g) { Circles(g.circles, g.counts.circle_count, kSignCircles, s); });
    Each(CStairList::data, CStairList::No, kAny, [&](const STAIR& t) { Circles(t.circles, t.circle_count, kAny, s); });
    Each(CKutaiList::data, CKutaiList::No, kAny,
         [&](const KUTAI& k) { Circles(k.circles, k.circle_count, kElementFigures, s); });
    Each(CMeasureList::data, CMeasureList::No, kAny,
         [&](const MEASURE& m) { Circles(m.circles, m.circle_count, kMeasureCircles, s); });
    Each(CLabelList::data, CLabelList::No, kAny,
         [&](const LABEL& l) { Circles(l.arrow.circles, l.arrow.circle_count, kArrowFigures, s); });
    Each(CBalloonList::data, CBalloonList::No, kAny, [&](const BALLOON& b) {
        Circles(b.arrow.circles, b.arrow.circle_count, kArrowFigures, s);
        s.Circle(b.circle);
    });
    Each(CIsoLineList::data, CIsoLineList::No, kAny, [&](const CONTOUR& c) { ContourPieces(c, nullptr, &s); });
    EachSurveyFigure([&](const SRV_FIG& f) { Circles(f.circles, f.circle_count, kSurveyCircles, s); });
    EachRebarItem([&](const RCB_ITEM& i) { Circles(i.circles, i.circle_count, kBarItemFigures, s); });
    Each(CRebarDimList::data, CRebarDimList::No, kAny,
         [&](const RCBMSR& m) { Circles(m.circles, m.circle_count, kBarDimCircles, s); });
    Each(CRebarMarkList::data, CRebarMarkList::No, kAny,
         [&](const RCBSIGN& m) { Circles(m.circles, m.circle_count, kBarMarkCircles, s); });

    // The writer stores ellipses as circle records with a flatness and counts them with the
    // circles, so they belong to this walk.
    store.Ellipses(s);
    EachObject([&](const OBJECT& o) { ObjectEllipses(o, s); });
    Each(CHatchingList::data, CHatchingList::No, kAny,
         [&](const HATCH& h) { Ellipses(h.ellipses, h.ellipse_count, s); });
}

// The writer runs this walk four times: to count, to gather sizes, to write records and to write
// strings. The offsets in the records match the strings only while the order is the same in each
// run.
void WalkTexts(StoreWalks& store, FigureSink& s) {
    store.Texts(s);
    Each(CStreetList::data, CStreetList::No, kStreetCapacity,
         [&](const STREET& g) { Items(g.texts, g.text_count, kStreetFigures, s); });
    EachObject([&](const OBJECT& o) { ObjectTexts(o, s); });
    Each(CSignList::data, CSignList::No, kAny,
         [&](const SIGN& g) { Items(g.texts, g.counts.text_count, kSignTexts, s); });
    CMtextList mtexts;
    Each(CMtextList::data, CMtextList::No, kAny, [&](const MTEXT& m) {
        const int lines = mtexts.GetLineno(&m);
        for (int line = 0; line < lines; ++line) {
            S_WORD word{};
            // A line that GetStext does not deliver is passed over; the counting pass makes the
            // same test, so it is not counted either.
            if (mtexts.GetStext(&m, line, &word) == 1) s.Text(word, false);
        }
    });
    Each(CMeasureList::data, CMeasureList::No, kAny,
         [&](const MEASURE& m) { Items(m.texts, m.text_count, kMeasureTexts, s); });
    Each(CLabelList::data, CLabelList::No, kAny, [&](const LABEL& l) { s.Text(l.text, false); });
    Each(CBalloonList::data, CBalloonList::No, kAny, [&](const BALLOON& b) { s.Text(b.text, false); });
    EachSurveyFigure([&](const SRV_FIG& f) { Texts(f.texts, f.text_count, kSurveyTexts, s); });
    Each(CCrossList::data, CCrossList::No, kAny, [&](const SECTION& x) { CrossTexts(x, s); });
    Each(CSheetFrameList::data, CSheetFrameList::No, kAny,
         [&](const PAPER_FRAME& f) { Texts(f.texts, f.text_count, kFrameTexts, s); });
    Each(CRebarDimList::data, CRebarDimList::No, kAny,
         [&](const RCBMSR& m) { Items(m.texts, m.text_count, kBarDimTexts, s); });
    Each(CRebarMarkList::data, CRebarMarkList::No, kAny,
         [&](const RCBSIGN& m) { Items(m.texts, m.text_count, kBarMarkTexts, s); });
    Each(CRouteList::data, CRouteList::No, kAny, [&](const ROAD& r) {
        // The flag keeps station labels out of the size table, yet they are counted, recorded and
        // stored like other texts; their kind is looked up among the sizes that the other texts
        // left there.
        Each(r.stations, r.head.station_count, kAny, [&](const ROAD_STATION& st) { s.Text(FromItem(st.label), true); });
    });
}

void WalkPoints(StoreWalks& store, FigureSink& s) {
    store.Points(s);
    Each(CStreetList::data, CStreetList::No, kStreetCapacity,
         [&](const STREET& g) { Points(g.points, g.point_count, kStreetFigures, s); });
    EachObject([&](const OBJECT& o) { ObjectPoints(o, s); });
    // Goes through the helper rather than Points, so solid fills of the list are treated like
    // those in placed blocks.
    Each(CHatchingList::data, CHatchingList::No, kAny, [&](const HATCH& h) { HatchPoints(h, s); });
    Each(CMeasureList::data, CMeasureList::No, kAny,
         [&](const MEASURE& m) { Points(m.points, m.point_count, kMeasurePoints, s); });
    Each(CLabelList::data, CLabelList::No, kAny,
         [&](const LABEL& l) { Points(l.arrow.points, l.arrow.point_count, kArrowFigures, s); });
    Each(CBalloonList::data, CBalloonList::No, kAny,
         [&](const BALLOON& b) { Points(b.arrow.points, b.arrow.point_count, kArrowFigures, s); });
    EachSurveyFigure([&](const SRV_FIG& f) { Points(f.points, f.point_count, kSurveyPoints, s); });
    EachRebarItem([&](const RCB_ITEM& i) { Points(i.points, i.point_count, kBarItemFigures, s); });
    Each(CRebarDimList::data, CRebarDimList::No, kAny,
         [&](const RCBMSR& m) { Points(m.points, m.point_count, kBarDimPoints, s); });
}

}  // namespace jwcport
