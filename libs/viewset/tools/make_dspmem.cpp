// Writes the default "DATA\dspmem.dat" of a new home folder: the eight
// capacities of the display list in the file's order, little-endian.
// Usage: make_dspmem <output file>
#include <cstdio>

#include "viewset/dspmem.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_dspmem <output file>\n");
        return 2;
    }
    unsigned char bytes[dspmem::kFileBytes];
    for (int i = 0; i < dspmem::kValues; ++i) {
        const auto value = static_cast<unsigned>(dspmem::kDefaults[i]);
        for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<unsigned char>(value >> (8 * b));
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(bytes, 1, sizeof bytes, out) == sizeof bytes;
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
