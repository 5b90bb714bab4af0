#include "shared/object_highlight_entry.h"

ObjectHighlightEntry& TheObjectHighlightEntry() {
    static ObjectHighlightEntry entry;
    return entry;
}

int ObjectHoverAt(int x, int y) {
    const ObjectHighlightEntry& e = TheObjectHighlightEntry();
    return e.highlight != nullptr ? e.highlight(x, y) : 0;
}
