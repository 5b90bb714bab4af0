// CArcDimCommand: 507 "円弧寸法", the length along a circle or arc between
// picked points, singly or in a series.
//
// The user decides dialog 312, clicks the base circle, then snapped points
// on it counter-clockwise, and chooses from the right-button menu 直列 (one
// dimension a segment) or 直列合計 (the same, then one over the whole run).
// A click fixes the dimension arcs at the mouse's radius, concentric with
// the base circle, another places the texts; each segment becomes one
// MEASURE of kind 507 and one undo step. After 直列合計's segments the total
// follows at once: its arc and then its text are placed the same way.
//
// The points are taken in the base circle's group, so circle and points
// never mix coordinates; a chain holds at most 39 segments, and a point
// beyond them, a group scale that divides into nothing finite, or a radius
// that leaves the heads no room beeps and makes nothing.
//
// The module shares the family's dimension pen (CDimensionCommand).
//
// Made by a router for one call; its state lives in statics of the source
// unit.
#pragma once

#include "command_module.h"
#include "shared/feedback.h"
#include "dimension/arc_dim_build.h"
#include "dimension/dim_module_hooks.h"
#include "dimension/dimension_command.h"
#include "drawset/drawdata.h"
#include "records/annotation.h"
#include "records/dde_buf.h"
#include "records/figures.h"

DimModuleHooks& ArcDimHooks();
void ResetArcDimHooks();

class CArcDimCommand : public CDimensionCommand {
public:
    using CDimensionCommand::CDimensionCommand;

    static constexpr int kArc = 507;
    static constexpr int kSeries = 200, kSeriesTotal = 300;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int Cancel();
    int Release();
    int HideDialog();

    // For tests: the step (1 no point yet, 2 further points, 3 dimension
    // arcs, 6 texts), whether a base circle is held, the segments.
    static int Step();
    static bool HasBase();
    static int Segments();
    // What the module shows: the circle under the cursor, the rubber arcs
    // and the text boxes (bands), the base circle shown selected and the
    // points' marks (kept).
    static CFeedback& Feedback();

private:
    int TakeParameters(const DDE_BUF& record);
    void ChangeParameters();
    void OnMove();
    void OnLeftButton();
    void TrackCircle();
    void PickCircle();
    void PickPoint();
    int ChooseSeries(int mode);
    int StepBack();
    void TrackArc();
    void PlaceArc();
    void TrackText();
    void PlaceText();
    void ShowPopup();
    bool BuildTexts();

    int x_ = 0;
    int y_ = 0;
};
