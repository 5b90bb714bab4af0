// CGearCommand (813): a spur gear in plan or side view (gear_figures.h),
// placed as one block "歯車" with dialog 423. The plan view is placed by
// its position click alone; the side view is turned by a second click.
#pragma once

#include "machine/placed_part.h"

class CGearCommand : public placed_part::CPlacedPart {
public:
    static constexpr int kCommand = 813;
    static constexpr int kDialog = 423;

    CGearCommand();

    static CFeedback& Feedback();
    static placed_part::State& Shared();
    static const placed_part::Row& Table();
};
