/*
 * Forwards three calls through one shared set of function pointers; each call tests its own
 * pointer, so a partly filled entry still answers where it can.
 */
#include "shared/object_highlight_entry.h"

// Constructed at the first call, so it is ready however early it is filled.
ObjectHighlightEntry& TheObjectHighlightEntry() {
    static ObjectHighlightEntry entry;
    return entry;
}

int ObjectHoverAt(int x, int y) {
    const ObjectHighlightEntry& e = TheObjectHighlightEntry();
    return e.highlight != nullptr ? e.highlight(x, y) : 0;
}

int ObjectKindNameAt(int x, int y, char* name) {
    const ObjectHighlightEntry& e = TheObjectHighlightEntry();
    return e.kind_name != nullptr ? e.kind_name(x, y, name) : 0;
}

int ClearPickedObjects() {
    const ObjectHighlightEntry& e = TheObjectHighlightEntry();
    return e.clear_picks != nullptr ? e.clear_picks() : 0;
}
