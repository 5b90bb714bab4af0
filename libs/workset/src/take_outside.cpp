// The rectangle cut-out: what does not lie wholly inside a rectangle taken
// into block 1, and then exactly that erased from the drawing. The take
// and the sizing of its arrays choose by one rule, and the erase deletes
// what the take copied, found by id: a figure on a locked layer or in an
// inactive group, and an element with such a figure, is left alone by all
// three.
#include "erase_internal.h"
#include "geomkit/element_tests.h"

using namespace workset_internal;
using namespace workset_take;

namespace {

// Whether an element stays: one of its figures lies wholly inside the
// rectangle, turned by its own group, or one of them may not be edited.
class InsideScan {
public:
    InsideScan(const DPT* a, const DPT* b) : a_(a), b_(b) {}
    bool Stays() const { return stays_; }

    template <typename R>
    void Figure(const R& figure) {
        if (stays_) return;
        if (!workset_pick::Editable(figure.header.group, figure.header.layer)) {
            stays_ = true;
            return;
        }
        const R turned = workset_pick::Turned(zem_, figure);
        stays_ = workset_pick::RectTest(a_, b_, &turned, true) == 1;
    }
    template <typename R>
    void Array(const R* figures, long n) {
        for (long i = 0; figures != nullptr && i < n && !stays_; ++i) Figure(figures[i]);
    }
    void Array(const TEXT* items, long n) {
        for (long i = 0; i < n && !stays_; ++i) {
            S_WORD word;
            TextAsWord(items[i], &word);
            Figure(word);
        }
    }
    // A record tested whole, judged by the group and layer given.
    template <typename T, typename In>
    void Whole(int kind, const T& record, long group, long layer, In in) {
        if (stays_) return;
        if (!Enabled(group, layer)) {
            stays_ = true;
            return;
        }
        stays_ = OnTurned(kind, record, GroupAngle(group), [&](const T* t) { return in(a_, b_, t); }) == 1;
    }

    template <typename T, typename In>
    void Unturned(const T& record, In in) {
        if (!stays_) stays_ = in(a_, b_, &record) == 1;
    }

private:
    const DPT* a_;
    const DPT* b_;
    bool stays_ = false;
    CZemInfo zem_;
};

void Block(InsideScan& s, const OBJECT& o) {
    const OBJ_COUNT n = o.counts;
    s.Array(o.points, n.point_count);
    s.Array(o.lines, n.line_count);
    s.Array(o.circles, n.circle_count);
    s.Array(o.ellipses, n.ellipse_count);
    s.Array(o.texts, n.text_count);
    ForBlockParts(o, [&](int kind, const auto& part, const auto& header, bool named, auto, auto in) {
        // Without pattern figures a hatching names no group: tested unturned.
        if (named) {
            s.Whole(kind, part, header.group, header.layer, in);
        } else {
            s.Unturned(part, in);
        }
    });
}

bool Stays(InsideScan& s, int kind, const char* r) {
    auto arrays = [&](const auto* figures, long n) { s.Array(figures, n); };
    switch (kind) {
        case kObjObject:
            Block(s, *reinterpret_cast<const OBJECT*>(r));
            break;
        case kObjMeasure: {
            // Its two measured points, as points of its first text's group.
            const MEASURE& m = *reinterpret_cast<const MEASURE*>(r);
            for (int d = 0; d < 2; ++d) {
                PTDT p;
                std::memset(&p, 0, sizeof(p));
                p.header.group = m.texts[0].header.group;
                p.header.layer = m.texts[0].header.layer;
                p.x = m.def_points[d].x;
                p.y = m.def_points[d].y;
                s.Figure(p);
            }
            ForFigureArrays(kind, r, arrays);
            break;
        }
        case kObjMtext: {
            const MTEXT& t = *reinterpret_cast<const MTEXT*>(r);
            const CMtextList list;
            const int lines = list.GetLineno(&t);
            for (int k = 0; k < lines && !s.Stays(); ++k) {
                S_WORD word{};
                if (list.GetStext(&t, k, &word) == 1) s.Figure(word);
            }
            break;
        }
        case kObjBitmap: {
            const BMPDATA& b = *reinterpret_cast<const BMPDATA*>(r);
            LINE edges[4];
            std::memset(edges, 0, sizeof(edges));
            CBitmapList().GetOutsideLine(&b, edges);
            s.Array(edges, 4);
            break;
        }
        default: {
            if (ForFigureArrays(kind, r, arrays)) break;
            long group = -1;
            long layer = -1;
            if (!OwnGroupLayer(kind, r, &group, &layer)) return true;
            switch (kind) {
#define WHOLE(K, T, test)                                                       \
    case K:                                                                     \
        s.Whole(K, *reinterpret_cast<const T*>(r), group, layer, test);         \
        break;
                WHOLE(kObjSpline, SPLN, IsInsideSpline)
                WHOLE(kObjPoly, POLY, IsInsidePolyline)
                WHOLE(kObjLabel, LABEL, IsInsideLabel)
                WHOLE(kObjBalloon, BALLOON, IsInsideBalloon)
                WHOLE(kObjContour, CONTOUR, IsInsideContour)
                WHOLE(kObjSurvey, SURVEY, IsInsideSurvey)
                WHOLE(kObjSection, SECTION, IsInsideSection)
                WHOLE(kObjFrame, PAPER_FRAME, IsInsidePframe)
                WHOLE(kObjRebar, RCBONE, IsInsideRcbone)
                WHOLE(kObjRebarDim, RCBMSR, IsInsideRcbmsr)
                WHOLE(kObjRebarMark, RCBSIGN, IsInsideRcbsign)
                WHOLE(kObjClosoid, CLOSOID, IsInsideClosoid)
                WHOLE(kObjRoad, ROAD, IsInsideRoad)
#undef WHOLE
                default:
                    return true;
            }
        }
    }
    return s.Stays();
}

// The rule of the cut-out for an element: nothing of it lies wholly inside
// and every figure of it may be edited.
bool Outside(int kind, const char* r, const DPT* a, const DPT* b) {
    InsideScan scan(a, b);
    return !Stays(scan, kind, r);
}

constexpr int kOutsideOrder[] = {kObjStreet,  kObjWall,    kObjPillar,    kObjArcObj,  kObjOpen,    kObjSteel,
                                 kObjSign,    kObjHatch,   kObjObject,    kObjMeasure, kObjMtext,   kObjStair,
                                 kObjKutai,   kObjBitmap,  kObjSpline,    kObjPoly,    kObjLabel,   kObjBalloon,
                                 kObjContour, kObjSurvey,  kObjSection,   kObjFrame,   kObjRebar,   kObjRebarDim,
                                 kObjRebarMark, kObjClosoid, kObjRoad};

}  // namespace

template <typename R>
int CWorkList::Take::StoreOutside(CWorkList& w, const DPT* p1, const DPT* p2, bool outside) {
    CZemInfo zem;
    Pick::BlockOneBuilder<R> out(w);
    Pick::WalkStore<R>(w, [&](const R& r, int32_t) {
        const R turned = workset_pick::Turned(zem, r);
        if (outside) {
            if (workset_pick::Editable(r) && workset_pick::RectTest(p1, p2, &turned, true) != 1) out.Add(r, nullptr);
        } else if (workset_pick::RectTest(p1, p2, &turned, false) == 1) {
            out.Add(r, nullptr);
        }
    });
    return out.Finish();
}

int CWorkList::Take::StoreFigures(CWorkList& w, const DPT* p1, const DPT* p2, bool outside) {
    w.CSingleList::TopSingleList();
    int result = StoreOutside<PTDT>(w, p1, p2, outside);
    result = Pick::Combine(result, StoreOutside<LINE>(w, p1, p2, outside));
    result = Pick::Combine(result, StoreOutside<CIRL>(w, p1, p2, outside));
    result = Pick::Combine(result, StoreOutside<DAEN>(w, p1, p2, outside));
    return Pick::Combine(result, StoreOutside<S_WORD>(w, p1, p2, outside));
}

void CWorkList::Take::OutsideElements(CWorkList& w, const DPT* p1, const DPT* p2) {
    // The arrays are sized by the same rule the take follows.
    w.FreeObjMemory();
    obj_failed = 0;
    int32_t counts[kObjKinds] = {};
    for (int kind : kOutsideOrder) {
        const DrawingList list = ListOf(kind);
        const size_t size = WorkObjRecordSize(kind);
        for (long i = 0; i < list.count; ++i)
            if (Outside(kind, list.data + static_cast<size_t>(i) * size, p1, p2)) ++counts[kind];
    }
    counts[kObjLink] = counts[kObjObject];
    w.SizeElements(counts);
    shortfall = 0;
    for (int kind : kOutsideOrder) {
        const DrawingList list = ListOf(kind);
        const size_t size = WorkObjRecordSize(kind);
        for (long i = 0; i < list.count; ++i) {
            const char* r = list.data + static_cast<size_t>(i) * size;
            if (!Outside(kind, r, p1, p2)) continue;
            if (kind != kObjObject) {
                Keep(kind, r);
                continue;
            }
            // A placed block with its insert link, or not at all.
            const LINK* link = LinkOf(*reinterpret_cast<const OBJECT*>(r));
            if (link == nullptr || !HasRoom(kObjObject, r) || !HasRoom(kObjLink, reinterpret_cast<const char*>(link))) {
                ++shortfall;
                continue;
            }
            Keep(kObjObject, r);
            Keep(kObjLink, reinterpret_cast<const char*>(link));
        }
    }
}

int CWorkList::GetOutsideExtent(DPT* p1, DPT* p2) {
    if (p1 == nullptr || p2 == nullptr) return 1;
    Take::StoreFigures(*this, p1, p2, true);
    Take::OutsideElements(*this, p1, p2);
    return 1;
}

int CWorkList::GetInsideExtent(DPT* p1, DPT* p2) {
    if (p1 == nullptr || p2 == nullptr) return 1;
    Take::StoreFigures(*this, p1, p2, false);
    return 1;
}

int CWorkList::RemoveOutsideRect(DPT*, DPT*) {
    Take::EraseTaken(*this, true, true);
    CDisplayList::GetDataFromList();
    return 1;
}
