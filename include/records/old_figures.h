// Figure records of the older drawing-file versions (2.0 to 4.0), stored
// in place of the current PTDT, LINE, CIRL, DAEN and S_WORD by the
// single-figure section and, in the 3.x and 4.0 forms, by the element
// sections. Their headers are the old headers of drawing_state.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/drawing_state.h"
#include "records/figures.h"

#pragma pack(push, 1)

// ---------------------------------------------------------------- 2.0 and 3.0

struct PTDT20 {
    // The header fills 12 bytes, so x starts at offset 12 and the record ends at 12 + 24 = 36.
    // This needs pack(1): with natural alignment x would move to 16.
    H_FIG20 header;
    double x;
    double y;
    double size;  // half the current symbol size
};
// A changed field would shift the bytes read from old drawings, so a wrong size has to stop the
// build.
static_assert(sizeof(PTDT20) == 36, "PTDT20 is 36 bytes");

struct LINE20 {
    H_FIG20 header;
    // Fills the 6 bytes between the 12-byte header and x1 at 18; the point record has no such
    // field.
    P_LEN lengths;
    double x1;
    double y1;
    double x2;
    double y2;
    double length;
    double angle;
};
static_assert(sizeof(LINE20) == 66 && offsetof(LINE20, x1) == 18, "LINE20 is 66 bytes");

struct CIRL20 {
    H_FIG20 header;
    P_LEN lengths;
    double x;
    double y;
    // Offset 34: 12 of header, 6 of lengths and 16 for the centre.
    double radius;
    double start;
    double end;
};
static_assert(sizeof(CIRL20) == 58 && offsetof(CIRL20, radius) == 34, "CIRL20 is 58 bytes");

struct DAEN20 {
    H_FIG20 header;
    P_LEN lengths;
    double x;
    double y;
    double start;
    double end;
    double axis_x;
    double axis_y;
};
static_assert(sizeof(DAEN20) == 66 && offsetof(DAEN20, axis_y) == 58, "DAEN20 is 66 bytes");

struct DAEN30 {
    // Embedding the 2.0 record keeps its 66 bytes at the same offsets, so code for DAEN20 can work
    // on `base`; tilt follows at 66.
    DAEN20 base;
    double tilt;
};
static_assert(sizeof(DAEN30) == 74, "DAEN30 is 74 bytes");

struct WORD20 {
    // The leading fields add up to 4 + 1 + 1 + 4 = 10 bytes, and four 16-byte corners then bring
    // height to 74.
    int32_t id;
    uint8_t layer;
    uint8_t group;
    int32_t colour;
    DPT corner[4];
    double height;
    double width;
    double angle;
    char text[101];
};
static_assert(sizeof(WORD20) == 199 && offsetof(WORD20, corner) == 10 &&
                  offsetof(WORD20, height) == 74 && offsetof(WORD20, angle) == 90 &&
                  offsetof(WORD20, text) == 98,
              "WORD20 is 199 bytes");

struct WORD30 {
    int32_t id;
    // This extra byte moves layer from offset 4 to 5 and everything after it by one, so a WORD20
    // can't be read through this type.
    uint8_t flags;
    uint8_t layer;
    uint8_t group;
    int32_t colour;
    DPT corner[4];
    double height;
    double width;
    double angle;
    char text[101];
};
static_assert(sizeof(WORD30) == 200 && offsetof(WORD30, corner) == 11 &&
                  offsetof(WORD30, height) == 75 && offsetof(WORD30, text) == 99,
              "WORD30 is 200 bytes");

// ---------------------------------------------------------------- 3.5 to 3.56

struct PTDT35 {
    // One byte longer than the 2.0 header, which puts x at 13.
    H_FIG35 header;
    double x;
    double y;
    double size;
};
static_assert(sizeof(PTDT35) == 37, "PTDT35 is 37 bytes");

struct LINE35 {
    H_FIG35 header;
    P_LEN lengths;
    double x1;
    double y1;
    double x2;
    double y2;
    double length;
    double angle;
};
static_assert(sizeof(LINE35) == 67 && offsetof(LINE35, x1) == 19 && offsetof(LINE35, length) == 51,
              "LINE35 is 67 bytes");

struct CIRL35 {
    H_FIG35 header;
    P_LEN lengths;
    double x;
    double y;
    double radius;
    double start;
    double end;
};
static_assert(sizeof(CIRL35) == 59 && offsetof(CIRL35, radius) == 35, "CIRL35 is 59 bytes");

struct DAEN35 {
    H_FIG35 header;
    P_LEN lengths;
    double x;
    double y;
    double start;
    double end;
    double axis_x;
    double axis_y;
    // Held directly in the record at 13 + 6 + 48 = 67, not behind a nested base as in DAEN30.
    double tilt;
};
static_assert(sizeof(DAEN35) == 75 && offsetof(DAEN35, tilt) == 67, "DAEN35 is 75 bytes");

// 3.5 texts: a style byte of 10, 20 or 30 and a layer short, no group.
struct WORD35 {
    int32_t id;
    uint8_t style;
    // Covers the two bytes that are layer and group in WORD30. Both records are 200 bytes with
    // corner at 11, so size can't tell them apart; the version must.
    int16_t layer;
    int32_t colour;
    DPT corner[4];
    double height;
    double width;
    double angle;
    char text[101];
};
static_assert(sizeof(WORD35) == 200 && offsetof(WORD35, colour) == 7 &&
                  offsetof(WORD35, corner) == 11 && offsetof(WORD35, text) == 99,
              "WORD35 is 200 bytes");

struct WORD351 {
    // Takes 12 bytes, one more than the leading fields of WORD35, so corner starts at 12.
    HWRD header;
    DPT corner[4];
    double height;
    double width;
    double angle;
    char text[101];
};
static_assert(sizeof(WORD351) == 201 && offsetof(WORD351, height) == 76 &&
                  offsetof(WORD351, angle) == 92 && offsetof(WORD351, text) == 100,
              "WORD351 is 201 bytes");

struct WORD355 {
    HWRD header;
    DPT corner[4];
    double height;
    double width;
    double angle;
    // Still starts at 100 as in WORD351; only what lies beyond the first 101 text bytes differs.
    char text[196];
    float spacing;
    uint8_t font;
};
static_assert(sizeof(WORD355) == 301 && offsetof(WORD355, spacing) == 296 &&
                  offsetof(WORD355, font) == 300,
              "WORD355 is 301 bytes");

// ---------------------------------------------------------------- 4.0

struct PTDT40 {
    // A 14-byte header, one short of the current H_FIG.
    H_FIG40 header;
    double x;
    double y;
    double size;
    double angle;
};
static_assert(sizeof(PTDT40) == 46, "PTDT40 is 46 bytes");

struct LINE40 {
    // With no P_LEN after it, x1 sits at 14 and the record is 5 bytes shorter than LINE35 despite
    // the longer header.
    H_FIG40 header;
    double x1;
    double y1;
    double x2;
    double y2;
    double length;
    double angle;
};
static_assert(sizeof(LINE40) == 62, "LINE40 is 62 bytes");

struct CIRL40 {
    H_FIG40 header;
    double x;
    double y;
    double radius;
    double start;
    double end;
};
static_assert(sizeof(CIRL40) == 54, "CIRL40 is 54 bytes");

struct DAEN40 {
    H_FIG40 header;
    double x;
    double y;
    double start;
    double end;
    double axis_x;
    double axis_y;
    double tilt;
};
static_assert(sizeof(DAEN40) == 70, "DAEN40 is 70 bytes");

struct WORD40 {
    H_WRD40 header;
    DPT corner[4];
    double height;
    double width;
    // A double between width and angle, where WORD355 has a float after the text. Convert field by
    // field: a block copy from height on would put the old angle here.
    double spacing;
    double angle;
    double slant;
    // Runs from 119 to 520, so kTextBytes must stay 401; changing it would resize this old record
    // too and fail the assertion.
    char text[kTextBytes];
};
static_assert(sizeof(WORD40) == 520 && offsetof(WORD40, corner) == 15 &&
                  offsetof(WORD40, height) == 79 && offsetof(WORD40, slant) == 111 &&
                  offsetof(WORD40, text) == 119,
              "WORD40 is 520 bytes");

#pragma pack(pop)
