// The body of the generators of a new home's binary settings files: one
// record's bytes written to the file named on the command line.
#pragma once

#include <cstddef>
#include <cstdio>

namespace defaultfile {

// Usage: <tool> <output file>. 0 when written; the file is removed when it
// could not be written whole, so the build never ships a cut file.
inline int Write(int argc, char** argv, const char* tool, const void* bytes, size_t count) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", tool);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = count == 0 || std::fwrite(bytes, 1, count, out) == count;
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}

}  // namespace defaultfile
