// The bar section of the drawing file: reading and writing it, where it
// starts (behind the paper frame's) and where it ends. A bar's file record
// is its 256-byte head, its frame line and arc counts and those figures,
// then its item count and its items; no pointer is filed.
#include <new>

#include "RebarList/RebarList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "bar_records.h"
#include "listcommon/civil_list.h"
#include "listcommon/section_io.h"
#include "listcommon/walked_section.h"

namespace {

using listcommon::SectionIn;

constexpr uint64_t kHeadBytes = sizeof(RCBONE_HEAD);
constexpr uint64_t kLineBytes = sizeof(LINE);
constexpr uint64_t kArcBytes = sizeof(CIRL);
constexpr uint64_t kItemBytes = sizeof(RCB_ITEM);

// Steps over one bar; false when a count is negative or the file ends first.
bool SkipBar(SectionIn& in) {
    int32_t items = 0;
    if (!in.Skip(kHeadBytes) || !listcommon::SkipCountedFigures(in, kLineBytes, kArcBytes)) return false;
    return in.ReadInt32(&items) && items >= 0 && in.Skip(kItemBytes * static_cast<uint64_t>(items));
}

// `n` elements from the file into a new array of the record; false for a
// count the file cannot hold or when memory cannot be had.
template <typename T>
bool ReadArray(SectionIn& in, int32_t n, T** out) {
    *out = nullptr;
    if (!in.CountFits(n, sizeof(T))) return false;
    if (n == 0) return true;
    *out = new (std::nothrow) T[static_cast<size_t>(n)];
    return *out != nullptr && in.Read(*out, sizeof(T) * static_cast<size_t>(n));
}

// One bar into `r`, whose arrays the caller releases whatever the answer.
// The packed record's fields are read through locals.
bool ReadBar(SectionIn& in, RCBONE* r) {
    int32_t lineCount = 0;
    int32_t circleCount = 0;
    int32_t itemCount = 0;
    if (!in.ReadRecord(&r->head) || !in.ReadInt32(&lineCount) || !in.ReadInt32(&circleCount)) return false;
    LINE* lines = nullptr;
    CIRL* circles = nullptr;
    RCB_ITEM* items = nullptr;
    bool read = ReadArray(in, lineCount, &lines);
    r->lines = lines;
    read = read && ReadArray(in, circleCount, &circles);
    r->circles = circles;
    read = read && in.ReadInt32(&itemCount) && ReadArray(in, itemCount, &items);
    r->items = items;
    if (!read) return false;
    r->line_count = lineCount;
    r->circle_count = circleCount;
    r->item_count = itemCount;
    return rebarlist::BarTraits::IsSound(*r);
}

using StagedBars = listcommon::StagedOwners<RCBONE, rebarlist::BarTraits::ReleaseArrays>;

bool ReadBars(SectionIn& in, StagedBars* staged) {
    int32_t count = 0;
    // Every bar takes at least its head and three counts.
    if (!in.ReadInt32(&count) || !in.CountFits(count, kHeadBytes + 12)) return false;
    staged->Reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        if (!ReadBar(in, staged->Add())) return false;
    }
    return true;
}

void WriteBars(CFile* f, const RCBONE* bars, long count) {
    listcommon::SectionOut out(f);
    out.WriteInt32(static_cast<int32_t>(count));
    for (long i = 0; i < count; ++i) {
        const RCBONE& r = bars[i];
        out.WriteRecord(r.head);
        out.WriteInt32(r.line_count);
        out.WriteInt32(r.circle_count);
        out.Write(r.lines, kLineBytes * static_cast<size_t>(r.line_count));
        out.Write(r.circles, kArcBytes * static_cast<size_t>(r.circle_count));
        out.WriteInt32(r.item_count);
        out.Write(r.items, kItemBytes * static_cast<size_t>(r.item_count));
    }
    out.Flush();
}

}  // namespace

int CRebarList::ReadZemformat(CFile* f) {
    return listcommon::ReadRebarSection(f, [this] { FreeMemory(); }, [&] { return Read_50_Zemformat(f); });
}

int CRebarList::Read_50_Zemformat(CFile* f) {
    StagedBars staged;
    SectionIn in(f);
    if (!ReadBars(in, &staged)) return 0;
    in.Finish();
    if (!rebarlist::Store().Install(staged.Records(), staged.Size())) return 0;
    staged.HandOver();
    return 1;
}

int CRebarList::WriteZemformat(CFile* f) {
    return listcommon::WriteCivilSection(f, [&] { return Write_50_Zemformat(f); });
}

int CRebarList::Write_50_Zemformat(CFile* f) {
    auto store = rebarlist::Store();
    if (!store.AllSound()) return 0;
    try {
        WriteBars(f, data, store.Count());
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}

ULONGLONG CRebarList::SeekToTop(const char* path) {
    CSheetFrameList frame;
    return frame.SeekToEnd(path);
}

ULONGLONG CRebarList::SeekToEnd(const char* path) {
    return listcommon::TagHasCivilSections() ? SeekToEnd_50(path) : 0;
}

ULONGLONG CRebarList::SeekToEnd_50(const char* path) { return SectionEnd(path, SeekToTop(path)); }

// Only a file with a mark holds the section, as for the reader.
ULONGLONG CRebarList::SectionEnd(const char* path, ULONGLONG start) {
    if (!listcommon::TagHasCivilSections() || !listcommon::HasRebarSections(path)) return 0;
    return listcommon::WalkedSectionEnd(path, start, [](SectionIn& in) {
        int32_t n = 0;
        if (!in.ReadInt32(&n) || !in.CountFits(n, kHeadBytes + 12)) return false;
        for (int32_t i = 0; i < n; ++i) {
            if (!SkipBar(in)) return false;
        }
        return true;
    });
}
