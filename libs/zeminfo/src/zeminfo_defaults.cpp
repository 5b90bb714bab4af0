// The settings of a new drawing (see zeminfo/defaults.h). This source is
// also built into the program that writes the default DATA\init_param.dat,
// so it depends on nothing of the library but the records.
#include <cstring>
#include <string>

#include "platform/sjis.h"
#include "zeminfo/defaults.h"

namespace {

constexpr int kDefaultGroups = 16;
constexpr int kDefaultLayers = 256;
constexpr double kDot = 0.1;  // the double nearest to 0.1

struct LineKindDefault {
    const char* name;
    int count;
    double pattern[kPatternValueCount];
};

// Dotted and dashed lines: stroke, gap. Chain lines: long dash, then gap and
// dot in turn; each family in three pitches.
const LineKindDefault kLineKinds[kLineKindCount] = {
    {"実線", 0, {}},
    {"点線１", 2, {0.5, 0.5}},
    {"点線２", 2, {1.0, 1.0}},
    {"点線３", 2, {1.5, 1.5}},
    {"破線１", 2, {3.0, 1.0}},
    {"破線２", 2, {5.0, 1.5}},
    {"破線３", 2, {8.0, 2.0}},
    {"一点鎖線１", 4, {10.0, 1.0, 1.0, 1.0}},
    {"一点鎖線２", 4, {15.0, 1.5, 1.5, 1.5}},
    {"一点鎖線３", 4, {20.0, 2.0, 2.0, 2.0}},
    {"二点鎖線１", 6, {10.0, 1.0, 1.0, 1.0, 1.0, 1.0}},
    {"二点鎖線２", 6, {15.0, 1.5, 1.5, 1.5, 1.5, 1.5}},
    {"二点鎖線３", 6, {20.0, 2.0, 2.0, 2.0, 2.0, 2.0}},
    {"三点鎖線１", 8, {10.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}},
    {"三点鎖線２", 8, {15.0, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5}},
    {"三点鎖線３", 8, {20.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0}},
    {"continuous", 0, {}},
    {"dashed", 2, {10.0, 0.5}},
    {"dashed space", 2, {10.0, 1.0}},
    {"long dashed dotted", 4, {15.0, 0.5, kDot, 0.5}},
    {"long dashed double-dotted", 6, {15.0, 0.5, kDot, 0.5, kDot, 0.5}},
    {"long dashed triplicate-dotted", 8, {15.0, 0.5, kDot, 0.5, kDot, 0.5, kDot, 0.5}},
    {"dotted", 2, {kDot, kDot}},
    {"chain", 4, {10.0, 1.0, 1.0, 1.0}},
    {"chain double dash", 6, {10.0, 1.0, 1.0, 1.0, 1.0, 1.0}},
    {"dashed dotted", 4, {10.0, 1.0, kDot, 1.0}},
    {"double-dashed dotted", 6, {10.0, 1.0, 10.0, 1.0, kDot, 1.0}},
    {"dashed double-dotted", 6, {10.0, 1.0, kDot, 1.0, kDot, 1.0}},
    {"double-dashed double-dotted", 8, {10.0, 1.0, 10.0, 1.0, kDot, 1.0, kDot, 1.0}},
    {"dashed triplicate-dotted", 8, {10.0, 1.0, kDot, 1.0, kDot, 1.0, kDot, 1.0}},
    {"double-dashed triplicate-dotted", 10,
     {10.0, 1.0, 10.0, 1.0, kDot, 1.0, kDot, 1.0, kDot, 1.0}},
    {"", 0, {}},
    {"選択", 2, {5.0, 5.0}},
};

// Widths 1 to 10 at elements 0 to 9, the plotter's text width at element 15.
constexpr double kLineWidths[kLineWidthCount] = {
    0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0, 2.8, 0.25, 0.25, 0.25, 0.25, 0.25, 0.18, 0.25,
};

FONT_REC MakeFont(const char* face, uint8_t pitchAndFamily) {
    FONT_REC font{};
    CopyTextField(font.name, sizeof(font.name), face);
    font.weight = 400;
    font.char_set = 128;     // Shift-JIS
    font.out_precision = 7;  // outline fonts only
    font.pitch_and_family = pitchAndFamily;
    CopyTextField(font.face_name, sizeof(font.face_name), face);
    return font;
}

template <typename Record>
void Append(std::vector<uint8_t>* bytes, const Record& record) {
    const auto* first = reinterpret_cast<const uint8_t*>(&record);
    bytes->insert(bytes->end(), first, first + sizeof(Record));
}

}  // namespace

DefaultTableParts DefaultTable() {
    DefaultTableParts table{};
    table.head.groups = kDefaultGroups;
    table.head.layers = kDefaultLayers;
    table.head.fonts = static_cast<int16_t>(DefaultFonts().size());
    table.head.pens = 0;
    DRAW_HEADER& drawing = table.head.drawing;
    CopyTextField(drawing.paper, sizeof(drawing.paper), "A3");
    drawing.orientation = kLandscape;
    drawing.paper_width = 420;
    drawing.paper_height = 297;
    drawing.grid_x = drawing.grid_y = 10;
    drawing.scroll_bars = 1;
    drawing.background = 1;
    drawing.grid_shown = 0;
    drawing.maximised = 1;

    for (int k = 0; k < kLineKindCount; ++k) {
        LKIND_REC& kind = table.lkind[k];
        CopyTextField(kind.name, sizeof(kind.name), kLineKinds[k].name);
        kind.count = kLineKinds[k].count;
        std::memcpy(kind.pattern, kLineKinds[k].pattern, sizeof(kind.pattern));
    }
    std::memcpy(table.line_width, kLineWidths, sizeof(kLineWidths));
    return table;
}

GROUP_REC DefaultGroup(int index) {
    GROUP_REC group{};
    std::string name = "ｸﾞﾙｰﾌﾟ_" + std::to_string(index);
    CopyTextField(group.name, sizeof(group.name), name.c_str());
    group.flags = kStateEditable;
    group.scale_x = group.scale_y = 1.0;
    return group;
}

LAYER_REC DefaultLayer(int index) {
    LAYER_REC layer{};
    layer.state = kStateEditable;
    std::string name = "ﾚｲﾔ_" + std::to_string(index);
    CopyTextField(layer.name, sizeof(layer.name), name.c_str());
    return layer;
}

std::vector<FONT_REC> DefaultFonts() {
    return {MakeFont("ＭＳ ゴシック", 0x31), MakeFont("ＭＳ 明朝", 0x11)};
}

B_MODE DefaultModes() {
    B_MODE mode{};
    mode.auto_save = 0;
    mode.backup = 1;
    mode.message_delay = 1000;
    mode.search_radius = 5;
    mode.auto_save_interval = 600;
    mode.dim_char_width = 2.5;
    mode.dim_char_height = 2.5;
    for (int i = 0; i < 4; ++i) mode.dim_size[i] = 1.0;
    mode.dim_d1 = 2.0;
    mode.dim_d2 = 2.0;
    mode.dim_text_offset = 1.0;
    mode.ext_line1 = 2.0;
    mode.ext_line2 = 2.0;
    mode.line_width_recognition = 0;
    mode.navigation_hidden = '0';
    mode.selection_colour = RGB(255, 0, 255);
    mode.grey_dialogs = 1;
    mode.scale_decimals = 2;
    mode.dim_decimals = 1;
    mode.zoom_factor = 2;
    mode.image_buffer_mb = 16;
    return mode;
}

std::vector<uint8_t> DefaultInitParam() {
    DefaultTableParts table = DefaultTable();
    std::vector<uint8_t> bytes;
    Append(&bytes, table.head);
    for (int g = 0; g < table.head.groups; ++g) Append(&bytes, DefaultGroup(g));
    for (int l = 0; l < table.head.layers; ++l) Append(&bytes, DefaultLayer(l));
    Append(&bytes, table.lkind);
    Append(&bytes, table.line_width);
    for (const FONT_REC& font : DefaultFonts()) Append(&bytes, font);
    Append(&bytes, DefaultModes());
    LPATH libraries{};
    Append(&bytes, libraries);
    return bytes;
}
