// A drawing like the ones users draw: the floor plans of blocks of flats at
// 1:100 (a flat 6 m square is 60 mm on the paper), block after block on one
// sheet, each block's five storeys drawn over one another in a layer each,
// as a drawing of a whole building keeps them. Each flat has its walls
// as double lines with the openings cut out, windows, doors with their swing
// arcs, kitchen, bath and furniture, the room names, and a hatched bath
// floor; each block its grid lines with their bubbles and labels, its outer
// walls, a chain of horizontal and vertical dimensions along two sides with
// the overall ones, a radius dimension on a door swing, and its title. The
// storeys share the walls and differ in the furniture; the grids and the
// dimensions are the block's, in a layer of their own. The
// figures are records of the stores as the drawing commands leave them:
// single lines, arcs, circles and texts, hatchings with their pattern lines,
// dimensions with their arrowheads built by the dimension store. Pens: walls
// black and thicker, fittings green, grids red in a one-dot chain, hidden
// lines dashed, dimensions blue, hatchings grey, texts black.
//
// A block holds about 16,800 figures; a drawing of N figures holds as many
// whole blocks as come nearest to N, laid out in rows so that the sheet
// fills a window twice as wide as it is high.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ZemFile/ZemFile.h"
#include "hatchset/hatchset.h"
#include "measureset/measureset.h"
#include "records/annotation.h"
#include "records/figures.h"

namespace plan_drawing {

constexpr double kFlat = 60;                    // a flat's side on the paper, mm
constexpr int kFlatsAlong = 8, kFlatsAcross = 4;  // flats of a block
constexpr double kMargin = 40;                  // around a block: grids, dimensions
constexpr double kPitchX = kFlatsAlong * kFlat + 2 * kMargin;
constexpr double kPitchY = kFlatsAcross * kFlat + 2 * kMargin;
constexpr double kWall = 1.5;   // outer and party walls, 150 mm
constexpr double kInner = 1.0;  // partitions, 100 mm
constexpr int kStoreys = 5;

// Pens (colours 0x00BBGGRR) and line kinds of the default style.
constexpr int32_t kBlack = 0x000000, kGreen = 0x008000, kRed = 0x0000FF, kBlue = 0xFF0000, kGrey = 0x808080;
constexpr uint8_t kSolid = 0, kDashed = 4, kChain = 7;
// What a figure is. A storey's figures go to the storey's layer (0 to 4),
// the block's grids and dimensions to the layer after them.
enum Layer : int16_t { kWalls, kFittings, kGrids, kDimensions, kTexts, kHatchings };
constexpr int16_t kBlockLayer = kStoreys;

// What one drawing holds, kind by kind, before it goes to the store.
struct Figures {
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<S_WORD> texts;
    struct Hatching {
        std::vector<LINE> boundary;
        std::vector<LINE> pattern;
    };
    std::vector<Hatching> hatchings;
    std::vector<MEASURE> dimensions;
    long Count() const {
        return static_cast<long>(lines.size() + circles.size() + texts.size() + hatchings.size() + dimensions.size());
    }
};

inline LINE Pen(LINE l, int32_t colour, int16_t layer, uint8_t kind, uint8_t width) {
    l.header.colour = colour;
    l.header.layer = layer;
    l.header.line_kind = kind;
    l.header.line_width = width;
    return l;
}

inline LINE Segment(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    l.length = std::hypot(x2 - x1, y2 - y1);
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

class Builder {
public:
    explicit Builder(Figures* out) : out_(*out) {}

    // The storey the figures after this go to; -1 for the block's own.
    void Storey(int storey) { storey_ = storey; }
    int16_t LayerOf(int16_t what) const {
        if (what == kGrids || what == kDimensions || storey_ < 0) return kBlockLayer;
        return static_cast<int16_t>(storey_);
    }

    void Line(double x1, double y1, double x2, double y2, int32_t colour = kGreen, int16_t layer = kFittings,
              uint8_t kind = kSolid, uint8_t width = 0) {
        out_.lines.push_back(Pen(Segment(x1, y1, x2, y2), colour, LayerOf(layer), kind, width));
    }
    void Box(double x, double y, double w, double h, int32_t colour = kGreen, uint8_t kind = kSolid) {
        Line(x, y, x + w, y, colour, kFittings, kind);
        Line(x + w, y, x + w, y + h, colour, kFittings, kind);
        Line(x + w, y + h, x, y + h, colour, kFittings, kind);
        Line(x, y + h, x, y, colour, kFittings, kind);
    }
    // A wall along x or y from `from` to `to` at `at`, `thick` wide, as its
    // two faces with the ends closed.
    void WallAlongX(double from, double to, double at, double thick) {
        const double h = thick / 2;
        Line(from, at - h, to, at - h, kBlack, kWalls, kSolid, 3);
        Line(from, at + h, to, at + h, kBlack, kWalls, kSolid, 3);
        Line(from, at - h, from, at + h, kBlack, kWalls, kSolid, 3);
        Line(to, at - h, to, at + h, kBlack, kWalls, kSolid, 3);
    }
    void WallAlongY(double from, double to, double at, double thick) {
        const double h = thick / 2;
        Line(at - h, from, at - h, to, kBlack, kWalls, kSolid, 3);
        Line(at + h, from, at + h, to, kBlack, kWalls, kSolid, 3);
        Line(at - h, from, at + h, from, kBlack, kWalls, kSolid, 3);
        Line(at - h, to, at + h, to, kBlack, kWalls, kSolid, 3);
    }
    void Circle(double x, double y, double r, double start, double end, int32_t colour = kGreen,
                int16_t layer = kFittings) {
        CIRL c{};
        c.header.colour = colour;
        c.header.layer = LayerOf(layer);
        c.header.line_kind = kSolid;
        c.x = x, c.y = y, c.radius = r, c.start = start, c.end = end;
        out_.circles.push_back(c);
    }
    // A text of `height` with its lower left corner at (x, y), characters
    // as wide as high.
    void Text(double x, double y, double height, const char* text, int32_t colour = kBlack) {
        S_WORD w{};
        w.header.colour = colour;
        w.header.layer = LayerOf(kTexts);
        const double length = height * static_cast<double>(std::strlen(text)) / 2;
        w.c1 = {x, y + height};
        w.c2 = {x + length, y + height};
        w.c3 = {x + length, y};
        w.c4 = {x, y};
        w.height = w.width = height;
        std::strncpy(w.text, text, sizeof w.text - 1);
        out_.texts.push_back(w);
    }
    // A rectangle hatched at 45 degrees `pitch` apart.
    void Hatch(double x, double y, double w, double h, double pitch) {
        Figures::Hatching hatching;
        for (const LINE& l : {Segment(x, y, x + w, y), Segment(x + w, y, x + w, y + h), Segment(x + w, y + h, x, y + h),
                              Segment(x, y + h, x, y)}) {
            hatching.boundary.push_back(Pen(l, kGrey, LayerOf(kHatchings), kSolid, 0));
        }
        for (double d = pitch; d < w + h; d += pitch) {
            // The line x - x0 + y - y0 = d held to the rectangle.
            const double x1 = x + std::max(0.0, d - h), y1 = y + std::min(d, h);
            const double x2 = x + std::min(d, w), y2 = y + std::max(0.0, d - w);
            hatching.pattern.push_back(Pen(Segment(x1, y1, x2, y2), kGrey, LayerOf(kHatchings), kSolid, 0));
        }
        out_.hatchings.push_back(std::move(hatching));
    }
    // A horizontal (501) or vertical (502) dimension of p..q with its line
    // `offset` from them (below or left for a negative one), as the linear
    // dimension command lays it out: the dimension line, two extension lines
    // from a gap of 1 to 1.5 past the line, the heads from the dimension
    // store and the value in paper millimetres times the scale.
    void Dimension(bool horizontal, DPT p, DPT q, double offset) {
        MEASURE m{};
        m.kind = static_cast<int16_t>(horizontal ? 501 : 502);
        m.arrow_kind1 = m.arrow_kind2 = 5;
        m.arrow_dir1 = m.arrow_dir2 = 1;
        m.show_ext1 = m.show_ext2 = 1;
        m.style_flag = 1;
        m.gap = 1;
        m.overshoot = 1.5;
        m.arrow_size = 2.5;
        m.text_height = m.text_width = 2.5;
        const double sign = offset < 0 ? -1 : 1;
        DPT d1 = p, d2 = q;
        if (horizontal) {
            d1.y = d2.y = p.y + offset;
        } else {
            d1.x = d2.x = p.x + offset;
        }
        m.def_points[0] = p;
        m.def_points[1] = q;
        m.def_points[2] = d1;
        m.def_points[3] = d2;
        m.def_points[4] = DPT{(d1.x + d2.x) / 2, (d1.y + d2.y) / 2};
        m.lines[0] = Segment(d1.x, d1.y, d2.x, d2.y);
        if (horizontal) {
            m.lines[1] = Segment(p.x, p.y + sign * m.gap, d1.x, d1.y + sign * m.overshoot);
            m.lines[2] = Segment(q.x, q.y + sign * m.gap, d2.x, d2.y + sign * m.overshoot);
        } else {
            m.lines[1] = Segment(p.x + sign * m.gap, p.y, d1.x + sign * m.overshoot, d1.y);
            m.lines[2] = Segment(q.x + sign * m.gap, q.y, d2.x + sign * m.overshoot, d2.y);
        }
        ARROW heads{};
        heads.kind1 = heads.kind2 = m.arrow_kind1;
        heads.dir1 = heads.dir2 = 1;
        heads.size = m.arrow_size;
        heads.tip1 = d1;
        heads.tip2 = d2;
        CMeasureList().MakeArrow(&heads);
        m.end_scale1 = heads.scale1;
        m.end_scale2 = heads.scale2;
        const int head_lines = std::min<int>(std::max<int>(heads.line_count, 0), kMeasureLines - 4);
        for (int i = 0; i < head_lines; ++i) m.lines[4 + i] = heads.lines[i];
        m.line_count = static_cast<uint8_t>(4 + head_lines);
        for (int i = 0; i < m.line_count; ++i) {
            if (i != 3) m.lines[i] = Pen(m.lines[i], kBlue, kBlockLayer, kSolid, 0);
        }
        const double value = std::hypot(q.x - p.x, q.y - p.y) * 100;
        TEXT& t = m.texts[0];
        std::snprintf(t.text, sizeof t.text, "%.0f", value);
        const double length = m.text_height * static_cast<double>(std::strlen(t.text)) / 2;
        t.header.colour = kBlue;
        t.header.layer = kBlockLayer;
        t.height = t.width = m.text_height;
        const DPT c = m.def_points[4];
        if (horizontal) {
            t.c4 = {c.x - length / 2, c.y + 0.5};
            t.c3 = {c.x + length / 2, c.y + 0.5};
            t.c2 = {t.c3.x, t.c3.y + t.height};
            t.c1 = {t.c4.x, t.c4.y + t.height};
        } else {
            // Read from the right, written upwards.
            t.angle = M_PI / 2;
            t.c4 = {c.x - 0.5, c.y - length / 2};
            t.c3 = {c.x - 0.5, c.y + length / 2};
            t.c2 = {t.c3.x - t.height, t.c3.y};
            t.c1 = {t.c4.x - t.height, t.c4.y};
        }
        m.text_count = 1;
        out_.dimensions.push_back(m);
    }
    // A radius dimension (503) of the arc about c of radius r: the line from
    // the centre out along `angle` with one head at the arc, and its value.
    void RadiusDimension(DPT c, double r, double angle) {
        MEASURE m{};
        m.kind = 503;
        m.arrow_kind1 = m.arrow_kind2 = 5;
        m.arrow_dir1 = m.arrow_dir2 = 1;
        m.style_flag = 1;
        m.arrow_size = 2.5;
        m.text_height = m.text_width = 2.5;
        const DPT tip{c.x + r * std::cos(angle), c.y + r * std::sin(angle)};
        m.def_points[0] = c;
        m.def_points[1] = tip;
        m.def_points[4] = DPT{(c.x + tip.x) / 2, (c.y + tip.y) / 2};
        m.lines[0] = Pen(Segment(c.x, c.y, tip.x, tip.y), kBlue, kBlockLayer, kSolid, 0);
        ARROW heads{};
        heads.kind1 = heads.kind2 = m.arrow_kind1;
        heads.dir1 = heads.dir2 = 1;
        heads.size = m.arrow_size;
        heads.tip1 = tip;
        heads.tip2 = c;
        CMeasureList().MakeArrow(&heads);
        m.end_scale1 = heads.scale1;
        m.end_scale2 = heads.scale2;
        // The head at the arc only: the first half of the head lines.
        const int head_lines = std::min<int>(std::max<int>(heads.line_count / 2, 0), kMeasureLines - 2);
        for (int i = 0; i < head_lines; ++i) m.lines[2 + i] = Pen(heads.lines[i], kBlue, kBlockLayer, kSolid, 0);
        m.line_count = static_cast<uint8_t>(2 + head_lines);
        TEXT& t = m.texts[0];
        std::snprintf(t.text, sizeof t.text, "R%.0f", r * 100);
        t.header.colour = kBlue;
        t.header.layer = kBlockLayer;
        t.height = t.width = m.text_height;
        const DPT at = m.def_points[4];
        const double length = t.height * static_cast<double>(std::strlen(t.text)) / 2;
        t.c4 = {at.x, at.y + 0.5};
        t.c3 = {at.x + length, at.y + 0.5};
        t.c2 = {t.c3.x, t.c3.y + t.height};
        t.c1 = {t.c4.x, t.c4.y + t.height};
        m.text_count = 1;
        out_.dimensions.push_back(m);
    }

    // One flat with its lower left corner at (x, y): its own lower and left
    // walls (the next flats' and the block's close it), a partition, the
    // rooms' fittings and names, the bath's hatched floor.
    void Flat(double x, double y, int number) {
        const double f = kFlat;
        // Lower wall with a window, left wall with the entrance door.
        WallAlongX(x, x + 20, y, kWall);
        WallAlongX(x + 32, x + f, y, kWall);
        for (double d : {-0.5, 0.0, 0.5}) Line(x + 20, y + d, x + 32, y + d, kBlack, kWalls);
        WallAlongY(y, y + 40, x, kWall);
        WallAlongY(y + 49, y + f, x, kWall);
        // The partition between the living room and the bedroom and bath,
        // with its door.
        WallAlongX(x, x + 30, y + 30, kInner);
        WallAlongX(x + 38, x + f, y + 30, kInner);
        WallAlongY(y + 30, y + f, x + 35, kInner);
        // Door leaves and their swings.
        Line(x, y + 40, x + 9, y + 40);
        Circle(x, y + 40, 9, 0, M_PI / 2);
        Line(x + 30, y + 30, x + 30, y + 38);
        Circle(x + 30, y + 30, 8, M_PI / 2, M_PI);
        // The kitchen: counter, sink, two hobs, the wall cabinets above in
        // dashes.
        Box(x + 40, y + 2, 18, 6);
        Box(x + 42, y + 3, 5, 4);
        Circle(x + 51, y + 5, 1.2, 0, 0);
        Circle(x + 55, y + 5, 1.2, 0, 0);
        Box(x + 40, y + 2, 18, 4, kGreen, kDashed);
        // The bath: tub with its inner edge, basin, WC.
        Box(x + 37, y + 44, 21, 14);
        Box(x + 38.5, y + 45.5, 18, 11);
        Circle(x + 47, y + 51, 2, 0, 0);
        Box(x + 2, y + 52, 5, 6);
        Circle(x + 4.5, y + 54, 1.8, 0, 0);
        // Bed with its pillows, wardrobe, table, four chairs and sofa: each
        // storey's tenants put them a little differently.
        const double m = storey_ > 0 ? storey_ * 1.5 : 0;
        Box(x + 3 + m, y + 33, 20, 14);
        Box(x + 19 + m, y + 35, 3, 4);
        Box(x + 19 + m, y + 41, 3, 4);
        Box(x + 26, y + 33 + m, 7, 20 - m);
        Box(x + 10 + m, y + 10 + m, 12, 8);
        for (const double cx : {13.0, 19.0}) {
            Circle(x + cx + m, y + 8 + m, 1.5, 0, 0);
            Circle(x + cx + m, y + 20 + m, 1.5, 0, 0);
        }
        Box(x + 3, y + 4 + m, 4, 20 - m);
        Box(x + 3, y + 4 + m, 2, 20 - m);
        // The bath's floor tiles.
        Hatch(x + 37, y + 32, 21, 11, 3);
        // Room names and the flat's number.
        Text(x + 12, y + 24, 2.5, "居間");
        Text(x + 8, y + 49, 2.5, "寝室");
        Text(x + 44, y + 40, 2.5, "浴室");
        Text(x + 46, y + 14, 2.5, "台所");
        char no[16];
        std::snprintf(no, sizeof no, "%d", number);
        Text(x + 24, y + 4, 3.5, no);
    }

    // One block with its sheet corner at (x, y): its storeys, then its own
    // grids and dimensions.
    void Block(double x, double y, int number) {
        const double x0 = x + kMargin, y0 = y + kMargin;
        const double w = kFlatsAlong * kFlat, h = kFlatsAcross * kFlat;
        for (int storey = 0; storey < kStoreys; ++storey) {
            Storey(storey);
            for (int i = 0; i < kFlatsAcross; ++i) {
                for (int j = 0; j < kFlatsAlong; ++j) {
                    Flat(x0 + j * kFlat, y0 + i * kFlat, (storey + 1) * 100 + i * 10 + j + 1);
                }
            }
            // The block's upper and right outer walls, a window in each
            // flat's.
            for (int j = 0; j < kFlatsAlong; ++j) {
                WallAlongX(x0 + j * kFlat, x0 + j * kFlat + 10, y0 + h, kWall);
                WallAlongX(x0 + j * kFlat + 25, x0 + (j + 1) * kFlat, y0 + h, kWall);
            }
            for (int i = 0; i < kFlatsAcross; ++i) WallAlongY(y0 + i * kFlat, y0 + (i + 1) * kFlat, x0 + w, kWall);
            char title[48];
            std::snprintf(title, sizeof title, "%d号棟 %d階 平面図 S=1:100", number, storey + 1);
            Text(x0 + w / 2 - 30, y0 + h + 11 + storey * 4.5, 3.5, title);
        }
        Storey(-1);
        // Grid lines past the block, bubbles and labels at their lower and
        // left ends.
        for (int j = 0; j <= kFlatsAlong; ++j) {
            const double gx = x0 + j * kFlat;
            Line(gx, y0 - 30, gx, y0 + h + 10, kRed, kGrids, kChain);
            Circle(gx, y0 - 33, 3, 0, 0, kRed, kGrids);
            char label[16];
            std::snprintf(label, sizeof label, "X%d", j + 1);
            Text(gx - 1.5, y0 - 34, 2, label, kRed);
        }
        for (int i = 0; i <= kFlatsAcross; ++i) {
            const double gy = y0 + i * kFlat;
            Line(x0 - 30, gy, x0 + w + 10, gy, kRed, kGrids, kChain);
            Circle(x0 - 33, gy, 3, 0, 0, kRed, kGrids);
            char label[16];
            std::snprintf(label, sizeof label, "Y%d", i + 1);
            Text(x0 - 34.5, gy - 1, 2, label, kRed);
        }
        // Chains between the grid lines below and left, and the overall
        // dimensions outside them.
        for (int j = 0; j < kFlatsAlong; ++j) {
            Dimension(true, DPT{x0 + j * kFlat, y0 - 2}, DPT{x0 + (j + 1) * kFlat, y0 - 2}, -12);
        }
        Dimension(true, DPT{x0, y0 - 2}, DPT{x0 + w, y0 - 2}, -20);
        for (int i = 0; i < kFlatsAcross; ++i) {
            Dimension(false, DPT{x0 - 2, y0 + i * kFlat}, DPT{x0 - 2, y0 + (i + 1) * kFlat}, -12);
        }
        Dimension(false, DPT{x0 - 2, y0}, DPT{x0 - 2, y0 + h}, -20);
        RadiusDimension(DPT{x0, y0 + 40}, 9, M_PI / 4);
    }

private:
    Figures& out_;
    int storey_ = -1;
};

inline long FiguresPerBlock() {
    static const long n = [] {
        Figures one;
        Builder(&one).Block(0, 0, 1);
        return one.Count();
    }();
    return n;
}

// The blocks of a drawing of about `figures` figures (at least one), and
// how they lie: `columns` to a row.
struct Layout {
    long blocks;
    long columns;
    long rows;
};
inline Layout LayoutOf(long figures) {
    Layout l{};
    l.blocks = std::max(1L, std::lround(static_cast<double>(figures) / static_cast<double>(FiguresPerBlock())));
    // Rows and columns so that the sheet is about 2.1 times as wide as high.
    l.columns = std::max(1L, std::lround(std::sqrt(static_cast<double>(l.blocks) * 2.13 * kPitchY / kPitchX)));
    l.rows = (l.blocks + l.columns - 1) / l.columns;
    return l;
}

// The sheet's extent: (0, 0) to (*x, *y).
inline void Extent(long figures, double* x, double* y) {
    const Layout l = LayoutOf(figures);
    *x = static_cast<double>(l.columns) * kPitchX;
    *y = static_cast<double>(l.rows) * kPitchY;
}

inline Figures Make(long figures) {
    const Layout l = LayoutOf(figures);
    Figures out;
    Builder b(&out);
    for (long n = 0; n < l.blocks; ++n) {
        const long row = n / l.columns, column = n % l.columns;
        b.Block(static_cast<double>(column) * kPitchX, static_cast<double>(row) * kPitchY, static_cast<int>(n + 1));
    }
    return out;
}

// The drawing's figures put into the stores of `drawing` (a CZemFile whose
// single-figure store has just been allocated, `Save...`/`Eof...` opened to
// the caller): the singles page by page, the hatchings and dimensions
// through their lists. False when a store refused.
template <typename Drawing>
bool Store(Drawing& drawing, const Figures& f) {
    POS& pos = CSingleList::data.pos;
    auto pages = [&](int kind, const auto& records, auto* page, auto save) {
        for (size_t i = 0; i < records.size(); i += kPageRecords) {
            const size_t n = std::min<size_t>(kPageRecords, records.size() - i);
            std::copy(records.begin() + static_cast<long>(i), records.begin() + static_cast<long>(i + n), page);
            save(static_cast<int32_t>(n), page);
            ++pos.page[kind];
        }
        pos.count[kind] = static_cast<int32_t>(records.size());
    };
    pages(kSingleLines, f.lines, CSingleList::data.lines, [&](int32_t n, LINE* p) { drawing.SaveLine(n, p); });
    drawing.EofLine();
    pages(kSingleCircles, f.circles, CSingleList::data.circles, [&](int32_t n, CIRL* p) { drawing.SaveCircle(n, p); });
    drawing.EofCircle();
    pages(kSingleTexts, f.texts, CSingleList::data.words, [&](int32_t n, S_WORD* p) { drawing.SaveWord(n, p); });
    drawing.EofWord();
    if (CSingleList::PagingFailed()) return false;
    for (const Figures::Hatching& h : f.hatchings) {
        std::vector<LINE> boundary = h.boundary, pattern = h.pattern;
        HATCH record{};
        record.head.pattern = 1;
        record.loops.loop_count = 1;
        record.loops.line_marks[1] = static_cast<int16_t>(boundary.size());
        record.boundary_line_count = static_cast<int32_t>(boundary.size());
        record.boundary_lines = boundary.data();
        record.line_count = static_cast<int32_t>(pattern.size());
        record.lines = pattern.data();
        if (CHatchingList().MakeHatching(&record) != 1) return false;
    }
    for (const MEASURE& m : f.dimensions) {
        MEASURE record = m;
        if (CMeasureList().MakeMeasure(&record) != 1) return false;
    }
    return true;
}

}  // namespace plan_drawing
