// Records of the civil and reinforcement elements: cross-sections, surveys,
// reinforcing bars, bar dimensions, bar marks and roads.
//
// RCBMSR and RCBSIGN hold their figures in fixed slots and are also their
// file records. SECTION, SURVEY, RCBONE and ROAD own arrays through
// pointers: each begins with a pointer-free head that is copied and filed
// whole, and its arrays follow the head inline in the file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/annotation.h"
#include "records/figures.h"
#include "records/text_item.h"

#pragma pack(push, 1)

// ---------------------------------------------------------------- cross-section

// A pen of a section; group and layer go into the 2-byte header fields of
// the figures drawn with it.
struct SECTION_PEN {
    uint8_t unused;
    int32_t colour;
    int32_t group;
    int32_t layer;
    int32_t line_kind;  // low byte used
};
static_assert(sizeof(SECTION_PEN) == 17, "SECTION_PEN is 17 bytes");

// Character sizes are paper millimetres.
struct SECTION_TEXT_STYLE {
    double char_width;
    double char_height;
    int32_t font;
    int32_t colour;
    int32_t group;
    int32_t layer;
};
static_assert(sizeof(SECTION_TEXT_STYLE) == 32, "SECTION_TEXT_STYLE is 32 bytes");

constexpr int kSectionPens = 10;

// The pointer-free head of a section, row count included.
struct SECTION_HEAD {
    int32_t id;
    uint8_t section_type;  // low nibble 0 cross-, 1 longitudinal; high nibble 0: values in metres
    double datum_level;
    SECTION_PEN pens[kSectionPens];
    double major_step;     // height intervals of the scale ticks
    double minor_step;
    double major_tick;     // tick lengths, base coordinates
    double minor_tick;
    SECTION_TEXT_STYLE scale_style;
    SECTION_TEXT_STYLE table_style;
    uint8_t gradient_row;         // 1: the longitudinal table has a gradient row
    uint8_t curvature_flag;       // carried
    uint8_t superelevation_flag;  // carried
    double legend_dx;      // legs of the scale legend, paper mm
    double legend_dy;
    SECTION_TEXT_STYLE legend_style;
    double name_gap;       // paper mm between a centre line's top and its station name
    double shift_x;
    double shift_y;
    double gap_y;
    uint8_t reserved[16];
    int32_t row_count;
};
static_assert(sizeof(SECTION_HEAD) == 382, "SECTION_HEAD is 382 bytes");
static_assert(offsetof(SECTION_HEAD, datum_level) == 5 && offsetof(SECTION_HEAD, pens) == 13 &&
                  offsetof(SECTION_HEAD, pens) + offsetof(SECTION_PEN, group) == 18 &&
                  offsetof(SECTION_HEAD, major_step) == 183 &&
                  offsetof(SECTION_HEAD, scale_style) == 215 &&
                  offsetof(SECTION_HEAD, table_style) == 247 &&
                  offsetof(SECTION_HEAD, gradient_row) == 279 &&
                  offsetof(SECTION_HEAD, legend_dx) == 282 &&
                  offsetof(SECTION_HEAD, legend_style) == 298 &&
                  offsetof(SECTION_HEAD, name_gap) == 330 && offsetof(SECTION_HEAD, gap_y) == 354 &&
                  offsetof(SECTION_HEAD, reserved) == 362 && offsetof(SECTION_HEAD, row_count) == 378,
              "SECTION_HEAD field offsets");

constexpr int kStationValues = 10;

// One station of a section's data table.
struct STATION_ROW {
    char name[50];
    double distance;
    double values[kStationValues];      // the heights of the data columns
    uint8_t has_value[kStationValues];  // 1 present, 2 absent
    uint8_t row_kind;  // longitudinal: 2 not in the table, 1 with a drop line
};
static_assert(sizeof(STATION_ROW) == 149, "STATION_ROW is 149 bytes");
static_assert(offsetof(STATION_ROW, distance) == 50 && offsetof(STATION_ROW, values) == 58 &&
                  offsetof(STATION_ROW, has_value) == 138 && offsetof(STATION_ROW, row_kind) == 148,
              "STATION_ROW field offsets");

// One data column of the stations with the figures built for it.
struct PROFILE_BLOCK {
    uint8_t used;
    char name[50];
    int32_t line_count;
    int32_t text_count;
    LINE* lines;
    S_WORD* texts;
};
static_assert(offsetof(PROFILE_BLOCK, line_count) == 51 && offsetof(PROFILE_BLOCK, text_count) == 55 &&
                  offsetof(PROFILE_BLOCK, lines) == 59,
              "PROFILE_BLOCK pointer-free part keeps its documented offsets");

constexpr int kSectionBlocks = 10;

struct SECTION {
    SECTION_HEAD head;
    STATION_ROW* rows;
    int32_t line_count;        // the main group: figures of no data column
    int32_t text_count;
    LINE* lines;
    S_WORD* texts;
    int32_t table_line_count;  // the table group
    int32_t table_text_count;
    LINE* table_lines;
    S_WORD* table_texts;
    PROFILE_BLOCK blocks[kSectionBlocks];
};
static_assert(offsetof(SECTION, rows) == 382, "SECTION pointer-free part keeps its documented offsets");

// ---------------------------------------------------------------- survey

// One surveyed point; the same in memory and in the file.
struct PT_SRV {
    char name[49];      // zero-ended Shift-JIS
    uint8_t display;    // 0 shown, 1 hidden, 2 shown and marked by a circle
    uint8_t style;      // point style 1..18
    DPT anchor;         // where the name text is placed from
    DPT position;
    double elevation;
};
static_assert(sizeof(PT_SRV) == 91, "PT_SRV is 91 bytes");
static_assert(offsetof(PT_SRV, display) == 49 && offsetof(PT_SRV, style) == 50 &&
                  offsetof(PT_SRV, anchor) == 51 && offsetof(PT_SRV, position) == 67 &&
                  offsetof(PT_SRV, elevation) == 83,
              "PT_SRV field offsets");

constexpr int kSurveyPoints = 2;
constexpr int kSurveyLines = 6;
constexpr int kSurveyCircles = 2;
constexpr int kSurveyTexts = 2;

// The figures of one surveyed point, in drawing units.
struct SRV_FIG {
    DPT position;
    uint8_t point_count;
    uint8_t line_count;
    uint8_t circle_count;
    uint8_t text_count;
    PTDT points[kSurveyPoints];
    LINE lines[kSurveyLines];
    CIRL circles[kSurveyCircles];
    S_WORD texts[kSurveyTexts];
};
static_assert(sizeof(SRV_FIG) == 1644, "SRV_FIG is 1644 bytes");
static_assert(offsetof(SRV_FIG, point_count) == 16 && offsetof(SRV_FIG, text_count) == 19 &&
                  offsetof(SRV_FIG, points) == 20 && offsetof(SRV_FIG, lines) == 114 &&
                  offsetof(SRV_FIG, circles) == 492 && offsetof(SRV_FIG, texts) == 602,
              "SRV_FIG field offsets");

// The head of a survey, point count included; filed whole.
struct SURVEY_HEAD {
    int32_t id;
    uint8_t options;  // high nibble 0: entries in metres, 1: drawing units; low nibble 1: names shown
    int32_t text_group;    // the int32 attributes use their low 16 bits
    int32_t text_layer;
    int32_t text_font;
    int32_t text_colour;
    double char_width;
    double char_height;
    int32_t figure_group;  // of the symbols, lines and circles
    int32_t figure_layer;
    int32_t figure_colour;
    double symbol_size;
    int32_t point_count;
};
static_assert(sizeof(SURVEY_HEAD) == 61, "SURVEY_HEAD is 61 bytes");
static_assert(offsetof(SURVEY_HEAD, text_group) == 5 && offsetof(SURVEY_HEAD, char_width) == 21 &&
                  offsetof(SURVEY_HEAD, char_height) == 29 && offsetof(SURVEY_HEAD, figure_group) == 37 &&
                  offsetof(SURVEY_HEAD, symbol_size) == 49 && offsetof(SURVEY_HEAD, point_count) == 57,
              "SURVEY_HEAD field offsets");

// The survey settings of the main program are head bytes 5 to 56.
constexpr size_t kSurveySettingsOffset = offsetof(SURVEY_HEAD, text_group);
constexpr size_t kSurveySettingsBytes = offsetof(SURVEY_HEAD, point_count) - kSurveySettingsOffset;
static_assert(kSurveySettingsBytes == 52, "the survey settings are 52 bytes");

struct SURVEY {
    SURVEY_HEAD head;
    PT_SRV* points;    // `point_count` entries owned by the record
    SRV_FIG* figures;  // one block per entry, same count
};
static_assert(offsetof(SURVEY, points) == 61, "SURVEY pointer-free part keeps its documented offsets");

// ---------------------------------------------------------------- reinforcing bar

// The shape of one bar end.
struct RCB_HOOK {
    uint8_t shape;   // 0 none, 1 right-angle, 2 semicircular, 3 acute-angle hook
    double radius;   // bend radius (shapes 1 and 3)
    double length;   // hook length (shapes 1, 2 and 3)
    double length2;  // second length (shape 2)
    LINE line;       // copy of the item line that draws the straight part
    CIRL circle;     // copy of the item arc that draws the bend
};
static_assert(sizeof(RCB_HOOK) == 143, "RCB_HOOK is 143 bytes");
static_assert(offsetof(RCB_HOOK, radius) == 1 && offsetof(RCB_HOOK, line) == 25 &&
                  offsetof(RCB_HOOK, circle) == 88,
              "RCB_HOOK field offsets");

constexpr int kBarItemFigures = 10;

// One bar; the same in memory and in the file.
struct RCB_ITEM {
    RCB_HOOK start;
    RCB_HOOK end;
    uint8_t point_count;
    uint8_t line_count;
    uint8_t circle_count;
    PTDT points[kBarItemFigures];
    LINE lines[kBarItemFigures];
    CIRL circles[kBarItemFigures];
};
static_assert(sizeof(RCB_ITEM) == 1939, "RCB_ITEM is 1939 bytes");
static_assert(offsetof(RCB_ITEM, end) == 143 && offsetof(RCB_ITEM, point_count) == 286 &&
                  offsetof(RCB_ITEM, circle_count) == 288 && offsetof(RCB_ITEM, points) == 289 &&
                  offsetof(RCB_ITEM, lines) == 759 && offsetof(RCB_ITEM, circles) == 1389,
              "RCB_ITEM field offsets");

// The head of a reinforcing-bar element; filed whole.
struct RCBONE_HEAD {
    int32_t id;
    uint8_t layout;    // 0 bars at the pitch inside the frame, 1 one bar along a drawn line
    uint8_t show;      // low nibble 1: mesh; high nibble 1: the frame is shown with the bars
    uint8_t polyline;  // 1: a bar along a polyline, corners rounded with `radius`
    uint8_t reserved[12];
    int16_t group;
    int16_t layer;
    double angle;      // direction of the laid-out bars, radians
    double pitch;
    double radius;
    double size;       // bar diameter
    P_FRM frame_loops; // loop table of the frame
};
static_assert(sizeof(RCBONE_HEAD) == 256, "RCBONE_HEAD is 256 bytes");
static_assert(offsetof(RCBONE_HEAD, group) == 19 && offsetof(RCBONE_HEAD, angle) == 23 &&
                  offsetof(RCBONE_HEAD, size) == 47 && offsetof(RCBONE_HEAD, frame_loops) == 55,
              "RCBONE_HEAD field offsets");

struct RCBONE {
    RCBONE_HEAD head;
    int32_t line_count;   // the frame, carried unnumbered
    int32_t circle_count;
    LINE* lines;
    CIRL* circles;
    int32_t item_count;
    RCB_ITEM* items;
};
static_assert(offsetof(RCBONE, line_count) == 256 && offsetof(RCBONE, circle_count) == 260 &&
                  offsetof(RCBONE, lines) == 264,
              "RCBONE pointer-free part keeps its documented offsets");

// ---------------------------------------------------------------- bar dimension

constexpr int kBarDimPoints = 2;
constexpr int kBarDimLines = 11;
constexpr int kBarDimCircles = 5;
constexpr int kBarDimTexts = 3;

struct RCBMSR {
    int32_t id;
    uint8_t arrow_kind1;
    uint8_t arrow_kind2;
    uint8_t arrow_dir1;   // 2 outward, else inward
    uint8_t arrow_dir2;
    uint8_t show_ext1;    // 1: extension line at the first base point drawn
    uint8_t show_ext2;
    uint8_t ext_len_flag; // 1: `ext_len` applies
    double gap;           // base point to the start of its extension line
    double overshoot;     // extension line past the dimension line
    double arrow_size;
    double ext_len;
    double pitch;
    int32_t bar_count;
    double text_height;
    double text_width;
    int16_t font;
    int32_t group;
    int32_t layer;
    double end_scale1;
    double end_scale2;
    DPT base1;
    DPT base2;
    uint8_t point_count;
    uint8_t line_count;
    uint8_t circle_count;
    uint8_t text_count;
    PTDT points[kBarDimPoints];
    LINE lines[kBarDimLines];
    CIRL circles[kBarDimCircles];
    TEXT texts[kBarDimTexts];
};
static_assert(sizeof(RCBMSR) == 1615, "RCBMSR is 1615 bytes");
static_assert(offsetof(RCBMSR, gap) == 11 && offsetof(RCBMSR, bar_count) == 51 &&
                  offsetof(RCBMSR, font) == 71 && offsetof(RCBMSR, group) == 73 &&
                  offsetof(RCBMSR, layer) == 77 && offsetof(RCBMSR, base1) == 97 &&
                  offsetof(RCBMSR, point_count) == 129 && offsetof(RCBMSR, text_count) == 132 &&
                  offsetof(RCBMSR, points) == 133 && offsetof(RCBMSR, lines) == 227 &&
                  offsetof(RCBMSR, circles) == 920 && offsetof(RCBMSR, texts) == 1195,
              "RCBMSR field offsets");

// ---------------------------------------------------------------- bar mark

constexpr int kBarMarkLines = 100;
constexpr int kBarMarkCircles = 3;
constexpr int kBarMarkTexts = 3;

struct RCBSIGN {
    int32_t id;
    char name[10];     // zero-ended texts as entered
    char bar[10];      // bar diameter designation
    char spacing[10];  // empty unless abbreviated
    int32_t bar_count;
    double text_height;
    double text_width;
    int16_t font;
    int32_t group;
    int32_t layer;
    uint8_t line_count;
    uint8_t circle_count;
    uint8_t text_count;
    LINE lines[kBarMarkLines];
    CIRL circles[kBarMarkCircles];
    TEXT texts[kBarMarkTexts];
};
static_assert(sizeof(RCBSIGN) == 6952, "RCBSIGN is 6952 bytes");
static_assert(offsetof(RCBSIGN, bar) == 14 && offsetof(RCBSIGN, bar_count) == 34 &&
                  offsetof(RCBSIGN, font) == 54 && offsetof(RCBSIGN, group) == 56 &&
                  offsetof(RCBSIGN, line_count) == 64 && offsetof(RCBSIGN, text_count) == 66 &&
                  offsetof(RCBSIGN, lines) == 67 && offsetof(RCBSIGN, circles) == 6367 &&
                  offsetof(RCBSIGN, texts) == 6532,
              "RCBSIGN field offsets");

// ---------------------------------------------------------------- road

// The head of a road, station count included; filed whole.
struct ROAD_HEAD {
    int32_t unknown;     // not read; 0 in roads the road command makes
    H_FIG header;
    double pitch;        // between stations along the centre line
    double tick_length;  // paper mm
    double char_width;   // paper mm
    double char_height;
    int32_t font;        // low 16 bits used
    DPT start;           // where the station walk begins
    DPT end;
    int32_t station_count;
};
static_assert(sizeof(ROAD_HEAD) == 91, "ROAD_HEAD is 91 bytes");
static_assert(offsetof(ROAD_HEAD, header) == 4 && offsetof(ROAD_HEAD, pitch) == 19 &&
                  offsetof(ROAD_HEAD, font) == 51 && offsetof(ROAD_HEAD, start) == 55 &&
                  offsetof(ROAD_HEAD, end) == 71 && offsetof(ROAD_HEAD, station_count) == 87,
              "ROAD_HEAD field offsets");

struct ROAD_STATION {
    DPT point;        // on the centre line
    DPT tick_start;   // the ends of the tick mark
    DPT tick_end;
    TEXT label;
};
static_assert(sizeof(ROAD_STATION) == 188, "ROAD_STATION is 188 bytes");
static_assert(offsetof(ROAD_STATION, label) == 48, "ROAD_STATION field offsets");

struct ROAD {
    ROAD_HEAD head;
    ROAD_STATION* stations;
    double centre_length;
    int32_t polyline_count;
    int32_t arc_count;
    POLY* polylines;  // each owns its vertices
    CIRL* arcs;
};
static_assert(offsetof(ROAD, stations) == 91, "ROAD pointer-free part keeps its documented offsets");

#pragma pack(pop)
