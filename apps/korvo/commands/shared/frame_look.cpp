/*
 * Turns the boundary figures from base into window coordinates one by one and draws them in the
 * selected look, lines first, then circles; the stored figures are only read.
 */
#include "shared/frame_look.h"

#include "draw/draw.h"
#include "framelines/framelines.h"
#include "zeminfo/zeminfo.h"

namespace command_shared {

void FrameLook(CDC* dc, int mode) {
    if (dc == nullptr) return;
    CZemInfo zem;
    CDraw draw(dc);
    // Both counts run through the same array: 3 lines in Pt and 2 in No draw elements 0 to 4.
    const int lines = CFrameLine::Pt.lines + CFrameLine::No.lines;
    const int circles = CFrameLine::Pt.circles + CFrameLine::No.circles;
    for (int k = 0; k < lines && k < CFrameLine::kMaxFigures; ++k) {
        LINE shown = CFrameLine::b_line[k];
        zem.BasToDspLine(&CFrameLine::b_line[k], &shown);
        draw.SelectedLine(mode, &shown);
    }
    for (int k = 0; k < circles && k < CFrameLine::kMaxFigures; ++k) {
        CIRL shown = CFrameLine::b_cirl[k];
        zem.BasToDspCircle(&CFrameLine::b_cirl[k], &shown);
        draw.SelectedCircle(mode, &shown);
    }
}

}  // namespace command_shared
