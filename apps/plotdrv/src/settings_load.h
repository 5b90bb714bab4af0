// The print manager's settings as the program starts with them: the chosen
// driver, the plotter settings and the Windows driver settings from their
// files in the home folder's DATA, and the plotter's line widths from the
// drawing defaults.
#pragma once

#include <cstdint>
#include <string>

#include "records/plotter_settings.h"
#include "records/print_settings.h"

struct PrintSettings {
    int32_t driver = kDriverPlotter;
    IO_PARA plotter{};  // zeros until a sound file is read
    B_WINDRV windows{};
    // What the load found wrong in a file, naming the file and the field,
    // and what is used in its place; empty when every file read was sound.
    std::string notice;
};

// Reads the four files of the home folder; a missing or refused file leaves
// its part as it was, a refused one said in `notice`. The plotter's line
// widths follow the drawing defaults' (DATA\init_param.dat, else the
// defaults of a new home) whether or not the plotter file was read; a width
// of the file that no pen can draw is said and the default's used instead.
void LoadSettings(PrintSettings* settings);

// A line width a pen can draw: millimetres, finite, not below 0, held by
// the plotter record's float.
bool UsableLineWidth(double width);

// The notice of line width `slot` (from 0) of `file` that held `value`,
// drawn with `used` in its place.
std::string BadLineWidthNotice(const std::string& file, int slot, double value, double used);
