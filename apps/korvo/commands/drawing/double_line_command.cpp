#include "drawing/double_line_command.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

using korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;
// Five degrees either side of the axes, where the horizontal/vertical mode
// straightens a segment; the bands include their limits.
constexpr double kAlignBand = 0.08726646259971667;
constexpr double kAngleLineLength = 100;  // the typed angle's construction line
constexpr double kGuideMarkSize = 5;
constexpr int kLineKind = 1;  // kind index of lines in the buffer's counts
constexpr int kBlockLines = 2 * CDoubleLineCommand::kMaxSegments;

enum SubMode { kNoSubMode = 0, kOffsetMode = 957, kMidStartMode = 958, kMidEndMode = 959 };
enum Constraint { kFree = 0, kBothTyped = 2, kLengthTyped = 3, kAngleTyped = 6 };

// What the module remembers from one event to the next (one set per process).
// The centre line holds S (start) and E (the current end); its length and
// angle fields the typed length L and angle A.
struct DoubleLineState {
    int step = CDoubleLineCommand::kStepParameters;
    int sub_mode = kNoSubMode;
    int constraint = kFree;
    int last_code = 0;
    double width = 0;
    double offset = 0;
    double previous = 0;  // direction of the last placed segment; 0 none
    LINE centre{};
    LINE saved[2] = {};  // the last placed pair before a later corner join
};
DoubleLineState g_state;

DoubleLineHooks g_hooks;
CFeedback g_shown;
// The base-point offset's guide in the set.
constexpr int kGuide = 1;

void ShowDialog() {
    if (g_hooks.show_dialog) g_hooks.show_dialog();
}
int HideTheDialog() { return g_hooks.hide_dialog ? g_hooks.hide_dialog() : 0; }
void SetupBar(int id) {
    if (g_hooks.setup_bar) g_hooks.setup_bar(id);
}
void ShowBar(int show) {
    if (g_hooks.show_bar) g_hooks.show_bar(show);
}
bool Aligning() { return g_hooks.align ? g_hooks.align() : true; }

bool PointTaken() { return CZemInfo::ms.state == 1; }

int Count() { return CWorkList::data.pos.count[kLineKind]; }
void SetCount(int n) { CWorkList::data.pos.count[kLineKind] = n; }
bool Full() { return Count() >= kBlockLines; }
// First record of the rubber band: the last placed pair, else the candidate.
int BandFirst() { return Count() >= 2 ? Count() - 2 : 0; }
// Last record of the rubber band; with the block full there is no candidate.
int BandLast() { return Full() ? BandFirst() - 1 : Count() + 1; }

DPT S() { return StartOf(g_state.centre); }
DPT Midpoint(const DPT& a, const DPT& b) { return DPT{(a.x + b.x) / 2, (a.y + b.y) / 2}; }
double Direction(const DPT& from, const DPT& to) { return std::atan2(to.y - from.y, to.x - from.x); }

// The horizontal/vertical mode: P straightened against S when the direction
// `alpha` lies within five degrees of an axis.
void Straighten(double alpha, const DPT& s, DPT* p) {
    if (std::fabs(alpha) <= kAlignBand || std::fabs(alpha) >= kPi - kAlignBand) p->y = s.y;
    if (std::fabs(alpha - kHalfPi) <= kAlignBand || std::fabs(alpha + kHalfPi) <= kAlignBand) p->x = s.x;
}

// The corner of two consecutive lines: the crossing of the carrying lines,
// or the point where an end of one lies on the other. Parallel lines (a
// segment straight back along the previous one) keep their square ends.
void Join(LINE* previous, LINE* next) {
    if (previous->x1 == previous->x2 && previous->y1 == previous->y2) return;
    if (next->x1 == next->x2 && next->y1 == next->y2) return;
    DPT out[4];
    const double none = std::numeric_limits<double>::quiet_NaN();
    out[0] = DPT{none, none};
    const int n = PtCrsLineLine(previous, next, out);
    if (n <= 0 && !(std::isfinite(out[0].x) && std::isfinite(out[0].y))) return;
    SetEnd(previous, out[0]);
    SetStart(next, out[0]);
}

void ZeroBufferPages() {
    CWorkList::data.pos = POS{};
    std::memset(CWorkList::data.ptdt, 0, sizeof CWorkList::data.ptdt);
    std::memset(CWorkList::data.line, 0, sizeof CWorkList::data.line);
    std::memset(CWorkList::data.cirl, 0, sizeof CWorkList::data.cirl);
    std::memset(CWorkList::data.daen, 0, sizeof CWorkList::data.daen);
    std::memset(CWorkList::data.word, 0, sizeof CWorkList::data.word);
}

void DrawLine(CDraw& draw, const LINE& base, int how) {
    CZemInfo zem;
    LINE shown = base;
    zem.BasToDspLine(&base, &shown);
    shown = InColourFor(shown, how);
    draw.Line(&shown);
}

}  // namespace


DoubleLineHooks& DoubleLineDialogs() { return g_hooks; }
void ResetDoubleLineDialogs() { g_hooks = DoubleLineHooks{}; }

int CDoubleLineCommand::Step() { return g_state.step; }
int CDoubleLineCommand::SubMode() { return g_state.sub_mode; }
int CDoubleLineCommand::Constraint() { return g_state.constraint; }
CFeedback& CDoubleLineCommand::Feedback() { return g_shown; }
double CDoubleLineCommand::Width() { return g_state.width; }
DPT CDoubleLineCommand::StartPoint() { return S(); }

// ---- Points ----

DPT CDoubleLineCommand::RawPoint() const { return ToBase(cursor_x_, cursor_y_, CPenSpec::hfig.group); }

DPT CDoubleLineCommand::SnappedPoint() { return ClickPoint(*this, cursor_x_, cursor_y_); }

// The end point for the cursor point c under the typed constraint.
DPT CDoubleLineCommand::Constrained(const DPT& c) const {
    const DPT s = S();
    if (g_state.constraint == kAngleTyped) {
        LINE construction{};
        SetStart(&construction, s);
        SetEnd(&construction, Along(s, kAngleLineLength, g_state.centre.angle - GroupAngle(g_state.centre.header.group)));
        LINE perpendicular{};
        GetVerticalLine(&c, &construction, &perpendicular);
        return EndOf(perpendicular);
    }
    if (g_state.constraint == kLengthTyped) return Along(s, g_state.centre.length, Direction(s, c));
    return c;
}

// ---- Drawing ----

void CDoubleLineCommand::StoreLines() {
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SaveLine();
}

void CDoubleLineCommand::DrawLines(int first, int last, int how) {
    if (first > last) return;
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    for (int i = first; i <= last && i < kWorkPageRecords; ++i) DrawLine(draw, CWorkList::data.line[i], how);
}

// Takes the rubber band off the screen when it is there.
void CDoubleLineCommand::EraseBand() {
    const bool shown = !ScreenFresh() && PointTaken() && g_state.sub_mode != kOffsetMode;
    g_shown.TakeOff(CFeedback::kBand);
    if (shown) CZemInfo::f_dsp.repainted = 1;
}

// The base-point offset's guide: a mark at the target and a line to it
// from S.
void CDoubleLineCommand::ShowGuide() {
    CZemInfo zem;
    const int group = CPenSpec::hfig.group;
    PTDT target = CWorkList::data.ptdt[0];
    target.header.group = static_cast<int16_t>(group);
    PTDT mark = target;
    zem.BasToDspPoint(&target, &mark);
    mark.size = kGuideMarkSize;
    LINE ray{};
    ray.header.group = static_cast<int16_t>(group);
    ray.header.line_kind = 1;
    SetStart(&ray, ToWindow(S(), group));
    SetEnd(&ray, DPT{mark.x, mark.y});
    g_shown.Figure(
        [mark, ray](CDraw& draw) {
            draw.Point(&mark);
            draw.Line(&ray);
        },
        nullptr, CFeedback::kBand, kGuide);
}

void CDoubleLineCommand::EraseGuide() {
    const bool shown = !ScreenFresh();
    g_shown.TakeFigureOff(kGuide);
    if (shown) CZemInfo::f_dsp.repainted = 1;
}

// ---- Segments ----

// The pair of segment S->E at records `at` (left of the direction of
// travel) and `at` + 1 (right), each a copy of the centre line.
void CDoubleLineCommand::BuildPair(const DPT& s, const DPT& e, int at) {
    const double theta = Direction(s, e);
    const DPT n{std::cos(theta + kHalfPi), std::sin(theta + kHalfPi)};
    const double h = g_state.width / 2;
    LINE left = g_state.centre;
    LINE right = g_state.centre;
    SetStart(&left, DPT{s.x + h * n.x, s.y + h * n.y});
    SetEnd(&left, DPT{e.x + h * n.x, e.y + h * n.y});
    SetStart(&right, DPT{s.x - h * n.x, s.y - h * n.y});
    SetEnd(&right, DPT{e.x - h * n.x, e.y - h * n.y});
    CWorkList::data.line[at] = left;
    CWorkList::data.line[at + 1] = right;
}

// The last placed pair, as it was built, mitred to the pair behind it.
void CDoubleLineCommand::JoinCorners() {
    const int count = Count();
    if (count < 2) return;
    LINE* lines = CWorkList::data.line;
    lines[count - 2] = g_state.saved[0];
    lines[count - 1] = g_state.saved[1];
    Join(&lines[count - 2], &lines[count]);
    Join(&lines[count - 1], &lines[count + 1]);
}

// Places the segment S->end: the pair joins the previous one, is drawn in
// its colour and becomes the saved pair; S moves to the end. False when
// nothing was placed: the block is full (with a beep) or the segment has
// no length, hence no direction.
bool CDoubleLineCommand::PlaceSegment(const DPT& end) {
    if (Full()) {
        RefuseBeep();
        return false;
    }
    const DPT s = S();
    if (end.x == s.x && end.y == s.y) return false;
    EraseBand();
    const int count = Count();
    const int first = BandFirst();
    BuildPair(s, end, count);
    JoinCorners();
    for (int i = first; i <= count + 1; ++i) CWorkList::data.line[i].header = CPenSpec::hfig;
    g_state.saved[0] = CWorkList::data.line[count];
    g_state.saved[1] = CWorkList::data.line[count + 1];
    SetCount(count + 2);
    StoreLines();
    DrawLines(first, count + 1, kCommitted);
    // The last pair's end moved to its join with the new one. Painting the
    // pair as it was in the background's colour would cut the figures it
    // crosses: the window is painted afresh instead, the pairs drawn again
    // by this module's redraw.
    if (count >= 2) InvalidateRect(DrawingWindow(), nullptr, TRUE);
    g_state.previous = Direction(s, end);
    g_state.constraint = kFree;
    SetStart(&g_state.centre, end);
    SetEnd(&g_state.centre, end);
    CZemInfo::f_dsp.repainted = 1;
    return true;
}

void CDoubleLineCommand::RubberBand() {
    if (!PointTaken()) return;
    EraseBand();
    const DPT s = S();
    DPT c = RawPoint();
    if (Aligning()) Straighten(Direction(s, c), s, &c);
    const DPT e = Constrained(c);
    SetEnd(&g_state.centre, e);
    if (!Full()) {
        BuildPair(s, e, Count());
        JoinCorners();
    }
    StoreLines();
    std::vector<LINE> band;
    CZemInfo zem;
    for (int i = BandFirst(); i <= BandLast() && i < kWorkPageRecords; ++i) {
        const LINE& base = CWorkList::data.line[i];
        LINE shown = base;
        zem.BasToDspLine(&base, &shown);
        band.push_back(InColourFor(shown, kInvert));
    }
    g_shown.Lines(band.data(), static_cast<int>(band.size()));
    // The screen holds the move's drawing, a band or not.
    CZemInfo::f_dsp.repainted = 0;
}

void CDoubleLineCommand::StartPointClick() {
    EraseBand();
    g_state.constraint = kFree;
    g_state.step = kStepNext;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    ZeroBufferPages();
    g_state.previous = 0;
    const DPT p = SnappedPoint();
    SetStart(&g_state.centre, p);
    SetEnd(&g_state.centre, p);
    g_state.centre.header = H_FIG{};
    g_state.centre.header.group = CPenSpec::hfig.group;
    for (int i = 0; i < 4; ++i) CWorkList::data.line[i].header = CPenSpec::hfig;
    ShowBar(1);
}

void CDoubleLineCommand::PointClick() {
    const DPT p = SnappedPoint();
    switch (g_state.sub_mode) {
        case kMidStartMode: {
            EraseBand();
            const DPT m = Midpoint(S(), p);
            SetStart(&g_state.centre, m);
            SetEnd(&g_state.centre, m);
            g_state.sub_mode = kNoSubMode;
            CZemInfo::f_dsp.repainted = 1;
            return;
        }
        case kMidEndMode:
            if (g_state.step == kStepNext) {
                CWorkList::data.ptdt[0].x = p.x;
                CWorkList::data.ptdt[0].y = p.y;
                g_state.step = kStepPairSecond;
                return;
            }
            g_state.sub_mode = kNoSubMode;
            PlaceSegment(Constrained(Midpoint(p, DPT{CWorkList::data.ptdt[0].x, CWorkList::data.ptdt[0].y})));
            g_state.step = kStepNext;
            return;
        default: {
            // Straightened by the band's direction; a click that no move
            // went before has no band, and goes by its own direction.
            DPT q = p;
            const DPT band_end = EndOf(g_state.centre);
            const bool banded = band_end.x != S().x || band_end.y != S().y;
            if (Aligning()) Straighten(Direction(S(), banded ? band_end : p), S(), &q);
            if (PlaceSegment(Constrained(q))) ShowBar(1);
            return;
        }
    }
}

// The base-point offset: the guide follows the cursor's direction; a click
// moves S by the offset distance that way.
void CDoubleLineCommand::OffsetMove(bool click) {
    EraseGuide();
    const DPT s = S();
    DPT c = click ? SnappedPoint() : RawPoint();
    double alpha = Direction(s, c);
    if (Aligning()) {
        Straighten(alpha, s, &c);
        alpha = Direction(s, c);
    }
    const DPT o = Along(s, g_state.offset, alpha);
    if (click) {
        SetStart(&g_state.centre, o);
        SetEnd(&g_state.centre, o);
        g_state.sub_mode = kNoSubMode;
        CZemInfo::f_dsp.repainted = 1;
        ShowBar(1);
        return;
    }
    CWorkList::data.ptdt[0] = PTDT{};
    CWorkList::data.ptdt[0].header.line_kind = 2;
    CWorkList::data.ptdt[0].x = o.x;
    CWorkList::data.ptdt[0].y = o.y;
    ShowGuide();
    CZemInfo::f_dsp.repainted = 0;
}

void CDoubleLineCommand::Finish() {
    RemoveNavigationSigns();
    const int count = Count();
    if (count >= 2) {
        EraseBand();
        // The last pair ends square at the last point, dropping its join
        // towards the abandoned candidate.
        LINE* lines = CWorkList::data.line;
        SetEnd(&lines[count - 2], EndOf(g_state.saved[0]));
        SetEnd(&lines[count - 1], EndOf(g_state.saved[1]));
        // Committed lines carry their own length and direction.
        for (int i = 0; i < count; ++i) {
            lines[i].length = std::hypot(lines[i].x2 - lines[i].x1, lines[i].y2 - lines[i].y1);
            lines[i].angle = std::atan2(lines[i].y2 - lines[i].y1, lines[i].x2 - lines[i].x1);
        }
        StoreLines();
        DrawLines(count - 2, count - 1, kCommitted);
        Copy1blkTo2blk();
        if (SaveDataToList() != 0) {
            CUndoStep step;
            step.AddBlock(CUndoStep::kMakes, 2);
            step.Commit();
        }
        ZeroBufferPages();
    }
    Reset();
    g_state.step = g_state.width == 0 ? 1 : 2;
}

// The typed length and angle; both known place the segment at once.
int CDoubleLineCommand::Constraints() {
    const double value = PayloadValue(event_);
    switch (event_.code) {
        case kWidth:
        case kWidthOk:
            g_state.constraint = kFree;
            g_state.step = kStepStart;
            g_state.width = value;
            return 1;
        case kAngle: {
            double a = value;
            if (CZemInfo::b_mode.poly_angle_relative == 1 && g_state.previous != 0) a = g_state.previous + kPi + a;
            g_state.centre.angle = a;
            g_state.previous = a;
            if (g_state.constraint == kLengthTyped) {
                g_state.constraint = kBothTyped;
                SetEnd(&g_state.centre, Along(S(), g_state.centre.length, a - GroupAngle(g_state.centre.header.group)));
            } else {
                g_state.constraint = kAngleTyped;
            }
            break;
        }
        case kLength:
            g_state.centre.length = value;
            if (g_state.constraint == kAngleTyped) {
                g_state.constraint = kBothTyped;
                g_state.centre.angle = Direction(S(), EndOf(g_state.centre));
                SetEnd(&g_state.centre, Along(S(), value, g_state.centre.angle));
            } else {
                g_state.constraint = kLengthTyped;
            }
            break;
        case kRelease:
            g_state.constraint = kFree;
            g_state.previous = 0;
            break;
        default: return 0;
    }
    if (g_state.constraint == kBothTyped) {
        // Placed as computed: no straightening, no further constraint.
        g_state.constraint = kFree;
        if (PointTaken() && g_state.step >= kStepNext) {
            const double a = g_state.centre.angle;
            if (PlaceSegment(EndOf(g_state.centre))) g_state.previous = a;
        }
    }
    return 1;
}

void CDoubleLineCommand::Reset() {
    CNavigate::UnPrtSign(POINT{CDisplayList::sgn_navi.sign_a, CDisplayList::sgn_navi.sign_b});
    RemoveNavigationSigns();
    CDisplayList::sgn_navi = SGN_NAVI{};
    if (g_state.sub_mode == kOffsetMode) {
        EraseGuide();
    } else {
        EraseBand();
    }
    HideTheDialog();
    ShowBar(0);
    // Placed segments that were not committed leave the screen by a paint
    // afresh, which gives back what they cross.
    if (Count() >= 2) InvalidateRect(DrawingWindow(), nullptr, TRUE);
    g_state.step = kStepParameters;
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    g_state.constraint = kFree;
    g_state.sub_mode = kNoSubMode;
    g_state.centre = LINE{};
    CWorkList::ClearBuffer();
}

// ---- The contract ----

int CDoubleLineCommand::Start(int id) {
    if (id != kCommand) return 0;
    CWorkList::ClearBuffer();
    CZemInfo::ms.state = 0;
    CZemInfo::f_dsp.repainted = 1;
    g_state.step = kStepParameters;
    g_state.constraint = kFree;
    g_state.sub_mode = kNoSubMode;
    g_state.centre = LINE{};
    g_state.previous = 0;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    SetupBar(id);
    ShowDialog();
    return 1;
}

int CDoubleLineCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            if (g_state.sub_mode == kOffsetMode) {
                OffsetMove(false);
            } else {
                RubberBand();
            }
            NavigationStep(x, y);
            return 1;
        case WM_LBUTTONDOWN:
            RemoveNavigationSigns();
            if (g_state.sub_mode == kOffsetMode) {
                OffsetMove(true);
                return 1;
            }
            switch (g_state.step) {
                case kStepParameters: ShowDialog(); return 1;
                case kStepStart: StartPointClick(); return 1;
                case kStepNext:
                case kStepPairSecond: PointClick(); return 1;
                default: return 0;
            }
        case WM_RBUTTONDOWN: Finish(); return 1;
        default: return 0;
    }
}

int CDoubleLineCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    event_ = *record;
    g_state.last_code = event_.code;
    const double value = PayloadValue(event_);
    switch (event_.code) {
        case kRelease:
        case kWidth:
        case kWidthOk:
        case kAngle:
        case kLength:
            // A value that is not a finite number would reach the drawing,
            // and a width of no size would make two lines one.
            if (event_.code != kRelease && !std::isfinite(value)) return 0;
            if ((event_.code == kWidth || event_.code == kWidthOk) && !(value > 0)) return 0;
            RemoveNavigationSigns();
            if (g_state.sub_mode != kOffsetMode) return Constraints();
            if (event_.code == kAngle || event_.code == kRelease) {
                EraseGuide();
                if (event_.code == kAngle) {
                    const DPT o = Along(S(), g_state.offset, value);
                    SetStart(&g_state.centre, o);
                    SetEnd(&g_state.centre, o);
                }
                g_state.sub_mode = kNoSubMode;
                CZemInfo::f_dsp.repainted = 1;
            }
            return 1;
        case kEscape: return Release();
        case kOffset:
            if (!std::isfinite(value)) return 0;
            RemoveNavigationSigns();
            g_state.offset = value;
            if (g_state.sub_mode == kOffsetMode) {
                EraseGuide();
            } else {
                EraseBand();
            }
            CZemInfo::ms.state = 1;
            g_state.sub_mode = kOffsetMode;
            CZemInfo::f_dsp.repainted = 1;
            CWorkList::data.ptdt[0] = PTDT{};
            return 1;
        case kMidStart:
        case kMidEnd:
            g_state.sub_mode = Count() > 0 ? kMidEndMode : event_.code;
            return 1;
        default: return 0;
    }
}

int CDoubleLineCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 0;
    // The repaint wiped the guide's signs: the next move draws them anew
    // rather than inverting the old ones back on.
    CNavigate::buf_navi = MSG_NAVI{};
    CDraw draw(dc);
    // The last pair as it was placed: its join towards the rubber band's
    // candidate is not part of the drawing yet.
    const int count = Count() < kBlockLines ? Count() : kBlockLines;
    for (int i = 0; i < count - 2; ++i) DrawLine(draw, CWorkList::data.line[i], kCommitted);
    if (count >= 2) {
        DrawLine(draw, g_state.saved[0], kCommitted);
        DrawLine(draw, g_state.saved[1], kCommitted);
    }
    return 1;
}

int CDoubleLineCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const char* guide = "";
    if (g_state.sub_mode == kOffsetMode) {
        guide = "基点のオフセット移動: マウスカーソルの移動で方向を決め、左クリックで決定して下さい。";
    } else if (g_state.sub_mode == kMidStartMode) {
        guide = "左クリックで２点目を指定して下さい。";
    } else if (g_state.sub_mode == kMidEndMode && g_state.step == kStepNext) {
        guide = "左クリックで１点目を指定して下さい。";
    } else if (g_state.sub_mode == kMidEndMode && g_state.step == kStepPairSecond) {
        guide = "左クリックで２点目を指定して下さい。";
    } else if (g_state.step == kStepParameters) {
        guide = "パラメータを入力し、「決定」ボタンを押してください。";
    } else if (g_state.step == kStepStart) {
        guide = "始点を指定してください。";
    } else {
        guide = "終点を指定してください。";
    }
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

int CDoubleLineCommand::Release() {
    Cancel();
    EndCommand(true);
    return 1;
}

int CDoubleLineCommand::Cancel() {
    Reset();
    return 1;
}

int CDoubleLineCommand::HideDialog() {
    HideTheDialog();
    ShowBar(0);
    return 1;
}
