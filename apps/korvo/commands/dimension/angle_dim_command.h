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
// Made by a router for one call; the step, the parameters, the picks, the
// arc and the record under construction live in statics of the source unit.
#pragma once

#include <functional>
#include <vector>

#include "command_module.h"
#include "dimension/angle_dim_build.h"
#include "drawset/drawdata.h"
#include "records/annotation.h"
#include "records/dde_buf.h"
#include "records/figures.h"

// How the angle and arc-length modules reach their dialog, their menu and
// the commands the menu starts: through hooks, so that they run (and are
// tested) without a window. An unbound hook does nothing; a menu that
// cannot be shown cancels the command.
struct AngleArcHooks {
    // The module's dialog 312 made when needed and shown for `command`.
    std::function<void(int command)> open_dialog;
    // The module's dialog hidden (0) or shown again (1).
    std::function<void(int command, int show)> show_dialog;
    // Menu 164 at the window point, `greyed` greyed and `checked` checked
    // (0 none); 0 when it could not be shown.
    std::function<int(int x, int y, const std::vector<unsigned>& greyed, unsigned checked)> popup;
    // The pen palette (310) and the layer setting (307), over the command.
    std::function<void(int id)> start_command;
    // Another dimension command (500-506), once this one is cancelled.
    std::function<void(int id)> start_dimension;
};

AngleArcHooks& AngleArcDimHooks();
void ResetAngleArcDimHooks();

class CAngleDimCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kAngle = 505;
    static constexpr int kMenu = 164;
    static constexpr int kEnd = 323;
    static constexpr int kDecide = 902;
    static constexpr const char* kPenName = "寸法線";

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int Cancel();
    int Release();
    int HideDialog();
    int SyncPen(int type);

    // For tests: the step (1 first line, 2 second line, 3 arc radius, 6
    // texts), whether parameters are decided, the lines picked, the arc
    // (base coordinates of the dimension group), the dimension group and
    // the parameters in its units.
    static int Step();
    static bool Decided();
    static int LinesPicked();
    static const CIRL& Arc();
    static int DimensionGroup();
    static const B_MEASURE& Parameters();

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
