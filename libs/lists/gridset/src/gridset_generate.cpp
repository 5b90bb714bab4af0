// Generating a grid from its parameters: axes, dimension chains, axis marks,
// the turn of the whole grid and the figure ids.
//
// The X axes run in y and are spaced along x by the X pitches; the Y axes
// the other way round. A direction's chains and marks go on one side of the
// grid or on both (first below or left, then above or right). The grid is
// built in a record of its own and stored only when every step succeeded,
// so a refused generation leaves the list as it was.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "current_pen.h"
#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "grid_internal.h"
#include "gridset/gridset.h"
#include "listcommon/store.h"
#include "zeminfo/zeminfo.h"

namespace gridset {

namespace {

// The sides of a direction in the order they are generated, as the sign of
// the step away from the grid (-1 below or left, +1 above or right).
int SideSigns(int32_t side, double signs[2]) {
    switch (side) {
        case kSideFirst:
            signs[0] = -1;
            return 1;
        case kSideSecond:
            signs[0] = 1;
            return 1;
        case kSideBoth:
            signs[0] = -1;
            signs[1] = 1;
            return 2;
        default:
            return 0;
    }
}

// The figures of one direction of n pitches with chains and marks on
// `sides` sides: the axes once, and per side the extension lines, tick
// points, dimension lines and texts, mark leaders, circles and texts. The
// overall dimension (a line, its two end points and its text) comes only
// with two pitches or more.
FigureCounts CountDirection(int32_t n, int32_t sides) {
    const int32_t overall = n >= 2 ? 1 : 0;
    FigureCounts counts;
    counts.points = sides * (n + 1 + 2 * overall);
    counts.lines = (n + 1) + sides * (2 * n + 3 + overall);
    counts.circles = sides * (n + 1);
    counts.texts = sides * (3 * n + 2 + overall);
    return counts;
}

}  // namespace

bool CountFigures(const B_STREET& param, FigureCounts* counts) {
    double signs[2];
    const int xSides = SideSigns(param.x_side, signs);
    const int ySides = SideSigns(param.y_side, signs);
    if (!PitchCountsUsable(param) || xSides == 0 || ySides == 0) return false;
    const FigureCounts x = CountDirection(param.x_pitch_count, xSides);
    const FigureCounts y = CountDirection(param.y_pitch_count, ySides);
    FigureCounts total;
    total.points = x.points + y.points;
    total.lines = x.lines + y.lines;
    total.circles = x.circles + y.circles;
    total.texts = x.texts + y.texts;
    if (total.points > kStreetFigures || total.lines > kStreetFigures ||
        total.circles > kStreetFigures || total.texts > kStreetFigures) {
        return false;
    }
    *counts = total;
    return true;
}

}  // namespace gridset

using gridset::FigureCounts;

namespace {

constexpr double kOverhangPaperMm = 10;  // axes past the outer axes; a mark leader's length
constexpr uint8_t kAxisLineKind = 7;     // axes and mark leaders: one-dot chain
constexpr uint8_t kPlainLineKind = 0;    // extension and dimension lines, mark circles
constexpr int kNumberTextBytes = 50;     // what the number formatters may write
constexpr double kTextAboveLine = 5;     // window pixels from an X chain to its text's side point
constexpr double kTextLeftOfLine = 10;   // ... from a Y chain

// The size of the dot terminators of dimension chains, paper mm: the grid's
// tick points are dots.
double DotTerminatorSize() { return CZemInfo::b_mode.dim_size[2]; }

// The x scale of a coordinate group the generator can divide by.
bool PenGroupScale(int group, double* scale) {
    const _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || table->group == nullptr || group < 0 || group >= table->head.groups) {
        return false;
    }
    const double value = table->group[group].scale_x;
    if (!std::isfinite(value) || value <= 0) return false;
    *scale = value;
    return true;
}

// The pitches of the X (or Y) direction, read in place from the packed
// record.
double PitchOf(const B_STREET& param, bool alongX, int32_t i) {
    return alongX ? param.x_pitches[i] : param.y_pitches[i];
}

// The axis positions of a direction: the start, then each pitch on from
// the one before.
void AxisPositions(const B_STREET& param, bool alongX, double start, int32_t n, double* positions) {
    double at = start;
    positions[0] = at;
    for (int32_t i = 0; i < n; ++i) {
        at += PitchOf(param, alongX, i);
        positions[i + 1] = at;
    }
}

double PitchSum(const B_STREET& param, bool alongX, int32_t n) {
    double sum = 0;
    for (int32_t i = 0; i < n; ++i) sum += PitchOf(param, alongX, i);
    return sum;
}

// A window coordinate cut toward zero, held within the 32-bit range.
LONG TruncatedPixel(double value) {
    constexpr double kLow = std::numeric_limits<LONG>::min();
    constexpr double kHigh = std::numeric_limits<LONG>::max();
    if (!(value > kLow)) return std::numeric_limits<LONG>::min();
    if (!(value < kHigh)) return std::numeric_limits<LONG>::max();
    return static_cast<LONG>(value);
}

// Figures in the pen's group and layer (lines, circles and texts also in
// its colour) while the grid is built.
LINE PenLine(const H_FIG& pen, uint8_t kind, DPT from, DPT to) {
    LINE line{};
    line.header.group = pen.group;
    line.header.layer = pen.layer;
    line.header.colour = pen.colour;
    line.header.line_kind = kind;
    line.x1 = from.x;
    line.y1 = from.y;
    line.x2 = to.x;
    line.y2 = to.y;
    return line;
}

PTDT PenPoint(const H_FIG& pen, DPT at, double size) {
    PTDT point{};
    point.header.group = pen.group;
    point.header.layer = pen.layer;
    point.x = at.x;
    point.y = at.y;
    point.size = size;
    return point;
}

CIRL PenCircle(const H_FIG& pen, DPT centre, double radius) {
    CIRL circle{};
    circle.header.group = pen.group;
    circle.header.layer = pen.layer;
    circle.header.colour = pen.colour;
    circle.header.line_kind = kPlainLineKind;
    circle.x = centre.x;
    circle.y = centre.y;
    circle.radius = radius;
    return circle;
}

TEXT PenText(const H_FIG& pen) {
    TEXT text{};
    text.header.group = pen.group;
    text.header.layer = pen.layer;
    text.header.colour = pen.colour;
    return text;
}

// A box from its upper-left corner, its width and its height, as a
// horizontal text reads.
void SetBox(TEXT* text, DPT upperLeft, double width, double height) {
    text->c1 = upperLeft;
    text->c2 = DPT{upperLeft.x + width, upperLeft.y};
    text->c3 = DPT{upperLeft.x + width, upperLeft.y - height};
    text->c4 = DPT{upperLeft.x, upperLeft.y - height};
}

// How one direction of the grid lies: where its axes stand along the
// direction, where the grid's edges are across it, and which way a point
// (along, across) is written.
struct Direction {
    bool alongX;  // the X axes: spaced along x, chains below and above
    int32_t pitchCount;
    int32_t side;
    double positions[kStreetMaxPitches + 1];
    double nearEdge;  // across coordinate of the axes' first ends
    double farEdge;   // ... and of their second ends
    const char* letter;

    DPT At(double along, double across) const {
        return alongX ? DPT{along, across} : DPT{across, along};
    }
    // Where the chains and marks of the side of sign d start from.
    double EdgeOf(double d) const { return d < 0 ? nearEdge : farEdge; }
};

Direction XDirection(const B_STREET& param, DPT origin, double overhang, double sumY) {
    Direction dir{};
    dir.alongX = true;
    dir.pitchCount = param.x_pitch_count;
    dir.side = param.x_side;
    AxisPositions(param, true, origin.x, param.x_pitch_count, dir.positions);
    dir.nearEdge = origin.y - overhang;
    dir.farEdge = origin.y + overhang + sumY;
    dir.letter = "X";
    return dir;
}

Direction YDirection(const B_STREET& param, DPT origin, double overhang, double sumX) {
    Direction dir{};
    dir.alongX = false;
    dir.pitchCount = param.y_pitch_count;
    dir.side = param.y_side;
    AxisPositions(param, false, origin.y, param.y_pitch_count, dir.positions);
    dir.nearEdge = origin.x - overhang;
    dir.farEdge = origin.x + overhang + sumX;
    dir.letter = "Y";
    return dir;
}

// The distances of the chains from the grid's edge, in group units.
struct ChainSpacing {
    double gap1;  // edge to the extension lines' start
    double ext1;  // extension lines' start to the pitch dimension line
    double gap2;  // how far extension lines run past the dimension line
    double ext2;  // pitch to overall dimension line
};

// The chains of one direction: per side the extension lines and tick
// points, the pitch texts, the pitch dimension line and, with two pitches or
// more, the overall dimension line with its end points and text.
class ChainBuilder {
public:
    ChainBuilder(STREET* grid, const Direction& dir, const H_FIG& pen, double tickSize,
                 const ChainSpacing& spacing)
        : grid_(grid), dir_(dir), pen_(pen), tickSize_(tickSize), spacing_(spacing) {}

    // Every side of the direction; `textFor` places the text of the
    // dimension between two points and may refuse.
    template <typename PlaceText>
    bool Build(int32_t* nPoint, int32_t* nLine, int32_t* firstPoint, PlaceText textFor) {
        double signs[2];
        const int sides = gridset::SideSigns(dir_.side, signs);
        for (int s = 0; s < sides; ++s) {
            if (!Side(signs[s], nPoint, nLine, firstPoint, textFor)) return false;
        }
        return true;
    }

private:
    template <typename PlaceText>
    bool Side(double d, int32_t* nPoint, int32_t* nLine, int32_t* firstPoint, PlaceText textFor) {
        const ChainSpacing& sp = spacing_;
        const int32_t n = dir_.pitchCount;
        const double edge = dir_.EdgeOf(d);
        const double tickAcross = edge + d * (sp.gap1 + sp.ext1);

        *firstPoint = *nPoint;
        for (int32_t i = 0; i <= n; ++i) {
            const double along = dir_.positions[i];
            const double longer = (n >= 2 && (i == 0 || i == n)) ? sp.ext2 : 0;
            grid_->lines[*nLine + i] =
                Line(dir_.At(along, edge + d * sp.gap1),
                     dir_.At(along, edge + d * (sp.gap1 + sp.ext1 + sp.gap2 + longer)));
            grid_->points[(*nPoint)++] = Tick(dir_.At(along, tickAcross));
        }
        for (int32_t k = *firstPoint; k < *firstPoint + n; ++k) {
            if (!textFor(grid_->points[k], grid_->points[k + 1])) return false;
        }
        grid_->lines[*nLine + n + 1] =
            Line(dir_.At(dir_.positions[0], tickAcross), dir_.At(dir_.positions[n], tickAcross));
        *firstPoint = *nPoint;
        if (n < 2) {
            *nLine += n + 2;
            return true;
        }
        const double overallAcross = edge + d * (sp.gap1 + sp.ext1 + sp.ext2);
        const DPT from = dir_.At(dir_.positions[0], overallAcross);
        const DPT to = dir_.At(dir_.positions[n], overallAcross);
        grid_->lines[*nLine + n + 2] = Line(from, to);
        grid_->points[(*nPoint)++] = Tick(from);
        grid_->points[(*nPoint)++] = Tick(to);
        *nLine += n + 3;
        return textFor(grid_->points[*firstPoint], grid_->points[*firstPoint + 1]);
    }

    LINE Line(DPT from, DPT to) const { return PenLine(pen_, kPlainLineKind, from, to); }
    PTDT Tick(DPT at) const { return PenPoint(pen_, at, tickSize_); }

    STREET* grid_;
    Direction dir_;
    H_FIG pen_;
    double tickSize_;
    ChainSpacing spacing_;
};

}  // namespace

int CStreetList::FitsRecord(const B_STREET* param) {
    FigureCounts counts;
    return param != nullptr && gridset::CountFigures(*param, &counts) ? 1 : 0;
}

int CStreetList::MakeStreet(const DPT* at, const B_STREET* param) {
    if (at == nullptr || param == nullptr) return 0;
    if (No < 0 || No >= kStreetCapacity) return 0;
    FigureCounts counts;
    if (!gridset::CountFigures(*param, &counts)) return 0;
    CZemInfo zem;  // makes the drawing table on first use
    if (!PenGroupScale(CurrentPenHeader().group, &scale)) return 0;

    auto grid = std::make_unique<STREET>();
    grid->param = *param;
    origin = *at;
    sum_x = PitchSum(*param, true, param->x_pitch_count);
    sum_y = PitchSum(*param, false, param->y_pitch_count);
    overhang = kOverhangPaperMm / scale;
    gap1 = CZemInfo::b_mode.dim_d1 / scale;
    gap2 = CZemInfo::b_mode.dim_d2 / scale;
    ext1 = param->pitch_line_offset / scale;
    ext2 = param->overall_line_offset / scale;
    n_point = n_line = n_circle = n_text = 0;

    if (!MakeXYstreet(grid.get()) || !MakeMeasure(grid.get()) || !MakeXstreetSign(grid.get()) ||
        !MakeYstreetSign(grid.get())) {
        return 0;
    }
    if (n_point != counts.points || n_line != counts.lines || n_circle != counts.circles ||
        n_text != counts.texts) {
        return 0;
    }
    grid->point_count = counts.points;
    grid->line_count = counts.lines;
    grid->circle_count = counts.circles;
    grid->text_count = counts.texts;
    TurnGrid(grid.get());
    NumberFigures(grid.get());
    data[No] = *grid;
    ++No;
    return 1;
}

int CStreetList::MakeStreet(STREET* grid) {
    if (grid == nullptr) return 0;
    const std::less<const STREET*> before;
    const bool stored = !before(grid, data) && before(grid, data + kStreetCapacity);
    const B_STREET param = grid->param;
    if (MakeStreet(&param.origin, &param) != 1) return 0;
    if (!stored) *grid = data[No - 1];
    return 1;
}

int CStreetList::ReMakeStreet(int g, const B_STREET* param) {
    if (param == nullptr || g < 0 || g >= No || No > kStreetCapacity) return 0;
    const B_STREET copy = *param;  // `param` may lie in grid g itself
    const int32_t kept = No;
    No = g;
    const int made = MakeStreet(&copy.origin, &copy);
    No = kept;
    return made;
}

bool CStreetList::MakeXYstreet(STREET* grid) {
    const H_FIG& pen = CurrentPenHeader();
    const B_STREET& param = grid->param;
    const Direction xs = XDirection(param, origin, overhang, sum_y);
    const Direction ys = YDirection(param, origin, overhang, sum_x);
    n_line = param.x_pitch_count + param.y_pitch_count + 2;
    first_axis = param.x_pitch_count + 1;
    int32_t index = 0;
    for (const Direction* dir : {&xs, &ys}) {
        for (int32_t i = 0; i <= dir->pitchCount; ++i) {
            const double along = dir->positions[i];
            grid->lines[index++] = PenLine(pen, kAxisLineKind, dir->At(along, dir->nearEdge),
                                           dir->At(along, dir->farEdge));
        }
    }
    return true;
}

bool CStreetList::MakeMeasure(STREET* grid) {
    if (!xMeasure(grid) || !yMeasure(grid)) return false;
    // The dimension texts were placed on the window; bring their corners
    // back into the coordinates of their group.
    CZemInfo zem;
    for (int32_t k = 0; k < n_text; ++k) {
        TEXT& text = grid->texts[k];
        for (DPT* corner : {&text.c1, &text.c2, &text.c3, &text.c4}) {
            PTDT shown{};
            shown.header.group = text.header.group;
            shown.x = corner->x;
            shown.y = corner->y;
            PTDT base{};
            if (!zem.DspToBasPoint(&shown, &base)) return false;
            *corner = DPT{base.x, base.y};
        }
    }
    return true;
}

bool CStreetList::xMeasure(STREET* grid) {
    const ChainSpacing spacing{gap1, ext1, gap2, ext2};
    ChainBuilder chains(grid, XDirection(grid->param, origin, overhang, sum_y), CurrentPenHeader(),
                        DotTerminatorSize() / scale, spacing);
    return chains.Build(&n_point, &n_line, &first_point, [&](const PTDT& p, const PTDT& q) {
        return MakeDimensionText(grid, p, q, true);
    });
}

bool CStreetList::yMeasure(STREET* grid) {
    const ChainSpacing spacing{gap1, ext1, gap2, ext2};
    ChainBuilder chains(grid, YDirection(grid->param, origin, overhang, sum_x), CurrentPenHeader(),
                        DotTerminatorSize() / scale, spacing);
    return chains.Build(&n_point, &n_line, &first_point, [&](const PTDT& p, const PTDT& q) {
        return MakeDimensionText(grid, p, q, false);
    });
}

bool CStreetList::MakeDimensionText(STREET* grid, const PTDT& from, const PTDT& to, bool alongX) {
    const H_FIG& pen = CurrentPenHeader();
    const LINE measured = PenLine(pen, kPlainLineKind, DPT{from.x, from.y}, DPT{to.x, to.y});
    const double value = std::hypot(to.x - from.x, to.y - from.y);

    char number[kNumberTextBytes] = {};
    if (grid->param.thousands_separator == 1) {
        set_sform2(CZemInfo::msr_pos, number, value);
    } else {
        set_sform(CZemInfo::msr_pos, number, value);
    }
    const size_t length = strnlen(number, sizeof number);
    if (length >= static_cast<size_t>(kTextItemBytes)) return false;

    TEXT& text = grid->texts[n_text];
    text = PenText(pen);
    text.height = CZemInfo::b_mode.dim_char_height / scale;
    text.width = CZemInfo::b_mode.dim_char_width / scale;
    std::memcpy(text.text, number, length);

    CZemInfo zem;
    LINE shown{};
    if (!zem.BasToDspLine(&measured, &shown)) return false;
    const double midX = (shown.x1 + shown.x2) / 2;
    const double midY = (shown.y1 + shown.y2) / 2;
    word_pt = alongX ? POINT{TruncatedPixel(midX), TruncatedPixel(midY - kTextAboveLine)}
                     : POINT{TruncatedPixel(midX - kTextLeftOfLine), TruncatedPixel(midY)};
    if (!GetWordPosition(word_pt, &text, &measured)) return false;
    ++n_text;
    return true;
}

namespace {

// The circled marks of one direction: per side and axis, a circle beyond
// the chains, the leader from the chains to it, the letter and the axis
// number (numbered from 1 on each side).
void BuildMarks(STREET* grid, const Direction& dir, const H_FIG& pen, double distance,
                double leader, double radius, int32_t* nLine, int32_t* nCircle, int32_t* nText) {
    double signs[2];
    const int sides = gridset::SideSigns(dir.side, signs);
    const double halfRoot2R = std::sqrt(2.0) * radius / 2;
    const double height = std::sqrt(2.0) * radius;
    for (int s = 0; s < sides; ++s) {
        const double d = signs[s];
        const double edge = dir.EdgeOf(d);
        for (int32_t i = 0; i <= dir.pitchCount; ++i) {
            const double along = dir.positions[i];
            const DPT centre = dir.At(along, edge + d * (distance + leader + radius));
            grid->circles[(*nCircle)++] = PenCircle(pen, centre, radius);
            grid->lines[(*nLine)++] =
                PenLine(pen, kAxisLineKind, dir.At(along, edge + d * distance),
                        dir.At(along, edge + d * (distance + leader)));

            TEXT letter = PenText(pen);
            SetBox(&letter, DPT{centre.x - halfRoot2R, centre.y + height / 2}, halfRoot2R, height);
            letter.height = height;
            letter.width = halfRoot2R;
            std::memcpy(letter.text, dir.letter, std::strlen(dir.letter));
            grid->texts[(*nText)++] = letter;

            const int32_t number = i + 1;
            const double numberWidth = number >= 10 ? std::sqrt(2.0) * radius / 4 : halfRoot2R;
            TEXT label = PenText(pen);
            SetBox(&label, centre, numberWidth, height / 2);
            label.height = height / 2;
            label.width = numberWidth;
            std::snprintf(label.text, sizeof label.text, "%d", static_cast<int>(number));
            grid->texts[(*nText)++] = label;
        }
    }
}

}  // namespace

bool CStreetList::MakeXstreetSign(STREET* grid) {
    const B_STREET& param = grid->param;
    const Direction dir = XDirection(param, origin, overhang, sum_y);
    const double distance = 2 * gap1 + ext1 + gap2 + (param.x_pitch_count >= 2 ? ext2 : 0);
    BuildMarks(grid, dir, CurrentPenHeader(), distance, overhang, param.mark_radius / scale,
               &n_line, &n_circle, &n_text);
    return true;
}

bool CStreetList::MakeYstreetSign(STREET* grid) {
    const B_STREET& param = grid->param;
    const Direction dir = YDirection(param, origin, overhang, sum_x);
    const double distance = 2 * gap1 + ext1 + gap2 + (param.y_pitch_count >= 2 ? ext2 : 0);
    BuildMarks(grid, dir, CurrentPenHeader(), distance, overhang, param.mark_radius / scale,
               &n_line, &n_circle, &n_text);
    return true;
}

void CStreetList::TurnGrid(STREET* grid) const {
    const double angle = grid->param.angle;
    auto turned = [&](double x, double y) {
        const DPT p{x, y};
        return PtRotate(angle, &origin, &p);
    };
    for (int32_t k = 0; k < grid->point_count; ++k) {
        PTDT& point = grid->points[k];
        const DPT at = turned(point.x, point.y);
        point.x = at.x;
        point.y = at.y;
    }
    for (int32_t k = 0; k < grid->line_count; ++k) {
        LINE& line = grid->lines[k];
        const DPT from = turned(line.x1, line.y1);
        const DPT to = turned(line.x2, line.y2);
        line.x1 = from.x;
        line.y1 = from.y;
        line.x2 = to.x;
        line.y2 = to.y;
        listcommon::MeasureLine(&line);
    }
    for (int32_t k = 0; k < grid->circle_count; ++k) {
        CIRL& circle = grid->circles[k];
        const DPT centre = turned(circle.x, circle.y);
        circle.x = centre.x;
        circle.y = centre.y;
    }
    for (int32_t k = 0; k < grid->text_count; ++k) {
        TEXT& text = grid->texts[k];
        for (DPT* corner : {&text.c1, &text.c2, &text.c3, &text.c4}) {
            *corner = turned(corner->x, corner->y);
        }
        text.angle += angle;
    }
}

void CStreetList::NumberFigures(STREET* grid) const {
    listcommon::IdSeedSum seeds;
    for (int32_t j = 0; j < No; ++j) seeds.AddFirstSlots(data[j].lines[0], data[j].circles[0]);
    const int32_t total =
        grid->point_count + grid->line_count + grid->circle_count + grid->text_count;
    int32_t id = listcommon::TakeIds(listcommon::WrapAdd(seeds.ProposedBase(), 1), total);
    const B_STREET& param = grid->param;
    auto stamp = [&](H_FIG* header) {
        header->id = id;
        id = listcommon::WrapAdd(id, 1);
        header->flag = gridset::kGridOwner;
        header->group = param.group;
        header->layer = param.layer;
        header->colour = param.colour;
    };
    for (int32_t k = 0; k < grid->point_count; ++k) {
        stamp(&grid->points[k].header);
        grid->points[k].header.line_kind = kPointDot;
    }
    for (int32_t k = 0; k < grid->line_count; ++k) stamp(&grid->lines[k].header);
    for (int32_t k = 0; k < grid->circle_count; ++k) stamp(&grid->circles[k].header);
    for (int32_t k = 0; k < grid->text_count; ++k) {
        H_WRD& header = grid->texts[k].header;
        header.id = id;
        id = listcommon::WrapAdd(id, 1);
        header.kind = gridset::kGridOwner;
        header.group = param.group;
        header.layer = param.layer;
        header.colour = param.colour;
    }
}
