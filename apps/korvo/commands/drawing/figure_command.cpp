/*
 * Turns clicks, cursor moves and bar records into lines, circles, arcs and ellipses, and hands
 * rectangles and curves to handlers of their own. Start resets the state; OnMouse and OnCommand
 * then dispatch on the command, sub mode and step in `g_state`, which outlives the module objects.
 * The figure in progress is record 0 of its kind in `CWorkList::data`, in base coordinates. A move
 * takes the old band off, recomputes that record and shows a window copy of it through `g_shown`.
 * The finishing click or typed value stores the figure with an undo step and draws it.
 */
#include "drawing/figure_command.h"
#include "shared/undo_step.h"
#include "shared/feedback.h"
#include "shared/figure_append.h"
#include "shared/command_shared.h"
#include "shared/shown_line.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

using korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kTwoPi = 2 * korvo_math::kPi;
// Five degrees either side of the axes, where the ellipse's axis and tilt
// snap to them.
constexpr double kAxisSnap = 0.08726646259971667;
// 85 and 95 degrees in radians, the range taken as vertical; the constant after them is 175
// degrees, beyond which a direction counts as horizontal towards negative x.
constexpr double kNearVerticalLow = 1.4835298641951835;
constexpr double kNearVerticalHigh = 1.6580627893946167;
constexpr double kNearHorizontalHigh = 3.0543261909900834;
// Counted in window pixels, so the pull of the alignment feels the same at each zoom.
constexpr int kAlignPixels = 5;
constexpr int kLineKind = 1;    // kind index of lines in the stores
constexpr int kCircleKind = 2;  // and of circles

enum SubMode { kNoSubMode = 0, kOffsetMode = 957, kMidStartMode = 958, kMidEndMode = 959 };

// What the module remembers from one event to the next (one set per process).
struct FigureState {
    int command = 0;
    int step = CFigureCommand::kPoint1;
    int constraint = 0;
    int sub_mode = kNoSubMode;
    // Read in the end-midpoint mode alone, to tell its first click from its second.
    int mid_step = CFigureCommand::kMidFirst;
    // Direction in radians that the next typed angle is taken from when relative angles are
    // switched on; while it is 0 a typed angle stands as it is. The first click of a chain and the
    // release set it back to 0.
    double last_angle = 0;
    // The typed distance; the cursor or a typed angle supplies the direction later.
    double offset = 0;
    DPT ref[3] = {};  // reference points of the circles and the ellipse
    bool placed = false;  // the three-point circle has had a position
};
FigureState g_state;

FigureBarHooks g_bars;

// The bands of every figure (the work line, circle and ellipse, the
// offset's guide, the rectangle and the curve) and the three-point
// circle's reference marks.
CFeedback g_shown;

// The bars are optional: with an unset hook these helpers do nothing, and Aligning answers true,
// so the command also runs without them.
void SetupBars(int id) {
    if (g_bars.setup) g_bars.setup(id);
}
void ShowConstraintBar(int show) {
    if (g_bars.show_constraint) g_bars.show_constraint(show);
}
void HideBars() {
    if (g_bars.hide) g_bars.hide();
}
bool Aligning() { return g_bars.align ? g_bars.align() : true; }

// True for circles and ellipses as well as lines. `ms.state` turns 1 once there is enough to draw
// a band: at the first point of a line, at the second of a three-point circle. EnterOffset sets it
// too.
bool LineInProgress() { return CZemInfo::ms.state == 1; }

// The foot of the perpendicular from p on the line through `on` at `angle`;
// it may lie behind `on`.
DPT Foot(const DPT& on, double angle, const DPT& p) {
    // t is the signed length of p's projection on the unit direction. With `on` at (0,0), angle 0
    // and p at (-3,4), t is -3 and the foot is (-3,0).
    const double ux = std::cos(angle), uy = std::sin(angle);
    const double t = (p.x - on.x) * ux + (p.y - on.y) * uy;
    return DPT{on.x + t * ux, on.y + t * uy};
}

// The line in progress, also used for the arc's radius line and the ellipse's first axis. It holds
// base coordinates, so drawing needs a converted copy.
LINE& WorkLine() { return CWorkList::data.line[0]; }

CIRL& WorkCircle() { return CWorkList::data.cirl[0]; }
DAEN& WorkEllipse() { return CWorkList::data.daen[0]; }
DPT CentreOf(const CIRL& c) { return DPT{c.x, c.y}; }
double Distance(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }
bool IsCircleCommand(int command) {
    return command == 109 || command == 111 || command == 112 || command == 113 || command == 141;
}
}  // namespace


FigureBarHooks& FigureBars() { return g_bars; }
CFeedback& CFigureCommand::Feedback() { return g_shown; }

// A band is shown by inverting it once, as the module always drew it: a
// band of the same tag still on the screen goes instead, and one recorded
// before the screen was counted fresh is forgotten. The set holds it until
// TakeBandOff, an end or a repaint.
void CFigureCommand::ToggleBand(int tag, std::function<void(CDraw&)> draw) {
    const bool fresh = ScreenFresh();
    // Having removed a band, the call ends without drawing. A caller that wants to move its band
    // must therefore use TakeBandOff first; otherwise the old band would go and the new one would
    // not appear.
    if (g_shown.TakeFigureOff(tag) && !fresh) return;
    g_shown.Figure(std::move(draw), nullptr, CFeedback::kBand, tag);
}

void CFigureCommand::TakeBandOff(int tag) { g_shown.TakeFigureOff(tag); }
void ResetFigureBars() { g_bars = FigureBarHooks{}; }

// ---- Points ----

void CFigureCommand::Align(DPT* b, const DPT& ref, int group) {
    if (!Aligning()) return;
    // The nearness test runs in window coordinates, but the reference's base coordinate is copied
    // exactly, so a nearly vertical line becomes truly vertical. The axes are tested separately:
    // with the reference at window (100,50) and the cursor at (103,80), x is taken over and y
    // stays.
    const DPT w = ToWindow(ref, group);
    if (std::fabs(cursor_x_ - w.x) <= kAlignPixels) b->x = ref.x;
    if (std::fabs(cursor_y_ - w.y) <= kAlignPixels) b->y = ref.y;
}

// ---- Drawing ----

void CFigureCommand::XorWorkLine() {
    CZemInfo zem;
    LINE shown = WorkLine();
    zem.BasToDspLine(&WorkLine(), &shown);
    // The lambda captures the window copy by value. Inverting the band off has to hit the same
    // pixels again, while the work line itself may have moved on by then.
    ToggleBand(kLineBand, [shown](CDraw& draw) { draw.Line(&shown); });
}

// The line's band comes off by inverting it again: painting it over in
// the background's colour would cut every figure it crosses.
void CFigureCommand::TakeLineBandOff() { g_shown.TakeOff(CFeedback::kBand); }

void CFigureCommand::DrawCommitted(const LINE& window_line) {
    const LINE shown = InCommittedColour(window_line);
    CClientDC dc(DrawingWindow());
    CDraw(&dc).Line(&shown);
}

// The offset's target mark and the line to it from the base point.
void CFigureCommand::XorOffsetPreview() {
    CZemInfo zem;
    const int group = CPenSpec::hfig.group;
    PTDT mark = CWorkList::data.ptdt[0];
    zem.BasToDspPoint(&CWorkList::data.ptdt[0], &mark);
    // Set after the conversion, so that the mark's window size does not depend on what the
    // conversion makes of it.
    mark.size = 5.0;
    LINE ray{};
    ray.header.group = static_cast<int16_t>(group);
    SetStart(&ray, ToWindow(CZemInfo::ms.pt[0], group));
    SetEnd(&ray, DPT{mark.x, mark.y});
    ray.header.line_kind = 1;
    ToggleBand(kOffsetBand, [mark, ray](CDraw& draw) {
        draw.Point(&mark);
        draw.Line(&ray);
    });
}

void CFigureCommand::RemoveMarks() { TakeSignsOff(true); }

void CFigureCommand::NavigationMarks() {
    NavigationSigns(cursor_x_, cursor_y_, true, LineInProgress());
    // Before the first point the marks are the only image on the screen:
    // the next move takes them off before drawing its own.
    if (!LineInProgress()) CZemInfo::f_dsp.repainted = 0;
}

// ---- The contract ----

int CFigureCommand::Start(int id) {
    // An id that is not served here is refused before anything is reset, so a figure in progress
    // survives the call.
    switch (id) {
        case 108: case 109: case 111: case 112: case 113: case 116: case 117: case 118: case 141: break;
        default: return 0;
    }
    ClearBuffer();
    g_state = FigureState{};
    g_state.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.state = 0;
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    StartShape();
    SetupBars(id);
    return 1;
}

int CFigureCommand::CurrentCommand() { return g_state.command; }

// The position is stored first because the click and band handlers read `cursor_x_` and
// `cursor_y_` instead of taking it as arguments.
int CFigureCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            NavigationMarks();
            if (LineInProgress()) {
                // The offset is tested before the command, since the line and the centre circle
                // share it and their own band must not appear while the direction is being chosen.
                if (g_state.sub_mode == kOffsetMode) {
                    OffsetMove(false);
                    CZemInfo::f_dsp.repainted = 0;
                } else if (g_state.command == 108) {
                    LineRubberBand();
                    CZemInfo::f_dsp.repainted = 0;
                } else if (g_state.command == 109) {
                    CentreRubberBand();
                } else if (g_state.command == 111) {
                    ThreePointRubberBand();
                } else if (g_state.command == 112) {
                    TwoPointRubberBand();
                } else if (g_state.command == 113) {
                    ArcRubberBand();
                } else if (g_state.command == 141) {
                    EllipseRubberBand();
                } else if (g_state.command == 116) {
                    RectRubberBand();
                } else if (g_state.command == 117 || g_state.command == 118) {
                    CurveRubberBand();
                }
            }
            return 1;
        case WM_LBUTTONDOWN:
            RemoveMarks();
            if (g_state.sub_mode == kOffsetMode) {
                OffsetMove(true);
            } else if (g_state.command == 108) {
                LineClick();
            } else if (g_state.command == 109) {
                CentreClick();
            } else if (g_state.command == 111) {
                ThreePointClick();
            } else if (g_state.command == 112) {
                TwoPointClick();
            } else if (g_state.command == 113) {
                ArcClick();
            } else if (g_state.command == 141) {
                EllipseClick();
            } else if (g_state.command == 116) {
                RectClick();
            } else if (g_state.command == 117 || g_state.command == 118) {
                CurveClick();
            }
            return 1;
        case WM_RBUTTONDOWN:
            RemoveMarks();
            // For a curve the right button is the way to complete it; for the other figures it
            // drops what has been entered so far.
            if (g_state.command == 117 || g_state.command == 118) {
                FinishCurve();
            } else {
                Cancel();
            }
            return 1;
        default: return 0;
    }
}

// Copies the record into `event_` and `code_`, from which the handlers read their values, and
// routes it by code. In offset mode the release and the angle belong to the offset; otherwise they
// go to AngleHandler. Offset and midpoint records are acknowledged but have no effect for commands
// other than the line and the centre circle.
int CFigureCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    RemoveMarks();
    event_ = *record;
    code_ = event_.code;
    const bool line_or_circle = g_state.command == 108 || g_state.command == 109;
    // A record carrying a value that is not a finite number (a damaged or
    // foreign record) changes nothing: it would end up in the drawing.
    if ((code_ == kAngle || code_ == kLength || code_ == kOffset) &&
        !(std::isfinite(PayloadValue(event_, 0)) && std::isfinite(PayloadValue(event_, 1)))) {
        return 0;
    }
    // The rectangle takes these codes ahead of the switch, where a release would end in
    // AngleHandler and the two sizes would be ignored.
    if (g_state.command == 116 && (code_ == kRelease || code_ == kSizeX || code_ == kSizeY)) return RectSizeEvent();
    switch (code_) {
        case kRelease:
            if (g_state.sub_mode == kOffsetMode) {
                LeaveOffset();
                return 1;
            }
            // 16 is the kind that AngleHandler treats as the release of the constraint.
            return AngleHandler(16);
        case kAngle:
            if (g_state.sub_mode == kOffsetMode) {
                // A typed angle takes the place of the direction click. With base (10,20), offset
                // 100 and angle 0, the new base point is (110,20).
                ApplyOffset(Along(CZemInfo::ms.pt[0], g_state.offset, PayloadValue(event_, 0)));
                return 1;
            }
            return AngleHandler(event_.kind);
        case kLength: return LengthHandler();
        case kOffset:
            if (line_or_circle) EnterOffset(PayloadValue(event_, 0));
            return 1;
        case kMidStart:
            if (line_or_circle) g_state.sub_mode = kMidStartMode;
            return 1;
        case kMidEnd:
            if (line_or_circle) {
                g_state.sub_mode = kMidEndMode;
                g_state.mid_step = kMidFirst;
            }
            return 1;
        case kSizeX:
        case kSizeY: return 1;
        case kEscape: return Release();
        default: return 0;
    }
}

int CFigureCommand::Redraw(CDC*) {
    // The repaint wiped every band and the guide's signs with them: the next
    // move must not invert them back on.
    CZemInfo::f_dsp.repainted = 1;
    CNavigate::buf_navi = MSG_NAVI{};
    // The set draws the reference marks of the three-point circle again.
    return 1;
}

int CFigureCommand::GetGuide(char* text) {
    // Without a guide for the present step the answer is 0 and the caller's text is left as it
    // was.
    if (text == nullptr) return 0;
    const char* guide = nullptr;
    if (IsCircleCommand(g_state.command) || IsShapeCommand(g_state.command)) {
        guide = IsShapeCommand(g_state.command) ? ShapeGuide() : CircleGuide();
        if (guide == nullptr) return 0;
        // At most 199 bytes are copied and the last byte is then set to zero. strncpy also fills
        // the rest with zeros, so the caller's buffer must have room for the full 200 bytes
        // however short the guide is.
        std::strncpy(text, guide, 199);
        text[199] = '\0';
        return 1;
    }
    if (g_state.command != 108) return 0;
    switch (g_state.sub_mode) {
        case kOffsetMode: guide = "基点のオフセット移動: マウスカーソルの移動で方向を決め、左クリックで決定してください。"; break;
        case kMidStartMode: guide = "左クリックで２点目を指定してください。"; break;
        case kMidEndMode:
            guide = g_state.mid_step == kMidFirst ? "左クリックで１点目を指定してください。" : "左クリックで２点目を指定してください。";
            break;
        default: guide = LineInProgress() ? "左ボタンで終点を指定してください。" : "左ボタンで始点を指定してください。";
    }
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

// Drops the figure in progress and keeps the command current, so that the next click begins a new
// figure. Rectangles and curves have their own clean-up, as do the circles and the ellipse apart
// from the centre circle, which is handled below together with the line. Lines already committed
// in a chain stay in the drawing.
int CFigureCommand::Cancel() {
    TakeBandOff(kOffsetBand);
    HideBars();
    if (IsShapeCommand(g_state.command)) {
        CancelShape();
        return 1;
    }
    if (IsCircleCommand(g_state.command) && g_state.command != 109) {
        CancelCircles();
        return 1;
    }
    if (LineInProgress() && (g_state.command == 108 || g_state.command == 109)) {
        // Taken off only when it is on the screen: after a repaint another
        // inversion would leave a line behind.
        if (g_state.command == 108) TakeBandOff(kLineBand);
        if (g_state.command == 109 && g_state.sub_mode != kOffsetMode) {
            TakeBandOff(kCircleBand);
            CZemInfo::f_dsp.repainted = 1;
        }
        CZemInfo::ms.state = 0;
        ClearBuffer();
        g_state.constraint = kFree;
        g_state.sub_mode = kNoSubMode;
        g_state.step = kPoint1;
    }
    return 1;
}

int CFigureCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

// Item 560 is acknowledged without effect and 561 cancels. Other items go to the shared popup
// code, which is told whether a figure is in progress and gets the hook for starting another
// command.
int CFigureCommand::OnPopup(unsigned id) {
    switch (id) {
        case 560: return 1;
        case 561: return Cancel();
        default: return CommonPopupItem(id, 562, LineInProgress(), g_bars.start_command);
    }
}

int CFigureCommand::HideDialog() {
    HideBars();
    return 1;
}

// ---- The line ----

void CFigureCommand::StoreWork() {
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SaveLine();
}

// Moves the line's band to the cursor. The old band must be off before XorWorkLine runs, because a
// toggle that still finds it would remove it and draw nothing.
void CFigureCommand::LineRubberBand() {
    TakeBandOff(kLineBand);
    CZemInfo::f_dsp.repainted = 0;
    MoveWorkLineEnd();
    XorWorkLine();
    StoreWork();
}

// Recomputes the work line's end from the cursor under the current constraint. It draws nothing,
// so both DragLine forms can share it with the rubber band.
void CFigureCommand::MoveWorkLineEnd() {
    LINE w = WorkLine();
    const DPT start = StartOf(w);
    DPT b = ToBase(cursor_x_, cursor_y_, w.header.group);
    Align(&b, start, w.header.group);
    if (g_state.constraint == kAngleFixed) {
        // With a typed angle the cursor decides only how far the line reaches. From (0,0) at angle
        // 0, a cursor at (30,40) gives the end (30,0).
        SetEnd(&w, Foot(start, w.angle, b));
    } else if (g_state.constraint == kLengthFixed) {
        // With a typed length the cursor decides only the direction. From (0,0) with length 100, a
        // cursor at (30,30) gives 45 degrees and an end near (70.7,70.7).
        w.angle = std::atan2(b.y - start.y, b.x - start.x);
        SetEnd(&w, Along(start, w.length, w.angle));
    } else {
        SetEnd(&w, b);
        w.angle = w.x1 == w.x2 ? kHalfPi : std::atan2(w.y2 - w.y1, w.x2 - w.x1);
    }
    w.length = std::hypot(w.x2 - w.x1, w.y2 - w.y1);
    WorkLine() = w;
}

// Drags the work line for a caller outside the normal event flow. `state` serves as the constraint
// for this one move and the command comes from the work buffer's mode; both statics are put back
// afterwards, so that the next ordinary event finds them unchanged.
int CFigureCommand::DragLine(int state, int x, int y) {
    const int saved_command = g_state.command;
    const int saved_constraint = g_state.constraint;
    g_state.command = CWorkList::data.mode;
    g_state.constraint = state;
    cursor_x_ = x;
    cursor_y_ = y;
    LineRubberBand();
    g_state.command = saved_command;
    g_state.constraint = saved_constraint;
    return 1;
}

// The same move for a caller that keeps its own feedback set: the band goes into `shown` and the
// module's own set is not touched.
int CFigureCommand::DragLine(int state, int x, int y, CFeedback& shown) {
    const int saved_command = g_state.command;
    const int saved_constraint = g_state.constraint;
    g_state.command = CWorkList::data.mode;
    g_state.constraint = state;
    cursor_x_ = x;
    cursor_y_ = y;
    shown.TakeOff(CFeedback::kBand);
    MoveWorkLineEnd();
    StoreWork();
    CZemInfo zem;
    LINE band = WorkLine();
    zem.BasToDspLine(&WorkLine(), &band);
    shown.Line(band);
    g_state.command = saved_command;
    g_state.constraint = saved_constraint;
    return 1;
}

// The work line to the drawing, drawn as committed and taken back in the
// form the store holds.
void CFigureCommand::CommitWorkLine() {
    CZemInfo zem;
    LINE shown = WorkLine();
    zem.BasToDspLine(&WorkLine(), &shown);
    shown.header.id = 0;
    AddLineToDrawing(&shown);
    DrawCommitted(shown);
    zem.DspToBasLine(&shown, &WorkLine());
    StoreWork();
}

// A line committed from a bar's button ends the chain.
void CFigureCommand::EndChainWithCommit() {
    // The line gets the pen that is current now, not the one from the click that began the chain.
    WorkLine().header = CPenSpec::hfig;
    CommitWorkLine();
    g_state.constraint = kFree;
    // With the state back at 0, the next click is a start point again and moves draw no band.
    CZemInfo::ms.state = 0;
    WorkLine() = LINE{};
    StoreWork();
    HideBars();
}

// The first click fixes the start point and commits nothing. A later click commits the line from
// the start to the point, then makes its end the start of the next line, so lines chain until
// cancelled. The midpoint modes change which point is used and may take a click without
// committing.
void CFigureCommand::LineClick() {
    DPT b = ClickPoint(*this, cursor_x_, cursor_y_);
    LINE& w = WorkLine();
    // The band showed an aligned end, so the clicked point has to be aligned in the same way;
    // otherwise the committed line could differ from the one on the screen.
    if (LineInProgress()) Align(&b, StartOf(w), CPenSpec::hfig.group);
    if (!LineInProgress()) {
        g_state.last_angle = 0;
        CZemInfo::ms.state = 1;
        CZemInfo::ms.pt[0] = b;
        CZemInfo::ms.pt[1] = ToWindow(b, CPenSpec::hfig.group);
        SetStart(&w, b);
        SetEnd(&w, b);
        w.header = CPenSpec::hfig;
        StoreWork();
        // The marks were taken off with the click and no band is drawn yet.
        CZemInfo::f_dsp.repainted = 1;
    } else {
        TakeLineBandOff();
        // The band is off the screen now; the next move draws without
        // inverting it again.
        CZemInfo::f_dsp.repainted = 1;
        const DPT start = StartOf(w);
        DPT e = b;
        if (g_state.constraint == kAngleFixed) {
            // Constraints are applied to the click again, because the clicked point may differ
            // from the position of the last move.
            e = Foot(start, w.angle, b);
        } else if (g_state.constraint == kLengthFixed) {
            w.angle = std::atan2(b.y - start.y, b.x - start.x);
            e = Along(start, w.length, w.angle);
        }
        bool commit = true;
        if (g_state.sub_mode == kMidStartMode) {
            // The start moves halfway towards the click and no line is made: from (0,0), a click
            // at (10,0) puts the new start at (5,0).
            const DPT mid{(b.x + w.x1) / 2, (b.y + w.y1) / 2};
            SetStart(&w, mid);
            SetEnd(&w, mid);
            CZemInfo::ms.pt[0] = mid;
            commit = false;
            g_state.sub_mode = kNoSubMode;
        } else if (g_state.sub_mode == kMidEndMode) {
            PTDT& first = CWorkList::data.ptdt[0];
            if (g_state.mid_step == kMidFirst) {
                // The first click of the pair is kept in the work buffer's point record until the
                // second arrives. The line then ends midway between the two: clicks at (10,0) and
                // (20,10) give (15,5).
                first.x = b.x;
                first.y = b.y;
                commit = false;
                g_state.mid_step = kMidSecond;
            } else {
                SetEnd(&w, DPT{(b.x + first.x) / 2, (b.y + first.y) / 2});
                g_state.sub_mode = kNoSubMode;
            }
        } else {
            SetEnd(&w, e);
        }
        if (commit) {
            CommitWorkLine();
            // Taken before the start is moved on to the end; after that both ends coincide and the
            // direction is lost.
            g_state.last_angle = std::atan2(w.y2 - w.y1, w.x2 - w.x1);
            SetStart(&w, EndOf(w));
            CZemInfo::ms.pt[0] = EndOf(w);
            // Tells ApplyOffset that a line has been committed whose end can follow a moved base
            // point.
            g_state.step = kPoint2;
        }
        StoreWork();
    }
    // A typed angle or length holds for one click; the next segment is free again.
    g_state.constraint = kFree;
    ShowConstraintBar(1);
}

int CFigureCommand::AngleHandler(int kind) {
    const int command = g_state.command;
    if (command == 116) {
        g_state.constraint = kFree;
        return 1;
    }
    if (command != 108 && command != 109) return 0;
    double a1 = PayloadValue(event_, 0);
    double a2 = PayloadValue(event_, 1);
    if (command == 108 && CZemInfo::b_mode.poly_angle_relative == 1 && g_state.last_angle != 0) {
        // A relative angle is measured from the previous line seen backwards, from its end to its
        // start. After a line at 90 degrees, a typed 90 gives 90 + 180 + 90 = 360, so the next
        // line runs towards positive x.
        a1 = g_state.last_angle + kPi + a1;
    }
    g_state.last_angle = a1;
    // Typed angles are turned into the group's own frame before they are stored: with a group
    // angle of 30 degrees, a typed 90 becomes 60. `last_angle` above keeps the value before this
    // step.
    const double group_angle = GroupAngle(CPenSpec::hfig.group);
    a1 -= group_angle;
    a2 -= group_angle;
    if (LineInProgress() && command == 108) {
        TakeLineBandOff();
        CZemInfo::f_dsp.repainted = 1;
    }
    // The release discards the angles worked out above, frees the constraint and clears the
    // circle's typed arc, so that the next circle is a full one.
    if (kind == 16) {
        g_state.last_angle = 0;
        g_state.constraint = kFree;
        CWorkList::data.cirl[0].start = 0;
        CWorkList::data.cirl[0].end = 0;
        return 0;
    }
    // A typed length is already waiting, so the angle settles the line and it is committed without
    // a click. LengthHandler does the same when the two arrive in the other order.
    if (command == 108 && g_state.constraint == kLengthFixed) {
        LINE& w = WorkLine();
        w.angle = a1;
        SetEnd(&w, Along(StartOf(w), w.length, a1));
        EndChainWithCommit();
        return 1;
    }
    g_state.constraint = kAngleFixed;
    if (command == 108) WorkLine().angle = a1;
    if (command == 109) {
        // For the centre circle the two values are the ends of an arc. They stay in the work
        // record and take effect when the circle is committed.
        WorkCircle().start = a1;
        WorkCircle().end = a2;
        StoreCircle();
    }
    return 1;
}

// Takes a typed length as the command needs it: the centre circle is committed with it as radius,
// the three-point circle is held to it, the arc moves on to its start point, and the line gets a
// fixed length or, with an angle already typed, is finished. Values of 0 or less are refused.
int CFigureCommand::LengthHandler() {
    const double value = PayloadValue(event_, 0);
    if (!(value > 0)) return 0;
    if (g_state.command == 109) {
        // Only a circle whose centre was taken is committed.
        if (!LineInProgress() || g_state.sub_mode != kNoSubMode) return 1;
        TakeCircleOff();
        WorkCircle().radius = value;
        // A negative argument means that the radius just put into the record is used in place of a
        // clicked one.
        CommitCentreCircle(-1);
        g_state.constraint = kFree;
        CZemInfo::ms.state = 0;
        WorkCircle() = CIRL{};
        StoreCircle();
        HideBars();
        return 1;
    }
    if (g_state.command == 111) {
        // Before both reference points are there a radius is acknowledged but not kept.
        if (g_state.step < kPoint3) return 1;
        TakeBandOff(kCircleBand);
        g_state.constraint = kLengthFixed;
        WorkCircle().radius = value;
        StoreCircle();
        CZemInfo::f_dsp.repainted = 1;
        return 1;
    }
    if (g_state.command == 113) {
        // The radius is accepted only while the arc is waiting for it, between the centre and the
        // start point; it then advances the step as the click would.
        if (g_state.step != kPoint2) return 1;
        TakeCircleOff();
        WorkCircle().radius = value;
        StoreCircle();
        CZemInfo::f_dsp.repainted = 1;
        g_state.step = kPoint3;
        HideBars();
        return 1;
    }
    if (g_state.command != 108) return 1;
    LINE& w = WorkLine();
    if (g_state.constraint != kAngleFixed) {
        w.length = value;
        StoreWork();
        g_state.constraint = kLengthFixed;
        return 1;
    }
    TakeLineBandOff();
    CZemInfo::f_dsp.repainted = 1;
    w.length = value;
    // The typed direction, turned round when the band shows the line
    // behind the start; a band drawn before the angle was typed, or none,
    // does not change it.
    if ((w.x2 - w.x1) * std::cos(w.angle) + (w.y2 - w.y1) * std::sin(w.angle) < 0) w.angle += kPi;
    SetEnd(&w, Along(StartOf(w), value, w.angle));
    EndChainWithCommit();
    return 1;
}

// ---- The base-point offset ----

void CFigureCommand::EnterOffset(double distance) {
    g_state.offset = distance;
    TakeBandOff(kOffsetBand);
    if (g_state.command == 108) TakeBandOff(kLineBand);
    // Moves show a band only in state 1, so this also lets the offset preview appear when no first
    // point has been clicked.
    CZemInfo::ms.state = 1;
    g_state.sub_mode = kOffsetMode;
    CZemInfo::f_dsp.repainted = 1;
    // The work buffer is emptied because the preview keeps its mark there. The mode must survive,
    // since DragLine and DragCircle take their command from it; the base point is not affected, as
    // it lives in `CZemInfo::ms`.
    const int16_t mode = CWorkList::data.mode;
    const uint32_t window = CWorkList::data.wnd;
    std::memset(&CWorkList::data, 0, sizeof CWorkList::data);
    CWorkList::data.mode = mode;
    CWorkList::data.wnd = window;
}

void CFigureCommand::OffsetMove(bool click) {
    if (!click) TakeBandOff(kOffsetBand);
    const int group = CPenSpec::hfig.group;
    const DPT base = CZemInfo::ms.pt[0];
    DPT b = click ? ClickPoint(*this, cursor_x_, cursor_y_) : ToBase(cursor_x_, cursor_y_, group);
    Align(&b, base, group);
    // The cursor gives only the direction and the typed offset the distance. With base (0,0) and
    // offset 100, a cursor at (0,7) gives (0,100). A cursor on the base itself has direction 0, so
    // the target lies towards positive x.
    const DPT target = Along(base, g_state.offset, std::atan2(b.y - base.y, b.x - base.x));
    if (click) {
        ApplyOffset(target);
        ShowConstraintBar(1);
        return;
    }
    PTDT& mark = CWorkList::data.ptdt[0];
    mark = PTDT{};
    mark.header.group = static_cast<int16_t>(group);
    mark.header.line_kind = 2;
    mark.x = target.x;
    mark.y = target.y;
    XorOffsetPreview();
}

// Makes `target` the new base point and leaves the offset mode. For the line it becomes the start
// of the next segment, and the line committed before it, if there is one, is stretched to end
// there so that the chain stays joined. For the centre circle it becomes the centre.
void CFigureCommand::ApplyOffset(const DPT& target) {
    TakeBandOff(kOffsetBand);
    CZemInfo::ms.pt[0] = target;
    if (g_state.command == 108) {
        LINE& w = WorkLine();
        SetStart(&w, target);
        SetEnd(&w, target);
        w.header = CPenSpec::hfig;
        const int32_t n = CSingleList::data.pos.count[kLineKind];
        LINE old{};
        // The newest stored line is changed only after a click has committed one and when it can
        // still be read from the store; otherwise the base point alone moves.
        if (g_state.step == kPoint2 && n > 0 && CSingleList::GetLine(n - 1, &old) == 1) {
            CUndoStep step;
            // The old and the renewed line go into the same step, so one undo brings back the
            // earlier end.
            step.Add(CUndoStep::kReplaces, CUndoStep::kLineFigure, &old);
            LINE renewed = old;
            SetEnd(&renewed, target);
            // Length and angle are stored beside the end points and must follow them. A line from
            // (0,0) to (100,0) moved to end at (100,50) gets a length of about 111.8 and an angle
            // of about 26.6 degrees.
            renewed.length = std::hypot(renewed.x2 - renewed.x1, renewed.y2 - renewed.y1);
            renewed.angle = std::atan2(renewed.y2 - renewed.y1, renewed.x2 - renewed.x1);
            CSingleList::RenewLine(n - 1, &renewed);
            step.Add(CUndoStep::kMakes, CUndoStep::kLineFigure, &renewed);
            step.Commit();
            CDisplayList::GetDataFromList();
            // The stored line changed its length: painting the old one over
            // would cut what crosses it, so the window is painted afresh,
            // and the marks kept shown drawn again on it.
            DspRedraw();
            CClientDC dc(DrawingWindow());
            g_shown.Repainted(&dc);
            g_shown.RepaintedOver(&dc);
        }
        StoreWork();
    } else if (g_state.command == 109) {
        CIRL& c = CWorkList::data.cirl[0];
        c.x = target.x;
        c.y = target.y;
        c.radius = 0;
        c.header.group = CPenSpec::hfig.group;
    }
    g_state.sub_mode = kNoSubMode;
    CZemInfo::f_dsp.repainted = 1;
}

void CFigureCommand::LeaveOffset() {
    TakeBandOff(kOffsetBand);
    // EnterOffset emptied the work buffer, so the figure is set up again at the base point, which
    // the abandoned offset has not moved.
    const DPT base = CZemInfo::ms.pt[0];
    if (g_state.command == 108) {
        SetStart(&WorkLine(), base);
        SetEnd(&WorkLine(), base);
        StoreWork();
    } else if (g_state.command == 109) {
        CWorkList::data.cirl[0].x = base.x;
        CWorkList::data.cirl[0].y = base.y;
        CWorkList::data.cirl[0].radius = 0;
    }
    g_state.sub_mode = kNoSubMode;
    CZemInfo::f_dsp.repainted = 1;
}

// ---- Commits ----

int CFigureCommand::AddLineToDrawing(LINE* line) {
    if (line == nullptr) return 0;
    return CommitShownLine(line, line->header.id != 0);
}

int CFigureCommand::AddCircleToDrawing(CIRL* circle) {
    // Expects window coordinates and stores a base copy under a new id, which is also the result.
    // For a null pointer or a failed append the result is 0 and no undo step is recorded.
    if (circle == nullptr) return 0;
    const int32_t undo_switch = circle->header.id;
    CZemInfo zem;
    CIRL stored = *circle;
    zem.DspToBasCircle(circle, &stored);
    stored.header.id = CFigureAppend::NewCircleId();
    if (!CFigureAppend().Circle(stored, circle)) return 0;
    // A circle given with an id joins the step of the figures before it.
    CUndoStep step = undo_switch != 0 ? CUndoStep::Continuing() : CUndoStep();
    step.Add(CUndoStep::kMakes, CUndoStep::kCircleFigure, &stored);
    step.Commit();
    return stored.header.id;
}

// ---- The circles and the ellipse ----

void CFigureCommand::StoreCircle() {
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SaveCircle();
}

void CFigureCommand::XorWorkCircle() {
    CZemInfo zem;
    CIRL shown = WorkCircle();
    zem.BasToDspCircle(&WorkCircle(), &shown);
    ToggleBand(kCircleBand, [shown](CDraw& draw) { draw.Circle(&shown); });
}

// The band is inverted off again rather than painted over: painting in the
// background colour would also wipe the figures it crosses.
void CFigureCommand::TakeCircleOff() {
    TakeBandOff(kCircleBand);
    CZemInfo::f_dsp.repainted = 1;
}

void CFigureCommand::DrawCommittedCircle(const CIRL& window_circle) {
    const CIRL shown = InCommittedColour(window_circle);
    CClientDC dc(DrawingWindow());
    CDraw(&dc).Circle(&shown);
}

void CFigureCommand::XorWorkEllipse() {
    CZemInfo zem;
    DAEN shown = WorkEllipse();
    zem.BasToDspEllipse(&WorkEllipse(), &shown);
    ToggleBand(kEllipseBand, [shown](CDraw& draw) { draw.Ellipse(&shown); });
}

// Kind 1 shows the mark at `base`, 2 takes it off.
void CFigureCommand::MarkAt(int kind, const DPT& base) {
    if (kind == 1) {
        g_shown.Mark(base, CPenSpec::hfig.group, 1);
    } else {
        g_shown.TakeMarkOff(base, CPenSpec::hfig.group);
    }
}

// Commits the work circle with the current pen. `window_radius` is in window units, as it replaces
// the radius after the conversion; a negative value keeps the converted radius of the record.
void CFigureCommand::CommitCentreCircle(double window_radius) {
    CZemInfo zem;
    CIRL c = WorkCircle();
    zem.BasToDspCircle(&WorkCircle(), &c);
    if (window_radius >= 0) c.radius = window_radius;
    // An end of 0 stands for a full turn, so a circle without typed angles runs from 0 to 360
    // degrees. Negative angles are brought up by one turn: -30 becomes 330.
    if (c.end == 0) c.end = kTwoPi;
    if (c.start < 0) c.start += kTwoPi;
    if (c.end < 0) c.end += kTwoPi;
    c.header = CPenSpec::hfig;
    c.header.id = 0;
    AddCircleToDrawing(&c);
    DrawCommittedCircle(c);
}

// The work circle as it stands, in its own header, as one undo step.
void CFigureCommand::CommitWorkCircle() {
    CZemInfo zem;
    CIRL c = WorkCircle();
    zem.BasToDspCircle(&WorkCircle(), &c);
    c.header.id = 0;
    AddCircleToDrawing(&c);
    DrawCommittedCircle(c);
}

// The first click takes the centre. The second commits a circle through the clicked point, unless
// a midpoint mode is on; then it only moves the centre and the radius is still to come.
void CFigureCommand::CentreClick() {
    const DPT b = ClickPoint(*this, cursor_x_, cursor_y_);
    CIRL& c = WorkCircle();
    if (!LineInProgress()) {
        CZemInfo::ms.state = 1;
        CZemInfo::ms.pt[0] = b;
        CZemInfo::ms.pt[1] = ToWindow(b, CPenSpec::hfig.group);
        c.header.group = CPenSpec::hfig.group;
        c.x = b.x;
        c.y = b.y;
        c.radius = 0;
        ShowConstraintBar(1);
    } else {
        TakeCircleOff();
        if (g_state.sub_mode == kMidStartMode || g_state.sub_mode == kMidEndMode) {
            // Both midpoint modes do the same here: the centre moves halfway to the click. A
            // centre at (0,0) and a click at (10,4) give (5,2).
            c.x = (b.x + c.x) / 2;
            c.y = (b.y + c.y) / 2;
            CZemInfo::ms.pt[0] = CentreOf(c);
            g_state.sub_mode = kNoSubMode;
        } else {
            // Centre and click are both converted before measuring, because CommitCentreCircle
            // expects the radius in window units.
            const DPT centre = ToWindow(CentreOf(c), c.header.group);
            CommitCentreCircle(Distance(centre, ToWindow(b, c.header.group)));
            // Typed angles stay in force for the next circle.
            const double start = c.start, end = c.end;
            std::memset(CWorkList::data.cirl, 0, sizeof CWorkList::data.cirl);
            c.start = start;
            c.end = end;
            CZemInfo::ms.state = 0;
            HideBars();
        }
    }
    CZemInfo::f_dsp.repainted = 1;
    StoreCircle();
}

void CFigureCommand::CentreRubberBand() {
    TakeBandOff(kCircleBand);
    CZemInfo::f_dsp.repainted = 0;
    CIRL& c = WorkCircle();
    c.radius = Distance(ToBase(cursor_x_, cursor_y_, c.header.group), CentreOf(c));
    XorWorkCircle();
    StoreCircle();
}

int CFigureCommand::DragCircle(int state, int x, int y) {
    const int saved_command = g_state.command;
    g_state.constraint = state;
    g_state.command = CWorkList::data.mode;
    cursor_x_ = x;
    cursor_y_ = y;
    CentreRubberBand();
    g_state.command = saved_command;
    return 1;
}

// Computes the circle through the two reference points and `q`, or, with a typed radius, the
// circle of that radius through the two points on the side of `q`. The result is 1 for a new
// position, 0 when the radius is too short to reach both points, and -1 when no circle exists.
// After 0 and -1 the old centre stays in the work record.
int CFigureCommand::ThreePointCircle(const DPT& q) {
    g_state.ref[2] = q;
    const DPT a = g_state.ref[0], b = g_state.ref[1], c = q;
    CIRL& w = WorkCircle();
    if (g_state.constraint == kLengthFixed) {
        const double r = w.radius;
        if (a.x == b.x && a.y == b.y) return -1;
        DPT s1{}, s2{};
        double d = 0;
        if (a.y != b.y) {
            // The centre lies on the perpendicular bisector y = e * x + k0 at distance r from a,
            // which gives a quadratic in x with discriminant d. For a (0,0), b (0,8) and r = 5: e
            // = 0, k0 = 4, d = 36, so the centres are (3,4) and (-3,4). With r = 3, d is negative
            // and neither exists.
            const double e = (a.x - b.x) / (b.y - a.y);
            const double k0 = (b.x * b.x - a.x * a.x + b.y * b.y - a.y * a.y) / (2 * (b.y - a.y));
            const double k = e * (k0 - a.y) - a.x;
            d = 4 * k * k - 4 * (1 + e * e) * (a.x * a.x + (k0 - a.y) * (k0 - a.y) - r * r);
            if (d < 0) return 0;
            s1.x = (-2 * k + std::sqrt(d)) / (2 * (1 + e * e));
            s2.x = (-2 * k - std::sqrt(d)) / (2 * (1 + e * e));
            s1.y = e * s1.x + k0;
            s2.y = e * s2.x + k0;
        } else {
            // Equal y would divide by zero above. The bisector is vertical here, so x is the
            // middle and the quadratic is in y: (0,0), (8,0) and r = 5 give (4,3) and (4,-3).
            const double x = (a.x * a.x + a.y * a.y - b.x * b.x - b.y * b.y) / (2 * (a.x - b.x));
            d = 4 * a.y * a.y - 4 * ((x - a.x) * (x - a.x) + a.y * a.y - r * r);
            if (d < 0) return 0;
            s1 = DPT{x, (2 * a.y + std::sqrt(d)) / 2};
            s2 = DPT{x, (2 * a.y - std::sqrt(d)) / 2};
        }
        // Of the two possible centres the one nearer the cursor wins, so moving across the line
        // between the points flips the circle over.
        const DPT centre = Distance(s1, q) < Distance(s2, q) ? s1 : s2;
        if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return -1;
        w.x = centre.x;
        w.y = centre.y;
        g_state.placed = true;
        return 1;
    }
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    const double den = 2 * (b.x - c.x) * (a.y - b.y) - 2 * (a.x - b.x) * (b.y - c.y);
    // Points on one line (two equal points among them) have no circle.
    if (den == 0) return -1;
    // Equal distances from the centre to a, b and c give two linear equations, solved here for y.
    // For (0,0), (4,0) and (0,2), den is -16 and y is 1; the branch below then gives x = 2, and
    // the radius is the square root of 5.
    const double y = ((c2 - b2) * (a.x - b.x) - (b2 - a2) * (b.x - c.x)) / den;
    double x = 0;
    // x comes from a and b, with a division by their difference in x. When they lie almost above
    // each other, b and c are used instead, which keeps the quotient from blowing up.
    if (std::fabs(a.x - b.x) >= 0.001) {
        x = (b.x * b.x - a.x * a.x + (b.y - y) * (b.y - y) - (a.y - y) * (a.y - y)) / (2 * (b.x - a.x));
    } else if (c.x != b.x) {
        x = (c.x * c.x - b.x * b.x + (c.y - y) * (c.y - y) - (b.y - y) * (b.y - y)) / (2 * (c.x - b.x));
    } else {
        return -1;
    }
    const double radius = Distance(DPT{x, y}, c);
    // Points almost on one line can overflow the arithmetic. The record is written only after this
    // test, so the last good circle is kept.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius)) return -1;
    w.x = x;
    w.y = y;
    w.radius = radius;
    w.start = 0;
    w.end = kTwoPi;
    w.header = CPenSpec::hfig;
    w.header.id = 0;
    g_state.placed = true;
    return 1;
}

void CFigureCommand::EndThreePoint() {
    HideBars();
    g_state.step = kPoint1;
    CZemInfo::ms.state = 0;
    g_state.constraint = kFree;
    for (DPT& p : g_state.ref) p = DPT{};
    g_state.placed = false;
    ClearBuffer();
    CZemInfo::f_dsp.repainted = 1;
}

void CFigureCommand::ThreePointClick() {
    const DPT b = ClickPoint(*this, cursor_x_, cursor_y_);
    if (g_state.step == kPoint1) {
        g_state.ref[0] = b;
        MarkAt(1, b);
        CZemInfo::f_dsp.repainted = 1;
    } else if (g_state.step == kPoint2) {
        g_state.ref[1] = b;
        MarkAt(1, b);
        // Set at the second point and not at the first, because the band needs both points.
        CZemInfo::ms.state = 1;
        CZemInfo::f_dsp.repainted = 1;
        ShowConstraintBar(1);
    } else {
        TakeBandOff(kCircleBand);
        // Marks are removed by their position, so this has to happen while `ref` still holds the
        // points; EndThreePoint clears them.
        MarkAt(2, g_state.ref[0]);
        MarkAt(2, g_state.ref[1]);
        const int found = ThreePointCircle(b);
        // A radius too short for the two points commits the circle where it
        // last stood; without any circle so far there is nothing to commit.
        if (found < 0 || !g_state.placed || !(WorkCircle().radius > 0)) {
            RefuseBeep();
        } else {
            CommitWorkCircle();
        }
        EndThreePoint();
        return;
    }
    ++g_state.step;
}

void CFigureCommand::ThreePointRubberBand() {
    TakeBandOff(kCircleBand);
    CZemInfo::f_dsp.repainted = 1;
    // A result of 0 is let through: when the radius is too short for the two points, the circle is
    // shown where it last stood.
    if (ThreePointCircle(ToBase(cursor_x_, cursor_y_, CPenSpec::hfig.group)) < 0 || !g_state.placed ||
        !(WorkCircle().radius > 0)) {
        return;
    }
    XorWorkCircle();
    CZemInfo::f_dsp.repainted = 0;
    StoreCircle();
}

namespace {

// The circle with the two points as a diameter, in the current pen.
CIRL DiameterCircle(const DPT& p1, const DPT& p2) {
    // For (0,0) and (6,8) the centre is (3,4) and the radius 5. The start angle stays 0 from the
    // initialisation, so the end alone makes it a full circle.
    CIRL c{};
    c.header = CPenSpec::hfig;
    c.x = (p1.x + p2.x) / 2;
    c.y = (p1.y + p2.y) / 2;
    c.radius = Distance(p1, p2) / 2;
    c.end = kTwoPi;
    return c;
}

}  // namespace

void CFigureCommand::TwoPointClick() {
    const DPT b = ClickPoint(*this, cursor_x_, cursor_y_);
    if (g_state.step == kPoint1) {
        g_state.ref[0] = b;
        CZemInfo::ms.state = 1;
        CZemInfo::f_dsp.repainted = 1;
        g_state.step = kPoint2;
        return;
    }
    HideBars();
    TakeBandOff(kCircleBand);
    g_state.step = kPoint1;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    CZemInfo::f_dsp.repainted = 1;
    g_state.ref[1] = b;
    // Two equal points have no circle.
    if (b.x == g_state.ref[0].x && b.y == g_state.ref[0].y) {
        // The refused pair is dropped as a whole, and the next click is a first point again.
        RefuseBeep();
    } else {
        WorkCircle() = DiameterCircle(g_state.ref[0], b);
        CommitWorkCircle();
    }
    for (DPT& p : g_state.ref) p = DPT{};
    ClearBuffer();
}

void CFigureCommand::TwoPointRubberBand() {
    TakeBandOff(kCircleBand);
    CZemInfo::f_dsp.repainted = 0;
    g_state.ref[1] = ToBase(cursor_x_, cursor_y_, CPenSpec::hfig.group);
    WorkCircle() = DiameterCircle(g_state.ref[0], g_state.ref[1]);
    XorWorkCircle();
    StoreCircle();
}

namespace {

// The radius line is drawn only once it has a length; the same test takes
// it off again.
bool HasRadiusLine() {
    const LINE& l = WorkLine();
    return l.x1 != l.x2 || l.y1 != l.y2;
}

}  // namespace

// Four clicks make the arc: centre, radius, start and end. For the last two only the direction
// from the centre counts: around (0,0), a click at (0,9) means 90 degrees whatever the radius is.
void CFigureCommand::ArcClick() {
    const DPT b = ClickPoint(*this, cursor_x_, cursor_y_);
    CIRL& c = WorkCircle();
    switch (g_state.step) {
        case kPoint1:
            c = CIRL{};
            c.header = CPenSpec::hfig;
            c.x = b.x;
            c.y = b.y;
            CZemInfo::ms.state = 1;
            ShowConstraintBar(1);
            break;
        case kPoint2:
            TakeCircleOff();
            c.radius = Distance(b, CentreOf(c));
            break;
        case kPoint3:
            TakeBandOff(kLineBand);
            TakeCircleOff();
            c.start = std::atan2(b.y - c.y, b.x - c.x);
            break;
        default: {
            TakeBandOff(kLineBand);
            TakeBandOff(kCircleBand);
            c.end = std::atan2(b.y - c.y, b.x - c.x);
            CZemInfo zem;
            CIRL shown = c;
            zem.BasToDspCircle(&c, &shown);
            shown.header.id = 0;
            AddCircleToDrawing(&shown);
            HideBars();
            CZemInfo::ms.state = 0;
            g_state.step = kPoint1;
            ClearBuffer();
            DrawCommittedCircle(shown);
            CZemInfo::f_dsp.repainted = 1;
            return;
        }
    }
    CZemInfo::f_dsp.repainted = 1;
    StoreWork();
    StoreCircle();
    if (LineInProgress()) ++g_state.step;
}

void CFigureCommand::ArcRubberBand() {
    CIRL& c = WorkCircle();
    TakeBandOff(kLineBand);
    TakeBandOff(kCircleBand);
    CZemInfo::f_dsp.repainted = 0;
    const DPT b = ToBase(cursor_x_, cursor_y_, c.header.group);
    LINE& l = WorkLine();
    if (g_state.step == kPoint2) {
        // An empty line while the radius is being chosen makes HasRadiusLine false, so only the
        // circle is shown. Later steps draw the radius towards the cursor.
        l = LINE{};
        c.header = CPenSpec::hfig;
        c.radius = Distance(b, CentreOf(c));
    } else {
        const double theta = std::atan2(b.y - c.y, b.x - c.x);
        l = LINE{};
        l.header = CPenSpec::hfig;
        SetStart(&l, CentreOf(c));
        SetEnd(&l, Along(CentreOf(c), c.radius, theta));
        // The end follows the cursor only in the last step; before that the arc's start is still
        // being chosen.
        if (g_state.step >= kPoint4) c.end = theta;
    }
    if (HasRadiusLine()) XorWorkLine();
    XorWorkCircle();
    StoreWork();
    StoreCircle();
}

namespace {

// The ellipse's tilt from its centre towards `b`, snapped to the axes
// within five degrees; false on the centre itself, where it has none.
bool EllipseTilt(const DAEN& e, const DPT& b, double* tilt) {
    const double dx = b.x - e.x, dy = b.y - e.y;
    if (dx == 0 && dy == 0) return false;
    // atan yields -90 to 90 degrees, which is enough because an ellipse looks the same after half
    // a turn: from (0,0), both (10,10) and (-10,-10) mean 45 degrees. For (100,5) the tilt of
    // about 2.9 degrees snaps to 0. The separate case for dx = 0 avoids the division.
    double t = dx == 0 ? (dy > 0 ? kHalfPi : -kHalfPi) : std::atan(dy / dx);
    if (std::fabs(t) <= kAxisSnap) t = 0;
    if (t >= kNearVerticalLow && t <= kNearVerticalHigh) t = kHalfPi;
    if (t >= -kNearVerticalHigh && t <= -kNearVerticalLow) t = -kHalfPi;
    *tilt = t;
    return true;
}

}  // namespace

// Four clicks make the ellipse: centre, first axis, second axis and tilt. A click on the centre is
// refused in the second and fourth steps without advancing, so the same input is asked for again.
void CFigureCommand::EllipseClick() {
    const DPT b = ClickPoint(*this, cursor_x_, cursor_y_);
    DAEN& e = WorkEllipse();
    const DPT centre = g_state.ref[0];
    switch (g_state.step) {
        case kPoint1:
            ClearBuffer();
            g_state.ref[0] = g_state.ref[1] = g_state.ref[2] = b;
            g_state.step = kPoint2;
            CZemInfo::ms.state = 1;
            CZemInfo::f_dsp.repainted = 1;
            return;
        case kPoint2: {
            TakeBandOff(kLineBand);
            CZemInfo::f_dsp.repainted = 1;
            DPT p = b;
            const double theta = std::atan2(centre.y - p.y, centre.x - p.x);
            // The angle runs from the click to the centre, so horizontal means near 0 or near 180
            // degrees on either side. With centre (0,0), a click at (100,5) gives about -177
            // degrees and is moved to (100,0).
            if (std::fabs(theta) <= kAxisSnap || std::fabs(theta) >= kNearHorizontalHigh) p.y = centre.y;
            if (std::fabs(theta) >= kNearVerticalLow && std::fabs(theta) <= kNearVerticalHigh) p.x = centre.x;
            if (p.x == centre.x && p.y == centre.y) {
                // No width on the centre itself: the axis is asked for again.
                RefuseBeep();
                return;
            }
            g_state.ref[1] = p;
            g_state.ref[2] = DPT{2 * centre.x - p.x, 2 * centre.y - p.y};
            e = DAEN{};
            e.header.group = CPenSpec::hfig.group;
            e.x = (g_state.ref[1].x + g_state.ref[2].x) / 2;
            e.y = (g_state.ref[1].y + g_state.ref[2].y) / 2;
            // The clicked point and its mirror image are the two ends, so this is the full axis: a
            // click 50 from the centre gives 100. Only the length is used; the direction is
            // settled by the last click.
            e.axis_x = Distance(g_state.ref[1], g_state.ref[2]);
            g_state.step = kPoint3;
            return;
        }
        case kPoint3:
            TakeBandOff(kEllipseBand);
            // Also a full axis, measured by height alone: with the centre at y = 20, a click at y
            // = 50 gives 60 whatever its x is.
            e.axis_y = 2 * std::fabs(b.y - e.y);
            XorWorkEllipse();
            CZemInfo::f_dsp.repainted = 0;
            g_state.step = kPoint4;
            return;
        default: {
            double tilt = 0;
            if (!EllipseTilt(e, b, &tilt)) {
                RefuseBeep();
                return;
            }
            TakeBandOff(kEllipseBand);
            CZemInfo::f_dsp.repainted = 1;
            e.tilt = tilt;
            e.header = CPenSpec::hfig;
            e.header.id = 0;
            CZemInfo zem;
            DAEN shown = e;
            zem.BasToDspEllipse(&e, &shown);
            // The counts describe what the work buffer holds, here one ellipse. The buffer is then
            // copied to block 2, which the undo step reads, so the copy must come before AddBlock.
            // Step and drawing follow only if the save succeeded.
            std::memset(CWorkList::data.pos.count, 0, sizeof CWorkList::data.pos.count);
            CWorkList::data.pos.count[3] = 1;
            RecordMemoryFile();
            Copy1blkTo2blk();
            if (SaveDataToList() == 1) {
                CUndoStep step;
                step.AddBlock(CUndoStep::kMakes, 2);
                step.Commit();
                const DAEN committed = InCommittedColour(shown);
                CClientDC dc(DrawingWindow());
                CDraw(&dc).Ellipse(&committed);
            }
            g_state.step = kPoint1;
            CZemInfo::ms.state = 0;
            for (DPT& p : g_state.ref) p = DPT{};
            ClearBuffer();
            return;
        }
    }
}

void CFigureCommand::EllipseRubberBand() {
    DAEN& e = WorkEllipse();
    const DPT centre = g_state.ref[0];
    const DPT b = ToBase(cursor_x_, cursor_y_, CPenSpec::hfig.group);
    if (g_state.step == kPoint2) {
        TakeBandOff(kLineBand);
        LINE& l = WorkLine();
        l = LINE{};
        l.header.group = CPenSpec::hfig.group;
        SetStart(&l, b);
        // The band runs from the cursor through the centre to the opposite point, showing the
        // whole axis.
        SetEnd(&l, DPT{2 * centre.x - b.x, 2 * centre.y - b.y});
        XorWorkLine();
        StoreWork();
    } else {
        TakeBandOff(kEllipseBand);
        if (g_state.step == kPoint3) {
            e.axis_y = 2 * std::fabs(b.y - e.y);
            e.tilt = 0;
        } else {
            double tilt = 0;
            // With the cursor on the centre there is no direction, and the ellipse keeps its last
            // tilt.
            if (EllipseTilt(e, b, &tilt)) e.tilt = tilt;
        }
        XorWorkEllipse();
    }
    CZemInfo::f_dsp.repainted = 0;
}

void CFigureCommand::CancelCircles() {
    switch (g_state.command) {
        case 111:
            TakeBandOff(kCircleBand);
            // The step tells how many marks are up: one once the second point is awaited, two from
            // the third. They must go before `ref` is cleared below.
            if (g_state.step >= kPoint2) MarkAt(2, g_state.ref[0]);
            if (g_state.step >= kPoint3) MarkAt(2, g_state.ref[1]);
            break;
        case 112: TakeBandOff(kCircleBand); break;
        case 113:
            TakeBandOff(kLineBand);
            TakeBandOff(kCircleBand);
            break;
        case 141:
            TakeBandOff(kLineBand);
            TakeBandOff(kEllipseBand);
            break;
        default: break;
    }
    g_state.step = kPoint1;
    g_state.constraint = kFree;
    CZemInfo::ms.state = 0;
    for (DPT& p : g_state.ref) p = DPT{};
    g_state.placed = false;
    ClearBuffer();
    CZemInfo::f_dsp.repainted = 1;
}

// Chooses the guide for the present command and step. A null result makes GetGuide answer 0.
const char* CFigureCommand::CircleGuide() const {
    const int step = g_state.step;
    switch (g_state.command) {
        case 109:
            if (g_state.sub_mode == kOffsetMode) return "マウスカーソルの移動で方向を決め、左クリックで決定してください。";
            if (g_state.sub_mode == kMidStartMode || g_state.sub_mode == kMidEndMode) {
                return "左クリックで２点目を指定してください。";
            }
            return LineInProgress() ? "マウスカーソルを移動して任意の位置で左ボタンを押してください。"
                                    : "左ボタンで中心点を指定してください。";
        case 111:
        case 112:
            if (step == kPoint1) return "基準点１を選択してください。";
            if (step == kPoint2) return "基準点２を選択してください。";
            return g_state.command == 111 && step == kPoint3 ? "基準点３を選択してください。" : nullptr;
        case 113: {
            static const char* const texts[] = {"中心点を選択してください。", "半径を選択してください。",
                                                "始点を選択してください。", "終点を選択してください。"};
            // The texts stand in the order of the steps, so the step less kPoint1 is the index;
            // the range test keeps other steps out of the array.
            return step >= kPoint1 && step <= kPoint4 ? texts[step - kPoint1] : nullptr;
        }
        case 141: {
            static const char* const texts[] = {
                "左クリックで中心点を指定して下さい。",
                "マウスカーソルの移動で横軸の長さを決め左クリックで決定して下さい。",
                "マウスカーソルの移動で縦軸の長さを決め左クリックで決定して下さい。",
                "マウスカーソルの移動で傾きを決め左クリックで決定して下さい。"};
            return step >= kPoint1 && step <= kPoint4 ? texts[step - kPoint1] : nullptr;
        }
        default: return nullptr;
    }
}
