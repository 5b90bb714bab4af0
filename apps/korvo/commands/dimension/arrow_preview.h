// The arrow kind's preview of the dimension dialog: the points, lines and
// circles of the installation's drawing of the kind, turned to screen y
// (down), and the box and scale that fit them into the preview frame.
#pragma once

#include <string>
#include <vector>

#include "records/figures.h"

namespace arrow_preview {

struct Figures {
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
};

// The figures of the native drawing at `path`: behind its header a block of
// five counts (points, lines, circles first), then the points, lines and
// circles. False, `out` untouched, when the file does not open or its
// counts are negative or run past its end.
bool Read(const std::string& path, Figures* out);

// Drawing y is up, screen y down: the centres and ends are mirrored, the
// arcs' angles stay, as the drawing layer reads display arcs.
void NegateY(Figures* figures);

struct Box {
    double left, top, right, bottom;
    bool empty;
};
// The box of the points, the line ends, and each circle's or arc's ends,
// three points at its quarter sweeps and the axis extremes it passes, in
// the drawing's own y (up).
Box BoundingBox(const Figures& figures);
// The same box in screen y: where the figures lie once NegateY turned them.
// An arc's extremes cannot be taken from its mirrored centre with its
// unchanged angles, so the box is made before and mirrored.
Box ScreenBox(const Figures& drawing);

// The factor that fits a box into a frame: 1 when the frame is at least
// 1.2 times the box both ways, else 0.8 times the tighter fit.
double FitScale(double frame_width, double frame_height, const Box& box);

}  // namespace arrow_preview
