/*
 * Forwards each call to a function pointer held in one shared static entry, looked up afresh every
 * time, so a pointer filled in or changed later takes effect at the next call.
 */
#include "shared/part_delete_entry.h"

PartDeleteEntry& ThePartDeleteEntry() {
    static PartDeleteEntry entry;
    return entry;
}

int PartDeleteLineClick(int step, int x, int y) {
    const PartDeleteEntry& e = ThePartDeleteEntry();
    return e.click != nullptr ? e.click(step, x, y) : -1;
}

void PartDeleteLineDrop() {
    const PartDeleteEntry& e = ThePartDeleteEntry();
    if (e.drop != nullptr) e.drop();
}

void PartDeleteLineRedraw(CDC* dc, int step) {
    const PartDeleteEntry& e = ThePartDeleteEntry();
    if (e.redraw != nullptr) e.redraw(dc, step);
}
