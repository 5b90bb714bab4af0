/*
 * Walks the figures of the selection together with their copies and looks for a characteristic
 * point of a copy near the click. The same walk notes one pair of matching points, the anchor.
 * PointOnSelection then undoes the copy's turn and scales about that anchor to find where the
 * point lies on the selection.
 */
#include "shared/copy_pick.h"

#include <cmath>

#include "geomkit/geometry.h"
#include "shared/command_shared.h"
#include "shared/placement_drag.h"

using namespace command_shared;

namespace copy_pick {

namespace {

// The walk over block 2 and its twins, reached from outside a module.
struct Twins : CDrawData {
    using CWorkList::TwinVisitor;
    using CWorkList::VisitTwins;
};

// Visitor that gets each figure `a` with its copy `b`. The anchor and the picked point may come
// from different figures, because one turn and one pair of scales are undone for the whole copy.
struct Pick : Twins::TwinVisitor {
    BoxOrder order = BoxOrder::kCentreFirst;
    int group = 0;
    POINT at{};
    bool found = false;
    DPT picked{};
    bool have_anchor = false;
    DPT one{};  // the anchor of the first figure in block 1 ...
    DPT two{};  // ... and of its copy in block 2

    void Anchor(const DPT& a, const DPT& b) {
        if (have_anchor) return;
        have_anchor = true;
        one = a;
        two = b;
    }
    void Candidate(const DPT& p) {
        // The first hit wins, so both the order of the figures and the order of the calls within a
        // figure decide between points close together.
        if (found) return;
        const DPT w = ToWindow(p, group);
        const double r = CDisplayList::R_CROSS;
        // The aperture is a square in window pixels, its edge included, so its size on the screen
        // does not change with the zoom.
        if (std::fabs(w.x - at.x) <= r && std::fabs(w.y - at.y) <= r) {
            found = true;
            picked = p;
        }
    }
    // The centre, edge midpoints and corners of a box about (x, y) with half
    // sides w and h, turned by `tilt`, in the order asked for.
    void Box(double x, double y, double w, double h, double tilt) {
        const DPT c{x, y};
        if (order == BoxOrder::kTopRowFirst) {
            for (int row = 1; row >= -1; --row) {
                for (int col = -1; col <= 1; ++col) {
                    const DPT p{x + col * w, y + row * h};
                    Candidate(PtRotate(tilt, &c, &p));
                }
            }
            return;
        }
        Candidate(c);
        // Multiples of the half sides: with w = 10 and h = 4, {-1, 1} is the corner 10 to the left
        // and 4 up, before the tilt.
        const double steps[8][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (const auto& s : steps) {
            const DPT p{x + s[0] * w, y + s[1] * h};
            Candidate(PtRotate(tilt, &c, &p));
        }
    }
    // Gives neither an anchor nor a candidate, so a copy with nothing but these makes
    // PointOnSelection return false.
    void operator()(const PTDT&, PTDT&) override {}
    void operator()(const LINE& a, LINE& b) override {
        Anchor(StartOf(a), StartOf(b));
        Candidate(StartOf(b));
        Candidate(DPT{(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2});
        Candidate(EndOf(b));
    }
    void operator()(const CIRL& a, CIRL& b) override {
        Anchor(DPT{a.x, a.y}, DPT{b.x, b.y});
        Box(b.x, b.y, b.radius, b.radius, 0.0);
    }
    void operator()(const DAEN& a, DAEN& b) override {
        Anchor(DPT{a.x, a.y}, DPT{b.x, b.y});
        Box(b.x, b.y, b.axis_x / 2, b.axis_y / 2, b.tilt);
    }
    void operator()(const S_WORD& a, S_WORD& b) override {
        Anchor(a.c1, b.c1);
        for (const DPT& c : {b.c1, b.c2, b.c3, b.c4}) Candidate(c);
    }
};

}  // namespace

bool PointOnSelection(CDrawData& module, POINT at, BoxOrder order, double angle, double sx, double sy,
                      DPT* out) {
    Pick pick;
    pick.order = order;
    pick.group = module.GetSelectedGroup();
    pick.at = at;
    Twins().VisitTwins(pick);
    // Without an anchor there is no pair of points to measure from.
    if (!pick.have_anchor) return false;
    DPT p = pick.picked;
    if (!pick.found) {
        const DPT window = placement_drag::SnappedClick(module, at.x, at.y);
        p = ToBase(window.x, window.y, pick.group, false);
    }
    // The turn is undone before the scales, which apply along the selection's own axes. With no
    // turn, scales of 2, anchors (5, 5) and (100, 100), the point (120, 100) lies 20 from its
    // anchor and becomes (15, 5). `sx` and `sy` must not be zero.
    const DPT back = PtRotate(-angle, &pick.two, &p);
    *out = DPT{pick.one.x + (back.x - pick.two.x) / sx, pick.one.y + (back.y - pick.two.y) / sy};
    return true;
}

}  // namespace copy_pick
