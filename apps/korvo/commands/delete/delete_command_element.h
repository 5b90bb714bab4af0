// The figure of an element that the single delete takes out: found by the
// owner kind its header names and by its id, and taken out of its element
// through the element's list.
#pragma once

#include <cstdint>

namespace element_figure {

// Figure kinds as the work buffer numbers them (0 point ... 4 text); a
// text item of an element is kind 4 too.
struct Found {
    int owner = 0;      // the owner kind of the figure's header
    int obj_kind = -1;  // the work buffer's element kind of its list
    long index = -1;    // the element's index in its list
    void* element = nullptr;  // the live record
    int figure_kind = -1;     // 0 point, 1 line, 2 circle, 3 ellipse, 4 text, 5 text item
    void* figure = nullptr;   // the figure inside the record
};

// The first figure of `kind` with id `id` inside an element of the list
// that owner kind `owner` names, walking the list's elements in order:
// true with it in *found. False for an owner kind whose elements cannot
// lose a figure of that kind, or when no element holds it.
bool Find(int owner, int kind, int32_t id, Found* found);

// Takes the found figure out of its element through its list (erased on
// the screen, the element's last figure of the kind moved into its slot).
void Remove(const Found& found);

}  // namespace element_figure
