// Writes the default DATA\init_param.dat that a fresh home folder is
// seeded with, from the defaults of a new drawing (zeminfo/defaults.h).
//
//   korvo_gen_init_param <output file>
#include <cstdio>
#include <vector>

#include "zeminfo/defaults.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    std::vector<uint8_t> bytes = DefaultInitParam();
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "%s: could not be written\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
