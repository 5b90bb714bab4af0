// The header of the native drawing file (.zem) in every version: the
// version tags, the blocks and areas of the header, and the layer-set and
// pen files it hands over in TEMP. CZemInfo reads headers; the writers of
// the single-figure store write them with these same records.
//
// Where the header stands:
//   2.0          single figures from 0, then notes area (paper block 2.0,
//                notes block, group scales), layer area 2.0
//   3.0 - 3.52   single figures from 0, then paper block 3.x, notes block,
//                layer area 3.x, layer-set block (2670-byte records), pens
//   3.53 - 3.56  tag area, paper block 3.x (at 100), notes block, layer
//                area 3.x (at 625), layer-set block (2670), pens; figures
//   4.0          tag area, table area 4.0 (at 100), layer-set block (1124),
//                pens; figures
//   5.0          tag area, table area 5.0 (at 100), layer-set block (1124);
//                figures
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/drawing_state.h"

// The version tags, exactly as files carry them.
constexpr char kTag20[] = "Korvo-2D-Vr2.0";
constexpr char kTag30[] = "Korvo-2D-Vr3.0";
constexpr char kTag35[] = "Korvo-2D-Vr3.5";
constexpr char kTag351[] = "Korvo-2D-Vr3.51";
constexpr char kTag352[] = "Korvo-2D-Vr3.52";
constexpr char kTag353[] = "Korvo-2D-Vr3.53";
constexpr char kTag354[] = "Korvo-2D-Vr3.54";
constexpr char kTag355[] = "Korvo-2D-Vr3.55";
constexpr char kTag356[] = "Korvo-2D-Vr3.56";
constexpr char kTag40[] = "Korvo-2D-Vr4.0";
constexpr char kTag50[] = "Korvo-3D-Vr5.0";
constexpr char kServicePackMark[] = "+++ServicePack";

enum class ZemVersion {
    kUnknown,
    k20,
    k30,
    k35,
    k351,
    k352,
    k353,
    k354,
    k355,
    k356,
    k40,
    k50,
};

// The version a tag names; kUnknown for any other text (also null).
ZemVersion ZemVersionOfTag(const char* tag);
// 2.0 to 3.52: the header stands behind the single figures.
bool HeaderFollowsFigures(ZemVersion version);
// 2.0 to 3.56: the defaults file supplies what the header lacks.
bool IsOldHeaderVersion(ZemVersion version);

constexpr size_t kTagAreaBytes = 100;      // tag, zero, service-pack mark, zeros
constexpr size_t kOldTagOffset = 40;       // 3.0 - 3.52 tag within the count block
constexpr size_t kOldCountBlockBytes = 48;  // counts of the six figure kinds and more
constexpr size_t kOldFiguresOffset = 80;   // where 2.0 - 3.52 single figures begin

#pragma pack(push, 1)

// Paper block of 2.0 files.
struct PAPER_BLOCK20 {
    char paper[5];
    int16_t scale_decimals;  // B_MODE byte 118, widened
    int16_t dim_decimals;    // B_MODE byte 120, widened
    int16_t zoom_factor;     // B_MODE byte 121, widened
    int16_t grid_x;
    int16_t grid_y;
};
static_assert(sizeof(PAPER_BLOCK20) == 15, "PAPER_BLOCK20 is 15 bytes");

// Paper block of 3.0 to 3.56 files.
struct PAPER_BLOCK30 {
    char paper[5];
    int16_t scale_decimals;  // B_MODE byte 118, widened
    uint8_t dim_decimals;    // B_MODE byte 120
    uint8_t zoom_factor;     // B_MODE byte 121
    int16_t grid_x;
    int16_t grid_y;
    int16_t orientation;     // 10 landscape, 20 portrait
};
static_assert(sizeof(PAPER_BLOCK30) == 15, "PAPER_BLOCK30 is 15 bytes");
static_assert(offsetof(PAPER_BLOCK30, grid_x) == 9 && offsetof(PAPER_BLOCK30, orientation) == 13,
              "PAPER_BLOCK30 field offsets");

// Notes block behind the paper block of 2.0 and 3.x headers.
struct NOTES_BLOCK {
    uint8_t unused[360];
    char remark[100];  // the drawing's remark
    char tag[50];      // the tag the 2.0 and 3.56 writers put here
};
static_assert(sizeof(NOTES_BLOCK) == 510, "NOTES_BLOCK is 510 bytes");
static_assert(offsetof(NOTES_BLOCK, remark) == 360 && offsetof(NOTES_BLOCK, tag) == 460,
              "NOTES_BLOCK field offsets");

constexpr int kOldGroupCount = 10;   // groups of 2.0 - 3.56 files
constexpr int kOldLayerCount = 256;  // layers per group of 2.0 - 3.56 files

struct LAYER20 {
    uint8_t state;
    char name[15];  // at most 14 characters and a zero
};
static_assert(sizeof(LAYER20) == 16, "LAYER20 is 16 bytes");

// Layer area of 2.0 files.
struct LAYER_AREA20 {
    uint8_t group_state[kOldGroupCount];
    LAYER20 layer[kOldGroupCount][kOldLayerCount];
};
static_assert(sizeof(LAYER_AREA20) == 40970, "LAYER_AREA20 is 40970 bytes");

struct LAYER30 {
    uint8_t state;
    char name[100];
};
static_assert(sizeof(LAYER30) == 101, "LAYER30 is 101 bytes");

// Layer area of 3.x files, with the group scales behind it.
struct LAYER_AREA30 {
    uint8_t group_state[kOldGroupCount];
    LAYER30 layer[kOldGroupCount][kOldLayerCount];
    double scale[kOldGroupCount];
};
static_assert(sizeof(LAYER_AREA30) == 258650, "LAYER_AREA30 is 258650 bytes");
static_assert(offsetof(LAYER_AREA30, scale) == 258570, "LAYER_AREA30 field offsets");

// Head of a layer-set block; its records follow.
struct LAYSET_HEAD {
    int32_t count;
    char current[100];  // name of the current layer set
};
static_assert(sizeof(LAYSET_HEAD) == 104, "LAYSET_HEAD is 104 bytes");

// Layer-set record from 4.0 on, and of TEMP\LAY_PAGE.DAT.
struct LAYSET_REC {
    char name[100];
    uint8_t state[kOldLayerCount];  // state bytes of layers 0..255
    uint8_t kept[768];              // belongs to the layer commands
};
static_assert(sizeof(LAYSET_REC) == 1124, "LAYSET_REC is 1124 bytes");

// Layer-set record of 3.x files.
struct LAYSET_REC30 {
    char name[100];
    uint8_t group_state[kOldGroupCount];
    uint8_t state[kOldGroupCount][kOldLayerCount];
};
static_assert(sizeof(LAYSET_REC30) == 2670, "LAYSET_REC30 is 2670 bytes");

// Compact SXF pen record of 3.x and 4.0 pen areas (an int count first).
struct OLD_PEN {
    char name[101];
    uint8_t value;        // SXFPEN_REC::value
    uint8_t layer_index;  // SXFPEN_REC::layer_index
    uint8_t line_width;
    uint8_t line_kind;
    int32_t colour;
};
static_assert(sizeof(OLD_PEN) == 109, "OLD_PEN is 109 bytes");

constexpr int kTableArea40Groups = 100;
constexpr int kTableArea40Layers = 1024;
constexpr int kTableArea40Fonts = 1024;

// Table area of 4.0 files; records beyond the drawing's counts are zero. A
// 4.0 group origin is the 5.0 origin plus half the paper.
struct TABLE_AREA40 {
    DRAW_HEADER drawing;
    GROUP_REC group[kTableArea40Groups];
    LAYER_REC layer[kTableArea40Layers];
    LKIND_REC lkind[kLineKindCount];
    double line_width[kLineWidthCount];
    FONT_REC font[kTableArea40Fonts];
};
static_assert(sizeof(TABLE_AREA40) == 610782, "TABLE_AREA40 is 610782 bytes");
static_assert(offsetof(TABLE_AREA40, layer) == 30082 && offsetof(TABLE_AREA40, lkind) == 293250 &&
                  offsetof(TABLE_AREA40, font) == 304606,
              "TABLE_AREA40 field offsets");

#pragma pack(pop)

// Offsets of the 3.53 - 3.56 header.
constexpr size_t kPaperBlock35Offset = kTagAreaBytes;
constexpr size_t kLayerArea35Offset = kPaperBlock35Offset + sizeof(PAPER_BLOCK30) + sizeof(NOTES_BLOCK);
constexpr size_t kLayerSets35Offset = kLayerArea35Offset + sizeof(LAYER_AREA30);
static_assert(kLayerArea35Offset == 625, "3.5x layer area at 625");
// Offset of the 4.0 layer-set block.
constexpr size_t kLayerSets40Offset = kTagAreaBytes + sizeof(TABLE_AREA40);

// Length of the 5.0 placeholder header (MakeDummyHeader).
constexpr size_t kDummyHeaderBytes = kTagAreaBytes + sizeof(TABLE_HEAD) + kLineKindAreaBytes +
                                     kLineWidthBytes + sizeof(LAYSET_HEAD);
static_assert(kDummyHeaderBytes == 11850, "the placeholder header is 11850 bytes");

// Bytes of a 5.0 table area with these counts (negative counts as 0).
uint64_t TableArea50Bytes(int groups, int layers, int fonts, int pens);

// The drawing header as it goes into a file: the live window id becomes 0.
DRAW_HEADER DrawHeaderForFile(const DRAW_HEADER& drawing);

// The hand-over files of the header, under the home folder.
constexpr char kLayerSetFile[] = "TEMP\\LAY_PAGE.DAT";
constexpr char kPenFile[] = "TEMP\\T_PENSPEC.DAT";
// The settings of a new drawing.
constexpr char kInitParamFile[] = "DATA\\init_param.dat";
