// The fit of a library drawing into its cell: paper, centring, and the move
// of every stored coordinate.
#include "libmanager/library_fit.h"

#include <algorithm>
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
template <typename Record, typename Visit = Shift>
void MoveList(int kind, Record* records, long count, const Visit& shift) {
    if (records == nullptr) return;
    Visit v = shift;
    for (long i = 0; i < count; ++i) {
        if constexpr (std::is_same_v<Visit, Shift>) {
            workset_edit::Positions(kind, reinterpret_cast<char*>(&records[i]), 1, v);
        } else {
            v.Record(kind, reinterpret_cast<char*>(&records[i]));
        }
    }
}

// A group's place on paper: a stored position p of the group lies at
// p * scale + origin on the paper.
struct GroupPlace {
    double sx = 1, sy = 1, ox = 0, oy = 0;
};

std::vector<GroupPlace> GroupPlaces() {
    std::vector<GroupPlace> places;
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr) return places;
    const int n = std::min<int>(t->head.groups, CZemInfo::GroupCapacity());
    for (int g = 0; g < n; ++g) {
        const GROUP_REC& r = t->group[g];
        GroupPlace place;
        if (std::isfinite(r.scale_x) && r.scale_x > 0) place.sx = r.scale_x;
        if (std::isfinite(r.scale_y) && r.scale_y > 0) place.sy = r.scale_y;
        place.ox = std::isfinite(r.origin_x) ? r.origin_x : 0;
        place.oy = std::isfinite(r.origin_y) ? r.origin_y : 0;
        places.push_back(place);
    }
    return places;
}

// Whether every group stores its positions as they lie on the paper.
bool StoredAsOnPaper(const std::vector<GroupPlace>& places) {
    for (const GroupPlace& p : places) {
        if (p.sx != 1 || p.sy != 1 || p.ox != 0 || p.oy != 0) return false;
    }
    return true;
}

// The group a record's positions belong to: that of its first figure with
// a header (a bare point takes it), group 0 when it has none.
struct GroupFinder : Shift {
    mutable int group = -1;
    using Shift::operator();
    void Note(int g) const {
        if (group < 0) group = g;
    }
    void operator()(PTDT& p) const { Note(p.header.group); }
    void operator()(LINE& l) const { Note(l.header.group); }
    void operator()(CIRL& c) const { Note(c.header.group); }
    void operator()(DAEN& e) const { Note(e.header.group); }
    void operator()(S_WORD& t) const { Note(t.header.group); }
    void operator()(TEXT& t) const { Note(t.header.group); }
    void operator()(DPT&) const {}
    void Survey(DPT&, double) const {}
};

int GroupOfRecord(int kind, char* record) {
    GroupFinder finder;
    finder.dx = finder.dy = 0;
    workset_edit::Positions(kind, record, 1, finder);
    return finder.group < 0 ? 0 : finder.group;
}

// Each position moved by one shift on the paper: by that shift in the
// stored units of the group it belongs to.
struct GroupShift : Shift {
    const std::vector<GroupPlace>* places = nullptr;
    double px = 0, py = 0;
    Shift In(int g) const {
        const GroupPlace p = g >= 0 && g < static_cast<int>(places->size()) ? (*places)[g] : GroupPlace{};
        Shift s;
        s.dx = px / p.sx;
        s.dy = py / p.sy;
        return s;
    }
    using Shift::operator();
    void operator()(PTDT& p) const { In(p.header.group)(p); }
    void operator()(LINE& l) const { In(l.header.group)(l); }
    void operator()(CIRL& c) const { In(c.header.group)(c); }
    void operator()(DAEN& e) const { In(e.header.group)(e); }
    void operator()(S_WORD& t) const { In(t.header.group)(t); }
    void operator()(TEXT& t) const { In(t.header.group)(t); }
    // A record's bare points move in its own group's units.
    void Own(int g) {
        const Shift own = In(g);
        dx = own.dx;
        dy = own.dy;
    }
    void Record(int kind, char* record) {
        Own(GroupOfRecord(kind, record));
        workset_edit::Positions(kind, record, 1, *this);
    }
};

// The extent of the drawing on the paper: each position where its group
// puts it (a circle with its radius).
struct Box {
    bool any = false;
    DPT low{0, 0}, high{0, 0};
};

struct PaperExtent : Shift {
    const std::vector<GroupPlace>* places = nullptr;
    Box* box = nullptr;   // shared by the copies the walks make
    mutable int own = 0;  // the group of the record walked
    GroupPlace Of(int g) const {
        return g >= 0 && g < static_cast<int>(places->size()) ? (*places)[g] : GroupPlace{};
    }
    void Add(int g, double x, double y, double rx = 0, double ry = 0) const {
        const GroupPlace p = Of(g);
        const double cx = x * p.sx + p.ox, cy = y * p.sy + p.oy;
        const double ex = std::fabs(rx * p.sx), ey = std::fabs(ry * p.sy);
        if (!std::isfinite(cx) || !std::isfinite(cy)) return;
        Box& b = *box;
        if (!b.any) {
            b.low = DPT{cx - ex, cy - ey};
            b.high = DPT{cx + ex, cy + ey};
            b.any = true;
            return;
        }
        // The corners' fields are packed: taken by value.
        const double lx = b.low.x, ly = b.low.y, hx = b.high.x, hy = b.high.y;
        b.low = DPT{std::min(lx, cx - ex), std::min(ly, cy - ey)};
        b.high = DPT{std::max(hx, cx + ex), std::max(hy, cy + ey)};
    }
    using Shift::operator();
    void operator()(DPT& p) const { Add(own, p.x, p.y); }
    void operator()(PTDT& p) const { Add(p.header.group, p.x, p.y); }
    void operator()(LINE& l) const {
        Add(l.header.group, l.x1, l.y1);
        Add(l.header.group, l.x2, l.y2);
    }
    void operator()(CIRL& c) const { Add(c.header.group, c.x, c.y, c.radius, c.radius); }
    void operator()(DAEN& e) const {
        const double r = std::max(std::fabs(e.axis_x), std::fabs(e.axis_y));
        Add(e.header.group, e.x, e.y, r, r);
    }
    void operator()(S_WORD& t) const {
        for (const DPT* c : {&t.c1, &t.c2, &t.c3, &t.c4}) Add(t.header.group, c->x, c->y);
    }
    void operator()(TEXT& t) const {
        for (const DPT* c : {&t.c1, &t.c2, &t.c3, &t.c4}) Add(t.header.group, c->x, c->y);
    }
    void Survey(DPT&, double) const {}
    void Own(int g) { own = g; }
    void Record(int kind, char* record) {
        own = GroupOfRecord(kind, record);
        workset_edit::Positions(kind, record, 1, *this);
    }
};

// The placement points of a block's link: its own and every nested head's,
// each in its own group.
template <typename Visit>
void MoveLink(LINK& link, const Visit& shift) {
    auto at = [&](OBJ_PARAM& head) {
        Visit v = shift;
        if constexpr (!std::is_same_v<Visit, Shift>) v.Own(head.group);
        v(head.point);
    };
    at(link.head);
    if (link.levels == nullptr) return;
    for (long l = 0; l < link.level_count; ++l) {
        NEST_LEVEL& level = link.levels[l];
        if (level.heads == nullptr) continue;
        for (long h = 0; h < level.head_count; ++h) at(level.heads[h]);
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
    template <typename Visit>
    bool MoveSingles(const Visit& shift) {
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

namespace {

template <typename Visit>
int MoveAll(const Visit& shift) {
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

}  // namespace

int MoveDrawing(double dx, double dy) { return MoveAll(Shift{{dx, dy}}); }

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

namespace {

// The fit of a drawing whose groups store positions at a scale or from an
// origin (a 1:50 group holds millimetres of the thing drawn): its paper is
// the extent the groups give it on the paper, and every position moves by
// one shift on the paper, which is a shift of its own group's units.
// The extent of the drawing on the paper, each group's scale and origin
// applied.
Box ExtentOnPaper(const std::vector<GroupPlace>& places) {
    Box box;
    PaperExtent extent;
    extent.places = &places;
    extent.box = &box;
    MoveAll(extent);
    return box;
}

// The paper that holds the extent from `low` to `high`, and `view` set up
// on it (the caller keeps it for the walk that follows).
void TakePaperFor(FitWalk& view, const DPT& low, const DPT& high) {
    const PaperSize paper = PaperForExtent(low.x - high.x, low.y - high.y);
    _TABLE* table = CZemInfo::_tbl;
    table->head.drawing.paper_width = paper.width;
    table->head.drawing.paper_height = paper.height;
    view.set_bmv();
    CZemInfo::Move.x = -CZemInfo::f_dsp.x;
    CZemInfo::Move.y = -CZemInfo::f_dsp.y;
}

int FitOnPaper(const std::vector<GroupPlace>& places, DPT* offset) {
    const Box box = ExtentOnPaper(places);
    const DPT low = box.low, high = box.high;
    FitWalk view;
    TakePaperFor(view, low, high);

    // The window's middle in group 0, then on the paper.
    const DPT toGroup0 = ShiftToWindowMiddle(DPT{0, 0}, DPT{0, 0});
    const GroupPlace first = places.empty() ? GroupPlace{} : places[0];
    const DPT middle{toGroup0.x * first.sx + first.ox, toGroup0.y * first.sy + first.oy};
    GroupShift shift;
    shift.places = &places;
    shift.px = middle.x - (low.x + high.x) / 2.0;
    shift.py = middle.y - (low.y + high.y) / 2.0;
    shift.Own(0);
    if (offset != nullptr) *offset = DPT{shift.px, shift.py};
    return MoveAll(shift);
}

}  // namespace

DPT DrawingSizeOnPaper() {
    const std::vector<GroupPlace> places = GroupPlaces();
    DPT low{0, 0}, high{0, 0};
    if (StoredAsOnPaper(places)) {
        CZemFile().GetOutsideRect(&low, &high);
    } else {
        const Box box = ExtentOnPaper(places);
        low = box.low;
        high = box.high;
    }
    return DPT{std::fabs(high.x - low.x), std::fabs(high.y - low.y)};
}

int FitDrawing(DPT* offset) {
    const std::vector<GroupPlace> places = GroupPlaces();
    if (!StoredAsOnPaper(places)) return FitOnPaper(places, offset);
    DPT low{0.0, 0.0};
    DPT high{0.0, 0.0};
    CZemFile().GetOutsideRect(&low, &high);
    FitWalk view;
    TakePaperFor(view, low, high);

    const DPT shift = ShiftToWindowMiddle(low, high);
    if (offset != nullptr) *offset = shift;
    return MoveDrawing(shift.x, shift.y);
}

}  // namespace libmanager
