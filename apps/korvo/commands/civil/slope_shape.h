// The stepped slope of the slope commands, apart from the window: the rows
// dialog 437 hands over in its working file, the chain of lines built from
// them, the side the placed shape is turned to, and the gradient text of a
// picked line.
//
// The working file (this process's "TEMP/section.<pid>.dat", the name the
// section dialogs use, with a layout of its own): int32 cut flag (1 cut,
// 0 fill), int32 row count n, then per row three zero-padded 100-byte
// texts: height (metres), gradient X of "1 : X", berm width (metres).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/figures.h"

namespace slope_shape {

// Each row makes a sloping line and a berm: two lines, and block 1 of the
// work buffer's line page holds 100.
constexpr int kMaxRows = 50;
constexpr size_t kTextField = 100;
constexpr size_t kHeadBytes = 8;
constexpr size_t kRowBytes = 3 * kTextField;

struct RowTexts {
    std::string height, gradient, berm;
};
struct HandOver {
    bool cut = true;
    std::vector<RowTexts> rows;
};

std::string Path();
// The hand-over written whole; false (nothing written) for more than
// kMaxRows rows, a text too long for its field, or a failed write.
bool Write(const std::string& path, const HandOver& hand_over);
// The file read whole: false with the reason when it cannot be read, its
// length is not the one its row count gives, the count is outside
// 0..kMaxRows, or a text has no zero inside its field.
bool Read(const std::string& path, HandOver* out, std::string* reason);

// One row in metres.
struct Row {
    double height, gradient, berm;
};
// The rows' texts as numbers (each through single precision, as the
// dialog reads them); false with the row (from 1) whose text is no finite
// number.
bool Numbers(const HandOver& hand_over, std::vector<Row>* rows, int* bad_row);

struct Shape {
    std::vector<LINE> lines;  // base millimetres, from (0, 0)
    DPT reference{};          // the toe of a cut slope, the top of a fill
};
// Per row, from P = (0, 0): the sloping line from P to P + (X h, h), then
// the berm of width s further in +x (none when s is 0); h and s in
// millimetres. Every line carries `pen`.
Shape Build(const std::vector<Row>& rows, bool cut, const H_FIG& pen);

// Whether the shape placed at `reference`, whose line ends span minx..maxx,
// is shown mirrored about the vertical through the reference for the
// cursor at x: a cut slope (reference at its left) turns when the cursor
// is left of it, a fill slope (reference at its right) when right of it.
bool Turned(double x, double minx, double maxx, double reference_x);

// "1:" and the line's horizontal run per unit of height, with `decimals`
// decimals; false for a level line (no height to divide by).
bool GradientText(const LINE& line, int decimals, std::string* text);

}  // namespace slope_shape
