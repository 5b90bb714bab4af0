/*
 * Enters a frame loop click by click into the shared tables of CFrameLine. Finished lines fill
 * b_line up to Pt.lines; the open loop's edges stand right behind them, counted by No.lines, until
 * closing adds that count to Pt.lines. CZemInfo::ms.state separates a first click (0) from a later
 * one, and the caller's band carries the last vertex and the loop's group between calls, so the
 * same band must come back each time.
 */
#include "rebar/frame_vertex.h"

#include <cmath>

#include "draw/draw.h"
#include "framelines/framelines.h"
#include "platform/dc.h"
#include "shared/command_shared.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

// Length and angle are stored in the line, so this has to run again whenever an end moves. From
// (0, 0) to (3, 4) it gives 5 and about 0.927 radians.
void Measure(LINE* l) {
    l->length = std::hypot(l->x2 - l->x1, l->y2 - l->y1);
    l->angle = std::atan2(l->y2 - l->y1, l->x2 - l->x1);
}

void DrawSelected(const LINE& base, int mode) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    LINE shown = ToWindow(base);
    draw.SelectedLine(mode, &shown);
}

// A frame line taken away: unselected, then in the background's colour at
// the width of a selection mark.
void WipeLine(const LINE& base) {
    DrawSelected(base, 2);
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    LINE shown = ToWindow(base);
    shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
    shown.header.line_width = 3;
    draw.Line(&shown);
}

}  // namespace

FrameVertex AddFrameVertex(CWorkList& work, POINT at, int fallback_group, LINE* band) {
    DPT w{static_cast<double>(at.x), static_cast<double>(at.y)};
    const int snapped = work.Snap(at, &w);
    // Without a hit the click itself is set again, so nothing Snap may have written to w counts.
    if (snapped == -1) w = DPT{static_cast<double>(at.x), static_cast<double>(at.y)};
    const int first = CFrameLine::Pt.lines;  // the open loop's first line
    if (CZemInfo::ms.state == 0) {
        if (CFrameLine::p_frm.loop_count >= CFrameLine::kMaxLoops || first >= CFrameLine::kMaxFigures) {
            return FrameVertex::kRefused;
        }
        int group = snapped != -1 ? snapped : fallback_group;
        // The last line decides the group before any circle does; the circles are asked only when
        // the frame has no line yet.
        if (CFrameLine::Pt.lines > 0) {
            group = CFrameLine::b_line[CFrameLine::Pt.lines - 1].header.group;
        } else if (CFrameLine::Pt.circles > 0) {
            group = CFrameLine::b_cirl[CFrameLine::Pt.circles - 1].header.group;
        }
        const DPT p = ToBase(w.x, w.y, group);
        *band = LINE{};
        band->header.group = static_cast<int16_t>(group);
        SetStart(band, p);
        SetEnd(band, p);
        CZemInfo::ms.state = 1;
        CFrameLine::f_closed = 0;
        return FrameVertex::kLoopStarted;
    }
    // With 4 finished lines and 2 open edges the new edge goes to index 6, while the loop's first
    // edge stands at index 4.
    const int slot = CFrameLine::Pt.lines + CFrameLine::No.lines;
    if (slot >= CFrameLine::kMaxFigures || slot < 0) return FrameVertex::kRefused;
    const DPT p = ToBase(w.x, w.y, band->header.group);
    LINE edge = *band;
    SetEnd(&edge, p);
    Measure(&edge);
    // On the loop's first edge b_line[first] is not written yet, so the edge itself supplies the
    // start point.
    const LINE& start_line = slot == first ? edge : CFrameLine::b_line[first];
    const DPT start = StartOf(start_line);
    const double dist = std::hypot(p.x - start.x, p.y - start.y);
    const int start_group = start_line.header.group;
    // A missing rate table or a negative group gives 0, which keeps the loop open and keeps the
    // division below from running.
    const double rate = CZemInfo::xRate != nullptr && start_group >= 0 ? CZemInfo::xRate[start_group] : 0;
    // The aperture in pixels, in drawing units of the loop's group.
    const bool closes = rate > 0 && std::isfinite(rate) && CDisplayList::R_CROSS / rate >= dist;
    // For example, an aperture of 10 pixels at a rate of 0.05 reaches 200 drawing units.
    if (closes) {
        // The end moves from the click onto the first vertex exactly, so the loop has no gap; the
        // edge is then measured again.
        SetEnd(&edge, start);
        Measure(&edge);
        CFrameLine::b_line[slot] = edge;
        DrawSelected(edge, 1);
        // The closing edge is not in No.lines yet, hence the + 1: 4 finished lines and 3 open
        // edges make 8, and 8 becomes the loop's line mark.
        CFrameLine::Pt.lines += CFrameLine::No.lines + 1;
        CFrameLine::No.lines = 0;
        const int loop = ++CFrameLine::p_frm.loop_count;
        CFrameLine::p_frm.line_marks[loop] = static_cast<int16_t>(CFrameLine::Pt.lines);
        CFrameLine::p_frm.arc_marks[loop] = static_cast<int16_t>(CFrameLine::Pt.circles);
        CZemInfo::ms.state = 0;
        CFrameLine::f_closed = 1;
        *band = edge;
        SetStart(band, start);
        return FrameVertex::kLoopClosed;
    }
    CFrameLine::b_line[slot] = edge;
    DrawSelected(edge, 1);
    SetStart(band, p);
    SetEnd(band, p);
    CFrameLine::No.lines += 1;
    CFrameLine::f_closed = 0;
    return FrameVertex::kEdgeAdded;
}

bool TakeBackFrameVertex(LINE* band) {
    if (CZemInfo::ms.state != 1) return false;
    if (CFrameLine::No.lines > 0) {
        const int last = CFrameLine::Pt.lines + CFrameLine::No.lines - 1;
        if (last < 0 || last >= CFrameLine::kMaxFigures) return false;
        // A copy, because the slot is cleared below while the band still needs the edge's start.
        const LINE removed = CFrameLine::b_line[last];
        WipeLine(removed);
        SetStart(band, StartOf(removed));
        SetEnd(band, StartOf(removed));
        CFrameLine::b_line[last] = LINE{};
        CFrameLine::No.lines -= 1;
        return true;
    }
    CZemInfo::ms.state = 0;
    return true;
}

void DrawFrameSelected(int mode) {
    CClientDC dc(DrawingWindow());
    CDraw draw(&dc);
    // The open loop's edges are included, since they are counted in No.lines only.
    const int lines = CFrameLine::Pt.lines + CFrameLine::No.lines;
    const int circles = CFrameLine::Pt.circles + CFrameLine::No.circles;
    for (int i = 0; i < lines && i < CFrameLine::kMaxFigures; ++i) {
        LINE shown = ToWindow(CFrameLine::b_line[i]);
        draw.SelectedLine(mode, &shown);
    }
    for (int i = 0; i < circles && i < CFrameLine::kMaxFigures; ++i) {
        CIRL shown = ToWindow(CFrameLine::b_cirl[i]);
        draw.SelectedCircle(mode, &shown);
    }
}
