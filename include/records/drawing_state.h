// Records of the drawing state: the drawing table with its group, layer,
// line-kind, font and SXF pen records, the view, mode, snap and library
// settings, the table of open drawing windows, and the shorter figure and
// text headers of the older drawing files.
//
// Pointer-free records keep their documented size to the byte: they are
// filed, copied and shared whole. The drawing table and the window records
// hold real pointers in memory; the part of the drawing table that is filed
// whole (the counts and the drawing header, 290 bytes) is its own record,
// TABLE_HEAD. Window references are 32-bit window ids (HWND), never
// pointers: files get 0 there and readers keep the live id.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/types.h"
#include "records/figures.h"

constexpr int kLineKindCount = 33;       // line-kind records of the table
constexpr int kLineWidthCount = 17;      // line-width numbers 0..16
constexpr int kPatternValueCount = 10;   // dash values of one line kind
constexpr int kSelectionLineKind = 32;   // line kind of selected figures
constexpr int kWindowRecordCount = 51;   // record 0 the active window, then one per window
constexpr int kLibraryEntryCount = 100;  // library folders of LPATH

// Group display states (low nibble of GROUP_REC::flags) and layer states.
constexpr uint8_t kStateHidden = 0;
constexpr uint8_t kStateEditable = 1;      // shown, can be picked and edited
constexpr uint8_t kStateShownOnly = 11;    // what the group dialog uses for "shown only"
constexpr uint8_t kGroupStateMask = 0x0F;
constexpr uint8_t kGroupAxesSwapped = 0x10;

// Paper orientation byte of the drawing header.
constexpr uint8_t kLandscape = 10;
constexpr uint8_t kPortrait = 20;

#pragma pack(push, 1)

// ---------------------------------------------------------------- drawing table

// One coordinate group. The group number of a figure indexes the group table.
struct GROUP_REC {
    char name[257];
    uint8_t flags;    // low nibble display state, 0x10 x and y axes swapped
    double origin_x;  // real-world millimetres
    double origin_y;
    double angle;     // radians
    double scale_x;   // 1/n for a group drawn at 1:n (0.01 for 1:100, 2 for 2:1)
    double scale_y;
};
static_assert(sizeof(GROUP_REC) == 298, "GROUP_REC is 298 bytes");
static_assert(offsetof(GROUP_REC, flags) == 257 && offsetof(GROUP_REC, origin_x) == 258 &&
                  offsetof(GROUP_REC, angle) == 274 && offsetof(GROUP_REC, scale_y) == 290,
              "GROUP_REC field offsets");

// The n of a group scale 1/n, which is how the user reads and types it
// (100 for 0.01). A scale of 0 (a damaged table), or one whose n is no
// finite number, gives 0 rather than a division by it.
inline double GroupScaleDenominator(double scale) {
    if (scale == 0 || !std::isfinite(scale)) return 0;
    const double n = 1 / scale;
    return std::isfinite(n) ? n : 0;
}

struct LAYER_REC {
    uint8_t state;  // 0 hidden, 1 shown and editable, other values shown only
    char name[256];
};
static_assert(sizeof(LAYER_REC) == 257, "LAYER_REC is 257 bytes");

// One line kind: pattern values alternate stroke and gap, stroke first.
struct LKIND_REC {
    char name[256];
    int32_t count;  // values in use, 0 for the solid line
    double pattern[kPatternValueCount];  // millimetres
};
static_assert(sizeof(LKIND_REC) == 340, "LKIND_REC is 340 bytes");
static_assert(offsetof(LKIND_REC, pattern) == 260, "LKIND_REC field offsets");

// One font of the font table; text records refer to it by index. The
// fields from `weight` on describe the font to create; an empty face name
// means that no font was chosen.
struct FONT_REC {
    char name[256];  // as the font lists show it; an empty name ends the list
    int32_t weight;
    uint8_t italic;
    uint8_t strike_out;
    uint8_t char_set;
    uint8_t out_precision;
    uint8_t clip_precision;
    uint8_t quality;
    uint8_t pitch_and_family;
    char face_name[32];
};
static_assert(sizeof(FONT_REC) == 299, "FONT_REC is 299 bytes");
static_assert(offsetof(FONT_REC, weight) == 256 && offsetof(FONT_REC, face_name) == 267,
              "FONT_REC field offsets");

// One entry of the SXF pen and layer table.
struct SXFPEN_REC {
    char name[256];
    int32_t value;        // a value the pen dialog keeps
    int32_t layer_index;  // re-derived from layer_name when a drawing is read
    char layer_name[256];
    uint8_t dialog_data[256];  // belongs to the SXF pen dialog
    uint8_t line_kind;
    uint8_t line_width;
    int32_t colour;
};
static_assert(sizeof(SXFPEN_REC) == 782, "SXFPEN_REC is 782 bytes");
static_assert(offsetof(SXFPEN_REC, layer_index) == 260 &&
                  offsetof(SXFPEN_REC, layer_name) == 264 &&
                  offsetof(SXFPEN_REC, line_kind) == 776 && offsetof(SXFPEN_REC, colour) == 778,
              "SXFPEN_REC field offsets");

// The drawing header: paper, grid and display flags (282 bytes).
struct DRAW_HEADER {
    uint8_t reserved[256];  // carried with the header, read by nothing
    HWND window;            // the active drawing window; 0 in files
    char paper[5];          // "A0".."A6", "B3".."B6"; other names have no size
    uint8_t orientation;    // kLandscape or kPortrait
    int32_t paper_width;    // millimetres
    int32_t paper_height;
    int16_t grid_x;         // millimetres
    int16_t grid_y;
    uint8_t scroll_bars;    // 1: the drawing window shows scroll bars
    uint8_t background;     // 1 white, 0 black
    uint8_t grid_shown;
    uint8_t maximised;      // 1: drawing windows open maximised
};
static_assert(sizeof(DRAW_HEADER) == 282, "DRAW_HEADER is 282 bytes");

// The part of the drawing table filed whole: the four counts and the
// drawing header.
struct TABLE_HEAD {
    int16_t groups;
    int16_t layers;
    int16_t fonts;
    int16_t pens;
    DRAW_HEADER drawing;
};
static_assert(sizeof(TABLE_HEAD) == 290, "TABLE_HEAD is 290 bytes");
static_assert(offsetof(TABLE_HEAD, drawing) + offsetof(DRAW_HEADER, window) == 264 &&
                  offsetof(TABLE_HEAD, drawing) + offsetof(DRAW_HEADER, paper) == 268 &&
                  offsetof(TABLE_HEAD, drawing) + offsetof(DRAW_HEADER, paper_width) == 274 &&
                  offsetof(TABLE_HEAD, drawing) + offsetof(DRAW_HEADER, grid_x) == 282 &&
                  offsetof(TABLE_HEAD, drawing) + offsetof(DRAW_HEADER, scroll_bars) == 286 &&
                  offsetof(TABLE_HEAD, drawing) + offsetof(DRAW_HEADER, maximised) == 289,
              "TABLE_HEAD field offsets");

// The drawing table (11662 bytes with 4-byte pointers). The group, layer,
// font and pen tables are held apart and grow in blocks of 100 records;
// the counts in `head` say how many records are in use.
struct _TABLE {
    TABLE_HEAD head;
    GROUP_REC* group;
    LAYER_REC* layer;
    LKIND_REC lkind[kLineKindCount];
    double line_width[kLineWidthCount];  // pen width in millimetres per line-width number
    FONT_REC* font;
    SXFPEN_REC* pen;
};
static_assert(sizeof(_TABLE) == 11662 - 4 * 4 + 4 * sizeof(void*),
              "_TABLE is 11662 bytes with 4-byte pointers");
static_assert(offsetof(_TABLE, lkind) == 298 - 2 * 4 + 2 * sizeof(void*) &&
                  offsetof(_TABLE, line_width) + sizeof(double) * kLineWidthCount ==
                      11654 - 2 * 4 + 2 * sizeof(void*),
              "_TABLE field offsets");

// Bytes of the line-kind area and of the line-width table as filed.
constexpr size_t kLineKindAreaBytes = sizeof(LKIND_REC) * kLineKindCount;
constexpr size_t kLineWidthBytes = sizeof(double) * kLineWidthCount;
static_assert(kLineKindAreaBytes == 11220 && kLineWidthBytes == 136, "filed table areas");

// ---------------------------------------------------------------- view and modes

// Scroll offset of the active view, display pixels.
struct MV_DSP {
    double x;
    double y;
};
static_assert(sizeof(MV_DSP) == 16, "MV_DSP is 16 bytes");

// Repaint flag and centring offset of the active view.
struct F_DSP {
    uint8_t repainted;  // 1: no rubber band on screen, the next drag draws without erasing
    double x;           // (client width - paper width) / 2
    double y;           // (client height - paper height) / 2
    uint8_t kept[8];    // kept with the view, read by nothing
};
static_assert(sizeof(F_DSP) == 25, "F_DSP is 25 bytes");

// Input state and points of the running command.
struct MS_LST {
    uint8_t state;  // 0: no point taken yet
    DPT pt[3];
};
static_assert(sizeof(MS_LST) == 49, "MS_LST is 49 bytes");
static_assert(offsetof(MS_LST, pt) == 1, "MS_LST field offsets");

// Snap switches, 1 = on.
struct B_SNAP {
    uint8_t crossing;
    uint8_t midpoint;
    uint8_t centre;
    uint8_t end;
    uint8_t on_figure;
};
static_assert(sizeof(B_SNAP) == 5, "B_SNAP is 5 bytes");

// Mode and size settings of the Options sheet. Sizes are millimetres.
struct B_MODE {
    int16_t auto_save;           // 1 on
    int16_t backup;              // 1: keep a backup copy when saving
    uint8_t unused_4[2];
    int16_t message_delay;       // milliseconds
    int16_t search_radius;       // pixels
    int16_t auto_save_interval;  // seconds
    double dim_char_width;
    double dim_char_height;
    double dim_size[4];          // further dimension sizes
    uint8_t unused_60[8];
    double dim_d1;
    double dim_d2;
    double dim_text_offset;
    double ext_line1;            // first extension-line length
    double ext_line2;            // second extension-line length
    int16_t line_width_recognition;
    char navigation_hidden;      // '0' shown, '1' hidden
    uint8_t angle_dms;           // 1: angle dimensions in degrees, minutes, seconds
    uint32_t selection_colour;
    uint8_t grey_dialogs;        // 1 grey, 0 white
    uint8_t navigation_at_start;
    uint8_t scale_decimals;
    uint8_t poly_angle_relative;  // 0 absolute, 1 relative
    uint8_t dim_decimals;         // copied into msr_pos when a drawing is opened
    uint8_t zoom_factor;
    uint8_t image_buffer_mb;
    uint8_t unused_123;
};
static_assert(sizeof(B_MODE) == 124, "B_MODE is 124 bytes");
static_assert(offsetof(B_MODE, dim_char_width) == 12 && offsetof(B_MODE, dim_d1) == 68 &&
                  offsetof(B_MODE, line_width_recognition) == 108 &&
                  offsetof(B_MODE, selection_colour) == 112 &&
                  offsetof(B_MODE, scale_decimals) == 118 && offsetof(B_MODE, dim_decimals) == 120 &&
                  offsetof(B_MODE, image_buffer_mb) == 122,
              "B_MODE field offsets");

// Library folders; entry i's name belongs to entry i's folder.
struct LPATH {
    int32_t count;  // at most 100; readers cut a larger count
    char current[100];
    char folder[kLibraryEntryCount][100];
    char name[kLibraryEntryCount][100];
};
static_assert(sizeof(LPATH) == 20104, "LPATH is 20104 bytes");
static_assert(offsetof(LPATH, folder) == 104 && offsetof(LPATH, name) == 10104,
              "LPATH field offsets");

// ---------------------------------------------------------------- open windows

// The saved view of one open drawing window (505 bytes with 4-byte
// pointers). The per-group arrays are held apart, one entry per group of
// the per-group capacity of the drawing state.
struct BMDI_WND {
    char path[360];           // the drawing file
    HWND window;              // the drawing window
    void* compact;            // the window's compact copy
    uint8_t compact_header[40];
    RECT wnd_rect;
    MV_DSP move;
    F_DSP f_dsp;
    int32_t paper_width;
    int32_t paper_height;
    int32_t groups;
    uint8_t* group_flags;
    DPT* origin;
    double* angle;
    double* x_rate;
    double* y_rate;
    double* scale_x;
    double* scale_y;
};
static_assert(sizeof(BMDI_WND) == 505 - 8 * 4 + 8 * sizeof(void*),
              "BMDI_WND is 505 bytes with 4-byte pointers");
static_assert(offsetof(BMDI_WND, window) == 360 &&
                  offsetof(BMDI_WND, compact_header) == 364 + sizeof(void*) &&
                  offsetof(BMDI_WND, groups) == 473 - 4 + sizeof(void*),
              "BMDI_WND field offsets");

// The open drawing windows: record 0 holds the active window's state,
// window k (0-based) owns record k + 1.
struct BMDI {
    int32_t count;
    BMDI_WND wnd[kWindowRecordCount];
};
static_assert(sizeof(BMDI) == 4 + kWindowRecordCount * sizeof(BMDI_WND),
              "BMDI is a count and 51 window records");

// ---------------------------------------------------------------- old headers

// Figure header of 2.0 and 3.0 files: no flag byte, group and layer bytes,
// old line-kind numbering.
struct H_FIG20 {
    int32_t id;
    uint8_t layer;
    uint8_t group;
    int32_t colour;
    uint8_t line_kind;
    uint8_t line_width;
};
static_assert(sizeof(H_FIG20) == 12, "H_FIG20 is 12 bytes");
static_assert(offsetof(H_FIG20, colour) == 6 && offsetof(H_FIG20, line_kind) == 10,
              "H_FIG20 field offsets");

// Figure header of 3.5 to 3.56 files: old line-kind numbering.
struct H_FIG35 {
    int32_t id;
    uint8_t flag;
    uint8_t layer;
    uint8_t group;
    int32_t colour;
    uint8_t line_kind;
    uint8_t line_width;
};
static_assert(sizeof(H_FIG35) == 13, "H_FIG35 is 13 bytes");
static_assert(offsetof(H_FIG35, colour) == 7 && offsetof(H_FIG35, line_kind) == 11,
              "H_FIG35 field offsets");

// Figure header of 4.0 files: current line-kind numbering.
struct H_FIG40 {
    int32_t id;
    uint8_t flag;
    uint8_t group;
    int16_t layer;
    int32_t colour;
    uint8_t line_kind;
    uint8_t line_width;
};
static_assert(sizeof(H_FIG40) == 14, "H_FIG40 is 14 bytes");
static_assert(offsetof(H_FIG40, layer) == 6 && offsetof(H_FIG40, line_kind) == 12,
              "H_FIG40 field offsets");

// Text header of 3.51 to 3.56 files. Old flags: 0x20 vertical writing,
// bits 1-4 the decoration as 10, 20 or 30.
struct HWRD {
    int32_t id;
    uint8_t flags;
    uint8_t kind;
    uint8_t layer;
    uint8_t group;
    int32_t colour;
};
static_assert(sizeof(HWRD) == 12, "HWRD is 12 bytes");
static_assert(offsetof(HWRD, layer) == 6 && offsetof(HWRD, colour) == 8, "HWRD field offsets");

constexpr uint8_t kOldTextVertical = 0x20;
constexpr uint8_t kOldTextFrame = 10;
constexpr uint8_t kOldTextCircle = 20;
constexpr uint8_t kOldTextUnderline = 30;

// Text header of 4.0 files: flags as in H_WRD, group as a byte.
struct H_WRD40 {
    int32_t id;
    uint8_t flags;
    uint8_t kind;
    uint8_t group;
    int16_t layer;
    int32_t colour;
    int16_t font;
};
static_assert(sizeof(H_WRD40) == 15, "H_WRD40 is 15 bytes");
static_assert(offsetof(H_WRD40, layer) == 7 && offsetof(H_WRD40, font) == 13,
              "H_WRD40 field offsets");

// Dash lengths of one old line kind, behind the header of the line, circle
// and ellipse records of 2.0 to 3.56 files. Each word: low byte the whole
// millimetres, high byte the tenths digit; unused words 0.
struct P_LEN {
    uint16_t len[3];
};
static_assert(sizeof(P_LEN) == 6, "P_LEN is 6 bytes");

#pragma pack(pop)
