// The lines of a multi-line text and the text figures they become.
//
// A text is Shift-JIS bytes whose lines are separated by CR LF; a bare CR
// or LF is part of its line. The text ends at text_bytes bytes or at a zero
// byte before them. The block's corner 1 is its top-left corner before the
// block is turned by its angle. A line is as wide as its character cells: a
// double-byte character takes one cell of the character width, a
// single-byte one half a cell when the line mixes both, and the spacing
// separates neighbouring characters (the cells the figure painter draws).
//
// The list of multi-line texts answers its line questions with these, and
// the painter draws a text block line by line with them, so what is drawn
// is what the list measures. Nothing is changed but the output given.
#pragma once

#include "records/figures.h"
#include "records/outside_lists.h"

// Number of lines: the text cut at every CR LF. An empty text has none, and
// a CR LF at the very end opens no further line. 0 for a null record.
int MtextLineCount(const MTEXT* text);

// Fills `word` with line `line` (from 0) as one whole text figure, in the
// coordinates of the record: the text's header, sizes and angle, and the
// line's own box. Its corner 1 is the block's corner 1 moved down by
// line × (block height / line count) in the block's unturned frame, then
// turned by the angle; the box is one character height high and as wide as
// the line's cells. The block height is the distance from corner 1 to
// corner 4. A line longer than a text figure holds is cut on a character
// boundary. 0, with `word` untouched, for a line that does not exist.
int MtextLineWord(const MTEXT* text, int line, S_WORD* word);

// Width of the widest line, from the text, sizes and spacing, in the units
// of the record; 0 for an empty text.
double MtextWidestLine(const MTEXT* text);
