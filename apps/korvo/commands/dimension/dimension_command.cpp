// The linear dimension command: its events, the chain of picked points,
// the right-button menu, the guide, the reset and the pen hook.
#include "dimension/dimension_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "dimension/dimension_command_state.h"
#include "dimension/dimension_groups.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "module_registry.h"
#include "navigate/navigate.h"
#include "PenSpec/PenSpec.h"
#include "platform/window.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/module_pen.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

using namespace command_shared;

namespace dimension_command {

namespace {

// Start replaces this state as a whole, while Cancel resets only the step, the text phase, the
// current segment and the total flag. The decided parameters therefore outlive a cancelled chain,
// and the next one can be picked without another press of the decide button.
State g_state;
MEASURE g_work[kWorkRecords];
int g_last_series = 0;
ModulePen g_pen;
CFeedback g_shown;

// Points are equal here only when their bits are: no tolerance applies, and 0.0 differs from -0.0.
bool SameBytes(const DPT& a, const DPT& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

State& S() { return g_state; }
CFeedback& Shown() { return g_shown; }
MEASURE* WorkRecords() { return g_work; }
int& LastSeries() { return g_last_series; }
ModulePen& Pen() { return g_pen; }

// The chain's length lives in the work buffer's count, not in State. It is clamped on every read,
// so a count outside the range cannot lead the loops past the line page.
int Segments() {
    const int32_t n = CWorkList::data.pos.count[1];
    return std::clamp<int32_t>(n, 0, dimension_build::kMaxChainSegments);
}
void SetSegments(int n) { CWorkList::data.pos.count[1] = n; }
// An index outside the page gives its first or last line instead of memory beyond it. The result
// is a reference into the shared page, so copy the line where its old value is needed after a
// later write.
LINE& WorkLine(int i) { return CWorkList::data.line[std::clamp(i, 0, kWorkPageRecords - 1)]; }

// The counts, cursors and page buffers of the work buffer zeroed; the
// current command stays.
void ClearWorkPages() {
    CWorkList::data.pos = POS{};
    // The wipe runs from ptdt to the end of the buffer and pos is reset on its own. A field that
    // must outlive a chain, as the mode does, has to stand before ptdt.
    std::memset(&CWorkList::data.ptdt, 0, sizeof CWorkList::data - offsetof(WRK_LST, ptdt));
}

void ShowMark(const DPT& base) { g_shown.Mark(base, g_pen.attributes.group); }

// The group passed is the pen's at this moment, so a mark has to be taken off before the pen
// changes to another group.
void HideMark(const DPT& base) { g_shown.TakeMarkOff(base, g_pen.attributes.group); }

}  // namespace dimension_command

using namespace dimension_command;

namespace {

using korvo_math::kPi;

DimensionCommandHooks g_hooks;

// True while the dimension lines follow the cursor. FixLines ends this state and begins the text
// phase in the same call, so the two do not overlap.
bool Placing() { return CZemInfo::ms.state == 1; }

void ShowDialog(int show) {
    if (g_hooks.show_dialog) g_hooks.show_dialog(show);
}

}  // namespace

DimensionCommandHooks& DimensionHooks() { return g_hooks; }
void ResetDimensionHooks() { g_hooks = DimensionCommandHooks{}; }

int CDimensionCommand::Step() { return S().step; }
int CDimensionCommand::Kind() { return S().dim_kind; }
int CDimensionCommand::CurrentSegment() { return S().cur_seg; }
bool CDimensionCommand::TextPhase() { return S().text_phase == 1; }
const B_MEASURE& CDimensionCommand::Parameters() { return S().b; }
bool CDimensionCommand::Decided() { return S().decided; }
int CDimensionCommand::Segments() { return dimension_command::Segments(); }
H_FIG& CDimensionCommand::DimPen() { return Pen().attributes; }
CFeedback& CDimensionCommand::Feedback() { return Shown(); }

// ---- The pen ----

int CDimensionCommand::SyncPen(int type) {
    const int mode = CWorkList::data.mode;
    // Read from the work buffer's mode, so the answer depends on when the hook is called: Release
    // gives the pen back before it ends the command, and Start calls in before it has written its
    // own mode.
    const bool running = mode >= kAligned && mode <= kVertical;
    // Line kinds are the one thing the pen bar may change that dimensions
    // never take.
    SyncModulePen(Pen(), type == 4 ? 7 : type, kPenName, running);
    // Set after the synchronisation, so that a line kind copied from the current pen does not
    // reach the dimension pen.
    Pen().attributes.line_kind = 0;
    return 1;
}

int CDimensionCommand::DimensionGroup(int picked) { return dimension_groups::DimensionGroup(picked); }

// ---- The contract ----

int CDimensionCommand::Start(int id) {
    if (id < kAligned || id > kVertical) return 0;
    SyncPen(0);
    ClearBuffer();
    State& s = S();
    // Clears the decided flag as well, so clicks are refused until a kDecide record has brought
    // valid parameters.
    s = State{};
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    s.dim_kind = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    std::memset(WorkRecords(), 0, sizeof(MEASURE) * kWorkRecords);
    if (g_hooks.open_dialog) g_hooks.open_dialog(id);
    return 1;
}

int CDimensionCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kEnd: return Release();
        case kDecide: TakeParameters(*record); return 1;
        default: return 0;
    }
}

int CDimensionCommand::OnMouse(int message, unsigned flags, int x, int y) {
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) {
        return 0;
    }
    // Snapping to centres and onto figures is off for this one event only. Every path through the
    // handlers comes back to the restore below; a return placed in between would leave the user's
    // snap settings changed.
    const B_SNAP saved = CZemInfo::b_snap;
    CZemInfo::b_snap.centre = 0;
    CZemInfo::b_snap.on_figure = 0;
    flags_ = flags;
    x_ = x;
    y_ = y;
    switch (message) {
        case WM_MOUSEMOVE: MouseMove(); break;
        case WM_LBUTTONDOWN: LeftButton(); break;
        default: TrackPopup(); break;
    }
    CZemInfo::b_snap = saved;
    return 1;
}

// ---- Parameters ----

void CDimensionCommand::TakeParameters(const DDE_BUF& record) {
    constexpr size_t kBlock = sizeof(B_MEASURE), kTolerance = sizeof(TOLERANCE);
    // A record too short for the three blocks is dropped without a beep, and the earlier
    // parameters and the decided flag stay as they were.
    if (record.length < static_cast<int32_t>(16 + kBlock + kTolerance + kFontBytes)) return;
    State& s = S();
    B_MEASURE raw;
    TOLERANCE tolerance;
    // The blocks are copied out of the payload by bytes, in the fixed order parameters, tolerance,
    // font name, so the payload needs no alignment.
    std::memcpy(&raw, record.payload, kBlock);
    std::memcpy(&tolerance, record.payload + kBlock, kTolerance);
    char font[kFontBytes];
    std::memcpy(font, record.payload + kBlock + kTolerance, kFontBytes);
    // A name that fills the whole field loses its last byte to the terminator.
    font[kFontBytes - 1] = '\0';
    // Flag 1 is kept only for equal upper and lower texts. With "0.1" above and "0.2" below it
    // becomes 2; other flags pass unchanged.
    if (tolerance.flag == 1 && std::strncmp(tolerance.upper, tolerance.lower, sizeof tolerance.upper) != 0) {
        tolerance.flag = 2;
    }
    // The kind comes from the running command, whatever the record carries.
    raw.kind = static_cast<int16_t>(s.dim_kind);
    raw.valid = 1;
    const GROUP_REC* group = GroupRecord(DimPen().group);
    B_MEASURE scaled;
    // Lengths that a group scale of 0 (or no number) would make endless
    // are refused: nothing could be drawn or stored with them.
    if (group == nullptr || !dimension_build::LengthsInGroup(raw, group->scale_x, &scaled)) {
        RefuseBeep();
        ShowDialog(1);
        return;
    }
    // The unscaled lengths are kept beside the scaled ones because TakeDimensionGroup scales again
    // when a pick leads to another group. Scaling s.b a second time would multiply the two scales.
    s.raw = raw;
    s.b = scaled;
    s.tolerance = tolerance;
    std::memcpy(s.font, font, kFontBytes);
    s.decided = true;
}

// Only the scaled parameters and the decided flag go; points already picked stay in the work page.
// Until new parameters are decided, clicks are refused and SetSeriesMode returns 0.
void CDimensionCommand::ResetParameters() {
    State& s = S();
    s.b = B_MEASURE{};
    s.decided = false;
    ShowDialog(1);
}

// ---- Clicks ----

void CDimensionCommand::LeftButton() {
    State& s = S();
    if (!s.decided) {
        RefuseBeep();
        ResetParameters();
        return;
    }
    if (Placing()) {
        DPT snapped{static_cast<double>(x_), static_cast<double>(y_)};
        // Snapping is optional while lines are placed: with nothing to snap to, the cursor's own
        // position is used. A snapped position is cut to whole window units.
        if (Snap(POINT{x_, y_}, &snapped) != -1) {
            x_ = static_cast<int>(snapped.x);
            y_ = static_cast<int>(snapped.y);
        }
        // FixLines takes the lines as the last drag left them in the work page. This extra move
        // rebuilds them at the snapped position first; without it they would be fixed where the
        // mouse last moved.
        MouseMove();
        FixLines(s.series_mode != dimension_build::kParallel);
        return;
    }
    PickOrCommit();
}

void CDimensionCommand::PickOrCommit() {
    State& s = S();
    // The text phase is tested before any snapping, since the click then places texts at the plain
    // cursor position and picks no point.
    if (s.text_phase == 1) {
        if (s.series_mode == dimension_build::kParallel) {
            CommitParallel();
        } else {
            CommitSeries();
        }
        GetDataFromList();
        return;
    }
    DPT snapped{};
    const int group = Snap(POINT{x_, y_}, &snapped);
    if (group == -1) return;
    // The group can change only while no segment exists. The first and the second click both come
    // through here, the second because one point alone makes no segment; from the third on the
    // group is settled, as the stored points are in its coordinates.
    if (Segments() == 0 && !TakeDimensionGroup(group)) return;
    PickPoint(snapped);
}

bool CDimensionCommand::TakeDimensionGroup(int picked) {
    State& s = S();
    const int group = DimensionGroup(picked);
    const GROUP_REC* record = GroupRecord(group);
    B_MEASURE scaled;
    // The check comes before any change, so a refused group leaves the pen, the parameters and the
    // first point untouched.
    if (record == nullptr || !dimension_build::LengthsInGroup(s.raw, record->scale_x, &scaled)) {
        RefuseBeep();
        return false;
    }
    // The figure's own group measures the value, whatever group the
    // dimension is drawn in.
    s.pick_group = picked;
    if (group != DimPen().group) {
        // The first point was taken in the old group: it moves with it.
        const int n = Segments();
        DPT start = StartOf(WorkLine(5 * n));
        if (s.step == kPicking) {
            // The point must keep its place on the screen, so it goes to window coordinates
            // through the old group and back to base coordinates through the new one. Its mark
            // comes off while the pen still has the old group.
            const DPT shown = ToWindow(start, DimPen().group);
            HideMark(start);
            start = ToBase(shown.x, shown.y, group);
        }
        DimPen().group = static_cast<int16_t>(group);
        if (s.step == kPicking) {
            SetStart(&WorkLine(5 * n), start);
            SetStart(&WorkLine(5 * n + 1), start);
            ShowMark(start);
        }
    }
    s.b = scaled;
    return true;
}

// Adds a snapped window point to the chain. The first point only prepares the start of a segment
// and gives 0; each later one completes a segment, prepares the next and gives 1. A point that
// repeats an end of a finished segment is ignored without a beep.
int CDimensionCommand::PickPoint(DPT window) {
    State& s = S();
    const int n = Segments();
    const DPT p = ToBase(window.x, window.y, DimPen().group);
    for (int e = 0; e < n; ++e) {
        if (SameBytes(p, StartOf(WorkLine(5 * e))) || SameBytes(p, EndOf(WorkLine(5 * e)))) return 0;
    }
    int result = 0;
    // A step left at placing texts also begins a new chain here, because PickOrCommit has already
    // dealt with a running text phase.
    if (s.step == kFirstPoint || s.step == kPlacingTexts) {
        s.step = kPicking;
        CZemInfo::ms.pt[0] = DPT{};
        ClearWorkPages();
        LINE start{};
        SetStart(&start, p);
        WorkLine(0) = start;
        WorkLine(1) = start;
        WorkRecords()[0].def_points[0] = p;
        for (int k = 1; k < 5; ++k) WorkRecords()[0].def_points[k] = DPT{};
    } else {
        // The line page holds five lines a segment and the next one's start.
        if (n >= dimension_build::kMaxChainSegments) {
            RefuseBeep();
            return 0;
        }
        const H_FIG pen = DimPen();
        LINE& measured = WorkLine(5 * n);
        measured.header.group = pen.group;
        measured.header.layer = pen.layer;
        const DPT from = StartOf(measured);
        // The start was written with the previous point, so only the end is new.
        SetEnd(&measured, p);
        measured.length = std::hypot(p.x - from.x, p.y - from.y);
        measured.angle = std::atan2(p.y - from.y, p.x - from.x);
        LINE measuring = measured;
        // The measuring line is the segment seen along the measured direction, always ending at p.
        // From (0,0) to (30,40) the horizontal kind gives (0,40)-(30,40) with length 30, the
        // vertical kind (30,0)-(30,40) with length 40, and the aligned kind keeps the segment's
        // 50.
        if (s.dim_kind == kHorizontal) {
            SetStart(&measuring, DPT{from.x, p.y});
            measuring.angle = 0;
        } else if (s.dim_kind == kVertical) {
            SetStart(&measuring, DPT{p.x, from.y});
            measuring.angle = kPi / 2;
        } else {
            // Equal x values are handled apart to avoid a division by zero. Unlike atan2 above,
            // this folds opposite directions together: a segment running straight left has the
            // measured angle pi but the measuring angle 0.
            measuring.angle = from.x == p.x ? kPi / 2 : std::atan((from.y - p.y) / (from.x - p.x));
        }
        measuring.length = std::hypot(measuring.x2 - measuring.x1, measuring.y2 - measuring.y1);
        WorkLine(5 * n + 1) = measuring;
        if (n < kWorkRecords) WorkRecords()[n].def_points[1] = p;
        if (n + 1 < kWorkRecords) WorkRecords()[n + 1].def_points[0] = p;
        LINE next{};
        next.header.group = pen.group;
        SetStart(&next, p);
        WorkLine(5 * n + 5) = next;
        WorkLine(5 * n + 6) = next;
        SetSegments(n + 1);
        SetZeroPointer(&CWorkList::data.pos);
        CWorkList::SaveLine();
        result = 1;
    }
    ShowMark(p);
    CZemInfo::ms.pt[0] = p;
    return result;
}

int CDimensionCommand::SetSeriesMode(int mode) {
    State& s = S();
    const int n = Segments();
    // One dimension can stand in a row by itself, but stacking or an overall dimension needs two
    // segments. TrackPopup greys the items by the same counts.
    const int needed = mode == dimension_build::kSeries ? 1 : 2;
    if (s.step != kPicking || !s.decided || Placing() || s.text_phase == 1 || n < needed) return 0;
    // The guide's sign stays behind while the lines are placed.
    TakeSignsOff(false);
    s.series_mode = mode;
    s.step = kPlacingLines;
    s.cur_seg = 0;
    s.total = false;
    // From here Placing() holds, so mouse moves go to DragLines and the next click fixes the
    // lines.
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CDimensionCommand::StepBack() {
    State& s = S();
    const int n = Segments();
    if (Placing() || s.text_phase == 1 || n == 0 || s.step != kPicking) {
        RefuseBeep();
        return 0;
    }
    const LINE removed = WorkLine(5 * (n - 1));
    const DPT from = StartOf(removed);
    HideMark(EndOf(removed));
    // No segment left: the chain's first point keeps no mark either.
    if (n == 1) HideMark(from);
    SetSegments(n - 1);
    LINE next{};
    next.header.group = DimPen().group;
    SetStart(&next, from);
    WorkLine(5 * (n - 1)) = next;
    WorkLine(5 * (n - 1) + 1) = next;
    CZemInfo::ms.pt[0] = from;
    SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SaveLine();
    return 1;
}

// Choosing the kind already in use keeps the chain. Another kind drops it, since its measuring
// lines were built for the old direction; the decided parameters stay, with the new kind in both
// copies.
int CDimensionCommand::SwitchKind(int kind) {
    State& s = S();
    if (s.dim_kind == kind) return 1;
    Cancel();
    s.dim_kind = kind;
    s.b.kind = static_cast<int16_t>(kind);
    s.raw.kind = static_cast<int16_t>(kind);
    CWorkList::data.mode = static_cast<int16_t>(kind);
    return 1;
}

// ---- Mouse moves ----

void CDimensionCommand::MouseMove() {
    State& s = S();
    const bool series = s.series_mode != dimension_build::kParallel;
    if (s.text_phase == 1) {
        DragTexts(series);
        return;
    }
    if (Placing()) {
        DragLines(series);
        return;
    }
    ShowNavigation();
}

void CDimensionCommand::ShowNavigation() {
    NavigationSigns(x_, y_, false, Segments() > 0);
    CZemInfo::f_dsp.repainted = 0;
}

// ---- The menu ----

void CDimensionCommand::TrackPopup() {
    State& s = S();
    std::vector<unsigned> greyed;
    const int n = Segments();
    // Numbers can enter the list twice: while lines are placed for one segment, 563 and 565 are
    // added here and again below. The hook has to accept repeats.
    if (Placing() || s.text_phase == 1) greyed = {561, 562, 563, 564, 565};
    if (n <= 0) {
        greyed.push_back(561);
        greyed.push_back(564);
    }
    if (n < 2) {
        greyed.push_back(563);
        greyed.push_back(565);
    }
    const unsigned checked = s.dim_kind == kAligned ? 566 : s.dim_kind == kHorizontal ? 567 : 568;
    if (!g_hooks.popup || g_hooks.popup(x_, y_, greyed, checked) == 0) Cancel();
}

// Gives 1 for every id in the range, even when the chosen action itself was refused.
int CDimensionCommand::OnPopup(unsigned id) {
    if (id < 560 || id > 577) return 0;
    switch (id) {
        case 560: Cancel(); break;
        case 561: StepBack(); break;
        case 562: ResetParameters(); break;
        case 563: SetSeriesMode(dimension_build::kParallel); break;
        case 564: SetSeriesMode(dimension_build::kSeries); break;
        case 565: SetSeriesMode(dimension_build::kSeriesTotal); break;
        case 566: SwitchKind(kAligned); break;
        case 567: SwitchKind(kHorizontal); break;
        case 568: SwitchKind(kVertical); break;
        case 569:
        case 570:
        case 571:
        case 572: {
            const int target = id == 569 ? 504 : id == 570 ? 503 : id == 571 ? 506 : 505;
            // The reset comes first, so the other module starts with no marks on the screen and
            // with empty work pages.
            Cancel();
            if (g_hooks.start_dimension) g_hooks.start_dimension(target);
            break;
        }
        // Taken with no action; without this case it would fall through to the common items, which
        // are meant for 573 to 576.
        case 577: break;
        default: CommonPopupItem(id, 573, false, [](int command) {
                if (g_hooks.start_command) g_hooks.start_command(command);
            });
            break;
    }
    return 1;
}

// ---- Guide, repaint, reset and end ----

int CDimensionCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    State& s = S();
    const char* guide = nullptr;
    if (!s.decided) {
        guide = "データを入力後「決定」を押してください。";
    } else {
        guide = Segments() == 0 ? "補助線の引き出し位置を指定してください。"
                                : "位置の指定が終了したら右ボタンから「並列」、「直列」、「直列合計」のいずれかを選択してください。";
        // Later tests override earlier ones, so the text phase has the last word.
        if (Placing()) guide = "寸法線の位置指定を行ってください。";
        if (s.text_phase == 1) guide = "文字の位置指定を行ってください。";
    }
    // Up to 200 bytes are written, terminator included, so the caller's buffer must hold that
    // many.
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

// The marks come back with the repaint through the feedback set; the
// command draws nothing else on a fresh screen.
int CDimensionCommand::Redraw(CDC*) { return 1; }

int CDimensionCommand::Cancel() {
    State& s = S();
    // Fixed dimension lines and heads waiting for their texts are drawn
    // but not stored: given up, they leave the screen with a repaint.
    const bool fixed_shown = s.text_phase == 1;
    ShowDialog(0);
    Shown().TakeOff();
    TakeSignsOff(false);
    s.step = kFirstPoint;
    CZemInfo::ms.state = 0;
    s.text_phase = 0;
    s.cur_seg = 0;
    s.total = false;
    ClearWorkPages();
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    std::memset(WorkRecords(), 0, sizeof(MEASURE) * kWorkRecords);
    if (fixed_shown && DrawingWindow() != 0) InvalidateRect(DrawingWindow(), nullptr, TRUE);
    return 1;
}

int CDimensionCommand::Release() {
    Cancel();
    // SyncPen needs the mode still within 500 to 502 to give the user's pen back, so it runs
    // before EndCommand.
    SyncPen(-1);
    EndCommand(false);
    std::memset(&CZemInfo::ms, 0, 33);
    return 1;
}

// Unlike Cancel, this keeps the picked chain and the step; only the dialog and the pen are given
// up.
int CDimensionCommand::HideDialog() {
    ShowDialog(0);
    SyncPen(-1);
    return 1;
}
