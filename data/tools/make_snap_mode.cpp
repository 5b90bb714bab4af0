// Writes the default "DATA\snap_mode.dat" of a new home folder: snapping to
// crossings and end points, so that the commands that take a base point
// from a snap can be used before any setting is made.
// Usage: make_snap_mode <output file>
#include "default_file.h"
#include "records/drawing_state.h"

int main(int argc, char** argv) {
    B_SNAP snap{};
    snap.crossing = 1;
    snap.end = 1;
    return defaultfile::Write(argc, argv, "make_snap_mode", &snap, sizeof snap);
}
