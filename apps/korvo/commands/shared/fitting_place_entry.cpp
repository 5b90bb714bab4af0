/*
 * Passes the placement calls of other command families on to function pointers held in one shared
 * table. Each forwarder tests its own pointer, so in a partly filled table the calls that are set
 * work and the others answer 0.
 */
#include "shared/fitting_place_entry.h"

FittingPlaceEntry& TheFittingPlaceEntry() {
    // Built at the first call, so code that fills it during static initialisation already finds it
    // constructed.
    static FittingPlaceEntry entry;
    return entry;
}

int FittingPlaceBegin(const B_ARCOBJ* record) {
    const FittingPlaceEntry& e = TheFittingPlaceEntry();
    return e.begin != nullptr ? e.begin(record) : 0;
}

int FittingPlaceDrag(int x, int y) {
    const FittingPlaceEntry& e = TheFittingPlaceEntry();
    return e.drag != nullptr ? e.drag(x, y) : 0;
}

int FittingPlaceClick(int x, int y) {
    const FittingPlaceEntry& e = TheFittingPlaceEntry();
    return e.click != nullptr ? e.click(x, y) : 0;
}

int FittingPlaceCancel() {
    const FittingPlaceEntry& e = TheFittingPlaceEntry();
    return e.cancel != nullptr ? e.cancel() : 0;
}

int FittingTakeOutJoined(long index) {
    const FittingPlaceEntry& e = TheFittingPlaceEntry();
    return e.take_out_joined != nullptr ? e.take_out_joined(index) : 0;
}
