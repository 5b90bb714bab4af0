// The crossings of a family of parallel swept lines with the frame's closed
// loops, for the area patterns' sweeps. Built once per sweep from the frame's
// statics (CFrameLine::b_line, b_cirl, Pt), it buckets the boundary's lines
// and circles by their span across the sweep, so that each swept line meets
// only the figures that reach it, and keeps its crossing list for the whole
// sweep, so that a swept line allocates nothing.
//
// A crossing counts by a half-open rule: a line counts when one end lies on
// one side of the swept line and the other on the other side; a circle or
// arc where the swept line passes through it. The crossings, sorted along
// the swept line from its first end (which lies outside the region), pair
// up by parity: the pieces from the first to the second, the third to the
// fourth, ... lie inside.
//
// Where that answer could differ from the frame's own tests (a vertex or an
// arc's end on the swept line or within kDegenerate of it, a line along it,
// a circle it only touches, two crossings within kCloseCrossings of each
// other, a crossing at an end of the swept line, an odd count), Cross
// answers -1 and the caller clips that line with the frame's midpoint test,
// so those lines keep the answers they always had.
#pragma once

#include <cstdint>
#include <vector>

#include "records/figures.h"

namespace hatch {

class SweepClipper {
public:
    static constexpr double kDegenerate = 1e-6;
    static constexpr double kCloseCrossings = 0.002;

    // For swept lines along the unit direction (ux, uy).
    SweepClipper(double ux, double uy);

    // The crossings of the segment a-b (along the sweep direction) with the
    // closed loops, sorted from a, readable through At until the next call;
    // -1 when the line is degenerate as above.
    int Cross(const DPT& a, const DPT& b);
    const DPT& At(int i) const { return hits_[static_cast<size_t>(i)].at; }

private:
    struct Edge {
        DPT p1, p2;
        double s1, s2;  // the ends' offsets across the sweep
    };
    struct Arc {
        DPT centre;
        double radius, s;  // s: the centre's offset across the sweep
        bool full;
        double start, end;  // the arc's span, for arcs
        double s_start, s_end;  // the offsets of its end points
    };
    struct Hit {
        double t;  // distance along the swept line from its first end
        DPT at;
    };

    bool AddEdge(const Edge& e, double c, const DPT& a);
    bool AddArc(const Arc& arc, double c, const DPT& a);

    double ux_, uy_, nx_, ny_;
    std::vector<Edge> edges_;
    std::vector<Arc> arcs_;
    // Figures by bucket across the sweep: figure k of bucket b is
    // members_[first_[b] + k], b from 0 to buckets_ - 1; a figure index
    // below edges_.size() is a line, else a circle.
    int buckets_ = 0;
    double s0_ = 0, width_ = 1;
    std::vector<int32_t> first_;
    std::vector<int32_t> members_;
    std::vector<Hit> hits_;
};

}  // namespace hatch
