// Writes the default "DATA\WINDRV.DAT" of a new home folder: the Windows
// printer driver in the drawing's colours at 0.1 mm, no offsets.
// Usage: make_windrv <output file>
#include "default_file.h"
#include "homefiles/print_settings_file.h"

int main(int argc, char** argv) {
    const B_WINDRV record = print_settings::DefaultWinDriver();
    return defaultfile::Write(argc, argv, "make_windrv", &record, sizeof record);
}
