// The equal division: the number of pieces from the dialog, the preview of
// the figure under the cursor with its division points, and the figure
// replaced by its pieces as one undo step.
#include "delete/equal_divide_command.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

constexpr int kLineKind = 1;
constexpr int kCircleKind = 2;
constexpr double kPointSize = 7.0;

struct DivideState {
    int step = CEqualDivideCommand::kStepNumber;
    int mode = CEqualDivideCommand::kPreview;
    int32_t pieces = 2;
    // The figure under the cursor, base coordinates: 1 a line, 2 a circle.
    int kind = 0;
    LINE line{};
    CIRL circle{};
};
DivideState g_state;
// The preview of the figure under the cursor: its mark and its division
// points.
CFeedback g_shown;

EqualDivideHooks g_hooks;

void ShowDivideDialog() {
    if (g_hooks.show_dialog) g_hooks.show_dialog(g_state.mode);
}
void HideDivideDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
}

bool PiecesAllowed(int32_t n) {
    return n >= CEqualDivideCommand::kFewestPieces && n <= CEqualDivideCommand::kMostPieces;
}

DPT LinePoint(const LINE& l, double t) { return DPT{l.x1 + t * (l.x2 - l.x1), l.y1 + t * (l.y2 - l.y1)}; }

// The swept angle of an arc; a full turn for a closed circle.
double SweptAngle(const CIRL& c) { return c.radius > 0 ? GetCircumference(&c) / c.radius : 0.0; }

// The n - 1 division points of the held figure, base coordinates.
std::vector<DPT> DivisionPoints() {
    std::vector<DPT> out;
    const int32_t n = g_state.pieces;
    for (int32_t k = 1; k < n; ++k) {
        const double t = static_cast<double>(k) / n;
        if (g_state.kind == kLineKind) {
            out.push_back(LinePoint(g_state.line, t));
        } else {
            const CIRL& c = g_state.circle;
            const double a = c.start + t * SweptAngle(c);
            out.push_back(DPT{c.x + c.radius * std::cos(a), c.y + c.radius * std::sin(a)});
        }
    }
    return out;
}

int HeldGroup() { return g_state.kind == kLineKind ? g_state.line.header.group : g_state.circle.header.group; }

// The division points of the held figure, as the window shows them.
std::vector<PTDT> ShownPoints() {
    std::vector<PTDT> out;
    CZemInfo zem;
    for (const DPT& p : DivisionPoints()) {
        PTDT base{};
        base.header.group = static_cast<int16_t>(HeldGroup());
        base.header.line_kind = 2;
        base.header.colour = 0;
        base.x = p.x;
        base.y = p.y;
        base.size = kPointSize;
        PTDT shown = base;
        zem.BasToDspPoint(&base, &shown);
        out.push_back(shown);
    }
    return out;
}

// The held figure's mark in `mode`: 1 shows it, 2 takes it off.
std::function<void(CDraw&)> HeldMark(int mode) {
    if (g_state.kind == kLineKind) {
        const LINE shown = ToWindow(g_state.line);
        return [mode, shown](CDraw& draw) { draw.MarkLine(mode, &shown); };
    }
    const CIRL shown = ToWindow(g_state.circle);
    return [mode, shown](CDraw& draw) { draw.MarkCircle(mode, &shown); };
}

}  // namespace

EqualDivideHooks& EqualDivideDialogHooks() { return g_hooks; }
void ResetEqualDivideHooks() { g_hooks = EqualDivideHooks{}; }

int CEqualDivideCommand::Step() { return g_state.step; }
CFeedback& CEqualDivideCommand::Feedback() { return g_shown; }
int32_t CEqualDivideCommand::Pieces() { return g_state.pieces; }

std::vector<LINE> CEqualDivideCommand::LinePieces(const LINE& line, int32_t n) {
    std::vector<LINE> out;
    if (!PiecesAllowed(n)) return out;
    for (int32_t k = 0; k < n; ++k) {
        LINE piece = line;
        const DPT a = k == 0 ? DPT{line.x1, line.y1} : LinePoint(line, static_cast<double>(k) / n);
        const DPT b = k == n - 1 ? DPT{line.x2, line.y2} : LinePoint(line, static_cast<double>(k + 1) / n);
        piece.x1 = a.x;
        piece.y1 = a.y;
        piece.x2 = b.x;
        piece.y2 = b.y;
        piece.length = std::hypot(b.x - a.x, b.y - a.y);
        out.push_back(piece);
    }
    return out;
}

std::vector<CIRL> CEqualDivideCommand::ArcPieces(const CIRL& circle, int32_t n) {
    std::vector<CIRL> out;
    if (!PiecesAllowed(n) || !(circle.radius > 0)) return out;
    const double w = SweptAngle(circle);
    for (int32_t k = 0; k < n; ++k) {
        CIRL piece = circle;
        piece.start = circle.start + static_cast<double>(k) / n * w;
        piece.end = circle.start + static_cast<double>(k + 1) / n * w;
        out.push_back(piece);
    }
    return out;
}

// ---- The contract ----

int CEqualDivideCommand::Start(int id) {
    if (id != kPreview && id != kNoPreview) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_state.step = kStepNumber;
    g_state.mode = id;
    g_state.kind = 0;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    ShowDivideDialog();
    return 1;
}

int CEqualDivideCommand::OnMouse(int message, unsigned, int x, int y) {
    if (message != static_cast<int>(WM_MOUSEMOVE) && message != static_cast<int>(WM_LBUTTONDOWN) &&
        message != static_cast<int>(WM_RBUTTONDOWN)) {
        return 0;
    }
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_state.step != kStepFigures || g_state.mode != kPreview) break;
            TakePreviewOff();
            if (PickAt(x, y)) ShowPreview();
            break;
        case WM_LBUTTONDOWN:
            TakeSignsOff(false);
            if (g_state.step == kStepNumber) {
                ShowDivideDialog();
                break;
            }
            TakePreviewOff();
            if (PickAt(x, y)) Divide();
            break;
        default:
            Cancel();
            break;
    }
    return 1;
}

int CEqualDivideCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kEnd: return Release();
        case kApply:
        case kDecide: break;
        default: return 0;
    }
    int32_t n = 0;
    if (record->length >= 16 + static_cast<int>(sizeof n)) std::memcpy(&n, record->payload, sizeof n);
    if (!PiecesAllowed(n)) {
        // More pieces than a block holds, or fewer than two: the number is
        // typed again.
        RefuseBeep();
        ShowDivideDialog();
        return 1;
    }
    g_state.pieces = n;
    g_state.step = kStepFigures;
    g_state.kind = 0;
    ClearBuffer();
    // Held while figures are picked, so that a repaint tells the next move
    // that the preview is gone.
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CEqualDivideCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    std::memset(text, 0, 200);
    if (g_state.mode != kPreview) return 1;
    const char* guide = g_state.step == kStepNumber ? "パラメータを入力し、「ＯＫ」ボタンを押して下さい。"
                                          : "任意の図形マウスカーソルを移動し左クリックで選択してください。";
    std::strncpy(text, guide, 199);
    return 1;
}

// Back to the number: the preview taken off, the dialog hidden.
int CEqualDivideCommand::Cancel() {
    TakePreviewOff();
    g_state.step = kStepNumber;
    g_state.kind = 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    HideDivideDialog();
    return 1;
}

int CEqualDivideCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CEqualDivideCommand::HideDialog() {
    HideDivideDialog();
    return 1;
}

// ---- Picking and the preview ----

// The single line (else circle) under the cursor into the held figure;
// none while the cursor is on a snap point of the figures.
bool CEqualDivideCommand::PickAt(int x, int y) {
    g_state.kind = 0;
    const POINT at{x, y};
    const B_SNAP saved = CZemInfo::b_snap;
    const SGN_NAVI sign = CDisplayList::sgn_navi;
    CZemInfo::b_snap.crossing = CZemInfo::b_snap.midpoint = CZemInfo::b_snap.centre = CZemInfo::b_snap.end = 1;
    CZemInfo::b_snap.on_figure = 0;
    CDisplayList::sgn_navi = SGN_NAVI{};
    DPT snapped{};
    const bool on_point = Snap(at, &snapped) != -1;
    CZemInfo::b_snap = saved;
    CDisplayList::sgn_navi = sign;
    if (on_point) return false;

    CZemInfo zem;
    TopDisplayList();
    int j = 0;
    for (int32_t i = 0; i < CDisplayList::data.count[kLineKind]; ++i) {
        if (j == kWorkHalfPage) j = CDisplayList::NextLine();
        const LINE shown = CDisplayList::data.line[j++];
        DPT end{};
        if (shown.header.flag != 0 || zem.IsLine(at, &shown, &end) != 1) continue;
        g_state.line = ToBase(shown);
        g_state.kind = kLineKind;
        return true;
    }
    // Circles by the display list's own pick, which widens the box to the
    // pick aperture around the cursor.
    CIRL shown{};
    if (GetNearCircle(at, &shown) == 1 && shown.header.flag == 0) {
        g_state.circle = ToBase(shown);
        g_state.kind = kCircleKind;
        return true;
    }
    return false;
}

void CEqualDivideCommand::ShowPreview() {
    g_shown.Figure(HeldMark(1), HeldMark(2), CFeedback::kBand);
    const std::vector<PTDT> points = ShownPoints();
    g_shown.Figure(
        [points](CDraw& draw) {
            for (const PTDT& p : points) draw.Point(&p);
        },
        CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 0;
}

// The preview taken off: unless the window was repainted since, the mark
// goes and the points are inverted again.
void CEqualDivideCommand::TakePreviewOff() { g_shown.TakeOff(); }

// ---- The division ----

// The held figure replaced by its pieces: recorded as taken out, removed
// by its id, the pieces added, all in one undo step.
void CEqualDivideCommand::Divide() {
    WRK_LST& w = CWorkList::data;
    const bool line = g_state.kind == kLineKind;
    const std::vector<LINE> lines = line ? LinePieces(g_state.line, g_state.pieces) : std::vector<LINE>{};
    const std::vector<CIRL> arcs = line ? std::vector<CIRL>{} : ArcPieces(g_state.circle, g_state.pieces);
    if (lines.empty() && arcs.empty()) {
        RefuseBeep();
        return;
    }
    ClearBuffer();
    if (line) {
        w.line[0] = g_state.line;
        w.pos.count[kLineKind] = 1;
    } else {
        w.cirl[0] = g_state.circle;
        w.pos.count[kCircleKind] = 1;
    }
    RecordMemoryFile();
    CUndoStep step;
    if (line) {
        step.Add(CUndoStep::kReplaces, CUndoStep::kLineFigure, &w.line[0]);
    } else {
        step.Add(CUndoStep::kReplaces, CUndoStep::kCircleFigure, &w.cirl[0]);
    }
    if (!step.Open()) {
        RefuseBeep();
        ClearBuffer();
        return;
    }
    {
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        if (line) {
            LINE shown = InColourFor(ToWindow(g_state.line), kBackground);
            draw.Line(&shown);
        } else {
            CIRL shown = InColourFor(ToWindow(g_state.circle), kBackground);
            draw.Circle(&shown);
        }
    }
    RemoveDataFromList();
    std::fill(w.line, w.line + kWorkPageRecords, LINE{});
    std::fill(w.cirl, w.cirl + kWorkPageRecords, CIRL{});
    std::copy(lines.begin(), lines.end(), w.line + kWorkHalfPage);
    std::copy(arcs.begin(), arcs.end(), w.cirl + kWorkHalfPage);
    w.pos.count[kLineKind] = static_cast<int32_t>(lines.size());
    w.pos.count[kCircleKind] = static_cast<int32_t>(arcs.size());
    RecordMemoryFile();
    if (SaveDataToList() != 0) {
        // The pieces as the store took them, with their ids, join the step.
        CUndoStep made = CUndoStep::Continuing();
        const int made_lines = static_cast<int>(std::min<size_t>(lines.size(), kWorkHalfPage));
        const int made_arcs = static_cast<int>(std::min<size_t>(arcs.size(), kWorkHalfPage));
        made.Add(CUndoStep::kMakes, CUndoStep::kLineFigure, w.line + kWorkHalfPage, made_lines);
        made.Add(CUndoStep::kMakes, CUndoStep::kCircleFigure, w.cirl + kWorkHalfPage, made_arcs);
        made.Commit();
        CClientDC dc(DrawingWindow());
        CDraw draw(&dc);
        for (const LINE& l : lines) {
            LINE shown = InCommittedColour(ToWindow(l));
            draw.Line(&shown);
        }
        for (const CIRL& c : arcs) {
            CIRL shown = InCommittedColour(ToWindow(c));
            draw.Circle(&shown);
        }
    }
    ClearBuffer();
    g_state.kind = 0;
    CZemInfo::f_dsp.repainted = 1;
}
