/*
 * Builds a flag label from one parameter record and a series of clicks, then stores it as a single
 * block. OnMouse and OnCommand drive a step counter: TakeParameters opens the leader step,
 * EndLeader the first text, PlaceText the second text if there is one, and Commit stores all and
 * returns to the parameter step. The step, pen, leader and texts live in one static state shared
 * by the command objects, while the cursor position is a member that OnMouse sets before any
 * handler reads it. Geometry is held in base coordinates and converted to the window's only for
 * drawing.
 */
#include "shape/flag_label_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "gridset/gridset.h"
#include "navigate/navigate.h"
#include "objset/objset.h"
#include "PenSpec/PenSpec.h"
#include "platform/wnd.h"
#include "shape/leader_entry.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "shared/module_pen.h"
#include "viewset/viewset.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using namespace command_shared;

namespace {

using korvo_math::kPi;
// 30 degrees in radians, about 0.5236; OnMouse hands it to the leader as the angle step while the
// cursor is followed.
constexpr double kSnapStep = 30 / 180.0 * kPi;
constexpr uint8_t kFilledArrow = 6;
constexpr uint8_t kFilledDot = 7;

// All that must survive between two events. The texts are valid only after TakeParameters has
// filled them, and their corners only once MoveText has run; frame_placed tells PlaceText whether
// that has happened for the current text.
struct FlagState {
    int step = CFlagLabelCommand::kStepParameters;
    FLAG_PARAM param{};
    ModulePen pen;
    CLeader leader;
    S_WORD texts[2]{};
    int text_count = 1;
    bool frame_placed = false;
};
FlagState g;
FlagLabelHooks g_hooks;
// The leader's band, and the frame of the text being placed, inverted.
CFeedback g_shown;

bool Running() { return CWorkList::data.mode == CFlagLabelCommand::kCommand; }
int Group() { return g.pen.attributes.group; }
// The text being placed: text 1, then text 2.
int Current() { return g.step == CFlagLabelCommand::kStepText2 ? 1 : 0; }

void ShowTheDialog() {
    if (g_hooks.show) g_hooks.show();
}
void HideTheDialog() {
    if (g_hooks.hide) g_hooks.hide();
}

// Sizes come in paper millimetres and are divided by the group's scale: with a scale of 0.01 a
// height of 3 becomes 300. The whole field of `bytes` characters is copied and its last byte set
// to zero, so `bytes` must be at least 1 and fit the text of S_WORD.
S_WORD TextOf(const char* characters, size_t bytes, const H_FIG& pen, double scale) {
    S_WORD t{};
    t.header.group = pen.group;
    t.header.layer = pen.layer;
    t.header.colour = pen.colour;
    t.header.font = FontIndex(g.param.font);
    std::memcpy(t.text, characters, bytes);
    t.text[bytes - 1] = 0;
    t.height = g.param.char_height / scale;
    t.width = g.param.char_width / scale;
    t.spacing = g.param.spacing / scale;
    return t;
}

LINE Segment(const DPT& a, const DPT& b, const H_FIG& header) {
    LINE l{};
    l.header = header;
    SetStart(&l, a);
    SetEnd(&l, b);
    return l;
}

// The fill of a filled arrowhead: its first line's ends and, as the third
// vertex, the last end of its second and third lines that is neither.
bool ArrowTriangle(const ARROW& arrow, DPT out[3]) {
    if (arrow.line_count < 3) return false;
    out[0] = StartOf(arrow.lines[0]);
    out[1] = EndOf(arrow.lines[0]);
    bool found = false;
    for (int k = 1; k <= 2; ++k) {
        for (const DPT& p : {StartOf(arrow.lines[k]), EndOf(arrow.lines[k])}) {
            if (SamePoint(&p, &out[0]) == 0 && SamePoint(&p, &out[1]) == 0) {
                out[2] = p;
                found = true;
            }
        }
    }
    // False when both lines only join the ends of the first one, for then there is no third
    // vertex. Commit then stores the label without a fill.
    return found;
}

}  // namespace

FlagLabelHooks& FlagLabelDialogHooks() { return g_hooks; }
void ResetFlagLabelHooks() { g_hooks = FlagLabelHooks{}; }

S_WORD TextAlongSegment(const S_WORD& text, const LINE& segment, POINT cursor) {
    S_WORD out = text;
    const int group = segment.header.group;
    CStreetList().GetWordPosition(cursor, &out, &segment);
    DPT c[4] = {out.c1, out.c2, out.c3, out.c4};
    // From here on everything is reckoned in the base coordinates of the segment's group, so the
    // corners are converted before they are compared with its ends.
    for (DPT& p : c) p = ToBase(p.x, p.y, group);
    // Slid along the segment's line to the cursor's foot on it.
    const DPT a = StartOf(segment);
    const DPT b = EndOf(segment);
    const DPT d{b.x - a.x, b.y - a.y};
    const double length2 = d.x * d.x + d.y * d.y;
    const DPT at = ToBase(cursor.x, cursor.y, group);
    // A segment of length 0 has no direction and would divide by zero, so the text is not slid.
    // Otherwise t is the cursor's place along the line: for a segment from (0,0) to (10,0) and a
    // cursor at (8,3), t is 0.8 and the corners move by 8 - 5 = 3 in x. t is not limited to 0..1,
    // so a cursor beyond an end takes the text past it.
    if (length2 > 0) {
        const double t = ((at.x - a.x) * d.x + (at.y - a.y) * d.y) / length2;
        const DPT shift{a.x + t * d.x - (a.x + b.x) / 2, a.y + t * d.y - (a.y + b.y) / 2};
        for (DPT& p : c) p = DPT{p.x + shift.x, p.y + shift.y};
    }
    // Written along the segment's own direction.
    const double length = std::sqrt(length2);
    const double text_length = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
    if (length > 0 && text_length > 0) {
        const double dc = (c[1].x - c[0].x) / text_length - d.x / length;
        const double ds = (c[1].y - c[0].y) / text_length - d.y / length;
        // The two unit directions differ when the text runs against the segment. Renumbering the
        // corners by two turns the writing round while its box stays in place; the tolerance of
        // 0.001 absorbs rounding.
        if (std::fabs(dc) > 0.001 || std::fabs(ds) > 0.001) {
            const DPT r[4] = {c[2], c[3], c[0], c[1]};
            for (int k = 0; k < 4; ++k) c[k] = r[k];
        }
    }
    double angle = std::atan2(c[1].y - c[0].y, c[1].x - c[0].x);
    // An angle of 135 degrees becomes -45, and -135 becomes 45; exactly 90 or -90 is left alone.
    // Mirroring each corner through the middle keeps the box where it is and only swaps opposite
    // corners.
    if (angle < -kPi / 2 || angle > kPi / 2) {
        // Half a turn about its middle, so that it reads left to right.
        const DPT m{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        for (DPT& p : c) p = DPT{2 * m.x - p.x, 2 * m.y - p.y};
        angle += angle < 0 ? kPi : -kPi;
    }
    out.c1 = c[0];
    out.c2 = c[1];
    out.c3 = c[2];
    out.c4 = c[3];
    out.angle = angle;
    return out;
}

CFeedback& CFlagLabelCommand::Feedback() { return g_shown; }
int CFlagLabelCommand::Step() { return g.step; }
const FLAG_PARAM& CFlagLabelCommand::Param() { return g.param; }
int CFlagLabelCommand::LeaderPoints() { return g.leader.Fixed(); }
int CFlagLabelCommand::Texts() { return g.text_count; }

void CFlagLabelCommand::TakeParameters(const FLAG_PARAM& param) {
    FLAG_PARAM p = param;
    // A field filled to its last byte would have no end mark, so each string is closed before it
    // is read.
    p.font[sizeof p.font - 1] = 0;
    p.text1[sizeof p.text1 - 1] = 0;
    p.text2[sizeof p.text2 - 1] = 0;
    const double w = p.char_width;
    const double h = p.char_height;
    // Written as !(w > 0) so that a NaN is refused as well as zero and negative sizes. The first
    // text is required, the second is not. A refusal leaves the step and the earlier parameters
    // unchanged.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h) || p.text1[0] == 0) {
        RefuseBeep();
        return;
    }
    g.param = p;
    g.step = kStepLeader;
    const H_FIG pen = g.pen.attributes;
    const double scale = GroupScale(pen.group);
    g.leader.SetArrow(p.arrow_kind, p.arrow_size / scale, pen);
    g.leader.Clear();
    // An empty second text makes a label with one text: PlaceText then commits at the first
    // placement, and the second entry built below is not stored.
    g.text_count = p.text2[0] == 0 ? 1 : 2;
    g.texts[0] = TextOf(p.text1, sizeof p.text1, pen, scale);
    g.texts[1] = TextOf(p.text2, sizeof p.text2, pen, scale);
}

// ---- Feedback ----

void CFlagLabelCommand::ShowFrame() {
    LINE sides[4];
    TextFrameSides(g.texts[Current()], g.pen.attributes, sides);
    g_shown.Lines(sides, 4);
}

// The frame is the only band of the texts' steps: the leader's is off.
void CFlagLabelCommand::TakeFrameOff() { g_shown.TakeOff(CFeedback::kBand); }

// Converts a copy, so the stored text keeps its base coordinates. With kBackground it paints over
// a text drawn earlier, which works only while that text still has the corners it was drawn with.
void CFlagLabelCommand::DrawText(int k, int how) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    S_WORD shown = g.texts[k];
    CZemInfo().BasToDspWord(&g.texts[k], &shown);
    shown = InColourFor(shown, how);
    draw.Word(&shown);
}

// Lays the current text along the segment between the last two fixed vertices. The old frame comes
// off before the text changes, and with fewer than two vertices there is no segment, so nothing is
// placed.
void CFlagLabelCommand::MoveText() {
    TakeFrameOff();
    const std::vector<DPT>& p = g.leader.Points();
    const int n = g.leader.Fixed();
    if (n < 2) return;
    const LINE last = Segment(p[n - 2], p[n - 1], g.pen.attributes);
    S_WORD& t = g.texts[Current()];
    t = TextAlongSegment(t, last, POINT{x_, y_});
    ShowFrame();
    g.frame_placed = true;
    CZemInfo::f_dsp.repainted = 0;
}

// ---- Steps ----

void CFlagLabelCommand::EndLeader() {
    // Reached from the leader step or, by a right click, from the second text. In the latter case
    // text 1 is already on the screen and has to be wiped before its corners are set to zero
    // below.
    if (g.step == kStepText2) {
        // Text 1 is placed again.
        DrawText(0, kBackground);
        TakeFrameOff();
    }
    g.leader.Finish(g.pen.attributes, g_shown);
    for (S_WORD& t : g.texts) {
        t.header.group = g.pen.attributes.group;
        t.header.layer = g.pen.attributes.layer;
        t.header.colour = g.pen.attributes.colour;
        t.c1 = t.c2 = t.c3 = t.c4 = DPT{};
    }
    g.step = kStepText1;
    g.frame_placed = false;
    CZemInfo::f_dsp.repainted = 1;
}

void CFlagLabelCommand::PlaceText() {
    // A click before any move places the text at the cursor.
    if (!g.frame_placed) MoveText();
    // The frame is an inverted band, so it is removed before the text is painted and not across it
    // afterwards.
    TakeFrameOff();
    DrawText(Current(), kCommitted);
    if (g.step == kStepText1 && g.text_count == 2) {
        g.step = kStepText2;
        g.frame_placed = false;
        CZemInfo::f_dsp.repainted = 1;
        return;
    }
    Commit();
}

// Gathers the figures in local vectors, paints the leader and the fill, and stores the block. The
// block only points into those vectors, so they must neither grow nor go out of scope between the
// setting of the pointers and the end of the undo step.
void CFlagLabelCommand::Commit() {
    const H_FIG pen = g.pen.attributes;
    const ARROW& arrow = g.leader.Arrow();
    const std::vector<DPT>& p = g.leader.Points();
    const int n = g.leader.Fixed();
    // Keeps a count within the arrow's fixed arrays: -1 gives 0, and anything above kArrowFigures
    // gives kArrowFigures.
    const auto slots = [](int32_t count) { return count < 0 ? 0 : (count > kArrowFigures ? kArrowFigures : count); };
    std::vector<LINE> lines;
    // n vertices give n - 1 lines, so 3 vertices give 2. They must come before the arrowhead's
    // lines, because the drawing loop below takes the first n - 1 entries to be the leader.
    for (int k = 0; k + 1 < n; ++k) lines.push_back(Segment(p[k], p[k + 1], pen));
    for (int k = 0; k < slots(arrow.line_count); ++k) lines.push_back(arrow.lines[k]);
    std::vector<PTDT> points(arrow.points, arrow.points + slots(arrow.point_count));
    // Repeats the first point at the end, which closes the ring of the dot.
    if (arrow.kind1 == kFilledDot && !points.empty()) points.push_back(points.front());
    std::vector<CIRL> circles(arrow.circles, arrow.circles + slots(arrow.circle_count));
    std::vector<S_WORD> texts(g.texts, g.texts + g.text_count);

    // A filled arrowhead is a solid fill of its triangle.
    std::vector<LINE> fill_lines;
    std::vector<PTDT> fill_points;
    HATCH fill{};
    DPT triangle[3];
    const bool filled = arrow.kind1 == kFilledArrow && ArrowTriangle(arrow, triangle);
    if (filled) {
        fill.head.pattern = kHatchSolidFill;
        // Three lines are sure to be there, as ArrowTriangle fails with fewer.
        fill_lines.assign(arrow.lines, arrow.lines + 3);
        for (const DPT& v : triangle) {
            PTDT vertex{};
            vertex.header = pen;
            vertex.x = v.x;
            vertex.y = v.y;
            fill_points.push_back(vertex);
        }
        fill.line_count = 3;
        fill.lines = fill_lines.data();
        fill.point_count = 3;
        fill.points = fill_points.data();
    }

    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        CZemInfo zem;
        for (int k = 0; k + 1 < n; ++k) {
            LINE shown = lines[k];
            zem.BasToDspLine(&lines[k], &shown);
            shown = InCommittedColour(shown);
            draw.Line(&shown);
        }
        if (filled) {
            DPT shown[3];
            for (int k = 0; k < 3; ++k) shown[k] = ToWindow(triangle[k], pen.group);
            POLYGON polygon{};
            LINE coloured{};
            coloured.header = fill_points[0].header;
            polygon.header = InCommittedColour(coloured).header;
            polygon.count = 3;
            polygon.points = shown;
            draw.Polygon(&polygon);
        }
    }

    // One unnamed block; every figure keeps its own attributes.
    OBJECT block{};
    block.head.group = block.head.layer = block.head.line_kind = block.head.line_width = -1;
    block.head.colour = -1;
    block.head.x_scale = block.head.y_scale = 1.0;
    block.counts.point_count = static_cast<int32_t>(points.size());
    block.counts.line_count = static_cast<int32_t>(lines.size());
    block.counts.circle_count = static_cast<int32_t>(circles.size());
    block.counts.text_count = static_cast<int32_t>(texts.size());
    block.counts.hatch_count = filled ? 1 : 0;
    block.points = points.empty() ? nullptr : points.data();
    block.lines = lines.empty() ? nullptr : lines.data();
    block.circles = circles.empty() ? nullptr : circles.data();
    block.texts = texts.data();
    block.hatchings = filled ? &fill : nullptr;
    CObjectList blocks;
    blocks.GetCenter(&block);
    LINK link{};
    // Copied after GetCenter has worked on the block, so that the link's head matches the block's
    // final one.
    link.head = block.head;
    FreeObjMemory();
    CWorkList::obj = OBJ_LST{};
    // Block and link go into one undo step, so they are undone together. If the object can't be
    // made, only the beep follows; in both cases the leader is dropped and the command waits for
    // parameters again.
    if (blocks.MakeObject(&link, &block) == 1) {
        CUndoStep step;
        step.Add(CUndoStep::kMakes, kObjObject, &block);
        step.Add(CUndoStep::kMakes, kObjLink, &link);
        step.Commit();
    } else {
        RefuseBeep();
    }
    GetDataFromList();
    g.leader.Clear();
    g.step = kStepParameters;
    CZemInfo::ms.state = 0;
    g.frame_placed = false;
    CZemInfo::f_dsp.repainted = 1;
}

void CFlagLabelCommand::LeftButton() {
    switch (g.step) {
        case kStepParameters: ShowTheDialog(); return;
        case kStepText1:
        case kStepText2: PlaceText(); return;
        default: break;
    }
    // Only the leader step gets here. The pen is handed over with the first vertex and not changed
    // by later clicks.
    if (g.leader.Empty()) g.leader.SetPen(g.pen.attributes);
    g.leader.Click(ToBase(x_, y_, Group()), g_shown);
    CZemInfo::ms.state = 1;
}

// A text needs a segment to lie on, so a leader with a single vertex is cancelled and one with two
// or more is ended. While text 1 is being placed the click drops the whole label; while text 2 is,
// it goes back to placing text 1.
void CFlagLabelCommand::RightButton() {
    switch (g.step) {
        case kStepLeader:
            if (g.leader.Empty()) return;
            if (g.leader.Fixed() < 2) {
                Cancel();
            } else {
                EndLeader();
            }
            return;
        case kStepText1: Cancel(); return;
        case kStepText2: EndLeader(); return;
        default: return;
    }
}

// ---- The contract ----

int CFlagLabelCommand::Start(int id) {
    if (id != kCommand) return 0;
    // On a restart the pen is given back before it is taken again, so that the module's own pen is
    // not taken for the user's.
    if (Running()) SyncPen(-1);
    SyncPen(0);
    ClearBuffer();
    g.step = kStepParameters;
    CZemInfo::ms.state = 0;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::f_dsp.repainted = 1;
    g.param = FLAG_PARAM{};
    g.leader.Clear();
    g.frame_placed = false;
    CNavigate::buf_navi = MSG_NAVI{};
    ShowTheDialog();
    return 1;
}

int CFlagLabelCommand::OnMouse(int message, unsigned, int x, int y) {
    // Stored before the switch, since MoveText and the button handlers read the position from the
    // members.
    x_ = x;
    y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g.step == kStepText1 || g.step == kStepText2) {
                MoveText();
            } else if (g.leader.Empty()) {
                NavigationSigns(x, y, false, false);
            } else if (CZemInfo::ms.state == 1) {
                g.leader.Follow(ToBase(x_, y_, Group()), kSnapStep, g_shown);
            }
            return 1;
        case WM_LBUTTONDOWN:
            // The signs are shown only while the leader has no vertex. They must go before
            // LeftButton runs, because that click can add the first one.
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

int CFlagLabelCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr || !Running()) return 0;
    switch (record->code) {
        case 323: return Release();
        case 901:
        case 902: {
            // FLAG_PARAM has 697 bytes, so the record must give a length of at least 713. A
            // shorter one is refused with a beep but still returns 1, unlike an unknown code.
            if (record->length < 16 + static_cast<int32_t>(sizeof(FLAG_PARAM))) {
                RefuseBeep();
                return 1;
            }
            FLAG_PARAM param{};
            std::memcpy(&param, record->payload, sizeof param);
            TakeParameters(param);
            return 1;
        }
        default: return 0;
    }
}

int CFlagLabelCommand::OnPopup(unsigned) { return 1; }

// During the text steps the leader is finished but not yet stored in the drawing, so it is painted
// from the module's own state. In the other steps nothing is painted and 0 is returned.
int CFlagLabelCommand::Redraw(CDC* dc) {
    if (dc == nullptr || (g.step != kStepText1 && g.step != kStepText2)) return 0;
    g.leader.Draw(dc, kCommitted, false);
    return 1;
}

int CFlagLabelCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = "パラメータを入力し「ＯＫ」ボタンを押して下さい。";
    // Declared outside the switch because `guide` may point to it until the final copy. The
    // caller's buffer must hold 200 bytes.
    char both[200] = {};
    switch (g.step) {
        case kStepLeader:
            guide = "マウスカーソルを移動し、左クリックで線の頂点を指定して下さい。";
            // The same limit of two vertices at which a right click ends the leader instead of
            // cancelling it.
            if (g.leader.Fixed() >= 2) {
                std::snprintf(both, sizeof both, "%s%s", guide, "右クリックで線の作図が終わります。");
                guide = both;
            }
            break;
        case kStepText1: guide = "マウスカーソルを移動し、左クリックでテキスト１を配置して下さい。"; break;
        case kStepText2: guide = "マウスカーソルを移動し、左クリックでテキスト２を配置して下さい。"; break;
        default: break;
    }
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CFlagLabelCommand::Release() {
    // The unfinished label is wiped first, then the pen goes back, and the command ends last,
    // because SyncPen still asks whether it is running.
    Cancel();
    SyncPen(-1);
    EndCommand(false);
    return 1;
}

int CFlagLabelCommand::Cancel() {
    if (g.step == kStepParameters) return 0;
    HideTheDialog();
    // Relies on the order of the steps: from kStepText1 on the leader has been finished. The
    // screen is cleaned before the step, leader and parameters are reset, as the wiping still
    // reads them.
    g.leader.TakeOff(g.step >= kStepText1, g_shown);
    if (g.step == kStepText2) DrawText(0, kBackground);
    if (g.step >= kStepText1) TakeFrameOff();
    g.step = kStepParameters;
    CZemInfo::ms.state = 0;
    g.leader.Clear();
    g.param = FLAG_PARAM{};
    FreeObjMemory();
    CWorkList::obj = OBJ_LST{};
    g.frame_placed = false;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

// Gives the pen back but leaves the step, the leader and the texts as they are, unlike Release.
int CFlagLabelCommand::HideDialog() {
    HideTheDialog();
    SyncPen(-1);
    return 1;
}

int CFlagLabelCommand::SyncPen(int code) { return SyncModulePen(g.pen, code, kPenName, Running(), true); }
