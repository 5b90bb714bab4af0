// CBodyCommand: the structural bodies. 649 creates one: the user decides
// its kind and finish width in dialog 156, then enters its finish outline
// vertex by vertex (snapped clicks, or an angle and a length typed in the
// constraint bar, a midpoint of two clicks, a move of the first vertex by
// a distance); closing the outline stores the body with its body outline
// inset by the finish width. 650 deletes the body under a click, or every
// body a window touches; 651 picks a body and gives it the dialog's kind
// and finish width.
//
// Made by a router for one call like every command module: what lasts from
// one event to the next lives in the statics below, in the work buffer
// (the outline's segments in block 1's lines, the line count the segment
// in progress; point record 0 the candidate of the first vertex's move), in
// CZemInfo::ms (state 1 while an outline or a window is being entered; its
// first point the first vertex in base coordinates, its second that vertex
// in window pixels) and in CZemInfo::f_dsp.
#pragma once

#include <cstdint>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/dde_buf.h"
#include "records/figures.h"
#include "records/structural.h"
#include "shared/module_pen.h"
#include "structure/structure_frame.h"

class CBodyDlg;

// A body as it was taken out of the list, with outline arrays of its own,
// so that the undo history and a later change can read it after the list
// released the body's arrays.
struct BodyCopy {
    KUTAI record{};
    std::vector<LINE> frame_lines[2];
    std::vector<CIRL> frame_circles[2];

    BodyCopy() = default;
    explicit BodyCopy(const KUTAI& body);
    BodyCopy(const BodyCopy& other);
    BodyCopy& operator=(const BodyCopy& other);

private:
    void Attach();
};

class CBodyCommand : public CDrawData {
public:
    CBodyCommand() = default;
    ~CBodyCommand() = default;

    static constexpr int kCreate = 649;
    static constexpr int kDelete = 650;
    static constexpr int kChange = 651;
    static constexpr unsigned kMenu = 213;

    // Events of dialog 156 and of the constraint bar.
    static constexpr int kBarRelease = 10;
    static constexpr int kRelease = 323;
    static constexpr int kTake = 901;
    static constexpr int kDecide = 902;
    static constexpr int kBarAngle = 914;
    static constexpr int kBarLength = 915;
    static constexpr int kPenPalette = 948;
    static constexpr int kBarOffset = 957;
    static constexpr int kBarMidStart = 958;
    static constexpr int kBarMidPair = 959;

    // Constraints on the segment in progress.
    static constexpr int kLengthFixed = 3;
    static constexpr int kAngleFixed = 6;

    // Popup items of menu 213.
    static constexpr unsigned kItemReset = 560;
    static constexpr unsigned kItemCreate = 561;  // 561-563: the three commands
    static constexpr unsigned kItemClose = 564;
    static constexpr unsigned kItemPen = 565;     // 565-568: pen, layer, touch layer, touch attribute

    // ---- The contract ----
    int Start(int id);
    // The band of the pick window on the screen (structure_frame.h).
    static CFeedback& Feedback();
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int OnPopup(unsigned id);
    int Cancel();
    int HideDialog();
    int SyncPen(int what);

    // ---- Dispatch (body_command.cpp) ----
    // 1 when the guide message is to go, 0 when the hover guide runs.
    int OnMove();
    int OnLeftButton();
    int OnRightButton();
    int SwitchCommand(int id);
    int ReopenDialog();

    // ---- Delete and change (body_edit.cpp) ----
    // The body under the cursor marked, the last one unmarked: 1 when there
    // is one.
    int HighlightUnderCursor();
    int PickBody();
    int ApplyParameters();
    int ApplyChange();
    // The picked body's copy shown as the body is, no longer selected.
    static void UnselectTaken();
    int DeleteAtPoint();
    int DeleteWindowClick();
    int DeleteInWindow(const DPT& a, const DPT& b);
    // The index of the first body with a pickable line or circle under
    // `at` (window pixels); -1 for none.
    static int BodyAt(POINT at);
    // A body's figure can be picked: its group and its layer in state 1.
    static bool Pickable(const H_FIG& header);

    // ---- The outline (body_entry.cpp) ----
    int VertexClick();
    int DragSegment();
    int FixAngle();
    int FixLength();
    int SetPointMode(int code);
    int BeginOffsetMove();
    int DragOffset();
    int OffsetClick();
    int OffsetEvent();
    int OffsetByAngle(double angle);
    int SetOffsetPoint(const DPT& point);
    int CloseOutline();
    // The first vertex's candidate and the line to it taken off the screen
    // (inverted again) unless the screen was repainted meanwhile.
    static void EraseOffsetMark();
    // The closed outline in the work buffer stored as a body: 1. When the
    // outline gives no body (too few edges, an edge turning straight
    // back), a beep and 0, the outline left open.
    int MakeBody();

    // ---- The state between events ----
    static int body_cmd;         // 649-651
    // What body_step waits for. Each command counts its own steps from 1,
    // so one number names different steps in different commands.
    enum Step : int {
        kFirstStep = 1,         // every command's first, where Start and a cancel leave it
        kCreateParameters = 1,  // 649: the dialog's parameters
        kVertex = 2,            // 649: the outline's next vertex
        kPairSecond = 3,        // 649: the second point of a midpoint pair
        kWindowFirst = 1,       // 650: a delete window's first corner (or a click on a body)
        kWindowSecond = 2,      // 650: its second corner
        kPickBody = 1,          // 651: the body to change
        kChangeParameters = 2,  // 651: the dialog's answer for the taken body
    };
    static int body_step;        // a Step of body_cmd
    static int entry_mode;       // 0, kBarOffset, kBarMidStart, kBarMidPair
    static int constraint;       // 0, kLengthFixed, kAngleFixed
    static int picked;           // the body under the cursor or picked; -1 none
    static structure_frame::PickWindow window;  // 650's delete window
    static DPT pair_point;       // the first click of a midpoint pair
    static double offset_distance;
    static KUTAI_HEAD param;     // what the next body takes
    static ModulePen pen;        // "躯体": the body outline's lines, the group of every conversion
    static H_FIG finish_pen;     // "仕上げ線": the entered outline's lines
    // The body 651 picked, as it was, while body_taken is 1.
    static BodyCopy taken;
    static int body_taken;

    // The event this call carries.
    POINT mouse_pt{};
    unsigned mouse_flags = 0;
    DDE_BUF event{};
    int last_code = 0;
};

namespace body_undo {
// The bodies `records[0..n-1]` recorded with `mark` (1 added, 2 removed):
// as a new step, or joined to the last one (`join`). The work buffer's
// counts and elements are set aside meanwhile, so that the step holds the
// bodies alone. The history's answer.
int RecordBodies(const KUTAI* records, int n, int mark, bool join);
}  // namespace body_undo

// The one dialog 156 of the run.
CBodyDlg& BodyDialog();
