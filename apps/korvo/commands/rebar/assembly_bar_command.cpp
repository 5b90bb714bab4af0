/*
 * Runs the assembly bar command as a step machine whose state sits in file statics. Start resets
 * it and opens the dialog, Decide takes the dialog's parameters, and mouse moves then rebuild the
 * figures in base coordinates and show them as a band. Clicks advance the step or end in Commit,
 * which stores all items as one bar. Shape 0 is stored at the first click, shape 1 is turned and
 * perhaps copied first, shape 2 perhaps copied.
 */
#include "rebar/assembly_bar_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "RebarList/RebarList.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "rebar/rebar_work_bar.h"
#include "shared/command_shared.h"
#include "shared/painted_area.h"
#include "shared/feedback.h"
#include "shared/module_pen.h"
#include "shared/point_mirror.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

constexpr double kPi = korvo_math::kPiExact;
constexpr const char* kAssemblyPen = "組立筋";
constexpr const char* kPlaceGuide = "マウスカーソルを移動し左クリックで任意の位置に配置して下さい。";
constexpr const char* kDragGuide = "マウスカーソルの移動でドラッキングを行い左クリックで配置して下さい。";

struct AssemblyState {
    int step = kAssemblyParameters;
    B_RCBSTR params{};
    // Base coordinates. Entry 0 is the bar as placed and turned; DragCopies rebuilds the others
    // from it on each move.
    std::vector<RCB_ITEM> items;
    // The bar line the bent or slanted bar sits on, marked.
    bool on_line = false;
    LINE line{};
};
AssemblyState g_asm;
AssemblyBarHooks g_asm_hooks;
CFeedback g_asm_feedback;
ModulePen g_asm_pen;

// The header comes back zeroed, so a caller that rebuilds an existing line must put its header
// back. The angle is in radians.
LINE Seg(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    l.length = std::hypot(x2 - x1, y2 - y1);
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

DPT Rotated(const DPT& p, const DPT& about, double a) {
    const double dx = p.x - about.x, dy = p.y - about.y;
    return DPT{about.x + dx * std::cos(a) - dy * std::sin(a), about.y + dx * std::sin(a) + dy * std::cos(a)};
}

// Lines past kBarItemFigures are dropped, and line_count follows what was stored.
RCB_ITEM ItemOf(const std::vector<LINE>& lines, const H_FIG& header) {
    RCB_ITEM item{};
    for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(kBarItemFigures); ++i) {
        item.lines[i] = lines[i];
        item.lines[i].header = header;
        item.line_count = static_cast<uint8_t>(i + 1);
    }
    return item;
}

// Group and layer come from the parameters, so the lines agree with the head, which Commit fills
// from the same two fields.
H_FIG Header() {
    H_FIG h = g_asm_pen.attributes;
    h.group = g_asm.params.group;
    h.layer = g_asm.params.layer;
    return h;
}

void ShowItems() {
    for (const RCB_ITEM& item : g_asm.items) {
        for (int i = 0; i < item.line_count; ++i) g_asm_feedback.Line(command_shared::ToWindow(item.lines[i]));
    }
}

// The displayed line under window point `at`, in base coordinates.
bool LineUnder(POINT at, LINE* base) {
    struct Walk : CDrawData {
        using CDisplayList::NextLine;
        using CDisplayList::TopDisplayList;
    } walk;
    CZemInfo zem;
    walk.TopDisplayList();
    const int32_t count = CDisplayList::data.count[1];
    int j = 0;
    for (int32_t i = 0; i < count; ++i) {
        // i counts over the whole list, j within the loaded block of 100. The 101st line finds j
        // at 100, and NextLine then gives the index to go on from. The first hit wins; without
        // one, base stays untouched.
        if (j == 100) j = walk.NextLine();
        const LINE shown = CDisplayList::data.line[j++];
        DPT end{};
        if (zem.IsLine(at, &shown, &end) == 0) continue;
        *base = command_shared::ToBase(shown);
        return true;
    }
    return false;
}

// Distance to the endless line through l, not to the segment: for a line from (0,0) to (10,0) and
// p = (50,3), 30 / 10 = 3. A line of no length falls back to the distance to its start point.
double FromCarrying(const DPT& p, const LINE& l) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double len = std::hypot(dx, dy);
    if (!(len > 0)) return std::hypot(p.x - l.x1, p.y - l.y1);
    return std::fabs((p.x - l.x1) * dy - (p.y - l.y1) * dx) / len;
}

}  // namespace

AssemblyBarHooks& AssemblyBarCommandHooks() { return g_asm_hooks; }
void ResetAssemblyBarHooks() { g_asm_hooks = AssemblyBarHooks{}; }
CFeedback& CAssemblyBarCommand::Feedback() { return g_asm_feedback; }
int CAssemblyBarCommand::Step() { return g_asm.step; }
const std::vector<RCB_ITEM>& CAssemblyBarCommand::Items() { return g_asm.items; }

std::vector<LINE> CAssemblyBarCommand::Shape(const B_RCBSTR& p, const DPT& at) {
    const double A = p.a, B = p.b, C = p.c, x = at.x, y = at.y;
    switch (p.shape) {
        // C is the gap in the top side. With A = 500, B = 100 and C = 50 around (0,0), the left
        // lip runs from (-250,50) to (-25,50) and the right one from (250,50) to (25,50).
        case 0:
            return {Seg(x - A / 2, y + B / 2, x - C / 2, y + B / 2), Seg(x - A / 2, y + B / 2, x - A / 2, y - B / 2),
                    Seg(x - A / 2, y - B / 2, x + A / 2, y - B / 2), Seg(x + A / 2, y - B / 2, x + A / 2, y + B / 2),
                    Seg(x + A / 2, y + B / 2, x + C / 2, y + B / 2)};
        // Each leg runs B sideways and B down, hence 45 degrees. The order leg, straight part, leg
        // matters, as Turn picks them by index. The leg midpoints lie level with P, so Turn's
        // mirror axis passes through P.
        case 1:
            return {Seg(x - A / 2, y + B / 2, x - A / 2 - B, y - B / 2), Seg(x - A / 2, y + B / 2, x + A / 2, y + B / 2),
                    Seg(x + A / 2, y + B / 2, x + A / 2 + B, y - B / 2)};
        default: {
            // Half of A projected on each axis: A = 500 gives about 176.8, so the line keeps
            // length A with P in its middle.
            const double k = A / 2 * std::cos(kPi / 4);
            return {Seg(x + k, y + k, x - k, y - k)};
        }
    }
}

int CAssemblyBarCommand::Start(int id) {
    if (id != kId) return 0;
    SyncPen(0);
    g_asm_feedback.TakeOff();
    CZemInfo::ms.state = 0;
    ClearBuffer();
    const B_RCBSTR kept = g_asm.params;
    g_asm = AssemblyState{};
    g_asm.params = kept;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    if (g_asm_hooks.setup_dialog) g_asm_hooks.setup_dialog();
    if (g_asm_hooks.show_dialog) g_asm_hooks.show_dialog(1);
    return 1;
}

int CAssemblyBarCommand::OnMouse(int message, unsigned, int x, int y) {
    x_ = x;
    y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_asm.step != kAssemblyParameters) DragShape();
            return 1;
        case WM_LBUTTONDOWN: return OnLeftButton();
        case WM_RBUTTONDOWN: return Cancel();
        default: return 0;
    }
}

int CAssemblyBarCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    if (record->code == kRelease) Release();
    if (record->code == kDecide) Decide(*record);
    return 1;
}

// The payload must hold a full B_RCBSTR, since all of it is copied. The dialog leaves group and
// layer at zero, so they are set from the pen after the copy; set before, they would be
// overwritten.
int CAssemblyBarCommand::Decide(const DDE_BUF& record) {
    g_asm_feedback.TakeOff();
    std::memcpy(&g_asm.params, record.payload, sizeof g_asm.params);
    g_asm.params.group = g_asm_pen.attributes.group;
    g_asm.params.layer = g_asm_pen.attributes.layer;
    g_asm.items.assign(1, RCB_ITEM{});
    g_asm.on_line = false;
    g_asm.step = kAssemblyPlace;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

void CAssemblyBarCommand::BuildAt(bool snapped) {
    const int group = g_asm.params.group;
    DPT w{static_cast<double>(x_), static_cast<double>(y_)};
    DPT found = w;
    // A move uses the plain cursor position, a click the snapped point when there is one. The line
    // search below still tests the raw cursor pixel.
    if (snapped && Snap(POINT{x_, y_}, &found) != -1) w = found;
    DPT p = command_shared::ToBase(w.x, w.y, group);
    double turn = 0;
    g_asm.on_line = false;
    if (g_asm.params.shape != 0) {
        LINE under{};
        if (LineUnder(POINT{x_, y_}, &under)) {
            LINE perpendicular{};
            // The perpendicular's far end becomes the bar's centre, which puts the bar on the
            // line. Only the bent bar also takes the line's direction; the slanted bar keeps its
            // 45 degrees.
            GetVerticalLine(&p, &under, &perpendicular);
            p = DPT{perpendicular.x2, perpendicular.y2};
            if (g_asm.params.shape == 1) turn = std::atan2(under.y2 - under.y1, under.x2 - under.x1);
            // Only a bar's own line is kept as the one the bar sits on.
            g_asm.on_line = under.header.flag == CRebarList::kKindCode;
            g_asm.line = under;
        }
    }
    std::vector<LINE> lines = Shape(g_asm.params, p);
    if (turn != 0) {
        for (LINE& l : lines) {
            const DPT a = Rotated(DPT{l.x1, l.y1}, p, turn), b = Rotated(DPT{l.x2, l.y2}, p, turn);
            l = Seg(a.x, a.y, b.x, b.y);
        }
    }
    for (LINE& l : lines) l.header.group = static_cast<int16_t>(group);
    g_asm.items.assign(1, ItemOf(lines, Header()));
}

// The bent bar's legs turned away from the cursor: mirrored about the line
// through their midpoints when the cursor is nearer the straight part's
// mirror image.
void CAssemblyBarCommand::Turn() {
    RCB_ITEM& item = g_asm.items[0];
    const LINE leg1 = item.lines[0], leg2 = item.lines[2], straight = item.lines[1];
    const LINE axis = Seg((leg1.x1 + leg1.x2) / 2, (leg1.y1 + leg1.y2) / 2, (leg2.x1 + leg2.x2) / 2,
                          (leg2.y1 + leg2.y2) / 2);
    const DPT a = MirrorPointAboutLine(axis, DPT{straight.x1, straight.y1});
    const DPT b = MirrorPointAboutLine(axis, DPT{straight.x2, straight.y2});
    const LINE mirrored = Seg(a.x, a.y, b.x, b.y);
    const DPT c = command_shared::ToBase(x_, y_, g_asm.params.group);
    // The item is changed in place, so a later move can flip it back. With the straight part at y
    // = 50 and its image at y = -50, a cursor at y = -80 is 130 and 30 away, so the bar flips; a
    // tie leaves it alone.
    if (FromCarrying(c, mirrored) >= FromCarrying(c, straight)) return;
    for (int i = 0; i < item.line_count; ++i) {
        LINE& l = item.lines[i];
        const DPT p = MirrorPointAboutLine(axis, DPT{l.x1, l.y1});
        const DPT q = MirrorPointAboutLine(axis, DPT{l.x2, l.y2});
        const H_FIG h = l.header;
        l = Seg(p.x, p.y, q.x, q.y);
        l.header = h;
    }
}

// Rebuilds the whole grid from item 0, counting the whole pitches that fit between the middle of
// its first line and the cursor.
void CAssemblyBarCommand::DragCopies() {
    B_RCBSTR& p = g_asm.params;
    const RCB_ITEM first = g_asm.items[0];
    const DPT e{(first.lines[0].x1 + first.lines[0].x2) / 2, (first.lines[0].y1 + first.lines[0].y2) / 2};
    const DPT m = command_shared::ToBase(x_, y_, p.group);
    const double px = m.x > e.x ? std::fabs(p.pitch_x) : -std::fabs(p.pitch_x);
    const double py = m.y > e.y ? std::fabs(p.pitch_y) : -std::fabs(p.pitch_y);
    // The signed pitches go back into the parameters because Commit copies those into the bar's
    // head. The fabs above drops the old sign, so the drag can change direction at any time.
    p.pitch_x = px;
    p.pitch_y = py;
    // A pitch of 0 gives one row (column); a grid never passes the record's
    // room, whole rows kept.
    long nx = px != 0 ? static_cast<long>(std::floor(std::fabs(m.x - e.x) / std::fabs(px))) : 0;
    long ny = py != 0 ? static_cast<long>(std::floor(std::fabs(m.y - e.y) / std::fabs(py))) : 0;
    // Columns are cut first and rows get the room left. At a pitch of 200 with the cursor 650
    // away, nx = 3 gives 4 columns, so ny is at most 200 / 4 - 1 = 49, or 50 rows.
    nx = std::min<long>(nx, kMostItems - 1);
    ny = std::min<long>(ny, kMostItems / (nx + 1) - 1);
    std::vector<RCB_ITEM> grid;
    for (long i = 0; i <= ny; ++i) {
        for (long j = 0; j <= nx; ++j) {
            RCB_ITEM copy = first;
            for (int k = 0; k < copy.line_count; ++k) {
                LINE& l = copy.lines[k];
                // A plain shift keeps length, angle and header right. At i = j = 0 it is zero, so
                // the original stays item 0 for the next move.
                l.x1 += j * px, l.x2 += j * px;
                l.y1 += i * py, l.y2 += i * py;
            }
            grid.push_back(copy);
        }
    }
    g_asm.items = std::move(grid);
}

// Step 3 means turning for the bent bar but copying for the slanted one, so the builder is chosen
// by shape and step together.
int CAssemblyBarCommand::DragShape() {
    CZemInfo::ms.state = 1;
    g_asm_feedback.TakeOff(CFeedback::kBand);
    const int shape = g_asm.params.shape;
    const int step = g_asm.step;
    if (step == kAssemblyPlace) {
        BuildAt(false);
    } else if (shape == 1 && step == kAssemblyTurnOrCopies) {
        Turn();
    } else {
        DragCopies();
    }
    ShowItems();
    return 1;
}

int CAssemblyBarCommand::OnLeftButton() {
    const int shape = g_asm.params.shape;
    switch (g_asm.step) {
        case kAssemblyParameters:
            if (g_asm_hooks.show_dialog) g_asm_hooks.show_dialog(1);
            return 1;
        case kAssemblyPlace:
            if (shape == 0) return Commit();
            g_asm_feedback.TakeOff(CFeedback::kBand);
            BuildAt(true);
            // The later steps no longer call BuildAt, so the bar's place is fixed by this click.
            if (shape == 1 || g_asm.params.copy == 1) {
                g_asm.step = kAssemblyTurnOrCopies;
                CZemInfo::f_dsp.repainted = 1;
                ShowItems();
                return 1;
            }
            return Commit();
        case kAssemblyTurnOrCopies:
            if (shape == 1 && g_asm.params.copy == 1) {
                g_asm.step = kAssemblyCopies;
                CZemInfo::f_dsp.repainted = 1;
                return 1;
            }
            return Commit();
        case kAssemblyCopies: return Commit();
        default: return 0;
    }
}

int CAssemblyBarCommand::Commit() {
    if (g_asm.items.empty()) return 0;
    g_asm_feedback.TakeOff();
    RCBONE_HEAD head{};
    std::memcpy(&head.layout, &g_asm.params, sizeof g_asm.params);
    head.group = g_asm.params.group;
    head.layer = g_asm.params.layer;
    // The pixels the bars paint, with room for their width and marks.
    RECT area{};
    for (const RCB_ITEM& item : g_asm.items) {
        for (int k = 0; k < item.point_count && k < kBarItemFigures; ++k) {
            const PTDT p = item.points[k];
            PTDT shown = p;
            CZemInfo().BasToDspPoint(&p, &shown);
            painted_area::Join(&area, painted_area::Of(shown));
        }
        for (int k = 0; k < item.line_count && k < kBarItemFigures; ++k) {
            const LINE l = item.lines[k];
            painted_area::Join(&area, painted_area::Of(command_shared::ToWindow(l)));
        }
        for (int k = 0; k < item.circle_count && k < kBarItemFigures; ++k) {
            const CIRL c = item.circles[k];
            painted_area::Join(&area, painted_area::Of(command_shared::ToWindow(c)));
        }
    }
    // A refusal leaves items and step as they are, so another click can try again.
    if (!StoreBar(head, {}, {}, g_asm.items)) {
        command_shared::RefuseBeep();
        return 0;
    }
    // The store drew the bar over the screen, over figures a paint draws
    // after the bars: shown as a paint of the drawing shows it, of the bars'
    // own pixels.
    painted_area::Repaint(painted_area::Widened(area, painted_area::kMarkReach));
    // Moves now do nothing and the next click asks for the dialog again; the parameters stay set.
    g_asm.items.clear();
    g_asm.step = kAssemblyParameters;
    CZemInfo::ms.state = 0;
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    return 1;
}

// The buffer needs room for 200 bytes. A step without a guide leaves it untouched and still
// returns 1.
int CAssemblyBarCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const int shape = g_asm.params.shape;
    const char* guide = nullptr;
    switch (g_asm.step) {
        case kAssemblyParameters: guide = "パラメータを入力し「ＯＫ」ボタンを押してください。"; break;
        case kAssemblyPlace: guide = kPlaceGuide; break;
        case kAssemblyTurnOrCopies:
            guide = shape == 1 ? "マウスカーソルの移動で方向を決め左クリックで位置決めして下さい。" : kDragGuide;
            break;
        case kAssemblyCopies: guide = kDragGuide; break;
        default: break;
    }
    if (guide != nullptr) std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CAssemblyBarCommand::Cancel() {
    g_asm_feedback.TakeOff();
    g_asm.items.clear();
    g_asm.step = kAssemblyParameters;
    CZemInfo::ms.state = 0;
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    return 1;
}

int CAssemblyBarCommand::Release() {
    Cancel();
    SyncPen(-1);
    command_shared::EndCommand(false);
    return 1;
}

// Unlike Release, this keeps the step and the figures.
int CAssemblyBarCommand::HideDialog() {
    if (g_asm_hooks.show_dialog) g_asm_hooks.show_dialog(0);
    SyncPen(-1);
    return 1;
}

// Types 2 and 3 carry the pen's group or layer into the parameters; otherwise Header and Commit
// would go on using the values Decide took.
int CAssemblyBarCommand::SyncPen(int type) {
    SyncModulePen(g_asm_pen, type, kAssemblyPen, CWorkList::data.mode == kId);
    if (type == 2) g_asm.params.group = g_asm_pen.attributes.group;
    if (type == 3) g_asm.params.layer = g_asm_pen.attributes.layer;
    return 1;
}
