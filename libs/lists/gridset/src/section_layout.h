// The grid records of the 4.0, 3.5 and 3.4 sections of the drawing file.
// The 5.0 record is STREET itself. Every record has room for 200 figures of
// each kind; only the counted ones carry meaning, the rest are zeros.
#pragma once

#include <cstdint>

#include "listcommon/old_forms.h"
#include "listcommon/text_forms.h"
#include "records/drawing_state.h"
#include "records/structural.h"

#pragma pack(push, 1)

// The grid parameters of 4.0 files: the group as a byte, the layer widened.
struct STREET_PARAM40 {
    uint8_t group;
    int32_t layer;
    int32_t colour;
    DPT origin;
    double angle;
    double mark_radius;
    double pitch_line_offset;
    double overall_line_offset;
    int32_t x_pitch_count;
    int32_t x_side;
    double x_pitches[kStreetMaxPitches];
    int32_t y_pitch_count;
    int32_t y_side;
    double y_pitches[kStreetMaxPitches];
    uint8_t thousands_separator;
};
static_assert(sizeof(STREET_PARAM40) == 1674, "STREET_PARAM40 is 1674 bytes");
static_assert(offsetof(STREET_PARAM40, x_pitch_count) == 57 &&
                  offsetof(STREET_PARAM40, y_pitch_count) == 865 &&
                  offsetof(STREET_PARAM40, thousands_separator) == 1673,
              "STREET_PARAM40 field offsets");

struct STREET40 {
    int32_t point_count;
    int32_t line_count;
    int32_t circle_count;
    int32_t text_count;
    PTDT40 points[kStreetFigures];
    LINE40 lines[kStreetFigures];
    CIRL40 circles[kStreetFigures];
    TEXT40 texts[kStreetFigures];
    STREET_PARAM40 param;
};
static_assert(sizeof(STREET40) == 61890, "STREET40 is 61890 bytes");
static_assert(offsetof(STREET40, lines) == 9216 && offsetof(STREET40, circles) == 21616 &&
                  offsetof(STREET40, texts) == 32416 && offsetof(STREET40, param) == 60216,
              "STREET40 field offsets");

// A grid text of 3.5 files: the old text header, a text field of 196 bytes
// whose last byte is always 0, the spacing in single precision and the font
// number's low byte.
struct TEXT35 {
    HWRD header;
    DPT c1;
    DPT c2;
    DPT c3;
    DPT c4;
    double height;
    double width;
    double angle;
    char text[196];
    float spacing;
    uint8_t font;
};
static_assert(sizeof(TEXT35) == 301, "TEXT35 is 301 bytes");
static_assert(offsetof(TEXT35, text) == 100 && offsetof(TEXT35, spacing) == 296,
              "TEXT35 field offsets");

// A grid text of 3.4 files (3.53 and 3.54): no spacing and no font.
struct TEXT34 {
    HWRD header;
    DPT c1;
    DPT c2;
    DPT c3;
    DPT c4;
    double height;
    double width;
    double angle;
    char text[101];
};
static_assert(sizeof(TEXT34) == 201, "TEXT34 is 201 bytes");

// The grid parameters of 3.x files: no group and no thousands separator.
struct STREET_PARAM35 {
    int32_t layer;
    int32_t colour;
    DPT origin;
    double angle;
    double mark_radius;
    double pitch_line_offset;
    double overall_line_offset;
    int32_t x_pitch_count;
    int32_t x_side;
    double x_pitches[kStreetMaxPitches];
    int32_t y_pitch_count;
    int32_t y_side;
    double y_pitches[kStreetMaxPitches];
};
static_assert(sizeof(STREET_PARAM35) == 1672, "STREET_PARAM35 is 1672 bytes");

template <typename Text>
struct STREET3X {
    int32_t point_count;
    int32_t line_count;
    int32_t circle_count;
    int32_t text_count;
    PTDT35 points[kStreetFigures];
    LINE35 lines[kStreetFigures];
    CIRL35 circles[kStreetFigures];
    Text texts[kStreetFigures];
    STREET_PARAM35 param;
};
using STREET35 = STREET3X<TEXT35>;
using STREET34 = STREET3X<TEXT34>;
static_assert(sizeof(STREET35) == 94488, "STREET35 is 94488 bytes");
static_assert(sizeof(STREET34) == 74488, "STREET34 is 74488 bytes");
static_assert(offsetof(STREET35, lines) == 7416 && offsetof(STREET35, circles) == 20816 &&
                  offsetof(STREET35, texts) == 32616 && offsetof(STREET35, param) == 92816,
              "STREET35 field offsets");
static_assert(offsetof(STREET34, param) == 72816, "STREET34 field offsets");

#pragma pack(pop)
