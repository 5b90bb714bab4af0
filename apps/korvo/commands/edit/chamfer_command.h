// CChamferCommand: the corner between two lines cut off (261 chamfer, "角面
//取り") or rounded (265 fillet, "丸面取り") by the size entered in the
// command's dialog. The two lines are picked one after the other, or both
// at once by a click on their corner; they are first made to meet at their
// crossing, each keeping the side it was clicked on, then both are
// shortened by the chamfer distance (and joined by a new line) or to the
// tangent points of the fillet's arc (and the arc added). The picked lines
// are replaced by the results in one undo step.
//
// Made by a router for one call like every command module; the step, the
// variant, the size and the click points live in statics of the source
// unit, the picked lines in block 1 of the work buffer.
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"

// The dialog and the right-button menu reach the module through these
// hooks, so the module runs without them; each default does nothing, and
// without a popup hook a right click resets the command.
struct ChamferHooks {
    std::function<void(int id)> show_dialog;  // made if needed, shown for command `id`
    std::function<void()> hide_dialog;
    // The menu at the window point with the variant checked; 0 when it
    // could not be shown.
    std::function<int(int x, int y, int variant)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
ChamferHooks& ChamferDialogHooks();
void ResetChamferHooks();

class CChamferCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kChamfer = 261;
    static constexpr int kFillet = 265;
    static constexpr int kRelease = 323;
    static constexpr int kApply = 902;
    static constexpr int kApplyToo = 901;
    // The dialog's record: four doubles, the size in the fourth.
    static constexpr int kParameterBytes = 32;

    // Popup items.
    static constexpr unsigned kChamferItem = 560;
    static constexpr unsigned kFilletItem = 561;
    static constexpr unsigned kReset = 562;
    static constexpr unsigned kNewSize = 563;
    static constexpr unsigned kPen = 564;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    int Release();
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int HideDialog();

    // What the module waits for between events.
    enum Steps : int {
        kStepLines = 1,       // the two lines
        kStepParameters = 2,  // the dialog's decide
    };

    // The state between events, for the dialog and tests.
    static int Step();
    static int Variant();
    static double Size();  // 0 while none was entered
    static int Picked();   // lines picked and waiting for the second

    // ---- The corner's geometry, base millimetres ----

    // The two lines cut at their crossing X (or lengthened to it): each
    // keeps the side of X that `keep` (a point near the line) lies on, by
    // its projection on the line; a point right at X keeps the longer
    // side. False for parallel lines.
    static bool MeetAtCorner(LINE* line1, LINE* line2, const DPT& keep1, const DPT& keep2);
    // Both lines shortened by `d` from their ends at the corner, and the
    // chamfer line joining the new ends (the first line's header). False,
    // with nothing changed, when a line is not longer than d, or has no end
    // at the corner.
    static bool ChamferLines(double d, LINE* line1, LINE* line2, LINE* chamfer);

private:
    void Hover();
    void Pick();
    bool CornerPick();
    void SinglePick();
    void MakeCornerAndRun();
    void RunOperation();
    void Chamfer();
    void Fillet();
    void FinishRefused();
    void AskSizeAgain();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
