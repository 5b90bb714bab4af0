// The object delete's window (633): every element of the pen's group that
// the window catches, list by list, copied into the work buffer and taken
// out of its list; then the walls, pillars and openings around what went
// are repaired, and the removal is one undo step.
//
// Crossing mode catches an element when one of its tested figures touches
// the window; inside mode (Shift or the middle button with the click) only
// when all of them lie wholly inside it. Which figures an element is
// tested by is its kind's own: a grid by its lines and circles, a sign not
// by its texts, a dimension by its points, lines, first circle and first
// text, a solid fill by the edges of its polygon, a placed block by each
// of its figures and composite parts, and the records of the other kinds
// whole.
#include <cmath>
#include <cstring>
#include <type_traits>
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
#include "delete/element_renewal.h"
#include "delete/object_delete_command.h"
#include "geomkit/element_tests.h"
#include "geomkit/recttests.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "shared/command_shared.h"
#include "shared/window_tests.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace {

long Room(long n, long room) { return n < 0 ? 0 : (n > room ? room : n); }

// ---- The window ----

// The rectangle of the two corners and the group it takes, with the tests
// of figures and records turned by that group's angle about (0, 0). A
// stored record is never turned: a turned test runs on a copy whose
// attached arrays are copies too, in working buffers kept from one test
// to the next. A group whose angle turns nothing is tested on the stored
// records themselves.
class Window {
public:
    Window(int group, const DPT& c1, const DPT& c2, bool inside)
        : a_(c1), b_(c2), group_(group), inside_(inside), angle_(command_shared::GroupAngle(group)),
          turns_(std::cos(angle_) != 1.0) {}

    bool Inside() const { return inside_; }
    const DPT* First() const { return &a_; }
    const DPT* Second() const { return &b_; }

    // A figure or record may be caught: of the window's group, that group
    // shown and its layer shown.
    bool Eligible(long group, long layer) const {
        if (group != group_) return false;
        const _TABLE* t = CZemInfo::_tbl;
        if (t == nullptr || t->group == nullptr || t->layer == nullptr) return false;
        if (group < 0 || group >= t->head.groups || group >= CZemInfo::TableCapacity(0)) return false;
        if (layer < 0 || layer >= t->head.layers || layer >= CZemInfo::TableCapacity(1)) return false;
        return (t->group[group].flags & 0x0F) == 1 && t->layer[layer].state == 1;
    }

    // The point lies in the rectangle, edges included (no turn).
    bool Holds(const DPT& p) const {
        return p.x >= std::fmin(a_.x, b_.x) && p.x <= std::fmax(a_.x, b_.x) && p.y >= std::fmin(a_.y, b_.y) &&
               p.y <= std::fmax(a_.y, b_.y);
    }

    // The inside test (`inside`) or the crossing test of a figure or
    // record, turned by the group's angle.
    template <typename T>
    bool Passes(const T& stored, bool inside) {
        if (!turns_) return Run(&stored, inside);
        used_ = 0;
        T* copy = Hold(&stored, 1);
        Deepen(*copy);
        zem_.Rotate(angle_, &origin_, copy);
        return Run(copy, inside);
    }

private:
    template <typename T>
    bool Run(const T* f, bool inside) const {
        return (inside ? command_shared::InsideWindow(&a_, &b_, f) : command_shared::TouchesWindow(&a_, &b_, f)) == 1;
    }

    // A working copy of n records; null for none. A count without its
    // array stays without one, which the tests read as unreadable.
    template <typename T>
    T* Hold(const T* from, long n) {
        if (from == nullptr || n <= 0) return nullptr;
        if (used_ == buffers_.size()) buffers_.emplace_back();
        std::vector<char>& buffer = buffers_[used_++];
        buffer.resize(static_cast<size_t>(n) * sizeof(T));
        std::memcpy(buffer.data(), from, buffer.size());
        return reinterpret_cast<T*>(buffer.data());
    }

    // The copy's attached arrays that a turn writes, replaced by working
    // copies. Every kind a turned test meets has its own overload, so a
    // kind left out cannot be turned through the stored arrays.
    void Deepen(PTDT&) {}
    void Deepen(LINE&) {}
    void Deepen(CIRL&) {}
    void Deepen(DAEN&) {}
    void Deepen(S_WORD&) {}
    void Deepen(TEXT&) {}
    void Deepen(MEASURE&) {}
    void Deepen(PAPER_FRAME&) {}
    void Deepen(RCBMSR&) {}
    void Deepen(RCBSIGN&) {}
    void Deepen(SPLN& s) { s.points = Hold(s.points, s.count); }
    void Deepen(POLY& p) { p.points = Hold(p.points, p.count); }
    void Deepen(LABEL& l) { l.leader_points = Hold(l.leader_points, l.leader_count); }
    void Deepen(BALLOON& b) { b.leader_points = Hold(b.leader_points, b.leader_count); }
    void Deepen(HATCH& h) {
        // The boundary is turned too but never tested: left out.
        h.boundary_line_count = h.boundary_circle_count = 0;
        h.boundary_lines = nullptr;
        h.boundary_circles = nullptr;
        h.points = Hold(h.points, h.point_count);
        h.lines = Hold(h.lines, h.line_count);
        h.circles = Hold(h.circles, h.circle_count);
        h.ellipses = Hold(h.ellipses, h.ellipse_count);
    }
    void Deepen(CONTOUR& c) { c.vertices = Hold(c.vertices, c.head.vertex_count); }
    void Deepen(SURVEY& s) {
        s.points = Hold(s.points, s.head.point_count);
        s.figures = Hold(s.figures, s.head.point_count);
    }
    void Deepen(SECTION& s) {
        // The station rows are neither turned nor tested.
        s.lines = Hold(s.lines, s.line_count);
        s.texts = Hold(s.texts, s.text_count);
        s.table_lines = Hold(s.table_lines, s.table_line_count);
        s.table_texts = Hold(s.table_texts, s.table_text_count);
        for (PROFILE_BLOCK& block : s.blocks) {
            if (block.used == 0) continue;
            block.lines = Hold(block.lines, block.line_count);
            block.texts = Hold(block.texts, block.text_count);
        }
    }
    // A bar's frame is neither turned nor tested: only its items.
    void Deepen(RCBONE& r) { r.items = Hold(r.items, r.item_count); }
    void Deepen(CLOSOID& c) { c.points = Hold(c.points, c.head.point_count); }
    void Deepen(ROAD& r) {
        r.stations = Hold(r.stations, r.head.station_count);
        r.polylines = Hold(r.polylines, r.polyline_count);
        for (long i = 0; r.polylines != nullptr && i < r.polyline_count; ++i) {
            POLY& p = r.polylines[i];
            p.points = Hold(p.points, p.count);
        }
        r.arcs = Hold(r.arcs, r.arc_count);
    }

    // The corners on their doubles' alignment: the bitmap list's test
    // reads their fields by reference.
    alignas(double) DPT a_;
    alignas(double) DPT b_;
    int group_;
    bool inside_;
    double angle_;
    bool turns_;
    DPT origin_{0.0, 0.0};
    CZemInfo zem_;
    std::vector<std::vector<char>> buffers_;
    size_t used_ = 0;
};

// ---- One element tested figure by figure ----

// The figures of one element, array by array, until it is decided.
// Crossing: an array ends at its first figure that may not be caught, and
// the first figure that touches catches the element. Inside: a figure
// that may not be caught or reaches out rejects the element, which is
// caught when it had figures and none rejected it.
class Scan {
public:
    Scan(Window& window, bool inside) : window_(window), inside_(inside) {}

    bool Done() const { return state_ != kOpen; }
    bool Caught() const { return state_ == kCaught || (inside_ && state_ == kOpen && tested_); }
    // Nothing was tested: the element had no figure in its tested arrays.
    bool Untested() const { return state_ == kOpen && !tested_; }

    // One figure, eligible by `group` and `layer`; false when its array
    // ends here.
    template <typename F>
    bool Figure(const F& f, long group, long layer) {
        if (Done()) return false;
        if (!window_.Eligible(group, layer)) {
            if (inside_) state_ = kRejected;
            return false;
        }
        tested_ = true;
        const bool passes = window_.Passes(f, inside_);
        if (inside_ && !passes) state_ = kRejected;
        if (!inside_ && passes) state_ = kCaught;
        return true;
    }
    // One figure by its own header.
    template <typename F>
    bool Figure(const F& f) {
        return Figure(f, f.header.group, f.header.layer);
    }
    // n figures from `figures`, each by its own header. A count whose
    // figures cannot be read shows nothing inside.
    template <typename F>
    void Array(const F* figures, long n) {
        if (figures == nullptr) {
            Unreadable(n);
            return;
        }
        for (long k = 0; k < n && Figure(figures[k]); ++k) {
        }
    }

    // n figures held through a null array.
    void Unreadable(long n) {
        if (inside_ && n > 0 && !Done()) state_ = kRejected;
    }

private:
    enum State { kOpen, kCaught, kRejected };
    Window& window_;
    bool inside_;
    State state_ = kOpen;
    bool tested_ = false;
};

// The header a hatching inside a placed block is judged by: the first
// figure of its last pattern array that holds any (ellipses, circles,
// lines, points); null when it has no pattern figure.
const H_FIG* BlockHatchHeader(const HATCH& h) {
    if (h.ellipse_count > 0 && h.ellipses != nullptr) return &h.ellipses[0].header;
    if (h.circle_count > 0 && h.circles != nullptr) return &h.circles[0].header;
    if (h.line_count > 0 && h.lines != nullptr) return &h.lines[0].header;
    if (h.point_count > 0 && h.points != nullptr) return &h.points[0].header;
    return nullptr;
}

// ---- What catches an element of each kind ----

class Catch {
public:
    explicit Catch(Window& window) : window_(window) {}

    // Passes 1 to 7, 13 and 14: the element's own lines, then circles.
    // A grid or sign with none of them, tested inside, is caught only by
    // one of its other figures touching the window: the work buffer holds
    // slots only for elements that touch it.
    template <typename E>
    bool LinesCircles(const E& e, long lines, long circles) {
        Scan s = Open();
        s.Array(e.lines, lines);
        s.Array(e.circles, circles);
        return s.Caught();
    }
    bool operator()(const STREET& e) {
        Scan s = Open();
        s.Array(e.lines, Room(e.line_count, kStreetFigures));
        s.Array(e.circles, Room(e.circle_count, kStreetFigures));
        if (!Fallback(s)) return s.Caught();
        Scan t = Touch();
        t.Array(e.points, Room(e.point_count, kStreetFigures));
        t.Array(e.texts, Room(e.text_count, kStreetFigures));
        return t.Caught();
    }
    bool operator()(const WALL& e) {
        return LinesCircles(e, Room(e.line_count, kElementFigures), Room(e.circle_count, kElementFigures));
    }
    bool operator()(const PILLAR& e) {
        return LinesCircles(e, Room(e.line_count, kElementFigures), Room(e.circle_count, kElementFigures));
    }
    bool operator()(const OPEN& e) {
        return LinesCircles(e, Room(e.line_count, kElementFigures), Room(e.circle_count, kElementFigures));
    }
    bool operator()(const STEEL& e) {
        return LinesCircles(e, Room(e.counts.line_count, kElementFigures),
                            Room(e.counts.circle_count, kElementFigures));
    }
    bool operator()(const ARCOBJ& e) {
        return LinesCircles(e, Room(e.counts.line_count, kArcObjFigures),
                            Room(e.counts.circle_count, kArcObjFigures));
    }
    bool operator()(const SIGN& e) {
        Scan s = Open();
        s.Array(e.lines, Room(e.counts.line_count, kSignLines));
        s.Array(e.circles, Room(e.counts.circle_count, kSignCircles));
        if (!Fallback(s)) return s.Caught();
        Scan t = Touch();
        t.Array(e.texts, Room(e.counts.text_count, kSignTexts));
        return t.Caught();
    }
    bool operator()(const STAIR& e) { return LinesCircles(e, e.line_count, e.circle_count); }
    bool operator()(const KUTAI& e) {
        return LinesCircles(e, Room(e.line_count, kElementFigures), Room(e.circle_count, kElementFigures));
    }

    // Passes 8 and 9: a hatching by its pattern figures; a solid fill by
    // the edges of its polygon, the closing one included, each edge judged
    // by the vertex it starts from.
    bool Hatching(const HATCH& h) {
        Scan s = Open();
        s.Array(h.points, h.point_count);
        s.Array(h.lines, h.line_count);
        s.Array(h.circles, h.circle_count);
        s.Array(h.ellipses, h.ellipse_count);
        return s.Caught();
    }
    bool SolidFill(const HATCH& h) {
        Scan s = Open();
        const long n = h.point_count;
        if (h.points == nullptr) {
            s.Unreadable(n);
        } else {
            for (long j = 0; j < n && !s.Done(); ++j) {
                const PTDT from = h.points[j];
                const PTDT to = h.points[(j + 1) % n];
                LINE edge;
                std::memset(&edge, 0, sizeof(edge));
                edge.x1 = from.x;
                edge.y1 = from.y;
                edge.x2 = to.x;
                edge.y2 = to.y;
                if (!s.Figure(edge, from.header.group, from.header.layer)) break;
            }
        }
        if (!Fallback(s)) return s.Caught();
        Scan t = Touch();
        t.Array(h.lines, h.line_count);
        t.Array(h.circles, h.circle_count);
        t.Array(h.ellipses, h.ellipse_count);
        return t.Caught();
    }

    // Pass 10: a placed block by its eleven arrays; each composite part is
    // one figure tested whole. A dimension is judged by its first text's
    // header, a hatching by BlockHatchHeader; a hatching without pattern
    // figures has nothing to be judged by and is passed over.
    bool operator()(const OBJECT& o) {
        const OBJ_COUNT n = o.counts;
        Scan s = Open();
        s.Array(o.points, n.point_count);
        s.Array(o.lines, n.line_count);
        s.Array(o.circles, n.circle_count);
        s.Array(o.ellipses, n.ellipse_count);
        s.Array(o.texts, n.text_count);
        s.Array(o.splines, n.spline_count);
        s.Array(o.polylines, n.polyline_count);
        s.Array(o.labels, n.label_count);
        s.Array(o.balloons, n.balloon_count);
        if (o.measures == nullptr) {
            s.Unreadable(n.measure_count);
        } else {
            for (long k = 0; k < n.measure_count && !s.Done(); ++k) {
                const MEASURE& m = o.measures[k];
                const H_WRD judge = m.texts[0].header;
                if (!s.Figure(m, judge.group, judge.layer)) break;
            }
        }
        if (o.hatchings == nullptr) {
            s.Unreadable(n.hatch_count);
        } else {
            for (long k = 0; k < n.hatch_count && !s.Done(); ++k) {
                const HATCH& h = o.hatchings[k];
                const H_FIG* judge = BlockHatchHeader(h);
                if (judge == nullptr) continue;
                if (!s.Figure(h, judge->group, judge->layer)) break;
            }
        }
        return s.Caught();
    }

    // Pass 11: a dimension by its points and lines, then while undecided
    // its first circle alone, then its first text alone.
    bool operator()(const MEASURE& m) {
        Scan s = Open();
        s.Array(m.points, Room(m.point_count, kMeasurePoints));
        s.Array(m.lines, Room(m.line_count, kMeasureLines));
        if (m.circle_count > 0) s.Array(m.circles, 1);
        if (m.text_count > 0) s.Array(m.texts, 1);
        return s.Caught();
    }

    // Pass 12: a multi-line text line by line, all its lines judged by the
    // record's own header.
    bool operator()(const MTEXT& t) {
        const H_WRD h = t.head.header;
        if (!window_.Eligible(h.group, h.layer)) return false;
        Scan s = Open();
        const int lines = mtexts_.GetLineno(&t);
        for (int k = 0; k < lines && !s.Done(); ++k) {
            S_WORD word;
            std::memset(&word, 0, sizeof(word));
            if (mtexts_.GetStext(&t, k, &word) == 1) s.Figure(word, h.group, h.layer);
        }
        return s.Caught();
    }

    // Pass 15: a bitmap on its stored corners, never turned: inside, its
    // first and third corners in the window; crossing, as the bitmap list
    // finds it at the window.
    bool operator()(const BMPDATA& b) {
        if (!window_.Eligible(b.header.group, b.header.layer)) return false;
        if (window_.Inside()) return window_.Holds(b.corners[0]) && window_.Holds(b.corners[2]);
        return bitmaps_.Selected(window_.First(), window_.Second(), &b) == 1;
    }

    // Passes 16 to 28: the record whole, by its own group and layer.
    bool operator()(const SPLN& r) { return Whole(r, r.header.group, r.header.layer); }
    bool operator()(const POLY& r) { return Whole(r, r.header.group, r.header.layer); }
    bool operator()(const LABEL& r) { return Whole(r, r.header.group, r.header.layer); }
    bool operator()(const BALLOON& r) { return Whole(r, r.header.group, r.header.layer); }
    bool operator()(const CONTOUR& r) { return Whole(r, r.head.header.group, r.head.header.layer); }
    bool operator()(const SURVEY& r) { return Whole(r, r.head.figure_group, r.head.figure_layer); }
    bool operator()(const SECTION& r) { return Whole(r, r.head.pens[0].group, r.head.pens[0].layer); }
    bool operator()(const PAPER_FRAME& r) { return Whole(r, r.group, r.layer); }
    bool operator()(const RCBONE& r) { return Whole(r, r.head.group, r.head.layer); }
    bool operator()(const RCBMSR& r) { return Whole(r, r.group, r.layer); }
    bool operator()(const RCBSIGN& r) { return Whole(r, r.group, r.layer); }
    bool operator()(const CLOSOID& r) { return Whole(r, r.head.header.group, r.head.header.layer); }
    bool operator()(const ROAD& r) { return Whole(r, r.head.header.group, r.head.header.layer); }

private:
    Scan Open() { return Scan(window_, window_.Inside()); }
    Scan Touch() { return Scan(window_, false); }
    // Inside, an element none of whose tested arrays held a figure.
    bool Fallback(const Scan& s) const { return window_.Inside() && s.Untested(); }

    template <typename R>
    bool Whole(const R& r, long group, long layer) {
        return window_.Eligible(group, layer) && window_.Passes(r, window_.Inside());
    }

    Window& window_;
    CMtextList mtexts_;
    CBitmapList bitmaps_;
};

// ---- The walk ----

template <typename List>
long CountOf() {
    if constexpr (std::is_array_v<decltype(List::data)>) {
        return Room(List::No, kStreetCapacity);
    } else {
        return List::data != nullptr && List::No > 0 ? List::No : 0;
    }
}

// The work buffer's copy of a record: false, nothing kept, when its kind
// has no slot left.
bool Keep(int kind, const void* record) { return CWorkList::KeepObjRecord(kind, record); }

// A solid fill is kept with its boundary and its polygon's points alone.
bool KeepSolidFill(const HATCH& h) {
    HATCH kept = h;
    kept.line_count = kept.circle_count = kept.ellipse_count = 0;
    kept.lines = nullptr;
    kept.circles = nullptr;
    kept.ellipses = nullptr;
    return Keep(kObjHatch, &kept);
}

// A placed block is kept with its insertion link. One whose link the
// drawing lost is kept with a link of its own head and nothing nested,
// through which undo places its master again: a link zeroed whole would
// name no master and give back an empty block.
bool KeepBlock(const OBJECT& o) {
    if (!Keep(kObjObject, &o)) return false;
    const LINK* link = CWorkList::LinkOfBlock(&o);
    LINK own;
    std::memset(&own, 0, sizeof(own));
    own.head = o.head;
    if (Keep(kObjLink, link != nullptr ? link : &own)) return true;
    --CWorkList::obj.num[kObjObject];
    return false;
}

void TakeBack(int kind) {
    --CWorkList::obj.num[kind];
    if (kind == kObjObject) --CWorkList::obj.num[kObjLink];
}

// Walks a list from index 0: each record caught is kept and deleted
// through its list, and the record the deletion moved into its slot is
// tested next. A record without a slot for its copy stays, and so does
// one its list refuses to delete (its copy is taken back). The number of
// records removed.
template <typename List, typename Caught, typename Kept>
long Walk(int kind, Caught caught, Kept keep) {
    long removed = 0;
    for (long i = 0; i < CountOf<List>(); ++i) {
        const auto& record = List::data[i];
        if (!caught(record) || !keep(record)) continue;
        const long before = CountOf<List>();
        List().Delete(i);
        if (CountOf<List>() < before) {
            ++removed;
            --i;
        } else {
            TakeBack(kind);
        }
    }
    return removed;
}

template <typename List>
long WalkKind(int kind, Catch& caught) {
    return Walk<List>(
        kind, [&](const auto& r) { return caught(r); }, [kind](const auto& r) { return Keep(kind, &r); });
}

long RemoveCaught(Catch& c) {
    long n = 0;
    n += WalkKind<CStreetList>(kObjStreet, c);
    n += WalkKind<CWallList>(kObjWall, c);
    n += WalkKind<CPillarList>(kObjPillar, c);
    n += WalkKind<COpenwallList>(kObjOpen, c);
    n += WalkKind<CSteelList>(kObjSteel, c);
    n += WalkKind<CArcObjList>(kObjArcObj, c);
    n += WalkKind<CSignList>(kObjSign, c);
    n += Walk<CHatchingList>(
        kObjHatch, [&](const HATCH& h) { return h.head.pattern != kHatchSolidFill && c.Hatching(h); },
        [](const HATCH& h) { return Keep(kObjHatch, &h); });
    n += Walk<CHatchingList>(
        kObjHatch, [&](const HATCH& h) { return h.head.pattern == kHatchSolidFill && c.SolidFill(h); },
        KeepSolidFill);
    n += Walk<CObjectList>(
        kObjObject, [&](const OBJECT& o) { return c(o); }, KeepBlock);
    n += WalkKind<CMeasureList>(kObjMeasure, c);
    n += WalkKind<CMtextList>(kObjMtext, c);
    n += WalkKind<CStairList>(kObjStair, c);
    n += WalkKind<CKutaiList>(kObjKutai, c);
    n += WalkKind<CBitmapList>(kObjBitmap, c);
    n += WalkKind<CSplineList>(kObjSpline, c);
    n += WalkKind<CPolyList>(kObjPoly, c);
    n += WalkKind<CLabelList>(kObjLabel, c);
    n += WalkKind<CBalloonList>(kObjBalloon, c);
    n += WalkKind<CIsoLineList>(kObjContour, c);
    n += WalkKind<CSurveyPtList>(kObjSurvey, c);
    n += WalkKind<CCrossList>(kObjSection, c);
    n += WalkKind<CSheetFrameList>(kObjFrame, c);
    n += WalkKind<CRebarList>(kObjRebar, c);
    n += WalkKind<CRebarDimList>(kObjRebarDim, c);
    n += WalkKind<CRebarMarkList>(kObjRebarMark, c);
    n += WalkKind<CClosoidList>(kObjClosoid, c);
    n += WalkKind<CRouteList>(kObjRoad, c);
    return n;
}

}  // namespace

int CObjectDeleteCommand::DeleteObjectsInWindow(int group, DPT* corner1, DPT* corner2) {
    if (corner1 == nullptr || corner2 == nullptr) return 1;
    const bool inside = (flags_ & (4u | 0x10u)) != 0;
    AllocateObjMemory(corner1, corner2);
    // The step holds the removed elements alone.
    for (int kind = 0; kind < kWorkKinds; ++kind) CWorkList::data.pos.count[kind] = 0;
    Window window(group, *corner1, *corner2, inside);
    Catch caught(window);
    const long removed = RemoveCaught(caught);
    if (removed == 0) {
        FreeObjMemory();
        return 1;
    }
    element_renewal::Changes changes;
    element_renewal::RepairAroundRemovedObjects(false, &changes);
    element_renewal::RecordRemoval(changes);
    FreeObjMemory();
    GetDataFromList();
    // The lists erased what they removed in the background's colour, over
    // the figures beneath too; those, the walls and pillars renewed and
    // the openings let go are shown as they are now by one repaint.
    const HWND drawing = command_shared::DrawingWindow();
    if (drawing != 0) InvalidateRect(drawing, nullptr, TRUE);
    return 1;
}
