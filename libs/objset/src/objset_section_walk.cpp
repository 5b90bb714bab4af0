// The section walk of the blocks: where the object section lies in a
// drawing file on disk. It follows the hatching section and holds the
// masters, then the insert links:
//   int32 M, M masters: a head, a count block and the master's figures;
//   int32 L, L links: a level count g, a head, and g levels, each a head
//   count m and m heads.
// Records differ in size, so the walk reads every count and passes over the
// rest with the record sizes of the layout. A count that is negative or a
// record that runs past the end of the file means the section is damaged,
// and it is not found.
#include "block_walk.h"
#include "hatchset/hatchset.h"
#include "listcommon/section_io.h"
#include "objset/objset.h"

namespace {

// Record sizes of the 4.0 and 5.0 layouts, which share one shape.
struct BlockSizes {
    uint64_t head;
    uint64_t figure[5];    // point, line, circle, ellipse, text
    uint64_t splineLead;   // a spline's bytes before its point count
    uint64_t pointsLead;   // a polyline's, label's or balloon's bytes before its point count
    uint64_t labelTail;    // a label's bytes after its points
    uint64_t balloonTail;  // a balloon's bytes after its points
    uint64_t dimension;
    uint64_t hatchLead;         // a hatching's head and loop table
    uint64_t hatchBoundary[2];  // its outline lines and circles
    uint64_t hatchPattern[4];   // the points, lines, circles and ellipses that draw it
};

constexpr BlockSizes kSizes50 = {
    114, {47, 63, 55, 71, 521}, 17, 15, 2244, 2299, 1657, 315, {63, 55}, {47, 63, 55, 71}};
constexpr BlockSizes kSizes40 = {
    114, {46, 62, 54, 70, 520}, 16, 14, 2213, 2267, 1619, 315, {62, 54}, {46, 62, 54, 70}};

constexpr uint64_t kHead35Bytes = 164;
// Points, lines, circles, ellipses, splines and texts of a 3.5x master.
constexpr uint64_t kFigure35Bytes[6] = {37, 67, 59, 75, 78, 301};
constexpr uint64_t kPointBytes = 16;

// Reads `kinds` counts and answers the bytes of that many records of the
// given sizes; false for a short file or a negative count.
bool CountedBytes(listcommon::SectionIn& in, const uint64_t* sizes, int kinds, uint64_t* bytes) {
    int32_t counts[11] = {};
    if (!in.Read(counts, sizeof(int32_t) * static_cast<size_t>(kinds))) return false;
    *bytes = 0;
    for (int k = 0; k < kinds; ++k) {
        if (counts[k] < 0) return false;
        *bytes += sizes[k] * static_cast<uint64_t>(counts[k]);
    }
    return true;
}

bool ReadCount(listcommon::SectionIn& in, int32_t* count) { return in.ReadInt32(count) && *count >= 0; }

// Passes over `count` records that each hold points: `lead` bytes, a point
// count, the points and `tail` bytes.
bool SkipPointRecords(listcommon::SectionIn& in, int32_t count, uint64_t lead, uint64_t tail) {
    for (int32_t r = 0; r < count; ++r) {
        int32_t points = 0;
        if (!in.Skip(lead) || !ReadCount(in, &points) ||
            !in.Skip(kPointBytes * static_cast<uint64_t>(points) + tail)) {
            return false;
        }
    }
    return true;
}

bool SkipMaster(listcommon::SectionIn& in, const BlockSizes& sizes) {
    enum {
        kPoints,
        kLines,
        kCircles,
        kEllipses,
        kTexts,
        kSplines,
        kPolylines,
        kLabels,
        kBalloons,
        kDimensions,
        kHatchings
    };
    int32_t counts[11] = {};
    if (!in.Skip(sizes.head) || !in.Read(counts, sizeof counts)) return false;
    uint64_t plain = 0;
    for (int k = 0; k < 11; ++k) {
        if (counts[k] < 0) return false;
        if (k <= kTexts) plain += sizes.figure[k] * static_cast<uint64_t>(counts[k]);
    }
    if (!in.Skip(plain) || !SkipPointRecords(in, counts[kSplines], sizes.splineLead, 0) ||
        !SkipPointRecords(in, counts[kPolylines], sizes.pointsLead, 0) ||
        !SkipPointRecords(in, counts[kLabels], sizes.pointsLead, sizes.labelTail) ||
        !SkipPointRecords(in, counts[kBalloons], sizes.pointsLead, sizes.balloonTail) ||
        !in.Skip(sizes.dimension * static_cast<uint64_t>(counts[kDimensions]))) {
        return false;
    }
    for (int32_t h = 0; h < counts[kHatchings]; ++h) {
        uint64_t boundary = 0;
        uint64_t pattern = 0;
        if (!in.Skip(sizes.hatchLead) || !CountedBytes(in, sizes.hatchBoundary, 2, &boundary) ||
            !in.Skip(boundary) || !CountedBytes(in, sizes.hatchPattern, 4, &pattern) || !in.Skip(pattern)) {
            return false;
        }
    }
    return true;
}

bool SkipMaster35(listcommon::SectionIn& in) {
    uint64_t figures = 0;
    return in.Skip(kHead35Bytes) && CountedBytes(in, kFigure35Bytes, 6, &figures) && in.Skip(figures);
}

// A link: its level count, its head, then per level a head count and the heads.
bool SkipLink(listcommon::SectionIn& in, uint64_t headBytes) {
    int32_t levels = 0;
    if (!ReadCount(in, &levels) || !in.Skip(headBytes)) return false;
    for (int32_t g = 0; g < levels; ++g) {
        int32_t heads = 0;
        if (!ReadCount(in, &heads) || !in.Skip(headBytes * static_cast<uint64_t>(heads))) return false;
    }
    return true;
}

// The parts of a section from the reader's position, each found by walking
// over what comes before it.
template <typename SkipOneMaster>
bool WalkParts(listcommon::SectionIn& in, uint64_t headBytes, SkipOneMaster skipMaster, objset::SectionParts* parts) {
    if (!ReadCount(in, &parts->masters)) return false;
    for (int32_t m = 0; m < parts->masters; ++m) {
        if (!skipMaster(in)) return false;
    }
    parts->remaining_at_links = in.Remaining();
    if (!ReadCount(in, &parts->links)) return false;
    for (int32_t l = 0; l < parts->links; ++l) {
        if (!SkipLink(in, headBytes)) return false;
    }
    parts->remaining_at_end = in.Remaining();
    return true;
}

template <typename SkipOneMaster>
ULONGLONG WalkObjects(const char* path, ULONGLONG start, uint64_t headBytes, SkipOneMaster skipMaster) {
    if (start == 0) return 0;
    try {
        listcommon::SectionWalk walk(path);
        if (!walk.StartAt(start)) return 0;
        const uint64_t before = walk.In().Remaining();
        objset::SectionParts parts;
        if (!WalkParts(walk.In(), headBytes, skipMaster, &parts)) return 0;
        return start + (before - parts.remaining_at_end);
    } catch (const CFileException&) {
        return 0;
    }
}

}  // namespace

bool objset::WalkSection50(listcommon::SectionIn& in, SectionParts* parts) {
    return WalkParts(in, kSizes50.head, [](listcommon::SectionIn& from) { return SkipMaster(from, kSizes50); },
                     parts);
}

ULONGLONG CObjectList::SeekToTop(const char* path) {
    CHatchingList hatchings;
    return hatchings.SeekToEnd(path);
}

ULONGLONG CObjectList::SeekToEnd(const char* path) {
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

ULONGLONG CObjectList::SeekToEnd_35(const char* path) {
    return WalkObjects(path, SeekToTop(path), kHead35Bytes, SkipMaster35);
}

ULONGLONG CObjectList::SeekToEnd_40(const char* path) {
    return WalkObjects(path, SeekToTop(path), kSizes40.head,
                       [](listcommon::SectionIn& in) { return SkipMaster(in, kSizes40); });
}

ULONGLONG CObjectList::SeekToEnd_50(const char* path) {
    return WalkObjects(path, SeekToTop(path), kSizes50.head,
                       [](listcommon::SectionIn& in) { return SkipMaster(in, kSizes50); });
}
