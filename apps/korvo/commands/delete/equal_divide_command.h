// CEqualDivideCommand: equal division (431) of a single line, circle or arc
// into a typed number of pieces.
//
// The user types the number of pieces (2 to 100) in the dialog and
// confirms; then the figure under the cursor is shown marked with its
// division points, and a click replaces it by the pieces, as one undo
// step. The command stays on for more figures with the same number until
// the right button (back to the dialog) or the dialog's cancel or Esc.
// 432 is the same without the preview: its click divides the figure under
// the cursor. Lines and circles of elements are not divided, nor is a
// figure while the cursor is on one of its snap points.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// The module's dialog reaches it through these hooks, so that the module
// runs without it.
struct EqualDivideHooks {
    std::function<void(int command)> show_dialog;  // made if needed, shown with its text selected
    std::function<void()> hide_dialog;
};
EqualDivideHooks& EqualDivideDialogHooks();
void ResetEqualDivideHooks();

class CEqualDivideCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kPreview = 431;
    static constexpr int kNoPreview = 432;
    static constexpr int kEnd = 323;
    static constexpr int kApply = 901;
    static constexpr int kDecide = 902;
    // Pieces a division makes: block 2 of a page holds 100 records.
    static constexpr int32_t kFewestPieces = 2;
    static constexpr int32_t kMostPieces = 100;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int GetGuide(char* text);
    int Cancel();
    int Release();
    int HideDialog();

    // The pieces of `line` (`circle`) cut into `n` equal parts, each with
    // its header; none for n outside 2 .. 100. A closed circle gives n arcs
    // from its start angle.
    static std::vector<LINE> LinePieces(const LINE& line, int32_t n);
    static std::vector<CIRL> ArcPieces(const CIRL& circle, int32_t n);
    // What the module waits for between events.
    enum Steps : int {
        kStepNumber = 1,   // the number of pieces, typed into the dialog
        kStepFigures = 2,  // the figures to divide, picked one by one
    };
    // The step and the number.
    static int Step();
    static int32_t Pieces();
    // The preview on the screen.
    static CFeedback& Feedback();

private:
    bool PickAt(int x, int y);
    void ShowPreview();
    void TakePreviewOff();
    void Divide();
};
