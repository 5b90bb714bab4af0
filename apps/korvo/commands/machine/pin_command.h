// CPinCommand (804): the side view of a pin (pin_figures.h), placed as one
// block named after its kind with dialog 273.
#pragma once

#include "machine/placed_part.h"

class CPinCommand : public placed_part::CPlacedPart {
public:
    static constexpr int kCommand = 804;
    static constexpr int kDialog = 273;

    CPinCommand();

    static CFeedback& Feedback();
    static placed_part::State& Shared();
    static const placed_part::Row& Table();
};
