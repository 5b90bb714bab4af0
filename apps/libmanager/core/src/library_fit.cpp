// The fit of a library drawing into its cell: paper, centring, and the move
// of every stored coordinate.
#include "libmanager/library_fit.h"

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
#include "ZemFile/ZemFile.h"
#include "arcset/arcset.h"
#include "balloonset/balloonset.h"
#include "bitmapset/bitmapset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "geomkit/texts.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "records/figure_shift.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "viewset/viewset.h"
#include "wallset/wallset.h"
#include "workset/element_walk.h"
#include "zeminfo/zeminfo.h"

namespace libmanager {

namespace {

// The shift as the element walk visits positions; survey values kept in
// metres move by the shift in metres.
struct Shift : FigureShift {
    void Survey(DPT& p, double factor) const {
        p.x += factor * dx;
        p.y += factor * dy;
    }
};

// Every record of one list through the walk of its kind. Counts come from
// the list: a negative one moves nothing.
template <typename Record>
void MoveList(int kind, Record* records, long count, const Shift& shift) {
    if (records == nullptr) return;
    Shift v = shift;
    for (long i = 0; i < count; ++i) {
        workset_edit::Positions(kind, reinterpret_cast<char*>(&records[i]), 1, v);
    }
}

// The placement points of a block's link: its own and every nested head's.
void MoveLink(LINK& link, const Shift& shift) {
    Shift v = shift;
    v(link.head.point);
    if (link.levels == nullptr) return;
    for (long l = 0; l < link.level_count; ++l) {
        NEST_LEVEL& level = link.levels[l];
        if (level.heads == nullptr) continue;
        for (long h = 0; h < level.head_count; ++h) v(level.heads[h].point);
    }
}

// The store's protected page walk, on the display list's side of the
// store (set_bmv lives there too). The display list has page operations of
// its own under the same names: the store's are named by their class.
class FitWalk : public CDisplayList {
public:
    // Every single figure moved in place, page by page: full pages go back
    // as the walk leaves them, the last one through a save at its page.
    // A paging failure ends the kind's walk, so no record moves twice.
    bool MoveSingles(const Shift& shift) {
        SNG_LST& store = CSingleList::data;
        ClearPagingFailed();
        CSingleList::TopSingleList();
        int32_t counts[kSingleKinds];
        std::memcpy(counts, store.pos.count, sizeof counts);
        SetZeroPointer(&store.pos);
        auto walk = [&](int kind, auto* page, auto readWrite, auto save, auto eof) {
            const int32_t count = counts[kind];
            int i = 0;
            for (int32_t j = 0; j < count; ++j) {
                if (i == kPageRecords) {
                    i = readWrite();
                    if (PagingFailed()) break;
                }
                shift(page[i]);
                ++i;
            }
            if (i > 0 && !PagingFailed()) {
                store.pos.count[kind] = 0;
                save(i);
            }
            store.pos.count[kind] = count;
            eof();
        };
        walk(kSinglePoints, store.points, [this] { return CSingleList::ReadWritePoint(); },
             [&](int n) { return CSingleList::SavePoint(n, store.points); }, [this] { return CSingleList::EofPoint(); });
        walk(kSingleLines, store.lines, [this] { return CSingleList::ReadWriteLine(); },
             [&](int n) { return CSingleList::SaveLine(n, store.lines); }, [this] { return CSingleList::EofLine(); });
        walk(kSingleCircles, store.circles, [this] { return CSingleList::ReadWriteCircle(); },
             [&](int n) { return CSingleList::SaveCircle(n, store.circles); }, [this] { return CSingleList::EofCircle(); });
        walk(kSingleEllipses, store.ellipses, [this] { return CSingleList::ReadWriteEllipse(); },
             [&](int n) { return CSingleList::SaveEllipse(n, store.ellipses); }, [this] { return CSingleList::EofEllipse(); });
        walk(kSingleTexts, store.words, [this] { return CSingleList::ReadWriteWord(); },
             [&](int n) { return CSingleList::SaveWord(n, store.words); }, [this] { return CSingleList::EofWord(); });
        return PagingFailed() == 0;
    }
};

}  // namespace

PaperSize PaperForExtent(double width, double height) {
    return PaperSize{cutup(std::fabs(width) * 1.2), cutup(std::fabs(height) * 1.2)};
}

int MoveDrawing(double dx, double dy) {
    const Shift shift{{dx, dy}};
    FitWalk walk;
    const bool singles = walk.MoveSingles(shift);

    MoveList(kObjStreet, CStreetList::data, std::min<long>(CStreetList::No, kStreetCapacity), shift);
    MoveList(kObjWall, CWallList::data, CWallList::No, shift);
    // The point mark of a pillar is a slot of its own that stays put.
    if (CPillarList::data != nullptr) {
        for (long i = 0; i < CPillarList::No; ++i) {
            PILLAR& pillar = CPillarList::data[i];
            const PTDT mark = pillar.point;
            MoveList(kObjPillar, &pillar, 1, shift);
            pillar.point = mark;
        }
    }
    MoveList(kObjArcObj, CArcObjList::data, CArcObjList::No, shift);
    MoveList(kObjOpen, COpenwallList::data, COpenwallList::No, shift);
    MoveList(kObjSteel, CSteelList::data, CSteelList::No, shift);
    MoveList(kObjSign, CSignList::data, CSignList::No, shift);
    MoveList(kObjHatch, CHatchingList::data, CHatchingList::No, shift);
    // Placed blocks and their links: a deletion leaves the two arrays in
    // different orders, so each moves on its own.
    if (CObjectList::insert != nullptr) {
        for (long i = 0; i < CObjectList::No; ++i) MoveLink(CObjectList::insert[i], shift);
    }
    MoveList(kObjObject, CObjectList::data, CObjectList::No, shift);
    MoveList(kObjStair, CStairList::data, CStairList::No, shift);
    MoveList(kObjKutai, CKutaiList::data, CKutaiList::No, shift);
    MoveList(kObjMtext, CMtextList::data, CMtextList::No, shift);
    MoveList(kObjMeasure, CMeasureList::data, CMeasureList::No, shift);
    MoveList(kObjBitmap, CBitmapList::data, CBitmapList::No, shift);
    MoveList(kObjSpline, CSplineList::data, CSplineList::No, shift);
    MoveList(kObjPoly, CPolyList::data, CPolyList::No, shift);
    MoveList(kObjLabel, CLabelList::data, CLabelList::No, shift);
    MoveList(kObjBalloon, CBalloonList::data, CBalloonList::No, shift);
    MoveList(kObjContour, CIsoLineList::data, CIsoLineList::No, shift);
    // The extent holds the later lists too: a drawing that has them keeps
    // them together with the rest.
    MoveList(kObjSurvey, CSurveyPtList::data, CSurveyPtList::No, shift);
    MoveList(kObjSection, CCrossList::data, CCrossList::No, shift);
    MoveList(kObjFrame, CSheetFrameList::data, CSheetFrameList::No, shift);
    MoveList(kObjRebar, CRebarList::data, CRebarList::No, shift);
    MoveList(kObjRebarDim, CRebarDimList::data, CRebarDimList::No, shift);
    MoveList(kObjRebarMark, CRebarMarkList::data, CRebarMarkList::No, shift);
    MoveList(kObjClosoid, CClosoidList::data, CClosoidList::No, shift);
    MoveList(kObjRoad, CRouteList::data, CRouteList::No, shift);
    return singles ? 1 : 0;
}

DPT ShiftToWindowMiddle(const DPT& low, const DPT& high) {
    // The window's middle (halves kept) in base millimetres of group 0.
    const RECT& window = CZemInfo::WndRect;
    PTDT middle{};
    middle.x = (static_cast<double>(window.left) + static_cast<double>(window.right)) / 2.0;
    middle.y = (static_cast<double>(window.top) + static_cast<double>(window.bottom)) / 2.0;
    PTDT base = middle;
    CZemInfo().DspToBasPoint(&middle, &base);
    return DPT{base.x - (low.x + high.x) / 2.0, base.y - (low.y + high.y) / 2.0};
}

int FitDrawing(DPT* offset) {
    DPT low{0.0, 0.0};
    DPT high{0.0, 0.0};
    CZemFile().GetOutsideRect(&low, &high);

    const PaperSize paper = PaperForExtent(low.x - high.x, low.y - high.y);
    _TABLE* table = CZemInfo::_tbl;
    table->head.drawing.paper_width = paper.width;
    table->head.drawing.paper_height = paper.height;

    FitWalk view;
    view.set_bmv();
    CZemInfo::Move.x = -CZemInfo::f_dsp.x;
    CZemInfo::Move.y = -CZemInfo::f_dsp.y;

    const DPT shift = ShiftToWindowMiddle(low, high);
    if (offset != nullptr) *offset = shift;
    return MoveDrawing(shift.x, shift.y);
}

}  // namespace libmanager
