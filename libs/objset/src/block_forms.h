// The records of the object section in the 5.0 and 4.0 layouts, and the
// conversions of the 4.0 forms. Masters are filed in place (no sheet-centre
// shift): only their headers shrink to the 4.0 forms.
#pragma once

#include <cstddef>
#include <cstdint>

#include "listcommon/curve_forms.h"
#include "listcommon/measure_forms.h"
#include "listcommon/section_io.h"
#include "listcommon/text_forms.h"
#include "records/annotation.h"
#include "records/old_figures.h"

class CZemInfo;

namespace objset {

#pragma pack(push, 1)

// What precedes the points of a polyline, label or balloon (a spline's
// points follow a SplineHead50).
struct PointsHead50 {
    H_FIG header;
    int32_t count;
};
static_assert(sizeof(PointsHead50) == 19, "PointsHead50 is 19 bytes");

struct PointsHead40 {
    H_FIG40 header;
    int32_t count;
};
static_assert(sizeof(PointsHead40) == 18, "PointsHead40 is 18 bytes");

constexpr size_t kArrowHeadBytes = offsetof(ARROW, points);

struct ARROW40 {
    uint8_t head[kArrowHeadBytes];  // kinds, size, scales, tips and counts as in memory
    PTDT40 points[kArrowFigures];
    LINE40 lines[kArrowFigures];
    CIRL40 circles[kArrowFigures];
};
static_assert(sizeof(ARROW40) == 1692, "ARROW40 is 1692 bytes");

struct LabelTail40 {
    uint8_t leader_flag;
    WORD40 text;
    ARROW40 arrow;
};
static_assert(sizeof(LabelTail40) == 2213, "LabelTail40 is 2213 bytes");

struct BalloonTail40 {
    CIRL40 circle;
    uint8_t leader_flag;
    WORD40 text;
    ARROW40 arrow;
};
static_assert(sizeof(BalloonTail40) == 2267, "BalloonTail40 is 2267 bytes");

#pragma pack(pop)

// The part of a HATCH that both layouts file as it is: head, loop table and
// the two outline counts; then, after the outline, the four pattern counts.
constexpr size_t kHatchLeadBytes = offsetof(HATCH, boundary_lines);
constexpr size_t kHatchPatternCountBytes = 4 * sizeof(int32_t);
static_assert(kHatchLeadBytes == 323, "a hatching's filed lead is 323 bytes");

// Conversions between memory and the 4.0 forms, positions unchanged.
class Forms40 {
public:
    explicit Forms40(CZemInfo& zem) : zem_(zem) {}

    PTDT40 To(const PTDT& f) const;
    LINE40 To(const LINE& f) const;
    CIRL40 To(const CIRL& f) const;
    DAEN40 To(const DAEN& f) const;
    WORD40 To(const S_WORD& f) const;
    TEXT40 To(const TEXT& f) const;
    ARROW40 To(const ARROW& f) const;
    MEASURE40 To(const MEASURE& f) const;

    void From(const PTDT40& f, PTDT* out) const;
    void From(const LINE40& f, LINE* out) const;
    void From(const CIRL40& f, CIRL* out) const;
    void From(const DAEN40& f, DAEN* out) const;
    void From(const WORD40& f, S_WORD* out) const;
    void From(const TEXT40& f, TEXT* out) const;
    // False when a count passes the slots.
    bool From(const ARROW40& f, ARROW* out) const;
    bool From(const MEASURE40& f, MEASURE* out) const;

    H_FIG40 Header(const H_FIG& h) const;
    H_FIG Header(const H_FIG40& h) const;

private:
    CZemInfo& zem_;
};

}  // namespace objset
