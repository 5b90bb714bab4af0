/*
 * Forwards to the shared part drawing code, fixing the figures read to points, lines and circles.
 */
#include "dimension/arrow_preview.h"

namespace arrow_preview {

bool Read(const std::string& path, Figures* out) {
    using namespace part_drawing;
    return part_drawing::Read(path, kPoints | kLines | kCircles, out);
}

void NegateY(Figures* figures) { part_drawing::MirrorY(figures); }

}  // namespace arrow_preview
