// CStairCommand: the stairs of the drawing (CStairList).
// 652 creates one: three base points span its rectangle in the plan, then
// dialog 150 gives its kind and sizes, and the decide builds a straight or
// a turn-back stair inside the rectangle. 653 deletes the stair clicked, or
// every stair touching a window opened by a click on nothing. 654 picks a
// stair, shows its values in dialog 150, and the decide builds it anew
// from its base points and the dialog's values.
//
// Made by a router for one call like every command module: what lasts from
// one event to the next lives in the statics below, in CZemInfo::ms and
// CZemInfo::f_dsp. Dialog 150 is reached through hooks, so that the module
// runs without windows; an empty hook does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "records/structural.h"
#include "shared/module_pen.h"
#include "structure/structure_frame.h"

struct StairCommandHooks {
    // Dialog 150 made hidden if it is not yet.
    std::function<void()> open_dialog;
    // 1 shows it in front (its width field focused), 0 hides it.
    std::function<void(int mode)> show_dialog;
    // The module's record handed to the dialog.
    std::function<void(const STAIR_HEAD& param)> set_parameters;
};
StairCommandHooks& StairHooks();
void ResetStairHooks();

class CStairCommand : public CDrawData {
public:
    CStairCommand() = default;
    ~CStairCommand() = default;

    static constexpr int kCreate = 652;
    static constexpr int kDelete = 653;
    static constexpr int kChange = 654;
    static constexpr int kRelease = 323;
    static constexpr int kTake = 901;
    static constexpr int kDecide = 902;
    static constexpr int kCancelCode = 10;
    static constexpr int kIgnored = 948;
    static constexpr unsigned kMenu = 155;

    // Items of menu 155.
    static constexpr unsigned kItemReset = 560;
    static constexpr unsigned kItemCreate = 561;  // 561-563: the three commands
    static constexpr unsigned kItemPen = 564;     // 564-567: pen, layer, touch layer, touch attribute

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
    int SyncPen(int type);

    // ---- The steps (stair_command.cpp) ----
    int OnLeftButton();
    int OnMove();
    int OnRightButton();
    int ApplyParameters();
    int SwitchCommand(int id);

    // ---- Creating (stair_create.cpp) ----
    int TakeBasePoint();
    int DragBasePoint();
    // The stair of st_param by its kind built, stored and recorded; then the
    // command back at kBasePoint1 with the work pages emptied. 1.
    int MakeStairByKind();
    // The record that carries a new stair to the undo step, its arrays
    // sized by `stair`'s counts; freed again at once after the call.
    int AllocUndoStair(const STAIR* stair);
    int FreeUndoStair();

    // ---- Picking, deleting and changing (stair_pick.cpp) ----
    int HighlightUnderCursor();
    int DeleteAtPoint();
    int DeleteWindowClick();
    int DeleteInWindow(const DPT& first, const DPT& second);
    int PickStair();
    int ApplyChange();

    // ---- Shared by the steps ----
    // The index of the first stair in list order with a figure hit at the
    // window point `at` (its lines before its circles); -1 for none.
    static int StairAt(POINT at);
    // A stair's figure takes part in the picks while its group is active
    // and its layer editable.
    static bool FigureVisible(const H_FIG& header);
    // The base rectangle's sides (the near edge alone with `sides` 1) drawn
    // inverted through Feedback(): as the band that follows the cursor, or
    // kept through repaints while the dialog asks for the parameters.
    void DrawBand(int sides, CFeedback::Life life);
    // The figures of the picked stair's copy drawn as selected (mode 1) or
    // the selection taken off (mode 2).
    static void DrawPickedSelection(int mode);

    // ---- The state between events ----
    static int st_cmd;      // 652-654
    // What st_step waits for. Each command counts its own steps from 1, so
    // one number names different steps in different commands.
    enum Step : int {
        kFirstStep = 1,         // every command's first, where Start and a cancel leave it
        kBasePoint1 = 1,        // 652: the first corner of the near edge
        kBasePoint2 = 2,        // 652: the near edge's other end
        kBasePoint3 = 3,        // 652: a point on the far edge
        kCreateParameters = 4,  // 652: the dialog's parameters, then the stair
        kWindowFirst = 1,       // 653: a delete window's first corner (or a click on a stair)
        kWindowSecond = 2,      // 653: its second corner
        kPickStair = 1,         // 654: the stair to change
        kChangeParameters = 2,  // 654: the dialog's answer for the picked stair
    };
    static int st_step;     // a Step of st_cmd
    static int st_index;    // the stair under the cursor or picked; -1 for none
    static structure_frame::PickWindow st_window;
    static DPT st_corner2;
    static ModulePen st_pen;
    static STAIR_HEAD st_param;
    // The copy of the stair 654 picked: taken while st_picked is 1.
    static int st_picked;
    static STAIR_HEAD st_picked_head;
    static std::vector<LINE> st_picked_lines;
    static std::vector<CIRL> st_picked_circles;

    // The event this call carries.
    POINT mouse_pt{};
    unsigned mouse_flags = 0;
    DDE_BUF event{};
    int event_code = 0;
};
