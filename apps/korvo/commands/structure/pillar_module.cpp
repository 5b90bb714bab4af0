// The pillar module's spine: its start and end, the pen hook, the menu,
// the guide, the mouse and the dialog's records, and the steps of each
// command that lead to the placement, the pick and the commit.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "PenSpec/PenSpec.h"
#include "geomkit/texts.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/command_switch.h"
#include "shared/work_block.h"
#include "structure/pillar_dlg.h"
#include "structure/pillar_steps.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;
using namespace pillar_steps;

namespace {

constexpr const char* kPenName = "柱";
constexpr int kRecordHead = 16;

bool IsPillarCommand(int id) { return id >= CPillarCommand::kCreate && id <= CPillarCommand::kChange; }
bool Running() { return IsPillarCommand(CWorkList::data.mode); }

}  // namespace

// The state is static: it belongs to the running command, not to one object, so a module made on
// the stack for a single record goes on where another left off.
int CPillarCommand::pil_cmd = CPillarCommand::kCreate;
int CPillarCommand::pil_step = kFirstStep;
B_PILLAR CPillarCommand::pil_param{};
int CPillarCommand::pil_shape = 0;
int CPillarCommand::pil_batch = 0;
int CPillarCommand::pil_auto = 1;
ModulePen CPillarCommand::pil_pen{};
H_FIG CPillarCommand::pil_finish{};
std::vector<DPT> CPillarCommand::pil_positions;
DPT CPillarCommand::pil_base{};
int CPillarCommand::pil_side_x = 0;
int CPillarCommand::pil_side_y = 0;
int CPillarCommand::pil_shown = 0;
int CPillarCommand::pil_marks = 0;
int CPillarCommand::pil_base_mark = 0;
int CPillarCommand::pil_window = 0;
DPT CPillarCommand::pil_corner1{};
DPT CPillarCommand::pil_corner2{};
int CPillarCommand::pil_hover = -1;
PILLAR CPillarCommand::pil_taken{};
int CPillarCommand::pil_taken_out = 0;

// ---- Shared by the steps ----

DPT CPillarCommand::CursorBase() const { return ToBase(mouse_pt.x, mouse_pt.y, Group()); }

POINT CPillarCommand::BaseOnScreen() const {
    const DPT shown = ToWindow(pil_base, Group());
    return POINT{cutup(shown.x), cutup(shown.y)};
}

// True when the base point lies in the middle of the box. Doubling a halved double gives the same
// number back, so the exact comparison holds for offsets that ApplyParameters halved itself: 600
// by 400 gives 300 and 200. A typed 250 gives 500 against 600 and fails.
bool CPillarCommand::Centred() {
    const double w = pil_param.size_x, h = pil_param.size_y;
    const double ox = pil_param.offset_x, oy = pil_param.offset_y;
    return 2 * ox == w && 2 * oy == h;
}

// ---- The contract ----

CFeedback& CPillarCommand::Feedback() { return structure_frame::WindowFeedback(); }

// A foreign id returns 0 before anything is touched. Otherwise the values of the former command
// are reset before the dialog opens. Only create shows the dialog at once; the other commands
// begin with picking a pillar.
int CPillarCommand::Start(int id) {
    if (!IsPillarCommand(id)) return 0;
    SyncPen(0);
    CZemInfo::ms.state = 0;
    ClearBuffer();
    pil_batch = 0;
    pil_shape = 0;
    pil_auto = 1;
    pil_window = 0;
    pil_step = kFirstStep;
    pil_cmd = id;
    structure_frame::BeginCommand(id);
    pil_param = B_PILLAR{};
    pil_positions.clear();
    pil_hover = -1;
    pil_shown = pil_marks = pil_base_mark = 0;
    Dialog().Open();
    if (id == kCreate) Dialog().ShowForCreate();
    return 1;
}

// Take and decide are handled alike. 0 tells the caller that the record was not taken, while
// refused values still return 1, because ApplyParameters has answered them with a beep.
int CPillarCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    std::memcpy(&event, record, sizeof event);
    const int code = event.code;
    if (code == kRelease) return Release();
    if (code != kTake && code != kDecide) return 0;
    // A record too short to hold the parameters is not taken.
    if (event.length < kRecordHead + kPayloadBytes) return 0;
    return ApplyParameters();
}

// The payload is three 32-bit integers (batch, shape, automatic offset) followed by the pillar
// record. The record starts 12 bytes in, where its doubles need not be aligned, so both parts are
// copied out instead of being read in place.
int CPillarCommand::ApplyParameters() {
    int32_t head[3] = {};
    std::memcpy(head, event.payload, sizeof head);
    B_PILLAR p{};
    std::memcpy(&p, event.payload + sizeof head, sizeof p);
    p.material[sizeof p.material - 1] = 0;
    const double w = p.size_x, h = p.size_y, ox = p.offset_x, oy = p.offset_y, f = p.finish;
    const bool round = head[1] == 2;
    // What the dialog refuses is refused here too: a record from elsewhere
    // must not put a size that is no number into a pillar.
    const bool sizes = round ? w > 0 : (w > 0 && h > 0);
    // NaN already fails the > 0 tests, but infinity passes them, hence isfinite. Offsets and
    // finish need only be finite, so zero and negative values pass. The static values are written
    // after this point, so a refused record leaves the earlier ones standing.
    if ((head[1] != 1 && head[1] != 2) || !sizes || !std::isfinite(w) || !std::isfinite(h) || !std::isfinite(ox) ||
        !std::isfinite(oy) || !std::isfinite(f)) {
        RefuseBeep();
        return 1;
    }
    pil_batch = head[0] == 1 ? 1 : 0;
    pil_shape = head[1];
    pil_auto = head[2] == 1 ? 1 : 0;
    // A round pillar's box is as deep as it is wide, also for its offsets.
    if (round && pil_cmd == kCreate) p.size_y = p.size_x;
    // This must follow the line that sets a round pillar's depth, since the halves are taken from
    // the final sizes: a new round pillar of radius 300 gets offsets of 150 each.
    if (pil_auto == 1) {
        p.offset_x = p.size_x / 2;
        p.offset_y = p.size_y / 2;
    }
    pil_param = p;
    if (pil_cmd == kCreate) return BeginCreate();
    if (pil_cmd == kChange) return ApplyChange();
    return 1;
}

int CPillarCommand::BeginCreate() {
    // A decide in any step starts afresh: what the last step showed goes.
    TakeOutlinesOff();
    // Mark with 1 puts a mark on the screen and with 2 takes it off; the flag tells whether it is
    // there. The positions must stay until this loop has run, because they say where the marks
    // are.
    if (pil_marks == 1) {
        for (const DPT& p : pil_positions) Mark(2, p);
        pil_marks = 0;
    }
    if (pil_base_mark == 1) {
        Mark(2, pil_base);
        pil_base_mark = 0;
    }
    structure_frame::PickWindow w = Window();
    structure_frame::EndWindow(w);
    Keep(w);
    pil_positions.clear();
    if (pil_shape == 2) pil_param.size_y = pil_param.size_x;
    // A batch first waits for the corners of its window and returns before the outline buffer is
    // prepared. A single pillar goes straight on to following the cursor.
    if (pil_batch == 1) {
        work_block::ClearPages();
        pil_step = kCreateWindow;
        return 1;
    }
    pil_step = kCreatePlace;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    work_block::ClearPages();
    PrepareOutlineBuffer(true);
    return 1;
}

int CPillarCommand::ApplyChange() {
    // A change is applied only while a taken pillar waits for its parameters; a decide in another
    // step returns 1 and leaves screen and step alone.
    if (pil_step != kChangeParameters || pil_taken_out != 1) return 1;
    // The cursor is put on the base point: the side is chosen from there.
    mouse_pt = BaseOnScreen();
    if (CWnd* window = CWnd::FromHandle(DrawingWindow())) {
        POINT at = mouse_pt;
        window->ClientToScreen(&at);
        SetCursorPos(at.x, at.y);
    }
    {
        // The taken pillar was shown selected until the dialog answered.
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        const Figures taken = Block1();
        work_block::DrawSelected(draw, 2, taken.lines, taken.counts.lines, taken.circles, taken.counts.circles);
        Draw(draw, taken, kBackground);
    }
    pil_step = kTakenSide;
    CZemInfo::f_dsp.repainted = 1;
    PrepareOutlineBuffer();
    // With the base point in the middle there is no side to choose, so the change is committed
    // without a further click. The cursor was just put on the base point, which lies in the middle
    // band of ChoosePillarSide.
    if (Centred()) {
        pil_base = pil_positions.empty() ? pil_param.position : pil_positions[0];
        CZemInfo::ms.state = 1;
        CommitClick();
        pil_step = kPickPillar;
        CZemInfo::ms.state = 0;
        return 1;
    }
    Mark(1, pil_base);
    pil_base_mark = 1;
    CZemInfo::ms.state = 1;
    return 1;
}

int CPillarCommand::OnMouse(int message, unsigned flags, int x, int y) {
    (void)flags;
    mouse_pt = POINT{x, y};
    switch (message) {
        case WM_MOUSEMOVE:
            if (OnMove() != 0) {
                CNavigate::UnPrtMessage();
            } else {
                structure_frame::HoverGuide(structure_frame::kHoverDragSign, mouse_pt,
                                            pil_cmd == kCreate && pil_step == kCreatePlace);
            }
            return 1;
        case WM_LBUTTONDOWN: OnLeftButton(); return 1;
        case WM_RBUTTONDOWN: OnRightButton(); return 1;
        default: return 0;
    }
}

int CPillarCommand::OnMove() {
    // An open window is dragged first, whatever the command. In a batch DragOutline returns 0
    // while the window is open, so no outline runs beside it.
    if (pil_window == 1) {
        structure_frame::PickWindow w = Window();
        structure_frame::DragWindow(*this, w, mouse_pt, Group());
        Keep(w);
    }
    switch (pil_cmd) {
        case kCreate: return DragOutline();
        case kDelete: return HighlightUnderCursor();
        case kMove:
        case kChange:
            if (pil_step == kPickPillar) return HighlightUnderCursor();
            if (pil_step == kTakenSide) return PreviewSide(pil_param.angle);
            return 0;
        default: return 0;
    }
}

int CPillarCommand::DragOutline() {
    if (pil_step == kCreatePlace && pil_batch == 0) return FollowCursor();
    if (pil_step == kCreateSide) return PreviewSide(pil_param.angle);
    return 0;
}

int CPillarCommand::OnLeftButton() {
    structure_frame::EraseGuideSign();
    switch (pil_cmd) {
        case kCreate: return CreateClick();
        case kDelete: return DeleteClick();
        case kMove: return MoveClick();
        case kChange: return ChangeClick();
        default: return 0;
    }
}

int CPillarCommand::CreateClick() {
    switch (pil_step) {
        case kCreateParameters:
            RefuseBeep();
            ReopenDialog();
            break;
        // The first click of a batch fixes one corner and moves on to kCreatePlace; the second
        // click then reaches PlacementClick, the same entry as a single pillar's placing click.
        case kCreateWindow: {
            structure_frame::PickWindow w = Window();
            structure_frame::BeginWindow(w, mouse_pt, Group());
            Keep(w);
            pil_step = kCreatePlace;
            break;
        }
        case kCreatePlace: PlacementClick(); break;
        case kCreateSide: CommitClick(); break;
        default: break;
    }
    return 1;
}

int CPillarCommand::MoveClick() {
    if (pil_step == kPickPillar) return PickPillar();
    // After the commit the step returns to picking, so the next pillar can be taken without
    // starting the command again. In kChangeParameters neither branch applies and a click has no
    // effect.
    if (pil_step == kTakenSide) {
        CommitClick();
        pil_step = kPickPillar;
        CZemInfo::ms.state = 0;
    }
    return 1;
}

int CPillarCommand::ChangeClick() { return MoveClick(); }

int CPillarCommand::OnRightButton() {
    structure_frame::EraseGuideSign();
    // With a window open the right button drops only that window and waits for a new first corner;
    // the parameters stay and no menu appears.
    if (pil_window == 1) {
        structure_frame::PickWindow w = Window();
        structure_frame::EndWindow(w);
        Keep(w);
        pil_step = kCreateWindow;
        return 1;
    }
    if (pil_cmd == kCreate && pil_batch == 0 && pil_step == kCreatePlace) return Cancel();
    const std::initializer_list<unsigned> greyed_create = {};
    const std::initializer_list<unsigned> greyed_other = {kItemParameters};
    const int shown = structure_frame::ShowPopup(kMenu, mouse_pt, 3 + pil_cmd - kCreate,
                                                 pil_cmd == kCreate ? greyed_create : greyed_other);
    // Without its menu the button still gets the user out of the step.
    if (shown == 0) Cancel();
    return 1;
}

int CPillarCommand::OnPopup(unsigned id) {
    switch (id) {
        case kItemReset: return Cancel();
        case kItemParameters: return ParameterItem();
        case kItemCreate: return SwitchCommand(kCreate);
        case kItemCreate + 1: return SwitchCommand(kDelete);
        case kItemCreate + 2: return SwitchCommand(kMove);
        case kItemCreate + 3: return SwitchCommand(kChange);
        default: return structure_frame::CommonPopupItem(id, kItemPen);
    }
}

int CPillarCommand::ParameterItem() {
    if (pil_cmd != kCreate) {
        RefuseBeep();
        return 1;
    }
    Cancel();
    return ReopenDialog();
}

int CPillarCommand::ReopenDialog() {
    // Only the command's copy is emptied. The dialog keeps its own values and sends them with the
    // next decide.
    pil_param = B_PILLAR{};
    Dialog().Show(1);
    return 1;
}

int CPillarCommand::SwitchCommand(int id) { return command_switch::SwitchTo(*this, pil_cmd, id); }

// Takes what the running step drew off the screen and returns to a waiting step. The erasing needs
// pil_step and pil_positions as they were when the images were drawn, so both are changed only
// near the end.
int CPillarCommand::Cancel() {
    Dialog().Show(0);
    if (pil_marks == 1) {
        for (const DPT& p : pil_positions) Mark(2, p);
        pil_marks = 0;
    }
    if (pil_hover >= 0) {
        work_block::Unmark();
        pil_hover = -1;
    }
    if (pil_cmd == kChange && pil_step == kChangeParameters) {
        // The taken pillar was shown selected until the dialog answered.
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        const Figures taken = Block1();
        work_block::DrawSelected(draw, 2, taken.lines, taken.counts.lines, taken.circles, taken.counts.circles);
    }
    TakeOutlinesOff();
    if (pil_base_mark == 1) {
        Mark(2, pil_base);
        pil_base_mark = 0;
    }
    // A window left open would stay on the screen until the next repaint.
    structure_frame::PickWindow w = Window();
    structure_frame::EndWindow(w);
    Keep(w);
    // A pillar taken out for a move or a change goes back where it was.
    PutBack();
    // A batch goes back to its window, not to the parameters: pil_param is still filled and
    // another window can be drawn at once. The other cases start again from the first step.
    pil_step = pil_cmd == kCreate && pil_batch == 1 ? kCreateWindow : kFirstStep;
    pil_window = 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    pil_positions.clear();
    return 1;
}

int CPillarCommand::Release() {
    Cancel();
    SyncPen(-1);
    structure_frame::EndCommand();
    return 1;
}

int CPillarCommand::HideDialog() {
    Dialog().Show(0);
    SyncPen(-1);
    return 1;
}

int CPillarCommand::SyncPen(int type) {
    structure_frame::SyncPen(pil_pen, type, kPenName, Running(), &pil_finish, 2);
    return 1;
}

// Puts back what the flags and the step say is on the screen, through the given context. The flags
// do not change: a later Mark or DrawSelected with 2 counts on finding the images there.
int CPillarCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    CDraw draw(dc);
    // The inverted images are gone with the repaint; the marks come back.
    if (pil_marks == 1) {
        for (const DPT& p : pil_positions) {
            const DPT shown = ToWindow(p, Group());
            draw.Mark(1, &shown);
        }
    }
    if (pil_base_mark == 1) {
        const DPT shown = ToWindow(pil_base, Group());
        draw.Mark(1, &shown);
    }
    if (pil_cmd == kChange && pil_step == kChangeParameters) {
        const Figures taken = Block1();
        work_block::DrawSelected(draw, 1, taken.lines, taken.counts.lines, taken.circles, taken.counts.circles);
    }
    return 1;
}

// The buffer must hold 200 bytes; longer text is cut and still terminated. A step without a guide
// leaves the buffer untouched, and the result is 1 either way.
int CPillarCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    static constexpr const char* kParameters = "パラメータを入力し、「決定」ボタンを押してください。";
    static constexpr const char* kSide = "マウスを移動し、任意の位置で柱の位置決めを行ってください。";
    static constexpr const char* kPick = "変更を行う柱を指定してください。";
    const char* guide = nullptr;
    switch (pil_cmd) {
        case kCreate:
            guide = pil_step == kCreateParameters   ? kParameters
                    : pil_step == kCreateWindow ? "通り芯の交点に対して範囲指定を行ってください。"
                    : pil_step == kCreatePlace ? "ドラッグ基準点を指定してください。"
                    : pil_step == kCreateSide ? kSide
                                    : nullptr;
            break;
        case kDelete: guide = "削除を行う柱を指定してください。"; break;
        case kMove:
        case kChange:
            guide = pil_step == kPickPillar ? kPick : pil_step == kChangeParameters ? kParameters : pil_step == kTakenSide ? kSide : nullptr;
            break;
        default: break;
    }
    if (guide != nullptr) std::snprintf(text, 200, "%s", guide);
    return 1;
}
