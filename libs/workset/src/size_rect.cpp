// Sizing the element arrays for a rectangle: every element of the drawing
// that the crossing taking or the outside taking may copy gets a slot.
// Figures are tested turned by the angle of their own group about (0, 0),
// always on copies: the drawing's records are never changed.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "geomkit/element_tests.h"
#include "geomkit/recttests.h"
#include "platform/thread_pool.h"
#include "sizing.h"

using namespace workset_internal;

namespace {

// Decides for one element at a time whether it gets a slot, in the crossing or the outside mode
// set at construction. Elements made of separate figures are scanned with Decides and AnyDecides,
// each figure turned by its own group's angle, and the outcome goes through Passes. Records tested
// in one piece go through Whole, which turns them by a single group's angle and gives the final
// answer itself. The class keeps no result between elements, so they can be tested in any order.
class RectCount {
public:
    // The corners are copied, so the caller's two points need not outlive the counter.
    RectCount(const DPT& a, const DPT& b, bool outside) : a_(a), b_(b), outside_(outside) {}

    // Per figure: the figure decides its element (touching the rectangle in
    // the crossing count, wholly inside it in the outside count).
    bool Decides(PTDT p) {
        // Rotate overwrites its argument, here the by-value parameter. With a group angle of half
        // a turn, a point at (-3, -4) is tested at (3, 4), which lies in a rectangle from (0, 0)
        // to (10, 10). A group outside the table has angle 0 and leaves the figure where it is.
        zem_.Rotate(GroupAngle(p.header.group), &origin_, &p);
        return (outside_ ? IsInsidePoint(&a_, &b_, &p) : IsRectPoint(&a_, &b_, &p)) == 1;
    }
    bool Decides(LINE l) {
        zem_.Rotate(GroupAngle(l.header.group), &origin_, &l);
        return (outside_ ? IsInsideLine(&a_, &b_, &l) : IsRectLine(&a_, &b_, &l)) == 1;
    }
    bool Decides(CIRL c) {
        zem_.Rotate(GroupAngle(c.header.group), &origin_, &c);
        return (outside_ ? IsInsideCircle(&a_, &b_, &c) : IsRectCircle(&a_, &b_, &c)) == 1;
    }
    bool Decides(DAEN d) {
        zem_.Rotate(GroupAngle(d.header.group), &origin_, &d);
        return (outside_ ? IsInsideEllipse(&a_, &b_, &d) : IsRectEllipse(&a_, &b_, &d)) == 1;
    }
    bool Decides(const S_WORD& w) {
        // This overload takes a reference, so the copy that Rotate may overwrite has to be made
        // here.
        S_WORD t = w;
        zem_.Rotate(GroupAngle(t.header.group), &origin_, &t);
        return (outside_ ? IsInsideWord(&a_, &b_, &t) : IsRectWord(&a_, &b_, &t)) == 1;
    }
    bool Decides(const TEXT& item) {
        S_WORD w;
        // Text items are tested as word records, so the turn and both rectangle tests are those of
        // the S_WORD overload.
        TextAsWord(item, &w);
        return Decides(w);
    }
    template <typename T>
    bool AnyDecides(const T* figures, long n) {
        // A null array, like a count of zero or below, holds no deciding figure. An element
        // without figures therefore fails the crossing count but passes the outside count.
        if (figures == nullptr) return false;
        for (long i = 0; i < n; ++i)
            if (Decides(figures[i])) return true;
        return false;
    }
    // An element scanned figure by figure passes the crossing count when a
    // figure touches, the outside count when none lies wholly inside.
    bool Passes(bool decided) const { return outside_ ? !decided : decided; }

    // A record tested whole, on a turned copy. The crossing count also takes
    // what the inside test takes (a record without segments), so that it
    // bounds both takings by the rectangle.
    template <typename T, typename Rect, typename Inside>
    bool Whole(int kind, const T& record, Rect rect, Inside inside) {
        // The result of OwnGroupLayer is not looked at, so every kind sent through Whole needs a
        // case there; without one the record would be turned by the angle of group 0. The layer is
        // fetched only because the call fills both.
        long group = 0;
        long layer = 0;
        OwnGroupLayer(kind, reinterpret_cast<const char*>(&record), &group, &layer);
        return OnTurned(kind, record, group, [&](const T* t) {
            if (outside_) return inside(&a_, &b_, t) == 1;
            return rect(&a_, &b_, t) == 1 || inside(&a_, &b_, t) == 1;
        });
    }
    // The same as one figure of a placed block: deciding it.
    template <typename T, typename Rect, typename Inside>
    bool PartDecides(int kind, const T& record, long group, Rect rect, Inside inside) {
        // Gives the plain outcome for one figure, which Block still sends through Passes. The
        // group is a parameter because dimensions and hatchings keep it in different places from
        // the other kinds.
        return OnTurned(kind, record, group,
                        [&](const T* t) { return (outside_ ? inside(&a_, &b_, t) : rect(&a_, &b_, t)) == 1; });
    }

    bool Hatch(const HATCH& h) {
        bool decided = false;
        // An edge can cross the rectangle while both its ends lie outside, as from (-5, 5) to (15,
        // 5) over a rectangle from (0, 0) to (10, 10), so testing the corner points alone would
        // miss it.
        if (!outside_ && h.head.pattern == kHatchSolidFill && h.points != nullptr) {
            // The edges of the filled polygon, each in its start point's group.
            for (int32_t i = 0; i < h.point_count && !decided; ++i) {
                const PTDT s = h.points[i];
                // The remainder closes the polygon: 4 points give the edges 0-1, 1-2, 2-3 and 3-0.
                // It never divides by zero, since the loop body needs i below the count.
                const PTDT e = h.points[(i + 1) % h.point_count];
                LINE edge;
                // Clears the fields not set below, so that the turn and the test never read
                // indeterminate values.
                std::memset(&edge, 0, sizeof(edge));
                edge.header.group = s.header.group;
                edge.x1 = s.x;
                edge.y1 = s.y;
                edge.x2 = e.x;
                edge.y2 = e.y;
                decided = Decides(edge);
            }
        } else {
            // Also reached by a solid fill in the outside count, where the corner points are
            // tested in place of the edges, and with a null point array.
            decided = AnyDecides(h.points, h.point_count);
        }
        // The other boundary lists are scanned after either branch, but only while nothing has
        // decided yet.
        decided = decided || AnyDecides(h.lines, h.line_count) || AnyDecides(h.circles, h.circle_count) ||
                  AnyDecides(h.ellipses, h.ellipse_count);
        return Passes(decided);
    }

    bool Block(const OBJECT& o) {
        const OBJ_COUNT n = o.counts;
        // The first figure that decides settles the block: it counts the block in the crossing
        // mode and leaves it out in the outside mode. The loops below carry `decided` in their
        // conditions, so they do no work after that.
        bool decided = AnyDecides(o.points, n.point_count) || AnyDecides(o.lines, n.line_count) ||
                       AnyDecides(o.circles, n.circle_count) || AnyDecides(o.ellipses, n.ellipse_count) ||
                       AnyDecides(o.texts, n.text_count);
        // From here on the figures are whole records, turned by one group each through
        // PartDecides. The list pointer is tested before the first record is read, so a missing
        // list is skipped whatever its count says.
        for (int32_t i = 0; !decided && o.splines && i < n.spline_count; ++i)
            decided = PartDecides(kObjSpline, o.splines[i], o.splines[i].header.group, IsRectSpline,
                                  IsInsideSpline);
        for (int32_t i = 0; !decided && o.polylines && i < n.polyline_count; ++i)
            decided = PartDecides(kObjPoly, o.polylines[i], o.polylines[i].header.group, IsRectPolyline,
                                  IsInsidePolyline);
        for (int32_t i = 0; !decided && o.labels && i < n.label_count; ++i)
            decided = PartDecides(kObjLabel, o.labels[i], o.labels[i].header.group, IsRectLabel,
                                  IsInsideLabel);
        for (int32_t i = 0; !decided && o.balloons && i < n.balloon_count; ++i)
            decided = PartDecides(kObjBalloon, o.balloons[i], o.balloons[i].header.group, IsRectBalloon,
                                  IsInsideBalloon);
        // A dimension is turned by the group of its first text, the same choice Measure makes for
        // its definition points.
        for (int32_t i = 0; !decided && o.measures && i < n.measure_count; ++i)
            decided = PartDecides(kObjMeasure, o.measures[i], o.measures[i].texts[0].header.group,
                                  IsRectMeasure, IsInsideMeasure);
        // A hatching inside a block is turned as one record by one group, whereas Hatch turns
        // every boundary figure by its own.
        for (int32_t i = 0; !decided && o.hatchings && i < n.hatch_count; ++i)
            decided = PartDecides(kObjHatch, o.hatchings[i], HatchGroup(o.hatchings[i]), IsRectHatching,
                                  IsInsideHatching);
        return Passes(decided);
    }

    bool Measure(const MEASURE& m) {
        bool decided = false;
        // The two definition points are wrapped as point figures in the first text's group, so
        // that they take the same turn and test as other points.
        for (int d = 0; d < 2 && !decided; ++d) {
            PTDT p;
            std::memset(&p, 0, sizeof(p));
            p.header.group = m.texts[0].header.group;
            p.x = m.def_points[d].x;
            p.y = m.def_points[d].y;
            decided = Decides(p);
        }
        // The stored counts are held to the room of the fixed arrays, so a larger count cannot
        // lead the scan past their end.
        decided = decided || AnyDecides(m.points, Clamp(m.point_count, kMeasurePoints)) ||
                  AnyDecides(m.lines, Clamp(m.line_count, kMeasureLines)) ||
                  AnyDecides(m.circles, Clamp(m.circle_count, kMeasureCircles)) ||
                  AnyDecides(m.texts, Clamp(m.text_count, kMeasureTexts));
        return Passes(decided);
    }

    bool Mtext(const MTEXT& t) {
        const int lines = mtexts_.GetLineno(&t);
        bool decided = false;
        for (int k = 0; k < lines && !decided; ++k) {
            S_WORD w;
            // Each line starts from a cleared word, so nothing of the line before remains. A line
            // for which GetStext does not return 1 is skipped.
            std::memset(&w, 0, sizeof(w));
            if (mtexts_.GetStext(&t, k, &w) == 1) decided = Decides(w);
        }
        return Passes(decided);
    }

    bool Bitmap(const BMPDATA& b) {
        // The crossing count takes the bitmap list's own answer as it is, without a turn here. In
        // the outside count the outline is scanned as four lines, and one edge wholly inside is
        // enough to leave the bitmap out.
        if (!outside_) return bitmaps_.Selected(&a_, &b_, &b) == 1;
        LINE edges[4];
        std::memset(edges, 0, sizeof(edges));
        bitmaps_.GetOutsideLine(&b, edges);
        return Passes(AnyDecides(edges, 4));
    }

    // With a room of 8, -1 gives 0, 5 gives 5 and 20 gives 8.
    static long Clamp(long n, long room) { return n < 0 ? 0 : (n > room ? room : n); }

    // The group of a block's hatching: the first figure of its last
    // non-empty boundary list; none (no turn) without boundary figures.
    static long HatchGroup(const HATCH& h) {
        // Checked from the last list back to the first: with both lines and points present, the
        // first line's group is used. A count without its array is passed over.
        if (h.ellipse_count > 0 && h.ellipses) return h.ellipses[0].header.group;
        if (h.circle_count > 0 && h.circles) return h.circles[0].header.group;
        if (h.line_count > 0 && h.lines) return h.lines[0].header.group;
        if (h.point_count > 0 && h.points) return h.points[0].header.group;
        // GroupAngle gives 0 for -1, so OnTurned tests the record without copying it.
        return -1;
    }

private:
    // `test` on the record turned by its group's angle: on a copy with
    // copies of its arrays, or on the record itself when the angle turns
    // nothing. A copy that cannot be made counts the element (a slot too
    // many rather than one too few).
    template <typename T, typename Test>
    bool OnTurned(int kind, const T& record, long group, Test test) {
        const double angle = GroupAngle(group);
        // True for 0 and whole turns, and for angles so small that the cosine rounds to 1, such as
        // 1e-9. These records are spared a copy of all their arrays.
        if (std::cos(angle) == 1.0) return test(&record);
        ScratchCopy copy;
        if (!copy.Make(kind, reinterpret_cast<const char*>(&record))) return !outside_;
        // Only the copy's own arrays are turned. They are released on return, so a test must not
        // keep pointers into the record it is given.
        zem_.Rotate(angle, &origin_, copy.As<T>());
        return test(copy.As<T>());
    }

    DPT a_;
    DPT b_;
    bool outside_;
    DPT origin_{0.0, 0.0};
    // Each counter owns its helper objects, so threads working on different pieces never call into
    // the same one.
    CZemInfo zem_;
    CMtextList mtexts_;
    CBitmapList bitmaps_;
};

// Lines, then circles, of the elements with fixed figure slots.
template <typename T>
bool LinesCircles(RectCount& c, const T& e, long room) {
    // Fits only records that hold line_count and circle_count directly; those that keep them in a
    // `counts` member are spelled out in Counted.
    return c.Passes(c.AnyDecides(e.lines, RectCount::Clamp(e.line_count, room)) ||
                    c.AnyDecides(e.circles, RectCount::Clamp(e.circle_count, room)));
}

// Chooses the test by kind. A new kind needs a case here, or its elements are never counted and
// get no slots.
bool Counted(RectCount& c, int kind, const DrawingList& list, long i) {
    switch (kind) {
        case kObjStreet: {
            const STREET& s = RecordOf<STREET>(list, i);
            return c.Passes(c.AnyDecides(s.points, RectCount::Clamp(s.point_count, kStreetFigures)) ||
                            c.AnyDecides(s.lines, RectCount::Clamp(s.line_count, kStreetFigures)) ||
                            c.AnyDecides(s.circles, RectCount::Clamp(s.circle_count, kStreetFigures)) ||
                            c.AnyDecides(s.texts, RectCount::Clamp(s.text_count, kStreetFigures)));
        }
        case kObjWall:
            return LinesCircles(c, RecordOf<WALL>(list, i), kElementFigures);
        case kObjPillar:
            return LinesCircles(c, RecordOf<PILLAR>(list, i), kElementFigures);
        case kObjArcObj: {
            const ARCOBJ& e = RecordOf<ARCOBJ>(list, i);
            return c.Passes(c.AnyDecides(e.lines, RectCount::Clamp(e.counts.line_count, kArcObjFigures)) ||
                            c.AnyDecides(e.circles, RectCount::Clamp(e.counts.circle_count, kArcObjFigures)));
        }
        case kObjOpen:
            return LinesCircles(c, RecordOf<OPEN>(list, i), kElementFigures);
        case kObjSteel: {
            const STEEL& e = RecordOf<STEEL>(list, i);
            return c.Passes(c.AnyDecides(e.lines, RectCount::Clamp(e.counts.line_count, kElementFigures)) ||
                            c.AnyDecides(e.circles, RectCount::Clamp(e.counts.circle_count, kElementFigures)));
        }
        case kObjSign: {
            const SIGN& e = RecordOf<SIGN>(list, i);
            return c.Passes(c.AnyDecides(e.lines, RectCount::Clamp(e.counts.line_count, kSignLines)) ||
                            c.AnyDecides(e.circles, RectCount::Clamp(e.counts.circle_count, kSignCircles)) ||
                            c.AnyDecides(e.texts, RectCount::Clamp(e.counts.text_count, kSignTexts)));
        }
        case kObjHatch:
            return c.Hatch(RecordOf<HATCH>(list, i));
        case kObjObject:
            return c.Block(RecordOf<OBJECT>(list, i));
        case kObjStair: {
            const STAIR& e = RecordOf<STAIR>(list, i);
            // These counts are passed on unclamped; AnyDecides copes with a null array and with
            // counts below 1.
            return c.Passes(c.AnyDecides(e.lines, e.line_count) || c.AnyDecides(e.circles, e.circle_count));
        }
        case kObjKutai:
            return LinesCircles(c, RecordOf<KUTAI>(list, i), kElementFigures);
        case kObjMtext:
            return c.Mtext(RecordOf<MTEXT>(list, i));
        case kObjMeasure:
            return c.Measure(RecordOf<MEASURE>(list, i));
        case kObjBitmap:
            return c.Bitmap(RecordOf<BMPDATA>(list, i));
        case kObjPoly:
            return c.Whole(kind, RecordOf<POLY>(list, i), IsRectPolyline, IsInsidePolyline);
        case kObjSpline:
            return c.Whole(kind, RecordOf<SPLN>(list, i), IsRectSpline, IsInsideSpline);
        case kObjLabel:
            return c.Whole(kind, RecordOf<LABEL>(list, i), IsRectLabel, IsInsideLabel);
        case kObjBalloon:
            return c.Whole(kind, RecordOf<BALLOON>(list, i), IsRectBalloon, IsInsideBalloon);
        case kObjContour:
            return c.Whole(kind, RecordOf<CONTOUR>(list, i), IsRectContour, IsInsideContour);
        case kObjSurvey:
            return c.Whole(kind, RecordOf<SURVEY>(list, i), IsRectSurvey, IsInsideSurvey);
        case kObjSection:
            return c.Whole(kind, RecordOf<SECTION>(list, i), IsRectSection, IsInsideSection);
        case kObjFrame:
            return c.Whole(kind, RecordOf<PAPER_FRAME>(list, i), IsRectPframe, IsInsidePframe);
        case kObjRebar:
            return c.Whole(kind, RecordOf<RCBONE>(list, i), IsRectRcbone, IsInsideRcbone);
        case kObjRebarDim:
            return c.Whole(kind, RecordOf<RCBMSR>(list, i), IsRectRcbmsr, IsInsideRcbmsr);
        case kObjRebarMark:
            return c.Whole(kind, RecordOf<RCBSIGN>(list, i), IsRectRcbsign, IsInsideRcbsign);
        case kObjClosoid:
            return c.Whole(kind, RecordOf<CLOSOID>(list, i), IsRectClosoid, IsInsideClosoid);
        case kObjRoad:
            return c.Whole(kind, RecordOf<ROAD>(list, i), IsRectRoad, IsInsideRoad);
        default:
            return false;  // insertion links follow the placed blocks
    }
}

}  // namespace

namespace workset_internal {

// Both corners are dereferenced, so callers check them for null first. Every entry of counts is
// set to 0 before adding, whatever it held.
void CountInRect(const DPT* p1, const DPT* p2, bool outside, int32_t counts[kObjKinds]) {
    // The lists are counted in pieces on the pool's threads, each piece
    // with a counter of its own made here (its converter sets statics when
    // it is made); the lists are only read meanwhile.
    int kinds[kObjKinds];
    for (int k = 0; k < kObjKinds; ++k) {
        counts[k] = 0;
        kinds[k] = k;
    }
    DrawingList lists[kObjKinds];
    // A list of 1200 records becomes the pieces 0-512, 512-1024 and 1024-1200, the end not
    // included. An empty list yields no piece and its count stays 0.
    const std::vector<ListPiece> pieces = CutListsIntoPieces(kinds, 512, lists);
    // One total per piece, sized beforehand: each task writes only its own entry, so no lock is
    // needed.
    std::vector<int32_t> counted(pieces.size(), 0);
    std::vector<std::unique_ptr<RectCount>> counters;
    for (size_t k = 0; k < pieces.size(); ++k) counters.push_back(std::make_unique<RectCount>(*p1, *p2, outside));
    korvo_threads::ParallelFor(pieces.size(), [&](size_t k) {
        const ListPiece& piece = pieces[k];
        for (long i = piece.first; i < piece.end; ++i)
            if (Counted(*counters[k], piece.kind, lists[piece.kind], i)) ++counted[k];
    });
    // Added up after the parallel part, because several pieces can belong to the same kind.
    for (size_t k = 0; k < pieces.size(); ++k) counts[pieces[k].kind] += counted[k];
}

}  // namespace workset_internal

// Sizes for the crossing taking. The arrays of an earlier sizing are freed before new ones are
// installed, and the failure mark is cleared so that it speaks for this call alone. With a null
// corner all counts stay 0 and no array is allocated.
int CWorkList::AllocateObjMemory(DPT* p1, DPT* p2) {
    FreeObjMemory();
    obj_failed = 0;
    int32_t counts[kObjKinds] = {};
    if (p1 != nullptr && p2 != nullptr) CountInRect(p1, p2, false, counts);
    return SizeElements(counts);
}

// Sizes for the outside taking, with the same steps and the same handling of null corners as
// AllocateObjMemory.
int CWorkList::AllocateObjMemory2(DPT* p1, DPT* p2) {
    FreeObjMemory();
    obj_failed = 0;
    int32_t counts[kObjKinds] = {};
    if (p1 != nullptr && p2 != nullptr) CountInRect(p1, p2, true, counts);
    return SizeElements(counts);
}
