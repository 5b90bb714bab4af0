// CPulleyCommand (808): the section of a V-belt pulley (pulley_figures.h), placed as one
// block named V-puri with dialog 269.
#pragma once

#include "machine/placed_part.h"

class CPulleyCommand : public placed_part::CPlacedPart {
public:
    static constexpr int kCommand = 808;
    static constexpr int kDialog = 269;

    CPulleyCommand();

    static CFeedback& Feedback();
    static placed_part::State& Shared();
    static const placed_part::Row& Table();
};
