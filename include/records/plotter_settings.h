// The plotter settings of "DATA\IOPARA.DAT": one IO_PARA and nothing else,
// little-endian, no header. The line-width page of the Options sheet and the
// print-and-plot manager (another process) both read and write the whole
// record, so its layout is fixed to the byte.
//
// The choice fields hold the control id of the chosen radio button of the
// plot manager's HP-GL driver settings dialog. The per-colour fields are
// indexed by the colour's position in the settings palette (red 0, yellow
// 1, ... grey 15; any colour not in the palette counts as 0).
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct IO_PARA {
    int32_t serial_port;   // plotter_settings::kCom1 ...
    int32_t baud_rate;     // plotter_settings::kBaud75 ...
    int32_t parity;        // kParityEven, kParityOdd, kParityNone
    int32_t data_length;   // kData7Bits, kData8Bits
    int32_t stop_bits;     // kStop1Bit, kStop2Bits
    int32_t line_pens[17];  // like the line-width table: n-1 for number n, 15 texts
    double plotter_unit;    // mm per plotter step
    char hpgl_type[30];     // zero-ended Shift-JIS, one of kHpglTypes
    char origin[24];        // zero-ended Shift-JIS, kOriginLowerLeft or kOriginCentre
    float line_widths[17];  // mm, the line-width table in single precision
    int32_t width_mode;     // kFollowLineWidth, kFollowColour
    float colour_widths[20];  // mm, by colour number
    int32_t colour_pens[20];  // by colour number
    int32_t connection;     // kCentronics, kRs232c, kUsb
    int32_t x_offset;       // mm
    int32_t y_offset;       // mm
};

#pragma pack(pop)

static_assert(sizeof(IO_PARA) == 394, "IO_PARA is 394 bytes");
static_assert(offsetof(IO_PARA, baud_rate) == 4 && offsetof(IO_PARA, parity) == 8 &&
                  offsetof(IO_PARA, data_length) == 12 && offsetof(IO_PARA, stop_bits) == 16 &&
                  offsetof(IO_PARA, line_pens) == 20 && offsetof(IO_PARA, plotter_unit) == 88 &&
                  offsetof(IO_PARA, hpgl_type) == 96 && offsetof(IO_PARA, origin) == 126 &&
                  offsetof(IO_PARA, line_widths) == 150 && offsetof(IO_PARA, width_mode) == 218 &&
                  offsetof(IO_PARA, colour_widths) == 222 && offsetof(IO_PARA, colour_pens) == 302 &&
                  offsetof(IO_PARA, connection) == 382 && offsetof(IO_PARA, x_offset) == 386 &&
                  offsetof(IO_PARA, y_offset) == 390,
              "IO_PARA field offsets");

namespace plotter_settings {

constexpr const char* kFile = "DATA\\IOPARA.DAT";

constexpr int kLineWidthSlots = 17;  // as the drawing's line-width table
constexpr int kTextSlot = 15;        // the width and pen of texts
constexpr int kColourSlots = 20;     // of which the palette uses 0..15

// Serial port.
constexpr int32_t kCom1 = 300, kCom2 = 310, kCom3 = 311, kCom4 = 312;
// Baud rate.
constexpr int32_t kBaud75 = 320, kBaud150 = 330, kBaud300 = 340, kBaud600 = 350, kBaud1200 = 360,
                  kBaud2400 = 370, kBaud4800 = 380, kBaud9600 = 390, kBaud14400 = 510, kBaud19200 = 520,
                  kBaud38400 = 530, kBaud57600 = 540;
// Parity, data length, stop bits.
constexpr int32_t kParityEven = 400, kParityOdd = 410, kParityNone = 420;
constexpr int32_t kData7Bits = 430, kData8Bits = 440;
constexpr int32_t kStop1Bit = 450, kStop2Bits = 460;
// Width mode: pens and widths follow the figure's line width or its colour.
constexpr int32_t kFollowLineWidth = 0, kFollowColour = 1;
// Connection.
constexpr int32_t kCentronics = 10, kRs232c = 20, kUsb = 30;

// The plotter units offered, mm per step.
constexpr double kUnits[] = {0.010, 0.025, 0.050, 0.100};

// The HP-GL dialects and the two origins, as the dialog's items read.
constexpr const char* kHpglTypes[] = {
    "ＲＰ－ＧＬⅢ", "ＥＰ－ＧＬ", "ＭＨ－ＧＬ", "ＨＰ－ＧＬ", "ＭＨ－ＧＬ／２", "ＨＰ－ＧＬ／２（ａ）", "ＨＰ－ＧＬ／２（ｂ）",
};
constexpr const char* kHpglDefault = "ＨＰ－ＧＬ／２（ａ）";
constexpr const char* kOriginLowerLeft = "用紙左下";
constexpr const char* kOriginCentre = "用紙中央";

}  // namespace plotter_settings
