// What the sources of ftplink share.
#pragma once

#include <string_view>

namespace ftplink {

// A byte below 0x20 or DEL.
inline bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }
bool HasControl(std::string_view text);

// A host name or IPv4 address, or a bracketed IPv6 address, with an
// optional port 1-65535: nothing that would change the meaning of an
// address built from it.
bool IsFtpHost(std::string_view host);

// A name as the server sends it (UTF-8) that may be taken as a file name:
// not empty, no "/", "\", "..", control character.
bool IsPlainWireName(std::string_view name);

}  // namespace ftplink
