// Writes the size presets of the sixteen fitting kinds into a new home's
// DATA folder ("door1.dat" ... "window3.dat"), so that the size dialog
// offers sizes that can be placed at once instead of zero-sized fittings.
// Usage: make_fitting_presets <output folder>
#include <cstdio>
#include <string>

#include "default_file.h"
#include "fitting/fitting_presets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fitting_presets <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (int kind = 0; kind < fitting_presets::kPresetKinds; ++kind) {
        B_ARCOBJ param{};
        fitting_presets::ShippedSizes(kind, &param);
        uint8_t bytes[fitting_presets::kPresetBytes];
        fitting_presets::Encode(param, bytes);
        std::string path = folder + "/" + fitting_presets::StemOfKind(kind) + ".dat";
        char* args[2] = {argv[0], path.data()};
        if (defaultfile::Write(2, args, "make_fitting_presets", bytes, sizeof bytes) != 0) return 1;
    }
    return 0;
}
