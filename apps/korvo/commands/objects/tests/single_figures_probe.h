#pragma once

// The single lists' readers, opened for the tests that read back the
// points, lines, circles, ellipses and words the drawing holds.

#include "drawset/drawdata.h"

struct SingleFiguresProbe : CDrawData {
    using CSingleList::GetCircle;
    using CSingleList::GetEllipse;
    using CSingleList::GetLine;
    using CSingleList::GetPoint;
    using CSingleList::GetWord;
};
