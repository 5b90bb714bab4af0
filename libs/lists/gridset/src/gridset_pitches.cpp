// Edits and questions on stored grids: pitch edits named by an axis, axis
// lookups and crossings, and extents.
//
// X axis i is line i of a generated grid and owns X pitch i; Y axis j is
// line nX + 1 + j and owns Y pitch j. The last axis of a direction owns no
// pitch. Every edit works on a copy of the parameters and regenerates the
// grid from it, so an edit the regeneration refuses changes nothing.
#include <algorithm>

#include "geomkit/geometry.h"
#include "grid_internal.h"
#include "gridset/gridset.h"
#include "listcommon/store.h"
#include "platform/ui.h"

using gridset::UsedSlots;

namespace {

constexpr UINT kSimpleBeep = 0xFFFFFFFF;

// A stored grid whose parameters can be edited and whose axes looked up.
const STREET* EditableGrid(int g) {
    if (!listcommon::IsIndexIn(g, CStreetList::No)) return nullptr;
    const STREET& grid = CStreetList::data[g];
    return gridset::PitchCountsUsable(grid.param) ? &grid : nullptr;
}

// The line index of the first of the grid's lines from `first` to `last`
// (both included, within its line count) with that id; -1 for none.
int32_t LineWithId(const STREET& grid, int32_t first, int32_t last, int32_t id) {
    const int32_t end = std::min(last + 1, UsedSlots(grid.line_count));
    for (int32_t k = std::max(first, 0); k < end; ++k) {
        if (grid.lines[k].header.id == id) return k;
    }
    return -1;
}

// The pitch an axis owns: the direction and the pitch's index in it.
struct OwnedPitch {
    bool alongX = false;
    int32_t index = -1;
};

// The pitch owned by the axis that is line `line` of a grid of `param`;
// false for the last axis of a direction and for a line that is no axis.
bool PitchOfAxisLine(const B_STREET& param, int32_t line, OwnedPitch* owned) {
    const int32_t nX = param.x_pitch_count;
    const int32_t nY = param.y_pitch_count;
    if (line >= 0 && line < nX) {
        *owned = OwnedPitch{true, line};
        return true;
    }
    const int32_t k = line - nX - 1;
    if (k >= 0 && k < nY) {
        *owned = OwnedPitch{false, k};
        return true;
    }
    return false;
}

// The packed record's fields are read and written by value.
double PitchAt(const B_STREET& param, bool alongX, int32_t i) {
    return alongX ? param.x_pitches[i] : param.y_pitches[i];
}

void SetPitch(B_STREET* param, bool alongX, int32_t i, double pitch) {
    if (alongX) {
        param->x_pitches[i] = pitch;
    } else {
        param->y_pitches[i] = pitch;
    }
}

int32_t PitchCount(const B_STREET& param, bool alongX) {
    return alongX ? param.x_pitch_count : param.y_pitch_count;
}

void SetPitchCount(B_STREET* param, bool alongX, int32_t n) {
    if (alongX) {
        param->x_pitch_count = n;
    } else {
        param->y_pitch_count = n;
    }
}

// Inserts `pitch` at place k of a direction's pitches, moving the later
// ones up; false when the direction is full.
bool InsertPitchAt(B_STREET* param, bool alongX, int32_t k, double pitch) {
    const int32_t n = PitchCount(*param, alongX);
    if (n >= kStreetMaxPitches) return false;
    for (int32_t m = n; m > k; --m) SetPitch(param, alongX, m, PitchAt(*param, alongX, m - 1));
    SetPitch(param, alongX, k, pitch);
    SetPitchCount(param, alongX, n + 1);
    return true;
}

void RemovePitchAt(B_STREET* param, bool alongX, int32_t k) {
    const int32_t n = PitchCount(*param, alongX);
    for (int32_t m = k; m < n - 1; ++m) SetPitch(param, alongX, m, PitchAt(*param, alongX, m + 1));
    SetPitchCount(param, alongX, n - 1);
}

// The pitch owned by the grid's axis named by `axis`; false when the line
// is not found or owns no pitch.
bool NamedPitch(const STREET& grid, const LINE* axis, OwnedPitch* owned) {
    if (axis == nullptr) return false;
    const int32_t line = LineWithId(grid, 0, kStreetFigures - 1, axis->header.id);
    return PitchOfAxisLine(grid.param, line, owned);
}

}  // namespace

int CStreetList::InsertStreet(int g, double pitch, const LINE* axis) {
    const STREET* grid = EditableGrid(g);
    if (grid == nullptr || axis == nullptr) return 0;
    B_STREET param = grid->param;
    const int32_t nX = param.x_pitch_count;
    const int32_t nY = param.y_pitch_count;
    const int32_t onX = LineWithId(*grid, 0, nX, axis->header.id);
    const int32_t onY = onX < 0 ? LineWithId(*grid, nX + 1, nX + 1 + nY, axis->header.id) : -1;
    bool inserted = false;
    if (onX >= 0) {
        inserted = InsertPitchAt(&param, true, onX, pitch);
    } else if (onY >= 0) {
        inserted = InsertPitchAt(&param, false, onY - (nX + 1), pitch);
    }
    return inserted ? ReMakeStreet(g, &param) : 0;
}

int CStreetList::ModifyPitch(int g, double pitch, const LINE* axis) {
    const STREET* grid = EditableGrid(g);
    OwnedPitch owned;
    if (grid == nullptr || !NamedPitch(*grid, axis, &owned)) return 0;
    B_STREET param = grid->param;
    SetPitch(&param, owned.alongX, owned.index, pitch);
    return ReMakeStreet(g, &param);
}

int CStreetList::RemovePitch(int g, const LINE* axis) {
    const STREET* grid = EditableGrid(g);
    OwnedPitch owned;
    if (grid == nullptr || !NamedPitch(*grid, axis, &owned)) return 0;
    B_STREET param = grid->param;
    if (PitchCount(param, owned.alongX) < 2) {
        // A direction keeps at least one pitch.
        MessageBeep(kSimpleBeep);
        return 0;
    }
    RemovePitchAt(&param, owned.alongX, owned.index);
    return ReMakeStreet(g, &param);
}

namespace {

bool CopyAxis(int g, bool alongX, int32_t i, LINE* out) {
    const STREET* grid = EditableGrid(g);
    if (grid == nullptr || out == nullptr) return false;
    const int32_t nX = grid->param.x_pitch_count;
    const int32_t n = alongX ? nX : grid->param.y_pitch_count;
    if (i < 0 || i > n) return false;
    const int32_t line = alongX ? i : nX + 1 + i;
    if (line >= UsedSlots(grid->line_count)) return false;
    *out = grid->lines[line];
    return true;
}

}  // namespace

int CStreetList::GetXstreet(int g, int i, LINE* out) { return CopyAxis(g, true, i, out) ? 1 : 0; }

int CStreetList::GetYstreet(int g, int j, LINE* out) { return CopyAxis(g, false, j, out) ? 1 : 0; }

int CStreetList::GetCrossPt(int g, int i, int j, DPT* out) {
    LINE xAxis{};
    LINE yAxis{};
    if (out == nullptr || !GetXstreet(g, i, &xAxis) || !GetYstreet(g, j, &yAxis)) return 0;
    DPT crossings[4] = {};
    if (PtCrsLineLine(&xAxis, &yAxis, crossings) < 1) return 0;
    *out = crossings[0];
    return 1;
}

namespace {

// A box grown point by point.
class Extent {
public:
    explicit Extent(DPT start) : lo_(start), hi_(start) {}

    void Add(double x, double y) {
        lo_.x = std::min(lo_.x, x);
        lo_.y = std::min(lo_.y, y);
        hi_.x = std::max(hi_.x, x);
        hi_.y = std::max(hi_.y, y);
    }

    // Every counted figure of a grid, circles whole.
    void AddGrid(const STREET& grid) {
        for (int32_t k = 0; k < UsedSlots(grid.point_count); ++k) {
            Add(grid.points[k].x, grid.points[k].y);
        }
        for (int32_t k = 0; k < UsedSlots(grid.line_count); ++k) {
            Add(grid.lines[k].x1, grid.lines[k].y1);
            Add(grid.lines[k].x2, grid.lines[k].y2);
        }
        for (int32_t k = 0; k < UsedSlots(grid.circle_count); ++k) {
            const CIRL& circle = grid.circles[k];
            Add(circle.x - circle.radius, circle.y - circle.radius);
            Add(circle.x + circle.radius, circle.y + circle.radius);
        }
        for (int32_t k = 0; k < UsedSlots(grid.text_count); ++k) {
            for (const DPT& c :
                 {grid.texts[k].c1, grid.texts[k].c2, grid.texts[k].c3, grid.texts[k].c4}) {
                Add(c.x, c.y);
            }
        }
    }

    void Answer(DPT* min, DPT* max) const {
        *min = lo_;
        *max = hi_;
    }

private:
    DPT lo_;
    DPT hi_;
};

DPT FirstPointSlot(const STREET& grid) { return DPT{grid.points[0].x, grid.points[0].y}; }

}  // namespace

int CStreetList::GetOutsideRect(const STREET* rec, DPT* min, DPT* max) {
    if (rec == nullptr || min == nullptr || max == nullptr || !gridset::FigureCountsUsable(*rec)) {
        return 0;
    }
    Extent box(FirstPointSlot(*rec));
    box.AddGrid(*rec);
    box.Answer(min, max);
    return 1;
}

int CStreetList::GetOutsideRect(long g, DPT* min, DPT* max) {
    if (!listcommon::IsIndexIn(g, No)) return 0;
    return GetOutsideRect(&data[g], min, max);
}

int CStreetList::GetOutsideRect(DPT* min, DPT* max) {
    if (No < 1 || No > kStreetCapacity || min == nullptr || max == nullptr) return 0;
    Extent box(FirstPointSlot(data[0]));
    for (int32_t g = 0; g < No; ++g) box.AddGrid(data[g]);
    box.Answer(min, max);
    return 1;
}
