// Records of the outside element lists: multi-line texts, contour lines and
// clothoids (polylines are POLY, figures.h).
//
// Each begins with a pointer-free head, count included, that is copied and
// filed whole; its array is held apart and follows the head in files.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/figures.h"

#pragma pack(push, 1)

// ---------------------------------------------------------------- multi-line text

// Laid out as the head of an S_WORD up to the angle; the three sizes are
// scaled like the S_WORD sizes at the same offsets.
struct MTEXT_HEAD {
    H_WRD header;
    DPT c1;
    DPT c2;
    DPT c3;
    DPT c4;
    double height;   // scaled with the y display rate
    double width;    // scaled with the x display rate
    double spacing;  // scaled with the x display rate
    double angle;    // radians
    int32_t text_bytes;  // byte length of the text buffer
};
static_assert(sizeof(MTEXT_HEAD) == 116, "MTEXT_HEAD is 116 bytes");
static_assert(offsetof(MTEXT_HEAD, c1) == offsetof(S_WORD, c1) &&
                  offsetof(MTEXT_HEAD, height) == offsetof(S_WORD, height) &&
                  offsetof(MTEXT_HEAD, angle) == offsetof(S_WORD, angle) &&
                  offsetof(MTEXT_HEAD, text_bytes) == 112,
              "MTEXT_HEAD field offsets");

struct MTEXT {
    MTEXT_HEAD head;
    char* text;  // `text_bytes` bytes held apart
};
static_assert(offsetof(MTEXT, text) == 116, "MTEXT pointer-free part keeps its documented offsets");

// ---------------------------------------------------------------- contour line

enum ContourVertexKind : uint8_t {
    kContourStraight = 0,  // a straight piece from the previous vertex
    kContourArcMiddle = 1, // middle of an arc through the previous, this and the next vertex
    kContourSplineMiddle = 2,  // middle of a spline piece through the same three vertices
};

struct CONTOUR_VERTEX {
    uint8_t kind;  // ContourVertexKind
    DPT point;
};
static_assert(sizeof(CONTOUR_VERTEX) == 17, "CONTOUR_VERTEX is 17 bytes");

struct CONTOUR_HEAD {
    H_FIG header;
    char name[256];  // zero-ended
    union {
        double elevation;     // metres
        int32_t reserved[2];  // the same eight bytes, for code that copies them as two ints
    };
    int32_t vertex_count;
};
static_assert(sizeof(CONTOUR_HEAD) == 283, "CONTOUR_HEAD is 283 bytes");
static_assert(offsetof(CONTOUR_HEAD, name) == 15 && offsetof(CONTOUR_HEAD, elevation) == 271 &&
                  offsetof(CONTOUR_HEAD, reserved) == 271 && offsetof(CONTOUR_HEAD, vertex_count) == 279,
              "CONTOUR_HEAD field offsets");

struct CONTOUR {
    CONTOUR_HEAD head;
    CONTOUR_VERTEX* vertices;
};
static_assert(offsetof(CONTOUR, vertices) == 283, "CONTOUR pointer-free part keeps its documented offsets");

// ---------------------------------------------------------------- clothoid

// The curve's parameters, as the clothoid dialog hands them over: A² = R L.
struct CLOSOID_CURVE {
    double radius;     // R, at the end of the curve
    double parameter;  // A
    double length;     // L, from the base point to the end
    int32_t accuracy;  // 50, 100, 150, 200 or 250
};
static_assert(sizeof(CLOSOID_CURVE) == 28, "CLOSOID_CURVE is 28 bytes");

struct CLOSOID_HEAD {
    int32_t unknown1;
    H_FIG header;
    union {
        CLOSOID_CURVE curve;
        uint8_t unknown2[28];  // the same bytes, for code that copies them whole
    };
    DPT reference;     // base point, where the curve starts with curvature 0
    double direction;  // radians, the tangent at the base point
    int32_t point_count;
};
static_assert(sizeof(CLOSOID_HEAD) == 75, "CLOSOID_HEAD is 75 bytes");
static_assert(offsetof(CLOSOID_HEAD, header) == 4 && offsetof(CLOSOID_HEAD, curve) == 19 &&
                  offsetof(CLOSOID_HEAD, reference) == 47 &&
                  offsetof(CLOSOID_HEAD, direction) == 63 && offsetof(CLOSOID_HEAD, point_count) == 71,
              "CLOSOID_HEAD field offsets");

struct CLOSOID {
    CLOSOID_HEAD head;
    DPT* points;  // `point_count` sampled points held apart
};
static_assert(offsetof(CLOSOID, points) == 75, "CLOSOID pointer-free part keeps its documented offsets");

#pragma pack(pop)
