/*
 * Turns a typed start and end point into a line of the drawing. A record enters through OnCommand,
 * which copies its LINE out and passes it to MakeLine; that checks it, gives it the pen's header,
 * converts it to window coordinates, commits it and paints it. The run's line count, the last
 * typed line and the dialog hooks are statics, so they outlive the command object. Start must run
 * first, since it resets the count that decides how lines share an undo step.
 */
#include "shape/coord_line_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/guide_message.h"
#include "shared/shown_line.h"
#include "zeminfo/zeminfo.h"

namespace {

// Lines committed since the command started: the first opens the undo
// step, the others join it.
int g_lines = 0;
LINE g_typed{};

CoordLineHooks g_hooks;

bool Finite(const LINE& l) {
    return std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) && std::isfinite(l.y2);
}

}  // namespace

CoordLineHooks& CoordLineDialogHooks() { return g_hooks; }
void ResetCoordLineHooks() { g_hooks = CoordLineHooks{}; }

LINE CCoordLineCommand::LastTyped() { return g_typed; }

int CCoordLineCommand::Start(int id) {
    if (id != kCommand) return 0;
    ClearBuffer();
    g_lines = 0;
    CWorkList::data.mode = static_cast<int16_t>(kCommand);
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.state = 0;
    CNavigate::buf_navi = MSG_NAVI{};
    if (g_hooks.show) g_hooks.show(kCommand);
    return 1;
}

int CCoordLineCommand::OnMouse(int message, unsigned, int x, int y) {
    switch (message) {
        case WM_MOUSEMOVE:
            if (CZemInfo::ms.state != 1) GuideMessageAt(x, y);
            return 1;
        case WM_LBUTTONDOWN:
            if (g_hooks.show_again) g_hooks.show_again();
            return 1;
        case WM_RBUTTONDOWN: return 1;
        default: return 0;
    }
}

int CCoordLineCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kRelease: return Release();
        case kContinue:
        case kExecute:
        case kChain: {
            // The length has to cover 16 bytes besides the LINE. A shorter record returns 0 before
            // anything is copied, so the last typed line stays as it was.
            if (record->length < 16 + static_cast<int>(sizeof(LINE))) return 0;
            LINE typed{};
            std::memcpy(&typed, record->payload, sizeof typed);
            // Kept before MakeLine checks it, so LastTyped also returns a line that was then
            // refused.
            g_typed = typed;
            MakeLine(typed);
            return 1;
        }
        default: return 0;
    }
}

void CCoordLineCommand::MakeLine(const LINE& typed) {
    // The dialog sends only finite numbers; a record from elsewhere must
    // not put an undefined line into the drawing.
    if (!Finite(typed)) {
        command_shared::RefuseBeep();
        return;
    }
    LINE base = typed;
    // Whatever header came with the record is replaced by that of the current pen.
    base.header = CPenSpec::hfig;
    CZemInfo zem;
    LINE shown = base;
    zem.BasToDspLine(&base, &shown);
    // The first line of the run opens the undo step, the others join it.
    if (CommitShownLine(&shown, g_lines > 0) == 0) {
        command_shared::RefuseBeep();
        return;
    }
    // Counted only after a successful commit: if the first line is refused, the next one still
    // opens the undo step.
    ++g_lines;
    CClientDC dc(command_shared::DrawingWindow());
    CDraw draw(&dc);
    const LINE committed = command_shared::InCommittedColour(shown);
    draw.Line(&committed);
}

int CCoordLineCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    std::snprintf(text, 200, "%s", "パラメータを入力し「決定」を押してください。");
    return 1;
}

int CCoordLineCommand::Release() {
    command_shared::EndCommand(false);
    return 1;
}

int CCoordLineCommand::HideDialog() {
    if (g_hooks.hide) g_hooks.hide();
    return 1;
}
