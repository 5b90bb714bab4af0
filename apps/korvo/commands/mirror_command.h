// CMirrorCommand: mirror move and copy of a selection about a symmetry line.
//
// The geometry is public so that other command modules can build the
// module on their own stack only to mirror a point; such a call reads and
// changes nothing but its arguments.
//
// An axis is a point on it (base coordinates) and its angle (radians,
// counter-clockwise from the x axis), or a line whose first point lies on
// it and whose direction from the first to the second point is its angle.
#pragma once

#include "drawset/drawdata.h"
#include "records/figures.h"

class CMirrorCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    // ---- The command: selection, symmetry line, preview and commit ----
    // (The command-module operations and the event state come here with
    // the command-module contract.)

    // ---- Mirroring ----

    // The mirror image of `p` about the axis through `axis` at `angle`.
    // Horizontal and vertical axes (|cos| or |sin| exactly 1) mirror
    // exactly; an axis made with atan2 from two points of equal y (or x)
    // is such an axis.
    DPT MirrorPoint(DPT* axis, double angle, DPT* p);
    // The same about the line through the axis's first point with the
    // direction from its first to its second point.
    DPT MirrorPointAboutLine(LINE* axis, DPT* p);
    // Block 2 of the work buffer made the mirror image of block 1: the
    // single figures, then the composite elements, each block-2 figure
    // keeping its id. Allocates nothing. 1; kPagingFailed when a page of
    // the single figures could not move (the elements are then left).
    int MirrorBuffer(DPT* axis, double angle);

protected:
    // The two halves of MirrorBuffer.
    int MirrorFigures(DPT* axis, double angle);
    int MirrorObjects(DPT* axis, double angle);
};
