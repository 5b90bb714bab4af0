#include "structure/stair_command.h"

#include <cstring>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/figure_state.h"
#include "shared/work_block.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

constexpr const char* kPenName = "階段";
constexpr int kRecordHead = 16;

StairCommandHooks g_hooks;

bool IsStairCommand(int id) { return id >= CStairCommand::kCreate && id <= CStairCommand::kChange; }
bool Running() { return IsStairCommand(CWorkList::data.mode); }

}  // namespace

StairCommandHooks& StairHooks() { return g_hooks; }
void ResetStairHooks() { g_hooks = StairCommandHooks{}; }

int CStairCommand::st_cmd = CStairCommand::kCreate;
int CStairCommand::st_step = kFirstStep;
int CStairCommand::st_index = -1;
structure_frame::PickWindow CStairCommand::st_window{};
DPT CStairCommand::st_corner2{};
ModulePen CStairCommand::st_pen{};
STAIR_HEAD CStairCommand::st_param{};
int CStairCommand::st_picked = 0;
STAIR_HEAD CStairCommand::st_picked_head{};
std::vector<LINE> CStairCommand::st_picked_lines;
std::vector<CIRL> CStairCommand::st_picked_circles;

// ---- Shared by the steps ----

bool CStairCommand::FigureVisible(const H_FIG& header) {
    return figure_state::Editable(header);
}

void CStairCommand::DrawBand(int sides, CFeedback::Life life) {
    DPT corners[4];
    std::memcpy(corners, st_param.corners, sizeof corners);
    LINE shown[4];
    for (int k = 0; k < sides; ++k) {
        LINE band{};
        band.header = st_pen.attributes;
        SetStart(&band, corners[k]);
        SetEnd(&band, corners[(k + 1) % 4]);
        shown[k] = ToWindow(band);
    }
    Feedback().Lines(shown, sides, life);
}

void CStairCommand::DrawPickedSelection(int mode) {
    if (st_picked != 1) return;
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    work_block::DrawSelected(draw, mode, st_picked_lines.data(), static_cast<int>(st_picked_lines.size()),
                             st_picked_circles.data(), static_cast<int>(st_picked_circles.size()));
}

// ---- The contract ----

CFeedback& CStairCommand::Feedback() { return structure_frame::WindowFeedback(); }

int CStairCommand::Start(int id) {
    if (!IsStairCommand(id)) return 0;
    SyncPen(0);
    CZemInfo::ms.state = 0;
    ClearBuffer();
    st_step = kFirstStep;
    st_cmd = id;
    structure_frame::BeginCommand(id);
    st_param = STAIR_HEAD{};
    st_index = -1;
    structure_frame::CloseWindow(st_window);
    st_picked = 0;
    st_picked_lines.clear();
    st_picked_circles.clear();
    // The dialog is made here and shown only once it has values: after the
    // third base point, or after a pick.
    if (g_hooks.open_dialog) g_hooks.open_dialog();
    return 1;
}

int CStairCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    std::memcpy(&event, record, sizeof event);
    event_code = event.code;
    switch (event_code) {
        case kTake:
        case kDecide:
            // A record too short to hold the parameters is not taken.
            if (event.length < kRecordHead + static_cast<int>(sizeof(STAIR_HEAD))) return 1;
            ApplyParameters();
            return 1;
        case kRelease: Release(); return 1;
        case kCancelCode: Cancel(); return 1;
        case kIgnored: return 1;
        default: return 0;
    }
}

int CStairCommand::ApplyParameters() {
    std::memcpy(&st_param, event.payload, sizeof st_param);
    // The dialog names the create command for every command of the module:
    // the module goes by its own.
    if (st_cmd == kCreate) {
        // The decide belongs to the parameters step alone.
        if (st_step == kCreateParameters) MakeStairByKind();
    } else if (st_cmd == kChange) {
        ApplyChange();
    }
    return 1;
}

int CStairCommand::OnMouse(int message, unsigned flags, int x, int y) {
    mouse_pt = POINT{x, y};
    mouse_flags = flags;
    switch (message) {
        case WM_MOUSEMOVE:
            if (OnMove() != 0) {
                CNavigate::UnPrtMessage();
            } else {
                structure_frame::HoverGuide(structure_frame::kHoverPointSign, mouse_pt, false);
            }
            return 1;
        case WM_LBUTTONDOWN: OnLeftButton(); return 1;
        case WM_RBUTTONDOWN: OnRightButton(); return 1;
        default: return 0;
    }
}

int CStairCommand::OnMove() {
    if (st_window.open == 1) {
        structure_frame::DragWindow(*this, st_window, mouse_pt, st_pen.attributes.group);
        return 1;
    }
    if (st_cmd == kCreate) {
        DragBasePoint();
        return 0;
    }
    if (st_cmd == kDelete || (st_cmd == kChange && st_step == kPickStair)) return HighlightUnderCursor();
    return 0;
}

int CStairCommand::OnLeftButton() {
    structure_frame::EraseGuideSign(true);
    switch (st_cmd) {
        case kCreate: return TakeBasePoint();
        case kDelete: return DeleteAtPoint() != 0 ? 1 : DeleteWindowClick();
        case kChange: return PickStair();
        default: return 0;
    }
}

int CStairCommand::OnRightButton() {
    structure_frame::EraseGuideSign(true);
    if (structure_frame::EndWindow(st_window) != 0) {
        st_step = kFirstStep;
        return 1;
    }
    const int position = 2 + st_cmd - kCreate;
    if (structure_frame::ShowPopup(kMenu, mouse_pt, position, {}) == 0) Cancel();
    return 1;
}

int CStairCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    // The base rectangle that stays while the dialog asks for the
    // parameters is a kept item of Feedback(), drawn again by the binding.
    if (st_cmd == kChange && st_step == kChangeParameters && st_picked == 1) {
        CDraw draw(dc);
        work_block::DrawSelected(draw, 1, st_picked_lines.data(), static_cast<int>(st_picked_lines.size()),
                                 st_picked_circles.data(), static_cast<int>(st_picked_circles.size()));
    }
    return 1;
}

int CStairCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = "";
    switch (st_cmd) {
        case kCreate:
            switch (st_step) {
                case kBasePoint1: guide = "基準点１を指定してください。"; break;
                case kBasePoint2: guide = "基準点２を指定してください。"; break;
                case kBasePoint3: guide = "基準点３を指定してください。"; break;
                default: guide = "パラメータを入力し「決定」ボタンを押してください。"; break;
            }
            break;
        case kDelete: guide = "削除する階段を選択してください。"; break;
        case kChange:
            guide = st_step == kPickStair ? "変更する階段を選択してください。" : "パラメータを入力し「決定」ボタンを押してください。";
            break;
        default: break;
    }
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

int CStairCommand::Release() {
    Cancel();
    SyncPen(-1);
    structure_frame::EndCommand();
    return 1;
}

int CStairCommand::Cancel() {
    if (g_hooks.show_dialog) g_hooks.show_dialog(0);
    // The band and the base rectangle come off inverted, as they went on
    // (the binding has taken them off already when Esc or another command
    // ends this one): a paint in the background's colour would cut the
    // figures under them. The picked stair's selection look, painted over
    // what lay on it, goes by one paint of the window afresh.
    Feedback().TakeOff();
    const bool selected = st_cmd == kChange && st_step == kChangeParameters && st_picked == 1;
    st_picked = 0;
    st_picked_lines.clear();
    st_picked_circles.clear();
    // An open window is taken off the screen too: nothing else would take
    // it away before the next repaint.
    structure_frame::EndWindow(st_window);
    st_step = kFirstStep;
    CZemInfo::ms.state = 0;
    work_block::ClearPages();
    if (selected) DspRedraw();
    return 1;
}

int CStairCommand::HideDialog() {
    if (g_hooks.show_dialog) g_hooks.show_dialog(0);
    SyncPen(-1);
    return 1;
}

int CStairCommand::SyncPen(int type) {
    structure_frame::SyncPen(st_pen, type, kPenName, Running());
    return 1;
}

int CStairCommand::OnPopup(unsigned id) {
    switch (id) {
        case kItemReset: Cancel(); return 1;
        case kItemCreate:
        case kItemCreate + 1:
        case kItemCreate + 2: SwitchCommand(kCreate + static_cast<int>(id - kItemCreate)); return 1;
        default: break;
    }
    return structure_frame::CommonPopupItem(id, kItemPen);
}

int CStairCommand::SwitchCommand(int id) {
    // The running command goes on as it is; another starts at once, and
    // what the left one showed stays until the next repaint.
    if (id == st_cmd) return 0;
    return Start(id);
}
