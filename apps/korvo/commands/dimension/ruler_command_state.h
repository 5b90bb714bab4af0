// What the measuring command's source units share: the tool, the pick
// step, the hooks, and the small steps on the work buffer and the screen
// that every tool takes.
#pragma once

#include <cstring>

#include "dimension/ruler_command.h"
#include "draw/draw.h"
#include "records/figures.h"
#include "shared/command_shared.h"
#include "workset/workset.h"

namespace ruler_command {

constexpr int kPoints = 0;
constexpr int kLines = 1;
constexpr int kCircles = 2;
constexpr int kEllipses = 3;
constexpr int kHoverLine = kWorkHalfPage;  // the first line of block 2

struct State {
    int tool = 0;
    int step = 1;
    RulerHooks hooks;
};
State& Shared();

inline int32_t Count(int kind) { return CWorkList::data.pos.count[kind]; }
inline void SetCount(int kind, int32_t n) { CWorkList::data.pos.count[kind] = n; }

// The counts, cursors and page buffers of the work buffer's kinds emptied.
void ClearPages();

template <typename R>
bool IsZero(const R& r) {
    R zero;
    std::memset(&zero, 0, sizeof zero);
    return std::memcmp(&zero, &r, sizeof r) == 0;
}

// A held base point as the window shows it.
PTDT ShownPoint(const PTDT& base);

// A line the module made, with nothing in its header but the group.
LINE OwnLine(int16_t group, double x1, double y1, double x2, double y2);

// A held base line, shown highlighted, in its normal look again, or wiped
// as a line of the module's own.
void Highlight(CDraw& draw, const LINE& base);
void Unhighlight(CDraw& draw, const LINE& base);
void Wipe(CDraw& draw, const LINE& base);

// Ends that coincide give a line no direction to measure along.
bool Degenerate(const LINE& line);

}  // namespace ruler_command
