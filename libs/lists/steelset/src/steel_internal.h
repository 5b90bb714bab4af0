// What the sources of the steel list share: the owner flag, the section
// kinds, the numbering of an appended member's figures and the record
// forms of the older file layouts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "listcommon/old_forms.h"
#include "records/structural.h"

namespace steelset {

constexpr uint8_t kSteelFlag = 128;  // owner code of every steel figure
constexpr int kKindCount = 6;        // section kinds 0..5

// The figure counts of a section kind's outline; false for an unknown kind.
bool CountsOfKind(int kind, STL_NO* counts);

// Both figure counts lie within the record's 100 slots.
bool CountsUsable(const STL_NO& counts);

// Writes ids and the steel flag into the counted figures of an appended
// member, ids taken from the process-wide source as one block proposed at
// `proposedBase`. The counts must be usable.
void NumberFigures(const STL_NO& counts, LINE* lines, CIRL* circles, int32_t proposedBase);

// The id seed of one record: its first line and circle slots.
int32_t SeedOf(const STEEL& rec);

}  // namespace steelset

#pragma pack(push, 1)

struct STEEL40_REC {
    char text[50];
    uint8_t kind;
    uint8_t group;
    int32_t layer;
    DPT position;
    double sizes[10];
    double angle;
    double offset_x;
    double offset_y;
    int32_t line_count;
    int32_t circle_count;
    LINE40 lines[kElementFigures];  // beyond the counts zero
    CIRL40 circles[kElementFigures];
};
static_assert(sizeof(STEEL40_REC) == 11784, "STEEL40_REC is 11784 bytes");
static_assert(offsetof(STEEL40_REC, layer) == 52 && offsetof(STEEL40_REC, position) == 56 &&
                  offsetof(STEEL40_REC, angle) == 152 && offsetof(STEEL40_REC, line_count) == 176 &&
                  offsetof(STEEL40_REC, lines) == 184 && offsetof(STEEL40_REC, circles) == 6384,
              "STEEL40_REC field offsets");

// The 3.5 record holds no group of the member.
struct STEEL35_REC {
    char text[50];
    uint8_t unused[51];
    uint8_t kind;
    int32_t layer;
    DPT position;
    double sizes[10];
    double angle;
    double offset_x;
    double offset_y;
    int32_t line_count;
    int32_t circle_count;
    LINE35 lines[kElementFigures];  // every slot, whatever it holds
    CIRL35 circles[kElementFigures];
};
static_assert(sizeof(STEEL35_REC) == 12834, "STEEL35_REC is 12834 bytes");
static_assert(offsetof(STEEL35_REC, kind) == 101 && offsetof(STEEL35_REC, layer) == 102 &&
                  offsetof(STEEL35_REC, position) == 106 && offsetof(STEEL35_REC, angle) == 202 &&
                  offsetof(STEEL35_REC, line_count) == 226 && offsetof(STEEL35_REC, lines) == 234 &&
                  offsetof(STEEL35_REC, circles) == 6934,
              "STEEL35_REC field offsets");

#pragma pack(pop)
