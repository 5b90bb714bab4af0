// Writes the default settings files of the hatch pattern dialogs into a new
// home's DATA folder: the twelve files of the parameter dialogs and the
// four-line dialog's "hch_4line.dat", each with values its dialog accepts.
// Usage: make_hatch_patterns <output folder>
#include <cstdio>
#include <string>
#include <vector>

#include "default_file.h"
#include "hatch/hatch_pattern_files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_hatch_patterns <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (int f = 0; f < hatch_files::kPatternFiles; ++f) {
        const auto file = static_cast<hatch_files::PatternFile>(f);
        const std::vector<uint8_t> bytes = hatch_files::Encode(file, hatch_files::Defaults(file));
        std::string path = folder + "/" + hatch_files::Layout(file).file;
        char* args[2] = {argv[0], path.data()};
        if (defaultfile::Write(2, args, "make_hatch_patterns", bytes.data(), bytes.size()) != 0) return 1;
    }
    const hatch_files::FOUR_LINE_FILE four = hatch_files::FourLineDefaults();
    std::string path = folder + "/" + hatch_files::kFourLineFileName;
    char* args[2] = {argv[0], path.data()};
    return defaultfile::Write(2, args, "make_hatch_patterns", &four, sizeof four);
}
