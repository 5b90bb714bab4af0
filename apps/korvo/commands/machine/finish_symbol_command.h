// CFinishSymbolCommand (810): one of the twelve surface finish symbols
// (finish_figures.h), placed as one block "UnNamed" with dialog 270.
#pragma once

#include "machine/placed_part.h"

class CFinishSymbolCommand : public placed_part::CPlacedPart {
public:
    static constexpr int kCommand = 810;
    static constexpr int kDialog = 270;

    CFinishSymbolCommand();

    static CFeedback& Feedback();
    static placed_part::State& Shared();
    static const placed_part::Row& Table();
};
