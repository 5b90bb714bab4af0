// A frame entered by points (CFrameLine, framelines.h): each click a vertex,
// the loop closing when a click comes within the pick aperture of its first
// vertex, and the last edge taken back: the frame of the bar layout.
//
// The open loop is open while CZemInfo::ms.state is 1. `band` is the edge
// being entered, from the last vertex to the cursor, in base coordinates
// of its group; the caller shows it and keeps it between events.
#pragma once

#include "records/figures.h"
#include "workset/workset.h"

enum class FrameVertex { kRefused, kLoopStarted, kEdgeAdded, kLoopClosed };

// The vertex of a click at window point `at`: the snap point there, else
// the click itself, in the group of the snapped figure, else
// `fallback_group` (a loop's first vertex takes the group of the frame's
// last figure when there is one). An edge added is drawn selected on the
// drawing window. Refused, nothing changed, when the frame's tables have no
// room for it.
FrameVertex AddFrameVertex(CWorkList& work, POINT at, int fallback_group, LINE* band);

// The open loop's last edge taken back (drawn off the window) and the band
// restarted at its start; without an edge, the open loop is given up (the
// next click starts a new one). False when no loop is open.
bool TakeBackFrameVertex(LINE* band);

// Every figure of the frame drawn on the drawing window as selected (mode
// 1) or as it is (mode 2).
void DrawFrameSelected(int mode);
