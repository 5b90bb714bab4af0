/*
 * Binds the shared settings-file reader and writer to the layout of the survey settings, adding a
 * check of its own on reading.
 */
#include "civil/survey_settings.h"

#include <cmath>

#include "platform/home.h"

namespace survey_settings {

std::string HomeFile() {
    std::string path;
    HomePath(kFile, &path);
    return path;
}

SurveySettingsRead Read(const std::string& path, B_SURVEY* settings) {
    return civil_settings_file::Read(path, settings, [](const B_SURVEY& read) {
        // An infinity or NaN in one of the three sizes rejects the file; zero and negative sizes
        // pass.
        return std::isfinite(read.char_width) && std::isfinite(read.char_height) && std::isfinite(read.symbol_size);
    });
}

bool Write(const std::string& path, const B_SURVEY& settings, std::string* error) {
    return civil_settings_file::Write(path, &settings, sizeof settings, error);
}

}  // namespace survey_settings
