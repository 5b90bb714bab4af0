// Junctions: the walls a committed wall meets end to end fitted to it, and
// the fit of one pair that the join and merge commands ask for. BundleObj
// works out the sides, writes the frames and renews the walls; the module
// takes the pair off the screen, tells the user of a refused pair, records
// the undo step of a join or merge and rebuilds the display list.
#include <cmath>
#include <cstring>
#include <vector>

#include "BundleObj/wall_junctions.h"
#include "geomkit/geometry.h"
#include "listcommon/figures.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/work_block.h"
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "wall/wall_junction_undo.h"
#include "wallset/wallset.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

using wall_command::Shared;

namespace {

bool Valid(long i) { return CWallList::data != nullptr && i >= 0 && i < CWallList::No; }

// The neighbours the last resolution changed, as they were before it.
struct Neighbour {
    long index;
    WALL before;
};
std::vector<Neighbour> g_neighbours;
// True while ResolveJunctions runs: its caller rebuilds the display list
// once after all the pairs, so a commit costs one rebuild however many
// walls it meets.
bool g_resolving = false;

PairFitMode ModeOf(int id) {
    if (id == CWallCommand::kJoin) return PairFitMode::Join;
    if (id == CWallCommand::kMerge) return PairFitMode::Merge;
    return PairFitMode::KeepAxes;
}

bool Apart(double a, double b) { return !(std::fabs(a - b) <= 1e-9); }
bool Apart(const LINE& a, const LINE& b) {
    return Apart(a.x1, b.x1) || Apart(a.y1, b.y1) || Apart(a.x2, b.x2) || Apart(a.y2, b.y2);
}
bool Apart(const CIRL& a, const CIRL& b) {
    return Apart(a.x, b.x) || Apart(a.y, b.y) || Apart(a.radius, b.radius) || Apart(a.start, b.start) ||
           Apart(a.end, b.end);
}

// True when the fit moved the wall: its guide, or a corner of either side
// (a wall whose axis already ended at the corner keeps its guide and still
// gets a mitred end, which an undo must take back).
bool Moved(const WALL& before, const WALL& now) {
    const DPT s0 = before.param.start, e0 = before.param.end, s1 = now.param.start, e1 = now.param.end;
    if (SamePoint(&s0, &s1) == 0 || SamePoint(&e0, &e1) == 0) return true;
    for (int s = 0; s < 2; ++s) {
        if (now.circle_count != 0) {
            const ARC_SIDE a = before.frame[s].arc, b = now.frame[s].arc;
            for (int k = 0; k < 2; ++k)
                if (Apart(a.faces[k], b.faces[k]) || Apart(a.caps[k], b.caps[k])) return true;
        } else {
            const STRAIGHT_SIDE a = before.frame[s].straight, b = now.frame[s].straight;
            for (int k = 0; k < 4; ++k)
                if (Apart(a.lines[k], b.lines[k])) return true;
        }
    }
    return false;
}

// The pair's outlines taken off the screen in the background's colour.
void ErasePair(long a, long b) {
    listcommon::FigureEraser eraser;
    for (const long w : {a, b}) {
        const WALL& wall = CWallList::data[w];
        eraser.Lines(wall.lines, wall.line_count, kElementFigures);
        eraser.Circles(wall.circles, wall.circle_count, kElementFigures);
    }
}

using PairFitter = int (*)(PairFitMode, long, long, DPT*, DPT*, WallFitChanges*);

// One pair joined: off the screen, fitted and renewed by BundleObj, the
// display list rebuilt (by the caller of a resolution). A refused pair beeps when the user picked it (join,
// merge); a committed wall whose end cannot be fitted to its neighbour's
// (two arcs running on along one circle) simply keeps its ends.
int JoinPair(CWallCommand& m, PairFitter fit, long a, long b) {
    ErasePair(a, b);
    WallFitChanges changes;
    const PairFitMode mode = ModeOf(Shared().wall_cmd);
    fit(mode, a, b, &Shared().click_pts[0], &Shared().click_pts[1], &changes);
    if (changes.refused_sides > 0 && mode != PairFitMode::KeepAxes) command_shared::RefuseBeep();
    if (!g_resolving) m.GetDataFromList();
    Shared().wall_step = CWallCommand::kPickWall;
    work_block::ClearPages();
    return 1;
}

// The kept copies (mark 2) and the walls as they are now (mark 1) of the
// pair members the fit moved, as one undo step. A pair that moved neither
// wall records no step: the user's next undo would seem to do nothing.
void RecordPairStep(long a, long b, const WALL& kept_a, const WALL& kept_b) {
    CUndoStep step;
    if (Moved(kept_a, CWallList::data[a])) {
        step.Add(CUndoStep::kReplaces, kObjWall, &kept_a);
        step.Add(CUndoStep::kMakes, kObjWall, &CWallList::data[a]);
    }
    if (Moved(kept_b, CWallList::data[b])) {
        step.Add(CUndoStep::kReplaces, kObjWall, &kept_b);
        step.Add(CUndoStep::kMakes, kObjWall, &CWallList::data[b]);
    }
    step.Commit();
}

}  // namespace

int CWallCommand::JoinWallPair(long a, long b) {
    if (CWallList::No < 1 || a == b || !Valid(a) || !Valid(b)) return 0;
    WALL kept_a, kept_b;
    std::memcpy(&kept_a, &CWallList::data[a], sizeof(WALL));
    std::memcpy(&kept_b, &CWallList::data[b], sizeof(WALL));

    const bool arc_a = CWallList::data[a].circle_count != 0, arc_b = CWallList::data[b].circle_count != 0;
    if (!arc_a && !arc_b)
        JoinPair(*this, FitStraightWalls, a, b);
    else if (arc_a && arc_b)
        JoinPair(*this, FitArcWalls, a, b);
    else
        JoinPair(*this, FitMixedWalls, a, b);

    const int id = CWorkList::data.mode;
    if (id == kJoin || id == kMerge) RecordPairStep(a, b, kept_a, kept_b);

    Shared().wall_step = CWallCommand::kPickWall;
    CZemInfo::ms.state = 0;
    std::memset(Shared().click_pts, 0, sizeof Shared().click_pts);
    work_block::ClearPages();
    return 1;
}

int CWallCommand::ResolveJunctions(long index) {
    g_neighbours.clear();
    if (!Valid(index)) return 0;
    g_resolving = true;
    for (const WallJunction& j : FindWallJunctions(index)) {
        bool known = false;
        for (const Neighbour& n : g_neighbours) known = known || n.index == j.wall;
        if (!known) g_neighbours.push_back(Neighbour{j.wall, CWallList::data[j.wall]});
        Shared().click_pts[0] = WallJunctionHint(index, j.point);
        Shared().click_pts[1] = WallJunctionHint(j.wall, j.point);
        JoinWallPair(index, j.wall);
    }
    g_resolving = false;
    return 1;
}

int AddJunctionNeighboursToUndo() {
    std::vector<Neighbour> neighbours;
    neighbours.swap(g_neighbours);
    CUndoStep step = CUndoStep::Continuing();
    for (const Neighbour& n : neighbours) {
        if (!Valid(n.index) || !Moved(n.before, CWallList::data[n.index])) continue;
        step.Add(CUndoStep::kReplaces, kObjWall, &n.before);
        step.Add(CUndoStep::kMakes, kObjWall, &CWallList::data[n.index]);
    }
    const int added = step.Empty() ? 0 : 1;
    step.Commit();
    return added;
}
