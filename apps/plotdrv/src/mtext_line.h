// One line of a multi-line text as a text figure, for the plotter's
// labels: lines are separated by "\r\n"; each line's box is the whole
// text's, moved down by the line's share of its height and as long as the
// line's characters.
#pragma once

#include "records/figures.h"
#include "records/outside_lists.h"

// The number of lines of the text (separators + 1; 0 for no text).
int MtextLineCount(const MTEXT& text);

// Line `line` of `text` into `out` (cleared first), with the group's scale
// `g` and the plotter's `step`; false, and `out` cleared, for a line the
// text does not hold.
bool MtextLine(const MTEXT& text, int line, double g, double step, S_WORD* out);
