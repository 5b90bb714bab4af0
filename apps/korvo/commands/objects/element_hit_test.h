// Which composite elements a click touches: for every releasable kind, the
// first element of its list (in index order) one of whose figures lies in
// the pick aperture at a window point. The release by click and the block
// reference read the indices right after the test.
//
// A figure counts only on an active group and an editable layer. Within an
// element, each of its figure lists is scanned until its first figure that
// fails that rule: a figure on a locked layer hides the rest of its list.
#pragma once

#include <cstdint>

#include "objects/element_figures.h"
#include "platform/types.h"

class CZemInfo;

namespace element_hit_test {

// The touched index of each kind (by element_figures::ElementKind), -1
// where no element of the kind is touched.
struct Touched {
    int32_t index[element_figures::kElementKinds];
};

// Tests every kind at `click` (window pixels) and fills `out`. Returns 1
// when at least one element of any kind is touched, else 0.
int HitTestElements(CZemInfo& zem, POINT click, Touched* out);

// The visibility rule of a figure: its group active (low four bits of the
// flags 1) and its layer editable (state 1), both in the drawing table.
bool Pickable(int group, int layer);

}  // namespace element_hit_test
