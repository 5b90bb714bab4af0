#include "shape/offset_line_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/line_under_cursor.h"
#include "shared/undo_step.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using namespace command_shared;

namespace {

constexpr double kQuarterTurn = korvo_math::kPi / 2;
constexpr int kLineKind = 1;
constexpr int kBase = 0;      // line records of the work buffer
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kChosen = 3;
constexpr int kMoving = 100;  // the first line of block 2
constexpr int kClearedRecords = 200;

// The figures the two marks are known by in the feedback set.
enum MarkTag { kHoverTag = 1, kSelectedTag };

struct OffsetLineState {
    int step = COffsetLineCommand::kDistance;
    double distance = 0;
};
OffsetLineState g;
// The base line's hover or selection mark, and the band of record 100.
CFeedback g_shown;
OffsetLineHooks g_hooks;

LINE& Record(int k) { return CWorkList::data.line[k]; }

void DrawLine(const LINE& base, int how) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    LINE shown = InColourFor(ToWindow(base), how);
    draw.Line(&shown);
}

// The base line marked under the cursor (MarkLine) or as selected
// (SelectedLine), and its own colour again when the mark comes off.
void ShowMark(int tag) { MarkLineIn(g_shown, Record(kBase), tag == kHoverTag, tag); }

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

CFeedback& COffsetLineCommand::Feedback() { return g_shown; }
int COffsetLineCommand::Step() { return g.step; }
double COffsetLineCommand::Distance() { return g.distance; }

// Record 0 := the line under the cursor, the last hover mark taken off
// first; false when there is none.
bool COffsetLineCommand::TakeLineUnderCursor() {
    g_shown.TakeFigureOff(kHoverTag);
    Record(kBase) = LINE{};
    LINE base{};
    if (!CLineUnderCursor().Find(POINT{cursor_x_, cursor_y_}, &base)) return false;
    Record(kBase) = base;
    return true;
}

void COffsetLineCommand::Hover() {
    if (!TakeLineUnderCursor()) return;
    ShowMark(kHoverTag);
}

void COffsetLineCommand::PickBase() {
    if (!TakeLineUnderCursor()) return;
    ShowMark(kSelectedTag);
    g.step = kChooseSide;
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

void COffsetLineCommand::TakeBandOff() { g_shown.TakeOff(CFeedback::kBand); }

void COffsetLineCommand::DrawBand() { g_shown.Line(ToWindow(Record(kMoving))); }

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
    g.step = kEndPoint;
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
        CUndoStep step;
        step.AddBlockTwo(CUndoStep::kMakes);
        step.Commit();
        DrawLine(line, kCommitted);
    } else {
        RefuseBeep();
    }
    g.step = kPickBase;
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
    g.step = kDistance;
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
        case WM_MOUSEMOVE:
            if (g.step == kDistance) {
                NavigationStep(x, y);
            } else if (g.step == kPickBase) {
                Hover();
            } else if (g.step == kChooseSide) {
                TakeBandOff();
                ChooseSide();
                DrawBand();
            } else if (g.step == kEndPoint) {
                TakeBandOff();
                SetEnd(&Record(kMoving), OnParallel(false));
                DrawBand();
            }
            return 1;
        case WM_LBUTTONDOWN:
            if (g.step == kDistance) {
                ShowDialog();
            } else if (g.step == kPickBase) {
                PickBase();
            } else if (g.step == kChooseSide) {
                // A click before any move takes its side from the click.
                TakeBandOff();
                ChooseSide();
                g_shown.TakeFigureOff(kSelectedTag);
                g.step = kStartPoint;
            } else if (g.step == kStartPoint) {
                StartPoint();
            } else if (g.step == kEndPoint) {
                EndPoint();
            }
            return 1;
        case WM_RBUTTONDOWN:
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
    g.step = kPickBase;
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
void COffsetLineCommand::TakeMarksOff() { g_shown.TakeOff(); }

void COffsetLineCommand::Reset() {
    TakeMarksOff();
    g.step = kDistance;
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

// The band is drawn again by the next move, the marks by the feedback set.
int COffsetLineCommand::Redraw(CDC*) { return 1; }

int COffsetLineCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = nullptr;
    switch (g.step) {
        case kDistance: guide = "パラメータを入力し「ＯＫ」ボタンを押してください。"; break;
        case kPickBase: guide = "マウスカーソルを基準線まで移動し左クリックで選択して下さい。"; break;
        case kChooseSide: guide = "選択済みの基準線を中心にマウスカーソルの移動で方向を決めて、左クリックで位置決め。"; break;
        case kStartPoint: guide = "左クリックで始点位置を指定して下さい。"; break;
        case kEndPoint: guide = "左クリックで終点位置を指定して下さい。"; break;
        default: return 0;
    }
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

int COffsetLineCommand::HideDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    return 1;
}
