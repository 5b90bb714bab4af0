// One new figure put at the end of the drawing while a command runs: into
// the single-figure store and, with the same id, into the display list,
// without going through the work buffer and without an undo record (the
// command records its figures itself). The id is handed out first, so that
// a command can write the figure where it keeps it before the figure
// enters the drawing.
#pragma once

#include <cstdint>

#include "drawset/drawdata.h"
#include "records/figures.h"

class CFigureAppend : public CDrawData {
public:
    // A fresh id for the next line (circle) of the store: the tick count
    // plus the store's count of the kind, never handed out before.
    static int32_t NewPointId();
    static int32_t NewLineId();
    static int32_t NewCircleId();
    static int32_t NewEllipseId();

    // `base` (base coordinates, its id given) at the end of the store and
    // `shown` (its window form; it takes the id) at the end of the display
    // list. False when the store could not take it: nothing was added.
    bool Point(const PTDT& base, PTDT* shown);
    bool Line(const LINE& base, LINE* shown);
    bool Circle(const CIRL& base, CIRL* shown);
    bool Ellipse(const DAEN& base, DAEN* shown);
};
