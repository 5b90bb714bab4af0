// The font description of a text figure, from a font record of the drawing
// table. A plain function with C linkage: the libraries and programs of the
// system bind to it by name.
#pragma once

#include <cstdint>

#include "platform/dc.h"
#include "records/drawing_state.h"

extern "C" {

// Fills `out` from zeros: height and width rounded to whole device units,
// the angle (radians, with the sign the display needs) as the escapement in
// tenths of a degree. A font record with a face name gives weight, the seven
// style bytes and the face; one without (or no record) gives the system's
// Gothic face at weight 100 in the Shift-JIS character set. Returns 1.
int32_t SetFontStyle(double width, double height, double angle, const FONT_REC* font,
                     LOGFONTA* out);
}
