// CStretchCommand: the window stretch (209). The user drags a window over
// part of the drawing, picks a base point and places it: every end point
// and vertex the window holds moves by the displacement from the base point
// to the placing point, the others stay, so lines crossing the window's edge
// grow or shrink. Points, circles, ellipses and texts the window caught move
// whole; dimensions, polylines, splines, labels and balloons follow their
// points. The commit is one undo step: what the window took out of the
// drawing, and the stretched copy put in.
//
// Kinds the stretch does not reshape (walls, openings, grids, blocks,
// multi-line texts, bitmaps and the other elements) are dropped from the
// selection at once and stay in the drawing as they are. A hatching's
// boundary stretches, and the commit makes its pattern again inside it
// through the hatching family's rebuild (shared/hatch_regeneration.h);
// while no rebuild is set, hatchings stay as they are too, since one would
// otherwise keep its old pattern inside a moved boundary.
//
// Made by a router for one call like every command module; between events
// the step, the X/Y lock, the window and the base point are statics of the
// source unit, the selection is block 1 of the work buffer and the
// stretched copy block 2. The window is kept in the selection's group, in
// the frame the take tested the figures in (each turned by its group's
// angle), so that the stretch moves exactly the points whose shown place
// lies in the shown window.
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// What the right-button menu shows.
struct StretchPopupState {
    bool placing;  // a base point is held: 561, 562 and 563 enabled
    int fix;       // 0, or the lock checked: 100 (561) or 200 (562)
};

// The module's right-button menu and the numeric displacement reach it
// through these hooks, so the module runs without them. Without a popup
// hook a right click resets the command; without a numeric hook item 563
// changes nothing.
struct StretchHooks {
    // The menu at the window point; 0 when it could not be shown.
    std::function<int(int x, int y, const StretchPopupState& state)> popup;
    // The displacement asked of the user, both values starting at 0; false
    // when the user cancelled.
    std::function<bool(double* dx, double* dy)> numeric;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
StretchHooks& StretchDialogHooks();
void ResetStretchHooks();

class CStretchCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 209;
    static constexpr int kFixX = 100;
    static constexpr int kFixY = 200;

    // Popup items.
    static constexpr unsigned kReset = 560;
    static constexpr unsigned kLockX = 561;
    static constexpr unsigned kLockY = 562;
    static constexpr unsigned kNumeric = 563;
    static constexpr unsigned kPen = 564;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnPopup(unsigned id);
    int Cancel();
    int Redraw(CDC* dc);
    int GetGuide(char* text);

    // ---- The stretch engine ----

    // The window the engine stretches within: two corners in any order, in
    // base coordinates of coordinate group `group` with the group's angle
    // left out (as the takes by rectangle read their corners). The second
    // corner of the command sets it; a caller that fills block 1 itself
    // sets it first.
    static void SetStretchWindow(const DPT& corner1, const DPT& corner2, int group);
    // Whether a base point of the window's group lies in the window; all
    // four edges belong to it.
    static bool InWindow(const DPT& p);

    // Block 2 rebuilt from block 1 stretched by (dx, dy): every record is
    // copied from its block-1 twin, then the points the window holds move
    // (line ends, polyline vertices, spline control points, a label's or
    // balloon's last leader point and its frame, a dimension's measured
    // points); points, circles, ellipses and texts move whole. A label or
    // balloon with a two-point leader gets its arrowhead made anew. Always
    // from block 1, so repeated calls never add up. Allocates nothing. 1;
    // kPagingFailed when a page of the single figures could not move.
    int StretchWorkBuffer(double dx, double dy);
    // What the commit brings up to date on block 2 after the last
    // StretchWorkBuffer: the length and angle of every line (a line whose
    // ends meet keeps its angle), and every linear dimension re-formed
    // around its moved measured points; a dimension of another kind goes in
    // as block 1 holds it. 1; kPagingFailed as above.
    int ReformWorkBuffer();

    // What the module waits for between events.
    enum Steps : int {
        kStepCorner1 = 1,  // the window's first corner
        kStepCorner2 = 2,  // its second corner
        kStepBase = 3,     // the base point
        kStepPlace = 4,    // the stretched figures' place
    };

    // The current X/Y lock (0, kFixX, kFixY) and step (one of Steps), for
    // tests and the menu.
    static int FixMode();
    static int Step();
    // The rectangle, the base point's mark and the preview on the screen.
    static CFeedback& Feedback();

private:
    void StretchElements(double dx, double dy);
    void ReformDimensions();

    void FirstCorner();
    void RubberRectangle();
    void TakeWindow();
    void PickBasePoint();
    void DragStretch();
    void PlaceClick();
    void CommitStretch(double dx, double dy);
    void RebuildHatchings();
    void ToggleFix(int fix);
    void NumericMove();
    void RightClick();

    DPT Displacement(const DPT& window_point);
    void ErasePreview();
    void BaseMark();
    void TakeBaseMarkOff();
    void EraseRectangle();

    unsigned flags_ = 0;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
