// The marks of the dialogs' sketches: a dimension with its name, and a
// name with a leader to the part it names. Figures go into a generator's
// drawing (default_drawing.h); every mark is black and thin.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>

#include "default_drawing.h"

namespace sketchmarks {

// A one-line text `height` high, its box centred on (x, y).
inline S_WORD Label(const char* text, double x, double y, double height) {
    S_WORD w{};
    const double width = height * 0.6;
    const double length = width * static_cast<double>(std::strlen(text));
    const double left = x - length / 2, bottom = y - height / 2;
    w.c4 = DPT{left, bottom};
    w.c3 = DPT{left + length, bottom};
    w.c2 = DPT{left + length, bottom + height};
    w.c1 = DPT{left, bottom + height};
    w.height = height;
    w.width = width;
    std::snprintf(w.text, sizeof w.text, "%s", text);
    return w;
}

// The half length of a label along x, so that names sit clear of a line.
inline double HalfLength(const char* text, double height) {
    return height * 0.6 * static_cast<double>(std::strlen(text)) / 2;
}

// A dimension from (x1, y1) to (x2, y2), drawn `off` to its left (looking
// from the first point to the second), with extension lines, slashed ends
// and its name beyond the dimension line.
inline void Dimension(double x1, double y1, double x2, double y2, double off, const char* name, double height,
                      defaultdrawing::Figures* figures) {
    using defaultdrawing::Line;
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::hypot(dx, dy);
    if (!(length > 0)) return;
    const double nx = -dy / length, ny = dx / length;  // to the left
    const double ax = x1 + nx * off, ay = y1 + ny * off, bx = x2 + nx * off, by = y2 + ny * off;
    const double side = off < 0 ? -1 : 1;
    const double over = height * 0.4 * side;
    figures->lines.push_back(Line(x1, y1, ax + nx * over, ay + ny * over));
    figures->lines.push_back(Line(x2, y2, bx + nx * over, by + ny * over));
    figures->lines.push_back(Line(ax, ay, bx, by));
    const double tick = height * 0.3;
    for (const DPT end : {DPT{ax, ay}, DPT{bx, by}}) {
        figures->lines.push_back(Line(end.x - tick, end.y - tick, end.x + tick, end.y + tick));
    }
    // Horizontal names sit above or below the line, upright ones beside it.
    const double reach = std::fabs(nx) > 0.5 ? height * 0.5 + HalfLength(name, height) : height * 0.9;
    figures->texts.push_back(Label(name, (ax + bx) / 2 + nx * side * reach, (ay + by) / 2 + ny * side * reach, height));
}

// A name at (x, y) with a leader from the part it names at (px, py) to the
// near side of the name.
inline void Note(double px, double py, double x, double y, const char* name, double height,
                 defaultdrawing::Figures* figures) {
    const double dx = x - px, dy = y - py;
    const double length = std::hypot(dx, dy);
    const double clear = HalfLength(name, height) + height * 0.3;
    if (length > clear) {
        figures->lines.push_back(defaultdrawing::Line(px, py, x - dx / length * clear, y - dy / length * clear));
    }
    figures->texts.push_back(Label(name, x, y, height));
}

}  // namespace sketchmarks
