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
#include <unistd.h>

#include <array>
#include <climits>
#include <cstring>

#include "platform/clock.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ids.h"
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

constexpr int32_t kNoWindow = -1;  // the area's bytes belong to no known window

struct AreaState {
    int32_t held = 0;      // the window of records the area holds
    bool unsaved = false;  // the area holds changes that the spill file lacks
};

AreaState g_areas[kSingleKinds];
bool g_failed = false;

using RecordBytes = std::array<char, sizeof(S_WORD)>;

enum class SpillMode {
    kRead,       // an existing file; others may read
    kReadWrite,  // an existing file, exclusively
    kCreate,     // made when missing, contents kept; reading and writing
};

bool OpenSpill(int kind, SpillMode mode, CFile* file) {
    std::string path;
    if (!SpillPath(SpillSuffix(kind), &path)) return false;
    UINT flags = CFile::typeBinary;
    switch (mode) {
        case SpillMode::kRead:
            flags |= CFile::modeRead | CFile::shareDenyWrite;
            break;
        case SpillMode::kReadWrite:
            flags |= CFile::modeReadWrite | CFile::shareExclusive;
            break;
        case SpillMode::kCreate:
            flags |= CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite |
                     CFile::shareDenyRead;
            break;
    }
    return file->Open(path.c_str(), flags);
}

UINT AreaBytes(int kind) { return static_cast<UINT>(Capacity(kind)) * RecordSize(kind); }

char* Slot(int kind, int64_t slot) {
    return Area(kind) + slot * static_cast<int64_t>(RecordSize(kind));
}

void SeekRecord(CFile& file, int kind, int64_t index) {
    file.Seek(index * static_cast<int64_t>(RecordSize(kind)), CFile::begin);
}

// The whole area goes to the file as `window`.
void WriteWindow(CFile& file, int kind, int32_t window) {
    SeekRecord(file, kind, static_cast<int64_t>(window) * Capacity(kind));
    file.Write(Area(kind), AreaBytes(kind));
}

// The area gets `window` from the file; past the end of the file fewer bytes
// arrive and the rest of the area keeps its bytes (they lie beyond the count).
void ReadWindow(CFile& file, int kind, int32_t window) {
    SeekRecord(file, kind, static_cast<int64_t>(window) * Capacity(kind));
    file.Read(Area(kind), AreaBytes(kind));
}

bool ReadOneRecord(CFile& file, int kind, int64_t index, char* out) {
    SeekRecord(file, kind, index);
    return file.Read(out, static_cast<UINT>(RecordSize(kind))) == RecordSize(kind);
}

void WriteOneRecord(CFile& file, int kind, int64_t index, const char* record) {
    SeekRecord(file, kind, index);
    file.Write(record, static_cast<UINT>(RecordSize(kind)));
}

// Makes the area hold `window`: saves the window it holds when that has
// unsaved changes, then loads `window` from the spill file when `load` (a
// window without records yet needs no load).
bool BringWindow(int kind, int32_t window, bool load) {
    AreaState& area = g_areas[kind];
    if (area.held == window) return true;
    const bool save = area.unsaved && area.held != kNoWindow;
    if (!save && !load) {
        area.held = window;
        area.unsaved = false;
        return true;
    }
    CFile file;
    if (!OpenSpill(kind, save ? SpillMode::kCreate : SpillMode::kRead, &file)) return false;
    try {
        if (save) {
            WriteWindow(file, kind, area.held);
            area.unsaved = false;
        }
        area.held = kNoWindow;
        if (load) ReadWindow(file, kind, window);
        area.held = window;
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
    return true;
}

// Writes the area as the window it holds.
bool SaveHeldWindow(int kind) {
    AreaState& area = g_areas[kind];
    if (area.held == kNoWindow) return false;
    CFile file;
    if (!OpenSpill(kind, SpillMode::kCreate, &file)) return false;
    try {
        WriteWindow(file, kind, area.held);
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
    area.unsaved = false;
    return true;
}

// A kind can be paged while a section is mapped with a usable capacity.
bool Ready(int kind) { return CSingleList::PtrSNG != nullptr && Capacity(kind) >= kPageRecords; }

bool Spilled(int kind) { return Count(kind) > Capacity(kind); }

bool InHeldWindow(int kind, int32_t index) {
    return g_areas[kind].held != kNoWindow && index / Capacity(kind) == g_areas[kind].held;
}

// A kind within its capacity lives in the area, which then holds window 0.
bool BringWholeKind(int kind) { return BringWindow(kind, 0, true); }

void CopyAreaPageToBuffer(int kind, int32_t page) {
    const size_t bytes = kPageRecords * RecordSize(kind);
    std::memcpy(PageBuffer(kind), Slot(kind, static_cast<int64_t>(page) * kPageRecords), bytes);
}

void CopyBufferToAreaPage(int kind, int32_t page) {
    const size_t bytes = kPageRecords * RecordSize(kind);
    std::memcpy(Slot(kind, static_cast<int64_t>(page) * kPageRecords), PageBuffer(kind), bytes);
    g_areas[kind].unsaved = true;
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
    if (g_areas[kind].unsaved && !SaveHeldWindow(kind)) return Fail();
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
        g_areas[kind].unsaved = true;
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
        g_areas[kind].unsaved = true;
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

    AreaState& area = g_areas[kind];
    CFile file;
    if (!OpenSpill(kind, SpillMode::kReadWrite, &file)) return Fail();
    try {
        WriteWindow(file, kind, window);
        area.unsaved = false;
        ++window;
        area.held = kNoWindow;
        ReadWindow(file, kind, window);
        area.held = window;
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return Fail();
    }
    page = 0;
    CopyAreaPageToBuffer(kind, 0);
    return true;
}

bool ReadRecord(int kind, int32_t index, void* out) {
    if (!Ready(kind)) return Fail();
    if (out == nullptr || index < 0 || index >= Count(kind)) return false;
    const size_t size = RecordSize(kind);
    if (!Spilled(kind)) {
        if (!BringWholeKind(kind)) return Fail();
        std::memcpy(out, Slot(kind, index), size);
        return true;
    }
    if (InHeldWindow(kind, index)) {
        std::memcpy(out, Slot(kind, index % Capacity(kind)), size);
        return true;
    }
    RecordBytes record;
    CFile file;
    if (!OpenSpill(kind, SpillMode::kRead, &file)) return Fail();
    try {
        const bool whole = ReadOneRecord(file, kind, index, record.data());
        file.Close();
        if (!whole) return Fail();
    } catch (const CFileException&) {
        file.Abort();
        return Fail();
    }
    std::memcpy(out, record.data(), size);
    return true;
}

// Puts a record at `index` of a spilled kind: into the spill file, and into
// the area too when it holds that index's window.
bool StoreSpilledRecord(int kind, int32_t index, const void* record) {
    CFile file;
    if (!OpenSpill(kind, SpillMode::kCreate, &file)) return false;
    try {
        WriteOneRecord(file, kind, index, static_cast<const char*>(record));
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
    if (InHeldWindow(kind, index)) {
        std::memcpy(Slot(kind, index % Capacity(kind)), record, RecordSize(kind));
    }
    return true;
}

bool StoreRecord(int kind, int32_t index, const void* record) {
    if (Spilled(kind)) return StoreSpilledRecord(kind, index, record);
    if (!BringWholeKind(kind)) return false;
    std::memcpy(Slot(kind, index), record, RecordSize(kind));
    g_areas[kind].unsaved = true;
    return true;
}

bool RemoveRecord(int kind, int32_t index) {
    if (!Ready(kind)) return Fail();
    const int32_t count = Count(kind);
    if (index < 0 || index >= count) return false;
    const int32_t last = count - 1;
    const size_t size = RecordSize(kind);
    if (!Spilled(kind)) {
        if (!BringWholeKind(kind)) return Fail();
        std::memmove(Slot(kind, index), Slot(kind, last), size);
        g_areas[kind].unsaved = true;
        --Count(kind);
        return true;
    }

    const int32_t cap = Capacity(kind);
    CFile file;
    if (!OpenSpill(kind, SpillMode::kReadWrite, &file)) return Fail();
    try {
        RecordBytes record;
        if (InHeldWindow(kind, last)) {
            std::memcpy(record.data(), Slot(kind, last % cap), size);
        } else if (!ReadOneRecord(file, kind, last, record.data())) {
            file.Abort();
            return Fail();
        }
        WriteOneRecord(file, kind, index, record.data());
        if (InHeldWindow(kind, index)) std::memcpy(Slot(kind, index % cap), record.data(), size);
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return Fail();
    }
    // Back within the capacity, the next operation brings window 0 into
    // the area (BringWholeKind): the file has every change but the area's
    // unsaved ones, which that saves first.
    --Count(kind);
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
    const size_t length = strnlen(CSingleList::Name, sizeof CSingleList::Name);
    if (length == 0 || length == sizeof CSingleList::Name) return false;
    const std::string name = std::string("TEMP\\") + CSingleList::Name + suffix + "." +
                             std::to_string(static_cast<long>(getpid()));
    return HomePath(name.c_str(), path);
}

void ResetAreas() {
    for (AreaState& area : g_areas) area = AreaState{};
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
