// Dropping from block 1 what a window catches: the second press of a
// window takes the caught figures and elements out of the selection (and
// their selection marks off the view). The drawing does not change, and
// everything the window does not catch stays in the buffer, in both blocks.
#include <utility>

#include "draw/draw.h"
#include "erase_internal.h"
#include "geomkit/element_tests.h"
#include "listcommon/drawing_window.h"

using namespace workset_internal;
using namespace workset_take;

namespace {

// The window in drawing millimetres of the buffer's group, in the frame in
// which figures are tested after turning by their group's angle.
void Corners(CWorkList& w, DPT* c1, DPT* c2) {
    // The corners come from the shared window state CZemInfo::ms, so both drops have to run before
    // another first press overwrites it. They are not sorted: c1 follows pt[0] and c2 follows
    // pt[1], whichever way the window was pulled.
    CZemInfo zem;
    const int g = w.GetSelectedGroup();
    const DPT shown[2] = {CZemInfo::ms.pt[0], CZemInfo::ms.pt[1]};
    DPT* out[2] = {c1, c2};
    for (int k = 0; k < 2; ++k) {
        PTDT in;
        std::memset(&in, 0, sizeof(in));
        // The point carries the selected group in its header for the conversion. Both corners use
        // that one group, even where a figure tested later belongs to another, which is why the
        // figures are turned by their own group's angle before the test.
        in.header.group = static_cast<int16_t>(g);
        in.x = shown[k].x;
        in.y = shown[k].y;
        PTDT base = in;
        zem.DspToBasPoint(0.0, &in, &base);
        *out[k] = DPT{base.x, base.y};
    }
}

// Takes a figure's selection mark off the view (mode 2 on its display copy).
void Unmark(CDraw* d, const PTDT& r) {
    if (!d) return;
    // The display copy starts as the whole record, so fields the conversion leaves alone keep the
    // record's values, and the record itself stays in drawing coordinates. The overloads below do
    // the same for their types, which lets UnmarkArray and DropStoreKind pick one by figure type.
    PTDT s = r;
    CZemInfo().BasToDspPoint(&r, &s);
    d->SelectedPoint(2, &s);
}
void Unmark(CDraw* d, const LINE& r) {
    if (!d) return;
    LINE s = r;
    CZemInfo().BasToDspLine(&r, &s);
    d->SelectedLine(2, &s);
}
void Unmark(CDraw* d, const CIRL& r) {
    if (!d) return;
    CIRL s = r;
    CZemInfo().BasToDspCircle(&r, &s);
    d->SelectedCircle(2, &s);
}
void Unmark(CDraw* d, const DAEN& r) {
    if (!d) return;
    DAEN s = r;
    CZemInfo().BasToDspEllipse(&r, &s);
    d->SelectedEllipse(2, &s);
}
void Unmark(CDraw* d, const S_WORD& r) {
    if (!d) return;
    S_WORD s = r;
    CZemInfo().BasToDspWord(&r, &s);
    d->SelectedWord(2, &s);
}

// A record with attached arrays unmarked through a display copy that owns
// copies of them: `toDsp` converts into the copy, `mark` shows it unmarked.
template <typename T>
void UnmarkWhole(CDraw* d, int kind, const T& r, int (CZemInfo::*toDsp)(const T*, T*),
                 void (CDraw::*mark)(int, const T*)) {
    if (!d) return;
    ScratchCopy shown;
    // If the copy cannot be made, the mark simply stays on the view. The caller is not told and
    // drops the element all the same.
    if (!shown.Make(kind, reinterpret_cast<const char*>(&r))) return;
    CZemInfo zem;
    T* s = shown.As<T>();
    (zem.*toDsp)(&r, s);
    (d->*mark)(2, s);
}

// The kinds judged and unmarked whole: record, meets and inside tests,
// display conversion and unmarking.
#define WHOLE_KINDS(X)                                                                                 \
    X(kObjSpline, SPLN, IsRectSpline, IsInsideSpline, BasToDspSpline, SelectedSpline)                  \
    X(kObjPoly, POLY, IsRectPolyline, IsInsidePolyline, BasToDspPolyline, SelectedPolyline)            \
    X(kObjLabel, LABEL, IsRectLabel, IsInsideLabel, BasToDspLabel, SelectedLabel)                      \
    X(kObjBalloon, BALLOON, IsRectBalloon, IsInsideBalloon, BasToDspBalloon, SelectedBalloon)          \
    X(kObjContour, CONTOUR, IsRectContour, IsInsideContour, BasToDspContour, SelectedContour)          \
    X(kObjSurvey, SURVEY, IsRectSurvey, IsInsideSurvey, BasToDspSurvey, SelectedSurvey)                \
    X(kObjSection, SECTION, IsRectSection, IsInsideSection, BasToDspSection, SelectedSection)          \
    X(kObjFrame, PAPER_FRAME, IsRectPframe, IsInsidePframe, BasToDspPframe, SelectedPframe)            \
    X(kObjRebar, RCBONE, IsRectRcbone, IsInsideRcbone, BasToDspRcbone, SelectedRcbone)                 \
    X(kObjRebarDim, RCBMSR, IsRectRcbmsr, IsInsideRcbmsr, BasToDspRcbmsr, SelectedRcbmsr)              \
    X(kObjRebarMark, RCBSIGN, IsRectRcbsign, IsInsideRcbsign, BasToDspRcbsign, SelectedRcbsign)        \
    X(kObjClosoid, CLOSOID, IsRectClosoid, IsInsideClosoid, BasToDspClosoid, SelectedClosoid)          \
    X(kObjRoad, ROAD, IsRectRoad, IsInsideRoad, BasToDspRoad, SelectedRoad)

// The decision figure by figure: touching, the first figure that touches
// catches the element; inside, every tested figure must lie wholly inside
// (an element with nothing to test is caught either way).
class Catch {
public:
    Catch(const DPT* a, const DPT* b, bool inside) : a_(a), b_(b), inside_(inside) {}
    // Inside: with 3 figures all lying inside, in_ and total_ are both 3 and the element is
    // caught; one outside sets the veto. Touching: in_ stays 0, so the count comparison holds only
    // when total_ is 0, the case of nothing to test.
    bool Caught() const { return !veto_ && (caught_ || in_ == total_); }

    template <typename T, typename Test>
    void Decide(Test test) {
        // Once a veto or a catch has settled the answer, the remaining tests are skipped. The
        // callers may go on raising total_, which no longer changes what Caught returns.
        if (veto_ || caught_) return;
        const int r = test();
        if (inside_) {
            // A result other than 1 counts as not inside, so one test that fails to give a clear
            // yes keeps the whole element in the buffer.
            if (r != 1) veto_ = true;
            else ++in_;
        } else {
            caught_ = r == 1;
        }
    }
    template <typename R>
    void Figure(const R& f) {
        // The figure is turned into a local copy, so the buffer's record keeps its own
        // coordinates. Because this happens inside the lambda, nothing is turned once the decision
        // is settled.
        Decide<R>([&] {
            const R turned = workset_pick::Turned(zem_, f);
            return workset_pick::RectTest(a_, b_, &turned, inside_);
        });
    }
    template <typename R>
    void Array(const R* figures, long n) {
        // The total grows by the stated count, not by the figures actually tested. If the count is
        // 2 but the array is null, total_ is 2 and in_ stays 0, so the element is not taken as
        // empty and not caught. A negative count adds nothing.
        total_ += n > 0 ? n : 0;
        for (long i = 0; figures != nullptr && i < n; ++i) Figure(figures[i]);
    }
    // Block texts are not one of the figure types the tests take, so each is first turned into an
    // S_WORD and judged as a word.
    void Array(const TEXT* items, long n) {
        total_ += n > 0 ? n : 0;
        for (long i = 0; i < n; ++i) {
            S_WORD word;
            TextAsWord(items[i], &word);
            Figure(word);
        }
    }
    // One record of a block tested whole, turned by the group's angle.
    template <typename T, typename Rect, typename In>
    void Part(int kind, const T& r, long group, Rect rect, In in) {
        // A part weighs as one figure in the total, however many lines or points it is made of.
        // The count goes up before the test, so a part that is not inside can never leave in_
        // equal to total_.
        ++total_;
        Decide<T>([&] {
            return OnTurned(kind, r, GroupAngle(group), [&](const T* t) { return inside_ ? in(a_, b_, t) : rect(a_, b_, t); });
        });
    }
    // Raises the total without testing anything, for callers that know how many figures to expect
    // but may fail to read some of them.
    void Count(long n) { total_ += n; }

private:
    const DPT* a_;
    const DPT* b_;
    bool inside_;
    bool veto_ = false;
    bool caught_ = false;
    long in_ = 0;
    long total_ = 0;
    CZemInfo zem_;
};

// All figures and parts of the block go through one Catch, so the decision is for the block as a
// whole: with 4 lines and 1 spline the total is 5, and inside needs all five, while touching needs
// any one.
void Block(Catch& c, const OBJECT& o) {
    const OBJ_COUNT n = o.counts;
    c.Array(o.points, n.point_count);
    c.Array(o.lines, n.line_count);
    c.Array(o.circles, n.circle_count);
    c.Array(o.ellipses, n.ellipse_count);
    c.Array(o.texts, n.text_count);
    ForBlockParts(o, [&](int kind, const auto& part, const auto& header, bool named, auto rect, auto in) {
        // Parts reported as not named pass -1 in place of a group, so the group in their header is
        // not used for the turning angle.
        c.Part(kind, part, named ? header.group : -1, rect, in);
    });
}

template <typename T, typename Rect, typename In>
bool WholeCaught(int kind, const char* r, const DPT* a, const DPT* b, bool inside, Rect rect, In in) {
    long group = -1;
    long layer = -1;
    // Only the group is used here, for the turning angle; the layer comes back from the same call.
    OwnGroupLayer(kind, r, &group, &layer);
    return OnTurned(kind, *reinterpret_cast<const T*>(r), GroupAngle(group),
                    [&](const T* t) { return inside ? in(a, b, t) : rect(a, b, t); }) == 1;
}

bool Caught(int kind, const char* r, const DPT* a, const DPT* b, bool inside) {
    Catch c(a, b, inside);
    switch (kind) {
        case kObjHatch: {
            const HATCH& h = *reinterpret_cast<const HATCH*>(r);
            // A solid fill is judged by the lines SolidEdges builds in place of its points.
            // UnmarkElement makes the same choice, and the two must stay in step so that what is
            // tested is also what is unmarked.
            if (h.head.pattern == kHatchSolidFill) {
                const std::vector<LINE> edges = SolidEdges(h);
                c.Array(edges.data(), static_cast<long>(edges.size()));
            } else {
                c.Array(h.points, h.point_count);
            }
            c.Array(h.lines, h.line_count);
            c.Array(h.circles, h.circle_count);
            c.Array(h.ellipses, h.ellipse_count);
            break;
        }
        case kObjObject:
            Block(c, *reinterpret_cast<const OBJECT*>(r));
            break;
        case kObjMtext: {
            const MTEXT& t = *reinterpret_cast<const MTEXT*>(r);
            const CMtextList list;
            const int lines = list.GetLineno(&t);
            // The line count is entered before the lines are read. With 3 lines of which the third
            // cannot be read, in_ reaches at most 2 against a total of 3, so the text is not
            // caught as inside. A count of 0 or less leaves nothing to test, and the text is
            // caught.
            c.Count(lines > 0 ? lines : 0);
            for (int k = 0; k < lines; ++k) {
                S_WORD word{};
                if (list.GetStext(&t, k, &word) == 1) c.Figure(word);
            }
            break;
        }
        case kObjBitmap: {
            // A bitmap is judged by its four outer edges, zeroed first so that none is tested with
            // undefined contents.
            LINE edges[4];
            std::memset(edges, 0, sizeof(edges));
            CBitmapList().GetOutsideLine(reinterpret_cast<const BMPDATA*>(r), edges);
            c.Array(edges, 4);
            break;
        }
// These kinds return straight from their own whole-record test and leave the Catch above unused.
// UnmarkElement expands the same table, so a kind added there is judged and unmarked together.
#define WHOLE(K, T, rect, in, toDsp, mark) \
    case K:                                 \
        return WholeCaught<T>(K, r, a, b, inside, rect, in);
            WHOLE_KINDS(WHOLE)
#undef WHOLE
        default:
            // A kind without figure arrays must return here: falling through would leave the Catch
            // empty, and an empty Catch answers caught, so the window would drop elements it
            // cannot judge.
            if (!ForFigureArrays(kind, r, [&](const auto* figures, long n) { c.Array(figures, n); })) return false;
            break;
    }
    return c.Caught();
}

template <typename R>
void UnmarkArray(CDraw* d, const R* figures, long n) {
    for (long i = 0; figures != nullptr && i < n; ++i) Unmark(d, figures[i]);
}
void UnmarkArray(CDraw* d, const TEXT* items, long n) {
    for (long i = 0; i < n; ++i) {
        S_WORD word;
        TextAsWord(items[i], &word);
        Unmark(d, word);
    }
}

// The selection mark of a caught element taken off the view.
void UnmarkElement(CDraw* d, int kind, const char* r) {
    // Without a view there is nothing to unmark, but the drop itself still goes ahead.
    if (d == nullptr) return;
    switch (kind) {
        case kObjHatch: {
            const HATCH& h = *reinterpret_cast<const HATCH*>(r);
            if (h.head.pattern == kHatchSolidFill) {
                const std::vector<LINE> edges = SolidEdges(h);
                UnmarkArray(d, edges.data(), static_cast<long>(edges.size()));
            } else {
                UnmarkArray(d, h.points, h.point_count);
            }
            UnmarkArray(d, h.lines, h.line_count);
            UnmarkArray(d, h.circles, h.circle_count);
            UnmarkArray(d, h.ellipses, h.ellipse_count);
            break;
        }
        case kObjObject: {
            const OBJECT& o = *reinterpret_cast<const OBJECT*>(r);
            const OBJ_COUNT n = o.counts;
            UnmarkArray(d, o.points, n.point_count);
            UnmarkArray(d, o.lines, n.line_count);
            UnmarkArray(d, o.circles, n.circle_count);
            UnmarkArray(d, o.ellipses, n.ellipse_count);
            UnmarkArray(d, o.texts, n.text_count);
            // The parts nested in a block are unmarked whole, each through its own scratch copy.
            // That includes hatchings, which are taken figure by figure when they stand in the
            // buffer on their own.
            for (int32_t i = 0; o.splines && i < n.spline_count; ++i)
                UnmarkWhole(d, kObjSpline, o.splines[i], &CZemInfo::BasToDspSpline, &CDraw::SelectedSpline);
            for (int32_t i = 0; o.polylines && i < n.polyline_count; ++i)
                UnmarkWhole(d, kObjPoly, o.polylines[i], &CZemInfo::BasToDspPolyline, &CDraw::SelectedPolyline);
            for (int32_t i = 0; o.labels && i < n.label_count; ++i)
                UnmarkWhole(d, kObjLabel, o.labels[i], &CZemInfo::BasToDspLabel, &CDraw::SelectedLabel);
            for (int32_t i = 0; o.balloons && i < n.balloon_count; ++i)
                UnmarkWhole(d, kObjBalloon, o.balloons[i], &CZemInfo::BasToDspBalloon, &CDraw::SelectedBalloon);
            for (int32_t i = 0; o.measures && i < n.measure_count; ++i)
                UnmarkWhole(d, kObjMeasure, o.measures[i], &CZemInfo::BasToDspMeasure, &CDraw::SelectedMeasure);
            for (int32_t i = 0; o.hatchings && i < n.hatch_count; ++i)
                UnmarkWhole(d, kObjHatch, o.hatchings[i], &CZemInfo::BasToDspHatching, &CDraw::SelectedHatching);
            break;
        }
        case kObjBitmap: {
            const BMPDATA& b = *reinterpret_cast<const BMPDATA*>(r);
            BMPDATA shown = b;
            CZemInfo().BasToDspBitmap(&b, &shown);
            d->SelectedBitmap(2, &shown);
            break;
        }
#define WHOLE(K, T, rect, in, toDsp, mark)                                                 \
    case K:                                                                                \
        UnmarkWhole(d, K, *reinterpret_cast<const T*>(r), &CZemInfo::toDsp, &CDraw::mark); \
        break;
        WHOLE_KINDS(WHOLE)
#undef WHOLE
        default:
            ForFigureArrays(kind, r, [&](const auto* figures, long n) { UnmarkArray(d, figures, n); });
            break;
    }
}

// Takes slot b of a kind out of both blocks: the kind's last record moves
// into slot b whole, arrays and all, and the dropped record into the last
// slot, whose arrays the buffer releases with the rest. The records of
// both blocks keep standing at the same index.
void RemoveSlot(int kind, int32_t b) {
    // Expects 0 <= b < n. With 5 records and b = 1, records 1 and 4 change places and the count
    // becomes 4, so the former record 4 now stands at 1. The order of records is not kept, and a
    // caller walking the array must look at slot b again.
    const int32_t n = CWorkList::obj.num[kind];
    const size_t size = WorkObjRecordSize(kind);
    for (int block = 1; block <= 2; ++block) {
        char* array = static_cast<char*>(block == 1 ? CWorkList::obj.blk1[kind] : CWorkList::obj.blk2[kind]);
        if (array == nullptr) continue;
        char* slot = array + static_cast<size_t>(b) * size;
        char* last = array + static_cast<size_t>(n - 1) * size;
        if (slot != last) {
            // The swap is done on raw bytes so that pointers to attached arrays travel with their
            // record. Each array keeps exactly one owning slot, and nothing is copied or released
            // on the way.
            std::vector<char> keep(slot, slot + size);
            std::memcpy(slot, last, size);
            std::memcpy(last, keep.data(), size);
        }
        // An array a command made itself is released only up to the count:
        // the dropped record's own arrays go now.
        if (KnownSlots(kind, block) == 0) {
            // Clearing the slot after the release leaves no pointer in it to arrays that are
            // already gone.
            FreeSlot(kind, last, nullptr);
            std::memset(last, 0, size);
        }
    }
    // The count is lowered once, after both blocks, because both find their last slot from the
    // same n.
    CWorkList::obj.num[kind] = n - 1;
}

// The window looks at no element kind missing from this list, so a new kind needs an entry here as
// well as a case in Caught and UnmarkElement. kObjLink is left out on purpose: links go with their
// blocks in DropElements.
constexpr int kDropOrder[] = {kObjStreet,  kObjWall,    kObjPillar, kObjArcObj,   kObjOpen,     kObjSteel,
                              kObjSign,    kObjHatch,   kObjObject, kObjMeasure,  kObjMtext,    kObjStair,
                              kObjKutai,   kObjBitmap,  kObjSpline, kObjPoly,     kObjLabel,    kObjBalloon,
                              kObjContour, kObjSurvey,  kObjSection, kObjFrame,   kObjRebar,    kObjRebarDim,
                              kObjRebarMark, kObjClosoid, kObjRoad};

}  // namespace

template <typename R>
void CWorkList::Take::DropStoreKind(CWorkList& w, const DPT* a, const DPT* b, bool inside, CDraw* draw) {
    const int kind = workset_pick::Figure<R>::kind;
    CZemInfo zem;
    for (long i = 0; i < CWorkList::data.pos.count[kind]; ++i) {
        R r;
        int got = 0;
        if constexpr (std::is_same_v<R, PTDT>) got = w.GetPoint(i, &r);
        if constexpr (std::is_same_v<R, LINE>) got = w.GetLine(i, &r);
        if constexpr (std::is_same_v<R, CIRL>) got = w.GetCircle(i, &r);
        if constexpr (std::is_same_v<R, DAEN>) got = w.GetEllipse(i, &r);
        if constexpr (std::is_same_v<R, S_WORD>) got = w.GetWord(i, &r);
        // A read that fails ends this kind, and the figures from i on stay selected. DropFigures
        // still goes on to the next kind.
        if (got != 1) return;
        const R turned = workset_pick::Turned(zem, r);
        if (workset_pick::RectTest(a, b, &turned, inside) != 1) continue;
        int removed = 0;
        if constexpr (std::is_same_v<R, PTDT>) removed = w.RemovePoint(i);
        if constexpr (std::is_same_v<R, LINE>) removed = w.RemoveLine(i);
        if constexpr (std::is_same_v<R, CIRL>) removed = w.RemoveCircle(i);
        if constexpr (std::is_same_v<R, DAEN>) removed = w.RemoveEllipse(i);
        if constexpr (std::is_same_v<R, S_WORD>) removed = w.RemoveWord(i);
        if (removed != 1) return;  // a page that cannot move: the rest stays as it is
        // The mark comes off only after the removal succeeded, so a figure that stays in the
        // buffer keeps its mark. The unturned r is passed, since Unmark does its own conversion;
        // the turned copy serves the test alone.
        Unmark(draw, r);
        // Stepping back makes the loop look at index i again, where another figure may now stand.
        --i;
    }
}

void CWorkList::Take::DropFigures(CWorkList& w, bool inside) {
    DPT a;
    DPT b;
    Corners(w, &a, &b);
    listcommon::DrawingWindow window;
    w.TopWorkList();
    DropStoreKind<PTDT>(w, &a, &b, inside, window.Draw());
    DropStoreKind<LINE>(w, &a, &b, inside, window.Draw());
    DropStoreKind<CIRL>(w, &a, &b, inside, window.Draw());
    DropStoreKind<DAEN>(w, &a, &b, inside, window.Draw());
    DropStoreKind<S_WORD>(w, &a, &b, inside, window.Draw());
}

void CWorkList::Take::DropElements(CWorkList& w, bool inside) {
    DPT a;
    DPT b;
    Corners(w, &a, &b);
    listcommon::DrawingWindow window;
    std::vector<int32_t> placements;
    for (int kind : kDropOrder) {
        const size_t size = WorkObjRecordSize(kind);
        // The count is read afresh on each turn because RemoveSlot lowers it. With three records
        // of which 0 and 2 are caught, dropping 0 moves record 2 into slot 0; the step back of i
        // lets it be tested and dropped too, and record 1 ends up in slot 0.
        for (int32_t i = 0; i < CWorkList::obj.num[kind]; ++i) {
            const char* r = static_cast<const char*>(CWorkList::obj.blk1[kind]) + static_cast<size_t>(i) * size;
            if (r == nullptr || !Caught(kind, r, &a, &b, inside)) continue;
            // Unmarking and noting the placement number must come before RemoveSlot: r points into
            // block 1, and after the swap that slot holds another record.
            UnmarkElement(window.Draw(), kind, r);
            if (kind == kObjObject) placements.push_back(int32_t{reinterpret_cast<const OBJECT*>(r)->head.obj_no});
            RemoveSlot(kind, i);
            --i;
        }
        // Links are cleared after the walk over the blocks has ended. At most one link goes per
        // noted number, so two dropped blocks sharing a number take two links with them.
        if (kind != kObjObject) continue;
        // The insert link of each dropped block, by its placement number.
        for (int32_t number : placements) {
            const LINK* links = static_cast<const LINK*>(CWorkList::obj.blk1[kObjLink]);
            for (int32_t k = 0; links != nullptr && k < CWorkList::obj.num[kObjLink]; ++k) {
                if (links[k].head.obj_no != number) continue;
                RemoveSlot(kObjLink, k);
                break;
            }
        }
    }
}

// Works in two presses. The first sets both corners to pt and moves the state to 1; the second
// drops what the window catches. At the second press pt is not read: the far corner is whatever
// ms.pt[1] holds by then. Any other state returns 0 and changes nothing.
int CWorkList::RemoveBuffer(int flags, tagPOINT pt) {
    MS_LST& ms = CZemInfo::ms;
    if (ms.state == 0) {
        ms.state = 1;
        ms.pt[0] = ms.pt[1] = DPT{static_cast<double>(pt.x), static_cast<double>(pt.y)};
        return 1;
    }
    if (ms.state != 1) return 0;
    // The state is reset before the drop, so the next press starts a new window. The corners stay
    // in ms.pt, because Corners reads them again for both drops.
    ms.state = 0;
    {
        // The inner braces end this window object before DropFigures and DropElements each open
        // their own. The rectangle is drawn in the background colour, which takes the window's
        // frame off the view.
        listcommon::DrawingWindow window;
        if (window.Draw() != nullptr) {
            const DPT c1 = ms.pt[0];
            const DPT c2 = ms.pt[1];
            window.Draw()->RectFig(static_cast<LONG>(CDraw::BkColor), &c1, &c2);
        }
    }
    // Shift or the middle button at the closing press: wholly inside.
    const bool inside = (flags & 4) != 0 || (flags & 16) != 0;
    Take::DropFigures(*this, inside);
    Take::DropElements(*this, inside);
    return 1;
}
