/*
 * Routes the events of the running bar command to the handler that fits it: mouse messages enter
 * through OnMouse, dialog and constraint-bar records through OnCommand, and both choose by the id
 * and step held in one shared state. Start sets the id and puts the state at the parameter step,
 * Decide stores the dialog's values and opens the picking, and the clicks then carry the input on
 * until it is committed or Cancel returns it to the parameter step. Moves draw feedback for the
 * same steps, and GetGuide words the current one. The outline, cursor and work records live in
 * statics of other classes, so ResetState clears them along with the state.
 */
#include "rebar/rebar_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "framelines/framelines.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "rebar/rebar_work_bar.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/module_pen.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

constexpr double kPi = korvo_math::kPiExact;

RebarCommandHooks g_hooks;
// One state serves the whole module. Handlers elsewhere change it through Statics(), as
// PickBarForChange does when it moves the step on, so the dispatch below has to read id and step
// afresh at each event.
RebarState g_state;
CFeedback g_feedback;
ModulePen g_pen;
constexpr const char* kBarPen = "配筋";

// 1038 lies inside the range but is not one of these commands: Start refuses it, and SyncPen does
// not count it as running.
bool IsRebarId(int id) { return id >= CRebarCommand::kFirstId && id <= CRebarCommand::kLastId && id != 1038; }

// The dialogs each id sets up at its start, and whether the start shows
// them (the attribute change shows the one that fits the picked bar).
struct StartDialogs {
    int id;
    // A 0 marks an unused slot and is skipped by Start. The first slot must be filled, because
    // OnLeftButton shows that dialog again when the user clicks in step 1.
    int dialogs[2];
    bool shown;
};
// An id without a row, such as the stretch or the part delete, starts without a dialog, and a left
// click never tries to bring one back for it.
constexpr StartDialogs kStartDialogs[] = {
    {CRebarCommand::kInFrame, {kBulkPlanBarDialog, 0}, true},
    {CRebarCommand::kByPoints, {kPlanBarDialog, 0}, true},
    {CRebarCommand::kSectionLine, {kSectionBarDialog, 0}, true},
    {CRebarCommand::kSectionArc, {kSectionBarDialog, 0}, true},
    {CRebarCommand::kChange, {kPlanBarDialog, kBulkPlanBarDialog}, false},
    {CRebarCommand::kHookChange, {kHookShapeDialog, 0}, true},
    {CRebarCommand::kJoint, {kBarJointDialog, 0}, true},
};

const StartDialogs* DialogsOf(int id) {
    for (const StartDialogs& d : kStartDialogs) {
        if (d.id == id) return &d;
    }
    return nullptr;
}

// The guide of a step. A row with `offsetting` holds while the start point
// is being offset, whatever the step; `pitch` 1 wants a positive pitch, -1
// a pitch of 0, 0 either.
struct GuideRow {
    // Must match the state's id exactly; only the step and the pitch have a value that stands for
    // any.
    int id;
    int step;  // 0: any step
    bool offsetting;
    int pitch;
    const char* text;
};
constexpr const char* kSetParameters = "パラメータを設定し「ＯＫ」ボタンを押してください。";
constexpr const char* kEnterParameters = "パラメータを入力し「ＯＫ」ボタンを押して下さい。";
constexpr const char* kOffsetting =
    "基点のオフセット移動: マウスカーソルの移動で方向を決め、左クリックで決定して下さい。";
constexpr const char* kDragCopiesGuide = "マウスカーソルを移動し残りの鉄筋をドラッキングし、左クリックで決定。";
constexpr const char* kPlaceAnywhere = "マウスカーソルを任意の位置まで移動し左クリックで位置決めして下さい。";
constexpr const char* kPickStart = "左クリックで始点を選択して下さい。";
constexpr const char* kPickEnd = "左クリックで終点を選択して下さい。";
// The first matching row wins, so an id's offsetting row has to stand before its step rows.
// Offsetting happens during step 3: with kByPoints the offset text is then found first, and
// without an offset that row is passed over and the step 3 row is reached.
constexpr GuideRow kGuides[] = {
    {CRebarCommand::kInFrame, 1, false, 0, kSetParameters},
    {CRebarCommand::kByPoints, 0, true, 0, kOffsetting},
    {CRebarCommand::kByPoints, 1, false, 0, kSetParameters},
    {CRebarCommand::kByPoints, 2, false, 0, kPickStart},
    {CRebarCommand::kByPoints, 3, false, 0, kPickEnd},
    {CRebarCommand::kByPoints, 4, false, 1, kDragCopiesGuide},
    {CRebarCommand::kByPoints, 4, false, -1, "マウスの移動でフックの方向を決め左クリックで位置決めを行って下さい。"},
    {CRebarCommand::kByPoints, 5, false, 0, "マウスの移動でフックの方向を決めてください。"},
    {CRebarCommand::kByPoints, 6, false, 0, "マウスカーソルを移動し任意の位置で左クリックして下さい。"},
    {CRebarCommand::kStretch, 1, false, 0, "左クリックで配筋線を選択して下さい。"},
    {CRebarCommand::kStretch, 2, false, 0, "左クリックで基準点を選択して下さい。"},
    {CRebarCommand::kStretch, 3, false, 0, kPlaceAnywhere},
    {CRebarCommand::kSectionLine, 0, true, 0, kOffsetting},
    {CRebarCommand::kSectionLine, 1, false, 0, kEnterParameters},
    {CRebarCommand::kSectionLine, 2, false, 0, kPickStart},
    {CRebarCommand::kSectionLine, 3, false, 0, kPickEnd},
    {CRebarCommand::kSectionLine, 6, false, 0, "マウスカーソルを移動し配置位置を決め左クリックで位置決めして下さい。"},
    {CRebarCommand::kSectionArc, 1, false, 0, kEnterParameters},
    {CRebarCommand::kSectionArc, 2, false, 0, "左クリックで円弧を選択して下さい。"},
    {CRebarCommand::kSectionArc, 3, false, 0, "マウスカーソルを移動し左クリックで始点を選択して下さい。"},
    {CRebarCommand::kSectionArc, 4, false, 0, kPlaceAnywhere},
    {CRebarCommand::kChange, 1, false, 0, "マウスカーソルを移動し左クリックで該当する配筋を選択してください。"},
    {CRebarCommand::kChange, 2, false, 0, "ダイアログボックスからパラメータを変更してください。"},
    {CRebarCommand::kChange, 4, false, 1, kDragCopiesGuide},
    {CRebarCommand::kChange, 4, false, -1, "マウスの移動でフックの方向を決め、左クリックで位置決めを行って下さい。"},
    {CRebarCommand::kChange, 5, false, 0, "マウスの移動でフックの方向を決め、左クリックで位置決めを行って下さい。"},
    {CRebarCommand::kHookChange, 1, false, 0, "フック形状を設定し「ＯＫ」ボタンを押してください。"},
    {CRebarCommand::kHookChange, 2, false, 0, "配筋の端点を範囲指定して下さい。"},
    {CRebarCommand::kHookChange, 6, false, 0, "マウスの移動でフックの方向を決め、左クリックで位置決めを行って下さい。"},
    {CRebarCommand::kJoint, 1, false, 0, kEnterParameters},
    {CRebarCommand::kJoint, 2, false, 0, "マウスカーソルを配筋線の上に移動し、左クリックで決定して下さい。"},
    {CRebarCommand::kJoint, 3, false, 0, "マウスカーソルの移動で継手の配置位置を決め左クリックで位置決めを行って下さい。"},
    {CRebarCommand::kJoint, 6, false, 0, "マウスカーソルの移動で継手の配置位置を決め左クリックで位置決めを行って下さい。"},
    {CRebarCommand::kPartDelete, 0, false, 0, "削除する配筋図形を左クリックで選択して下さい。"},
};

// Returns null when no text fits the id and step. The frame's first pick is answered ahead of the
// table because its text depends on the outline and not on the state: once a loop has been taken,
// it also explains how to execute.
const char* GuideOf(const RebarState& s) {
    if (s.id == CRebarCommand::kInFrame && s.step == kFirstPick) {
        return CFrameLine::p_frm.loop_count > 0
                   ? "左クリックで枠指定を行って下さい。  枠の選択が終了したら右ボタンメニューで「実行」を選んでください。"
                   : "左クリックで枠指定を行って下さい。";
    }
    for (const GuideRow& row : kGuides) {
        if (row.id != s.id) continue;
        if (row.offsetting) {
            if (s.offset_flag == CRebarCommand::kOffset) return row.text;
            // An offsetting row has step 0, so without this skip it would pass the step test below
            // and hide the id's ordinary guides.
            continue;
        }
        if (row.step != 0 && row.step != s.step) continue;
        // Two rows can share a step and differ only here: for kByPoints in step 4, a pitch of 200
        // gives the text for dragging the copies, and a pitch of 0 the one for turning the hooks.
        if (row.pitch > 0 && !(s.bar.pitch > 0)) continue;
        if (row.pitch < 0 && s.bar.pitch != 0) continue;
        return row.text;
    }
    return nullptr;
}

// The one double a constraint-bar event carries.
double PayloadNumber(const DDE_BUF& record) {
    double value = 0;
    // Copied bytewise because the payload is raw bytes with no promise of a double's alignment; it
    // must hold at least the size of one double.
    std::memcpy(&value, record.payload, sizeof value);
    return value;
}

// Each hook may be unset, so it is tested before the call; the module then runs without its
// dialogs or bar.
void HideEverything() {
    if (g_hooks.bar_show) g_hooks.bar_show(0);
    if (g_hooks.hide_dialogs) g_hooks.hide_dialogs();
}

}  // namespace

RebarCommandHooks& RebarHooks() { return g_hooks; }
// Empties the hooks all at once. The calls in this module test a hook first, so afterwards they
// simply do nothing.
void ResetRebarHooks() { g_hooks = RebarCommandHooks{}; }

CFeedback& CRebarCommand::Feedback() { return g_feedback; }
const RebarState& CRebarCommand::State() { return g_state; }
RebarState& CRebarCommand::Statics() { return g_state; }
// Valid as a point only once a start has been picked; after a reset it gives whatever a fresh
// state holds.
DPT CRebarCommand::BarStart() { return DPT{g_state.bar_line.x1, g_state.bar_line.y1}; }
DPT CRebarCommand::BarEnd() { return DPT{g_state.bar_line.x2, g_state.bar_line.y2}; }

// Everything a start and a reset begin from. The joint record outlives a
// start (the joint dialog's values are sent again only with its OK), but
// not a reset.
void CRebarCommand::ResetState() {
    // These four values are saved around the wipe because they belong to the command and not to
    // one input: the id keeps it running, the pick mode is the user's choice, and the pen is what
    // Decide takes group and layer from. A new field of RebarState is wiped here unless it is
    // added to them.
    const int id = g_state.id;
    const int pick_mode = g_state.pick_mode;
    const H_FIG pen = g_state.pen;
    const B_RCBJOINT joint = g_state.joint;
    g_state = RebarState{};
    g_state.id = id;
    g_state.pick_mode = pick_mode;
    g_state.pen = pen;
    g_state.joint = joint;
    // From here on the state outside g_state is cleared. Leaving any of it would let the next
    // input begin with the last one's cursor state, guide point, picked objects, outline or work
    // bars.
    CZemInfo::ms.state = 0;
    ClearBuffer();
    CNavigate::buf_navi = MSG_NAVI{};
    std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    CFrameLine().Clear();
    DropWorkBars();
}

// An id that is not one of these commands returns 0 before anything is touched, so the running
// input stays as it was.
int CRebarCommand::Start(int id) {
    if (!IsRebarId(id)) return 0;
    SyncPen(0);
    g_feedback.TakeOff();
    // Set before ResetState, which carries the id over into the fresh state.
    g_state.id = id;
    ResetState();
    g_state.step = kParameters;
    // SyncPen tells from this mode, not from g_state.id, whether a bar command is running.
    CWorkList::data.mode = static_cast<int16_t>(id);
    if (g_hooks.bar_setup) g_hooks.bar_setup(id);
    if (const StartDialogs* d = DialogsOf(id)) {
        for (int dialog : d->dialogs) {
            if (dialog == 0) continue;
            if (g_hooks.setup_dialog) g_hooks.setup_dialog(dialog, id);
            // For the attribute change both dialogs are only set up here; PickBarForChange shows
            // the one that fits the bar's layout.
            if (d->shown && g_hooks.show_dialog) g_hooks.show_dialog(dialog);
        }
    }
    return 1;
}

// The position is stored first because the handlers take no coordinates and read x_ and y_
// instead.
int CRebarCommand::OnMouse(int message, unsigned, int x, int y) {
    x_ = x;
    y_ = y;
    // The drawing guard gives a change up before the history moves; where
    // none is installed, an undo or redo while a bar was out for its
    // change has taken the change's step back or on: it is given up now.
    if (TakenBarOvertaken()) {
        Cancel();
        // The event is used up by giving the input up: a click that finds the change overtaken
        // must not also act as a pick in the step Cancel has just set.
        return 0;
    }
    switch (message) {
        case WM_MOUSEMOVE:
            return OnMouseMove();
        case WM_LBUTTONDOWN:
            // While the start is being offset, the click settles the offset and must not reach the
            // step's own pick, which would take it as the bar's end.
            return g_state.offset_flag == kOffset ? OffsetStartToPoint() : OnLeftButton();
        case WM_RBUTTONDOWN:
            return OnRightButton();
        default:
            return 0;
    }
}

int CRebarCommand::OnMouseMove() {
    if (g_state.offset_flag == kOffset) {
        DragStartOffset();
    } else {
        DragFeedback();
    }
    // Where a point is picked, the guide names and marks the point a click
    // would snap to.
    if (InSignState()) NavigationStep(x_, y_);
    return 1;
}

// True in the steps where a click takes a point that can snap. Steps that choose a whole figure
// are left out, such as the first pick of the section arc, and so is the frame while it is picked
// by figures. OnMouseMove draws the signs by this test and OnLeftButton removes them by it, so
// both stay in step.
bool CRebarCommand::InSignState() {
    const RebarState& s = g_state;
    switch (s.id) {
        case kByPoints: return s.step > kParameters;
        case kInFrame: return s.pick_mode == kFrameByPoints && s.step > kParameters;
        case kSectionLine: return s.step == kFirstPick || s.step == kSecondPick;
        case kSectionArc: return s.step == kSecondPick || s.step == kDragCopies;
        case kJoint: return s.step == kSecondPick;
        default: return false;
    }
}

// The counterpart of OnLeftButton for moves: what is drawn in a step should be what a click in
// that step would take, so a step changed in one needs the same change in the other. OnMouseMove
// ignores the result.
int CRebarCommand::DragFeedback() {
    const RebarState& s = g_state;
    const int step = s.step;
    switch (s.id) {
        case kInFrame: return MoveFramePick();
        case kByPoints:
        case kChange:
            if (step == kParameters && s.id == kChange) return HoverBar();
            if (step == kSecondPick && s.id == kByPoints) return DragBarEnd();
            // In this step the cursor spreads copies when there is a pitch and otherwise turns the
            // hooks. The same test picks the guide text, so a pitch of 0 shows the hook guide
            // along with the hook drag.
            if (step == kDragCopies) return s.bar.pitch > 0 ? DragBarCopies() : DragBarHooks();
            if (step == kHookSide) return DragBarHooks();
            return 1;
        case kSectionLine:
            if (step == kSecondPick) return DragSectionRow();
            if (step == kPlace) return DragSectionSide();
            return 1;
        case kSectionArc:
            if (step == kFirstPick) return HoverSectionArc();
            if (step == kSecondPick) return DragArcStart();
            if (step == kDragCopies) return DragArcRow();
            return 1;
        case kStretch:
            if (step == kParameters) return HoverStretchBar();
            if (step == kFirstPick) return HoverStretchEnd();
            if (step == kSecondPick) return DragStretch();
            return 0;
        case kPartDelete: return HoverBarPart();
        case kJoint:
            if (step == kFirstPick) return HoverJointBar();
            if (step == kSecondPick) return DragJoint();
            if (step == kPlace) return DragJointRow();
            return 1;
        case kHookChange:
            if (step == kSecondPick) return DragHookRectangle();
            if (step == kPlace) return DragNewHooks();
            return 1;
        default:
            return 1;
    }
}

int CRebarCommand::OnLeftButton() {
    // The guide's signs of the last move leave with the click: a click that
    // ends the input (a commit, a step without signs) leaves none on the
    // screen, and a step that shows them draws them anew at the next move.
    if (InSignState()) {
        RemoveNavigationSigns();
        CNavigate::buf_navi = MSG_NAVI{};
    }
    const int id = g_state.id;
    const int step = g_state.step;
    // The frame's clicks go to PickFrame in every step, so the return to the dialog at the end is
    // not reached for this id.
    if (id == kInFrame) return PickFrame();
    // Has to come before the shared switch below, where the change has no case for step 1.
    if (id == kChange && step == kParameters) return PickBarForChange();
    if (id == kByPoints || id == kChange) {
        switch (step) {
            // After its bar is picked, the attribute change waits in this step for the dialog's
            // record, so a click does nothing; the bar's line comes from the old bar and not from
            // two picks.
            case kFirstPick: return id == kByPoints ? PickBarStart() : 0;
            case kSecondPick: return id == kByPoints ? PickBarEnd() : 0;
            case kDragCopies: return PlaceBarCopies();
            case kHookSide:
            case kPlace: return CommitWorkBar();
            // Leaving the switch leads to the end of the method, where step 1 brings the dialog
            // back and any other step returns 0.
            default: break;
        }
    }
    if (id == kSectionLine) {
        switch (step) {
            case kFirstPick: return PickSectionStart();
            case kSecondPick: return PickSectionEnd();
            case kPlace: return CommitSectionBars();
            default: break;
        }
    }
    if (id == kSectionArc) {
        switch (step) {
            case kFirstPick: return PickArc();
            case kSecondPick: return PickArcStart();
            case kDragCopies: return CommitSectionBars();
            default: break;
        }
    }
    if (id == kStretch) {
        switch (step) {
            case kParameters: return PickStretchLine();
            case kFirstPick: return PickStretchBase();
            case kSecondPick: return StretchBar();
            // The stretch has no dialog to bring back, so it ends here.
            default: return 0;
        }
    }
    if (id == kPartDelete) return DeletePart();
    if (id == kJoint) {
        switch (step) {
            case kFirstPick: return PickJointBar();
            case kSecondPick: return PlaceJoint();
            case kPlace: return PlaceJointSeries();
            default: break;
        }
    }
    if (id == kHookChange) {
        switch (step) {
            case kFirstPick: return PickHookRangeStart();
            case kSecondPick: return PickHookEnds();
            case kPlace: return CommitHookChange();
            default: break;
        }
    }
    // In step 1 a click brings the id's dialog back; the later steps' clicks
    // belong to the picks of each id.
    if (step != kParameters) return 0;
    const StartDialogs* d = DialogsOf(id);
    if (d == nullptr || id == kChange) return 0;
    if (g_hooks.show_dialog) g_hooks.show_dialog(d->dialogs[0]);
    return 1;
}

// Cancel keeps the id, so a right click ends the input but not the command, which waits in step 1
// again.
int CRebarCommand::OnRightButton() {
    // The frame's popup once its picking began; a polyline bar ends at the
    // right button; every other input is given up.
    if (g_state.id == kInFrame && g_state.step != kParameters) return ShowFramePopup();
    if (g_state.id == kByPoints && g_state.bar.polyline == 1 && g_state.step == kSecondPick) {
        return FinishPolylineBar();
    }
    return Cancel();
}

// A null record returns 0. Otherwise only the offset passes its own result on; the other codes
// answer 1 even when the step they call refuses, as ChangeBar can.
int CRebarCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kRelease: Release(); break;
        case kDecide: Decide(*record); break;
        case kFixAngle: SetFixedAngle(PayloadNumber(*record)); break;
        case kFixLength: SetFixedLength(PayloadNumber(*record)); break;
        case kFreeConstraints: ReleaseConstraints(); break;
        // The same constant is the event's code here and, in offset_flag, the mark that an offset
        // is under way.
        case kOffset: return OffsetStart(PayloadNumber(*record));
        default: break;
    }
    return 1;
}

// Takes over the dialog's values and opens the first pick. The payload must hold a whole
// B_RCBDECIDE. The bar and both hooks are replaced in full, so values sent again after a refusal
// do not build on the earlier ones.
int CRebarCommand::Decide(const DDE_BUF& record) {
    B_RCBDECIDE decide;
    std::memcpy(&decide, record.payload, sizeof decide);
    RebarState& s = g_state;
    s.bar = decide.bar;
    s.start_hook = decide.start;
    s.end_hook = decide.end;
    // A polyline bar has no pitch and no hooks; the joint dialog's third
    // byte is its series flag, not a polyline.
    if (s.id != kJoint && s.bar.polyline == 1) {
        // Cleared here so that later tests of pitch and hooks, such as ChangeBar's choice between
        // replacing at once and dragging, need no polyline case of their own.
        s.bar.pitch = 0;
        s.start_hook.shape = 0;
        s.end_hook.shape = 0;
    }
    switch (s.id) {
        case kSectionLine:
        case kSectionArc:
        case kHookChange:
            s.step = kFirstPick;
            s.bar.group = s.pen.group;
            s.bar.layer = s.pen.layer;
            // ResetState carries the joint record over, so the bar, item and index chosen earlier
            // are dropped here; -1 cannot be an entry of a list.
            s.joint.bar = s.joint.item = s.joint.index = -1;
            break;
        case kJoint:
            s.step = kFirstPick;
            // The joint dialog sends its record in the place of the bar, so the same bytes are
            // read again as a B_RCBJOINT, which must not be larger than the bar record. The copy
            // overwrites the whole joint, so group, layer and the three indexes can only be set
            // after it.
            std::memcpy(&s.joint, &s.bar, sizeof s.joint);
            s.joint.group = s.pen.group;
            s.joint.layer = s.pen.layer;
            s.joint.bar = s.joint.item = s.joint.index = -1;
            break;
        case kInFrame:
        case kByPoints:
            s.step = kFirstPick;
            // A frame is picked by figures unless the popup chose points:
            // the user's choice outlives the decide.
            if (s.pick_mode != kFrameByPoints) s.pick_mode = kFrameByFigures;
            // The dialog gives degrees and the layout works in radians: 90 becomes 90 / 180 * pi,
            // about 1.5708. The attribute change converts in ChangeBar instead, so each record is
            // converted once.
            s.bar.angle = s.bar.angle / 180 * kPi;
            s.bar.group = s.pen.group;
            s.bar.layer = s.pen.layer;
            break;
        case kChange:
            // The step is not set here: ChangeBar needs the one PickBarForChange left and returns
            // 0 when no bar has been picked. Group and layer come from the old bar, not from the
            // pen.
            return ChangeBar();
        default:
            break;
    }
    return 1;
}

// Takes radians. Alone, the angle is only remembered for the drag; if a length is already fixed,
// the two settle the end point and the pick is finished without a click. After both were set, a
// new angle starts over with the angle alone.
int CRebarCommand::SetFixedAngle(double angle) {
    RebarState& s = g_state;
    if (s.offset_flag == kOffset) return OffsetStartByAngle(angle);
    s.fixed_angle = angle;
    if (s.constraint != RebarConstraint::kLength) {
        s.constraint = RebarConstraint::kAngle;
        return 1;
    }
    g_feedback.TakeOff(CFeedback::kBand);
    s.constraint = RebarConstraint::kBoth;
    // The bar line is kept in the group's own axes, so the group's turn is taken off: an angle of
    // 1.5708 in a group turned by 0.5236 runs at 1.0472 there.
    const double a = angle - command_shared::GroupAngle(s.bar.group);
    s.bar_line.x2 = s.bar_line.x1 + s.fixed_length * std::cos(a);
    s.bar_line.y2 = s.bar_line.y1 + s.fixed_length * std::sin(a);
    return PickBarEnd();
}

// The mirror of SetFixedAngle: the length waits alone until an angle is fixed, and then finishes
// the pick at once.
int CRebarCommand::SetFixedLength(double length) {
    RebarState& s = g_state;
    s.fixed_length = length;
    if (s.constraint != RebarConstraint::kAngle) {
        s.constraint = RebarConstraint::kLength;
        return 1;
    }
    g_feedback.TakeOff(CFeedback::kBand);
    s.constraint = RebarConstraint::kBoth;
    // The direction is read from the bar line as it stands, not from fixed_angle, so no group
    // angle is taken off here. A line from (0, 0) to (30, 40) with a length of 100 ends at (60,
    // 80).
    const double a = std::atan2(s.bar_line.y2 - s.bar_line.y1, s.bar_line.x2 - s.bar_line.x1);
    s.bar_line.x2 = s.bar_line.x1 + length * std::cos(a);
    s.bar_line.y2 = s.bar_line.y1 + length * std::sin(a);
    return PickBarEnd();
}

// Leaves the bar line alone; the end follows the cursor freely again.
int CRebarCommand::ReleaseConstraints() {
    g_state.fixed_length = 0;
    g_state.fixed_angle = 0;
    g_state.constraint = RebarConstraint::kNone;
    return 1;
}

int CRebarCommand::OffsetStart(double distance) {
    RebarState& s = g_state;
    // An offset makes sense only between the two picks, when the start is set and the end is still
    // open; otherwise it returns 0 and changes nothing.
    if ((s.id != kByPoints && s.id != kSectionLine) || s.step != kSecondPick) return 0;
    s.offset = distance;
    // The rubber band, or the previous offset's mark, comes off; the offset
    // mark follows the cursor from the next move.
    g_feedback.TakeOff(CFeedback::kBand);
    CZemInfo::ms.state = 1;
    // From now on moves go to DragStartOffset, left clicks to OffsetStartToPoint and a typed angle
    // to OffsetStartByAngle, in place of the handlers of the step.
    s.offset_flag = kOffset;
    CZemInfo::f_dsp.repainted = 1;
    std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
    return 1;
}

// The buffer must hold 200 bytes. With the silent id it returns 1 and without a fitting guide 0,
// and in both cases the text is left untouched.
int CRebarCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    if (g_state.id == kSilent) return 1;
    const char* guide = GuideOf(g_state);
    if (guide == nullptr) return 0;
    // While a loop of the outline is open, how it closes.
    const bool open = g_state.id == kInFrame && g_state.step == kFirstPick && CFrameLine::LoopOpen();
    std::snprintf(text, 200, "%s%s", guide, open ? CFrameLine::kCloseHint : "");
    return 1;
}

int CRebarCommand::Cancel() {
    g_feedback.TakeOff();
    // The guide's signs leave with the input (a repaint has forgotten them).
    RemoveNavigationSigns();
    // Must run before ResetState, which clears the outline in CFrameLine.
    if (g_state.id == kInFrame) DropFrame();
    ResetState();
    // ResetState keeps the joint record for the sake of a start, so giving up has to clear it
    // separately.
    g_state.joint = B_RCBJOINT{};
    g_state.step = kParameters;
    HideEverything();
    return 1;
}

// Ends the command itself, where Cancel ends only the input. Cancel goes first so that the figures
// and work bars are gone before the command is closed.
int CRebarCommand::Release() {
    Cancel();
    SyncPen(-1);
    command_shared::EndCommand(false);
    return 1;
}

// Only hides the windows and syncs the pen; unlike Cancel, it leaves the step and the input as
// they are.
int CRebarCommand::HideDialog() {
    HideEverything();
    SyncPen(-1);
    return 1;
}

int CRebarCommand::SyncPen(int type) {
    const bool running = IsRebarId(CWorkList::data.mode);
    SyncModulePen(g_pen, type, kBarPen, running);
    g_state.pen = g_pen.attributes;
    // A group or layer picked on the pen bar is the next bar's too.
    if (type == 2) g_state.bar.group = g_pen.attributes.group;
    // Decide copies group and layer from the pen only once, so a change on the pen bar during the
    // picking has to be carried into the bar here. Other types update the pen alone.
    if (type == 3) g_state.bar.layer = g_pen.attributes.layer;
    return 1;
}
