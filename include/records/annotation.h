// Records of the architectural-object and annotation elements: fittings,
// signs, hatchings, dimensions, labels, balloons and the paper frame.
//
// ARCOBJ, SIGN, MEASURE and PAPER_FRAME hold their figures in fixed slots
// and are also the records of the 5.0 drawing file, copied whole. HATCH,
// LABEL and BALLOON own arrays through pointers; their pointer-free parts
// are copied and filed as blocks, their arrays element by element. Splines
// and placed bitmaps are SPLN and BMPDATA (figures.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/figures.h"
#include "records/text_item.h"

#pragma pack(push, 1)

// ---------------------------------------------------------------- fitting

struct B_ARCOBJ {
    char text[52];         // zero-ended, not interpreted
    uint32_t kind_word;    // low 16 bits: fitting kind 0..15; high 16 bits: 1 with a sill height
    int32_t base_point;    // 956 first corner, 957 midway, 958 third corner
    DPT corners[4];        // the fitting's outline; moves with its figures
    double offset;         // taken off the base point's x
    double frame_sizes[5];
    double leaf_sizes[5];
    double reveal_sizes[2];
    double shift;
};
static_assert(sizeof(B_ARCOBJ) == 236, "B_ARCOBJ is 236 bytes");
static_assert(offsetof(B_ARCOBJ, kind_word) == 52 && offsetof(B_ARCOBJ, base_point) == 56 &&
                  offsetof(B_ARCOBJ, corners) == 60 && offsetof(B_ARCOBJ, offset) == 124 &&
                  offsetof(B_ARCOBJ, frame_sizes) == 132 && offsetof(B_ARCOBJ, leaf_sizes) == 172 &&
                  offsetof(B_ARCOBJ, reveal_sizes) == 212 && offsetof(B_ARCOBJ, shift) == 228,
              "B_ARCOBJ field offsets");

struct ARC_NO {
    int32_t line_count;
    int32_t circle_count;
};
static_assert(sizeof(ARC_NO) == 8, "ARC_NO is 8 bytes");

constexpr int kArcObjFigures = 100;

struct ARCOBJ {
    B_ARCOBJ param;
    ARC_NO counts;
    LINE lines[kArcObjFigures];
    CIRL circles[kArcObjFigures];
};
static_assert(sizeof(ARCOBJ) == 12044, "ARCOBJ is 12044 bytes");
static_assert(offsetof(ARCOBJ, counts) == 236 && offsetof(ARCOBJ, lines) == 244 &&
                  offsetof(ARCOBJ, circles) == 6544,
              "ARCOBJ field offsets");

// ---------------------------------------------------------------- sign

// Carried by the list without being interpreted.
struct B_SIGN {
    int32_t type;
    char texts[3][100];     // zero-ended
    uint8_t reserved[200];  // the rest of the text fields, carried unchanged
    double angle;           // radians
    double sizes[5];
};
static_assert(sizeof(B_SIGN) == 552, "B_SIGN is 552 bytes");
static_assert(offsetof(B_SIGN, texts) == 4 && offsetof(B_SIGN, reserved) == 304 &&
                  offsetof(B_SIGN, angle) == 504 && offsetof(B_SIGN, sizes) == 512,
              "B_SIGN field offsets");

struct SGN_NO {
    int32_t line_count;
    int32_t circle_count;
    int32_t text_count;
};
static_assert(sizeof(SGN_NO) == 12, "SGN_NO is 12 bytes");

constexpr int kSignLines = 10;
constexpr int kSignCircles = 5;
constexpr int kSignTexts = 5;

struct SIGN {
    B_SIGN param;
    SGN_NO counts;
    LINE lines[kSignLines];
    CIRL circles[kSignCircles];
    TEXT texts[kSignTexts];
};
static_assert(sizeof(SIGN) == 2169, "SIGN is 2169 bytes");
static_assert(offsetof(SIGN, counts) == 552 && offsetof(SIGN, lines) == 564 &&
                  offsetof(SIGN, circles) == 1194 && offsetof(SIGN, texts) == 1469,
              "SIGN field offsets");

// ---------------------------------------------------------------- hatching

// Loop table of a closed boundary made of lines and arcs stored loop after
// loop: for k = 1..loop_count, line_marks[k] and arc_marks[k] are the
// numbers of lines and arcs at which loop k ends; mark 0 stays 0.
struct P_FRM {
    uint8_t loop_count;
    int16_t line_marks[50];
    int16_t arc_marks[50];
};
static_assert(sizeof(P_FRM) == 201, "P_FRM is 201 bytes");
static_assert(offsetof(P_FRM, arc_marks) == 101, "P_FRM field offsets");

constexpr int32_t kHatchSolidFill = 125;  // pattern whose points are one filled polygon

// The pattern block of the hatching commands; copied and filed whole.
struct HATCH_HEAD {
    int32_t pattern;      // the pattern that produced the figures
    int32_t option;       // pattern option; 0 in hatchings read from 3.5 and 4.0 files
    char text[50];        // zero-ended pattern text
    uint8_t reserved[8];  // start of the pattern parameters, carried unchanged
    double parameters[6]; // the rest of the pattern parameters, carried unchanged
};
static_assert(sizeof(HATCH_HEAD) == 114, "HATCH_HEAD is 114 bytes");
static_assert(offsetof(HATCH_HEAD, text) == 8 && offsetof(HATCH_HEAD, parameters) == 66,
              "HATCH_HEAD field offsets");

// A hatching: the closed boundary it was made from and the pattern figures
// that draw it, all six arrays owned by the record.
struct HATCH {
    HATCH_HEAD head;
    P_FRM loops;  // the boundary's loops
    int32_t boundary_line_count;
    int32_t boundary_circle_count;
    LINE* boundary_lines;
    CIRL* boundary_circles;
    int32_t point_count;
    int32_t line_count;
    int32_t circle_count;
    int32_t ellipse_count;
    PTDT* points;
    LINE* lines;
    CIRL* circles;
    DAEN* ellipses;
};
static_assert(offsetof(HATCH, loops) == 114 && offsetof(HATCH, boundary_line_count) == 315 &&
                  offsetof(HATCH, boundary_circle_count) == 319 &&
                  offsetof(HATCH, boundary_lines) == 323,
              "HATCH pointer-free part keeps its documented offsets");

// ---------------------------------------------------------------- arrowheads

constexpr int kArrowFigures = 10;

// An arrowhead request and the figures built for it. The caller fills
// bytes 0..59; the builder fills the rest with zero headers.
struct ARROW {
    uint8_t kind1;    // shape at end 1, 0..11
    uint8_t dir1;     // 2 turns the wings outward
    uint8_t kind2;
    uint8_t dir2;
    double size;
    double scale1;    // size / 2.5 when not given
    double scale2;
    DPT tip1;         // start of the dimension line
    DPT tip2;         // its end
    int32_t point_count;
    int32_t line_count;
    int32_t circle_count;
    PTDT points[kArrowFigures];
    LINE lines[kArrowFigures];
    CIRL circles[kArrowFigures];  // for an arc, slot 0 holds the measured arc on entry
};
static_assert(sizeof(ARROW) == 1722, "ARROW is 1722 bytes");
static_assert(offsetof(ARROW, size) == 4 && offsetof(ARROW, tip1) == 28 &&
                  offsetof(ARROW, point_count) == 60 && offsetof(ARROW, points) == 72 &&
                  offsetof(ARROW, lines) == 542 && offsetof(ARROW, circles) == 1172,
              "ARROW field offsets");

// ---------------------------------------------------------------- dimension

constexpr int kMeasurePoints = 2;
constexpr int kMeasureLines = 11;
constexpr int kMeasureCircles = 5;
constexpr int kMeasureTexts = 3;

// A dimension. Its slots keep fixed roles: removing a figure blanks its slot.
struct MEASURE {
    int16_t kind;         // 500..507: aligned, horizontal, vertical, radius, leader, angle, diameter, arc
    uint8_t arrow_kind1;
    uint8_t arrow_kind2;
    uint8_t arrow_dir1;   // 1 inward, 2 outward
    uint8_t arrow_dir2;
    uint8_t show_ext1;    // 1: first extension line shown
    uint8_t show_ext2;
    uint8_t style_flag;   // always 1, not read
    uint8_t comma_flag;   // 1: thousands separators in the value
    uint8_t ext_len_flag; // 1: extension line lengths are given
    double gap;           // measured point to the start of its extension line
    double overshoot;     // extension line past the dimension line
    double arrow_size;
    double ext_len1;
    double ext_len2;
    double text_height;
    double text_width;
    double spare;         // carried unchanged
    double end_scale1;    // arrowhead scales the builder used
    double end_scale2;
    DPT def_points[5];    // measured points, dimension line ends, text box centre
    uint8_t point_count;
    uint8_t line_count;
    uint8_t circle_count;
    uint8_t text_count;
    PTDT points[kMeasurePoints];
    LINE lines[kMeasureLines];
    CIRL circles[kMeasureCircles];
    TEXT texts[kMeasureTexts];  // text 0 is the value; its group and colour are the dimension's
};
static_assert(sizeof(MEASURE) == 1657, "MEASURE is 1657 bytes");
static_assert(offsetof(MEASURE, ext_len_flag) == 10 && offsetof(MEASURE, gap) == 11 &&
                  offsetof(MEASURE, end_scale2) == 83 && offsetof(MEASURE, def_points) == 91 &&
                  offsetof(MEASURE, point_count) == 171 && offsetof(MEASURE, text_count) == 174 &&
                  offsetof(MEASURE, points) == 175 && offsetof(MEASURE, lines) == 269 &&
                  offsetof(MEASURE, circles) == 962 && offsetof(MEASURE, texts) == 1237,
              "MEASURE field offsets");

// ---------------------------------------------------------------- label and balloon

// A leader with an arrowhead at its first point and a text at its end. The
// first 23 bytes are laid out as a POLY head.
struct LABEL {
    H_FIG header;          // of the leader; its group is that of the leader points
    int32_t leader_count;
    DPT* leader_points;    // owned by the record; point 0 carries the arrowhead
    uint8_t leader_flag;   // carried, not read
    S_WORD text;
    ARROW arrow;
};
static_assert(offsetof(LABEL, leader_count) == offsetof(POLY, count) &&
                  offsetof(LABEL, leader_points) == offsetof(POLY, points),
              "LABEL begins with a POLY head");
static_assert(offsetof(LABEL, leader_count) == 15 && offsetof(LABEL, leader_points) == 19,
              "LABEL pointer-free part keeps its documented offsets");

// A label with a circle.
struct BALLOON {
    H_FIG header;
    int32_t leader_count;
    DPT* leader_points;
    CIRL circle;
    uint8_t leader_flag;
    S_WORD text;
    ARROW arrow;
};
static_assert(offsetof(BALLOON, leader_count) == offsetof(POLY, count) &&
                  offsetof(BALLOON, leader_points) == offsetof(POLY, points),
              "BALLOON begins with a POLY head");
static_assert(offsetof(BALLOON, leader_count) == 15 && offsetof(BALLOON, leader_points) == 19,
              "BALLOON pointer-free part keeps its documented offsets");

// ---------------------------------------------------------------- paper frame

constexpr int kFrameLines = 50;
constexpr int kFrameTexts = 50;
constexpr int kFrameTextBytes = 256;

// The drawing's border and title block, with the figures built from its
// settings.
struct PAPER_FRAME {
    int32_t id;
    int32_t update_flag;     // set by the settings dialog; not read by the list
    int32_t margin_left;     // mm from the paper's edges
    int32_t margin_right;
    int32_t margin_top;
    int32_t margin_bottom;
    char works_name[kFrameTextBytes];  // zero-ended Shift-JIS texts of the title block
    char drawing_name[kFrameTextBytes];
    char date_text[kFrameTextBytes];
    char scale_text[kFrameTextBytes];
    char drawing_number[kFrameTextBytes];
    char company_name[kFrameTextBytes];
    char office_name[kFrameTextBytes];
    char extra_texts[3][kFrameTextBytes];  // from imported sheet attributes, not shown
    uint8_t reserved[256];
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t layer;        // of every figure; low 16 bits used
    int32_t group;        // of every figure; low 16 bits used
    int32_t colour;
    int32_t font;         // low 16 bits used
    int32_t width_index;  // 0..9, border and title block outer lines
    char paper_name[10];
    int32_t paper_width;  // mm
    int32_t paper_height;
    int32_t line_count;
    int32_t text_count;
    LINE lines[kFrameLines];
    S_WORD texts[kFrameTexts];
};
static_assert(sizeof(PAPER_FRAME) == 32098, "PAPER_FRAME is 32098 bytes");
static_assert(offsetof(PAPER_FRAME, works_name) == 24 && offsetof(PAPER_FRAME, office_name) == 1560 &&
                  offsetof(PAPER_FRAME, extra_texts) == 1816 && offsetof(PAPER_FRAME, reserved) == 2584 &&
                  offsetof(PAPER_FRAME, year) == 2840 && offsetof(PAPER_FRAME, group) == 2856 &&
                  offsetof(PAPER_FRAME, width_index) == 2868 && offsetof(PAPER_FRAME, paper_name) == 2872 &&
                  offsetof(PAPER_FRAME, paper_width) == 2882 && offsetof(PAPER_FRAME, line_count) == 2890 &&
                  offsetof(PAPER_FRAME, text_count) == 2894 && offsetof(PAPER_FRAME, lines) == 2898 &&
                  offsetof(PAPER_FRAME, texts) == 6048,
              "PAPER_FRAME field offsets");

// The frame settings, bytes 4 up to the line count, are what the settings
// dialog keeps in its settings files.
constexpr size_t kFrameSettingsOffset = offsetof(PAPER_FRAME, update_flag);
constexpr size_t kFrameSettingsBytes = offsetof(PAPER_FRAME, line_count) - kFrameSettingsOffset;
static_assert(kFrameSettingsBytes == 2886, "the frame settings are 2886 bytes");

#pragma pack(pop)
