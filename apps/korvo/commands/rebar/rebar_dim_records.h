// The parameters of a bar dimension as dialog 372 sends them: bytes 4-80
// of the dimension record (RCBMSR).
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/civil.h"

#pragma pack(push, 1)
struct B_RCBMSR {
    uint8_t arrow_kind1;  // 1-11
    uint8_t arrow_kind2;  // the command copies the first
    uint8_t arrow_dir1;   // 2 outward, 1 inward, 0 not chosen (inward)
    uint8_t arrow_dir2;
    uint8_t show_ext1;
    uint8_t show_ext2;
    uint8_t ext_len_flag;
    double gap;           // paper millimetres in the dialog
    double overshoot;
    double arrow_size;
    double ext_len;
    double pitch;
    int32_t bar_count;
    double text_height;
    double text_width;
    int16_t font;
    int32_t group;
    int32_t layer;
};
#pragma pack(pop)

static_assert(sizeof(B_RCBMSR) == 77, "B_RCBMSR is 77 bytes");
static_assert(offsetof(RCBMSR, arrow_kind1) + offsetof(B_RCBMSR, gap) == offsetof(RCBMSR, gap) &&
                  offsetof(RCBMSR, arrow_kind1) + offsetof(B_RCBMSR, bar_count) == offsetof(RCBMSR, bar_count) &&
                  offsetof(RCBMSR, arrow_kind1) + offsetof(B_RCBMSR, layer) == offsetof(RCBMSR, layer) &&
                  offsetof(RCBMSR, arrow_kind1) + sizeof(B_RCBMSR) == offsetof(RCBMSR, end_scale1),
              "the dimension parameters fill the record's bytes 4-80");
