// The conventional drawing of a spur gear, without teeth: the plan view's
// pitch, tip and root circles, or the side view's body with its pitch and
// root lines and a boss on its left face. The record gives the view
// (option 1 plan, 0 side), the module m and teeth z (values 0 and 1), the
// face width B, boss diameter Db and boss width Bb (values 2-4) and the
// pitch and tip diameters Dp and Da (values 5 and 6).
#pragma once

#include "machine/part_figures.h"

namespace gear_figures {

constexpr int kPlanView = 1;
constexpr int kSideView = 0;
// The block every gear is placed as.
extern const char kBlockName[];

// The tip diameter the dialog fills in for pitch diameter `dp` and module
// `m`: the teeth stand one module above the pitch circle.
inline double TipDiameter(double dp, double m) { return dp + 2 * m; }

// The view of `record` into `out`. False for a module or number of teeth
// that is not above 0, a pitch or tip diameter not above 0, or a side view
// of no face width (the boss may be empty).
bool Build(const B_PART& record, part_figures::Figures* out);

}  // namespace gear_figures
