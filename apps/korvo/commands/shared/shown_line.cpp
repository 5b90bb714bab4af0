#include "shared/shown_line.h"

#include <cmath>

#include "shared/figure_append.h"
#include "shared/undo_step.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

using korvo_math::kPi;

// The direction from start to end as it looks on the screen, whose y axis
// points down; a line without length points up.
double ScreenDirection(const LINE& l) {
    if (l.x1 == l.x2 && l.y1 == l.y2) return kPi / 2;
    if (l.y1 == l.y2) return l.x1 < l.x2 ? 0 : kPi;
    if (l.x1 == l.x2) return l.y2 < l.y1 ? kPi / 2 : -kPi / 2;
    return std::atan2(l.y1 - l.y2, l.x2 - l.x1);
}

}  // namespace

int32_t CommitShownLine(LINE* shown, bool join_step) {
    if (shown == nullptr) return 0;
    shown->length = std::hypot(shown->x2 - shown->x1, shown->y2 - shown->y1);
    shown->angle = ScreenDirection(*shown);
    CZemInfo zem;
    LINE stored = *shown;
    zem.DspToBasLine(shown, &stored);
    stored.header.id = CFigureAppend::NewLineId();
    if (!CFigureAppend().Line(stored, shown)) return 0;
    CUndoStep step = join_step ? CUndoStep::Continuing() : CUndoStep();
    step.Add(CUndoStep::kMakes, CUndoStep::kLineFigure, &stored);
    step.Commit();
    return stored.header.id;
}
