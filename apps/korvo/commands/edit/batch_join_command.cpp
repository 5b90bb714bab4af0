// The batch line join (206).
#include "edit/batch_join_command.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "edit/corner_figures.h"
#include "edit/element_line.h"
#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "navigate/navigate.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"
#include "shared/window_band.h"
#include "shared/figure_append.h"
#include "shared/selection_window.h"
#include "zeminfo/zeminfo.h"

using namespace corner_figures;

namespace {

constexpr int kLineKind = 1;

struct BatchJoinState {
    int step = CBatchJoinCommand::kStepBase;
    bool hovering = false;
    LINE hovered{};  // base millimetres
    DPT anchor{};    // the window's fixed corner, unturned base point of the pen's group
};
BatchJoinState g_state;
BatchJoinHooks g_hooks;

// The base line sits in the shared work buffer, so the step alone does not prove it is there; the
// line count is asked too. BaseLine() reads slot 0 without a test of its own and has a meaning
// only while this holds.
bool HasBase() { return g_state.step >= CBatchJoinCommand::kStepWindow && CWorkList::data.pos.count[kLineKind] > 0; }
LINE BaseLine() { return CWorkList::data.line[0]; }

// Takes back the mark that Hover() set. The flag keeps a line from being unmarked twice or before
// one was marked.
void ForgetHover() {
    if (g_state.hovering) MarkLine(2, g_state.hovered);
    g_state.hovering = false;
    g_state.hovered = LINE{};
}

}  // namespace

// A full page is stored only when another line follows it, and the rest is stored after the loop.
// With pages of 100, 250 lines go out as 100, 100 and 50, leaving count 250 and page 2; exactly
// 100 lines go out once, after the loop, with page still 0. The opening ClearBuffer() also drops
// the base line from slot 0, so a caller that still needs it must hold a copy.
bool CBatchJoinCommand::LinesIntoBlockOne(const std::vector<LINE>& lines) {
    ClearBuffer();
    WRK_LST& d = CWorkList::data;
    size_t j = 0;
    for (const LINE& l : lines) {
        if (j == kWorkHalfPage) {
            if (SaveLine() != 0) return false;
            d.pos.count[kLineKind] += kWorkHalfPage;
            d.pos.page[kLineKind] += 1;
            j = 0;
        }
        d.line[j++] = l;
    }
    if (j > 0) {
        if (SaveLine() != 0) return false;
        d.pos.count[kLineKind] += static_cast<int32_t>(j);
    }
    return EofLine() != CWorkList::kPagingFailed;
}

namespace {

bool InWindow(const DPT& c1, const DPT& c2, double x, double y) {
    PTDT p{};
    p.x = x;
    p.y = y;
    return IsRectPoint(&c1, &c2, &p) == 1;
}

}  // namespace

BatchJoinHooks& BatchJoinMenuHooks() { return g_hooks; }
void ResetBatchJoinHooks() { g_hooks = BatchJoinHooks{}; }

int CBatchJoinCommand::Step() { return g_state.step; }

// The first two rounds test the base line's ends against l, the last two test l's ends against the
// base line. A hit returns the stored coordinates unchanged, with no computed crossing. For base
// (0,0)-(100,0) and l (50,20)-(50,80) no end lies on the other line, so the crossing of the lines
// drawn out, (50,0), is the answer.
bool CBatchJoinCommand::MeetingPoint(const LINE& b, const LINE& l, DPT* out) {
    const DPT ends[4] = {DPT{b.x1, b.y1}, DPT{b.x2, b.y2}, DPT{l.x1, l.y1}, DPT{l.x2, l.y2}};
    for (int k = 0; k < 4; ++k) {
        const LINE& other = k < 2 ? l : b;
        if (PtOnLine(&ends[k], &other) != 0) {
            *out = ends[k];
            return true;
        }
    }
    return CarryingCrossing(b, l, out);
}

// ---- The contract ----

int CBatchJoinCommand::Start(int id) {
    if (id != kCommand) return 0;
    // A start while the command is already running changes nothing, so a picked base line and an
    // open window survive it.
    if (CWorkList::data.mode == id) return 1;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_state = BatchJoinState{};
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    return 1;
}

int CBatchJoinCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    const auto move = [this, x, y] {
        if (g_state.step == kStepBase) {
            Hover();
        } else if (g_state.step == kStepDragging) {
            selection_window::Follow(*this, g_state.anchor, x, y);
        } else if (CZemInfo::ms.state != 1) {
            HoverGuide(x, y);
        }
    };
    const auto click = [this] {
        if (g_state.step == kStepBase) {
            PickBase();
        } else if (g_state.step == kStepWindow) {
            OpenWindow();
        } else {
            JoinWindow();
        }
    };
    // The right button has no menu: it resets.
    return RouteMouse(message, x, y, move, click, nullptr, [this] { Cancel(); });
}

void CBatchJoinCommand::Hover() {
    // The old mark goes first, while the state still holds the line it was drawn for.
    ForgetHover();
    LINE shown{};
    // Any displayed line can be the base line.
    if (CElementLine().FirstLineAt(POINT{cursor_x_, cursor_y_}, [](const H_FIG&) { return true; }, &shown)) {
        g_state.hovering = true;
        g_state.hovered = ToBase(shown);
        MarkLine(1, g_state.hovered);
        CNavigate::UnPrtMessage();
        return;
    }
    if (CZemInfo::ms.state != 1) HoverGuide(cursor_x_, cursor_y_);
}

void CBatchJoinCommand::PickBase() {
    LINE picked{};
    // A click that finds no line leaves the step and the hover mark as they are.
    if (GetNearLine(POINT{cursor_x_, cursor_y_}, &picked) != 1) return;
    ForgetHover();
    ClearBuffer();
    WRK_LST& w = CWorkList::data;
    // The line is kept in base coordinates; JoinWindow() turns it back to window coordinates when
    // it is needed there.
    w.line[0] = ToBase(picked);
    w.pos.count[kLineKind] = 1;
    SetZeroPointer(&w.pos);
    SaveLine();
    // Mode 1 shows the line as selected; JoinWindow() and Cancel() call the same function with 2
    // when they give the base line up.
    SelectLine(1, w.line[0]);
    g_state.step = kStepWindow;
}

void CBatchJoinCommand::OpenWindow() {
    g_state.anchor = selection_window::Anchor(cursor_x_, cursor_y_);
    g_state.step = kStepDragging;
}

void CBatchJoinCommand::JoinWindow() {
    // The window is the band last dragged, not the click.
    window_band::TakeOff();
    const DPT c1 = CZemInfo::ms.pt[0], c2 = CZemInfo::ms.pt[1];
    CZemInfo::ms.state = 0;
    // Going back to this step before the search means that a window which catches nothing keeps
    // the base line, and the user can drag another.
    g_state.step = kStepWindow;
    // A copy is needed, because storing the old lines in block 1 further down overwrites the slot
    // this comes from.
    const LINE base = BaseLine();
    const LINE base_shown = ToWindow(base);

    std::vector<LINE> old_lines, new_lines;
    bool caught = false;
    TopDisplayList();
    const int32_t count = CDisplayList::data.count[kLineKind];
    int j = 0;
    for (int32_t i = 0; i < count; ++i) {
        // j counts within the loaded page while i counts over the whole list; at the end of a page
        // the next one is loaded and j starts where that call says.
        if (j == kWorkHalfPage) j = CDisplayList::NextLine();
        const LINE shown = CDisplayList::data.line[j++];
        // The rectangle test gets a writable pointer, so it works on a copy; the end tests below
        // need the line's own coordinates.
        LINE touch = shown;
        if (IsRectLine(&c1, &c2, &touch) != 1) continue;
        // Set before the filters: a window that touches just the base line or lines that cannot be
        // joined still counts as used and ends the pick, without an undo step.
        caught = true;
        if (shown.header.id == base.header.id || !PlainEditable(shown.header)) continue;
        const bool start_in = InWindow(c1, c2, shown.x1, shown.y1);
        const bool end_in = InWindow(c1, c2, shown.x2, shown.y2);
        // Equal answers mean that both ends are inside or that the line merely passes through, so
        // no single end is chosen to move.
        if (start_in == end_in) continue;
        // Both lines in the picked line's own coordinate group.
        const LINE l = ToBase(shown);
        LINE b_shown = base_shown;
        b_shown.header.group = l.header.group;
        const LINE b = ToBase(b_shown);
        DPT meet{};
        if (!MeetingPoint(b, l, &meet)) continue;
        LINE joined = l;
        // The end inside the window moves. With base (0,0)-(100,0) and l (50,20)-(50,80), a window
        // over the start gives (50,0)-(50,80).
        if (start_in) {
            joined.x1 = meet.x, joined.y1 = meet.y;
        } else {
            joined.x2 = meet.x, joined.y2 = meet.y;
        }
        Renew(&joined);
        // The two vectors grow together, so entry n of one is the replaced form of entry n of the
        // other.
        old_lines.push_back(l);
        new_lines.push_back(joined);
    }
    if (!caught) return;
    SelectLine(2, base);
    g_state.step = kStepBase;
    if (!new_lines.empty()) {
        for (const LINE& l : old_lines) WipeLine(l);
        // The lines taken out are recorded first, then the joined ones are
        // added, and only then the old ones leave the drawing.
        CUndoStep taken;
        taken.AddBlock(CUndoStep::kReplaces, 1);
        if (LinesIntoBlockOne(old_lines) && taken.Open()) {
            CUndoStep joined = CUndoStep::Continuing();
            CFigureAppend append;
            CClientDC dc(command_shared::DrawingWindow());
            CDraw draw(&dc);
            for (LINE& l : new_lines) {
                l.header.id = CFigureAppend::NewLineId();
                LINE shown = ToWindow(l);
                if (!append.Line(l, &shown)) {
                    command_shared::RefuseBeep();
                    break;
                }
                joined.Add(CUndoStep::kMakes, CUndoStep::kLineFigure, &l);
                LINE painted = command_shared::InCommittedColour(shown);
                draw.Line(&painted);
            }
            joined.Commit();
            RemoveDataFromList();
        } else {
            command_shared::RefuseBeep();
        }
    }
    CZemInfo::ms.state = 0;
    ClearBuffer();
}

int CBatchJoinCommand::OnPopup(unsigned id) {
    if (id == kReset) return Cancel();
    return command_shared::CommonPopupItem(id, kPen, false, g_hooks.start_command);
}

int CBatchJoinCommand::Cancel() {
    ForgetHover();
    // An open window is given up alone. The step then is kStepWindow, so the next call passes this
    // test and drops the base line.
    if (g_state.step == kStepDragging || CZemInfo::ms.state == 1) {
        window_band::TakeOff();
        CZemInfo::ms.state = 0;
        g_state.step = kStepWindow;
        return 1;
    }
    // This has to come before the step is reset and the buffer cleared, as HasBase() and
    // BaseLine() read both.
    if (HasBase()) SelectLine(2, BaseLine());
    g_state.step = kStepBase;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    return 1;
}

int CBatchJoinCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    // The caller's buffer must hold at least 200 bytes: up to 199 are copied and the last is set
    // to zero, since strncpy does not end a text that fills its limit.
    std::strncpy(text, g_state.step == kStepBase ? "基準線分を指定してください。" : "端点を範囲指定してください。", 199);
    text[199] = '\0';
    return 1;
}

int CBatchJoinCommand::Redraw(CDC* dc) {
    // Without a base line there is nothing selected to paint again, and the result is 0.
    if (dc == nullptr || !HasBase()) return 0;
    SelectLine(1, BaseLine(), dc);
    return 1;
}

CFeedback& CBatchJoinCommand::Feedback() { return window_band::Shown(); }
