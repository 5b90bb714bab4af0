// What the commands that mark the figures of an element under the cursor
// share: they copy the figures into block 1 of the work buffer, mark them,
// and later take the marks off and empty the buffer again.
#pragma once

#include <cstdint>
#include <cstring>

#include "draw/draw.h"
#include "shared/command_shared.h"
#include "workset/workset.h"

namespace work_block {

// Block 1's count of figures of `kind` (1 lines, 2 circles), cut to the
// block. The count is copied first: the work buffer's record is packed.
inline int Count(int kind) {
    const int32_t n = CWorkList::data.pos.count[kind];
    return n < 0 ? 0 : (n > kWorkHalfPage ? kWorkHalfPage : n);
}

// Lines and circles of the drawing shown in window pixels in the look of
// a selection: mode 1 draws it, 2 takes it off again.
inline void DrawSelected(CDraw& draw, int mode, const LINE* lines, int line_count, const CIRL* circles,
                         int circle_count) {
    for (int k = 0; k < line_count; ++k) {
        const LINE shown = command_shared::ToWindow(lines[k]);
        draw.SelectedLine(mode, &shown);
    }
    for (int k = 0; k < circle_count; ++k) {
        const CIRL shown = command_shared::ToWindow(circles[k]);
        draw.SelectedCircle(mode, &shown);
    }
}
// The same in the look of a hover mark: a mark drawn a second time
// inverts back.
inline void DrawMarked(CDraw& draw, int mode, const LINE* lines, int line_count, const CIRL* circles,
                       int circle_count) {
    for (int k = 0; k < line_count; ++k) {
        const LINE shown = command_shared::ToWindow(lines[k]);
        draw.MarkLine(mode, &shown);
    }
    for (int k = 0; k < circle_count; ++k) {
        const CIRL shown = command_shared::ToWindow(circles[k]);
        draw.MarkCircle(mode, &shown);
    }
}
// Block 1's lines and circles in the look of a selection.
inline void DrawSelected(CDraw& draw, int mode) {
    DrawSelected(draw, mode, CWorkList::data.line, Count(1), CWorkList::data.cirl, Count(2));
}

// An element's figures held in block 1 and marked there as the element
// under the cursor; block 1's counts become theirs, cut to the block.
inline void HoldMarked(const LINE* lines, int line_count, const CIRL* circles, int circle_count) {
    WRK_LST& d = CWorkList::data;
    const int n = line_count < 0 ? 0 : (line_count > kWorkHalfPage ? kWorkHalfPage : line_count);
    const int m = circle_count < 0 ? 0 : (circle_count > kWorkHalfPage ? kWorkHalfPage : circle_count);
    for (int k = 0; k < n; ++k) d.line[k] = lines[k];
    for (int k = 0; k < m; ++k) d.cirl[k] = circles[k];
    CClientDC dc(command_shared::DrawingWindow());
    CDraw draw(&dc);
    DrawMarked(draw, 1, d.line, n, d.cirl, m);
    d.pos.count[1] = n;
    d.pos.count[2] = m;
}

// The marks on block 1's lines and circles taken off: a mark drawn a
// second time inverts back.
inline void Unmark() {
    const int lines = Count(1), circles = Count(2);
    if (lines + circles == 0) return;
    CClientDC dc(command_shared::DrawingWindow());
    CDraw draw(&dc);
    DrawMarked(draw, 2, CWorkList::data.line, lines, CWorkList::data.cirl, circles);
}

// The work buffer's counts, page cursors and page buffers emptied; the
// command's mode and the element copies stay.
inline void ClearPages() {
    WRK_LST& w = CWorkList::data;
    std::memset(&w.pos, 0, sizeof w.pos);
    std::memset(w.ptdt, 0, sizeof w.ptdt);
    std::memset(w.line, 0, sizeof w.line);
    std::memset(w.cirl, 0, sizeof w.cirl);
    std::memset(w.daen, 0, sizeof w.daen);
    std::memset(w.word, 0, sizeof w.word);
}

}  // namespace work_block
