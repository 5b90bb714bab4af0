// The leader dimension: the two lines picked, the perpendicular drawn out
// to its end, the heads fixed, the texts placed upright and the dimension
// committed with its undo step.
#include "dimension/leader_dim_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "dimension/angle_dim_build.h"
#include "dimension/dim_build_common.h"
#include "dimension/dim_module_shared.h"
#include "dimension/dimension_dlg.h"
#include "dimension/dimension_groups.h"
#include "dimension/leader_dim_build.h"
#include "dimension/leader_dim_command_register.h"
#include "dimension/radius_dim_build.h"
#include "draw/draw.h"
#include "measureset/measureset.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;
using dim_module::ClearWork;
using dim_module::DrawRecordFigures;
using angle_dim_build::FontIndex;

namespace {

// The module's steps.
enum LeaderStep : int {
    kFirstLine = 1,     // the first line and the point on it
    kSecondLine = 2,    // the line the perpendicular falls on
    kDrawingOut = 3,    // the perpendicular drawn out to its end
    kPlacingTexts = 6,  // the heads fixed, the texts follow the cursor
};

// All that must last from one event to the next, as a command object serves a single call.
struct LeaderState {
    int step = kFirstLine;
    bool text_phase = false;
    bool decided = false;
    B_MEASURE params{};
    // The lengths as decided. Each first pick scales them anew into params, so scales of
    // successive groups do not pile up.
    B_MEASURE raw{};
    TOLERANCE tolerance{};
    char font[dimension_params::kFontNameBytes] = {};
    double value = 0;
    int picked_group = 0;  // the first line's, where the value is measured
    int group = 0;         // the dimension group
    // Kept beside p1 because the second pick converts the same point once more, into the picked
    // line's own group.
    DPT p1_window{};
    DPT p1{};              // base coordinates of the dimension group
    DPT foot{};
    DPT end{};
    LINE rubber{};         // P1 to the cursor, then P1 to the end; base coordinates
    MEASURE record{};
};

LeaderState g;
DimModuleHooks g_hooks;
CFeedback g_shown;

const H_FIG& Pen() { return CDimensionCommand::DimPen(); }

LINE Through(const DPT& a, const DPT& b, int group) {
    LINE l = dim_build_common::Through(a, b);
    l.header = Pen();
    // Set after the pen's header is copied, which would otherwise put the pen's group back.
    l.header.group = static_cast<int16_t>(group);
    return l;
}

// The line drawn out, base coordinates, shown inverted.
void ShowRubber(const LINE& base, bool committed_colour = false) {
    const LINE shown = ToWindow(base);
    g_shown.Line(committed_colour ? InCommittedColour(shown) : shown);
}

// The texts at the cursor beside the drawn-out part F..E, window
// coordinates. False when a text would not fit its item or the part has
// no length to write along.
bool LayOut(int x, int y, int* count, S_WORD* words) {
    radius_dim_build::Texts texts;
    if (!radius_dim_build::MakeTexts(radius_dim_build::kLeader, g.value, CZemInfo::msr_pos, g.params, g.tolerance,
                                     &texts)) {
        return false;
    }
    // The texts are written along F to the end, not from P1. While the end still sits on F this
    // line has no length and nothing can be laid out.
    LINE base = Through(g.foot, g.end, g.group);
    if (!(base.length > 0)) return false;
    for (int i = 0; i < texts.count; ++i) {
        words[i] = S_WORD{};
        words[i].header.group = static_cast<int16_t>(g.group);
        words[i].height = texts.height[i];
        words[i].width = texts.width[i];
        std::snprintf(words[i].text, sizeof words[i].text, "%s", texts.text[i].c_str());
    }
    // The count is handed over only when the placing succeeds; after a false return the words may
    // be partly filled and must not be used.
    if (CMeasureList().GetTxtPosition(POINT{x, y}, texts.count, words, &base) != 1) return false;
    *count = texts.count;
    return true;
}

// Goes back to the first step but keeps the decision with its parameters, tolerance and font, so
// another dimension can follow without the dialog. The kept params may still be scaled for the
// last group; the next first pick replaces them from raw.
void ResetState() {
    const LeaderState kept = g;
    g = LeaderState{};
    g.decided = kept.decided;
    g.params = kept.params;
    g.raw = kept.raw;
    g.tolerance = kept.tolerance;
    std::memcpy(g.font, kept.font, sizeof g.font);
}

}  // namespace

DimModuleHooks& LeaderDimHooks() { return g_hooks; }
void ResetLeaderDimHooks() { g_hooks = DimModuleHooks{}; }

int CLeaderDimCommand::Step() { return g.step; }
bool CLeaderDimCommand::Decided() { return g.decided; }
double CLeaderDimCommand::Value() { return g.value; }
int CLeaderDimCommand::Group() { return g.group; }
CFeedback& CLeaderDimCommand::Feedback() { return g_shown; }

// ---- The contract ----

int CLeaderDimCommand::Start(int id) {
    // Another module's id is turned down before any shared state is touched.
    if (id != kLeader) return 0;
    CDimensionCommand::SyncPen(0);
    ClearBuffer();
    // A full clear, unlike ResetState: the decision goes as well, so clicks are refused until a
    // new one arrives.
    g = LeaderState{};
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    if (g_hooks.open_dialog) g_hooks.open_dialog(id);
    return 1;
}

int CLeaderDimCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kEnd: return Release();
        // Reported as handled even when the record is not taken.
        case kDecide: TakeParameters(*record); return 1;
        default: return 0;
    }
}

void CLeaderDimCommand::TakeParameters(const DDE_BUF& record) {
    dim_module::Decided decided;
    // The record is unpacked into a local first, so one that is refused leaves the earlier
    // decision in force.
    if (!dim_module::TakeDecided(record, Pen().group, &decided)) return;
    g.raw = decided.raw;
    g.params = decided.params;
    // The kind is set here and not taken from the record, and set again after the scaling in
    // PickFirstLine.
    g.params.kind = kLeader;
    g.params.valid = 1;
    g.tolerance = decided.tolerance;
    std::memcpy(g.font, decided.font, sizeof g.font);
    g.decided = true;
}

int CLeaderDimCommand::OnMouse(int message, unsigned flags, int x, int y) {
    flags_ = flags;
    x_ = x;
    y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            // Everything shown follows the cursor: drawn anew.
            g_shown.TakeOff(CFeedback::kBand);
            // Once the heads are fixed only the text boxes move. Before that ms.state is 1 from
            // the first pick until the line is placed, so during the second pick both the rubber
            // line and the highlighted line are shown.
            if (g.text_phase) {
                TrackText();
            } else {
                if (CZemInfo::ms.state == 1) TrackLine();
                if ((g.step == kFirstLine || g.step == kSecondLine) && g.decided) TrackHover();
            }
            if (!g.decided) NavigationSigns(x_, y_, false, CZemInfo::ms.state == 1);
            CZemInfo::f_dsp.repainted = 0;
            return 1;
        case WM_LBUTTONDOWN: LeftButton(); return 1;
        case WM_RBUTTONDOWN: ShowPopup(); return 1;
        default: return 0;
    }
}

void CLeaderDimCommand::LeftButton() {
    // Without a decision there are no parameters to build from, so the click is refused, the work
    // reset and the dialog brought back.
    if (!g.decided) {
        RefuseBeep();
        TakeSignsOff(false);
        Cancel();
        if (g_hooks.show_dialog) g_hooks.show_dialog(1);
        return;
    }
    switch (g.step) {
        case kFirstLine: PickFirstLine(); return;
        case kSecondLine: PickSecondLine(); return;
        case kDrawingOut: PlaceLine(); return;
        case kPlacingTexts: PlaceText(); return;
        default: return;
    }
}

// ---- The two lines ----

void CLeaderDimCommand::PickFirstLine() {
    LINE shown{};
    if (GetNearLine(POINT{x_, y_}, &shown) != 1) return;
    // The dimension may belong to another group than the line clicked. Both are kept: picked_group
    // for measuring, group for geometry and storage.
    const int group = dimension_groups::DimensionGroup(shown.header.group);
    const GROUP_REC* record = GroupRecord(group);
    B_MEASURE scaled;
    // The tests come before anything in g is changed, so a refused pick leaves the module at its
    // first step.
    if (group < 0 || record == nullptr || !dimension_build::LengthsInGroup(g.raw, record->scale_x, &scaled)) {
        RefuseBeep();
        return;
    }
    scaled.kind = kLeader;
    scaled.valid = 1;
    g.params = scaled;
    g.picked_group = shown.header.group;
    g.group = group;
    // The shared pen moves to the dimension group too; TakeParameters hands its group on when a
    // later decision arrives.
    CDimensionCommand::DimPen().group = static_cast<int16_t>(group);
    g_shown.TakeOff(CFeedback::kBand);
    // The point is settled in window coordinates, where click and line are both given, and only
    // then converted.
    g.p1_window = leader_dim_build::FirstPoint(DPT{static_cast<double>(x_), static_cast<double>(y_)}, shown);
    g.p1 = ToBase(g.p1_window.x, g.p1_window.y, g.group);
    // A line of no length until the first move stretches it.
    g.rubber = Through(g.p1, g.p1, g.group);
    g.step = kSecondLine;
    g.text_phase = false;
    // This is what makes OnMouse call TrackLine on the next move.
    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = g.p1;
    CZemInfo::f_dsp.repainted = 1;
}

// The band runs freely to the cursor while the second line is sought, then is held to the line
// through P1 and the foot.
void CLeaderDimCommand::TrackLine() {
    const DPT cursor = ToBase(x_, y_, g.group);
    if (g.step == kSecondLine) {
        g.rubber = Through(g.p1, cursor, g.group);
    } else if (g.step == kDrawingOut) {
        DPT end{};
        // Without a usable end the last good one stays in g.end, and this move shows no band.
        if (!leader_dim_build::LineEnd(g.p1, g.foot, cursor, &end)) return;
        g.end = end;
        g.rubber = Through(g.p1, end, g.group);
    }
    ShowRubber(g.rubber);
    // Comes after g.end is updated, because LayOut writes the texts along F to that end.
    if (g.step == kDrawingOut) TrackText();
}

void CLeaderDimCommand::TrackHover() {
    LINE shown{};
    if (GetNearLine(POINT{x_, y_}, &shown) != 1) return;
    // The line under the cursor in the highlight's look, and back in its
    // own.
    g_shown.Figure([shown](CDraw& draw) { draw.MarkLine(1, &shown); },
                   [shown](CDraw& draw) { draw.MarkLine(0, &shown); }, CFeedback::kBand);
}

void CLeaderDimCommand::PickSecondLine() {
    LINE shown{};
    // A miss or a line of another group is passed over without a beep, and the step stays. The
    // value is measured in one group, so both lines must belong to it.
    if (GetNearLine(POINT{x_, y_}, &shown) != 1 || shown.header.group != g.picked_group) return;
    // The value in the first line's own group, the geometry in the
    // dimension group.
    LINE own_second = shown;
    // The window line is converted twice: here under its own group for the value, below with its
    // header switched to the dimension group for the geometry.
    own_second = ToBase(own_second);
    const DPT own_p1 = ToBase(g.p1_window.x, g.p1_window.y, g.picked_group);
    LINE own_perpendicular{};
    LINE in_group = shown;
    in_group.header.group = static_cast<int16_t>(g.group);
    const LINE second = ToBase(in_group);
    LINE perpendicular{};
    DPT probe{};
    // LineEnd is called with P1 as its own cursor just to learn whether P1 and the foot give a
    // direction; probe is not used further. All three tests precede the first change to g.
    if (!leader_dim_build::Perpendicular(own_p1, own_second, &own_perpendicular) ||
        !leader_dim_build::Perpendicular(g.p1, second, &perpendicular) ||
        !leader_dim_build::LineEnd(g.p1, DPT{perpendicular.x2, perpendicular.y2}, g.p1, &probe)) {
        // No direction to draw along: a second line of no length, or the
        // first point lying on it.
        RefuseBeep();
        return;
    }
    g_shown.TakeOff(CFeedback::kBand);
    g.value = own_perpendicular.length;
    g.foot = DPT{perpendicular.x2, perpendicular.y2};
    // The end starts on the foot, so there is no drawn-out part until the cursor moves.
    g.end = g.foot;
    g.rubber = Through(g.p1, g.foot, g.group);
    // Shown in the committed colour here; the bands that follow the cursor use the plain one.
    ShowRubber(g.rubber, true);
    g.step = kDrawingOut;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 0;
}

// The end is the one the last move left in g.end; the click's own position is not read.
void CLeaderDimCommand::PlaceLine() {
    g_shown.TakeOff(CFeedback::kBand);
    ARROW arrow = leader_dim_build::ArrowRequest(g.params, g.p1, g.foot);
    // MakeArrow works on the request in place, so it has to run before FixRecord copies the heads
    // out of arrow.
    CMeasureList().MakeArrow(&arrow);
    // A copy, so that setting the group does not alter the shared pen.
    H_FIG pen = Pen();
    pen.group = static_cast<int16_t>(g.group);
    leader_dim_build::FixRecord(g.p1, g.foot, g.end, arrow, pen, &g.record);
    DrawRecordFigures(g.record);
    g.step = kPlacingTexts;
    // From here moves go to TrackText alone, and with ms.state at 0 the line no longer follows the
    // cursor.
    g.text_phase = true;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
}

// ---- Texts ----

void CLeaderDimCommand::TrackText() {
    int count = 0;
    S_WORD words[3];
    // Texts that cannot be laid out simply show no boxes; the beep is left to the click.
    if (!LayOut(x_, y_, &count, words)) return;
    for (int t = 0; t < count; ++t) {
        LINE frame[4];
        dim_module::OutlineEdges(words[t], Pen().colour, frame);
        g_shown.Lines(frame, 4);
    }
}

void CLeaderDimCommand::PlaceText() {
    g_shown.TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
    int count = 0;
    S_WORD words[3];
    if (!LayOut(x_, y_, &count, words)) {
        RefuseBeep();
        return;
    }
    // The texts go into a copy, so a refusal below leaves g.record as it was and the user can
    // click again.
    MEASURE m = g.record;
    const int16_t font = FontIndex(g.font);
    m.text_count = 0;
    for (int t = 0; t < count; ++t) {
        // The group's x rate serves both directions.
        const double rate = CZemInfo::xRate[g.group];
        if (!dim_module::PenText(words[t], g.group, font, rate, rate, &m.texts[t])) {
            RefuseBeep();
            return;
        }
        // Turned only after PenText has filled in the corners and angle that Upright works from.
        leader_dim_build::Upright(&m.texts[t]);
        // Raised text by text, so the count covers just the finished ones.
        m.text_count = static_cast<uint8_t>(t + 1);
    }
    // Lays the parameters over the leading bytes of the record, which relies on MEASURE beginning
    // with the layout of B_MEASURE.
    std::memcpy(&m, &g.params, sizeof g.params);

    // When storing fails the step stays at the texts, and the same dimension can be tried again.
    if (!dim_module::StoreWithUndo(&m)) {
        RefuseBeep();
        return;
    }
    GetDataFromList();

    // Only after a successful store; the decision stays, so the next click picks a first line
    // again.
    ResetState();
    CZemInfo::ms.state = 0;
    ClearWork();
}

// ---- Menu, guide, reset and end ----

void CLeaderDimCommand::ShowPopup() {
    // With no popup bound, or one that returns 0, the right button cancels the work.
    if (!g_hooks.popup || g_hooks.popup(x_, y_, {561, 563, 564, 565}, 569) == 0) Cancel();
}

int CLeaderDimCommand::OnPopup(unsigned id) {
    // Cancels through a fresh object, which works because the state is static. The cancel comes
    // first, as it clears shared work state that the other module's start would then set up.
    const auto start_other = [](int other) {
        CLeaderDimCommand module;
        module.Cancel();
        if (g_hooks.start_dimension) g_hooks.start_dimension(other);
    };
    switch (id) {
        case 560: Cancel(); return 1;
        case 561: return 1;
        case 562:
            Cancel();
            if (g_hooks.show_dialog) g_hooks.show_dialog(1);
            return 1;
        case 563:
        case 564:
        // These items are in the menu, but here they only beep.
        case 565: RefuseBeep(); return 1;
        case 566: start_other(500); return 1;
        case 567: start_other(501); return 1;
        case 568: start_other(502); return 1;
        case 570: start_other(503); return 1;
        case 571: start_other(506); return 1;
        case 572: start_other(505); return 1;
        case 573:
        case 574:
        case 575:
        // Without a bound start_command an empty function is passed on.
        case 576: return CommonPopupItem(id, 573, false, g_hooks.start_command ? g_hooks.start_command
                                                                              : std::function<void(int)>());
        case 569:
        case 577: return 1;
        default: return 0;
    }
}

int CLeaderDimCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = "";
    // Asked before the step, because the step already stands at the first line while the dialog is
    // still open.
    if (!g.decided) {
        guide = "データを入力後「決定」を押してください。";
    } else if (g.step == kFirstLine || g.step == kSecondLine) {
        guide = "線分を２本選択してください。";
    } else if (g.step == kDrawingOut) {
        guide = "寸法線の位置指定を行ってください。";
    } else if (g.step == kPlacingTexts) {
        guide = "文字の位置指定を行ってください。";
    }
    // The caller's buffer must hold 200 bytes; a longer guide would be cut there.
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

// Drops the dimension in progress but not the decision, so the user can go on picking at once.
int CLeaderDimCommand::Cancel() {
    g_shown.TakeOff();
    ResetState();
    CZemInfo::ms.state = 0;
    ClearWork();
    return 1;
}

int CLeaderDimCommand::Release() {
    // Takes the feedback off and clears the work before the command itself ends.
    Cancel();
    EndCommand(false);
    return 1;
}

int CLeaderDimCommand::HideDialog() {
    if (g_hooks.show_dialog) g_hooks.show_dialog(0);
    return 1;
}

// ---- The program's bindings ----

CDimensionDlg& LeaderDimDialog() {
    // Made on the first call and kept to the program's end, so each later call gives the same
    // dialog.
    static CDimensionDlg dialog;
    return dialog;
}

// Hands over the function and not its result, so this line alone does not create the dialog.
void InstallLeaderDimHooks() { dim_module::BindHooks(LeaderDimHooks(), LeaderDimDialog); }
