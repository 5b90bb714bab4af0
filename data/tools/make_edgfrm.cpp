// Writes the default "DATA\EDGFRM.DAT" of a new home folder: the arrowheads
// the dimension dialog starts from, a record its reader takes.
// Usage: make_edgfrm <output file>
#include "default_file.h"
#include "dimension/edge_frame_file.h"

int main(int argc, char** argv) {
    constexpr EDGE_FRAME record = edge_frame::DefaultRecord();
    return defaultfile::Write(argc, argv, "make_edgfrm", &record, sizeof record);
}
