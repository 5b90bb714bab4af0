#include "shape/frame_offset_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "framelines/framelines.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shape/temp_log.h"
#include "shared/feedback.h"
#include "shared/figure_append.h"
#include "shared/frame_look.h"
#include "shared/undo_step.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

constexpr const char* kLineLog = "OFFSET_LINE.dat";
constexpr const char* kArcLog = "OFFSET_CIRL.dat";

struct FrameOffsetState {
    FRAME_OFFSET_PARAM param{};
    int attribute = CFrameOffsetCommand::kPenAttribute;
    int step = CFrameOffsetCommand::kPickFrame;
    bool closed = false;  // the confirmed frame is a closed loop
    int last_x = 0;       // where the preview was drawn
    int last_y = 0;
    bool candidate_marked = false;  // the figure under the cursor is marked as the next pick
};
FrameOffsetState g;
FrameOffsetHooks g_hooks;

bool ParametersGiven() { return g.param.count > 0 && g.param.pitch > 0; }
bool ParametersZero() { return g.param.count == 0 && g.param.pitch == 0; }
int FrameFigures() {
    return CFrameLine::Pt.lines + CFrameLine::Pt.circles + CFrameLine::No.lines + CFrameLine::No.circles;
}

void DeleteLogs() {
    DeleteTempLog(kLineLog);
    DeleteTempLog(kArcLog);
}

// What one click has placed, in placing order, besides the logs.
struct Placed {
    std::vector<LINE> lines;
    std::vector<CIRL> arcs;
};
Placed* g_placed = nullptr;
// The copies the preview shows, as computed, and as drawn inverted.
std::vector<OffsetPiece> g_copies;
CFeedback g_shown;

void Measure(LINE* l) {
    l->length = std::hypot(l->x2 - l->x1, l->y2 - l->y1);
    l->angle = std::atan2(l->y2 - l->y1, l->x2 - l->x1);
}

// The header an offset piece takes: its frame figure's without the owner
// flag, or the current pen.
H_FIG OffsetHeader(H_FIG frame_header) {
    if (g.attribute == CFrameOffsetCommand::kSameAttribute) {
        frame_header.flag = 0;
        return frame_header;
    }
    return CPenSpec::hfig;
}

void DrawPiece(CDraw& draw, const OffsetPiece& p, int how) {
    CZemInfo zem;
    if (p.kind == 1) {
        LINE shown = p.line;
        zem.BasToDspLine(&p.line, &shown);
        shown = InColourFor(shown, how);
        draw.Line(&shown);
    } else {
        CIRL shown = p.arc;
        zem.BasToDspCircle(&p.arc, &shown);
        shown = InColourFor(shown, how);
        draw.Circle(&shown);
    }
}

void ShowPieces(const std::vector<OffsetPiece>& pieces) {
    CZemInfo zem;
    for (const OffsetPiece& p : pieces) {
        if (p.kind == 1) {
            LINE shown = p.line;
            zem.BasToDspLine(&p.line, &shown);
            g_shown.Line(shown);
        } else {
            CIRL shown = p.arc;
            zem.BasToDspCircle(&p.arc, &shown);
            g_shown.Circle(shown);
        }
    }
}

bool SamePieces(const std::vector<OffsetPiece>& a, const std::vector<OffsetPiece>& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        if (a[k].kind != b[k].kind) return false;
        const bool same = a[k].kind == 1 ? std::memcmp(&a[k].line, &b[k].line, sizeof(LINE)) == 0
                                         : std::memcmp(&a[k].arc, &b[k].arc, sizeof(CIRL)) == 0;
        if (!same) return false;
    }
    return true;
}

// The frame's figures with (mode 1) or without (mode 2) their selection mark.
void MarkFrame(CDC* dc, int mode) { command_shared::FrameLook(dc, mode); }

}  // namespace

FrameOffsetHooks& FrameOffsetDialogHooks() { return g_hooks; }
void ResetFrameOffsetHooks() { g_hooks = FrameOffsetHooks{}; }

CFeedback& CFrameOffsetCommand::Feedback() { return g_shown; }
int CFrameOffsetCommand::Step() { return g.step; }
const FRAME_OFFSET_PARAM& CFrameOffsetCommand::Parameters() { return g.param; }
int CFrameOffsetCommand::AttributeCode() { return g.attribute; }
std::string CFrameOffsetCommand::LogPath(const char* name) { return TempLogPath(name); }

// The frame in picking order.
std::vector<OffsetPiece> CFrameOffsetCommand::Frame() const {
    std::vector<OffsetPiece> frame;
    const int n = FrameFigures();
    int line = 0, circle = 0;
    for (int k = 0; k < n && k < CFrameLine::kMaxPicks; ++k) {
        OffsetPiece p;
        p.kind = CFrameLine::b_sts[k];
        if (p.kind == 1 && line < CFrameLine::kMaxFigures) {
            p.line = CFrameLine::b_line[line++];
        } else if (p.kind == 2 && circle < CFrameLine::kMaxFigures) {
            p.arc = CFrameLine::b_cirl[circle++];
        } else {
            continue;
        }
        frame.push_back(p);
    }
    return frame;
}

// The window point in base coordinates of the frame's first line (of its
// first circle when it has no line).
DPT CFrameOffsetCommand::ClickBase(int x, int y) const {
    const int lines = CFrameLine::Pt.lines + CFrameLine::No.lines;
    const int16_t group = lines > 0 ? CFrameLine::b_line[0].header.group : CFrameLine::b_cirl[0].header.group;
    return ToBase(x, y, group);
}

// Every copy for the window point (x, y), with the headers they take.
std::vector<OffsetPiece> CFrameOffsetCommand::Copies(int x, int y) const {
    const std::vector<OffsetPiece> frame = Frame();
    const DPT q = ClickBase(x, y);
    std::vector<OffsetPiece> copies;
    for (int i = 1; i <= g.param.count; ++i) {
        for (OffsetPiece p : OffsetChain(frame, g.closed, q, i * g.param.pitch)) {
            if (p.kind == 1) {
                p.line.header = OffsetHeader(p.line.header);
            } else {
                p.arc.header = OffsetHeader(p.arc.header);
            }
            copies.push_back(p);
        }
    }
    return copies;
}

void CFrameOffsetCommand::TakePreviewOff() {
    g_shown.TakeOff();
    g_copies.clear();
    CZemInfo::f_dsp.repainted = 1;
}

// The copies follow the cursor. They change only when the side does, so a
// move that leaves them as they are draws nothing: the screen already
// shows them.
void CFrameOffsetCommand::Preview() {
    std::vector<OffsetPiece> copies = Copies(cursor_x_, cursor_y_);
    const bool fresh = ScreenFresh();
    if (fresh || !SamePieces(copies, g_copies)) {
        g_shown.TakeOff();
        ShowPieces(copies);
        g_copies = std::move(copies);
        CZemInfo::f_dsp.repainted = 0;
    }
    g.last_x = cursor_x_;
    g.last_y = cursor_y_;
}

// ---- Placing ----

bool CFrameOffsetCommand::AddOffsetLine(LINE base) {
    Measure(&base);
    base.header.id = CFigureAppend::NewLineId();
    const int32_t n = static_cast<int32_t>(g_placed->lines.size());
    // Logged before it enters the drawing: the undo step is read back from
    // the log.
    const LONGLONG at = 4 + static_cast<LONGLONG>(sizeof(LINE)) * n;
    if (!WriteTempLog(kLineLog, n == 0, false, n + 1, at, &base, sizeof base)) {
        return false;
    }
    CZemInfo zem;
    LINE shown = base;
    zem.BasToDspLine(&base, &shown);
    CFigureAppend store;
    if (!store.Line(base, &shown)) return false;
    g_placed->lines.push_back(base);
    return true;
}

bool CFrameOffsetCommand::AddOffsetArc(CIRL base) {
    base.header.id = CFigureAppend::NewCircleId();
    const int32_t n = static_cast<int32_t>(g_placed->arcs.size());
    const LONGLONG at = 4 + static_cast<LONGLONG>(sizeof(CIRL)) * n;
    if (!WriteTempLog(kArcLog, n == 0, false, n + 1, at, &base, sizeof base)) {
        return false;
    }
    CZemInfo zem;
    CIRL shown = base;
    zem.BasToDspCircle(&base, &shown);
    CFigureAppend store;
    if (!store.Circle(base, &shown)) return false;
    g_placed->arcs.push_back(base);
    return true;
}

// The copies for the click into the drawing, then from the logs into
// block 1 and recorded as one undo step.
void CFrameOffsetCommand::Commit() {
    TakePreviewOff();
    DeleteLogs();
    Placed placed;
    g_placed = &placed;
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        for (const OffsetPiece& p : Copies(cursor_x_, cursor_y_)) {
            // A piece the logs cannot take is not placed, nor anything after it.
            if (!(p.kind == 1 ? AddOffsetLine(p.line) : AddOffsetArc(p.arc))) {
                RefuseBeep();
                break;
            }
            DrawPiece(draw, p, kCommitted);
        }
    }
    g_placed = nullptr;

    const int16_t mode = CWorkList::data.mode;
    CWorkList::ClearBuffer();
    CWorkList::data.mode = mode;
    // The log is the record; where it cannot be read back the copy kept in
    // memory stands in, so the undo step holds every piece.
    CUndoStep step;
    for (size_t k = 0; k < placed.lines.size(); ++k) {
        LINE line{};
        const LONGLONG at = 4 + static_cast<LONGLONG>(sizeof(LINE)) * static_cast<LONGLONG>(k);
        if (!ReadTempLog(kLineLog, at, &line, sizeof line)) line = placed.lines[k];
        step.Add(CUndoStep::kMakes, CUndoStep::kLineFigure, &line);
    }
    for (size_t k = 0; k < placed.arcs.size(); ++k) {
        CIRL arc{};
        const LONGLONG at = 4 + static_cast<LONGLONG>(sizeof(CIRL)) * static_cast<LONGLONG>(k);
        if (!ReadTempLog(kArcLog, at, &arc, sizeof arc)) arc = placed.arcs[k];
        step.Add(CUndoStep::kMakes, CUndoStep::kCircleFigure, &arc);
    }
    step.Commit();
    DeleteLogs();
    {
        CClientDC dc(DrawingWindow());
        MarkFrame(&dc, 2);
    }
    CWorkList::ClearBuffer();
    CWorkList::data.mode = mode;
    FreeObjMemory();
    CWorkList::obj = OBJ_LST{};
    CFrameLine frame;
    frame.Clear();
    g.step = kPickFrame;
    g.candidate_marked = false;
    CZemInfo::f_dsp.repainted = 1;
}

// ---- Steps ----

void CFrameOffsetCommand::ShowParameters() {
    TakePreviewOff();
    g.param = FRAME_OFFSET_PARAM{};
    if (g_hooks.show_dialog) g_hooks.show_dialog();
}

void CFrameOffsetCommand::Confirm() {
    if (g.step == kPlaceCopies || FrameFigures() == 0) {
        RefuseBeep();
        return;
    }
    g.closed = CFrameLine::f_closed == 1;
    g.step = kPlaceCopies;
    CZemInfo::f_dsp.repainted = 1;
    g.last_x = cursor_x_;
    g.last_y = cursor_y_;
}

void CFrameOffsetCommand::OnLeftButton() {
    if (ParametersZero()) {
        RefuseBeep();
        ShowParameters();
        return;
    }
    if (g.step == kPlaceCopies) {
        Commit();
        return;
    }
    if (!ParametersGiven()) {
        if (g_hooks.notice) g_hooks.notice("パラメータの入力を行ってください。");
        return;
    }
    CFrameLine frame;
    if (frame.SelectFigure(POINT{cursor_x_, cursor_y_}) == 1 && CFrameLine::f_closed == 1) {
        if (g_hooks.notice) g_hooks.notice("閉ループが選択されました。");
        Confirm();
    }
}

// ---- The contract ----

int CFrameOffsetCommand::Start(int id) {
    if (id != kCommand) return 0;
    CZemInfo::ms.state = 0;
    CWorkList::ClearBuffer();
    CWorkList::data.mode = static_cast<int16_t>(kCommand);
    CZemInfo::f_dsp.repainted = 1;
    CNavigate::buf_navi = MSG_NAVI{};
    CFrameLine frame;
    frame.Clear();
    // A click never takes over the logs of a run that did not end its own.
    DeleteLogs();
    g.step = kPickFrame;
    g.candidate_marked = false;
    g.closed = false;
    g.param = FRAME_OFFSET_PARAM{};
    if (g_hooks.show_dialog) g_hooks.show_dialog();
    return 1;
}

int CFrameOffsetCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (!ParametersGiven()) {
                NavigationStep(x, y);
            } else if (g.step == kPickFrame) {
                CFrameLine frame;
                g.candidate_marked = frame.ForecastFrameLine(POINT{x, y}) == 1;
            } else {
                Preview();
            }
            return 1;
        case WM_LBUTTONDOWN: OnLeftButton(); return 1;
        case WM_RBUTTONDOWN:
            RemoveNavigationSigns();
            if (!g_hooks.popup || g_hooks.popup(x, y, g.step == kPickFrame && FrameFigures() > 0) == 0) Cancel();
            return 1;
        default: return 0;
    }
}

int CFrameOffsetCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    const int code = record->code;
    if (code == kRelease) return Release();
    if (code != kSameAttribute && code != kPenAttribute) return 0;
    if (record->length < 16 + static_cast<int32_t>(sizeof(FRAME_OFFSET_PARAM))) return 0;
    FRAME_OFFSET_PARAM sent{};
    std::memcpy(&sent, record->payload, sizeof sent);
    // Only what the dialog would pass: anything else would reach the drawing.
    if (sent.count < 1 || sent.count > kMaxCount || !std::isfinite(sent.pitch) || !(sent.pitch > 0)) return 0;
    TakePreviewOff();
    g.attribute = code;
    g.param = sent;
    return 1;
}

int CFrameOffsetCommand::OnPopup(unsigned id) {
    switch (id) {
        case kNewParameters: ShowParameters(); return 1;
        case kReset: return Cancel();
        case kConfirm: Confirm(); return 1;
        default: return CommonPopupItem(id, kPen, false, g_hooks.start_command);
    }
}

int CFrameOffsetCommand::Cancel() {
    TakePreviewOff();
    // The frame's marks and the preview of the figure under the cursor are
    // painted over the drawing in colours of their own, and a mark taken
    // off by painting its figure again would cover what crosses it: one
    // paint of the window afresh takes them all off.
    if (FrameFigures() > 0 || g.candidate_marked) DspRedraw();
    g.candidate_marked = false;
    g.step = kPickFrame;
    CFrameLine frame;
    frame.Clear();
    if (g.param.count != 0 && g.param.pitch != 0 && g_hooks.hide_dialog) g_hooks.hide_dialog();
    DeleteLogs();
    FreeObjMemory();
    CWorkList::obj = OBJ_LST{};
    return 1;
}

// Esc ends the command: the dialog goes too, even while it still asks for
// the parameters.
int CFrameOffsetCommand::Release() {
    Cancel();
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    EndCommand(false);
    return 1;
}

// The copies are drawn again by the next move, the frame's marks here.
int CFrameOffsetCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    CFrameLine frame;
    return frame.Redraw(dc);
}

int CFrameOffsetCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = nullptr;
    if (g.param.count == 0 || g.param.pitch == 0) {
        guide = "パラメータを入力してください。";
    } else if (g.step == kPickFrame) {
        guide = "オフセット枠を指定してください。";
    } else if (g.step == kPlaceCopies) {
        guide = "任意の位置で左ボタンを押してください。";
    }
    if (guide == nullptr) return 0;
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CFrameOffsetCommand::HideDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    return 1;
}
