// One picked figure changed in place: found by its id in the store, or in
// the element its owner kind names, its header given the chosen attributes
// there. The element keeps its geometry; polylines, clothoids and roads
// change their own header, and the lines of a label or balloon change
// together. Each click is one undo step: the figure or element before
// (removed) and after (added).
#include <cstdint>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "CrossList/CrossList.h"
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
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "select/attr_change_command.h"
#include "select/attr_change_figure.h"
#include "shared/command_shared.h"
#include "signset/signset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"
#include "workset/element_walk.h"

using namespace command_shared;

namespace {

enum FigureKind { kPointFig, kLineFig, kCircleFig, kEllipseFig, kWordFig };

// The drawing list an owner kind names: its element kind, records and count.
struct OwnerList {
    int kind = -1;
    char* data = nullptr;
    int32_t count = 0;
};

template <typename R>
OwnerList ListOf(int kind, R* data, int32_t count) {
    return OwnerList{kind, reinterpret_cast<char*>(data), data != nullptr ? count : 0};
}

OwnerList OwnerListOf(int owner) {
    switch (owner) {
        case 1: return ListOf(kObjStreet, CStreetList::data, CStreetList::No);
        case 2: return ListOf(kObjRebarMark, CRebarMarkList::data, CRebarMarkList::No);
        case 3: return ListOf(kObjFrame, CSheetFrameList::data, CSheetFrameList::No);
        case 4: return ListOf(kObjHatch, CHatchingList::data, CHatchingList::No);
        case 5: return ListOf(kObjClosoid, CClosoidList::data, CClosoidList::No);
        case 6: return ListOf(kObjRoad, CRouteList::data, CRouteList::No);
        case 8:
        case 40: return ListOf(kObjWall, CWallList::data, CWallList::No);
        case 16: return ListOf(kObjPillar, CPillarList::data, CPillarList::No);
        case 17: return ListOf(kObjSign, CSignList::data, CSignList::No);
        case 18: return ListOf(kObjMeasure, CMeasureList::data, CMeasureList::No);
        case 19: return ListOf(kObjStair, CStairList::data, CStairList::No);
        case 20: return ListOf(kObjKutai, CKutaiList::data, CKutaiList::No);
        case 24: return ListOf(kObjPoly, CPolyList::data, CPolyList::No);
        case 25: return ListOf(kObjLabel, CLabelList::data, CLabelList::No);
        case 26: return ListOf(kObjBalloon, CBalloonList::data, CBalloonList::No);
        case 28: return ListOf(kObjSurvey, CSurveyPtList::data, CSurveyPtList::No);
        case 29: return ListOf(kObjSection, CCrossList::data, CCrossList::No);
        case 30: return ListOf(kObjRebar, CRebarList::data, CRebarList::No);
        case 31: return ListOf(kObjRebarDim, CRebarDimList::data, CRebarDimList::No);
        case 32: return ListOf(kObjArcObj, CArcObjList::data, CArcObjList::No);
        case 48: return ListOf(kObjObject, CObjectList::data, CObjectList::No);
        case 64: return ListOf(kObjOpen, COpenwallList::data, COpenwallList::No);
        case 128: return ListOf(kObjSteel, CSteelList::data, CSteelList::No);
        default: return OwnerList{};
    }
}

// The figure of `id` among the figures a walk reaches, changed as far as
// its kind and owner take the attributes.
struct Finder {
    int kind;
    int32_t id;
    const ATTR_CHANGE& change;
    unsigned figures;  // what lines, circles and ellipses take
    bool hit = false;

    template <typename R>
    void Take(R& r, int k, unsigned allowed) {
        if (hit || kind != k || r.header.id != id) return;
        ApplyAttributes(change, allowed, &r.header);
        hit = true;
    }
    void operator()(DPT&) {}
    void Survey(DPT&, double) {}
    void operator()(PTDT& p) { Take(p, kPointFig, kAttrThree); }
    void operator()(LINE& l) { Take(l, kLineFig, figures); }
    void operator()(CIRL& c) { Take(c, kCircleFig, figures); }
    void operator()(DAEN& e) { Take(e, kEllipseFig, figures); }
    void operator()(S_WORD& w) { Take(w, kWordFig, kAttrThree); }
    void operator()(TEXT& t) { Take(t, kWordFig, kAttrThree); }
};

// The element found and changed: its index in its list, -1 when none.
int32_t ChangeInElement(const OwnerList& list, int owner, int kind, int32_t id, const ATTR_CHANGE& change) {
    if (list.kind < 0) return -1;
    const size_t size = WorkObjRecordSize(list.kind);
    for (int32_t i = 0; i < list.count; ++i) {
        char* record = list.data + i * size;
        // A polyline, clothoid or road is picked as a whole by its own id.
        if (kind == kLineFig && (owner == 24 || owner == 5 || owner == 6)) {
            H_FIG* h = owner == 24   ? &workset_edit::As<POLY>(record).header
                       : owner == 5 ? &workset_edit::As<CLOSOID>(record).head.header
                                    : &workset_edit::As<ROAD>(record).head.header;
            if (h->id != id) continue;
            ApplyAttributes(change, owner == 24 ? kAttrNoWidth : kAttrAll, h);
            return i;
        }
        // A label's or balloon's leader is its own header.
        if (kind == kLineFig && (owner == 25 || owner == 26)) {
            H_FIG* h = owner == 25 ? &workset_edit::As<LABEL>(record).header : &workset_edit::As<BALLOON>(record).header;
            if (h->id == id) {
                ApplyAttributes(change, kAttrThree, h);
                return i;
            }
        }
        // A pillar's centre mark counts only where the pillar shows it.
        if (kind == kPointFig && owner == 16 && workset_edit::As<PILLAR>(record).point_flag <= 0) continue;
        const bool annotation = owner == 25 || owner == 26 || owner == 28;
        Finder finder{kind, id, change, annotation ? kAttrThree : owner == 24 ? kAttrNoWidth : kAttrAll};
        // Walls, openings and pillars are searched in what they draw, not
        // in the guide frames they were made from.
        if (kind == kPointFig && owner == 16) {
            finder(workset_edit::As<PILLAR>(record).point);
        } else if (list.kind == kObjWall) {
            WALL& w = workset_edit::As<WALL>(record);
            workset_edit::LinesAndCircles(w, w.line_count, w.circle_count, finder);
        } else if (list.kind == kObjOpen) {
            OPEN& o = workset_edit::As<OPEN>(record);
            workset_edit::LinesAndCircles(o, o.line_count, o.circle_count, finder);
        } else if (list.kind == kObjPillar) {
            PILLAR& p = workset_edit::As<PILLAR>(record);
            workset_edit::LinesAndCircles(p, p.line_count, p.circle_count, finder);
        } else {
            workset_edit::Positions(list.kind, record, 2, finder);
        }
        if (!finder.hit) continue;
        // The lines of a label or balloon change all together.
        if (kind == kLineFig && (owner == 25 || owner == 26)) {
            ARROW& arrow = owner == 25 ? workset_edit::As<LABEL>(record).arrow : workset_edit::As<BALLOON>(record).arrow;
            for (int32_t k = 0; k < workset_edit::Room(arrow.line_count, kArrowFigures); ++k)
                ApplyAttributes(change, kAttrThree, &arrow.lines[k].header);
        }
        return i;
    }
    return -1;
}

}  // namespace

// ---- The undo step of one click ----

namespace {
CUndoStep::Role RoleOf(int mark) { return mark == 1 ? CUndoStep::kMakes : CUndoStep::kReplaces; }
}  // namespace

void AttrClickStep::Figure(int mark, int kind, void* record) {
    // The store figures 0 point ... 4 text, in the step's order of kinds.
    step_.Add(RoleOf(mark), CUndoStep::kPointFigure + kind, record);
}

void AttrClickStep::Element(int mark, int kind, const char* record) { step_.Add(RoleOf(mark), kind, record); }

void AttrClickStep::Changing(CAttrChangeCommand&, int kind, const char* record) {
    for (const Changed& c : changed_)
        if (c.kind == kind && c.record == record) return;
    Element(2, kind, record);
    changed_.push_back({kind, record});
}

void AttrClickStep::Finish(CAttrChangeCommand&) {
    for (const Changed& c : changed_) Element(1, c.kind, c.record);
    changed_.clear();
    step_.Commit();
}

// ---- The five figure kinds ----

namespace {

// The page record of block 1 that holds the picked figure of a kind.
PTDT Picked(PTDT*) { return CWorkList::data.ptdt[0]; }
LINE Picked(LINE*) { return CWorkList::data.line[0]; }
CIRL Picked(CIRL*) { return CWorkList::data.cirl[0]; }
DAEN Picked(DAEN*) { return CWorkList::data.daen[0]; }
S_WORD Picked(S_WORD*) { return CWorkList::data.word[0]; }

int OwnerOf(const H_FIG& h) { return h.flag; }
int OwnerOf(const H_WRD& h) { return h.kind; }

unsigned StoreSet(int kind) {
    return kind == kLineFig || kind == kCircleFig || kind == kEllipseFig ? kAttrAll : kAttrThree;
}

// One figure kind: found, changed, recorded. False when the figure was
// found nowhere or its store record could not be written back.
template <typename R>
bool ChangePicked(CAttrChangeCommand& module, int kind, const ATTR_CHANGE& change, AttrClickStep* step) {
    const R picked = Picked(static_cast<R*>(nullptr));
    const int owner = OwnerOf(picked.header);
    const int32_t id = picked.header.id;
    if (owner == 0) return module.ChangeStoreFigure(kind, id, change, step);
    OwnerList list = OwnerListOf(owner);
    // The wall and pillar lists mark some of their own figures 48.
    if (owner == 48 && list.count == 0) list = OwnerListOf(16);
    // The element before the change, for the history: found first without
    // changing anything.
    ATTR_CHANGE none = change;
    none.change_group = none.change_layer = none.change_colour = none.change_line_kind = none.change_line_width = 0;
    int32_t at = ChangeInElement(list, owner, kind, id, none);
    if (at < 0 && owner == 48) {
        list = OwnerListOf(16);
        at = ChangeInElement(list, owner, kind, id, none);
    }
    if (at < 0) return false;
    const char* record = list.data + at * WorkObjRecordSize(list.kind);
    step->Changing(module, list.kind, record);
    ChangeInElement(list, owner, kind, id, change);
    return true;
}

// A store figure: found by its id in a walk of its kind, changed and
// written back by id.
template <typename R, typename Get, typename Renew>
bool ChangeInStore(int kind, int32_t id, const ATTR_CHANGE& change, AttrClickStep* step, Get get, Renew renew) {
    const int32_t count = CSingleList::data.pos.count[kind];
    for (int32_t i = 0; i < count; ++i) {
        R stored{};
        if (get(i, &stored) != 1) return false;
        if (stored.header.id != id) continue;
        R changed = stored;
        ApplyAttributes(change, StoreSet(kind), &changed.header);
        CSingleList::ClearPagingFailed();
        if (renew(&changed) != 1 || CSingleList::PagingFailed() != 0) return false;
        step->Figure(2, kind, &stored);
        step->Figure(1, kind, &changed);
        return true;
    }
    return false;
}

}  // namespace

bool CAttrChangeCommand::ChangeStoreFigure(int kind, int32_t id, const ATTR_CHANGE& change, AttrClickStep* step) {
    switch (kind) {
        case kPointFig:
            return ChangeInStore<PTDT>(
                kind, id, change, step, [this](int32_t i, PTDT* r) { return CSingleList::GetPoint(i, r); },
                [this](PTDT* r) { return CSingleList::RenewPoint(r); });
        case kLineFig:
            return ChangeInStore<LINE>(
                kind, id, change, step, [this](int32_t i, LINE* r) { return CSingleList::GetLine(i, r); },
                [this](LINE* r) { return CSingleList::RenewLine(r); });
        case kCircleFig:
            return ChangeInStore<CIRL>(
                kind, id, change, step, [this](int32_t i, CIRL* r) { return CSingleList::GetCircle(i, r); },
                [this](CIRL* r) { return CSingleList::RenewCircle(r); });
        case kEllipseFig:
            return ChangeInStore<DAEN>(
                kind, id, change, step, [this](int32_t i, DAEN* r) { return CSingleList::GetEllipse(i, r); },
                [this](DAEN* r) { return CSingleList::RenewEllipse(r); });
        default:
            return ChangeInStore<S_WORD>(
                kind, id, change, step, [this](int32_t i, S_WORD* r) { return CSingleList::GetWord(i, r); },
                [this](S_WORD* r) { return CSingleList::RenewWord(r); });
    }
}

bool ChangeHeldFigure(CAttrChangeCommand& module, int kind, const ATTR_CHANGE& change, AttrClickStep* step) {
    switch (kind) {
        case kPointFig: return ChangePicked<PTDT>(module, kind, change, step);
        case kLineFig: return ChangePicked<LINE>(module, kind, change, step);
        case kCircleFig: return ChangePicked<CIRL>(module, kind, change, step);
        case kEllipseFig: return ChangePicked<DAEN>(module, kind, change, step);
        default: return ChangePicked<S_WORD>(module, kind, change, step);
    }
}
