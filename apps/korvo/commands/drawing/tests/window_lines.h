// Lines given in window pixels for the module tests of the line-picking
// drawing commands, on the pick fixture's drawing (rate 1: window = base
// x + 210, 148.5 - base y): a line record, and the drawing holding such
// lines in its store (base coordinates) and on its display list.
#pragma once

#include <cmath>
#include <vector>

#include "pick_fixture.h"

inline LINE WindowLine(int id, double x1, double y1, double x2, double y2, int32_t colour, int layer = 0,
                       uint8_t flag = 0) {
    LINE l = Ln(0, x1, y1, x2, y2, layer);
    l.header.id = id;
    l.header.flag = flag;
    l.header.colour = colour;
    l.length = std::hypot(x2 - x1, y2 - y1);
    return l;
}

inline void DrawWindowLines(PickWork& pick, const std::vector<LINE>& lines) {
    std::vector<LINE> stored;
    for (const LINE& l : lines) {
        LINE b = l;
        b.x1 = l.x1 - 210, b.y1 = 148.5 - l.y1;
        b.x2 = l.x2 - 210, b.y2 = 148.5 - l.y2;
        stored.push_back(b);
    }
    pick.Store(stored);
    pick.Show(lines);
}
