// A point mirrored about the carrying line of a segment: what the mirror
// command turns points with and what the reinforcing bars turn a hook to
// the other side of its bar with.
#pragma once

#include "records/figures.h"

// `p` mirrored about the line through axis's start and end (an axis of no
// length counts as level).
DPT MirrorPointAboutLine(const LINE& axis, const DPT& p);
