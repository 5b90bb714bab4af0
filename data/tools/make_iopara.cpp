// Writes the default "DATA\IOPARA.DAT" of a new home folder: the plotter
// settings a fresh home starts with, HP-GL/2 at 0.025 mm per plotter step,
// as the program's own record of a new home gives them, so the file the
// plot manager finds and the record the line-width page would make are one.
// Usage: make_iopara <output file>
#include "default_file.h"
#include "homefiles/plotter_pen_file.h"

int main(int argc, char** argv) {
    const IO_PARA record = plotter_settings::DefaultRecord();
    return defaultfile::Write(argc, argv, "make_iopara", &record, sizeof record);
}
