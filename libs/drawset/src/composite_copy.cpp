// Block 2 of the work buffer's composite objects rebuilt from block 1 on
// every step of a plain drag: each record copied around its pointers into
// the arrays block 2 owns, then every position moved by the offsets.
#include <cstring>
#include <type_traits>

#include "composite_copy.h"
#include "drawset/drawdata.h"

namespace drawset_copy {

namespace {

// A guide-frame side of a wall or an opening: four lines, or for an arc
// frame two circles and two lines, every end and centre moved.
void MoveSide(GUIDE_SIDE& side, bool arc, const Shift& shift) {
    if (!arc) {
        // The caller picks the branch from the owning record's circle count, so one flag decides
        // the form for every side of that record. All four lines move, because Each gets the full
        // array length and no per-side count.
        Each(side.straight.lines, 4, shift);
        return;
    }
    Each(side.arc.faces, 2, shift);
    Each(side.arc.caps, 2, shift);
}

// A label, or a balloon with its circle: the leader, the text and the
// arrowhead's generated figures; its request part stays.
template <typename Leader>
void MoveLeader(Leader& r, const Shift& shift) {
    Held(r.leader_points, r.leader_count, shift);
    // The test is settled at compile time, so the circle is touched only when the template is
    // built for BALLOON and a label needs no such member.
    if constexpr (std::is_same_v<Leader, BALLOON>) shift(r.circle);
    shift(r.text);
    PointsLinesCircles(r.arrow, shift);
}

// The definition points and the generated figures must move together, or the dimension would be
// drawn away from the points it is defined by.
void MoveMeasure(MEASURE& r, const Shift& shift) {
    Each(r.def_points, 5, shift);
    FiguresAndTexts(r, shift);
}

// Serves polylines and splines alike, whether they stand alone or sit inside a block or road; a
// null point array is skipped.
template <typename Poly>
void MovePoints(Poly& r, const Shift& shift) {
    Held(r.points, r.count, shift);
}

// Parts nested in a block go through the same helpers as standalone records of those kinds, so a
// change to one of those helpers also changes how blocks drag.
void MoveBlock(OBJECT& r, const Shift& shift) {
    const OBJ_COUNT n = r.counts;
    shift(r.head.point);
    // Held skips a null array but does not compare the count with the array's size, so each count
    // must match the array it is paired with.
    Held(r.points, n.point_count, shift);
    Held(r.lines, n.line_count, shift);
    Held(r.circles, n.circle_count, shift);
    Held(r.ellipses, n.ellipse_count, shift);
    Held(r.texts, n.text_count, shift);
    Held(r.splines, n.spline_count, [&](SPLN& s) { MovePoints(s, shift); });
    Held(r.polylines, n.polyline_count, [&](POLY& p) { MovePoints(p, shift); });
    Held(r.labels, n.label_count, [&](LABEL& l) { MoveLeader(l, shift); });
    Held(r.balloons, n.balloon_count, [&](BALLOON& b) { MoveLeader(b, shift); });
    Held(r.measures, n.measure_count, [&](MEASURE& m) { MoveMeasure(m, shift); });
    Held(r.hatchings, n.hatch_count, [&](HATCH& h) { HatchFigures(h, shift); });
}

void MoveSurvey(SURVEY& r, const Shift& shift) {
    // Point entries kept in metres move by a thousandth of the offsets;
    // the figures of their items are millimetres whatever the type byte.
    const double f = (r.head.options >> 4) == 0 ? 0.001 : 1.0;
    // With dx = 2500 and an options byte of 0x05, the shift by four bits gives 0 and the entries
    // move by 2.5; with 0x10 it gives 1 and they move by the full 2500.
    const Shift entry{shift.dx * f, shift.dy * f};
    const int32_t n = r.head.point_count;
    Held(r.points, n, [&](PT_SRV& p) {
        entry(p.anchor);
        entry(p.position);
    });
    // Figures are counted by the same point count as the entries, one item per point, and take the
    // unscaled shift.
    Held(r.figures, n, [&](SRV_FIG& item) { FiguresAndTexts(item, shift); });
}

void MoveSection(SECTION& r, const Shift& shift) {
    Held(r.lines, r.line_count, shift);
    Held(r.texts, r.text_count, shift);
    Held(r.table_lines, r.table_line_count, shift);
    Held(r.table_texts, r.table_text_count, shift);
    for (PROFILE_BLOCK& b : r.blocks) {  // used or not
        Held(b.lines, b.line_count, shift);
        Held(b.texts, b.text_count, shift);
    }
}

// Each station carries its own point, tick ends and label position, and all four move so that the
// ticks and labels stay with the road line.
void MoveRoad(ROAD& r, const Shift& shift) {
    shift(r.head.start);
    shift(r.head.end);
    Held(r.stations, r.head.station_count, [&](ROAD_STATION& s) {
        shift(s.point);
        shift(s.tick_start);
        shift(s.tick_end);
        shift(s.label);
    });
    Held(r.polylines, r.polyline_count, [&](POLY& p) { MovePoints(p, shift); });
    Held(r.arcs, r.arc_count, shift);
}

// Nothing checks the cast: the kind passed to MoveRecord must be the one the bytes were stored as.
template <typename T>
T& As(char* record) {
    return *reinterpret_cast<T*>(record);
}

}  // namespace

// Adds the offsets in place, so it must run once per fresh copy; a second call on the same record
// would move it twice as far. By then the twin's pointers must lead to block 2's own arrays, or
// the figures of block 1 would move too.
void MoveRecord(int kind, char* record, const Shift& shift) {
    switch (kind) {
        case kObjStreet: {
            STREET& r = As<STREET>(record);
            shift(r.param.origin);
            // Each clamps the count to the inline array's length: a negative count moves nothing,
            // and a count past the end stops at the last slot.
            Each(r.points, r.point_count, shift);
            Each(r.lines, r.line_count, shift);
            Each(r.circles, r.circle_count, shift);
            Each(r.texts, r.text_count, shift);
            break;
        }
        case kObjWall: {
            WALL& r = As<WALL>(record);
            shift(r.param.start);
            shift(r.param.end);
            // A wall with at least one circle is an arc wall, and its frame sides are then read in
            // the arc form.
            for (GUIDE_SIDE& side : r.frame) MoveSide(side, r.circle_count != 0, shift);
            Each(r.lines, r.line_count, shift);
            Each(r.circles, r.circle_count, shift);
            break;
        }
        case kObjPillar: {
            PILLAR& r = As<PILLAR>(record);
            shift(r.param.position);
            for (PILLAR_SIDE& side : r.outline) {
                if (r.circle_count != 0) {
                    // A round slot: two circles, then two lines that stay.
                    Each(side.round.faces, 2, shift);
                } else {
                    Each(side.lines, 4, shift);
                }
            }
            shift(r.point);  // the centre mark follows its pillar
            Each(r.lines, r.line_count, shift);
            Each(r.circles, r.circle_count, shift);
            break;
        }
        case kObjArcObj: {
            ARCOBJ& r = As<ARCOBJ>(record);
            Each(r.param.corners, 4, shift);
            Each(r.lines, r.counts.line_count, shift);
            Each(r.circles, r.counts.circle_count, shift);
            break;
        }
        case kObjOpen: {
            OPEN& r = As<OPEN>(record);
            for (GUIDE_SIDE& side : r.frame) MoveSide(side, r.circle_count != 0, shift);
            Each(r.lines, r.line_count, shift);
            Each(r.circles, r.circle_count, shift);
            break;
        }
        case kObjSteel: {
            STEEL& r = As<STEEL>(record);
            shift(r.param.position);
            Each(r.lines, r.counts.line_count, shift);
            Each(r.circles, r.counts.circle_count, shift);
            break;
        }
        case kObjSign: {
            SIGN& r = As<SIGN>(record);
            Each(r.lines, r.counts.line_count, shift);
            Each(r.circles, r.counts.circle_count, shift);
            Each(r.texts, r.counts.text_count, shift);
            break;
        }
        case kObjHatch:
            HatchFigures(As<HATCH>(record), shift);
            break;
        case kObjObject:
            MoveBlock(As<OBJECT>(record), shift);
            break;
        case kObjLink: {
            LINK& r = As<LINK>(record);
            shift(r.head.point);
            // Two levels of attached arrays are walked, and a null one at either level is skipped.
            // In the heads reached here only the insertion point changes.
            Held(r.levels, r.level_count, [&](NEST_LEVEL& level) {
                Held(level.heads, level.head_count, [&](OBJ_PARAM& head) { shift(head.point); });
            });
            break;
        }
        case kObjStair:
            StairFigures(As<STAIR>(record), shift);
            break;
        case kObjKutai:
            BodyFigures(As<KUTAI>(record), shift);
            break;
        case kObjMtext:
            shift.Corners(As<MTEXT>(record).head);
            break;
        case kObjMeasure:
            MoveMeasure(As<MEASURE>(record), shift);
            break;
        case kObjBitmap:
            Each(As<BMPDATA>(record).corners, 4, shift);
            break;
        case kObjPoly:
            MovePoints(As<POLY>(record), shift);
            break;
        case kObjSpline:
            MovePoints(As<SPLN>(record), shift);
            break;
        case kObjLabel:
            MoveLeader(As<LABEL>(record), shift);
            break;
        case kObjBalloon:
            MoveLeader(As<BALLOON>(record), shift);
            break;
        case kObjContour: {
            CONTOUR& r = As<CONTOUR>(record);
            Held(r.vertices, r.head.vertex_count, [&](CONTOUR_VERTEX& v) { shift(v.point); });
            break;
        }
        case kObjSurvey:
            MoveSurvey(As<SURVEY>(record), shift);
            break;
        case kObjSection:
            MoveSection(As<SECTION>(record), shift);
            break;
        case kObjFrame: {
            PAPER_FRAME& r = As<PAPER_FRAME>(record);
            Each(r.lines, r.line_count, shift);
            Each(r.texts, r.text_count, shift);
            break;
        }
        case kObjRebar: {
            RCBONE& r = As<RCBONE>(record);
            Held(r.lines, r.line_count, shift);
            Held(r.circles, r.circle_count, shift);
            // The bar items are an attached array, but the figures within each item are inline, so
            // their counts are clamped while the item count is not.
            Held(r.items, r.item_count, [&](RCB_ITEM& item) { PointsLinesCircles(item, shift); });
            break;
        }
        case kObjRebarDim:
            FiguresAndTexts(As<RCBMSR>(record), shift);
            break;
        case kObjRebarMark: {
            RCBSIGN& r = As<RCBSIGN>(record);
            Each(r.lines, r.line_count, shift);
            Each(r.circles, r.circle_count, shift);
            Each(r.texts, r.text_count, shift);
            break;
        }
        case kObjClosoid: {
            CLOSOID& r = As<CLOSOID>(record);
            shift(r.head.reference);
            Held(r.points, r.head.point_count, shift);
            break;
        }
        case kObjRoad:
            MoveRoad(As<ROAD>(record), shift);
            break;
        // A kind without a case is still copied by RebuildBlockTwo but stays at block 1's
        // position, so a new kind with positions needs a case here.
        default:
            break;
    }
}

}  // namespace drawset_copy

// The offsets are measured from block 1, not from the previous drag step, because every call
// copies block 1 afresh. Calls with dx = 10 and then dx = 15 leave block 2 at 15, not 25, and
// rounding errors do not build up over a long drag.
int CDrawData::RenewObjList(double dx, double dy) {
    const drawset_copy::Shift shift{dx, dy};
    // The copy runs before the move for each record; in the other order the copy would overwrite
    // the shifted positions with those of block 1.
    drawset_copy::RebuildBlockTwo(&CDrawData::CopyObjRecord,
                                  [&](int kind, char* twin) { drawset_copy::MoveRecord(kind, twin, shift); });
    return 1;
}
