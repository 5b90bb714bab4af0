// Figure records: the common currency of the whole system.
//
// The same byte images live in the single-figure store, its spill files, the
// 5.0 drawing file, the element records, the display list, the work buffer
// and the messages between programs, so these layouts are exact to the byte.
// Records that hold pointers (POLY, POLYGON, SPLN, BMPDATA) keep real
// pointers in memory; their file layouts are written field by field by their
// lists and never copied whole.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

#pragma pack(push, 1)

// A point or vector.
struct DPT {
    double x;
    double y;
};
static_assert(sizeof(DPT) == 16, "DPT is 16 bytes");

// Header of every point, line, circle and ellipse record.
struct H_FIG {
    int32_t id;
    uint8_t flag;        // 0 in the single-figure store, else the owning element's kind code
    int16_t group;       // coordinate group
    int16_t layer;
    int32_t colour;      // 0x00BBGGRR
    uint8_t line_kind;   // for a point: its shape 1..7
    uint8_t line_width;  // 0..16, index of the line-width table
};
static_assert(sizeof(H_FIG) == 15, "H_FIG is 15 bytes");
static_assert(offsetof(H_FIG, group) == 5 && offsetof(H_FIG, layer) == 7 &&
                  offsetof(H_FIG, colour) == 9 && offsetof(H_FIG, line_kind) == 13,
              "H_FIG field offsets");

// Header of a text record. Group and layer sit one byte later than in H_FIG.
struct H_WRD {
    int32_t id;
    uint8_t flags;       // 0x10 vertical writing; bits 0-2 decoration: 1 frame, 2 circle, 4 underline
    uint8_t kind;        // 0 in the single-figure store, else the owning element's kind code
    int16_t group;
    int16_t layer;
    int32_t colour;
    int16_t font;        // index of the drawing table's font table
};
static_assert(sizeof(H_WRD) == 16, "H_WRD is 16 bytes");
static_assert(offsetof(H_WRD, group) == 6 && offsetof(H_WRD, colour) == 10 &&
                  offsetof(H_WRD, font) == 14,
              "H_WRD field offsets");

constexpr uint8_t kTextVertical = 0x10;
constexpr uint8_t kTextDecorationMask = 0x07;
constexpr uint8_t kTextFrame = 1;
constexpr uint8_t kTextCircle = 2;
constexpr uint8_t kTextUnderline = 4;

// Point shapes (the line-kind byte of a point's header).
enum PointShape : uint8_t {
    kPointAsterisk = 1,
    kPointCircle = 2,
    kPointDot = 3,
    kPointPlus = 4,
    kPointSquare = 5,
    kPointTriangle = 6,
    kPointCross = 7,
};

struct PTDT {
    H_FIG header;
    double x;
    double y;
    double size;   // symbol size: mm in base form, pixels in display form
    double angle;  // symbol rotation
};
static_assert(sizeof(PTDT) == 47, "PTDT is 47 bytes");
static_assert(offsetof(PTDT, x) == 15 && offsetof(PTDT, y) == 23, "PTDT field offsets");

struct LINE {
    H_FIG header;
    double x1;
    double y1;
    double x2;
    double y2;
    double length;
    double angle;  // direction start to end
};
static_assert(sizeof(LINE) == 63, "LINE is 63 bytes");
static_assert(offsetof(LINE, length) == 47, "LINE field offsets");

// Circle or arc, counter-clockwise from start to end; equal angles, or 2π
// apart within 0.001, make a whole circle.
struct CIRL {
    H_FIG header;
    double x;
    double y;
    double radius;
    double start;
    double end;
};
static_assert(sizeof(CIRL) == 55, "CIRL is 55 bytes");

// Ellipse or elliptic arc. Axis lengths are whole diameters along the
// ellipse's own axes; angles are measured from its own x axis.
struct DAEN {
    H_FIG header;
    double x;
    double y;
    double start;
    double end;
    double axis_x;
    double axis_y;
    double tilt;
};
static_assert(sizeof(DAEN) == 71, "DAEN is 71 bytes");
static_assert(offsetof(DAEN, axis_x) == 47 && offsetof(DAEN, axis_y) == 55, "DAEN field offsets");

constexpr int kTextBytes = 401;  // at most 400 bytes of text and its zero byte

// One-line text. The four corners are authoritative: corner 4 is the
// insertion point; corner 1 to 2 runs along the line of writing.
struct S_WORD {
    H_WRD header;
    DPT c1;
    DPT c2;
    DPT c3;
    DPT c4;
    double height;
    double width;
    double spacing;
    double angle;
    double slant;  // degrees, carried unchanged
    char text[kTextBytes];
};
static_assert(sizeof(S_WORD) == 521, "S_WORD is 521 bytes");
static_assert(offsetof(S_WORD, height) == 80 && offsetof(S_WORD, slant) == 112 &&
                  offsetof(S_WORD, text) == 120,
              "S_WORD field offsets");

// Polyline: header, vertex count and the vertices held apart. The same head
// begins labels, balloons and the polylines of roads.
struct POLY {
    H_FIG header;
    int32_t count;
    DPT* points;
};

// Filled polygon in display coordinates, as the callers of CDraw::Polygon
// build it; only the header's colour (and kind and width for the outline)
// matter.
struct POLYGON {
    H_FIG header;
    int32_t count;
    DPT* points;
};

// Spline: type 0 uniform quadratic B-spline, type 1 chain of cubic Béziers.
struct SPLN {
    H_FIG header;
    uint8_t type;
    uint8_t reserved;
    int32_t count;
    DPT* points;
};

// Placed raster image: four corners (top-left, top-right, bottom-right,
// bottom-left of the picture), its BMP headers, and palette and pixel rows
// held apart.
struct BMPDATA {
    H_FIG header;
    DPT corners[4];
    BITMAPFILEHEADER file_header;
    BITMAPINFOHEADER info_header;
    RGBQUAD* palette;  // biClrUsed entries; null for 24-bit images
    uint8_t* pixels;   // rows bottom-up, each padded to 4 bytes
};
static_assert(offsetof(BMPDATA, file_header) == 79 && offsetof(BMPDATA, info_header) == 93 &&
                  offsetof(BMPDATA, palette) == 133,
              "BMPDATA pointer-free part keeps its documented offsets");

#pragma pack(pop)
