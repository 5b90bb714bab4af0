/*
 * Turns mouse events into circles that touch picked figures, for commands 122 to 128. Start sets
 * the state, OnCommand brings the radius for 123 to 128, clicks gather picks, and CheckPicks
 * either refuses them or opens the positioning step, where each move rebuilds the candidates until
 * a click reaches Commit; two lines go to Commit straight from their second pick. Command 122 runs
 * its own path through OneCircleMove and OneCircleClick. All methods share g_state and the work
 * buffer's records, so screen marks have to come off before the counts and records that describe
 * them are cleared.
 */
#include "drawing/tangent_circle_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "draw/draw.h"
#include "drawing/tangent_geometry.h"
#include "drawing/tangent_picks.h"
#include "navigate/navigate.h"
#include "shared/feedback.h"
#include "shared/undo_step.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"
#include "math/pi.h"

using namespace command_shared;
using tangent_picks::InGroup;
using tangent_picks::PointInGroup;

namespace {

constexpr double kFullTurn = 2 * korvo_math::kPi;
// The three kinds index both the work buffer's counts and g_state.picked, so their order has to
// match in both.
constexpr int kPointKind = 0;
constexpr int kLineKind = 1;
constexpr int kCircleKind = 2;
constexpr int kCandidates = 100;  // block 2's first circle record

// What the module remembers from one event to the next.
struct TangentCircleState {
    // The two step sequences share numbers: 2 is kStepFigures for 123 to 128 but kStepDirection
    // for 122. A test of the step therefore needs the command beside it.
    int step = CTangentCircleCommand::kFirstStep;
    int command = CTangentCircleCommand::kCircleLine;
    // 0 means not entered yet for 123 to 128, which Cancel then sends back to step 1; for 122 it
    // means a free radius that follows the cursor.
    double radius = 0;
    LINE direction{};     // 122: from the picked circle's centre to the direction point
    POINT pick_at[2]{};   // 126: where each line was clicked
    // Each count is also the index of the next free record of its kind, which the hover borrows.
    // They are kept apart from the buffer's own counts because those are handed over to the
    // candidates once the picks are complete.
    int picked[3] = {};   // points, lines, circles held in block 1
    int first_kind = -1;  // kind of the first pick: its group is the construction's
    int hover = -1;       // kind of the highlighted figure under the cursor, -1 none
    int shown = 0;        // candidates on the screen
    // Base coordinates of what is on the screen, kept so that the next move can tell which circles
    // changed and wipe exactly those.
    CIRL shown_circles[2]{};
};
TangentCircleState g_state;

// Kept outside g_state, so Start's reset of the state leaves the dialogs connected.
TangentCircleHooks g_hooks;
// The touching circles of 122 for the cursor, inverted, and the marks of
// the picked points, which lie over the candidates and the selected
// figures the module paints itself: a repaint draws them after those.
CFeedback g_shown;

int32_t Count(int kind) { return CWorkList::data.pos.count[kind]; }
void SetCount(int kind, int32_t n) { CWorkList::data.pos.count[kind] = n; }

// Clears the counts and the whole record arrays, picks and candidates alike. It leaves g_state
// alone, so a caller that drops picks has to zero g_state.picked as well, or later code would read
// empty records as figures.
void ZeroBuffer() {
    CWorkList::data.pos = POS{};
    std::memset(CWorkList::data.ptdt, 0, sizeof CWorkList::data.ptdt);
    std::memset(CWorkList::data.line, 0, sizeof CWorkList::data.line);
    std::memset(CWorkList::data.cirl, 0, sizeof CWorkList::data.cirl);
}

bool NeedsRadius(int command) { return command != CTangentCircleCommand::kOneCircle; }

DPT Centre(const CIRL& c) { return DPT{c.x, c.y}; }
DPT At(const PTDT& p) { return DPT{p.x, p.y}; }
tangent::Segment Ends(const LINE& l) { return tangent::Segment{StartOf(l), EndOf(l)}; }

// The group the construction works in: the first pick's.
int ConstructionGroup() {
    switch (g_state.first_kind) {
        case kPointKind: return CWorkList::data.ptdt[0].header.group;
        case kLineKind: return CWorkList::data.line[0].header.group;
        case kCircleKind: return CWorkList::data.cirl[0].header.group;
        default: return CPenSpec::hfig.group;
    }
}

// The picks converted into the construction's group.
CIRL PickedCircle(int i) { return InGroup(CWorkList::data.cirl[i], ConstructionGroup()); }
LINE PickedLine(int i) { return InGroup(CWorkList::data.line[i], ConstructionGroup()); }
DPT PickedPoint(int i) {
    const PTDT& p = CWorkList::data.ptdt[i];
    return PointInGroup(At(p), p.header.group, ConstructionGroup());
}

// The header of the new circles: the current pen, for 123 in the picked
// circle's group.
H_FIG NewHeader() {
    H_FIG h = CPenSpec::hfig;
    h.id = 0;
    h.flag = 0;
    if (g_state.command == CTangentCircleCommand::kCircleLine) h.group = CWorkList::data.cirl[0].header.group;
    return h;
}

// A candidate of the construction's group written in the group of `header`.
CIRL Candidate(const tangent::Circle& c, const H_FIG& header, double end) {
    CIRL made{};
    made.header = header;
    made.header.group = static_cast<int16_t>(ConstructionGroup());
    made.x = c.centre.x;
    made.y = c.centre.y;
    made.radius = c.radius;
    made.start = 0;
    made.end = end;
    return InGroup(made, header.group);
}

// Compares bytes, header included, so even a difference in the last bit of a coordinate counts as
// a change. A needless mismatch costs just one wipe, since the circle is drawn again anyway.
bool SameCircle(const CIRL& a, const CIRL& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TangentCircleHooks& TangentCircleDialogHooks() { return g_hooks; }
void ResetTangentCircleHooks() { g_hooks = TangentCircleHooks{}; }

CFeedback& CTangentCircleCommand::Feedback() { return g_shown; }
int CTangentCircleCommand::Step() { return g_state.step; }
double CTangentCircleCommand::Radius() { return g_state.radius; }

// ---- Feedback ----

// The picked figures' selection (1 show, 2 remove) on `dc`, or on the
// window's; the picked points' marks are the set's.
void CTangentCircleCommand::PickMarks(CDC* dc, int mode) {
    std::unique_ptr<CClientDC> own;
    if (dc == nullptr) {
        own = std::make_unique<CClientDC>(DrawingWindow());
        dc = own.get();
    }
    CZemInfo zem;
    CDraw draw(dc);
    // The bound of 2 matches the two pick records a kind can hold. Points are left out, as their
    // marks belong to g_shown.
    for (int i = 0; i < g_state.picked[kCircleKind] && i < 2; ++i) {
        CIRL shown = CWorkList::data.cirl[i];
        zem.BasToDspCircle(&CWorkList::data.cirl[i], &shown);
        draw.SelectedCircle(mode, &shown);
    }
    for (int i = 0; i < g_state.picked[kLineKind] && i < 2; ++i) {
        LINE shown = CWorkList::data.line[i];
        zem.BasToDspLine(&CWorkList::data.line[i], &shown);
        draw.SelectedLine(mode, &shown);
    }
}

void CTangentCircleCommand::DrawCandidates(CDC* dc, int how, int count, const CIRL* circles) {
    CZemInfo zem;
    CDraw draw(dc);
    for (int i = 0; i < count; ++i) {
        // Conversion to display coordinates goes into a copy, so the stored circle keeps its base
        // coordinates for the commit.
        CIRL shown = circles[i];
        zem.BasToDspCircle(&circles[i], &shown);
        if (how == kInvert) {
            draw.Circle(&shown);
        } else {
            const CIRL c = InColourFor(shown, how);
            draw.Circle(&c);
        }
    }
}

// The candidates on the screen taken off: inverted again for 122 (unless
// the screen was repainted since), wiped in the background's colour for
// the others.
void CTangentCircleCommand::WipeCandidates() {
    if (g_state.command == kOneCircle) {
        g_shown.TakeOff(CFeedback::kBand);
    } else if (g_state.shown > 0) {
        CClientDC dc(DrawingWindow());
        DrawCandidates(&dc, kBackground, g_state.shown, g_state.shown_circles);
    }
    // With the count at 0 a second call finds nothing to wipe, and a click cannot commit circles
    // that are no longer shown.
    g_state.shown = 0;
}

void CTangentCircleCommand::RemoveNavigation() {
    TakeSignsOff(false);
}

// ---- Hover ----

void CTangentCircleCommand::ClearHover() {
    if (g_state.hover < 0) return;
    CZemInfo zem;
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    if (g_state.hover == kLineKind) {
        LINE& slot = CWorkList::data.line[g_state.picked[kLineKind]];
        LINE shown = slot;
        zem.BasToDspLine(&slot, &shown);
        draw.MarkLine(0, &shown);
        // Emptied so that no figure that was merely hovered over is left behind in the pick
        // records.
        slot = LINE{};
    } else {
        CIRL& slot = CWorkList::data.cirl[g_state.picked[kCircleKind]];
        CIRL shown = slot;
        zem.BasToDspCircle(&slot, &shown);
        draw.MarkCircle(0, &shown);
        slot = CIRL{};
    }
    g_state.hover = -1;
}

// The first shown line (circle) under the cursor that belongs to no element
// and is no pick already, highlighted and kept in the next free record.
bool CTangentCircleCommand::HoverLine(bool any_hit) {
    LINE shown{};
    if (!tangent_picks::LineUnder(*this, cursor_x_, cursor_y_, any_hit, &shown)) return false;
    for (int i = 0; i < g_state.picked[kLineKind]; ++i) {
        // A line already picked is not highlighted again. A click on it still goes through
        // PickLine, and CheckPicks then refuses the pair by its equal ids.
        if (CWorkList::data.line[i].header.id == shown.header.id) return false;
    }
    CZemInfo zem;
    zem.DspToBasLine(&shown, &CWorkList::data.line[g_state.picked[kLineKind]]);
    CClientDC dc(DrawingWindow());
    CDraw(&dc).MarkLine(1, &shown);
    g_state.hover = kLineKind;
    return true;
}

// The circle counterpart of HoverLine, also used for the base circle of 122, where no pick is held
// yet and record 0 is the one borrowed.
bool CTangentCircleCommand::HoverCircle() {
    CIRL shown{};
    if (!tangent_picks::CircleUnder(*this, cursor_x_, cursor_y_, &shown)) return false;
    for (int i = 0; i < g_state.picked[kCircleKind]; ++i) {
        if (CWorkList::data.cirl[i].header.id == shown.header.id) return false;
    }
    CZemInfo zem;
    zem.DspToBasCircle(&shown, &CWorkList::data.cirl[g_state.picked[kCircleKind]]);
    CClientDC dc(DrawingWindow());
    CDraw(&dc).MarkCircle(1, &shown);
    g_state.hover = kCircleKind;
    return true;
}

// The guide of a point pick: the navigation's message and sign where a
// click would snap to an end, middle, centre or crossing.
bool CTangentCircleCommand::PointGuide() {
    return NavigationSigns(cursor_x_, cursor_y_, false, CZemInfo::ms.state == 1);
}

// ---- Picks ----

bool CTangentCircleCommand::PickLine() {
    LINE shown{};
    if (g_state.picked[kLineKind] >= 2) return false;
    // The flag is true just for two lines, the same value StepTwoMove gives HoverLine, so
    // highlighting and picking search alike.
    if (!tangent_picks::LineUnder(*this, cursor_x_, cursor_y_, g_state.command == kTwoLines, &shown)) {
        return false;
    }
    const int i = g_state.picked[kLineKind];
    CZemInfo zem;
    zem.DspToBasLine(&shown, &CWorkList::data.line[i]);
    {
        CClientDC dc(DrawingWindow());
        CDraw(&dc).SelectedLine(1, &shown);
    }
    if (g_state.first_kind < 0) g_state.first_kind = kLineKind;
    // The record is filled before the count rises, and SaveLine follows once both agree. The other
    // picks keep this order too.
    SetCount(kLineKind, Count(kLineKind) + 1);
    g_state.picked[kLineKind] = Count(kLineKind);
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SaveLine();
    return true;
}

bool CTangentCircleCommand::PickCircle() {
    CIRL shown{};
    if (g_state.picked[kCircleKind] >= 2) return false;
    if (!tangent_picks::CircleUnder(*this, cursor_x_, cursor_y_, &shown)) return false;
    const int i = g_state.picked[kCircleKind];
    CZemInfo zem;
    zem.DspToBasCircle(&shown, &CWorkList::data.cirl[i]);
    {
        CClientDC dc(DrawingWindow());
        CDraw(&dc).SelectedCircle(1, &shown);
    }
    // Set by the first pick alone; a later pick of another kind must not move the construction
    // into its group.
    if (g_state.first_kind < 0) g_state.first_kind = kCircleKind;
    SetCount(kCircleKind, Count(kCircleKind) + 1);
    g_state.picked[kCircleKind] = Count(kCircleKind);
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SaveCircle();
    return true;
}

// Always makes a point where fewer than two are held, snapped or free, since ClickPoint supplies a
// position either way. The coordinates are in the pen's group, so that group goes into the header
// for PickedPoint to convert from.
void CTangentCircleCommand::PickPoint() {
    if (g_state.picked[kPointKind] >= 2) return;
    const DPT base = ClickPoint(*this, cursor_x_, cursor_y_);
    PTDT& p = CWorkList::data.ptdt[g_state.picked[kPointKind]];
    p = PTDT{};
    p.header.group = CPenSpec::hfig.group;
    p.x = base.x;
    p.y = base.y;
    g_shown.Mark(base, CPenSpec::hfig.group, 1, CFeedback::kOverFigure);
    if (g_state.first_kind < 0) g_state.first_kind = kPointKind;
    SetCount(kPointKind, Count(kPointKind) + 1);
    g_state.picked[kPointKind] = Count(kPointKind);
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SavePoint();
}

// Tells when StepTwoClick may hand over to CheckPicks. Command 122 falls to the default, as it
// never collects picks this way.
bool CTangentCircleCommand::PicksComplete() const {
    const int* n = g_state.picked;
    switch (g_state.command) {
        case kCircleLine: return n[kCircleKind] == 1 && n[kLineKind] == 1;
        case kLinePoint: return n[kLineKind] == 1 && n[kPointKind] == 1;
        case kCirclePoint: return n[kCircleKind] == 1 && n[kPointKind] == 1;
        case kTwoLines: return n[kLineKind] == 2;
        case kTwoCircles: return n[kCircleKind] == 2;
        case kTwoPoints: return n[kPointKind] == 2;
        default: return false;
    }
}

// One click adds at most one pick. The highlight goes first because it occupies the very record
// the pick is about to fill.
void CTangentCircleCommand::StepTwoClick() {
    ClearHover();
    const int* n = g_state.picked;
    switch (g_state.command) {
        case kCircleLine:
            // Leaves the switch only if a circle was really taken; a miss, or a circle already
            // held, falls through to the line.
            if (n[kCircleKind] == 0 && PickCircle()) break;
            if (n[kLineKind] == 0) PickLine();
            break;
        case kLinePoint:
        case kCirclePoint: {
            const bool line = g_state.command == kLinePoint;
            const int figure_kind = line ? kLineKind : kCircleKind;
            // A point to snap to wins over the figure under it; the foot on
            // a figure does not count as one.
            const B_SNAP saved = CZemInfo::b_snap;
            CZemInfo::b_snap.on_figure = 0;
            DPT snapped{};
            const bool snaps = Snap(POINT{cursor_x_, cursor_y_}, &snapped) != -1;
            CZemInfo::b_snap = saved;
            bool took = false;
            if (!snaps && n[figure_kind] == 0) took = line ? PickLine() : PickCircle();
            // A click that snaps gives a point if none is held. A click that does not snap gives
            // one just while the figure is still missing: with nothing picked, empty space yields
            // a free point, but with the line already held the point has to snap.
            if (!took && n[kPointKind] == 0 && (snaps || n[figure_kind] == 0)) PickPoint();
            break;
        }
        case kTwoLines:
            if (n[kLineKind] < 2) {
                // Stored before PickLine raises the count, so that the click and its line share an
                // index. If the pick misses, the next click overwrites the entry.
                g_state.pick_at[n[kLineKind]] = POINT{cursor_x_, cursor_y_};
                PickLine();
            }
            break;
        case kTwoCircles: PickCircle(); break;
        case kTwoPoints: PickPoint(); break;
        default: break;
    }
    if (PicksComplete()) CheckPicks();
}

// Shows what a click could take. For the commands with a point, a snap guide suppresses the
// figure's highlight, in line with the click, where a snap wins over the figure.
void CTangentCircleCommand::StepTwoMove() {
    ClearHover();
    const int* n = g_state.picked;
    switch (g_state.command) {
        case kCircleLine:
            if (n[kLineKind] == 0 && HoverLine(false)) break;
            if (n[kCircleKind] == 0) HoverCircle();
            break;
        case kLinePoint:
            if (n[kPointKind] == 0 && PointGuide()) break;
            if (n[kLineKind] == 0) HoverLine(false);
            break;
        case kCirclePoint:
            if (n[kPointKind] == 0 && PointGuide()) break;
            if (n[kCircleKind] == 0) HoverCircle();
            break;
        case kTwoLines:
            if (n[kLineKind] < 2) HoverLine(true);
            break;
        case kTwoCircles:
            if (n[kCircleKind] < 2) HoverCircle();
            break;
        case kTwoPoints:
            if (n[kPointKind] < 2) PointGuide();
            break;
        default: break;
    }
}

// The picks complete: refused (a beep, the picks dropped, the radius kept)
// where no circle can touch them, else the positioning step; 126 places
// its circle at once.
void CTangentCircleCommand::CheckPicks() {
    const double r = g_state.radius;
    bool accepted = false;
    switch (g_state.command) {
        case kCircleLine: {
            const CIRL c = PickedCircle(0);
            accepted = tangent::CircleLineAccepted(Centre(c), c.radius, Ends(PickedLine(0)), r);
            break;
        }
        case kLinePoint: accepted = tangent::LinePointAccepted(Ends(PickedLine(0)), PickedPoint(0), r); break;
        case kCirclePoint: {
            const CIRL c = PickedCircle(0);
            accepted = tangent::CirclePointAccepted(Centre(c), c.radius, PickedPoint(0), r);
            break;
        }
        case kTwoLines:
            // Ids are compared before the geometry, so the same line clicked twice is refused even
            // though each click was a valid pick.
            accepted = CWorkList::data.line[0].header.id != CWorkList::data.line[1].header.id &&
                       tangent::TwoLinesAccepted(Ends(PickedLine(0)), Ends(PickedLine(1)));
            break;
        case kTwoCircles: {
            const CIRL a = PickedCircle(0);
            const CIRL b = PickedCircle(1);
            accepted = CWorkList::data.cirl[0].header.id != CWorkList::data.cirl[1].header.id &&
                       tangent::TwoCirclesAccepted(Centre(a), a.radius, Centre(b), b.radius, r);
            break;
        }
        case kTwoPoints: accepted = tangent::TwoPointsAccepted(PickedPoint(0), PickedPoint(1), r); break;
        default: break;
    }
    if (!accepted) {
        RefuseBeep();
        // Cancel keeps the radius, so the user returns to picking figures and need not type it
        // again.
        Cancel();
        return;
    }
    if (g_state.command == kTwoLines) {
        TwoLinesCommit();
        return;
    }
    // The records stay; the counts are left for the candidates.
    CWorkList::data.pos = POS{};
    g_state.step = kStepConstruct;
}

// Decides which of the circles in the corners of two crossing lines is meant. Each line is cut
// down to the half that was clicked, and the circle is sought between the two halves.
void CTangentCircleCommand::TwoLinesCommit() {
    const int group = ConstructionGroup();
    tangent::Segment halves[2];
    DPT crossing{};
    tangent::SegmentsMeet(Ends(PickedLine(0)), Ends(PickedLine(1)), &crossing);
    CZemInfo zem;
    for (int i = 0; i < 2; ++i) {
        const LINE l = PickedLine(i);
        // Each line keeps the half it was clicked on; a click on both keeps
        // nothing of it.
        const auto hit = [&](const DPT& end) {
            LINE half{};
            half.header.group = static_cast<int16_t>(group);
            SetStart(&half, crossing);
            SetEnd(&half, end);
            LINE shown = half;
            zem.BasToDspLine(&half, &shown);
            DPT touched{};
            return zem.IsLine(g_state.pick_at[i], &shown, &touched) != 0;
        };
        const bool on_a = hit(StartOf(l));
        const bool on_b = hit(EndOf(l));
        halves[i] = Ends(l);
        // For a line from (-10, 0) to (30, 0) crossed at (0, 0), a click at (20, 0) hits the
        // second stretch alone and keeps (0, 0) to (30, 0). A click at the crossing hits both and
        // leaves a segment of no length. If neither is hit, the whole line stays.
        if (on_a && on_b) {
            halves[i] = tangent::Segment{crossing, crossing};
        } else if (on_a) {
            halves[i] = tangent::Segment{StartOf(l), crossing};
        } else if (on_b) {
            halves[i] = tangent::Segment{crossing, EndOf(l)};
        }
    }
    DPT centre{};
    if (!tangent::TouchingTwoLines(halves[0], halves[1], g_state.radius, &centre)) {
        RefuseBeep();
        Cancel();
        return;
    }
    CWorkList::data.cirl[kCandidates] = Candidate(tangent::Circle{centre, g_state.radius}, NewHeader(), 0);
    // The counts still describe the two picked lines here, since CheckPicks branches off before
    // clearing them. Commit has to find one circle and nothing else.
    SetCount(kPointKind, 0);
    SetCount(kLineKind, 0);
    SetCount(kCircleKind, 1);
    Commit();
}

// ---- Candidates ----

// The candidates for the cursor (123-125, 127, 128), previewed: those that
// changed wiped, the new ones shown in the contrast colour.
void CTangentCircleCommand::Construct() {
    const int group = ConstructionGroup();
    const DPT c = ToBase(cursor_x_, cursor_y_, group);
    const double r = g_state.radius;
    std::vector<tangent::Circle> made;
    switch (g_state.command) {
        case kTwoPoints: made = tangent::ThroughTwoPoints(PickedPoint(0), PickedPoint(1), r, c); break;
        case kTwoCircles: {
            const CIRL a = PickedCircle(0);
            const CIRL b = PickedCircle(1);
            made = tangent::TouchingTwoCircles(Centre(a), a.radius, Centre(b), b.radius, r, c);
            break;
        }
        case kCirclePoint: {
            const CIRL a = PickedCircle(0);
            made = tangent::TouchingCircleThroughPoint(Centre(a), a.radius, PickedPoint(0), r, c).circles;
            break;
        }
        case kLinePoint: made = tangent::TouchingLineThroughPoint(Ends(PickedLine(0)), PickedPoint(0), r, c); break;
        case kCircleLine: {
            const CIRL a = PickedCircle(0);
            made = tangent::TouchingCircleAndLine(Centre(a), a.radius, Ends(PickedLine(0)), r, c).circles;
            break;
        }
        default: break;
    }
    const H_FIG header = NewHeader();
    CIRL fresh[2]{};
    // There are two candidate records, so at most the first two circles are used.
    const int n = static_cast<int>(std::min<size_t>(made.size(), 2));
    for (int i = 0; i < n; ++i) fresh[i] = Candidate(made[static_cast<size_t>(i)], header, 0);

    // A candidate through a picked point passes under its mark.
    g_shown.PaintUnder([&] {
        CClientDC dc(DrawingWindow());
        bool wiped = false;
        for (int i = 0; i < g_state.shown; ++i) {
            // Wipes a circle that has no successor or differs from it. If two were shown and one
            // is left unchanged, just the second is wiped, which spares the first a flicker.
            if (i >= n || !SameCircle(g_state.shown_circles[i], fresh[i])) {
                DrawCandidates(&dc, kBackground, 1, &g_state.shown_circles[i]);
                wiped = true;
            }
        }
        // The wipe also took the pixels the old candidate shared with the
        // picked figures it touched.
        if (wiped) PickMarks(&dc, 1);
        // Drawn each time, even if unchanged: a wipe may have cut through a circle that stays, and
        // a repaint of the window may have removed it.
        for (int i = 0; i < n; ++i) {
            CIRL shown = fresh[i];
            // The contrast colour goes on a copy. The stored candidate keeps the pen's colour, so
            // it is committed in that colour and compares equal on the next move.
            shown.header.colour = static_cast<int32_t>(CDraw::AgColor);
            DrawCandidates(&dc, kCommitted, 1, &shown);
            g_state.shown_circles[i] = fresh[i];
            CWorkList::data.cirl[kCandidates + i] = fresh[i];
        }
    });
    g_state.shown = n;
    SetCount(kCircleKind, n);
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SaveCircle();
    // Reached even if no circle fits this cursor position; the click handler therefore also checks
    // that something is shown.
    g_state.step = kStepCandidates;
}

// 122 at kStepDirection and kStepCentre: the touching circles for the cursor, inverted.
void CTangentCircleCommand::OneCircleMove() {
    const CIRL& picked = CWorkList::data.cirl[0];
    const DPT c = ToBase(cursor_x_, cursor_y_, picked.header.group);
    const tangent::OneCircleInput in{Centre(picked), picked.radius, picked.start, picked.end,
                                     g_state.direction.angle};
    const bool on_direction = g_state.step == kStepCentre;
    const std::vector<tangent::Circle> made =
        tangent::TouchingOneCircle(in, on_direction ? g_state.radius : 0, c, on_direction);
    // The old band leaves the screen before its circles are replaced, as an inverted drawing is
    // undone by drawing the same shape again.
    g_shown.TakeOff(CFeedback::kBand);
    const int n = static_cast<int>(std::min<size_t>(made.size(), 2));
    H_FIG header = picked.header;
    header.id = 0;
    header.flag = 0;
    for (int i = 0; i < n; ++i) {
        CIRL circle{};
        circle.header = header;
        circle.x = made[static_cast<size_t>(i)].centre.x;
        circle.y = made[static_cast<size_t>(i)].centre.y;
        circle.radius = made[static_cast<size_t>(i)].radius;
        circle.start = 0;
        circle.end = kFullTurn;
        g_state.shown_circles[i] = circle;
        CWorkList::data.cirl[kCandidates + i] = circle;
    }
    g_state.shown = n;
    CZemInfo zem;
    for (int i = 0; i < n; ++i) {
        CIRL shown = g_state.shown_circles[i];
        zem.BasToDspCircle(&g_state.shown_circles[i], &shown);
        g_shown.Circle(shown);
    }
    // Cleared after drawing, so that the flag speaks of repaints later than this band.
    CZemInfo::f_dsp.repainted = 0;
    SetCount(kCircleKind, n);
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SaveCircle();
}

// The first click fixes the direction, the second places the circles. A second click with no
// circle shown is ignored and the step stays.
void CTangentCircleCommand::OneCircleClick() {
    const CIRL& picked = CWorkList::data.cirl[0];
    const DPT p = ClickPoint(*this, cursor_x_, cursor_y_);
    const DPT at = PointInGroup(p, CPenSpec::hfig.group, picked.header.group);
    if (g_state.step == kStepDirection) {
        // A direction needs a point apart from the centre.
        if (std::hypot(at.x - picked.x, at.y - picked.y) < tangent::kTolerance) {
            RefuseBeep();
            return;
        }
        g_state.direction = LINE{};
        g_state.direction.header.group = picked.header.group;
        SetStart(&g_state.direction, Centre(picked));
        SetEnd(&g_state.direction, at);
        // In radians from the x axis: centre (0, 0) and a click at (5, 5) give pi/4.
        g_state.direction.angle = std::atan2(at.y - picked.y, at.x - picked.x);
        g_state.step = kStepCentre;
        return;
    }
    if (g_state.shown == 0) return;
    // The preview followed the raw cursor, while the click may have snapped, so the centres are
    // set again from the click. With centre (0, 0), angle 0 and a click at (7, 3), they go to (7,
    // 0); the radius stays as previewed. A fixed radius skips this.
    if (!(g_state.radius > 0)) {
        // The free circles are placed about the click's foot on the direction.
        const DPT foot = tangent::FootOnDirection(Centre(picked), g_state.direction.angle, at);
        for (int i = 0; i < g_state.shown; ++i) {
            CIRL& c = CWorkList::data.cirl[kCandidates + i];
            c.x = foot.x;
            c.y = foot.y;
        }
    }
    SetCount(kCircleKind, g_state.shown);
    Commit();
}

// The candidates of block 2 (their count set) into the drawing as one undo
// step; the picks' marks taken off and the candidates shown as committed.
void CTangentCircleCommand::Commit() {
    const int n = Count(kCircleKind);
    {
        g_shown.TakeOff();
        CClientDC dc(DrawingWindow());
        PickMarks(&dc, 2);
        DrawCandidates(&dc, kCommitted, n, &CWorkList::data.cirl[kCandidates]);
    }
    // No wipe is needed for the coloured previews: the committed circles have just been drawn over
    // them.
    g_state.shown = 0;
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    CWorkList::SaveCircle();
    // An undo step is made just when the save reports something stored.
    if (SaveDataToList() != 0) {
        CUndoStep step;
        step.AddBlock(CUndoStep::kMakes, 2);
        step.Commit();
    }
    // Comes after the save, as it erases the very candidates being saved.
    ZeroBuffer();
    g_state.picked[0] = g_state.picked[1] = g_state.picked[2] = 0;
    g_state.first_kind = -1;
    g_state.hover = -1;
    g_state.direction = LINE{};
    // A radius fixed for 122 lasts for one circle. The other commands keep theirs and go straight
    // on to the next picks.
    if (g_state.command == kOneCircle) {
        g_state.step = kStepBaseCircle;
        g_state.radius = 0;
    } else {
        g_state.step = kStepFigures;
    }
}

// ---- The contract ----

int CTangentCircleCommand::Start(int id) {
    if (id < kOneCircle || id > kTwoPoints) return 0;
    CZemInfo::ms.state = 0;
    ClearBuffer();
    g_state = TangentCircleState{};
    g_state.command = id;
    CWorkList::data.mode = static_cast<int16_t>(id);
    CNavigate::buf_navi = MSG_NAVI{};
    if (NeedsRadius(id) && g_hooks.show_dialog) g_hooks.show_dialog(id);
    return 1;
}

// Returns 1 for each message it handles, even if nothing came of it, and 0 for the rest. The
// cursor is stored first because the picking and construction methods read it from the object.
int CTangentCircleCommand::OnMouse(int message, unsigned, int x, int y) {
    cursor_x_ = x;
    cursor_y_ = y;
    const int command = g_state.command;
    switch (message) {
        case WM_MOUSEMOVE:
            if (command == kOneCircle) {
                if (g_state.step == kStepBaseCircle) {
                    ClearHover();
                    if (!HoverCircle()) CNavigate::UnPrtMessage();
                } else {
                    OneCircleMove();
                }
            } else if (g_state.step == kStepFigures) {
                StepTwoMove();
            } else if (g_state.step >= kStepConstruct) {
                Construct();
            }
            // Navigation messages appear in step 1 alone, and give way to a highlighted circle.
            if (g_state.step == kFirstStep && g_state.hover < 0) {
                MSG_NAVI navi{};
                navi.x = x;
                navi.y = y;
                if (CNavigate::Seek(&navi) == 1) {
                    CNavigate::PrtMessage(&navi);
                } else if (CZemInfo::ms.state == 0) {
                    CNavigate::UnPrtMessage();
                    CNavigate::buf_navi = MSG_NAVI{};
                }
            }
            return 1;
        case WM_LBUTTONDOWN:
            if (command != kOneCircle) {
                // Without a radius no pick is taken; the click brings the dialog back instead.
                if (g_state.step == kStepRadius) {
                    if (g_hooks.show_again) g_hooks.show_again();
                    RefuseBeep();
                    return 1;
                }
                RemoveNavigation();
                if (g_state.step == kStepFigures) {
                    StepTwoClick();
                } else if (g_state.step == kStepCandidates && g_state.shown > 0) {
                    SetCount(kCircleKind, g_state.shown);
                    Commit();
                }
                return 1;
            }
            if (g_state.step == kStepBaseCircle) {
                ClearHover();
                if (PickCircle()) {
                    g_state.step = kStepDirection;
                    g_state.radius = 0;
                    g_state.direction = LINE{};
                    // The circle stays in record 0 and in g_state.picked; the buffer's counts are
                    // freed for the candidates, as CheckPicks does.
                    CWorkList::data.pos = POS{};
                }
            } else {
                OneCircleClick();
            }
            return 1;
        case WM_RBUTTONDOWN:
            // A menu that was shown ends the event here. Other commands, a missing hook or a
            // result of 0 go on to Cancel.
            if (command == kOneCircle && g_hooks.popup && g_hooks.popup(x, y, g_state.step != kStepBaseCircle) != 0) return 1;
            Cancel();
            return 1;
        default: return 0;
    }
}

// Returns 0 for a null record, an unknown code or an unusable radius, in which case the state and
// picks are untouched.
int CTangentCircleCommand::OnCommand(DDE_BUF* record) {
    if (record == nullptr) return 0;
    switch (record->code) {
        case kRelease: return Release();
        case kDecide:
        case kDecideToo: {
            // The record has to hold 16 + 8 = 24 bytes at least before the value is read from it.
            if (record->length < 16 + static_cast<int>(sizeof(double))) return 0;
            const double r = PayloadValue(*record);
            // A radius that is no number, or not above 0, would reach the drawing.
            if (!std::isfinite(r) || !(r > 0)) return 0;
            // Cancel comes first because it chooses the step from the old radius: with 0 stored it
            // would set step 1 and undo the move to the figures.
            Cancel();
            g_state.radius = r;
            g_state.step = kStepFigures;
            return 1;
        }
        default: return 0;
    }
}

// Returns 0 if there is nothing to repaint. The picks' records have to stay intact while they are
// counted, since the selection is drawn from them.
int CTangentCircleCommand::Redraw(CDC* dc) {
    if (dc == nullptr) return 0;
    const int* n = g_state.picked;
    if (n[0] + n[1] + n[2] == 0) return 0;
    PickMarks(dc, 1);
    return 1;
}

// The caller's buffer has to hold 200 bytes; a longer text would be cut to fit, terminator
// included. For commands with two kinds of pick, the guide asks for whichever is still missing.
int CTangentCircleCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    const int* n = g_state.picked;
    const char* guide = "";
    if (g_state.command == kOneCircle) {
        guide = g_state.step == kStepBaseCircle   ? "基準円を指定してください。"
                : g_state.step == kStepDirection ? "方向指定を行ってください。"
                                    : "中心点の位置指定を行ってください。";
    } else if (g_state.step == kStepRadius) {
        guide = "接円の半径を入力して下さい。";
    } else if (g_state.step >= kStepConstruct) {
        guide = "マウスカーソルを移動で接円の位置決めを行い左クリックで確定して下さい。";
    } else {
        switch (g_state.command) {
            case kCircleLine:
                guide = n[kCircleKind] > 0 ? "線分を指定して下さい。"
                        : n[kLineKind] > 0 ? "円を指定して下さい。"
                                           : "線分又は円を指定して下さい。";
                break;
            case kLinePoint:
                guide = n[kPointKind] > 0 ? "線分を指定して下さい。"
                        : n[kLineKind] > 0 ? "点を指定して下さい。"
                                           : "線分又は点を指定して下さい。";
                break;
            case kCirclePoint:
                guide = n[kPointKind] > 0    ? "円を指定して下さい。"
                        : n[kCircleKind] > 0 ? "点を指定して下さい。"
                                             : "円又は点を指定して下さい。";
                break;
            case kTwoLines: guide = "２線分を指定して下さい。"; break;
            case kTwoCircles: guide = "２円を指定して下さい。"; break;
            default: guide = "２点を指定して下さい。"; break;
        }
    }
    std::snprintf(text, 200, "%s", guide);
    return 1;
}

// Cancel runs while the picks' records still exist, so that it can take their marks off the
// screen; the buffer and the object memory go after that.
int CTangentCircleCommand::Release() {
    Cancel();
    EndCommand(false);
    CWorkList::data.pos = POS{};
    ZeroBuffer();
    FreeObjMemory();
    CWorkList::obj = OBJ_LST{};
    return 1;
}

// Order matters: the highlight, the selection and the candidates are removed with the help of the
// counts and records, which are therefore cleared last. The radius is kept.
int CTangentCircleCommand::Cancel() {
    g_shown.TakeOff(CFeedback::kOverFigure);
    ClearHover();
    const int* n = g_state.picked;
    if (n[0] + n[1] + n[2] > 0) PickMarks(nullptr, 2);
    WipeCandidates();
    g_state.picked[0] = g_state.picked[1] = g_state.picked[2] = 0;
    g_state.first_kind = -1;
    g_state.direction = LINE{};
    // Without a radius the picks would make no circle: back to its entry.
    g_state.step = g_state.command == kOneCircle || !(g_state.radius > 0) ? 1 : 2;
    ZeroBuffer();
    return 1;
}

// The radius item needs a base circle, so it beeps before one is picked or under another command.
int CTangentCircleCommand::OnPopup(unsigned id) {
    switch (id) {
        case kReset: return Cancel();
        case kRadius: {
            if (g_state.command != kOneCircle || g_state.step == kStepBaseCircle) {
                RefuseBeep();
                return 1;
            }
            // The question opens with the radius on the screen if a circle is shown, else with the
            // stored one.
            double r = g_state.shown > 0 ? g_state.shown_circles[0].radius : g_state.radius;
            if (!g_hooks.ask_radius) return 1;
            if (!g_hooks.ask_radius(&r)) {
                g_state.radius = 0;
                // Cancelling the question ends the whole command, not just the question.
                return Release();
            }
            // The direction is given again; a value that is no number fixes none.
            WipeCandidates();
            // 25 fixes the radius at 25; 0, -3 or an infinite value leaves it free.
            g_state.radius = std::isfinite(r) && r > 0 ? r : 0;
            g_state.direction = LINE{};
            g_state.step = kStepDirection;
            return 1;
        }
        default: return CommonPopupItem(id, kPen, false, g_hooks.start_command);
    }
}

int CTangentCircleCommand::HideDialog() {
    if (g_hooks.hide_dialog) g_hooks.hide_dialog();
    return 1;
}
