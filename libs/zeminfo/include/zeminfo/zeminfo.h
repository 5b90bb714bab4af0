// CZemInfo: the drawing state of the one drawing a process works on, and the
// conversions, rotations and hit tests of figures and elements between base
// coordinates (millimetres on the sheet) and display coordinates (window
// pixels).
#pragma once

#include "records/figures.h"

class CZemInfo {
public:
    // ---- Drawing state, native file header, old headers and line kinds ----
    // (declarations of the state members go here)

    // ---- Conversions, rotation, curves, crossings and hit tests ----
    // (declarations of the geometry members go here)
};
