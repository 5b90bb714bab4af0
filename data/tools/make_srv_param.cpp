// Writes the default "DATA\srv_param.dat" of a new home folder: black
// point symbols of 2 mm and black names of 2 x 2 mm characters, all on
// layer 0 with the first font, so that a survey can be plotted before any
// setting is made.
// Usage: make_srv_param <output file>
#include "civil/survey_settings.h"
#include "default_file.h"

int main(int argc, char** argv) {
    B_SURVEY settings{};
    settings.char_width = 2.0;
    settings.char_height = 2.0;
    settings.symbol_size = 2.0;
    return defaultfile::Write(argc, argv, "make_srv_param", &settings, sizeof settings);
}
