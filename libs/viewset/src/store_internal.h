// What the parts of the display list share inside the library: the layout
// of the eight kinds in the section and in `data`, the spill-file names, the
// record of which page each region holds, and the paging steps the member
// operations are built on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "viewset/viewset.h"

namespace viewset_internal {
class PaintStream;
}

// The library's own way to the class's private statics.
class DisplayStoreAccess {
public:
    static char* View() { return CDisplayList::PtrDSP; }
    static void SetView(char* view) { CDisplayList::PtrDSP = view; }
    static char* Name() { return CDisplayList::Name; }
    static constexpr size_t kNameBytes = sizeof CDisplayList::Name;
    static int32_t& Capacity(int kind);
    static HANDLE& Map() { return CDisplayList::DspMap; }
    static HANDLE& File() { return CDisplayList::DspFile; }
    // RenewList's collection without its first steps (PrepareCollection,
    // made by the caller), its kinds in the order PrtNewData paints them:
    // what a renewal beside the paint runs. With `texts_first` the texts,
    // which the paint takes only after the renewal, come first instead: a
    // view change's texts then claim the kept room before the lines, as in
    // RenewList. Returns 1.
    static int RenewInPaintOrder(bool texts_first = false);
    static void PrepareCollection() { CDisplayList().PrepareCollection(); }
    // PrtNewData, or, with `stream`, the paint beside a renewal: the kinds
    // the stream hands on are taken from it, then `settle` waits for the
    // renewal's end and the rest is painted from the display list.
    static int PaintList(viewset_internal::PaintStream* stream, const std::function<void()>& settle);
};

namespace viewset_internal {

size_t RecordSize(int kind);
const char* SpillSuffix(int kind);

inline int32_t Capacity(int kind) { return DisplayStoreAccess::Capacity(kind); }
// Byte offset of the kind's region in the section.
int64_t RegionOffset(int kind);
// The kind's window buffer in `data`.
char* WindowBuffer(int kind);

inline int32_t& Count(int kind) { return CDisplayList::data.count[kind]; }
inline int16_t& WindowIndex(int kind) { return CDisplayList::data.window[kind]; }
inline int16_t& PageIndex(int kind) { return CDisplayList::data.page[kind]; }

// The private spill file of `suffix` for the current Name:
// HomeDir + "TEMP/" + Name + suffix + "." + pid. False when Name is empty.
bool SpillPath(const char* suffix, std::string* path);

// Waits for the spill writes the appends left under way; false when one
// failed. Before a spill file is removed by its path.
bool SettleRegions();

// While one lives, the appends' ends (FinishAppend) leave their spill
// writes under way, so that one kind's writes go on while the next kind is
// collected; its end waits for all of them, and a write that failed sets
// the failure flag.
class AppendsBehind {
public:
    AppendsBehind();
    ~AppendsBehind();
    AppendsBehind(const AppendsBehind&) = delete;
    AppendsBehind& operator=(const AppendsBehind&) = delete;
};

// Every region holds page 0 with nothing unsaved: the state of a list that
// was just mapped or emptied.
void ResetRegions();

// Sets the sticky failure flag and returns false.
bool Fail();
bool HasFailed();
void ClearFailed();

// The paging steps; false (with the flag set) when they could not do their
// work.
bool NextWindow(int kind);                            // the next window of a walk
bool SaveRecords(int kind, int n, const void* recs);  // one batch of an append
bool FinishAppend(int kind);                          // the tail page of an append
bool ReadRecord(int kind, long index, void* out);
bool RemoveRecord(int kind, long index);
// Finds the first record whose id equals `id` by a walk from the start
// (every kind rewound) and replaces it with `record`. True also when none
// has the id.
bool RenewById(int kind, const void* record);
// Cursors to 0, then the first window of every non-empty kind; false when
// one could not come in. With `deferred_stay`, a kind the last renewal
// deferred (kept_pieces.h) is not written for it: its cursors are set as
// the rewind sets them and its first window is taken from the kept pieces.
bool Rewind(bool deferred_stay = false);

// A renewal's collector of `kind` holds back its `count` records, all in
// the kept pieces: the count and the cursors are set as their append would
// leave them. False (nothing deferred) when the kind cannot be paged or
// the pieces do not hold them all; the collector then appends them.
bool DeferAppend(int kind, int64_t count);
// Writes the kind's deferred records to the display list as their append
// would have, the count and cursors left as they stand; true when there
// were none.
bool WriteDeferred(int kind);

}  // namespace viewset_internal
