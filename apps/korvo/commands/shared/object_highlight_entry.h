// The hover and the picked-object table of the object delete as other
// families use them: the object and symbol commands mark the element or
// block under the cursor as it moves, the way the object delete does, and
// the ruler's object information names the element under the cursor and
// empties the table when it is done, since a family never includes another
// family's headers. The delete family fills the entry when its object
// delete is installed; while it is empty the hover marks nothing, no kind
// is named, and the calls answer 0.
#pragma once

struct ObjectHighlightEntry {
    // The element or block at window point (x, y) picked and the hover
    // marks moved to it from the previous pick: 1 when one lies there.
    int (*highlight)(int x, int y) = nullptr;
    // The hover at (x, y), then the kind name of the picked element into
    // `name` (left alone when none): 1 when one lies there.
    int (*kind_name)(int x, int y, char* name) = nullptr;
    // Every slot of the picked-object table emptied.
    int (*clear_picks)() = nullptr;
};

ObjectHighlightEntry& TheObjectHighlightEntry();

// The entry's calls; 0 when the entry is empty.
int ObjectHoverAt(int x, int y);
int ObjectKindNameAt(int x, int y, char* name);
int ClearPickedObjects();
