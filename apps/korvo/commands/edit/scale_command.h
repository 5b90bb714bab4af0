// CScaleCommand: enlarge (304) and reduce (305) a window selection in
// place about a base point.
//
// The user windows the selection and clicks the base point; every click of
// the dialog's spin steps the factor up or down by the typed step from 1
// and shows the rescaled selection (enlarging applies the factor, reducing
// its reciprocal; x and y alike). "決定" writes the result over the
// selection's records as one undo step.
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// What the right-button menu shows checked and greyed.
struct ScalePopupState {
    int command;     // 304 or 305: the checked one of 560/561
    bool exclusion;  // 563 checked
    bool empty;      // 563 greyed
};

// The module's dialog and menu reach it through these hooks, so that the
// module runs without them. Without a dialog hook a base point is refused
// with a beep; without a popup hook (or when the menu cannot be shown) a
// right click resets the command.
struct ScaleHooks {
    std::function<void(int command)> show_dialog;
    std::function<void()> hide_dialog;
    std::function<int(int x, int y, const ScalePopupState& state)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
ScaleHooks& ScaleDialogHooks();
void ResetScaleHooks();

class CScaleCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kEnlarge = 304;
    static constexpr int kReduce = 305;
    static constexpr int kReset = 10;
    static constexpr int kEnd = 323;
    static constexpr int kDecide = 902;
    static constexpr int kUp = 908;
    static constexpr int kDown = 909;
    static constexpr int kExclusion = 948;

    // What the module waits for between events.
    enum Steps : int {
        kStepCorner1 = 1,  // the window's first corner
        kStepCorner2 = 2,  // its second corner
        kStepBase = 3,     // the base point
        kStepDialog = 4,   // the dialog's factor, shown at the base point
        kStepPreview = 6,  // the scaled preview shown, the decide awaited
    };

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    int Release();
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int HideDialog();
    // The window's band and the exclusion's rectangle on the screen.
    static CFeedback& Feedback();

    // The factor the spin has reached since the base point (0: none yet).
    static float Factor();

private:
    void SecondCorner();
    void BasePoint();
    void Spin(int code, double step);
    void Commit();
    void RightClick();
    void ToggleExclusion();
    void BaseMark(int kind);
    // `box` widened by the window pixels block 1 or 2 can have painted (its
    // extent and what a pen, a mark or a glyph reaches beyond); false when
    // the block holds nothing or its extent is not a number.
    bool ShownBox(int block, RECT* box);

    unsigned flags_ = 0;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
