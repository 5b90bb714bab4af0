// The bar the reinforcing-bar module builds between events: the bar
// record's head and its items twice, block 1 as laid and block 2 as the
// next preview or commit shows it (its hooks turned to the cursor). Lives
// only in memory; a commit appends block 2 (or replaces a stored bar by
// it) as one undo step.
#pragma once

#include <vector>

#include "records/civil.h"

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

// The items' figures drawn as bands of the module's feedback, lines from
// `first_line` on.
void ShowWorkItems(const std::vector<RCB_ITEM>& items, int first_line = 0);

// `items` stored as one bar record with `head`'s parameters (and frame),
// drawn, and recorded as one undo step; with `replaced` >= 0 the stored
// bar at that index is replaced by it in the same step. False, drawing and
// history unchanged, when the list refused it.
bool StoreBar(const RCBONE_HEAD& head, std::vector<LINE> frame_lines, std::vector<CIRL> frame_circles,
              std::vector<RCB_ITEM> items, int replaced = -1);
