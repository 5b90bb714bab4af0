// The dimension record of 4.0 files, which the dimension list files in its
// own section and the block store files inside its masters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "listcommon/text_forms.h"
#include "records/annotation.h"
#include "records/old_figures.h"

#pragma pack(push, 1)

// A dimension in a 4.0 section: no extension-length fields, old headers,
// positions relative to the sheet centre.
struct MEASURE40 {
    int16_t kind;
    uint8_t style[8];  // arrow kinds, directions, show flags, style and comma flags
    double gap;
    double overshoot;
    double arrow_size;
    double text_height;
    double text_width;
    double spare;
    double end_scale1;
    double end_scale2;
    DPT def_points[5];
    uint8_t counts[4];  // points, lines, circles, texts
    PTDT40 points[kMeasurePoints];
    LINE40 lines[kMeasureLines];
    CIRL40 circles[kMeasureCircles];
    TEXT40 texts[kMeasureTexts];
};
static_assert(sizeof(MEASURE40) == 1619, "MEASURE40 is 1619 bytes");
static_assert(offsetof(MEASURE40, gap) == 10 && offsetof(MEASURE40, text_height) == 34 &&
                  offsetof(MEASURE40, end_scale1) == 58 && offsetof(MEASURE40, def_points) == 74 &&
                  offsetof(MEASURE40, counts) == 154 && offsetof(MEASURE40, points) == 158 &&
                  offsetof(MEASURE40, lines) == 250 && offsetof(MEASURE40, circles) == 932 &&
                  offsetof(MEASURE40, texts) == 1202,
              "MEASURE40 field offsets");

#pragma pack(pop)
