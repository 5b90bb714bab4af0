// What the parts of the store share inside the library: the layout of the
// five kinds in the section and the page buffers, the spill-file names, the
// record that tracks which window each area holds, and the paging steps
// that the member operations, the id lookups and the extents are built on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "singleset/paged_section.h"

#include "singleset/singleset.h"

namespace singleset_internal {

// Record size and spill-file suffix of a kind.
size_t RecordSize(int kind);
const char* SpillSuffix(int kind);

int32_t Capacity(int kind);
// Byte offset of the kind's area in the section.
int64_t AreaOffset(int kind);
// The kind's area in the mapped view; null while unmapped.
char* Area(int kind);
char* PageBuffer(int kind);

inline int32_t& Count(int kind) { return CSingleList::data.pos.count[kind]; }
inline int16_t& PageIndex(int kind) { return CSingleList::data.pos.page[kind]; }
inline int16_t& WindowIndex(int kind) { return CSingleList::data.pos.window[kind]; }

// The private spill file of `suffix` for the current Name:
// HomeDir + "TEMP/" + Name + suffix + "." + pid. False when Name is empty
// or does not make a name under the home folder.
bool SpillPath(const char* suffix, std::string* path);

// Reserves disk blocks for the windows a kind of `count` records will
// spill, so that a bulk load writes them without allocating as it goes
// (which takes about a third of the write time). Nothing for a kind within
// its capacity; only a hint, the file keeps its length and contents.
void ReserveSpill(int kind, int32_t count);

// Empties the store for a load that fills it again: the records, cursors
// and kept copies go; the spill files stay for LoadRecords to write over.
void EmptyForLoad();

// Fills an empty kind with `count` records through `fill(into, first, n)`,
// which puts records first to first + n - 1 at `into` or answers false; see
// pagedsection::RegionUnits::Load. The cursors end where
// appending the records a page at a time leaves them. kRefused when fill
// refused (nothing flagged), kFailed (flagged) when the store could not
// take them.
pagedsection::Outcome LoadRecords(int kind, int32_t count,
                                  const std::function<bool(char* into, int64_t first, int32_t n)>& fill);

// One kind's part of LoadKinds: its records as LoadRecords takes them, and
// what LoadRecords answered.
struct KindLoad {
    int kind;
    int32_t count;
    std::function<bool(char* into, int64_t first, int32_t n)> fill;
    pagedsection::Outcome outcome = pagedsection::Outcome::kDone;
};
// LoadRecords of `n` different kinds, given in the kinds' order, the ones
// that spill each on a thread of its own beside the others (their fills
// must then touch nothing the others touch). Each kind keeps the copies it
// would keep if the kinds were loaded one after another in that order.
void LoadKinds(KindLoad* loads, int n);

// Every area holds window 0 with nothing unsaved: the state of a store that
// was just mapped or emptied.
void ResetAreas();

// Sets the sticky failure flag and returns false.
bool Fail();
bool HasFailed();
void ClearFailed();

// The paging steps; false (with the flag set) when they could not do
// their work.
// Cursors to 0, then page 0 of every non-empty kind; `loaded` (when given)
// tells per kind whether its first page came in (true for an empty kind).
void RewindStore(bool* loaded = nullptr);
bool PageIn(int kind);  // the next page of a reading walk

}  // namespace singleset_internal
