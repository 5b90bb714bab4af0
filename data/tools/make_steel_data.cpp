// The steel pillar dialogs' shipped data, for each of the six section kinds
// (file stems H_STEEL, X_STEEL, K_STEEL, M1_STEEL, M2_STEEL, L_STEEL):
// - "<stem>.lst": the section list, about ten common sizes;
// - "<stem>.dat": the preset, the list's first entry;
// - "<stem>.zem": the sketch of the section, drawn by the steel pillar
//   module's own outline builder at the preset's sizes and labelled with the
//   names the dialogs give the dimensions.
//
// The sizes are typed from the dimension tables of the Japanese Industrial
// Standards:
// - H-sections, channels and unequal angles: JIS G 3192 (hot-rolled
//   sections), with their fillet radii r, r1 and r2;
// - boxes: JIS G 3466 (square steel tubes for general structure, STKR). The
//   standard bounds the corner radius without fixing it; the lists take
//   1.5 t, to one decimal;
// - pipes: JIS G 3444 (carbon steel tubes for general structure, STK);
// - lipped channels: JIS G 3350 (light gauge sections).
//
// Usage: make_steel_data lists <folder>   (the twelve .lst and .dat files)
//        make_steel_data <stem> <output file>   (one sketch)
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "default_drawing.h"
#include "records/structural.h"
#include "sketch_marks.h"
#include "structure/steel_sections.h"

namespace {

using defaultdrawing::Figures;
using sketchmarks::Dimension;
using sketchmarks::Note;

constexpr int kKinds = 6;
constexpr int kValues = 10;
const char* const kStems[kKinds] = {"H_STEEL", "X_STEEL", "K_STEEL", "M1_STEEL", "M2_STEEL", "L_STEEL"};

using Section = std::vector<double>;

// Each kind's list, in the order of its dimensions: H B t1 t2 r; A B r t;
// D t; H B t1 t2 r1 r2; H A C t; A B t r1 r2.
const std::vector<Section> kLists[kKinds] = {
    {{100, 100, 6, 8, 8},
     {125, 125, 6.5, 9, 8},
     {150, 150, 7, 10, 8},
     {200, 200, 8, 12, 13},
     {250, 250, 9, 14, 13},
     {300, 300, 10, 15, 13},
     {350, 350, 12, 19, 13},
     {400, 400, 13, 21, 22},
     {300, 150, 6.5, 9, 13},
     {400, 200, 8, 13, 13}},
    {{50, 50, 3.5, 2.3},
     {75, 75, 4.8, 3.2},
     {100, 100, 6.8, 4.5},
     {125, 125, 6.8, 4.5},
     {150, 150, 9, 6},
     {200, 200, 9, 6},
     {200, 200, 13.5, 9},
     {250, 250, 13.5, 9},
     {300, 300, 13.5, 9},
     {300, 300, 18, 12}},
    {{76.3, 3.2},
     {89.1, 3.2},
     {101.6, 4},
     {114.3, 4.5},
     {139.8, 4.5},
     {165.2, 5},
     {190.7, 5.3},
     {216.3, 5.8},
     {267.4, 6.6},
     {318.5, 6.9}},
    {{75, 40, 5, 7, 8, 4},
     {100, 50, 5, 7.5, 8, 4},
     {125, 65, 6, 8, 8, 4},
     {150, 75, 6.5, 10, 10, 5},
     {180, 75, 7, 10.5, 11, 5.5},
     {200, 80, 7.5, 11, 12, 6},
     {200, 90, 8, 13.5, 14, 7},
     {250, 90, 9, 13, 14, 7},
     {300, 90, 9, 13, 14, 7},
     {380, 100, 10.5, 16, 18, 9}},
    {{60, 30, 10, 2.3},
     {75, 45, 15, 2.3},
     {100, 50, 20, 2.3},
     {100, 50, 20, 3.2},
     {120, 60, 20, 3.2},
     {125, 50, 20, 3.2},
     {150, 50, 20, 3.2},
     {150, 65, 20, 3.2},
     {150, 75, 20, 4.5},
     {200, 75, 20, 3.2}},
    {{90, 75, 9, 8.5, 6},
     {100, 75, 7, 10, 5},
     {100, 75, 10, 10, 7},
     {125, 75, 7, 10, 5},
     {125, 75, 10, 10, 7},
     {125, 90, 10, 10, 7},
     {150, 90, 9, 12, 6},
     {150, 90, 12, 12, 8.5},
     {150, 100, 9, 12, 6},
     {150, 100, 12, 12, 8.5}},
};

static_assert(sizeof(double) == 8, "a section record is ten 8-byte doubles");

void Append(std::vector<unsigned char>* bytes, const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), b, b + n);
}

// The ten values of a section, the ones its kind does not use 0.
void Record(const Section& s, std::vector<unsigned char>* bytes) {
    double v[kValues] = {};
    for (size_t i = 0; i < s.size() && i < kValues; ++i) v[i] = s[i];
    Append(bytes, v, sizeof v);
}

// Writes `bytes` to `path` whole, or leaves no file.
bool WriteWhole(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !written) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

int WriteLists(const std::string& folder) {
    for (int k = 0; k < kKinds; ++k) {
        std::vector<unsigned char> list;
        const int32_t count = static_cast<int32_t>(kLists[k].size());
        Append(&list, &count, sizeof count);
        for (const Section& s : kLists[k]) Record(s, &list);
        std::vector<unsigned char> preset;
        Record(kLists[k].front(), &preset);
        const std::string stem = folder + "/" + kStems[k];
        if (!WriteWhole(stem + ".lst", list) || !WriteWhole(stem + ".dat", preset)) {
            std::fprintf(stderr, "make_steel_data: cannot write %s\n", stem.c_str());
            return 1;
        }
    }
    return 0;
}

// The outline of kind `k` at its preset's sizes.
void AddOutline(int k, Figures* figures) {
    B_STEEL param{};
    param.kind = static_cast<uint8_t>(k);
    for (size_t i = 0; i < kLists[k].front().size(); ++i) param.sizes[i] = kLists[k].front()[i];
    steel_sections::SteelOutline outline{};
    steel_sections::MakeOutline(param, defaultdrawing::Header(), &outline);
    for (int i = 0; i < outline.line_count; ++i) {
        const LINE& l = outline.lines[i];
        const double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
        if (x1 == x2 && y1 == y2) continue;
        figures->lines.push_back(defaultdrawing::Line(x1, y1, x2, y2));
    }
    for (int i = 0; i < outline.circle_count; ++i) {
        const CIRL& c = outline.arcs[i];
        const double radius = c.radius;
        if (radius > 0) figures->circles.push_back(defaultdrawing::Circle(c.x, c.y, radius, c.start, c.end));
    }
}

constexpr double kDiagonal = 0.70710678118655;

// The names, each beside the part of the outline it measures. `h` is the
// names' height, `g` the gap between a part and its name.
void AddNames(int k, Figures* f) {
    const Section& s = kLists[k].front();
    if (k == 0) {
        const double H = s[0], B = s[1], t1 = s[2], t2 = s[3], r = s[4];
        const double h = H * 0.09, g = h * 1.5, xr = B / 2 + t1 / 2;
        Dimension(0, 0, B, 0, g, "B", h, f);
        Dimension(0, -H, 0, 0, g, "H", h, f);
        Note(xr, -H / 2, xr + g * 1.5, -H / 2, "t1", h, f);
        Note(B, -t2 / 2, B + g * 1.5, -t2 / 2 + g, "t2", h, f);
        const double ax = xr + r - r * kDiagonal, ay = -H + t2 + r - r * kDiagonal;
        Note(ax, ay, xr + r + g, -H + t2 + r + g, "r", h, f);
    } else if (k == 1) {
        const double A = s[0], B = s[1], r = s[2], t = s[3];
        const double h = A * 0.09, g = h * 1.5;
        Dimension(0, 0, B, 0, g, "B", h, f);
        Dimension(0, -A, 0, 0, g, "A", h, f);
        Note(B - t / 2, -A / 2, B + g * 1.5, -A / 2, "t", h, f);
        const double ax = B - r + r * kDiagonal, ay = -A + r - r * kDiagonal;
        Note(ax, ay, B + g, -A - g, "r", h, f);
    } else if (k == 2) {
        const double D = s[0], t = s[1];
        const double h = D * 0.09, g = h * 1.5;
        Dimension(D, 0, 0, 0, g, "D", h, f);
        Note(D - t / 2, D / 2, D + g * 1.5, D / 2, "t", h, f);
    } else if (k == 3) {
        const double H = s[0], B = s[1], t1 = s[2], t2 = s[3], r1 = s[4], r2 = s[5];
        const double h = H * 0.09, g = h * 1.5;
        Dimension(0, 0, B, 0, g, "B", h, f);
        Dimension(0, -H, 0, 0, g, "H", h, f);
        Note(t1, -H / 2, t1 + g * 1.5, -H / 2, "t1", h, f);
        Note(B, -t2 / 2, B + g * 1.5, -t2 / 2 + g * 0.5, "t2", h, f);
        Note(t1 + r1 * (1 - kDiagonal), -H + t2 + r1 * (1 - kDiagonal), t1 + r1 + g, -H + t2 + r1 + g, "r1", h, f);
        Note(B - r2 * (1 - kDiagonal), -H + t2 * 0.9, B + g * 1.5, -H + t2 + g * 0.5, "r2", h, f);
    } else if (k == 4) {
        const double H = s[0], A = s[1], C = s[2], t = s[3];
        const double R = steel_sections::LipChannelBend(t);
        const double h = H * 0.09, g = h * 1.5;
        Dimension(-R, 0, -R, H, g, "H", h, f);
        Dimension(A - R, 0, -R, 0, g, "A", h, f);
        Dimension(A - R, C, A - R, 0, g, "C", h, f);
        Note(t - R, H / 2, t - R + g * 1.5, H / 2, "t", h, f);
    } else if (k == 5) {
        const double A = s[0], B = s[1], t = s[2], r1 = s[3], r2 = s[4];
        const double h = A * 0.09, g = h * 1.5;
        Dimension(B, 0, 0, 0, g, "B", h, f);
        Dimension(0, 0, 0, A, g, "A", h, f);
        Note(B * 0.75, t, B * 0.75, t + g, "t", h, f);
        Note(t + r1 * (1 - kDiagonal), t + r1 * (1 - kDiagonal), t + r1 + g, t + r1 + g, "r1", h, f);
        Note(t - r2 + r2 * kDiagonal, A - r2 + r2 * kDiagonal, t + g * 1.5, A + g * 0.5, "r2", h, f);
    }
}

int KindOf(const std::string& stem) {
    for (int k = 0; k < kKinds; ++k) {
        if (stem == kStems[k]) return k;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_steel_data lists <folder> | <stem> <output file>\n");
        return 2;
    }
    const std::string what = argv[1];
    if (what == "lists") return WriteLists(argv[2]);
    const int kind = KindOf(what);
    if (kind < 0) {
        std::fprintf(stderr, "make_steel_data: no section kind %s\n", argv[1]);
        return 2;
    }
    Figures figures;
    AddOutline(kind, &figures);
    AddNames(kind, &figures);
    char* write_args[2] = {argv[0], argv[2]};
    return defaultdrawing::Write(2, write_args, "make_steel_data", figures);
}
