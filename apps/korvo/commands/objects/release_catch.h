// Which elements a release window catches, kind by kind. The window is
// given in drawing millimetres of an unturned frame (either corner first);
// every figure is turned about (0, 0) by the angle of its own coordinate
// group before it is compared with the window.
//
// Crossing mode catches an element when one of its tested figures touches
// or crosses the window; inside mode when every tested figure lies wholly
// inside it. Only figures on an active group and an editable layer take
// part: within one figure list the first that does not ends the list, and
// in inside mode it keeps the whole element. An element with nothing
// tested is never caught.
#pragma once

#include "objects/element_figures.h"
#include "platform/types.h"

class CZemInfo;

namespace release_catch {

struct Window {
    DPT first;
    DPT second;
    bool inside;  // inside mode, else crossing
};

// Whether element `index` of the kind's list is caught by the window.
bool Caught(CZemInfo& zem, element_figures::ElementKind kind, long index, const Window& window);

}  // namespace release_catch
