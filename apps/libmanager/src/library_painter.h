// The painter of the library drawing: the manager's own display list onto
// a cell, texts first, then points, lines, circles, ellipses, splines,
// polygons and bitmaps, with the base point of the placement block marked.
#pragma once

#include "drawset/drawdata.h"

namespace libmanager {

class CLibraryPainter : public CDrawData {
public:
    explicit CLibraryPainter(CWnd* window) : CDrawData(window) {}

    // 0 when the drawing holds nothing (nothing painted, not even the
    // mark), else 1. A figure in the background colour is drawn in the
    // accent colour, and keeps it in the display list.
    int PaintDisplayList(CDC* dc);
    // The display list alone, in the same order and colours, without the
    // base point and without bitmaps (the object view's preview); 0 when
    // the list is empty.
    int PaintFigures(CDC* dc);
    // The drawing as PaintDisplayList paints it, without the base point:
    // the picture a cell among the nine keeps.
    int PaintDrawing(CDC* dc);
    // Whether the drawing holds anything to paint.
    static bool HoldsFigures();

private:
    void Paint(CDC* dc, bool bitmaps);
};

}  // namespace libmanager
