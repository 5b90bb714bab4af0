// The wall and opening commands. CWallCommand is the family's module, the
// one the dispatcher knows: it serves the wall menu and the opening menu,
// owns the contract (start, mouse, records, cancel, popups, guidance,
// repaint, pens) and the rules every wall command follows, and hands each
// click, move and typed value to the class of the running command
// (wall_commands.h):
//   606 straight walls by two points (one at a time or as a chain)
//   607 delete walls, 608 lay a wall again beside its guide, 609 change a
//   wall's parameters, 610 stretch, 611 join, 612 merge, 613 perpendicular
//   join, 614 split, 615 cut, 616 openings, 617 delete openings,
//   618 arc wall by centre, radius and angles, 619 arc wall by three points,
//   620 wall along a picked figure, 648 renew the envelope of walls, pillars
//   and bodies.
//
// Made by a router for one call like every command module: what lasts from
// one event to the next lives in the family's one state record
// (wall_command_state.h, private to the family's units), in the work buffer
// (the outline being drawn in lines 0-7 of block 1, another outline in
// lines 100-107 of block 2, arcs likewise, the offset mark in point 0), in
// CZemInfo::ms and f_dsp, and in the three modeless dialogs.
//
// Every change of an element follows one order: the record appended to its
// list (an edited wall is taken out at the pick and appended again at the
// commit, so new and changed walls are always the last records), BundleObj
// packs or renews it and its neighbours, the junctions are resolved, the
// display list is rebuilt, then the undo step is recorded.
//
// The operations are spread over the family's source units by what they
// do; each section below names its unit.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "drawset/drawdata.h"
#include "records/dde_buf.h"
#include "records/figures.h"
#include "records/structural.h"
#include "shared/feedback.h"
#include "wall/opening_dlg.h"
#include "wall/wall_dlg.h"
#include "math/pi.h"

class CDC;
class CDraw;

// The constraint bar, the popups, the interrupt tools, the cursor and the
// amount dialog reach the module through these hooks, so that the module
// runs without them in tests; an empty hook does nothing (and answers 0).
struct WallCommandHooks {
    std::function<int(int id)> bar_setup;   // the constraint bar made and given the command
    std::function<int(int on)> bar_show;    // 0 hides the bar, 1 shows it in front
    std::function<int()> bar_aligning;      // 1 while the bar's horizontal/vertical box is checked
    // The menu (185, 187 or 103) at the window point with item `checked`
    // marked (0 for none) and 561 greyed when `params_greyed`; 0 when the
    // menu could not be shown.
    std::function<int(unsigned menu, int x, int y, unsigned checked, bool params_greyed)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
    // The cursor put on a window point of the drawing window.
    std::function<void(int x, int y)> set_cursor;
    // The amount dialog (182) opened modally with *amount; 1 on OK with the
    // amount taken, 0 on cancel.
    std::function<int(double* amount)> ask_amount;
};
WallCommandHooks& WallHooks();
void ResetWallHooks();

class CWallCommand : public CDrawData {
public:
    CWallCommand() = default;
    ~CWallCommand() = default;

    // Command ids.
    static constexpr int kCreate = 606, kDelete = 607, kReposition = 608, kChange = 609, kStretch = 610,
                         kJoin = 611, kMerge = 612, kPerpJoin = 613, kSplit = 614, kCut = 615,
                         kOpening = 616, kDeleteOpening = 617, kArc4 = 618, kArc3 = 619, kRefFigure = 620,
                         kEnvelope = 648;
    // What wall_step waits for. Each command counts its own steps from 1,
    // so one number names different steps of different commands.
    enum Step : int {
        kFirstStep = 1,   // every command's first: its parameters or its first pick
        kLayStart = 2,    // 606, 618-620 with their parameters: the next wall's first point or pick
        // 606
        kCreateParameters = 1,  // the wall dialog's decide
        kCreateStart = 2,       // the start point
        kCreateEnd = 3,         // the end point; the band follows the cursor
        kCreateSide = 4,        // the side of a wall off its guide (or a midpoint's second click)
        // 607-615, 617 and 648 begin with a pick
        kPickWall = 1,
        // 608, 609
        kChangeParameters = 2,  // 609: the dialog's new parameters for the wall taken out
        kChangePlace = 3,       // the re-laid wall follows the cursor
        // 610
        kStretchEnd = 2,   // the end of the guide to drag
        kStretchDrag = 3,  // the stretched band follows the cursor
        // 611, 612
        kJoinSecond = 2,  // the second wall of the pair
        kJoinPair = 3,    // both walls picked: the pair is fitted
        // 613
        kPerpPlace = 2,  // the perpendicular wall follows the cursor
        // 614, 615
        kCutFirst = 2,   // 614's cut, 615's first cut
        kCutSecond = 3,  // 615's second cut
        kCutDone = 4,    // 615: both cuts placed, the wall is cut
        // 616
        kOpeningParameters = 1,
        kOpeningPlace = 2,  // the opening's band follows the cursor
        // 618
        kArcParameters = 1,
        kArcCentre = 2,
        kArcRadius = 3,
        kArcStartAngle = 4,
        kArcEndAngle = 5,
        kArcSide = 6,
        // 619
        kArc3Parameters = 1,
        kArc3First = 2,   // reference point 1
        kArc3Second = 3,  // reference point 2
        kArc3Third = 4,   // the point the arc passes through
        kArc3Side = 5,
        // 620
        kAlongParameters = 1,
        kAlongPick = 2,  // the line or circle to lay the wall along
        kAlongSide = 3,  // the side band follows the cursor
    };
    // Event codes.
    static constexpr int kBarRelease = 10, kApply = 901, kDecide = 902, kBarAngle = 914, kBarLength = 915,
                         kRelease = 323, kBarOffset = 957, kBarMidStart = 958, kBarMidEnd = 959;
    // Popup menus and items.
    static constexpr unsigned kWallMenu = 185, kAmountMenu = 187, kOpeningMenu = 103;
    static constexpr unsigned kItemReset = 560, kItemParams = 561, kItemAmount = 579, kItemPen = 575;
    // The turn by a right angle and pi as the wall geometry uses them.
    static constexpr double kRightAngle = korvo_math::kPi / 2;
    static constexpr double kPi = korvo_math::kPi;

    // True for the ids this module owns.
    static bool OwnsId(int id);
    // The band of the window 607 and 617 pick by (window_band.h): the
    // binding takes it off at every end and a repaint forgets it.
    static CFeedback& Feedback();

    // ---- The contract (wall_command.cpp) ----
    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Cancel();
    int Release();
    int HideDialog();

    // ---- Guidance, popups, repaint and pens (wall_command_guide.cpp) ----
    int OnPopup(unsigned item);
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int SyncPen(int type);
    void ShowHoverGuide();
    int OnRightClick();
    int ShowPopup();
    int ChangeParams();
    int SwitchCommand(unsigned item);

    // ---- The spine's services (wall_command.cpp) ----
    int OnLeftClick();
    int OnMove();
    int MoveDispatch();
    void ShowParamDialog();
    void BeginRectDrag();
    void DragRect();
    int EndRectDrag();
    int AllocateAllObjects();
    int ApplyOpeningParams();
    int ApplyArcWallParams();
    // The navigation sign erased when the feedback is on the screen.
    void EraseNavigationSign();
    // The window point of the last mouse event as a base point in the
    // group of `wall_pen` (the rotation angle of the group).
    DPT MouseBase() const;
    // The work buffer's page cursors rewound and its line and circle pages
    // written back.
    void SaveBufferPages();

    // ---- The outline and the commit of a straight wall, which the
    //      creation, the change and the arc walls share (wall_create.cpp;
    //      the arc wall's commit in wall_relay.cpp) ----
    int DragWallSide();
    // The centred outline of the guide P-Q into buffer lines 0-7.
    void BuildOutline(const DPT& p, const DPT& q);
    void BuildJoinedOutline();
    int CommitWall();
    int CommitArcWall();

    // ---- Junctions (wall_junctions.cpp) ----
    int ResolveJunctions(long index);
    int JoinWallPair(long a, long b);

    // ---- The hover marks and the pick (wall_delete.cpp) ----
    int HoverWall();
    int HoverOpening();
    // The rules the wall edits share. The marks the hover left taken off
    // (every line and arc the work buffer holds shown again as it is).
    void ClearHoverMarks();
    // The first wall in list order with a pickable figure under `mouse_pt`,
    // -1 for none; `skip_centred` passes over walls centred on their guide.
    long PickWall(bool skip_centred);
    // 1 when the figure's group is active and its layer editable.
    static bool PickableFigure(const H_FIG& header);
    // Where an opening or a fitting is said to lie, and whether that point
    // lies in a wall's body.
    static DPT OpeningReference(const OPEN& opening);
    static DPT FittingReference(const ARCOBJ& fitting);
    static bool LiesInWall(const DPT& point, const WALL& wall);
    // 1 when body side `old` of a wall or opening (an arc side for `arc`)
    // meets side `other`.
    static bool SidesCross(const GUIDE_SIDE& old, bool arc, const GUIDE_SIDE& other, bool other_arc);
    // Every pillar, then every wall, whose outline the old body side meets
    // renewed once.
    static void RefitCrossed(const GUIDE_SIDE& old, bool arc);

    // ---- A wall taken out for an edit and put back (wall_change.cpp) ----
    // The wall taken out at the pick (`taken_wall`) put back as it was,
    // with what stands in it packed again and the undo step the pick
    // opened withdrawn (CUndoStep::GiveUpElement). 1 when a wall went back.
    int PutBackPickedWall();
    // Wall i taken out of the list for a change that lays it again: kept
    // as `taken_wall` (with `wall_taken` 1), its removal opened as an undo
    // step, the walls and pillars its body met renewed without it and the
    // display list rebuilt. The work buffer's single figures stay.
    void TakeWallOut(long i);

    // ---- The wall under a window point (wall_join.cpp) ----
    // The wall under the window point, -1 for none; on a hit its parameters
    // are copied to *param.
    long FindWallAt(int x, int y, B_WALL* param);

    // ---- The numeric input (579) of the running command
    //      (wall_split_cut.cpp) ----
    int EnterAmount();

    static CWallDlg& WallDialog();
    static COpeningDlg& OpeningDialog();

    // The arguments of the current call.
    POINT mouse_pt{};
    unsigned mouse_flags = 0;
    DDE_BUF event{};

protected:
    // Operation `op` of the running command's class, on an object of that
    // class given this call's arguments (and handing back what it made of
    // them).
    template <typename Command, typename R, typename... Params, typename... Args>
    R Run(R (Command::*op)(Params...), Args&&... args) {
        Command command;
        command.mouse_pt = mouse_pt;
        command.mouse_flags = mouse_flags;
        command.event = event;
        struct HandBack {
            CWallCommand& to;
            const Command& from;
            ~HandBack() {
                to.mouse_pt = from.mouse_pt;
                to.mouse_flags = from.mouse_flags;
                to.event = from.event;
            }
        } hand_back{*this, command};
        return (command.*op)(std::forward<Args>(args)...);
    }
};
