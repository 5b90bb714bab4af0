// What the sources of the hatching list share: the six arrays of a record,
// its id seed, and the one reading of a hatching section's layout that the
// section walk and the readers both follow.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "listcommon/section_io.h"
#include "records/annotation.h"

namespace hatchset {

// ---------------------------------------------------------------- arrays

// Calls f(array, count) for each of the record's four pattern arrays
// (points, lines, circles, ellipses), or for all six, the boundary lines and
// circles first.
template <typename Record, typename F>
void ForEachPatternArray(Record& h, F f) {
    f(h.points, h.point_count);
    f(h.lines, h.line_count);
    f(h.circles, h.circle_count);
    f(h.ellipses, h.ellipse_count);
}

template <typename Record, typename F>
void ForEachArray(Record& h, F f) {
    f(h.boundary_lines, h.boundary_line_count);
    f(h.boundary_circles, h.boundary_circle_count);
    ForEachPatternArray(h, f);
}

// Every count is not negative and has its array behind it.
bool IsSound(const HATCH& h);
// Has a boundary figure and a pattern figure: a hatching the files keep.
bool IsFiled(const HATCH& h);
// Releases the six arrays and leaves the pointers null.
void ReleaseArrays(HATCH* h);
// Gives `to` new copies of the six arrays of `from` (a sound record); false,
// with `to` holding no array, when memory cannot be had.
bool CopyArrays(const HATCH& from, HATCH* to);

// A new array of `n` figures (null for none); `from` copied in when given.
template <typename Figure>
bool NewFigures(int32_t n, const Figure* from, Figure** out) {
    *out = nullptr;
    if (n <= 0) return true;
    *out = new (std::nothrow) Figure[static_cast<size_t>(n)];
    if (*out == nullptr) return false;
    if (from != nullptr) std::memcpy(*out, from, sizeof(Figure) * static_cast<size_t>(n));
    return true;
}

// ---------------------------------------------------------------- ids

// cutup(x1 + y1) of the first pattern line plus cutup(x + y) of the centre
// of the first pattern circle, each where the hatching has one.
int32_t SeedOf(const HATCH& h);
// Gives the k-th pattern point, line, circle and ellipse the id first + k
// and the kind code.
void NumberPattern(HATCH* h, int32_t first);
// The ids one append takes: as many as its largest pattern kind, at least 1.
int32_t IdSpan(const HATCH& h);

// ---------------------------------------------------------------- figures

// The header of the first pattern point, else line, circle, ellipse; null
// when the hatching has no pattern figure.
const H_FIG* FirstPatternHeader(const HATCH& h);
// Whether a pattern figure touches the rectangle c1..c2 grown by 0.001.
bool PatternTouches(const HATCH& h, const DPT& c1, const DPT& c2);
// The box of the boundary (see CHatchingList::GetOutsideRect); false, with
// the corners as passed, when there is no boundary figure.
bool BoundaryBox(const HATCH& h, DPT* min, DPT* max);
// Draws the pattern figures once more in the background colour on the
// drawing window: a solid fill as one polygon through its points, any other
// pattern figure by figure. Nothing without a window surface.
void ErasePattern(const HATCH& h);
void ErasePoint(const PTDT& point);
void EraseLine(const LINE& line);
void EraseCircle(const CIRL& circle);
void EraseEllipse(const DAEN& ellipse);

// ---------------------------------------------------------------- layout

// Byte sizes of one layout's pattern head and figure records.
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
constexpr uint64_t kBoundaryCountBytes = 8;
constexpr uint64_t kPatternCountBytes = 16;

// The figure arrays of a record in file order.
enum class Part { kBoundaryLines, kBoundaryCircles, kPoints, kLines, kCircles, kEllipses };

// The count of hatchings at the start of a section: not negative, and no
// more than the bytes that remain hold at the smallest record size.
bool ReadHatchingCount(listcommon::SectionIn& in, const HatchSizes& sizes, int32_t* count);

// `kinds` counts from the file; each not negative and all their figures
// (`sizes[k]` bytes each) within the bytes that remain.
bool ReadFigureCounts(listcommon::SectionIn& in, int kinds, const uint64_t* sizes, int32_t* counts);

// Reads one hatching record of the layout `sizes`: the visitor takes the
// pattern head and the loop table (`visit.Head(in)`), then the figures of
// each part once their counts have been checked against the file
// (`visit.Figures(in, part, count)`). Records without boundary figures are
// followed by their pattern counts and figures too. False at the first
// part that cannot be had.
template <typename Visitor>
bool ReadHatchingRecord(listcommon::SectionIn& in, const HatchSizes& sizes, Visitor& visit) {
    if (!visit.Head(in)) return false;
    const uint64_t boundarySizes[2] = {sizes.line, sizes.circle};
    int32_t boundary[2] = {};
    if (!ReadFigureCounts(in, 2, boundarySizes, boundary)) return false;
    if (!visit.Figures(in, Part::kBoundaryLines, boundary[0]) ||
        !visit.Figures(in, Part::kBoundaryCircles, boundary[1])) {
        return false;
    }
    const uint64_t patternSizes[4] = {sizes.point, sizes.line, sizes.circle, sizes.ellipse};
    int32_t pattern[4] = {};
    if (!ReadFigureCounts(in, 4, patternSizes, pattern)) return false;
    const Part parts[4] = {Part::kPoints, Part::kLines, Part::kCircles, Part::kEllipses};
    for (int k = 0; k < 4; ++k) {
        if (!visit.Figures(in, parts[k], pattern[k])) return false;
    }
    return true;
}

// The bytes of `count` figures of `part` in the layout `sizes`.
uint64_t PartBytes(const HatchSizes& sizes, Part part, int32_t count);

}  // namespace hatchset
