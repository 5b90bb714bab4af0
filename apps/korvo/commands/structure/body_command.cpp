// The spine of the body module: its start and end, the pen hook, the
// menu, the guide, the repaint and the dispatch of mouse and dialog events
// to the steps of the three commands.
#include "structure/body_command.h"

#include <algorithm>
#include <cstring>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/work_block.h"
#include "structure/body_dlg.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

// The values set here match what Start leaves, so the module reads as an idle 649 before its first
// command.
int CBodyCommand::body_cmd = CBodyCommand::kCreate;
int CBodyCommand::body_step = kFirstStep;
int CBodyCommand::entry_mode = 0;
int CBodyCommand::constraint = 0;
int CBodyCommand::picked = -1;
structure_frame::PickWindow CBodyCommand::window{};
// Start does not reset pair_point, offset_distance or taken. Each is read only after the step that
// fills it, which kPairSecond, kBarOffset and body_taken mark.
DPT CBodyCommand::pair_point{};
double CBodyCommand::offset_distance = 0;
KUTAI_HEAD CBodyCommand::param{};
ModulePen CBodyCommand::pen{};
H_FIG CBodyCommand::finish_pen{};
BodyCopy CBodyCommand::taken{};
int CBodyCommand::body_taken = 0;

CBodyDlg& BodyDialog() {
    static CBodyDlg dialog;
    return dialog;
}

// ---- The picked body's copy ----

BodyCopy::BodyCopy(const KUTAI& body) : record(body) {
    for (int k = 0; k < 2; ++k) {
        const FRM_KTI f = body.frames[k];
        // A null array counts as empty and the count is held to 0..kElementFigures, so a count of
        // -3 copies nothing.
        const int32_t lines = f.lines != nullptr ? std::clamp<int32_t>(+f.line_count, 0, kElementFigures) : 0;
        const int32_t circles = f.circles != nullptr ? std::clamp<int32_t>(+f.circle_count, 0, kElementFigures) : 0;
        frame_lines[k].assign(f.lines, f.lines + lines);
        frame_circles[k].assign(f.circles, f.circles + circles);
    }
    // Until this call the record's frames still point at the list's arrays, which go when the body
    // is deleted.
    Attach();
}

// A plain member copy would leave the frames pointing into the other object's vectors. A growing
// vector of BodyCopy also copies through here, so a record's frame pointers hold only while its
// own BodyCopy stays in place.
BodyCopy::BodyCopy(const BodyCopy& other)
    : record(other.record),
      frame_lines{other.frame_lines[0], other.frame_lines[1]},
      frame_circles{other.frame_circles[0], other.frame_circles[1]} {
    Attach();
}

BodyCopy& BodyCopy::operator=(const BodyCopy& other) {
    if (this == &other) return *this;
    record = other.record;
    for (int k = 0; k < 2; ++k) {
        frame_lines[k] = other.frame_lines[k];
        frame_circles[k] = other.frame_circles[k];
    }
    Attach();
    return *this;
}

// Points both frames at this object's vectors, with null for an empty one. It must run after every
// change to the vectors, since a reallocation leaves the old addresses dangling.
void BodyCopy::Attach() {
    for (int k = 0; k < 2; ++k) {
        FRM_KTI f{};
        f.line_count = static_cast<int32_t>(frame_lines[k].size());
        f.circle_count = static_cast<int32_t>(frame_circles[k].size());
        f.lines = frame_lines[k].empty() ? nullptr : frame_lines[k].data();
        f.circles = frame_circles[k].empty() ? nullptr : frame_circles[k].data();
        record.frames[k] = f;
    }
}

// ---- The contract ----

namespace {

// Relies on the three ids being consecutive: 649 to 651 pass, 648 and 652 do not.
bool OwnId(int id) { return id >= CBodyCommand::kCreate && id <= CBodyCommand::kChange; }

void ShowBar(int on) {
    // The hook is optional; with none bound the module runs without a bar.
    if (StructureFrameHooks().bar_show) StructureFrameHooks().bar_show(on);
}

}  // namespace

CFeedback& CBodyCommand::Feedback() { return structure_frame::WindowFeedback(); }

int CBodyCommand::Start(int id) {
    // A foreign id is turned away before any state is touched, so a running command goes on
    // undisturbed.
    if (!OwnId(id)) return 0;
    SyncPen(0);
    picked = -1;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    body_step = kFirstStep;
    body_cmd = id;
    entry_mode = 0;
    constraint = 0;
    window = {};
    body_taken = 0;
    structure_frame::BeginCommand(id);
    param = KUTAI_HEAD{};
    if (StructureFrameHooks().bar_setup) StructureFrameHooks().bar_setup(id);
    // 649 needs its parameters first: VertexClick ignores clicks until ApplyParameters moves
    // body_step to kVertex. 650 needs no dialog, and 651 opens it in PickBody.
    if (id == kCreate) ReopenDialog();
    return 1;
}

int CBodyCommand::OnMouse(int message, unsigned flags, int x, int y) {
    mouse_pt = POINT{x, y};
    mouse_flags = flags;
    switch (message) {
        case WM_MOUSEMOVE:
            // A dragged window or a body under the cursor answers 1 and clears the message; an
            // outline in progress answers 0 and keeps the hover guide.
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

int CBodyCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    const int32_t length = record->length;
    std::memset(&event, 0, sizeof event);
    // The copy covers at least the head and at most the whole buffer, so an overlong length cannot
    // overrun event. A short record leaves zeros behind it.
    const size_t bytes = static_cast<size_t>(std::clamp<int32_t>(length, kDdeHeadSize, kDdeBufSize));
    std::memcpy(&event, record, bytes);
    // The handlers measure the payload by this length, so it must be the number of bytes really
    // copied.
    event.length = static_cast<int32_t>(bytes);
    last_code = event.code;
    switch (last_code) {
        case kBarRelease:
        // Release and angle share their handlers, which tell them apart by last_code. While the
        // first vertex is being moved, the angle places that vertex instead of constraining a
        // segment.
        case kBarAngle: return entry_mode == kBarOffset ? OffsetEvent() : FixAngle();
        case kBarLength: return FixLength();
        case kRelease: return Release();
        case kTake:
        case kDecide: return ApplyParameters();
        case kPenPalette: return 1;
        case kBarOffset: return BeginOffsetMove();
        case kBarMidStart:
        case kBarMidPair: return SetPointMode(last_code);
        default: return 0;
    }
}

int CBodyCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    CDraw draw(dc);
    // The segment in progress is left to DragSegment, which shows it as an inverted band.
    if (body_cmd == kCreate && CZemInfo::ms.state == 1) {
        const int n = work_block::Count(kSingleLines);
        for (int k = 0; k < n; ++k) {
            const LINE shown = InCommittedColour(ToWindow(CWorkList::data.line[k]));
            draw.Line(&shown);
        }
    }
    // The body is painted from its copy, so a changed list does not matter here. The step must be
    // tested too: Cancel leaves body_taken at 1 but goes back to kPickBody, and the body must then
    // no longer show as selected.
    if (body_cmd == kChange && body_step == kChangeParameters && body_taken == 1) {
        const KUTAI& b = taken.record;
        const int lines = std::clamp<int32_t>(+b.line_count, 0, kElementFigures);
        const int circles = std::clamp<int32_t>(+b.circle_count, 0, kElementFigures);
        work_block::DrawSelected(draw, 1, b.lines, lines, b.circles, circles);
    }
    return 1;
}

int CBodyCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    const char* guide = nullptr;
    if (body_cmd == kCreate) {
        if (entry_mode == kBarOffset) {
            guide = "基点のオフセット移動: マウスカーソルの移動で方向を決め、左クリックで決定して下さい。";
        } else if (entry_mode == kBarMidStart) {
            guide = "左クリックで２点目を指定して下さい。";
        } else if (entry_mode == kBarMidPair) {
            if (body_step == kVertex) guide = "左クリックで１点目を指定して下さい。";
            if (body_step == kPairSecond) guide = "左クリックで２点目を指定して下さい。";
        } else if (entry_mode == 0) {
            if (body_step == kCreateParameters) guide = "パラメータを入力し「決定」ボタンを押してください。";
            if (body_step == kVertex) guide = "左ボタンで閉じた系の各頂点を指定して下さい。";
        }
    } else if (body_cmd == kDelete) {
        guide = "削除する躯体を選択してください。";
    } else if (body_cmd == kChange) {
        if (body_step == kPickBody) guide = "変更する躯体を選択してください。";
        if (body_step == kChangeParameters) guide = "パラメータを入力し「決定」ボタンを押してください。";
    }
    // The caller's buffer needs 200 bytes. strncpy adds no terminator when the text fills its
    // limit, hence the explicit zero; a state without a guide leaves the buffer unchanged.
    if (guide != nullptr) {
        std::strncpy(text, guide, 199);
        text[199] = '\0';
    }
    return 1;
}

int CBodyCommand::Release() {
    // Goes first, so that marks, window and outline are gone before the command ends.
    Cancel();
    SyncPen(-1);
    structure_frame::EndCommand();
    return 1;
}

int CBodyCommand::OnPopup(unsigned id) {
    switch (id) {
        case kItemReset: Cancel(); return 1;
        // The item's offset selects the command: 563 - 561 = 2 gives 649 + 2 = 651.
        case kItemCreate:
        case kItemCreate + 1:
        case kItemCreate + 2: SwitchCommand(kCreate + static_cast<int>(id - kItemCreate)); return 1;
        case kItemClose: CloseOutline(); return 1;
        default: return structure_frame::CommonPopupItem(id, kItemPen);
    }
}

int CBodyCommand::Cancel() {
    ShowBar(0);
    if (body_cmd == kDelete || body_cmd == kChange) {
        const int i = picked;
        // The list may have shrunk since the body was marked, so the index is checked before it is
        // used.
        if (i >= 0 && i < CKutaiList::No && CKutaiList::data != nullptr) {
            CClientDC dc(DrawingWindow());
            CDraw draw(&dc);
            const KUTAI& b = CKutaiList::data[i];
            const int lines = std::clamp<int32_t>(+b.line_count, 0, kElementFigures);
            const int circles = std::clamp<int32_t>(+b.circle_count, 0, kElementFigures);
            for (int k = 0; k < lines; ++k) {
                const LINE shown = ToWindow(b.lines[k]);
                draw.MarkLine(2, &shown);
            }
            for (int k = 0; k < circles; ++k) {
                const CIRL shown = ToWindow(b.circles[k]);
                draw.MarkCircle(2, &shown);
            }
        }
        // The next move marks what is under the cursor afresh.
        picked = -1;
        // The picked body shows as it is; its copy stays for a decide.
        if (body_cmd == kChange && body_step == kChangeParameters && body_taken == 1) UnselectTaken();
        // Nothing else takes an open window's rectangle off the screen.
        structure_frame::EndWindow(window);
        // The value 1 is kWindowFirst for 650 and kPickBody for 651, so both wait for a fresh
        // click.
        body_step = kFirstStep;
    }
    // The fixed segments of an outline given up are painted in their own
    // colours over what lies under them: they go by one paint of the window
    // afresh, never by a paint in the background's colour, which cut the
    // figures they crossed.
    bool segments_shown = false;
    // An outline given up leaves param and kVertex in place, so the next click starts another one
    // without the dialog.
    if (body_cmd == kCreate && CZemInfo::ms.state == 1) {
        // The band (or the first vertex's move) inverted off.
        Feedback().TakeOff(CFeedback::kBand);
        structure_frame::EraseGuideSign(true);
        CZemInfo::f_dsp.repainted = 1;
        segments_shown = work_block::Count(kSingleLines) > 1;
        // A midpoint pair begun is given up with the outline.
        if (body_step == kPairSecond) body_step = kVertex;
    }
    entry_mode = 0;
    constraint = 0;
    CZemInfo::ms.state = 0;
    work_block::ClearPages();
    // Comes last because Redraw paints the outline while the state is 1; an earlier repaint would
    // bring the segments back.
    if (segments_shown) DspRedraw();
    return 1;
}

int CBodyCommand::HideDialog() {
    BodyDialog().Show(0);
    SyncPen(-1);
    return 1;
}

int CBodyCommand::SyncPen(int what) {
    // The work data's mode is tested, not body_cmd, which still names the last command after
    // Release.
    const int mode = CWorkList::data.mode;
    structure_frame::SyncPen(pen, what, "躯体", OwnId(mode), &finish_pen);
    return 1;
}

// ---- Dispatch ----

int CBodyCommand::OnMove() {
    // Tested before the create branch: 649 is running with state 1 here too, and DragSegment would
    // otherwise draw a segment.
    if (entry_mode == kBarOffset) {
        DragOffset();
        return 0;
    }
    // While a delete window is dragged, no body is marked under the cursor.
    if (window.open == 1) {
        structure_frame::DragWindow(*this, window, mouse_pt, pen.attributes.group);
        return 1;
    }
    if (body_cmd == kCreate) {
        DragSegment();
        return 0;
    }
    // Once 651 has taken a body, hovering stops, so picked keeps the index ApplyChange tries
    // first.
    if (body_cmd == kDelete || (body_cmd == kChange && body_step == kPickBody)) return HighlightUnderCursor();
    return 0;
}

int CBodyCommand::OnLeftButton() {
    structure_frame::EraseGuideSign(true);
    if (entry_mode == kBarOffset) return OffsetClick();
    switch (body_cmd) {
        case kCreate: return VertexClick();
        // A click on a body deletes that body alone; only a click that hits none counts as a
        // window corner.
        case kDelete: return DeleteAtPoint() != 0 ? 1 : DeleteWindowClick();
        case kChange: return PickBody();
        default: return 0;
    }
}

int CBodyCommand::OnRightButton() {
    // With a window open the right button gives up just the window, and no menu appears.
    if (window.open == 1) {
        structure_frame::EndWindow(window);
        body_step = kWindowFirst;
        return 1;
    }
    // Two fixed segments and the closing edge make three edges, the fewest a body can have.
    // CloseOutline applies the same limit.
    const bool closable = body_cmd == kCreate && CZemInfo::ms.state == 1 && CWorkList::data.pos.count[kSingleLines] >= 2;
    // 649, 650 and 651 give 4, 5 and 6.
    const int position = 4 + std::clamp(body_cmd - kCreate, 0, 2);
    const int shown = closable ? structure_frame::ShowPopup(kMenu, mouse_pt, position, {})
                               : structure_frame::ShowPopup(kMenu, mouse_pt, position, {kItemClose});
    if (shown == 0) Cancel();
    return 1;
}

int CBodyCommand::SwitchCommand(int id) {
    BodyDialog().Show(0);
    ShowBar(0);
    // Choosing the running command again only hides the dialog and the bar; an outline in progress
    // stays.
    if (id == body_cmd || !OwnId(id)) return 1;
    // Must precede Start, which overwrites the command, index and window that Cancel needs to
    // clean the screen.
    Cancel();
    return Start(id);
}

int CBodyCommand::ReopenDialog() {
    // The head stays empty until the dialog's next take or decide refills it through
    // ApplyParameters.
    param = KUTAI_HEAD{};
    if (body_cmd == kCreate) BodyDialog().ShowFor(kCreate);
    return 1;
}
