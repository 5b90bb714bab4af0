// Walks, appends and record operations of the display list.
//
// A kind whose count stays within its capacity lives in its region alone:
// slot i holds record i. Beyond the capacity the spill file holds the pages
// (record i at byte i * size) and the region one page at a time. Which page
// the region holds, and whether it holds records the spill file lacks, is
// tracked here: an operation that needs another page first saves the one
// held and then loads its own, so an indexed read after a walk moved the
// region on, or an append right after a rewind, still reach the right
// records, and a spilled record is always read where it really lies.
#include <unistd.h>

#include <array>
#include <climits>
#include <cstring>

#include "platform/file.h"
#include "platform/home.h"
#include "store_internal.h"

namespace viewset_internal {

namespace {

struct KindLayout {
    size_t size;
    const char* suffix;
};

const KindLayout kLayouts[kDspKinds] = {
    {sizeof(PTDT), "ptdt"},   {sizeof(LINE), "line"},  {sizeof(CIRL), "cirl"},
    {sizeof(DAEN), "daen"},   {sizeof(S_WORD), "word"}, {sizeof(_POLY), "poly"},
    {sizeof(_BMP), "bmp"},    {sizeof(_SPLN), "spln"},
};

constexpr int32_t kNoPage = -1;  // the region's bytes belong to no known page

struct RegionState {
    int32_t held = 0;      // the page the region holds
    bool unsaved = false;  // the region holds records that the spill file lacks
};

RegionState g_regions[kDspKinds];
bool g_failed = false;

using RecordBytes = std::array<char, sizeof(S_WORD)>;

enum class SpillMode {
    kRead,       // an existing file; others may read
    kReadWrite,  // an existing file, exclusively
    kCreate,     // made when missing, contents kept; others may not read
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

char* Region(int kind) {
    char* view = DisplayStoreAccess::View();
    return view ? view + RegionOffset(kind) : nullptr;
}

char* Slot(int kind, int64_t slot) {
    return Region(kind) + slot * static_cast<int64_t>(RecordSize(kind));
}

void SeekRecord(CFile& file, int kind, int64_t index) {
    file.Seek(index * static_cast<int64_t>(RecordSize(kind)), CFile::begin);
}

// A page moves whole, in one transfer; a read that meets the end of the
// file leaves the rest of the region as it was (those slots lie beyond the
// count).
UINT PageBytes(int kind) { return static_cast<UINT>(Capacity(kind) * RecordSize(kind)); }

void WritePage(CFile& file, int kind, int32_t page) {
    SeekRecord(file, kind, static_cast<int64_t>(page) * Capacity(kind));
    file.Write(Region(kind), PageBytes(kind));
}

void ReadPage(CFile& file, int kind, int32_t page) {
    SeekRecord(file, kind, static_cast<int64_t>(page) * Capacity(kind));
    file.Read(Region(kind), PageBytes(kind));
}

bool ReadOneRecord(CFile& file, int kind, int64_t index, char* out) {
    SeekRecord(file, kind, index);
    return file.Read(out, static_cast<UINT>(RecordSize(kind))) == RecordSize(kind);
}

void WriteOneRecord(CFile& file, int kind, int64_t index, const char* record) {
    SeekRecord(file, kind, index);
    file.Write(record, static_cast<UINT>(RecordSize(kind)));
}

// Makes the region hold `page`: saves the page it holds when that has
// unsaved records, then loads `page` from the spill file when `load` (a page
// without records yet needs no load).
bool BringPage(int kind, int32_t page, bool load) {
    RegionState& region = g_regions[kind];
    if (region.held == page) return true;
    const bool save = region.unsaved && region.held != kNoPage;
    if (!save && !load) {
        region.held = page;
        region.unsaved = false;
        return true;
    }
    CFile file;
    if (!OpenSpill(kind, save ? SpillMode::kCreate : SpillMode::kRead, &file)) return false;
    try {
        if (save) {
            WritePage(file, kind, region.held);
            region.unsaved = false;
        }
        region.held = kNoPage;
        if (load) ReadPage(file, kind, page);
        region.held = page;
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
    return true;
}

bool SaveHeldPage(int kind) {
    RegionState& region = g_regions[kind];
    if (region.held == kNoPage) return false;
    CFile file;
    if (!OpenSpill(kind, SpillMode::kCreate, &file)) return false;
    try {
        WritePage(file, kind, region.held);
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
    region.unsaved = false;
    return true;
}

// A kind can be paged while a section is mapped with a usable capacity.
bool Ready(int kind) {
    return DisplayStoreAccess::View() != nullptr && Capacity(kind) >= kDspWindow &&
           Capacity(kind) % kDspWindow == 0;
}

bool Spilled(int kind) { return Count(kind) > Capacity(kind); }

bool InHeldPage(int kind, int64_t index) {
    return g_regions[kind].held != kNoPage && index / Capacity(kind) == g_regions[kind].held;
}

// A kind within its capacity lives in the region, which then holds page 0.
bool BringWholeKind(int kind) { return BringPage(kind, 0, true); }

int32_t IdOf(const void* record) {
    int32_t id;
    std::memcpy(&id, record, sizeof id);  // every figure header begins with the id
    return id;
}

bool StoreRecord(int kind, int64_t index, const void* record) {
    const size_t size = RecordSize(kind);
    if (!Spilled(kind)) {
        if (!BringWholeKind(kind)) return false;
        std::memcpy(Slot(kind, index), record, size);
        g_regions[kind].unsaved = true;
        return true;
    }
    CFile file;
    if (!OpenSpill(kind, SpillMode::kCreate, &file)) return false;
    try {
        WriteOneRecord(file, kind, index, static_cast<const char*>(record));
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
    if (InHeldPage(kind, index)) std::memcpy(Slot(kind, index % Capacity(kind)), record, size);
    return true;
}

}  // namespace

size_t RecordSize(int kind) { return kLayouts[kind].size; }

const char* SpillSuffix(int kind) { return kLayouts[kind].suffix; }

int64_t RegionOffset(int kind) {
    int64_t offset = 0;
    for (int before = 0; before < kind; ++before) {
        offset += static_cast<int64_t>(Capacity(before)) * static_cast<int64_t>(RecordSize(before));
    }
    return offset;
}

char* WindowBuffer(int kind) {
    DSP_LST& data = CDisplayList::data;
    switch (kind) {
        case kDspPoints:
            return reinterpret_cast<char*>(data.ptdt);
        case kDspLines:
            return reinterpret_cast<char*>(data.line);
        case kDspCircles:
            return reinterpret_cast<char*>(data.cirl);
        case kDspEllipses:
            return reinterpret_cast<char*>(data.daen);
        case kDspTexts:
            return reinterpret_cast<char*>(data.word);
        case kDspPolygons:
            return reinterpret_cast<char*>(data.poly);
        case kDspBitmaps:
            return reinterpret_cast<char*>(data.bmp);
        default:
            return reinterpret_cast<char*>(data.spln);
    }
}

bool SpillPath(const char* suffix, std::string* path) {
    const char* name = DisplayStoreAccess::Name();
    const size_t length = strnlen(name, DisplayStoreAccess::kNameBytes);
    if (length == 0 || length == DisplayStoreAccess::kNameBytes) return false;
    const std::string relative = std::string("TEMP\\") + name + suffix + "." +
                                 std::to_string(static_cast<long>(getpid()));
    return HomePath(relative.c_str(), path);
}

void ResetRegions() {
    for (RegionState& region : g_regions) region = RegionState{};
}

bool Fail() {
    g_failed = true;
    return false;
}

bool HasFailed() { return g_failed; }

void ClearFailed() { g_failed = false; }

bool NextWindow(int kind) {
    if (!Ready(kind)) return Fail();
    const int32_t cap = Capacity(kind);
    int16_t& window = WindowIndex(kind);
    int16_t& page = PageIndex(kind);
    if (window < 0 || window * kDspWindow > cap || page < 0) return Fail();
    const bool used_up = window * kDspWindow == cap;
    if (!Spilled(kind)) {
        if (!BringWholeKind(kind)) return Fail();
    } else if (used_up || window == 0) {
        if (page == SHRT_MAX || !BringPage(kind, page, true)) return Fail();
        ++page;
    } else if (page < 1 || !BringPage(kind, page - 1, true)) {
        return Fail();
    }
    if (used_up) window = 0;
    const size_t bytes = kDspWindow * RecordSize(kind);
    std::memcpy(WindowBuffer(kind), Slot(kind, static_cast<int64_t>(window) * kDspWindow), bytes);
    ++window;
    return true;
}

bool SaveRecords(int kind, int n, const void* records) {
    if (!Ready(kind)) return Fail();
    if (n < 0 || n > kDspWindow || (n > 0 && records == nullptr)) return Fail();
    const int32_t cap = Capacity(kind);
    const int32_t fill = Count(kind);
    int16_t& window = WindowIndex(kind);
    int16_t& page = PageIndex(kind);
    if (fill < 0 || window < 0 || page < 0) return Fail();
    const int64_t position = static_cast<int64_t>(window) * kDspWindow + fill % cap;
    if (position > cap) return Fail();
    if (position + n >= cap && page == SHRT_MAX) return Fail();  // no next page
    if (!BringPage(kind, page, position > 0)) return Fail();

    const auto* bytes = static_cast<const char*>(records);
    const size_t size = RecordSize(kind);
    int32_t first = n;
    if (position + n > cap) {
        first = static_cast<int32_t>(cap - position);
        Count(kind) = n - first;  // where the records after this call go
    }
    if (first > 0) {
        std::memcpy(Slot(kind, position), bytes, first * size);
        g_regions[kind].unsaved = true;
    }
    if (position + first == cap) {
        window = -1;  // the caller's increment makes it 0
        const bool saved = SaveHeldPage(kind);
        // Moving on even after a failed write keeps the next call from
        // filling the unsaved page again: it retries the write first.
        ++page;
        if (!saved) return Fail();
    }
    if (first < n) {
        if (!BringPage(kind, page, false)) return Fail();
        std::memcpy(Slot(kind, 0), bytes + first * size, (n - first) * size);
        g_regions[kind].unsaved = true;
    }
    return true;
}

bool FinishAppend(int kind) {
    if (!Ready(kind)) return Fail();
    if (!Spilled(kind)) return BringWholeKind(kind) || Fail();
    if (g_regions[kind].unsaved && !SaveHeldPage(kind)) return Fail();
    return true;
}

bool ReadRecord(int kind, long index, void* out) {
    if (!Ready(kind)) return Fail();
    if (out == nullptr || index < 0 || index >= Count(kind)) return false;
    const size_t size = RecordSize(kind);
    if (!Spilled(kind)) {
        if (!BringWholeKind(kind)) return Fail();
        std::memcpy(out, Slot(kind, index), size);
        return true;
    }
    if (InHeldPage(kind, index)) {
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

bool RemoveRecord(int kind, long index) {
    if (!Ready(kind)) return Fail();
    const int32_t count = Count(kind);
    if (index < 0 || index >= count) return false;
    const int32_t last = count - 1;
    const size_t size = RecordSize(kind);
    if (!Spilled(kind)) {
        if (!BringWholeKind(kind)) return Fail();
        std::memmove(Slot(kind, index), Slot(kind, last), size);
        g_regions[kind].unsaved = true;
        --Count(kind);
        return true;
    }
    const int32_t cap = Capacity(kind);
    CFile file;
    if (!OpenSpill(kind, SpillMode::kReadWrite, &file)) return Fail();
    try {
        RecordBytes record;
        if (InHeldPage(kind, last)) {
            std::memcpy(record.data(), Slot(kind, last % cap), size);
        } else if (!ReadOneRecord(file, kind, last, record.data())) {
            file.Abort();
            return Fail();
        }
        WriteOneRecord(file, kind, index, record.data());
        if (InHeldPage(kind, index)) std::memcpy(Slot(kind, index % cap), record.data(), size);
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return Fail();
    }
    // Back within the capacity, the next operation brings page 0 into the
    // region: the file has every change but the region's unsaved ones,
    // which that saves first.
    --Count(kind);
    return true;
}

bool Rewind() {
    DSP_LST& data = CDisplayList::data;
    std::memset(data.window, 0, sizeof data.window);
    std::memset(data.page, 0, sizeof data.page);
    bool all = true;
    for (int kind = 0; kind < kDspKinds; ++kind) {
        if (Count(kind) != 0 && !NextWindow(kind)) all = false;
    }
    return all;
}

bool RenewById(int kind, const void* record) {
    if (!Ready(kind)) return Fail();
    // A walk whose window did not come in has stale bytes in the buffer: no
    // match is taken from it.
    if (!Rewind()) return false;
    const int32_t id = IdOf(record);
    const size_t size = RecordSize(kind);
    int slot = 0;
    for (int32_t i = 0; i < Count(kind); ++i) {
        if (slot == kDspWindow) {
            if (!NextWindow(kind)) return false;
            slot = 0;
        }
        if (IdOf(WindowBuffer(kind) + slot * size) == id) return StoreRecord(kind, i, record) || Fail();
        ++slot;
    }
    return true;
}

}  // namespace viewset_internal

using namespace viewset_internal;

int CDisplayList::TopDisplayList() { return Rewind() ? 1 : 0; }

int CDisplayList::NextPoint() {
    NextWindow(kDspPoints);
    return 0;
}
int CDisplayList::NextLine() {
    NextWindow(kDspLines);
    return 0;
}
int CDisplayList::NextCircle() {
    NextWindow(kDspCircles);
    return 0;
}
int CDisplayList::NextEllipse() {
    NextWindow(kDspEllipses);
    return 0;
}
int CDisplayList::NextWord() {
    NextWindow(kDspTexts);
    return 0;
}
int CDisplayList::NextPolygon() {
    NextWindow(kDspPolygons);
    return 0;
}
int CDisplayList::NextBitmap() {
    NextWindow(kDspBitmaps);
    return 0;
}
int CDisplayList::NextSpline() {
    NextWindow(kDspSplines);
    return 0;
}

int CDisplayList::SavePoint(int n, PTDT* records) {
    SaveRecords(kDspPoints, n, records);
    return 0;
}
int CDisplayList::SaveLine(int n, LINE* records) {
    SaveRecords(kDspLines, n, records);
    return 0;
}
int CDisplayList::SaveCircle(int n, CIRL* records) {
    SaveRecords(kDspCircles, n, records);
    return 0;
}
int CDisplayList::SaveEllipse(int n, DAEN* records) {
    SaveRecords(kDspEllipses, n, records);
    return 0;
}
int CDisplayList::SaveWord(int n, S_WORD* records) {
    SaveRecords(kDspTexts, n, records);
    return 0;
}
int CDisplayList::SavePolygon(int n, _POLY* records) {
    SaveRecords(kDspPolygons, n, records);
    return 0;
}
int CDisplayList::SaveBitmap(int n, _BMP* records) {
    SaveRecords(kDspBitmaps, n, records);
    return 0;
}
int CDisplayList::SaveSpline(int n, _SPLN* records) {
    SaveRecords(kDspSplines, n, records);
    return 0;
}

int CDisplayList::EofPoint() { return FinishAppend(kDspPoints) ? 1 : 0; }
int CDisplayList::EofLine() { return FinishAppend(kDspLines) ? 1 : 0; }
int CDisplayList::EofCircle() { return FinishAppend(kDspCircles) ? 1 : 0; }
int CDisplayList::EofEllipse() { return FinishAppend(kDspEllipses) ? 1 : 0; }
int CDisplayList::EofWord() { return FinishAppend(kDspTexts) ? 1 : 0; }
int CDisplayList::EofPolygon() { return FinishAppend(kDspPolygons) ? 1 : 0; }
int CDisplayList::EofBitmap() { return FinishAppend(kDspBitmaps) ? 1 : 0; }
int CDisplayList::EofSpline() { return FinishAppend(kDspSplines) ? 1 : 0; }

int CDisplayList::GetPoint(long i, PTDT* out) { return ReadRecord(kDspPoints, i, out) ? 1 : 0; }
int CDisplayList::GetLine(long i, LINE* out) { return ReadRecord(kDspLines, i, out) ? 1 : 0; }
int CDisplayList::GetCircle(long i, CIRL* out) { return ReadRecord(kDspCircles, i, out) ? 1 : 0; }
int CDisplayList::GetEllipse(long i, DAEN* out) {
    return ReadRecord(kDspEllipses, i, out) ? 1 : 0;
}
int CDisplayList::GetWord(long i, S_WORD* out) { return ReadRecord(kDspTexts, i, out) ? 1 : 0; }

int CDisplayList::RenewPoint(PTDT* record) {
    return record && RenewById(kDspPoints, record) ? 1 : 0;
}
int CDisplayList::RenewLine(LINE* record) { return record && RenewById(kDspLines, record) ? 1 : 0; }
int CDisplayList::RenewCircle(CIRL* record) {
    return record && RenewById(kDspCircles, record) ? 1 : 0;
}
int CDisplayList::RenewEllipse(DAEN* record) {
    return record && RenewById(kDspEllipses, record) ? 1 : 0;
}
int CDisplayList::RenewWord(S_WORD* record) {
    return record && RenewById(kDspTexts, record) ? 1 : 0;
}

int CDisplayList::RemovePoint(long i) { return RemoveRecord(kDspPoints, i) ? 1 : 0; }
int CDisplayList::RemoveLine(long i) { return RemoveRecord(kDspLines, i) ? 1 : 0; }
int CDisplayList::RemoveCircle(long i) { return RemoveRecord(kDspCircles, i) ? 1 : 0; }
int CDisplayList::RemoveEllipse(long i) { return RemoveRecord(kDspEllipses, i) ? 1 : 0; }
int CDisplayList::RemoveWord(long i) { return RemoveRecord(kDspTexts, i) ? 1 : 0; }
int CDisplayList::RemovePolygon(long i) { return RemoveRecord(kDspPolygons, i) ? 1 : 0; }
int CDisplayList::RemoveBitmap(long i) { return RemoveRecord(kDspBitmaps, i) ? 1 : 0; }
int CDisplayList::RemoveSpline(long i) { return RemoveRecord(kDspSplines, i) ? 1 : 0; }
