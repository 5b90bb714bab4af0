// The survey settings of "DATA\srv_param.dat": how new survey records look,
// the colour, layer and size of their point symbols and the layer, font,
// colour and size of their name texts. The file is exactly one B_SURVEY,
// the same 52 bytes every survey record holds after its options byte.
//
// A file of another length, or with a size that is no finite number, is
// damaged: the reader gives zeros and says so. Writes go to a temporary
// file renamed into place, so a failed write leaves the old settings.
#pragma once

#include "civil/settings_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "records/civil.h"

#pragma pack(push, 1)
struct B_SURVEY {
    int32_t text_group;     // not edited: the plot takes the current pen's group
    int32_t text_layer;
    int32_t text_font;      // index into the drawing's font list
    int32_t text_colour;    // RGB, red in the low byte
    double char_width;      // paper millimetres
    double char_height;
    int32_t figure_group;   // not edited, as text_group
    int32_t figure_layer;
    int32_t figure_colour;
    double symbol_size;     // paper millimetres
};
#pragma pack(pop)
static_assert(sizeof(B_SURVEY) == kSurveySettingsBytes, "B_SURVEY is the 52 settings bytes of a survey head");
static_assert(offsetof(B_SURVEY, char_width) == offsetof(SURVEY_HEAD, char_width) - kSurveySettingsOffset &&
                  offsetof(B_SURVEY, figure_group) == offsetof(SURVEY_HEAD, figure_group) - kSurveySettingsOffset &&
                  offsetof(B_SURVEY, symbol_size) == offsetof(SURVEY_HEAD, symbol_size) - kSurveySettingsOffset,
              "B_SURVEY lies in a survey head as it lies in the file");

using SurveySettingsRead = SettingsRead;

namespace survey_settings {

constexpr const char* kFile = "DATA\\srv_param.dat";

// The file of the home folder.
std::string HomeFile();

// The settings of the file at `path`; zeros in *settings unless kRead.
SurveySettingsRead Read(const std::string& path, B_SURVEY* settings);
// The settings into the file at `path`; false, with the cause for the user
// in *error, when they cannot be written (the file is then as it was).
bool Write(const std::string& path, const B_SURVEY& settings, std::string* error);

}  // namespace survey_settings
