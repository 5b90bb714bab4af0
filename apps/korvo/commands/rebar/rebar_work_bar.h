// The bar the reinforcing-bar module builds between events: the bar
// record's head and its items twice, block 1 as laid and block 2 as the
// next preview or commit shows it (its hooks turned to the cursor). Lives
// only in memory; a commit appends block 2 (or replaces a stored bar by
// it) as one undo step.
#pragma once

#include <vector>

#include "records/civil.h"
#include "shared/feedback.h"

struct RebarWorkBar {
    bool held = false;
    RCBONE_HEAD head{};
    std::vector<LINE> frame_lines;
    std::vector<CIRL> frame_circles;
    std::vector<RCB_ITEM> block1;
    std::vector<RCB_ITEM> block2;
};
RebarWorkBar& WorkBar();
void DropWorkBar();
// A fresh work bar with the module's bar parameters in its head.
void BeginWorkBar();

// The items' figures drawn into the module's feedback (bands unless told),
// lines from `first_line` on.
void ShowWorkItems(const std::vector<RCB_ITEM>& items, int first_line = 0, CFeedback::Life life = CFeedback::kBand);

// `items` stored as one bar record with `head`'s parameters (and frame),
// drawn, and recorded as one undo step; with `replaced` >= 0 the stored
// bar at that index is replaced by it in the same step, with kTakenBar the
// bar taken out for the change (below), in the step its removal opened and
// at the place it left. False, drawing and history unchanged, when the
// list refused it.
bool StoreBar(const RCBONE_HEAD& head, std::vector<LINE> frame_lines, std::vector<CIRL> frame_circles,
              std::vector<RCB_ITEM> items, int replaced = -1);

// A stored bar whose change is shown before it is committed (the attribute
// change's new layout, the hook change's new hooks) is taken out of the
// drawing while the preview runs: a preview drawn inverted over the bar it
// replaces would wipe every pixel the two share. Its removal opens the undo
// step the commit finishes, so the change stays one step.
constexpr int kTakenBar = -2;
// Bar `index` out of the list and the display list, its pixels painted
// afresh. False, nothing changed, when the history refused the removal.
bool TakeBarOut(int index);
bool BarTakenOut();
// Whether the history has moved since the bar was taken out: an undo or
// redo meanwhile has ended the step its removal opened, and the change
// cannot be finished.
bool TakenBarOvertaken();
// The bar taken out put back as it was, at its place in the list, and the
// step its removal opened withdrawn; nothing when no bar is out.
void PutTakenBarBack();
// The change gives its bar back and is given up (as by Esc) before the
// history replays or records anything but the change's own commit, and
// before the live drawing is saved or leaves the store. An undo pressed
// during the preview then takes back the step before the change, and the
// redo list never holds the removal, whose redo would take the bar away
// again; a save keeps the bar.
void InstallTakenBarGuard();
