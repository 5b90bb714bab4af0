#include "structure/pillar_outlines.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// p + u·(cos a, sin a) + v·(−sin a, cos a).
DPT InAxes(const DPT& origin, double angle, double u, double v) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return DPT{origin.x + u * c - v * s, origin.y + u * s + v * c};
}

void SetLine(LINE* line, const DPT& from, const DPT& to) {
    line->x1 = from.x;
    line->y1 = from.y;
    line->x2 = to.x;
    line->y2 = to.y;
}

// The closed rectangle from (u0, v0) to (u1, v1), counter-clockwise from the
// first corner, each side starting where the one before ends.
void SetRectangle(LINE* lines, const DPT& corner, double angle, double u0, double v0, double u1, double v1) {
    const DPT a = InAxes(corner, angle, u0, v0);
    const DPT b = InAxes(corner, angle, u1, v0);
    const DPT c = InAxes(corner, angle, u1, v1);
    const DPT d = InAxes(corner, angle, u0, v1);
    SetLine(&lines[0], a, b);
    SetLine(&lines[1], b, c);
    SetLine(&lines[2], c, d);
    SetLine(&lines[3], d, a);
}

void Pen(H_FIG* header, const H_FIG& pen) {
    std::memcpy(header, &pen, sizeof(H_FIG));
}

}  // namespace

PillarKind PillarKindOf(const char* material) {
    if (material == nullptr) return PillarKind::kNone;
    if (std::strcmp(material, "SRC") == 0 || std::strcmp(material, "その他") == 0) return PillarKind::kConcrete;
    if (std::strcmp(material, "木造構造材") == 0) return PillarKind::kWoodStructural;
    if (std::strcmp(material, "木造補助構造材") == 0) return PillarKind::kWoodAuxiliary;
    if (std::strcmp(material, "木造化粧材") == 0) return PillarKind::kWoodFinish;
    return PillarKind::kNone;
}

PillarFigureCounts PillarFiguresOf(PillarKind kind, PillarShape shape) {
    PillarFigureCounts counts;
    if (shape == PillarShape::kRound) {
        if (kind == PillarKind::kConcrete) counts.circles = 2;
        return counts;
    }
    switch (kind) {
    case PillarKind::kConcrete: counts.lines = 8; break;
    case PillarKind::kWoodStructural: counts.lines = 6; break;
    case PillarKind::kWoodAuxiliary: counts.lines = 5; break;
    case PillarKind::kWoodFinish:
        counts.lines = 4;
        counts.points = 1;
        break;
    case PillarKind::kNone: break;
    }
    return counts;
}

void SetPillarPens(PillarKind kind, PillarShape shape, const H_FIG& pillar_pen, const H_FIG& finish_pen,
                   LINE* lines, CIRL* circles, PTDT* points) {
    const PillarFigureCounts counts = PillarFiguresOf(kind, shape);
    if (counts.circles == 2) {
        Pen(&circles[0].header, pillar_pen);
        Pen(&circles[1].header, finish_pen);
    }
    // A concrete pillar's body is drawn in the pillar pen inside its finish;
    // a wooden one is all finish, its marks in the pillar pen.
    const bool concrete = kind == PillarKind::kConcrete;
    for (int i = 0; i < counts.lines; ++i) {
        const bool square = i < 4;
        Pen(&lines[i].header, (square == concrete) ? pillar_pen : finish_pen);
    }
    if (counts.points == 1) {
        Pen(&points[0].header, pillar_pen);
        // Pen overwrites the whole header, so this byte has to be set after it.
        points[0].header.line_kind = 3;
    }
}

PillarFigureCounts BuildPillarOutline(PillarKind kind, PillarShape shape, const PillarSize& size, const DPT& corner,
                                      double angle, LINE* lines, CIRL* circles, PTDT* points) {
    const PillarFigureCounts counts = PillarFiguresOf(kind, shape);
    const double w = size.w;
    const double h = size.h;
    if (counts.circles == 2) {
        // For a round pillar w is the radius and the box is 2w wide, so the centre lies w along
        // both axes: radius 300 puts it at (300, 300) from the corner.
        const DPT centre = InAxes(corner, angle, w, w);
        for (int i = 0; i < 2; ++i) {
            circles[i].x = centre.x;
            circles[i].y = centre.y;
        }
        circles[0].radius = w;
        circles[1].radius = w + size.finish;
        return counts;
    }
    if (counts.lines == 0) return counts;
    SetRectangle(lines, corner, angle, 0.0, 0.0, w, h);
    if (kind == PillarKind::kConcrete) {
        const double f = size.finish;
        // The finish grows the body on all four sides: 600 by 400 with 25 runs from (-25, -25) to
        // (625, 425).
        SetRectangle(lines + 4, corner, angle, -f, -f, w + f, h + f);
    }
    if (kind == PillarKind::kWoodStructural || kind == PillarKind::kWoodAuxiliary) {
        SetLine(&lines[4], corner, InAxes(corner, angle, w, h));
    }
    if (kind == PillarKind::kWoodStructural) {
        SetLine(&lines[5], InAxes(corner, angle, 0.0, h), InAxes(corner, angle, w, 0.0));
    }
    if (counts.points == 1) {
        const DPT centre = InAxes(corner, angle, w / 2.0, h / 2.0);
        points[0].x = centre.x;
        points[0].y = centre.y;
        points[0].size = 0.8 * std::min(w, h);
    }
    return counts;
}

PillarFigureCounts BuildCentredPillarOutline(PillarKind kind, PillarShape shape, const PillarSize& size,
                                             const DPT& centre, double angle, LINE* lines, CIRL* circles,
                                             PTDT* points) {
    const DPT corner = shape == PillarShape::kRound ? InAxes(centre, angle, -size.w, -size.w)
                                                    : InAxes(centre, angle, -size.w / 2.0, -size.h / 2.0);
    const PillarFigureCounts counts = BuildPillarOutline(kind, shape, size, corner, angle, lines, circles, points);
    // The circles' centre is the point itself, not a turned corner's image.
    for (int i = 0; i < counts.circles; ++i) {
        circles[i].x = centre.x;
        circles[i].y = centre.y;
    }
    return counts;
}

void FitPillarToWall(const LINE& side1, const LINE& side2, double group_rotation, DPT* point, double* angle) {
    // The midpoints form the centre line only if both sides run the same way. Opposite directions
    // would bring the two midpoints together and leave no usable line.
    const DPT from{(side1.x1 + side2.x1) / 2.0, (side1.y1 + side2.y1) / 2.0};
    const DPT to{(side1.x2 + side2.x2) / 2.0, (side1.y2 + side2.y2) / 2.0};
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double phi = std::atan2(dy, dx);
    // A cosine of 1 or -1 means along the x axis, in either direction, and the angle stays as
    // given. A line without length also ends here, since atan2(0, 0) is 0.
    if (std::fabs(std::cos(phi)) != 1.0) *angle = phi - group_rotation;
    const double dd = dx * dx + dy * dy;
    // A centre line without length has no foot; the point stays.
    if (!(dd > 0.0) || !std::isfinite(dd)) return;
    // t is not limited to 0..1, so the foot may lie beyond the wall's ends. From (0, 100) to
    // (1000, 100), the point (250, 130) gives t = 0.25 and moves to (250, 100).
    const double t = ((point->x - from.x) * dx + (point->y - from.y) * dy) / dd;
    *point = DPT{from.x + t * dx, from.y + t * dy};
}

PillarSide ChoosePillarSide(const DPT& cursor, const DPT& base, double angle, const PillarSize& size) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double dx = cursor.x - base.x;
    const double dy = cursor.y - base.y;
    const double u = dx * c + dy * s;  // turned by −a about the base point
    const double v = -dx * s + dy * c;
    PillarSide side;
    if (u > size.w / 2.0) side.x = 1;
    else if (u < -size.w / 2.0) side.x = -1;
    if (v > size.h / 2.0) side.y = 1;
    else if (v < -size.h / 2.0) side.y = -1;
    return side;
}

// The offset is measured from the face nearest the base point. With w 600 and offset 200, side +1
// shifts by -200 (box -200 to 400), side -1 by -400 (box -400 to 200) and side 0 by -300. Circles
// use 2w in both directions: radius 300 and offset 100 give -100, -500 and -300.
PillarShift PillarSideShift(const PillarSide& side, const PillarSize& size) {
    const double w = size.w;
    const double h = size.h;
    PillarShift shift{};
    if (side.x > 0) {
        shift.figures.x = -size.offset_x;
        shift.circles.x = -size.offset_x;
    } else if (side.x < 0) {
        shift.figures.x = -(w - size.offset_x);
        shift.circles.x = -(2.0 * w - size.offset_x);
    } else {
        shift.figures.x = -w / 2.0;
        shift.circles.x = -w;
    }
    if (side.y > 0) {
        shift.figures.y = -size.offset_y;
        shift.circles.y = -size.offset_y;
    } else if (side.y < 0) {
        shift.figures.y = -(h - size.offset_y);
        shift.circles.y = -(2.0 * w - size.offset_y);
    } else {
        shift.figures.y = -h / 2.0;
        shift.circles.y = -w;
    }
    return shift;
}

// Adds to the coordinates in place, so a second call moves the figures again; they must be freshly
// built, with the same angle. At a quarter turn the shift (-300, 0) becomes (0, -300).
void ShiftPillarFigures(const PillarShift& shift, double angle, const PillarFigureCounts& counts, LINE* lines,
                        CIRL* circles, PTDT* points) {
    const DPT zero{0.0, 0.0};
    const DPT f = InAxes(zero, angle, shift.figures.x, shift.figures.y);
    const DPT r = InAxes(zero, angle, shift.circles.x, shift.circles.y);
    for (int i = 0; i < counts.lines; ++i) {
        lines[i].x1 += f.x;
        lines[i].y1 += f.y;
        lines[i].x2 += f.x;
        lines[i].y2 += f.y;
    }
    for (int i = 0; i < counts.points; ++i) {
        points[i].x += f.x;
        points[i].y += f.y;
    }
    for (int i = 0; i < counts.circles; ++i) {
        circles[i].x += r.x;
        circles[i].y += r.y;
    }
}
