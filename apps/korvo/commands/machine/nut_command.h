// CNutCommand (801): the side view of a hexagon nut on its washers
// (nut_figures.h), placed as one block named by the nut's and the washer's
// kinds with dialog 216 (CNutDlg), which the bolt side view also runs
// modally.
#pragma once

#include "machine/placed_part.h"

class CNutCommand : public placed_part::CPlacedPart {
public:
    static constexpr int kCommand = 801;
    static constexpr int kDialog = 216;

    CNutCommand();

    static CFeedback& Feedback();
    static placed_part::State& Shared();
    static const placed_part::Row& Table();
};
