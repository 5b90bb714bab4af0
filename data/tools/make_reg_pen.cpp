// Writes the default "DATA\reg_pen.dat" of a new home folder: no user pen
// group, which the file says with a group count of 0 (little-endian int32).
// Usage: make_reg_pen <output file>
#include "default_file.h"

int main(int argc, char** argv) {
    const unsigned char no_groups[4] = {0, 0, 0, 0};
    return defaultfile::Write(argc, argv, "make_reg_pen", no_groups, sizeof no_groups);
}
