// CThreadCommand (819): a screw thread between two clicked points in whole
// pitches (thread_figures.h), shown as a band that follows the cursor and
// committed as one block "ネジ切り込み" with dialog 419. Its steps are the
// start point and the end point; the thread may hold more lines than a
// page of the work buffer, so the module keeps them itself.
#pragma once

#include <vector>

#include "machine/placed_part.h"

class CThreadCommand : public placed_part::CPlacedPart {
public:
    static constexpr int kCommand = 819;
    static constexpr int kDialog = 419;
    // What the thread's steps wait for.
    static constexpr placed_part::Step kStepStart = placed_part::kStepPosition;
    static constexpr placed_part::Step kStepEnd = placed_part::kStepRotation;

    CThreadCommand();

    static CFeedback& Feedback();
    static placed_part::State& Shared();
    static const placed_part::Row& Table();
    // The thread the band shows (base coordinates).
    static const std::vector<LINE>& Thread();

    // ---- The contract where it differs from the placed parts' ----
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int GetGuide(char* text);
    int Release();
    int Cancel();

    // ---- The steps ----
    int ApplyParameters();
    int OnStartPoint();
    int OnEndPoint();
    int DrawRubberBand();

private:
    DPT Cursor(bool snapped);
    void ShowBand();
    int CommitThread();
};
