// The one source of figure, element and registration ids of a process.
//
// Ids are formed as the tick count plus a count (GetTickCount() + n + k for
// the k-th of m new figures, i + GetTickCount() for a replaced one, ...). Two
// such sums taken within the same millisecond, or a little apart with
// different counts, can be equal; every id therefore passes through here,
// which keeps the proposed value when it is above every id handed out so far
// and otherwise hands out the next value above the last one. So the ids of a
// process only ever go up: they never repeat, they keep following the tick
// count when it moves ahead of them, and a block taken for the m figures of
// one append is m consecutive values.
//
// The order is the plain signed order of the 32-bit ids. Proposals made of
// large coordinate sums can bring the last id close to the largest one; a
// block that no longer fits below it starts again at the smallest id, and
// from then on ids may repeat ones handed out before. Thread-safe.
#pragma once

#include <cstdint>

// Hands out one id: `proposed` when it is above the last id handed out (or
// nothing was handed out yet), else the last id + 1.
int32_t NextId(int32_t proposed);

// Hands out `count` consecutive ids and returns the first: `proposedFirst`
// when it is above the last id handed out (or nothing was handed out yet),
// else the last id + 1. The callers give the k-th of their new figures the
// first + k. A count below 1 hands out nothing and returns the id that
// NextId(proposedFirst) would give.
int32_t ReserveIds(int32_t proposedFirst, int32_t count);

// Forgets every id handed out (for tests).
void ResetIdsForTesting();
