// Paging and record operations of the single-figure store.
//
// A kind whose count stays within its capacity lives in its area alone: slot
// i holds record i and the spill file plays no part. Beyond the capacity the
// spill file holds the records (record i at byte i * size) and the area
// holds one window of cap records at a time. The area's window and whether
// it holds changes the spill file lacks are tracked here, so an operation
// that needs another window first saves the one held and then loads its
// own; that keeps calls in any order coherent, which the cursor protocol
// alone cannot promise (an append right after a rewind, an indexed read
// after a walk moved the area on).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ids.h"
#include "platform/thread_pool.h"
#include "singleset/paged_section.h"
#include "singleset/runs_standing.h"
#include "store_internal.h"

namespace singleset_internal {

namespace {

struct KindLayout {
    size_t size;
    const char* suffix;
};

const KindLayout kLayouts[kSingleKinds] = {
    {sizeof(PTDT), "ptdt"}, {sizeof(LINE), "line"},   {sizeof(CIRL), "cirl"},
    {sizeof(DAEN), "daen"}, {sizeof(S_WORD), "word"},
};

pagedsection::KeptBudget g_kept;  // before the areas, whose copies give it their bytes back
pagedsection::RegionUnits g_areas[kSingleKinds];
// Set by any thread of a load of several kinds side by side.
std::atomic<bool> g_failed{false};

// The kind's area and spill file, as the shared paging sees them.
pagedsection::Region RegionOf(int kind) {
    pagedsection::Region region{Area(kind), RecordSize(kind), Capacity(kind), {}};
    SpillPath(SpillSuffix(kind), &region.spill);
    return region;
}

char* Slot(int kind, int64_t slot) {
    return Area(kind) + slot * static_cast<int64_t>(RecordSize(kind));
}

bool BringWindow(int kind, int32_t window, bool load) {
    // Most calls find the window in place; the spill path is made only when not.
    return g_areas[kind].Held() == window || g_areas[kind].Bring(RegionOf(kind), window, load);
}

bool SaveHeldWindow(int kind) { return g_areas[kind].SaveHeld(RegionOf(kind)); }

// A kind can be paged while a section is mapped with a usable capacity.
bool Ready(int kind) { return CSingleList::PtrSNG != nullptr && Capacity(kind) >= kPageRecords; }

bool Spilled(int kind) { return Count(kind) > Capacity(kind); }

// A kind within its capacity lives in the area, which then holds window 0.
bool BringWholeKind(int kind) { return BringWindow(kind, 0, true); }

void CopyAreaPageToBuffer(int kind, int32_t page) {
    const size_t bytes = kPageRecords * RecordSize(kind);
    std::memcpy(PageBuffer(kind), Slot(kind, static_cast<int64_t>(page) * kPageRecords), bytes);
}

void CopyBufferToAreaPage(int kind, int32_t page) {
    const size_t bytes = kPageRecords * RecordSize(kind);
    std::memcpy(Slot(kind, static_cast<int64_t>(page) * kPageRecords), PageBuffer(kind), bytes);
    g_areas[kind].MarkUnsaved();
}

int32_t IdOf(const void* record) {
    int32_t id;
    std::memcpy(&id, record, sizeof id);  // both headers begin with the id
    return id;
}

void SetId(void* record, int32_t id) { std::memcpy(record, &id, sizeof id); }

// The end of one append or bulk load: a spilled kind's window with unsaved
// records goes to the spill file; a kind within its capacity keeps its area.
bool FinishAppend(int kind) {
    if (!Ready(kind)) return Fail();
    if (!Spilled(kind)) return BringWholeKind(kind) || Fail();
    if (g_areas[kind].Unsaved() && !SaveHeldWindow(kind)) return Fail();
    return true;
}

// Copies up to 100 records into the window being filled; a full window goes
// to the spill file and the rest starts the next window at its slot 0.
bool SaveRecords(int kind, int32_t m, const void* records) {
    if (!Ready(kind)) return Fail();
    if (m < 0 || m > kPageRecords || (m > 0 && records == nullptr)) return Fail();
    const int32_t cap = Capacity(kind);
    const int32_t fill = Count(kind);
    int16_t& page = PageIndex(kind);
    int16_t& window = WindowIndex(kind);
    if (fill < 0 || page < 0 || window < 0) return Fail();
    const int64_t position = static_cast<int64_t>(page) * kPageRecords + fill % cap;
    if (position > cap) return Fail();
    if (position + m >= cap && window == SHRT_MAX) return Fail();  // no next window
    if (!BringWindow(kind, window, position > 0)) return Fail();

    const auto* bytes = static_cast<const char*>(records);
    const size_t size = RecordSize(kind);
    int32_t first = m;
    if (position + m > cap) {
        first = static_cast<int32_t>(cap - position);
        Count(kind) = m - first;  // where the records after this call go
    }
    if (first > 0) {
        std::memcpy(Slot(kind, position), bytes, first * size);
        g_areas[kind].MarkUnsaved();
    }
    if (position + first == cap) {
        page = -1;  // the caller's increment makes it 0
        const bool saved = SaveHeldWindow(kind);
        // Moving on even after a failed save keeps the next call from
        // filling the unsaved window again: it retries the save first.
        ++window;
        if (!saved) return Fail();
    }
    if (first < m) {
        if (!BringWindow(kind, window, false)) return Fail();
        std::memcpy(Slot(kind, 0), bytes + first * size, (m - first) * size);
        g_areas[kind].MarkUnsaved();
    }
    return true;
}

// Writes the page buffer back and loads the next page of an in-place walk;
// at the end of a spilled window the window is saved and the next loaded.
bool PageThrough(int kind) {
    if (!Ready(kind)) return Fail();
    const int32_t pages = Capacity(kind) / kPageRecords;
    int16_t& page = PageIndex(kind);
    int16_t& window = WindowIndex(kind);
    if (page < 0 || page >= pages || window < 0) return Fail();
    const bool spilled = Spilled(kind);
    if (!BringWindow(kind, spilled ? window : 0, true)) return Fail();

    CopyBufferToAreaPage(kind, page);
    ++page;
    if (page < pages) {
        CopyAreaPageToBuffer(kind, page);
        return true;
    }
    if (!spilled) return true;  // the whole kind is in the area: nothing to page
    if (window == SHRT_MAX) return Fail();

    // The window goes back to the file and the next one comes in.
    if (!BringWindow(kind, window + 1, true)) return Fail();
    ++window;
    page = 0;
    CopyAreaPageToBuffer(kind, 0);
    return true;
}

bool Done(pagedsection::Outcome outcome) {
    if (outcome == pagedsection::Outcome::kFailed) return Fail();
    return outcome == pagedsection::Outcome::kDone;
}

bool ReadRecord(int kind, int32_t index, void* out) {
    if (!Ready(kind)) return Fail();
    return Done(g_areas[kind].Read(RegionOf(kind), Count(kind), index, out));
}

bool StoreRecord(int kind, int32_t index, const void* record) {
    return g_areas[kind].Store(RegionOf(kind), Count(kind), index, record) ==
           pagedsection::Outcome::kDone;
}

bool RemoveRecord(int kind, int32_t index) {
    if (!Ready(kind)) return Fail();
    return Done(g_areas[kind].Remove(RegionOf(kind), &Count(kind), index));
}

bool PutRecords(int kind, int32_t n, const int32_t* slots, const void* const* records, int32_t count) {
    if (!Ready(kind)) return Fail();
    if (n < 0 || count < 0 || count > Count(kind) || (n > 0 && (slots == nullptr || records == nullptr))) return false;
    if (n > 0 && slots[n - 1] >= count) return false;
    const pagedsection::Outcome outcome = g_areas[kind].StoreMany(
        RegionOf(kind), Count(kind), slots, reinterpret_cast<const char* const*>(records), static_cast<size_t>(n));
    if (outcome == pagedsection::Outcome::kRefused) return false;
    // After a failed write the count stays: the slots written held records
    // meant to go, so the kind loses none it keeps, though some that came
    // down may stand twice.
    if (!Done(outcome)) return false;
    Count(kind) = count;
    return true;
}

bool RenewRecordAt(int kind, int32_t index, void* record) {
    if (!Ready(kind)) return Fail();
    if (record == nullptr || index < 0 || index >= Count(kind)) return false;
    const uint32_t proposed = static_cast<uint32_t>(index) + GetTickCount();
    SetId(record, NextId(static_cast<int32_t>(proposed)));
    return StoreRecord(kind, index, record) || Fail();
}

}  // namespace

void RewindStore(bool* loaded) {
    POS& cursors = CSingleList::data.pos;
    std::memset(cursors.page, 0, sizeof cursors.page);
    std::memset(cursors.window, 0, sizeof cursors.window);
    for (int kind = 0; kind < kSingleKinds; ++kind) {
        const bool in = Count(kind) == 0 || PageIn(kind);
        if (loaded) loaded[kind] = in;
    }
}

namespace {

// Runs a reading walk over the kind from its start. True when every page
// came in; `index` gets the index of the first record with `id`, or -1.
bool FindById(int kind, int32_t id, int32_t* index) {
    *index = -1;
    bool loaded[kSingleKinds];
    RewindStore(loaded);
    if (!loaded[kind]) return false;
    const int32_t count = Count(kind);
    const size_t size = RecordSize(kind);
    int32_t slot = 0;
    for (int32_t j = 0; j < count; ++j) {
        if (slot == kPageRecords) {
            if (!PageIn(kind)) return false;
            slot = 0;
        }
        if (IdOf(PageBuffer(kind) + slot * size) == id) {
            *index = j;
            return true;
        }
        ++slot;
    }
    return true;
}

int GetById(int kind, void* record) {
    if (record == nullptr) return 1;
    int32_t index = -1;
    // A walk whose page did not come in has stale bytes in the buffer: no match is taken from it.
    if (FindById(kind, IdOf(record), &index) && index >= 0) {
        std::memcpy(record, PageBuffer(kind) + (index % kPageRecords) * RecordSize(kind),
                    RecordSize(kind));
    }
    return 1;
}

int RenewById(int kind, const void* record) {
    if (record == nullptr) return 0;
    if (!Ready(kind)) return Fail();
    int16_t cursors[2 * kSingleKinds];
    std::memcpy(cursors, CSingleList::data.pos.page, sizeof cursors);
    int32_t index = -1;
    if (!FindById(kind, IdOf(record), &index)) return 0;
    if (index >= 0 && !StoreRecord(kind, index, record)) return Fail();
    std::memcpy(CSingleList::data.pos.page, cursors, sizeof cursors);
    return 1;
}

}  // namespace

size_t RecordSize(int kind) { return kLayouts[kind].size; }

const char* SpillSuffix(int kind) { return kLayouts[kind].suffix; }

int32_t Capacity(int kind) {
    switch (kind) {
        case kSinglePoints:
            return CSingleList::P_SMAX;
        case kSingleLines:
            return CSingleList::L_SMAX;
        case kSingleCircles:
            return CSingleList::C_SMAX;
        case kSingleEllipses:
            return CSingleList::D_SMAX;
        default:
            return CSingleList::W_SMAX;
    }
}

int64_t AreaOffset(int kind) {
    int64_t offset = 0;
    for (int before = 0; before < kind; ++before) {
        offset += static_cast<int64_t>(Capacity(before)) * static_cast<int64_t>(RecordSize(before));
    }
    return offset;
}

char* Area(int kind) {
    return CSingleList::PtrSNG ? CSingleList::PtrSNG + AreaOffset(kind) : nullptr;
}

char* PageBuffer(int kind) {
    SNG_LST& data = CSingleList::data;
    switch (kind) {
        case kSinglePoints:
            return reinterpret_cast<char*>(data.points);
        case kSingleLines:
            return reinterpret_cast<char*>(data.lines);
        case kSingleCircles:
            return reinterpret_cast<char*>(data.circles);
        case kSingleEllipses:
            return reinterpret_cast<char*>(data.ellipses);
        default:
            return reinterpret_cast<char*>(data.words);
    }
}

bool SpillPath(const char* suffix, std::string* path) {
    if (strnlen(CSingleList::Name, sizeof CSingleList::Name) == sizeof CSingleList::Name) return false;
    return pagedsection::SpillPath(CSingleList::Name, suffix, path);
}

void ReserveSpill(int kind, int32_t count) {
    const int32_t cap = Capacity(kind);
    std::string path;
    if (cap <= 0 || count <= cap || !SpillPath(SpillSuffix(kind), &path)) return;
    const int64_t windows = (static_cast<int64_t>(count) + cap - 1) / cap;
    const int64_t bytes = windows * cap * static_cast<int64_t>(RecordSize(kind));
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite |
                                     CFile::shareDenyRead | CFile::typeBinary))
        return;
    // Blocks only: the file keeps its length and contents. A file system
    // that cannot reserve them is written as before.
    (void)fallocate(file.m_hFile, FALLOC_FL_KEEP_SIZE, 0, bytes);
    file.Abort();
}

void EmptyForLoad() {
    // The figure kind the store no longer keeps leaves no file behind.
    std::string path;
    if (SpillPath("spln", &path) && FileExists(path.c_str())) DeleteFile(path.c_str());
    std::memset(&CSingleList::data, 0, sizeof CSingleList::data);
    ResetAreas();
}

pagedsection::Outcome LoadRecords(int kind, int32_t count,
                                  const std::function<bool(char* into, int64_t first, int32_t n)>& fill) {
    if (!Ready(kind) || count < 0) return Fail(), pagedsection::Outcome::kFailed;
    const int32_t pages = static_cast<int32_t>((static_cast<int64_t>(count) + kPageRecords - 1) / kPageRecords);
    const int32_t windowPages = Capacity(kind) / kPageRecords;
    // The window cursor is 16 bits wide: no window after the last.
    if (pages / windowPages > SHRT_MAX) return Fail(), pagedsection::Outcome::kFailed;
    const pagedsection::Outcome outcome = g_areas[kind].Load(RegionOf(kind), count, fill);
    if (outcome == pagedsection::Outcome::kFailed) Fail();
    if (outcome != pagedsection::Outcome::kDone) return outcome;
    Count(kind) = count;
    // As the page-by-page append leaves them: past the last whole page,
    // in the window after the last full one.
    PageIndex(kind) = static_cast<int16_t>(pages % windowPages);
    WindowIndex(kind) = static_cast<int16_t>(pages / windowPages);
    return outcome;
}

void LoadKinds(KindLoad* loads, int n) {
    // The copies each spilled kind may keep, set aside in the kinds' order
    // as loads one after another would spend them, so that which units stay
    // in memory does not hang on which thread came first.
    pagedsection::KeptBudget shares[kSingleKinds];
    bool shared[kSingleKinds] = {};
    for (int i = 0; i < n && i < kSingleKinds; ++i) {
        const int kind = loads[i].kind;
        const int64_t cap = Capacity(kind);
        if (!Ready(kind) || cap <= 0 || loads[i].count <= cap) continue;
        const int64_t unit = cap * static_cast<int64_t>(RecordSize(kind));
        const int64_t units = (loads[i].count + cap - 1) / cap;
        const int64_t share = std::min(units, std::max<int64_t>(g_kept.left, 0) / unit) * unit;
        shares[i].left = share;
        g_kept.left -= share;
        g_areas[kind].PayFrom(&shares[i]);
        shared[i] = true;
    }
    // The spilled kinds but the last on threads of their own, the rest here;
    // all here in the serial form (one thread).
    const bool serial = korvo_threads::ThreadCount() < 2;
    std::vector<std::thread> threads;
    int last = -1;
    for (int i = 0; i < n && i < kSingleKinds; ++i) {
        if (shared[i]) last = i;
    }
    const auto run = [loads](int i) { loads[i].outcome = LoadRecords(loads[i].kind, loads[i].count, loads[i].fill); };
    std::vector<bool> here(static_cast<size_t>(n), true);
    for (int i = 0; i < n && i < kSingleKinds; ++i) {
        if (serial || !shared[i] || i == last) continue;
        try {
            threads.emplace_back(run, i);
            here[static_cast<size_t>(i)] = false;
        } catch (const std::system_error&) {
            // Without a thread the kind is loaded here.
        }
    }
    for (int i = 0; i < n && i < kSingleKinds; ++i) {
        if (here[static_cast<size_t>(i)]) run(i);
    }
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < n && i < kSingleKinds; ++i) {
        if (!shared[i]) continue;
        g_areas[loads[i].kind].PayFrom(&g_kept);
        g_kept.left += shares[i].left;
    }
}

void ResetAreas() {
    for (pagedsection::RegionUnits& area : g_areas) area.Reset();
    // Every rebuild of the display list reads every unit, and a kept one
    // need not come back from the spill file. Such copies save little next
    // to the rebuild's own work, so together they take no more memory than
    // the section itself (nor than an eighth of the machine's, at most
    // 1 GiB): a large drawing's other units are read from the file each
    // time.
    static const int64_t machine = [] {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long page = sysconf(_SC_PAGESIZE);
        const int64_t bytes = pages > 0 && page > 0 ? static_cast<int64_t>(pages) * page : 0;
        return std::min<int64_t>(bytes / 8, int64_t{1} << 30);
    }();
    g_kept.left = std::min(AreaOffset(kSingleKinds), machine);
    for (pagedsection::RegionUnits& area : g_areas) area.KeepUnits(&g_kept);
}

bool Fail() {
    g_failed = true;
    return false;
}

bool HasFailed() { return g_failed; }

void ClearFailed() { g_failed = false; }

// The next page of a reading walk. At the start of a spilled kind, and when
// the walk has used up the area, the window named by the window cursor comes
// in; otherwise the page comes from the window the walk read last.
bool PageIn(int kind) {
    if (!Ready(kind)) return Fail();
    const int32_t pages = Capacity(kind) / kPageRecords;
    int16_t& page = PageIndex(kind);
    int16_t& window = WindowIndex(kind);
    if (page < 0 || page > pages) return Fail();
    if (!Spilled(kind)) {
        if (!BringWholeKind(kind)) return Fail();
        if (page == pages) page = 0;
    } else if (page == pages || page == 0) {
        if (window < 0 || window == SHRT_MAX || !BringWindow(kind, window, true)) return Fail();
        ++window;
        page = 0;
    } else if (window < 1 || !BringWindow(kind, window - 1, true)) {
        return Fail();
    }
    CopyAreaPageToBuffer(kind, page);
    ++page;
    return true;
}

}  // namespace singleset_internal

using namespace singleset_internal;

int CSingleList::PagingFailed() { return HasFailed() ? 1 : 0; }

void CSingleList::ClearPagingFailed() { ClearFailed(); }

int CSingleList::TopSingleList() {
    RewindStore();
    return 1;
}

int CSingleList::ReadRuns(int kind, const std::function<void(const char*, int32_t, bool)>& run) {
    if (kind < 0 || kind >= kSingleKinds) return 0;
    const int32_t count = Count(kind);
    if (count <= 0) return 1;
    if (!Ready(kind)) return Fail();
    if (!Spilled(kind)) {
        if (!BringWholeKind(kind)) return Fail();
        run(Area(kind), count, false);
        return 1;
    }
    const int32_t cap = Capacity(kind);
    for (int32_t unit = 0; unit * static_cast<int64_t>(cap) < count; ++unit) {
        const int32_t n = static_cast<int32_t>(std::min<int64_t>(cap, count - static_cast<int64_t>(unit) * cap));
        // The unit the area holds may have changes the file lacks.
        if (g_areas[kind].Held() != unit) {
            if (const char* kept = g_areas[kind].KeptUnit(RegionOf(kind), unit)) {
                run(kept, n, true);
                continue;
            }
            if (!BringWindow(kind, unit, true)) return Fail();
        }
        run(Area(kind), n, false);
    }
    return 1;
}

singleset::RunsStanding singleset::StandingOf(int kind) {
    using namespace singleset_internal;
    if (kind < 0 || kind >= kSingleKinds) return RunsStanding{};
    RunsStanding s;
    s.changes = g_areas[kind].Changes();
    s.count = Count(kind);
    s.capacity = Capacity(kind);
    s.held_unit = g_areas[kind].Held();
    s.area = Ready(kind) ? Area(kind) : nullptr;
    return s;
}

int CSingleList::NextPoint() {
    PageIn(kSinglePoints);
    return 0;
}
int CSingleList::NextLine() {
    PageIn(kSingleLines);
    return 0;
}
int CSingleList::NextCircle() {
    PageIn(kSingleCircles);
    return 0;
}
int CSingleList::NextEllipse() {
    PageIn(kSingleEllipses);
    return 0;
}
int CSingleList::NextWord() {
    PageIn(kSingleTexts);
    return 0;
}

int CSingleList::SavePoint(int32_t count, PTDT* records) {
    SaveRecords(kSinglePoints, count, records);
    return 0;
}
int CSingleList::SaveLine(int32_t count, LINE* records) {
    SaveRecords(kSingleLines, count, records);
    return 0;
}
int CSingleList::SaveCircle(int32_t count, CIRL* records) {
    SaveRecords(kSingleCircles, count, records);
    return 0;
}
int CSingleList::SaveEllipse(int32_t count, DAEN* records) {
    SaveRecords(kSingleEllipses, count, records);
    return 0;
}
int CSingleList::SaveWord(int32_t count, S_WORD* records) {
    SaveRecords(kSingleTexts, count, records);
    return 0;
}

int CSingleList::EofPoint() { return FinishAppend(kSinglePoints) ? 1 : 0; }
int CSingleList::EofLine() { return FinishAppend(kSingleLines) ? 1 : 0; }
int CSingleList::EofCircle() { return FinishAppend(kSingleCircles) ? 1 : 0; }
int CSingleList::EofEllipse() { return FinishAppend(kSingleEllipses) ? 1 : 0; }
int CSingleList::EofWord() { return FinishAppend(kSingleTexts) ? 1 : 0; }

int CSingleList::ReadWritePoint() {
    PageThrough(kSinglePoints);
    return 0;
}
int CSingleList::ReadWriteLine() {
    PageThrough(kSingleLines);
    return 0;
}
int CSingleList::ReadWriteCircle() {
    PageThrough(kSingleCircles);
    return 0;
}
int CSingleList::ReadWriteEllipse() {
    PageThrough(kSingleEllipses);
    return 0;
}
int CSingleList::ReadWriteWord() {
    PageThrough(kSingleTexts);
    return 0;
}

int CSingleList::GetPoint(int32_t index, PTDT* record) {
    return ReadRecord(kSinglePoints, index, record) ? 1 : 0;
}
int CSingleList::GetLine(int32_t index, LINE* record) {
    return ReadRecord(kSingleLines, index, record) ? 1 : 0;
}
int CSingleList::GetCircle(int32_t index, CIRL* record) {
    return ReadRecord(kSingleCircles, index, record) ? 1 : 0;
}
int CSingleList::GetEllipse(int32_t index, DAEN* record) {
    return ReadRecord(kSingleEllipses, index, record) ? 1 : 0;
}
int CSingleList::GetWord(int32_t index, S_WORD* record) {
    return ReadRecord(kSingleTexts, index, record) ? 1 : 0;
}

int CSingleList::GetPoint(PTDT* record) { return GetById(kSinglePoints, record); }
int CSingleList::GetLine(LINE* record) { return GetById(kSingleLines, record); }
int CSingleList::GetCircle(CIRL* record) { return GetById(kSingleCircles, record); }
int CSingleList::GetEllipse(DAEN* record) { return GetById(kSingleEllipses, record); }
int CSingleList::GetWord(S_WORD* record) { return GetById(kSingleTexts, record); }

int CSingleList::RemovePoint(int32_t index) { return RemoveRecord(kSinglePoints, index) ? 1 : 0; }
int CSingleList::RemoveLine(int32_t index) { return RemoveRecord(kSingleLines, index) ? 1 : 0; }
int CSingleList::RemoveCircle(int32_t index) { return RemoveRecord(kSingleCircles, index) ? 1 : 0; }
int CSingleList::RemoveEllipse(int32_t index) {
    return RemoveRecord(kSingleEllipses, index) ? 1 : 0;
}
int CSingleList::RemoveWord(int32_t index) { return RemoveRecord(kSingleTexts, index) ? 1 : 0; }

int CSingleList::RenewPoint(PTDT* record) { return RenewById(kSinglePoints, record); }
int CSingleList::RenewLine(LINE* record) { return RenewById(kSingleLines, record); }
int CSingleList::RenewCircle(CIRL* record) { return RenewById(kSingleCircles, record); }
int CSingleList::RenewEllipse(DAEN* record) { return RenewById(kSingleEllipses, record); }
int CSingleList::RenewWord(S_WORD* record) { return RenewById(kSingleTexts, record); }

int CSingleList::PutRecords(int kind, int32_t n, const int32_t* slots, const void* const* records, int32_t count) {
    if (kind < 0 || kind >= kSingleKinds) return 0;
    return singleset_internal::PutRecords(kind, n, slots, records, count) ? 1 : 0;
}

int CSingleList::RenewPoint(int32_t index, PTDT* record) {
    return RenewRecordAt(kSinglePoints, index, record) ? 1 : 0;
}
int CSingleList::RenewLine(int32_t index, LINE* record) {
    return RenewRecordAt(kSingleLines, index, record) ? 1 : 0;
}
int CSingleList::RenewCircle(int32_t index, CIRL* record) {
    return RenewRecordAt(kSingleCircles, index, record) ? 1 : 0;
}
int CSingleList::RenewEllipse(int32_t index, DAEN* record) {
    return RenewRecordAt(kSingleEllipses, index, record) ? 1 : 0;
}
int CSingleList::RenewWord(int32_t index, S_WORD* record) {
    return RenewRecordAt(kSingleTexts, index, record) ? 1 : 0;
}
