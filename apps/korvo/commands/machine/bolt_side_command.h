// CBoltSideCommand (800): the side view of a bolt, a machine screw or a set
// screw of twenty kinds (bolt_side_figures.h), with a nut and washers on
// its shank when the dialog asked for them, placed and turned as one block
// named after the kind (and its nut and washer) with dialog 214.
#pragma once

#include "machine/part_figures.h"
#include "machine/placed_part.h"

class CBoltSideCommand : public placed_part::CPlacedPart {
public:
    static constexpr int kCommand = 800;
    static constexpr int kDialog = 214;

    CBoltSideCommand();

    // The dialog's records: a decide carries the bolt and, when it asks for
    // a nut, the nut dialog's record after it (bytes 884 to 1767 of the
    // payload); a decide asking for a nut it does not carry builds none.
    int OnCommand(DDE_BUF* record);

    // The nut of the part being placed; null without one.
    static const B_PART* Nut();

    static CFeedback& Feedback();
    static placed_part::State& Shared();
    static const placed_part::Row& Table();
};
