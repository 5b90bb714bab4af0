/*
 * Runs the thread cut as a sequence of steps: a parameter record is taken, the start is clicked, a
 * band follows the cursor, and the end click commits a block. The step and the record live in the
 * shared state, while the start point and the band's lines are kept beside it in base coordinates.
 * Lines are converted to window coordinates just for display. Mouse moves and the end click both
 * go through thread_figures::Build, so the band and the placed thread follow the same rules.
 * Cancel and a finished commit both lead back to the parameter step.
 */
#include "machine/thread_command.h"

#include <cstring>
#include <memory>

#include "draw/draw.h"
#include "machine/thread_figures.h"
#include "objset/objset.h"
#include "shared/command_shared.h"
#include "shared/placement_drag.h"
#include "shared/undo_step.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

// The dialog's check: a thread of the record along x, past the axis catch
// and at least a pitch long.
bool Sample(const B_PART& record, part_figures::Figures* out) {
    // With pitch 2 the end lies at x = 12 and gives six pitches. A very fine pitch can pass
    // ValuesPass and still fail here: 0.005 would need about 2000 pitches, more than Build allows.
    std::vector<LINE> lines;
    if (!thread_figures::ValuesPass(record)) return false;
    if (!thread_figures::Build(record, DPT{0, 0}, DPT{record.value[0] + 10, 0}, &lines)) return false;
    // One line stands for the thread: it is not bounded by block 1.
    out->Add(lines.front());
    return !out->failed;
}

std::string ThreadName(const B_PART&) { return "ネジ切り込み"; }

const placed_part::Row kRow = {
    "CThreadCommand",
    CThreadCommand::kCommand,
    "ネジ",
    true,
    nullptr,
    placed_part::kPenGroup | placed_part::kPenLayer | placed_part::kPenColour,
    Sample,
    ThreadName,
    nullptr,
    nullptr,
    nullptr,
};

placed_part::State g_state;
DPT g_start{};
// Holds the last thread that could be built; during the commit the block points into this storage.
std::vector<LINE> g_thread;

}  // namespace

CThreadCommand::CThreadCommand() : CPlacedPart(kRow, g_state) {}

CFeedback& CThreadCommand::Feedback() { return g_state.shown; }
placed_part::State& CThreadCommand::Shared() { return g_state; }
const placed_part::Row& CThreadCommand::Table() { return kRow; }
const std::vector<LINE>& CThreadCommand::Thread() { return g_thread; }

// The position is stored before the step is looked at, because Cursor reads it from mouse_.
int CThreadCommand::OnMouse(int message, unsigned, int x, int y) {
    mouse_ = POINT{x, y};
    switch (message) {
        case WM_MOUSEMOVE:
            DrawRubberBand();
            NavigationSigns(x, y, false, s_.step == kStepEnd);
            return 1;
        case WM_LBUTTONDOWN:
            switch (s_.step) {
                case placed_part::kStepParameters: ShowDialog(1); return 1;
                case kStepStart: OnStartPoint(); return 1;
                case kStepEnd: OnEndPoint(); return 1;
            }
            return 1;
        case WM_RBUTTONDOWN: Cancel(); return 1;
        default: return 0;
    }
}

// The record is copied first because ApplyParameters reads its payload from event_. A refused
// record still counts as handled: its result is not passed on.
int CThreadCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    event_ = *record;
    switch (event_.code) {
        case placed_part::kRelease: Release(); return 1;
        case placed_part::kTake:
        case placed_part::kDecide: ApplyParameters(); return 1;
        default: return 0;
    }
}

// Returns 0 and leaves `text` alone when the step has no guide. The caller's buffer must hold the
// longest guide and its terminator.
int CThreadCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = nullptr;
    switch (s_.step) {
        case placed_part::kStepParameters: guide = "パラメータを入力し、「ＯＫ」ボタンを押して下さい。"; break;
        case kStepStart: guide = "左クリックで始点を指定して下さい。"; break;
        case kStepEnd: guide = "マウスカーソルを移動し左クリックで終点を指定して下さい。"; break;
    }
    if (guide == nullptr) return 0;
    std::strcpy(text, guide);
    return 1;
}

int CThreadCommand::Cancel() {
    TakeSignsOff(false);
    s_.shown.TakeOff();
    g_thread.clear();
    s_.step = placed_part::kStepParameters;
    // With state 0, DrawRubberBand returns at once.
    CZemInfo::ms.state = 0;
    ClearBuffer();
    ShowDialog(0);
    return 1;
}

int CThreadCommand::Release() {
    // Asked before Cancel resets the step and the mouse state, so the answer describes the command
    // as it was on entry.
    const bool running = Running();
    Cancel();
    SyncPen(-1);
    if (running) {
        EndCommand(true);
    } else {
        CZemInfo::f_dsp.repainted = 1;
    }
    return 1;
}

// Takes the dialog's record and waits for a start point. A short or invalid record changes neither
// step nor thread, so a drawing under way goes on with its old values; a good one drops that
// drawing and starts again.
int CThreadCommand::ApplyParameters() {
    B_PART record{};
    const bool whole = event_.length >= 16 + static_cast<int>(sizeof record);
    if (whole) std::memcpy(&record, event_.payload, sizeof record);
    if (!whole || !thread_figures::ValuesPass(record)) {
        RefuseBeep();
        if (s_.step == placed_part::kStepParameters) ShowDialog(1);
        return 0;
    }
    TakeSignsOff(false);
    s_.shown.TakeOff();
    g_thread.clear();
    s_.record = record;
    s_.step = kStepStart;
    CZemInfo::ms = MS_LST{};
    return 1;
}

// Clicks use the snapped position and the band the raw one, so the placed end can differ from the
// last one shown. Both are converted with the pen's group.
DPT CThreadCommand::Cursor(bool snapped) {
    const DPT at = snapped ? placement_drag::SnappedClick(*this, mouse_.x, mouse_.y)
                           : DPT{static_cast<double>(mouse_.x), static_cast<double>(mouse_.y)};
    return ToBase(at.x, at.y, s_.pen.attributes.group);
}

int CThreadCommand::OnStartPoint() {
    g_start = Cursor(true);
    // Without this, a first move of less than a pitch would bring back the thread of an earlier
    // start.
    g_thread.clear();
    s_.base = g_start;
    s_.step = kStepEnd;
    // DrawRubberBand needs both this state and kStepEnd before it draws.
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

void CThreadCommand::ShowBand() {
    std::vector<LINE> shown;
    shown.reserve(g_thread.size());
    for (const LINE& l : g_thread) shown.push_back(ToWindow(l));
    s_.shown.Lines(shown.data(), static_cast<int>(shown.size()));
}

int CThreadCommand::DrawRubberBand() {
    if (CZemInfo::ms.state != 1 || s_.step != kStepEnd) return 0;
    s_.shown.TakeOff(CFeedback::kBand);
    std::vector<LINE> thread;
    // Less than a pitch from the start: the last thread stays.
    if (thread_figures::Build(s_.record, g_start, Cursor(false), &thread)) g_thread = std::move(thread);
    // The pen is applied on every move, to a kept thread as well, so a changed group, layer or
    // colour shows at once.
    for (LINE& l : g_thread) {
        l.header.group = s_.pen.attributes.group;
        l.header.layer = s_.pen.attributes.layer;
        l.header.colour = s_.pen.attributes.colour;
    }
    ShowBand();
    return 1;
}

// Builds the thread afresh from the snapped end instead of taking over the band's, and replaces
// g_thread only once that has succeeded.
int CThreadCommand::OnEndPoint() {
    std::vector<LINE> thread;
    if (!thread_figures::Build(s_.record, g_start, Cursor(true), &thread)) {
        // The click makes no thread (within a pitch of the start, or too
        // long): nothing is placed, the end is still to be clicked.
        RefuseBeep();
        return 0;
    }
    for (LINE& l : thread) {
        l.header.group = s_.pen.attributes.group;
        l.header.layer = s_.pen.attributes.layer;
        l.header.colour = s_.pen.attributes.colour;
    }
    g_thread = std::move(thread);
    TakeSignsOff(false);
    s_.shown.TakeOff();
    return CommitThread();
}

// Draws the thread, then stores it as a block with a link to it. The clean-up at the end runs
// whether or not the objects could be made, and the result is 1 in both cases.
int CThreadCommand::CommitThread() {
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        for (const LINE& l : g_thread) {
            const LINE shown = InCommittedColour(ToWindow(l));
            draw.Line(&shown);
        }
    }
    OBJECT block{};
    // The block is zeroed and its name's last byte is left out of the copy, so the name stays
    // terminated.
    std::strncpy(block.head.name, "ネジ切り込み", sizeof block.head.name - 1);
    block.head.group = block.head.layer = block.head.line_kind = block.head.line_width = -1;
    block.head.colour = -1;
    block.head.point = g_start;
    block.head.x_scale = block.head.y_scale = 1.0;
    block.counts.line_count = static_cast<int32_t>(g_thread.size());
    // Borrowed, not copied: g_thread must keep its size and contents until the undo step below has
    // been committed.
    block.lines = g_thread.data();
    LINK link{};
    link.head = block.head;
    FreeObjMemory();
    CWorkList::obj = OBJ_LST{};
    if (CObjectList().MakeObject(&link, &block) == 1) {
        CWorkList::data.pos = POS{};
        // Block and link go into one step, so they are undone together.
        CUndoStep step;
        step.Add(CUndoStep::kMakes, kObjObject, &block);
        step.Add(CUndoStep::kMakes, kObjLink, &link);
        step.Commit();
        CWorkList::obj = OBJ_LST{};
    } else {
        RefuseBeep();
    }
    GetDataFromList();
    g_thread.clear();
    s_.step = placed_part::kStepParameters;
    // The values are not kept for a second thread: the next one needs a new record from the
    // dialog.
    s_.record = B_PART{};
    CZemInfo::ms = MS_LST{};
    ClearBuffer();
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}
