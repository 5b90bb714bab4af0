// CTangentCircleCommand: circles touching picked figures (submenu "接円").
//   122 one circle: a circle, a direction from its centre, then the centre
//       on it (free radius, or one fixed from the right-button menu);
//   123 a circle and a line, 124 a line and a point, 125 a circle and a
//       point, 126 two lines, 127 two circles, 128 two points, each with
//       the radius typed first into the modeless dialog "接円"; the circle
//       nearest to the cursor is previewed and placed by a click (126
//       places its circle at the second pick).
// Picks from different coordinate groups are converted into the group of
// the first pick for the construction; the new circles are then written in
// the group their attributes take. Degenerate picks (the same figure
// twice, parallel lines, concentric circles, coinciding points, a point on
// the line) beep and make nothing.
//
// Made by a router for one call; the step, command, radius and direction
// live in statics of the source unit, the picks in block 1 of the work
// buffer and the candidates in block 2 (circle records 100 and 101).
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// The module's dialogs and menu reach it through these hooks, so the
// module runs without them; each default does nothing, a missing popup
// resets the command and a missing radius question keeps the radius.
struct TangentCircleHooks {
    std::function<void(int id)> show_dialog;  // "接円" made if needed, shown for command `id`
    std::function<void()> show_again;         // shown again for the command it names
    std::function<void()> hide_dialog;
    // Menu 112 at the window point, item 561 greyed unless `radius_item`;
    // 0 when it could not be shown.
    std::function<int(int x, int y, bool radius_item)> popup;
    // "半径指定" (modal) opened with *radius: true for OK with the value
    // typed into *radius, false for cancel.
    std::function<bool(double* radius)> ask_radius;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
TangentCircleHooks& TangentCircleDialogHooks();
void ResetTangentCircleHooks();

class CTangentCircleCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kOneCircle = 122;
    static constexpr int kCircleLine = 123;
    static constexpr int kLinePoint = 124;
    static constexpr int kCirclePoint = 125;
    static constexpr int kTwoLines = 126;
    static constexpr int kTwoCircles = 127;
    static constexpr int kTwoPoints = 128;

    static constexpr int kRelease = 323;
    static constexpr int kDecide = 902;
    static constexpr int kDecideToo = 901;

    // Items of menu 112 (command 122).
    static constexpr unsigned kReset = 560;
    static constexpr unsigned kRadius = 561;
    static constexpr unsigned kPen = 562;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int OnPopup(unsigned id);
    int HideDialog();

    // What the module waits for between events. The circle touching one
    // circle (122) counts its own steps.
    enum Steps : int {
        kFirstStep = 1,       // every command's first
        kStepRadius = 1,      // the dialog's radius
        kStepFigures = 2,     // the figures the circle touches
        kStepConstruct = 3,   // the circles through the picks follow the cursor
        kStepCandidates = 4,  // the candidates shown: a click takes them
        kStepBaseCircle = 1,  // 122: the circle to touch
        kStepDirection = 2,   // 122: the direction of the centre
        kStepCentre = 3,      // 122: the centre's place along it
    };

    // The step (one of Steps), the command and the radius, for the dialog and tests.
    static int Step();
    // The touching circles of 122 on the screen.
    static CFeedback& Feedback();
    static double Radius();

private:
    // ---- Picks ----
    bool HoverLine(bool any_hit);
    bool HoverCircle();
    void ClearHover();
    bool PickLine();
    bool PickCircle();
    void PickPoint();
    bool PointGuide();
    void StepTwoClick();
    void StepTwoMove();
    bool PicksComplete() const;
    void CheckPicks();
    void TwoLinesCommit();

    // ---- Candidates ----
    void Construct();
    void OneCircleMove();
    void OneCircleClick();
    void Commit();

    // ---- Feedback ----
    void PickMarks(CDC* dc, int mode);
    void DrawCandidates(CDC* dc, int how, int count, const CIRL* circles);
    void WipeCandidates();
    void RemoveNavigation();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
