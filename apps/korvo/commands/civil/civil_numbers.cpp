#include "civil/civil_numbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

bool DecimalForm(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && Digit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && Digit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const size_t start = i;
        while (i < text.size() && Digit(text[i])) ++i;
        if (i == start) return false;
    }
    return i == text.size();
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

// For a number of the decimal form that a double cannot hold: true when it
// is too small (its first significant digit lies below the units), false
// when too large. The power of ten of that digit is the exponent plus the
// digits before the point from it on, or less the zeros behind the point.
bool TooSmall(std::string_view text) {
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    long lead = 0;
    bool found = false;
    size_t integer = 0;
    for (; i < text.size() && Digit(text[i]); ++i) {
        if (found || text[i] != '0') found = true, ++integer;
    }
    if (found) lead = static_cast<long>(integer) - 1;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && Digit(text[i]); ++i) {
            if (!found) {
                --lead;
                found = text[i] != '0';
            }
        }
    }
    if (!found) return true;  // all zeros: nothing to be too large
    long exponent = 0;
    if (i < text.size()) {
        ++i;
        const bool negative = text[i] == '-';
        if (text[i] == '+' || text[i] == '-') ++i;
        for (; i < text.size(); ++i) {
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return lead + exponent < 0;
}

}  // namespace

bool ParseCivilNumber(std::string_view text, double* value, bool single) {
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
    if (!DecimalForm(text)) return false;
    if (text.front() == '+') text.remove_prefix(1);
    double parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (end != text.data() + text.size()) return false;
    if (error == std::errc::result_out_of_range && TooSmall(text)) {
        // Too small for a double is as near to 0 as a value can be.
        parsed = text.front() == '-' ? -0.0 : 0.0;
    } else if (error != std::errc() || !std::isfinite(parsed)) {
        return false;
    }
    if (single && std::fabs(parsed) > FLT_MAX) return false;
    *value = parsed;
    return true;
}
