// CPenSpec: the drawing's SXF pen settings.
//
// It is the base class of the single-figure store and so of every data
// class of the system. The store only constructs and destroys it; the pen
// table itself and its loading come with the subsystems that use them.
#pragma once

#include "records/figures.h"

class CPenSpec {
public:
    CPenSpec();
    ~CPenSpec();

    // The header of the current pen: what new figures and elements take for
    // their group, layer, colour, line kind and width. All zeros until a pen
    // is chosen.
    inline static H_FIG hfig{};
};
