// Reading and placing DXF dimensions: see dxf_dimensions.h.
#include "dxf_dimensions.h"

#include <cmath>

#include "geomkit/geometry.h"
#include "math/pi.h"

namespace dxfport {
namespace {

// The flags 32 (block used by this dimension only), 64 (ordinate x type)
// and 128 (text moved by the user) ride on the kind in code 70; files from
// R13 on always set 32, so the kind is read without them.
constexpr int kDimFlagBits = 32 | 64 | 128;
// Code 70 is compared with these after the flag bits are masked off, so 33 (32 + 1) and 161 (128 +
// 32 + 1) both read as aligned. A kind not listed here gets no search, and its lines and arcs stay
// where the block drew them.
constexpr int kDimRotated = 0;
constexpr int kDimAligned = 1;
constexpr int kDimAngular = 2;
constexpr int kDimAngular3 = 5;

// The radius an angular dimension's arc must match.
constexpr double kArcRadiusTolerance = 0.001;

bool Finite(const DPT& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

DPT Minus(const DPT& a, const DPT& b) { return {a.x - b.x, a.y - b.y}; }
DPT Plus(const DPT& a, const DPT& b) { return {a.x + b.x, a.y + b.y}; }

// Only the end points are set; header, length and angle stay zero. That is enough for the geometry
// calls, and DxfArrowEdges fills in the rest for edges that become figures.
LINE Segment(const DPT& a, const DPT& b) {
    LINE l{};
    l.x1 = a.x;
    l.y1 = a.y;
    l.x2 = b.x;
    l.y2 = b.y;
    return l;
}

// The LINE reader's direction: the slope angle in (-pi/2, pi/2], a
// vertical line pointing up or down by its ends.
double SlopeAngle(double x1, double y1, double x2, double y2) {
    // Testing for equal x first keeps the division below from dividing by zero; a zero-length edge
    // also ends here and gets +pi/2. For other lines the order of the ends does not matter:
    // (0,0)-(1,1) and (1,1)-(0,0) both give pi/4.
    if (x1 == x2) return y1 > y2 ? -korvo_math::kPi / 2 : korvo_math::kPi / 2;
    if (y1 == y2) return 0;
    return std::atan((y1 - y2) / (x1 - x2));
}

// Reads a number of a coordinate group; false refuses the entity.
bool Number(const dxflines::Pair& pair, double* out, const char** reason) {
    if (dxflines::ParseDouble(pair.value, out)) return true;
    if (reason) *reason = dxflines::kReasonNumber;
    return false;
}

// Sets x (codes 10-19) or y (20-29) of the point the code's last digit names.
bool PointGroup(const dxflines::Pair& pair, DPT* points[10], const char** reason) {
    // Code 13 splits into axis 1 and digit 3, the x of p13; code 24 into axis 2 and digit 4, the y
    // of p14. Any axis other than 1 counts as y, so callers must pass only codes 10 to 29.
    const int axis = pair.code / 10;  // 1: x, 2: y
    DPT* p = points[pair.code % 10];
    if (!p) return true;  // a group of no interest, not read
    double v = 0;
    if (!Number(pair, &v, reason)) return false;
    if (axis == 1) {
        p->x = v;
    } else {
        p->y = v;
    }
    return true;
}

// Foot of the perpendicular from `point` to the line through a and b.
DPT Foot(const DPT& point, const DPT& a, const DPT& b) {
    const LINE carrier = Segment(a, b);
    LINE perpendicular{};
    GetVerticalLine(&point, &carrier, &perpendicular);
    return {perpendicular.x2, perpendicular.y2};
}

// The first arc whose radius is r gives the displacement from its centre
// to v.
bool ArcSearch(const std::vector<CIRL>& arcs, const DPT& v, double r, DPT* d) {
    // With v at (10,5) and a matching arc centred at (2,1), the displacement is (8,4). When no arc
    // matches, or r is NaN, `d` is left alone, so callers start it at zero.
    for (const CIRL& arc : arcs) {
        const double radius = arc.radius, x = arc.x, y = arc.y;
        if (std::fabs(radius - r) <= kArcRadiusTolerance) {
            *d = {v.x - x, v.y - y};
            return true;
        }
    }
    return false;
}

// Rotated and aligned dimensions: find the arrow end or arc centre that,
// moved onto p10, brings the centre of the arrows' and arcs' box onto the
// extension origins' line (an arrow end: onto their midpoint).
void LinearSearch(const DxfDimensionPlace& place, const DxfDimensionFigures& block,
                  DPT* d) {
    // With neither arrows nor arcs there is no box to measure; `d` keeps the caller's zero and the
    // figures are not moved.
    if (block.arrows.empty() && block.arcs.empty()) return;
    DPT lo, hi;
    // The box starts from a real figure point, because starting from (0,0) would stretch it to the
    // origin and shift its centre.
    if (!block.arrows.empty()) {
        lo = hi = {block.arrows[0].x1, block.arrows[0].y1};
    } else {
        lo = hi = {block.arcs[0].x, block.arcs[0].y};
    }
    auto grow = [&](double x, double y) {
        // fmin and fmax return the other operand when one is NaN, so a single NaN coordinate does
        // not spread through the box.
        lo = {std::fmin(lo.x, x), std::fmin(lo.y, y)};
        hi = {std::fmax(hi.x, x), std::fmax(hi.y, y)};
    };
    for (const LINE& e : block.arrows) {
        grow(e.x1, e.y1);
        grow(e.x2, e.y2);
    }
    for (const CIRL& a : block.arcs) grow(a.x, a.y);
    const DPT centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};

    const DPT& p13 = place.p13;
    const DPT& p14 = place.p14;
    const DPT mid{(p13.x + p14.x) / 2, (p13.y + p14.y) / 2};
    const LINE origins = Segment(p13, p14);

    bool found = false;
    for (size_t i = 0; i < block.arrows.size() && !found; ++i) {
        const DPT ends[2] = {{block.arrows[i].x1, block.arrows[i].y1},
                             {block.arrows[i].x2, block.arrows[i].y2}};
        for (const DPT& end : ends) {
            // Example: p13 (0,0), p14 (10,0), p10 (10,5), and arrows spanning (100,50) to
            // (110,50), so the box centre is (105,50). Moving end (100,50) onto p10 takes the
            // centre to (15,5), whose foot (15,0) is not the midpoint. Moving end (110,50) takes
            // it to (5,5) with foot (5,0), which is, so the shift is (-100,-45).
            const DPT shift = Minus(place.p10, end);
            const DPT foot = Foot(Plus(centre, shift), p13, p14);
            if (SamePoint(&foot, &mid)) {
                *d = shift;
                // The flag ends the outer loop and the break the inner one, so the first end that
                // fits decides.
                found = true;
                break;
            }
        }
    }
    // The arcs are tried even after an arrow has matched, and a matching arc replaces the arrow's
    // shift. The test is looser here: the foot may fall anywhere PtOnLine accepts on the origins'
    // line, not just at its midpoint.
    for (const CIRL& arc : block.arcs) {
        const DPT shift = Minus(place.p10, DPT{arc.x, arc.y});
        const DPT foot = Foot(Plus(centre, shift), p13, p14);
        if (PtOnLine(&foot, &origins) != 0) {
            *d = shift;
            break;
        }
    }
}

// Tells whether p touches what the block draws: a line, an arrow edge, an arc or an arc's centre.
// Texts do not count.
bool OnBlockFigure(const DPT& p, const DxfDimensionFigures& block) {
    for (const LINE& l : block.lines)
        if (PtOnLine(&p, &l) != 0) return true;
    for (const CIRL& a : block.arcs) {
        const DPT centre{a.x, a.y};
        if (SamePoint(&p, &centre) || PtOnCircle(&p, &a) != 0) return true;
    }
    for (const LINE& e : block.arrows)
        if (PtOnLine(&p, &e) != 0) return true;
    return false;
}

// A pure shift keeps length and angle valid, so only the ends change.
void MoveLine(LINE* l, const DPT& d) {
    l->x1 += d.x;
    l->y1 += d.y;
    l->x2 += d.x;
    l->y2 += d.y;
}

bool FiniteLine(const LINE& l) {
    return std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) &&
           std::isfinite(l.y2);
}

// The dimension's figures take its layer and that layer's colour.
void Recolour(H_FIG* h, const H_FIG& header) {
    // Nothing else in the header changes; the group, for one, stays as the figure brought it.
    h->colour = header.colour;
    h->layer = header.layer;
}

}  // namespace

// Gathers the groups of one DIMENSION in the file's own coordinates; DxfPlaceDimension takes the
// drawing centre off later. A repeated group overwrites the earlier value. On false, `out` may be
// partly filled and must not be used; `reason` may be null.
bool DxfReadDimension(std::string_view text, const dxflines::Entity& entity,
                      DxfDimensionEntity* out, const char** reason) {
    *out = DxfDimensionEntity{};
    // Indexed by the last digit of the group code. The null slot for digit 2 makes PointGroup pass
    // over codes 12 and 22 without parsing them, so a malformed number there does not refuse the
    // dimension.
    DPT* points[10] = {&out->p10, &out->p11, nullptr, &out->p13, &out->p14,
                       &out->p15, &out->p16, nullptr, nullptr, nullptr};
    dxflines::PairReader pairs(text, entity.body, entity.end);
    dxflines::Pair pair;
    while (pairs.Next(&pair)) {
        if (pair.code == 0) break;
        if (pair.code == 8) {
            out->layer.assign(pair.value);
        } else if (pair.code == 2) {
            out->block.assign(pair.value);
            out->hasBlock = true;
        } else if (pair.code >= 10 && pair.code <= 26 && pair.code % 10 <= 6) {
            if (!PointGroup(pair, points, reason)) return false;
        } else if (pair.code == 50) {
            if (!Number(pair, &out->rotation, reason)) return false;
            out->hasRotation = true;
        } else if (pair.code == 70) {
            if (!dxflines::ParseInt(pair.value, &out->type)) {
                if (reason) *reason = dxflines::kReasonNumber;
                return false;
            }
            // Type 0 is a real kind (rotated), so a missing group 70 has to be told apart from a
            // stored 0.
            out->hasType = true;
        }
    }
    // Next() also answers false when reading fails, so only Reason() tells a broken pair from the
    // end of the entity.
    if (pairs.Reason()) {
        if (reason) *reason = pairs.Reason();
        return false;
    }
    return true;
}

// Reads the three corners and the layer that DxfArrowEdges needs from a SOLID, with the same rules
// for failure as DxfReadDimension.
bool DxfReadArrowSolid(std::string_view text, const dxflines::Entity& entity,
                       DxfArrowSolid* out, const char** reason) {
    *out = DxfArrowSolid{};
    // The third corner is not kept, but having a target means it is still parsed, so a malformed
    // number in it refuses the solid.
    DPT unused{0, 0};
    DPT* points[10] = {&out->q1, &out->q2, &unused, &out->q4, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr};
    dxflines::PairReader pairs(text, entity.body, entity.end);
    dxflines::Pair pair;
    while (pairs.Next(&pair)) {
        if (pair.code == 0) break;
        if (pair.code == 8) {
            out->layer.assign(pair.value);
        } else if (pair.code >= 10 && pair.code <= 23 && pair.code % 10 <= 3) {
            if (!PointGroup(pair, points, reason)) return false;
        }
        // Codes 6 and 62 name the SOLID's own line type and colour; the
        // layer's header replaces both, so they are not read.
    }
    if (pairs.Reason()) {
        if (reason) *reason = pairs.Reason();
        return false;
    }
    return true;
}

// Turns the solid into the three sides of the triangle q1, q2, q4, relative to the drawing centre.
// That must be the centre DxfPlaceDimension is given, since the search compares these ends with
// p10.
void DxfArrowEdges(const DxfArrowSolid& solid, double xcen, double ycen,
                   const H_FIG& header, LINE out[3]) {
    const DPT centre{xcen, ycen};
    const DPT q1 = Minus(solid.q1, centre), q2 = Minus(solid.q2, centre),
              q4 = Minus(solid.q4, centre);
    const DPT ends[3][2] = {{q1, q2}, {q1, q4}, {q2, q4}};
    for (int i = 0; i < 3; ++i) {
        LINE l = Segment(ends[i][0], ends[i][1]);
        l.header = header;
        // The edges carry no group or layer of their own; DxfFinishDimension later sets the
        // dimension's layer and colour.
        l.header.group = 0;
        l.header.layer = 0;
        l.length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        l.angle = SlopeAngle(l.x1, l.y1, l.x2, l.y2);
        out[i] = l;
    }
}

// Works out how far the block's figures must move: `d` for lines, arrows and arcs, `dt` for texts.
// It needs the figures as collected, before DxfFinishDimension moves them and empties the arrows.
DxfDimensionPlace DxfPlaceDimension(const DxfDimensionEntity& entity,
                                    const DxfDimensionFigures& block, double xcen,
                                    double ycen, double dimtvp, double dimtxt) {
    DxfDimensionPlace place;
    const DPT centre{xcen, ycen};
    place.p10 = Minus(entity.p10, centre);
    place.p11 = Minus(entity.p11, centre);
    place.p13 = Minus(entity.p13, centre);
    place.p14 = Minus(entity.p14, centre);
    place.p15 = Minus(entity.p15, centre);
    place.p16 = Minus(entity.p16, centre);
    place.hasType = entity.hasType;
    place.type = entity.type;

    place.placed = OnBlockFigure(place.p10, block);
    const bool allEqual = place.p13.x == place.p14.x && place.p13.y == place.p14.y &&
                          place.p13.x == place.p10.x && place.p13.y == place.p10.y;
    // With all three points in one place there is no direction to search along. Dropping the type
    // skips every search below, and setting `placed` keeps the rotation fallback from bringing a
    // type back.
    if (allEqual) {
        place.placed = true;
        place.hasType = false;
    }
    // A dimension with a rotation but no type is taken as rotated, though only when p10 does not
    // already touch a block figure. `placed` does not stop the search for a dimension that states
    // its type.
    if (!place.placed && !place.hasType && entity.hasRotation) {
        place.hasType = true;
        place.type = 0;
    }

    DPT d{0, 0};
    const int kind = place.type & ~kDimFlagBits;
    if (place.hasType && kind == kDimAngular) {
        // The vertex is where line p15-p10 crosses line p13-p14, and p16 lies on the arc, so their
        // distance is the radius to look for.
        const LINE first = Segment(place.p15, place.p10);
        const LINE second = Segment(place.p13, place.p14);
        // Parallel lines leave the crossing unwritten: no vertex, no search.
        DPT crossings[4];
        crossings[0] = {NAN, NAN};
        PtCrsLineLine(&first, &second, crossings);
        const DPT v = crossings[0];
        if (Finite(v)) {
            ArcSearch(block.arcs, v, std::hypot(v.x - place.p16.x, v.y - place.p16.y), &d);
        }
    } else if (place.hasType && kind == kDimAngular3) {
        // Here the vertex is given directly as p15 and p10 lies on the arc: p15 (0,0) and p10
        // (3,4) look for radius 5.
        const DPT v = place.p15;
        ArcSearch(block.arcs, v, std::hypot(v.x - place.p10.x, v.y - place.p10.y), &d);
    } else if (place.hasType && (kind == kDimRotated || kind == kDimAligned)) {
        LinearSearch(place, block, &d);
    }
    place.d = Finite(d) ? d : DPT{0, 0};

    // Texts follow the other figures unless the drawing centre is off the origin; then they are
    // placed from p11 instead.
    place.dt = place.d;
    if ((xcen != 0 || ycen != 0) && !block.texts.empty()) {
        const DPT foot = Foot(place.p11, place.p13, place.p14);
        const double phi = std::atan2(foot.y - place.p11.y, foot.x - place.p11.x);
        // The text goes from p11 towards the origins' line by this offset. With p13 (0,0), p14
        // (10,0), p11 (5,8) and an offset of 1 * 2.5, phi is -pi/2 and the target is (5,5.5); a
        // text box centred at (50,50) gives dt (-45,-44.5).
        const double offset = dimtvp * dimtxt;
        // Only the first text is measured, but all of them move by the same `dt`, so the lines of
        // a multi-line text keep their spacing.
        const S_WORD& first = block.texts[0];
        const DPT c1 = first.c1, c3 = first.c3;
        const DPT box{(c1.x + c3.x) / 2, (c1.y + c3.y) / 2};
        const DPT dt{std::cos(phi) * offset + place.p11.x - box.x,
                     std::sin(phi) * offset + place.p11.y - box.y};
        place.dt = Finite(dt) ? dt : DPT{0, 0};
    }
    place.g = std::fabs(std::atan2(place.p14.y - place.p13.y, place.p14.x - place.p13.x));
    return place;
}

// Applies the placement and gives every figure the dimension's layer and colour. The shift is
// added to the stored coordinates, so a second call would move them again.
void DxfFinishDimension(const DxfDimensionPlace& place, const H_FIG& header,
                        DxfDimensionFigures* figures) {
    std::vector<LINE> lines;
    lines.reserve(figures->lines.size() + figures->arrows.size());
    // Arrow edges end up as ordinary lines after the block's own; the separate list was needed
    // only for the search.
    for (const std::vector<LINE>* from : {&figures->lines, &figures->arrows}) {
        for (LINE l : *from) {
            MoveLine(&l, place.d);
            // Checked after the move, so a coordinate that overflows in the addition is dropped
            // along with one that was already bad.
            if (!FiniteLine(l)) continue;
            Recolour(&l.header, header);
            lines.push_back(l);
        }
    }
    figures->lines.swap(lines);
    figures->arrows.clear();

    std::vector<CIRL> arcs;
    arcs.reserve(figures->arcs.size());
    for (CIRL a : figures->arcs) {
        a.x += place.d.x;
        a.y += place.d.y;
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) continue;
        Recolour(&a.header, header);
        arcs.push_back(a);
    }
    figures->arcs.swap(arcs);

    // Only an aligned dimension turns its text, and not when g is 0. hasType is tested too,
    // because the coinciding-points case clears it but leaves the type number standing.
    const bool turn = (place.type & ~kDimFlagBits) == kDimAligned && place.hasType &&
                      std::cos(place.g) != 1;
    std::vector<S_WORD> texts;
    texts.reserve(figures->texts.size());
    for (const S_WORD& w : figures->texts) {
        S_WORD t = w;
        DPT c[4] = {t.c1, t.c2, t.c3, t.c4};
        bool finite = true;
        for (DPT& p : c) {
            p = Plus(p, place.dt);
            finite = finite && Finite(p);
        }
        if (!finite) continue;
        const double angle = t.angle;
        // A cosine of 1 means the text is unturned. Text the block already drew at an angle keeps
        // it; turning that again would add the two angles.
        if (turn && std::cos(angle) == 1) {
            // The midpoint of the c1-c3 diagonal is the centre of the box, so the text turns in
            // place and the position from `dt` holds.
            const DPT box{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
            for (DPT& p : c) p = PtRotate(place.g, &box, &p);
            // Taken from the turned c1-c2 edge, so the stored angle agrees with the corners.
            t.angle = std::atan2(c[1].y - c[0].y, c[1].x - c[0].x);
        }
        t.c1 = c[0];
        t.c2 = c[1];
        t.c3 = c[2];
        t.c4 = c[3];
        t.header.colour = header.colour;
        t.header.layer = header.layer;
        texts.push_back(t);
    }
    figures->texts.swap(texts);
}

// Sorts the block's entities into the lists the placement needs. An entity that cannot be read is
// skipped without a reason and the rest still count; kinds not named here are ignored. Figures are
// appended, so the caller passes an empty set.
void DxfCollectDimensionBlock(std::string_view blockText, const dxflines::BlockEntry& block,
                              const DxfReadContext& context,
                              const DxfDimensionInsertFn& insert,
                              DxfDimensionFigures* figures) {
    // Offsets outside the text or in reverse order leave the figures as they were instead of
    // reading out of range.
    if (block.offset > blockText.size() || block.end > blockText.size() ||
        block.end < block.offset)
        return;
    dxflines::Section range;
    range.body = block.offset;
    range.bodyEnd = block.end;
    range.closed = true;  // the index ends every block at a whole entity
    dxflines::EntityReader entities(blockText, range);
    dxflines::Entity e;
    while (entities.Next(&e)) {
        if (dxflines::SameName(e.name, "LINE")) {
            LINE l;
            if (ReadDxfLine(blockText, e, context, &l)) figures->lines.push_back(l);
        } else if (dxflines::SameName(e.name, "SOLID")) {
            DxfArrowSolid solid;
            if (!DxfReadArrowSolid(blockText, e, &solid, nullptr)) continue;
            const H_FIG header =
                context.attributes ? context.attributes->LayerTemplate(solid.layer) : H_FIG{};
            LINE edges[3];
            DxfArrowEdges(solid, context.xcen, context.ycen, header, edges);
            // Kept apart from the lines because LinearSearch measures its box and tries its ends
            // on the arrows alone.
            figures->arrows.insert(figures->arrows.end(), edges, edges + 3);
        } else if (dxflines::SameName(e.name, "ARC")) {
            CIRL c;
            if (ReadDxfArc(blockText, e, context, &c)) figures->arcs.push_back(c);
        } else if (dxflines::SameName(e.name, "TEXT")) {
            S_WORD w;
            if (ReadDxfText(blockText, e, context, &w)) figures->texts.push_back(w);
        } else if (dxflines::SameName(e.name, "MTEXT")) {
            ReadDxfMText(blockText, e, context, &figures->texts);
        } else if (dxflines::SameName(e.name, "INSERT")) {
            // Nested inserts are left to the caller's function, which gets the same figures to add
            // to; an empty function skips them.
            if (insert) insert(blockText, e, figures);
        }
    }
}

// False means only that the DIMENSION itself could not be read. Without a block name, or with one
// that is not in `blocks`, the answer is true with no figures.
bool DxfConvertDimension(std::string_view text, const dxflines::Entity& entity,
                         std::string_view blockText,
                         const std::vector<dxflines::BlockEntry>& blocks,
                         const DxfReadContext& context, double dimtvp, double dimtxt,
                         const DxfDimensionInsertFn& insert, DxfDimensionFigures* figures,
                         const char** reason) {
    *figures = DxfDimensionFigures{};
    DxfDimensionEntity dim;
    if (!DxfReadDimension(text, entity, &dim, reason)) return false;
    if (!dim.hasBlock) return true;
    const dxflines::BlockEntry* block = nullptr;
    for (const dxflines::BlockEntry& b : blocks) {
        if (dxflines::SameName(b.name, dim.block)) {
            block = &b;
            // The first block of that name wins over later duplicates.
            break;
        }
    }
    if (!block) return true;
    // The order is fixed: placing searches the collected figures, and finishing needs the
    // displacements that placing found.
    DxfCollectDimensionBlock(blockText, *block, context, insert, figures);
    const DxfDimensionPlace place =
        DxfPlaceDimension(dim, *figures, context.xcen, context.ycen, dimtvp, dimtxt);
    const H_FIG header =
        context.attributes ? context.attributes->LayerTemplate(dim.layer) : H_FIG{};
    DxfFinishDimension(place, header, figures);
    return true;
}

}  // namespace dxfport
