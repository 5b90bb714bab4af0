// CWeldSymbolCommand (815): the sign of a weld kind (weld_figures.h) at the size typed,
// divided by the x scale of the pen's group, placed as one block named
// after its kind with dialog 424.
#pragma once

#include "machine/placed_part.h"

class CWeldSymbolCommand : public placed_part::CPlacedPart {
public:
    static constexpr int kCommand = 815;
    static constexpr int kDialog = 424;

    CWeldSymbolCommand();

    static CFeedback& Feedback();
    static placed_part::State& Shared();
    static const placed_part::Row& Table();
};
