// The junction search over the wall list and the fit of a pair of walls
// over both sides, written back into the records and renewed.
#include "BundleObj/wall_junctions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "BundleObj/BundleObj.h"
#include "geomkit/geometry.h"
#include "pillarset/pillarset.h"
#include "wallset/wallset.h"

namespace {

// These indexes must match the layout pair_fit.cpp uses, since a STRAIGHT_SIDE goes there and back
// unchanged in form. The two faces come first; the start cap joins their first ends and the end
// cap their second ends, so both faces run the same way.
enum { kFaceA = 0, kFaceB = 1, kCapS = 2, kCapE = 3 };

enum class PairKind { Straight, Mixed, Arc };

// Indexes below zero or from CWallList::No on are refused. The test has to come before IsArc,
// which indexes the list without checking.
bool Valid(long i) { return i >= 0 && i < CWallList::No; }
bool IsArc(long i) { return CWallList::data[i].circle_count != 0; }

DPT P1(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT P2(const LINE& l) { return DPT{l.x2, l.y2}; }
DPT Mid(const DPT& a, const DPT& b) { return DPT{(a.x + b.x) / 2, (a.y + b.y) / 2}; }
DPT Mid(const LINE& l) { return Mid(P1(l), P2(l)); }
double Dist(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// GetVerticalLine writes the perpendicular from p into v, and its second end is taken as the foot
// on l.
DPT Foot(const DPT& p, const LINE& l) {
    LINE v{};
    GetVerticalLine(&p, &l, &v);
    return P2(v);
}

// The point of the circle on the ray from its centre through p; `fallback`
// for p at the centre, where the ray has no direction.
DPT Radial(const CIRL& c, const DPT& p, const DPT& fallback) {
    // The offset from the centre is scaled to the radius: with centre (0, 0), radius 5 and p at
    // (6, 8), d is 10 and the result is (3, 4).
    const double d = std::hypot(p.x - c.x, p.y - c.y);
    if (!(d > 1e-9)) return fallback;
    return DPT{c.x + (p.x - c.x) * c.radius / d, c.y + (p.y - c.y) * c.radius / d};
}

// The two ends of wall i: the middles of its body caps.
void EndsOf(long i, DPT* start, DPT* end) {
    const WALL& w = CWallList::data[i];
    if (w.circle_count != 0) {
        const LINE s = w.frame[0].arc.caps[0], e = w.frame[0].arc.caps[1];
        *start = Mid(s), *end = Mid(e);
    } else {
        const LINE s = w.frame[0].straight.lines[kCapS], e = w.frame[0].straight.lines[kCapE];
        *start = Mid(s), *end = Mid(e);
    }
}

// Keeps the changes' lists: every wall once, with its record as it was
// before the first change.
class Tracker {
public:
    explicit Tracker(WallFitChanges* changes) : changes_(changes) {}
    // Must run before the wall is altered, because the record is copied here. When one
    // WallFitChanges serves many fits, the search keeps the earliest copy and later calls for the
    // same wall add nothing. A null list turns the tracking off.
    void Wall(long i) {
        if (changes_ == nullptr) return;
        if (std::find(changes_->walls.begin(), changes_->walls.end(), i) != changes_->walls.end()) return;
        changes_->walls.push_back(i);
        changes_->walls_before.push_back(CWallList::data[i]);
    }
    void Pillar(long i) {
        if (changes_ == nullptr) return;
        if (std::find(changes_->pillars.begin(), changes_->pillars.end(), i) != changes_->pillars.end()) return;
        changes_->pillars.push_back(i);
    }
    void Sides(int fitted, int refused) {
        if (changes_ == nullptr) return;
        changes_->fitted_sides += fitted;
        changes_->refused_sides += refused;
    }

private:
    WallFitChanges* changes_;
};

// ---------------------------------------------------------------- one side

StraightPairWall StraightOf(long i, int s, const DPT& hint) {
    // Both sides of a wall get the same guide from the record, so the guide may only be renewed
    // after both have been fitted.
    const WALL& w = CWallList::data[i];
    StraightPairWall p{};
    p.side = w.frame[s].straight;
    p.guide_start = w.param.start;
    p.guide_end = w.param.end;
    p.hint = hint;
    return p;
}

ArcPairWall ArcOf(long i, int s, const DPT& hint) {
    ArcPairWall p{};
    p.side = CWallList::data[i].frame[s].arc;
    p.hint = hint;
    return p;
}

// The fit works on copies, and the records are written only on Fitted, so any other result leaves
// both walls' frames as they were. The hints are handed back in every case: a hint the fit has
// dropped onto the axis for side 0 is the one side 1 starts from.
PairFitResult FitSide(PairKind kind, PairFitMode mode, int s, long a, long b, DPT* hint_a, DPT* hint_b) {
    PairFitResult r = PairFitResult::Refused;
    if (kind == PairKind::Straight) {
        StraightPairWall wa = StraightOf(a, s, *hint_a), wb = StraightOf(b, s, *hint_b);
        r = FitStraightPair(mode, &wa, &wb);
        *hint_a = wa.hint, *hint_b = wb.hint;
        if (r == PairFitResult::Fitted) {
            CWallList::data[a].frame[s].straight = wa.side;
            CWallList::data[b].frame[s].straight = wb.side;
        }
    } else if (kind == PairKind::Arc) {
        ArcPairWall wa = ArcOf(a, s, *hint_a), wb = ArcOf(b, s, *hint_b);
        r = FitArcPair(mode, &wa, &wb);
        *hint_a = wa.hint, *hint_b = wb.hint;
        if (r == PairFitResult::Fitted) {
            CWallList::data[a].frame[s].arc = wa.side;
            CWallList::data[b].frame[s].arc = wb.side;
        }
    } else {
        // Each wall keeps its own hint whichever of the two comes first.
        const bool a_straight = !IsArc(a);
        // FitMixedPair takes the straight wall first. With a an arc and b straight, si is b and ri
        // is a, and the results go back to the records by si and ri, not by the caller's order.
        const long si = a_straight ? a : b, ri = a_straight ? b : a;
        DPT* sh = a_straight ? hint_a : hint_b;
        DPT* rh = a_straight ? hint_b : hint_a;
        StraightPairWall ws = StraightOf(si, s, *sh);
        ArcPairWall wr = ArcOf(ri, s, *rh);
        r = FitMixedPair(mode, &ws, &wr);
        *sh = ws.hint, *rh = wr.hint;
        if (r == PairFitResult::Fitted) {
            CWallList::data[si].frame[s].straight = ws.side;
            CWallList::data[ri].frame[s].arc = wr.side;
        }
    }
    return r;
}

// The guide follows the body's ends at the junction. It keeps its own
// distance from the body: a wall laid off its guide line (寄り) would
// otherwise jump by that distance when it is laid again from its guide.
void RenewGuide(long i) {
    // Reads side 0 only, after the fit has written it. With a guide along y = 100 and a body
    // centred on y = 0 whose end was cut back to x = 2900, the new guide end is (2900, 100): the
    // position along the wall comes from the body, the offset from the old guide.
    WALL& w = CWallList::data[i];
    const DPT old_start = w.param.start, old_end = w.param.end;
    DPT start, end;
    if (w.circle_count != 0) {
        const ARC_SIDE body = w.frame[0].arc;
        start = Mid(body.caps[0]), end = Mid(body.caps[1]);
        CIRL guide = body.faces[0];
        const DPT centre{guide.x, guide.y};
        // The guide arc shares the body's centre, and its radius is the mean distance of the old
        // guide ends from that centre. The body's end middles are then moved along their rays onto
        // that radius; if it is zero they are used as they are.
        guide.radius = (Dist(old_start, centre) + Dist(old_end, centre)) / 2;
        if (guide.radius > 0) start = Radial(guide, start, start), end = Radial(guide, end, end);
    } else {
        const STRAIGHT_SIDE body = w.frame[0].straight;
        start = Mid(P1(body.lines[kFaceA]), P1(body.lines[kFaceB]));
        end = Mid(P2(body.lines[kFaceA]), P2(body.lines[kFaceB]));
        // A guide whose ends coincide has no direction to drop a foot on, so the body's own end
        // middles become the guide.
        if (SamePoint(&old_start, &old_end) == 0) {
            LINE guide{};
            guide.x1 = old_start.x, guide.y1 = old_start.y, guide.x2 = old_end.x, guide.y2 = old_end.y;
            start = Foot(start, guide), end = Foot(end, guide);
        }
    }
    // The old guide stays whole if any coordinate is not finite; start and end are replaced
    // together or not at all.
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) || !std::isfinite(end.y)) return;
    w.param.start = start;
    w.param.end = end;
}

// ---------------------------------------------------------------- contact

// The figures of one side of an element as the contact tests see them.
struct SideFigures {
    std::vector<LINE> lines;
    std::vector<CIRL> arcs;
    LINE caps[2]{};
    bool has_caps = false;
};

// Returns a copy, so figures taken before a fit still show the old shape afterwards. The caps are
// stored twice on purpose: among the lines, where Touch tests them like any other edge, and in
// caps, where SameCaps looks for ends that coincide.
SideFigures WallSide(long i, int s) {
    SideFigures f;
    f.has_caps = true;
    if (IsArc(i)) {
        const ARC_SIDE side = CWallList::data[i].frame[s].arc;
        f.arcs = {side.faces[0], side.faces[1]};
        f.lines = {side.caps[0], side.caps[1]};
        f.caps[0] = side.caps[0], f.caps[1] = side.caps[1];
    } else {
        const STRAIGHT_SIDE side = CWallList::data[i].frame[s].straight;
        f.lines.assign(side.lines, side.lines + 4);
        f.caps[0] = side.lines[kCapS], f.caps[1] = side.lines[kCapE];
    }
    return f;
}

SideFigures PillarOutline(long p) {
    const PILLAR& pillar = CPillarList::data[p];
    const PILLAR_SIDE side = pillar.outline[0];
    SideFigures f;
    if (pillar.circle_count != 0)
        f.arcs = {side.circle};
    else
        f.lines.assign(side.lines, side.lines + 4);
    return f;
}

// One crossing of any edge or arc is enough. Elements that share no edge point, such as one lying
// wholly inside the other, do not count as touching.
bool Touch(const SideFigures& x, const SideFigures& y) {
    DPT out[6];
    for (const LINE& l : x.lines) {
        for (const LINE& m : y.lines)
            if (PtCrsLineLine(&l, &m, out) != 0) return true;
        for (const CIRL& c : y.arcs)
            if (PtCrsLineCircle(&l, &c, out) != 0) return true;
    }
    for (const CIRL& c : x.arcs) {
        for (const LINE& m : y.lines)
            if (PtCrsLineCircle(&m, &c, out) != 0) return true;
        for (const CIRL& d : y.arcs)
            if (PtCrsCircleCircle(&c, &d, out) != 0) return true;
    }
    return false;
}

// Compares both caps of q with the four caps of a and b. The caller only asks whether the count is
// zero.
int SameCaps(const SideFigures& q, const SideFigures& a, const SideFigures& b) {
    int n = 0;
    for (const LINE& end : q.caps)
        for (const SideFigures* o : {&a, &b})
            for (const LINE& cap : o->caps) n += SameLine(&end, &cap) != 0 ? 1 : 0;
    return n;
}

// Merge cuts parts of the pair away: the walls joined to those parts end
// to end, the walls and the pillars that touched them, are renewed.
void RenewLostContacts(int compared, long a, long b, const SideFigures& old_a, const SideFigures& old_b,
                       CBundleObject* bundle, Tracker* tracker) {
    // Needs the pair already renewed, since the new figures are read from the records here. A
    // contact is lost only when the element met the old a or b and meets neither new one: a wall
    // that no longer touches a but still touches b is left alone.
    const SideFigures new_a = WallSide(a, compared), new_b = WallSide(b, compared);
    for (long q = 0; q < CWallList::No; ++q) {
        if (q == a || q == b) continue;
        const SideFigures f = WallSide(q, compared);
        if (SameCaps(f, old_a, old_b) != 0 && SameCaps(f, new_a, new_b) == 0) {
            tracker->Wall(q);
            bundle->RenewWall(q);
        }
    }
    for (long q = 0; q < CWallList::No; ++q) {
        if (q == a || q == b) continue;
        // The figures are read again because the first pass may have renewed this wall. The
        // tracker is called before each renewal so that it copies the earlier record.
        const SideFigures f = WallSide(q, compared);
        if ((Touch(old_a, f) || Touch(old_b, f)) && !Touch(new_a, f) && !Touch(new_b, f)) {
            tracker->Wall(q);
            bundle->RenewWall(q);
        }
    }
    for (long p = 0; p < CPillarList::No; ++p) {
        const SideFigures f = PillarOutline(p);
        if ((Touch(old_a, f) || Touch(old_b, f)) && !Touch(new_a, f) && !Touch(new_b, f)) {
            tracker->Pillar(p);
            bundle->RenewPillar(p);
        }
    }
}

// A wall of the wrong shape makes FitPair return 0 before anything is recorded or changed.
bool KindIs(PairKind kind, long a, long b) {
    const bool arc_a = IsArc(a), arc_b = IsArc(b);
    switch (kind) {
    case PairKind::Straight:
        return !arc_a && !arc_b;
    case PairKind::Mixed:
        return arc_a != arc_b;
    case PairKind::Arc:
        return arc_a && arc_b;
    }
    return false;
}

// The result 1 means the pair was accepted and both walls renewed, not that a side was fitted; the
// outcome per side is in the counts of changes. The order matters: the records and old figures are
// saved first, then the sides are fitted, then guides, walls and lost contacts are renewed.
int FitPair(PairKind kind, PairFitMode mode, long a, long b, DPT* hint_a, DPT* hint_b, WallFitChanges* changes) {
    if (!Valid(a) || !Valid(b) || a == b || hint_a == nullptr || hint_b == nullptr) return 0;
    if (!KindIs(kind, a, b)) return 0;
    Tracker tracker(changes);
    tracker.Wall(a);
    tracker.Wall(b);
    // The finish side is the one compared when a straight wall meets an arc.
    const int compared = kind == PairKind::Mixed ? 1 : 0;
    const SideFigures old_a = WallSide(a, compared), old_b = WallSide(b, compared);

    int fitted = 0, refused = 0;
    for (int s = 0; s < 2; ++s) {
        const PairFitResult r = FitSide(kind, mode, s, a, b, hint_a, hint_b);
        if (r == PairFitResult::Fitted) {
            ++fitted;
            continue;
        }
        // NoCornerFaces goes into neither count. A straight pair fitted on side 0 and without
        // corner faces on side 1 reports one fitted and none refused; a mixed pair refused on both
        // sides reports two refused.
        if (r == PairFitResult::Refused) ++refused;
        // Two straight walls whose bodies cannot meet leave their finish too.
        if (kind == PairKind::Straight) break;
    }
    tracker.Sides(fitted, refused);

    RenewGuide(a);
    RenewGuide(b);
    CBundleObject bundle;
    bundle.RenewWall(a);
    bundle.RenewWall(b);
    if (mode == PairFitMode::Merge) RenewLostContacts(compared, a, b, old_a, old_b, &bundle, &tracker);
    return 1;
}

// The junctions of w with wall j, start first.
void AddJunctions(const DPT& s, const DPT& e, long j, std::vector<WallJunction>* found) {
    // The junction stores w's end, not j's. Two walls that meet at both ends give two entries, one
    // for each end of w.
    DPT sj, ej;
    EndsOf(j, &sj, &ej);
    if (SamePoint(&s, &sj) != 0 || SamePoint(&s, &ej) != 0) found->push_back(WallJunction{s, j});
    if (SamePoint(&e, &sj) != 0 || SamePoint(&e, &ej) != 0) found->push_back(WallJunction{e, j});
}

void FitJunctions(long w, const std::vector<WallJunction>& junctions, WallFitChanges* changes) {
    // The list was made before the first fit, but the hints are worked out anew for each junction,
    // from the records as the previous fits left them.
    for (const WallJunction& j : junctions) {
        DPT hint_w = WallJunctionHint(w, j.point);
        DPT hint_j = WallJunctionHint(j.wall, j.point);
        FitWallPair(PairFitMode::KeepAxes, w, j.wall, &hint_w, &hint_j, changes);
    }
}

// The walls' ends by cells of 1 x 1: the walls whose ends lie in a cell.
class EndIndex {
public:
    static constexpr double kCell = 1.0;
    EndIndex() {
        for (long j = 0; j < CWallList::No; ++j) {
            DPT s, e;
            EndsOf(j, &s, &e);
            Put(s, j);
            Put(e, j);
        }
    }
    // The walls with an end in the cells round p (within at least one
    // cell of it), in index order, each once.
    void Near(const DPT& p, std::vector<long>* out) const {
        // Neighbouring cells are needed because close ends can fall on either side of a border: x
        // = 0.98 lies in cell 0 and x = 1.02 in cell 1. The cells' lists are appended as they are,
        // so the caller sorts and removes repeats.
        int64_t cx, cy;
        if (!CellOf(p, &cx, &cy)) return;
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy) {
                const auto it = cells_.find(Key(cx + dx, cy + dy));
                if (it != cells_.end()) out->insert(out->end(), it->second.begin(), it->second.end());
            }
    }

private:
    static bool CellOf(const DPT& p, int64_t* cx, int64_t* cy) {
        // Ends beyond any drawing, or not numbers, meet nothing.
        if (!(std::fabs(p.x) < 1e12) || !(std::fabs(p.y) < 1e12)) return false;
        *cx = static_cast<int64_t>(std::floor(p.x / kCell));
        *cy = static_cast<int64_t>(std::floor(p.y / kCell));
        return true;
    }
    // Different cells may share a key, as the product wraps. That only brings in extra candidates,
    // which AddJunctions drops by comparing the real ends.
    static uint64_t Key(int64_t cx, int64_t cy) {
        return (static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull) ^ static_cast<uint64_t>(cy);
    }
    void Put(const DPT& p, long j) {
        int64_t cx, cy;
        if (CellOf(p, &cx, &cy)) cells_[Key(cx, cy)].push_back(j);
    }
    std::unordered_map<uint64_t, std::vector<long>> cells_;
};

}  // namespace

// Scans the whole list, so junctions come in order of wall index, with the start before the end
// for the same wall.
std::vector<WallJunction> FindWallJunctions(long w) {
    std::vector<WallJunction> found;
    if (!Valid(w)) return found;
    DPT s, e;
    EndsOf(w, &s, &e);
    for (long j = 0; j < CWallList::No; ++j)
        if (j != w) AddJunctions(s, e, j, &found);
    return found;
}

// The hint lies between the junction and the wall's middle, so a fit with two possible crossings
// leans to the one at this junction. For a face from (0, 0) to (4000, 0) and an end at (4000, 50),
// the foot is (4000, 0), the middle (2000, 0) and the hint (3000, 0).
DPT WallJunctionHint(long w, const DPT& end) {
    if (!Valid(w)) return end;
    const WALL& wall = CWallList::data[w];
    if (wall.circle_count != 0) {
        const CIRL c = wall.frame[0].arc.faces[0];
        DPT middle{};
        GetCircleMpt(&c, &middle);
        const DPT q = Radial(c, end, middle);
        // The middle of the chord lies inside the circle, so it is pushed out to the arc. If q is
        // opposite the arc's middle, the chord passes through the centre and the arc's middle is
        // used.
        return Radial(c, Mid(q, middle), middle);
    }
    const LINE face = wall.frame[0].straight.lines[kFaceA];
    return Mid(Foot(end, face), Mid(face));
}

int FitStraightWalls(PairFitMode mode, long a, long b, DPT* hint_a, DPT* hint_b, WallFitChanges* changes) {
    return FitPair(PairKind::Straight, mode, a, b, hint_a, hint_b, changes);
}

int FitMixedWalls(PairFitMode mode, long a, long b, DPT* hint_a, DPT* hint_b, WallFitChanges* changes) {
    return FitPair(PairKind::Mixed, mode, a, b, hint_a, hint_b, changes);
}

int FitArcWalls(PairFitMode mode, long a, long b, DPT* hint_a, DPT* hint_b, WallFitChanges* changes) {
    return FitPair(PairKind::Arc, mode, a, b, hint_a, hint_b, changes);
}

int FitWallPair(PairFitMode mode, long a, long b, DPT* hint_a, DPT* hint_b, WallFitChanges* changes) {
    if (!Valid(a) || !Valid(b) || a == b) return 0;
    const bool arc_a = IsArc(a), arc_b = IsArc(b);
    const PairKind kind = !arc_a && !arc_b ? PairKind::Straight : arc_a && arc_b ? PairKind::Arc : PairKind::Mixed;
    return FitPair(kind, mode, a, b, hint_a, hint_b, changes);
}

int UniteWallJunctions(long w, WallFitChanges* changes) {
    if (!Valid(w)) return 0;
    FitJunctions(w, FindWallJunctions(w), changes);
    return 1;
}

int UniteWalls(const std::vector<long>& walls, WallFitChanges* changes) {
    if (walls.empty()) return 1;
    const EndIndex index;
    std::vector<long> near;
    std::vector<WallJunction> found;
    // Two listed walls that share an end are visited from both sides, once as w and once as j, as
    // long as their ends still coincide. Indexes that are not valid are skipped without changing
    // the result.
    for (const long w : walls) {
        if (!Valid(w)) continue;
        DPT s, e;
        // The ends are read from the record at each turn, since fits for earlier walls may have
        // moved them. The index only proposes candidates; AddJunctions decides on the current
        // ends.
        EndsOf(w, &s, &e);
        near.clear();
        index.Near(s, &near);
        index.Near(e, &near);
        // A wall with both ends near w comes up more than once. Sorting and removing repeats gives
        // the same order as FindWallJunctions and keeps a junction from being fitted twice in this
        // turn.
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
        found.clear();
        for (const long j : near)
            if (j != w && Valid(j)) AddJunctions(s, e, j, &found);
        FitJunctions(w, found, changes);
    }
    return 1;
}

int UniteEveryWall(WallFitChanges* changes) {
    // A count of zero or less gives an empty list, which UniteWalls answers with 1.
    std::vector<long> all(CWallList::No > 0 ? CWallList::No : 0);
    for (size_t w = 0; w < all.size(); ++w) all[w] = static_cast<long>(w);
    return UniteWalls(all, changes);
}
