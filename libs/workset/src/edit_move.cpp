// Moving a block of the buffer: every position field shifted by (dx, dy).
#include "edit_walk.h"

using workset_edit::Positions;

namespace {

struct Shift {
    double dx;
    double dy;

    void operator()(DPT& p) const {
        p.x += dx;
        p.y += dy;
    }
    void operator()(PTDT& p) const {
        p.x += dx;
        p.y += dy;
    }
    void operator()(LINE& l) const {
        l.x1 += dx;
        l.y1 += dy;
        l.x2 += dx;
        l.y2 += dy;
    }
    void operator()(CIRL& c) const {
        c.x += dx;
        c.y += dy;
    }
    void operator()(DAEN& e) const {
        e.x += dx;
        e.y += dy;
    }
    template <typename Text>
    void Corners(Text& t) const {
        for (DPT* c : {&t.c1, &t.c2, &t.c3, &t.c4}) (*this)(*c);
    }
    void operator()(S_WORD& t) const { Corners(t); }
    void operator()(TEXT& t) const { Corners(t); }
    // A survey's point values, in metres or millimetres.
    void Survey(DPT& p, double factor) const {
        p.x += factor * dx;
        p.y += factor * dy;
    }
};

}  // namespace

int CWorkList::MoveSngData1(double dx, double dy) {
    const Shift shift{dx, dy};
    return Edit::Change(*this, 1, [&](auto& r) { shift(r); });
}

int CWorkList::MoveSngData2(double dx, double dy) {
    const Shift shift{dx, dy};
    return Edit::Change(*this, 2, [&](auto& r) { shift(r); });
}

int CWorkList::MoveObjData1(double dx, double dy) {
    Shift shift{dx, dy};
    Edit::Objects(1, [&](int kind, char* record) { Positions(kind, record, 1, shift); });
    return 1;
}

int CWorkList::MoveObjData2(double dx, double dy) {
    Shift shift{dx, dy};
    Edit::Objects(2, [&](int kind, char* record) { Positions(kind, record, 2, shift); });
    return 1;
}

int CWorkList::MoveList1(double dx, double dy) {
    if (MoveSngData1(dx, dy) == kPagingFailed) return kPagingFailed;
    return MoveObjData1(dx, dy);
}

int CWorkList::MoveList2(double dx, double dy) {
    if (MoveSngData2(dx, dy) == kPagingFailed) return kPagingFailed;
    return MoveObjData2(dx, dy);
}
