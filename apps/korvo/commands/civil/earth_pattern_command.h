// CSoilPatternCommand: the earth and stone marks of menu "土木" (1052). The
// user chooses one of the eighteen patterns and a size in dialog 451, then
// clicks the lines and circles of a closed boundary and presses the right
// button: the hatching family's generator (shared/pattern_fill.h) fills the
// boundary with the pattern as one hatching with its undo step. A right
// click before the boundary is closed drops it; the dialog comes back at
// the next left click with the pattern chosen before.
//
// The pattern's size goes to the generator in drawing units: the dialog's
// size divided by the sum of the pen group's two scales, and by 2 once
// more. The pen assigned to "土石パターン" is current while the command
// runs; the user's pen comes back when it ends or its dialog is hidden.
// Made by a router for one call; its state lives in statics of the unit.
#pragma once

#include <functional>
#include <string>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/annotation.h"
#include "records/dde_buf.h"

// The dialog reaches the module through these hooks, so that the module
// runs without it; each default does nothing.
struct SoilPatternHooks {
    // Dialog 451 made when not there, its chosen pattern cleared.
    std::function<void()> prepare;
    // Shown (1) or hidden (0).
    std::function<void(int mode)> show;
    // The short notice at the cursor that the loop is closed.
    std::function<void(const char* text, int milliseconds)> notice;
};
SoilPatternHooks& SoilPatternDialogHooks();
void ResetSoilPatternHooks();

class CSoilPatternCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 1052;
    static constexpr int kRelease = 323, kSameAttribute = 901, kApply = 902;
    static constexpr const char* kPenName = "土石パターン";

    enum Steps : int {
        kStepChoose = 1,  // choosing the pattern in the dialog
        kStepFrame = 2,   // picking the boundary
    };

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int HideDialog();
    int SyncPen(int type);

    // The pattern block the right button hands to the generator.
    static HATCH_HEAD PatternBlock();
    // For tests: the step, the size and the pattern name taken from the
    // dialog.
    static int Step();
    static double Size();
    static std::string PatternName();

private:
    int OnLButtonDown(int x, int y);
    int DrawPattern();
};
