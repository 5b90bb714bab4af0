// Whether a window point lies on the picked data: on a single figure of
// block 1, or on a figure of a composite element of the drawing's lists
// that picking works on. Each figure is converted to display pixels and
// hit-tested there.
#include "draw/draw.h"
#include "listcommon/drawing_window.h"
#include "take_internal.h"

using namespace workset_internal;
using workset_take::Clamp;
using workset_take::ForFigureArrays;

namespace {

// One instance serves a whole query, holding the window point and the converter. Each On overload
// converts into a local copy and tests that, so the drawing's base record is left as it was.
class Hits {
public:
    explicit Hits(POINT pt) : pt_(pt) {}

    bool On(const PTDT& r) {
        // Starting from the full record leaves no field of the copy undefined where the conversion
        // does not write it.
        PTDT d = r;
        zem_.BasToDspPoint(&r, &d);
        return zem_.IsPoint(pt_, &d) != 0;
    }
    bool On(const LINE& r) {
        LINE d = r;
        zem_.BasToDspLine(&r, &d);
        DPT end{};
        // Any nonzero answer is a hit here, and the end point the test may report is dropped.
        return zem_.IsLine(pt_, &d, &end) != 0;
    }
    bool On(const CIRL& r) {
        CIRL d = r;
        zem_.BasToDspCircle(&r, &d);
        return zem_.IsCircle(pt_, &d) != 0;
    }
    bool On(const DAEN& r) {
        DAEN d = r;
        zem_.BasToDspEllipse(&r, &d);
        return zem_.IsEllipse(pt_, &d) != 0;
    }
    bool On(const S_WORD& r) {
        S_WORD d = r;
        zem_.BasToDspWord(&r, &d);
        return zem_.IsWord(pt_, &d) != 0;
    }
    bool On(const TEXT& r) {
        S_WORD word;
        TextAsWord(r, &word);
        return On(word);
    }
    template <typename R>
    bool Any(const R* figures, long n) {
        // The null test sits in the loop condition, so a missing array or a count of zero or less
        // simply gives no hit.
        for (long i = 0; figures != nullptr && i < n; ++i)
            if (On(figures[i])) return true;
        return false;
    }
    // A record with attached arrays, converted into a copy that owns its
    // own arrays.
    template <typename T>
    bool Whole(int kind, const T& r) {
        // A plain struct copy would share the array pointers with the drawing's record, and the
        // conversion would then write display pixels over its base coordinates.
        ScratchCopy shown;
        // A copy that cannot be made counts as no hit, not as an error.
        if (!shown.Make(kind, reinterpret_cast<const char*>(&r))) return false;
        T* d = shown.As<T>();
        if constexpr (std::is_same_v<T, SPLN>) {
            zem_.BasToDspSpline(&r, d);
            return zem_.IsSpline(pt_, d) != 0;
        } else if constexpr (std::is_same_v<T, POLY>) {
            zem_.BasToDspPolyline(&r, d);
            return zem_.IsPolyline(pt_, d) != 0;
        } else if constexpr (std::is_same_v<T, LABEL>) {
            zem_.BasToDspLabel(&r, d);
            return zem_.IsLabel(pt_, d) != 0;
        } else if constexpr (std::is_same_v<T, BALLOON>) {
            zem_.BasToDspBalloon(&r, d);
            return zem_.IsBalloon(pt_, d) != 0;
        } else if constexpr (std::is_same_v<T, MEASURE>) {
            zem_.BasToDspMeasure(&r, d);
            return zem_.IsMeasure(pt_, d) != 0;
        } else if constexpr (std::is_same_v<T, HATCH>) {
            zem_.BasToDspHatching(&r, d);
            return zem_.IsHatching(pt_, d) != 0;
        }
        return false;
    }
    // The records of a placed block that are tested whole.
    bool AnyPart(const OBJECT& o) {
        bool hit = false;
        // The visitor returns nothing and so cannot end the walk. Once `hit` is set, the short
        // circuit spares the remaining parts their copy and conversion.
        workset_take::ForBlockParts(o, [&](int kind, const auto& part, const auto&, bool, auto, auto) {
            hit = hit || Whole(kind, part);
        });
        return hit;
    }

private:
    POINT pt_;
    CZemInfo zem_;
};

bool OnElement(Hits& h, int kind, const char* r) {
    switch (kind) {
        case kObjStreet: {
            // A grid's points are no part of what is hit.
            const STREET& e = *reinterpret_cast<const STREET*>(r);
            return h.Any(e.lines, Clamp(e.line_count, kStreetFigures)) ||
                   h.Any(e.circles, Clamp(e.circle_count, kStreetFigures)) ||
                   h.Any(e.texts, Clamp(e.text_count, kStreetFigures));
        }
        case kObjObject: {
            const OBJECT& o = *reinterpret_cast<const OBJECT*>(r);
            const OBJ_COUNT n = o.counts;
            // The plain arrays come first because they need only a struct copy per figure.
            // AnyPart, which makes a scratch copy for each part, runs only when none of them was
            // hit.
            return h.Any(o.points, n.point_count) || h.Any(o.lines, n.line_count) ||
                   h.Any(o.circles, n.circle_count) || h.Any(o.ellipses, n.ellipse_count) ||
                   h.Any(o.texts, n.text_count) || h.AnyPart(o);
        }
        case kObjMtext: {
            const MTEXT& t = *reinterpret_cast<const MTEXT*>(r);
            const CMtextList list;
            const int lines = list.GetLineno(&t);
            for (int k = 0; k < lines; ++k) {
                S_WORD word{};
                // A line whose word cannot be had is passed over, and the following lines are
                // still tried.
                if (list.GetStext(&t, k, &word) == 1 && h.On(word)) return true;
            }
            return false;
        }
        case kObjBitmap: {
            LINE edges[4];
            std::memset(edges, 0, sizeof(edges));
            // The picture is tested as four lines, so a point well inside it and away from its
            // edges is no hit.
            CBitmapList().GetOutsideLine(reinterpret_cast<const BMPDATA*>(r), edges);
            return h.Any(edges, 4);
        }
        default: {
            bool hit = false;
            ForFigureArrays(kind, r, [&](const auto* figures, long n) { hit = hit || h.Any(figures, n); });
            return hit;
        }
    }
}

// A kind missing from this table is not tested, even though OnElement's default branch could take
// it. The order affects only how soon a hit is found, since the answer is just yes or no.
constexpr int kHitKinds[] = {kObjStreet, kObjWall,   kObjPillar, kObjArcObj, kObjOpen,  kObjSteel, kObjSign,
                             kObjHatch,  kObjObject, kObjMeasure, kObjMtext, kObjStair, kObjKutai, kObjBitmap};

}  // namespace

// The block-1 walks rewind and page the kinds they visit, so a caller in the middle of its own
// walk loses its place and the buffer's contents.
int CWorkList::IsSelectedData(POINT pt) {
    listcommon::DrawingWindow window;
    if (CDraw::PrtSelected == 0 || CDraw::PrtSelected == 2) return 0;
    Hits hits(pt);
    bool hit = false;
    // WalkBlockOne has no early exit, so this flag spares the later records their conversion while
    // the pages are still walked.
    auto single = [&](const auto& r) {
        if (!hit) hit = hits.On(r);
    };
    // A kind whose page cannot come in is judged by what was walked.
    Pick::WalkBlockOne<PTDT>(*this, single);
    Pick::WalkBlockOne<LINE>(*this, single);
    Pick::WalkBlockOne<CIRL>(*this, single);
    Pick::WalkBlockOne<DAEN>(*this, single);
    Pick::WalkBlockOne<S_WORD>(*this, single);
    if (hit) return 1;
    for (int kind : kHitKinds) {
        const DrawingList list = ListOf(kind);
        const size_t size = WorkObjRecordSize(kind);
        for (long i = 0; i < list.count; ++i)
            if (OnElement(hits, kind, list.data + static_cast<size_t>(i) * size)) return 1;
    }
    return 0;
}
