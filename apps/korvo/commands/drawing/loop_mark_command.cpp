#include "drawing/loop_mark_command.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "draw/draw.h"
#include "framelines/framelines.h"
#include "geomkit/geometry.h"
#include "objset/objset.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"

// The loop draws in four ways of its own (DrawHow below), so only these.
using command_shared::DrawingWindow;
using command_shared::ToBase;

namespace {

constexpr double kSameCoordinate = 0.001;
constexpr double kBulge = 0.2;  // sagitta per chord
constexpr int kPointKind = 0;
constexpr int kLineKind = 1;
constexpr int kCircleKind = 2;

// What the module remembers from one event to the next.
struct LoopState {
    int command = 0;
    int step = CLoopMarkCommand::kStepParameters;
    LOOPMARK_PARAM param{};
};
LoopState g_state;
// The edge that follows the cursor (a band) and the edges fixed between the
// vertices (kept: a repaint draws them again, and they come off inverted
// once more, so that the figures under them stay whole).
CFeedback g_shown;

LoopMarkHooks g_hooks;

int32_t Count(int kind) { return CWorkList::data.pos.count[kind]; }
void SetCount(int kind, int32_t n) { CWorkList::data.pos.count[kind] = n; }
DPT At(const PTDT& p) { return DPT{p.x, p.y}; }

// The colour a placed figure is shown in: the background's in the
// contrast colour.
COLORREF ShownColour(int32_t colour) {
    if (static_cast<COLORREF>(colour) == CDraw::BkColor) return CDraw::AgColor;
    return static_cast<COLORREF>(colour);
}

// The mean of the pen group's x and y scales; 1 where the group has none
// that divides.
double MeanScale() {
    const GROUP_REC* r = command_shared::GroupRecord(CPenSpec::hfig.group);
    if (r == nullptr) return 1;
    const double mean = (r->scale_x + r->scale_y) / 2;
    return mean > 0 && std::isfinite(mean) ? mean : 1;
}

void ZeroLoop() {
    CWorkList::data.pos = POS{};
    std::memset(CWorkList::data.ptdt, 0, sizeof CWorkList::data.ptdt);
    std::memset(CWorkList::data.line, 0, sizeof CWorkList::data.line);
    std::memset(CWorkList::data.cirl, 0, sizeof CWorkList::data.cirl);
}

}  // namespace

LoopMarkHooks& LoopMarkDialogHooks() { return g_hooks; }
void ResetLoopMarkHooks() { g_hooks = LoopMarkHooks{}; }

DPT CloudBulgePoint(const DPT& p, const DPT& q, bool outer) {
    const DPT m{(p.x + q.x) / 2, (p.y + q.y) / 2};
    const double h = kBulge * std::hypot(q.x - p.x, q.y - p.y);
    const double side = outer ? 1 : -1;
    if (std::fabs(p.y - q.y) <= kSameCoordinate) return DPT{m.x, m.y + side * h};
    if (std::fabs(p.x - q.x) <= kSameCoordinate) return DPT{m.x + side * h, m.y};
    // The perpendicular's unit vector, turned to point towards larger x.
    const double c = std::hypot(q.x - p.x, q.y - p.y);
    double ux = -(q.y - p.y) / c;
    double uy = (q.x - p.x) / c;
    if (ux < 0) ux = -ux, uy = -uy;
    return DPT{m.x + side * h * ux, m.y + side * h * uy};
}

int CLoopMarkCommand::Step() { return g_state.step; }
const LOOPMARK_PARAM& CLoopMarkCommand::Parameters() { return g_state.param; }
int CLoopMarkCommand::Vertices() { return Count(kPointKind); }
CFeedback& CLoopMarkCommand::Feedback() { return g_shown; }

// ---- Records ----

PTDT CLoopMarkCommand::Vertex(const DPT& at, uint8_t shape) const {
    PTDT p{};
    p.header.group = CPenSpec::hfig.group;
    p.header.layer = CPenSpec::hfig.layer;
    p.header.colour = CPenSpec::hfig.colour;
    p.header.line_kind = shape;
    p.x = at.x;
    p.y = at.y;
    p.size = g_state.param.size;
    return p;
}

LINE CLoopMarkCommand::Edge(const PTDT& from, const PTDT& to) const {
    LINE l{};
    l.header.group = CPenSpec::hfig.group;
    l.header.layer = CPenSpec::hfig.layer;
    l.header.colour = CPenSpec::hfig.colour;
    l.header.line_width = CPenSpec::hfig.line_width;
    l.x1 = from.x;
    l.y1 = from.y;
    l.x2 = to.x;
    l.y2 = to.y;
    return l;
}

// ---- Steps ----

void CLoopMarkCommand::FirstVertex() {
    DPT p{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT snapped = p;
    if (Snap(POINT{cursor_x_, cursor_y_}, &snapped) != -1) p = snapped;
    const DPT b = ToBase(p.x, p.y, CPenSpec::hfig.group);
    CWorkList::data.ptdt[0] = Vertex(b, 0);
    CWorkList::data.ptdt[1] = Vertex(b, g_state.param.shape);
    SetCount(kPointKind, 1);
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SavePoint();
}

void CLoopMarkCommand::DrawLoop() {
    const int n = Count(kPointKind);
    if (n < 1 || n >= kMaxVertices) return;
    CZemInfo zem;
    const auto shown_edge = [&](const PTDT& from, const PTDT& to) {
        const LINE base = Edge(from, to);
        LINE shown = base;
        zem.BasToDspLine(&base, &shown);
        return shown;
    };
    PTDT* slot = CWorkList::data.ptdt;
    g_shown.TakeOff(CFeedback::kBand);
    slot[n] = Vertex(ToBase(cursor_x_, cursor_y_, CPenSpec::hfig.group), g_state.param.shape);
    int count = n;
    if (std::hypot(slot[n].x - slot[n - 1].x, slot[n].y - slot[n - 1].y) >= g_state.param.pitch) {
        // The edge stays, inverted like the one that followed the cursor.
        g_shown.Line(shown_edge(slot[n - 1], slot[n]), CFeedback::kKept);
        count = n + 1;
        SetCount(kPointKind, count);
        if (count == kMaxVertices) {
            CloseLoop();
            return;
        }
        slot[count] = slot[n];
    }
    g_shown.Line(shown_edge(slot[count - 1], slot[count]));
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SavePoint();
}

// The vertices with the floating edge taken off, the loop closed and its
// figures placed as one block. Fewer than 3 vertices: nothing.
int CLoopMarkCommand::CloseLoop() {
    const int n = Count(kPointKind);
    if (n < 3) return 0;
    g_shown.TakeOff();
    PTDT* slot = CWorkList::data.ptdt;
    slot[n] = Vertex(At(slot[0]), g_state.param.shape);
    // Every vertex holds one point of the shape; the closing point, which
    // lies on the first vertex, adds none.
    slot[0].header.line_kind = g_state.param.shape;
    SetCount(kPointKind, n + 1);
    Place(n);
    return 1;
}

void CLoopMarkCommand::Place(int n) {
    PTDT* slot = CWorkList::data.ptdt;
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> arcs;
    if (g_state.command == kCloud) {
        std::vector<DPT> outline;
        for (int i = 0; i <= n; ++i) outline.push_back(At(slot[i]));
        POLY loop{};
        loop.count = n + 1;
        loop.points = outline.data();
        CFrameLine frame;
        for (int i = 0; i < n; ++i) {
            const DPT p = At(slot[i]);
            const DPT q = At(slot[i + 1]);
            DPT through[3] = {p, CloudBulgePoint(p, q, true), q};
            CIRL arc{};
            // Two vertices on one spot give no arc.
            if (MakeCircle(through, &arc) == 0) continue;
            DPT centre{arc.x, arc.y};
            if (frame.InsideRegion(&centre, &loop) == 0) {
                through[1] = CloudBulgePoint(p, q, false);
                if (MakeCircle(through, &arc) == 0) continue;
            }
            arc.header = Edge(slot[i], slot[i + 1]).header;
            arcs.push_back(arc);
        }
    } else {
        for (int i = 0; i < n; ++i) lines.push_back(Edge(slot[i], slot[i + 1]));
        if (g_state.command == kPolylinePoints) points.assign(slot, slot + n);
    }

    // Shown in their own colours.
    {
        CZemInfo zem;
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        for (const LINE& l : lines) {
            LINE shown = l;
            zem.BasToDspLine(&l, &shown);
            shown.header.colour = static_cast<int32_t>(ShownColour(shown.header.colour));
            draw.Line(&shown);
        }
        for (const PTDT& p : points) {
            PTDT shown = p;
            zem.BasToDspPoint(&p, &shown);
            shown.header.colour = static_cast<int32_t>(ShownColour(shown.header.colour));
            draw.Point(&shown);
        }
        for (const CIRL& c : arcs) {
            CIRL shown = c;
            zem.BasToDspCircle(&c, &shown);
            shown.header.colour = static_cast<int32_t>(ShownColour(shown.header.colour));
            draw.Circle(&shown);
        }
    }

    // One unnamed block; every figure keeps its own attributes.
    OBJECT block{};
    block.head.group = block.head.layer = block.head.line_kind = block.head.line_width = -1;
    block.head.colour = -1;
    block.head.x_scale = block.head.y_scale = 1.0;
    block.counts.point_count = static_cast<int32_t>(points.size());
    block.counts.line_count = static_cast<int32_t>(lines.size());
    block.counts.circle_count = static_cast<int32_t>(arcs.size());
    block.points = points.empty() ? nullptr : points.data();
    block.lines = lines.empty() ? nullptr : lines.data();
    block.circles = arcs.empty() ? nullptr : arcs.data();
    CObjectList blocks;
    blocks.GetCenter(&block);
    LINK link{};
    link.head = block.head;
    FreeObjMemory();
    CWorkList::obj = OBJ_LST{};
    if (blocks.MakeObject(&link, &block) == 1) {
        CWorkList::data.pos = POS{};
        CUndoStep step;
        step.Add(CUndoStep::kMakes, kObjObject, &block);
        step.Add(CUndoStep::kMakes, kObjLink, &link);
        step.Commit();
        CWorkList::obj = OBJ_LST{};
    } else {
        MessageBeep(static_cast<UINT>(-1));
    }
    GetDataFromList();
    ResetLoop();
}

void CLoopMarkCommand::ResetLoop() {
    g_state.step = kStepParameters;
    FreeObjMemory();
    CWorkList::obj = OBJ_LST{};
    ZeroLoop();
}

// ---- The contract ----

int CLoopMarkCommand::Start(int id) {
    if (id != kCloud && id != kPolyline && id != kPolylinePoints) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_state = LoopState{};
    g_state.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    if (g_hooks.prepare) g_hooks.prepare(id);
    return 1;
}

int CLoopMarkCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) {
        return 0;
    }
    // Only what the snap offers beside its switched kinds applies while
    // the loop is drawn.
    const B_SNAP saved = CZemInfo::b_snap;
    CZemInfo::b_snap = B_SNAP{0, 0, 0, 0, 0};
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_state.step == kStepVertex && Count(kPointKind) >= 1) DrawLoop();
            break;
        case WM_LBUTTONDOWN:
            if (g_state.step == kStepParameters) {
                if (g_hooks.prepare) g_hooks.prepare(g_state.command);
            } else if (Count(kPointKind) == 0) {
                FirstVertex();
            }
            break;
        default:
            if (!g_hooks.popup || g_hooks.popup(cursor_x_, cursor_y_) == 0) Cancel();
            break;
    }
    CZemInfo::b_snap = saved;
    return 1;
}

int CLoopMarkCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    event_ = *record;
    switch (event_.code) {
        case kRelease: return Release();
        case kTakeParameters:
        case kTakeParametersToo: {
            if (event_.length < 16 + static_cast<int>(sizeof(LOOPMARK_PARAM))) return 0;
            LOOPMARK_PARAM taken{};
            std::memcpy(&taken, event_.payload, sizeof taken);
            // Values that are no numbers, or a pitch or size the dialog would
            // refuse, would end up in the drawing.
            if (!std::isfinite(taken.pitch) || !(taken.pitch > 0)) return 0;
            if (g_state.command == kPolylinePoints &&
                (!std::isfinite(taken.size) || !(taken.size > 0) || taken.shape < 1 || taken.shape > 7)) {
                return 0;
            }
            const double scale = MeanScale();
            taken.pitch /= scale;
            taken.size /= scale;
            g_state.param = taken;
            g_state.step = kStepVertex;
            return 1;
        }
        default: return 0;
    }
}

// The fixed edges come back from the set; the floating one with the next
// move.
int CLoopMarkCommand::Redraw(CDC*) { return 1; }

int CLoopMarkCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = "パラメータを入力し「ＯＫ」ボタンを押してください。";
    if (g_state.step == kStepVertex) {
        guide = Count(kPointKind) == 0
                    ? "左クリックで始点を指定して下さい。"
                    : "マウスカーソルの移動で閉ループを描いてください、右ボタンメニューの「ループを閉じる」を選んで下さい。";
    }
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CLoopMarkCommand::Release() {
    Cancel();
    command_shared::EndCommand(false);
    return 1;
}

int CLoopMarkCommand::Cancel() {
    g_shown.TakeOff();
    ResetLoop();
    return 1;
}

int CLoopMarkCommand::OnPopup(unsigned id) {
    switch (id) {
        case kReset: return Cancel();
        case kClose: CloseLoop(); return 1;
        default: return command_shared::CommonPopupItem(id, kPen, false, g_hooks.start_command);
    }
}

int CLoopMarkCommand::HideDialog() {
    if (g_hooks.hide) g_hooks.hide();
    return 1;
}
