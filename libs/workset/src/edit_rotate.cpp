// Turning a block of the buffer about a centre. The single figures get
// their angles recomputed from the turned figure; the elements are turned
// through the geometry services, their own points with PtRotate, and the
// angles they carry for their figures (a grid's, pillar's, steel's and
// sign's angle, a placed block's and a multi-line text's) follow the turn,
// so that a regenerated element lands where its figures are.
#include <cmath>

#include "edit_walk.h"
#include "geomkit/geometry.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using workset_edit::Positions;

namespace {

constexpr double kHalfPi = korvo_math::kPi / 2;

struct Turn {
    CZemInfo& zem;
    double a;
    DPT centre;

    void operator()(DPT& p) const { p = PtRotate(a, &centre, &p); }
    void operator()(PTDT& r) const { zem.Rotate(a, &centre, &r); }
    void operator()(LINE& r) const { zem.Rotate(a, &centre, &r); }
    void operator()(CIRL& r) const { zem.Rotate(a, &centre, &r); }
    void operator()(DAEN& r) const { zem.Rotate(a, &centre, &r); }
    void operator()(S_WORD& r) const { zem.Rotate(a, &centre, &r); }
    void operator()(TEXT& r) const { zem.Rotate(a, &centre, &r); }
    void operator()(SPLN& r) const { zem.Rotate(a, &centre, &r); }
    void operator()(POLY& r) const { zem.Rotate(a, &centre, &r); }
    void operator()(LABEL& r) const { zem.Rotate(a, &centre, &r); }
    void operator()(BALLOON& r) const { zem.Rotate(a, &centre, &r); }
    void operator()(CONTOUR& r) const { zem.Rotate(a, &centre, &r); }
    void operator()(SECTION& r) const { zem.Rotate(a, &centre, &r); }
    void operator()(PAPER_FRAME& r) const { zem.Rotate(a, &centre, &r); }
    void operator()(RCBMSR& r) const { zem.Rotate(a, &centre, &r); }
    void operator()(RCBSIGN& r) const { zem.Rotate(a, &centre, &r); }
    void operator()(CLOSOID& r) const { zem.Rotate(a, &centre, &r); }
    void operator()(ROAD& r) const { zem.Rotate(a, &centre, &r); }
    // A survey's points are walked here rather than by its service, which
    // would leave the name's anchor behind and turn values held in metres
    // as if they were millimetres: both turn as the millimetres they stand
    // for, and its figure blocks through the figures' services.
    void Survey(DPT& p, double factor) const {
        const DPT mm{p.x / factor, p.y / factor};
        const DPT t = PtRotate(a, &centre, &mm);
        p = DPT{t.x * factor, t.y * factor};
    }
    // The bar's service turns its items; its own lines and circles turn
    // with them.
    void operator()(RCBONE& r) const {
        zem.Rotate(a, &centre, &r);
        Turn self = *this;
        workset_edit::Held(r.lines, r.line_count, self);
        workset_edit::Held(r.circles, r.circle_count, self);
    }
    void operator()(OBJECT& r) {
        workset_edit::Parts(r, *this);
        r.head.angle += a;
    }
};

// The single figures, turned with their angles made anew.
struct TurnSingle {
    double a;
    DPT c;

    DPT At(double x, double y) const {
        const DPT p{x, y};
        return PtRotate(a, &c, &p);
    }
    void operator()(PTDT& r) const {
        const DPT p = At(r.x, r.y);
        r.x = p.x;
        r.y = p.y;
    }
    void operator()(LINE& r) const {
        const DPT p1 = At(r.x1, r.y1);
        const DPT p2 = At(r.x2, r.y2);
        r.x1 = p1.x;
        r.y1 = p1.y;
        r.x2 = p2.x;
        r.y2 = p2.y;
        r.angle = p1.x == p2.x ? kHalfPi : std::atan((p1.y - p2.y) / (p1.x - p2.x));
    }
    void operator()(CIRL& r) const {
        const DPT s = At(r.x + r.radius * std::cos(r.start), r.y + r.radius * std::sin(r.start));
        const DPT e = At(r.x + r.radius * std::cos(r.end), r.y + r.radius * std::sin(r.end));
        const DPT m = At(r.x, r.y);
        r.x = m.x;
        r.y = m.y;
        r.start = std::atan2(s.y - m.y, s.x - m.x);
        r.end = std::atan2(e.y - m.y, e.x - m.x);
    }
    void operator()(DAEN& r) const {
        const DPT m = At(r.x, r.y);
        r.x = m.x;
        r.y = m.y;
        r.tilt += a;
    }
    void operator()(S_WORD& r) const {
        r.angle += a;
        for (DPT* p : {&r.c1, &r.c2, &r.c3, &r.c4}) *p = PtRotate(a, &c, p);
    }
};

// One element turned, with the angles it carries for its figures.
struct TurnElement {
    Turn turn;
    int block;

    void operator()(int kind, char* record) {
        using workset_edit::As;
        Positions(kind, record, block, turn);
        const double angle = turn.a;
        switch (kind) {
            case kObjStreet:
                As<STREET>(record).param.angle += angle;
                break;
            case kObjPillar:
                As<PILLAR>(record).param.angle += angle;
                break;
            case kObjSteel:
                As<STEEL>(record).param.angle += angle;
                break;
            case kObjSign:
                As<SIGN>(record).param.angle += angle;
                break;
            case kObjMtext:
                As<MTEXT>(record).head.angle += angle;
                break;
            default:
                break;
        }
    }
};

}  // namespace

int CWorkList::RotateSngData1(DPT* centre, double angle) {
    const TurnSingle turn{angle, *centre};
    return Edit::Change(*this, 1, [&](auto& r) { turn(r); });
}

int CWorkList::RotateSngData2(DPT* centre, double angle) {
    const TurnSingle turn{angle, *centre};
    return Edit::Change(*this, 2, [&](auto& r) { turn(r); });
}

int CWorkList::RotateObjData1(DPT* centre, double angle) {
    CZemInfo zem;
    Edit::Objects(1, TurnElement{Turn{zem, angle, *centre}, 1});
    return 1;
}

int CWorkList::RotateObjData2(DPT* centre, double angle) {
    CZemInfo zem;
    Edit::Objects(2, TurnElement{Turn{zem, angle, *centre}, 2});
    return 1;
}

int CWorkList::RotateList1(DPT* centre, double angle) {
    if (centre == nullptr) return 0;
    if (RotateSngData1(centre, angle) == kPagingFailed) return kPagingFailed;
    return RotateObjData1(centre, angle);
}

int CWorkList::RotateList2(DPT* centre, double angle) {
    if (centre == nullptr) return 0;
    if (RotateSngData2(centre, angle) == kPagingFailed) return kPagingFailed;
    return RotateObjData2(centre, angle);
}
