// Solid one-pixel lines in copy mode, handed to a surface without a state.
//
// Most figures of a plan are such lines. A paint by tiles (tile_paint.h)
// keeps them with their colour alone and, where the surface it draws on
// steps them itself, hands them over directly instead of through the
// general primitive (its state, clip and pen set up for every line).
#pragma once

#include <cstddef>

#include "platform/types.h"

class CThinLines {
public:
    // One line: its chain of points and its pen's colour.
    struct Line {
        const POINT* pts;
        int n;
        COLORREF colour;
    };
    // The pixels that Polyline(pts, n, s) changes for a solid pen of width 0
    // or 1 in R2_COPYPEN without a clip of its own, painted in the line's
    // colour, for each line in turn, but only those inside `clip` (right and
    // bottom exclusive). Called by the threads that draw tiles, between
    // BeginTiles and EndTiles, each with its own tile as the clip.
    virtual void ThinLines(const Line* lines, size_t count, const RECT& clip) = 0;

protected:
    ~CThinLines() = default;
};
