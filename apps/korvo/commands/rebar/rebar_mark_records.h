// The parameters of a bar mark as dialog 370 sends them: bytes 4-63 of
// the mark record (RCBSIGN).
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/civil.h"

#pragma pack(push, 1)
struct B_RCBSIGN {
    char name[10];     // the mark's symbol
    char bar[10];      // the bar diameter, "D13"
    char spacing[10];  // the centre spacing; empty unless abbreviated
    int32_t bar_count;  // 0 or less: no count in the label
    double text_height;  // paper millimetres
    double text_width;
    int16_t font;
    int32_t group;
    int32_t layer;
};
#pragma pack(pop)

static_assert(sizeof(B_RCBSIGN) == 60, "B_RCBSIGN is 60 bytes");
static_assert(offsetof(RCBSIGN, name) + offsetof(B_RCBSIGN, bar_count) == offsetof(RCBSIGN, bar_count) &&
                  offsetof(RCBSIGN, name) + offsetof(B_RCBSIGN, layer) == offsetof(RCBSIGN, layer) &&
                  offsetof(RCBSIGN, name) + sizeof(B_RCBSIGN) == offsetof(RCBSIGN, line_count),
              "the mark parameters fill the record's bytes 4-63");
