// The batch trims against a base line, circle or ellipse (423-428).
#include "delete/batch_trim_command.h"

#include <cmath>
#include <cstring>
#include <unordered_set>

#include "delete/line_pieces.h"
#include "draw/draw.h"
#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "navigate/navigate.h"
#include "platform/wnd.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/guide_message.h"
#include "shared/selection_window.h"
#include "shared/window_band.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;
using namespace line_pieces;

namespace {

// Index of the line entry in CWorkList::data.pos.count. TrimReplacing zeroes the counts at the
// other indices, so that the removal takes lines alone.
constexpr int kLineKind = 1;

enum BaseKind { kLines, kCircle, kEllipse };

// One state serves the whole file. Start, Reset and Release replace it with a fresh value instead
// of clearing fields one by one, so a field added here needs a default that means "nothing picked
// yet".
struct TrimState {
    int step = CBatchTrimCommand::kStepBase;
    int command = 0;
    // The hover candidate and the picked base figures, base coordinates.
    bool hovered = false;
    // Of the three hover figures just the one matching BaseKindOf(command) is in use, and it holds
    // a figure worth drawing only while hovered is true.
    LINE hover_line{};
    CIRL hover_circle{};
    DAEN hover_ellipse{};
    int base_count = 0;
    // Command 426 fills both entries; 423 uses the first. base_count is the next free index as
    // well as the number picked.
    LINE base_lines[2] = {};
    CIRL base_circle{};
    DAEN base_ellipse{};
};
TrimState g_state;

BaseKind BaseKindOf(int command) {
    switch (command) {
        case CBatchTrimCommand::kOutsideCircle:
        case CBatchTrimCommand::kInsideCircle: return kCircle;
        case CBatchTrimCommand::kOutsideEllipse:
        case CBatchTrimCommand::kInsideEllipse: return kEllipse;
        default: return kLines;
    }
}
// With 2 wanted, PickBase stays at kStepBase after the first line and waits for another click.
int BasesWanted(int command) { return command == CBatchTrimCommand::kInsideLines ? 2 : 1; }

double Distance(const DPT& a, const DPT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

DAEN EllipseToWindow(const DAEN& base) {
    // The result starts as a copy, so the header and whatever the conversion does not write keep
    // their values. EllipseToBase does the same the other way.
    DAEN shown = base;
    CZemInfo().BasToDspEllipse(&base, &shown);
    return shown;
}
DAEN EllipseToBase(const DAEN& shown) {
    DAEN base = shown;
    CZemInfo().DspToBasEllipse(&shown, &base);
    return base;
}

// The crossings of a line with a circle (arc) or an ellipse, at most two.
int Crossings(const LINE& line, const CIRL& c, DPT* out) {
    // The library call gets room for six points, although the callers use two at most. The zero
    // fill gives the unused entries of out a defined value.
    DPT p[6] = {};
    const int n = PtCrsLineCircle(&line, &c, p);
    out[0] = p[0];
    out[1] = p[1];
    return n;
}
int Crossings(const LINE& line, const DAEN& e, DPT* out) {
    DPT p[2] = {};
    const int n = PtCrsLineEllipse(&line, &e, p);
    out[0] = p[0];
    out[1] = p[1];
    return n;
}

// A line's crossings with a circle or ellipse: how many (at most two
// kept), the line's ends, and for one crossing which end is nearer the
// figure's centre (-1 the start, 1 the end, 0 neither).
struct CurveCut {
    int n = 0;
    DPT x[2] = {};
    DPT a{}, b{};
    int nearer = 0;
};

// Works for CIRL and DAEN alike: both carry their centre in x and y, and Crossings is overloaded
// on the type. With the centre at (0,0) and a line from (1,0) to (10,0), da is 1 and db is 10, so
// nearer is -1.
template <typename Base>
CurveCut CutAt(const LINE& line, const Base& base) {
    CurveCut c;
    c.n = Crossings(line, base, c.x);
    c.a = StartOf(line);
    c.b = EndOf(line);
    const DPT o{static_cast<double>(base.x), static_cast<double>(base.y)};
    const double da = Distance(c.a, o), db = Distance(c.b, o);
    c.nearer = da < db ? -1 : (db < da ? 1 : 0);
    return c;
}

// Gives the part within the figure as one piece, or an empty list for "leave the line alone". For
// a circle of radius 5 at the origin, (0,0)-(10,0) has one crossing and becomes (0,0)-(5,0), while
// (-10,0)-(10,0) has two and becomes (-5,0)-(5,0).
template <typename Base>
std::vector<LINE> KeepInside(const LINE& line, const Base& base) {
    std::vector<LINE> out;
    CurveCut c = CutAt(line, base);
    if (c.n < 1) return out;
    if (c.n == 1) {
        // The end farther from the centre moves onto the figure.
        if (c.nearer < 0) c.b = c.x[0];
        if (c.nearer > 0) c.a = c.x[0];
    } else {
        // The crossings come in no assumed order. The one closer to the start becomes the new
        // start, so the piece runs in the same direction as the line did.
        const double d1 = Distance(c.x[0], c.a), d2 = Distance(c.x[1], c.a);
        if (d1 < d2) c.a = c.x[0], c.b = c.x[1];
        if (d1 > d2) c.a = c.x[1], c.b = c.x[0];
    }
    // When neither end moved, the list stays empty, and TrimChanging then neither rewrites the
    // line nor records an undo entry for it.
    if (c.a.x == line.x1 && c.a.y == line.y1 && c.b.x == line.x2 && c.b.y == line.y2) return out;
    AddPiece(line, c.a, c.b, &out);
    return out;
}

// The counterpart of KeepInside, giving up to two pieces. With radius 5 at the origin,
// (0,0)-(10,0) leaves (5,0)-(10,0), and (-10,0)-(10,0) leaves (-10,0)-(-5,0) and (5,0)-(10,0).
template <typename Base>
std::vector<LINE> KeepOutside(const LINE& line, const Base& base) {
    std::vector<LINE> out;
    CurveCut c = CutAt(line, base);
    if (c.n < 1) return out;
    if (c.n == 1) {
        // The end nearer the centre moves onto the figure.
        if (c.nearer < 0) c.a = c.x[0];
        if (c.nearer > 0) c.b = c.x[0];
        AddPiece(line, c.a, c.b, &out);
        return out;
    }
    // Each end is paired with the crossing closer to it, so the stretch between the two crossings
    // is what drops out, in whichever order they were returned.
    const DPT near_a = Distance(c.a, c.x[0]) <= Distance(c.a, c.x[1]) ? c.x[0] : c.x[1];
    const DPT near_b = Distance(c.b, c.x[1]) <= Distance(c.b, c.x[0]) ? c.x[1] : c.x[0];
    AddPiece(line, c.a, near_a, &out);
    AddPiece(line, near_b, c.b, &out);
    return out;
}

// Paints on the given device context, as a repaint needs, or else on the drawing window's own,
// which lives until paint has returned.
void Draw(const std::function<void(CDraw&)>& paint, CDC* on = nullptr) {
    if (on != nullptr) {
        CDraw draw(on);
        paint(draw);
        return;
    }
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    paint(draw);
}

// Paints the line over in the background colour. The changes go to a window copy, so the record
// passed in keeps its own colour and line_kind for the undo step.
void Wipe(const LINE& base) {
    LINE shown = ToWindow(base);
    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
    shown.header.line_kind = 0;
    Draw([&](CDraw& d) { d.Line(&shown); });
}

void Show(const LINE& base) {
    const LINE shown = InCommittedColour(ToWindow(base));
    Draw([&](CDraw& d) { d.Line(&shown); });
}

}  // namespace

int CBatchTrimCommand::Step() { return g_state.step; }

// ---- Geometry ----

std::vector<LINE> CBatchTrimCommand::OutsideOfLine(const LINE& line, const LINE& base, double group_angle,
                                                   const DPT& c1, const DPT& c2) {
    std::vector<LINE> out;
    DPT x[4] = {};
    // Anything but a single crossing leaves the line as it is, so x[0] can be relied on from here
    // on.
    if (PtCrsLineLine(&line, &base, x) != 1) return out;
    const DPT origin{0, 0};
    auto in_range = [&](const DPT& p) {
        PTDT turned{};
        // The corners are given in the group's turned frame, so the end is rotated about the
        // origin by the group's angle before the rectangle test. The unrotated point would be
        // tested against the wrong rectangle in a turned group.
        const DPT t = PtRotate(group_angle, &origin, &p);
        turned.x = t.x;
        turned.y = t.y;
        return IsRectPoint(&c1, &c2, &turned) != 0;
    };
    const DPT a = StartOf(line), b = EndOf(line);
    const bool a_in = in_range(a), b_in = in_range(b);
    // Both ends in the range, or neither, gives no side to cut away.
    if (a_in == b_in) return out;
    // The end in the range is replaced by the crossing. For the line (0,0)-(10,0), a base line at
    // x = 4 and a range around (0,0), the result is (4,0)-(10,0).
    const DPT na = a_in ? x[0] : a;
    const DPT nb = b_in ? x[0] : b;
    // An end that already lies on the crossing gives the same line back, which counts as no
    // change.
    if (na.x == a.x && na.y == a.y && nb.x == b.x && nb.y == b.y) return out;
    AddPiece(line, na, nb, &out);
    return out;
}

std::vector<LINE> CBatchTrimCommand::InsideOf(const LINE& line, const CIRL& base) { return KeepInside(line, base); }
std::vector<LINE> CBatchTrimCommand::InsideOf(const LINE& line, const DAEN& base) { return KeepInside(line, base); }
std::vector<LINE> CBatchTrimCommand::OutsideOf(const LINE& line, const CIRL& base) { return KeepOutside(line, base); }
std::vector<LINE> CBatchTrimCommand::OutsideOf(const LINE& line, const DAEN& base) { return KeepOutside(line, base); }

std::vector<LINE> CBatchTrimCommand::BeyondLines(const LINE& line, const LINE& first, const LINE& second) {
    std::vector<LINE> out;
    DPT x1[4] = {}, x2[4] = {};
    if (PtCrsLineLine(&line, &first, x1) != 1 || PtCrsLineLine(&line, &second, x2) != 1) return out;
    const DPT a = StartOf(line), b = EndOf(line);
    // The nearer crossing is chosen for each end, so the order in which the base lines were picked
    // does not matter. Base lines at x = 3 and x = 7 cut (0,0)-(10,0) into (0,0)-(3,0) and
    // (7,0)-(10,0), whichever was picked first.
    const DPT near_a = Distance(a, x1[0]) <= Distance(a, x2[0]) ? x1[0] : x2[0];
    const DPT near_b = Distance(b, x2[0]) <= Distance(b, x1[0]) ? x2[0] : x1[0];
    AddPiece(line, a, near_a, &out);
    AddPiece(line, near_b, b, &out);
    return out;
}

// ---- The contract ----

int CBatchTrimCommand::Start(int id) {
    // The six ids are consecutive, which lets a range test stand for the list. Another id is
    // refused with 0 before any state is touched.
    if (id < kOutsideLine || id > kInsideEllipse) return 0;
    // Choosing the running command again keeps the base figure and the step.
    if (CWorkList::data.mode == id) return 1;
    ClearBuffer();
    CZemInfo::ms.state = 0;
    // The fresh state has command 0, so the id has to be stored after it. BaseKindOf, the guide
    // text and Trim all depend on it.
    g_state = TrimState{};
    g_state.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::f_dsp.repainted = 1;
    CNavigate::buf_navi = MSG_NAVI{};
    CDisplayList::sgn_navi = SGN_NAVI{};
    return 1;
}

int CBatchTrimCommand::OnMouse(int message, unsigned, int x, int y) {
    // The position is stored before anything else because the handlers below take no coordinates
    // and read these members.
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE:
            // A nonzero result means that a figure is marked or the range follows the cursor; the
            // message is then taken off. Otherwise the guide text is shown at the cursor.
            if (TrackMouse() != 0) {
                CNavigate::UnPrtMessage();
            } else if (CZemInfo::ms.state != 1) {
                GuideMessageAt(x, y);
            }
            return 1;
        case WM_LBUTTONDOWN: OnLeftButton(); return 1;
        case WM_RBUTTONDOWN:
            // One step back: the range being spanned, else the base figure.
            ForgetHover();
            if (CZemInfo::ms.state == 1) {
                // The base figure survives this step back, so the user can span another range at
                // once. A further right click reaches Reset, which drops both base lines of 426
                // together.
                EraseRange();
                g_state.step = kStepCorner1;
            } else {
                Reset();
            }
            return 1;
        default: return 0;
    }
}

int CBatchTrimCommand::GetGuide(char* text) {
    if (text == nullptr || g_state.command < kOutsideLine || g_state.command > kInsideEllipse) return 1;
    const char* guide = "範囲指定を行ってください。";
    if (g_state.step == kStepBase) {
        switch (BaseKindOf(g_state.command)) {
            case kCircle: guide = "基準円を指定してください。"; break;
            case kEllipse: guide = "基準楕円を指定してください。"; break;
            default: guide = "基準線分を指定してください。"; break;
        }
    } else if (g_state.command == kOutsideLine) {
        guide = "端点を範囲指定してください。";
    }
    // The caller's buffer must hold 200 bytes. strncpy writes no terminator when the text fills
    // the count, hence the explicit one at the last place.
    std::strncpy(text, guide, 199);
    text[199] = '\0';
    return 1;
}

int CBatchTrimCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 1;
    if (g_state.step >= kStepCorner1) ShowBase(1, dc);
    return 1;
}

// Another command starts (or the user resets): nothing of this command
// stays on the screen.
int CBatchTrimCommand::Cancel() {
    // Reset comes last: the hover mark is erased from g_state, which Reset replaces.
    ForgetHover();
    EraseRange();
    Reset();
    return 1;
}

int CBatchTrimCommand::Release() {
    // Cancel needs the command still in g_state to know which kind of figure to take off the
    // screen. The state is cleared completely only afterwards.
    Cancel();
    CZemInfo::ms = MS_LST{};
    g_state = TrimState{};
    EndCommand(false);
    return 1;
}

// ---- Steps ----

void CBatchTrimCommand::ShowBase(int mode, CDC* dc) {
    const int picked = g_state.base_count;
    Draw(
        [&](CDraw& d) {
            switch (BaseKindOf(g_state.command)) {
                case kCircle: {
                    const CIRL shown = ToWindow(g_state.base_circle);
                    if (picked > 0) d.SelectedCircle(mode, &shown);
                    break;
                }
                case kEllipse: {
                    const DAEN shown = EllipseToWindow(g_state.base_ellipse);
                    if (picked > 0) d.SelectedEllipse(mode, &shown);
                    break;
                }
                default:
                    for (int k = 0; k < picked; ++k) {
                        const LINE shown = ToWindow(g_state.base_lines[k]);
                        d.SelectedLine(mode, &shown);
                    }
                    break;
            }
        },
        dc);
}

void CBatchTrimCommand::ForgetHover() {
    if (!g_state.hovered) return;
    // Cleared before the drawing, so a second call does nothing. The hover figure itself stays
    // readable for the erasing below.
    g_state.hovered = false;
    Draw([&](CDraw& d) {
        switch (BaseKindOf(g_state.command)) {
            case kCircle: {
                const CIRL shown = ToWindow(g_state.hover_circle);
                d.MarkCircle(2, &shown);
                break;
            }
            case kEllipse: {
                const DAEN shown = EllipseToWindow(g_state.hover_ellipse);
                d.MarkEllipse(2, &shown);
                break;
            }
            default: {
                const LINE shown = ToWindow(g_state.hover_line);
                d.MarkLine(2, &shown);
                break;
            }
        }
    });
    // A base line under the mark is shown selected again.
    if (g_state.base_count > 0) ShowBase(1);
}

void CBatchTrimCommand::EraseRange() {
    if (CZemInfo::ms.state == 1) window_band::TakeOff();
    CZemInfo::ms = MS_LST{};
    CZemInfo::f_dsp.repainted = 1;
}

void CBatchTrimCommand::Reset() {
    // Has to run before the state is replaced, since it draws from base_count and the base
    // figures.
    if (g_state.base_count > 0) ShowBase(2);
    const int command = g_state.command;
    g_state = TrimState{};
    // The command outlives the reset, so after a trim or a step back the user can pick a new base
    // figure without starting it again.
    g_state.command = command;
    CZemInfo::ms.state = 0;
    ClearBuffer();
}

// Returns 1 when something on the screen follows the cursor, 0 when not. Between the base pick and
// the first corner there is nothing to follow.
int CBatchTrimCommand::TrackMouse() {
    if (CZemInfo::ms.state == 1) {
        window_band::Follow(POINT{cursor_x_, cursor_y_});
        return 1;
    }
    if (g_state.step != kStepBase) return 0;
    return Hover();
}

// The figure a click would pick is marked under the cursor.
int CBatchTrimCommand::Hover() {
    // The old mark goes first: the hover figure is overwritten below, and its mark could not be
    // erased from the new one. It also leaves hovered false for the early returns.
    ForgetHover();
    const POINT at{cursor_x_, cursor_y_};
    switch (BaseKindOf(g_state.command)) {
        case kCircle: {
            CIRL shown{};
            if (GetNearCircle(at, &shown) != 1) return 0;
            // The search gives window coordinates, which suit the drawing. What is stored is in
            // base coordinates, so ForgetHover converts it back.
            g_state.hover_circle = ToBase(shown);
            Draw([&](CDraw& d) { d.MarkCircle(1, &shown); });
            break;
        }
        case kEllipse: {
            DAEN shown{};
            if (GetNearEllipse(at, &shown) != 1) return 0;
            g_state.hover_ellipse = EllipseToBase(shown);
            Draw([&](CDraw& d) { d.MarkEllipse(1, &shown); });
            break;
        }
        default: {
            LINE shown{};
            if (GetNearLine(at, &shown) != 1) return 0;
            // A picked base line is not offered again.
            if (g_state.base_count > 0 && shown.header.id == g_state.base_lines[0].header.id) return 0;
            g_state.hover_line = ToBase(shown);
            Draw([&](CDraw& d) { d.MarkLine(1, &shown); });
            break;
        }
    }
    // Set once a figure has been both stored and marked, which is what ForgetHover relies on.
    g_state.hovered = true;
    return 1;
}

void CBatchTrimCommand::OnLeftButton() {
    switch (g_state.step) {
        case kStepBase: PickBase(); return;
        case kStepCorner1:
            g_state.step = kStepCorner2;
            selection_window::Anchor(cursor_x_, cursor_y_);
            return;
        default:
            // No range is being spanned although the second corner is awaited: this click goes
            // into returning to the first corner, and nothing is trimmed.
            if (CZemInfo::ms.state != 1) {
                g_state.step = kStepCorner1;
                return;
            }
            // The range ends where the user clicked.
            window_band::TakeOff();
            CZemInfo::f_dsp.repainted = 1;
            // The click itself sets the second corner, whatever the last mouse move left there.
            CZemInfo::ms.pt[1] = DPT{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
            // Trim must precede both calls below: EraseRange overwrites the CZemInfo::ms it takes
            // the corners from, and Reset drops the base figures it cuts against.
            Trim();
            EraseRange();
            Reset();
            return;
    }
}

// Searches again at the click instead of using the hover figure, so a click with no mouse move
// before it works too. When nothing is near, the step and the earlier picks stay as they were.
void CBatchTrimCommand::PickBase() {
    const POINT at{cursor_x_, cursor_y_};
    switch (BaseKindOf(g_state.command)) {
        case kCircle: {
            CIRL shown{};
            if (GetNearCircle(at, &shown) != 1) return;
            ForgetHover();
            g_state.base_circle = ToBase(shown);
            g_state.base_count = 1;
            break;
        }
        case kEllipse: {
            DAEN shown{};
            if (GetNearEllipse(at, &shown) != 1) return;
            ForgetHover();
            g_state.base_ellipse = EllipseToBase(shown);
            g_state.base_count = 1;
            break;
        }
        default: {
            LINE shown{};
            if (GetNearLine(at, &shown) != 1) return;
            const LINE base = ToBase(shown);
            // The same line twice is no pair.
            if (g_state.base_count == 1 && std::memcmp(&base, &g_state.base_lines[0], sizeof base) == 0) return;
            ForgetHover();
            // The index stays below 2: the step leaves kStepBase as soon as BasesWanted is
            // reached, and no further pick comes here.
            g_state.base_lines[g_state.base_count++] = base;
            break;
        }
    }
    ShowBase(1);
    // For 426 the first pick gives 1 of 2 and the step stays; the second gives 2 of 2 and the
    // range follows. The other commands move on after one pick.
    if (g_state.base_count >= BasesWanted(g_state.command)) g_state.step = kStepCorner1;
}

void CBatchTrimCommand::Trim() {
    // The lines of the base figure's group that touch the range.
    int group = 0;
    switch (BaseKindOf(g_state.command)) {
        case kCircle: group = g_state.base_circle.header.group; break;
        case kEllipse: group = g_state.base_ellipse.header.group; break;
        default: group = g_state.base_lines[0].header.group; break;
    }
    const DPT c1 = CZemInfo::ms.pt[0], c2 = CZemInfo::ms.pt[1];
    // Both corners are converted in the base figure's group, because the search and the range test
    // of OutsideOfLine work in that group's coordinates.
    DPT b1 = ToBase(c1.x, c1.y, group, true);
    DPT b2 = ToBase(c2.x, c2.y, group, true);
    ClearBuffer();
    if (GetSngFigure(group, &b1, &b2) != 1) return;
    const double angle = GroupAngle(group);
    // The cuts read this copy, so they do not depend on g_state while the lines are being changed.
    const TrimState s = g_state;
    // The command names say which part goes, the geometry names which part stays, so
    // kOutsideCircle calls InsideOf and kInsideCircle calls OutsideOf. Cuts that leave one piece
    // go through TrimChanging; those that can leave two need TrimReplacing, since one id cannot
    // serve both pieces.
    switch (g_state.command) {
        case kOutsideLine:
            TrimChanging([&](const LINE& l) { return OutsideOfLine(l, s.base_lines[0], angle, b1, b2); });
            break;
        case kOutsideCircle: TrimChanging([&](const LINE& l) { return InsideOf(l, s.base_circle); }); break;
        case kOutsideEllipse: TrimChanging([&](const LINE& l) { return InsideOf(l, s.base_ellipse); }); break;
        case kInsideLines:
            TrimReplacing([&](const LINE& l) { return BeyondLines(l, s.base_lines[0], s.base_lines[1]); });
            break;
        case kInsideCircle: TrimReplacing([&](const LINE& l) { return OutsideOf(l, s.base_circle); }); break;
        default: TrimReplacing([&](const LINE& l) { return OutsideOf(l, s.base_ellipse); }); break;
    }
    ClearBuffer();
}

// Each changed line keeps its id and its place in the store; the step holds
// the lines as they were (removed) and as they are (added).
void CBatchTrimCommand::TrimChanging(const std::function<std::vector<LINE>(const LINE&)>& cut) {
    CUndoStep step;
    for (const LINE& line : HeldLines()) {
        const std::vector<LINE> pieces = cut(line);
        // An empty list means the line is left as it was.
        if (pieces.size() != 1) continue;
        LINE changed = pieces[0];
        // A line the store refuses is skipped with a beep before anything is recorded or drawn for
        // it. The lines already changed stay changed and in the step.
        if (CSingleList::RenewLine(&changed) != 1) {
            RefuseBeep();
            continue;
        }
        step.Add(CUndoStep::kReplaces, CUndoStep::kLineFigure, &line);
        step.Add(CUndoStep::kMakes, CUndoStep::kLineFigure, &changed);
        // The old line is wiped before the new one is drawn, because they overlap: the other order
        // would blot out the part that stays.
        Wipe(line);
        Show(changed);
    }
    // Asked before Commit, so the answer does not depend on what Commit leaves in the step.
    const bool changed_any = !step.Empty();
    step.Commit();
    if (changed_any) GetDataFromList();
}

// Each qualifying line goes and its pieces come as new lines, all in one
// step.
void CBatchTrimCommand::TrimReplacing(const std::function<std::vector<LINE>(const LINE&)>& cut) {
    // The held lines are copied out first, since the work list is thinned further down. All cuts
    // are thus made on the full set.
    const std::vector<LINE> all = HeldLines();
    std::vector<LINE> pieces;
    std::unordered_set<int32_t> going;
    for (const LINE& line : all) {
        const std::vector<LINE> made = cut(line);
        const int32_t id = line.header.id;
        // A line qualifies by leaving at least one piece. If three held lines give two, one and no
        // pieces, two ids go and three pieces come.
        if (!made.empty()) going.insert(id);
        pieces.insert(pieces.end(), made.begin(), made.end());
    }
    // Block 1 keeps only the lines that go.
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        if (kind != kLineKind) CWorkList::data.pos.count[kind] = 0;
    }
    bool any = false;
    // Walks from the last line to the first, so that taking one out does not shift the lines still
    // to be visited. The signed index lets the loop end below 0 and makes an empty list run zero
    // times.
    for (long i = static_cast<long>(CWorkList::data.pos.count[kLineKind]) - 1; i >= 0; --i) {
        LINE l{};
        if (CWorkList::GetLine(i, &l) != 1) continue;
        const int32_t id = l.header.id;
        if (going.count(id) != 0) {
            any = true;
        } else {
            CWorkList::RemoveLine(i);
        }
    }
    // With no line to remove, the pieces are not committed either, and no undo step is opened.
    if (!any) return;
    // The pieces join the step the removal opens.
    RecordHeldRemoval();
    // Follows the recording, which needs the lines still held and stored as they were.
    RemoveDataFromList();
    if (!CommitPieces(pieces)) RefuseBeep();
}

CFeedback& CBatchTrimCommand::Feedback() { return window_band::Shown(); }
