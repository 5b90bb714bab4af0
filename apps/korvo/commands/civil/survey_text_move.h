// The frame of a survey point's name while 1006 moves and turns it: in
// window pixels (y grows downward), its first corner `d`, its direction
// `angle` counted anticlockwise on the screen, `n` characters of `w`
// pixels, `h` pixels high. The corners run top-left, top-right,
// bottom-right, bottom-left.
#pragma once

#include "records/figures.h"

namespace survey_text_move {

void Frame(const DPT& d, double angle, int n, double w, double h, DPT corner[4]);
// The direction from `d` to the cursor `c` on the screen; with `lock` a
// cursor within 5 pixels of d's column or row gives the vertical or the
// horizontal.
double Direction(const DPT& d, DPT c, bool lock);

}  // namespace survey_text_move
