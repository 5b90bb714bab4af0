/*
 * Turns a parsed point table into a survey record's head and points, and works out the flags and
 * origin that put a plot about its group's zero point. Build checks the scales and the point size
 * before dividing, then reads the rows in order and stops at the first bad one; points are handed
 * over only at the end, so a refusal carries a reason but no points. Place needs the extent of
 * finished figures, so it comes after Build. Both work on their arguments alone.
 */
#include "civil/survey_plot.h"

#include <cmath>
#include <cstring>

#include "civil/civil_numbers.h"
#include "platform/sjis.h"

namespace survey_plot {

namespace {

bool ScaleSound(double scale) { return std::isfinite(scale) && scale != 0.0; }

}  // namespace

SurveyPoints Build(const B_SURVEY& settings, const SurveyTable& table, int group, double scale_x, double scale_y) {
    SurveyPoints out;
    if (!ScaleSound(scale_x) || !ScaleSound(scale_y)) {
        out.reason = "座標グループの縮尺が０です。";
        return out;
    }
    if (!std::isfinite(table.point_size)) {
        out.reason = "点のサイズが数値ではありません。";
        return out;
    }
    SURVEY_HEAD& head = out.head;
    head.options = table.kind;
    head.text_group = group;
    head.text_layer = settings.text_layer;
    head.text_font = settings.text_font;
    head.text_colour = settings.text_colour;
    head.char_width = settings.char_width / scale_x;
    head.char_height = settings.char_height / scale_y;
    head.figure_group = group;
    head.figure_layer = settings.figure_layer;
    head.figure_colour = settings.figure_colour;
    head.symbol_size = table.point_size / scale_x;
    // A scale can pass ScaleSound and still be so small that the division overflows: 2.0 / 1e-320
    // is infinity.
    if (!std::isfinite(head.char_width) || !std::isfinite(head.char_height) || !std::isfinite(head.symbol_size)) {
        out.reason = "文字や点のサイズが大きすぎます。";
        return out;
    }
    std::vector<PT_SRV> points(table.rows.size());
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const SurveyTableRow& row = table.rows[i];
        PT_SRV& p = points[i];
        std::memset(&p, 0, sizeof p);
        double x = 0, y = 0, z = 0;
        const bool z_sound = row.z.find_first_not_of(" \t") == std::string::npos || ParseCivilNumber(row.z, &z);
        if (!ParseCivilNumber(row.x, &x) || !ParseCivilNumber(row.y, &y) || !z_sound) {
            out.bad_row = static_cast<int>(i) + 1;
            out.reason = std::to_string(out.bad_row) + "行目の座標か標高が数値ではありません。";
            return out;
        }
        if (!CopyTextField(p.name, sizeof p.name, row.name.c_str())) ++out.cut_names;
        p.style = static_cast<uint8_t>(row.kind & 0xFF);
        p.position = DPT{x, y};
        p.anchor = p.position;
        p.elevation = z;
    }
    head.point_count = static_cast<int32_t>(points.size());
    out.points = std::move(points);
    out.ok = true;
    return out;
}

GroupPlacement Place(const GROUP_REC& group, const DPT& min, const DPT& max, bool survey_axes, bool move) {
    GroupPlacement placed;
    // The low four bits are kept and the high four replaced: 0x23 becomes 0x13 with survey axes
    // and 0x03 without.
    placed.flags = static_cast<uint8_t>((group.flags & 0x0F) | (survey_axes ? 0x10 : 0x00));
    placed.origin_x = group.origin_x;
    placed.origin_y = group.origin_y;
    if (!move) return placed;
    const double cx = (min.x + max.x) / 2, cy = (min.y + max.y) / 2;
    if (survey_axes) {
        // A centre of (50, 20) at scales of 0.5 gives the origin (-10, -25) here and (-25, -10) in
        // the other branch.
        placed.origin_x = -cy * group.scale_y;
        placed.origin_y = -cx * group.scale_x;
    } else {
        placed.origin_x = -cx * group.scale_x;
        placed.origin_y = -cy * group.scale_y;
    }
    return placed;
}

}  // namespace survey_plot
