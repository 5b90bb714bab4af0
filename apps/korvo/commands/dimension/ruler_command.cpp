/*
 * Turns mouse events into measurements of the drawing and keeps their marks on the window in step.
 * Start, OnPopup or OnCommand chooses the tool; OnMouse then sends moves to a hover and left
 * clicks to the tool's pick, whose record goes to the result dialog when the pick returns 1. A
 * command object lives for one call, so what must last between events sits in Shared(), the
 * CWorkList pages and the CFrameLine statics. Cancel has to run while the old tool, step and picks
 * are still in place, because they decide which marks come off the window.
 */
#include "dimension/ruler_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "dimension/dim_build_common.h"
#include "dimension/ruler_command_state.h"
#include "navigate/navigate.h"
#include "shared/object_highlight_entry.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "shared/command_popup.h"
#include "zeminfo/zeminfo.h"

using command_shared::DrawingWindow;

namespace ruler_command {

// Built on first use, so the order in which source units initialise their statics does not matter.
// Every CRulerCommand object works on this one state.
State& Shared() {
    static State state;
    return state;
}

// Forgets the picks and the hover line without touching the window. Their marks must be taken off
// first, since the coordinates needed for that are lost here.
void ClearPages() {
    CWorkList::data.pos = POS{};
    std::memset(CWorkList::data.ptdt, 0, sizeof CWorkList::data.ptdt);
    std::memset(CWorkList::data.line, 0, sizeof CWorkList::data.line);
    std::memset(CWorkList::data.cirl, 0, sizeof CWorkList::data.cirl);
    std::memset(CWorkList::data.daen, 0, sizeof CWorkList::data.daen);
}

// The result starts as a copy of the base point, so a field the conversion does not write keeps
// its base value.
PTDT ShownPoint(const PTDT& base) {
    CZemInfo zem;
    PTDT shown = base;
    zem.BasToDspPoint(&base, &shown);
    return shown;
}

LINE OwnLine(int16_t group, double x1, double y1, double x2, double y2) {
    LINE l = dim_build_common::Through(DPT{x1, y1}, DPT{x2, y2});
    l.header.group = group;
    return l;
}

void Highlight(CDraw& draw, const LINE& base) {
    const LINE shown = command_shared::ToWindow(base);
    draw.SelectedLine(1, &shown);
}

void Unhighlight(CDraw& draw, const LINE& base) {
    const LINE shown = command_shared::ToWindow(base);
    draw.SelectedLine(2, &shown);
}

// The traced loop's lines and arcs shown selected (1) or taken back (2).
void SelectLoop(CDraw& draw, int mode) {
    // Both counts index the same arrays: with 4 lines in Pt and 2 in No, the walk covers b_line[0]
    // to b_line[5]. The kMaxFigures bound holds even if the counts add up to more.
    const B_PTR closed = CFrameLine::Pt;
    const B_PTR open = CFrameLine::No;
    for (int32_t i = 0; i < closed.lines + open.lines && i < CFrameLine::kMaxFigures; ++i) {
        const LINE shown = command_shared::ToWindow(CFrameLine::b_line[i]);
        draw.SelectedLine(mode, &shown);
    }
    for (int32_t i = 0; i < closed.circles + open.circles && i < CFrameLine::kMaxFigures; ++i) {
        const CIRL shown = command_shared::ToWindow(CFrameLine::b_cirl[i]);
        draw.SelectedCircle(mode, &shown);
    }
}

// Used where a line must vanish and not just lose its highlight: the selection comes off first,
// then the line is painted over in the background colour.
void Wipe(CDraw& draw, const LINE& base) {
    LINE shown = command_shared::ToWindow(base);
    draw.SelectedLine(2, &shown);
    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
    draw.Line(&shown);
    // The background's colour went over whatever the line lay on, often
    // the very figure measured: the window is painted afresh, and the
    // picks still held come back with it.
    const HWND window = DrawingWindow();
    // The paint is only queued here, so it runs after the caller has returned; a caller must drop
    // the wiped line from the pages by then, or Redraw shows it again. The handle is tested
    // because InvalidateRect with a null window repaints all windows on the desktop.
    if (window != 0) InvalidateRect(window, nullptr, TRUE);
}

// The finite test is needed because every comparison with NaN is false, so a NaN coordinate would
// otherwise pass as a good line. Nearness is judged per axis and both must agree: a vertical line
// with equal x and y from 0 to 5 is not degenerate.
bool Degenerate(const LINE& line) {
    const double x1 = line.x1, y1 = line.y1, x2 = line.x2, y2 = line.y2;
    return !(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2)) ||
           (std::fabs(x1 - x2) <= ruler::kTolerance && std::fabs(y1 - y2) <= ruler::kTolerance);
}

}  // namespace ruler_command

using namespace ruler_command;

namespace {

// One row ties a tool code to its menu id, popup item and guide. The row's index in kTools carries
// meaning too, as PopupPosition returns it as the place of the check mark, so rows must be moved
// together with the popup's items.
struct ToolRow {
    int tool;
    int menu_id;
    unsigned popup_item;
    const char* guide;
};
// In the order of the popup.
constexpr ToolRow kTools[] = {
    {956, 314, 561, "計測する２点を指定してください。"},
    {957, 315, 562, "計測する点と線分を指定してください。"},
    {959, 316, 563, "計測する円と線分を指定してください。"},
    {962, 317, 564, "計測する２本の線分を指定してください。"},
    {960, 318, 565, "計測する図形を指定してください。"},
    {963, 322, 566, "オブジェクトを選択してください。"},
    {961, 319, 567, "計測する３点（中心点、始点、終点）を指定してください。"},
    {964, 320, 568, "線分又は円弧から構成される閉じた図形を選択してください。"},
    {958, 321, 569, "線分又は円を選択してください。"},
};
constexpr const char* kNoToolGuide = "右ボタンメニューから計測項目を選択してください。";

constexpr unsigned kCancelItem = 560;
constexpr unsigned kPenItem = 570;
constexpr unsigned kLayerItem = 571;
constexpr unsigned kTouchLayerItem = 572;
constexpr unsigned kTouchAttrItem = 573;

// The tools that show the navigation's sign on the point a click takes.
bool PointTool(int tool) { return tool == 956 || tool == 957 || tool == 961; }

// The result dialog's close box releases the command as Esc does.
void ReleaseFromDialog() {
    // Builds the same record a routed release would bring. Length 16 means no payload, which the
    // release branch does not need, and a fresh module will do because the state is static.
    DDE_BUF r{};
    r.length = 16;
    r.command = CRulerCommand::kCommand;
    r.code = CRulerCommand::kRelease;
    r.kind = 6;
    CRulerCommand module;
    module.OnCommand(&r);
}

}  // namespace

RulerHooks& RulerCommandHooks() { return Shared().hooks; }
void ResetRulerHooks() { Shared().hooks = RulerHooks{}; }

CRulerCommand::CRulerCommand() = default;
CRulerCommand::~CRulerCommand() = default;

int CRulerCommand::Tool() { return Shared().tool; }
int CRulerCommand::Step() { return Shared().step; }

CRulerResultDlg& CRulerCommand::Dialog() {
    // Made once and kept to the end of the process: its window outlives
    // every command that shows it.
    static CRulerResultDlg* dlg = new CRulerResultDlg;
    return *dlg;
}

// Id 316 gives 959, for example. The command's own id 303 has no row and gives 0, which is why
// Start tests for it separately.
int CRulerCommand::ToolOfMenuId(int id) {
    for (const ToolRow& row : kTools) {
        if (row.menu_id == id) return row.tool;
    }
    return 0;
}

int CRulerCommand::ToolOfPopupItem(unsigned id) {
    for (const ToolRow& row : kTools) {
        if (row.popup_item == id) return row.tool;
    }
    return 0;
}

// Tool 962 gives 3, the fourth item counted from 0. A tool without a row, such as 0, gives -1 and
// nothing is checked.
int CRulerCommand::PopupPosition(int tool) {
    for (int i = 0; i < static_cast<int>(sizeof kTools / sizeof kTools[0]); ++i) {
        if (kTools[i].tool == tool) return i;
    }
    return -1;
}

// ---- The contract ----

int CRulerCommand::Start(int id) {
    // An id that is neither 303 nor a tool's menu id is turned down here, before any state is
    // touched.
    const int tool = ToolOfMenuId(id);
    if (id != kCommand && tool == 0) return 0;
    ClearBuffer();
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    Shared().step = 1;
    CWorkList::data.mode = static_cast<int16_t>(kCommand);
    frame.Clear();
    CNavigate::buf_navi = MSG_NAVI{};
    // Cleared before the menu is shown, so that ShowToolMenu finds no position to check.
    Shared().tool = 0;
    if (id == kCommand) {
        ShowToolMenu();
    } else {
        Shared().tool = tool;
        if (tool == kObject) ClearPickedObjects();
    }
    // Set before the window opens, so its close box already has something to call.
    CRulerResultDlg::release_command = &ReleaseFromDialog;
    Dialog().Open();
    return 1;
}

void CRulerCommand::ShowToolMenu() {
    const int checked = PopupPosition(Shared().tool);
    int shown = 0;
    if (Shared().hooks.popup) {
        shown = Shared().hooks.popup(cursor_x_, cursor_y_, checked);
    } else {
        shown = TrackCommandPopup(kMenu, cursor_x_, cursor_y_, [checked](CMenu& popup) {
            // MF_BYPOSITION is needed because checked is an index into the popup and not an item
            // id.
            if (checked >= 0) popup.CheckMenuItem(static_cast<UINT>(checked), MF_BYPOSITION | MF_CHECKED);
        });
    }
    // A menu that could not be shown ends in Cancel, which drops the picks but keeps the tool.
    if (shown == 0) Cancel();
}

int CRulerCommand::OnPopup(unsigned id) {
    const int before = Shared().tool;
    if (id == kCancelItem) {
        Cancel();
    } else if (const int tool = ToolOfPopupItem(id); tool != 0) {
        // Cancel comes before the assignment because it reads the old tool to know which marks to
        // remove. Choosing the current tool again also passes through here and so starts its pick
        // afresh, unlike SetTool.
        Cancel();
        Shared().tool = tool;
    } else if (id == kPenItem || id == kLayerItem) {
        // Nothing is cancelled on this branch: the tool, its step and the picks held so far stay
        // as they are while the other command is started.
        const int command = id == kPenItem ? 310 : 307;
        if (Shared().hooks.start_command) {
            Shared().hooks.start_command(command);
        } else {
            StartInterruptCommand(command);
        }
    } else if (id == kTouchLayerItem) {
        CZemInfo().SetTouchLayerFlag();
    } else if (id == kTouchAttrItem) {
        CZemInfo().SetTouchAttrFlag();
    } else {
        return 0;
    }
    if (Shared().tool != before) HideDialog();
    return 1;
}

int CRulerCommand::OnMouse(int message, unsigned flags, int x, int y) {
    // The messages are WM_MOUSEMOVE (512), WM_LBUTTONDOWN (513) and WM_RBUTTONDOWN (516); others
    // are left to the caller.
    if (message != 512 && message != 513 && message != 516) return 0;
    // Points on figures are never taken while measuring; the user's
    // setting comes back after the event.
    const B_SNAP saved = CZemInfo::b_snap;
    CZemInfo::b_snap.on_figure = 0;
    flags_ = static_cast<int>(flags);
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case 512:
            // A hover that returns 0 found nothing of its own, so the general navigation takes
            // over. Otherwise its message is removed, except for the object tool, whose hover has
            // just written the block's kind there.
            if (OnHover() == 0) {
                ShowNavigation();
            } else if (Shared().tool != kObject) {
                CNavigate::UnPrtMessage();
            }
            break;
        case 513: OnLeftButton(); break;
        default: OnRightButton(); break;
    }
    // Each case must break to this line; a return from inside the switch would leave on_figure at
    // 0 for whatever runs next.
    CZemInfo::b_snap = saved;
    return 1;
}

int CRulerCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    // Copied before the length is looked at, so record_.code may be used only after the length
    // test below. A release ignores the payload.
    std::memcpy(&record_, record->payload, sizeof record_);
    event_code_ = record->code;
    switch (event_code_) {
        case kRelease: return Release();
        case 901:
        case 902:
            // A record too short to carry the code asks for nothing.
            if (record->length < 16 + static_cast<int>(sizeof record_.code)) return 0;
            return SetTool(record_.code);
        default: return 0;
    }
}

int CRulerCommand::SetTool(int tool) {
    // Every tool can be asked for, the area tool too.
    if (tool != kNoTool && (tool < kPointPoint || tool > kArea)) return 0;
    // Asking for the tool already in use keeps its picks. For another one, Cancel must see the old
    // tool, so the assignment waits until after it. Code 0 is accepted and leaves no tool chosen.
    if (tool != Shared().tool) Cancel();
    Shared().tool = tool;
    return 1;
}

// Ends the measurement but not the tool, so the next click starts again with the same one; Release
// is what clears the tool.
int CRulerCommand::Cancel() {
    HideDialog();
    // Must precede the clearing below: it finds the marks to remove from the picks, the step and
    // the loop.
    DropPicksLook();
    const int tool = Shared().tool;
    // These three keep their picks in the frame or the object store, not in the pages and step
    // reset here.
    if (tool != kPerimeter && tool != kArea && tool != kObject) {
        Shared().step = 1;
        ClearPages();
    }
    frame.Clear();
    ClearBuffer();
    return 1;
}

int CRulerCommand::Release() {
    // Runs while the tool is still set; with tool 0, DropPicksLook would leave the tool's
    // highlights on the window.
    Cancel();
    Shared().tool = 0;
    command_shared::EndCommand(false);
    return 1;
}

// The caller's buffer must have room for 200 bytes. A longer text is cut, and the terminator is
// always written.
int CRulerCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = kNoToolGuide;
    for (const ToolRow& row : kTools) {
        if (row.tool == Shared().tool) guide = row.guide;
    }
    const int tool = Shared().tool;
    const bool open = (tool == kPerimeter || tool == kArea) && CFrameLine::LoopOpen();
    std::snprintf(text, 200, "%s%s", guide, open ? CFrameLine::kCloseHint : "");
    return 1;
}

int CRulerCommand::HideDialog() {
    Dialog().Show(0);
    return 1;
}

CFeedback& CRulerCommand::Feedback() {
    static CFeedback marks;
    return marks;
}

int CRulerCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    CDraw draw(dc);
    const int tool = Shared().tool;
    // The loop lives in CFrameLine and not in the work pages, so it is drawn from there and the
    // page walks are skipped.
    if (tool == kPerimeter || tool == kArea) {
        SelectLoop(draw, 1);
        return 1;
    }
    for (int32_t i = 0; i < Count(kPoints) && i < kWorkHalfPage; ++i) {
        const PTDT& held = CWorkList::data.ptdt[i];
        // The other tools' points are marked by the set.
        if (tool == kFigure) {
            const PTDT shown = ShownPoint(held);
            draw.SelectedPoint(1, &shown);
        }
    }
    // The kWorkHalfPage bound keeps this walk in block 1, so the hover line kept in block 2 is not
    // drawn as a pick.
    for (int32_t i = 0; i < Count(kLines) && i < kWorkHalfPage; ++i) Highlight(draw, CWorkList::data.line[i]);
    for (int32_t i = 0; i < Count(kCircles) && i < kWorkHalfPage; ++i) {
        const CIRL shown = command_shared::ToWindow(CWorkList::data.cirl[i]);
        draw.SelectedCircle(1, &shown);
    }
    for (int32_t i = 0; i < Count(kEllipses) && i < kWorkHalfPage; ++i) {
        const DAEN shown = command_shared::ToWindow(CWorkList::data.daen[i]);
        draw.SelectedEllipse(1, &shown);
    }
    return 1;
}

// ---- Mouse ----

int CRulerCommand::OnHover() {
    // A return of 0 lets OnMouse show the navigation. The loop tools never do, while point-to-line
    // offers lines only until one is held, and the object tool names blocks only while nothing is
    // held.
    const int tool = Shared().tool;
    if (tool == kPerimeter || tool == kArea) {
        frame.ForecastFrameLine(POINT{cursor_x_, cursor_y_});
        return 1;
    }
    if (tool == kLineLine || (tool == kPointLine && Count(kLines) == 0)) return HoverLine();
    if (tool == kObject && ExistData() == 0) return HoverObject();
    return 0;
}

int CRulerCommand::HoverLine() {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    // The last marked line comes off before the next is sought, so at most one line carries the
    // mark.
    const LINE last = CWorkList::data.line[kHoverLine];
    if (!IsZero(last)) {
        const LINE shown = command_shared::ToWindow(last);
        draw.MarkLine(2, &shown);
    }
    LINE under{};
    bool found = CDisplayList::GetNearLine(POINT{cursor_x_, cursor_y_}, &under) == 1;
    for (int32_t i = 0; found && i < Count(kLines) && i < kWorkHalfPage; ++i) {
        // A line already held is not offered a second time: with id 7 picked, hovering over id 7
        // counts as finding nothing.
        if (CWorkList::data.line[i].header.id == under.header.id) found = false;
    }
    if (found) {
        draw.MarkLine(1, &under);
        // The line found is in window form and can be marked as it is. It is kept in base form, so
        // a later removal converts it with the view in force at that time.
        CWorkList::data.line[kHoverLine] = command_shared::ToBase(under);
    } else {
        // An all-zero record means no hover line; IsZero tests for it before any mark is removed.
        std::memset(&CWorkList::data.line[kHoverLine], 0, sizeof(LINE));
    }
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    SaveLine();
    return found ? 1 : 0;
}

int CRulerCommand::HoverObject() {
    MSG_NAVI navi{};
    navi.x = cursor_x_;
    navi.y = cursor_y_;
    const int hit = ObjectKindNameAt(cursor_x_, cursor_y_, navi.text);
    // Guarantees an end to the string even if the name fills the whole buffer.
    navi.text[sizeof navi.text - 1] = '\0';
    if (hit == 1) CNavigate::PrtMessage(&navi);
    return hit;
}

void CRulerCommand::ShowNavigation() {
    const int tool = Shared().tool;
    CClientDC dc(DrawingWindow());
    // R2_NOT inverts the pixels under the pen, so drawing a sign again at the same place restores
    // them. The old sign therefore has to go before a new one is drawn.
    dc.SetROP2(R2_NOT);
    CNavigate::TakeSignsOff(&dc);
    MSG_NAVI navi{};
    navi.x = cursor_x_;
    navi.y = cursor_y_;
    if (CNavigate::Seek(&navi) == 1) {
        CNavigate::PrtMessage(&navi);
        if (PointTool(tool)) CNavigate::PrtSign(&dc);
    } else {
        CNavigate::UnPrtMessage();
        CNavigate::buf_navi = MSG_NAVI{};
    }
}

// Called before a click draws anything: inverting the sign back after other drawing had crossed it
// would leave stray pixels.
void CRulerCommand::EraseNavigationSign() {
    CClientDC dc(DrawingWindow());
    dc.SetROP2(R2_NOT);
    CNavigate::TakeSignsOff(&dc);
    CNavigate::buf_navi = MSG_NAVI{};
}

void CRulerCommand::OnLeftButton() {
    EraseNavigationSign();
    int layout = CRulerResultDlg::kTwoPoints;
    // Fields that a pick does not fill reach the dialog as zero, not as leftovers of an earlier
    // record.
    std::memset(&record_, 0, sizeof record_);
    int result = 0;
    switch (Shared().tool) {
        case kPointPoint: result = PickTwoPoints(); break;
        case kPointLine: result = PickPointLine(false); break;
        case kCircleLine: result = PickPointLine(true); break;
        case kLineLine: result = PickTwoLines(); break;
        case kFigure: result = PickFigure(&layout); break;
        case kAngle: result = PickAngle(); break;
        case kPerimeter:
            layout = CRulerResultDlg::kPerimeter;
            result = PickPerimeter();
            break;
        case kArea:
            layout = CRulerResultDlg::kArea;
            result = PickArea();
            break;
        case kObject: result = PickObject(); break;
        default: ShowToolMenu(); break;
    }
    // A pick that is refused or still waits for its next point hides the dialog, so an old result
    // does not stand beside a new measurement.
    if (result == 1) {
        Dialog().ShowResult(layout, &record_);
    } else {
        Dialog().Show(0);
    }
}

void CRulerCommand::OnRightButton() {
    EraseNavigationSign();
    const B_PTR closed = CFrameLine::Pt;
    const B_PTR open = CFrameLine::No;
    // With something held, the first right click only cancels; the next one, with nothing held,
    // opens the tool menu.
    if (closed.lines != 0 || closed.circles != 0 || open.lines != 0 || open.circles != 0 || ExistData() != 0) {
        Cancel();
    } else {
        ShowToolMenu();
    }
}

// ---- Cancel ----

void CRulerCommand::DropLoopLook() {
    // A preview asked for where nothing lies takes the last one off.
    frame.ForecastFrameLine(POINT{-32000, -32000});
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    // Reads the figures from CFrameLine, so it has to run before the frame is cleared.
    SelectLoop(draw, 2);
}

// Takes the marks off the window and leaves the pages and the step to Cancel. For the object tool
// it also frees the held block.
void CRulerCommand::DropPicksLook() {
    Feedback().TakeOff();
    const int tool = Shared().tool;
    if (tool == kPerimeter || tool == kArea) {
        DropLoopLook();
        return;
    }
    if (tool == kObject) {
        {
            // The highlight is undone from the held copy's own figures, so this must come before
            // FreeHeldObjects.
            CClientDC dc(DrawingWindow());
            HighlightHeldObjects(&dc, 2);
        }
        FreeHeldObjects();
        // The hover's marks come off with it: a hover where nothing lies.
        ObjectHoverAt(-32000, -32000);
        ClearPickedObjects();
        return;
    }
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    const int step = Shared().step;
    const int points = Count(kPoints);
    const int lines = Count(kLines);
    switch (tool) {
        case kPointPoint:
            if (step == 6 && lines > 0) {
                Wipe(draw, CWorkList::data.line[0]);
            }
            break;
        case kPointLine:
        case kCircleLine: {
            // The point-to-line hover marks lines too.
            const LINE hover = CWorkList::data.line[kHoverLine];
            if (tool == kPointLine && !IsZero(hover)) {
                const LINE shown = command_shared::ToWindow(hover);
                draw.MarkLine(2, &shown);
            }
            if (step == 6 && lines > 0) {
                Wipe(draw, CWorkList::data.line[0]);
            } else if (step == 1) {
                if (lines > 0) Unhighlight(draw, CWorkList::data.line[0]);
            }
            break;
        }
        case kFigure:
            // This tool's point is marked by SelectedPoint and not through the feedback set, so
            // TakeOff above does not remove it.
            if (points == 1) {
                const PTDT shown = ShownPoint(CWorkList::data.ptdt[0]);
                draw.SelectedPoint(2, &shown);
            }
            if (lines == 1) Unhighlight(draw, CWorkList::data.line[0]);
            if (Count(kCircles) == 1) {
                const CIRL shown = command_shared::ToWindow(CWorkList::data.cirl[0]);
                draw.SelectedCircle(2, &shown);
            }
            if (Count(kEllipses) == 1) {
                const DAEN shown = command_shared::ToWindow(CWorkList::data.daen[0]);
                draw.SelectedEllipse(2, &shown);
            }
            break;
        case kAngle:
            for (int i = 0; i < lines && i < 2; ++i) Wipe(draw, CWorkList::data.line[i]);
            break;
        case kLineLine: {
            const LINE hover = CWorkList::data.line[kHoverLine];
            if (!IsZero(hover)) {
                const LINE shown = command_shared::ToWindow(hover);
                draw.MarkLine(2, &shown);
            }
            if (lines == 1) Unhighlight(draw, CWorkList::data.line[0]);
            if (lines == 2) Wipe(draw, CWorkList::data.line[0]);
            break;
        }
        default: break;
    }
}
