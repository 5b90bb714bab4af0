// Pi, defined once for the whole tree.
//
// kPi is pi to 13 decimals, the value the drawing's geometry has always
// been computed with: the angles stored in drawings and exchange files,
// the arcs, rotations and arrowheads come out of it, so it stays as it is.
// kPiExact is pi to a double's precision, for the code written against it
// (the raster surface's pixels and the printer's arcs, the SXF part 21
// files, the grid texts, the architectural symbols', rebars' and library
// parts' figures, the dimensions' angles, the plot drivers and the outside
// libraries), whose results and golden images would move by its last bits
// otherwise. Half, quarter and whole turns are written from these two (a
// whole circle's stored end is 2 * kPi, 6.2831853071796).
#pragma once

namespace korvo_math {

constexpr double kPi = 3.1415926535898;
constexpr double kPiExact = 3.14159265358979323846;

}  // namespace korvo_math
