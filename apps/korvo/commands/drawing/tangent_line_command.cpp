/*
 * Draws the common tangent of two picked circles, or the tangent from a picked point to a picked
 * circle, and adds it to the drawing. Clicks gather picks in g_state and CWorkList::data, and the
 * click that completes a pair runs MakeLine at once. Each pick is kept in base coordinates of its
 * own group, and MakeLine brings them all into the group of the first pick. MakeLine and Cancel
 * both leave the state empty, so the next pair can begin without another Start.
 */
#include "drawing/tangent_line_command.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "drawing/figure_command.h"
#include "drawing/tangent_geometry.h"
#include "drawing/tangent_picks.h"
#include "geomkit/geometry.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "zeminfo/zeminfo.h"
#include "platform/wnd.h"

using namespace command_shared;

namespace {

// These values also serve as indexes into CWorkList::data.pos.count.
constexpr int kPointKind = 0;
constexpr int kCircleKind = 2;

// What the module remembers from one event to the next.
struct TangentLineState {
    int counter = 1;      // 1 before the first pick of a pair, 2 after it
    DPT pick_at[2]{};     // where each pick was made, base coordinates ...
    int pick_group[2]{};  // ... of this group
    int first_kind = -1;  // the first pick's kind: its group is the line's
    int circles = 0;      // circles held in block 1
    int points = 0;       // points held in block 1 (at most one)
    bool hovering = false;
    CIRL hover{};         // the circle highlighted under the cursor, base coordinates
};
TangentLineState g_state;

TangentLineHooks g_hooks;

DPT Centre(const CIRL& c) { return DPT{c.x, c.y}; }

// Empties the pick buffers but leaves CWorkList::obj alone; Cancel resets that separately.
void ZeroBuffer() {
    CWorkList::data.pos = POS{};
    std::memset(CWorkList::data.ptdt, 0, sizeof CWorkList::data.ptdt);
    std::memset(CWorkList::data.line, 0, sizeof CWorkList::data.line);
    std::memset(CWorkList::data.cirl, 0, sizeof CWorkList::data.cirl);
}

// The picked point's mark, which a repaint draws again.
CFeedback g_shown;

}  // namespace

TangentLineHooks& TangentLineCommandHooks() { return g_hooks; }
CFeedback& CTangentLineCommand::Feedback() { return g_shown; }
void ResetTangentLineHooks() { g_hooks = TangentLineHooks{}; }

int CTangentLineCommand::PickCounter() { return g_state.counter; }

// ---- Feedback ----

// The picked circles' selection (1 show, 2 remove); the point's mark is
// the set's.
void CTangentLineCommand::Marks(CDC* dc, int mode) {
    CZemInfo zem;
    CDraw draw(dc);
    // Reads the held circles from the buffer, so marks must be removed before g_state.circles or
    // the buffer is reset.
    for (int i = 0; i < g_state.circles && i < 2; ++i) {
        CIRL shown = CWorkList::data.cirl[i];
        zem.BasToDspCircle(&CWorkList::data.cirl[i], &shown);
        draw.SelectedCircle(mode, &shown);
    }
}

void CTangentLineCommand::ClearHover() {
    if (!g_state.hovering) return;
    // The circle is kept in base coordinates and converted again here, so the mark is removed
    // where the current view shows it.
    CZemInfo zem;
    CIRL shown = g_state.hover;
    zem.BasToDspCircle(&g_state.hover, &shown);
    CClientDC dc(DrawingWindow());
    CDraw(&dc).MarkCircle(2, &shown);
    g_state.hover = CIRL{};
    g_state.hovering = false;
}

void CTangentLineCommand::Hover() {
    ClearHover();
    CIRL shown{};
    if (tangent_picks::CircleUnder(*this, cursor_x_, cursor_y_, &shown)) {
        // A circle already picked carries its selection mark and gets no highlight on top of it.
        for (int i = 0; i < g_state.circles; ++i) {
            if (CWorkList::data.cirl[i].header.id == shown.header.id) return;
        }
        CZemInfo zem;
        zem.DspToBasCircle(&shown, &g_state.hover);
        g_state.hovering = true;
        CClientDC dc(DrawingWindow());
        CDraw(&dc).MarkCircle(1, &shown);
        CNavigate::UnPrtMessage();
        return;
    }
    if (CZemInfo::ms.state == 1) return;
    MSG_NAVI navi{};
    navi.x = cursor_x_;
    navi.y = cursor_y_;
    if (CNavigate::Seek(&navi) == 1) {
        CNavigate::PrtMessage(&navi);
    } else {
        CNavigate::UnPrtMessage();
    }
}

// ---- Picks ----

void CTangentLineCommand::Pick() {
    CIRL shown{};
    const POINT at{cursor_x_, cursor_y_};
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    DPT position{};
    int group = 0;
    bool held = false;
    if (GetNearCircle(at, &shown) == 1) {
        // The first circle clicked again is picked anew where it was clicked.
        if (g_state.circles > 0 && shown.header.id == CWorkList::data.cirl[0].header.id) {
            // A circle still held is the only pick, because a second circle or a point would have
            // completed the pair. The counter therefore drops from 2 to 1, and the new pick takes
            // slot 0 again.
            --g_state.counter;
            g_state.circles = 0;
        }
        if (g_state.circles < 2) {
            group = shown.header.group;
            position = ToBase(cursor_x_, cursor_y_, group);
            // The highlight comes off before the selection is drawn on the same circle.
            draw.MarkCircle(2, &shown);
            draw.SelectedCircle(1, &shown);
            CZemInfo zem;
            // The index is the count before this pick; SaveCircle below is given the count after
            // it.
            zem.DspToBasCircle(&shown, &CWorkList::data.cirl[g_state.circles]);
            ++g_state.circles;
            if (g_state.first_kind < 0) g_state.first_kind = kCircleKind;
            CWorkList::data.pos.count[kCircleKind] = g_state.circles;
            CWorkList::SaveCircle(g_state.circles, CWorkList::data.cirl);
            // The mark is already off the screen, so the hover is forgotten here without
            // ClearHover.
            g_state.hover = CIRL{};
            g_state.hovering = false;
            held = true;
        }
    } else {
        // A second point replaces the first; only a circle completes the pair.
        if (g_state.points > 0) {
            // This refers to the buffer entry itself, so the old mark has to come off before the
            // new point overwrites it below.
            const PTDT& old = CWorkList::data.ptdt[0];
            g_shown.TakeMarkOff(DPT{old.x, old.y}, old.header.group);
            g_state.counter = 1;
            g_state.points = 0;
            if (g_state.first_kind == kPointKind) g_state.first_kind = g_state.circles > 0 ? kCircleKind : -1;
        }
        group = CPenSpec::hfig.group;
        position = ClickPoint(*this, cursor_x_, cursor_y_);
        g_shown.Mark(position, group);
        PTDT& p = CWorkList::data.ptdt[0];
        p = PTDT{};
        p.header.group = static_cast<int16_t>(group);
        p.x = position.x;
        p.y = position.y;
        g_state.points = 1;
        if (g_state.first_kind < 0) g_state.first_kind = kPointKind;
        CWorkList::data.pos.count[kPointKind] = 1;
        CWorkList::SavePoint(1, CWorkList::data.ptdt);
        held = true;
    }
    if (!held) return;
    // The slots follow the order of the clicks, not the kind of pick; MakeLine relies on this to
    // match positions to figures.
    const int slot = g_state.counter == 1 ? 0 : 1;
    g_state.pick_at[slot] = position;
    g_state.pick_group[slot] = group;
    ++g_state.counter;
    if (g_state.circles == 2 || (g_state.circles == 1 && g_state.points == 1)) MakeLine();
}

// The tangent of the pair held, drawn and added to the drawing as one undo
// step; the pair is dropped whether a line was made or not.
void CTangentLineCommand::MakeLine() {
    // The marks come off first, while the picks they are drawn from are still held. The block
    // below also releases its device context before the line is drawn.
    g_shown.TakeOff();
    {
        CClientDC dc(DrawingWindow());
        Marks(&dc, 2);
    }
    // The line belongs to the group of whatever was picked first: a point clicked before the
    // circle decides it, otherwise the first circle does.
    const int group = g_state.first_kind == kPointKind ? CWorkList::data.ptdt[0].header.group
                                                       : CWorkList::data.cirl[0].header.group;
    const auto in_group = [group](int slot) {
        return tangent_picks::PointInGroup(g_state.pick_at[slot], g_state.pick_group[slot], group);
    };
    // Either kind of pair includes a circle, so entry 0 is filled in both cases.
    const CIRL c0 = tangent_picks::InGroup(CWorkList::data.cirl[0], group);
    tangent::Segment made{};
    bool ok = false;
    // Picks that define no tangent at all (concentric circles, a point on
    // the circle) are refused aloud; a pair whose tangent of the kind asked
    // for does not exist gives nothing silently.
    bool degenerate = false;
    if (g_state.circles == 2) {
        const CIRL c1 = tangent_picks::InGroup(CWorkList::data.cirl[1], group);
        degenerate = std::hypot(c1.x - c0.x, c1.y - c0.y) < tangent::kTolerance;
        // With two circles, slot 0 belongs to c0 and slot 1 to c1, so each pick position goes with
        // its own circle.
        ok = tangent::CommonTangent(Centre(c0), c0.radius, Centre(c1), c1.radius, in_group(0), in_group(1), &made);
    } else {
        const PTDT& p = CWorkList::data.ptdt[0];
        const DPT point = tangent_picks::PointInGroup(DPT{p.x, p.y}, p.header.group, group);
        // The circle's pick position is the one away from the point.
        DPT reference = in_group(0);
        if (std::hypot(reference.x - point.x, reference.y - point.y) <= tangent::kTolerance ||
            SamePoint(&reference, &point) == 1) {
            // Slot 0 coincides with the point, so the point was clicked first and the circle's
            // position is in slot 1.
            reference = in_group(1);
        }
        // Only a point on the circle itself counts; a point well inside it gives no line and no
        // beep.
        degenerate = std::fabs(std::hypot(point.x - c0.x, point.y - c0.y) - c0.radius) <= tangent::kTolerance;
        ok = tangent::TangentFromPoint(point, Centre(c0), c0.radius, reference, &made);
    }
    if (!ok && degenerate) RefuseBeep();
    if (ok) {
        LINE line{};
        // The line takes the current pen's attributes, then drops the id and flag and replaces the
        // group with its own.
        line.header = CPenSpec::hfig;
        line.header.id = 0;
        line.header.flag = 0;
        line.header.group = static_cast<int16_t>(group);
        SetStart(&line, made.a);
        SetEnd(&line, made.b);
        line.length = std::hypot(made.b.x - made.a.x, made.b.y - made.a.y);
        line.angle = std::atan2(made.b.y - made.a.y, made.b.x - made.a.x);
        CZemInfo zem;
        LINE shown = line;
        // Without a display form the line is neither drawn nor added. The display form, in its
        // committed colour and with id 0, is what goes into the drawing.
        if (zem.BasToDspLine(&line, &shown) == 1) {
            shown = InCommittedColour(shown);
            shown.header.id = 0;
            {
                CClientDC dc(DrawingWindow());
                CDraw(&dc).Line(&shown);
            }
            CFigureCommand figure;
            figure.AddLineToDrawing(&shown);
        }
    }
    g_state.counter = 1;
    g_state.pick_at[0] = g_state.pick_at[1] = DPT{};
    g_state.circles = g_state.points = 0;
    g_state.first_kind = -1;
    ZeroBuffer();
}

// ---- The contract ----

int CTangentLineCommand::Start(int id) {
    // Another command's id is turned away before any state is touched.
    if (id != kTangentLine) return 0;
    ClearBuffer();
    g_state = TangentLineState{};
    CWorkList::data.mode = static_cast<int16_t>(id);
    CZemInfo::ms.state = 0;
    CNavigate::buf_navi = MSG_NAVI{};
    return 1;
}

int CTangentLineCommand::OnMouse(int message, unsigned, int x, int y) {
    // Hover and Pick read the position from these members, so they are set before either runs.
    cursor_x_ = x;
    cursor_y_ = y;
    switch (message) {
        case WM_MOUSEMOVE: Hover(); return 1;
        case WM_LBUTTONDOWN: Pick(); return 1;
        case WM_RBUTTONDOWN: Cancel(); return 1;
        default: return 0;
    }
}

int CTangentLineCommand::Redraw(CDC* dc) {
    // A counter of 1 means that no pick is held and there is nothing to mark.
    if (g_state.counter == 1 || dc == nullptr) return 0;
    Marks(dc, 1);
    return 1;
}

int CTangentLineCommand::GetGuide(char* text) {
    if (text == nullptr) return 0;
    // The caller's buffer must have room for 200 bytes, the limit given here.
    std::snprintf(text, 200, "%s", "任意の点と円，又は任意の２円を指定してください。");
    return 1;
}

int CTangentLineCommand::Release() {
    Cancel();
    EndCommand(false);
    return 1;
}

int CTangentLineCommand::Cancel() {
    g_shown.TakeOff();
    // The marks are drawn from the state and buffer cleared further down, so they have to be
    // removed first. With nothing held this step is skipped and the rest is harmless to repeat.
    if (g_state.circles + g_state.points > 0) {
        CClientDC dc(DrawingWindow());
        Marks(&dc, 2);
    }
    ClearHover();
    g_state = TangentLineState{};
    ZeroBuffer();
    FreeObjMemory();
    CWorkList::obj = OBJ_LST{};
    return 1;
}

int CTangentLineCommand::OnPopup(unsigned id) {
    // A reset drops the picks but does not end the command, unlike Release, which also calls
    // EndCommand.
    if (id == kReset) return Cancel();
    return CommonPopupItem(id, kPen, false, g_hooks.start_command);
}
