// What a view change's renewal read of the single-figure store, kept for the
// next view change, so that a zoom or a pan converts from memory instead of
// walking the store again (reading the units it does not keep from the spill
// file and copying them into the rounds).
//
// Per kind, for a kind beyond its capacity only: the runs ReadRuns gave, in
// order, one per unit. A unit the store keeps in memory is named where it
// lies; the others are copied here, so the copy never holds more than the
// kind's records. It stands while the store's standing of the kind
// (singleset::StandingOf) is what it was right after the walk: any write,
// paging or change of the store's kept units makes it stale, and a stale
// copy is walked again and made anew. The unit the store's area holds, which
// callers may change in place, is always read from the area.
//
// Each unit is cut into chunks with the box of their figures and whether
// they all belong to one group, so that a chunk whose box misses the window's
// extent of that (unturned) group is passed over: the extent test would
// refuse each of its figures by the same box comparison.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "platform/thread_pool.h"
#include "singleset/runs_standing.h"
#include "store_internal.h"

namespace viewset_internal {

using StoreRun = std::function<void(const char*, int32_t, bool)>;
using StoreReader = std::function<int(const StoreRun&)>;
// A run for the collector: as ReadRuns gives it, and whether each of its
// figures is known to pass its extent test.
using CopyRun = std::function<void(const char*, int32_t, bool, bool)>;

// The box of a chunk's figures as the extent tests compare them, and
// whether the box may decide for the whole chunk.
struct ChunkBox {
    double xmin = std::numeric_limits<double>::infinity();
    double xmax = -std::numeric_limits<double>::infinity();
    double ymin = std::numeric_limits<double>::infinity();
    double ymax = -std::numeric_limits<double>::infinity();
    int group = -1;
    bool decides = false;  // one group throughout, and a kind the box tests
    bool finite = false;   // lines or texts whose every end or corner is a finite point
};

// What the box says of a chunk's figures against their group's extent.
enum class ChunkFate {
    kOff,     // none touches it: passed over
    kTest,    // each is tested
    kInside,  // each passes: the box lies within it
};

// One unit as the walk had it, named where it lies: in the store's kept
// copy or in the copy here.
struct KeptUnitRun {
    const char* records;
    int32_t count;
    size_t first_chunk;
};

struct SingleCopyKind {
    bool standing_valid = false;
    singleset::RunsStanding standing;
    std::unique_ptr<char[]> bytes;  // the copied units
    size_t capacity_bytes = 0;
    size_t used = 0;
    std::vector<KeptUnitRun> units;
    std::vector<ChunkBox> chunks;
    std::vector<ChunkBox> held_chunks;  // the boxes of the unit the area holds, made at each use

    // The copy no longer stands; its bytes stay until the next Drop, as the
    // collection that was handed runs of them may still read them.
    void Invalidate() {
        standing_valid = false;
        units.clear();
        chunks.clear();
    }
    void Drop() {
        standing_valid = false;
        bytes.reset();
        capacity_bytes = used = 0;
        units.clear();
        chunks.clear();
        held_chunks.clear();
        units.shrink_to_fit();
        chunks.shrink_to_fit();
        held_chunks.shrink_to_fit();
    }
    size_t Bytes() const {
        return used + (chunks.capacity() + held_chunks.capacity()) * sizeof(ChunkBox) +
               units.capacity() * sizeof(KeptUnitRun);
    }
};

// The copies of the five kinds; one collection at a time uses them.
SingleCopyKind& SingleCopyOf(int single_kind);
// Every copy goes (the display list emptied).
void DropSingleCopies();

constexpr int32_t kChunkFigures = 1024;

// The extent test's box of one figure, as IsRectPoint, IsRectLine,
// IsRectCircle and IsRectWord compare it with the extent before anything
// else; false for a kind whose test does not begin so.
inline void Widen(ChunkBox* b, double xmin, double xmax, double ymin, double ymax) {
    b->xmin = std::fmin(b->xmin, xmin);
    b->xmax = std::fmax(b->xmax, xmax);
    b->ymin = std::fmin(b->ymin, ymin);
    b->ymax = std::fmax(b->ymax, ymax);
}
inline bool WidenBy(ChunkBox* b, const PTDT& f) {
    Widen(b, f.x, f.x, f.y, f.y);
    return true;
}
inline bool WidenBy(ChunkBox* b, const LINE& f) {
    Widen(b, std::fmin(f.x1, f.x2), std::fmax(f.x1, f.x2), std::fmin(f.y1, f.y2), std::fmax(f.y1, f.y2));
    return true;
}
inline bool WidenBy(ChunkBox* b, const CIRL& f) {
    const double r = f.radius;
    Widen(b, f.x - r, f.x + r, f.y - r, f.y + r);
    return true;
}
inline bool WidenBy(ChunkBox*, const DAEN&) { return false; }
inline bool WidenBy(ChunkBox* b, const S_WORD& f) {
    const DPT k[4] = {f.c1, f.c2, f.c3, f.c4};
    for (const DPT& p : k) Widen(b, p.x, p.x, p.y, p.y);
    return true;
}

inline bool FiniteEnds(const LINE& f) {
    return std::isfinite(f.x1) && std::isfinite(f.y1) && std::isfinite(f.x2) && std::isfinite(f.y2);
}
inline bool FiniteEnds(const S_WORD& f) {
    const DPT k[4] = {f.c1, f.c2, f.c3, f.c4};
    for (const DPT& p : k) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    }
    return true;
}
template <typename R>
bool FiniteEnds(const R&) {
    return false;
}

inline int OwnGroupOf(const PTDT& f) { return f.header.group; }
inline int OwnGroupOf(const LINE& f) { return f.header.group; }
inline int OwnGroupOf(const CIRL& f) { return f.header.group; }
inline int OwnGroupOf(const DAEN& f) { return f.header.group; }
inline int OwnGroupOf(const S_WORD& f) { return f.header.group; }

template <typename R>
ChunkBox BoxOf(const R* figures, int32_t n) {
    ChunkBox box;
    if (n <= 0) return box;
    box.group = OwnGroupOf(figures[0]);
    bool decides = true;
    bool finite = true;
    for (int32_t i = 0; i < n; ++i) {
        // Records far apart (texts) are asked for a few ahead: the
        // processor's own prefetch does not follow such strides.
        if constexpr (sizeof(R) > 128) {
            constexpr int32_t kAhead = 8;
            if (i + kAhead < n) {
                const char* next = reinterpret_cast<const char*>(&figures[i + kAhead]);
                __builtin_prefetch(next);
                __builtin_prefetch(next + 64);
            }
        }
        const R& f = figures[i];
        if (OwnGroupOf(f) != box.group) decides = false;
        if (!WidenBy(&box, f)) decides = false;
        if (!FiniteEnds(f)) finite = false;
    }
    box.decides = decides;
    // A finite width too: the difference of two ends is then finite.
    box.finite = finite && std::isfinite(box.xmax - box.xmin) && std::isfinite(box.ymax - box.ymin);
    return box;
}

// Whether the window's extent of the box's group (corners a and b, in
// either order) cannot touch any figure of the chunk: the boxes do not
// overlap, compared as the extent tests compare them.
inline bool MissesExtent(const ChunkBox& box, const DPT& a, const DPT& b) {
    const double xmin = std::fmin(a.x, b.x), xmax = std::fmax(a.x, b.x);
    const double ymin = std::fmin(a.y, b.y), ymax = std::fmax(a.y, b.y);
    const bool overlap = xmin <= box.xmax && box.xmin <= xmax && ymin <= box.ymax && box.ymin <= ymax;
    return !overlap;
}

// Whether the box lies within the extent, edges included. For lines with
// finite ends and a finite box that means each passes IsRectLine: its box
// overlaps the extent and its start point, the first it tries, lies inside.
// So does each text with finite corners pass IsRectWord: its corners' box
// overlaps the extent, and the first side it tries, from corner 1, passes
// IsRectLine by its start.
inline bool WithinExtent(const ChunkBox& box, const DPT& a, const DPT& b) {
    const double xmin = std::fmin(a.x, b.x), xmax = std::fmax(a.x, b.x);
    const double ymin = std::fmin(a.y, b.y), ymax = std::fmax(a.y, b.y);
    return xmin <= box.xmin && box.xmax <= xmax && ymin <= box.ymin && box.ymax <= ymax;
}

// The kind's runs for the renewal: from the copy while it stands, the
// chunks `fate` puts off the window left out; else from `read` (the store's
// walk), the copy made anew as it goes. `run(records, n, kept, inside)` as
// ReadRuns calls it, with whether `fate` found the run within the window;
// kept runs stay as they are until the collection is finished. What `read`
// answers, or 1.
template <typename R, typename Fate>
int CopiedRuns(int single_kind, const StoreReader& read, const CopyRun& run, Fate fate) {
    SingleCopyKind& copy = SingleCopyOf(single_kind);
    const singleset::RunsStanding now = singleset::StandingOf(single_kind);
    const size_t size = sizeof(R);
    if (copy.standing_valid && copy.standing == now) {
        // The unit the area holds is read there, its boxes made anew; no
        // unit is brought in while the collection runs, so it lies there
        // unchanged until the collection is finished. Its boxes are made on
        // the pool, before any of the collection's rounds is handed to it:
        // on the calling thread they were about a quarter of its renewal of
        // the fitted 100,000-figure plan.
        copy.held_chunks.clear();
        if (now.held_unit >= 0 && static_cast<size_t>(now.held_unit) < copy.units.size()) {
            const int32_t count = copy.units[static_cast<size_t>(now.held_unit)].count;
            copy.held_chunks.resize(static_cast<size_t>((std::max(count, 0) + kChunkFigures - 1) / kChunkFigures));
            korvo_threads::ParallelFor(copy.held_chunks.size(), [&](size_t c) {
                const int32_t at = static_cast<int32_t>(c) * kChunkFigures;
                copy.held_chunks[c] = BoxOf(reinterpret_cast<const R*>(now.area + static_cast<size_t>(at) * size),
                                            std::min(kChunkFigures, count - at));
            });
        }
        for (size_t u = 0; u < copy.units.size(); ++u) {
            const KeptUnitRun& unit = copy.units[u];
            const bool held = static_cast<int64_t>(u) == now.held_unit;
            const char* from = held ? now.area : unit.records;
            // Neighbouring chunks of the same fate go as one run.
            const char* pending = nullptr;
            int32_t pending_n = 0;
            ChunkFate pending_fate = ChunkFate::kOff;
            auto flush = [&] {
                if (pending_n > 0) run(pending, pending_n, true, pending_fate == ChunkFate::kInside);
                pending_n = 0;
            };
            for (int32_t at = 0, c = 0; at < unit.count; at += kChunkFigures, ++c) {
                const int32_t n = std::min(kChunkFigures, unit.count - at);
                const char* records = from + static_cast<size_t>(at) * size;
                const ChunkBox box = held ? copy.held_chunks[static_cast<size_t>(c)]
                                          : copy.chunks[unit.first_chunk + static_cast<size_t>(c)];
                const ChunkFate f = fate(box);
                if (f != pending_fate) flush();
                pending_fate = f;
                if (f == ChunkFate::kOff) continue;
                if (pending_n == 0) pending = records;
                pending_n += n;
            }
            flush();
        }
        return 1;
    }
    copy.Drop();
    auto plain = [&run](const char* records, int32_t n, bool kept) { run(records, n, kept, false); };
    // A kind within its capacity lies in the area alone: nothing to spare.
    // Nor is another unit brought in while the collection runs, so its run
    // is named where it lies, as the held unit's above, instead of copied
    // into the rounds on the calling thread.
    if (now.area != nullptr && now.count <= now.capacity && now.capacity > 0) {
        return read([&run, single_kind](const char* records, int32_t n, bool kept) {
            run(records, n, kept || records == singleset::StandingOf(single_kind).area, false);
        });
    }
    if (now.area == nullptr || now.capacity <= 0) return read(plain);
    copy.capacity_bytes = static_cast<size_t>(now.count) * size;
    copy.bytes.reset(new (std::nothrow) char[copy.capacity_bytes]);
    if (!copy.bytes) {
        copy.Drop();
        return read(plain);
    }
    bool whole = true;
    const int answer = read([&](const char* records, int32_t n, bool kept) {
        if (n <= 0) return;
        if (!kept) {
            if (copy.used + static_cast<size_t>(n) * size > copy.capacity_bytes) {
                whole = false;
                run(records, n, false, false);
                return;
            }
            char* to = copy.bytes.get() + copy.used;
            std::memcpy(to, records, static_cast<size_t>(n) * size);
            copy.used += static_cast<size_t>(n) * size;
            records = to;
        }
        copy.units.push_back(KeptUnitRun{records, n, 0});
        run(records, n, true, false);
    });
    const singleset::RunsStanding after = singleset::StandingOf(single_kind);
    // One run a unit, the area's unit among them; else nothing is kept.
    const int64_t units = (static_cast<int64_t>(after.count) + after.capacity - 1) / std::max(after.capacity, 1);
    if (answer != 1 || !whole || after.count != now.count || static_cast<int64_t>(copy.units.size()) != units ||
        after.held_unit < 0 || after.held_unit >= units) {
        copy.Invalidate();
        return answer;
    }
    for (KeptUnitRun& unit : copy.units) {
        unit.first_chunk = copy.chunks.size();
        for (int32_t at = 0; at < unit.count; at += kChunkFigures) {
            const int32_t n = std::min(kChunkFigures, unit.count - at);
            copy.chunks.push_back(BoxOf(reinterpret_cast<const R*>(unit.records + static_cast<size_t>(at) * size), n));
        }
    }
    copy.standing = after;
    copy.standing_valid = true;
    return answer;
}

}  // namespace viewset_internal
