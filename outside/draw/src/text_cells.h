// Shift-JIS character walking for the painters: which bytes make one
// character, and how many character cells a character takes on the line.
#pragma once

#include <cstddef>

inline bool IsSjisLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

inline bool IsSjisTrailByte(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// Bytes of the character at text[i] (1 or 2); a lead byte without a fitting
// trail byte is a character of its own. `end` is the index of the end of
// the text.
inline size_t SjisCharLength(const char* text, size_t i, size_t end) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (IsSjisLeadByte(lead) && i + 1 < end &&
        IsSjisTrailByte(static_cast<unsigned char>(text[i + 1])))
        return 2;
    return 1;
}

// Length of the text in a fixed field of `size` bytes: up to its zero byte,
// and at most size - 1 bytes cut on a character boundary so that a
// terminator always fits.
inline size_t SjisFitLength(const char* field, size_t size) {
    if (size == 0) return 0;
    size_t i = 0;
    while (i < size - 1 && field[i] != '\0') {
        const size_t n = SjisCharLength(field, i, size);
        if (i + n > size - 1) break;
        i += n;
    }
    return i;
}
