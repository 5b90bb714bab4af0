// CFrameLine: the boundary frame. Lines and circles that the user picks on
// the drawing window are joined end to end at their crossings into closed
// loops; the region those loops bound then answers inside, crossing and
// clipping questions for the hatching, offset, bar and measuring commands.
//
// One frame per process. The figures and the loop table are static: every
// object of the class is a handle on the same frame, constructing one does
// not clear it, and Clear empties it. The commands read Pt, No, p_frm,
// b_line and b_cirl directly, and write them when they restore a boundary
// kept in a hatching.
//
// Layout of the frame: b_line holds the lines of every closed loop, in loop
// order, then those of the open loop being picked; b_cirl the circles and
// arcs the same way. Pt counts the figures of the closed loops, No those of
// the open loop, so the next free line slot is b_line[Pt.lines + No.lines].
// Loop k (from 1) is b_line[p_frm.line_marks[k-1] .. p_frm.line_marks[k])
// and b_cirl[p_frm.arc_marks[k-1] .. p_frm.arc_marks[k]).
//
// Limits. 1000 lines and 1000 circles, 1000 picks in all (lines and circles
// together) and 49 closed loops: a pick beyond any of them is refused and
// changes nothing; a polyline of more than 1000 sides is not taken as a
// frame (InsideRegion answers 0 and the frame stays as it was).
//
// Coordinates: the frame holds base coordinates (millimetres in each
// figure's coordinate group); picks come as window points and are kept in
// base coordinates of the group of the figure picked there.
//
// Threads: the window thread only; nothing is locked.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"
#include "records/annotation.h"  // P_FRM, the loop table hatchings keep
#include "records/figures.h"
#include "viewset/viewset.h"

class CDC;

#pragma pack(push, 1)

// Line and circle counts.
struct B_PTR {
    int32_t lines;
    int32_t circles;
};

// The figures a preview marked or replaced on screen; only the first line
// and the first circle are used, so each count is 0 or 1.
struct B_FRM {
    int32_t lines;
    int32_t circles;
    LINE line[2];
    CIRL cirl[2];
};

#pragma pack(pop)

class CFrameLine : public CDisplayList {
public:
    static constexpr int kMaxFigures = 1000;  // lines, and circles, each
    static constexpr int kMaxPicks = 1000;    // accepted picks, lines and circles together
    static constexpr int kMaxLoops = 49;    // closed loops the loop table holds

    CFrameLine();
    ~CFrameLine();
    CFrameLine(const CFrameLine&) = delete;
    CFrameLine& operator=(const CFrameLine&) = delete;

    // ---- Frame state and picking ----

    // Empties the frame: figures, counts, loop table, pick state and
    // preview. Returns 1.
    int Clear();
    // Adds the displayed line (else circle) at the window point to the open
    // loop, trimmed against the loop's last figure at their crossing, and
    // draws the change on the view window. Picking the loop's first figure
    // again (with three figures or more), or a first pick of a full circle,
    // closes the loop and sets f_closed. 1 accepted; 0 refused: nothing
    // there, a limit reached, the line just picked, or no crossing (nor ends
    // within 0.1) with the last figure. A refused pick keeps the frame, but
    // the free slot of the kind may hold the figure that was looked at.
    int SelectFigure(POINT pt);
    // Previews on the view window how the open loop would continue with the
    // figure at the window point, taking away the previous preview. 1 when
    // a preview is shown; 0 when there is none to show (the screen is then
    // restored and the preview forgotten).
    int ForecastFrameLine(POINT pt);
    // Draws every frame figure as selected on dc. Returns 1.
    int Redraw(CDC* dc);

    // True while the open loop holds a figure: the loop is not closed yet.
    static bool LoopOpen() { return No.lines + No.circles > 0; }
    // What a command's guide adds while a loop is open: how it closes.
    static constexpr const char* kCloseHint = "  最初に選んだ図形をもう一度選ぶと枠が閉じます。";

    // ---- Meeting tests ----
    //
    // The crossings of the two figures (arcs respected); when there are
    // none, 1 when an end of one lies within 0.1 of an end of the other,
    // else 0. The forms with `out` write the crossings there (room for 6
    // points), or the end that met: for two lines an end of the first (its
    // second end when both qualify), for two circles c1's start or end
    // point, for a line and a circle the arc's start or end point.
    int PtCrsLineLine(LINE* a, LINE* b);
    int PtCrsLineLine(LINE* a, LINE* b, DPT* out);
    int PtCrsCircleCircle(CIRL* c1, CIRL* c2);
    int PtCrsCircleCircle(CIRL* c1, CIRL* c2, DPT* out);
    int PtCrsLineCircle(LINE* a, CIRL* c);
    int PtCrsLineCircle(LINE* a, CIRL* c, DPT* out);

    // ---- Region queries and clipping ----
    //
    // These use the closed loops only, except the extent, which takes the
    // open loop too. All coordinates are base coordinates.

    // The frame's extent into ext1 (smallest x, largest y) and ext2 (largest
    // x, smallest y); with no figure both keep their values. Returns 1.
    int GetFrameExtent();
    // 1 when the point lies on the frame or inside it, else 0.
    int InsideRegion(DPT* p);
    // The closed polyline (its last side added unless its last vertex
    // repeats the first) made the frame, then the point tested as above.
    // 0 for fewer than 3 vertices, and for more sides than the frame holds
    // (the frame then stays as it was).
    int InsideRegion(DPT* p, POLY* poly);
    // InsideRegion of the midpoint of a and b.
    int EffectiveArea(DPT* a, DPT* b);
    // The crossings of the line with the frame, nearest to its first end
    // first and no farther than its length, at most n into out. Two
    // crossings within 0.001 of each other (a corner just touched) give
    // none. Also sets the line's length field. Returns the count.
    int GetCrsPoint(LINE* l, DPT* out, int n);
    // The crossings of the circle with the frame by ascending angle about
    // its centre, at most n into out. Returns the count.
    int GetCrsPoint(CIRL* c, DPT* out, int n);
    // Clips the whole circle held in arcs[0] (an array of at least 10): the
    // arcs of it that lie inside the frame go to arcs[0 ..), their number
    // returned. A circle that meets no frame figure gives 1 (left whole)
    // when it lies inside, else 0.
    int EffectiveFigure(CIRL* arcs);
    // Whether the window point lies within the frame's spans across and
    // down: -1 while no loop has just closed (f_closed 0), 1 inside both
    // spans, else 0.
    int SearchPosition(POINT pt);

    // ---- The frame ----

    DPT ext1{};  // extent corner: smallest x, largest y (GetFrameExtent)
    DPT ext2{};  // extent corner: largest x, smallest y

    static LINE b_line[kMaxFigures];
    static CIRL b_cirl[kMaxFigures];
    static int b_sts[kMaxPicks];  // kind of each accepted pick: 1 line, 2 circle
    static B_PTR Pt;              // counts of the closed loops
    static B_PTR No;              // counts of the open loop
    static P_FRM p_frm;           // the closed loops' ends
    static int f_closed;          // 1 after the pick that closed a loop

private:
    friend class FrameLineProbe;  // tests reach the pick state and the joins

    // The preview proper, on dc: 1 shown, 0 nothing to show.
    int ForecastFrameLine(CDC* dc, POINT pt);
    // 1 when the arc spans a whole turn (within 0.001), else 0.
    int IsClosedCircle(CIRL* c);
    // Whether the tables and limits take one more pick.
    bool HasRoom();
    // The displayed line (1) or else circle (2) at the window point in base
    // coordinates; 0 when none, or when the frame has no room for its kind.
    int FindFigure(POINT pt, LINE* line, CIRL* circle);
    // 1 when the figure of the kind can follow the open loop's last figure:
    // they cross or have ends within 0.1 (and, asked for, are not the same
    // line); 1 also while the open loop is empty.
    int CanFollow(int kind, LINE* line, CIRL* circle, bool refuse_same_line);

    // Joins at the crossing (each returns 1). Two figures: p1 and p2 are
    // where each was picked; the part of a figure crossed inside that is
    // kept is the part it was picked on. A full circle is left whole by
    // these and cut by the three-figure forms, between its crossings with
    // the figure before and the figure after it, on the side where it was
    // picked (p, or p1 in the last form).
    int Unite(DPT* p1, DPT* p2, LINE* a, LINE* b);
    int Unite(DPT* p1, DPT* p2, LINE* a, CIRL* c);
    int Unite(DPT* p1, DPT* p2, CIRL* c1, CIRL* c2);
    int Unite(DPT* p, CIRL* before, CIRL* f, LINE* after);
    int Unite(DPT* p, LINE* before, CIRL* f, CIRL* after);
    int Unite(DPT* p, CIRL* before, CIRL* f, CIRL* after);
    int Unite(DPT* p1, DPT* p2, LINE* q, CIRL* f, LINE* r);

    static B_FRM b_frm1;  // candidates the last preview marked, untrimmed
    static B_FRM b_frm2;  // frame figures the last preview replaced, untrimmed
    static DPT bpt1;      // pick point of the open loop's last figure
    static DPT bpt2;      // pick point of the current pick
    static int type0;     // kind of the open loop's first figure (0 none, 1 line, 2 circle)
    static int type1;     // kind of the figure before the last
    static int type2;     // kind of the last figure
};
