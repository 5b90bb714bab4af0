// Whether a record's counts and arrays can be walked safely: the check the
// conversions, turns and hit tests make before they touch a record.
#include "geometry_internal.h"

namespace zeminfo_geometry {

namespace {

// The figures an arrowhead or a leader text carries in fixed slots.
bool ArrowIsSound(const ARROW& arrow) {
    return arrow.point_count >= 0 && arrow.point_count <= kArrowFigures &&
           arrow.line_count >= 0 && arrow.line_count <= kArrowFigures &&
           arrow.circle_count >= 0 && arrow.circle_count <= kArrowFigures;
}

bool SurveyBlockIsSound(const SRV_FIG& block) {
    return FitsSlots(block.point_count, kSurveyPoints) &&
           FitsSlots(block.line_count, kSurveyLines) &&
           FitsSlots(block.circle_count, kSurveyCircles) &&
           FitsSlots(block.text_count, kSurveyTexts);
}

bool BarItemIsSound(const RCB_ITEM& item) {
    return FitsSlots(item.point_count, kBarItemFigures) &&
           FitsSlots(item.line_count, kBarItemFigures) &&
           FitsSlots(item.circle_count, kBarItemFigures);
}

bool BlockIsSound(const PROFILE_BLOCK& block) {
    return HasArray(block.line_count, block.lines) && HasArray(block.text_count, block.texts);
}

}  // namespace

bool IsSound(const POLY& poly) { return HasArray(poly.count, poly.points); }

bool IsSound(const SPLN& spline) { return HasArray(spline.count, spline.points); }

bool IsSound(const LABEL& label) {
    return HasArray(label.leader_count, label.leader_points) && ArrowIsSound(label.arrow);
}

bool IsSound(const BALLOON& balloon) {
    return HasArray(balloon.leader_count, balloon.leader_points) && ArrowIsSound(balloon.arrow);
}

bool IsSound(const MEASURE& measure) {
    return FitsSlots(measure.point_count, kMeasurePoints) &&
           FitsSlots(measure.line_count, kMeasureLines) &&
           FitsSlots(measure.circle_count, kMeasureCircles) &&
           FitsSlots(measure.text_count, kMeasureTexts);
}

bool IsSound(const CONTOUR& contour) {
    return HasArray(contour.head.vertex_count, contour.vertices);
}

bool IsSound(const SURVEY& survey) {
    const int count = survey.head.point_count;
    if (!HasArray(count, survey.points) || !HasArray(count, survey.figures)) return false;
    for (int i = 0; i < count; ++i) {
        if (!SurveyBlockIsSound(survey.figures[i])) return false;
    }
    return true;
}

bool IsSound(const RCBONE& bar) {
    if (!HasArray(bar.line_count, bar.lines) || !HasArray(bar.circle_count, bar.circles) ||
        !HasArray(bar.item_count, bar.items)) {
        return false;
    }
    for (int i = 0; i < bar.item_count; ++i) {
        if (!BarItemIsSound(bar.items[i])) return false;
    }
    return true;
}

bool IsSound(const RCBMSR& bar_dimension) {
    return FitsSlots(bar_dimension.point_count, kBarDimPoints) &&
           FitsSlots(bar_dimension.line_count, kBarDimLines) &&
           FitsSlots(bar_dimension.circle_count, kBarDimCircles) &&
           FitsSlots(bar_dimension.text_count, kBarDimTexts);
}

bool IsSound(const CLOSOID& clothoid) {
    return HasArray(clothoid.head.point_count, clothoid.points);
}

bool IsSound(const ROAD& road) {
    if (!HasArray(road.head.station_count, road.stations) ||
        !HasArray(road.polyline_count, road.polylines) || !HasArray(road.arc_count, road.arcs)) {
        return false;
    }
    for (int i = 0; i < road.polyline_count; ++i) {
        if (!IsSound(road.polylines[i])) return false;
    }
    return true;
}

bool IsSound(const RCBSIGN& bar_mark) {
    return FitsSlots(bar_mark.line_count, kBarMarkLines) &&
           FitsSlots(bar_mark.circle_count, kBarMarkCircles) &&
           FitsSlots(bar_mark.text_count, kBarMarkTexts);
}

bool IsSound(const PAPER_FRAME& frame) {
    return frame.line_count <= kFrameLines && frame.text_count <= kFrameTexts;
}

bool IsSound(const SECTION& section, bool used_blocks_only) {
    if (!HasArray(section.line_count, section.lines) ||
        !HasArray(section.text_count, section.texts) ||
        !HasArray(section.table_line_count, section.table_lines) ||
        !HasArray(section.table_text_count, section.table_texts)) {
        return false;
    }
    for (const PROFILE_BLOCK& block : section.blocks) {
        if (used_blocks_only && block.used == 0) continue;
        if (!BlockIsSound(block)) return false;
    }
    return true;
}

bool IsSound(const HATCH& hatching) {
    return HasArray(hatching.boundary_line_count, hatching.boundary_lines) &&
           HasArray(hatching.boundary_circle_count, hatching.boundary_circles) &&
           HasArray(hatching.point_count, hatching.points) &&
           HasArray(hatching.line_count, hatching.lines) &&
           HasArray(hatching.circle_count, hatching.circles) &&
           HasArray(hatching.ellipse_count, hatching.ellipses);
}

}  // namespace zeminfo_geometry
