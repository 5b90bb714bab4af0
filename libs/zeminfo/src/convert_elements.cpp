// Base <-> display conversions of elements: the fixed part copied, every
// figure converted in its own group, bare points in the element's group.
#include <cstring>

#include "geometry_internal.h"
#include "zeminfo/zeminfo.h"

using namespace zeminfo_geometry;

namespace {

// Int group fields of elements go into the 16-bit group fields of the
// figures they make; only their low 16 bits count.
int GroupOf(int32_t field) { return static_cast<int16_t>(field); }

// Copies `count` records of an array the element owns into the destination's
// array of the same role.
template <typename Record>
void CopyArray(const Record* src, Record* dst, int32_t count) {
    // The test comes before the cast to size_t, which would turn a negative count into a huge
    // length. With zero or less, neither pointer is touched. memmove also lets source and
    // destination be the same array, as when an element is converted onto itself.
    if (count > 0) std::memmove(dst, src, sizeof(Record) * static_cast<size_t>(count));
}

// Converts the bare points of an element in `group`. False, with nothing
// written, for a group that cannot be converted.
template <typename Direction>
bool ConvertBarePoints(int group, const DPT* src, DPT* dst, int count) {
    GroupView v;
    // The view is loaded before the loop, so a group that cannot be loaded fails the call even
    // when count is 0, and a run of points shares one load.
    if (!LoadGroupView(group, &v)) return false;
    for (int i = 0; i < count; ++i) dst[i] = Direction::Point(v, src[i]);
    return true;
}

// Runs the array form on a single point. On false the destination point keeps what it held: the
// value from an earlier copy of the head, or whatever the caller put there.
template <typename Direction>
bool ConvertBarePoint(int group, const DPT& src, DPT* dst) {
    return ConvertBarePoints<Direction>(group, &src, dst, 1);
}

// ---------------------------------------------------------- fixed slots

// Dimensions and bar dimensions: points, lines, circles and texts in
// fixed slots.
template <typename Direction, typename Record>
int ConvertSlotted(CZemInfo* z, const Record& src, Record* dst) {
    // Refusing here leaves the destination untouched. A 0 returned at the end is different: by
    // then the record has been copied and some of its figures may be converted, so callers cannot
    // take 0 to mean that nothing was written.
    if (!IsSound(src)) return 0;
    *dst = src;
    bool ok = true;
    // The &= operator does not short-circuit. A list that fails clears ok, yet the lists after it
    // are still converted; writing this as ok && ... would skip them.
    ok &= ConvertEach<Direction>(z, src.points, dst->points, src.point_count);
    ok &= ConvertEach<Direction>(z, src.lines, dst->lines, src.line_count);
    ok &= ConvertEach<Direction>(z, src.circles, dst->circles, src.circle_count);
    ok &= ConvertEach<Direction>(z, src.texts, dst->texts, src.text_count);
    return ok ? 1 : 0;
}

// Same scheme as ConvertSlotted, for a record whose lists are lines, circles and texts without
// points. ConvertSlotted cannot serve here because it names a points list.
template <typename Direction>
int ConvertRcbsign(CZemInfo* z, const RCBSIGN& src, RCBSIGN* dst) {
    if (!IsSound(src)) return 0;
    *dst = src;
    bool ok = true;
    ok &= ConvertEach<Direction>(z, src.lines, dst->lines, src.line_count);
    ok &= ConvertEach<Direction>(z, src.circles, dst->circles, src.circle_count);
    ok &= ConvertEach<Direction>(z, src.texts, dst->texts, src.text_count);
    return ok ? 1 : 0;
}

// The record is copied whole first, so the fields outside the two lists carry over as they are;
// the lines and texts are then written over with their converted forms.
template <typename Direction>
int ConvertPframe(CZemInfo* z, const PAPER_FRAME& src, PAPER_FRAME* dst) {
    if (!IsSound(src)) return 0;
    *dst = src;
    bool ok = true;
    // The counts are passed through CountOf here, while ConvertSlotted and ConvertRcbsign hand
    // theirs over directly.
    ok &= ConvertEach<Direction>(z, src.lines, dst->lines, CountOf(src.line_count));
    ok &= ConvertEach<Direction>(z, src.texts, dst->texts, CountOf(src.text_count));
    return ok ? 1 : 0;
}

// ------------------------------------------------ arrays copied, then converted

bool HasRoomFor(const RCBONE& src, const RCBONE& dst) {
    // Counts come from the source and arrays from the destination; the destination's own counts
    // are not looked at. A pointer does not tell how long its array is, so the caller must have
    // allocated at least as many records as the source counts.
    return HasArray(src.line_count, dst.lines) && HasArray(src.circle_count, dst.circles) &&
           HasArray(src.item_count, dst.items);
}

template <typename Direction>
int ConvertRcbone(CZemInfo* z, const RCBONE& src, RCBONE* dst) {
    // Both checks come before the first write, so an element refused here leaves the destination
    // as it was.
    if (!IsSound(src) || !HasRoomFor(src, *dst)) return 0;
    // The fields are assigned one by one because `*dst = src` would replace the destination's
    // array pointers with the source's, and the conversion would then write into the source's own
    // arrays.
    dst->head = src.head;
    dst->line_count = src.line_count;
    dst->circle_count = src.circle_count;
    CopyArray(src.lines, dst->lines, src.line_count);
    CopyArray(src.circles, dst->circles, src.circle_count);
    // The conversion below handles just the points, lines and circles of an item. Its other
    // fields, the three counts included, reach the destination through this copy, so it has to
    // come before the loop.
    CopyArray(src.items, dst->items, src.item_count);
    dst->item_count = src.item_count;
    bool ok = true;
    // The figures are read from the source again, not from the fresh copy, so each is converted
    // once from its original values.
    ok &= ConvertEach<Direction>(z, src.lines, dst->lines, CountOf(src.line_count));
    ok &= ConvertEach<Direction>(z, src.circles, dst->circles, CountOf(src.circle_count));
    for (int i = 0; i < CountOf(src.item_count); ++i) {
        const RCB_ITEM& from = src.items[i];
        RCB_ITEM& to = dst->items[i];
        // The figures of an item go through ConvertEach like those of the element itself, each in
        // the group it names. A failure in one item clears ok and the loop goes on with the next.
        ok &= ConvertEach<Direction>(z, from.points, to.points, from.point_count);
        ok &= ConvertEach<Direction>(z, from.lines, to.lines, from.line_count);
        ok &= ConvertEach<Direction>(z, from.circles, to.circles, from.circle_count);
    }
    return ok ? 1 : 0;
}

bool HasRoomFor(const HATCH& src, const HATCH& dst) {
    // Six arrays are checked, two for the boundary and four for the pattern. One that fails
    // refuses the whole hatching before anything is written.
    return HasArray(src.boundary_line_count, dst.boundary_lines) &&
           HasArray(src.boundary_circle_count, dst.boundary_circles) &&
           HasArray(src.point_count, dst.points) && HasArray(src.line_count, dst.lines) &&
           HasArray(src.circle_count, dst.circles) && HasArray(src.ellipse_count, dst.ellipses);
}

template <typename Direction>
int ConvertHatching(CZemInfo* z, const HATCH& src, HATCH* dst) {
    if (!IsSound(src) || !HasRoomFor(src, *dst)) return 0;
    // Assigned field by field, as in ConvertRcbone, so that the destination keeps its own six
    // array pointers.
    dst->head = src.head;
    dst->loops = src.loops;
    dst->boundary_line_count = src.boundary_line_count;
    dst->boundary_circle_count = src.boundary_circle_count;
    dst->point_count = src.point_count;
    dst->line_count = src.line_count;
    dst->circle_count = src.circle_count;
    dst->ellipse_count = src.ellipse_count;
    // All six arrays are copied before the first figure is converted, so they hold the source's
    // records even where a conversion further down fails.
    CopyArray(src.boundary_lines, dst->boundary_lines, src.boundary_line_count);
    CopyArray(src.boundary_circles, dst->boundary_circles, src.boundary_circle_count);
    CopyArray(src.points, dst->points, src.point_count);
    CopyArray(src.lines, dst->lines, src.line_count);
    CopyArray(src.circles, dst->circles, src.circle_count);
    CopyArray(src.ellipses, dst->ellipses, src.ellipse_count);
    bool ok = true;
    // Boundary figures are converted just like pattern figures, though HatchingGroup does not look
    // at them when it picks the group for an angle.
    ok &= ConvertEach<Direction>(z, src.boundary_lines, dst->boundary_lines,
                                 CountOf(src.boundary_line_count));
    ok &= ConvertEach<Direction>(z, src.boundary_circles, dst->boundary_circles,
                                 CountOf(src.boundary_circle_count));
    ok &= ConvertEach<Direction>(z, src.points, dst->points, CountOf(src.point_count));
    ok &= ConvertEach<Direction>(z, src.lines, dst->lines, CountOf(src.line_count));
    ok &= ConvertEach<Direction>(z, src.circles, dst->circles, CountOf(src.circle_count));
    ok &= ConvertEach<Direction>(z, src.ellipses, dst->ellipses, CountOf(src.ellipse_count));
    return ok ? 1 : 0;
}

// The group whose angle a hatching's angle overloads set: that of the first
// figure of the last non-empty pattern list. False when it has none.
bool HatchingGroup(const HATCH& hatching, int* group) {
    // The lists are tried in the order ellipses, circles, lines, points. With 3 points in group 2,
    // 5 lines in group 4 and no circles or ellipses, the answer is 4. The pointers are tested as
    // well because the angle overloads call this before ConvertHatching has checked the element.
    if (hatching.ellipse_count > 0 && hatching.ellipses != nullptr) {
        *group = hatching.ellipses[0].header.group;
    } else if (hatching.circle_count > 0 && hatching.circles != nullptr) {
        *group = hatching.circles[0].header.group;
    } else if (hatching.line_count > 0 && hatching.lines != nullptr) {
        *group = hatching.lines[0].header.group;
    } else if (hatching.point_count > 0 && hatching.points != nullptr) {
        *group = hatching.points[0].header.group;
    } else {
        // The output is left unset here, so a caller may use it only after a true result.
        return false;
    }
    return true;
}

// ------------------------------------- arrays the caller has copied already

bool HasRoomFor(const SECTION& src, const SECTION& dst) {
    // The four lists of the section come first, then the two lists of each block. The block loop
    // runs to kSectionBlocks whatever a block's used field says, so a block with a positive count
    // needs its arrays even when it is not marked as used.
    if (!HasArray(src.line_count, dst.lines) || !HasArray(src.text_count, dst.texts) ||
        !HasArray(src.table_line_count, dst.table_lines) ||
        !HasArray(src.table_text_count, dst.table_texts)) {
        return false;
    }
    for (int k = 0; k < kSectionBlocks; ++k) {
        if (!HasArray(src.blocks[k].line_count, dst.blocks[k].lines) ||
            !HasArray(src.blocks[k].text_count, dst.blocks[k].texts)) {
            return false;
        }
    }
    return true;
}

template <typename Direction>
int ConvertSection(CZemInfo* z, const SECTION& src, SECTION* dst) {
    // Unlike ConvertHatching, this function has no CopyArray step: the caller must have filled the
    // destination's arrays with the source's records. The counts, the head and the block fields
    // are written here.
    if (!IsSound(src, false) || !HasRoomFor(src, *dst)) return 0;
    dst->head = src.head;
    dst->line_count = src.line_count;
    dst->text_count = src.text_count;
    dst->table_line_count = src.table_line_count;
    dst->table_text_count = src.table_text_count;
    bool ok = true;
    ok &= ConvertEach<Direction>(z, src.lines, dst->lines, CountOf(src.line_count));
    ok &= ConvertEach<Direction>(z, src.texts, dst->texts, CountOf(src.text_count));
    ok &= ConvertEach<Direction>(z, src.table_lines, dst->table_lines,
                                 CountOf(src.table_line_count));
    ok &= ConvertEach<Direction>(z, src.table_texts, dst->table_texts,
                                 CountOf(src.table_text_count));
    for (int k = 0; k < kSectionBlocks; ++k) {
        const PROFILE_BLOCK& from = src.blocks[k];
        PROFILE_BLOCK& to = dst->blocks[k];
        // A block is filled field by field so that its own line and text pointers stay in place.
        // The used flag is passed on but not tested, so the counts alone decide what is converted.
        to.used = from.used;
        CopyText(from.name, to.name, sizeof from.name);
        to.line_count = from.line_count;
        to.text_count = from.text_count;
        ok &= ConvertEach<Direction>(z, from.lines, to.lines, CountOf(from.line_count));
        ok &= ConvertEach<Direction>(z, from.texts, to.texts, CountOf(from.text_count));
    }
    return ok ? 1 : 0;
}

bool HasRoomFor(const SURVEY& src, const SURVEY& dst) {
    // One count sizes both arrays: point i of the survey owns figure block i, and ConvertSurvey
    // walks the two together.
    return HasArray(src.head.point_count, dst.points) && HasArray(src.head.point_count, dst.figures);
}

// The survey's character and symbol sizes follow the display rates of its
// text group.
template <typename Direction>
bool ConvertSurveySizes(const SURVEY_HEAD& src, SURVEY_HEAD* dst) {
    GroupView v;
    // Reached after the head has been copied, so when the text group cannot be loaded the three
    // sizes stay at the source's values while the result turns false.
    if (!LoadGroupView(GroupOf(src.text_group), &v)) return false;
    // Widths and the symbol size go by the x rate and the height by the y rate, so characters
    // change their proportions when the two rates differ.
    dst->char_width = Direction::Size(src.char_width, v.rx);
    dst->char_height = Direction::Size(src.char_height, v.ry);
    dst->symbol_size = Direction::Size(src.symbol_size, v.rx);
    return true;
}

template <typename Direction>
bool ConvertSurveyBlock(CZemInfo* z, const SRV_FIG& src, SRV_FIG* dst) {
    // The block's first 16 bytes (the point's base position) stay as the
    // caller put them.
    dst->point_count = src.point_count;
    // The counts are written one at a time, since assigning the whole block would also overwrite
    // the base position kept above.
    dst->line_count = src.line_count;
    dst->circle_count = src.circle_count;
    dst->text_count = src.text_count;
    bool ok = true;
    ok &= ConvertEach<Direction>(z, src.points, dst->points, src.point_count);
    ok &= ConvertEach<Direction>(z, src.lines, dst->lines, src.line_count);
    ok &= ConvertEach<Direction>(z, src.circles, dst->circles, src.circle_count);
    ok &= ConvertEach<Direction>(z, src.texts, dst->texts, src.text_count);
    return ok;
}

template <typename Direction>
int ConvertSurvey(CZemInfo* z, const SURVEY& src, SURVEY* dst) {
    if (!IsSound(src) || !HasRoomFor(src, *dst)) return 0;
    // The head must be copied before the sizes are converted; the other way round, this assignment
    // would put the unconverted sizes back.
    dst->head = src.head;
    bool ok = ConvertSurveySizes<Direction>(src.head, &dst->head);
    // Bare points go by the figure group, the sizes above by the text group, and the figures in
    // the blocks by the groups they name, so one survey can draw on several views. GroupOf keeps
    // the low 16 bits: a field of 65538 (0x10002) gives group 2.
    const int group = GroupOf(src.head.figure_group);
    for (int i = 0; i < CountOf(src.head.point_count); ++i) {
        const PT_SRV& from = src.points[i];
        PT_SRV& to = dst->points[i];
        CopyText(from.name, to.name, sizeof from.name);
        to.style = from.style;
        // If the group cannot be loaded, the position and anchor keep what the caller put there,
        // while the name, style and elevation are still copied and the remaining points still
        // visited.
        ok &= ConvertBarePoint<Direction>(group, from.position, &to.position);
        to.elevation = from.elevation;
        ok &= ConvertBarePoint<Direction>(group, from.anchor, &to.anchor);
        ok &= ConvertSurveyBlock<Direction>(z, src.figures[i], &dst->figures[i]);
    }
    return ok ? 1 : 0;
}

bool HasRoomFor(const ROAD& src, const ROAD& dst) {
    // The polyline array has to pass this check before the loop below may index into it.
    if (!HasArray(src.head.station_count, dst.stations) ||
        !HasArray(src.polyline_count, dst.polylines) || !HasArray(src.arc_count, dst.arcs)) {
        return false;
    }
    for (int i = 0; i < src.polyline_count; ++i) {
        // Each destination polyline needs a point array of its own, set by the caller before the
        // call; ConvertRoad fills these arrays but does not set the pointers.
        if (!HasArray(src.polylines[i].count, dst.polylines[i].points)) return false;
    }
    return true;
}

template <typename Direction>
int ConvertRoad(CZemInfo* z, const ROAD& src, ROAD* dst) {
    if (!IsSound(src) || !HasRoomFor(src, *dst)) return 0;
    // This also copies the unconverted start and end, which the two calls below replace. If the
    // road's group cannot be loaded, they stay at the source's values.
    dst->head = src.head;
    // The road's own group carries every bare point, whatever group the
    // headers of its polylines name.
    const int group = src.head.header.group;
    bool ok = true;
    ok &= ConvertBarePoint<Direction>(group, src.head.start, &dst->head.start);
    ok &= ConvertBarePoint<Direction>(group, src.head.end, &dst->head.end);
    for (int i = 0; i < CountOf(src.head.station_count); ++i) {
        const ROAD_STATION& from = src.stations[i];
        ROAD_STATION& to = dst->stations[i];
        // Just the three points and the label of a station are written. Any other field keeps what
        // the caller copied there.
        ok &= ConvertBarePoint<Direction>(group, from.point, &to.point);
        ok &= ConvertBarePoint<Direction>(group, from.tick_start, &to.tick_start);
        ok &= ConvertBarePoint<Direction>(group, from.tick_end, &to.tick_end);
        // The label is a figure with a header, so it is converted in its own group and may follow
        // a different view from the station's points. Convert returns an int, hence the comparison
        // with 0.
        ok &= Direction::Convert(z, &from.label, &to.label) != 0;
    }
    for (int i = 0; i < CountOf(src.polyline_count); ++i) {
        const POLY& from = src.polylines[i];
        // Only the points are written. The header and count of the destination polyline are left
        // as the caller copied them, unlike in BasToDspPolyline, which sets both.
        ok &= ConvertBarePoints<Direction>(group, from.points, dst->polylines[i].points,
                                           CountOf(from.count));
    }
    ok &= ConvertEach<Direction>(z, src.arcs, dst->arcs, CountOf(src.arc_count));
    // The length is passed on as it is: it is not scaled by the display rates in either direction.
    dst->centre_length = src.centre_length;
    dst->polyline_count = src.polyline_count;
    dst->arc_count = src.arc_count;
    return ok ? 1 : 0;
}

template <typename Direction>
int ConvertContour(const CONTOUR& src, CONTOUR* dst) {
    if (!IsSound(src) || !HasArray(src.head.vertex_count, dst->vertices)) return 0;
    GroupView v;
    // This is the last check, and it comes before the first write, so a contour either converts
    // completely or leaves the destination untouched. There is no partly converted result as with
    // the elements made of figures.
    if (!LoadGroupView(src.head.header.group, &v)) return 0;
    // The head is taken over field by field, with the reserved bytes carried along unchanged.
    dst->head.header = src.head.header;
    CopyText(src.head.name, dst->head.name, sizeof src.head.name);
    std::memcpy(dst->head.reserved, src.head.reserved, sizeof src.head.reserved);
    dst->head.vertex_count = src.head.vertex_count;
    for (int i = 0; i < CountOf(src.head.vertex_count); ++i) {
        dst->vertices[i].kind = src.vertices[i].kind;
        // One view, that of the contour's own group, serves all vertices; a vertex has a kind but
        // no group.
        dst->vertices[i].point = Direction::Point(v, src.vertices[i].point);
    }
    return 1;
}

template <typename Direction>
int ConvertClosoid(const CLOSOID& src, CLOSOID* dst) {
    // As in ConvertContour, the soundness, the array and the group are all checked before anything
    // is written.
    if (!IsSound(src) || !HasArray(src.head.point_count, dst->points)) return 0;
    GroupView v;
    if (!LoadGroupView(src.head.header.group, &v)) return 0;
    dst->head = src.head;
    // Replaces the reference point just copied with the head. It is read from the source and goes
    // through the same view as the curve's points.
    dst->head.reference = Direction::Point(v, src.head.reference);
    for (int i = 0; i < CountOf(src.head.point_count); ++i) {
        dst->points[i] = Direction::Point(v, src.points[i]);
    }
    return 1;
}

}  // namespace

// ------------------------------------------------------------ the members

int CZemInfo::BasToDspMeasure(const MEASURE* src, MEASURE* dst) {
    // The source is dereferenced straight away, so it must not be null. The direction type is the
    // sole difference between this member and its DspToBas twin.
    return ConvertSlotted<ToDisplay>(this, *src, dst);
}
int CZemInfo::DspToBasMeasure(const MEASURE* src, MEASURE* dst) {
    return ConvertSlotted<ToBase>(this, *src, dst);
}
int CZemInfo::BasToDspContour(const CONTOUR* src, CONTOUR* dst) {
    // No object is passed, unlike in most of these members: a contour holds bare points alone and
    // has no figures to hand to the CZemInfo conversions.
    return ConvertContour<ToDisplay>(*src, dst);
}
int CZemInfo::DspToBasContour(const CONTOUR* src, CONTOUR* dst) {
    return ConvertContour<ToBase>(*src, dst);
}
int CZemInfo::BasToDspSurvey(const SURVEY* src, SURVEY* dst) {
    return ConvertSurvey<ToDisplay>(this, *src, dst);
}
int CZemInfo::DspToBasSurvey(const SURVEY* src, SURVEY* dst) {
    return ConvertSurvey<ToBase>(this, *src, dst);
}
int CZemInfo::BasToDspRcbone(const RCBONE* src, RCBONE* dst) {
    return ConvertRcbone<ToDisplay>(this, *src, dst);
}
int CZemInfo::DspToBasRcbone(const RCBONE* src, RCBONE* dst) {
    return ConvertRcbone<ToBase>(this, *src, dst);
}
int CZemInfo::BasToDspRcbmsr(const RCBMSR* src, RCBMSR* dst) {
    return ConvertSlotted<ToDisplay>(this, *src, dst);
}
int CZemInfo::DspToBasRcbmsr(const RCBMSR* src, RCBMSR* dst) {
    return ConvertSlotted<ToBase>(this, *src, dst);
}
int CZemInfo::BasToDspClosoid(const CLOSOID* src, CLOSOID* dst) {
    // Like the contour, this needs no object, because all its points are bare.
    return ConvertClosoid<ToDisplay>(*src, dst);
}
int CZemInfo::DspToBasClosoid(const CLOSOID* src, CLOSOID* dst) {
    return ConvertClosoid<ToBase>(*src, dst);
}
int CZemInfo::BasToDspRoad(const ROAD* src, ROAD* dst) {
    return ConvertRoad<ToDisplay>(this, *src, dst);
}
int CZemInfo::DspToBasRoad(const ROAD* src, ROAD* dst) {
    return ConvertRoad<ToBase>(this, *src, dst);
}
int CZemInfo::BasToDspRcbsign(const RCBSIGN* src, RCBSIGN* dst) {
    return ConvertRcbsign<ToDisplay>(this, *src, dst);
}
int CZemInfo::DspToBasRcbsign(const RCBSIGN* src, RCBSIGN* dst) {
    return ConvertRcbsign<ToBase>(this, *src, dst);
}
int CZemInfo::BasToDspPframe(const PAPER_FRAME* src, PAPER_FRAME* dst) {
    return ConvertPframe<ToDisplay>(this, *src, dst);
}
int CZemInfo::DspToBasPframe(const PAPER_FRAME* src, PAPER_FRAME* dst) {
    return ConvertPframe<ToBase>(this, *src, dst);
}
int CZemInfo::BasToDspSection(const SECTION* src, SECTION* dst) {
    return ConvertSection<ToDisplay>(this, *src, dst);
}
int CZemInfo::DspToBasSection(const SECTION* src, SECTION* dst) {
    return ConvertSection<ToBase>(this, *src, dst);
}
int CZemInfo::BasToDspHatching(const HATCH* src, HATCH* dst) {
    return ConvertHatching<ToDisplay>(this, *src, dst);
}
int CZemInfo::DspToBasHatching(const HATCH* src, HATCH* dst) {
    return ConvertHatching<ToBase>(this, *src, dst);
}

// ------------------------------------------------------- angle overloads

int CZemInfo::BasToDspMeasure(double angle, const MEASURE* src, MEASURE* dst) {
    // The angle is given to the group of the first text; figures of the dimension that lie in
    // other groups are converted with their own angles. The lambda calls the overload without an
    // angle, chosen by its argument count, so this does not recurse.
    return ConvertWithAngle(src->texts[0].header.group, angle,
                            [&] { return BasToDspMeasure(src, dst); });
}
int CZemInfo::DspToBasMeasure(double angle, const MEASURE* src, MEASURE* dst) {
    return ConvertWithAngle(src->texts[0].header.group, angle,
                            [&] { return DspToBasMeasure(src, dst); });
}
int CZemInfo::BasToDspContour(double angle, const CONTOUR* src, CONTOUR* dst) {
    // All vertices are converted in this one group, so the angle applies to the whole contour.
    return ConvertWithAngle(src->head.header.group, angle,
                            [&] { return BasToDspContour(src, dst); });
}
int CZemInfo::DspToBasContour(double angle, const CONTOUR* src, CONTOUR* dst) {
    return ConvertWithAngle(src->head.header.group, angle,
                            [&] { return DspToBasContour(src, dst); });
}
int CZemInfo::BasToDspSurvey(double angle, const SURVEY* src, SURVEY* dst) {
    // This must be the same narrowed figure group that ConvertSurvey uses for the bare points, or
    // the angle would go to a group that does not move them. The text group is not involved, as it
    // supplies only the rates for the sizes.
    return ConvertWithAngle(GroupOf(src->head.figure_group), angle,
                            [&] { return BasToDspSurvey(src, dst); });
}
int CZemInfo::DspToBasSurvey(double angle, const SURVEY* src, SURVEY* dst) {
    return ConvertWithAngle(GroupOf(src->head.figure_group), angle,
                            [&] { return DspToBasSurvey(src, dst); });
}
int CZemInfo::BasToDspRcbone(double angle, const RCBONE* src, RCBONE* dst) {
    return ConvertWithAngle(src->head.group, angle, [&] { return BasToDspRcbone(src, dst); });
}
int CZemInfo::DspToBasRcbone(double angle, const RCBONE* src, RCBONE* dst) {
    return ConvertWithAngle(src->head.group, angle, [&] { return DspToBasRcbone(src, dst); });
}
int CZemInfo::BasToDspRcbmsr(double angle, const RCBMSR* src, RCBMSR* dst) {
    return ConvertWithAngle(GroupOf(src->group), angle, [&] { return BasToDspRcbmsr(src, dst); });
}
int CZemInfo::DspToBasRcbmsr(double angle, const RCBMSR* src, RCBMSR* dst) {
    return ConvertWithAngle(GroupOf(src->group), angle, [&] { return DspToBasRcbmsr(src, dst); });
}
int CZemInfo::BasToDspClosoid(double angle, const CLOSOID* src, CLOSOID* dst) {
    return ConvertWithAngle(src->head.header.group, angle,
                            [&] { return BasToDspClosoid(src, dst); });
}
int CZemInfo::DspToBasClosoid(double angle, const CLOSOID* src, CLOSOID* dst) {
    return ConvertWithAngle(src->head.header.group, angle,
                            [&] { return DspToBasClosoid(src, dst); });
}
int CZemInfo::BasToDspRoad(double angle, const ROAD* src, ROAD* dst) {
    // The road's group carries the start, the end, the stations and the polylines. Labels and arcs
    // turn with this angle only if their headers name the same group.
    return ConvertWithAngle(src->head.header.group, angle, [&] { return BasToDspRoad(src, dst); });
}
int CZemInfo::DspToBasRoad(double angle, const ROAD* src, ROAD* dst) {
    return ConvertWithAngle(src->head.header.group, angle, [&] { return DspToBasRoad(src, dst); });
}
int CZemInfo::BasToDspRcbsign(double angle, const RCBSIGN* src, RCBSIGN* dst) {
    return ConvertWithAngle(GroupOf(src->group), angle, [&] { return BasToDspRcbsign(src, dst); });
}
int CZemInfo::DspToBasRcbsign(double angle, const RCBSIGN* src, RCBSIGN* dst) {
    return ConvertWithAngle(GroupOf(src->group), angle, [&] { return DspToBasRcbsign(src, dst); });
}
int CZemInfo::BasToDspPframe(double angle, const PAPER_FRAME* src, PAPER_FRAME* dst) {
    return ConvertWithAngle(GroupOf(src->group), angle, [&] { return BasToDspPframe(src, dst); });
}
int CZemInfo::DspToBasPframe(double angle, const PAPER_FRAME* src, PAPER_FRAME* dst) {
    return ConvertWithAngle(GroupOf(src->group), angle, [&] { return DspToBasPframe(src, dst); });
}
int CZemInfo::BasToDspSection(double angle, const SECTION* src, SECTION* dst) {
    // The group comes from the first pen of the head. ConvertSection does not use it, so the angle
    // affects those lines and texts whose own headers name that group.
    return ConvertWithAngle(GroupOf(src->head.pens[0].group), angle,
                            [&] { return BasToDspSection(src, dst); });
}
int CZemInfo::DspToBasSection(double angle, const SECTION* src, SECTION* dst) {
    return ConvertWithAngle(GroupOf(src->head.pens[0].group), angle,
                            [&] { return DspToBasSection(src, dst); });
}

// A hatching without pattern figures names no group: the overloads then
// convert it with every group's own angle.
int CZemInfo::BasToDspHatching(double angle, const HATCH* src, HATCH* dst) {
    int group = 0;
    // Returning here keeps the placeholder 0 from being used as a group number. The plain overload
    // still converts the boundary figures, if there are any.
    if (!HatchingGroup(*src, &group)) return BasToDspHatching(src, dst);
    return ConvertWithAngle(group, angle, [&] { return BasToDspHatching(src, dst); });
}
int CZemInfo::DspToBasHatching(double angle, const HATCH* src, HATCH* dst) {
    int group = 0;
    if (!HatchingGroup(*src, &group)) return DspToBasHatching(src, dst);
    return ConvertWithAngle(group, angle, [&] { return DspToBasHatching(src, dst); });
}
