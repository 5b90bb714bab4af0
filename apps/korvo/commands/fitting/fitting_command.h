// CFittingCommand: the doors and windows that stand in walls (fittings).
// 629 creates one: the user chooses a kind in the catalogue (dialog 327)
// and its sizes (dialog 331), moves the outline along the walls, clicks it
// into place and, for most kinds, chooses by a second move which way it
// faces. 630 deletes fittings by click or by window, 631 turns a fitting
// round, 632 changes its parameters and places it again.
//
// Made by a router for one call like every command module: what lasts from
// one event to the next lives in the statics below, in the work buffer
// (block 1: the outline in the fitting's own frame, or the figures of the
// fitting under the cursor; block 2: the outline as placed in the drawing,
// which the commit stores), in CZemInfo::ms (its first point is the
// outline's reference point) and in CZemInfo::f_dsp.
//
// The selection move and copy and the parts library place one fitting
// through BeginPlace, PlaceDrag and PlaceClick; the pen bar calls SyncPen.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "shared/feedback.h"
#include "drawset/drawdata.h"
#include "fitting/fitting_outlines.h"
#include "records/annotation.h"
#include "records/figures.h"

struct WALL;

// The catalogue, the menu, the interrupting commands and the cursor reach
// the module through these hooks, so that the module runs without them;
// each empty hook does nothing.
struct FittingCommandHooks {
    // The catalogue made hidden if it is not yet, the main window in front.
    std::function<void()> open_dialog;
    // 1 shows the catalogue (in front) with all-zero parameters, 0 hides it.
    std::function<void(int mode)> show_dialog;
    // The picked fitting's parameters shown in the catalogue, which comes
    // to the front.
    std::function<void(const B_ARCOBJ& param)> show_parameters;
    // Menu 105 at the window point, with the item of `command` checked and
    // "パラメータ変更" greyed outside 629; 0 when it could not be shown.
    std::function<int(int x, int y, int command)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
    // The mouse cursor put on a point of the drawing window (client pixels).
    std::function<void(int x, int y)> move_cursor;
};
FittingCommandHooks& FittingHooks();
void ResetFittingHooks();

class CFittingCommand : public CDrawData {
public:
    CFittingCommand() = default;
    ~CFittingCommand() = default;

    static constexpr int kCreate = 629;
    static constexpr int kDelete = 630;
    static constexpr int kTurn = 631;
    static constexpr int kChange = 632;
    static constexpr int kRelease = 323;
    static constexpr int kTake = 901;
    static constexpr int kDecide = 902;
    static constexpr unsigned kMenu = 105;

    // Popup items of menu 105.
    static constexpr unsigned kItemReset = 560;
    static constexpr unsigned kItemParameters = 561;
    static constexpr unsigned kItemCreate = 562;  // 562-565: the four commands
    static constexpr unsigned kItemPen = 566;     // 566-569: pen, layer, touch layer, touch attribute

    // What fit_step waits for. Each command counts its own steps from 1, so
    // one number names different steps in different commands; the
    // direction has one number in all of them. The side-hung kinds take the
    // wall face they open to before their leaves' direction.
    enum Step : int {
        kFirstStep = 1,         // every command's first, where Start and a cancel leave it
        kCreateParameters = 1,  // 629: the catalogue's parameters (a click only beeps)
        kCreatePosition = 2,    // 629: the point on a wall
        kCreateSide = 3,        // 629: the wall face of a side-hung kind
        kPickFitting = 1,       // 631, 632: the fitting to turn or change
        kTurnSide = 3,          // 631
        kChangeParameters = 2,  // 632: the catalogue's answer for the picked fitting
        kChangePosition = 3,    // 632
        kChangeSide = 4,        // 632
        kStepDirection = 6,     // every command: the direction, then the commit
    };

    // ---- The contract ----
    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int OnPopup(unsigned id);
    int Cancel();
    // The band of the pick window on the screen (shared/window_band.h).
    static CFeedback& Feedback();
    int HideDialog();
    int SyncPen(int type);

    // ---- Placing one fitting for another command ----
    // `record`'s first 236 bytes become the parameters, the outline is built
    // and the command is 629 at kCreatePosition with the pen "建具"; the current mode
    // and the catalogue stay as they are. 1.
    int BeginPlace(const B_ARCOBJ* record);
    // The band of the current placement step follows (x, y). 1.
    int PlaceDrag(int x, int y);
    // The 629 click at (x, y); the step after it (2 again after a commit,
    // which shows as a new last element of CArcObjList).
    int PlaceClick(int x, int y);

    // ---- The steps (fitting_command.cpp) ----
    int ApplyParameters();
    int ShowDialog();
    int ShowPopup();
    int SwitchCommand(int id);
    int BackToDialog();
    int OnHover();
    int OnLeftClick();
    int OnRightClick();
    int CreateClick();
    int DeleteClick();
    int TurnClick();
    int ChangeClick();
    // The outline of fit_param into block 1, its reference point into the
    // first point of CZemInfo::ms (flag byte 1), the screen counted as
    // repainted and the step kCreatePosition. 1; 0 for a kind outside 0-15
    // (nothing built, the step unchanged).
    int BuildOutline();

    // ---- Placement on a wall (fitting_placement.cpp) ----
    int OnMove();
    int CreateDrag();
    int ChangeDrag();
    int DragOnWall();
    int PlaceOnWall();
    // The index in CWallList of the straight wall whose guide frame holds
    // `p` (base millimetres), the last one found tried first; -1 for none.
    // Arc walls are never found: fittings are not placed in them.
    int WallUnderPoint(const DPT& p);

    // ---- Feedback by kind (fitting_feedback.cpp) ----
    // The direction band of fit_param's kind: 1 drawn, 0 when the kind needs
    // no direction with these sizes (nothing drawn).
    int DirectionBand();
    // The fitting under the cursor marked, its figures in block 1 and its
    // index in fit_index: 1; 0 when the cursor is on none.
    int PickHighlight();

    // ---- Commit, delete, turn and change (fitting_command_commit.cpp) ----
    int Commit();
    int PickForTurn();
    int PickForChange();
    int ChangeAttributes();
    int DeleteAtCursor();
    int WindowClick();
    int BeginWindow();
    int EndWindow();
    int DeleteInWindow(DPT* corner1, DPT* corner2);
    int DragWindow();
    int ReserveObjects();
    // The fitting a 631 pick or a 632 change took out of the drawing and
    // has not stored again, put back as it was with its walls cut again
    // and the undo step the pick opened withdrawn (PutElementBack). 1 when
    // one was put back, 0 when none was out.
    int PutBack();

    // ---- Shared by the steps ----
    // The hover marks of block 1's figures taken off.
    void UnmarkBlock1();
    // Block 2's lines and circles shown inverted as a band of Feedback();
    // `circles` false leaves the circles out.
    void ShowBlock2(bool circles = true);
    // A fitting's or a wall's figure can be seen and picked: its group and
    // layer shown and editable.
    static bool FigureVisible(const H_FIG& header);
    // The cursor in base millimetres of fit_pen's group, not snapped.
    DPT CursorBase() const;

    // ---- The state between events ----
    static int fit_cmd;      // 629-632
    static int fit_step;     // the Step of fit_cmd
    static B_ARCOBJ fit_param;
    static fitting_outlines::FittingJambs fit_jambs;
    static H_FIG fit_pen;       // the header of every figure of the outline
    static H_FIG fit_savedpen;  // the user's pen, given back at the end
    static int fit_index;       // the fitting picked or under the cursor; while placing, the wall
    static int fit_window;      // 1 while a delete window has its first corner
    static DPT fit_corner1;
    static DPT fit_corner2;
    static DPT fit_at;          // the insertion point on the wall
    static double fit_angle;    // the wall's direction there, radians
    static int fit_sills;       // sill lines the placement click appended
    // The element a 631 pick or a 632 change took out (valid while
    // fit_taken_out is 1), kept so that a cancel can put it back.
    static ARCOBJ fit_taken;
    static int fit_taken_out;

    // The event this call carries.
    POINT mouse_pt{};
    DDE_BUF event{};
};
