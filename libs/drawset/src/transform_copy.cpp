// Block 2 of the work buffer's single figures rebuilt from block 1 on every
// drag step: moved, or moved, put into another group and layer, scaled and
// turned. Each block-2 record keeps its own id and takes everything else
// from its block-1 twin, so steps never add up.
#include <cmath>
#include <cstring>

#include "composite_copy.h"
#include "drawset/drawdata.h"
#include "geomkit/geometry.h"
#include "zeminfo/zeminfo.h"
#include "zoom/zoom.h"

using drawset_copy::Shift;
using drawset_copy::Step;
using drawset_copy::ValidIndex;

namespace {

using PageOp = int (CWorkList::*)();

// The paging operations of one kind.
struct KindPaging {
    PageOp read_write;
    PageOp save;
    PageOp eof;
};

// Block 1 of one kind copied onto block 2 page by page, `op` applied to each
// block-2 record. False when a page could not be exchanged: the kind stops
// there, since writing on would put later records into the page it holds.
template <typename R, typename Op>
bool CopyKind(CWorkList& work, R* page, int kind, const KindPaging& paging, Op& op) {
    const int32_t count = CWorkList::data.pos.count[kind];
    bool ok = true;
    int i = 0;
    for (int32_t j = 0; j < count; ++j) {
        if (i == kWorkHalfPage) {
            i = (work.*paging.read_write)();
            if (i != 0) {
                ok = false;
                break;
            }
        }
        R& twin = page[i + kWorkHalfPage];
        const int32_t id = twin.header.id;
        std::memcpy(&twin, &page[i], sizeof(R));
        twin.header.id = id;
        op(twin);
        ++i;
    }
    if (ok && i != 0 && (work.*paging.save)() != 0) ok = false;
    if ((work.*paging.eof)() == CWorkList::kPagingFailed) ok = false;
    return ok;
}

// The full transform of one single figure: move, group and layer, scaling
// about the base point, turn about it.
struct Transform {
    Shift shift;
    Step step;

    void operator()(PTDT& r) const {
        shift(r);
        step(r);
    }
    void operator()(LINE& r) const {
        shift(r);
        step(r);
        if (!step.turn) return;
        // The direction from the first end to the second, as the record
        // defines it; ends that coincide keep theirs, turned.
        if (r.x1 != r.x2 || r.y1 != r.y2) {
            r.angle = std::atan2(r.y2 - r.y1, r.x2 - r.x1);
        } else {
            r.angle = r.angle + step.angle;
        }
    }
    void operator()(CIRL& r) const {
        shift(r);
        step(r);
    }
    void operator()(DAEN& r) const {
        // The tilt takes the angle whatever its cosine; the turn then moves
        // the centre only.
        shift(r);
        r.tilt = r.tilt + step.angle;
        step.attributes(r);
        step.zoom._zmdaen(&step.base, &r);
        if (!step.turn) return;
        const DPT c = step.Turned(DPT{r.x, r.y});
        r.x = c.x;
        r.y = c.y;
    }
    void operator()(S_WORD& r) const {
        shift(r);
        step(r);
    }
};

}  // namespace

namespace {

// The paging family of the five kinds, named through a class of the buffer
// since it is not public.
struct Paging : CWorkList {
    static const KindPaging* Kinds() {
        static const KindPaging kinds[kWorkKinds] = {
            {&Paging::ReadWritePoint, &Paging::SavePoint, &Paging::EofPoint},
            {&Paging::ReadWriteLine, &Paging::SaveLine, &Paging::EofLine},
            {&Paging::ReadWriteCircle, &Paging::SaveCircle, &Paging::EofCircle},
            {&Paging::ReadWriteEllipse, &Paging::SaveEllipse, &Paging::EofEllipse},
            {&Paging::ReadWriteWord, &Paging::SaveWord, &Paging::EofWord}};
        return kinds;
    }
};

// The copy loop the two forms share: every kind, in the order points,
// lines, circles, ellipses, texts, after the caller rewound the buffer.
template <typename Op>
int CopyBlockOne(CWorkList& work, Op op) {
    const KindPaging* paging = Paging::Kinds();
    bool ok = CopyKind(work, CWorkList::data.ptdt, 0, paging[0], op);
    ok = CopyKind(work, CWorkList::data.line, 1, paging[1], op) && ok;
    ok = CopyKind(work, CWorkList::data.cirl, 2, paging[2], op) && ok;
    ok = CopyKind(work, CWorkList::data.daen, 3, paging[3], op) && ok;
    ok = CopyKind(work, CWorkList::data.word, 4, paging[4], op) && ok;
    return ok ? 1 : CWorkList::kPagingFailed;
}

}  // namespace

int CDrawData::RenewWrkList(double dx, double dy) {
    if (TopWorkList() == kPagingFailed) return kPagingFailed;
    RewindCursors();
    return CopyBlockOne(*this, Shift{dx, dy});
}

int CDrawData::RenewWrkList(DPT* base, int group, int layer, double xscale, double yscale, double angle,
                            double dx, double dy) {
    if (base == nullptr) return 0;
    if (TopWorkList() == kPagingFailed) return kPagingFailed;
    RewindCursors();
    const CZoom zoom(xscale, yscale);
    const CZemInfo zem;  // makes the drawing table when none is made yet
    const bool group_ok = ValidIndex(group, CZemInfo::_tbl->head.groups);
    const bool layer_ok = ValidIndex(layer, CZemInfo::_tbl->head.layers);
    const Transform op{Shift{dx, dy},
                       Step{zoom, *base, {group_ok ? group : -1, layer_ok ? layer : -1}, angle,
                            std::cos(angle) != 1.0}};
    return CopyBlockOne(*this, op);
}
