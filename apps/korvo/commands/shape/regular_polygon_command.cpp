#include "shape/regular_polygon_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "polyset/polyset.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

using korvo_math::kPi;

struct PolygonState {
    int step = CRegularPolygonCommand::kSidesStep;
    int sides = 0;
    DPT centre{};
    double radius = 0;
};
PolygonState g_state;
// The band of sides following the cursor.
CFeedback g_shown;

RegularPolygonHooks g_hooks;

LINE* SidePage() { return CWorkList::data.line; }

DPT CursorBase(int x, int y) { return command_shared::ToBase(x, y, CPenSpec::hfig.group); }

// The snapped point of a click at (x, y) in base coordinates of the pen's
// group. The polygon's sides are no part of the buffer's counts, so the
// snap never offers them.
DPT SnappedBase(CWorkList& module, int x, int y) { return command_shared::ClickPoint(module, x, y); }

}  // namespace

RegularPolygonHooks& RegularPolygonDialogHooks() { return g_hooks; }
void ResetRegularPolygonHooks() { g_hooks = RegularPolygonHooks{}; }

std::vector<DPT> RegularPolygonVertices(const DPT& centre, double r, int n) {
    std::vector<DPT> v;
    if (n < 1) return v;
    v.reserve(static_cast<size_t>(n) + 1);
    const double turn = (360.0 / n) / 180 * kPi;
    v.push_back(DPT{centre.x, centre.y + r});
    for (int k = 1; k < n; ++k) v.push_back(PtRotate(turn, &centre, &v.back()));
    v.push_back(v.front());
    return v;
}

CFeedback& CRegularPolygonCommand::Feedback() { return g_shown; }
int CRegularPolygonCommand::Step() { return g_state.step; }
int CRegularPolygonCommand::Sides() { return g_state.sides; }
double CRegularPolygonCommand::Radius() { return g_state.radius; }

int CRegularPolygonCommand::Start(int id) {
    if (id != kCommand) return 0;
    ClearBuffer();
    g_state = PolygonState{};
    CZemInfo::ms.state = 0;
    CWorkList::data.mode = static_cast<int16_t>(kCommand);
    CNavigate::buf_navi = MSG_NAVI{};
    if (g_hooks.show) g_hooks.show(kCommand);
    return 1;
}

// The sides of radius r about the centre, in the current pen, on the line
// page (the closing vertex as the start of the record after the last).
void CRegularPolygonCommand::MakeSides(double r) {
    g_state.radius = r;
    const std::vector<DPT> v = RegularPolygonVertices(g_state.centre, r, g_state.sides);
    LINE* sides = SidePage();
    for (int k = 0; k < g_state.sides; ++k) {
        LINE l{};
        l.header = CPenSpec::hfig;
        command_shared::SetStart(&l, v[static_cast<size_t>(k)]);
        command_shared::SetEnd(&l, v[static_cast<size_t>(k) + 1]);
        sides[k] = l;
    }
    LINE closing{};
    closing.header = CPenSpec::hfig;
    command_shared::SetStart(&closing, v.back());
    sides[g_state.sides] = closing;
}

// The sides as the window shows them, in the colour `how` gives.
std::vector<LINE> CRegularPolygonCommand::ShownSides(int how) {
    CZemInfo zem;
    std::vector<LINE> shown(static_cast<size_t>(g_state.sides));
    for (int k = 0; k < g_state.sides; ++k) {
        const LINE base = SidePage()[k];
        LINE& side = shown[static_cast<size_t>(k)];
        side = base;
        zem.BasToDspLine(&base, &side);
        side = command_shared::InColourFor(side, how);
    }
    return shown;
}

void CRegularPolygonCommand::DrawCommitted() {
    CClientDC dc(command_shared::DrawingWindow());
    CDraw draw(&dc);
    for (const LINE& side : ShownSides(command_shared::kCommitted)) draw.Line(&side);
}

// The band and the guide's signs inverted once more, which takes them off
// and leaves the figures under them as they were; a repaint took them off
// already.
void CRegularPolygonCommand::TakeBandOff() {
    RemoveNavigationSigns();
    g_shown.TakeOff();
    CZemInfo::f_dsp.repainted = 1;
}

void CRegularPolygonCommand::SetSides(int n) {
    if (n < kFewestSides || n > kMostSides) {
        command_shared::RefuseBeep();
        return;
    }
    if (g_state.step == kRadiusStep) TakeBandOff();
    if (g_state.step == kSidesStep) g_state.step = kCentreStep;
    g_state.sides = n;
    CZemInfo::f_dsp.repainted = 1;
}

void CRegularPolygonCommand::TakeRadius(double r) {
    // A radius that is no positive finite number gives no polygon.
    if (!(r > 0) || !std::isfinite(r)) {
        command_shared::RefuseBeep();
        return;
    }
    if (g_state.step != kRadiusStep) {
        g_state.radius = r;
        return;
    }
    TakeBandOff();
    Commit(r);
}

void CRegularPolygonCommand::Band(int x, int y) {
    g_shown.TakeOff();
    const DPT c = CursorBase(x, y);
    MakeSides(std::hypot(c.x - g_state.centre.x, c.y - g_state.centre.y));
    const std::vector<LINE> sides = ShownSides(command_shared::kInvert);
    g_shown.Lines(sides.data(), static_cast<int>(sides.size()));
    CZemInfo::f_dsp.repainted = 0;
}

void CRegularPolygonCommand::TakeCentre(int x, int y) {
    g_state.centre = SnappedBase(*this, x, y);
    CIRL& held = CWorkList::data.cirl[0];
    held = CIRL{};
    held.x = g_state.centre.x;
    held.y = g_state.centre.y;
    CZemInfo::ms.state = 1;
    g_state.step = kRadiusStep;
}

void CRegularPolygonCommand::CommitClicked(int x, int y) {
    const DPT p = SnappedBase(*this, x, y);
    const double r = std::hypot(p.x - g_state.centre.x, p.y - g_state.centre.y);
    // A click on the centre itself gives no polygon; the band stays.
    if (!(r > 0) || !std::isfinite(r)) {
        command_shared::RefuseBeep();
        return;
    }
    TakeBandOff();
    Commit(r);
}

void CRegularPolygonCommand::Commit(double r) {
    MakeSides(r);
    std::vector<DPT> v = RegularPolygonVertices(g_state.centre, r, g_state.sides);
    POLY polygon{};
    polygon.header = CPenSpec::hfig;
    polygon.count = static_cast<int32_t>(v.size());
    polygon.points = v.data();
    CPolyList polylines;
    if (polylines.MakePolyline(&polygon) != 1) {
        command_shared::RefuseBeep();
    } else {
        GetDataFromList();
        CUndoStep step;
        step.Add(CUndoStep::kMakes, kObjPoly, &polygon);
        step.Commit();
        DrawCommitted();
    }
    Reset();
    if (g_hooks.hide) g_hooks.hide();
}

void CRegularPolygonCommand::Reset() {
    g_state.step = kSidesStep;
    g_state.sides = 0;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    ClearBuffer();
}

int CRegularPolygonCommand::OnMouse(int message, unsigned, int x, int y) {
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_state.step == kRadiusStep) Band(x, y);
            NavigationStep(x, y);
            return 1;
        case WM_LBUTTONDOWN:
            if (g_state.step != kRadiusStep) RemoveNavigationSigns();
            if (g_hooks.show_again) g_hooks.show_again();
            if (g_state.step == kSidesStep) {
                command_shared::RefuseBeep();
            } else if (g_state.step == kCentreStep) {
                TakeCentre(x, y);
            } else {
                CommitClicked(x, y);
            }
            return 1;
        case WM_RBUTTONDOWN: return Cancel();
        default: return 0;
    }
}

int CRegularPolygonCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kRelease: return Release();
        case kSides: {
            if (record->length < 16 + static_cast<int>(sizeof(int32_t))) return 0;
            int32_t n = 0;
            std::memcpy(&n, record->payload, sizeof n);
            SetSides(n);
            return 1;
        }
        case kRadius: {
            if (record->length < 16 + static_cast<int>(sizeof(double))) return 0;
            TakeRadius(command_shared::PayloadValue(*record));
            return 1;
        }
        default: return 0;
    }
}

// The band is drawn again by the next move: a repaint took it off.
int CRegularPolygonCommand::Redraw(CDC*) { return 1; }

int CRegularPolygonCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = "角数を指定して下さい。";
    if (g_state.step == kCentreStep) guide = "中心点を左クリックで指定して下さい。";
    if (g_state.step == kRadiusStep) guide = "マウスカーソルを移動し任意の位置で位置決めして下さい。";
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CRegularPolygonCommand::Release() {
    if (g_hooks.hide) g_hooks.hide();
    Cancel();
    command_shared::EndCommand(false);
    return 1;
}

int CRegularPolygonCommand::Cancel() {
    if (g_state.step == kRadiusStep) TakeBandOff();
    Reset();
    return 1;
}

int CRegularPolygonCommand::HideDialog() {
    if (g_hooks.hide) g_hooks.hide();
    return 1;
}
