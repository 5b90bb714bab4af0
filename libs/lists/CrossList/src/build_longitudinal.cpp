// The longitudinal-section builder: the profile line of every data column
// along the stations with drop lines from the ground to the datum level
// (blocks), the datum-level line, a height scale and a scale legend (main
// group), and below the datum level the station table: one row per column
// and per distance kind with its heading on the left, short ticks at every
// shown station and the values written downwards in the cells (table group).
//
// Which value of a row belongs to which block: value 0 to block 0 (ground,
// pen 0), value 2 to block 1 (plan, pen 1), value k + 1 to block k for k = 2
// to 8 (pen k - 1); value 1 is not used, and block 9 (pen 8) has no value:
// its table row keeps its heading and ticks and stays empty.
//
// Choices where the rules leave a case open: a plan height equal to the
// ground height is written in neither the cut nor the fill row; a further
// column whose name has one character gets no extra spacing; a tick step of
// 0 or less makes no ticks of that kind; a ground line without pieces gets
// no closing drop line; when row 0 is not shown, the first single distance
// is the row's own distance.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "build_common.h"
#include "math/pi.h"

namespace crosslist {

namespace {

constexpr int kGround = 0;
constexpr int kPlan = 1;
constexpr int kSlots = 20;
constexpr int kFurtherSlot = 11;  // the first slot of the further columns
constexpr long kMostTicks = 100000;
constexpr double kHalfPi = korvo_math::kPiExact / 2;

// The block that value index v belongs to (v = 0, 2 .. 9).
int BlockOfValue(int v) { return v == 0 ? 0 : v - 1; }
// The pen of block k's lines.
int PenOfBlock(int k) { return k <= 1 ? k : k - 1; }

bool IsNamed(const BuildInput& in, int k) { return in.names[k][0] != '\0'; }

// The sizes every part of the drawing is laid out with.
struct Layout {
    double f;
    Scales pen0;
    double M, Gx, Gy;
    double TW, TH, SW, SH;
    double RowH;
    double xmin, xmax, vmax;
    double CW, CH;
    double X0, Xs, X1, XT, Y0;
    double Yb;  // top of the first table row that takes station figures
};

Layout LayoutOf(const BuildInput& in) {
    Layout l{};
    l.f = UnitFactor(in.head.section_type);
    l.pen0 = ScalesOf(in.head.pens[0].group);
    const double sx = l.pen0.x;
    const double sy = l.pen0.y;
    l.M = 10 / sx;
    l.Gx = 4 / sx;
    l.Gy = 4 / sy;
    l.TW = in.head.table_style.char_width / sx;
    l.TH = in.head.table_style.char_height / sy;
    l.SW = in.head.scale_style.char_width / sx;
    l.SH = in.head.scale_style.char_height / sy;
    l.RowH = l.TH + 2 * l.Gy;

    const STATION_ROW first = in.rows.empty() ? STATION_ROW{} : in.rows.front();
    l.xmin = l.xmax = first.distance;
    l.vmax = first.values[0];
    size_t longest = 7;
    for (const STATION_ROW& row : in.rows) {
        const double distance = row.distance;
        l.xmin = std::min(l.xmin, distance);
        l.xmax = std::max(l.xmax, distance);
        for (int v = 0; v < kStationValues; ++v) {
            if (v == 1 || in.used[BlockOfValue(v)] == 0 || row.has_value[v] != 1) continue;
            const double value = row.values[v];
            l.vmax = std::max(l.vmax, value);
        }
        longest = std::max(longest, strnlen(row.name, sizeof row.name));
    }
    const double maxlen = static_cast<double>(longest);
    l.CW = (in.head.table_style.char_width + 3) / maxlen / sx;
    l.CH = (in.head.table_style.char_height + 3) / maxlen / sy;
    l.X0 = l.xmin - l.M - 2 * l.Gx - 4 * l.TW;
    l.Xs = l.xmin - l.M;
    l.X1 = l.xmax + l.M / 2;
    l.XT = first.distance - l.M - l.Gx - 4 * l.TW;
    l.Y0 = in.head.datum_level - l.Gy;
    l.Yb = in.head.gradient_row == 1 ? in.head.datum_level - l.RowH : in.head.datum_level;
    return l;
}

// A number as the table and the scale show it: in the unit it was given in.
std::string Shown(const Layout& l, double value) { return NumberText(3, l.f == 1000.0 ? value / 1000.0 : value); }

void BuildProfiles(const BuildInput& in, BuiltFigures* out) {
    const size_t n = in.rows.size();
    for (int v = 0; v < kStationValues; ++v) {
        const int b = BlockOfValue(v);
        if (v == 1 || in.used[b] == 0) continue;
        size_t j = 0;
        while (j < n && in.rows[j].has_value[v] != 1) ++j;
        if (j >= n) continue;
        std::vector<LINE>& lines = out->lines[ListOfBlock(b)];
        double px = in.rows[j].distance;
        double py = in.rows[j].values[v];
        for (size_t k = j + 1; k < n; ++k) {
            if (in.rows[k].has_value[v] != 1) continue;
            lines.push_back(LineBetween(px, py, in.rows[k].distance, in.rows[k].values[v]));
            px = in.rows[k].distance;
            py = in.rows[k].values[v];
        }
        if (v != 0) continue;
        // Drop lines from the datum level to the ground line.
        const size_t pieces = lines.size();
        const double dl = in.head.datum_level;
        for (size_t a = 0; a < pieces && a < n; ++a) {
            if (in.rows[a].row_kind == 1) lines.push_back(LineBetween(lines[a].x1, dl, lines[a].x1, lines[a].y1));
        }
        if (pieces > 0) {
            const LINE last = lines[pieces - 1];
            lines.push_back(LineBetween(last.x2, dl, last.x2, last.y2));
        }
    }
    for (int k = 0; k < kSectionBlocks; ++k) {
        for (LINE& line : out->lines[ListOfBlock(k)]) TakePen(in.head.pens[PenOfBlock(k)], true, &line);
    }
}

// One row of the station table: its slot in the work table and heading.
struct TableRow {
    int slot;
    std::string heading;
    bool further;  // a further column, named by its block
};

std::vector<TableRow> TableRows(const BuildInput& in) {
    std::vector<TableRow> rows;
    const bool both = in.used[kGround] == 1 && in.used[kPlan] == 1;
    if (in.head.gradient_row == 1) rows.push_back({0, "勾 　 配", false});
    if (in.used[kPlan] == 1) rows.push_back({1, "計 画 高", false});
    if (in.used[kGround] == 1) rows.push_back({2, "地 盤 高", false});
    if (both) {
        rows.push_back({3, "切 り 土", false});
        rows.push_back({4, "盛 り 土", false});
    }
    int slot = kFurtherSlot;
    for (int k = 2; k < kSectionBlocks; ++k) {
        if (in.used[k] == 0 || !IsNamed(in, k)) continue;
        rows.push_back({slot++, FieldText(in.names[k], sizeof in.names[k]), true});
    }
    rows.push_back({5, "追加距離", false});
    rows.push_back({6, "単 距 離", false});
    rows.push_back({7, "測 点 名", false});
    return rows;
}

struct Slot {
    std::vector<LINE> lines;
    std::vector<S_WORD> texts;
};

// The heading column and the row lines of the table, in slot order.
void BuildTableRows(const BuildInput& in, const Layout& l, BuiltFigures* out) {
    Slot slots[kSlots];
    double yText = in.head.datum_level;
    int n = 0;
    for (const TableRow& row : TableRows(in)) {
        Slot& slot = slots[row.slot];
        const double top = l.Y0 - l.RowH * n;
        const double bottom = l.Y0 - l.RowH * (n + 1);
        slot.lines.push_back(LineBetween(l.X0, top, l.X1, top));
        slot.lines.push_back(LineBetween(l.X0, bottom, l.X1, bottom));
        slot.lines.push_back(LineBetween(l.X0, top, l.X0, bottom));
        slot.lines.push_back(LineBetween(l.X1, top, l.X1, bottom));
        slot.lines.push_back(LineBetween(l.Xs, top, l.Xs, bottom));
        ++n;

        S_WORD heading = TextOf(row.heading, l.TW, l.TH);
        const double y = yText - 2 * l.Gy;
        heading.c1 = DPT{l.XT, y};
        heading.c2 = DPT{l.XT + 4 * l.TW, y};
        heading.c3 = DPT{l.XT + 4 * l.TW, y - l.TH};
        heading.c4 = DPT{l.XT, y - l.TH};
        yText = heading.c4.y;
        if (row.further) {
            // The heading box stays four characters wide.
            const int32_t c = CharactersOf(row.heading);
            if (c > 4) heading.width = 4 * l.TW / c;
            if (c > 1 && c < 4) heading.spacing = (4 * l.TW - c * l.TW) / (c - 1);
        }
        slot.texts.push_back(heading);
    }
    for (Slot& slot : slots) {
        out->lines[kTableGroup].insert(out->lines[kTableGroup].end(), slot.lines.begin(), slot.lines.end());
        out->texts[kTableGroup].insert(out->texts[kTableGroup].end(), slot.texts.begin(), slot.texts.end());
    }
}

bool IsShown(const STATION_ROW& row) { return row.row_kind != 2; }

// Short ticks across every row line at each shown station.
void BuildStationTicks(const BuildInput& in, const Layout& l, BuiltFigures* out) {
    int ticks = 3;
    for (int k = 0; k < kSectionBlocks; ++k) ticks += in.used[k] == 1 && IsNamed(in, k) ? 1 : 0;
    if (in.used[kGround] == 1 && in.used[kPlan] == 1) ticks += 2;
    const double half = 0.5 / l.pen0.y;
    const double top = l.Yb - l.Gy;
    std::vector<LINE>& lines = out->lines[kTableGroup];
    for (const STATION_ROW& row : in.rows) {
        if (!IsShown(row)) continue;
        const double x = row.distance;
        lines.push_back(LineBetween(x, top, x, top - half));
        for (int a = 0; a <= ticks; ++a) {
            const double from = a == 0 ? top : top - l.RowH * a + half;
            const double to = a < ticks ? top - l.RowH * a - half : top - l.RowH * ticks;
            lines.push_back(LineBetween(x, from, x, to));
        }
    }
}

// The heights of the ticks of one kind: every multiple of `step` up to h;
// none for a step of 0 or less; false when there would be too many.
bool TickHeights(double step, double h, std::vector<double>* heights) {
    if (!(step > 0) || !(h >= step)) return true;
    if (h / step > kMostTicks) return false;
    for (long i = 1; i * step <= h; ++i) heights->push_back(i * step);
    return true;
}

bool BuildHeightScale(const BuildInput& in, const Layout& l, BuiltFigures* out) {
    std::vector<LINE>& lines = out->lines[kMainGroup];
    std::vector<S_WORD>& texts = out->texts[kMainGroup];
    const size_t firstLine = lines.size();
    const size_t firstText = texts.size();
    const double dl = in.head.datum_level;
    const double h = (l.vmax - dl) * 1.1;
    lines.push_back(LineBetween(l.Xs, dl, l.Xs, dl + h));
    lines.push_back(LineBetween(l.X0, dl, l.Xs, dl));

    std::vector<double> major;
    std::vector<double> minor;
    if (!TickHeights(in.head.major_step, h, &major) || !TickHeights(in.head.minor_step, h, &minor)) return false;
    for (double rise : major) {
        const double y = dl + rise;
        lines.push_back(LineBetween(l.Xs, y, l.Xs - in.head.major_tick, y));
        const std::string label = Shown(l, y);
        S_WORD text = TextOf(label, l.SW, l.SH);
        const double m = static_cast<double>(label.size());
        text.c1 = DPT{l.Xs - m * l.SW, y + l.SH};
        text.c2 = DPT{l.Xs, y + l.SH};
        text.c3 = DPT{l.Xs, y};
        text.c4 = DPT{l.Xs - m * l.SW, y};
        texts.push_back(text);
    }
    for (double rise : minor) lines.push_back(LineBetween(l.Xs, dl + rise, l.Xs - in.head.minor_tick, dl + rise));

    const std::string level = "DL=" + NumberText(3, in.givenDatum);
    S_WORD levelText = TextOf(level, l.SW, l.SH);
    PlaceHorizontally(&levelText, l.X0, dl + l.SH, static_cast<int32_t>(level.size()), false);
    texts.push_back(levelText);

    for (size_t k = firstLine; k < lines.size(); ++k) TakeStyle(in.head.scale_style, &lines[k]);
    for (size_t k = firstText; k < texts.size(); ++k) TakeStyle(in.head.scale_style, &texts[k]);
    return true;
}

void BuildLegend(const BuildInput& in, const Layout& l, BuiltFigures* out) {
    const SECTION_TEXT_STYLE& style = in.head.legend_style;
    const Scales own = ScalesOf(style.group);
    const double sx = l.pen0.x;
    const double sy = l.pen0.y;
    const double xl = l.xmin - l.M - l.Gx - 4 * l.TW;
    const double yl = in.head.datum_level + 4 * l.SH;
    const double dx = in.head.legend_dx / sx;
    const double dy = in.head.legend_dy / sy;
    const double lw = style.char_width / sx;
    const double lh = style.char_height / sy;

    LINE legs[3] = {LineBetween(xl, yl, xl + dx, yl), LineBetween(xl + dx, yl, xl + dx, yl + dy),
                    LineBetween(xl, yl, xl + dx, yl + dy)};
    for (LINE& line : legs) {
        TakeStyle(style, &line);
        out->lines[kMainGroup].push_back(line);
    }

    const std::string across = "1:" + NumberText(0, 1 / own.x);
    S_WORD acrossText = TextOf(across, lw, lh);
    PlaceHorizontally(&acrossText, xl, yl, static_cast<int32_t>(across.size()), false);

    const std::string upward = "1:" + NumberText(0, 1 / own.y);
    S_WORD upwardText = TextOf(upward, lw, lh);
    upwardText.angle = kHalfPi;
    const double foot = yl + 1.5 / sy;
    const double head = foot + static_cast<double>(upward.size()) * style.char_width / sy;
    upwardText.c1 = DPT{xl + dx, foot};
    upwardText.c2 = DPT{xl + dx, head};
    upwardText.c3 = DPT{xl + dx + style.char_height / sx, head};
    upwardText.c4 = DPT{xl + dx + style.char_height / sx, foot};

    for (S_WORD* text : {&acrossText, &upwardText}) {
        TakeStyle(style, text);
        out->texts[kMainGroup].push_back(*text);
    }
}

// Writes `text` downwards in table row c at the station at x.
void PutValue(const Layout& l, const std::string& text, double x, int c, std::vector<S_WORD>* texts) {
    S_WORD value = TextOf(text, l.CW, l.CH);
    value.angle = -kHalfPi;
    const double yc = l.Yb - l.RowH * c - l.Gy - 0.5 / l.pen0.y;
    const double length = static_cast<double>(text.size()) * l.CH;
    value.c1 = DPT{x - l.CW / 2, yc - length};
    value.c2 = DPT{x - l.CW / 2, yc};
    value.c3 = DPT{x + l.CW / 2, yc};
    value.c4 = DPT{x + l.CW / 2, yc - length};
    texts->push_back(value);
}

// Row values are written as given, in their own unit.
void BuildValues(const BuildInput& in, const Layout& l, BuiltFigures* out) {
    std::vector<S_WORD>& texts = out->texts[kTableGroup];
    const size_t firstText = texts.size();
    const size_t n = in.rows.size();
    int c = 0;
    if (in.used[kPlan] != 0) ++c;
    if (in.used[kGround] != 0) ++c;
    for (size_t r = 0; r < n; ++r) {
        const STATION_ROW& row = in.given[r];
        const double x = in.rows[r].distance;
        if (!IsShown(row)) continue;
        int cell = 0;
        if (in.used[kPlan] != 0) {
            if (row.has_value[2] != 2) PutValue(l, NumberText(3, row.values[2]), x, cell, &texts);
            ++cell;
        }
        if (in.used[kGround] != 0 && row.has_value[0] != 2) PutValue(l, NumberText(3, row.values[0]), x, cell, &texts);
    }
    if (in.used[kGround] == 1 && in.used[kPlan] == 1) {
        for (size_t r = 0; r < n; ++r) {
            const STATION_ROW& row = in.given[r];
            if (!IsShown(row) || row.has_value[0] == 2 || row.has_value[2] == 2) continue;
            const double d = row.values[2] - row.values[0];
            if (d < 0) PutValue(l, NumberText(3, -d), in.rows[r].distance, c, &texts);
            if (d > 0) PutValue(l, NumberText(3, d), in.rows[r].distance, c + 1, &texts);
        }
        c += 2;
    }
    for (size_t r = 0; r < n; ++r) {
        const STATION_ROW& row = in.given[r];
        if (!IsShown(row)) continue;
        int cell = c;
        for (int k = 2; k < kSectionBlocks; ++k) {
            if (in.used[k] == 0 || !IsNamed(in, k)) continue;
            const int v = k + 1;
            if (v < kStationValues && row.has_value[v] != 2) {
                PutValue(l, NumberText(3, row.values[v]), in.rows[r].distance, cell, &texts);
            }
            ++cell;
        }
    }
    for (int k = 2; k < kSectionBlocks; ++k) c += in.used[k] == 1 && IsNamed(in, k) ? 1 : 0;
    const STATION_ROW* previous = nullptr;
    for (size_t r = 0; r < n; ++r) {
        const STATION_ROW& row = in.given[r];
        if (!IsShown(row)) continue;
        const double x = in.rows[r].distance;
        const double single = previous == nullptr ? row.distance : row.distance - previous->distance;
        PutValue(l, NumberText(3, row.distance), x, c, &texts);
        PutValue(l, NumberText(3, single), x, c + 1, &texts);
        PutValue(l, FieldText(row.name, sizeof row.name), x, c + 2, &texts);
        previous = &row;
    }
    for (size_t k = firstText; k < texts.size(); ++k) TakeStyle(in.head.table_style, &texts[k]);
}

}  // namespace

bool BuildLongitudinalSection(BuildInput* in, BuiltFigures* out) {
    const double f = UnitFactor(in->head.section_type);
    ScaleRows(in, f);
    const Layout l = LayoutOf(*in);
    in->head.shift_x = l.M;
    in->head.shift_y = l.Gx;
    in->head.gap_y = l.Gy;

    BuildProfiles(*in, out);
    LINE datum = LineBetween(l.xmin - l.M / 2, in->head.datum_level, l.xmax + l.M / 2, in->head.datum_level);
    TakePen(in->head.pens[3], true, &datum);
    out->lines[kMainGroup].push_back(datum);

    BuildTableRows(*in, l, out);
    BuildStationTicks(*in, l, out);
    for (LINE& line : out->lines[kTableGroup]) TakeStyle(in->head.table_style, &line);
    for (S_WORD& text : out->texts[kTableGroup]) TakeStyle(in->head.table_style, &text);
    const bool built = BuildHeightScale(*in, l, out);
    if (built) {
        BuildLegend(*in, l, out);
        BuildValues(*in, l, out);
    }
    UnscaleRows(in, f);
    return built;
}

}  // namespace crosslist
