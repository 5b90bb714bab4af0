/*
 * Fills the settings from their files one after another and gathers what was wrong into one notice
 * for the user. A damaged file does not stop the load; the next file is read all the same. The
 * line widths come last, because they are written into the plotter record that an earlier step has
 * read.
 */
#include "settings_load.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "homefiles/init_param_file.h"
#include "homefiles/plotter_pen_file.h"
#include "homefiles/print_settings_file.h"
#include "zeminfo/defaults.h"

namespace {

std::string Number(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

void Add(std::string* notice, const std::string& text) {
    if (!notice->empty()) *notice += " ";
    *notice += text;
}

}  // namespace

// The upper bound matters for the later cast to float: 1e39 is finite as a double but beyond what
// a float holds, so it is refused. A width of 0 passes.
bool UsableLineWidth(double width) {
    return std::isfinite(width) && width >= 0 && width <= std::numeric_limits<float>::max();
}

// Slots count from 0 but are shown from 1, so slot 2 is named as 3.
std::string BadLineWidthNotice(const std::string& file, int slot, double value, double used) {
    return file + " の線幅 " + std::to_string(slot + 1) + " (" + Number(value) + ") は使えません。" + Number(used) +
           " mm で印刷します。";
}

void LoadSettings(PrintSettings* settings) {
    std::string& notice = settings->notice;
    notice.clear();
    // Only a damaged file is mentioned; a missing one passes without a word.
    if (print_settings::ReadDriver(print_settings::HomeFile(print_settings::kDriverFile), &settings->driver) ==
        print_settings::Read::kDamaged) {
        Add(&notice, std::string(print_settings::kDriverFile) + " が壊れています。" +
                         (settings->driver == kDriverWindows ? "Windows ドライバ" : "HP-GL ドライバ") +
                         "で印刷します。");
    }
    {
        std::string said;
        plotter_settings::ReadForPlot(plotter_settings::HomeFile(), &settings->plotter,
                                      plotter_settings::DefaultRecord(), &said);
        if (!said.empty()) Add(&notice, said);
    }
    if (print_settings::ReadWinDriver(print_settings::HomeFile(print_settings::kWinDriverFile), &settings->windows) ==
        print_settings::Read::kDamaged) {
        Add(&notice, std::string(print_settings::kWinDriverFile) + " が壊れています。その設定なしで印刷します。");
    }
    init_param::Image defaults;
    const DefaultTableParts table = DefaultTable();
    // The table's widths are put in before the read, so they stand wherever the file supplies
    // none.
    for (int i = 0; i < kLineWidthCount; ++i) defaults.line_width[i] = table.line_width[i];
    std::string file = init_param::HomePath();
    const init_param::ReadResult read = init_param::Read(file, &defaults);
    // Without a home path the notices still need a name for the file.
    if (file.empty()) file = init_param::kFileName;
    if (read == init_param::ReadResult::kDamaged) Add(&notice, file + " が壊れています。既定の線幅で印刷します。");
    for (int i = 0; i < plotter_settings::kLineWidthSlots; ++i) {
        double width = defaults.line_width[i];
        // One width no pen can draw costs only its own slot: the rest of
        // the file is the user's.
        if (!UsableLineWidth(width)) {
            Add(&notice, BadLineWidthNotice(file, i, width, table.line_width[i]));
            width = table.line_width[i];
        }
        settings->plotter.line_widths[i] = static_cast<float>(width);
    }
}
