// Scaling a block of the buffer about a centre by an x and a y factor. The
// scale object does the geometry of each figure; points that a record holds
// outside its figures are scaled as point figures.
#include "edit_walk.h"
#include "zoom/zoom.h"

using workset_edit::Positions;

namespace {

struct Scale {
    const CZoom& zoom;
    DPT centre;

    void operator()(DPT& p) const {
        PTDT t{};
        t.x = p.x;
        t.y = p.y;
        zoom._zmptdt(&centre, &t);
        p.x = t.x;
        p.y = t.y;
    }
    void operator()(PTDT& r) const { zoom._zmptdt(&centre, &r); }
    void operator()(LINE& r) const { zoom._zmline(&centre, &r); }
    void operator()(CIRL& r) const { zoom._zmcirl(&centre, &r); }
    void operator()(DAEN& r) const { zoom._zmdaen(&centre, &r); }
    void operator()(S_WORD& r) const { zoom._zmword(&centre, &r); }
    void operator()(TEXT& r) const { zoom._zmword(&centre, &r); }
    void operator()(SPLN& r) const { zoom._zmsldt(&centre, &r); }
    void operator()(POLY& r) const { zoom._zmpoly(&centre, &r); }
    void operator()(MTEXT& r) const { zoom._zmmtxt(&centre, &r); }
    void operator()(BMPDATA& r) const { zoom._zmbmp(&centre, &r); }
    void operator()(CLOSOID& r) const { zoom._zmclsd(&centre, &r); }
    void operator()(ROAD& r) const { zoom._zmroad(&centre, &r); }
    // A survey's point values in metres are scaled as the millimetres they
    // stand for, so that they stay with the survey's figures.
    void Survey(DPT& p, double factor) const {
        DPT mm{p.x / factor, p.y / factor};
        (*this)(mm);
        p.x = mm.x * factor;
        p.y = mm.y * factor;
    }
};

}  // namespace

int CWorkList::ZoomSngData1(DPT* centre, double fx, double fy) {
    const CZoom zoom(fx, fy);
    const Scale scale{zoom, *centre};
    return Edit::Change(*this, 1, [&](auto& r) { scale(r); });
}

int CWorkList::ZoomSngData2(DPT* centre, double fx, double fy) {
    const CZoom zoom(fx, fy);
    const Scale scale{zoom, *centre};
    return Edit::Change(*this, 2, [&](auto& r) { scale(r); });
}

int CWorkList::ZoomObjData1(DPT* centre, double fx, double fy) {
    const CZoom zoom(fx, fy);
    Scale scale{zoom, *centre};
    Edit::Objects(1, [&](int kind, char* record) { Positions(kind, record, 1, scale); });
    return 1;
}

int CWorkList::ZoomObjData2(DPT* centre, double fx, double fy) {
    const CZoom zoom(fx, fy);
    Scale scale{zoom, *centre};
    Edit::Objects(2, [&](int kind, char* record) { Positions(kind, record, 2, scale); });
    return 1;
}

int CWorkList::ZoomList1(DPT* centre, double fx, double fy) {
    if (centre == nullptr) return 0;
    if (ZoomSngData1(centre, fx, fy) == kPagingFailed) return kPagingFailed;
    return ZoomObjData1(centre, fx, fy);
}

int CWorkList::ZoomList2(DPT* centre, double fx, double fy) {
    if (centre == nullptr) return 0;
    if (ZoomSngData2(centre, fx, fy) == kPagingFailed) return kPagingFailed;
    return ZoomObjData2(centre, fx, fy);
}
