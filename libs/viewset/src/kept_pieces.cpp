// The room of the kept pieces: one mapping of kKeepBytes of address space,
// made on the first scope, whose pages count only once written. The pages a
// scope wrote stay for the next, as fresh pages cost about as much to touch
// as the conversion that fills them; the end of a scope gives back those
// past what it and the scope before it used, and the display list's
// emptying all of them.
#include "kept_pieces.h"

#include <sys/mman.h>

#include <algorithm>
#include <iterator>

#include "viewset/viewset.h"

namespace viewset_internal {

namespace {

struct Keep {
    char* base = nullptr;
    bool mapped = false;  // tried once; base stays null if it failed
    size_t used = 0;
    size_t touched = 0;  // the room may hold written pages up to here
    size_t used_before = 0;  // what the scope before the last one used
    int scopes = 0;
    bool given_up[kDspKinds] = {};
    bool deferred[kDspKinds] = {};
    int deferred_kinds = 0;
    std::vector<KeptPiece> pieces[kDspKinds];
    int64_t records[kDspKinds] = {};
    bool gave_up_last = false;  // by the last scope to end
    size_t limit = KeptPieces::kKeepBytes;
};

Keep& TheKeep() {
    static Keep keep;
    return keep;
}

constexpr size_t kPage = 4096;

void Undefer(Keep& k, int kind) {
    if (!k.deferred[kind]) return;
    k.deferred[kind] = false;
    --k.deferred_kinds;
}

// What was kept goes, except, with `deferred_stay`, the deferred kinds'
// pieces (which lie within `used`). The room's written pages past `keep`
// bytes are given back.
void Empty(Keep& k, size_t keep, bool deferred_stay) {
    keep = (keep + kPage - 1) / kPage * kPage;
    if (k.base != nullptr && k.touched > keep) madvise(k.base + keep, k.touched - keep, MADV_DONTNEED);
    k.touched = keep;
    if (!(deferred_stay && k.deferred_kinds > 0)) k.used = 0;
    for (int kind = 0; kind < kDspKinds; ++kind) {
        if (deferred_stay && k.deferred[kind]) continue;
        Undefer(k, kind);
        k.given_up[kind] = false;
        k.pieces[kind].clear();
        k.records[kind] = 0;
    }
}

}  // namespace

void KeptPieces::LimitRoom(size_t bytes) {
    TheKeep().limit = bytes == 0 ? kKeepBytes : std::min(bytes, kKeepBytes);
}

bool KeptPieces::Active() {
    const Keep& k = TheKeep();
    return k.scopes > 0 && k.base != nullptr;
}

void KeptPieces::Begin(int kind) {
    Keep& k = TheKeep();
    if (kind < 0 || kind >= kDspKinds) return;
    k.given_up[kind] = false;
    k.pieces[kind].clear();
    k.records[kind] = 0;
}

char* KeptPieces::Reserve(int kind, size_t count, size_t size) {
    Keep& k = TheKeep();
    if (!Active() || kind < 0 || kind >= kDspKinds || k.given_up[kind]) return nullptr;
    // Whole cache lines: pieces of neighbouring rounds are written by
    // different threads.
    const size_t bytes = (count * size + 63) / 64 * 64;
    if (bytes > k.limit - std::min(k.used, k.limit)) {
        // The pieces noted so far stay for the collector, which writes
        // them to the display list before the rest.
        k.given_up[kind] = true;
        return nullptr;
    }
    char* room = k.base + k.used;
    k.used += bytes;
    return room;
}

void KeptPieces::Add(int kind, const char* records, size_t count, const uint8_t* marks) {
    Keep& k = TheKeep();
    if (!Active() || kind < 0 || kind >= kDspKinds || k.given_up[kind]) return;
    if (count > 0) k.pieces[kind].push_back(KeptPiece{records, count, marks});
    k.records[kind] += static_cast<int64_t>(count);
}

const std::vector<KeptPiece>* KeptPieces::Of(int kind, int64_t count) {
    const Keep& k = TheKeep();
    if (!Active() || kind < 0 || kind >= kDspKinds || k.given_up[kind] || k.records[kind] != count) return nullptr;
    return &k.pieces[kind];
}

bool KeptPieces::Defer(int kind, int64_t count) {
    Keep& k = TheKeep();
    if (!Active() || kind < 0 || kind >= kDspKinds || k.given_up[kind] || count <= 0 || k.records[kind] != count) {
        return false;
    }
    if (!k.deferred[kind]) ++k.deferred_kinds;
    k.deferred[kind] = true;
    return true;
}

bool KeptPieces::Deferred(int kind) {
    const Keep& k = TheKeep();
    return k.deferred_kinds > 0 && kind >= 0 && kind < kDspKinds && k.deferred[kind];
}

std::vector<KeptPiece> KeptPieces::TakeDeferred(int kind) {
    Keep& k = TheKeep();
    if (!Deferred(kind)) return {};
    Undefer(k, kind);
    return k.pieces[kind];
}

void KeptPieces::DropDeferred() {
    Keep& k = TheKeep();
    for (int kind = 0; kind < kDspKinds; ++kind) Undefer(k, kind);
}

const std::vector<KeptPiece>& KeptPieces::Noted(int kind) { return TheKeep().pieces[kind]; }

bool KeptPieces::LastGaveUp() { return TheKeep().gave_up_last; }

KeepScope::KeepScope() {
    Keep& k = TheKeep();
    if (!k.mapped) {
        k.mapped = true;
        void* room = mmap(nullptr, KeptPieces::kKeepBytes, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (room != MAP_FAILED) k.base = static_cast<char*>(room);
    }
    // The renewal inside collects every kind again: what the last one
    // deferred is not wanted.
    if (k.scopes++ == 0) Empty(k, k.touched, false);
}

KeepScope::~KeepScope() {
    Keep& k = TheKeep();
    // Pages this scope wrote may lie anywhere up to what it used. Those up
    // to what the scope before it used stay too: steps to and fro (a notch
    // in and out, a pan right and back) need two sizes in turn, and giving
    // back what the smaller one left unused had the larger touch it afresh.
    if (--k.scopes == 0) {
        k.gave_up_last = std::any_of(std::begin(k.given_up), std::end(k.given_up), [](bool g) { return g; });
        const size_t used = k.used;
        Empty(k, std::max(used, k.used_before), true);
        k.used_before = used;
    }
}

void ReleaseKept() {
    Keep& k = TheKeep();
    if (k.scopes != 0) return;
    Empty(k, 0, false);
    k.used_before = 0;
}

}  // namespace viewset_internal
