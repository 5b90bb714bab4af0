// CSteelPillarCommand: the steel pillars, each the outline of one section
// (H, box, pipe, channel, lipped channel, unequal angle) stored in
// CSteelList with its parameters.
// - 635 takes a section from dialog 326, drags its outline and places one
//   pillar per click, on the grid crossing under the outline or on the
//   snapped click, centred or to the side the cursor chooses;
// - 636 deletes the pillar under a click, or every one a window touches;
// - 637 takes a pillar and lays it again to the side the cursor chooses;
// - 638 takes a pillar, lets dialog 326 change its section and lays it
//   again about its own reference point.
//
// Made by a router for one call like every command module: what lasts
// between events lives in the statics below, in the work buffer (block 1
// the outline at rest, block 2 what the screen shows, which a commit
// stores), in CZemInfo::ms (its first point is the drag base in base
// millimetres) and in CZemInfo::f_dsp.
//
// A pillar taken by 637 or 638 is out of the list until its commit; given
// up before (cancel, release, another command) it goes back as it was and
// the undo step the take opened is withdrawn.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "records/structural.h"
#include "shared/module_pen.h"
#include "structure/structure_frame.h"

// Dialog 326 and the cursor reach the module through these hooks, so that
// the module runs without them; each empty hook does nothing.
struct SteelPillarHooks {
    // The dialog made ready for a start (its kind's preset read again).
    std::function<void()> open_dialog;
    // 1 shows the dialog in front, 0 hides it.
    std::function<void(int mode)> show_dialog;
    // A picked pillar's record shown in the dialog, which comes to the front.
    std::function<void(const B_STEEL& record)> load_record;
    // The mouse cursor put on a point of the drawing window (client pixels).
    std::function<void(int x, int y)> move_cursor;
};
SteelPillarHooks& SteelHooks();
void ResetSteelHooks();

class CSteelPillarCommand : public CDrawData {
public:
    CSteelPillarCommand() = default;
    ~CSteelPillarCommand() = default;

    static constexpr int kCreate = 635;
    static constexpr int kDelete = 636;
    static constexpr int kMove = 637;
    static constexpr int kChange = 638;
    static constexpr int kRelease = 323;
    static constexpr int kTake = 901;
    static constexpr int kDecide = 902;
    static constexpr unsigned kMenu = 183;

    // Popup items of menu 183.
    static constexpr unsigned kItemReset = 560;
    static constexpr unsigned kItemParameters = 561;
    static constexpr unsigned kItemCreate = 562;  // 562-565: the four commands
    static constexpr unsigned kItemPen = 566;     // 566-569: pen, layer, touch layer, touch attribute

    // The decide record: the parameters, then the auto-offset flag.
    static constexpr int kRecordBytes = 16 + static_cast<int>(sizeof(B_STEEL)) + 4;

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

    // ---- The steps (steel_pillar_command.cpp) ----
    int ApplyParameters();
    int ReopenDialog();
    int SwitchCommand(int id);
    int OnMove();
    int OnLeftClick();
    int OnRightClick();

    // ---- Building and placing (steel_pillar_place.cpp) ----
    // The outline of the record in the message into block 1, the drag step.
    // 0 for a kind that has no outline (nothing built, the dialog shown
    // again).
    int BuildOutline();
    // 638: the new section about the taken pillar's reference point, its
    // place and angle kept.
    int RebuildOutline();
    int DragOutline();
    // 635's click in the drag step: the reference point (a grid crossing
    // under the outline, else the snapped click), then at once the commit
    // of a centred pillar or the side step.
    int PlaceAtClick();
    // Block 2 = block 1 shifted to the cursor's side of the reference point
    // by the offsets and turned about `centre` by `angle`, shown inverted.
    int PreviewSide(double angle, DPT centre);
    // Block 2 stored as a new pillar, one undo step (a 637 or 638 change
    // joined to the take's). 0 when the list refused it.
    int CommitPillar();

    // ---- Picking and deleting (steel_pillar_pick.cpp) ----
    // The index of the pillar a figure of which lies under the event point,
    // -1 for none. Only figures in an active group on an editable layer
    // count; `stop_at_hidden` ends a pillar's lines (and its arcs) at the
    // first that does not.
    int HitPillar(bool stop_at_hidden) const;
    int HighlightUnderCursor();
    int PickPillar();
    int DeleteAtPoint();
    int WindowClick();
    int DeleteInWindow(DPT first, DPT second);
    // The pillar a 637 or 638 took and has not stored again, back as it
    // was; 1 when one was out.
    int PutBack();

    // ---- Shared by the steps ----
    // Block 1's (1) or block 2's (2) figures drawn: inverted, in the
    // background colour or as stored (command_shared::DrawHow).
    void DrawBlock(int block, int how);
    void MarkBlock1(int mode);
    void SelectBlock1(int mode);
    // The reference point's mark: 1 shows it, 2 takes it off.
    void ReferenceMark(int mode);
    // Whether the running step shows the reference point's mark.
    static bool MarkShown();
    // The event point in base millimetres of the module pen's group.
    DPT EventBase() const;
    // Block 1 moved so that the centre of its box lies on `at`.
    void CentreOn(const DPT& at);
    // `n` steel records handed to the undo stack as block-1 elements with
    // `mark` (1 added, 2 removed): a new step, or joined to the last one.
    static int Record(const STEEL* records, int n, int mark, bool join);

    // ---- The state between events ----
    static int stl_cmd;     // 635-638
    // What stl_step waits for. Each command counts its own steps from 1,
    // so one number names different steps in different commands.
    enum Step : int {
        kFirstStep = 1,         // every command's first, where Start and a cancel leave it
        kCreateParameters = 1,  // 635: the dialog's parameters (a click only beeps)
        kCreatePlace = 3,       // 635: the drag base point the outline follows
        kCreateSide = 4,        // 635: the side the pillar lies on from its reference point
        kWindowClosed = 2,      // 636: a click on a pillar or a window's first corner
        kWindowSecond = 3,      // 636: an open window's second corner
        kPickPillar = 1,        // 637, 638: the pillar to move or change
        kChangeParameters = 2,  // 638: the dialog's answer for the taken pillar
        kTakenPlace = 3,        // 637, 638: where the taken pillar goes
    };
    static int stl_step;    // a Step of stl_cmd
    static int stl_code;    // the last dialog code
    static B_STEEL stl_param;
    static int32_t stl_auto;  // 1: the offsets are half the outline's extents
    static DPT stl_ref;       // the point the pillar is placed, turned and marked about
    static int32_t stl_grid;  // the grid whose crossing 635 used last, -1 none
    static int32_t stl_hover; // the pillar last marked under the cursor
    static structure_frame::PickWindow stl_window;
    static ModulePen stl_pen;
    // The pillar a 637 or 638 took out (valid while stl_taken_out is 1).
    static STEEL stl_taken;
    static int stl_taken_out;

    // The event this call carries.
    POINT mouse_pt{};
    DDE_BUF event{};
};
