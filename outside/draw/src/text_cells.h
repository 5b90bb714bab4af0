// Shift-JIS character walking for the painters.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/sjis.h"

// Bytes of the character at text[i] (1 or 2) within a text of `end` bytes.
inline size_t SjisCharLength(const char* text, size_t i, size_t end) {
    return SjisCharLength(std::string_view(text, end), i);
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
