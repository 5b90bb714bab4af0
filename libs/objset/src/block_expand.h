// The expansion of masters into a placed object's figures: every figure of
// a master copied, given the placement's attributes, moved by its offset,
// scaled and turned about the placement point.
#pragma once

#include <cstdint>
#include <vector>

#include "block_records.h"

namespace objset {

struct Placement {
    const OBJECT* master;
    NEST_PARAM param;
};

// The placement that a link head or nested head gives its master: the
// head's attributes, scales and angle, and the offset from the master's
// base point to the head's point.
NEST_PARAM PlacementOf(const OBJ_PARAM& head, const OBJECT& master);

// The placements of one link: its own master (found by `find(regNo)`, an
// index into `masters` or a negative number for none), then every nested
// head's master level by level; heads whose master is missing are left
// out. Nested heads come from `nested(f)`, which calls f(const OBJ_PARAM&)
// for each.
template <typename Find, typename Nested>
std::vector<Placement> PlacementsOf(const OBJ_PARAM& head, const OBJECT* masters, Find find, Nested nested) {
    std::vector<Placement> placements;
    const int top = find(head.reg_no);
    if (top >= 0) placements.push_back({&masters[top], PlacementOf(head, masters[top])});
    nested([&](const OBJ_PARAM& h) {
        const int m = find(h.reg_no);
        if (m >= 0) placements.push_back({&masters[m], PlacementOf(h, masters[m])});
    });
    return placements;
}

// The figures of every placement one after the other, kind by kind, into
// `out`'s counts and new arrays (its head is left alone). Ids and kind
// bytes stay as the masters have them. False, `out` holding no arrays, when
// memory cannot be had or the figures would pass `limit` records.
bool Expand(const std::vector<Placement>& placements, OBJECT* out, int64_t limit = INT32_MAX);

// The figures the placements would give.
int64_t ExpandedCount(const std::vector<Placement>& placements);

// One master expanded under one placement into the slots `to` points at,
// kind by kind from each kind's first slot. A slot of a kind with arrays
// keeps its own arrays, which take the contents of the master's; their
// room is the caller's to give. Nothing is allocated. False, nothing
// written, when the master's counts and arrays do not agree, a kind with
// figures has no slots, or a slot lacks an array its figure needs.
bool ExpandInto(const OBJECT& master, const NEST_PARAM& p, const DAT_BLK& to);

// The slots of a block's arrays from their first records; moved on past
// the figures of a master, for the next master into the same arrays.
DAT_BLK SlotsOf(const OBJECT& o);
void Advance(DAT_BLK* at, const OBJECT& master);

}  // namespace objset
