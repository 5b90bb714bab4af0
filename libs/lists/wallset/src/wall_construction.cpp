// Making walls from their guide frames, the frame check, the frame edits,
// the extents and the region table.
#include <cmath>
#include <cstring>

#include "geomkit/geometry.h"
#include "listcommon/figures.h"
#include "listcommon/store.h"
#include "wallset/wallset.h"

using listcommon::MeasureLine;

namespace {

constexpr double kShortestFrame = 0.001;

// Keeps the lines of a straight wall that its end shape closes: 0 both
// caps, 1 the start caps, 2 the end caps, 3 none (the four faces remain).
// Lines 0..3 are side 0 (faces, start cap, end cap), 4..7 side 1.
void ApplyStraightEndShape(WALL* wall) {
    LINE* l = wall->lines;
    switch (wall->param.end_shape) {
    case 0:
        wall->line_count = 8;
        break;
    case 1:
        wall->line_count = 6;
        l[3] = l[4];
        l[4] = l[5];
        l[5] = l[6];
        break;
    case 2:
        wall->line_count = 6;
        l[2] = l[3];
        l[3] = l[4];
        l[4] = l[5];
        l[5] = l[7];
        break;
    case 3:
        wall->line_count = 4;
        l[2] = l[4];
        l[3] = l[5];
        break;
    default:
        wall->line_count = 0;
        break;
    }
}

// The same for an arc wall, whose lines are only the caps: 0 and 1 side 0's
// start and end cap, 2 and 3 side 1's. Its four arcs always stay.
void ApplyArcEndShape(WALL* wall) {
    LINE* l = wall->lines;
    switch (wall->param.end_shape) {
    case 0:
        wall->line_count = 4;
        break;
    case 1:
        wall->line_count = 2;
        l[1] = l[2];
        break;
    case 2:
        wall->line_count = 2;
        l[0] = l[1];
        l[1] = l[3];
        break;
    default:
        wall->line_count = 0;
        break;
    }
    wall->circle_count = 4;
}

void MoveEnds(LINE* line, const LINE& from) {
    line->x1 = from.x1;
    line->y1 = from.y1;
    line->x2 = from.x2;
    line->y2 = from.y2;
    MeasureLine(line);
}

void WidenByFrameSide(const WALL& wall, DPT* lo, DPT* hi) {
    if (wall.circle_count != 0) {
        const ARC_SIDE& side = wall.frame[0].arc;
        GetCircleMpt(&side.faces[0], lo);
        *hi = *lo;
        for (int k = 0; k < 2; ++k) {
            listcommon::WidenByLine(side.caps[k], lo, hi);
            listcommon::WidenByArc(side.faces[k], lo, hi);
        }
    } else {
        const STRAIGHT_SIDE& side = wall.frame[0].straight;
        *lo = {side.lines[0].x1, side.lines[0].y1};
        *hi = *lo;
        for (const LINE& line : side.lines) listcommon::WidenByLine(line, lo, hi);
    }
}

}  // namespace

int CWallList::MakeWall(B_WALL* param, FRAME1* frame) {
    if (param == nullptr || frame == nullptr) return 0;
    WALL wall;
    std::memset(&wall, 0, sizeof wall);
    wall.param = *param;
    for (int k = 0; k < 8; ++k) {
        LINE& given = frame->sides[k / 4].lines[k % 4];
        MeasureLine(&given);
        wall.lines[k] = given;
    }
    ApplyStraightEndShape(&wall);
    wall.frame[0].straight = frame->sides[0];
    wall.frame[1].straight = frame->sides[1];
    // Made from zeros: nothing lies past the counts.
    if (Append(&wall, true) != 1) return 0;
    frame->sides[0] = wall.frame[0].straight;  // the ids the frame's figures got
    frame->sides[1] = wall.frame[1].straight;
    return 1;
}

int CWallList::MakeWall(B_WALL* param, FRAME2* frame) {
    if (param == nullptr || frame == nullptr) return 0;
    WALL wall;
    std::memset(&wall, 0, sizeof wall);
    wall.param = *param;
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 2; ++k) {
            LINE& given = frame->sides[s].caps[k];
            MeasureLine(&given);
            wall.lines[2 * s + k] = given;
            wall.circles[2 * s + k] = frame->sides[s].faces[k];
        }
    }
    ApplyArcEndShape(&wall);
    wall.frame[0].arc = frame->sides[0];
    wall.frame[1].arc = frame->sides[1];
    // Made from zeros: nothing lies past the counts.
    if (Append(&wall, true) != 1) return 0;
    frame->sides[0] = wall.frame[0].arc;
    frame->sides[1] = wall.frame[1].arc;
    return 1;
}

// Only the first figure at the address counts: callers pass the address of
// side 0 and then that of side 1.
int CWallList::EnabledFrame(FRAME1* side) {
    if (side == nullptr) return 0;
    const LINE& first = side->sides[0].lines[0];
    const double length = std::hypot(first.x1 - first.x2, first.y1 - first.y2);
    return length > kShortestFrame ? 1 : 0;
}

int CWallList::EnabledFrame(FRAME2* side) {
    if (side == nullptr) return 0;
    return GetCircumference(&side->sides[0].faces[0]) > kShortestFrame ? 1 : 0;
}

// Straight frame: each frame line of the wall takes the ends of the new
// frame's line and keeps its own header; all eight become the wall's lines.
int CWallList::ReplaceFrame(long i, const B_WALL& param, const FRAME1& frame) {
    WALL& wall = data[i];
    if (wall.circle_count != 0) return 0;
    // Only the first line's part of the wall's seed changes: the first
    // circle slot stays as it is, and its part need not be read.
    id_seed = listcommon::WrapSubtract(id_seed, listcommon::SeedOfFirstLine(wall.lines[0]));
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 4; ++k) {
            LINE& line = wall.frame[s].straight.lines[k];
            MoveEnds(&line, frame.sides[s].lines[k]);
            wall.lines[4 * s + k] = line;
        }
    }
    wall.line_count = 8;
    wall.circle_count = 0;
    wall.param = param;
    id_seed = listcommon::WrapAdd(id_seed, listcommon::SeedOfFirstLine(wall.lines[0]));
    return 1;
}

// Arc frame: the caps as the straight lines above; the arcs are taken whole
// from the new frame.
int CWallList::ReplaceFrame(long i, const B_WALL& param, const FRAME2& frame) {
    WALL& wall = data[i];
    if (wall.circle_count <= 0) return 0;
    ForgetSeed(wall);
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 2; ++k) {
            LINE& cap = wall.frame[s].arc.caps[k];
            MoveEnds(&cap, frame.sides[s].caps[k]);
            wall.lines[2 * s + k] = cap;
            wall.frame[s].arc.faces[k] = frame.sides[s].faces[k];
            wall.circles[2 * s + k] = frame.sides[s].faces[k];
        }
    }
    wall.line_count = 4;
    wall.circle_count = 4;
    wall.param = param;
    CountSeed(wall);
    return 1;
}

int CWallList::Modify(long i, B_WALL* param, FRAME1* frame) {
    if (!listcommon::IsIndexIn(i, No) || param == nullptr || frame == nullptr) return 0;
    return ReplaceFrame(i, B_WALL(*param), *frame);
}

int CWallList::Modify(long i, B_WALL* param, FRAME2* frame) {
    if (!listcommon::IsIndexIn(i, No) || param == nullptr || frame == nullptr) return 0;
    return ReplaceFrame(i, B_WALL(*param), *frame);
}

int CWallList::Modify(long i, FRAME1* frame) {
    if (!listcommon::IsIndexIn(i, No) || frame == nullptr) return 0;
    return ReplaceFrame(i, B_WALL(data[i].param), *frame);
}

int CWallList::Modify(long i, FRAME2* frame) {
    if (!listcommon::IsIndexIn(i, No) || frame == nullptr) return 0;
    return ReplaceFrame(i, B_WALL(data[i].param), *frame);
}

int CWallList::GetOutsideRect(WALL* wall, DPT* lo, DPT* hi) {
    if (wall == nullptr || lo == nullptr || hi == nullptr) return 0;
    WidenByFrameSide(*wall, lo, hi);
    return 1;
}

int CWallList::GetOutsideRect(long i, DPT* lo, DPT* hi) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    return GetOutsideRect(&data[i], lo, hi);
}

int CWallList::GetOutsideRect(DPT* lo, DPT* hi) {
    if (No < 1 || lo == nullptr || hi == nullptr) return 0;
    *lo = {data[0].lines[0].x1, data[0].lines[0].y1};
    *hi = *lo;
    for (int32_t r = 0; r < No; ++r) {
        const WALL& wall = data[r];
        const int32_t lines = listcommon::UsableCount(wall.line_count, kElementFigures);
        const int32_t circles = listcommon::UsableCount(wall.circle_count, kElementFigures);
        for (int32_t k = 0; k < lines; ++k) listcommon::WidenByLine(wall.lines[k], lo, hi);
        for (int32_t k = 0; k < circles; ++k) listcommon::WidenByArc(wall.circles[k], lo, hi);
    }
    return 1;
}

// An entry moved into a freed slot is looked at too, so that no entry of
// the wall stays behind.
int CWallList::MakeRegion(long i) {
    if (!listcommon::IsIndexIn(i, No)) return 0;
    long j = 0;
    while (j < no_region) {
        if (region[j].wall == i) {
            region[j] = region[no_region - 1];
            --no_region;
        } else {
            ++j;
        }
    }
    return 1;
}
