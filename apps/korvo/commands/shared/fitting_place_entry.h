// The placement of one fitting as other families drive it: the selection
// move and copy hand a window that holds one door or window to the fitting
// family's placement, which moves it along the walls, since a family never
// includes another family's headers. The fitting family fills the entry
// when its module is installed; while it is empty the calls answer 0 and
// the caller refuses the fitting.
#pragma once

#include "records/annotation.h"

struct FittingPlaceEntry {
    // The placement of `record` begun: its outline follows the cursor from
    // the next move on, the caller's mode kept. 1.
    int (*begin)(const B_ARCOBJ* record) = nullptr;
    // The band of the placement at the cursor (x, y), window pixels. 1.
    int (*drag)(int x, int y) = nullptr;
    // The placement's click at (x, y): the step after it. A fitting stored
    // shows as a new last element of CArcObjList.
    int (*click)(int x, int y) = nullptr;
    // The placement given up: its band taken off, the work buffer emptied.
    int (*cancel)() = nullptr;
    // Fitting `index` taken out of the drawing with the walls it stood in
    // closed again, the removal joined to the undo step opened last. 1; 0
    // for an index outside the list.
    int (*take_out_joined)(long index) = nullptr;
};

FittingPlaceEntry& TheFittingPlaceEntry();

// The entry's calls; 0 when the entry is empty.
int FittingPlaceBegin(const B_ARCOBJ* record);
int FittingPlaceDrag(int x, int y);
int FittingPlaceClick(int x, int y);
int FittingPlaceCancel();
int FittingTakeOutJoined(long index);
