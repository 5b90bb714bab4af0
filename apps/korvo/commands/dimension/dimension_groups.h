// The coordinate group a dimension's geometry lives in. A dimension is drawn
// in a group whose x and y scales are equal, so its circles stay circles and
// its print sizes divide by one scale: the picked figure's own group when it
// is such a group, else the first such group of the table, else one appended
// for it.
#pragma once

namespace dimension_groups {

// True when the group's two scales are equal, finite and not 0: a group
// whose scale is 0 or not finite cannot take a print size, so it is passed
// over like a group of unequal scales.
bool UsableGroup(int group);

// The dimension group for a figure of group `candidate` (see above). -1 when
// a group had to be appended and the table could not grow; the table is
// then as it was and the caller refuses the pick with a beep.
int DimensionGroup(int candidate);

// Appends a group for dimensions: origin 0, angle 0, the display state of
// group 0, the name "ｸﾞﾙｰﾌﾟ_" and its index, scales 1.0 and the display rates
// of group 0, in every window's per-group values as well. The storage grows
// first, so nothing is written past it. The new index, or -1 when the table
// could not grow (nothing changed).
int AppendDimensionGroup();

}  // namespace dimension_groups
