// CPartDeleteCommand: 407 partial delete and split ("部分削除／分割"). The
// user picks a line, a circle or an ellipse, then two base points on it;
// moving the mouse over the figure marks the part the cursor lies on (the
// part between the base points, or the two outer parts), and a click
// deletes it. The same base point twice splits the figure there instead.
// Lines may be plain lines or lines of grids, hatchings, walls, pillars
// and bodies, which are changed inside their element; circles, arcs,
// ellipses and elliptic arcs only as plain figures. Every change is one
// undo step; a split of an element's line changes nothing.
//
// Made by a router for one call like every command module; the step, the
// pick, the base points and the marked pieces live in statics of the
// module's source units, mirrored into the work buffer (the picked figure
// in block 1 record 0 of its kind with the kind's count 1, the base points
// in block 1 points 0 and 1, the pieces that would remain in block 2).
#pragma once

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

class CPartDeleteCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 407;

    // What the module waits for between events. The line cut-out of other
    // families drives the line procedure with these values.
    enum Steps : int {
        kStepFigure = 1,  // the line, circle or ellipse
        kStepBase1 = 2,   // the first base point on it
        kStepBase2 = 3,   // the second base point
        kStepPart = 4,    // the part to delete, marked under the cursor
    };

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int Release();
    int Cancel();

    // One left click of the line procedure at `step` with the cursor at
    // (x, y) in window pixels: the next step, or 0 when the click is
    // refused. The line cut-out drives it with a step of its own.
    int PartDeleteLine(int step, int x, int y);
    int PartDeleteCircle(int step, int x, int y);
    int PartDeleteEllipse(int step, int x, int y);

    // ---- Geometry (base millimetres) ----

    // The pieces of a figure cut at two base points p1 and p2 on it, with
    // the cursor's point `at`: the part the point lies on is marked to go,
    // the rest kept. False when `at` is not on the figure. Every piece is
    // a copy of the figure with new ends (new angles).
    template <typename R>
    struct Pieces {
        int marked = 0;
        R marked_piece[2] = {};
        int kept = 0;
        R kept_piece[2] = {};
    };
    // Of a line: the middle piece p1-p2 and the outer pieces from the
    // line's start to the nearer base point and from the other to its
    // end; the outer pieces win where `at` lies on both.
    static bool CutLine(const LINE& line, const DPT& p1, const DPT& p2, const DPT& at, Pieces<LINE>* out);
    // Of a circle or arc (of an ellipse or elliptic arc, angles measured
    // from its tilt): for a full figure the arcs p1 to p2 and p2 to p1, for
    // an arc the part between the base points and the outer parts.
    static bool CutCircle(const CIRL& circle, const DPT& p1, const DPT& p2, const DPT& at, Pieces<CIRL>* out);
    static bool CutEllipse(const DAEN& ellipse, const DPT& p1, const DPT& p2, const DPT& at, Pieces<DAEN>* out);
    // The two halves of a figure split at base point p on it.
    static void SplitLine(const LINE& line, const DPT& p, LINE halves[2]);
    static void SplitCircle(const CIRL& circle, const DPT& p, CIRL halves[2]);
    static void SplitEllipse(const DAEN& ellipse, const DPT& p, DAEN halves[2]);
    // A piece whose two ends are not the same point: one worth keeping.
    static bool HasLength(const LINE& l);
    static bool HasLength(const CIRL& c);
    static bool HasLength(const DAEN& e);
    // The point of the circle (ellipse) a click at base point `p` takes:
    // where the ray from the centre through `p` meets it (also for a click
    // near the centre). False when that point is not on the figure (off an
    // arc's span).
    static bool PointOnCircle(const CIRL& circle, const DPT& p, DPT* on);
    static bool PointOnEllipse(const DAEN& ellipse, const DPT& p, DPT* on);

    // The line procedure offered to other families through the shared
    // entry (shared/part_delete_entry.h): a click, the pick dropped, its
    // marks drawn again after a repaint.
    static void OfferLineProcedure();

    // State, for tests: the step, and the kind picked (0 none, 1 line, 2
    // circle, 3 ellipse).
    static int Step();
    static int PickedKind();
    // The point tracking on the screen.
    static CFeedback& Feedback();

private:
    int TrackMouse();
    bool HoverTarget();
    int TrackPointOnFigure();
    int PreviewPieces();
    void OnLeftButton();
    void OnRightButton();
    // The point a click after the figure's step takes on the picked figure (base
    // millimetres); false, with a beep, when it is not on it.
    bool ClickedPoint(DPT* on);
    // The base points' steps: the base point taken, marked; the next step.
    int TakeBasePoint(int step, const DPT& at);
    int SplitAtBasePoint();
    // The figure step of each kind: the figure (base millimetres) picked.
    template <typename R>
    void PickFigure(int kind, const R& base);
    // The steps after the figure's, on a picked figure of `kind`.
    int ClickOnPicked(int kind, int step);
    void TakeHoverMarkOff();
    int DeleteMarkedPart(const DPT& at);
    bool ReplaceElementLine(const LINE& line, LINE* pieces, int n);

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
