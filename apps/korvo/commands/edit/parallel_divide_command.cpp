// The parallel N-division command (264).
#include "edit/parallel_divide_command.h"

#include <cstring>

#include "edit/corner_figures.h"
#include "navigate/navigate.h"
#include "platform/progress.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;
using namespace corner_figures;
using namespace division_figures;

namespace {

constexpr int kLineKind = 1;
constexpr int kCircleKind = 2;

struct ParallelState {
    int32_t count = 0;
    bool hover_line = false;
    bool hover_circle = false;
    LINE hovered_line{};  // base millimetres
    CIRL hovered_circle{};
};
ParallelState g_state;
DivisionHooks g_hooks;
CFeedback g_shown;

int HeldLines() { return CWorkList::data.pos.count[kLineKind]; }
int HeldCircles() { return CWorkList::data.pos.count[kCircleKind]; }

// A figure of another group in the base millimetres of `group`.
LINE InGroup(const LINE& base, int16_t group) {
    LINE shown = ToWindow(base);
    shown.header.group = group;
    return ToBase(shown);
}
CIRL InGroup(const CIRL& base, int16_t group) {
    CIRL shown = ToWindow(base);
    shown.header.group = group;
    return ToBase(shown);
}

template <typename R>
R WithPen(R figure, int16_t group) {
    figure.header = CPenSpec::hfig;
    figure.header.group = group;
    figure.header.id = 0;
    return figure;
}

void ShowPreview() {
    for (const LINE& l : CParallelDivideCommand::DividingLines()) g_shown.Line(corner_figures::ToWindow(l));
    for (const CIRL& c : CParallelDivideCommand::DividingCircles()) g_shown.Circle(corner_figures::ToWindow(c));
}

void ErasePreview() { g_shown.TakeOff(CFeedback::kBand); }


}  // namespace

DivisionHooks& ParallelDivideHooks() { return g_hooks; }
void ResetParallelDivideHooks() { g_hooks = DivisionHooks{}; }

int32_t CParallelDivideCommand::Count() { return g_state.count; }
CFeedback& CParallelDivideCommand::Feedback() { return g_shown; }

std::vector<LINE> CParallelDivideCommand::DividingLines() {
    std::vector<LINE> out;
    if (HeldLines() < 2) return out;
    const LINE first = CWorkList::data.line[0];
    const int16_t group = first.header.group;
    for (const LINE& l : ParallelLines(first, InGroup(CWorkList::data.line[1], group), g_state.count)) {
        out.push_back(WithPen(l, group));
    }
    return out;
}

std::vector<CIRL> CParallelDivideCommand::DividingCircles() {
    std::vector<CIRL> out;
    if (HeldCircles() < 2) return out;
    const CIRL first = CWorkList::data.cirl[0];
    const int16_t group = first.header.group;
    for (const CIRL& c : ConcentricCircles(first, InGroup(CWorkList::data.cirl[1], group), g_state.count)) {
        out.push_back(WithPen(c, group));
    }
    return out;
}

int CParallelDivideCommand::Start(int id) {
    if (id != kCommand) return 0;
    g_state = ParallelState{};
    CZemInfo::ms.state = 0;
    ClearBuffer();
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    if (g_hooks.show_dialog) g_hooks.show_dialog(id);
    return 1;
}

int CParallelDivideCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    return RouteMouse(message, x, y, [this] { Move(); }, [this] { Pick(); }, g_hooks.popup, [this] { Cancel(); });
}

void CParallelDivideCommand::Move() {
    if (HeldLines() > 0 || HeldCircles() > 0) {
        Preview();
        return;
    }
    if (g_state.count > 0) HoverSearch();
    if (!g_state.hover_line && !g_state.hover_circle) HoverGuide(cursor_x_, cursor_y_);
}

// Block 1's lines and circles written to the buffer's pages.
void CParallelDivideCommand::Store() {
    SetZeroPointer(&CWorkList::data.pos);
    SaveLine();
    SaveCircle();
}

void CParallelDivideCommand::ForgetHover() {
    if (g_state.hover_line) MarkLine(2, g_state.hovered_line);
    if (g_state.hover_circle) MarkCircle(2, g_state.hovered_circle);
    g_state.hover_line = g_state.hover_circle = false;
    g_state.hovered_line = LINE{};
    g_state.hovered_circle = CIRL{};
}

// The first line under the cursor, else the first circle, marked.
void CParallelDivideCommand::HoverSearch() {
    ForgetHover();
    const POINT at{cursor_x_, cursor_y_};
    CCornerPicks picks;
    LINE shown{};
    if (picks.LinesAt(at, 1, &shown) >= 1) {
        g_state.hover_line = true;
        g_state.hovered_line = ToBase(shown);
        MarkLine(1, g_state.hovered_line);
    } else if (picks.HoverCircle(at, {}, &g_state.hovered_circle)) {
        g_state.hover_circle = true;
        MarkCircle(1, g_state.hovered_circle);
    }
    if (g_state.hover_line || g_state.hover_circle) CNavigate::UnPrtMessage();
}

// The candidate under the cursor taken back: its mark and the preview off
// the window, block 1 down to the first figure.
void CParallelDivideCommand::DropCandidate() {
    WRK_LST& w = CWorkList::data;
    ErasePreview();
    if (HeldLines() == 2) {
        MarkLine(2, w.line[1]);
        w.line[1] = LINE{};
        w.pos.count[kLineKind] = 1;
    }
    if (HeldCircles() == 2) {
        MarkCircle(2, w.cirl[1]);
        w.cirl[1] = CIRL{};
        w.pos.count[kCircleKind] = 1;
    }
}

void CParallelDivideCommand::Preview() {
    DropCandidate();
    CZemInfo::f_dsp.repainted = 0;
    WRK_LST& w = CWorkList::data;
    const POINT at{cursor_x_, cursor_y_};
    if (HeldLines() == 1) {
        LINE shown{};
        if (GetNearLine(at, &shown) == 1 && shown.header.id != w.line[0].header.id) {
            w.line[1] = ToBase(shown);
            w.pos.count[kLineKind] = 2;
            MarkLine(1, w.line[1]);
            ShowPreview();
        }
    } else if (HeldCircles() == 1) {
        CIRL shown{};
        if (GetNearCircle(at, &shown) == 1 && shown.header.id != w.cirl[0].header.id) {
            w.cirl[1] = ToBase(shown);
            w.pos.count[kCircleKind] = 2;
            MarkCircle(1, w.cirl[1]);
            ShowPreview();
        }
    }
    Store();
    CNavigate::UnPrtMessage();
}

void CParallelDivideCommand::AskCount() {
    g_state.count = 0;
    if (g_hooks.show_dialog) g_hooks.show_dialog(kCommand);
}

void CParallelDivideCommand::Pick() {
    if (g_state.count <= 0) {
        RefuseBeep();
        AskCount();
        return;
    }
    WRK_LST& w = CWorkList::data;
    const POINT at{cursor_x_, cursor_y_};
    LINE near_line{};
    CIRL near_circle{};
    const bool circle = GetNearCircle(at, &near_circle) == 1;
    const bool line = !circle && GetNearLine(at, &near_line) == 1;
    if (!circle && !line) return;
    if ((line && HeldCircles() > 0) || (circle && HeldLines() > 0)) {
        CTransientMessage().Show("選択が不適切です");
        return;
    }
    if (line && HeldLines() < 2) {
        const LINE base = ToBase(near_line);
        const int n = HeldLines();
        if (n == 1 && base.header.id == w.line[0].header.id) return;
        if (g_state.hover_line && g_state.hovered_line.header.id == base.header.id) {
            MarkLine(2, base);
            g_state.hover_line = false;
        }
        w.line[n] = base;
        w.pos.count[kLineKind] = n + 1;
        Store();
        if (n == 0) SelectLine(1, base);
    } else if (circle && HeldCircles() < 2) {
        const CIRL base = ToBase(near_circle);
        const int n = HeldCircles();
        if (n == 1 && base.header.id == w.cirl[0].header.id) return;
        if (g_state.hover_circle && g_state.hovered_circle.header.id == base.header.id) {
            MarkCircle(2, base);
            g_state.hover_circle = false;
        }
        w.cirl[n] = base;
        w.pos.count[kCircleKind] = n + 1;
        Store();
        if (n == 0) SelectCircle(1, base);
    }
    if (HeldLines() == 2 || HeldCircles() == 2) Commit();
}

// The figures between the pair added as one step, the pair let go. A pair
// with nothing between it (the second line through the first one's start,
// equal radii) beeps and adds nothing.
void CParallelDivideCommand::Commit() {
    const std::vector<LINE> lines = DividingLines();
    const std::vector<CIRL> circles = DividingCircles();
    // The preview is where the new figures go: taken off first.
    ErasePreview();
    CZemInfo::f_dsp.repainted = 1;
    if (lines.empty() && circles.empty()) {
        if (g_state.count > 1) RefuseBeep();
    } else if (!lines.empty()) {
        CDivisionCommit().Lines(lines);
    } else {
        CDivisionCommit().Circles(circles);
    }
    Cancel();
}

int CParallelDivideCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    if (record->code == kRelease) return Release();
    const int32_t count = RecordCount(*record);
    if (count == 0) return 0;
    // The preview of the old count leaves the window before the new count
    // is in force.
    DropCandidate();
    ForgetHover();
    g_state.count = count;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CParallelDivideCommand::OnPopup(unsigned id) {
    switch (id) {
        case kNewCount:
            DropCandidate();
            ForgetHover();
            AskCount();
            return 1;
        case kReset: return Cancel();
        default: return CommonPopupItem(id, kPen, false, g_hooks.start_command);
    }
}

int CParallelDivideCommand::Cancel() {
    ForgetHover();
    DropCandidate();
    WRK_LST& w = CWorkList::data;
    if (HeldLines() > 0) SelectLine(2, w.line[0]);
    if (HeldCircles() > 0) SelectCircle(2, w.cirl[0]);
    std::memset(&w.pos, 0, sizeof w.pos);
    std::memset(w.line, 0, sizeof w.line);
    std::memset(w.cirl, 0, sizeof w.cirl);
    std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    return 1;
}

int CParallelDivideCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CParallelDivideCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = g_state.count == 0   ? "パラメータを入力してください。"
                        : HeldLines() == 0 ? "基準線１を選択してください。"
                                           : "基準線２を選択してください。";
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

int CParallelDivideCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 0;
    if (HeldLines() > 0) {
        SelectLine(1, CWorkList::data.line[0], dc);
        return 1;
    }
    if (HeldCircles() > 0) {
        SelectCircle(1, CWorkList::data.cirl[0], dc);
        return 1;
    }
    return 0;
}

int CParallelDivideCommand::HideDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    return 1;
}
