// Moving a block of the buffer: every position field shifted by (dx, dy).
#include "edit_walk.h"
#include "records/figure_shift.h"

using workset_edit::Positions;

namespace {

struct Shift : FigureShift {
    // A survey's point values, in metres or millimetres.
    void Survey(DPT& p, double factor) const {
        // The offset is in millimetres and factor turns it into the unit the point is stored in:
        // at 0.001, a dx of 500 adds 0.5.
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
    // The block number goes in twice, to choose the records walked and to tell Positions which
    // block they belong to; the two must agree.
    Edit::Objects(1, [&](int kind, char* record) { Positions(kind, record, 1, shift); });
    return 1;
}

int CWorkList::MoveObjData2(double dx, double dy) {
    Shift shift{dx, dy};
    Edit::Objects(2, [&](int kind, char* record) { Positions(kind, record, 2, shift); });
    return 1;
}

int CWorkList::MoveList1(double dx, double dy) {
    // Single figures go first: if paging fails here, the elements have not been shifted. Otherwise
    // the result is MoveObjData1's constant 1.
    if (MoveSngData1(dx, dy) == kPagingFailed) return kPagingFailed;
    return MoveObjData1(dx, dy);
}

int CWorkList::MoveList2(double dx, double dy) {
    if (MoveSngData2(dx, dy) == kPagingFailed) return kPagingFailed;
    return MoveObjData2(dx, dy);
}
