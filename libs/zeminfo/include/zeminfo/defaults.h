// The settings a new drawing starts from when the home folder's
// DATA\init_param.dat has not been changed by the user: the file a fresh
// home folder is seeded with is generated from these values at build time.
//
// What a new drawing gets:
//   paper        A3 landscape (420 x 297 mm), 10 mm grid not shown, white
//                background, scroll bars, windows opened maximised
//   groups       16 groups "ｸﾞﾙｰﾌﾟ_0".."ｸﾞﾙｰﾌﾟ_15", full size (scale 1),
//                origin at the sheet centre, not turned, shown and editable
//   layers       256 layers "ﾚｲﾔ_0".."ﾚｲﾔ_255", shown and editable
//   line kinds   solid; dotted, dashed and one- to three-dot chain lines in
//                three pitches each; the SXF line types 16-30; "選択" 5/5
//   line widths  0.13 to 2.8 mm for the widths 1 to 10, texts 0.18 mm
//   fonts        the Gothic and Mincho faces of the Shift-JIS set
//   pens         none
//   modes        backup copies on, auto save off (every 10 minutes when on),
//                dimension texts 2.5 mm, one decimal, magenta selection
//   libraries    none
#pragma once

#include <cstdint>
#include <vector>

#include "records/drawing_state.h"

// The fixed part of a new drawing's table: the counts, the drawing header,
// the line kinds and the line widths (the four tables come apart).
struct DefaultTableParts {
    TABLE_HEAD head;
    LKIND_REC lkind[kLineKindCount];
    double line_width[kLineWidthCount];
};
DefaultTableParts DefaultTable();
GROUP_REC DefaultGroup(int index);
LAYER_REC DefaultLayer(int index);
std::vector<FONT_REC> DefaultFonts();
B_MODE DefaultModes();

// The whole of DATA\init_param.dat: table head, groups, layers, line kinds,
// line widths, fonts, pens, B_MODE and LPATH.
std::vector<uint8_t> DefaultInitParam();
