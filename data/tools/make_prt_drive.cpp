// Writes the default "DATA\prt_drive.dat" of a new home folder: the plotter
// driver chosen, as without the file.
// Usage: make_prt_drive <output file>
#include "default_file.h"
#include "homefiles/print_settings_file.h"

int main(int argc, char** argv) {
    const PRT_DRIVE record{print_settings::kDefaultDriver};
    return defaultfile::Write(argc, argv, "make_prt_drive", &record, sizeof record);
}
