// Records of the structural elements: grids, pillars, walls, wall openings,
// steel members, stairs and structural bodies.
//
// The pointer-free records (STREET, PILLAR, WALL, OPEN, STEEL) are also the
// records of the 5.0 drawing file and are copied whole, so every offset is
// part of the file format. STAIR and KUTAI own figure arrays through
// pointers: their heads are copied and filed whole, the rest field by field.
// Counts are the numbers of slots in use from the first; slots beyond a
// count carry no meaning.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/figures.h"
#include "records/text_item.h"

#pragma pack(push, 1)

// ---------------------------------------------------------------- grid

constexpr int kStreetCapacity = 5;       // grids in a drawing
constexpr int kStreetFigures = 200;      // slots of each figure kind of a grid
constexpr int kStreetMaxPitches = 100;   // pitches in each direction

// The parameters a grid is generated from; every change regenerates the
// whole STREET from them.
struct B_STREET {
    int16_t group;   // of every figure and of `origin`
    int16_t layer;
    int32_t colour;
    DPT origin;      // where the first X axis crosses the first Y axis
    double angle;    // turn of the whole grid about `origin`, radians
    double mark_radius;          // radius of the axis mark circles, paper mm
    double pitch_line_offset;    // paper mm from the extension lines' start to the pitch dimension line
    double overall_line_offset;  // paper mm from the pitch to the overall dimension line
    int32_t x_pitch_count;       // 1..100; there are one more X axes
    int32_t x_side;              // 956 below the grid, 957 above, 958 both
    double x_pitches[kStreetMaxPitches];  // entry i: X axis i to X axis i+1
    int32_t y_pitch_count;
    int32_t y_side;              // 956 left of the grid, 957 right, 958 both
    double y_pitches[kStreetMaxPitches];
    uint8_t thousands_separator; // 1: dimension texts get separators
};
static_assert(sizeof(B_STREET) == 1673, "B_STREET is 1673 bytes");
static_assert(offsetof(B_STREET, origin) == 8 && offsetof(B_STREET, x_pitch_count) == 56 &&
                  offsetof(B_STREET, x_pitches) == 64 && offsetof(B_STREET, y_pitch_count) == 864 &&
                  offsetof(B_STREET, y_pitches) == 872 &&
                  offsetof(B_STREET, thousands_separator) == 1672,
              "B_STREET field offsets");

// A grid with its generated figures and the parameters behind them. The
// whole record is zeroed before each generation.
struct STREET {
    int32_t point_count;
    int32_t line_count;
    int32_t circle_count;
    int32_t text_count;
    PTDT points[kStreetFigures];   // dimension ticks
    LINE lines[kStreetFigures];    // axes, extension and dimension lines, mark leaders
    CIRL circles[kStreetFigures];  // mark circles
    TEXT texts[kStreetFigures];    // dimension and mark texts
    B_STREET param;
};
static_assert(sizeof(STREET) == 62689, "STREET is 62689 bytes");
static_assert(offsetof(STREET, points) == 16 && offsetof(STREET, lines) == 9416 &&
                  offsetof(STREET, circles) == 22016 && offsetof(STREET, texts) == 33016 &&
                  offsetof(STREET, param) == 61016,
              "STREET field offsets");

// ---------------------------------------------------------------- guide frames

// One side of a straight guide frame: lines 0 and 1 are the two faces, line
// 2 the cap at the start, line 3 the cap at the end.
struct STRAIGHT_SIDE {
    LINE lines[4];
};
static_assert(sizeof(STRAIGHT_SIDE) == 252, "STRAIGHT_SIDE is 252 bytes");

// One side of an arc guide frame: the two face arcs, then the start and end
// caps.
struct ARC_SIDE {
    CIRL faces[2];
    LINE caps[2];
};
static_assert(sizeof(ARC_SIDE) == 236, "ARC_SIDE is 236 bytes");

// A frame slot of a wall or an opening. Which form it holds is told by the
// record's circle count alone (0: straight); an arc side leaves the last 16
// bytes zero.
union GUIDE_SIDE {
    STRAIGHT_SIDE straight;
    ARC_SIDE arc;
};
static_assert(sizeof(GUIDE_SIDE) == 252, "GUIDE_SIDE is 252 bytes");

// Straight guide frame: side 0 the body outline, side 1 the finish outline.
struct FRAME1 {
    STRAIGHT_SIDE sides[2];
};
static_assert(sizeof(FRAME1) == 504, "FRAME1 is 504 bytes");

// Arc guide frame, sides as in FRAME1.
struct FRAME2 {
    ARC_SIDE sides[2];
};
static_assert(sizeof(FRAME2) == 472, "FRAME2 is 472 bytes");

// ---------------------------------------------------------------- wall

struct B_WALL {
    char kind[52];       // zero-ended kind name
    int16_t group;       // `start` and `end` are in its coordinates
    int16_t layer;
    uint8_t end_shape;   // 0 both ends capped, 1 start only, 2 end only, 3 neither
    DPT start;           // the wall's reference line
    DPT end;
    double thickness;
    double offset;       // from a face to the reference line
    double finish1;      // finish thickness outside the first face (negative: inside)
    double finish2;      // finish thickness outside the second face
    double finish_run_on;  // how far the finish runs on beyond the body's ends
};
static_assert(sizeof(B_WALL) == 129, "B_WALL is 129 bytes");
static_assert(offsetof(B_WALL, group) == 52 && offsetof(B_WALL, end_shape) == 56 &&
                  offsetof(B_WALL, start) == 57 && offsetof(B_WALL, thickness) == 89 &&
                  offsetof(B_WALL, finish1) == 105 && offsetof(B_WALL, finish_run_on) == 121,
              "B_WALL field offsets");

constexpr int kElementFigures = 100;  // line and circle slots of the fixed element records

struct WALL {
    B_WALL param;
    GUIDE_SIDE frame[2];  // the guide frame the wall was made from
    int32_t line_count;
    int32_t circle_count;  // 0 marks a wall made from a straight frame
    LINE lines[kElementFigures];
    CIRL circles[kElementFigures];
};
static_assert(sizeof(WALL) == 12441, "WALL is 12441 bytes");
static_assert(offsetof(WALL, frame) == 129 && offsetof(WALL, line_count) == 633 &&
                  offsetof(WALL, circle_count) == 637 && offsetof(WALL, lines) == 641 &&
                  offsetof(WALL, circles) == 6941,
              "WALL field offsets");

// An entry of the wall list's region table: the wall it belongs to, then
// bytes this system neither reads nor writes.
struct WLL_REGION {
    int32_t wall;
    uint8_t reserved[79];
};
static_assert(sizeof(WLL_REGION) == 83, "WLL_REGION is 83 bytes");

// ---------------------------------------------------------------- opening

struct B_OPEN {
    char text[50];       // zero-ended when shorter
    uint8_t sill;        // non-zero: the opening has a sill and its figures are shown
    int16_t base_point;  // 956 begins at the placed point, 957 centred, 958 ends there
    double width;        // along the wall
    double offset;       // shift along the wall from the placed point
};
static_assert(sizeof(B_OPEN) == 69, "B_OPEN is 69 bytes");
static_assert(offsetof(B_OPEN, sill) == 50 && offsetof(B_OPEN, base_point) == 51 &&
                  offsetof(B_OPEN, width) == 53 && offsetof(B_OPEN, offset) == 61,
              "B_OPEN field offsets");

struct OPEN {
    B_OPEN param;
    GUIDE_SIDE frame[2];
    int32_t line_count;
    int32_t circle_count;  // 0 marks an opening made from a straight frame
    LINE lines[kElementFigures];
    CIRL circles[kElementFigures];
};
static_assert(sizeof(OPEN) == 12381, "OPEN is 12381 bytes");
static_assert(offsetof(OPEN, frame) == 69 && offsetof(OPEN, line_count) == 573 &&
                  offsetof(OPEN, circle_count) == 577 && offsetof(OPEN, lines) == 581 &&
                  offsetof(OPEN, circles) == 6881,
              "OPEN field offsets");

// ---------------------------------------------------------------- steel

struct B_STEEL {
    char text[50];
    uint8_t reserved[2];
    int16_t group;
    int16_t layer;
    uint8_t kind;       // section shape 0..5: H, box, pipe, channel, lipped channel, unequal angle
    DPT position;       // insertion point
    double sizes[10];   // section dimensions in mm; their meaning depends on `kind`
    double angle;       // turn of the outline about `position`
    double offset_x;    // offset of the section from the insertion point
    double offset_y;
};
static_assert(sizeof(B_STEEL) == 177, "B_STEEL is 177 bytes");
static_assert(offsetof(B_STEEL, group) == 52 && offsetof(B_STEEL, kind) == 56 &&
                  offsetof(B_STEEL, position) == 57 && offsetof(B_STEEL, sizes) == 73 &&
                  offsetof(B_STEEL, angle) == 153 && offsetof(B_STEEL, offset_y) == 169,
              "B_STEEL field offsets");

// The figure counts of a steel member.
struct STL_NO {
    int32_t line_count;
    int32_t circle_count;
};
static_assert(sizeof(STL_NO) == 8, "STL_NO is 8 bytes");

struct STEEL {
    B_STEEL param;
    STL_NO counts;
    LINE lines[kElementFigures];
    CIRL circles[kElementFigures];
};
static_assert(sizeof(STEEL) == 11985, "STEEL is 11985 bytes");
static_assert(offsetof(STEEL, counts) == 177 && offsetof(STEEL, lines) == 185 &&
                  offsetof(STEEL, circles) == 6485,
              "STEEL field offsets");

// ---------------------------------------------------------------- pillar

struct B_PILLAR {
    char material[52];  // zero-ended material class; decides a rectangular pillar's figures
    int16_t group;
    int16_t layer;
    DPT position;       // placement point
    double angle;       // turn already applied to the figures, kept for edits
    double size_x;      // width; the radius of a circular pillar
    double size_y;      // depth
    double offset_x;
    double offset_y;
    double finish;      // finish thickness
};
static_assert(sizeof(B_PILLAR) == 120, "B_PILLAR is 120 bytes");
static_assert(offsetof(B_PILLAR, group) == 52 && offsetof(B_PILLAR, position) == 56 &&
                  offsetof(B_PILLAR, angle) == 72 && offsetof(B_PILLAR, finish) == 112,
              "B_PILLAR field offsets");

// One outline side of a pillar: four lines, or for a circular pillar one
// circle and zeros.
union PILLAR_SIDE {
    LINE lines[4];
    CIRL circle;
    ARC_SIDE round;  // the same circular side read as two circles, then two lines
};
static_assert(sizeof(PILLAR_SIDE) == 252, "PILLAR_SIDE is 252 bytes");

struct PILLAR {
    B_PILLAR param;
    PILLAR_SIDE outline[2];  // the pillar's outline, then its finish outline
    int32_t point_flag;      // above 0: `point` holds the centre mark
    int32_t line_count;
    int32_t circle_count;    // non-zero marks a circular pillar
    PTDT point;
    LINE lines[kElementFigures];
    CIRL circles[kElementFigures];
};
static_assert(sizeof(PILLAR) == 12483, "PILLAR is 12483 bytes");
static_assert(offsetof(PILLAR, outline) == 120 && offsetof(PILLAR, point_flag) == 624 &&
                  offsetof(PILLAR, line_count) == 628 && offsetof(PILLAR, circle_count) == 632 &&
                  offsetof(PILLAR, point) == 636 && offsetof(PILLAR, lines) == 683 &&
                  offsetof(PILLAR, circles) == 6983,
              "PILLAR field offsets");

// ---------------------------------------------------------------- stair

// The parameters of a stair as its dialog fills them; copied and filed whole.
struct STAIR_HEAD {
    char kind[52];       // zero-ended: straight flight or a flight turning back
    uint8_t area;        // 1: the area outline is part of the stair
    uint8_t arrow;       // 1: the direction arrow is part of the stair
    DPT corners[4];      // the stair's rectangle
    double width;
    double tread;
    double landing;
    double distance1;    // of the first flight
    double distance2;    // of the second flight
    uint8_t reserved1[8];
    int16_t steps1;
    int16_t steps2;
    uint8_t reserved2[2];
};
static_assert(sizeof(STAIR_HEAD) == 172, "STAIR_HEAD is 172 bytes");
static_assert(offsetof(STAIR_HEAD, area) == 52 && offsetof(STAIR_HEAD, corners) == 54 &&
                  offsetof(STAIR_HEAD, width) == 118 && offsetof(STAIR_HEAD, distance2) == 150 &&
                  offsetof(STAIR_HEAD, steps1) == 166 && offsetof(STAIR_HEAD, steps2) == 168,
              "STAIR_HEAD field offsets");

struct STAIR {
    STAIR_HEAD head;
    int32_t line_count;
    int32_t circle_count;
    LINE* lines;    // exactly `line_count` lines owned by the record; none when 0
    CIRL* circles;  // exactly `circle_count` circles; none when 0
};
static_assert(offsetof(STAIR, line_count) == 172 && offsetof(STAIR, circle_count) == 176 &&
                  offsetof(STAIR, lines) == 180,
              "STAIR pointer-free part keeps its documented offsets");

// ---------------------------------------------------------------- structural body

// Copied whole when a body is appended or moved.
struct KUTAI_HEAD {
    char kind[52];   // zero-ended kind label, not interpreted
    int16_t group;
    int16_t layer;
    double finish;   // finish thickness: from the finish outline in to the structure outline
};
static_assert(sizeof(KUTAI_HEAD) == 64, "KUTAI_HEAD is 64 bytes");
static_assert(offsetof(KUTAI_HEAD, group) == 52 && offsetof(KUTAI_HEAD, finish) == 56,
              "KUTAI_HEAD field offsets");

// One outline of a body, its figures held apart.
struct FRM_KTI {
    int32_t line_count;
    int32_t circle_count;
    LINE* lines;    // exactly `line_count` lines; null when 0
    CIRL* circles;  // exactly `circle_count` circles; null when 0
};

struct KUTAI {
    KUTAI_HEAD head;
    FRM_KTI frames[2];  // 0 the structure outline, 1 the finish outline
    int32_t line_count;
    int32_t circle_count;
    LINE lines[kElementFigures];    // what is drawn, picked and exported for the body
    CIRL circles[kElementFigures];
};
static_assert(offsetof(KUTAI, frames) == 64, "KUTAI pointer-free part keeps its documented offsets");

#pragma pack(pop)
