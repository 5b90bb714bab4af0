// The settings file as the Internet page writes it, for the tests of its
// readers: the Base64 coding with 76 characters a line.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include "netid/netid.h"
#include "platform/home.h"

namespace nettest {

inline std::string Encode(const std::string& bytes, const char* lineEnd = "\r\n") {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t column = 0;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        if (column == 76) {
            out += lineEnd;
            column = 0;
        }
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t v = 0;
        for (size_t k = 0; k < 3; ++k) v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
        column += 4;
    }
    return out;
}

inline std::string RecordBytes(const NET_PARAM& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof(record));
}

// Writes the home folder's settings file holding `record`.
inline void WriteNetParam(const NET_PARAM& record) {
    std::string path;
    if (HomePath(kNetParamFile, &path)) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << Encode(RecordBytes(record));
    }
}

}  // namespace nettest
