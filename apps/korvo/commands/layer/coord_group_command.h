// CCoordGroupCommand: 309 "座標グループ設定". It starts over the running
// command and shows the modeless dialog "座標グループ設定" (CCoordGroupDlg),
// which edits a working copy of the group table and asks this module, by
// DDE_BUF records, to
//   902  take up the group table: every group's display rate made anew from
//        its paper rate and its scale, the view rebuilt and repainted;
//   901  the same, and the current command becomes the selection mode;
//   323  end the command;
//   903  kind 7: show coloured axis marks at the origins of the listed groups;
//        kind 6: move the origins of the listed groups with the mouse.
// While origins are being moved, each mouse move draws the listed groups in
// XOR as if their origins sat at the cursor, with cross hairs along each
// group's axes; a left click fixes the new origins, snapped to a figure or,
// failing that, to another group's origin near the cursor. The right button
// ends the command from any step. Nothing of this writes an undo step.
//
// Made by a router for one call; the step, the listed groups, the preview
// and the paper rates live in statics of the source unit.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// The groups a request of the dialog applies to: a count, then group
// numbers in the order of the dialog's list; the rest zero.
#pragma pack(push, 1)
struct COORD_GROUP_LIST {
    static constexpr int kMax = 1000;
    int16_t count;
    int16_t group[kMax];
};
#pragma pack(pop)
static_assert(sizeof(COORD_GROUP_LIST) == 2002, "COORD_GROUP_LIST is 2002 bytes");

// The dialog reaches the module through these hooks, so the module runs
// without it; each default does nothing.
struct CoordGroupHooks {
    std::function<void()> open;          // made if needed, refilled from the live table, shown
    std::function<void(int show)> show;  // 0 hides, 1 shows (nothing before it exists)
};
CoordGroupHooks& CoordGroupDialogHooks();
void ResetCoordGroupHooks();

class CCoordGroupCommand : public CDrawData {
public:
    CCoordGroupCommand() = default;

    static constexpr int kCommand = 309;
    static constexpr int kCancelRequest = 323;
    static constexpr int kApplyAndEnd = 901;
    static constexpr int kApply = 902;
    static constexpr int kGroupRequest = 903;
    static constexpr int kKindEvent = 6;  // 903: move the origins; the kind of the other requests
    static constexpr int kKindAxes = 7;   // 903: show the axis marks
    static constexpr int kPlainLength = 16;
    static constexpr int kListLength = 16 + static_cast<int>(sizeof(COORD_GROUP_LIST));  // 2018

    // The steps of the command.
    enum CommandStep : int {
        kIdle = 1,       // the dialog shown, nothing on the mouse
        kPlacing = 3,    // the listed groups follow the mouse
        kAxesShown = 6,  // the listed groups' axis marks shown
    };

    // The preview of step 3 and its cross hairs: the binding takes them off
    // at every end and a repaint forgets them.
    static CFeedback& Feedback();

    int Start(int id);
    int OnCommand(DDE_BUF* record);
    int OnMouse(int message, unsigned flags, int x, int y);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();

    // Step 3: the preview of the listed groups moved to the cursor (the one
    // before erased first). 0 in any other step.
    int DragOrigin();
    // Step 3: the listed groups' origins put at the snapped cursor, the view
    // rebuilt and repainted, back to step 1. 0 in any other step.
    int PlaceOrigin();
    // The axis marks of the listed groups, in their colours (draw 1) or in
    // the background colour (0), in steps 3 and 6 only (0 otherwise); the
    // form without a device context draws on the drawing window.
    int DrawAxisMarks(int draw);
    int DrawAxisMarks(int draw, CDC* dc);
    int ShowNavigation();
    // Every figure and element figure of group `group`, converted to the
    // window and drawn on `dc` with its current raster operation (points as
    // circles, texts and frames as their four sides). 1.
    int DrawCoordGroup(int group, CDC* dc);

    // Where a group origin (paper millimetres from the paper's centre) lies
    // in the drawing window, and back, by the paper rate of group 0.
    // Without a usable rate of group 0 a rate of 1 is taken one way and the
    // window point is given back unchanged the other.
    static DPT OriginToWindow(double origin_x, double origin_y);
    static DPT WindowToOrigin(DPT window);

    // The state, for the dialog and for tests.
    static int Step();
    static const COORD_GROUP_LIST& Listed();
    static DPT PreviewOrigin();
    static double PaperRateX(int group);  // 0 outside the groups taken at the start
    static double PaperRateY(int group);
    // The cross hairs of the last preview (two per distinct angle of the
    // listed groups), in window pixels.
    static int CrossHairCount();
    static LINE CrossHair(int i);

private:
    // Every figure of the single-figure store, page by page, given to
    // painter.Own (points, lines, circles, ellipses, then texts).
    template <typename Painter>
    void WalkStore(Painter& painter);

    int flags_ = 0;
    POINT cursor_{};
};
