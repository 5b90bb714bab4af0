// CShaftCommand (802): the outline of a shaft or a flat key (shaft_figures.h), placed as
// one block named after its kind with dialog 219.
#pragma once

#include "machine/placed_part.h"

class CShaftCommand : public placed_part::CPlacedPart {
public:
    static constexpr int kCommand = 802;
    static constexpr int kDialog = 219;

    CShaftCommand();

    static CFeedback& Feedback();
    static placed_part::State& Shared();
    static const placed_part::Row& Table();
};
