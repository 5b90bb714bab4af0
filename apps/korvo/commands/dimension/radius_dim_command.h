// CRadiusDimCommand: radius (503 半径寸法) and diameter (506 直径寸法)
// dimensions.
//
// After 決定 in its dialog 312 the user picks a displayed circle or arc,
// turns the radius line (or the diameter line across the centre) around
// the centre with the cursor, clicks to fix it and clicks again to place
// the value: "R" or "φ" and the value, with its tolerance texts. A cursor
// outside the circle, past the line's end, takes the texts beyond the line
// with a line under them from the circle. For 506 two snapped points may
// be taken instead: an aligned dimension between them whose text begins
// with "φ", stored as kind 500. Each dimension is one MEASURE and one undo
// step; the parameters stay for the next circle.
//
// The dimension lies in a group of equal scales (the circle's own, else
// the first such, else one appended); its print sizes are divided by that
// group's x scale, and a scale that gives no finite size refuses the pick.
// A value or tolerance text longer than its text item is refused with a
// beep at the commit, and nothing is stored.
//
// Made by a router for one call; the step, the parameters, the picks and
// the record under construction live in statics of the source unit.
#pragma once

#include "command_module.h"
#include "shared/feedback.h"
#include "dimension/dim_module_hooks.h"
#include "dimension/dimension_build.h"
#include "dimension/dimension_command.h"
#include "drawset/drawdata.h"
#include "records/annotation.h"
#include "records/dde_buf.h"
#include "records/figures.h"

DimModuleHooks& RadiusDimHooks();
void ResetRadiusDimHooks();

class CRadiusDimCommand : public CDimensionCommand {
public:
    using CDimensionCommand::CDimensionCommand;

    static constexpr int kRadius = 503, kDiameter = 506;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int Cancel();
    int Release();
    int HideDialog();

    // For tests: the step (1 pick, 3 place the line, 6 place the texts),
    // the kind, whether parameters are decided, the measured value and the
    // dimension group.
    static int Step();
    static int Kind();
    static bool Decided();
    static double Value();
    static int Group();
    // What the module shows: the circle under the cursor, the dimension
    // line, the text boxes and the line under a text (bands), the circle
    // picked and the first point's mark (kept).
    static CFeedback& Feedback();

private:
    void TakeParameters(const DDE_BUF& record);
    void LeftButton();
    bool PickCircle();
    void PickPoint();
    bool TakeGroup(int candidate);
    void MouseMove();
    void HoverCircle();
    void DragRadiusLine();
    void DragPointLines();
    void FixRadiusLine();
    void FixPointLines();
    bool PlaceTexts(bool commit);
    void DragText();
    void Commit();
    void ShowPopup();

    unsigned flags_ = 0;
    int x_ = 0;
    int y_ = 0;
};
