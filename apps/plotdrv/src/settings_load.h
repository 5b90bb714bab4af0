// The print manager's settings as the program starts with them: the chosen
// driver, the plotter settings and the Windows driver settings from their
// files in the home folder's DATA, and the plotter's line widths from the
// drawing defaults.
#pragma once

#include <cstdint>

#include "records/plotter_settings.h"
#include "records/print_settings.h"

struct PrintSettings {
    int32_t driver = kDriverPlotter;
    IO_PARA plotter{};  // zeros until a sound file is read
    B_WINDRV windows{};
};

// Reads the four files of the home folder; a missing or refused file leaves
// its part as it was. The plotter's line widths follow the drawing
// defaults' (DATA\init_param.dat, else the defaults of a new home) whether
// or not the plotter file was read.
void LoadSettings(PrintSettings* settings);
