// The arrow kind's preview of the dimension dialog: the points, lines and
// circles of the installation's drawing of the kind, turned to screen y
// (down), and the box and scale that fit them into the preview frame. The
// drawing is a part drawing like the door and window pictures, read and
// placed by the shared reader.
#pragma once

#include <string>

#include "shared/part_drawing.h"

namespace arrow_preview {

using Figures = part_drawing::Figures;
using Box = part_drawing::Box;

// The points, lines and circles of the native drawing at `path`. False,
// `out` untouched, when the file does not open or its counts are negative
// or run past its end; figures holding a number that is not finite are left
// out.
bool Read(const std::string& path, Figures* out);

// Drawing y is up, screen y down: the centres and ends are mirrored, the
// arcs' angles stay, as the drawing layer reads display arcs.
void NegateY(Figures* figures);

// The box (arcs' extremes included, in the drawing's own y), the same box in
// screen y, and the factor that fits it into the frame, as for every part
// drawing.
using part_drawing::BoundingBox;
using part_drawing::FitScale;
using part_drawing::ScreenBox;

}  // namespace arrow_preview
