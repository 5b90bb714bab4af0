// The angle dimension: two lines picked, the arc about their vertex
// following the mouse, the texts placed, the element committed as one undo
// step.
#include "dimension/angle_dim_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "dimension/angle_dim_command_register.h"
#include "dimension/dim_module_shared.h"
#include "dimension/dimension_dlg.h"
#include "dimension/dimension_groups.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "measureset/measureset.h"
#include "navigate/navigate.h"
#include "platform/window.h"
#include "mode_dispatcher.h"
#include "shared/command_popup.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

// The module's steps.
enum AngleStep : int {
    kFirstLine = 1,     // the first line
    kSecondLine = 2,    // the second line
    kPlacingArc = 3,    // the arc's radius follows the cursor
    kPlacingTexts = 6,  // the arc and heads fixed, the texts follow the cursor
};

struct AngleState {
    int step = kFirstLine;
    bool decided = false;
    angle_dim_build::Taken taken;  // params in the units of the dimension group
    int picked_group = 0;          // the picked lines' own group
    int dim_group = 0;
    int lines = 0;
    LINE base[2]{};    // the picked lines, base coordinates of the dimension group
    LINE shown[2]{};   // ... as they were shown when picked
    DPT feet[2]{};
    LINE hover{};      // the line under the cursor, shown form
    bool hover_marked = false;
    CIRL arc{};        // base coordinates of the dimension group
    bool text_flag = false;
    MEASURE record{};
};
AngleState g;
DimModuleHooks g_hooks;
// Each step shows one kind of band: the hover, the arc or the text boxes.
CFeedback g_shown;

H_FIG Pen() {
    H_FIG pen = CDimensionCommand::DimPen();
    pen.group = static_cast<int16_t>(g.dim_group);
    pen.line_kind = 0;
    return pen;
}

void ShowArc(const CIRL& arc) {
    if (!(arc.radius > 0)) return;
    g_shown.Circle(InColourFor(ToWindow(arc), kInvert));
}

void ShowOutline(const S_WORD* outline, int count) {
    for (int t = 0; t < count; ++t) {
        LINE edges[4];
        dim_module::OutlineEdges(outline[t], outline[t].header.colour, edges);
        g_shown.Lines(edges, 4);
    }
}

void ClearHover() {
    if (g.hover_marked) g_shown.TakeOff(CFeedback::kBand);
    g.hover_marked = false;
    g.hover = LINE{};
}

// A picked line shown selected until the arc is placed; drawn from its base
// coordinates, so a zoom's repaint shows it where it now lies.
void ShowPicked(const LINE& base) {
    g_shown.Figure(
        [base](CDraw& draw) {
            LINE shown = ToWindow(base);
            draw.SelectedLine(1, &shown);
        },
        [base](CDraw& draw) {
            LINE shown = ToWindow(base);
            draw.SelectedLine(2, &shown);
        });
}

// A window point in base coordinates of `group`; false when the group
// cannot take it (a scale of 0, no such group).
bool InGroup(const DPT& shown, int group, DPT* out) {
    CZemInfo zem;
    PTDT from{};
    from.header.group = static_cast<int16_t>(group);
    from.x = shown.x;
    from.y = shown.y;
    PTDT to = from;
    if (zem.DspToBasPoint(&from, &to) != 1 || !std::isfinite(to.x) || !std::isfinite(to.y)) return false;
    *out = DPT{to.x, to.y};
    return true;
}

// The arc as the picked lines' own group measures it: the arc's ends and
// centre on the screen taken back into that group. The arc as held when
// that group cannot take them.
CIRL MeasuredArc() {
    if (g.picked_group == g.dim_group) return g.arc;
    DPT s{}, e{};
    GetCircleSpt(&g.arc, &s);
    GetCircleEpt(&g.arc, &e);
    const DPT c{g.arc.x, g.arc.y};
    DPT sc{}, ec{}, cc{};
    if (!InGroup(ToWindow(s, g.dim_group), g.picked_group, &sc) ||
        !InGroup(ToWindow(e, g.dim_group), g.picked_group, &ec) ||
        !InGroup(ToWindow(c, g.dim_group), g.picked_group, &cc)) {
        return g.arc;
    }
    CIRL arc = g.arc;
    arc.x = cc.x;
    arc.y = cc.y;
    arc.radius = std::hypot(sc.x - cc.x, sc.y - cc.y);
    arc.start = std::atan2(sc.y - cc.y, sc.x - cc.x);
    arc.end = std::atan2(ec.y - cc.y, ec.x - cc.x);
    if (!(arc.radius > 0) || !std::isfinite(arc.radius) || !std::isfinite(arc.start) || !std::isfinite(arc.end)) {
        return g.arc;
    }
    return arc;
}

void ResetPicks() {
    g.step = kFirstLine;
    g.lines = 0;
    g.base[0] = g.base[1] = LINE{};
    g.shown[0] = g.shown[1] = LINE{};
    g.arc = CIRL{};
    g.text_flag = false;
    g.hover = LINE{};
    g.hover_marked = false;
    std::memset(&g.record, 0, sizeof g.record);
    CZemInfo::ms.state = 0;
}

}  // namespace

DimModuleHooks& AngleDimHooks() { return g_hooks; }
void ResetAngleDimHooks() { g_hooks = DimModuleHooks{}; }

int CAngleDimCommand::Step() { return g.step; }
bool CAngleDimCommand::Decided() { return g.decided; }
int CAngleDimCommand::LinesPicked() { return g.lines; }
const CIRL& CAngleDimCommand::Arc() { return g.arc; }
int CAngleDimCommand::DimensionGroup() { return g.dim_group; }
int32_t CAngleDimCommand::HoverLine() { return g.hover_marked ? static_cast<int32_t>(g.hover.header.id) : 0; }
CFeedback& CAngleDimCommand::Feedback() { return g_shown; }

// ---- The contract ----

int CAngleDimCommand::Start(int id) {
    if (id != kAngle) return 0;
    CDimensionCommand::SyncPen(0);
    ClearBuffer();
    g = AngleState{};
    g.dim_group = CDimensionCommand::DimPen().group;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    CWorkList::data.mode = static_cast<int16_t>(kAngle);
    CNavigate::buf_navi = MSG_NAVI{};
    if (g_hooks.open_dialog) g_hooks.open_dialog(kAngle);
    return 1;
}

int CAngleDimCommand::OnMouse(int message, unsigned flags, int x, int y) {
    flags_ = flags;
    x_ = x;
    y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            OnMove();
            if (!g.decided) {
                NavigationSigns(x, y, false, CZemInfo::ms.state == 1);
                CZemInfo::f_dsp.repainted = 0;  // the signs are on the screen
            }
            return 1;
        case WM_LBUTTONDOWN: OnLeftButton(); return 1;
        case WM_RBUTTONDOWN: ShowPopup(); return 1;
        default: return 0;
    }
}

int CAngleDimCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kEnd: Release(); return 1;
        case kDecide: TakeParameters(*record); return 1;
        default: return 0;
    }
}

int CAngleDimCommand::TakeParameters(const DDE_BUF& record) {
    angle_dim_build::Taken taken;
    if (!angle_dim_build::TakeRecord(record, kAngle, &taken)) return 0;
    const GROUP_REC* group = GroupRecord(g.dim_group);
    // The sizes follow the group the next pick chooses; until then the
    // pen's group, or paper millimetres when it cannot divide them.
    if (group == nullptr || !angle_dim_build::ScaleInto(taken.raw, group->scale_x, &taken.params)) {
        taken.params = taken.raw;
    }
    // The guide's signs of the moves before the decision leave the screen.
    if (!g.decided) TakeSignsOff(false);
    CZemInfo::f_dsp.repainted = 1;
    g.taken = taken;
    g.decided = true;
    return 1;
}

void CAngleDimCommand::ChangeParameters() {
    Cancel();
    if (g_hooks.show_dialog) g_hooks.show_dialog(1);
}

// ---- Mouse ----

void CAngleDimCommand::OnMove() {
    if (g.step == kFirstLine || g.step == kSecondLine) TrackHover();
    if (g.step == kPlacingArc) DragArc();
    if (g.step == kPlacingTexts) TrackText();
}

int CAngleDimCommand::OnLeftButton() {
    if (!g.decided) {
        RefuseBeep();
        ChangeParameters();
        return 0;
    }
    switch (g.step) {
        case kFirstLine:
        case kSecondLine: PickLine(); return 1;
        case kPlacingArc: PlaceArc(); return 1;
        case kPlacingTexts: PlaceText(); return 1;
        default: return 0;
    }
}

void CAngleDimCommand::TrackHover() {
    if (!g.decided) return;
    ClearHover();
    LINE near{};
    if (GetNearLine(POINT{x_, y_}, &near) != 1) return;
    for (int i = 0; i < g.lines; ++i) {
        if (near.header.id == g.shown[i].header.id) return;
    }
    g.hover = near;
    g.hover_marked = true;
    g_shown.Figure([near](CDraw& draw) { draw.MarkLine(1, &near); },
                   [near](CDraw& draw) { draw.MarkLine(0, &near); }, CFeedback::kBand);
}

void CAngleDimCommand::PickLine() {
    const POINT at{x_, y_};
    int index = 0;
    const int hit = GetFigNo(at, &index);
    if (hit != 1 && hit != 4) return;
    PTDT point{};
    if (hit == 4 && GetNearPoint(at, &point) == 1) return;  // a point figure, not a line's end
    LINE shown{};
    if (GetNearLine(at, &shown) != 1) return;
    const int line_group = shown.header.group;
    // Both lines are measured in one group: a vertex of mixed coordinates
    // would give a wrong angle.
    if (g.lines == 1 && line_group != g.picked_group) {
        RefuseBeep();
        return;
    }
    const int dim = dimension_groups::DimensionGroup(line_group);
    const GROUP_REC* record = GroupRecord(dim);
    B_MEASURE params{};
    if (dim < 0 || record == nullptr || !angle_dim_build::ScaleInto(g.taken.raw, record->scale_x, &params)) {
        RefuseBeep();
        return;
    }
    LINE in_group = shown;
    in_group.header.group = static_cast<int16_t>(dim);
    const LINE base = ToBase(in_group);
    LINE perpendicular{};
    const DPT click{static_cast<double>(x_), static_cast<double>(y_)};
    GetVerticalLine(&click, &shown, &perpendicular);
    const DPT foot = ToBase(perpendicular.x2, perpendicular.y2, dim);
    if (!std::isfinite(foot.x) || !std::isfinite(foot.y)) {
        RefuseBeep();
        return;
    }
    const int n = g.lines;
    CIRL arc{};
    if (n == 1) {
        // Parallel lines have no vertex, and a foot on the vertex no ray.
        DPT vertex{};
        if (!angle_dim_build::Vertex(g.base[0], base, &vertex) ||
            !angle_dim_build::ArcBetween(vertex, g.feet[0], foot, &arc)) {
            RefuseBeep();
            return;
        }
    }
    ClearHover();
    g.picked_group = line_group;
    g.dim_group = dim;
    CDimensionCommand::DimPen().group = static_cast<int16_t>(dim);
    g.taken.params = params;
    g.base[n] = base;
    g.shown[n] = shown;
    g.feet[n] = foot;
    g.lines = n + 1;
    {
        CClientDC dc(DrawingWindow());
        CDraw(&dc).MarkLine(2, &shown);
    }
    ShowPicked(base);
    g.text_flag = false;
    if (n == 0) {
        g.step = kSecondLine;
        return;
    }
    const H_FIG pen = Pen();
    arc.header.group = pen.group;
    arc.header.layer = pen.layer;
    arc.header.colour = pen.colour;
    g.arc = arc;
    g.step = kPlacingArc;
    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = ToWindow(DPT{arc.x, arc.y}, dim);
    CZemInfo::f_dsp.repainted = 1;
}

void CAngleDimCommand::DragArc() {
    g_shown.TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    const DPT cursor = ToBase(x_, y_, g.dim_group);
    const double radius = std::hypot(cursor.x - g.arc.x, cursor.y - g.arc.y);
    if (!std::isfinite(radius)) return;
    g.arc.radius = radius;
    ShowArc(g.arc);
}

void CAngleDimCommand::PlaceArc() {
    g_shown.TakeOff(CFeedback::kBand);
    const DPT cursor = ToBase(x_, y_, g.dim_group);
    const double radius = std::hypot(cursor.x - g.arc.x, cursor.y - g.arc.y);
    ARROW arrow{};
    CMeasureList list;
    CIRL arc = g.arc;
    arc.radius = radius;
    const H_FIG pen = Pen();
    arc.header.group = pen.group;
    arc.header.layer = pen.layer;
    arc.header.colour = pen.colour;
    if (std::isfinite(radius) && radius > 0) arrow = angle_dim_build::ArrowRequest(g.taken.params, arc);
    // An arc at the vertex, or one too short for its heads, has no form.
    if (!(std::isfinite(radius) && radius > 0) || list.MakeArrow2(&arrow) != 1) {
        RefuseBeep();
        CZemInfo::f_dsp.repainted = 1;
        return;
    }
    // The picked lines no longer shown selected.
    g_shown.TakeOff(CFeedback::kKept);
    g.arc = arc;
    angle_dim_build::FillRecord(arc, arrow, pen, &g.record);
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        CZemInfo zem;
        for (int i = 0; i < g.record.point_count; ++i) {
            PTDT shown{};
            if (zem.BasToDspPoint(&g.record.points[i], &shown) == 1) {
                shown = InCommittedColour(shown);
                draw.Point(&shown);
            }
        }
        for (int i = 2; i < g.record.line_count; ++i) {
            LINE shown = InCommittedColour(ToWindow(g.record.lines[i]));
            draw.Line(&shown);
        }
        for (int i = 0; i < g.record.circle_count; ++i) {
            CIRL shown = InCommittedColour(ToWindow(g.record.circles[i]));
            draw.Circle(&shown);
        }
    }
    g.step = kPlacingTexts;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    g.text_flag = true;
}

bool CAngleDimCommand::BuildTexts(const CIRL& arc, double degrees, S_WORD* words, int* count) {
    std::string value;
    if (!angle_dim_build::AngleValue(degrees, CZemInfo::msr_pos, &value) ||
        !angle_dim_build::DimensionTexts(value, g.taken.tolerance, g.taken.params.text_height,
                                         g.taken.params.text_width, words, count)) {
        return false;
    }
    const H_FIG pen = Pen();
    for (int t = 0; t < *count; ++t) {
        words[t].header.group = pen.group;
        words[t].header.layer = pen.layer;
        words[t].header.colour = pen.colour;
        words[t].header.font = angle_dim_build::FontIndex(g.taken.font);
    }
    LINE base = angle_dim_build::TextBaseLine(arc);
    base.header.group = pen.group;
    base.header.layer = pen.layer;
    CMeasureList list;
    return list.GetTxtPosition(POINT{x_, y_}, *count, words, &base) == 1;
}

void CAngleDimCommand::TrackText() {
    g_shown.TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    int count = 0;
    S_WORD outline[kMeasureTexts]{};
    if (!BuildTexts(g.arc, angle_dim_build::SweepDegrees(g.arc), outline, &count)) return;
    ShowOutline(outline, count);
}

void CAngleDimCommand::PlaceText() {
    g_shown.TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    S_WORD words[kMeasureTexts]{};
    int count = 0;
    const double degrees = angle_dim_build::SweepDegrees(MeasuredArc());
    if (!BuildTexts(g.arc, degrees, words, &count)) {
        RefuseBeep();
        return;
    }
    MEASURE record = g.record;
    const double rate = CZemInfo::xRate[g.dim_group];
    for (int t = 0; t < count; ++t) {
        if (!dim_module::PlacedText(words[t], rate, &record.texts[t])) {
            RefuseBeep();
            return;
        }
    }
    record.text_count = static_cast<uint8_t>(count);
    std::memcpy(&record, &g.taken.params, sizeof(B_MEASURE));
    CMeasureList list;
    if (list.MakeMeasure(&record) != 1) {
        RefuseBeep();
        return;
    }
    list.Draw(static_cast<int>(CMeasureList::No - 1));
    ClearBuffer();
    dim_module::RecordLastStored();
    GetDataFromList();
    ResetPicks();
    CZemInfo::f_dsp.repainted = 1;
}

// ---- Menu, guide, repaint, reset and end ----

void CAngleDimCommand::ShowPopup() {
    if (!g_hooks.popup || g_hooks.popup(x_, y_, {561, 563, 564, 565}, 572) == 0) Cancel();
}

int CAngleDimCommand::OnPopup(unsigned id) {
    if (id < 560 || id > 577) return 0;
    switch (id) {
        case 560: Cancel(); return 1;
        case 562: ChangeParameters(); return 1;
        case 563:
        case 564:
        case 565: RefuseBeep(); return 1;
        case 566:
        case 567:
        case 568:
        case 569:
        case 570:
        case 571: {
            static constexpr int kStarts[] = {500, 501, 502, 504, 503, 506};
            Cancel();
            if (g_hooks.start_dimension) g_hooks.start_dimension(kStarts[id - 566]);
            return 1;
        }
        case 573:
        case 574:
        case 575:
        case 576: CommonPopupItem(id, 573, false, g_hooks.start_command); return 1;
        default: return 1;  // 561 greyed, 572 current, 577 not started from here
    }
}

int CAngleDimCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = "データを入力後「決定」を押してください。";
    if (g.decided) {
        if (g.lines == 0) guide = "始点をクリックしてください。";
        if (g.lines == 1) guide = "終点をクリックしてください。";
        if (g.step == kPlacingArc) guide = "寸法線の位置指定を行ってください。";
        if (g.step == kPlacingTexts) guide = "文字の位置指定を行ってください。";
    }
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

// The feedback set draws the picked lines again and forgets the arc.
int CAngleDimCommand::Redraw(CDC*) { return g.step == kSecondLine || g.step == kPlacingArc ? 1 : 0; }

int CAngleDimCommand::Cancel() {
    if (!g.decided) TakeSignsOff(false);
    g_shown.TakeOff();
    g.hover_marked = false;
    if (g.step == kPlacingTexts) {
        // The fixed arc and heads are taken off the screen.
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        for (int i = 0; i < g.record.circle_count; ++i) {
            CIRL shown = InColourFor(ToWindow(g.record.circles[i]), kBackground);
            draw.Circle(&shown);
        }
        for (int i = 2; i < g.record.line_count; ++i) {
            LINE shown = InColourFor(ToWindow(g.record.lines[i]), kBackground);
            draw.Line(&shown);
        }
        // The heads lay on the measured lines, which the background's
        // colour cut: the window is painted afresh.
        InvalidateRect(DrawingWindow(), nullptr, TRUE);
    }
    ResetPicks();
    ClearBuffer();
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CAngleDimCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CAngleDimCommand::HideDialog() {
    if (g_hooks.show_dialog) g_hooks.show_dialog(0);
    return 1;
}


// ---- The program's hooks ----

CDimensionDlg& DimensionDialogOf(int command) {
    // Each module keeps its own dialog and the values last decided in it.
    static CDimensionDlg angle, arc;
    return command == CAngleDimCommand::kAngle ? angle : arc;
}

void BindDimensionModuleHooks(DimModuleHooks& hooks, int command) {
    hooks.open_dialog = [command](int id) { DimensionDialogOf(command).ShowForMode(id); };
    hooks.show_dialog = [command](int show) { DimensionDialogOf(command).ShowHide(show); };
    hooks.popup = dim_module::DimensionMenu;
    hooks.start_command = StartInterruptCommand;
    hooks.start_dimension = [](int id) {
        CModeDispatcher dispatcher;
        dispatcher.StartCommand(id);
    };
}

void InstallAngleDimHooks() { BindDimensionModuleHooks(AngleDimHooks(), CAngleDimCommand::kAngle); }
