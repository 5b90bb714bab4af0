// CPillarCommand: the pillar command module. 622 places pillars of a kind,
// shape and sizes taken from dialog 323: one per click (centred on a
// wall's centre line, or on a grid crossing the dragged outline covers) or
// one at every crossing of a grid inside a window; each centred on its
// reference point or laid on the side of it that the cursor chooses. 623
// deletes the pillar under a click or all that touch a window, 624 lays a
// pillar again on another side of its reference point, 625 changes its
// parameters and lays it again.
//
// Made by a router for one call like every command module: what lasts from
// one event to the next lives in the statics below, in the work buffer
// (block 1 holds the outline of one pillar, or the figures of the pillar
// under the cursor or taken), in CZemInfo::ms and CZemInfo::f_dsp.
//
// The commands that delete pillars among other elements (the range and the
// object delete) call ExtendWallToPillar, whose definition stays in this
// folder; everything else is defined in the structure family, with the
// dialog (forward-declared here: the delete family includes this header).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "drawset/drawdata.h"
#include "records/dde_buf.h"
#include "records/structural.h"
#include "shared/feedback.h"
#include "shared/module_pen.h"

class CPillarDlg;
class CDC;

class CPillarCommand : public CDrawData {
public:
    CPillarCommand() = default;
    ~CPillarCommand() = default;

    static constexpr int kCreate = 622;
    static constexpr int kDelete = 623;
    static constexpr int kMove = 624;
    static constexpr int kChange = 625;
    static constexpr int kRelease = 323;
    static constexpr int kTake = 901;
    static constexpr int kDecide = 902;
    static constexpr unsigned kMenu = 183;
    static constexpr unsigned kItemReset = 560;
    static constexpr unsigned kItemParameters = 561;
    static constexpr unsigned kItemCreate = 562;  // 562-565: the four commands
    static constexpr unsigned kItemPen = 566;     // 566-569: pen, layer, touch layer, touch attribute
    // The decide record's payload: batch flag, shape, auto-offset flag and
    // the parameter record.
    static constexpr int kPayloadBytes = 12 + static_cast<int>(sizeof(B_PILLAR));

    // The dialog of every pillar command (defined beside it).
    static CPillarDlg& Dialog();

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

    // ---- The steps (pillar_module.cpp) ----
    int ApplyParameters();
    int BeginCreate();
    int ApplyChange();
    int OnLeftButton();
    int OnMove();
    int OnRightButton();
    int CreateClick();
    int MoveClick();
    int ChangeClick();
    int ReopenDialog();
    int ParameterItem();
    int SwitchCommand(int id);

    // ---- Outlines in the work buffer (pillar_placement.cpp) ----
    // The headers of one pillar's figures in block 1 (the outline the
    // placements build at every position from); with `first_band` the
    // outline circle of a round pillar in width 1, as the first rubber band
    // after a decide shows it.
    int PrepareOutlineBuffer(bool first_band = false);
    // The rubber band centred on the cursor (622, single placement). 0.
    int FollowCursor();
    // The outlines at every position on the cursor's side of the base point,
    // the last ones taken off first. 1.
    int PreviewSide(double angle);
    int DragOutline();

    // ---- Placement and commit (pillar_placement.cpp) ----
    int PlacementClick();
    int PlaceClick();
    int PlaceAtClick();
    int PlaceAtCrossings();
    int SetDragBase();
    // One pillar per position as the last preview laid them, joined to the
    // walls and bodies it meets; one undo step. The number made.
    int CommitPillar();
    // A commit click: the preview for the click point, then the commit.
    int CommitClick();

    // ---- Picking and deletion (pillar_pick.cpp) ----
    int HighlightUnderCursor();
    int PickPillar();
    int DeleteClick();
    int DeleteAtPoint();
    int DeleteWindowClick();
    int DeleteInWindow(const DPT& first, const DPT& second);
    // The index of the first pillar with a pickable figure under `at`; -1
    // for none.
    static int PillarAt(POINT at);
    // The pillar a 624 or 625 pick took out and no commit stored again, put
    // back as it was with the undo step the pick opened withdrawn. 1 when
    // one was out.
    int PutBack();
    // The pillars and walls that the outline of `removed` touched, renewed;
    // with `extend`, a straight wall ending inside it runs on to its point
    // first, and the walls so changed are added to `extended` (index, the
    // wall as it was) for the undo step.
    static void RenewAround(const PILLAR& removed, bool extend,
                            std::vector<std::pair<long, WALL>>* extended = nullptr);

    // `wall` (its record in the wall list, changed in place) run on to the
    // point of the removed `pillar`: an end of a straight wall that lies
    // inside the pillar's outline, on the wall's line through the pillar's
    // point, moves to that point; then the body half of the wall's guide
    // frame is laid anew as the plain rectangle of its thickness between
    // its ends, and the finish half with it, standing out from the body as
    // far as before (headers and the lines' other fields kept; a finish half
    // of zeros stays so). The caller renews the wall afterwards.
    // 0, the wall untouched, for an arc wall, a wall ending at the pillar's
    // point already (within 0.08), or a wall without length; else 1.
    int ExtendWallToPillar(const PILLAR* pillar, WALL* wall);

    // ---- Shared by the steps ----
    // The cursor of this event in base millimetres of the pillar pen's group.
    DPT CursorBase() const;
    // The base point's window point, rounded as the cursor is put there.
    POINT BaseOnScreen() const;
    static bool Centred();
    // What the last band or preview drew taken off (drawn inverted again)
    // unless the screen was repainted since; nothing shown afterwards.
    static void TakeOutlinesOff();

    // ---- The state between events ----
    static int pil_cmd;        // 622-625
    static int pil_step;       // the step of pil_cmd
    static B_PILLAR pil_param;
    static int pil_shape;      // 1 square, 2 round
    static int pil_batch;      // 1: the crossings inside a window
    static int pil_auto;       // 1: offsets half the sizes
    static ModulePen pil_pen;  // "柱", and the user's pen to give back
    static H_FIG pil_finish;   // "仕上げ線", at least 2 wide
    // The reference points of the pillars the next commit makes: one for a
    // single placement and a take, one per crossing of a batch. Grows as
    // the crossings are found; the work buffer holds one outline only.
    static std::vector<DPT> pil_positions;
    static DPT pil_base;       // the point about which the side is chosen
    static int pil_side_x;     // the side of the last preview: -1, 0, +1
    static int pil_side_y;
    static int pil_shown;      // on screen inverted: 0 nothing, 1 the band, 2 the previews
    static int pil_marks;      // 1 while the crossing marks are on screen
    static int pil_base_mark;  // 1 while the base point's mark is on screen
    static int pil_window;     // 1 while a window has its first corner
    static DPT pil_corner1;
    static DPT pil_corner2;
    static int pil_hover;      // the pillar highlighted under the cursor, -1 none
    // The pillar a 624 or 625 pick took out, kept so that a cancel can put
    // it back (valid while pil_taken_out is 1).
    static PILLAR pil_taken;
    static int pil_taken_out;

    // The event this call carries.
    POINT mouse_pt{};
    DDE_BUF event{};
};
