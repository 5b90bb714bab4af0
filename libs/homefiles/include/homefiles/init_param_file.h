// DATA\init_param.dat held in memory: the counts and drawing header, the
// groups, layers, line kinds, line widths, fonts, pens, the mode block and
// the library folders, each area as its own field.
//
// The Options pages each replace their area of the file; doing that on an
// image read once and written once (a temporary file renamed into place)
// gives the bytes the areas would have after every page had rewritten its
// area in place, while a failure part way never leaves the start-up, the
// plotter and the library manager a file whose areas have shifted.
//
// The file comes from outside: counts are checked against the tables
// (groups and layers to the drawing state's capacities, fonts to 1,024,
// pens to 1,000) and against the bytes there are before anything is taken;
// a file that fails is damaged and the image stays as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/drawing_state.h"

namespace init_param {

constexpr const char* kFileName = "DATA\\init_param.dat";
constexpr int kMaxFonts = 1024;
constexpr int kMaxPens = 1000;

enum class ReadResult { kRead, kMissing, kDamaged };

struct Image {
    // The counts here are those of the vectors when written; `head`'s own
    // counts are set from them.
    TABLE_HEAD head{};
    std::vector<GROUP_REC> groups;
    std::vector<LAYER_REC> layers;
    LKIND_REC lkind[kLineKindCount]{};
    double line_width[kLineWidthCount]{};
    std::vector<FONT_REC> fonts;
    std::vector<SXFPEN_REC> pens;
    B_MODE modes{};
    LPATH lpath{};
    // Bytes behind the library folders, carried as they were.
    std::vector<uint8_t> tail;
};

// The home folder's file.
std::string HomePath();

// The file at `path` into `image`; a missing or damaged file leaves it as
// it was.
ReadResult Read(const std::string& path, Image* image);
// The image as the file's bytes, counts taken from the vectors.
std::vector<uint8_t> Bytes(const Image& image);
// Writes the image whole, atomically; false when it cannot be written (the
// file is then as it was).
bool Write(const std::string& path, const Image& image);

}  // namespace init_param
