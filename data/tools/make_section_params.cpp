// Writes the default section parameter files of a new home folder:
// "sec1_param.dat" (cross sections) or "sec2_param.dat" (longitudinal
// sections). Black lines on layer 0, the centre line dash-dotted, texts of
// 2.5 x 2.5 mm; the longitudinal ticks every 1 m and 0.5 m of height, 3 and
// 1.5 mm long, and a scale legend of 10 x 10 mm.
// Usage: make_section_params cross|long <output file>
#include <cstring>

#include "civil/section_settings.h"
#include "default_file.h"

namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr int kDashDot = 7;

SECTION_TEXT_STYLE Style() {
    SECTION_TEXT_STYLE s{};
    s.char_width = 2.5;
    s.char_height = 2.5;
    return s;
}

void Pens(SECTION_PEN (&pens)[kSectionPens], int other_profiles, int centre_line) {
    for (SECTION_PEN& pen : pens) {
        pen = SECTION_PEN{};
        pen.unused = 1;
    }
    pens[other_profiles].colour = kRed;
    if (centre_line >= 0) pens[centre_line].line_kind = kDashDot;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "cross") == 0) {
        B_CROSS_SECTION cross{};
        Pens(cross.pens, 1, 3);
        cross.text.style = Style();
        char* args[] = {argv[0], argv[2]};
        return defaultfile::Write(2, args, "make_section_params", &cross, sizeof cross);
    }
    if (argc == 3 && std::strcmp(argv[1], "long") == 0) {
        B_SECTION section{};
        Pens(section.pens, 2, -1);
        section.text.style = Style();
        section.tick.major_step = 1.0;
        section.tick.minor_step = 0.5;
        section.tick.major_tick = 3.0;
        section.tick.minor_tick = 1.5;
        section.tick.style = Style();
        section.scale.dx = 10.0;
        section.scale.dy = 10.0;
        section.scale.style = Style();
        char* args[] = {argv[0], argv[2]};
        return defaultfile::Write(2, args, "make_section_params", &section, sizeof section);
    }
    return defaultfile::Write(1, argv, "make_section_params cross|long", nullptr, 0);
}
