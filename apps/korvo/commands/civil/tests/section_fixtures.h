// The sections the civil section cases start from.
#pragma once

#include "cross_fixture.h"

namespace section_fixtures {

// A longitudinal section of three stations with ground and plan heights.
inline crosstest::CallerSection Longitudinal() {
    crosstest::CallerSection s;
    SECTION_HEAD& h = s.record.head;
    h.section_type = 0x11;
    h.major_step = 10;
    h.minor_step = 5;
    h.major_tick = 3;
    h.minor_tick = 1.5;
    h.table_style = {2, 3, 0, 7, 0, 0};
    h.scale_style = {1, 2, 0, 8, 0, 0};
    h.legend_style = {1, 1, 0, 6, 0, 0};
    h.legend_dx = 10;
    h.legend_dy = 5;
    s.AddRow("No.0", 0, {20, 0, 40}).row_kind = 1;
    s.AddRow("No.1", 100, {20, 0, 60});
    s.AddRow("No.2", 200, {10, 0, 40}).row_kind = 1;
    s.UseBlock(0, "地盤高");
    s.UseBlock(1, "計画高");
    return s;
}

}  // namespace section_fixtures
