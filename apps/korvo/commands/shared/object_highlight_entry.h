// The hover of the object delete as other families use it: the object and
// symbol commands mark the element or block under the cursor as it moves,
// the way the object delete does, since a family never includes another
// family's headers. The delete family fills the entry when its object
// delete is installed; while it is empty the hover marks nothing and
// answers 0.
#pragma once

struct ObjectHighlightEntry {
    // The element or block at window point (x, y) picked and the hover
    // marks moved to it from the previous pick: 1 when one lies there.
    int (*highlight)(int x, int y) = nullptr;
};

ObjectHighlightEntry& TheObjectHighlightEntry();

// The entry's call; 0 when the entry is empty.
int ObjectHoverAt(int x, int y);
