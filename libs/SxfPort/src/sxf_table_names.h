// The fixed names the converter's table readers and writers share: the
// sixteen pre-defined colours with the native colour each stands for, and
// the fifteen pre-defined line types with the native kind (16 + position)
// and the dash and gap lengths the native line-type record takes.
#pragma once

#include <cstdint>

namespace sxfport {

struct PredefinedColour {
    const char* name;
    uint8_t red, green, blue;
};

inline constexpr int kPredefinedColourCount = 16;
inline constexpr PredefinedColour kPredefinedColours[kPredefinedColourCount] = {
    {"black", 0, 0, 0},         {"blue", 0, 0, 255},         {"brown", 128, 0, 0},
    {"cyan", 0, 255, 255},      {"darkgray", 128, 128, 128}, {"deeppink", 255, 0, 128},
    {"green", 0, 255, 0},       {"lavender", 128, 0, 128},   {"lightblue", 128, 128, 255},
    {"lightgray", 192, 192, 192}, {"lightgreen", 128, 255, 0}, {"magenta", 255, 0, 255},
    {"orange", 255, 128, 0},    {"red", 255, 0, 0},          {"white", 255, 255, 255},
    {"yellow", 255, 255, 0},
};

// The native colour value: red + 256 green + 65536 blue.
constexpr uint32_t ColourValue(const PredefinedColour& c) {
    return static_cast<uint32_t>(c.red) | static_cast<uint32_t>(c.green) << 8 |
           static_cast<uint32_t>(c.blue) << 16;
}

struct PredefinedLineType {
    const char* name;
    int count;  // 0 for "continuous", whose record keeps only its name
    double pattern[10];
};

inline constexpr int kPredefinedLineTypeCount = 15;
// The native kind of the pre-defined line type at position 0.
inline constexpr int kFirstPredefinedKind = 16;
inline constexpr PredefinedLineType kPredefinedLineTypes[kPredefinedLineTypeCount] = {
    {"continuous", 0, {}},
    {"dashed", 2, {6, 1.5}},
    {"dashed spaced", 2, {6, 6}},
    {"long dashed dotted", 4, {12, 1.5, 0.25, 1.5}},
    {"long dashed double-dotted", 6, {12, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"long dashed triplicate-dotted", 8, {12, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"dotted", 2, {0.25, 1.5}},
    {"chain", 4, {12, 1.5, 3.5, 1.5}},
    {"chain double dash", 6, {12, 1.5, 3.5, 1.5, 3.5, 1.5}},
    {"dashed dotted", 4, {6, 1.5, 0.25, 1.5}},
    {"double-dashed dotted", 6, {6, 1.5, 6, 1.5, 0.25, 1.5}},
    {"dashed double-dotted", 6, {6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"double-dashed double-dotted", 8, {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"dashed triplicate-dotted", 8, {6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"double-dashed triplicate-dotted", 10, {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
};

}  // namespace sxfport
