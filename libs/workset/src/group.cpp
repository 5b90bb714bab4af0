// The coordinate group of the buffer's data: that of the first block-1
// record of each kind held, later kinds overriding earlier ones.
#include "PenSpec/PenSpec.h"
#include "work_internal.h"

namespace {

// The block-1 pointer carries no type, so the cast is only right when Record is the struct that
// belongs to the kind. Nothing here tests the count or the pointer: GetSelectedGroup does that
// before it calls ElementGroup, and a new caller has to do the same.
template <typename Record>
const Record& First(int kind) {
    return *static_cast<const Record*>(CWorkList::obj.blk1[kind]);
}

// The first line's group, else the first circle's when there are no lines.
template <typename Element>
int LineElseCircle(const Element& e) {
    // Lines win even when the element also has circles: with 4 lines in group 2 and 1 circle in
    // group 5 the result is 2. The circle's group is used only with no lines and at least one
    // circle.
    return e.line_count > 0 || e.circle_count == 0 ? e.lines[0].header.group
                                                   : e.circles[0].header.group;
}

// Each list that holds something overwrites the group, so the last filled one in the order points,
// lines, circles, ellipses decides. With 2 points in group 1 and 1 circle in group 4 the result is
// 4. With all lists empty or null, the group passed in comes back unchanged.
int HatchGroup(const HATCH& h, int group) {
    if (h.point_count > 0 && h.points) group = h.points[0].header.group;
    if (h.line_count > 0 && h.lines) group = h.lines[0].header.group;
    if (h.circle_count > 0 && h.circles) group = h.circles[0].header.group;
    if (h.ellipse_count > 0 && h.ellipses) group = h.ellipses[0].header.group;
    return group;
}

// Works as HatchGroup does over more lists, so the order of the tests is the precedence and
// balloons outrank the rest. Labels and balloons are asked through the header of their text.
int BlockGroup(const OBJECT& o, int group) {
    const OBJ_COUNT& n = o.counts;
    if (n.point_count > 0 && o.points) group = o.points[0].header.group;
    if (n.line_count > 0 && o.lines) group = o.lines[0].header.group;
    if (n.circle_count > 0 && o.circles) group = o.circles[0].header.group;
    if (n.ellipse_count > 0 && o.ellipses) group = o.ellipses[0].header.group;
    if (n.text_count > 0 && o.texts) group = o.texts[0].header.group;
    if (n.spline_count > 0 && o.splines) group = o.splines[0].header.group;
    if (n.polyline_count > 0 && o.polylines) group = o.polylines[0].header.group;
    if (n.label_count > 0 && o.labels) group = o.labels[0].text.header.group;
    if (n.balloon_count > 0 && o.balloons) group = o.balloons[0].text.header.group;
    return group;
}

// The group of the first block-1 record of an element kind.
int ElementGroup(int kind, int group) {
    // Each case must name the record type of its kind, since First casts unchecked. Most cases
    // replace the group passed in; hatches, placed objects and stairs may hand it back.
    switch (kind) {
        case kObjStreet:
            return First<STREET>(kind).lines[0].header.group;
        case kObjWall:
            return LineElseCircle(First<WALL>(kind));
        case kObjPillar:
            return LineElseCircle(First<PILLAR>(kind));
        case kObjArcObj:
            return First<ARCOBJ>(kind).lines[0].header.group;
        case kObjOpen:
            return LineElseCircle(First<OPEN>(kind));
        case kObjSteel:
            return First<STEEL>(kind).lines[0].header.group;
        case kObjSign:
            return First<SIGN>(kind).lines[0].header.group;
        case kObjHatch:
            return HatchGroup(First<HATCH>(kind), group);
        case kObjObject:
            return BlockGroup(First<OBJECT>(kind), group);
        case kObjMeasure:
            return First<MEASURE>(kind).texts[0].header.group;
        case kObjMtext:
            return First<MTEXT>(kind).head.header.group;
        case kObjStair: {
            const STAIR& s = First<STAIR>(kind);
            // A stair without a line array keeps the group found so far.
            return s.lines != nullptr ? s.lines[0].header.group : group;
        }
        case kObjKutai:
            return First<KUTAI>(kind).lines[0].header.group;
        case kObjBitmap:
            return First<BMPDATA>(kind).header.group;
        case kObjSpline:
            return First<SPLN>(kind).header.group;
        case kObjPoly:
            return First<POLY>(kind).header.group;
        case kObjLabel:
            return First<LABEL>(kind).text.header.group;
        case kObjBalloon:
            return First<BALLOON>(kind).text.header.group;
        case kObjContour:
            return First<CONTOUR>(kind).head.header.group;
        case kObjSurvey:
            return First<SURVEY>(kind).head.figure_group;
        case kObjSection:
            return First<SECTION>(kind).head.pens[0].group;
        case kObjFrame:
            return First<PAPER_FRAME>(kind).group;
        case kObjRebar:
            return First<RCBONE>(kind).head.group;
        case kObjRebarDim:
            return First<RCBMSR>(kind).group;
        case kObjRebarMark:
            return First<RCBSIGN>(kind).group;
        case kObjClosoid:
            return First<CLOSOID>(kind).head.header.group;
        case kObjRoad:
            return First<ROAD>(kind).head.header.group;
        default:
            // A kind with no case leaves the group as it was.
            return group;
    }
}

// Dimension and multi-line text come before stair and structural body, and
// spline before polyline; insertion links are not consulted.
constexpr int kGroupOrder[] = {
    kObjStreet, kObjWall,   kObjPillar,   kObjArcObj,    kObjOpen,    kObjSteel,  kObjSign,
    kObjHatch,  kObjObject, kObjMeasure,  kObjMtext,     kObjStair,   kObjKutai,  kObjBitmap,
    kObjSpline, kObjPoly,   kObjLabel,    kObjBalloon,   kObjContour, kObjSurvey, kObjSection,
    kObjFrame,  kObjRebar,  kObjRebarDim, kObjRebarMark, kObjClosoid, kObjRoad};

}  // namespace

int CWorkList::GetSelectedGroup() {
    // The pen's current group is the answer when neither the figures nor the elements supply one.
    int group = CPenSpec::hfig.group;
    // Page 0 of every kind into the page buffers; a kind that cannot be
    // loaded is left out rather than read from a stale buffer.
    bool loaded[kWorkKinds];
    // Top runs for every kind before any result is used, so the page buffers are reloaded even for
    // kinds that do not decide the group.
    for (int kind = 0; kind < kWorkKinds; ++kind) loaded[kind] = Top(kind) == 1;
    // Among the single figures the first loaded kind decides and the rest are skipped, the reverse
    // of the element loop below, where the last one wins.
    if (loaded[0]) {
        group = data.ptdt[0].header.group;
    } else if (loaded[1]) {
        group = data.line[0].header.group;
    } else if (loaded[2]) {
        group = data.cirl[0].header.group;
    } else if (loaded[3]) {
        group = data.daen[0].header.group;
    } else if (loaded[4]) {
        group = data.word[0].header.group;
    }
    // An element overrides the single figures: a point in group 3, a wall in group 5 and a label
    // in group 7 give 7, as labels come after walls in kGroupOrder.
    for (int kind : kGroupOrder) {
        // Both tests are needed, because ElementGroup reads record 0 without checking.
        if (obj.num[kind] > 0 && obj.blk1[kind] != nullptr) group = ElementGroup(kind, group);
    }
    return group;
}
