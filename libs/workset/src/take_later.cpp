// Taking the later element kinds (splines to roads) by rectangle: each is
// judged whole, by the group and layer of its own fields, the selection
// filter on one or two of its headers, and one test of the whole element
// turned by the group's angle.
#include "geomkit/element_tests.h"
#include "take_internal.h"

using namespace workset_internal;
using namespace workset_take;

namespace {

// The group and layer an element of a later kind is judged by: a label's
// and a balloon's are those of their text; the rest as the sizings read
// them.
void GroupLayer(int kind, const char* r, long* g, long* l) {
    if (kind == kObjLabel || kind == kObjBalloon) {
        const H_WRD h = kind == kObjLabel ? reinterpret_cast<const LABEL*>(r)->text.header
                                          : reinterpret_cast<const BALLOON*>(r)->text.header;
        *g = h.group;
        *l = h.layer;
        return;
    }
    if (!OwnGroupLayer(kind, r, g, l)) *g = *l = -1;
}

// The selection filter on the headers a later kind answers with. A list
// that the kind consults but that is empty asks nothing.
bool Accepted(const Filter& f, int kind, const char* r) {
    switch (kind) {
        case kObjSpline:
            return f(reinterpret_cast<const SPLN*>(r)->header);
        case kObjPoly:
            return f(reinterpret_cast<const POLY*>(r)->header);
        case kObjLabel:
            return f(reinterpret_cast<const LABEL*>(r)->text.header);
        case kObjBalloon:
            return f(reinterpret_cast<const BALLOON*>(r)->text.header);
        case kObjContour:
            return f(reinterpret_cast<const CONTOUR*>(r)->head.header);
        case kObjSurvey: {
            // The figures of the first surveyed point: the first of each sort
            // it has.
            const SURVEY& s = *reinterpret_cast<const SURVEY*>(r);
            if (s.head.point_count <= 0 || s.figures == nullptr) return true;
            const SRV_FIG& item = s.figures[0];
            return (item.point_count == 0 || f(item.points[0].header)) &&
                   (item.line_count == 0 || f(item.lines[0].header)) &&
                   (item.circle_count == 0 || f(item.circles[0].header)) &&
                   (item.text_count == 0 || f(item.texts[0].header));
        }
        case kObjSection: {
            const SECTION& s = *reinterpret_cast<const SECTION*>(r);
            return (s.line_count <= 0 || s.lines == nullptr || f(s.lines[0].header)) &&
                   (s.text_count <= 0 || s.texts == nullptr || f(s.texts[0].header));
        }
        case kObjFrame: {
            const PAPER_FRAME& p = *reinterpret_cast<const PAPER_FRAME*>(r);
            return p.line_count <= 0 || f(p.lines[0].header);
        }
        case kObjRebar: {
            const RCBONE& b = *reinterpret_cast<const RCBONE*>(r);
            if (b.item_count <= 0 || b.items == nullptr || b.items[0].line_count == 0) return true;
            return f(b.items[0].lines[0].header);
        }
        case kObjRebarDim: {
            const RCBMSR& m = *reinterpret_cast<const RCBMSR*>(r);
            return m.line_count == 0 || f(m.lines[0].header);
        }
        case kObjRebarMark: {
            const RCBSIGN& m = *reinterpret_cast<const RCBSIGN*>(r);
            return m.line_count == 0 || f(m.lines[0].header);
        }
        case kObjClosoid:
            return f(reinterpret_cast<const CLOSOID*>(r)->head.header);
        case kObjRoad:
            return f(reinterpret_cast<const ROAD*>(r)->head.header);
        default:
            return false;
    }
}

template <typename T, typename Rect, typename In>
int Whole(int kind, const char* r, double angle, const DPT* a, const DPT* b, bool inside, Rect rect, In in) {
    return OnTurned(kind, *reinterpret_cast<const T*>(r), angle,
                    [&](const T* t) { return inside ? in(a, b, t) : rect(a, b, t); });
}

// The kind's test of the whole element turned by `angle`: 1 when it
// touches (lies inside) the rectangle.
int WholeTest(int kind, const char* r, double angle, const DPT* a, const DPT* b, bool inside) {
    switch (kind) {
        case kObjSpline:
            return Whole<SPLN>(kind, r, angle, a, b, inside, IsRectSpline, IsInsideSpline);
        case kObjPoly:
            return Whole<POLY>(kind, r, angle, a, b, inside, IsRectPolyline, IsInsidePolyline);
        case kObjLabel:
            return Whole<LABEL>(kind, r, angle, a, b, inside, IsRectLabel, IsInsideLabel);
        case kObjBalloon:
            return Whole<BALLOON>(kind, r, angle, a, b, inside, IsRectBalloon, IsInsideBalloon);
        case kObjContour:
            return Whole<CONTOUR>(kind, r, angle, a, b, inside, IsRectContour, IsInsideContour);
        case kObjSurvey:
            return Whole<SURVEY>(kind, r, angle, a, b, inside, IsRectSurvey, IsInsideSurvey);
        case kObjSection:
            return Whole<SECTION>(kind, r, angle, a, b, inside, IsRectSection, IsInsideSection);
        case kObjFrame:
            return Whole<PAPER_FRAME>(kind, r, angle, a, b, inside, IsRectPframe, IsInsidePframe);
        case kObjRebar:
            return Whole<RCBONE>(kind, r, angle, a, b, inside, IsRectRcbone, IsInsideRcbone);
        case kObjRebarDim:
            return Whole<RCBMSR>(kind, r, angle, a, b, inside, IsRectRcbmsr, IsInsideRcbmsr);
        case kObjRebarMark:
            return Whole<RCBSIGN>(kind, r, angle, a, b, inside, IsRectRcbsign, IsInsideRcbsign);
        case kObjClosoid:
            return Whole<CLOSOID>(kind, r, angle, a, b, inside, IsRectClosoid, IsInsideClosoid);
        case kObjRoad:
            return Whole<ROAD>(kind, r, angle, a, b, inside, IsRectRoad, IsInsideRoad);
        default:
            return 0;
    }
}

}  // namespace

namespace workset_take {

bool WholeSelects(const Filter& f, int kind, const char* r, int g, const DPT* p1, const DPT* p2, bool inside) {
    long group = -1;
    long layer = -1;
    GroupLayer(kind, r, &group, &layer);
    if (!Enabled(group, layer) || group != g || !Accepted(f, kind, r)) return false;
    return WholeTest(kind, r, GroupAngle(g), p1, p2, inside) == 1;
}

}  // namespace workset_take
