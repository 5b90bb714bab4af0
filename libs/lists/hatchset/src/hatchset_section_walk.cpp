// The section walk of the hatchings: where their section lies in a drawing
// file on disk. It follows the sign section. Its records differ in size, so
// the walk reads each record's counts and passes over the rest:
//   pattern head, loop table (201 bytes), boundary line and circle counts,
//   the boundary figures, the pattern point, line, circle and ellipse
//   counts, the pattern figures;
// with the head and figure sizes of the layout. The readers take records
// apart by the same reading (ReadHatchingRecord), so the walk and the
// readers agree on every layout. A count that is negative or a record that
// runs past the end of the file means the section is damaged, and it is
// not found.
#include "hatch_internal.h"
#include "hatchset/hatchset.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "signset/signset.h"

namespace hatchset {

bool ReadHatchingCount(listcommon::SectionIn& in, const HatchSizes& sizes, int32_t* count) {
    const uint64_t smallest = sizes.head + kLoopTableBytes + kBoundaryCountBytes + kPatternCountBytes;
    return in.ReadInt32(count) && in.CountFits(*count, smallest);
}

bool ReadFigureCounts(listcommon::SectionIn& in, int kinds, const uint64_t* sizes, int32_t* counts) {
    if (!in.Read(counts, sizeof(int32_t) * static_cast<size_t>(kinds))) return false;
    uint64_t bytes = 0;
    for (int k = 0; k < kinds; ++k) {
        if (counts[k] < 0) return false;
        bytes += sizes[k] * static_cast<uint64_t>(counts[k]);
    }
    return bytes <= in.Remaining();
}

uint64_t PartBytes(const HatchSizes& sizes, Part part, int32_t count) {
    uint64_t size = 0;
    switch (part) {
    case Part::kBoundaryLines:
    case Part::kLines:
        size = sizes.line;
        break;
    case Part::kBoundaryCircles:
    case Part::kCircles:
        size = sizes.circle;
        break;
    case Part::kPoints:
        size = sizes.point;
        break;
    case Part::kEllipses:
        size = sizes.ellipse;
        break;
    }
    return size * static_cast<uint64_t>(count < 0 ? 0 : count);
}

}  // namespace hatchset

namespace {

using hatchset::HatchSizes;

// Passes over a record's parts without taking them.
class RecordSkipper {
public:
    explicit RecordSkipper(const HatchSizes& sizes) : sizes_(sizes) {}
    bool Head(listcommon::SectionIn& in) { return in.Skip(sizes_.head + hatchset::kLoopTableBytes); }
    bool Figures(listcommon::SectionIn& in, hatchset::Part part, int32_t count) {
        return in.Skip(hatchset::PartBytes(sizes_, part, count));
    }

private:
    const HatchSizes& sizes_;
};

ULONGLONG WalkHatchings(const char* path, ULONGLONG start, const HatchSizes& sizes) {
    if (start == 0 || path == nullptr) return 0;
    try {
        listcommon::SectionWalk walk(path);
        if (!walk.StartAt(start)) return 0;
        listcommon::SectionIn& in = walk.In();
        const uint64_t before = in.Remaining();
        int32_t count = 0;
        if (!hatchset::ReadHatchingCount(in, sizes, &count)) return 0;
        RecordSkipper skip(sizes);
        for (int32_t h = 0; h < count; ++h) {
            if (!hatchset::ReadHatchingRecord(in, sizes, skip)) return 0;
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
    return listcommon::CallForLayout(listcommon::SeekLayout(listcommon::SectionFamily::kFixedRecords), *this, path,
                                     ULONGLONG{0}, &CHatchingList::SeekToEnd_35, &CHatchingList::SeekToEnd_40,
                                     &CHatchingList::SeekToEnd_50);
}

ULONGLONG CHatchingList::SeekToEnd_35(const char* path) {
    return WalkHatchings(path, SeekToTop(path), hatchset::kSizes35);
}

ULONGLONG CHatchingList::SeekToEnd_40(const char* path) {
    return WalkHatchings(path, SeekToTop(path), hatchset::kSizes40);
}

ULONGLONG CHatchingList::SeekToEnd_50(const char* path) {
    return WalkHatchings(path, SeekToTop(path), hatchset::kSizes50);
}
