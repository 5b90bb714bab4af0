// The print and plot manager's settings files of the home folder's DATA:
// the chosen driver ("prt_drive.dat", 4 bytes) and the Windows driver's
// settings ("WINDRV.DAT", 208 bytes); the plotter settings are
// plotter_pen_file.h's.
//
// A file is taken only at its record's exact size; a driver file naming
// neither driver is damaged. A text of WINDRV.DAT that does not end inside
// its field reads as empty, the other bytes as they are. A missing or
// damaged file leaves the caller's record as it was. A record is written
// whole to a temporary file renamed into place; a write that fails says why.
#pragma once

#include <cstdint>
#include <string>

#include "records/print_settings.h"

namespace print_settings {

constexpr const char* kDriverFile = "DATA\\prt_drive.dat";
constexpr const char* kWinDriverFile = "DATA\\WINDRV.DAT";

enum class Read { kRead, kMissing, kDamaged };

struct Written {
    bool ok = false;
    std::string cause;  // why not, as the user is told it; empty when written
};

// What a new home's DATA holds: the plotter driver chosen, and the Windows
// driver in colour at 0.1 mm with no offsets.
constexpr int32_t kDefaultDriver = kDriverPlotter;
B_WINDRV DefaultWinDriver();

// `name` ("DATA\\...") in the home folder; empty when there is none.
std::string HomeFile(const char* name);

Read ReadDriver(const std::string& path, int32_t* driver);
Written WriteDriver(const std::string& path, int32_t driver);

Read ReadWinDriver(const std::string& path, B_WINDRV* record);
Written WriteWinDriver(const std::string& path, const B_WINDRV& record);

// The status line of a write that failed: the file and the cause.
std::string WriteFailureText(const char* name, const Written& written);

}  // namespace print_settings
