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

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "kept_pieces.h"
#include "platform/file.h"
#include "platform/home.h"
#include "singleset/paged_section.h"
#include "store_internal.h"
#include "viewset/window_boxes.h"

namespace viewset_internal {

namespace {

struct KindLayout {
    size_t size;
    const char* suffix;
};

const KindLayout kLayouts[kDspKinds] = {
    {sizeof(PTDT), "ptdt"}, {sizeof(LINE), "line"},   {sizeof(CIRL), "cirl"},
    {sizeof(DAEN), "daen"}, {sizeof(S_WORD), "word"}, {sizeof(_POLY), "poly"},
    {sizeof(_BMP), "bmp"},  {sizeof(_SPLN), "spln"},
};

pagedsection::RegionUnits g_regions[kDspKinds];
bool g_failed = false;
int g_appends_behind = 0;  // open AppendsBehind scopes

char* Region(int kind) {
    char* view = DisplayStoreAccess::View();
    return view ? view + RegionOffset(kind) : nullptr;
}

char* Slot(int kind, int64_t slot) {
    return Region(kind) + slot * static_cast<int64_t>(RecordSize(kind));
}

// The kind's region and spill file, as the shared paging sees them.
pagedsection::Region RegionOf(int kind) {
    pagedsection::Region region{Region(kind), RecordSize(kind), Capacity(kind), {}};
    SpillPath(SpillSuffix(kind), &region.spill);
    return region;
}

bool BringPage(int kind, int32_t page, bool load) {
    // Most calls find the page in place; the spill path is made only when not.
    return g_regions[kind].Held() == page || g_regions[kind].Bring(RegionOf(kind), page, load);
}

bool SaveHeldPage(int kind) { return g_regions[kind].SaveHeld(RegionOf(kind)); }

// The full pages of an append go to the spill file behind it, while the
// append goes on filling the region; the append's end waits for them.
bool SaveHeldPageBehind(int kind) { return g_regions[kind].SaveHeldBehind(RegionOf(kind)); }

// A kind can be paged while a section is mapped with a usable capacity.
bool Ready(int kind) {
    return DisplayStoreAccess::View() != nullptr && Capacity(kind) >= kDspWindow &&
           Capacity(kind) % kDspWindow == 0;
}

bool Spilled(int kind) { return Count(kind) > Capacity(kind); }

// A kind within its capacity lives in the region, which then holds page 0.
bool BringWholeKind(int kind) { return BringPage(kind, 0, true); }

int32_t IdOf(const void* record) {
    int32_t id;
    std::memcpy(&id, record, sizeof id);  // every figure header begins with the id
    return id;
}

bool Done(pagedsection::Outcome outcome) {
    if (outcome == pagedsection::Outcome::kFailed) return Fail();
    return outcome == pagedsection::Outcome::kDone;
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
    if (strnlen(name, DisplayStoreAccess::kNameBytes) == DisplayStoreAccess::kNameBytes)
        return false;
    return pagedsection::SpillPath(name, suffix, path);
}

bool SettleRegions() {
    bool all = true;
    for (pagedsection::RegionUnits& region : g_regions) all = region.Settle() && all;
    return all;
}

void ResetRegions() {
    for (pagedsection::RegionUnits& region : g_regions) region.Reset();
    display_boxes::Forget();
}

bool Fail() {
    g_failed = true;
    return false;
}

bool HasFailed() { return g_failed; }

void ClearFailed() { g_failed = false; }

bool DeferAppend(int kind, int64_t count) {
    if (!Ready(kind) || count > INT32_MAX || !KeptPieces::Defer(kind, count)) return false;
    // The cursors an append of `count` records leaves: a call of SaveRecords
    // a window, the window index stepped after each but the last, and
    // turned to the next page when one fills.
    const int32_t cap = Capacity(kind);
    int32_t window = 0;
    int32_t page = 0;
    const int64_t windows = (count + kDspWindow - 1) / kDspWindow;
    for (int64_t w = 0; w < windows; ++w) {
        const int64_t n = w + 1 < windows ? kDspWindow : count - w * kDspWindow;
        if (static_cast<int64_t>(window) * kDspWindow + n == cap) {
            window = -1;
            ++page;
        }
        if (w + 1 < windows) ++window;
    }
    if (page > SHRT_MAX) {
        KeptPieces::TakeDeferred(kind);
        return false;
    }
    Count(kind) = static_cast<int32_t>(count);
    WindowIndex(kind) = static_cast<int16_t>(window);
    PageIndex(kind) = static_cast<int16_t>(page);
    return true;
}

bool WriteDeferred(int kind) {
    if (!KeptPieces::Deferred(kind)) return true;
    // No longer deferred before the writes, which go through the steps below.
    const std::vector<KeptPiece> pieces = KeptPieces::TakeDeferred(kind);
    const int32_t count = Count(kind);
    const int16_t window = WindowIndex(kind);
    const int16_t page = PageIndex(kind);
    // The window buffer too, which the writes below use and the step that
    // found the kind deferred may be about to save.
    const size_t size = RecordSize(kind);
    char* buffer = WindowBuffer(kind);
    const std::vector<char> found(buffer, buffer + kDspWindow * size);
    Count(kind) = 0;
    WindowIndex(kind) = 0;
    PageIndex(kind) = 0;
    // As the collector's batch appends: whole windows from where they lie,
    // the rest through the window buffer, the last window at the end.
    int held = 0;
    int64_t total = 0;
    bool written = true;
    for (const KeptPiece& piece : pieces) {
        const char* records = piece.records;
        size_t n = piece.count;
        while (n > 0) {
            if (held == kDspWindow) {
                written = SaveRecords(kind, kDspWindow, buffer) && written;
                held = 0;
                ++WindowIndex(kind);
            }
            if (held == 0 && n > static_cast<size_t>(kDspWindow)) {
                written = SaveRecords(kind, kDspWindow, records) && written;
                ++WindowIndex(kind);
                total += kDspWindow;
                records += kDspWindow * size;
                n -= kDspWindow;
                continue;
            }
            const size_t m = std::min(n, static_cast<size_t>(kDspWindow - held));
            std::memcpy(buffer + held * size, records, m * size);
            held += static_cast<int>(m);
            total += static_cast<int64_t>(m);
            records += m * size;
            n -= m;
        }
    }
    if (held > 0) written = SaveRecords(kind, held, buffer) && written;
    Count(kind) = static_cast<int32_t>(total);
    written = FinishAppend(kind) && written;
    Count(kind) = count;
    WindowIndex(kind) = window;
    PageIndex(kind) = page;
    std::memcpy(buffer, found.data(), found.size());
    return written;
}

bool NextWindow(int kind) {
    if (!WriteDeferred(kind) || !Ready(kind)) return Fail();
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
    if (!WriteDeferred(kind) || !Ready(kind)) return Fail();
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
    display_boxes::NoteWritten(kind, static_cast<int64_t>(page) * cap + position, n, records);

    const auto* bytes = static_cast<const char*>(records);
    const size_t size = RecordSize(kind);
    int32_t first = n;
    if (position + n > cap) {
        first = static_cast<int32_t>(cap - position);
        Count(kind) = n - first;  // where the records after this call go
    }
    if (first > 0) {
        std::memcpy(Slot(kind, position), bytes, first * size);
        g_regions[kind].MarkUnsaved();
    }
    if (position + first == cap) {
        window = -1;  // the caller's increment makes it 0
        const bool saved = SaveHeldPageBehind(kind);
        // Moving on even after a failed write keeps the next call from
        // filling the unsaved page again: it retries the write first.
        ++page;
        if (!saved) return Fail();
    }
    if (first < n) {
        if (!BringPage(kind, page, false)) return Fail();
        std::memcpy(Slot(kind, 0), bytes + first * size, (n - first) * size);
        g_regions[kind].MarkUnsaved();
    }
    return true;
}

bool FinishAppend(int kind) {
    if (!WriteDeferred(kind) || !Ready(kind)) return Fail();
    // Inside a whole collection the tail page goes behind too, and the
    // collection's end waits for every kind's. Otherwise the append ends
    // with its pages written, so a write that failed is told by the append
    // that made it.
    const bool behind = g_appends_behind > 0;
    if (!behind && !g_regions[kind].Settle()) return Fail();
    if (!Spilled(kind)) return BringWholeKind(kind) || Fail();
    if (!g_regions[kind].Unsaved()) return true;
    return (behind ? SaveHeldPageBehind(kind) : SaveHeldPage(kind)) || Fail();
}

AppendsBehind::AppendsBehind() { ++g_appends_behind; }

AppendsBehind::~AppendsBehind() {
    if (--g_appends_behind == 0 && !SettleRegions()) Fail();
}

bool ReadRecord(int kind, long index, void* out) {
    if (!WriteDeferred(kind) || !Ready(kind)) return Fail();
    return Done(g_regions[kind].Read(RegionOf(kind), Count(kind), index, out));
}

bool RemoveRecord(int kind, long index) {
    if (!WriteDeferred(kind) || !Ready(kind)) return Fail();
    display_boxes::NoteRemoved(kind, index, Count(kind));
    return Done(g_regions[kind].Remove(RegionOf(kind), &Count(kind), index));
}

bool Rewind(bool deferred_stay) {
    DSP_LST& data = CDisplayList::data;
    bool all = true;
    for (int kind = 0; kind < kDspKinds; ++kind) {
        if (!deferred_stay && !WriteDeferred(kind)) all = false;
    }
    std::memset(data.window, 0, sizeof data.window);
    std::memset(data.page, 0, sizeof data.page);
    for (int kind = 0; kind < kDspKinds; ++kind) {
        if (Count(kind) == 0) continue;
        if (!KeptPieces::Deferred(kind)) {
            if (!NextWindow(kind)) all = false;
            continue;
        }
        // Where NextWindow leaves the first window, the records copied from
        // the pieces instead of the region.
        WindowIndex(kind) = 1;
        PageIndex(kind) = Spilled(kind) ? 1 : 0;
        const size_t size = RecordSize(kind);
        size_t at = 0;
        for (const KeptPiece& piece : KeptPieces::Noted(kind)) {
            const size_t n = std::min(piece.count, static_cast<size_t>(kDspWindow) - at);
            std::memcpy(WindowBuffer(kind) + at * size, piece.records, n * size);
            at += n;
            if (at == static_cast<size_t>(kDspWindow)) break;
        }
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
        if (IdOf(WindowBuffer(kind) + slot * size) == id) {
            display_boxes::NoteStored(kind, i, record);
            return g_regions[kind].Store(RegionOf(kind), Count(kind), i, record) ==
                       pagedsection::Outcome::kDone ||
                   Fail();
        }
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
int CDisplayList::GetEllipse(long i, DAEN* out) { return ReadRecord(kDspEllipses, i, out) ? 1 : 0; }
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
