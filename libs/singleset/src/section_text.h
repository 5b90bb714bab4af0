// Text fields of the section's record forms.
#pragma once

#include <algorithm>
#include <cstring>

#include "platform/sjis.h"
#include "records/figures.h"

namespace section {

// Copies the text of a field that may lack its zero byte (a damaged record)
// into a fixed field: whole Shift-JIS characters only, terminated, the rest
// zero.
inline void CopyText(char* dst, size_t dstSize, const char* src, size_t srcSize) {
    char terminated[kTextBytes + 1];
    size_t length = std::min(strnlen(src, srcSize), sizeof(terminated) - 1);
    std::memcpy(terminated, src, length);
    terminated[length] = '\0';
    CopyTextField(dst, dstSize, terminated);
}

}  // namespace section
