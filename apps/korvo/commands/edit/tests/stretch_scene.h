// A dimension for the stretch tests: horizontal (kind 501) from (x1, y) to
// (x2, y) in base coordinates of group 0, its line 10 above with extension
// lines from 2 above the measured points to 1 past the line, and its value.
#pragma once

#include <cstring>

#include "records/annotation.h"

namespace stretch_scene {

inline LINE Segment(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

inline MEASURE Dimension(double x1, double x2, double y) {
    MEASURE m{};
    m.kind = 501;
    m.arrow_kind1 = m.arrow_kind2 = 1;
    m.arrow_dir1 = m.arrow_dir2 = 1;
    m.show_ext1 = m.show_ext2 = 1;
    m.style_flag = 1;
    m.gap = 2;
    m.overshoot = 1;
    m.arrow_size = 2.5;
    m.end_scale1 = m.end_scale2 = 1;
    m.def_points[0] = {x1, y};
    m.def_points[1] = {x2, y};
    m.def_points[2] = {x1, y + 10};
    m.def_points[3] = {x2, y + 10};
    m.def_points[4] = {(x1 + x2) / 2, y + 12};
    m.lines[0] = Segment(x1, y + 10, x2, y + 10);
    m.lines[1] = Segment(x1, y + 2, x1, y + 11);
    m.lines[2] = Segment(x2, y + 2, x2, y + 11);
    m.lines[3] = m.lines[0];
    m.line_count = 4;
    m.text_count = 1;
    const double mid = (x1 + x2) / 2;
    m.texts[0].c1 = {mid - 3, y + 14};
    m.texts[0].c2 = {mid + 3, y + 14};
    m.texts[0].c3 = {mid + 3, y + 11};
    m.texts[0].c4 = {mid - 3, y + 11};
    m.texts[0].height = 3;
    std::strcpy(m.texts[0].text, "100");
    return m;
}

}  // namespace stretch_scene
