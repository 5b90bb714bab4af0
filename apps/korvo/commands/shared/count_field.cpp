#include "shared/count_field.h"

#include <cmath>

#include "shared/number_field.h"

namespace {
constexpr int kCountTextBytes = 100;
}

bool ParseCountText(const char* text, int32_t lowest, int32_t highest, int32_t* count) {
    float number = 0;
    if (text == nullptr || !ParseNumberText(text, &number)) return false;
    // Compared as a double before the conversion: a value beyond the range
    // must never reach the integer.
    const double whole = std::trunc(static_cast<double>(number));
    if (whole < static_cast<double>(lowest) || whole > static_cast<double>(highest)) return false;
    *count = static_cast<int32_t>(whole);
    return true;
}

bool ReadCountField(const CDialog& dialog, int id, int32_t lowest, int32_t highest, int32_t* count) {
    char text[kCountTextBytes] = {};
    dialog.GetDlgItemText(id, text, kCountTextBytes);
    return ParseCountText(text, lowest, highest, count);
}
