// The text copy of the fixed-record sections.
#include "listcommon/staging.h"

#include <cstring>
#include <string>

#include "platform/sjis.h"

namespace listcommon {

void CopyFieldText(char* dst, size_t dstSize, const char* src, size_t srcSize) {
    // The source is copied first and terminated, since it may be `dst` itself.
    const std::string text(src, strnlen(src, srcSize));
    CopyTextField(dst, dstSize, text.c_str());
}

}  // namespace listcommon
