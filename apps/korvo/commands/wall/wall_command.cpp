/*
 * Routes the input of the wall commands: Start resets the shared state for one command id, then
 * OnMouse and OnCommand choose a handler from wall_cmd, wall_step and bar_mode. The handlers sit
 * in separate command classes and meet in Shared() and the CWorkList buffer. Clicks and dialog
 * records move wall_step on, and moves redraw what the current step drags. Cancel reads the same
 * step and buffer to tell what is on the screen and takes it off again, so a step that shows
 * something new needs its counterpart there. Release runs Cancel first and then closes the mode.
 */
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"

#include <cstring>

#include "draw/draw.h"
#include "BundleObj/BundleObj.h"
#include "arcset/arcset.h"
#include "openset/openset.h"
#include "wallset/wallset.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/window_band.h"
#include "zeminfo/zeminfo.h"

using wall_command::Shared;

using namespace command_shared;

namespace {

// Each hook is tested before it is called, so a member left empty only means that the bar's step
// is skipped.
WallCommandHooks g_hooks;

bool OneOf(int v, std::initializer_list<int> ids) {
    for (int id : ids) {
        if (v == id) return true;
    }
    return false;
}

// Cancel loops over the buffer by this count, so it is held to 0..kWorkHalfPage: a count of -1
// gives no pass at all, and one beyond the half page stops there.
int BufferLines() {
    const int n = CWorkList::data.pos.count[1];
    return n < 0 ? 0 : (n > kWorkHalfPage ? kWorkHalfPage : n);
}
int BufferCircles() {
    const int n = CWorkList::data.pos.count[2];
    return n < 0 ? 0 : (n > kWorkHalfPage ? kWorkHalfPage : n);
}

// Zero is a real index, so this tells whether the slot exists, not whether a wall was picked;
// after a reset pick_wall is 0 and passes as soon as the list holds one wall.
bool ValidWall(long i) { return i >= 0 && i < CWallList::No && CWallList::data != nullptr; }

}  // namespace

WallCommandHooks& WallHooks() { return g_hooks; }
// Assigns into the same object, so a reference taken earlier from WallHooks() stays valid and sees
// the emptied hooks.
void ResetWallHooks() { g_hooks = WallCommandHooks{}; }

// One state for all command classes, built at the first call and kept until the program ends.
// Nothing clears it between commands but Start and Cancel, and fields they leave alone, such as
// frame_kind, taken_wall and open_param, keep the last command's values.
wall_command::State& wall_command::Shared() {
    static State state;
    return state;
}

// Built at first use and kept afterwards; Start calls Setup on it for each command, so no command
// depends on how the last one left it.
CWallDlg& CWallCommand::WallDialog() {
    static CWallDlg dialog;
    return dialog;
}

COpeningDlg& CWallCommand::OpeningDialog() {
    static COpeningDlg dialog;
    return dialog;
}

CFeedback& CWallCommand::Feedback() { return window_band::Shown(); }

// The range test relies on the ids from kCreate to kRefFigure having no foreign id between them;
// kEnvelope is tested on its own.
bool CWallCommand::OwnsId(int id) { return (id >= kCreate && id <= kRefFigure) || id == kEnvelope; }

// ---- The contract ----

int CWallCommand::Start(int id) {
    // A foreign id is refused before anything is touched, so the running command's state survives
    // the call.
    if (!OwnsId(id)) return 0;
    // The pens are chosen for the command being started: the opening pen
    // only for openings.
    Shared().wall_cmd = id;
    SyncPen(0);
    ClearBuffer();
    CZemInfo::ms.state = 0;
    Shared().bar_state = 0;
    Shared().chain_count = 0;
    Shared().auto_side = 1;
    Shared().wall_step = kFirstStep;
    Shared().rect_drag = 0;
    Shared().bar_mode = 0;
    Shared().wall_cmd = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    Shared().pick_wall = 0;
    Shared().pick_wall2 = 0;
    std::memset(Shared().cut_lines, 0, sizeof Shared().cut_lines);
    std::memset(Shared().click_pts, 0, sizeof Shared().click_pts);
    Shared().wall_param = B_WALL{};
    CNavigate::buf_navi = MSG_NAVI{};
    // Only the flag is dropped here, the wall itself is not put back. A command that still holds a
    // wall must therefore go through Cancel before another one starts.
    Shared().wall_taken = 0;
    WallDialog().Setup();
    if (g_hooks.bar_setup) g_hooks.bar_setup(id);
    OpeningDialog().Setup();
    // These five need parameters before their first click; the others begin by picking something
    // in the drawing. ShowParamDialog reads wall_cmd, so it has to be set by now.
    if (OneOf(id, {kCreate, kOpening, kArc4, kArc3, kRefFigure})) ShowParamDialog();
    return 1;
}

// The flags and the point are stored before the dispatch because the handlers take no arguments
// and read them from the object, for instance through MouseBase. The result tells only whether the
// message was one of the three, not whether the handler accepted the click.
int CWallCommand::OnMouse(int message, unsigned flags, int x, int y) {
    mouse_flags = flags;
    mouse_pt = POINT{x, y};
    switch (message) {
        case WM_MOUSEMOVE: OnMove(); return 1;
        case WM_LBUTTONDOWN: OnLeftClick(); return 1;
        case WM_RBUTTONDOWN: OnRightClick(); return 1;
        default: return 0;
    }
}

int CWallCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    // The record is copied whole, so it must be at least as long as `event`; the Apply methods
    // read their parameters from this copy's payload.
    std::memcpy(&event, record, sizeof event);
    const int code = event.code;
    Shared().wall_code = code;
    switch (code) {
        case kBarRelease:
        case kApply:
        case kDecide:
        case kBarAngle:
        case kBarLength:
            // An open base offset takes the record ahead of the command, whichever that is.
            // Otherwise the five codes share one path by wall_cmd, and a handler that must tell
            // them apart finds the code in wall_code.
            if (Shared().bar_mode == kBarOffset) {
                Run(&CWallCreateCommand::ApplyBaseOffset);
            } else if (Shared().wall_cmd == kCreate) {
                Run(&CWallCreateCommand::ApplyCreateParams);
            } else if (Shared().wall_cmd == kChange) {
                Run(&CWallChangeCommand::ApplyChangedParams);
            } else if (Shared().wall_cmd == kOpening) {
                ApplyOpeningParams();
            } else if (OneOf(Shared().wall_cmd, {kArc4, kArc3, kRefFigure})) {
                ApplyArcWallParams();
            }
            return 1;
        case kRelease: Release(); return 1;
        case kBarOffset: Run(&CWallCreateCommand::BeginBaseOffset); return 1;
        case kBarMidStart:
        case kBarMidEnd:
            // The two mid codes count as handled under the other commands too, but change nothing
            // there.
            if (Shared().wall_cmd == kCreate) Run(&CWallCreateCommand::SetBarMode, code);
            return 1;
        default: return 0;
    }
}

int CWallCommand::ApplyOpeningParams() {
    std::memcpy(&Shared().open_param, event.payload, sizeof Shared().open_param);
    // Leaving kFirstStep is what lets the next click through: OnLeftClick beeps and shows the
    // dialog again for as long as the step stays there.
    Shared().wall_step = kOpeningPlace;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CWallCommand::ApplyArcWallParams() {
    Shared().wall_step = kLayStart;
    int32_t side = 0;
    // The side is the 32-bit value at byte 4 of the payload and the wall's parameters follow from
    // byte 8. memcpy is used because the payload need not be aligned for either type.
    std::memcpy(&side, event.payload + 4, sizeof side);
    Shared().auto_side = side;
    std::memcpy(&Shared().wall_param, event.payload + 8, sizeof Shared().wall_param);
    // Must follow the copy above, which would overwrite the offset. With side 1 the dialog's
    // offset is ignored and the guide runs along the middle: a thickness of 240 gives an offset of
    // 120.
    if (Shared().auto_side == 1) Shared().wall_param.offset = Shared().wall_param.thickness / 2;
    return 1;
}

void CWallCommand::ShowParamDialog() {
    Shared().wall_param = B_WALL{};
    if (Shared().wall_cmd == kOpening) {
        OpeningDialog().ShowDialog(1);
    } else {
        WallDialog().ShowDialog(1);
    }
}

// ---- Clicks and moves ----

void CWallCommand::EraseNavigationSign() {
    // The guide takes off what it knows is shown, 606's cursor cross too.
    CClientDC dc(DrawingWindow());
    // R2_NOT inverts the pixels, so a sign drawn a second time in the same place vanishes and what
    // lay under it returns.
    dc.SetROP2(R2_NOT);
    CNavigate::TakeSignsOff(&dc);
    if (Shared().wall_cmd == kCreate) {
        CDisplayList::sgn_navi.sign_a = 0;
        CDisplayList::sgn_navi.sign_b = 0;
    }
    CNavigate::buf_navi = MSG_NAVI{};
}

int CWallCommand::OnLeftClick() {
    // No parameters have been applied yet, so the click is not passed on; it only brings the
    // dialog back, and 0 tells the caller that nothing was done.
    if (Shared().wall_step == kFirstStep && OneOf(Shared().wall_cmd, {kCreate, kOpening, kArc4, kArc3, kRefFigure})) {
        RefuseBeep();
        ShowParamDialog();
        return 0;
    }
    // The signs come off before any handler draws: inverting them after the drawing below has
    // changed would leave traces.
    EraseNavigationSign();
    if (Shared().bar_mode == kBarOffset) {
        Run(&CWallCreateCommand::ClickBaseOffset);
        return 1;
    }
    switch (Shared().wall_cmd) {
        case kCreate: Run(&CWallCreateCommand::ClickCreate); break;
        case kDelete: Run(&CWallDeleteCommand::DeleteWallClick); break;
        case kReposition: Run(&CWallChangeCommand::RepositionClick); break;
        case kChange: Run(&CWallChangeCommand::ChangeClick); break;
        case kStretch: Run(&CWallStretchCommand::StretchClick); break;
        case kJoin:
        case kMerge: Run(&CWallJoinCommand::JoinClick); break;
        case kPerpJoin: Run(&CWallPerpJoinCommand::PerpJoinClick); break;
        case kSplit: Run(&CWallSplitCommand::SplitClick); break;
        case kCut: Run(&CWallSplitCommand::CutClick); break;
        case kOpening: Run(&CWallOpeningCommand::PlaceOpening); break;
        case kDeleteOpening: Run(&CWallOpeningDeleteCommand::DeleteOpeningClick); break;
        case kArc4: Run(&CWallArcCommand::Arc4Click); break;
        case kArc3: Run(&CWallArc3Command::Arc3Click); break;
        case kRefFigure: Run(&CWallAlongFigureCommand::RefFigureClick); break;
        case kEnvelope: Run(&CWallEnvelopeCommand::RenewElementClick); break;
        default: break;
    }
    return 1;
}

int CWallCommand::OnMove() {
    if (Shared().bar_mode == kBarOffset) {
        Run(&CWallCreateCommand::DragBaseOffset);
        SaveBufferPages();
        ShowHoverGuide();
        return 1;
    }
    // A result of 0 means that no handler claimed the move, and the hover guide is shown; any
    // other value takes the guide's message off instead.
    const int result = MoveDispatch();
    SaveBufferPages();
    if (result == 0) {
        ShowHoverGuide();
    } else {
        CNavigate::UnPrtMessage();
    }
    return result;
}

int CWallCommand::MoveDispatch() {
    // A running rectangle takes all moves, so that no hover marks appear while it is drawn.
    if (Shared().rect_drag == 1) {
        DragRect();
        return 1;
    }
    // The id and step are read once, so a handler that changes the step cannot set off a second
    // one in the same move. Calls whose result is not assigned, such as DragWallEnd and CutDrag,
    // leave 0, and the hover guide stays on beside their band.
    const int id = Shared().wall_cmd, step = Shared().wall_step;
    int result = 0;
    if (id == kCreate && (step == kCreateEnd || (step == kCreateSide && Shared().bar_mode == kBarMidEnd))) Run(&CWallCreateCommand::DragWallEnd);
    // At the side step the bar mode decides: 0 drags the side, kBarMidEnd still drags the end (the
    // line above), and any other mode leaves the wall as it is.
    if (id == kCreate && step == kCreateSide && Shared().bar_mode == 0) result = DragWallSide();
    if (id == kEnvelope) result = Run(&CWallEnvelopeCommand::EnvelopeHover);
    if (id == kDelete) result = HoverWall();
    if (OneOf(id, {kReposition, kChange, kStretch, kPerpJoin, kSplit, kCut}) && step == kPickWall) result = HoverWall();
    if (OneOf(id, {kJoin, kMerge}) && (step == kPickWall || step == kJoinSecond)) result = HoverWall();
    if (OneOf(id, {kReposition, kChange}) && step == kChangePlace) result = Run(&CWallChangeCommand::DragChangedWall);
    if (id == kStretch && step == kStretchDrag) Run(&CWallStretchCommand::StretchDrag);
    if (id == kPerpJoin && step == kPerpPlace) Run(&CWallPerpJoinCommand::PerpWallDrag);
    if (id == kSplit && step == kCutFirst) Run(&CWallSplitCommand::CutDrag);
    if (id == kCut && (step == kCutFirst || step == kCutSecond)) Run(&CWallSplitCommand::CutDrag);
    if (id == kOpening && step == kOpeningPlace) Run(&CWallOpeningCommand::DragOpening);
    if (id == kDeleteOpening && step == kPickWall) result = HoverOpening();
    // This test and the next compare by order, so the steps of the arc commands must keep their
    // sequence; a step inserted before the centre or the second point must not be numbered above
    // it.
    if (id == kArc4 && step > kArcCentre) result = Run(&CWallArcCommand::Arc4Drag);
    if (id == kArc3 && step > kArc3Second) result = Run(&CWallArc3Command::Arc3Drag);
    if (id == kRefFigure && step == kAlongPick) result = Run(&CWallAlongFigureCommand::RefFigureHover);
    if (id == kRefFigure && step == kAlongSide) result = Run(&CWallAlongFigureCommand::RefFigureDrag);
    return result;
}

void CWallCommand::SaveBufferPages() {
    SetZeroPointer(&CWorkList::data.pos);
    SaveLine();
    SaveCircle();
}

// Converts by the pen's group, so a pick must set wall_pen.group to the picked wall's group before
// this is used, or the cursor lands in the wrong coordinates.
DPT CWallCommand::MouseBase() const { return ToBase(mouse_pt.x, mouse_pt.y, Shared().wall_pen.group); }

// ---- The selection rectangle of 607 and 617 ----

void CWallCommand::BeginRectDrag() {
    Shared().rect_drag = 1;
    CZemInfo::ms.state = 1;
    const DPT at{static_cast<double>(mouse_pt.x), static_cast<double>(mouse_pt.y)};
    CZemInfo::ms.pt[0] = at;
    CZemInfo::ms.pt[1] = at;
    // The anchor is kept in base coordinates and DragRect turns it back into window ones at each
    // move, so the first corner stays on its place in the drawing if the view changes meanwhile.
    // Both conversions must use the same group and the same last argument.
    Shared().rect_anchor = ToBase(at.x, at.y, Shared().wall_pen.group, true);
}

void CWallCommand::DragRect() {
    CZemInfo::ms.pt[0] = ToWindow(Shared().rect_anchor, Shared().wall_pen.group, true);
    window_band::Follow(mouse_pt);
}

int CWallCommand::EndRectDrag() {
    if (Shared().rect_drag != 1) return 0;
    // Drawn once more to come off, so that the figures it crossed stay.
    window_band::TakeOff();
    Shared().rect_drag = 0;
    CZemInfo::ms.state = 0;
    return 1;
}

int CWallCommand::AllocateAllObjects() {
    // Kinds not set below stay at 0; the three lists are counted at their present length.
    OBJ_NO counts{};
    counts.no[kObjWall] = CWallList::No;
    counts.no[kObjOpen] = COpenwallList::No;
    counts.no[kObjArcObj] = CArcObjList::No;
    AllocateObjMemory(&counts);
    return 1;
}

// ---- Cancel and the end ----

int CWallCommand::Cancel() {
    // The bands first (the binding has taken them off already when another
    // command or Esc ends this one).
    Feedback().TakeOff();
    // Copied first, since the shared sign is emptied right after it has been taken off.
    const SGN_NAVI sign = CDisplayList::sgn_navi;
    CNavigate::UnPrtSign(POINT{sign.sign_a, sign.sign_b});
    CDisplayList::sgn_navi = SGN_NAVI{};
    WallDialog().ShowDialog(0);
    if (g_hooks.bar_show) g_hooks.bar_show(0);
    OpeningDialog().ShowDialog(0);

    // Step and counts are read before anything is reset; all the blocks below decide by them what
    // is on the screen.
    const int id = Shared().wall_cmd, step = Shared().wall_step;
    const int lines = BufferLines(), circles = BufferCircles();
    {
        // `marks` holds a pointer to this DC and so must be declared after it. The scope releases
        // the DC before the put-back below, which opens its own.
        CClientDC marks_dc(DrawingWindow());
        CDraw marks(&marks_dc);

        // At step 3 of 608 and 609 the buffer holds the band, not marked
        // figures: shown unmarked it would stay on the screen as a wall.
        const bool band_held = OneOf(id, {kReposition, kChange}) && step == kChangePlace;
        if (OneOf(id, {kDelete, kReposition, kChange, kStretch, kJoin, kMerge, kPerpJoin, kSplit, kCut,
                       kDeleteOpening}) &&
            !band_held) {
            for (int k = 0; k < lines; ++k) {
                const LINE shown = ToWindow(CWorkList::data.line[k]);
                marks.MarkLine(2, &shown);
            }
            for (int k = 0; k < circles; ++k) {
                const CIRL shown = ToWindow(CWorkList::data.cirl[k]);
                marks.MarkCircle(2, &shown);
            }
        }
        if (id == kChange && step == kChangeParameters) {
            // The picked wall is shown selected, not inverted: its own
            // colour gives it back.
            for (int k = 0; k < lines; ++k) {
                const LINE shown = ToWindow(CWorkList::data.line[k]);
                marks.SelectedLine(2, &shown);
            }
        }
        if (id == kCreate && (step == kCreateEnd || step == kCreateSide)) {
            if (Shared().chain_count >= 2) {
                // Guards the index: with an empty list No - 1 would be -1.
                if (CWallList::No > 0) {
                    CBundleObject bundle;
                    bundle.RenewWall(CWallList::No - 1);
                    CDisplayList view;
                    view.GetDataFromList();
                }
            }
        }
        if (id == kStretch && (step == kStretchEnd || step == kStretchDrag)) {
            const DPT s = ToWindow(Shared().wall_param.start, Shared().wall_param.group);
            const DPT e = ToWindow(Shared().wall_param.end, Shared().wall_param.group);
            // The end marks come off first and the figures are drawn after them, so the lines lie
            // whole on top.
            marks.Mark(2, &s);
            marks.Mark(2, &e);
            for (int k = 0; k < lines; ++k) {
                const LINE shown = InCommittedColour(ToWindow(CWorkList::data.line[k]));
                marks.Line(&shown);
            }
            for (int k = 0; k < circles; ++k) {
                const CIRL shown = InCommittedColour(ToWindow(CWorkList::data.cirl[k]));
                marks.Circle(&shown);
            }
        }
        if (OneOf(id, {kJoin, kMerge}) && ValidWall(Shared().pick_wall)) {
            const WALL& w = CWallList::data[Shared().pick_wall];
            // The wall's own count limits the loop over its fixed arrays, so it is held to
            // 0..kElementFigures like the buffer's.
            const int n = w.line_count < 0 ? 0 : (w.line_count > kElementFigures ? kElementFigures : w.line_count);
            const int m =
                w.circle_count < 0 ? 0 : (w.circle_count > kElementFigures ? kElementFigures : w.circle_count);
            for (int k = 0; k < n; ++k) {
                const LINE shown = ToWindow(w.lines[k]);
                marks.SelectedLine(2, &shown);
            }
            for (int k = 0; k < m; ++k) {
                const CIRL shown = ToWindow(w.circles[k]);
                marks.SelectedCircle(2, &shown);
            }
        }
        if (((id == kSplit && step == kCutFirst) || (id == kCut && (step == kCutFirst || step == kCutSecond))) && ValidWall(Shared().pick_wall)) {
            const WALL& w = CWallList::data[Shared().pick_wall];
            // The frame holds either lines or arcs in the same place, and circle_count tells
            // which; reading the other member would take arc data for lines.
            if (w.circle_count == 0) {
                for (const LINE& l : w.frame[0].straight.lines) {
                    LINE shown = ToWindow(l);
                    marks.SelectedLine(2, &shown);
                    // Painting in the background colour also wipes what the line crosses, so the
                    // wall's own figures are drawn again only after all of these and the cut line
                    // are gone.
                    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
                    marks.Line(&shown);
                }
            } else {
                for (const CIRL& c : w.frame[0].arc.faces) {
                    CIRL shown = ToWindow(c);
                    marks.SelectedCircle(2, &shown);
                    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
                    marks.Circle(&shown);
                }
                for (const LINE& l : w.frame[0].arc.caps) {
                    LINE shown = ToWindow(l);
                    marks.SelectedLine(2, &shown);
                    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
                    marks.Line(&shown);
                }
            }
            // The band under the cursor is the feedback set's; the first cut
            // of 615, placed in its own colour, is taken off in the
            // background's.
            if (id == kCut && step == kCutSecond) {
                LINE placed = ToWindow(Shared().cut_lines[0]);
                placed.header.colour = static_cast<int32_t>(CDraw::BkColor);
                marks.Line(&placed);
            }
            const int n = w.line_count < 0 ? 0 : (w.line_count > kElementFigures ? kElementFigures : w.line_count);
            const int m =
                w.circle_count < 0 ? 0 : (w.circle_count > kElementFigures ? kElementFigures : w.circle_count);
            for (int k = 0; k < n; ++k) {
                const LINE shown = InCommittedColour(ToWindow(w.lines[k]));
                marks.Line(&shown);
            }
            for (int k = 0; k < m; ++k) {
                const CIRL shown = InCommittedColour(ToWindow(w.circles[k]));
                marks.Circle(&shown);
            }
        }
        if (id == kArc3) {
            // The reference points are marked from their clicks until the
            // third point takes the marks off.
            const DPT a = ToWindow(Shared().click_pts[0], Shared().wall_pen.group);
            const DPT b = ToWindow(Shared().click_pts[1], Shared().wall_pen.group);
            // One mark stands while the second point is awaited and both while the third is;
            // inverting a mark that is not shown would draw it.
            if (step == kArc3Second || step == kArc3Third) marks.Mark(2, &a);
            if (step == kArc3Third) marks.Mark(2, &b);
        }
    }
    if (id == kRefFigure) Run(&CWallAlongFigureCommand::TakeOffRefFigure);
    // A wall taken out at its pick and not yet committed goes back as it
    // was, so that giving up the change loses nothing.
    if (Shared().wall_taken == 1) PutBackPickedWall();

    // Reset only after the put-back, which reads wall_step and returns without restoring anything
    // at kPickWall. The three at kLayStart may go on clicking with the parameters still in
    // wall_param, while openings and 616-style picks start again from their first step.
    Shared().wall_step = OneOf(id, {kCreate, kArc4, kArc3}) ? kLayStart : kFirstStep;
    // A chain of any length falls back to 1, while 0 stays 0: 5 becomes 1, so the test for 2 or
    // more above does not renew the last wall at a second Cancel.
    if (Shared().chain_count != 0) Shared().chain_count = 1;
    window_band::TakeOff();
    Shared().rect_drag = 0;
    Shared().bar_mode = 0;
    Shared().bar_state = 0;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    std::memset(Shared().click_pts, 0, sizeof Shared().click_pts);
    Shared().pick_wall = 0;
    Shared().pick_wall2 = 0;
    std::memset(Shared().cut_lines, 0, sizeof Shared().cut_lines);
    // Comes last because the blocks above read the buffer's figures to take them off the screen.
    ClearBuffer();
    return 1;
}

int CWallCommand::Release() {
    // Must come first: it needs the command, step and buffer still as they were.
    Cancel();
    SyncPen(-1);
    CWorkList::data.mode = 0;
    // The flag and the first two points; the third stays with the router.
    std::memset(&CZemInfo::ms, 0, 33);
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

// Hides the same windows as Cancel but leaves the step, the buffer and a held wall alone, so it
// does not replace Cancel.
int CWallCommand::HideDialog() {
    WallDialog().ShowDialog(0);
    if (g_hooks.bar_show) g_hooks.bar_show(0);
    OpeningDialog().ShowDialog(0);
    SyncPen(-1);
    return 1;
}
