// Writes the default "DATA\file_link.dat" of a new home folder: of the five
// kinds the file associations know (native drawings, P21, SFC, JWC, DXF),
// the desktop opens native drawings with korvo.
// Usage: make_file_link <output file>
#include <cstdint>

#include "default_file.h"

int main(int argc, char** argv) {
    const uint8_t flags[5] = {1, 0, 0, 0, 0};
    return defaultfile::Write(argc, argv, "make_file_link", flags, sizeof flags);
}
