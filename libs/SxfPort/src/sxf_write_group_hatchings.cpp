// The drawing's hatchings in the group figures: a hatching of the six hatch
// kinds becomes one SXF hatch feature that names the composite curves of
// its frame; every other one goes out as the figures it is drawn with, and
// a hatching of the other kinds with its frame shown adds its frame lines.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "SxfPort/SxfPortBase.h"
#include "platform/sjis.h"
#include "sxf_write_hatch_fields.h"
#include "math/pi.h"

using namespace sxfhatchout;

namespace {

// Degrees of a hatch angle, a line family being the same turned by half a
// turn.
constexpr double kDegreesPerRadian = 180 / korvo_math::kPi;
// Takes radians to degrees and lifts a negative result by half a turn, once: minus a quarter of pi
// gives -45 and then 135. A result of zero or more passes unchanged, so an angle past half a turn
// is not reduced.
double FamilyDegrees(double radians) {
    const double d = radians * kDegreesPerRadian;
    return d < 0 ? d + 180.0 : d;
}

// The tile vectors of the two symbol patterns; the second pattern's run
// 400 along the diagonal.
constexpr double kTile7Vector = 200.0;
// The two components are the legs of a right triangle with a hypotenuse of 400, about 282.84 each.
// WriteHatchFeature pairs them with the angles 0 and 90.
const double kTile8Vector1 = 400.0 * std::cos(korvo_math::kPi / 4);
const double kTile8Vector2 = 400.0 * std::sin(korvo_math::kPi / 4);
constexpr double kTileScaleDivisor = 100.0;

// A missing array and a zero or negative count both give 0, so the result bounds a loop without a
// separate null test.
int32_t Used(const void* records, int32_t n) { return records != nullptr && n > 0 ? n : 0; }

// True when each pattern array is empty or starts in group g.
bool PatternInGroup(const HATCH& h, int g) {
    // Looks at the first figure of an array alone; a later figure with another group does not
    // change the answer. An empty array raises no objection, so a hatching that has only lines is
    // decided by its lines.
    const auto starts = [g](const auto* figures, int32_t n) {
        if (Used(figures, n) == 0) return true;
        const int16_t group = figures[0].header.group;
        return group == g;
    };
    return starts(h.points, h.point_count) && starts(h.lines, h.line_count) &&
           starts(h.circles, h.circle_count) && starts(h.ellipses, h.ellipse_count);
}

}  // namespace

// Reads points[0] for a solid fill and lines[0] for the other kinds without testing them, so the
// caller must first have a yes from DrawingHatchFeature, which asks for that array. The curve ids
// are those WriteHatchLoops returned for the same hatching.
void CSxfPortBase::WriteHatchFeature(HATCH* h, int32_t outer, const std::vector<int32_t>& inner) {
    const int32_t kind = h->head.pattern;
    // The feature structures get a plain pointer into this copy. It lives until the function
    // returns, and so through the write call that reads it.
    std::vector<int32_t> holes = inner;
    const int32_t holeCount = static_cast<int32_t>(holes.size());
    int32_t* const holeIds = holes.empty() ? nullptr : holes.data();
    // Layers 0 to 255 are looked up; a value outside them gives code 0 instead of indexing the
    // table.
    const auto layerCode = [this](const H_FIG& figure) {
        const int l = figure.layer;
        return (l >= 0 && l < 256) ? layerCodeOut[l] : 0;
    };

    // Must come before the first read of the lines: a solid fill was only asked for a point, and
    // its line array may be empty.
    if (kind == kSolid) {
        const H_FIG first = h->points[0].header;
        Fill_area_style_colour_StructDF s{};
        s.layer = layerCode(first);
        s.color = GetColorCode(static_cast<uint32_t>(first.colour));
        s.out_id = outer;
        s.number = holeCount;
        s.in_id = holeIds;
        char name[] = "FILL_AREA_STYLE_COLOUR";
        edition_.write_next_feature(name, &s);
        return;
    }

    const H_FIG first = h->lines[0].header;
    DPT low{}, high{};
    // The pattern starts at the centre of the hatching's outer rectangle: corners (0, 0) and (100,
    // 40) put it at (50, 20). The kind with line sets of its own does not use it, as each set
    // brings its start point.
    CHatchingList().GetOutsideRect(h, &low, &high);
    const DPT centre{(low.x + high.x) / 2.0, (low.y + high.y) / 2.0};

    if (kind == kTile7 || kind == kTile8) {
        Fill_area_style_tiles_Struct s{};
        s.layer = layerCode(first);
        CopyTextField(s.name, sizeof s.name, kind == kTile7 ? "sxf_hatch_style_7_symbol" : "sxf_hatch_style_8_symbol");
        s.hatch_color = GetColorCode(static_cast<uint32_t>(first.colour));
        s.hatch_pattern_x = centre.x;
        s.hatch_pattern_y = centre.y;
        s.hatch_pattern_vector1 = kind == kTile7 ? kTile7Vector : kTile8Vector1;
        s.hatch_pattern_vector1_angle = 0.0;
        s.hatch_pattern_vector2 = kind == kTile7 ? kTile7Vector : kTile8Vector2;
        s.hatch_pattern_vector2_angle = 90.0;
        // A stored scale of 50 goes out as 0.5.
        s.hatch_pattern_scale_x = HeadField<double>(h->head, kTileScaleXAt) / kTileScaleDivisor;
        s.hatch_pattern_scale_y = HeadField<double>(h->head, kTileScaleYAt) / kTileScaleDivisor;
        s.hatch_pattern_angle = 0.0;
        s.out_id = outer;
        s.number = holeCount;
        s.in_id = holeIds;
        char name[] = "FILL_AREA_STYLE_TILES";
        edition_.write_next_feature(name, &s);
        return;
    }

    Fill_area_style_hatching_StructDF s{};
    s.layer = layerCode(first);
    if (kind == kSingle || kind == kCross) {
        s.hatch_number = kind == kSingle ? 1 : 2;
        // Widths 6 to 15 have no pen of their own here: their entries are 0.
        const int32_t colour = GetColorCode(static_cast<uint32_t>(first.colour));
        // Line kinds from 32 on take the code of kind 0.
        const int kindOfLine = first.line_kind;
        const int32_t type = kindOfLine < 32 ? ltypeCodeOut[kindOfLine] : ltypeCodeOut[0];
        // HatchFeature turns down a first line whose width is kWidthEntries or more; the clamp
        // keeps the index inside the table in its own right.
        const int32_t width = widthCodeOut[std::min<int>(first.line_width, kWidthEntries - 1)];
        for (int k = 0; k < 2; ++k) {
            s.hatch_color[k] = colour;
            s.hatch_type[k] = type;
            s.hatch_line_width[k] = width;
            s.hatch_start_x[k] = centre.x;
            s.hatch_start_y[k] = centre.y;
        }
        // The two families of a cross hatch share pen and start point and differ in pitch and
        // angle alone.
        s.hatch_spacing[0] = HeadField<double>(h->head, kPitch1At);
        s.hatch_angle[0] = FamilyDegrees(HeadField<double>(h->head, kAngle1At));
        s.hatch_spacing[1] = HeadField<double>(h->head, kPitch2At);
        s.hatch_angle[1] = FamilyDegrees(HeadField<double>(h->head, kAngle2At));
    } else {
        // Sets beyond kMaxSets are not written; their number goes to skipped_.surplusEntries so
        // that the loss can be told.
        const int given = SetCount(h->head);
        const int sets = std::min(given, kMaxSets);
        if (given > sets) skipped_.surplusEntries += given - sets;
        s.hatch_number = sets;
        for (int k = 0; k < sets; ++k) {
            const LineSet set = SetAt(h->head, k);
            s.hatch_color[k] = GetColorCode(static_cast<uint32_t>(set.colour));
            s.hatch_type[k] = set.line_kind < 32 ? ltypeCodeOut[set.line_kind] : ltypeCodeOut[0];
            s.hatch_line_width[k] = widthCodeOut[std::min<int>(set.line_width, kWidthEntries - 1)];
            s.hatch_start_x[k] = set.x;
            s.hatch_start_y[k] = set.y;
            s.hatch_spacing[k] = set.pitch;
            s.hatch_angle[k] = FamilyDegrees(set.angle);
        }
    }
    s.out_id = outer;
    s.number = holeCount;
    s.in_id = holeIds;
    char name[] = "FILL_AREA_STYLE_HATCHING";
    edition_.write_next_feature(name, &s);
}

// WriteElement calls this twice for a group: with solid true before the single figures, and with
// solid false after the elements. The kind test splits the list between the two calls, so no
// hatching is taken by both.
void CSxfPortBase::WriteGroupHatchFeatures(int g, bool solid) {
    const int32_t n = Used(CHatchingList::data, CHatchingList::No);
    for (int32_t i = 0; i < n; ++i) {
        HATCH* h = &CHatchingList::data[i];
        const int32_t kind = h->head.pattern;
        if ((kind == kSolid) != solid || !PatternInGroup(*h, g)) continue;
        if (DrawingHatchFeature(i)) {
            // The curves of its loops, written by WriteFrame: the first the
            // outer boundary, the ones after it the holes.
            const auto from = std::find_if(hatchCurves.begin(), hatchCurves.end(),
                                           [i](const HatchCurve& c) { return c.hatching == i; });
            // These values, no outer curve and no holes, stay when WriteFrame left no curve for
            // this hatching.
            int32_t outer = 0;
            std::vector<int32_t> inner;
            if (from != hatchCurves.end()) {
                outer = from->curveId;
                // WriteFrame stores the curves hatching by hatching, so those of one lie side by
                // side and the run ends at the first other index. With three loops, the first id
                // is the outer boundary and at most two more become holes.
                const int holes = LoopCount(*h) - 1;
                for (auto c = from + 1; c != hatchCurves.end() && c->hatching == i &&
                                        static_cast<int>(inner.size()) < holes;
                     ++c)
                    inner.push_back(c->curveId);
            }
            WriteHatchFeature(h, outer, inner);
        } else if (!solid && !FeatureKind(kind) && h->head.option != 0 && CrossedFrame(h) != 1) {
            // A frame line must lie in g itself, besides the pattern having led here.
            const int32_t lines = Used(h->boundary_lines, h->boundary_line_count);
            for (int32_t k = 0; k < lines; ++k) {
                const LINE line = h->boundary_lines[k];
                if (line.header.group == g) PutLine(g, line);
            }
        }
    }
}

// Serves the hatchings that got no feature, solid ones included. The group is tested figure by
// figure, so a pattern spread over groups 1 and 2 goes out in two parts, each in the composite
// figure of its own group.
void CSxfPortBase::WriteGroupHatchFigures(int g) {
    const int32_t n = Used(CHatchingList::data, CHatchingList::No);
    for (int32_t i = 0; i < n; ++i) {
        HATCH* h = &CHatchingList::data[i];
        // The same decision as in WriteGroupHatchFeatures, so a hatching goes out as a feature or
        // as its figures, not as both.
        if (DrawingHatchFeature(i)) continue;
        const auto inGroup = [g](const H_FIG& figure) { return figure.group == g; };
        for (int32_t k = 0; k < Used(h->points, h->point_count); ++k) {
            if (inGroup(h->points[k].header)) PutPoint(g, h->points[k]);
        }
        for (int32_t k = 0; k < Used(h->lines, h->line_count); ++k) {
            if (inGroup(h->lines[k].header)) PutLine(g, h->lines[k]);
        }
        for (int32_t k = 0; k < Used(h->circles, h->circle_count); ++k) {
            if (inGroup(h->circles[k].header)) PutCircle(g, h->circles[k], false);
        }
        for (int32_t k = 0; k < Used(h->ellipses, h->ellipse_count); ++k) {
            if (inGroup(h->ellipses[k].header)) PutEllipse(g, h->ellipses[k]);
        }
    }
}
