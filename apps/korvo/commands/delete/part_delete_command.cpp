// The partial delete and split (407): the module's life cycle, the hover of
// the figure's step, the point tracking of the base points' steps, the
// clicks and the line procedure.
#include "delete/part_delete_command.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <type_traits>

#include "delete/part_delete_command_state.h"
#include "delete/stored_figures.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "shared/part_delete_entry.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"
#include "math/pi.h"

using namespace part_delete;

namespace part_delete {

// The point tracking of the base points' steps, and the base points' marks,
// which lie over the picked figure that the module paints itself: a repaint
// draws them again after the figure.
CFeedback& Shown() {
    static CFeedback shown;
    return shown;
}

State& S() {
    static State state;
    return state;
}

int PickedGroup() {
    const State& s = S();
    switch (s.kind) {
        case kLine: return s.line.header.group;
        case kCircle: return s.circle.header.group;
        case kEllipse: return s.ellipse.header.group;
        default: return 0;
    }
}

void PaintPicked(Paint how, CDC* dc) {
    const State& s = S();
    switch (s.kind) {
        case kLine: PaintFigure(s.line, how, dc); break;
        case kCircle: PaintFigure(s.circle, how, dc); break;
        case kEllipse: PaintFigure(s.ellipse, how, dc); break;
        default: break;
    }
}

void ShowPointMark(const DPT& p) { Shown().Mark(p, PickedGroup(), 1, CFeedback::kOverFigure); }

}  // namespace part_delete

namespace {

constexpr int kPointKind = 0;
constexpr int kLineKind = 1;
constexpr int kCircleKind = 2;
constexpr int kEllipseKind = 3;
constexpr int kMarkerPixels = 5;

// The owner kinds whose lines (circles) the hover marks and, for lines,
// the pick takes: plain figures and the lines of grids, hatchings, walls,
// pillars and bodies (the walls, pillars and bodies under both their
// codes). A grid's circle is not offered.
bool LineOwner(int flag) {
    switch (flag) {
        case 0: case 1: case 4: case 8: case 16: case 20: case 40: case 48: case 52: return true;
        default: return false;
    }
}
bool CircleOwner(int flag) { return flag != 1 && LineOwner(flag); }

bool EditableLayer(const H_FIG& header) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->layer == nullptr) return false;
    const int layer = header.layer;
    return layer >= 0 && layer < t->head.layers && t->layer[layer].state == kStateEditable;
}

// The work buffer's counts, cursors and pages emptied of the pick.
void EmptyWork() {
    WRK_LST& w = CWorkList::data;
    std::memset(&w.pos, 0, sizeof w.pos);
    std::memset(w.ptdt, 0, sizeof w.ptdt);
    std::memset(w.line, 0, sizeof w.line);
    std::memset(w.cirl, 0, sizeof w.cirl);
    std::memset(w.daen, 0, sizeof w.daen);
    Work().RecordMemoryFile();
}

}  // namespace

namespace part_delete {

// The pick forgotten: no figure, no pieces, no point taken.
void ForgetPick() {
    State& s = S();
    s.kind = kNone;
    s.lines = {};
    s.circles = {};
    s.ellipses = {};
    CZemInfo::ms.state = 0;
    EmptyWork();
}

}  // namespace part_delete

namespace {

// The feedback of the point tracking taken off the window, unless a
// repaint took it already.
void TakeTrackingOff() { Shown().TakeOff(CFeedback::kBand); }

// The marks of the previewed pieces taken off (the pieces drawn in their
// own colour again) and forgotten.
template <typename R>
void TakePieceMarksOff(CPartDeleteCommand::Pieces<R>* p) {
    for (int k = 0; k < p->marked; ++k) PaintFigure(p->marked_piece[k], kHoverOff);
    *p = CPartDeleteCommand::Pieces<R>{};
}

// The previewed pieces shown: the ones to go marked, the ones to stay in
// their own colour.
template <typename R>
void ShowPieces(const CPartDeleteCommand::Pieces<R>& p, CDC* dc = nullptr) {
    for (int k = 0; k < p.kept; ++k) PaintFigure(p.kept_piece[k], kOwnColour, dc);
    for (int k = 0; k < p.marked; ++k) PaintFigure(p.marked_piece[k], kHoverOn, dc);
}

// The pieces that stay written to block 2 with their number as the
// kind's count.
template <typename R>
void KeepInBlock2(const CPartDeleteCommand::Pieces<R>& p, R* page, int kind) {
    for (int k = 0; k < 2; ++k) page[kWorkHalfPage + k] = k < p.kept ? p.kept_piece[k] : R{};
    CWorkList::data.pos.count[kind] = p.kept;
    Work().RecordMemoryFile();
}

}  // namespace

int CPartDeleteCommand::Step() { return S().step; }
int CPartDeleteCommand::PickedKind() { return S().kind; }
CFeedback& CPartDeleteCommand::Feedback() { return Shown(); }

void CPartDeleteCommand::OfferLineProcedure() {
    PartDeleteEntry& entry = ThePartDeleteEntry();
    // The caller keeps the step; the module's own copy follows it, so that
    // the drop and the repaint know what is on the window.
    entry.click = [](int step, int x, int y) {
        CPartDeleteCommand module;
        const int next = module.PartDeleteLine(step, x, y);
        if (next != 0) S().step = next;
        return next;
    };
    entry.drop = [] { CPartDeleteCommand().Cancel(); };
    entry.redraw = [](CDC* dc, int step) {
        S().step = step;
        // As the module's own binding repaints.
        Shown().Repainted(dc);
        CPartDeleteCommand().Redraw(dc);
        Shown().RepaintedOver(dc);
    };
}

// ---- The contract ----

int CPartDeleteCommand::Start(int id) {
    if (id != kCommand) return 0;
    // Chosen again while it runs: it goes on from the first step, where
    // the dispatcher's cancel has just put it.
    if (CWorkList::data.mode == id) return 1;
    ClearBuffer();
    State& s = S();
    s = State{};
    CZemInfo::ms.state = 0;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::f_dsp.repainted = 1;
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    return 1;
}

int CPartDeleteCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (TrackMouse() != 0) {
                CNavigate::UnPrtMessage();
            } else {
                command_shared::NavigationSigns(x, y, false, CZemInfo::ms.state == 1);
            }
            return 1;
        case WM_LBUTTONDOWN: OnLeftButton(); return 1;
        case WM_RBUTTONDOWN: OnRightButton(); return 1;
        default: return 0;
    }
}

int CPartDeleteCommand::GetGuide(char* text) {
    if (text == nullptr) return 1;
    static const char* const kGuides[] = {
        "対称図形（線分、円、楕円）を選択してください。",
        "基準点１を選択してください。",
        "基準点２を選択してください。",
        "マウスを移動して削除する部分を選択してください。",
    };
    const int step = S().step;
    std::strncpy(text, kGuides[step >= kStepFigure && step <= kStepPart ? step - kStepFigure : 0], 199);
    text[199] = '\0';
    return 1;
}

int CPartDeleteCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    State& s = S();
    if (s.kind == kNone) return 1;
    // The base points' marks follow from the set, over what this paints.
    if (s.step == kStepBase1 || s.step == kStepBase2) PaintPicked(kSelectOn, dc);
    if (s.step == kStepPart) {
        if (s.kind == kLine) ShowPieces(s.lines, dc);
        if (s.kind == kCircle) ShowPieces(s.circles, dc);
        if (s.kind == kEllipse) ShowPieces(s.ellipses, dc);
    }
    return 1;
}

int CPartDeleteCommand::Cancel() {
    OnRightButton();
    TakeHoverMarkOff();
    return 1;
}

int CPartDeleteCommand::Release() {
    Cancel();
    command_shared::EndCommand(false);
    return 1;
}

// ---- Mouse moves ----

int CPartDeleteCommand::TrackMouse() {
    const State& s = S();
    switch (s.step) {
        case kStepFigure: HoverTarget(); return 1;
        case kStepBase1:
        case kStepBase2: TrackPointOnFigure(); return 0;
        case kStepPart: return PreviewPieces();
        default: return 0;
    }
}

bool CPartDeleteCommand::HoverTarget() {
    State& s = S();
    TakeHoverMarkOff();
    CZemInfo zem;
    const POINT at{cursor_x_, cursor_y_};
    // A figure whose box misses the pick box cannot be hit: the hit test is
    // spared for nearly every figure of a large drawing.
    const double reach = zem.aperture + 1.0;
    const double left = at.x - reach, right = at.x + reach, top = at.y - reach, bottom = at.y + reach;
    const auto misses = [&](double x1, double y1, double x2, double y2) {
        return x2 < left || x1 > right || y2 < top || y1 > bottom;
    };
    TopDisplayList();
    DSP_LST& d = CDisplayList::data;
    int j = 0;
    for (int32_t i = 0, n = d.count[kLineKind]; i < n; ++i) {
        if (j == kWorkHalfPage) j = CDisplayList::NextLine();
        const LINE& l = d.line[j++];
        const double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
        if ((x1 < left && x2 < left) || (x1 > right && x2 > right) || (y1 < top && y2 < top) ||
            (y1 > bottom && y2 > bottom)) {
            continue;
        }
        DPT end{};
        if (!LineOwner(l.header.flag) || zem.IsLine(at, &l, &end) == 0) continue;
        s.hover_kind = kLine;
        s.hover_line = ToBase(l);
        break;
    }
    j = 0;
    for (int32_t i = 0, n = s.hover_kind == kNone ? d.count[kCircleKind] : 0; i < n; ++i) {
        if (j == kWorkHalfPage) j = CDisplayList::NextCircle();
        const CIRL& c = d.cirl[j++];
        const double x = c.x, y = c.y, r = std::fabs(c.radius);
        if (misses(x - r, y - r, x + r, y + r)) continue;
        if (!CircleOwner(c.header.flag) || zem.IsCircle(at, &c) == 0) continue;
        s.hover_kind = kCircle;
        s.hover_circle = ToBase(c);
        break;
    }
    j = 0;
    for (int32_t i = 0, n = s.hover_kind == kNone ? d.count[kEllipseKind] : 0; i < n; ++i) {
        if (j == kWorkHalfPage) j = CDisplayList::NextEllipse();
        const DAEN& e = d.daen[j++];
        const double x = e.x, y = e.y, r = std::fmax(std::fabs(e.axis_x), std::fabs(e.axis_y));
        if (misses(x - r, y - r, x + r, y + r)) continue;
        if (e.header.flag != 0 || zem.IsEllipse(at, &e) == 0) continue;
        s.hover_kind = kEllipse;
        s.hover_ellipse = ToBase(e);
        break;
    }
    if (s.hover_kind == kLine) PaintFigure(s.hover_line, kHoverOn);
    if (s.hover_kind == kCircle) PaintFigure(s.hover_circle, kHoverOn);
    if (s.hover_kind == kEllipse) PaintFigure(s.hover_ellipse, kHoverOn);
    return s.hover_kind != kNone;
}

int CPartDeleteCommand::TrackPointOnFigure() {
    State& s = S();
    if (s.kind == kNone) return 0;
    TakeTrackingOff();
    const int group = PickedGroup();
    const DPT c = command_shared::ToBase(cursor_x_, cursor_y_, group);
    LINE guide{};
    DPT on{};
    bool found = false;
    if (s.kind == kLine) {
        LINE perpendicular{};
        GetVerticalLine(&c, &s.line, &perpendicular);
        on = DPT{perpendicular.x2, perpendicular.y2};
        found = PtOnLine(&on, &s.line) != 0;
        if (found) {
            // The perpendicular through the foot, as long on both sides.
            const DPT far = PtRotate(korvo_math::kPi, &on, &c);
            command_shared::SetStart(&guide, c);
            command_shared::SetEnd(&guide, far);
        }
    } else {
        found = s.kind == kCircle ? PointOnCircle(s.circle, c, &on) : PointOnEllipse(s.ellipse, c, &on);
        if (found) {
            const DPT centre = s.kind == kCircle ? DPT{s.circle.x, s.circle.y} : DPT{s.ellipse.x, s.ellipse.y};
            command_shared::SetStart(&guide, centre);
            command_shared::SetEnd(&guide, on);
        }
    }
    s.feedback_line = LINE{};
    s.feedback_marker = CIRL{};
    if (found) {
        guide.header.group = static_cast<int16_t>(group);
        s.feedback_line = ToWindow(guide);
        const DPT shown = command_shared::ToWindow(on, group);
        s.feedback_marker.x = shown.x;
        s.feedback_marker.y = shown.y;
        s.feedback_marker.radius = kMarkerPixels;
    }
    const LINE line = s.feedback_line;
    const CIRL marker = s.feedback_marker;
    Shown().Figure(
        [line, marker](CDraw& draw) {
            draw.Line(&line);
            draw.Circle_1(&marker);
        },
        CFeedback::kBand);
    WRK_LST& w = CWorkList::data;
    w.line[kWorkHalfPage] = command_shared::ToBase(s.feedback_line);
    w.cirl[kWorkHalfPage] = CIRL{};
    w.cirl[kWorkHalfPage].x = on.x;
    w.cirl[kWorkHalfPage].y = on.y;
    RecordMemoryFile();
    return 1;
}

int CPartDeleteCommand::PreviewPieces() {
    State& s = S();
    const DPT at = command_shared::ToBase(cursor_x_, cursor_y_, PickedGroup());
    const auto preview = [&](auto& pieces, const auto& figure, auto cut, auto* page, int kind) {
        int answer = 0;
        // The base points' marks lie on the figure this paints anew.
        Shown().PaintUnder([&] {
            TakePieceMarksOff(&pieces);
            PaintFigure(figure, kOwnColour);
            std::remove_reference_t<decltype(pieces)> cut_now{};
            if (!cut(figure, s.p1, s.p2, at, &cut_now)) return;
            PaintFigure(figure, kWipe);
            pieces = cut_now;
            ShowPieces(pieces);
            KeepInBlock2(pieces, page, kind);
            answer = 1;
        });
        return answer;
    };
    WRK_LST& w = CWorkList::data;
    if (s.kind == kLine) return preview(s.lines, s.line, &CutLine, w.line, kLineKind);
    if (s.kind == kCircle) return preview(s.circles, s.circle, &CutCircle, w.cirl, kCircleKind);
    if (s.kind == kEllipse) return preview(s.ellipses, s.ellipse, &CutEllipse, w.daen, kEllipseKind);
    return 0;
}

// ---- Clicks ----

void CPartDeleteCommand::OnLeftButton() {
    command_shared::TakeSignsOff(false);
    State& s = S();
    const int step = s.step;
    int next = 0;
    if (s.kind == kNone || s.kind == kLine) next = PartDeleteLine(step, cursor_x_, cursor_y_);
    if (next == 0 && step == kStepFigure) next = PartDeleteCircle(step, cursor_x_, cursor_y_);
    if (next == 0 && step == kStepFigure) next = PartDeleteEllipse(step, cursor_x_, cursor_y_);
    if (next == 0 && step > kStepFigure && s.kind == kCircle) next = PartDeleteCircle(step, cursor_x_, cursor_y_);
    if (next == 0 && step > kStepFigure && s.kind == kEllipse) next = PartDeleteEllipse(step, cursor_x_, cursor_y_);
    if (next != 0) s.step = next;
}

void CPartDeleteCommand::OnRightButton() {
    command_shared::TakeSignsOff(false);
    State& s = S();
    // The tracking and the base points' marks, before the figure is painted
    // again under them.
    Shown().TakeOff();
    if (s.kind != kNone) {
        if (s.step == kStepBase1 || s.step == kStepBase2) PaintPicked(kSelectOff);
        if (s.step == kStepPart) {
            TakePieceMarksOff(&s.lines);
            TakePieceMarksOff(&s.circles);
            TakePieceMarksOff(&s.ellipses);
            PaintPicked(kOwnColour);
        }
    }
    s.step = kStepFigure;
    ForgetPick();
}

bool CPartDeleteCommand::ClickedPoint(DPT* on) {
    const State& s = S();
    DPT at{};
    if (Snap(POINT{cursor_x_, cursor_y_}, &at) < 0) {
        at = DPT{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    }
    const DPT p = command_shared::ToBase(at.x, at.y, PickedGroup());
    bool found = false;
    if (s.kind == kLine) {
        LINE perpendicular{};
        GetVerticalLine(&p, &s.line, &perpendicular);
        *on = DPT{perpendicular.x2, perpendicular.y2};
        found = PtOnLine(on, &s.line) != 0;
    } else if (s.kind == kCircle) {
        found = PointOnCircle(s.circle, p, on);
    } else if (s.kind == kEllipse) {
        found = PointOnEllipse(s.ellipse, p, on);
    }
    if (!found) command_shared::RefuseBeep();
    return found;
}

int CPartDeleteCommand::TakeBasePoint(int step, const DPT& at) {
    State& s = S();
    TakeTrackingOff();
    WRK_LST& w = CWorkList::data;
    PTDT& record = w.ptdt[step == kStepBase1 ? 0 : 1];
    record = PTDT{};
    record.header.group = static_cast<int16_t>(PickedGroup());
    record.x = at.x;
    record.y = at.y;
    w.pos.count[kPointKind] = step == kStepBase1 ? 1 : 2;
    RecordMemoryFile();
    ShowPointMark(at);
    CZemInfo::f_dsp.repainted = 1;
    if (step == kStepBase1) {
        s.p1 = at;
        return kStepBase2;
    }
    s.p2 = at;
    Shown().PaintUnder([] { PaintPicked(kSelectOff); });
    if (SamePoint(&s.p1, &s.p2) == 0) return kStepPart;
    return SplitAtBasePoint();
}

namespace {

// The picked figure in base coordinates: a plain figure as the store holds
// it, so that what the step removes and records is the user's own record
// and the kept pieces keep its numbers; an element's figure from its window
// form. None for a plain figure the store does not hold.
template <typename R>
std::optional<R> PlainAsStored(const R& shown) {
    if (shown.header.flag != 0) return ToBase(shown);
    R stored = shown;
    if (!stored_figures::Take(&stored)) return std::nullopt;
    return stored;
}

}  // namespace

// ---- The line procedure ----

int CPartDeleteCommand::PartDeleteLine(int step, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    if (step == kStepFigure) {
        LINE shown{};
        if (GetNearLine(POINT{x, y}, &shown) != 1) return 0;
        if (!EditableLayer(shown.header) || !LineOwner(shown.header.flag)) return 0;
        const auto base = PlainAsStored(shown);
        if (!base) return 0;
        PickFigure(kLine, *base);
        return kStepBase1;
    }
    return ClickOnPicked(kLine, step);
}

int CPartDeleteCommand::PartDeleteCircle(int step, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    if (step == kStepFigure) {
        CIRL shown{};
        if (GetNearCircle(POINT{x, y}, &shown) != 1) return 0;
        // Only a plain circle: an element's circle stays whole.
        if (!EditableLayer(shown.header) || shown.header.flag != 0) return 0;
        const auto base = PlainAsStored(shown);
        if (!base) return 0;
        PickFigure(kCircle, *base);
        return kStepBase1;
    }
    return ClickOnPicked(kCircle, step);
}

int CPartDeleteCommand::PartDeleteEllipse(int step, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    if (step == kStepFigure) {
        DAEN shown{};
        if (GetNearEllipse(POINT{x, y}, &shown) != 1) return 0;
        if (!EditableLayer(shown.header) || shown.header.flag != 0) return 0;
        const auto base = PlainAsStored(shown);
        if (!base) return 0;
        PickFigure(kEllipse, *base);
        return kStepBase1;
    }
    return ClickOnPicked(kEllipse, step);
}

template <typename R>
void CPartDeleteCommand::PickFigure(int kind, const R& base) {
    State& s = S();
    TakeHoverMarkOff();
    ForgetPick();
    s.kind = kind;
    WRK_LST& w = CWorkList::data;
    if constexpr (std::is_same_v<R, LINE>) s.line = w.line[0] = base;
    if constexpr (std::is_same_v<R, CIRL>) s.circle = w.cirl[0] = base;
    if constexpr (std::is_same_v<R, DAEN>) s.ellipse = w.daen[0] = base;
    w.pos.count[kind] = 1;
    RecordMemoryFile();
    PaintPicked(kSelectOn);
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
}

int CPartDeleteCommand::ClickOnPicked(int kind, int step) {
    if (step < kStepBase1 || step > kStepPart || S().kind != kind) return 0;
    DPT at{};
    if (!ClickedPoint(&at)) return 0;
    if (step == kStepPart) return DeleteMarkedPart(at);
    return TakeBasePoint(step, at);
}

void CPartDeleteCommand::TakeHoverMarkOff() {
    State& s = S();
    if (s.hover_kind == kLine) PaintFigure(s.hover_line, kHoverOff);
    if (s.hover_kind == kCircle) PaintFigure(s.hover_circle, kHoverOff);
    if (s.hover_kind == kEllipse) PaintFigure(s.hover_ellipse, kHoverOff);
    s.hover_kind = kNone;
}
