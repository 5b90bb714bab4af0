// What the sources of the pillar list share: the owner flags, the material
// classes, the numbering of an appended pillar's figures and the record
// forms of the older file layouts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "listcommon/old_forms.h"
#include "records/structural.h"

namespace pillarset {

constexpr uint8_t kPillarFlag = 16;  // owner code of a pillar's own figures
constexpr uint8_t kFinishFlag = 48;  // ... and of its finish figures

// The material classes of the pillar dialog that decide a rectangular
// pillar's figures.
constexpr const char* kMaterialSrc = "SRC";
constexpr const char* kMaterialOther = "その他";
constexpr const char* kMaterialTimber = "木造構造材";
constexpr const char* kMaterialTimberAux = "木造補助構造材";
constexpr const char* kMaterialTimberFacing = "木造化粧材";

// The material is exactly `material` (the field may lack its zero byte).
bool MaterialIs(const B_PILLAR& param, const char* material);
// "SRC" and "その他" keep a finish outline of their own.
bool IsSrcOrOther(const B_PILLAR& param);

// Both figure counts lie within the record's 100 slots.
bool FigureCountsUsable(const PILLAR& rec);

// Writes ids and owner flags into an appended pillar, ids taken from the
// process-wide source as one block proposed at `proposedBase`; first copies
// the outline over the finish outline unless the material has a finish.
// The counts must be usable.
void NumberFigures(PILLAR* rec, int32_t proposedBase);

// The id seed of one record: its first line and circle slots.
int32_t SeedOf(const PILLAR& rec);

}  // namespace pillarset

#pragma pack(push, 1)

// ---------------------------------------------------------------- 4.0 layout

// The outline block of a 4.0 record: the four lines of a rectangular
// pillar's outline, or the circle of a circular one.
struct PILLAR40_CIRCLE_SIDE {
    CIRL40 circle;
    uint8_t unused[194];
};
union PILLAR40_SIDE {
    LINE40 lines[4];
    PILLAR40_CIRCLE_SIDE round;
};
static_assert(sizeof(PILLAR40_SIDE) == 248, "PILLAR40_SIDE is 248 bytes");

struct PILLAR40_REC {
    uint8_t unused[50];
    char material[50];
    uint8_t group;
    int32_t layer;
    DPT position;
    double angle;
    double size_x;
    double size_y;
    double offset_x;
    double offset_y;
    PILLAR40_SIDE outline;  // the first outline side only
    int32_t line_count;
    int32_t circle_count;   // non-zero: the outline block holds a circle
    LINE40 lines[kElementFigures];
    CIRL40 circles[kElementFigures];
};
static_assert(sizeof(PILLAR40_REC) == 12017, "PILLAR40_REC is 12017 bytes");
static_assert(offsetof(PILLAR40_REC, material) == 50 && offsetof(PILLAR40_REC, layer) == 101 &&
                  offsetof(PILLAR40_REC, position) == 105 && offsetof(PILLAR40_REC, angle) == 121 &&
                  offsetof(PILLAR40_REC, outline) == 161 && offsetof(PILLAR40_REC, line_count) == 409 &&
                  offsetof(PILLAR40_REC, lines) == 417 && offsetof(PILLAR40_REC, circles) == 6617,
              "PILLAR40_REC field offsets");

// ---------------------------------------------------------------- 3.5 layout

// The circular form of a 3.5 outline block: the side's first 236 bytes
// taken as two circles and two lines, whatever a circular pillar holds
// there. The circles' centres are stored as (x, -y), without the paper
// shift of every other position.
struct PILLAR35_ARC_SIDE {
    CIRL35 circles[2];
    LINE35 caps[2];
    uint8_t unused[16];
};
union PILLAR35_SIDE {
    LINE35 lines[4];
    PILLAR35_ARC_SIDE arc;
};
static_assert(sizeof(PILLAR35_SIDE) == 268, "PILLAR35_SIDE is 268 bytes");

struct PILLAR35_REC {
    char material[50];
    uint8_t unused1[52];
    uint8_t layer;
    uint8_t group;
    uint8_t unused2[2];
    DPT position;
    double angle;
    double size_x;
    double size_y;
    double offset_x;
    double offset_y;
    PILLAR35_SIDE outline;  // the first outline side only
    int32_t line_count;
    int32_t circle_count;   // non-zero: the outline block has the circular form
    LINE35 lines[kElementFigures];
    CIRL35 circles[kElementFigures];
};
static_assert(sizeof(PILLAR35_REC) == 13038, "PILLAR35_REC is 13038 bytes");
static_assert(offsetof(PILLAR35_REC, layer) == 102 && offsetof(PILLAR35_REC, group) == 103 &&
                  offsetof(PILLAR35_REC, position) == 106 && offsetof(PILLAR35_REC, angle) == 122 &&
                  offsetof(PILLAR35_REC, outline) == 162 && offsetof(PILLAR35_REC, line_count) == 430 &&
                  offsetof(PILLAR35_REC, lines) == 438 && offsetof(PILLAR35_REC, circles) == 7138,
              "PILLAR35_REC field offsets");

#pragma pack(pop)
