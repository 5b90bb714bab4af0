// What the drawing command modules share: the drawing window they paint
// on, whether their feedback is still on the screen, the refusal beep, the
// colour a figure is shown in, the conversions between window points and
// base points of a coordinate group, the snapped click point, the record
// payload's numbers, and the navigation guide's signs under the cursor.
#pragma once

#include <cmath>
#include <cstring>
#include <functional>

#include "command_module.h"
#include "draw/draw.h"
#include "drawset/drawdata.h"
#include "platform/ui.h"
#include "records/figures.h"
#include "zeminfo/zeminfo.h"

namespace command_shared {

inline HWND DrawingWindow() { return CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.window : 0; }

// 1 when the screen was repainted since the feedback was drawn: there is
// nothing to take off.
inline bool ScreenFresh() { return CZemInfo::f_dsp.repainted == 1; }

inline void RefuseBeep() { MessageBeep(static_cast<UINT>(-1)); }

// A committed figure in the background's colour is drawn in the contrast
// colour, so it stays visible.
template <typename R>
R InCommittedColour(R figure) {
    if (static_cast<COLORREF>(figure.header.colour) == CDraw::BkColor) {
        figure.header.colour = static_cast<int32_t>(CDraw::AgColor);
    }
    return figure;
}

// How a module draws a figure of its feedback: inverted (a second time
// takes it off), in the background's colour (taken off a repainted
// screen), or as committed.
enum DrawHow { kInvert, kBackground, kCommitted };

// The figure in the colour `how` draws it with.
template <typename R>
R InColourFor(R figure, int how) {
    if (how == kBackground) figure.header.colour = static_cast<int32_t>(CDraw::BkColor);
    if (how == kCommitted) return InCommittedColour(figure);
    return figure;
}

// The command ended: no current mode, the points taken forgotten (the
// third point, which the router keeps, only with `all_points`), and the
// screen counted as repainted, so that nothing is taken off it.
void EndCommand(bool all_points);

// The four items a command's right-button menu ends with, from `pen_item`
// on: the pen palette (310) and the layer setting (307) started through
// `start` (refused with a beep while `busy`), then the touch layer and the
// touch attribute switches. 1 for one of them, else 0.
int CommonPopupItem(unsigned id, unsigned pen_item, bool busy, const std::function<void(int id)>& start);

// The drawing table's record of coordinate group `group`; null without a
// table or such a group.
const GROUP_REC* GroupRecord(int group);
// The group's angle; 0 without a record.
double GroupAngle(int group);

// ---- Points ----

// The base point of window point (x, y) in coordinate group `group`;
// `unturned` leaves the group's angle out.
DPT ToBase(double x, double y, int group, bool unturned = false);
// The window point of base point `base` in coordinate group `group`;
// `unturned` leaves the group's angle out, as ToBase does.
DPT ToWindow(const DPT& base, int group, bool unturned = false);
// A line, circle or ellipse record in base millimetres shown in window
// pixels, in its own group, and back.
LINE ToWindow(const LINE& base);
CIRL ToWindow(const CIRL& base);
DAEN ToWindow(const DAEN& base);
LINE ToBase(const LINE& shown);
CIRL ToBase(const CIRL& shown);
DAEN ToBase(const DAEN& shown);
// The point a click at (x, y) takes: the snap point there, else (x, y)
// itself, in base coordinates of the current pen's group.
DPT ClickPoint(CWorkList& module, int x, int y);

DPT StartOf(const LINE& l);
DPT EndOf(const LINE& l);
void SetStart(LINE* l, const DPT& p);
void SetEnd(LINE* l, const DPT& p);
DPT Along(const DPT& from, double length, double angle);

// The k-th double of a record's payload.
double PayloadValue(const DDE_BUF& record, int k = 0);

// ---- The navigation guide under the cursor ----

// Names and marks (on the inverting `dc`) the point the navigation finds
// under (x, y): true. Else the guide's message is taken away unless a point
// is taken already, the found point is forgotten and its square taken off:
// false.
bool SeekSign(CDC* dc, int x, int y, bool point_taken);
// One move's guide: the signs on the screen taken off (the guide knows
// which: a repaint forgets them), the point under (x, y) sought, and with
// `cross` a cross drawn at (x, y). True when a point was found.
bool NavigationSigns(int x, int y, bool cross, bool point_taken);
// The guide's signs on the screen taken off, whichever module drew them;
// the found point forgotten. `cross` no longer decides: a cross shown is
// always taken off.
void TakeSignsOff(bool cross = true);

}  // namespace command_shared

// The guide of the double line family of commands after a mouse move: the
// signs of the last move taken off, the point a click at (x, y) would snap
// to named and marked (the work buffer's figures out of the search), a
// cross at the cursor. The signs leave the screen again by what the guide
// knows is shown.
void NavigationStep(int x, int y);
// The guide's signs taken off, as command_shared::TakeSignsOff.
void RemoveNavigationSigns();
