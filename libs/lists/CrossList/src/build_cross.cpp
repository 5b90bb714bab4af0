// The cross-section builder: the ground and plan lines of one station
// (blocks 0 and 1), its centre line and datum-level line (main group) and
// the texts of its station name, ground height, plan height and datum level
// (table group).
#include <algorithm>
#include <cmath>

#include "build_common.h"
#include "listcommon/store.h"

namespace crosslist {

namespace {

constexpr int kGroundBlock = 0;
constexpr int kPlanBlock = 1;

// Row i, or a zero row where the table has none.
STATION_ROW RowAt(const BuildInput& in, size_t i) { return i < in.rows.size() ? in.rows[i] : STATION_ROW{}; }

// Block q's profile: from the first row (from row 1 on) with a value for q
// through every later row with one, each x counted from row 0's distance.
void BuildProfile(const BuildInput& in, int q, std::vector<LINE>* lines) {
    const size_t n = in.rows.size();
    const double base = RowAt(in, 0).distance;
    size_t j = 1;
    while (j < n && in.rows[j].has_value[q] != 1) ++j;
    if (j >= n) return;
    double px = base + in.rows[j].distance;
    double py = in.rows[j].values[q];
    for (size_t k = j + 1; k < n; ++k) {
        if (in.rows[k].has_value[q] != 1) continue;
        const double x = base + in.rows[k].distance;
        const double y = in.rows[k].values[q];
        LINE line = LineBetween(px, py, x, y);
        listcommon::MeasureLine(&line);
        TakePen(in.head.pens[q], false, &line);
        lines->push_back(line);
        px = x;
        py = y;
    }
}

// The heights the profiles span; the datum level when the ground line has
// no piece to start from.
void HeightRange(const BuildInput& in, const BuiltFigures& out, double* ymin, double* ymax) {
    const std::vector<LINE>& ground = out.lines[ListOfBlock(kGroundBlock)];
    *ymin = *ymax = ground.empty() ? in.head.datum_level : ground.front().y1;
    for (int k = 0; k < kSectionBlocks; ++k) {
        if (in.used[k] == 0) continue;
        for (const LINE& line : out.lines[ListOfBlock(k)]) {
            *ymin = std::min({*ymin, line.y1, line.y2});
            *ymax = std::max({*ymax, line.y1, line.y2});
        }
    }
}

void BuildFrame(const BuildInput& in, BuiltFigures* out) {
    const Scales pen0 = ScalesOf(in.head.pens[0].group);
    const Scales table = ScalesOf(in.head.table_style.group);
    const STATION_ROW row0 = RowAt(in, 0);
    // Row 1 stands for the datum line's start; a table of one row uses row 0.
    const double row1Distance = in.rows.size() >= 2 ? in.rows[1].distance : row0.distance;

    double ymin = 0;
    double ymax = 0;
    HeightRange(in, *out, &ymin, &ymax);
    const double x0 = row0.distance;
    const double span = ymax - ymin;
    const double middle = (ymin + ymax) / 2;
    LINE centre = LineBetween(x0, middle - span, x0, middle + span);
    listcommon::MeasureLine(&centre);
    TakePen(in.head.pens[3], true, &centre);

    const double dl = in.head.datum_level;
    LINE datum = LineBetween(x0 + row1Distance, dl, x0 + 2.0 / 3.0 * row1Distance, dl);
    listcommon::MeasureLine(&datum);
    TakePen(in.head.pens[2], true, &datum);
    out->lines[kMainGroup].push_back(centre);
    out->lines[kMainGroup].push_back(datum);

    const SECTION_TEXT_STYLE& style = in.head.table_style;
    const double w1 = style.char_width / table.x;
    const double h1 = style.char_height / table.y;
    const double w2 = w1 / 2;
    const double h2 = h1 / 2;

    const std::string name = FieldText(row0.name, sizeof row0.name);
    S_WORD station = TextOf(name, w1, h1);
    station.header.flags = 4;
    const double y1 = (middle + span) + in.head.name_gap / pen0.y + h1;
    PlaceHorizontally(&station, x0, y1, CharactersOf(name), true);

    // The heights are shown in the unit they were given in.
    const STATION_ROW shown0 = in.given.empty() ? STATION_ROW{} : in.given.front();
    const std::string ground = "GH=" + NumberText(3, shown0.values[0]);
    S_WORD groundText = TextOf(ground, w2, h2);
    const double y2 = (y1 - h1) - 1 / pen0.y;
    PlaceHorizontally(&groundText, x0, y2, CharactersOf(ground), true);

    const std::string plan = "PH=" + NumberText(3, shown0.values[1]);
    S_WORD planText = TextOf(plan, w2, h2);
    const double y3 = (y2 - h2) - 1 / pen0.y;
    PlaceHorizontally(&planText, x0, y3, CharactersOf(plan), true);

    const std::string level = "DL=" + NumberText(3, in.givenDatum);
    S_WORD levelText = TextOf(level, w2, h2);
    PlaceHorizontally(&levelText, x0 + row1Distance, dl + h2, CharactersOf(level), false);

    for (S_WORD* text : {&station, &groundText, &planText, &levelText}) {
        TakeStyle(style, text);
        out->texts[kTableGroup].push_back(*text);
    }
}

}  // namespace

bool BuildCrossSection(BuildInput* in, BuiltFigures* out) {
    const double f = UnitFactor(in->head.section_type);
    ScaleRows(in, f);
    for (size_t r = 1; r < in->rows.size(); ++r) {
        in->rows[r].distance += in->head.shift_x;
        in->rows[r].values[0] += in->head.shift_y;
        in->rows[r].values[1] += in->head.shift_y;
    }
    for (int q : {kGroundBlock, kPlanBlock}) {
        if (in->used[q] != 0) BuildProfile(*in, q, &out->lines[ListOfBlock(q)]);
    }
    if (in->used[kGroundBlock] != 0) BuildFrame(*in, out);
    UnscaleRows(in, f);
    return true;
}

}  // namespace crosslist
