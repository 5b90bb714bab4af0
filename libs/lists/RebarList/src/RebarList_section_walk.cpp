// The section walk of the reinforcing bars: where their 5.0 section starts
// (behind the paper frame's) and where it ends. A bar's file record is its
// 256-byte head, its frame line and arc counts and those figures, then its
// item count and its items; no pointer is filed.
#include <cstring>

#include "RebarList/RebarList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "listcommon/section_io.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr uint64_t kHeadBytes = sizeof(RCBONE_HEAD);
constexpr uint64_t kLineBytes = sizeof(LINE);
constexpr uint64_t kArcBytes = sizeof(CIRL);
constexpr uint64_t kItemBytes = sizeof(RCB_ITEM);

bool TagHasSection() { return std::strcmp(CZemInfo::version, kTag50) == 0; }

// Steps over one bar; false when a count is negative or the file ends first.
bool SkipBar(listcommon::SectionIn& in) {
    int32_t lines = 0;
    int32_t arcs = 0;
    int32_t items = 0;
    if (!in.Skip(kHeadBytes) || !in.ReadInt32(&lines) || !in.ReadInt32(&arcs) || lines < 0 || arcs < 0) {
        return false;
    }
    if (!in.Skip(kLineBytes * static_cast<uint64_t>(lines) + kArcBytes * static_cast<uint64_t>(arcs))) return false;
    return in.ReadInt32(&items) && items >= 0 && in.Skip(kItemBytes * static_cast<uint64_t>(items));
}

}  // namespace

ULONGLONG CRebarList::SeekToTop(const char* path) {
    CSheetFrameList frame;
    return frame.SeekToEnd(path);
}

ULONGLONG CRebarList::SeekToEnd(const char* path) { return TagHasSection() ? SeekToEnd_50(path) : 0; }

ULONGLONG CRebarList::SeekToEnd_50(const char* path) { return SectionEnd(path, SeekToTop(path)); }

ULONGLONG CRebarList::SectionEnd(const char* path, ULONGLONG start) {
    if (start == 0 || path == nullptr || !TagHasSection()) return 0;
    try {
        listcommon::SectionWalk walk(path);
        if (!walk.StartAt(start)) return 0;
        listcommon::SectionIn& in = walk.In();
        const uint64_t remaining = in.Remaining();
        int32_t n = 0;
        // Every bar takes at least its head and three counts.
        if (!in.ReadInt32(&n) || !in.CountFits(n, kHeadBytes + 12)) return 0;
        for (int32_t i = 0; i < n; ++i) {
            if (!SkipBar(in)) return 0;
        }
        return start + (remaining - in.Remaining());
    } catch (const CFileException&) {
        return 0;
    }
}
