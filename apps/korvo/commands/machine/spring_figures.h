// The side views of coil springs, lines and half-turn arcs along the x
// axis of their frame: the compression spring (free length A, outer
// diameter B, wire d, N whole turns), the tension spring (close-wound with
// a hook at each end sized by A) and the torsion spring (a coil of inner
// radius C with legs A and B long). The record gives the kind name, the
// winding (option 0 right-hand, 1 left-hand) and A, B, C, d, N as values
// 0-4.
#pragma once

#include <string>

#include "machine/part_figures.h"

namespace spring_figures {

constexpr int kKinds = 3;
extern const char* const kKindNames[kKinds];
extern const char* const kStems[kKinds];
extern const char* const kWindings[2];
std::string StemOf(const char* name);

// The spring of `record` into `out`. False for a kind not known, a value
// the kind uses that is not above 0, a compression or tension spring whose
// turns do not fit its length (4·d·N > A) or are fewer than one, a
// compression spring of a fractional number of turns, or a spring that
// does not fit block 1 (compression above 24 turns, tension above 48).
bool Build(const B_PART& record, part_figures::Figures* out);

}  // namespace spring_figures
