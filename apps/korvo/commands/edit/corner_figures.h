// What the corner commands (chamfer and fillet, join and unite) share:
// which figures they may take, the walk for the figure under the cursor,
// the marks of hovered and picked figures, the line geometry they build
// on, and the commit that replaces picked figures by their results as one
// undo step.
//
// Figures are kept in base millimetres of their own coordinate group and
// converted to window pixels only to be hit or drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/command_shared.h"

namespace corner_figures {

// A plain figure of the single-figure store on an editable layer: the only
// kind these commands change.
bool PlainEditable(const H_FIG& header);

using command_shared::ToBase;
using command_shared::ToWindow;
// A base point of group `group` in window pixels, and back.
DPT PointToWindow(const DPT& base, int group);
DPT PointToBase(const DPT& window, int group);

// The length and direction fields after the ends changed.
void Renew(LINE* line);
double Distance(const DPT& a, const DPT& b);
// The crossing of the carrying lines of a and b, also outside the
// segments; false for parallel lines (and lines of no length).
bool CarryingCrossing(const LINE& a, const LINE& b, DPT* out);
// Both lines lie on one straight line (within 0.1 of each other's carrying
// line, in the unit of the records).
bool OnOneStraightLine(const LINE& a, const LINE& b);
// The crossings of the carrying line of `line` with the full circle of
// `circle`: 0, 1 (touching) or 2.
int LineCircleCandidates(const LINE& line, const CIRL& circle, DPT out[2]);
// The crossings of the two full circles: 0, 1 (touching) or 2; 0 for
// concentric circles.
int CircleCircleCandidates(const CIRL& a, const CIRL& b, DPT out[2]);
// Distance of `p` from the segment, and from the arc (a full circle when
// its angles are equal).
double DistanceToSegment(const DPT& p, const LINE& line);
double DistanceToArc(const DPT& p, const CIRL& arc);
// An angle in [0, 2π).
double NormalAngle(double a);

// The figures under the cursor and their marks, for a module of the
// corner commands (made on the stack for one call).
class CCornerPicks : public CDrawData {
public:
    // The first displayed line (circle) in list order that is plain and
    // editable, hit at the cursor and none of `skip` (by id); in base
    // millimetres. False when none.
    bool HoverLine(POINT at, const std::vector<int32_t>& skip, LINE* base);
    bool HoverCircle(POINT at, const std::vector<int32_t>& skip, CIRL* base);
    // Every displayed line hit at the cursor, in list order, up to `most`
    // (window pixels).
    int LinesAt(POINT at, int most, LINE* shown);

    // The replacement of `old_lines` and `old_circles` (as the drawing
    // holds them, by id) by `new_lines` and `new_circles` as one undo
    // step: the old ones taken out and recorded, the new ones added with
    // new ids and recorded. The old figures are wiped off the window and
    // the new ones drawn. The work buffer is emptied afterwards. False when
    // nothing was added.
    bool Replace(const std::vector<LINE>& old_lines, const std::vector<CIRL>& old_circles,
                 const std::vector<LINE>& new_lines, const std::vector<CIRL>& new_circles);
};

// Marks on the drawing window: `mode` 1 shows, 2 removes.
void MarkLine(int mode, const LINE& base);
void MarkCircle(int mode, const CIRL& base);
void SelectLine(int mode, const LINE& base, CDC* dc = nullptr);
void SelectCircle(int mode, const CIRL& base, CDC* dc = nullptr);
// The figure drawn in the background's colour (taken off the window), or
// as committed.
void WipeLine(const LINE& base);
void WipeCircle(const CIRL& base);

// A corner command's mouse event: a move `hover`, a left click `pick`, a
// right click the menu `popup` at (x, y), or `reset` without one or when it
// cannot be shown. 1, or 0 for any other message.
int RouteMouse(int message, int x, int y, const std::function<void()>& hover, const std::function<void()>& pick,
               const std::function<int(int x, int y)>& popup, const std::function<void()>& reset);

// The guide of a move over no figure: the message of the point under the
// cursor, or none.
void HoverGuide(int x, int y);

}  // namespace corner_figures
