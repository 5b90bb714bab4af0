// CToleranceCommand (809): a geometric tolerance frame of one of the
// fourteen characteristics with its tolerance value and datum
// (tolerance_figures.h), placed unturned by one click as one block
// "UnNamed" holding its lines, circles and texts, with dialog 271.
#pragma once

#include "machine/placed_part.h"

class CToleranceCommand : public placed_part::CPlacedPart {
public:
    static constexpr int kCommand = 809;
    static constexpr int kDialog = 271;

    CToleranceCommand();

    static CFeedback& Feedback();
    static placed_part::State& Shared();
    static const placed_part::Row& Table();
};
