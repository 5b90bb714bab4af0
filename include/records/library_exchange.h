// The records the main program exchanges with the parts-library manager:
// the symbol parameters of the symbol call, register and reference
// (703-705), the placement parameters of a delivered part (700), the codes
// that pair the library commands with the manager's modes, and the names of
// the hand-over files in TEMP. The layouts are exact to the byte: both
// programs send them whole inside a DDE_BUF.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/dde_buf.h"
#include "records/figures.h"

constexpr int kSymbolNameSize = 50;
constexpr int kSymbolPathSize = 360;

#pragma pack(push, 1)

// The symbol parameters; every symbol message carries them whole.
struct SYMBOL_PARAM {
    int32_t source;                       // kSymbolFromDrawing or kSymbolFromFile
    char name[kSymbolNameSize];           // the block name; kSymbolAskDrawing in a reply to 703
    char file_path[kSymbolPathSize];      // the file the block is read from or added to
    char exchange_path[kSymbolPathSize];  // the exchange file of a symbol call
    char register_path[kSymbolPathSize];  // the exchange file of a registration; the user's file in the manager
    int32_t number;                       // registration word (+54 of the block head) of the chosen block
    double angle;                         // radians; kSymbolNoAngle: the user turns the block
};

// The main window's place as the position notice {36, -999, 0, 6} carries
// it: the corner the manager's frame keeps to, and the client rectangle in
// screen pixels.
struct WND_POS {
    int32_t corner;  // kCornerTopLeft .. kCornerBottomLeft
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// The placement parameters of a part the manager delivers.
struct B_LIBRARY {
    char folder[100];        // folder of the part file, with its trailing separator
    char name[260];          // file name of the part
    uint8_t point_set;       // 1: `point` is set
    uint8_t to_group;        // 1: move the part into `group`
    uint8_t to_layer;        // 1: move the part into `layer`
    uint8_t by_size;         // 1: the scales were derived from size_x/size_y
    uint8_t by_scale;        // 1: the scales were given directly
    DPT point;               // reference point in the part's own coordinates (mm)
    uint8_t colour_set;      // 1: give the part `colour`
    int32_t colour;
    int32_t group;           // -1: keep the figures' own
    int32_t layer;           // -1: keep the figures' own
    int32_t cell;            // reference cell 956-964 chosen in the manager
    double angle;            // radians, counter-clockwise
    double scale_x;
    double scale_y;
    double size_x;           // the part's width as the manager shows it (mm)
    double size_y;
    uint8_t reserved[8];
    double offset_x;         // mm
    double offset_y;
};

#pragma pack(pop)

static_assert(sizeof(SYMBOL_PARAM) == 1146, "SYMBOL_PARAM is sent whole");
static_assert(offsetof(SYMBOL_PARAM, name) == 4 && offsetof(SYMBOL_PARAM, file_path) == 54 &&
                  offsetof(SYMBOL_PARAM, exchange_path) == 414 &&
                  offsetof(SYMBOL_PARAM, register_path) == 774 && offsetof(SYMBOL_PARAM, number) == 1134 &&
                  offsetof(SYMBOL_PARAM, angle) == 1138,
              "SYMBOL_PARAM field offsets");
static_assert(sizeof(WND_POS) == 20 && offsetof(WND_POS, left) == 4 && offsetof(WND_POS, bottom) == 16,
              "WND_POS is sent whole");
static_assert(sizeof(B_LIBRARY) == 462, "B_LIBRARY is sent whole");
static_assert(offsetof(B_LIBRARY, name) == 100 && offsetof(B_LIBRARY, point_set) == 360 &&
                  offsetof(B_LIBRARY, by_scale) == 364 && offsetof(B_LIBRARY, point) == 365 &&
                  offsetof(B_LIBRARY, colour_set) == 381 && offsetof(B_LIBRARY, colour) == 382 &&
                  offsetof(B_LIBRARY, group) == 386 && offsetof(B_LIBRARY, layer) == 390 &&
                  offsetof(B_LIBRARY, cell) == 394 && offsetof(B_LIBRARY, angle) == 398 &&
                  offsetof(B_LIBRARY, scale_x) == 406 && offsetof(B_LIBRARY, scale_y) == 414 &&
                  offsetof(B_LIBRARY, size_x) == 422 && offsetof(B_LIBRARY, size_y) == 430 &&
                  offsetof(B_LIBRARY, reserved) == 438 && offsetof(B_LIBRARY, offset_x) == 446 &&
                  offsetof(B_LIBRARY, offset_y) == 454,
              "B_LIBRARY field offsets");

// SYMBOL_PARAM::source.
constexpr int32_t kSymbolFromDrawing = 0;  // the exchange file of the main program's drawing
constexpr int32_t kSymbolFromFile = 1;     // a symbol file the user chose in the manager
constexpr double kSymbolNoAngle = -999.0;
// The name of a reply to 703 that asks for the drawing again, and the
// name a switch to the register arrives with.
constexpr const char kSymbolAskDrawing[] = "データ要求";
constexpr const char kSymbolSwitchName[] = "シンボル";

// Command ids served by the manager.
constexpr int32_t kCmdLibraryCall = 700;
constexpr int32_t kCmdLibraryRegister = 701;
constexpr int32_t kCmdLibraryEdit = 702;
constexpr int32_t kCmdSymbolCall = 703;
constexpr int32_t kCmdSymbolRegister = 704;
constexpr int32_t kCmdSymbolRefer = 705;

// The manager's modes, as codes of the library records.
constexpr int32_t kLibraryModeCall = 947;
constexpr int32_t kLibraryModeRegister = 946;
constexpr int32_t kLibraryModeEdit = 40;

// WND_POS::corner.
constexpr int32_t kCornerTopLeft = 956;
constexpr int32_t kCornerTopRight = 957;
constexpr int32_t kCornerBottomRight = 958;
constexpr int32_t kCornerBottomLeft = 959;

// Record lengths.
constexpr int32_t kSymbolRecordLength = kDdeHeadSize + static_cast<int32_t>(sizeof(SYMBOL_PARAM));  // 1162
constexpr int32_t kPartDeliveryLength = kDdeHeadSize + static_cast<int32_t>(sizeof(B_LIBRARY));     // 478
constexpr int32_t kPositionNoticeLength = kDdeHeadSize + static_cast<int32_t>(sizeof(WND_POS));    // 36
static_assert(kSymbolRecordLength == 1162 && kPartDeliveryLength == 478, "record lengths");

// The hand-over files under the home folder. They keep these names: the
// manager opens them by name.
constexpr char kSymbolExchangeFile[] = "TEMP\\obj_str.zem";
constexpr char kMasterHandOverFile[] = "TEMP\\obj_master.dat";
constexpr char kLibraryPartFile[] = "TEMP\\library.zem";
constexpr char kTableHandOverFile[] = "TEMP\\_table.dat";
