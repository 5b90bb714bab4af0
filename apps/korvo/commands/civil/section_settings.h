// The section parameter files: "DATA\sec1_param.dat" (cross sections: ten
// pens, then the text style, 205 bytes) and "DATA\sec2_param.dat"
// (longitudinal sections: one B_SECTION, 317 bytes), the parameter area a
// section record holds in its head right after the datum level.
//
// A file of another length, with a size or interval that is no finite
// number or a line kind outside the sixteen, is damaged: the reader gives
// zeros and says so. Writes go to a temporary file renamed into place.
#pragma once

#include "civil/settings_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "records/civil.h"

#pragma pack(push, 1)
// The tick marks of a longitudinal section: intervals in metres along the
// road, lengths and text sizes in paper millimetres.
struct SEC_TICK {
    double major_step;
    double minor_step;
    double major_tick;
    double minor_tick;
    SECTION_TEXT_STYLE style;
};
// The texts of a cross section, or the titles of a longitudinal one with
// its three switches.
struct SEC_TEXT {
    SECTION_TEXT_STYLE style;
    uint8_t gradient_row;
    uint8_t curvature_flag;
    uint8_t superelevation_flag;
};
// The scale legend of a longitudinal section, paper millimetres.
struct SEC_SCALE {
    double dx;
    double dy;
    SECTION_TEXT_STYLE style;
};
struct B_SECTION {
    SECTION_PEN pens[kSectionPens];
    SEC_TICK tick;
    SEC_TEXT text;
    SEC_SCALE scale;
};
// What "DATA\sec1_param.dat" holds.
struct B_CROSS_SECTION {
    SECTION_PEN pens[kSectionPens];
    SEC_TEXT text;
};
#pragma pack(pop)
static_assert(sizeof(SEC_TICK) == 64 && sizeof(SEC_TEXT) == 35 && sizeof(SEC_SCALE) == 48, "section blocks");
static_assert(sizeof(B_SECTION) == 317 && sizeof(B_CROSS_SECTION) == 205, "section parameter files");
// The area lies in a section head as it lies in the file.
constexpr size_t kSectionSettingsOffset = offsetof(SECTION_HEAD, pens);
static_assert(offsetof(B_SECTION, tick) == offsetof(SECTION_HEAD, major_step) - kSectionSettingsOffset &&
                  offsetof(B_SECTION, text) == offsetof(SECTION_HEAD, table_style) - kSectionSettingsOffset &&
                  offsetof(B_SECTION, scale) == offsetof(SECTION_HEAD, legend_dx) - kSectionSettingsOffset &&
                  sizeof(B_SECTION) == offsetof(SECTION_HEAD, name_gap) - kSectionSettingsOffset,
              "B_SECTION is the head's parameter area");

using SectionSettingsRead = SettingsRead;

namespace section_settings {

constexpr const char* kCrossFile = "DATA\\sec1_param.dat";
constexpr const char* kLongFile = "DATA\\sec2_param.dat";
constexpr int kLineKinds = 16;

// The files of the home folder.
std::string CrossHomeFile();
std::string LongHomeFile();

// Each reader: zeros in *settings unless kRead.
SectionSettingsRead ReadCross(const std::string& path, B_CROSS_SECTION* settings);
SectionSettingsRead ReadLong(const std::string& path, B_SECTION* settings);
// false, with the cause for the user in *error, when the file cannot be
// written (it is then as it was).
bool WriteCross(const std::string& path, const B_CROSS_SECTION& settings, std::string* error);
bool WriteLong(const std::string& path, const B_SECTION& settings, std::string* error);

}  // namespace section_settings
