// What the erases of taken data share: the id an element is known by, and
// deleting an element or a single figure from the drawing.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "take_internal.h"

namespace workset_erase {

// How many records of each id a block holds, each taken at most as often:
// a table the erase asks of every record of the store, so that the
// question costs a few nanoseconds.
class IdCounts {
public:
    explicit IdCounts(const std::vector<int32_t>& ids) {
        int bits = 4;
        while ((size_t{1} << bits) < ids.size() * 2) ++bits;
        shift_ = 64 - bits;
        slots_.resize(size_t{1} << bits);
        for (int32_t id : ids) {
            Slot& s = slots_[Find(id)];
            s.id = id;
            s.used = true;
            ++s.left;
        }
    }
    // Whether an id is left to take.
    bool Holds(int32_t id) const {
        const Slot& s = slots_[Find(id)];
        return s.used && s.left > 0;
    }
    // Takes one of the id; false when none is left.
    bool Take(int32_t id) {
        Slot& s = slots_[Find(id)];
        if (!s.used || s.left == 0) return false;
        --s.left;
        return true;
    }

private:
    struct Slot {
        int32_t id = 0;
        uint32_t left = 0;
        bool used = false;
    };
    size_t Find(int32_t id) const {
        const size_t mask = slots_.size() - 1;
        size_t k = static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull) >>
                                       shift_);
        while (slots_[k].used && slots_[k].id != id) k = (k + 1) & mask;
        return k;
    }
    int shift_ = 60;
    std::vector<Slot> slots_;
};

// The id that ties a buffer element to its drawing record: its own id
// field, or the id of its first figure (a placed block its placement
// number). False for an element with nothing to know it by.
bool ElementId(int kind, const char* record, int32_t* id);

// Deletes element i of the kind's drawing list, which erases it from the
// view and moves its last record into slot i.
void DeleteElement(int kind, long i);

// Deletes from the drawing list of `kind` every record whose id is one of
// `ids` (each id standing for one record), and takes those ids out.
void DeleteByIds(int kind, std::multiset<int32_t>* ids);

// The ids of block 1's records of an element kind.
std::multiset<int32_t> TakenIds(int kind);

}  // namespace workset_erase
