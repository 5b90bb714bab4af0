// The moved copy of the work buffer's composite objects: every kind copied
// from block 1 into block 2's own arrays and moved by the drag offsets.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "copy_fixture.h"

namespace copy_test {

namespace {

// The same constant goes into the count fields and the lengths of most arrays laid below, so that
// a record's counts agree with its contents. Raising it is not enough by itself: the block
// insertion lists its head counts by hand, and a longer list would be filled up with zeros.
constexpr int kTwo = 2;  // elements laid in every array

// Views the raw bytes of a record slot as the type of its kind. Nothing checks the match, so T
// must be the type that belongs to the kind the slot was laid for; Build keeps that pairing in its
// switch.
template <typename T>
T& As(char* record) {
    return *reinterpret_cast<T*>(record);
}

// A label, or a balloon with its circle.
template <typename Leader>
void LayLeader(Leader& r, Lay& lay) {
    // Only header, leader points, text and arrowhead are common to both types, so the template
    // touches nothing else outside the constexpr branch below. That branch is dropped for a LABEL,
    // which therefore needs no circle member.
    lay.Head(r.header, false, kFollows);
    r.leader_count = kTwo;
    DPT* leader = COPY_TEST_ARRAY(lay, r, leader_points, kTwo);
    for (int i = 0; i < kTwo; ++i) lay.At(leader[i]);
    if constexpr (std::is_same_v<Leader, BALLOON>) lay.Fig(r.circle);
    lay.Fig(r.text);
    r.arrow.point_count = kTwo;
    r.arrow.line_count = kTwo;
    r.arrow.circle_count = kTwo;
    lay.Figs(r.arrow.points, kTwo);
    lay.Figs(r.arrow.lines, kTwo);
    lay.Figs(r.arrow.circles, kTwo);
    lay.At(r.arrow.tip1, kStays);  // the request part stays
    lay.At(r.arrow.tip2, kStays);
}

// The definition points take their mode from the caller, because a dimension standing alone has
// them follow fully while one inside a block has them moved and turned but not scaled. The figures
// drawn for the dimension are laid the same way in both cases.
void LayMeasure(MEASURE& r, Lay& lay, Mode definition) {
    for (DPT& p : r.def_points) lay.At(p, definition);
    r.point_count = kTwo;
    r.line_count = kTwo;
    r.circle_count = kTwo;
    r.text_count = kTwo;
    lay.Figs(r.points, kTwo);
    lay.Figs(r.lines, kTwo);
    lay.Figs(r.circles, kTwo);
    lay.Figs(r.texts, kTwo);
}

// Used both for a hatching of its own and for those nested in a block. The boundary and the drawn
// figures have separate counts and separate arrays, six in all, so a copy has to give block 2 six
// arrays for one hatching.
void LayHatch(HATCH& r, Lay& lay) {
    r.boundary_line_count = kTwo;
    r.boundary_circle_count = kTwo;
    r.point_count = kTwo;
    r.line_count = kTwo;
    r.circle_count = kTwo;
    r.ellipse_count = kTwo;
    lay.Figs(COPY_TEST_ARRAY(lay, r, boundary_lines, kTwo), kTwo);
    lay.Figs(COPY_TEST_ARRAY(lay, r, boundary_circles, kTwo), kTwo);
    lay.Figs(COPY_TEST_ARRAY(lay, r, points, kTwo), kTwo);
    lay.Figs(COPY_TEST_ARRAY(lay, r, lines, kTwo), kTwo);
    lay.Figs(COPY_TEST_ARRAY(lay, r, circles, kTwo), kTwo);
    lay.Figs(COPY_TEST_ARRAY(lay, r, ellipses, kTwo), kTwo);
}

// Serves any record with a header, a count and an array of points, here polylines and splines. The
// polylines of a road do not come through here, since only their points are laid and their headers
// are left out.
template <typename Poly>
void LayPoints(Poly& r, Lay& lay) {
    lay.Head(r.header, false, kFollows);
    r.count = kTwo;
    DPT* points = COPY_TEST_ARRAY(lay, r, points, kTwo);
    for (int i = 0; i < kTwo; ++i) lay.At(points[i]);
}

// The deepest record: it has eleven arrays of its own, and the elements of six of them hold arrays
// or figures in turn. With two hatchings of six arrays each, the hatchings alone bring twelve
// inner arrays that block 2 must keep as its own.
void LayBlock(OBJECT& r, Lay& lay) {
    lay.At(r.head.point);
    OBJ_COUNT& n = r.counts;
    n.point_count = n.line_count = n.circle_count = n.ellipse_count = n.text_count = kTwo;
    n.spline_count = n.polyline_count = n.label_count = n.balloon_count = n.measure_count = n.hatch_count = kTwo;
    lay.Figs(COPY_TEST_ARRAY(lay, r, points, kTwo), kTwo);
    lay.Figs(COPY_TEST_ARRAY(lay, r, lines, kTwo), kTwo);
    lay.Figs(COPY_TEST_ARRAY(lay, r, circles, kTwo), kTwo);
    lay.Figs(COPY_TEST_ARRAY(lay, r, ellipses, kTwo), kTwo);
    lay.Figs(COPY_TEST_ARRAY(lay, r, texts, kTwo), kTwo);
    // The outer arrays have to be laid before the loop, because the loop writes headers, counts
    // and inner pointers into their elements.
    SPLN* splines = COPY_TEST_ARRAY(lay, r, splines, kTwo);
    POLY* polylines = COPY_TEST_ARRAY(lay, r, polylines, kTwo);
    LABEL* labels = COPY_TEST_ARRAY(lay, r, labels, kTwo);
    BALLOON* balloons = COPY_TEST_ARRAY(lay, r, balloons, kTwo);
    MEASURE* measures = COPY_TEST_ARRAY(lay, r, measures, kTwo);
    HATCH* hatchings = COPY_TEST_ARRAY(lay, r, hatchings, kTwo);
    for (int i = 0; i < kTwo; ++i) {
        LayPoints(splines[i], lay);
        LayPoints(polylines[i], lay);
        LayLeader(labels[i], lay);
        LayLeader(balloons[i], lay);
        // A block's dimensions have their definition points moved and
        // turned with the record, not scaled.
        LayMeasure(measures[i], lay, kNoScale);
        LayHatch(hatchings[i], lay);
    }
}

// Lays a survey in one of two units. In metres the anchors and positions move by a thousandth of
// the offsets while the figures move by the whole of them: an offset of 2.0 shifts a point by
// 0.002 and its figure by 2.0. Otherwise both follow alike. The options value and the modes are
// chosen from the same flag and must stay in step.
void LaySurvey(SURVEY& r, Lay& lay, bool metres) {
    r.head.options = metres ? 0x01 : 0x11;
    r.head.point_count = kTwo;
    PT_SRV* points = COPY_TEST_ARRAY(lay, r, points, kTwo);
    SRV_FIG* items = COPY_TEST_ARRAY(lay, r, figures, kTwo);
    for (int i = 0; i < kTwo; ++i) {
        lay.At(points[i].anchor, metres ? kMetres : kFollows);
        lay.At(points[i].position, metres ? kMetres : kFollows);
        // The survey's figure items are an array of their own, but the points, lines, circles and
        // texts of an item are held in the item itself, so they are laid directly without a
        // further array.
        SRV_FIG& item = items[i];
        item.point_count = kTwo;
        item.line_count = kTwo;
        item.circle_count = kTwo;
        item.text_count = kTwo;
        lay.Figs(item.points, kTwo, metres ? kMoveOnly : kFollows);
        lay.Figs(item.lines, kTwo, metres ? kMoveOnly : kFollows);
        lay.Figs(item.circles, kTwo, metres ? kMoveOnly : kFollows);
        lay.Figs(item.texts, kTwo, metres ? kMoveOnly : kFollows);
    }
}

void LaySection(SECTION& r, Lay& lay) {
    r.head.row_count = kTwo;
    // The rows get an array but no position is laid in them, so the result is not kept; the array
    // still counts among those block 2 must own.
    COPY_TEST_ARRAY(lay, r, rows, kTwo);
    r.line_count = r.text_count = r.table_line_count = r.table_text_count = kTwo;
    lay.Figs(COPY_TEST_ARRAY(lay, r, lines, kTwo), kTwo);
    lay.Figs(COPY_TEST_ARRAY(lay, r, texts, kTwo), kTwo);
    lay.Figs(COPY_TEST_ARRAY(lay, r, table_lines, kTwo), kTwo);
    lay.Figs(COPY_TEST_ARRAY(lay, r, table_texts, kTwo), kTwo);
    for (int b = 0; b < kSectionBlocks; ++b) {
        // Blocks with an even index are not in use and those with an odd index are, so one record
        // covers both cases. Lines and texts are laid in both, since an unused block is moved too.
        PROFILE_BLOCK& block = r.blocks[b];
        block.used = b % 2;  // moved whether in use or not; scaled only in use
        // The two blocks of the buffer start with different names, so that equal names after the
        // step can only come from the copy. Both words take eight bytes with the closing zero.
        std::strcpy(block.name, lay.block() == 1 ? "profile" : "rubbish");
        block.line_count = 1;
        block.text_count = 1;
        const Mode mode = block.used != 0 ? kFollows : kMoveOnly;
        lay.Figs(COPY_TEST_ARRAY(lay, block, lines, 1), 1, mode);
        lay.Figs(COPY_TEST_ARRAY(lay, block, texts, 1), 1, mode);
    }
}

// Lays a road whose positions lie at three depths: start and end in the head, ticks and label
// corners in the stations, and points in the arrays of the single polylines.
void LayRoad(ROAD& r, Lay& lay) {
    lay.Head(r.head.header, false, kFollows);
    lay.At(r.head.start);
    lay.At(r.head.end);
    r.head.station_count = kTwo;
    ROAD_STATION* stations = COPY_TEST_ARRAY(lay, r, stations, kTwo);
    for (int i = 0; i < kTwo; ++i) {
        lay.At(stations[i].point);
        lay.At(stations[i].tick_start);
        lay.At(stations[i].tick_end);
        // The label's corners; its header is the road's, not changed.
        for (DPT* c : {&stations[i].label.c1, &stations[i].label.c2, &stations[i].label.c3, &stations[i].label.c4})
            lay.At(*c);
    }
    r.polyline_count = kTwo;
    r.arc_count = kTwo;
    // Two levels of arrays: the polylines themselves and then the points of each. The count of a
    // polyline is set before its points are laid, and its header is not laid.
    POLY* polylines = COPY_TEST_ARRAY(lay, r, polylines, kTwo);
    for (int i = 0; i < kTwo; ++i) {
        polylines[i].count = kTwo;
        DPT* points = COPY_TEST_ARRAY(lay, polylines[i], points, kTwo);
        for (int k = 0; k < kTwo; ++k) lay.At(points[k]);
    }
    CIRL* arcs = COPY_TEST_ARRAY(lay, r, arcs, kTwo);
    // Only the position that begins at member x is laid, not the arc as a whole figure, unlike the
    // circles of the other kinds.
    for (int i = 0; i < kTwo; ++i) lay.At(Lay::PointOf(arcs[i], offsetof(CIRL, x)));
}

}  // namespace

// One entry for each variant the tests run through: a name, the kind, and a form that picks the
// variant. Form 1 means arcs for walls and openings, a round outline for pillars and millimetres
// for surveys; the other kinds do not read it. A new kind needs a case in Build as well, otherwise
// the switch falls to its default and nothing is laid.
std::vector<KindCase> KindCases() {
    return {
        {"grid", kObjStreet, 0},           {"straight wall", kObjWall, 0},
        {"arc wall", kObjWall, 1},         {"square pillar", kObjPillar, 0},
        {"round pillar", kObjPillar, 1},   {"fitting", kObjArcObj, 0},
        {"straight opening", kObjOpen, 0}, {"arc opening", kObjOpen, 1},
        {"steel member", kObjSteel, 0},    {"sign", kObjSign, 0},
        {"hatching", kObjHatch, 0},        {"block", kObjObject, 0},
        {"block insertion", kObjLink, 0},  {"stair", kObjStair, 0},
        {"body", kObjKutai, 0},            {"multi-line text", kObjMtext, 0},
        {"dimension", kObjMeasure, 0},     {"bitmap", kObjBitmap, 0},
        {"polyline", kObjPoly, 0},         {"spline", kObjSpline, 0},
        {"label", kObjLabel, 0},           {"balloon", kObjBalloon, 0},
        {"contour", kObjContour, 0},       {"survey in metres", kObjSurvey, 0},
        {"survey in millimetres", kObjSurvey, 1},
        {"cross-section", kObjSection, 0}, {"paper frame", kObjFrame, 0},
        {"reinforcing bar", kObjRebar, 0}, {"bar dimension", kObjRebarDim, 0},
        {"bar mark", kObjRebarMark, 0},    {"clothoid", kObjClosoid, 0},
        {"road", kObjRoad, 0},
    };
}

// Fills one record of the given kind and reports its positions to lay, with the mode in which each
// is expected to move. Arrays the record only points to are made through COPY_TEST_ARRAY; arrays
// held inside the record go to Figs directly. The contents may differ by lay.block(), but counts
// and order must not, or the two blocks would no longer match element by element.
void Build(const KindCase& c, char* record, Lay& lay) {
    switch (c.kind) {
        case kObjStreet: {
            STREET& r = As<STREET>(record);
            lay.At(r.param.origin);
            r.point_count = r.line_count = r.circle_count = r.text_count = kTwo;
            lay.Figs(r.points, kTwo);
            lay.Figs(r.lines, kTwo);
            lay.Figs(r.circles, kTwo);
            lay.Figs(r.texts, kTwo);
            break;
        }
        case kObjWall:
        case kObjOpen: {
            // Walls and openings share the layout of their two frame sides, so only the part
            // before the frame differs by type. A wall has a start and an end as well; an opening
            // has no such positions laid.
            const bool arc = c.form == 1;
            GUIDE_SIDE* frame;
            if (c.kind == kObjWall) {
                WALL& r = As<WALL>(record);
                lay.At(r.param.start);
                lay.At(r.param.end);
                r.line_count = kTwo;
                // A straight form has a circle count of 0 and lays no circles, so the empty array
                // is covered too.
                r.circle_count = arc ? kTwo : 0;
                lay.Figs(r.lines, kTwo);
                lay.Figs(r.circles, arc ? kTwo : 0);
                frame = r.frame;
            } else {
                OPEN& r = As<OPEN>(record);
                r.line_count = kTwo;
                r.circle_count = arc ? kTwo : 0;
                lay.Figs(r.lines, kTwo);
                lay.Figs(r.circles, arc ? kTwo : 0);
                frame = r.frame;
            }
            // The form decides which view of a side is filled: two faces and two caps for an arc,
            // four lines for a straight one. Each way gives four figures a side.
            for (int s = 0; s < 2; ++s) {
                if (arc) {
                    lay.Figs(frame[s].arc.faces, 2);
                    lay.Figs(frame[s].arc.caps, 2);
                } else {
                    lay.Figs(frame[s].straight.lines, 4);
                }
            }
            break;
        }
        case kObjPillar: {
            PILLAR& r = As<PILLAR>(record);
            const bool round = c.form == 1;
            lay.At(r.param.position);
            r.line_count = kTwo;
            r.circle_count = round ? kTwo : 0;
            for (PILLAR_SIDE& side : r.outline) {
                if (round) {
                    lay.Figs(side.round.faces, 2);
                    // The caps of a round outline are laid as staying in place, while its faces
                    // move with the pillar. This is the one outline here whose parts do not move
                    // together.
                    lay.Figs(side.round.caps, 2, kStays);
                } else {
                    lay.Figs(side.lines, 4);
                }
            }
            r.point_flag = 1;
            lay.Fig(r.point);
            lay.Figs(r.lines, kTwo);
            lay.Figs(r.circles, round ? kTwo : 0);
            break;
        }
        case kObjArcObj: {
            ARCOBJ& r = As<ARCOBJ>(record);
            for (DPT& p : r.param.corners) lay.At(p);
            r.counts.line_count = r.counts.circle_count = kTwo;
            lay.Figs(r.lines, kTwo);
            lay.Figs(r.circles, kTwo);
            break;
        }
        case kObjSteel: {
            STEEL& r = As<STEEL>(record);
            lay.At(r.param.position);
            r.counts.line_count = r.counts.circle_count = kTwo;
            lay.Figs(r.lines, kTwo);
            lay.Figs(r.circles, kTwo);
            break;
        }
        case kObjSign: {
            SIGN& r = As<SIGN>(record);
            r.counts.line_count = r.counts.circle_count = r.counts.text_count = kTwo;
            lay.Figs(r.lines, kTwo);
            lay.Figs(r.circles, kTwo);
            lay.Figs(r.texts, kTwo);
            break;
        }
        case kObjHatch:
            LayHatch(As<HATCH>(record), lay);
            break;
        case kObjObject:
            LayBlock(As<OBJECT>(record), lay);
            break;
        case kObjLink: {
            LINK& r = As<LINK>(record);
            lay.At(r.head.point);
            r.level_count = kTwo;
            NEST_LEVEL* levels = COPY_TEST_ARRAY(lay, r, levels, kTwo);
            // The levels differ in length, three heads and then one, four points in all. A copy
            // therefore has to go by the count of each level and cannot use one level's count for
            // the other.
            const int heads[kTwo] = {3, 1};
            for (int i = 0; i < kTwo; ++i) {
                levels[i].head_count = heads[i];
                OBJ_PARAM* h = COPY_TEST_ARRAY(lay, levels[i], heads, heads[i]);
                for (int k = 0; k < heads[i]; ++k) lay.At(h[k].point);
            }
            break;
        }
        case kObjStair: {
            STAIR& r = As<STAIR>(record);
            r.line_count = r.circle_count = kTwo;
            lay.Figs(COPY_TEST_ARRAY(lay, r, lines, kTwo), kTwo);
            lay.Figs(COPY_TEST_ARRAY(lay, r, circles, kTwo), kTwo);
            break;
        }
        case kObjKutai: {
            KUTAI& r = As<KUTAI>(record);
            // Each frame points to its own lines and circles, while the body's further lines and
            // circles below are held in the record itself. Both sorts of storage occur in this one
            // kind.
            for (FRM_KTI& f : r.frames) {
                f.line_count = f.circle_count = kTwo;
                lay.Figs(COPY_TEST_ARRAY(lay, f, lines, kTwo), kTwo);
                lay.Figs(COPY_TEST_ARRAY(lay, f, circles, kTwo), kTwo);
            }
            r.line_count = r.circle_count = kTwo;
            lay.Figs(r.lines, kTwo);
            lay.Figs(r.circles, kTwo);
            break;
        }
        case kObjMtext: {
            MTEXT& r = As<MTEXT>(record);
            lay.Head(r.head.header, true, kFollows);
            for (DPT* p : {&r.head.c1, &r.head.c2, &r.head.c3, &r.head.c4}) lay.At(*p);
            // Six bytes are the five characters a, CR, LF, b and c with the closing zero. The
            // filler for block 2 has the same length, so the memcpy below reads no further than
            // either literal.
            r.head.text_bytes = 6;
            char* text = COPY_TEST_ARRAY(lay, r, text, 6);
            std::memcpy(text, lay.block() == 1 ? "a\r\nbc" : "zzzzz", 6);
            break;
        }
        case kObjMeasure:
            LayMeasure(As<MEASURE>(record), lay, kFollows);
            break;
        case kObjBitmap: {
            BMPDATA& r = As<BMPDATA>(record);
            lay.Head(r.header, false, kFollows);
            // The corners have a mode of their own for turning; under a plain move they take the
            // whole offsets like other positions.
            for (DPT& p : r.corners) lay.At(p, kNoTurn);
            // The size of the pixel array follows from these fields: 5 pixels of 24 bits are 15
            // bytes, padded to a multiple of four makes 16, and two rows make the 32 bytes laid
            // below. Change one of them and the 32 has to change too.
            r.info_header.biWidth = 5;
            r.info_header.biHeight = 2;
            r.info_header.biBitCount = 24;
            r.info_header.biClrUsed = 0;
            // A bitmap of 24 bits with no colours counted has no colour table, so there is no
            // palette array to lay or to copy.
            r.palette = nullptr;
            uint8_t* pixels = COPY_TEST_ARRAY(lay, r, pixels, 32);
            // Only block 1 gets the pattern of 1 to 32. Its values are all different, so a shifted
            // or shortened copy shows, and none of them equals the 0x5a expected behind the
            // pixels.
            if (lay.block() == 1)
                for (int i = 0; i < 32; ++i) pixels[i] = static_cast<uint8_t>(i + 1);
            break;
        }
        case kObjPoly:
            LayPoints(As<POLY>(record), lay);
            break;
        case kObjSpline:
            LayPoints(As<SPLN>(record), lay);
            break;
        case kObjLabel:
            LayLeader(As<LABEL>(record), lay);
            break;
        case kObjBalloon:
            LayLeader(As<BALLOON>(record), lay);
            break;
        case kObjContour: {
            CONTOUR& r = As<CONTOUR>(record);
            lay.Head(r.head.header, false, kFollows);
            r.head.vertex_count = kTwo;
            CONTOUR_VERTEX* v = COPY_TEST_ARRAY(lay, r, vertices, kTwo);
            for (int i = 0; i < kTwo; ++i) lay.At(v[i].point);
            break;
        }
        case kObjSurvey:
            // Here form 0 is the survey in metres and form 1 the one in millimetres.
            LaySurvey(As<SURVEY>(record), lay, c.form == 0);
            break;
        case kObjSection:
            LaySection(As<SECTION>(record), lay);
            break;
        case kObjFrame: {
            PAPER_FRAME& r = As<PAPER_FRAME>(record);
            r.line_count = r.text_count = kTwo;
            lay.Figs(r.lines, kTwo);
            lay.Figs(r.texts, kTwo);
            break;
        }
        case kObjRebar: {
            RCBONE& r = As<RCBONE>(record);
            r.line_count = r.circle_count = r.item_count = kTwo;
            lay.Figs(COPY_TEST_ARRAY(lay, r, lines, kTwo), kTwo);
            lay.Figs(COPY_TEST_ARRAY(lay, r, circles, kTwo), kTwo);
            // The items are an array of their own, but the figures of an item are held in the
            // item, so one array covers both levels.
            RCB_ITEM* items = COPY_TEST_ARRAY(lay, r, items, kTwo);
            for (int i = 0; i < kTwo; ++i) {
                items[i].point_count = items[i].line_count = items[i].circle_count = kTwo;
                lay.Figs(items[i].points, kTwo);
                lay.Figs(items[i].lines, kTwo);
                lay.Figs(items[i].circles, kTwo);
            }
            break;
        }
        case kObjRebarDim: {
            RCBMSR& r = As<RCBMSR>(record);
            r.point_count = r.line_count = r.circle_count = r.text_count = kTwo;
            lay.Figs(r.points, kTwo);
            lay.Figs(r.lines, kTwo);
            lay.Figs(r.circles, kTwo);
            lay.Figs(r.texts, kTwo);
            break;
        }
        case kObjRebarMark: {
            RCBSIGN& r = As<RCBSIGN>(record);
            r.line_count = r.circle_count = r.text_count = kTwo;
            lay.Figs(r.lines, kTwo);
            lay.Figs(r.circles, kTwo);
            lay.Figs(r.texts, kTwo);
            break;
        }
        case kObjClosoid: {
            CLOSOID& r = As<CLOSOID>(record);
            lay.Head(r.head.header, false, kFollows);
            lay.At(r.head.reference);
            // A plain number and not a position, so it is set without being reported to lay.
            r.head.direction = 0.5;
            r.head.point_count = kTwo;
            DPT* points = COPY_TEST_ARRAY(lay, r, points, kTwo);
            for (int i = 0; i < kTwo; ++i) lay.At(points[i]);
            break;
        }
        case kObjRoad:
            LayRoad(As<ROAD>(record), lay);
            break;
        default:
            break;
    }
}

namespace {

// Adds nothing to CopyTest; it gives the plain moves a suite name of their own. The work buffer
// the tests use comes from the base.
class CompositeMoveTest : public CopyTest {};

// Under a plain move every position follows the offsets (a survey entry kept
// in metres by a thousandth of them), the request part of an arrowhead and
// the lines of a round pillar's outline stay, and block 2 keeps its arrays.
TEST_F(CompositeMoveTest, EveryKindIsCopiedIntoItsOwnArraysAndMoved) {
    // The Pair is local to the loop body, so it is destroyed before the next kind is laid in the
    // same work buffer.
    for (const KindCase& c : KindCases()) {
        Pair pair(work, c);
        // Two steps: the offsets of the first must not stay in the second.
        EXPECT_EQ(DrawDataAccess::RenewObjList(work, 5.0, 0.0), 1);
        // The copy starts from block 1 again at each step, so only these offsets count: a position
        // at (10, 20) has to end at (12, 23), not at (17, 23) as it would if the steps added up.
        EXPECT_EQ(DrawDataAccess::RenewObjList(work, 2.0, 3.0), 1);
        pair.ExpectPositions([](DPT a, Mode mode, DPT* want) {
            // Only two modes differ under a plain move. Those that speak of scaling or turning get
            // the factor 1 here, because this step does neither.
            const double f = mode == kMetres ? 0.001 : mode == kStays ? 0.0 : 1.0;
            *want = DPT{a.x + 2.0 * f, a.y + 3.0 * f};
            return true;
        });
        pair.ExpectOwnArrays();
        pair.ExpectCopyOfBlockOne();
    }
}

// With offsets (0, 0) block 2 becomes block 1 byte for byte in the parts a
// record holds itself, its pointers aside.
TEST_F(CompositeMoveTest, ZeroOffsetsMakeBlockTwoEqualToBlockOneButItsPointers) {
    for (const KindCase& c : KindCases()) {
        Pair pair(work, c);
        // ASSERT and not EXPECT: when the call fails, a comparison of the blocks would say
        // nothing, so the test ends at that kind.
        ASSERT_EQ(DrawDataAccess::RenewObjList(work, 0.0, 0.0), 1);
        // The mode is left unnamed because with zero offsets it makes no difference: following,
        // staying or moving by a thousandth all give the laid position back.
        pair.ExpectPositions([](DPT a, Mode, DPT* want) {
            *want = a;
            return true;
        });
        pair.ExpectOwnArrays();
    }
    // A record copied whole: every byte.
    Pair wall(work, KindCase{"wall", kObjWall, 0});
    ASSERT_EQ(DrawDataAccess::RenewObjList(work, 0.0, 0.0), 1);
    // The comparison takes in padding and the slots beyond the counts, so it holds for a record
    // copied as one piece. It suits a wall because its lines, circles and frame are held in the
    // record; a kind with arrays of its own would differ in its pointers.
    EXPECT_EQ(std::memcmp(wall.Record(1), wall.Record(2), sizeof(WALL)), 0);
}

TEST_F(CompositeMoveTest, ArraysGetTheCountedItemsAndTheBitmapItsPaddedRows) {
    {
        // The inner braces end the life of this Pair before the one for the text is made on the
        // same work buffer.
        Pair bitmap(work, KindCase{"bitmap", kObjBitmap, 0});
        ASSERT_EQ(DrawDataAccess::RenewObjList(work, 1.0, 1.0), 1);
        const BMPDATA& one = As<BMPDATA>(bitmap.Record(1));
        const BMPDATA& two = As<BMPDATA>(bitmap.Record(2));
        uint8_t* pixels_one;
        uint8_t* pixels_two;
        // Copies the pointer's bytes out of the record at the member's offset, so the read depends
        // neither on the alignment of the member nor on its declared type.
        std::memcpy(&pixels_one, reinterpret_cast<const char*>(&one) + offsetof(BMPDATA, pixels), sizeof pixels_one);
        std::memcpy(&pixels_two, reinterpret_cast<const char*>(&two) + offsetof(BMPDATA, pixels), sizeof pixels_two);
        // 5 pixels of 3 bytes make rows of 16 bytes: two rows copied, the spare
        // byte of block 2's buffer untouched.
        EXPECT_EQ(std::memcmp(pixels_one, pixels_two, 32), 0);
        EXPECT_EQ(pixels_two[32], 0x5a);
    }
    Pair text(work, KindCase{"multi-line text", kObjMtext, 0});
    ASSERT_EQ(DrawDataAccess::RenewObjList(work, 1.0, 1.0), 1);
    char* buffer;
    std::memcpy(&buffer, text.Record(2) + offsetof(MTEXT, text), sizeof buffer);
    // Compared as bytes over the counted length, so the line break inside the text and the closing
    // zero are checked as well.
    EXPECT_EQ(std::memcmp(buffer, "a\r\nbc", 6), 0);
    // Index 6 is the first byte behind the counted text and must still hold its filler.
    EXPECT_EQ(buffer[6], 0x5a);
}

TEST_F(CompositeMoveTest, AnEmptyBufferIsLeftAsItIs) {
    // Nothing has been laid yet, and the step still has to report success.
    EXPECT_EQ(DrawDataAccess::RenewObjList(work, 3.0, 4.0), 1);
    // A kind with slots but a count of 0 is not touched.
    OBJ_NO no{};
    // Asks for room for one wall. This reserves a slot only; no count of walls in use is set
    // afterwards, which is the state the test is about.
    no.no[kObjWall] = 1;
    ASSERT_EQ(work.AllocateObjMemory(&no), 1);
    char* two = static_cast<char*>(CWorkList::obj.blk2[kObjWall]);
    // A recognisable filler over the whole record of block 2, so that a single written byte shows
    // up in the check below.
    std::memset(two, 0x33, sizeof(WALL));
    // Block 1 gets a position unlike the filler. Were the slot copied, block 2 would hold a start
    // of (4, 5) and no longer the filler bytes.
    As<WALL>(static_cast<char*>(CWorkList::obj.blk1[kObjWall])).param.start = DPT{1, 1};
    EXPECT_EQ(DrawDataAccess::RenewObjList(work, 3.0, 4.0), 1);
    EXPECT_TRUE(std::all_of(two, two + sizeof(WALL), [](char b) { return b == 0x33; }));
    // The memory hangs on CWorkList::obj, which belongs to the class and not to this one buffer,
    // so it is given back before another test uses it.
    work.FreeObjMemory();
}

}  // namespace

}  // namespace copy_test
