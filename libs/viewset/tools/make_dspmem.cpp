// Writes the default "DATA\dspmem.dat" of a new home folder: the eight
// capacities of the display list in the file's order, little-endian.
// Usage: make_dspmem <output file>
#include "singleset/capacity_file_tool.h"
#include "viewset/dspmem.h"

int main(int argc, char** argv) {
    return capacityfile::WriteDefaults(argc, argv, "make_dspmem", dspmem::kDefaults, dspmem::kValues);
}
