// Rounding and the number texts of the dialogs and dimensions.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "geomkit/texts.h"

namespace {

constexpr size_t kNumberTextBytes = 50;  // the callers' buffers

// Copies a number text into the caller's 50-byte buffer, cut if need be.
void CopyNumberText(const std::string& text, char* out) {
    const size_t n = std::min(text.size(), kNumberTextBytes - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// A product of a decimal and a power of ten lies within a few rounding
// steps of the whole number it stands for; take it as that number.
double OnWholeUnit(double units) {
    const double nearest = std::round(units);
    return std::fabs(units - nearest) <= 1e-9 * std::max(1.0, std::fabs(units)) ? nearest : units;
}

std::string NumberText(int32_t decimals, double value) {
    if (decimals == 0) value = cutup(value);
    if (decimals < 1 || decimals > 16) decimals = 1;
    const bool negative = value < 0;
    value = std::fabs(value);

    // Cut to one decimal more than wanted, then round that last digit half
    // up into the decimals wanted; a fraction that rounds to 1 carries into
    // the whole part. The digits are counted as whole units of the finer
    // step, so that the binary form of a decimal does not lose one: 12.3456
    // times 10^4 is a hair below 123456, yet its fourth decimal is a 6.
    const double finer = std::pow(10.0, decimals + 1);
    const double units = OnWholeUnit(value * finer);
    const double scale = std::pow(10.0, decimals);
    double number = std::floor((std::floor(units) + 5) / 10) / scale;
    if (negative) number = -number;
    if (number == 0) number = 0;  // no sign on a value that rounds to zero

    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%f", number);
    std::string text = buffer;
    const size_t dot = text.find('.');
    if (dot != std::string::npos && decimals < 6) text.resize(dot + 1 + decimals);
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    return text;
}

// Puts a "," before every complete group of three digits of the whole part,
// counted from the right, except at the front.
std::string WithSeparators(const std::string& text) {
    const size_t whole = std::min(text.find('.'), text.size());
    std::string grouped;
    for (size_t i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0) grouped += ',';
        grouped += text[i];
    }
    return grouped + text.substr(whole);
}

}  // namespace

int32_t cutup(double value) {
    const double a = std::fabs(value);
    if (std::isnan(value) || a < 0.5) return 0;
    double whole = a - std::floor(a) < 0.5 ? std::floor(a) : std::ceil(a);
    if (value < 0) whole = -whole;
    if (whole >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (whole <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int32_t>(whole);
}

int32_t set_sform(int32_t decimals, char* out, double value) {
    CopyNumberText(NumberText(decimals, value), out);
    return 1;
}

int32_t set_sform2(int32_t decimals, char* out, double value) {
    if (cutup(value) < 1000) return set_sform(decimals, out, value);
    std::string text;
    if (decimals >= 0) {
        text = NumberText(decimals, value);
    } else {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", std::floor(value));
        text = buffer;
    }
    CopyNumberText(WithSeparators(text), out);
    return 1;
}
