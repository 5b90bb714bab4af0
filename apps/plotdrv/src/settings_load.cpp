#include "settings_load.h"

#include "homefiles/init_param_file.h"
#include "homefiles/plotter_pen_file.h"
#include "homefiles/print_settings_file.h"
#include "zeminfo/defaults.h"

void LoadSettings(PrintSettings* settings) {
    print_settings::ReadDriver(print_settings::HomeFile(print_settings::kDriverFile), &settings->driver);
    plotter_settings::ReadHome(&settings->plotter);
    print_settings::ReadWinDriver(print_settings::HomeFile(print_settings::kWinDriverFile), &settings->windows);
    init_param::Image defaults;
    const DefaultTableParts table = DefaultTable();
    for (int i = 0; i < kLineWidthCount; ++i) defaults.line_width[i] = table.line_width[i];
    init_param::Read(init_param::HomePath(), &defaults);
    for (int i = 0; i < plotter_settings::kLineWidthSlots; ++i) {
        settings->plotter.line_widths[i] = static_cast<float>(defaults.line_width[i]);
    }
}
