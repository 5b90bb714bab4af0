/*
 * Holds the one shared entry, constructed at the first call.
 */
#include "shared/object_selection_entry.h"

ObjectSelectionEntry& ObjectSelection() {
    static ObjectSelectionEntry entry;
    return entry;
}
