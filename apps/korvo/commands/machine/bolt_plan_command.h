// CBoltPlanCommand (811): the plan view of a bolt head, a screw head or a
// nut (bolt_plan_figures.h), placed as one block named after its kind with
// dialog 268: the kind, the size and, for the nut, the screw diameter.
#pragma once

#include "machine/placed_part.h"

class CBoltPlanCommand : public placed_part::CPlacedPart {
public:
    static constexpr int kCommand = 811;
    static constexpr int kDialog = 268;

    CBoltPlanCommand();

    static CFeedback& Feedback();
    static placed_part::State& Shared();
    static const placed_part::Row& Table();
};
