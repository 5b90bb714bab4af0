// The section walk of the hatchings: where their section lies in a drawing
// file on disk. It follows the sign section. Its records differ in size, so
// the walk reads each record's counts and passes over the rest:
//   pattern head, loop table (201 bytes), boundary line and circle counts,
//   the boundary figures, the pattern point, line, circle and ellipse
//   counts, the pattern figures;
// with the head and figure sizes of the layout. A count that is negative or
// a record that runs past the end of the file means the section is damaged,
// and it is not found.
#include "hatchset/hatchset.h"
#include "listcommon/section_io.h"
#include "signset/signset.h"

namespace {

struct HatchSizes {
    uint64_t head;
    uint64_t point;
    uint64_t line;
    uint64_t circle;
    uint64_t ellipse;
};

constexpr HatchSizes kSizes35 = {164, 37, 67, 59, 75};
constexpr HatchSizes kSizes40 = {114, 46, 62, 54, 70};
constexpr HatchSizes kSizes50 = {114, 47, 63, 55, 71};
constexpr uint64_t kLoopTableBytes = 201;

// Reads `kinds` counts, then passes over that many figures of each kind,
// sizes[k] bytes each.
bool SkipCounted(listcommon::SectionIn& in, const uint64_t* sizes, int kinds) {
    int32_t counts[4] = {};
    if (!in.Read(counts, sizeof(int32_t) * static_cast<size_t>(kinds))) return false;
    uint64_t bytes = 0;
    for (int k = 0; k < kinds; ++k) {
        if (counts[k] < 0) return false;
        bytes += sizes[k] * static_cast<uint64_t>(counts[k]);
    }
    return in.Skip(bytes);
}

ULONGLONG WalkHatchings(const char* path, ULONGLONG start, const HatchSizes& sizes) {
    if (start == 0) return 0;
    try {
        listcommon::SectionWalk walk(path);
        if (!walk.StartAt(start)) return 0;
        listcommon::SectionIn& in = walk.In();
        const uint64_t before = in.Remaining();
        int32_t count = 0;
        if (!in.ReadInt32(&count) || count < 0) return 0;
        const uint64_t boundary[2] = {sizes.line, sizes.circle};
        const uint64_t pattern[4] = {sizes.point, sizes.line, sizes.circle, sizes.ellipse};
        for (int32_t h = 0; h < count; ++h) {
            if (!in.Skip(sizes.head + kLoopTableBytes) || !SkipCounted(in, boundary, 2) ||
                !SkipCounted(in, pattern, 4)) {
                return 0;
            }
        }
        return start + (before - in.Remaining());
    } catch (const CFileException&) {
        return 0;
    }
}

}  // namespace

ULONGLONG CHatchingList::SeekToTop(const char* path) {
    CSignList signs;
    return signs.SeekToEnd(path);
}

ULONGLONG CHatchingList::SeekToEnd(const char* path) {
    switch (listcommon::SeekLayout(listcommon::SectionFamily::kFixedRecords)) {
        case listcommon::SectionLayout::k35:
            return SeekToEnd_35(path);
        case listcommon::SectionLayout::k40:
            return SeekToEnd_40(path);
        case listcommon::SectionLayout::k50:
            return SeekToEnd_50(path);
        default:
            return 0;
    }
}

ULONGLONG CHatchingList::SeekToEnd_35(const char* path) {
    return WalkHatchings(path, SeekToTop(path), kSizes35);
}

ULONGLONG CHatchingList::SeekToEnd_40(const char* path) {
    return WalkHatchings(path, SeekToTop(path), kSizes40);
}

ULONGLONG CHatchingList::SeekToEnd_50(const char* path) {
    return WalkHatchings(path, SeekToTop(path), kSizes50);
}
