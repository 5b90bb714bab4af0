#include "shape/offset_line_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "UndoStack/UndoStack.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

constexpr double kQuarterTurn = 1.5707963267949;
constexpr int kLineKind = 1;
constexpr int kBase = 0;      // line records of the work buffer
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kChosen = 3;
constexpr int kMoving = 100;  // the first line of block 2
constexpr int kClearedRecords = 200;

struct OffsetLineState {
    int step = 1;
    double distance = 0;
    bool hovering = false;    // record 0 is marked under the cursor
    bool band_shown = false;  // record 100 is shown inverted
};
OffsetLineState g;
OffsetLineHooks g_hooks;

LINE& Record(int k) { return CWorkList::data.line[k]; }

void DrawLine(const LINE& base, int how) {
    CClientDC dc(DrawingWindow());
    if (how == kInvert) dc.SetROP2(R2_NOT);
    CDraw draw(&dc);
    LINE shown = InColourFor(ToWindow(base), how);
    draw.Line(&shown);
}

void Mark(int mode) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    const LINE shown = ToWindow(Record(kBase));
    draw.MarkLine(mode, &shown);
}

void Select(int mode) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    const LINE shown = ToWindow(Record(kBase));
    draw.SelectedLine(mode, &shown);
}

DPT Foot(const DPT& p, const LINE& on) {
    LINE perpendicular{};
    GetVerticalLine(&p, &on, &perpendicular);
    return DPT{perpendicular.x2, perpendicular.y2};
}

void ShowDialog() {
    if (g_hooks.show_dialog) g_hooks.show_dialog();
}

}  // namespace

OffsetLineHooks& OffsetLineDialogHooks() { return g_hooks; }
void ResetOffsetLineHooks() { g_hooks = OffsetLineHooks{}; }

int COffsetLineCommand::Step() { return g.step; }
double COffsetLineCommand::Distance() { return g.distance; }

// The first displayed line hit at the cursor, walked from the top in
// windows of 100, in base coordinates.
bool COffsetLineCommand::PickLine(LINE* base) {
    CZemInfo zem;
    const POINT at{cursor_x_, cursor_y_};
    TopDisplayList();
    const int32_t count = CDisplayList::data.count[kLineKind];
    int j = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (j == 100) j = CDisplayList::NextLine();
        const LINE shown = CDisplayList::data.line[j++];
        DPT end{};
        if (zem.IsLine(at, &shown, &end) == 0) continue;
        LINE back = shown;
        if (zem.DspToBasLine(&shown, &back) == 0) continue;
        *base = back;
        return true;
    }
    return false;
}

// Record 0 := the line under the cursor, the last hover mark taken off
// first; false when there is none.
bool COffsetLineCommand::TakeLineUnderCursor() {
    if (g.hovering) Mark(0);
    g.hovering = false;
    Record(kBase) = LINE{};
    LINE base{};
    if (!PickLine(&base)) return false;
    Record(kBase) = base;
    return true;
}

void COffsetLineCommand::Hover() {
    if (!TakeLineUnderCursor()) return;
    Mark(1);
    g.hovering = true;
}

void COffsetLineCommand::PickBase() {
    if (!TakeLineUnderCursor()) return;
    Select(1);
    g.step = 3;
    CZemInfo::f_dsp.repainted = 1;
}

// The parallels on both sides of the base line, and of them the one nearer
// to the cursor (the right one on equal distances) as records 3 and 100.
void COffsetLineCommand::ChooseSide() {
    const LINE& base = Record(kBase);
    const double a = std::atan2(base.y2 - base.y1, base.x2 - base.x1);
    const int16_t group = base.header.group;
    for (auto [k, turn] : {std::pair<int, double>{kLeft, kQuarterTurn}, {kRight, -kQuarterTurn}}) {
        LINE& l = Record(k);
        l = base;
        l.x1 = base.x1 + g.distance * std::cos(a + turn);
        l.y1 = base.y1 + g.distance * std::sin(a + turn);
        l.x2 = base.x2 + g.distance * std::cos(a + turn);
        l.y2 = base.y2 + g.distance * std::sin(a + turn);
        l.header.group = group;
    }
    const DPT q = ToBase(cursor_x_, cursor_y_, group);
    const auto gap = [&](int k) {
        const DPT f = Foot(q, Record(k));
        return std::hypot(q.x - f.x, q.y - f.y);
    };
    const int chosen = gap(kLeft) < gap(kRight) ? kLeft : kRight;
    Record(kChosen) = Record(chosen);
    Record(kMoving) = Record(chosen);
}

void COffsetLineCommand::TakeBandOff() {
    if (g.band_shown && !ScreenFresh()) DrawLine(Record(kMoving), kInvert);
    g.band_shown = false;
}

void COffsetLineCommand::DrawBand() {
    DrawLine(Record(kMoving), kInvert);
    g.band_shown = true;
    CZemInfo::f_dsp.repainted = 0;
}

// The cursor (snapped when asked, else as it is) in base coordinates of
// the base line's group, projected onto the chosen parallel.
DPT COffsetLineCommand::OnParallel(bool snapped) {
    DPT w{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    DPT s{};
    if (snapped && Snap(POINT{cursor_x_, cursor_y_}, &s) != -1) w = s;
    const int16_t group = Record(kBase).header.group;
    return Foot(ToBase(w.x, w.y, group), Record(kChosen));
}

void COffsetLineCommand::StartPoint() {
    TakeBandOff();
    const DPT p = OnParallel(true);
    LINE& moving = Record(kMoving);
    moving = LINE{};
    moving.header = CPenSpec::hfig;
    moving.header.group = Record(kBase).header.group;
    SetStart(&moving, p);
    SetEnd(&moving, p);
    g.step = 6;
}

void COffsetLineCommand::EndPoint() {
    TakeBandOff();
    LINE& moving = Record(kMoving);
    SetEnd(&moving, OnParallel(true));
    moving.length = std::hypot(moving.x2 - moving.x1, moving.y2 - moving.y1);
    if (!(moving.length > 0) || !std::isfinite(+moving.length)) {
        // An end on the start makes no line: the end is asked for again.
        RefuseBeep();
        return;
    }
    moving.angle = std::atan2(moving.y2 - moving.y1, moving.x2 - moving.x1);
    const LINE line = moving;
    CWorkList::data.pos.count[kLineKind] = 1;
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SaveLine();
    if (SaveDataToList() == 1) {
        CUndoStack undo;
        undo.RecordData2(1);
        DrawLine(line, kCommitted);
    } else {
        RefuseBeep();
    }
    g.step = 2;
    const int16_t mode = CWorkList::data.mode;
    CWorkList::ClearBuffer();
    CWorkList::data.mode = mode;
    CZemInfo::f_dsp.repainted = 1;
}

// ---- The contract ----

int COffsetLineCommand::Start(int id) {
    if (id != kCommand) return 0;
    CZemInfo::ms.state = 0;
    CWorkList::ClearBuffer();
    g.step = 1;
    g.hovering = false;
    g.band_shown = false;
    CWorkList::data.mode = static_cast<int16_t>(kCommand);
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    ShowDialog();
    return 1;
}

int COffsetLineCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case 512:
            if (g.step == 1) {
                NavigationStep(x, y);
            } else if (g.step == 2) {
                Hover();
            } else if (g.step == 3) {
                TakeBandOff();
                ChooseSide();
                DrawBand();
            } else if (g.step == 6) {
                TakeBandOff();
                SetEnd(&Record(kMoving), OnParallel(false));
                DrawBand();
            }
            return 1;
        case 513:
            if (g.step == 1) {
                ShowDialog();
            } else if (g.step == 2) {
                PickBase();
            } else if (g.step == 3) {
                // A click before any move takes its side from the click.
                TakeBandOff();
                ChooseSide();
                Select(2);
                g.step = 4;
            } else if (g.step == 4) {
                StartPoint();
            } else if (g.step == 6) {
                EndPoint();
            }
            return 1;
        case 516:
            RemoveNavigationSigns();
            if (!g_hooks.popup || g_hooks.popup(x, y) == 0) Cancel();
            return 1;
        default: return 0;
    }
}

int COffsetLineCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    const int code = record->code;
    if (code == kRelease) return Release();
    if (code != 901 && code != 902) return 0;
    if (record->length < 16 + static_cast<int32_t>(sizeof(double))) return 0;
    const double d = PayloadValue(*record);
    // Only a distance the dialog would send: anything else would reach the
    // drawing.
    if (!std::isfinite(d) || d == 0) return 0;
    g.distance = std::fabs(d);
    TakeMarksOff();
    g.step = 2;
    return 1;
}

int COffsetLineCommand::OnPopup(unsigned id) {
    switch (id) {
        case kReset: return Cancel();
        case kNewDistance: ShowDialog(); return 1;
        default: return CommonPopupItem(id, kPen, false, g_hooks.start_command);
    }
}

// The hover or selection mark and the band taken off the window.
void COffsetLineCommand::TakeMarksOff() {
    if (g.step == 2 && g.hovering) Mark(2);
    if (g.step == 3) Select(2);
    TakeBandOff();
    g.hovering = false;
}

void COffsetLineCommand::Reset() {
    TakeMarksOff();
    g.step = 1;
    CZemInfo::ms.state = 0;
    std::memset(CWorkList::data.line, 0, sizeof(LINE) * kClearedRecords);
}

int COffsetLineCommand::Cancel() {
    Reset();
    ShowDialog();
    return 1;
}

// Esc ends the command: the reset without asking for a distance again.
int COffsetLineCommand::Release() {
    Reset();
    HideDialog();
    EndCommand(false);
    return 1;
}

int COffsetLineCommand::Redraw(CDC*) { return 1; }

int COffsetLineCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = nullptr;
    switch (g.step) {
        case 1: guide = "パラメータを入力し「ＯＫ」ボタンを押してください。"; break;
        case 2: guide = "マウスカーソルを基準線まで移動し左クリックで選択して下さい。"; break;
        case 3: guide = "選択済みの基準線を中心にマウスカーソルの移動で方向を決めて、左クリックで位置決め。"; break;
        case 4: guide = "左クリックで始点位置を指定して下さい。"; break;
        case 6: guide = "左クリックで終点位置を指定して下さい。"; break;
        default: return 0;
    }
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

int COffsetLineCommand::HideDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    return 1;
}
