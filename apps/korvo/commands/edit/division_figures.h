// What the division commands (N-division join, parallel N-division, line
// N-division and point on line) share: the geometry of their new lines and
// circles, the commit of a series of new figures as one undo step, and the
// hooks through which the modules reach their dialogs and menus.
//
// The geometry works in the base millimetres of one coordinate group and
// fills in only the coordinates (with the length and direction of lines);
// the caller gives the figures their headers.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "drawset/drawdata.h"
#include "records/dde_buf.h"
#include "records/figures.h"

// The dialogs and menus reach a division module through these hooks, so
// the module runs without them; each default does nothing, and without a
// popup hook a right click resets the command.
struct DivisionHooks {
    std::function<void(int id)> show_dialog;  // made if needed, shown for command `id`
    std::function<void()> hide_dialog;
    // The module's right-button menu at the window point; 0 when it could
    // not be shown.
    std::function<int(int x, int y)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};

namespace division_figures {

// The lines joining the division points of equal rank of p1-p2 and p3-p4,
// each segment cut into n equal parts: n-1 lines, the q-th from
// p1 + q(p2 - p1)/n to p3 + q(p4 - p3)/n. None for n below 2.
std::vector<LINE> JoinLines(const DPT& p1, const DPT& p2, const DPT& p3, const DPT& p4, int32_t n);

// The n-1 lines dividing the space between `first` and `second` (one
// group) into n equal steps: `first` moved i times by one n-th of the
// perpendicular from its start to `second`'s carrying line. None for n
// below 2, a `second` of no length, or a `first` whose start lies on
// `second`'s carrying line (nothing to divide).
std::vector<LINE> ParallelLines(const LINE& first, const LINE& second, int32_t n);

// The n-1 circles (arcs) about `first`'s centre with `first`'s angles whose
// radii step evenly from the smaller radius to the larger. None for n below
// 2 or equal radii.
std::vector<CIRL> ConcentricCircles(const CIRL& first, const CIRL& second, int32_t n);

// At each of the n-1 points dividing `segment` into n equal parts, a line
// of `length` at `angle` (radians, counter-clockwise), with its length and
// angle fields set to those. None for n below 2.
std::vector<LINE> DivisionLines(const LINE& segment, int32_t n, double length, double angle);

// The point |distance| from `base` (one end of `segment`) along the segment
// towards its other end, and from it a line of `length` at `slope` degrees
// counted clockwise.
LINE LineFromPointOn(const LINE& segment, const DPT& base, double distance, double length, double slope);

// A reference segment from a to b with its length, and as its angle field
// the slope of its carrying line in (-pi/2, pi/2] (a vertical one pi/2).
LINE ReferenceSegment(const DPT& a, const DPT& b);

// New figures added to the drawing, in base millimetres of their own
// groups and with their headers, each with a new id, the first opening one
// undo step and the others added to it; each drawn on the drawing window as
// committed. Stops at the first figure the store refuses. The number added.
class CDivisionCommit : public CDrawData {
public:
    int Lines(const std::vector<LINE>& lines);
    int Circles(const std::vector<CIRL>& circles);
};

// The division count a record of the count dialog carries (codes 901 and
// 902): above 0, else 0 (a short record, another code, a count the dialog
// never sends).
int32_t RecordCount(const DDE_BUF& record);

// A line drawn on the drawing window in `colour`, as it stands, plainly.
void DrawLineIn(const LINE& base, uint32_t colour, CDC* dc = nullptr);

}  // namespace division_figures
