// CContourCommand: the contour line commands of menu "土木" > "等高線".
// 1000 makes a contour line from the vertices typed into dialog 246; 1001
// marks the contour line under the cursor, shows the one clicked selected
// and hands its vertices to the dialog, whose list then replaces it (the
// replacement goes to the end of the list); 1002 takes snapped clicks as
// straight vertices and, at the right button after two or more, hands them
// to the dialog. The module and the dialog meet only through the working
// file (contour_work_file.h) and the dialog's records (902, 323).
//
// A contour line is walked piece by piece: the vertex after the current
// one decides a straight piece to it (0), the arc through it to the next
// (1) or the spline piece through it to the next (2); a curved middle that
// is the last vertex ends with a straight piece. The hover and the
// selected look draw the pieces; the pick finds a contour line by its
// straight pieces and arcs.
//
// The new line takes the current pen's header. The working file is read
// back whole and checked before anything changes, so a change whose list
// cannot be read keeps the old contour line. Made by a router for one
// call; the command, the step and the picks live in statics of the unit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/dde_buf.h"
#include "records/outside_lists.h"
#include "shared/feedback.h"

// The dialog reaches the module through these hooks, so that the module
// runs without it; each default does nothing.
struct ContourDialogHooks {
    // Dialog 246 made hidden and emptied, its closed box ticked.
    std::function<void()> prepare;
    // Shown (1) or hidden (0).
    std::function<void(int mode)> show;
    // Shown with the rows of the working file at `path`, which it deletes;
    // false when the file cannot be read.
    std::function<bool(const std::string& path)> load;
};
ContourDialogHooks& ContourHooks();
void ResetContourHooks();

// One piece of a contour line in base coordinates, with the line's header.
struct ContourPiece {
    enum Kind { kStraight, kArc, kSpline } kind = kStraight;
    LINE line{};
    CIRL arc{};
    DPT spline[3]{};
};
// The pieces of `contour` in walking order.
std::vector<ContourPiece> ContourPieces(const CONTOUR& contour);

class CContourCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kMake = 1000, kChange = 1001, kPickPoints = 1002;
    static constexpr int kRelease = 323, kApply = 902;

    enum Steps : int {
        kStepFirst = 1,   // 1000 the dialog; 1001 nothing under the cursor; 1002 picking points
        kStepSecond = 2,  // 1001 a contour line marked; 1002 the points in the dialog
        kStepThird = 3,   // 1001 the picked line selected, its vertices in the dialog
    };

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int HideDialog();

    // For tests: the command, the step, the contour line under the cursor
    // or picked (-1 for none) and the points 1002 has taken.
    static int Command();
    static int Step();
    static int Picked();
    static const std::vector<CONTOUR_VERTEX>& PickedPoints();
    // The hover mark and the selected look of the contour line picked.
    static CFeedback& Feedback();

private:
    int HoverContour(int x, int y);
    int TakePickedContour();
    int AddPickedPoint(int x, int y);
    int FinishPointPicking();
    int ApplyParameters();
    void ShowPicked(int tag);
};
