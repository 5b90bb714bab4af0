// The measuring tools' picks: what each click takes, what it shows, and the
// result it hands to the dialog.
#include <cmath>
#include <cstring>

#include "dimension/ruler_command.h"
#include "dimension/ruler_command_state.h"
#include "platform/progress.h"
#include "zeminfo/zeminfo.h"

using command_shared::DrawingWindow;
using command_shared::ToBase;
using command_shared::ToWindow;
using namespace ruler_command;

namespace {

// Drops the header, since the ruler functions take bare base coordinates; the group has to be
// passed along separately where a mark is drawn.
DPT At(const PTDT& p) { return DPT{p.x, p.y}; }

}  // namespace

// Fills *base with the picked point in base coordinates and returns the same place in window
// coordinates. A snapped point takes the group Snap answers; with nothing to snap to, the raw
// cursor position counts and the pen's current group is used for the conversion.
DPT CRulerCommand::SnappedPoint(PTDT* base) {
    DPT window{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
    int group = Snap(POINT{cursor_x_, cursor_y_}, &window);
    if (group == -1) {
        // Set again from the cursor, so the result does not depend on what Snap left in window
        // when it found nothing.
        window = DPT{static_cast<double>(cursor_x_), static_cast<double>(cursor_y_)};
        group = CPenSpec::hfig.group;
    }
    // The whole record is zeroed first, so the header carries nothing but the group.
    std::memset(base, 0, sizeof *base);
    base->header.group = static_cast<int16_t>(group);
    const DPT b = ToBase(window.x, window.y, group);
    base->x = b.x;
    base->y = b.y;
    return window;
}

// ---- Point to point ----

int CRulerCommand::PickTwoPoints() {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    // Step 6 means a finished result line is on the screen. It is wiped while line[0] still holds
    // it, and going back to step 1 makes this same click the first point of the next measurement.
    if (Shared().step == 6) {
        Wipe(draw, CWorkList::data.line[0]);
        Shared().step = 1;
    }
    PTDT p;
    SnappedPoint(&p);
    // Only step 2 has a first point waiting; in any other step the click becomes that point and 0
    // tells the caller there is no result yet.
    if (Shared().step != 2) {
        ClearPages();
        CWorkList::data.ptdt[0] = p;
        SetCount(kPoints, 1);
        CSingleList::SetZeroPointer(&CWorkList::data.pos);
        SavePoint();
        Shared().step = 2;
        Feedback().Mark(At(p), p.header.group);
        return 0;
    }
    CWorkList::data.ptdt[1] = p;
    Shared().step = 6;
    const PTDT first = CWorkList::data.ptdt[0];
    // The order of the clicks gives the direction: from (0, 0) to (3, 4) dist is 5 and angle
    // atan2(4, 3), about 0.927; clicked the other way round the angle points back.
    ruler::PointToPoint(At(first), At(p), &record_);
    Feedback().TakeMarkOff(At(first), first.header.group);
    // Both ends are base coordinates, but the line can carry one group only, and takes that of the
    // second point.
    const LINE shown_line = OwnLine(p.header.group, first.x, first.y, p.x, p.y);
    // The points leave the buffer and the result line becomes its only record, which is where the
    // step 6 branch looks for it on the next click.
    ClearPages();
    CWorkList::data.line[0] = shown_line;
    SetCount(kLines, 1);
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    SaveLine();
    Highlight(draw, shown_line);
    return 1;
}

// ---- Point or circle to line ----

int CRulerCommand::PickPointLine(bool from_circle) {
    // Takes a point and a line in either order, one per click. Returns 1 when both are held and
    // measured, 0 when the pick gave no result yet or was refused, and -1 when the circle tool
    // finds neither a line nor a circle under the cursor.
    const POINT cursor{cursor_x_, cursor_y_};
    PTDT point;
    std::memset(&point, 0, sizeof point);
    LINE near_line{};
    bool is_point = false;
    bool is_line = false;
    if (from_circle) {
        CIRL circle{};
        // The line is tried before the circle, so where both lie near the cursor the line wins.
        if (CDisplayList::GetNearLine(cursor, &near_line) == 1) {
            is_line = true;
        } else if (CDisplayList::GetNearCircle(cursor, &circle) == 1) {
            // The distance is the centre's.
            is_point = true;
            point.header.group = circle.header.group;
            const DPT b = ToBase(circle.x, circle.y, circle.header.group);
            point.x = b.x;
            point.y = b.y;
        } else {
            return -1;
        }
    } else {
        DPT snapped{};
        // This Snap only decides the kind of pick: a snap point goes before a line. SnappedPoint
        // runs Snap again itself to get the coordinates and the group.
        if (Snap(cursor, &snapped) != -1) {
            is_point = true;
            SnappedPoint(&point);
        } else if (CDisplayList::GetNearLine(cursor, &near_line) == 1) {
            is_line = true;
        } else {
            is_point = true;
            // Nothing snapped and no line is near, so SnappedPoint falls back to the raw cursor
            // and a free position counts as the point.
            SnappedPoint(&point);
        }
    }
    const LINE base_line = is_line ? ToBase(near_line) : LINE{};
    // Refused before the screen or the buffer is touched, so a held pick or a shown result stays
    // as it was.
    if (is_line && Degenerate(base_line)) {
        command_shared::RefuseBeep();
        return 0;
    }

    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    // The wipe needs line[0], so it comes before ClearPages. With the counts at 0 afterwards, the
    // new pick cannot pair with anything from the finished measurement.
    if (Shared().step == 6) {
        Wipe(draw, CWorkList::data.line[0]);
        ClearPages();
        Shared().step = 1;
    }
    if (is_point) {
        // A second point picked before any line replaces the first, whose mark is taken off with
        // the group it was drawn in.
        if (Count(kPoints) == 1) {
            const PTDT& old = CWorkList::data.ptdt[0];
            Feedback().TakeMarkOff(At(old), old.header.group);
        }
        CWorkList::data.ptdt[0] = point;
        SetCount(kPoints, 1);
        CSingleList::SetZeroPointer(&CWorkList::data.pos);
        SavePoint();
        Feedback().Mark(At(point), point.header.group);
    } else {
        // The line it replaces shows as it is again.
        if (Count(kLines) == 1) Unhighlight(draw, CWorkList::data.line[0]);
        CWorkList::data.line[0] = base_line;
        SetCount(kLines, 1);
        // The hover mark on it goes with MarkLine 0 below.
        std::memset(&CWorkList::data.line[kHoverLine], 0, sizeof(LINE));
        CSingleList::SetZeroPointer(&CWorkList::data.pos);
        SaveLine();
        // The drawing calls get the line in window coordinates as the display list gave it, while
        // the buffer keeps the base one.
        draw.MarkLine(0, &near_line);
        draw.SelectedLine(1, &near_line);
    }
    // Waits for the other kind: the counts, not the step, tell whether both are there.
    if (Count(kPoints) != 1 || Count(kLines) != 1) {
        Shared().step = 1;
        return 0;
    }

    Shared().step = 2;
    // Read back from the buffer because one of the two came from an earlier click; point and
    // base_line hold only what this click picked.
    const PTDT held_point = CWorkList::data.ptdt[0];
    const LINE held_line = CWorkList::data.line[0];
    Feedback().TakeMarkOff(At(held_point), held_point.header.group);
    Shared().step = 6;
    // The line counts as infinite: for the point (2, 5) and a line from (0, 0) to (1, 0), the foot
    // is (2, 0), beyond the line's end, and dist is 5.
    ruler::PointToLine(At(held_point), held_line, &record_);
    const int16_t point_group = point.header.group;
    const int16_t line_group = base_line.header.group;
    // The perpendicular takes the group of whichever figure was picked last.
    const int16_t group = is_point ? point_group : line_group;
    const DPT from = record_.pt1;
    const DPT foot = record_.pt2;
    const LINE perpendicular = OwnLine(group, from.x, from.y, foot.x, foot.y);
    Highlight(draw, perpendicular);
    Unhighlight(draw, held_line);
    ClearPages();
    CWorkList::data.line[0] = perpendicular;
    SetCount(kLines, 1);
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    SaveLine();
    return 1;
}

// ---- Line to line ----

int CRulerCommand::PickTwoLines() {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    // Two counted lines mean that a result is shown: a success below leaves the count at 2 with
    // the perpendicular in line[0]. This tool does not use the step.
    if (Count(kLines) == 2) {
        Wipe(draw, CWorkList::data.line[0]);
        ClearPages();
    }
    LINE near_line{};
    // The old result is already gone here, so a click that hits no line still clears the screen
    // for a new pair.
    if (CDisplayList::GetNearLine(POINT{cursor_x_, cursor_y_}, &near_line) != 1) return 0;
    const LINE base_line = ToBase(near_line);
    if (Degenerate(base_line)) {
        command_shared::RefuseBeep();
        return 0;
    }
    const int n = Count(kLines) + 1;
    CWorkList::data.line[n - 1] = base_line;
    SetCount(kLines, n);
    // Empties block 2 of the line buffer, which starts with the hover line, so no hover record
    // outlives the pick.
    std::memset(&CWorkList::data.line[kWorkHalfPage], 0, kWorkHalfPage * sizeof(LINE));
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    SaveLine();
    draw.MarkLine(0, &near_line);
    draw.SelectedLine(1, &near_line);
    if (n < 2) return 0;

    const LINE first = CWorkList::data.line[0];
    const LINE second = CWorkList::data.line[1];
    Unhighlight(draw, first);
    Unhighlight(draw, second);
    // The click decides where along the lines the distance is taken. With the first line on y = 0,
    // the second on y = 5 and a click at (3, 5.2), the foot on the second line is (3, 5), and the
    // perpendicular from there meets the first at (3, 0), giving dist 5.
    const DPT click = ToBase(cursor_x_, cursor_y_, first.header.group);
    if (ruler::LineToLine(first, second, click, &record_) != 1) {
        CTransientMessage().Show("選択された２線分は平行ではありません。");
        // Both lines are dropped, not just the second, so the next click picks a first line again.
        ClearPages();
        std::memset(&record_, 0, sizeof record_);
        return 0;
    }
    const DPT from = record_.pt1;
    const DPT foot = record_.pt2;
    const LINE perpendicular = OwnLine(first.header.group, from.x, from.y, foot.x, foot.y);
    CWorkList::data.line[0] = perpendicular;
    // Only the record is cleared. The count stays at 2 on purpose of the test at the top, which
    // reads it as a shown result on the next click.
    std::memset(&CWorkList::data.line[1], 0, sizeof(LINE));
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    SaveLine();
    Highlight(draw, perpendicular);
    return 1;
}

// ---- Figure information ----

int CRulerCommand::PickFigure(int* layout) {
    int index = 0;
    const POINT cursor{cursor_x_, cursor_y_};
    int kind = GetFigNo(cursor, &index);
    // Kinds are 1 line, 2 circle, 3 ellipse and 4 point. Anything else leaves the figure shown
    // before as it is.
    if (kind < 1 || kind > 4) return 0;
    if (kind == 4) {
        // A line's end is answered as a point too, with the line's index:
        // only a point figure under the cursor is a point.
        PTDT p{};
        if (CDisplayList::GetPoint(index, &p) != 1 || CZemInfo().IsPoint(cursor, &p) != 1) kind = 1;
    }
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    if (Count(kPoints) == 1) {
        // The figure held so far gets its look back: the Selected calls take 2 for a figure given
        // up and 1 for the new one. The buffer holds base coordinates, so it is converted first,
        // and all this must precede ClearPages.
        const PTDT shown = ShownPoint(CWorkList::data.ptdt[0]);
        draw.SelectedPoint(2, &shown);
    }
    if (Count(kLines) == 1) Unhighlight(draw, CWorkList::data.line[0]);
    if (Count(kCircles) == 1) {
        const CIRL shown = ToWindow(CWorkList::data.cirl[0]);
        draw.SelectedCircle(2, &shown);
    }
    if (Count(kEllipses) == 1) {
        const DAEN shown = ToWindow(CWorkList::data.daen[0]);
        draw.SelectedEllipse(2, &shown);
    }
    ClearPages();
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    switch (kind) {
        case 1: {
            LINE shown{};
            // The buffer is already empty here, so a failed lookup leaves no figure held and
            // *layout unwritten; the other kinds do the same.
            if (CDisplayList::GetLine(index, &shown) != 1) return 0;
            const LINE base = ToBase(shown);
            ruler::FigureLine(base, &record_);
            CWorkList::data.line[0] = base;
            SetCount(kLines, 1);
            SaveLine();
            draw.MarkLine(0, &shown);
            draw.SelectedLine(1, &shown);
            break;
        }
        case 2: {
            CIRL shown{};
            if (CDisplayList::GetCircle(index, &shown) != 1) return 0;
            const CIRL base = ToBase(shown);
            record_.fig_circle = base;
            CWorkList::data.cirl[0] = base;
            SetCount(kCircles, 1);
            SaveCircle();
            draw.MarkCircle(0, &shown);
            draw.SelectedCircle(1, &shown);
            break;
        }
        case 3: {
            DAEN shown{};
            if (CDisplayList::GetEllipse(index, &shown) != 1) return 0;
            const DAEN base = ToBase(shown);
            record_.fig_ellipse = base;
            CWorkList::data.daen[0] = base;
            SetCount(kEllipses, 1);
            SaveEllipse();
            draw.MarkEllipse(0, &shown);
            draw.SelectedEllipse(1, &shown);
            break;
        }
        default: {
            PTDT shown{};
            if (CDisplayList::GetPoint(index, &shown) != 1) return 0;
            // Starts as a copy, so the header and the size come along and any field the conversion
            // does not set keeps its value.
            PTDT base = shown;
            CZemInfo().DspToBasPoint(&shown, &base);
            record_.fig_point = base;
            CWorkList::data.ptdt[0] = base;
            SetCount(kPoints, 1);
            SavePoint();
            draw.SelectedPoint(1, &shown);
            break;
        }
    }
    *layout = kind;
    return 1;
}

// ---- Angle ----

int CRulerCommand::PickAngle() {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    // Two lines are the legs of a finished angle, as this tool otherwise holds points only; both
    // are wiped before a new centre is taken.
    if (Count(kLines) == 2) {
        Wipe(draw, CWorkList::data.line[0]);
        Wipe(draw, CWorkList::data.line[1]);
        ClearPages();
    }
    PTDT p;
    SnappedPoint(&p);
    // The number of points held is also the role of this click: 0 the centre, 1 the start, 2 the
    // end.
    const int n = Count(kPoints);
    if (n >= 3) return 0;
    // A start on the centre leaves the turn without a radius to run on.
    if (n == 1) {
        const PTDT centre = CWorkList::data.ptdt[0];
        // Both axes must be within 0.001 for a refusal. The start is then not stored and the
        // centre stays, so the next click can try again.
        if (std::fabs(centre.x - p.x) <= ruler::kTolerance && std::fabs(centre.y - p.y) <= ruler::kTolerance) {
            command_shared::RefuseBeep();
            return 0;
        }
    }
    Feedback().Mark(At(p), p.header.group);
    CWorkList::data.ptdt[n] = p;
    SetCount(kPoints, n + 1);
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    SavePoint();
    if (n + 1 < 3) return 0;

    const PTDT centre = CWorkList::data.ptdt[0];
    const PTDT start = CWorkList::data.ptdt[1];
    const PTDT end = CWorkList::data.ptdt[2];
    Feedback().TakeOff();
    // The turn runs counter-clockwise from start to end, so the order matters: around (0, 0), from
    // (1, 0) to (0, 1) gives π/2, while the same points swapped give 3π/2.
    if (ruler::SweptAngle(At(centre), At(start), At(end), &record_) != 1) {
        command_shared::RefuseBeep();
        ClearPages();
        return 0;
    }
    // The legs run from the centre to the points as picked, so their lengths may differ, and both
    // take the last point's group.
    const LINE leg1 = OwnLine(p.header.group, centre.x, centre.y, start.x, start.y);
    const LINE leg2 = OwnLine(p.header.group, centre.x, centre.y, end.x, end.y);
    Highlight(draw, leg1);
    Highlight(draw, leg2);
    ClearPages();
    CWorkList::data.line[0] = leg1;
    CWorkList::data.line[1] = leg2;
    SetCount(kLines, 2);
    CSingleList::SetZeroPointer(&CWorkList::data.pos);
    SaveLine();
    return 1;
}

// ---- Perimeter and area ----

namespace {

// A loop is held and no next one begun: the next pick starts over.
bool LoopDone() {
    // Pt counts the figures of a closed loop and No those of a chain still open: 4 lines in Pt and
    // none in No is done, but a single line in No makes it not done.
    const B_PTR closed = CFrameLine::Pt;
    const B_PTR open = CFrameLine::No;
    return (closed.lines != 0 || closed.circles != 0) && open.lines == 0 && open.circles == 0;
}

}  // namespace

int CRulerCommand::PickPerimeter() {
    // Must come before SelectFigure, which changes the counts LoopDone reads.
    if (LoopDone()) Cancel();
    if (frame.SelectFigure(POINT{cursor_x_, cursor_y_}) != 1) return 0;
    const bool closed = CFrameLine::f_closed == 1;
    if (closed) CTransientMessage().Show("閉ループが選択されました。");
    // An open chain is measured too, so each accepted pick returns a running total until the loop
    // closes.
    const B_PTR counts = closed ? CFrameLine::Pt : CFrameLine::No;
    record_.dist = ruler::PerimeterLength(CFrameLine::b_line, counts.lines, CFrameLine::b_cirl, counts.circles);
    return 1;
}

int CRulerCommand::PickArea() {
    if (LoopDone()) Cancel();
    if (frame.SelectFigure(POINT{cursor_x_, cursor_y_}) != 1) return 0;
    // An open chain has no area: the figure is taken, but 0 is returned until a pick closes the
    // loop.
    if (CFrameLine::f_closed != 1) return 0;
    CTransientMessage().Show("閉ループが選択されました。");
    const B_PTR counts = CFrameLine::Pt;
    double area = 0;
    // The record is written only if LoopArea succeeds; it gives 0 for a loop it cannot chain or an
    // arc whose ends coincide among other figures. A lone circle of radius 10 gives about 314.159.
    if (ruler::LoopArea(CFrameLine::b_line, counts.lines, CFrameLine::b_cirl, counts.circles, &area) != 1) return 0;
    record_.area = area;
    return 1;
}
