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

}  // namespace

bool ParseCivilNumber(std::string_view text, double* value, bool single) {
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
    if (!DecimalForm(text)) return false;
    if (text.front() == '+') text.remove_prefix(1);
    double parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
    if (single && std::fabs(parsed) > FLT_MAX) return false;
    *value = parsed;
    return true;
}
