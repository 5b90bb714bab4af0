// Sizing the element arrays for a click: every element of the drawing hit
// at the window point, on an active group and an editable layer, gets a
// slot. Figures are converted to window pixels on working copies.
#include <cstring>

#include "sizing.h"

using namespace workset_internal;

namespace {

class HitCount {
public:
    explicit HitCount(tagPOINT pt) : pt_(pt) {}

    template <typename T>
    using Convert = int (CZemInfo::*)(const T*, T*);
    template <typename T>
    using Test = int (CZemInfo::*)(POINT, const T*);

    // One figure, converted and tested; its group and layer already passed.
    bool Hit(const PTDT& f) {
        PTDT d = f;
        zem_.BasToDspPoint(&f, &d);
        return zem_.IsPoint(pt_, &d) == 1;
    }
    bool Hit(const LINE& f) {
        LINE d = f;
        zem_.BasToDspLine(&f, &d);
        DPT end{};
        const int r = zem_.IsLine(pt_, &d, &end);
        return r == 1 || r == 4;  // an end in the pick box is a hit too
    }
    bool Hit(const CIRL& f) {
        CIRL d = f;
        zem_.BasToDspCircle(&f, &d);
        return zem_.IsCircle(pt_, &d) == 1;
    }
    bool Hit(const DAEN& f) {
        DAEN d = f;
        zem_.BasToDspEllipse(&f, &d);
        return zem_.IsEllipse(pt_, &d) == 1;
    }
    bool Hit(const S_WORD& f) {
        S_WORD d = f;
        zem_.BasToDspWord(&f, &d);
        return zem_.IsWord(pt_, &d) == 1;
    }
    bool Hit(const TEXT& f) {
        TEXT d = f;
        zem_.BasToDspWord(&f, &d);
        return zem_.IsWord(pt_, &d) == 1;
    }
    bool Hit(const MEASURE& f) {
        MEASURE d = f;
        zem_.BasToDspMeasure(&f, &d);
        return zem_.IsMeasure(pt_, &d) == 1;
    }
    bool Hit(const SPLN& f) { return Converted(kObjSpline, f, &CZemInfo::BasToDspSpline, &CZemInfo::IsSpline); }
    bool Hit(const POLY& f) { return Converted(kObjPoly, f, &CZemInfo::BasToDspPolyline, &CZemInfo::IsPolyline); }
    bool Hit(const LABEL& f) { return Converted(kObjLabel, f, &CZemInfo::BasToDspLabel, &CZemInfo::IsLabel); }
    bool Hit(const BALLOON& f) {
        return Converted(kObjBalloon, f, &CZemInfo::BasToDspBalloon, &CZemInfo::IsBalloon);
    }
    bool Hit(const HATCH& f) { return Converted(kObjHatch, f, &CZemInfo::BasToDspHatching, &CZemInfo::IsHatching); }

    // The figures of one array in index order, until one is hit; a figure
    // on an inactive group or a locked layer ends the array's scan.
    template <typename T, typename GroupLayer>
    bool Scan(const T* figures, long n, GroupLayer of) {
        if (figures == nullptr) return false;
        for (long i = 0; i < n; ++i) {
            long g = 0;
            long l = 0;
            of(figures[i], &g, &l);
            if (!Enabled(g, l)) return false;
            if (Hit(figures[i])) return true;
        }
        return false;
    }
    template <typename T>
    bool Scan(const T* figures, long n) {
        return Scan(figures, n, [](const T& f, long* g, long* l) {
            *g = f.header.group;
            *l = f.header.layer;
        });
    }
    // The same without the filter (a placed block's hatchings).
    template <typename T>
    bool ScanAll(const T* figures, long n) {
        if (figures == nullptr) return false;
        for (long i = 0; i < n; ++i)
            if (Hit(figures[i])) return true;
        return false;
    }

    // A record tested whole on a converted working copy, after its own
    // group and layer.
    template <typename T>
    bool Whole(int kind, const T& record, Convert<T> convert, Test<T> test) {
        long g = 0;
        long l = 0;
        OwnGroupLayer(kind, reinterpret_cast<const char*>(&record), &g, &l);
        return Enabled(g, l) && Converted(kind, record, convert, test);
    }

    bool Block(const OBJECT& o) {
        const OBJ_COUNT n = o.counts;
        return Scan(o.points, n.point_count) || Scan(o.lines, n.line_count) || Scan(o.circles, n.circle_count) ||
               Scan(o.ellipses, n.ellipse_count) || Scan(o.texts, n.text_count) ||
               Scan(o.splines, n.spline_count) || Scan(o.polylines, n.polyline_count) ||
               Scan(o.labels, n.label_count) || Scan(o.balloons, n.balloon_count) ||
               Scan(o.measures, n.measure_count,
                    [](const MEASURE& m, long* g, long* l) {
                        *g = m.texts[0].header.group;
                        *l = m.texts[0].header.layer;
                    }) ||
               ScanAll(o.hatchings, n.hatch_count);
    }

    bool Mtext(const MTEXT& t) {
        const H_WRD h = t.head.header;
        if (!Enabled(h.group, h.layer)) return false;
        const int lines = mtexts_.GetLineno(&t);
        for (int k = 0; k < lines; ++k) {
            S_WORD w;
            std::memset(&w, 0, sizeof(w));
            if (mtexts_.GetStext(&t, k, &w) == 1 && Hit(w)) return true;
        }
        return false;
    }

    bool Bitmap(const BMPDATA& b) {
        const H_FIG h = b.header;
        if (!Enabled(h.group, h.layer)) return false;
        PTDT window;
        std::memset(&window, 0, sizeof(window));
        window.header.group = h.group;
        window.x = pt_.x;
        window.y = pt_.y;
        PTDT base = window;
        zem_.DspToBasPoint(&window, &base);
        const DPT at{base.x, base.y};
        return bitmaps_.Selected(&at, &at, &b) == 1;
    }

private:
    template <typename T>
    bool Converted(int kind, const T& record, Convert<T> convert, Test<T> test) {
        ScratchCopy copy;
        if (!copy.Make(kind, reinterpret_cast<const char*>(&record))) return true;  // a slot too many
        (zem_.*convert)(&record, copy.As<T>());
        return (zem_.*test)(pt_, copy.As<T>()) == 1;
    }

    tagPOINT pt_;
    CZemInfo zem_;
    CMtextList mtexts_;
    CBitmapList bitmaps_;
};

long Clamp(long n, long room) { return n < 0 ? 0 : (n > room ? room : n); }

template <typename T>
bool LinesCircles(HitCount& h, const T& e, long lines, long circles, long room) {
    return h.Scan(e.lines, Clamp(lines, room)) || h.Scan(e.circles, Clamp(circles, room));
}

bool Counted(HitCount& h, int kind, const DrawingList& list, long i) {
    switch (kind) {
        case kObjStreet: {
            const STREET& s = RecordOf<STREET>(list, i);
            return LinesCircles(h, s, s.line_count, s.circle_count, kStreetFigures) ||
                   h.Scan(s.texts, Clamp(s.text_count, kStreetFigures));
        }
        case kObjWall: {
            const WALL& e = RecordOf<WALL>(list, i);
            return LinesCircles(h, e, e.line_count, e.circle_count, kElementFigures);
        }
        case kObjPillar: {
            const PILLAR& e = RecordOf<PILLAR>(list, i);
            return LinesCircles(h, e, e.line_count, e.circle_count, kElementFigures);
        }
        case kObjArcObj: {
            const ARCOBJ& e = RecordOf<ARCOBJ>(list, i);
            return LinesCircles(h, e, e.counts.line_count, e.counts.circle_count, kArcObjFigures);
        }
        case kObjOpen: {
            const OPEN& e = RecordOf<OPEN>(list, i);
            return LinesCircles(h, e, e.line_count, e.circle_count, kElementFigures);
        }
        case kObjSteel: {
            const STEEL& e = RecordOf<STEEL>(list, i);
            return LinesCircles(h, e, e.counts.line_count, e.counts.circle_count, kElementFigures);
        }
        case kObjSign: {
            const SIGN& e = RecordOf<SIGN>(list, i);
            return h.Scan(e.lines, Clamp(e.counts.line_count, kSignLines)) ||
                   h.Scan(e.circles, Clamp(e.counts.circle_count, kSignCircles)) ||
                   h.Scan(e.texts, Clamp(e.counts.text_count, kSignTexts));
        }
        case kObjHatch: {
            const HATCH& e = RecordOf<HATCH>(list, i);
            return h.Scan(e.points, e.point_count) || h.Scan(e.lines, e.line_count) ||
                   h.Scan(e.circles, e.circle_count) || h.Scan(e.ellipses, e.ellipse_count);
        }
        case kObjObject:
            return h.Block(RecordOf<OBJECT>(list, i));
        case kObjStair: {
            const STAIR& e = RecordOf<STAIR>(list, i);
            return h.Scan(e.lines, e.line_count) || h.Scan(e.circles, e.circle_count);
        }
        case kObjKutai: {
            const KUTAI& e = RecordOf<KUTAI>(list, i);
            return LinesCircles(h, e, e.line_count, e.circle_count, kElementFigures);
        }
        case kObjMtext:
            return h.Mtext(RecordOf<MTEXT>(list, i));
        case kObjMeasure: {
            const MEASURE& m = RecordOf<MEASURE>(list, i);
            return h.Scan(m.points, Clamp(m.point_count, kMeasurePoints)) ||
                   h.Scan(m.lines, Clamp(m.line_count, kMeasureLines)) ||
                   h.Scan(m.circles, Clamp(m.circle_count, kMeasureCircles)) ||
                   h.Scan(m.texts, Clamp(m.text_count, kMeasureTexts));
        }
        case kObjBitmap:
            return h.Bitmap(RecordOf<BMPDATA>(list, i));
        case kObjPoly:
            return h.Whole(kind, RecordOf<POLY>(list, i), &CZemInfo::BasToDspPolyline, &CZemInfo::IsPolyline);
        case kObjSpline:
            return h.Whole(kind, RecordOf<SPLN>(list, i), &CZemInfo::BasToDspSpline, &CZemInfo::IsSpline);
        case kObjLabel:
            return h.Whole(kind, RecordOf<LABEL>(list, i), &CZemInfo::BasToDspLabel, &CZemInfo::IsLabel);
        case kObjBalloon:
            return h.Whole(kind, RecordOf<BALLOON>(list, i), &CZemInfo::BasToDspBalloon, &CZemInfo::IsBalloon);
        case kObjContour:
            return h.Whole(kind, RecordOf<CONTOUR>(list, i), &CZemInfo::BasToDspContour, &CZemInfo::IsContour);
        case kObjSurvey:
            return h.Whole(kind, RecordOf<SURVEY>(list, i), &CZemInfo::BasToDspSurvey, &CZemInfo::IsSurvey);
        case kObjSection:
            return h.Whole(kind, RecordOf<SECTION>(list, i), &CZemInfo::BasToDspSection, &CZemInfo::IsSection);
        case kObjFrame:
            return h.Whole(kind, RecordOf<PAPER_FRAME>(list, i), &CZemInfo::BasToDspPframe, &CZemInfo::IsPframe);
        case kObjRebar:
            return h.Whole(kind, RecordOf<RCBONE>(list, i), &CZemInfo::BasToDspRcbone, &CZemInfo::IsRcbone);
        case kObjRebarDim:
            return h.Whole(kind, RecordOf<RCBMSR>(list, i), &CZemInfo::BasToDspRcbmsr, &CZemInfo::IsRcbmsr);
        case kObjRebarMark:
            return h.Whole(kind, RecordOf<RCBSIGN>(list, i), &CZemInfo::BasToDspRcbsign, &CZemInfo::IsRcbsign);
        case kObjClosoid:
            return h.Whole(kind, RecordOf<CLOSOID>(list, i), &CZemInfo::BasToDspClosoid, &CZemInfo::IsClosoid);
        case kObjRoad:
            return h.Whole(kind, RecordOf<ROAD>(list, i), &CZemInfo::BasToDspRoad, &CZemInfo::IsRoad);
        default:
            return false;  // insertion links follow the placed blocks
    }
}

}  // namespace

int CWorkList::AllocateObjMemory(tagPOINT pt) {
    FreeObjMemory();
    obj_failed = 0;
    HitCount hits(pt);
    int32_t counts[kObjKinds] = {};
    for (int k = 0; k < kObjKinds; ++k) {
        const DrawingList list = ListOf(k);
        for (long i = 0; i < list.count; ++i)
            if (Counted(hits, k, list, i)) ++counts[k];
    }
    return SizeElements(counts);
}
