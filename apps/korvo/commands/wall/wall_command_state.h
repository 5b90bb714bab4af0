// What the wall family's commands keep from one event to the next, in one
// record private to the family's source units (and read by its tests): the
// running command and its step, the constraint bar's mode and typed
// values, the parameters and pens of the walls and openings being made,
// the picks, and the wall taken out for an edit. All zero at the program's
// start.
#pragma once

#include <cstdint>

#include "records/figures.h"
#include "records/structural.h"

namespace wall_command {

struct State {
    int32_t wall_cmd = 0;
    int32_t wall_step = 0;  // a CWallCommand::Step of wall_cmd
    int32_t wall_code = 0;
    int32_t bar_mode = 0;   // 0, 957 base-point offset, 958/959 midpoints
    int32_t bar_state = 0;  // 0, 3 length typed, 6 angle typed, 2 both
    double bar_length = 0;
    double bar_angle = 0;
    double bar_offset = 0;
    DPT mid_first{};
    int32_t chain_count = 0;
    int32_t auto_side = 0;
    B_WALL wall_param{};
    B_OPEN open_param{};
    H_FIG wall_pen{};
    H_FIG open_pen{};
    H_FIG finish_pen{};
    H_FIG saved_pen{};
    DPT last_start{};
    DPT last_end{};
    double last_thickness = 0;
    FRAME1 frame_buf{};     // an arc frame uses the head of each side
    int32_t frame_kind = 0;  // 1 straight, 2 arc
    int32_t pick_wall = 0;
    int32_t pick_wall2 = 0;
    int32_t hover_wall = 0;
    int32_t hover_on = 0;  // 1 while the last HoverWall found a wall
    int32_t rect_drag = 0;
    DPT rect_anchor{};
    DPT rect_corner{};
    DPT click_pts[3]{};
    LINE cut_lines[2]{};
    int32_t wall_taken = 0;  // 1 while the picked wall is out of the list awaiting its commit
    WALL taken_wall{};       // that wall as it was picked
};

State& Shared();

}  // namespace wall_command
