// CFigureCommand: the command module of the drawing menu's figures (line,
// circles, arcs, rectangle, curves, ellipse) and the one-figure commits
// that some thirty other modules borrow.
//
// Like every command module it is made by a router for one call; the line
// in progress lives in line record 0 of the work buffer's block 1, the
// points taken in CZemInfo::ms, whether a rubber band is on the screen in
// CZemInfo::f_dsp, and the rest (command, step, constraint, sub-mode, last
// angle) in statics of the source unit.
//
// Other modules build one on their own stack only to call DragLine,
// AddLineToDrawing or AddCircleToDrawing; that never changes the current
// mode.
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// The module's modeless bars (the constraint bar with its length, angle,
// offset and midpoint buttons, and the rectangle size bar) and the
// commands its popup opens. They reach the module through these hooks, so
// the module runs without them; each default does nothing, and the
// horizontal/vertical check box reads as on, its default.
struct FigureBarHooks {
    std::function<void(int id)> setup;          // both bars made, hidden, for command `id`
    std::function<void(int show)> show_constraint;
    std::function<void(int show)> show_size;     // the rectangle size bar
    std::function<void()> hide;                  // both bars hidden
    std::function<bool()> align;                 // the horizontal/vertical check box
    std::function<void(int id)> start_command;   // 310 pen palette, 307 layer setting
};
FigureBarHooks& FigureBars();
void ResetFigureBars();

class CFigureCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    // Dialog codes of the constraint bar and the rectangle size bar.
    static constexpr int kRelease = 10;
    static constexpr int kSizeX = 100;
    static constexpr int kSizeY = 200;
    static constexpr int kEscape = 323;
    static constexpr int kAngle = 914;
    static constexpr int kLength = 915;
    static constexpr int kOffset = 957;
    static constexpr int kMidStart = 958;
    static constexpr int kMidEnd = 959;

    // Constraint states.
    static constexpr int kFree = 0;
    static constexpr int kLengthFixed = 3;
    static constexpr int kAngleFixed = 6;

    // The click a figure waits for: its points are taken in order, and each
    // command names them in its guide (113: centre, radius, start, end; 141:
    // centre, width, height, slant; 111, 112: the reference points).
    enum Steps : int { kPoint1 = 1, kPoint2 = 2, kPoint3 = 3, kPoint4 = 4 };
    // The two clicks of a midpoint taken between them.
    enum MidSteps : int { kMidFirst = 1, kMidSecond = 2 };

    // ---- The command-module contract ----

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int OnPopup(unsigned id);
    int HideDialog();

    // ---- Operations lent to other modules ----

    // One step of the line rubber band with constraint `state` (0 free end,
    // 6 end sliding along the work line's stored direction, 3 the work
    // line's stored length) at the cursor (x, y), as the current mode's
    // command. The caller prepared the work line and CZemInfo::ms. 1.
    int DragLine(int state, int x, int y);
    // The same with the band shown through the caller's feedback set
    // `shown`: its bands taken off first, the line added as a band.
    int DragLine(int state, int x, int y, CFeedback& shown);
    // One step of the circle rubber band at the cursor (x, y) as the current
    // mode's command: the caller prepared the work circle (group, centre,
    // angles); its radius follows the cursor and it is left inverted on the
    // screen. `state` is kept as the constraint state. 1.
    int DragCircle(int state, int x, int y);
    // Commit one line or circle given in window coordinates: its id field
    // on entry is 0 for a new undo step, else it joins the current step.
    // The figure gets its id (the tick count plus the store's count of that
    // kind, through the id source), goes to the end of the single-figure
    // store in base coordinates and of the display list as given, and is
    // recorded for undo. A line's length and direction are filled in. The
    // record is updated in place; the new id, or 0 when nothing could be
    // stored (no store mapped). Nothing is drawn.
    int AddLineToDrawing(LINE* line);
    int AddCircleToDrawing(CIRL* circle);

    // The bands and marks on the screen.
    static CFeedback& Feedback();

private:
    // The set's tags of the bands.
    enum Bands { kLineBand = 1, kCircleBand, kEllipseBand, kOffsetBand, kRectBand, kCurveBand };
    static void ToggleBand(int tag, std::function<void(CDraw&)> draw);
    static void TakeBandOff(int tag);

    // ---- Points ----
    // Horizontal/vertical alignment of `b` against the base point `ref`.
    void Align(DPT* b, const DPT& ref, int group);

    // ---- Drawing ----
    void XorWorkLine();
    void TakeLineBandOff();
    void DrawCommitted(const LINE& window_line);
    void XorOffsetPreview();
    void RemoveMarks();
    void NavigationMarks();

    // ---- Steps of the line command ----
    void StoreWork();
    void LineClick();
    void LineRubberBand();
    // The work line's end moved to the cursor under the constraint.
    void MoveWorkLineEnd();
    void CommitWorkLine();
    void EndChainWithCommit();
    int AngleHandler(int kind);
    int LengthHandler();
    void EnterOffset(double distance);
    void OffsetMove(bool click);
    void ApplyOffset(const DPT& target);
    void LeaveOffset();

    // ---- The circles and the ellipse ----
    void StoreCircle();
    void XorWorkCircle();
    void TakeCircleOff();
    void DrawCommittedCircle(const CIRL& window_circle);
    void XorWorkEllipse();
    void MarkAt(int kind, const DPT& base);
    // Commits the work circle as a window circle of `window_radius` pixels
    // (the work circle's own radius when negative), with the arc angles
    // made positive.
    void CommitCentreCircle(double window_radius);
    void CommitWorkCircle();
    void CentreClick();
    void CentreRubberBand();
    void ThreePointClick();
    void ThreePointRubberBand();
    // The circle through the reference points (or of the typed radius
    // through the first two) with `q` as the third: 1 computed into the
    // work circle, 0 left unchanged (radius too short), -1 no such circle.
    int ThreePointCircle(const DPT& q);
    void EndThreePoint();
    void TwoPointClick();
    void TwoPointRubberBand();
    void ArcClick();
    void ArcRubberBand();
    void EllipseClick();
    void EllipseRubberBand();
    void CancelCircles();
    const char* CircleGuide() const;

    // ---- The rectangle and the curves (figure_shapes.cpp) ----
    // The command the module runs now.
    static int CurrentCommand();
    static bool IsShapeCommand(int command) { return command == 116 || command == 117 || command == 118; }
    // Forgets the rectangle's fixed size and the curve in progress.
    void StartShape();
    void RectClick();
    void RectRubberBand();
    // A size bar event (X, Y or release); 0 when it changes nothing.
    int RectSizeEvent();
    // The rectangle through the five corners (base coordinates) committed
    // and drawn.
    void CommitRect(const DPT* corners);
    void XorRectBand();
    void CurveClick();
    void CurveRubberBand();
    // The right button: the curve stored when it has enough points, the
    // band taken off, the next curve begins.
    void FinishCurve();
    // Inverts the curve's band image as last drawn (window coordinates).
    void PaintCurveBand();
    void CancelShape();
    const char* ShapeGuide() const;

    int code_ = 0;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
    DDE_BUF event_{};
};
