#include "civil/earth_pattern_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "PenSpec/PenSpec.h"
#include "civil/civil_group.h"
#include "civil/earth_pattern_preview.h"
#include "framelines/framelines.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "shared/frame_look.h"
#include "shared/module_pen.h"
#include "shared/pattern_fill.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace {

using C = CSoilPatternCommand;

constexpr size_t kNameBytes = 120;  // the dialog's field

struct SoilPatternState {
    int step = C::kStepChoose;
    int command = 0;
    double size = 0;
    std::string name;
    ModulePen pen;
};
SoilPatternState g;

SoilPatternHooks g_hooks;

bool Running() { return static_cast<uint16_t>(CWorkList::data.mode) == C::kCommand; }

int BoundaryFigures() { return CFrameLine::Pt.lines + CFrameLine::Pt.circles; }

}  // namespace

SoilPatternHooks& SoilPatternDialogHooks() { return g_hooks; }
void ResetSoilPatternHooks() { g_hooks = SoilPatternHooks{}; }

int CSoilPatternCommand::Step() { return g.step; }
double CSoilPatternCommand::Size() { return g.size; }
std::string CSoilPatternCommand::PatternName() { return g.name; }

int CSoilPatternCommand::SyncPen(int type) { return SyncModulePen(g.pen, type, kPenName, Running()); }

int CSoilPatternCommand::Start(int id) {
    if (id != kCommand) return 0;
    CWorkList::data.mode = static_cast<int16_t>(kCommand);
    SyncPen(0);
    ClearBuffer();
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    g.step = kStepChoose;
    g.command = kCommand;
    CFrameLine frame;
    frame.Clear();
    CNavigate::buf_navi = MSG_NAVI{};
    if (g_hooks.prepare) g_hooks.prepare();
    if (g_hooks.show) g_hooks.show(1);
    return 1;
}

int CSoilPatternCommand::OnMouse(int message, unsigned, int x, int y) {
    switch (message) {
        case WM_MOUSEMOVE:
            if (g.step == kStepFrame) {
                CFrameLine frame;
                frame.ForecastFrameLine(POINT{x, y});
            }
            CNavigate::UnPrtMessage();
            return 1;
        case WM_LBUTTONDOWN: return OnLButtonDown(x, y);
        case WM_RBUTTONDOWN: return DrawPattern();
        default: return 0;
    }
}

int CSoilPatternCommand::OnLButtonDown(int x, int y) {
    if (g.step == kStepChoose) {
        if (g_hooks.show) g_hooks.show(1);
        return 1;
    }
    CFrameLine frame;
    if (frame.SelectFigure(POINT{x, y}) == 1 && CFrameLine::f_closed == 1 && g_hooks.notice) {
        g_hooks.notice("閉ループが選択されました。", 100);
    }
    return 1;
}

HATCH_HEAD CSoilPatternCommand::PatternBlock() {
    HATCH_HEAD block{};
    block.pattern = earth_pattern::KindOf(g.name);
    std::snprintf(block.text, sizeof block.text, "%s", g.name.c_str());
    const GROUP_REC* entry = civil_group::Entry(g.pen.attributes.group);
    const double scales = entry != nullptr ? entry->scale_x + entry->scale_y : 0;
    block.parameters[0] = scales != 0 ? g.size / scales / 2 : 0;
    return block;
}

int CSoilPatternCommand::DrawPattern() {
    if (g.step != kStepFrame || CFrameLine::f_closed != 1) return Cancel();
    const HATCH_HEAD block = PatternBlock();
    const GROUP_REC* entry = civil_group::Entry(g.pen.attributes.group);
    if (!civil_group::ScalesSound(entry) || !std::isfinite(block.parameters[0])) {
        command_shared::RefuseBeep();
    } else if (!command_shared::PatternFill()) {
        ::MessageBox(command_shared::DrawingWindow(), "土石パターンを作図できません。", "土石パターン",
                     MB_OK | MB_ICONEXCLAMATION);
    } else {
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
        command_shared::PatternFill()(block);
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }
    return Cancel();
}

int CSoilPatternCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    const int code = record->code;
    if (code == kRelease) return Release();
    if (g.command != kCommand || (code != kSameAttribute && code != kApply)) return 1;
    if (record->length < 16 + static_cast<int32_t>(sizeof(double))) return 0;
    double size = 0;
    std::memcpy(&size, record->payload, sizeof size);
    const char* name = reinterpret_cast<const char*>(record->payload + sizeof size);
    const size_t held = std::min(kNameBytes, sizeof record->payload - sizeof size);
    const void* end = std::memchr(name, '\0', held);
    g.size = size;
    g.name = end != nullptr ? std::string(name, static_cast<const char*>(end) - name) : std::string();
    g.step = kStepFrame;
    CWorkList::data.pos = POS{};
    CWorkList::obj = OBJ_LST{};
    return 1;
}

int CSoilPatternCommand::Redraw(CDC* dc) {
    CFrameLine frame;
    frame.Redraw(dc);
    return 1;
}

int CSoilPatternCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    if (g.step == kStepChoose) {
        std::snprintf(text, 200, "%s", "パターンを選択し、「ＯＫ」ボタンを押して下さい。");
        return 1;
    }
    if (g.step != kStepFrame) return 0;
    const char* more = BoundaryFigures() > 0 ? "  枠の選択が終了したら右ボタンで作図されます。" : "";
    if (CFrameLine::LoopOpen()) more = CFrameLine::kCloseHint;
    std::snprintf(text, 200, "%s%s", "枠を選択してください。", more);
    return 1;
}

int CSoilPatternCommand::Cancel() {
    if (g_hooks.show) g_hooks.show(0);
    CFrameLine frame;
    // The forecast taken off, then the boundary's selected look.
    frame.ForecastFrameLine(POINT{-32000, -32000});
    if (const HWND window = command_shared::DrawingWindow()) {
        CClientDC dc(window);
        command_shared::FrameLook(&dc, 2);
    }
    ClearBuffer();
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    g.step = kStepChoose;
    frame.Clear();
    return 1;
}

int CSoilPatternCommand::Release() {
    Cancel();
    SyncPen(-1);
    CWorkList::data.mode = 0;
    std::memset(&CZemInfo::ms, 0, 33);
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CSoilPatternCommand::HideDialog() {
    if (g_hooks.show) g_hooks.show(0);
    SyncPen(-1);
    return 1;
}
