// The plot of a point table: the survey record's head and points built from
// the table of the point dialog with the survey settings, and where the
// record's coordinate group is turned and moved to show it. Pure: the
// survey module builds the figures (CSurveyPtList::Extend), commits and
// records undo around these.
//
// Coordinates are kept in double precision, so six integer digits keep
// their millimetres. A coordinate text that is no finite number refuses the
// plot naming its row (an empty elevation is 0); a group scale of 0 or one
// that is no finite number refuses it too, before anything is divided.
#pragma once

#include <string>
#include <vector>

#include "civil/survey_settings.h"
#include "civil/survey_work_file.h"
#include "records/civil.h"
#include "records/drawing_state.h"

struct SurveyPoints {
    bool ok = false;
    int bad_row = 0;      // 1-based; 0 when the refusal is not a row's
    std::string reason;   // why, for the user
    int cut_names = 0;    // names cut to the 48 bytes of a point's name
    SURVEY_HEAD head{};
    std::vector<PT_SRV> points;
};

namespace survey_plot {

constexpr uint8_t kMillimetres = 0x10;
constexpr uint8_t kNamesShown = 0x01;

// The record of `table` in group `group` of scales `scale_x`, `scale_y`:
// the settings' groups become `group`, the table's point size replaces the
// settings' one, and the three sizes (paper millimetres) are divided by the
// scales (x for the point size and the character width, y for the height).
SurveyPoints Build(const B_SURVEY& settings, const SurveyTable& table, int group, double scale_x, double scale_y);

// The group's flags and origin after a plot whose figures span `min` to
// `max` (base millimetres): survey axes (902) set the exchange bit 0x10 and
// the origin becomes the negated, scaled centre with its components
// exchanged; mathematical axes (901) clear the bit and keep the order.
// With `move` false only the bit changes.
struct GroupPlacement {
    uint8_t flags = 0;
    double origin_x = 0.0;
    double origin_y = 0.0;
};
GroupPlacement Place(const GROUP_REC& group, const DPT& min, const DPT& max, bool survey_axes, bool move);

}  // namespace survey_plot
