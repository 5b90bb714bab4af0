// The print and plot manager's own settings records: the chosen driver
// ("DATA\prt_drive.dat") and the Windows printer driver's settings
// ("DATA\WINDRV.DAT"). Each file is the record byte for byte, integers
// little-endian.
#pragma once

#include <cstdint>

constexpr int32_t kDriverWindows = 88;  // the printer through the print system
constexpr int32_t kDriverPlotter = 99;  // an HP-GL-family plotter; also without a file

#pragma pack(push, 1)

struct PRT_DRIVE {
    int32_t driver;  // kDriverWindows or kDriverPlotter
};

struct B_WINDRV {
    char color_scheme[100];  // zero-ended Shift-JIS: kSchemeBlack or kSchemeColour
    char precision[100];     // zero-ended: one of kPrecisions
    int32_t x_offset;        // millimetres, positive to the right
    int32_t y_offset;        // millimetres, positive upward
};

#pragma pack(pop)

static_assert(sizeof(PRT_DRIVE) == 4, "prt_drive.dat is one int32");
static_assert(sizeof(B_WINDRV) == 208, "WINDRV.DAT is the record whole");

constexpr const char* kSchemeBlack = "黒色";
constexpr const char* kSchemeColour = "カラー表示";
constexpr const char* kPrecisions[4] = {"0.1 mm", "0.01 mm", "0.01 inch", "0.001 inch"};
