// CTappedHoleCommand (805): the section of a tapped hole (tapped_hole_figures.h), placed as one
// block named タップ孔 with dialog 272.
#pragma once

#include "machine/placed_part.h"

class CTappedHoleCommand : public placed_part::CPlacedPart {
public:
    static constexpr int kCommand = 805;
    static constexpr int kDialog = 272;

    CTappedHoleCommand();

    static CFeedback& Feedback();
    static placed_part::State& Shared();
    static const placed_part::Row& Table();
};
