// The converted records of one renewal of the display list, kept in memory
// for the paint that follows it at once (the zoom, the pan and the fit), so
// that the paint need not read back through the display list's windows and
// spill files what the renewal has just written there.
//
// While a KeepScope lives, the renewal's collectors have the pool's pieces
// convert into room reserved here (one stretch per round, each piece at
// its place in it), append the converted records to the display list from
// there, and note each piece in its order. The room is never more than the
// records the renewal walked, nor than kKeepBytes for all kinds together: a
// kind that would need more is not kept, and its paint reads the display
// list as before. Only the pages the pieces write are touched; they stay
// for the next scope (up to what the last scope used) until the display list
// is emptied.
//
// A kind the renewal kept whole is not written to the display list at all
// while nothing asks for it: its count and cursors stand as its append
// would have left them, its records only here (deferred). The first paging
// step that reads or changes the kind writes them (WriteDeferred, in the
// paging steps), so that a view change followed by another writes no page
// of the kinds it painted from here. Deferred pieces outlive their scope;
// the next scope, a new collection or the display list's emptying drops
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace viewset_internal {

struct KeptPiece {
    const char* records;
    size_t count;
    // Texts: for each record, whether painting it may leave a mark
    // (CDraw::WordLeavesNoMark false); null when not noted.
    const uint8_t* marks = nullptr;
};

class KeptPieces {
public:
    // Room reserved for all kinds together.
    static constexpr size_t kKeepBytes = size_t{128} << 20;

    // The room the scopes may use, at most kKeepBytes (a test makes it
    // small to see kinds given up); 0 gives the whole room back.
    static void LimitRoom(size_t bytes);

    // Whether a scope keeps what the collectors convert.
    static bool Active();
    // A collection of the kind begins: what was kept of it goes.
    static void Begin(int kind);
    // Room for `count` records of `size` bytes of `kind`; null when the kind
    // is not kept (no scope, the kind given up, or past the room), and the
    // kind is then given up.
    static char* Reserve(int kind, size_t count, size_t size);
    // The next piece of the kind, in the order of the display list.
    static void Add(int kind, const char* records, size_t count, const uint8_t* marks = nullptr);
    // The kind's pieces when they hold exactly the `count` records the
    // display list holds of it; null otherwise.
    static const std::vector<KeptPiece>* Of(int kind, int64_t count);

    // The kind's pieces held back from the display list, which has
    // `count` records of it; false (nothing deferred) when they are not all
    // of the kind's records or there are none.
    static bool Defer(int kind, int64_t count);
    static bool Deferred(int kind);
    // The deferred pieces, in order; the kind is no longer deferred, its
    // pieces valid until the next scope or ReleaseKept.
    static std::vector<KeptPiece> TakeDeferred(int kind);
    // Every kind collected anew: nothing of the last renewal is written.
    static void DropDeferred();
    // The pieces noted of the kind so far, given up or not.
    static const std::vector<KeptPiece>& Noted(int kind);
    // Whether the last scope to end gave a kind up: its renewal walked more
    // than the room holds, so its paint read that kind back from the
    // display list.
    static bool LastGaveUp();
};

// Keeps while it lives; what was kept goes with it.
class KeepScope {
public:
    KeepScope();
    ~KeepScope();
    KeepScope(const KeepScope&) = delete;
    KeepScope& operator=(const KeepScope&) = delete;
};

// Gives every written page of the room back (the display list emptied),
// unless a scope is open.
void ReleaseKept();

}  // namespace viewset_internal
