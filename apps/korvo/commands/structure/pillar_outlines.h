// The figures of one pillar as the pillar command lays them out: the outline
// of each material class and shape, centred on a point for the rubber band,
// or laid on the side of a base point that the cursor chooses. Pure
// geometry on figure records; the command owns the buffer and the screen.
#pragma once

#include "records/figures.h"

// The material classes that have figures, as the kind text names them.
enum class PillarKind {
    kNone,            // any other text: no figures
    kConcrete,        // "SRC" and "その他": outline and finish outline
    kWoodStructural,  // "木造構造材": square and both diagonals
    kWoodAuxiliary,   // "木造補助構造材": square and one diagonal
    kWoodFinish,      // "木造化粧材": square and a centre mark
};

enum class PillarShape { kSquare = 1, kRound = 2 };

PillarKind PillarKindOf(const char* material);

// The figures of one pillar of that kind and shape: lines, circles, points
// (all 0 for a kind without figures, and for a round wooden pillar).
struct PillarFigureCounts {
    int lines = 0;
    int circles = 0;
    int points = 0;
};
PillarFigureCounts PillarFiguresOf(PillarKind kind, PillarShape shape);

// Up to this many of each per pillar.
constexpr int kPillarMaxLines = 8;
constexpr int kPillarMaxCircles = 2;
constexpr int kPillarMaxPoints = 1;

// The sizes of the parameter record: W (the radius of a round pillar), H,
// the offsets of the base point inside the near faces, the finish distance.
struct PillarSize {
    double w = 0.0;
    double h = 0.0;
    double offset_x = 0.0;
    double offset_y = 0.0;
    double finish = 0.0;
};

// The pens of each of one pillar's figures: the outline of a concrete pillar
// and the diagonals and mark of a wooden one in the pillar pen, the finish
// outline and the wooden square in the finish pen; the centre mark's shape
// byte 3. `lines`, `circles`, `points` get as many headers as
// PillarFiguresOf names.
void SetPillarPens(PillarKind kind, PillarShape shape, const H_FIG& pillar_pen, const H_FIG& finish_pen,
                   LINE* lines, CIRL* circles, PTDT* points);

// The coordinates, radii and symbol size of one pillar whose corner (the
// origin of its own axes, turned by `angle`) is `corner`; headers and the
// other fields are left as they are. Returns what was written.
PillarFigureCounts BuildPillarOutline(PillarKind kind, PillarShape shape, const PillarSize& size, const DPT& corner,
                                      double angle, LINE* lines, CIRL* circles, PTDT* points);

// The same outline centred on `centre` (the rubber band under the cursor).
PillarFigureCounts BuildCentredPillarOutline(PillarKind kind, PillarShape shape, const PillarSize& size,
                                             const DPT& centre, double angle, LINE* lines, CIRL* circles,
                                             PTDT* points);

// A pillar placed inside a straight wall whose guide frame begins with the
// two sides `side1` and `side2`: `point` moves to its foot on the wall's
// centre line, and unless the wall runs along the x axis `angle` becomes the
// wall's direction less `group_rotation`, so that the pillar turns with it.
void FitPillarToWall(const LINE& side1, const LINE& side2, double group_rotation, DPT* point, double* angle);

// The side of the base point on which the cursor lies, in the pillar's axes:
// +1 right (up), -1 left (down), 0 the middle band of width W (height H)
// about the base point, its bounds included.
struct PillarSide {
    int x = 0;
    int y = 0;
};
PillarSide ChoosePillarSide(const DPT& cursor, const DPT& base, double angle, const PillarSize& size);

// The shift, in the pillar's axes, that moves an outline built with its
// corner on a position to that side: one for lines and points, one for
// circles (a round pillar's box is 2W wide).
struct PillarShift {
    DPT figures;
    DPT circles;
};
PillarShift PillarSideShift(const PillarSide& side, const PillarSize& size);

// Moves the built figures by `shift` along the pillar's axes.
void ShiftPillarFigures(const PillarShift& shift, double angle, const PillarFigureCounts& counts, LINE* lines,
                        CIRL* circles, PTDT* points);
