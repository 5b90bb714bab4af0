// CSingleTextCommand: single-line texts (520 "シングルテキスト").
//
// The user sets the text in the single-text dialog and decides; the text
// then hangs at the cursor as its box, and every left click places one
// copy of it, each its own undo step, the same text staying at the cursor
// for the next copy. The right-button menu turns the text by a typed angle
// or by hand, moves the drag's reference to a point of the text's box or to
// any point of the dragged copy, and holds the drag to the x or the y of a
// picked point or along a picked line.
//
// The text is built in the current pen's group, layer and the dialog's
// colour, its sizes divided by that group's x scale: a group whose scale
// divides into nothing finite is refused with a beep, as is a picked line
// of no length, which gives no direction to hold the drag to.
//
// Made by a router for one call; the step, the decided parameters and the
// drag's fixes live in statics of the source unit. While placing, block 1
// of the work buffer holds the text as built and block 2 the dragged copy.
#pragma once

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"
#include "text/text_command_hooks.h"
#include "text/text_records.h"

TextCommandHooks& SingleTextHooks();
void ResetSingleTextHooks();

class CSingleTextCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 520;
    static constexpr int kMenu = 167;
    static constexpr int kReset = 10;
    static constexpr int kEnd = 323;
    static constexpr int kApply = 901;
    static constexpr int kDecide = 902;
    static constexpr int kExclusion = 948;

    // The drag's fixes.
    static constexpr int kFixX = 100;
    static constexpr int kFixY = 200;
    static constexpr int kFixLine = 300;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int Cancel();
    int Release();
    int HideDialog();

    // What the module waits for between events.
    enum Steps : int {
        kStepParameters = 1,  // the dialog's decide
        kStepReference = 4,   // the point the drag's fix holds to
        kStepCopyBase = 5,    // a base point on the dragged text
        kStepPlace = 6,       // the text following the cursor to its place
    };

    // For tests: the step (one of Steps),
    // the drag's fix, the freehand switch and the decided parameters (sizes
    // in base millimetres of the pen's group, the angle in radians).
    static int Step();
    static int Fix();
    static bool Freehand();
    static const B_WORD& Parameters();
    // The drag image on the screen.
    static CFeedback& Feedback();

    // The text as the command builds it from decided parameters: block 1's
    // record, corner 1 at `corner1`, font number from the drawing's table.
    // False when the record's sizes or angle are not finite numbers.
    static bool BuildRecord(const B_WORD& parameters, const H_WRD& pen, const DPT& corner1, S_WORD* out);

private:
    int BuildText(const DDE_BUF& record);
    void Drag();
    void HoverGuide();
    int LeftButton();
    void Click();
    int Place(DPT at);
    int SetAngle(unsigned id);
    int SetDragBase(unsigned id);
    void PickBasePoint();
    int FixDrag(unsigned id);
    void ShowMenu();
    DPT Constrained(DPT window);
    double Rotation();
    void OpenDialog();

    unsigned flags_ = 0;
    int x_ = 0;
    int y_ = 0;
};
