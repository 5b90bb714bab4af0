// What the sources of ftplink share.
#pragma once

#include <string_view>

namespace ftplink {

// A name as the server sends it (UTF-8) that may be taken as a file name:
// not empty, no "/", "\", "..", control character.
bool IsPlainWireName(std::string_view name);

}  // namespace ftplink
