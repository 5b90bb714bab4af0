/*
 * Converts between the texts of the dialogs and the numbers and fixed fields of the records, with
 * failures answered by a return value.
 */
#include "settings_text.h"

#include <cerrno>
#include <cstring>

namespace settings_text {

std::string Number(int32_t value) { return std::to_string(value); }

bool LeadingNumber(const std::string& text, int32_t* value) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    int64_t number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        number = number * 10 + (text[i] - '0');
        // Stopping here keeps the 64-bit sum from overflowing on long input. 2147483648 is let
        // through because it is valid after a minus sign; without one, the range test below
        // refuses it.
        if (number > int64_t{INT32_MAX} + 1) return false;
    }
    if (negative) number = -number;
    if (number > INT32_MAX || number < INT32_MIN) return false;
    *value = static_cast<int32_t>(number);
    // Text after the digits is ignored: "12mm" gives 12.
    return true;
}

bool Store(const std::string& text, char* field, size_t size) {
    if (text.size() + 1 > size) return false;
    std::memcpy(field, text.data(), text.size());
    field[text.size()] = '\0';
    return true;
}

std::string LastFailure() {
    // Copied at once, before another call can change errno.
    const int cause = errno;
    return cause != 0 ? std::strerror(cause) : "書き込めません";
}

}  // namespace settings_text
