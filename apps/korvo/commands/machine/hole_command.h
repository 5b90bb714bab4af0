// CHoleCommand (818): a drilled hole or slot in plan view, or a
// counterbored, through or blind hole in section, tapped or not
// (hole_figures.h), placed as one block named after its kind with dialog
// 417. The turn goes in steps of the angular pitch; a section lies along
// the turn's direction. A drilled hole without a distance is placed by its
// position click alone; one with a distance stays on its pitch circle, a
// block at every click, until the right button.
#pragma once

#include "machine/placed_part.h"

class CHoleCommand : public placed_part::CPlacedPart {
public:
    static constexpr int kCommand = 818;
    static constexpr int kDialog = 417;

    CHoleCommand();

    static CFeedback& Feedback();
    static placed_part::State& Shared();
    static const placed_part::Row& Table();
};
