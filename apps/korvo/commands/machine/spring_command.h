// CSpringCommand (812): the side view of a compression, tension or torsion
// coil spring (spring_figures.h), right- or left-handed, placed as one
// block named after its kind with dialog 415.
#pragma once

#include "machine/placed_part.h"

class CSpringCommand : public placed_part::CPlacedPart {
public:
    static constexpr int kCommand = 812;
    static constexpr int kDialog = 415;

    CSpringCommand();

    static CFeedback& Feedback();
    static placed_part::State& Shared();
    static const placed_part::Row& Table();
};
