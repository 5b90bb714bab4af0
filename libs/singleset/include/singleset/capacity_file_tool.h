// The body of the generators of the capacity files of a new home folder
// ("sngmem.dat", "dspmem.dat"): the default values, little-endian int32 one
// after the other, written to the file named on the command line.
#pragma once

#include <cstdint>
#include <cstdio>

namespace capacityfile {

// Usage: <tool> <output file>. 0 when written; the file is removed when it
// could not be written whole.
inline int WriteDefaults(int argc, char** argv, const char* tool, const int32_t* values, int count) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", tool);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    bool written = true;
    for (int i = 0; i < count; ++i) {
        const auto value = static_cast<uint32_t>(values[i]);
        unsigned char bytes[4];
        for (int b = 0; b < 4; ++b) bytes[b] = static_cast<unsigned char>(value >> (8 * b));
        written = written && std::fwrite(bytes, 1, sizeof bytes, out) == sizeof bytes;
    }
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}

}  // namespace capacityfile
