// The eighteen earth and stone patterns "cvl_mark_1" ... "cvl_mark_18"
// (hatching kinds 272-289) and the preview of one in a cell of dialog 451:
// the part drawing "DATA/<name>.zem" read afresh (its points, lines and
// circles), turned to window orientation, fitted at 90 % of the cell,
// centred, and drawn with what falls outside the cell left out: a point
// whose symbol does not lie wholly inside, a line that does not touch the
// cell, an arc's part beyond the cell's left or right edge.
#pragma once

#include <string>

#include "platform/dc.h"
#include "platform/types.h"
#include "shared/part_drawing.h"

namespace earth_pattern {

constexpr int kPatterns = 18;
constexpr int kFirstKind = 272;

// "cvl_mark_<n>" for n in 1..18.
std::string Name(int n);
// The hatching kind of a pattern name (271 + n); 0 for a name of no
// pattern.
int KindOf(const std::string& name);
// The part drawing of a pattern in the installation's DATA folder.
std::string PicturePath(const std::string& name);

// The extent of figures in window orientation: every point, both ends of
// every line and five samples along every circle or arc (a full circle's
// samples are its four axis points). Empty without figures.
part_drawing::Box Extent(const part_drawing::Figures& figures);

// The pattern's picture in `cell` (client coordinates of `dc`); a figure
// in `background` is drawn in `replacement`. 1 when drawn; 0, nothing
// drawn, when the file does not open or is damaged, or its figures have
// no extent in x or in y.
int DrawPatternPreview(CDC* dc, const std::string& name, const RECT& cell, COLORREF background,
                       COLORREF replacement);
// The same of the part drawing at `path`.
int DrawPicture(CDC* dc, const std::string& path, const RECT& cell, COLORREF background, COLORREF replacement);

}  // namespace earth_pattern
