#include "civil/clothoid_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "PenSpec/PenSpec.h"
#include "civil/step_guide.h"
#include "civil/step_reset.h"
#include "clothoidset/clothoidset.h"
#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "shared/module_pen.h"
#include "shared/point_mirror.h"
#include "shared/undo_step.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

using C = CClothoidCommand;

constexpr const char* kPenName = "クロソイド曲線";

struct ClothoidState {
    int step = C::kStepParameters;
    CLOSOID record{};
    DPT points[CClosoidList::kMaxPoints]{};
    LINE direction{};
    int16_t group = 0;
};
ClothoidState g;
ModulePen g_pen;
CFeedback g_shown;
ClothoidDialogHooks g_hooks;

void ShowDialog(int mode) {
    if (g_hooks.show) g_hooks.show(mode);
}

bool Accuracy(int32_t a) { return a == 50 || a == 100 || a == 150 || a == 200 || a == 250; }

// The sampled curve as lines of `header`, in window pixels.
void EachSegment(const CLOSOID& c, const H_FIG& header, const std::function<void(const LINE&)>& visit) {
    for (int32_t k = 1; k < c.head.point_count; ++k) {
        LINE l{};
        l.header = header;
        SetStart(&l, c.points[k - 1]);
        SetEnd(&l, c.points[k]);
        visit(ToWindow(l));
    }
}

double Distance(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

ClothoidDialogHooks& ClothoidHooks() { return g_hooks; }
void ResetClothoidHooks() { g_hooks = ClothoidDialogHooks{}; }

CFeedback& CClothoidCommand::Feedback() { return g_shown; }
int CClothoidCommand::Step() { return g.step; }
const CLOSOID& CClothoidCommand::Record() { return g.record; }
LINE CClothoidCommand::Direction() { return g.direction; }

int CClothoidCommand::ApplyParameters(const CLOSOID_CURVE& curve) {
    const double length = curve.parameter * curve.parameter / curve.radius;
    if (!std::isfinite(curve.radius) || !std::isfinite(curve.parameter) || !(curve.radius > 0) ||
        !(curve.parameter > 0) || !std::isfinite(length) || !(length > 0) || !Accuracy(curve.accuracy)) {
        RefuseBeep();
        return 0;
    }
    g_shown.TakeOff();
    g.record.head.curve = curve;
    g.record.head.curve.length = length;
    g.record.head.point_count = 0;
    g.step = kStepBase;
    return 1;
}

// The cursor (snapped when asked, the cursor itself where nothing snaps)
// in base coordinates of the pen's group.
DPT CClothoidCommand::CursorPoint(bool snapped) {
    DPT at{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT s{};
    if (snapped && Snap(POINT{cursor_x_, cursor_y_}, &s) != -1) at = s;
    return ToBase(at.x, at.y, g.group);
}

void CClothoidCommand::PickBasePoint() {
    const DPT p = CursorPoint(true);
    g.record.head.reference = p;
    g.direction = LINE{};
    g.direction.header.group = g.group;
    SetStart(&g.direction, p);
    SetEnd(&g.direction, p);
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.state = 1;
    g.step = kStepDirection;
}

void CClothoidCommand::TrackDirection() {
    g_shown.TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    SetEnd(&g.direction, CursorPoint(false));
    g.direction.angle = std::atan2(g.direction.y2 - g.direction.y1, g.direction.x2 - g.direction.x1);
    g_shown.Line(ToWindow(g.direction));
}

void CClothoidCommand::PickDirection() {
    g_shown.TakeOff(CFeedback::kBand);
    const DPT to = CursorPoint(true);
    const DPT& base = g.record.head.reference;
    // A direction needs a second point apart from the base point.
    if (!(Distance(to, base) > 0)) {
        RefuseBeep();
        return;
    }
    LINE direction = g.direction;
    SetEnd(&direction, to);
    direction.length = Distance(to, base);
    direction.angle = std::atan2(to.y - base.y, to.x - base.x);
    CLOSOID sampled = g.record;
    sampled.head.direction = direction.angle;
    sampled.head.point_count = 0;
    sampled.points = g.points;
    if (CClosoidList().MakeClosoid(&direction, &sampled) != 1 || sampled.head.point_count < 2) {
        RefuseBeep();
        return;
    }
    g.direction = direction;
    g.record = sampled;
    g.step = kStepSide;
    CZemInfo::f_dsp.repainted = 1;
}

// The curve on the cursor's side of the direction line. The list samples
// it from the base point, which lies on that line: the side is told by the
// curve's far end and its mirror image.
void CClothoidCommand::ChooseSide() {
    const int32_t n = g.record.head.point_count;
    if (n < 2) return;
    const DPT c = CursorPoint(false);
    const DPT end = g.points[n - 1];
    const DPT mirrored = MirrorPointAboutLine(g.direction, end);
    if (Distance(c, end) > Distance(c, mirrored)) {
        for (int32_t k = 0; k < n; ++k) g.points[k] = MirrorPointAboutLine(g.direction, g.points[k]);
    }
}

void CClothoidCommand::ShowCurve() {
    H_FIG header = CPenSpec::hfig;
    header.group = g.group;
    EachSegment(g.record, header, [](const LINE& l) { g_shown.Line(l); });
}

void CClothoidCommand::CommitClothoid() {
    g_shown.TakeOff(CFeedback::kBand);
    ChooseSide();
    CLOSOID made = g.record;
    // The curve's pieces reach the road marks' picks as lines of its own
    // kind, which they tell from a plain line.
    made.head.header = CPenSpec::hfig;
    made.head.header.group = g.group;
    made.head.header.flag = C::kClothoidKind;
    made.points = g.points;
    CClosoidList list;
    const int32_t before = CClosoidList::No;
    if (list.MakeClosoid(&made) != 1 || CClosoidList::No != before + 1) {
        RefuseBeep();
        return;
    }
    const CLOSOID& stored = CClosoidList::data[CClosoidList::No - 1];
    CUndoStep step;
    step.Add(CUndoStep::kMakes, kObjClosoid, &stored);
    step.Commit();
    GetDataFromList();
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    EachSegment(stored, stored.head.header, [&draw](const LINE& l) {
        LINE shown = InCommittedColour(l);
        draw.Line(&shown);
    });
    g.step = kStepParameters;
    g.record.head.point_count = 0;
    CZemInfo::ms.state = 0;
    CWorkList::obj = OBJ_LST{};
    CZemInfo::f_dsp.repainted = 1;
}

// ---- The contract ----

int CClothoidCommand::Start(int id) {
    if (id != kCommand) return 0;
    g_shown.TakeOff();
    SyncPen(0);
    CZemInfo::ms.state = 0;
    ClearBuffer();
    const int16_t group = g.group;
    g = ClothoidState{};
    g.group = group;
    g.record.points = g.points;
    CWorkList::data.mode = static_cast<int16_t>(kCommand);
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    CZemInfo::f_dsp.repainted = 1;
    ShowDialog(1);
    return 1;
}

int CClothoidCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g.step == kStepDirection) TrackDirection();
            if (g.step == kStepSide) {
                g_shown.TakeOff(CFeedback::kBand);
                CZemInfo::f_dsp.repainted = 0;
                ChooseSide();
                ShowCurve();
            }
            if (g.step > kStepParameters) NavigationSigns(x, y, false, CZemInfo::ms.state != 0);
            return 1;
        case WM_LBUTTONDOWN:
            if (g.step > kStepParameters && !ScreenFresh()) TakeSignsOff(false);
            switch (g.step) {
                case kStepParameters: ShowDialog(1); break;
                case kStepBase: PickBasePoint(); break;
                case kStepDirection: PickDirection(); break;
                case kStepSide: CommitClothoid(); break;
                default: return 0;
            }
            return 1;
        case WM_RBUTTONDOWN: Cancel(); return 1;
        default: return 0;
    }
}

int CClothoidCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    if (record->code == kRelease) return Release();
    if (record->code != 901 && record->code != 902) return 0;
    CLOSOID_CURVE curve{};
    if (record->length < static_cast<int32_t>(16 + sizeof curve)) return 0;
    std::memcpy(&curve, record->payload, sizeof curve);
    return ApplyParameters(curve);
}

int CClothoidCommand::Cancel() {
    ShowDialog(0);
    civil_steps::TakeOffAndForget(g_shown);
    g.step = kStepParameters;
    g.record.head.point_count = 0;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CClothoidCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

// The bands come back with the next move.
int CClothoidCommand::Redraw(CDC*) {
    return 1;
}

int CClothoidCommand::GetGuide(char* text) {
    static constexpr civil_guide::StepText kGuides[] = {
        {kStepParameters, "パラメータを入力し「ＯＫ」ボタンを押してください。"},
        {kStepBase, "基準点を左クリックで指定して下さい。"},
        {kStepDirection, "マウスカーソルの移動で方向を決め左クリックで確定して下さい。"},
        {kStepSide, "マウスカーソルの移動で配置位置を決め左クリックで確定して下さい。"},
    };
    return civil_guide::Copy(text, g.step, kGuides);
}

// 0 (the start) makes the clothoid pen current; it and the pen bar's
// changes give the group the cursor is read in. The pen stays after the
// command ends.
int CClothoidCommand::SyncPen(int type) {
    if (type == 0) SyncModulePen(g_pen, 0, kPenName, true);
    if (type == 0 || type == 1 || type == 2) g.group = CPenSpec::hfig.group;
    return 1;
}
