// CRebarCommand: the reinforcing-bar drawing commands. One module serves
// the bars laid in a frame (1029), the bars by start and end point (1030),
// the stretch (1031), the section bars on a line (1032) and on an arc
// (1033), the attribute change (1034), the hook change (1035), the joints
// (1036), the part delete (1039) and 1037, which has no menu entry: it
// starts like the others but shows nothing and its clicks do nothing.
//
// Made by a router for one call like every command module; what lasts
// between events (the running id, the step, the parameters of the last
// decide, the typed constraints) lives in the statics of its unit. Its
// dialogs and the constraint bar live in other units and reach it through
// hooks, so the module runs on the recording surface without them.
#pragma once

#include <functional>
#include <string>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "rebar/rebar_records.h"

class CFeedback;

// The bar dialogs, by their template numbers.
enum RebarDialog {
    kPlanBarDialog = 358,      // bars by points, and the change of such a bar
    kBulkPlanBarDialog = 362,  // bars in a frame, and the change of such a bar
    kHookShapeDialog = 365,
    kBarJointDialog = 367,
    kSectionBarDialog = 369,
};

// The windows the module drives; each default does nothing.
struct RebarCommandHooks {
    // Dialog `dialog` made on first use and set up for command `id`.
    std::function<void(int dialog, int id)> setup_dialog;
    std::function<void(int dialog)> show_dialog;
    // Every bar dialog hidden.
    std::function<void()> hide_dialogs;
    // The constraint bar: set up for `id`, shown (1) or hidden (0).
    std::function<void(int id)> bar_setup;
    std::function<void(int on)> bar_show;
    // Popup 361 of the bars in a frame at window point (x, y), its pick
    // mode checked and "実行" greyed unless a frame is closed.
    std::function<void(int x, int y, int pick_mode, bool can_execute)> popup;
    // A short transient message.
    std::function<void(const char* text, int milliseconds)> notice;
};
RebarCommandHooks& RebarHooks();
void ResetRebarHooks();

// What the typed constraints hold.
enum class RebarConstraint { kNone = 0, kBoth = 2, kLength = 3, kAngle = 6 };

// The steps. What each means depends on the id; the names are those of the
// bars by points, which pass through all of them.
enum RebarStep {
    kParameters = 1,   // the dialog's values awaited
    kFirstPick = 2,    // a start point, a frame, a line, an arc, a range corner
    kSecondPick = 3,   // an end point, a second corner, a joint's place
    kDragCopies = 4,   // the remaining bars of a row follow the cursor
    kHookSide = 5,     // the hooks turn to the cursor's side
    kPlace = 6,        // what was built follows the cursor to its place
};

// What lasts between events.
struct RebarState {
    int id = 0;
    int step = kParameters;
    int pick_mode = 0;  // 1029: 956 frame by figures, 957 by points
    RebarConstraint constraint = RebarConstraint::kNone;
    double fixed_length = 0;
    double fixed_angle = 0;  // radians against the drawing's x axis
    double offset = 0;
    int offset_flag = 0;     // 957 while the start point is being offset
    int picked_bar = -1;     // 1034: the bar being changed
    B_RCBONE bar{};
    RCB_HOOK start_hook{};
    RCB_HOOK end_hook{};
    B_RCBJOINT joint{};
    LINE bar_line{};         // the bar under construction
    CIRL arc{};              // 1033: the picked arc
    H_FIG pen{};             // the header of every figure made here: the bar pen
};

class CRebarCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kFirstId = 1029;
    static constexpr int kLastId = 1039;
    static constexpr int kInFrame = 1029;
    static constexpr int kByPoints = 1030;
    static constexpr int kStretch = 1031;
    static constexpr int kSectionLine = 1032;
    static constexpr int kSectionArc = 1033;
    static constexpr int kChange = 1034;
    static constexpr int kHookChange = 1035;
    static constexpr int kJoint = 1036;
    static constexpr int kSilent = 1037;
    static constexpr int kPartDelete = 1039;

    // Event codes.
    static constexpr int kRelease = 323;
    static constexpr int kDecide = 901;
    static constexpr int kFixAngle = 914;
    static constexpr int kFixLength = 915;
    static constexpr int kFreeConstraints = 10;
    static constexpr int kOffset = 957;
    // Pick modes of the frame.
    static constexpr int kFrameByFigures = 956;
    static constexpr int kFrameByPoints = 957;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int HideDialog();
    // The pen hook: the bar pen "配筋" while the command runs, the user's
    // pen back at its end, and the pen bar's changes followed.
    int SyncPen(int type);
    // The items of popup 361 (bars in a frame).
    int OnPopup(unsigned item);
    // After a repaint: the frame picked so far, selected.
    int Redraw(CDC* dc);
    // The work file the frame layout writes its bar lines to and reads them
    // back from: private to the process, gone after each layout.
    static std::string BarLineFile();
    // Popup items.
    static constexpr unsigned kByFiguresItem = 562;
    static constexpr unsigned kByPointsItem = 563;
    static constexpr unsigned kResetItem = 564;
    static constexpr unsigned kStepBackItem = 565;
    static constexpr unsigned kExecuteItem = 567;
    // A layout of more bars than this is a pitch in the wrong unit.
    static constexpr int kMostFrameBars = 10000;

    // The hooks of a bar item built in place from its hook records, on the
    // side of the bar that window point (x, y) is on. 0, the item
    // unchanged, when the hook does not fit the item's figures.
    static int BuildHooks(int x, int y, RCB_ITEM* item);
    static int BuildStartHook(int x, int y, RCB_ITEM* item);
    static int BuildEndHook(int x, int y, RCB_ITEM* item);
    // A semicircular hook's end of line 0 drawn back by half the
    // semicircle's diameter, as a bar is laid.
    static void ShortenSemicircularEnds(RCB_ITEM* item);

    static CFeedback& Feedback();
    static const RebarState& State();
    // The header of the bar's figures: the bar pen in the bar's group and
    // layer.
    static H_FIG BarHeader();
    // The stored bar a commit replaces: the one being changed, else -1.
    static int ReplacedBar();
    // The bar start and end in drawing units; what the end click and the
    // typed constraints work on.
    static DPT BarStart();
    static DPT BarEnd();

private:
    int Decide(const DDE_BUF& record);
    int SetFixedAngle(double angle);
    int SetFixedLength(double length);
    int ReleaseConstraints();
    int OffsetStart(double distance);
    int OnLeftButton();
    int OnMouseMove();
    int OnRightButton();
    // The steps in which the guide's signs follow the cursor.
    static bool InSignState();
    // The preview of the running id and step at a mouse move.
    int DragFeedback();
    // Bars by start and end point (rebar_bars_by_points.cpp).
    static void DropWorkBars();
    int PickBarStart();
    int PickBarEnd();
    int DragBarEnd();
    int DragBarCopies();
    int PlaceBarCopies();
    // The bar laid from `line`: committed at once without pitch or hooks,
    // or its copies at the pitch follow the cursor.
    int MakeBarFromLine(const LINE& line);
    // The offset of the start point: the offset point shown toward the
    // cursor, then the start moved toward a click or along a typed angle.
    int DragStartOffset();
    int OffsetStartToPoint();
    int OffsetStartByAngle(double angle);
    int MoveBarStart(const DPT& point);
    // The hooks of a laid bar turned to the cursor's side, and the bar
    // committed with them.
    int DragBarHooks();
    int CommitWorkBar();
    // A polyline bar: the right button rounds its corners and commits it.
    int FinishPolylineBar();
    int AddPolylineSegment(const LINE& line);
    // The item a bar line is laid as: the decide's hooks, semicircular
    // ends drawn back.
    static RCB_ITEM LaidItem(const LINE& line);
    // After a commit: the next bar begins with the dialog's OK.
    static void FinishBar();
    // The attribute change (rebar_change.cpp): the bar under the cursor,
    // its dialog, and the bar laid again with the new values.
    int HoverBar();
    int PickBarForChange();
    int ChangeBar();
    // The hook change (rebar_hooks.cpp): a range of bar ends, the new hook
    // turned to the cursor's side, the bar replaced.
    int PickHookRangeStart();
    int DragHookRectangle();
    int PickHookEnds();
    int DragNewHooks();
    int CommitHookChange();
    static void DropHookChange();
    // Bars in a frame (rebar_frame_layout.cpp): the frame picked by figures
    // or by points, then laid with bars across it at the pitch.
    int MoveFramePick();
    int PickFrame();
    int DragFrameEdge();
    int ShowFramePopup();
    int SetPickMode(unsigned item);
    int StepBack();
    int ExecuteFrame();
    // The frame's picks and marks taken off the window.
    static void DropFrame();
    // Section bars (rebar_section_bars.cpp): a row between two points
    // (1032) or along a picked arc (1033).
    int PickSectionStart();
    int DragSectionRow();
    int PickSectionEnd();
    int DragSectionSide();
    int HoverSectionArc();
    int PickArc();
    int DragArcStart();
    int PickArcStart();
    int DragArcRow();
    int CommitSectionBars();
    // The circle of a bar or of the drawing under the cursor, and the group
    // it is drawn in.
    bool CircleUnder(CIRL* found, int* group);
    static void DropSectionRow();
    // Joints (rebar_joints.cpp): the bar line under the cursor, one joint,
    // then a series at the pitch.
    int HoverJointBar();
    int PickJointBar();
    int DragJoint();
    int PlaceJoint();
    int DragJointRow();
    int PlaceJointSeries();
    // Edits of stored bars (rebar_edits.cpp): the stretch and the part
    // delete.
    int HoverStretchBar();
    int PickStretchLine();
    int HoverStretchEnd();
    int PickStretchBase();
    int DragStretch();
    int StretchBar();
    // The picked item with its picked end moved to the cursor's foot on its
    // bar line (the snapped click's for a commit).
    bool StretchTo(bool snapped, RCB_ITEM* out);
    int HoverBarPart();
    int DeletePart();
    static void DropEdit();
    // The point a click at the cursor takes, in the bar pen's group.
    DPT CursorPoint(bool snapped);
    // The snapped click in group `group`.
    DPT CursorPointIn(int group);
    // The bar's end where the typed constraints put it for `cursor`.
    DPT ConstrainedEnd(const DPT& cursor) const;
    void ResetState();
    // The statics, for the units of the module's parts.
    static RebarState& Statics();

    int x_ = 0;
    int y_ = 0;
};
