// Records of the block store: masters, placed objects and insert links.
//
// The head and the count block of a block record are filed exactly as they
// lie in memory; the element arrays are filed element by element.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/annotation.h"
#include "records/figures.h"

#pragma pack(push, 1)

// Head of every master, placed object, insert link and nested head. The
// attributes override those of the expanded figures only when in range
// (group and layer within their tables, kind, width and colour not negative).
struct OBJ_PARAM {
    char name[50];       // zero-ended
    int32_t reg_no;      // ties links and nested heads to their master
    int32_t obj_no;
    int32_t nest_no;
    int16_t group;
    int16_t layer;
    int16_t line_kind;
    int16_t line_width;
    int32_t colour;      // -1 keeps each figure's own
    DPT point;           // a master's base point, or where it is placed
    double angle;        // about the placement point
    double x_scale;      // negative mirrors
    double y_scale;
};
static_assert(sizeof(OBJ_PARAM) == 114, "OBJ_PARAM is 114 bytes");
static_assert(offsetof(OBJ_PARAM, reg_no) == 50 && offsetof(OBJ_PARAM, group) == 62 &&
                  offsetof(OBJ_PARAM, colour) == 70 && offsetof(OBJ_PARAM, point) == 74 &&
                  offsetof(OBJ_PARAM, angle) == 90 && offsetof(OBJ_PARAM, y_scale) == 106,
              "OBJ_PARAM field offsets");

// The element counts of a block, compared and copied as one unit.
struct OBJ_COUNT {
    int32_t point_count;
    int32_t line_count;
    int32_t circle_count;
    int32_t ellipse_count;
    int32_t text_count;
    int32_t spline_count;
    int32_t polyline_count;
    int32_t label_count;
    int32_t balloon_count;
    int32_t measure_count;
    int32_t hatch_count;
};
static_assert(sizeof(OBJ_COUNT) == 44, "OBJ_COUNT is 44 bytes");

// A master or a placed object with the element arrays it owns, in the
// order of the counts.
struct OBJECT {
    OBJ_PARAM head;
    OBJ_COUNT counts;
    PTDT* points;
    LINE* lines;
    CIRL* circles;
    DAEN* ellipses;
    S_WORD* texts;
    SPLN* splines;
    POLY* polylines;
    LABEL* labels;
    BALLOON* balloons;
    MEASURE* measures;
    HATCH* hatchings;
};
static_assert(offsetof(OBJECT, counts) == 114 && offsetof(OBJECT, points) == 158,
              "OBJECT pointer-free part keeps its documented offsets");

// The blocks nested at one level below a placed block; each head places
// its master directly in drawing coordinates.
struct NEST_LEVEL {
    int32_t head_count;
    OBJ_PARAM* heads;
};
static_assert(offsetof(NEST_LEVEL, heads) == 4, "NEST_LEVEL pointer-free part keeps its documented offsets");

// Which master was placed where, one per placed object.
struct LINK {
    int32_t level_count;
    OBJ_PARAM head;
    NEST_LEVEL* levels;
};
static_assert(offsetof(LINK, head) == 4 && offsetof(LINK, levels) == 118,
              "LINK pointer-free part keeps its documented offsets");

// The placement a master is expanded with, built from a link or nested head.
struct NEST_PARAM {
    int16_t group;
    int16_t layer;
    int16_t line_kind;
    int16_t line_width;
    int32_t colour;
    DPT offset;  // placement point minus the master's base point
    double x_scale;
    double y_scale;
    double angle;
};
static_assert(sizeof(NEST_PARAM) == 52, "NEST_PARAM is 52 bytes");
static_assert(offsetof(NEST_PARAM, offset) == 12 && offsetof(NEST_PARAM, angle) == 44,
              "NEST_PARAM field offsets");

// The parts-library manager's copy of an insert link: the link with the
// handle of the tree item that shows it, and nested heads that carry theirs.
struct LIB_NEST_HEAD {
    OBJ_PARAM head;
    int32_t tree_item;
};
static_assert(sizeof(LIB_NEST_HEAD) == 118, "LIB_NEST_HEAD is 118 bytes");

struct LIB_NEST_LEVEL {
    int32_t head_count;
    LIB_NEST_HEAD* heads;
};
static_assert(offsetof(LIB_NEST_LEVEL, heads) == 4, "LIB_NEST_LEVEL pointer-free part keeps its documented offsets");

struct LIB_LINK {
    int32_t level_count;
    OBJ_PARAM head;
    int32_t tree_item;
    LIB_NEST_LEVEL* levels;
};
static_assert(offsetof(LIB_LINK, head) == 4 && offsetof(LIB_LINK, tree_item) == 118 &&
                  offsetof(LIB_LINK, levels) == 122,
              "LIB_LINK pointer-free part keeps its documented offsets");

#pragma pack(pop)

// Where one expansion of a master writes its figures in memory: the first
// slot of each kind, in this order (texts after splines, dimensions before
// labels). The slots of splines, polylines, labels, balloons and hatchings
// own their arrays already, each large enough for the master's figure.
// Never filed.
struct DAT_BLK {
    PTDT* ptdt;
    LINE* line;
    CIRL* cirl;
    DAEN* daen;
    SPLN* spln;
    S_WORD* word;
    POLY* poly;
    MEASURE* msr;
    LABEL* lab;
    BALLOON* bln;
    HATCH* hch;
};
