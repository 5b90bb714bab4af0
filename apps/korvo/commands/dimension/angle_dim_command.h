// CAngleDimCommand: 505 "角度寸法", the angle between two picked lines.
//
// The user decides dialog 312, clicks two lines (each click also chooses
// the ray of its line: the one through the click's foot), moves the
// dimension arc out from the vertex with the mouse, fixes it with a click
// and places the texts with another. The arc runs counter-clockwise from
// the first ray to the second, so picking in the other order dimensions
// the rest of the turn. The element is one MEASURE of kind 505 and one
// undo step; its two extension lines are stored but not shown.
//
// A line in a group of unequal scales puts the dimension in the first
// group of equal scales, or in one appended for it. Two parallel lines
// (no vertex), a second line of another group than the first, a click
// whose foot lies on the vertex (no ray), or a group scale that divides
// into nothing finite are refused with a beep, and nothing is made.
//
// The module shares the family's dimension pen (CDimensionCommand).
//
// Made by a router for one call; the step, the parameters, the picks, the
// arc and the record under construction live in statics of the source unit.
#pragma once

#include "command_module.h"
#include "shared/feedback.h"
#include "dimension/angle_dim_build.h"
#include "dimension/dim_module_hooks.h"
#include "dimension/dimension_command.h"
#include "drawset/drawdata.h"
#include "records/annotation.h"
#include "records/dde_buf.h"
#include "records/figures.h"

DimModuleHooks& AngleDimHooks();
void ResetAngleDimHooks();

class CAngleDimCommand : public CDimensionCommand {
public:
    using CDimensionCommand::CDimensionCommand;

    static constexpr int kAngle = 505;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int Cancel();
    int Release();
    int HideDialog();

    // For tests: the step (1 first line, 2 second line, 3 arc radius, 6
    // texts), whether parameters are decided, the lines picked, the arc
    // (base coordinates of the dimension group) and the dimension group.
    static int Step();
    static bool Decided();
    static int LinesPicked();
    static const CIRL& Arc();
    static int DimensionGroup();
    // The id of the line the hover mark is on, 0 when none is marked.
    static int32_t HoverLine();
    // What the module shows: the line under the cursor, the rubber arc and
    // the text boxes (bands), the lines picked shown selected (kept).
    static CFeedback& Feedback();

private:
    int TakeParameters(const DDE_BUF& record);
    void ChangeParameters();
    void OnMove();
    int OnLeftButton();
    void TrackHover();
    void PickLine();
    void DragArc();
    void PlaceArc();
    void TrackText();
    void PlaceText();
    void ShowPopup();
    bool BuildTexts(const CIRL& arc, double degrees, S_WORD* words, int* count);

    unsigned flags_ = 0;
    int x_ = 0;
    int y_ = 0;
};
