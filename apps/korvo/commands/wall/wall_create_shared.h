// What the straight-wall units share: the outline lines of the work
// buffer, the guide's axes, the bar's horizontal/vertical straightening and
// the commit's undo step.
#pragma once


#include "draw/draw.h"
#include "wall/wall_command.h"

namespace wall_create {

// Below this a guide has no direction the joins could use.
constexpr double kShortestGuide = 0.08;

LINE& BufferLine(int k);
DPT P1(const LINE& l);
DPT P2(const LINE& l);
DPT Plus(const DPT& a, const DPT& v, double k);
void SetEnds(LINE& l, const DPT& a, const DPT& b);

// The guide P-Q's direction and its left and right normals.
struct GuideAxes {
    GuideAxes(const DPT& p, const DPT& q);
    DPT d, left, right;
};

// Lines from..from+3 with the wall pen, from+4..from+7 with the finish pen.
void SetOutlineHeaders(int from);
// The caps of one side (lines from+2, from+3) rebuilt from its faces.
void Caps(int from);
// Buffer lines from..from+n-1 shown inverted, as bands of
// CWallCommand::Feedback().
void ShowBufferLines(int from, int n);
bool ShortGuide(const DPT& p, const DPT& q);
// X straightened against P while the bar's horizontal/vertical box is on.
void Straighten(DPT* x, const DPT& p);
void ShowBar(int on);
bool Centred(const B_WALL& param);
// Every number of the parameters finite: a record with another one is not
// taken, so that none reaches a wall.
bool FiniteParams(const B_WALL& param);
// The wall a commit just made (`made`, the newest) fitted to the walls it
// meets, the display list rebuilt, the wall recorded as the commit's undo
// step (added to the pick's step for 608 and 609, a step of its own
// otherwise), and the command back at step 2 with no point held, the
// buffer and the element counts cleared.
void SettleNewWall(CWallCommand& cmd, long made);
// The current wall ended at `end` as by a click there.
int FinishWallAt(CWallCommand& cmd, const DPT& end);

}  // namespace wall_create
