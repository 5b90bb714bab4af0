// What the cutting delete commands share: the single lines a take put into
// block 1 of the work buffer, the pieces they cut from them, and the
// commit of those pieces as new lines.
#pragma once

#include <vector>

#include "records/figures.h"

namespace line_pieces {

// The block-1 lines of the single-figure store (element figures left out),
// in buffer order.
std::vector<LINE> HeldLines();

// A piece of `line` from `a` to `b` with its header, length and direction
// (base coordinates) appended to `out`; none when `a` and `b` are the same
// point, so that no line without length is ever made.
void AddPiece(const LINE& line, const DPT& a, const DPT& b, std::vector<LINE>* out);

// What a take put into block 1 (its figures, on every page it spilled
// over, and its elements) recorded as removed in one new undo step. False
// when the history refused it.
bool RecordHeldRemoval();

// The pieces (base coordinates) committed as new lines joining the undo
// step the command opened last (a new step for the first one when `join`
// is false), each drawn as committed. False when the store refused one.
bool CommitPieces(const std::vector<LINE>& pieces, bool join = true);

}  // namespace line_pieces
