// What the attribute change remembers from one event to the next (one set
// per process), shared by the source units of its module.
#pragma once

#include "records/figures.h"
#include "select/attr_change_command.h"

struct AttrChangeState {
    int step = CAttrChangeCommand::kStepFirst;
    int command = 260;
    DPT anchor{};         // the window's first corner, base point of the pen's group, unturned
    DPT corner1{};        // the window taken, base points of its group, unturned
    DPT corner2{};
    bool inside = false;  // the window was closed with Shift or the middle button
};
AttrChangeState& AttrState();

// Figures of an active coordinate group on an editable layer can be changed.
bool AttrEditable(int group, int layer);
