// CBearingCommand (803): the half section of a rolling bearing (bearing_figures.h), placed
// as one block named after its kind with dialog 274.
#pragma once

#include "machine/placed_part.h"

class CBearingCommand : public placed_part::CPlacedPart {
public:
    static constexpr int kCommand = 803;
    static constexpr int kDialog = 274;

    CBearingCommand();

    static CFeedback& Feedback();
    static placed_part::State& Shared();
    static const placed_part::Row& Table();
};
