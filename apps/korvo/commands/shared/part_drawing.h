// Part drawings: small native drawings the installation keeps as pictures
// (arrowheads, door and window symbols, library parts). Their figures come
// from the single-figure section behind the header, read with every count
// checked against the file, since a picture file may be short or damaged.
#pragma once

#include <string>
#include <vector>

#include "records/figures.h"

namespace part_drawing {

struct Figures {
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> texts;
};

// The kinds a caller wants, in the file's order; the others are passed over.
enum Kind : unsigned {
    kPoints = 1,
    kLines = 2,
    kCircles = 4,
    kEllipses = 8,
    kTexts = 16,
    kAllKinds = 31,
};

// The figures of `kinds` of the native drawing at `path`: behind its header
// five int32 counts (points, lines, circles, ellipses, texts), then the
// records in that order. False, `out` untouched, when the file does not open,
// a count is negative, or the five arrays together run past the end of the
// file: such a file is damaged and shows nothing. A figure holding a number
// that is not finite is left out, the others stay.
bool Read(const std::string& path, unsigned kinds, Figures* out);

// Drawing y is up, window y down: every point, line end, circle and ellipse
// centre and text corner is mirrored; the angles stay, as the drawing layer
// reads display arcs.
void MirrorY(Figures* figures);

struct Box {
    double left, top, right, bottom;
    bool empty;
};
// The box of the points, the line ends, and each circle's or arc's ends,
// three points at its quarter sweeps and the axis extremes it passes, in the
// drawing's own y (up). Ellipses and texts do not count.
Box BoundingBox(const Figures& figures);
// The same box in window y: where the figures lie once MirrorY turned them.
// An arc's extremes cannot be taken from its mirrored centre with its
// unchanged angles, so the box is made before and mirrored.
Box ScreenBox(const Figures& drawing);

// The factor that fits a box into a frame: 1 when the frame is at least 1.2
// times the box both ways, else 0.8 times the tighter fit. A box without
// width (or height) fits any frame that way, so a single point or an empty
// box gives 1, never an infinite factor.
double FitScale(double frame_width, double frame_height, const Box& box);

}  // namespace part_drawing
