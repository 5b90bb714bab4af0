// The idle selection's way into the object commands: making a block of
// what it selected, and releasing every element of its window. The object
// module fills the entry when it is installed; while it is empty the
// selection's menu keeps the two items greyed.
#pragma once

#include <functional>

#include "records/figures.h"

struct ObjectSelectionEntry {
    // The selection held in block 1 of the work buffer made one block.
    std::function<int()> make_object;
    // Every element caught by the window first-second (drawing mm of the
    // selection's group, unturned) released into single figures.
    std::function<int(DPT* first, DPT* second)> release_in_rect;

    bool Filled() const { return make_object != nullptr && release_in_rect != nullptr; }
};

ObjectSelectionEntry& ObjectSelection();
