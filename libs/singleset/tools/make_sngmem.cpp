// Writes the default "DATA\sngmem.dat" of a new home folder: the six
// capacities of the single-figure store in the file's order, little-endian.
// Usage: make_sngmem <output file>
#include "singleset/capacity_file_tool.h"
#include "singleset/sngmem.h"

int main(int argc, char** argv) {
    return capacityfile::WriteDefaults(argc, argv, "make_sngmem", sngmem::kDefaults, sngmem::kValues);
}
