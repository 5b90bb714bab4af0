/*
 * Turns mouse events and dialog records into lines: the work line in CWorkList, held in base
 * coordinates, follows the cursor as a rubber band and goes to the stores and the undo stack when
 * a click or a typed value completes it. Start sets the command that the mouse and record handlers
 * branch on, so it has to come before them. Bands and marks are drawn by inversion, and
 * f_dsp.repainted keeps track of them: at 1 there is nothing to take off, at 0 the next inversion
 * with unchanged coordinates removes the old image.
 */
#include "figure_command.h"

#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "navigate/navigate.h"
#include "platform/clock.h"
#include "platform/ids.h"
#include "platform/ui.h"
#include "UndoStack/UndoStack.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr double kPi = 3.1415926535898;
constexpr double kHalfPi = 1.5707963267949;
// Tolerance in window pixels, inclusive, so Align catches the same distance on the screen at any
// scale of the drawing.
constexpr int kAlignPixels = 5;
constexpr int kLineKind = 1;    // kind index of lines in the stores
constexpr int kCircleKind = 2;  // and of circles
constexpr int kPageRecords = 100;

// A sub-mode changes what the next click or typed value means within the running command. Setting
// one replaces the one before, so two are never active together.
enum SubMode { kNoSubMode = 0, kOffsetMode = 957, kMidStartMode = 958, kMidEndMode = 959 };

// What the module remembers from one event to the next (one set per process).
struct FigureState {
    int command = 0;
    // 2 once a click has committed a line, which tells ApplyOffset that a stored line ends at the
    // base point and has to follow it.
    int step = 1;
    // What a typed value has fixed for the band: nothing, its angle or its length. LineClick puts
    // it back to free, so it holds for one click.
    int constraint = 0;
    int sub_mode = kNoSubMode;
    // Counts the two clicks of kMidEndMode: at 1 the first point is awaited, at 2 the second.
    int mid_step = 1;
    // Direction in radians that a relative angle is measured from; 0 stands for no earlier
    // direction.
    double last_angle = 0;
    double offset = 0;
};
FigureState g_state;

// Each hook may be empty, and the helpers below test it before the call, so the module also runs
// without any bars.
FigureBarHooks g_bars;

void SetupBars(int id) {
    if (g_bars.setup) g_bars.setup(id);
}
void ShowConstraintBar(int show) {
    if (g_bars.show_constraint) g_bars.show_constraint(show);
}
void HideBars() {
    if (g_bars.hide) g_bars.hide();
}
// With no hook installed alignment is on.
bool Aligning() { return g_bars.align ? g_bars.align() : true; }

HWND DrawingWindow() { return CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.window : 0; }

bool LineInProgress() { return CZemInfo::ms.state == 1; }
bool ScreenFresh() { return CZemInfo::f_dsp.repainted == 1; }

// With no table, or a group outside 0 to groups - 1, the angle is 0 and a typed angle is used
// unturned.
double GroupAngle(int group) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || group < 0 || group >= t->head.groups) return 0;
    return t->group[group].angle;
}

// The payload's doubles (value 1, value 2).
double PayloadValue(const DDE_BUF& record, int k) {
    // Copied bytewise because the payload is raw bytes, with no promise that a double in it is
    // aligned.
    double v = 0;
    std::memcpy(&v, record.payload + k * sizeof(double), sizeof v);
    return v;
}

DPT Along(const DPT& from, double length, double angle) {
    return DPT{from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
}

// The foot of the perpendicular from p on the line through `on` at `angle`;
// it may lie behind `on`.
DPT Foot(const DPT& on, double angle, const DPT& p) {
    const double ux = std::cos(angle), uy = std::sin(angle);
    // t is the signed distance along the unit vector. With `on` at (0, 0) and angle 0, p = (3, 4)
    // gives t = 3 and the foot (3, 0), while p = (-2, 1) gives t = -2, a foot behind `on`.
    const double t = (p.x - on.x) * ux + (p.y - on.y) * uy;
    return DPT{on.x + t * ux, on.y + t * uy};
}

// Direction of a window line with the y axis turned upwards; exact for
// horizontal and vertical lines and 90 degrees for a line of no length.
double ScreenAngle(const LINE& l) {
    if (l.x1 == l.x2 && l.y1 == l.y2) return kHalfPi;
    if (l.y1 == l.y2) return l.x1 < l.x2 ? 0 : kPi;
    if (l.x1 == l.x2) return l.y2 < l.y1 ? kHalfPi : -kHalfPi;
    // Window y grows downwards, hence y1 - y2: from (0, 0) to (10, -10) this is atan2(10, 10), 45
    // degrees upwards.
    return std::atan2(l.y1 - l.y2, l.x2 - l.x1);
}

// A reference into the shared work list, so writing through it changes the line that the band, the
// commit and the offset code all use.
LINE& WorkLine() { return CWorkList::data.line[0]; }
DPT StartOf(const LINE& l) { return DPT{l.x1, l.y1}; }
DPT EndOf(const LINE& l) { return DPT{l.x2, l.y2}; }
void SetStart(LINE* l, const DPT& p) {
    l->x1 = p.x;
    l->y1 = p.y;
}
void SetEnd(LINE* l, const DPT& p) {
    l->x2 = p.x;
    l->y2 = p.y;
}

}  // namespace

FigureBarHooks& FigureBars() { return g_bars; }
void ResetFigureBars() { g_bars = FigureBarHooks{}; }

// ---- Points ----

DPT CFigureCommand::ToBase(double x, double y, int group) {
    CZemInfo zem;
    PTDT from{};
    from.header.group = static_cast<int16_t>(group);
    from.x = x;
    from.y = y;
    // Starts as a copy, so whatever the conversion does not write keeps the value passed in.
    PTDT to = from;
    zem.DspToBasPoint(&from, &to);
    return DPT{to.x, to.y};
}

DPT CFigureCommand::ToWindow(const DPT& base, int group) {
    CZemInfo zem;
    PTDT from{};
    from.header.group = static_cast<int16_t>(group);
    from.x = base.x;
    from.y = base.y;
    PTDT to = from;
    zem.BasToDspPoint(&from, &to);
    return DPT{to.x, to.y};
}

// Snapping works in window coordinates and therefore comes before the conversion. A result of -1
// means no point was found, and the raw click is used.
DPT CFigureCommand::ClickPoint(int x, int y) {
    DPT p{static_cast<double>(x), static_cast<double>(y)};
    DPT snapped = p;
    if (Snap(POINT{x, y}, &snapped) != -1) p = snapped;
    return ToBase(p.x, p.y, CPenSpec::hfig.group);
}

// Takes over the x or y of ref where the cursor is close to it, each axis on its own. With ref
// shown at (100, 200) and the cursor at (104, 260), x becomes ref.x because 4 <= 5, and y stays
// because 60 > 5. The test uses the stored cursor, so cursor_x_ and cursor_y_ must be current.
void CFigureCommand::Align(DPT* b, const DPT& ref, int group) {
    if (!Aligning()) return;
    const DPT w = ToWindow(ref, group);
    if (std::fabs(cursor_x_ - w.x) <= kAlignPixels) b->x = ref.x;
    if (std::fabs(cursor_y_ - w.y) <= kAlignPixels) b->y = ref.y;
}

// ---- Drawing ----

void CFigureCommand::XorWorkLine() {
    // Inverts the pixels under the work line, so a second call removes what the first one drew.
    // That holds only while the work line has not changed in between, which is why callers take
    // the old band off before they write new coordinates.
    CZemInfo zem;
    LINE shown = WorkLine();
    zem.BasToDspLine(&WorkLine(), &shown);
    CClientDC dc(DrawingWindow());
    dc.SetROP2(R2_NOT);
    CDraw(&dc).Line(&shown);
}

// Paints over the line instead of inverting it, so the result does not depend on whether the band
// is shown. The callers that erase the band set repainted to 1 afterwards, or the next move would
// invert a band that is gone.
void CFigureCommand::EraseByBackground(const LINE& base) {
    CZemInfo zem;
    LINE shown = base;
    zem.BasToDspLine(&base, &shown);
    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
    CClientDC dc(DrawingWindow());
    CDraw(&dc).Line(&shown);
}

// Expects window coordinates. The colour is swapped on a copy, so the caller's record keeps its
// own colour even where that is the background's.
void CFigureCommand::DrawCommitted(const LINE& window_line) {
    LINE shown = window_line;
    if (static_cast<COLORREF>(shown.header.colour) == CDraw::BkColor) {
        shown.header.colour = static_cast<int32_t>(CDraw::AgColor);
    }
    CClientDC dc(DrawingWindow());
    CDraw(&dc).Line(&shown);
}

// The offset's target mark and the line to it from the base point.
void CFigureCommand::XorOffsetPreview() {
    // Built from ptdt[0] and ms.pt[0]. To take the preview off, it has to be called again before
    // either of them changes.
    CZemInfo zem;
    const int group = CPenSpec::hfig.group;
    PTDT mark = CWorkList::data.ptdt[0];
    zem.BasToDspPoint(&CWorkList::data.ptdt[0], &mark);
    mark.size = 5.0;
    LINE ray{};
    ray.header.group = static_cast<int16_t>(group);
    SetStart(&ray, ToWindow(CZemInfo::ms.pt[0], group));
    SetEnd(&ray, DPT{mark.x, mark.y});
    ray.header.line_kind = 1;
    CClientDC dc(DrawingWindow());
    dc.SetROP2(R2_NOT);
    CDraw draw(&dc);
    draw.Point(&mark);
    draw.Line(&ray);
}

void CFigureCommand::RemoveMarks() {
    // On a fresh screen the signs are already gone, and inverting them would draw them. The flag
    // itself stays as it is, because the click and record handlers that follow still read it to
    // decide whether a band or a preview has to come off.
    if (ScreenFresh()) return;
    CClientDC dc(DrawingWindow());
    dc.SetROP2(R2_NOT);
    CNavigate::PrtSign(&dc);
    CNavigate::PrtSign(&dc, POINT{CDisplayList::sgn_navi.sign_a, CDisplayList::sgn_navi.sign_b});
    CNavigate::buf_navi = MSG_NAVI{};
}

void CFigureCommand::NavigationMarks() {
    CClientDC dc(DrawingWindow());
    dc.SetROP2(R2_NOT);
    if (!ScreenFresh()) {
        CNavigate::PrtSign(&dc);
        CNavigate::PrtSign(&dc, POINT{CDisplayList::sgn_navi.sign_a, CDisplayList::sgn_navi.sign_b});
    }
    MSG_NAVI navi{};
    navi.x = cursor_x_;
    navi.y = cursor_y_;
    if (CNavigate::Seek(&navi) == 1) {
        CNavigate::PrtMessage(&navi);
        CNavigate::PrtSign(&dc);
    } else {
        // While a line is in progress the last message stays, even if nothing is found under the
        // cursor.
        if (!LineInProgress()) CNavigate::UnPrtMessage();
        CNavigate::buf_navi = MSG_NAVI{};
    }
    CNavigate::PrtSign(&dc, POINT{cursor_x_, cursor_y_});
    // Before the first point the marks are the only image on the screen:
    // the next move takes them off before drawing its own.
    if (!LineInProgress()) CZemInfo::f_dsp.repainted = 0;
}

// ---- The contract ----

int CFigureCommand::Start(int id) {
    // An id outside this list is refused before anything is touched, so a running command keeps
    // its state.
    switch (id) {
        case 108: case 109: case 111: case 112: case 113: case 116: case 117: case 118: case 141: break;
        default: return 0;
    }
    ClearBuffer();
    g_state = FigureState{};
    g_state.command = id;
    // The work list carries the command too, because DragLine takes it from there and not from
    // g_state.
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.state = 0;
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    SetupBars(id);
    return 1;
}

int CFigureCommand::OnMouse(int message, unsigned, int x, int y) {
    // Stored before any handler runs, since the marks, the band and the clicks read the position
    // from these members.
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case 512:
            // The marks have to come before the band. The band clears repainted, and
            // NavigationMarks, called after it on a fresh screen, would invert old signs that are
            // not there.
            NavigationMarks();
            if (LineInProgress()) {
                if (g_state.sub_mode == kOffsetMode) {
                    OffsetMove(false);
                    CZemInfo::f_dsp.repainted = 0;
                } else if (g_state.command == 108) {
                    LineRubberBand();
                    CZemInfo::f_dsp.repainted = 0;
                }
            }
            return 1;
        case 513:
            RemoveMarks();
            if (g_state.sub_mode == kOffsetMode) {
                OffsetMove(true);
            } else if (g_state.command == 108) {
                LineClick();
            }
            return 1;
        case 516:
            RemoveMarks();
            // Commands 117 and 118 are not cancelled here; for them only the marks come off.
            if (g_state.command != 117 && g_state.command != 118) Cancel();
            return 1;
        default: return 0;
    }
}

int CFigureCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    RemoveMarks();
    // Kept in the object because AngleHandler and LengthHandler read their values from event_. The
    // next record overwrites it.
    event_ = *record;
    code_ = event_.code;
    const bool line_or_circle = g_state.command == 108 || g_state.command == 109;
    // A record carrying a value that is not a finite number (a damaged or
    // foreign record) changes nothing: it would end up in the drawing.
    if ((code_ == kAngle || code_ == kLength || code_ == kOffset) &&
        !(std::isfinite(PayloadValue(event_, 0)) && std::isfinite(PayloadValue(event_, 1)))) {
        return 0;
    }
    switch (code_) {
        case kRelease:
            if (g_state.sub_mode == kOffsetMode) {
                LeaveOffset();
                return 1;
            }
            // Outside the offset a release lifts the constraint, through the same branch that an
            // angle record of kind 16 takes.
            return AngleHandler(16);
        case kAngle:
            if (g_state.sub_mode == kOffsetMode) {
                // A typed angle finishes the offset without a click. From base point (10, 20) with
                // offset 5 and angle pi/2 the target is (10, 25).
                ApplyOffset(Along(CZemInfo::ms.pt[0], g_state.offset, PayloadValue(event_, 0)));
                return 1;
            }
            return AngleHandler(event_.kind);
        case kLength: return LengthHandler();
        case kOffset:
            // Commands other than 108 and 109 accept the record and ignore it.
            if (line_or_circle) EnterOffset(PayloadValue(event_, 0));
            return 1;
        case kMidStart:
            // May be set before there is a first point. The click that starts a line leaves the
            // sub-mode alone, so it takes effect on the click after that.
            if (line_or_circle) g_state.sub_mode = kMidStartMode;
            return 1;
        case kMidEnd:
            if (line_or_circle) {
                g_state.sub_mode = kMidEndMode;
                g_state.mid_step = 1;
            }
            return 1;
        case kSizeX:
        case kSizeY: return 1;
        case kEscape: return Release();
        default: return 0;
    }
}

int CFigureCommand::Redraw(CDC*) { return 1; }

// The buffer must hold 200 bytes: up to 199 are copied and the last one is set to the terminator.
// For a command other than 108 the text is left untouched and the result is 0.
int CFigureCommand::GetGuide(char* text) {
    if (text == nullptr || g_state.command != 108) return 0;
    const char* guide = nullptr;
    switch (g_state.sub_mode) {
        case kOffsetMode: guide = "基点のオフセット移動: マウスカーソルの移動で方向を決め、左クリックで決定してください。"; break;
        case kMidStartMode: guide = "左クリックで２点目を指定してください。"; break;
        case kMidEndMode:
            guide = g_state.mid_step == 1 ? "左クリックで１点目を指定してください。" : "左クリックで２点目を指定してください。";
            break;
        default: guide = LineInProgress() ? "左ボタンで終点を指定してください。" : "左ボタンで始点を指定してください。";
    }
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

// Takes the images off while the coordinates that drew them still stand, then clears the state. In
// offset mode the preview has replaced the band, so one or the other is inverted, never both. With
// no figure in progress only the bars are hidden.
int CFigureCommand::Cancel() {
    if (g_state.sub_mode == kOffsetMode && !ScreenFresh()) XorOffsetPreview();
    HideBars();
    if (LineInProgress() && (g_state.command == 108 || g_state.command == 109)) {
        // Taken off only when it is on the screen: after a repaint another
        // inversion would leave a line behind.
        if (g_state.command == 108 && g_state.sub_mode != kOffsetMode && !ScreenFresh()) XorWorkLine();
        CZemInfo::ms.state = 0;
        ClearBuffer();
        g_state.constraint = kFree;
        g_state.sub_mode = kNoSubMode;
        g_state.step = 1;
    }
    return 1;
}

int CFigureCommand::Release() {
    // Must come before ms is cleared: Cancel reads ms.state to find out whether there is a figure
    // to drop.
    Cancel();
    CWorkList::data.mode = 0;
    std::memset(&CZemInfo::ms, 0, 33);
    CZemInfo::f_dsp.repainted = 1;
    return 1;
}

int CFigureCommand::OnPopup(unsigned id) {
    CZemInfo zem;
    switch (id) {
        case 560: return 1;
        case 561: return Cancel();
        case 562:
        case 563:
            // Another command is not started over an unfinished line; the user gets a beep and has
            // to finish or cancel first.
            if (LineInProgress()) {
                MessageBeep(static_cast<UINT>(-1));
            } else if (g_bars.start_command) {
                g_bars.start_command(id == 562 ? 310 : 307);
            }
            return 1;
        case 564: zem.SetTouchLayerFlag(); return 1;
        case 565: zem.SetTouchAttrFlag(); return 1;
        default: return 0;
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

// One step of the band: old image off, new end worked out, new image drawn, work line saved. The
// first inversion needs the old coordinates, so it has to stay ahead of any change to the work
// line.
void CFigureCommand::LineRubberBand() {
    if (!ScreenFresh()) XorWorkLine();
    CZemInfo::f_dsp.repainted = 0;
    LINE w = WorkLine();
    const DPT start = StartOf(w);
    DPT b = ToBase(cursor_x_, cursor_y_, w.header.group);
    Align(&b, start, w.header.group);
    if (g_state.constraint == kAngleFixed) {
        // The line keeps the typed angle, and its end is the point on it nearest to the cursor.
        SetEnd(&w, Foot(start, w.angle, b));
    } else if (g_state.constraint == kLengthFixed) {
        w.angle = std::atan2(b.y - start.y, b.x - start.x);
        // The cursor gives only the direction. With the start at (0, 0), length 5 and the cursor
        // at (30, 40), the end is (3, 4).
        SetEnd(&w, Along(start, w.length, w.angle));
    } else {
        SetEnd(&w, b);
        w.angle = w.x1 == w.x2 ? kHalfPi : std::atan2(w.y2 - w.y1, w.x2 - w.x1);
    }
    w.length = std::hypot(w.x2 - w.x1, w.y2 - w.y1);
    WorkLine() = w;
    XorWorkLine();
    StoreWork();
}

// Lets a caller move the band with a constraint of its own. Command and constraint are put back
// afterwards; the cursor position and the work line stay as the drag left them. The work line must
// already have its start point.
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

// The work line to the drawing, drawn as committed and taken back in the
// form the store holds.
void CFigureCommand::CommitWorkLine() {
    CZemInfo zem;
    LINE shown = WorkLine();
    zem.BasToDspLine(&WorkLine(), &shown);
    // The id serves AddLineToDrawing as its undo switch: 0 has the line recorded with RecordLine,
    // any other value has it added with AddLine.
    shown.header.id = 0;
    AddLineToDrawing(&shown);
    DrawCommitted(shown);
    zem.DspToBasLine(&shown, &WorkLine());
    StoreWork();
}

// A line committed from a bar's button ends the chain.
void CFigureCommand::EndChainWithCommit() {
    // The pen can have changed since the first click filled the header, so it is taken anew for
    // the commit.
    WorkLine().header = CPenSpec::hfig;
    CommitWorkLine();
    g_state.constraint = kFree;
    CZemInfo::ms.state = 0;
    WorkLine() = LINE{};
    StoreWork();
    HideBars();
}

// The first click only sets the start point. Each later one erases the band and, unless a midpoint
// is still being worked out, commits the line and makes its end the start of the next, so lines
// chain until the command is cancelled or a typed value ends it.
void CFigureCommand::LineClick() {
    DPT b = ClickPoint(cursor_x_, cursor_y_);
    LINE& w = WorkLine();
    // Only a line that has a start offers a point to align with.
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
        EraseByBackground(w);
        // The band is off the screen now; the next move draws without
        // inverting it again.
        CZemInfo::f_dsp.repainted = 1;
        const DPT start = StartOf(w);
        DPT e = b;
        if (g_state.constraint == kAngleFixed) {
            // The constrained end is used by the ordinary click only; the two midpoint modes below
            // work from the clicked point itself.
            e = Foot(start, w.angle, b);
        } else if (g_state.constraint == kLengthFixed) {
            w.angle = std::atan2(b.y - start.y, b.x - start.x);
            e = Along(start, w.length, w.angle);
        }
        bool commit = true;
        if (g_state.sub_mode == kMidStartMode) {
            // The midpoint becomes the new start and nothing is committed: start (0, 0) and a
            // click at (10, 4) give a line that starts at (5, 2).
            const DPT mid{(b.x + w.x1) / 2, (b.y + w.y1) / 2};
            SetStart(&w, mid);
            SetEnd(&w, mid);
            CZemInfo::ms.pt[0] = mid;
            commit = false;
            g_state.sub_mode = kNoSubMode;
        } else if (g_state.sub_mode == kMidEndMode) {
            PTDT& first = CWorkList::data.ptdt[0];
            // The first click is parked in ptdt[0] and the second one commits. Clicks at (10, 0)
            // and (20, 8) put the end at (15, 4), while the start stays where it was.
            if (g_state.mid_step == 1) {
                first.x = b.x;
                first.y = b.y;
                commit = false;
                g_state.mid_step = 2;
            } else {
                SetEnd(&w, DPT{(b.x + first.x) / 2, (b.y + first.y) / 2});
                g_state.sub_mode = kNoSubMode;
            }
        } else {
            SetEnd(&w, e);
        }
        if (commit) {
            CommitWorkLine();
            // Has to be taken before the next statement moves the start onto the end, after which
            // the line has no direction.
            g_state.last_angle = std::atan2(w.y2 - w.y1, w.x2 - w.x1);
            SetStart(&w, EndOf(w));
            CZemInfo::ms.pt[0] = EndOf(w);
            g_state.step = 2;
        }
        StoreWork();
    }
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
        // A relative angle is counted from the previous line looking back, hence the added half
        // turn. After a line going up (pi/2), a typed pi/2 gives pi/2 + pi + pi/2 = 2 pi, a line
        // to the right.
        a1 = g_state.last_angle + kPi + a1;
    }
    g_state.last_angle = a1;
    const double group_angle = GroupAngle(CPenSpec::hfig.group);
    // The typed angle is turned into the group's own coordinates: 90 degrees in a group turned by
    // 30 becomes 60.
    a1 -= group_angle;
    a2 -= group_angle;
    (void)a2;  // the circle's second angle
    if (LineInProgress() && command == 108) {
        EraseByBackground(WorkLine());
        CZemInfo::f_dsp.repainted = 1;
    }
    // Release of the constraint. The circle's start and end angles go back to 0 as well, and the
    // result is 0 although the state has changed.
    if (kind == 16) {
        g_state.last_angle = 0;
        g_state.constraint = kFree;
        CWorkList::data.cirl[0].start = 0;
        CWorkList::data.cirl[0].end = 0;
        return 0;
    }
    // The length was typed earlier, so the angle completes the line and it is committed at once.
    // LengthHandler does the same when the values come in the other order.
    if (command == 108 && g_state.constraint == kLengthFixed) {
        LINE& w = WorkLine();
        w.angle = a1;
        SetEnd(&w, Along(StartOf(w), w.length, a1));
        EndChainWithCommit();
        return 1;
    }
    g_state.constraint = kAngleFixed;
    if (command == 108) WorkLine().angle = a1;
    return 1;
}

int CFigureCommand::LengthHandler() {
    const double value = PayloadValue(event_, 0);
    // Refuses zero and negative lengths, which give no direction to draw in.
    if (!(value > 0)) return 0;
    if (g_state.command != 108) return 1;
    LINE& w = WorkLine();
    // Without a fixed angle the length is only remembered; the band then turns about its start at
    // this length until a click or an angle decides.
    if (g_state.constraint != kAngleFixed) {
        w.length = value;
        StoreWork();
        g_state.constraint = kLengthFixed;
        return 1;
    }
    EraseByBackground(w);
    CZemInfo::f_dsp.repainted = 1;
    w.length = value;
    // The typed direction, turned round when the band shows the line
    // behind the start; a band drawn before the angle was typed, or none,
    // does not change it.
    if ((w.x2 - w.x1) * std::cos(w.angle) + (w.y2 - w.y1) * std::sin(w.angle) < 0) w.angle += kPi;
    // The band's old end is overwritten only now, since the test above needs it. With a typed
    // angle of 0, the start at (0, 0) and the band ending at (-4, 0), the product is -4, the angle
    // becomes pi and a length of 10 ends at (-10, 0).
    SetEnd(&w, Along(StartOf(w), value, w.angle));
    EndChainWithCommit();
    return 1;
}

// ---- The base-point offset ----

void CFigureCommand::EnterOffset(double distance) {
    g_state.offset = distance;
    // What has to come off depends on the mode: the preview when a new distance is typed during an
    // offset, the band when the offset starts from an ordinary line.
    if (!ScreenFresh()) {
        if (g_state.sub_mode == kOffsetMode) {
            XorOffsetPreview();
        } else if (LineInProgress() && g_state.sub_mode == kNoSubMode && g_state.command == 108) {
            XorWorkLine();
        }
    }
    // An offset counts as a figure in progress even before a first point, so moves are followed
    // and a cancel clears it.
    CZemInfo::ms.state = 1;
    g_state.sub_mode = kOffsetMode;
    CZemInfo::f_dsp.repainted = 1;
    const int16_t mode = CWorkList::data.mode;
    const uint32_t window = CWorkList::data.wnd;
    // The work line is lost here, so ApplyOffset and LeaveOffset rebuild it from the base point in
    // ms.pt[0].
    std::memset(&CWorkList::data, 0, sizeof CWorkList::data);
    CWorkList::data.mode = mode;
    CWorkList::data.wnd = window;
}

void CFigureCommand::OffsetMove(bool click) {
    if (!click && !ScreenFresh()) XorOffsetPreview();
    const int group = CPenSpec::hfig.group;
    const DPT base = CZemInfo::ms.pt[0];
    DPT b = click ? ClickPoint(cursor_x_, cursor_y_) : ToBase(cursor_x_, cursor_y_, group);
    Align(&b, base, group);
    // The cursor gives the direction and the offset gives the distance: base (0, 0), offset 10 and
    // a point at (3, 4) lead to (6, 8). A point exactly on the base gives angle 0.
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

void CFigureCommand::ApplyOffset(const DPT& target) {
    // Before ms.pt[0] moves, because the preview's ray starts there.
    if (!ScreenFresh()) XorOffsetPreview();
    CZemInfo::ms.pt[0] = target;
    if (g_state.command == 108) {
        LINE& w = WorkLine();
        SetStart(&w, target);
        SetEnd(&w, target);
        w.header = CPenSpec::hfig;
        const int32_t n = CSingleList::data.pos.count[kLineKind];
        LINE old{};
        // In a chain the last stored line ends at the old base point. Its end is moved to the
        // target so that the chain stays joined, with length and angle worked out again.
        if (g_state.step == 2 && n > 0 && CSingleList::GetLine(n - 1, &old) == 1) {
            CUndoStack undo;
            // The old form goes to the undo stack before RenewLine replaces it, and the new form
            // follows.
            undo.RecordLine(2, &old);
            EraseByBackground(old);
            LINE renewed = old;
            SetEnd(&renewed, target);
            renewed.length = std::hypot(renewed.x2 - renewed.x1, renewed.y2 - renewed.y1);
            renewed.angle = std::atan2(renewed.y2 - renewed.y1, renewed.x2 - renewed.x1);
            CSingleList::RenewLine(n - 1, &renewed);
            undo.AddLine(1, &renewed);
            CZemInfo zem;
            LINE shown = renewed;
            zem.BasToDspLine(&renewed, &shown);
            DrawCommitted(shown);
            CDisplayList::GetDataFromList();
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
    if (!ScreenFresh()) XorOffsetPreview();
    const DPT base = CZemInfo::ms.pt[0];
    if (g_state.command == 108) {
        // The offset is dropped and the line starts again from the unchanged base point, with both
        // ends on it until the next move.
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

namespace {

// Appends one record at the end of a kind of a paged store: the cursors
// set for the append position, the record saved, the count grown and the
// page written. `save` and `eof` are the store's operations of the kind.
template <typename Cursors, typename R, typename Save, typename Eof>
bool AppendAtEnd(Cursors& cursors, int kind, int32_t capacity, bool page_first, R* record, Save save,
                 Eof eof) {
    // Also keeps the divisions below from dividing by zero.
    if (capacity <= 0) return false;
    const int32_t n = cursors.count[kind];
    const int32_t outer = n / capacity;
    // With n = 1234 and a capacity of 1000, outer is 1, inner is 234 / 100 = 2 and the place
    // within the page is 34.
    const int32_t inner = (n - outer * capacity) / kPageRecords;
    // The single-figure store names its outer cursor the window, the
    // display list its page.
    if (page_first) {
        cursors.page[kind] = static_cast<int16_t>(outer);
        cursors.window[kind] = static_cast<int16_t>(inner);
    } else {
        cursors.window[kind] = static_cast<int16_t>(outer);
        cursors.page[kind] = static_cast<int16_t>(inner);
    }
    // Holds the place within the page only while the record is saved; the full count replaces it
    // right after, and returns to n if the page cannot be written.
    cursors.count[kind] = n % kPageRecords;
    save(record);
    cursors.count[kind] = n + 1;
    if (eof() == 0) {
        cursors.count[kind] = n;
        return false;
    }
    return true;
}

}  // namespace

// Takes a line in window coordinates, fills in its length, angle and new id, and returns that id,
// or 0 if the line was not stored. The base form goes to the single-figure store and the undo
// stack, the window form to the display list.
int CFigureCommand::AddLineToDrawing(LINE* line) {
    if (line == nullptr) return 0;
    // Read first, because the caller's id is replaced further down.
    const int32_t undo_switch = line->header.id;
    line->length = std::hypot(line->x2 - line->x1, line->y2 - line->y1);
    line->angle = ScreenAngle(*line);
    CZemInfo zem;
    LINE stored = *line;
    zem.DspToBasLine(line, &stored);
    POS& single = CSingleList::data.pos;
    const int32_t n = single.count[kLineKind];
    stored.header.id = ReserveIds(static_cast<int32_t>(GetTickCount()) + n, 1);
    if (!AppendAtEnd(single, kLineKind, CSingleList::L_SMAX, false, &stored,
                     [this](LINE* r) { return CSingleList::SaveLine(1, r); }, [this] { return CSingleList::EofLine(); })) {
        // Leaves before the display list, the undo stack and the caller's id are touched, so none
        // of them refers to a line that was not stored.
        return 0;
    }
    line->header.id = stored.header.id;
    AppendAtEnd(CDisplayList::data, kLineKind, CDisplayList::L_DMAX, true, line,
                [this](LINE* r) { return CDisplayList::SaveLine(1, r); }, [this] { return CDisplayList::EofLine(); });
    CUndoStack undo;
    if (undo_switch != 0) {
        undo.AddLine(1, &stored);
    } else {
        undo.RecordLine(1, &stored);
    }
    return stored.header.id;
}

// Follows the same path as AddLineToDrawing, with the id again serving as undo switch on entry and
// as new id on return.
int CFigureCommand::AddCircleToDrawing(CIRL* circle) {
    if (circle == nullptr) return 0;
    const int32_t undo_switch = circle->header.id;
    CZemInfo zem;
    CIRL stored = *circle;
    zem.DspToBasCircle(circle, &stored);
    POS& single = CSingleList::data.pos;
    const int32_t n = single.count[kCircleKind];
    stored.header.id = ReserveIds(static_cast<int32_t>(GetTickCount()) + n, 1);
    if (!AppendAtEnd(single, kCircleKind, CSingleList::C_SMAX, false, &stored,
                     [this](CIRL* r) { return CSingleList::SaveCircle(1, r); },
                     [this] { return CSingleList::EofCircle(); })) {
        return 0;
    }
    circle->header.id = stored.header.id;
    AppendAtEnd(CDisplayList::data, kCircleKind, CDisplayList::C_DMAX, true, circle,
                [this](CIRL* r) { return CDisplayList::SaveCircle(1, r); },
                [this] { return CDisplayList::EofCircle(); });
    CUndoStack undo;
    if (undo_switch != 0) {
        undo.AddCircle(1, &stored);
    } else {
        undo.RecordCircle(1, &stored);
    }
    return stored.header.id;
}
