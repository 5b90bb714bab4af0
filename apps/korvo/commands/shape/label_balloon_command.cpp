/*
 * Runs the placing of a label or balloon as a small state machine whose state is the static g.
 * Start clears the state and shows the dialog, and OnCommand passes its values to TakeParameters,
 * which opens the leader step. Clicks then add leader points, the right button ends the leader,
 * and mouse moves carry the text frame until a click reaches Commit. Commit draws the result, adds
 * it to its list and records the undo step, then returns to the leader step with the parameters
 * kept. Cancel drops the annotation in progress but leaves the command running; Release also ends
 * it.
 */
#include "shape/label_balloon_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "balloonset/balloonset.h"
#include "draw/draw.h"
#include "geomkit/texts.h"
#include "labelset/labelset.h"
#include "navigate/navigate.h"
#include "PenSpec/PenSpec.h"
#include "platform/wnd.h"
#include "shape/leader_entry.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "shared/module_pen.h"
#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using namespace command_shared;

namespace {

using korvo_math::kPi;
// 15 degrees in radians, about 0.2618. The 180.0 keeps the division in floating point; 15 / 180 in
// integers would be 0.
constexpr double kSnapStep = 15 / 180.0 * kPi;

// Between SetTemplate and MoveFrame, text and circle hold sizes but no position. frame_placed
// tells Commit whether MoveFrame has run since the leader ended.
struct LabelState {
    int command = 0;
    int step = CLabelBalloonCommand::kStepParameters;
    LABEL_PARAM param{};
    ModulePen pen;
    CLeader leader;
    S_WORD text{};  // sizes and characters; corners once placed
    CIRL circle{};  // a balloon's circle
    bool frame_placed = false;
};
LabelState g;
LabelBalloonHooks g_hooks;
// The leader's band, and the text's frame (with a balloon's circle) that
// follows the cursor, inverted.
CFeedback g_shown;

bool Running() { return CWorkList::data.mode == CLabelBalloonCommand::kLabel || CWorkList::data.mode == CLabelBalloonCommand::kBalloon; }
bool Balloon() { return g.command == CLabelBalloonCommand::kBalloon; }
// All bytes zero means that no parameters have been accepted. The struct is packed, so there are
// no padding bytes to upset the comparison, and TakeParameters refuses an empty text, so accepted
// parameters never look empty.
bool ParamEmpty() {
    static const LABEL_PARAM zero{};
    return std::memcmp(&g.param, &zero, sizeof zero) == 0;
}
int Group() { return g.pen.attributes.group; }

void ShowTheDialog() {
    if (g_hooks.show) g_hooks.show(g.command);
}
void HideTheDialog() {
    if (g_hooks.hide) g_hooks.hide();
}

}  // namespace

LabelBalloonHooks& LabelBalloonDialogHooks() { return g_hooks; }
void ResetLabelBalloonHooks() { g_hooks = LabelBalloonHooks{}; }

// Reads only the sizes, the characters and the direction flag of `text`, never its old corners, so
// it can be called again on its own result without errors adding up.
S_WORD FrameTextAt(const S_WORD& text, double x, double y, int group, bool centred) {
    S_WORD out = text;
    const auto* chars = reinterpret_cast<const unsigned char*>(text.text);
    const bool vertical = (text.header.flags & 0x10) != 0;
    const double height = text.height;
    const double width = text.width;
    const double spacing = text.spacing;
    const double cell = vertical ? height : width;
    // Spacing lies between characters, hence one less than their number. With 4 from both counting
    // functions, a cell of 3 and a spacing of 1, the length is 3 x 1 + 4 x 3 = 15.
    const double length = (str_length(chars) - 1) * spacing + str_blkno(chars) * cell;
    const double depth = vertical ? width : height;
    const DPT o = ToWindow(DPT{0, 0}, group);
    const DPT e = ToWindow(DPT{1, 0}, group);
    // Window units per base unit, measured as the window distance between the images of (0, 0) and
    // (1, 0) in the group.
    const double rate = std::hypot(e.x - o.x, e.y - o.y);
    const double l = length * rate;
    const double d = depth * rate;
    DPT c[4];
    // The corners are laid out in window coordinates, where y grows downwards: a vertical text
    // runs down from the point with its depth to the left, a horizontal one runs right with its
    // depth below.
    if (vertical) {
        c[0] = DPT{x, y};
        c[1] = DPT{x, y + l};
        c[2] = DPT{x - d, y + l};
        c[3] = DPT{x - d, y};
    } else {
        c[0] = DPT{x, y};
        c[1] = DPT{x + l, y};
        c[2] = DPT{x + l, y + d};
        c[3] = DPT{x, y + d};
    }
    if (centred) {
        // Half the frame back in both directions. A horizontal frame with l = 40 and d = 10 moves
        // by (-20, -5) and then spans x - 20 to x + 20 and y - 5 to y + 5. A vertical one lies
        // left of the point, so it moves right by d / 2.
        const DPT shift = vertical ? DPT{d / 2, -l / 2} : DPT{-l / 2, -d / 2};
        for (DPT& p : c) p = DPT{p.x + shift.x, p.y + shift.y};
    }
    out.c1 = ToBase(c[0].x, c[0].y, group);
    out.c2 = ToBase(c[1].x, c[1].y, group);
    out.c3 = ToBase(c[2].x, c[2].y, group);
    out.c4 = ToBase(c[3].x, c[3].y, group);
    const DPT c1 = out.c1;
    const DPT c2 = out.c2;
    double angle = std::atan2(c2.y - c1.y, c2.x - c1.x);
    // A column's reading direction is a quarter turn from its characters' baseline: a direction of
    // -pi/2 gives angle 0.
    if (vertical) angle += kPi / 2;
    // Without a length c1 and c2 coincide and give no direction. The negated test also catches
    // NaN.
    if (!(l > 0)) angle = 0;
    out.angle = angle;
    return out;
}

CFeedback& CLabelBalloonCommand::Feedback() { return g_shown; }
int CLabelBalloonCommand::Step() { return g.step; }
int CLabelBalloonCommand::Command() { return g.command; }
const LABEL_PARAM& CLabelBalloonCommand::Param() { return g.param; }
int CLabelBalloonCommand::LeaderPoints() { return g.leader.Fixed(); }
const H_FIG& CLabelBalloonCommand::PenAttributes() { return g.pen.attributes; }

// ---- Parameters ----

// The text and circle of the annotation from the parameters and the
// module's pen; sizes on paper divided by the group's scale.
void CLabelBalloonCommand::SetTemplate() {
    // Rebuilds text and circle from nothing, which also discards the corners and centre of the
    // annotation before. With a group scale of 0.5, characters 5 mm high on paper become 10 mm in
    // base coordinates.
    const H_FIG pen = g.pen.attributes;
    const double scale = GroupScale(pen.group);
    S_WORD t{};
    t.header.flags = g.param.direction == 1 ? 0x10 : 0;
    t.header.group = pen.group;
    t.header.layer = pen.layer;
    t.header.colour = pen.colour;
    t.header.font = FontIndex(g.param.font);
    std::memcpy(t.text, g.param.text, sizeof t.text);
    t.text[sizeof t.text - 1] = 0;
    const double radius = g.param.radius / scale;
    if (Balloon()) {
        // The size at which a line of n square cells fits inside the circle.
        const double n = str_length(reinterpret_cast<const unsigned char*>(t.text));
        // The line is n sides long and one side high, and its diagonal must equal the diameter:
        // side² x (n² + 1) = (2r)². For n = 3 and r = 10 that is sqrt(400 / 10), about 6.32. The
        // character sizes and spacing of the parameters play no part in a balloon.
        const double side = std::sqrt(4 * radius * radius / (n * n + 1));
        t.height = side;
        t.width = side;
        t.spacing = 0;
    } else {
        t.height = g.param.char_height / scale;
        t.width = g.param.char_width / scale;
        t.spacing = g.param.spacing / scale;
    }
    g.text = t;
    g.circle = CIRL{};
    g.circle.header = pen;
    g.circle.radius = radius;
    g.leader.SetArrow(g.param.arrow_kind, g.param.arrow_size / scale, pen);
}

void CLabelBalloonCommand::TakeParameters(const LABEL_PARAM& param) {
    LABEL_PARAM p = param;
    p.font[sizeof p.font - 1] = 0;
    p.text[sizeof p.text - 1] = 0;
    const double w = p.char_width;
    const double h = p.char_height;
    // The tests are written as !(w > 0) so that NaN is refused too. A refusal leaves the accepted
    // parameters and the step as they were.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h) || p.text[0] == 0) {
        RefuseBeep();
        return;
    }
    g.param = p;
    g.step = kStepLeader;
    SetTemplate();
}

// ---- Feedback ----

void CLabelBalloonCommand::ShowFrame() {
    LINE sides[4];
    TextFrameSides(g.text, g.pen.attributes, sides);
    g_shown.Lines(sides, 4);
    if (Balloon()) {
        CIRL shown = g.circle;
        // g.circle stays in base coordinates; only the copy is converted for the screen.
        CZemInfo().BasToDspCircle(&g.circle, &shown);
        g_shown.Circle(shown);
    }
}

// The frame is the only band of the text's step: the leader's is off.
void CLabelBalloonCommand::TakeFrameOff() { g_shown.TakeOff(CFeedback::kBand); }

void CLabelBalloonCommand::MoveFrame() {
    TakeFrameOff();
    g.text = FrameTextAt(g.text, x_, y_, Group(), Balloon());
    if (Balloon()) {
        const DPT centre = ToBase(x_, y_, Group());
        g.circle.x = centre.x;
        g.circle.y = centre.y;
    }
    ShowFrame();
    g.frame_placed = true;
    CZemInfo::f_dsp.repainted = 0;
}

// ---- Steps ----

void CLabelBalloonCommand::LeftButton() {
    if (g.step == kStepText) {
        Commit();
        return;
    }
    // Points are added only past this test, so the leader is still empty here and OnPopup goes on
    // to show the dialog instead of refusing.
    if (ParamEmpty()) {
        RefuseBeep();
        OnPopup(kChangeParameters);
        return;
    }
    // At the first point the template is built again, so it takes the module pen and the group
    // scale as they are now. Later points leave it alone.
    if (g.leader.Empty()) SetTemplate();
    g.leader.Click(ToBase(x_, y_, Group()), g_shown);
    CZemInfo::ms.state = 1;
    g.step = kStepLeader;
}

void CLabelBalloonCommand::EndLeader() {
    g.leader.Finish(g.pen.attributes, g_shown);
    g.step = kStepText;
    g.frame_placed = false;
    CZemInfo::f_dsp.repainted = 1;
}

// The outcome depends on progress: in the text step it cancels, before the first point it opens
// the menu, with one fixed point it cancels because one point makes no line, and with two or more
// it ends the leader.
void CLabelBalloonCommand::RightButton() {
    if (g.step == kStepText) {
        Cancel();
        return;
    }
    if (g.leader.Empty()) {
        if (!g_hooks.popup || g_hooks.popup(x_, y_, g.command) == 0) Cancel();
        return;
    }
    if (g.leader.Fixed() < 2) {
        Cancel();
        return;
    }
    EndLeader();
}

void CLabelBalloonCommand::Commit() {
    // A click before any move places the text where the cursor is.
    if (!g.frame_placed) MoveFrame();
    TakeFrameOff();
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        CZemInfo zem;
        S_WORD shown = g.text;
        zem.BasToDspWord(&g.text, &shown);
        // Text in the background colour would be invisible, so it is drawn in AgColor. Only the
        // screen copy changes; g.text keeps its colour for the record.
        if (static_cast<COLORREF>(shown.header.colour) == CDraw::BkColor) {
            shown.header.colour = static_cast<int32_t>(CDraw::AgColor);
        }
        draw.Word(&shown);
        if (Balloon()) {
            CIRL circle = g.circle;
            zem.BasToDspCircle(&g.circle, &circle);
            circle = InCommittedColour(circle);
            draw.Circle(&circle);
        }
    }
    bool made = false;
    if (Balloon()) {
        BALLOON record{};
        record.header = g.pen.attributes;
        record.leader_count = g.leader.Fixed();
        record.leader_points = g.leader.FixedPoints();
        record.circle = g.circle;
        record.leader_flag = 1;
        record.text = g.text;
        record.arrow = g.leader.Arrow();
        CBalloonList balloons;
        if (balloons.MakeBalloon(&record) == 1) {
            made = true;
            balloons.PrtFilledArrow(CBalloonList::No - 1);
            CUndoStep step;
            // The undo step takes the element from the list, not the local record. After a
            // successful make the new element is the last one, at No - 1.
            step.Add(CUndoStep::kMakes, kObjBalloon, &CBalloonList::data[CBalloonList::No - 1]);
            step.Commit();
        }
    } else {
        LABEL record{};
        record.header = g.pen.attributes;
        record.leader_count = g.leader.Fixed();
        record.leader_points = g.leader.FixedPoints();
        record.leader_flag = 1;
        record.text = g.text;
        record.arrow = g.leader.Arrow();
        CLabelList labels;
        if (labels.MakeLabel(&record) == 1) {
            made = true;
            labels.PrtFilledArrow(CLabelList::No - 1);
            CUndoStep step;
            step.Add(CUndoStep::kMakes, kObjLabel, &CLabelList::data[CLabelList::No - 1]);
            step.Commit();
        }
    }
    if (!made) RefuseBeep();
    GetDataFromList();
    CZemInfo::ms.state = 0;
    g.step = kStepLeader;
    // The leader is cleared only after the record has been handed over, since the record's points
    // come from it. This happens even when nothing was made, so a failed commit also starts over
    // at a new leader.
    g.leader.Clear();
    CZemInfo::f_dsp.repainted = 1;
}

// ---- The contract ----

int CLabelBalloonCommand::Start(int id) {
    if (id != kLabel && id != kBalloon) return 0;
    // Started again from its own menu: the user's pen comes back first, so
    // that it is the one given back at the end.
    if (Running()) SyncPen(-1);
    SyncPen(0);
    ClearBuffer();
    g.step = kStepParameters;
    CZemInfo::ms.state = 0;
    g.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::f_dsp.repainted = 1;
    g.param = LABEL_PARAM{};
    g.leader.Clear();
    g.frame_placed = false;
    CNavigate::buf_navi = MSG_NAVI{};
    ShowTheDialog();
    return 1;
}

int CLabelBalloonCommand::OnMouse(int message, unsigned, int x, int y) {
    // Stored before the dispatch because MoveFrame, LeftButton and RightButton read the position
    // from these members.
    x_ = x;
    y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g.step == kStepText) {
                MoveFrame();
            } else if (g.leader.Empty()) {
                NavigationSigns(x, y, false, false);
            } else if (CZemInfo::ms.state == 1) {
                g.leader.Follow(ToBase(x_, y_, Group()), kSnapStep, g_shown);
            }
            return 1;
        case WM_LBUTTONDOWN:
            // Navigation signs are shown only while the leader has no point, so only then are they
            // taken off.
            if (g.leader.Empty()) TakeSignsOff(false);
            LeftButton();
            return 1;
        case WM_RBUTTONDOWN:
            if (g.leader.Empty()) TakeSignsOff(false);
            RightButton();
            return 1;
        default: return 0;
    }
}

int CLabelBalloonCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr || !Running()) return 0;
    switch (record->code) {
        case 323: return Release();
        case 10:
        case 948: return 1;
        case 901:
        case 902: {
            // At least 16 + 699 = 715 bytes are required before the copy below reads a whole
            // LABEL_PARAM. Codes 901 and 902 have the same effect here.
            if (record->length < 16 + static_cast<int32_t>(sizeof(LABEL_PARAM))) {
                RefuseBeep();
                return 1;
            }
            LABEL_PARAM param{};
            std::memcpy(&param, record->payload, sizeof param);
            TakeParameters(param);
            return 1;
        }
        default: return 0;
    }
}

int CLabelBalloonCommand::OnPopup(unsigned id) {
    switch (id) {
        case kLabelItem: return Start(kLabel);
        case kBalloonItem: return Start(kBalloon);
        case kChangeParameters:
            if (!g.leader.Empty()) {
                RefuseBeep();
                return 1;
            }
            // Cancel comes first: it hides the dialog and chooses the step from the old
            // parameters. Clearing the parameters, setting the step and showing the dialog must
            // therefore follow it.
            Cancel();
            g.param = LABEL_PARAM{};
            g.step = kStepParameters;
            ShowTheDialog();
            return 1;
        case kReset: Cancel(); return 1;
        default: return CommonPopupItem(id, kPenItem, false, g_hooks.start_command);
    }
}

int CLabelBalloonCommand::Redraw(CDC* dc) {
    // Between EndLeader and Commit the leader is in no list yet, so the command has to draw it
    // itself on a repaint.
    if (dc == nullptr || g.step != kStepText) return 0;
    g.leader.Draw(dc, kCommitted, false);
    return 1;
}

int CLabelBalloonCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = "引き出し元の位置指定してください。";
    // Missing parameters take precedence over the step. From two fixed points on, the guide also
    // mentions the right button, which can then end the leader.
    if (ParamEmpty()) {
        guide = "パラメータを入力し「決定」ボタンを押してください。";
    } else if (g.step == kStepText) {
        guide = "文字位置を指定してください。";
    } else if (g.leader.Fixed() >= 2) {
        guide = "引き出し先の位置指定してください、位置指定が終わったら右ボタンを押して下さい。";
    } else if (g.leader.Fixed() == 1) {
        guide = "引き出し先の位置指定してください。";
    }
    // The caller's buffer must hold 200 bytes; a longer guide would be cut and still terminated.
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CLabelBalloonCommand::Release() {
    Cancel();
    SyncPen(-1);
    EndCommand(false);
    return 1;
}

int CLabelBalloonCommand::Cancel() {
    HideTheDialog();
    // Both removals depend on the step that was current when the bands were drawn, so they come
    // before g.step changes, and the leader is cleared only after its band is off.
    g.leader.TakeOff(g.step == kStepText, g_shown);
    if (g.step == kStepText) TakeFrameOff();
    // 1 waits for parameters, 2 for a leader. Accepted parameters survive a cancel, so the next
    // click can start a leader at once.
    g.step = ParamEmpty() ? 1 : 2;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g.leader.Clear();
    g.frame_placed = false;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

// Gives the pen back but leaves the step, the leader and the parameters untouched.
int CLabelBalloonCommand::HideDialog() {
    HideTheDialog();
    SyncPen(-1);
    return 1;
}

// Running() is evaluated at the call. Start calls this before it sets the mode, so the value
// describes the command that was current until then.
int CLabelBalloonCommand::SyncPen(int code) { return SyncModulePen(g.pen, code, kPenName, Running()); }
