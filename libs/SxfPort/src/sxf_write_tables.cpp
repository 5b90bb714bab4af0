// The writer's tables: the drawing's layers, the pre-defined colours, the
// line types, the widths and the fonts registered in the SXF file, each
// code the library answers kept by native value for the feature writers;
// user colours registered on their first use.
#include <algorithm>
#include <cstring>
#include <string>

#include "SxfPort/SxfPortBase.h"
#include "platform/sjis.h"
#include "sxf_table_names.h"
#include "zeminfo/table_copy.h"

using sxfport::kFirstPredefinedKind;
using sxfport::kPredefinedColourCount;
using sxfport::kPredefinedColours;
using sxfport::kPredefinedLineTypeCount;
using sxfport::kPredefinedLineTypes;

namespace {

// The native kinds whose records are the drawing's own line types.
constexpr int kFirstUserKind = 1;
constexpr int kLastUserKind = 15;
// The native widths that have codes; wider figures take the code of 5.
constexpr int kCodedWidths = 6;

}  // namespace

int CSxfPortBase::WriteLayer() {
    if (!AdvanceStep()) return 0;
    std::fill(std::begin(layerCodeOut), std::end(layerCodeOut), 0);
    if (tbl == nullptr) return 1;
    const int layers = std::clamp<int>(tbl->head.layers, 0, CTableCopy::kCapacity);
    const int coded = std::min<int>(layers, static_cast<int>(std::size(layerCodeOut)));
    // Layers beyond the code table have no code: their figures go out on
    // layer code 0.
    for (int i = 0; i < coded; ++i) {
        CheckMessage();
        const LAYER_REC& layer = tbl->layer[i];
        Layer_StructDF r{};
        if (layer.name[0] == '\0') {
            const std::string number = std::to_string(i);
            CopyTextField(r.name, sizeof r.name, number.c_str());
        } else {
            const std::string name(layer.name, strnlen(layer.name, sizeof layer.name));
            CopyTextField(r.name, sizeof r.name, name.c_str());
        }
        r.lflag = layer.state;
        layerCodeOut[i] = edition_.write_table(1, &r);
    }
    if (layers > coded) skipped_.surplusEntries += layers - coded;
    return 1;
}

int CSxfPortBase::WriteColor() {
    if (!AdvanceStep()) return 0;
    std::fill(std::begin(predefinedColorCodeOut), std::end(predefinedColorCodeOut), 0);
    std::fill(std::begin(userColorCodeOut), std::end(userColorCodeOut), UserColorCode{0, 0});
    for (int n = 0; n < kPredefinedColourCount; ++n) {
        Predefined_Colour_StructDF r{};
        CopyTextField(r.name, sizeof r.name, kPredefinedColours[n].name);
        predefinedColorCodeOut[n] = edition_.write_table(2, &r);
    }
    return 1;
}

int CSxfPortBase::WriteLineType() {
    if (!AdvanceStep()) return 0;
    std::fill(std::begin(ltypeCodeOut), std::end(ltypeCodeOut), 0);
    if (tbl == nullptr) return 1;
    // All fifteen, whatever their records hold: a feature may name any of
    // them, and the library writes one that breaks the segment rule as
    // the continuous line.
    for (int i = kFirstUserKind; i <= kLastUserKind; ++i) {
        CheckMessage();
        const LKIND_REC& kind = tbl->lkind[i];
        Userdefined_Font_StructDF r{};
        const std::string name(kind.name, strnlen(kind.name, sizeof kind.name));
        CopyTextField(r.name, sizeof r.name, name.c_str());
        r.segment = kind.count;
        for (int j = 0; j < kSxfMaxPitches; ++j) r.pitch[j] = kind.pattern[j];
        ltypeCodeOut[i] = edition_.write_table(5, &r);
    }
    for (int k = 0; k < kPredefinedLineTypeCount; ++k) {
        Predefined_Font_StructDF r{};
        CopyTextField(r.name, sizeof r.name, kPredefinedLineTypes[k].name);
        ltypeCodeOut[kFirstPredefinedKind + k] = edition_.write_table(4, &r);
    }
    ltypeCodeOut[0] = ltypeCodeOut[kFirstPredefinedKind];
    return 1;
}

int CSxfPortBase::WriteWide() {
    if (!AdvanceStep()) return 0;
    std::fill(std::begin(widthCodeOut), std::end(widthCodeOut), 0);
    if (tbl == nullptr) return 1;
    for (int i = 0; i < kCodedWidths; ++i) {
        const double width = tbl->line_width[i];
        if (!(width > 0.0)) continue;
        Line_Width_StructDF r{};
        r.width = width;
        widthCodeOut[i] = edition_.write_table(6, &r);
    }
    return 1;
}

int CSxfPortBase::WriteFont() {
    if (!AdvanceStep()) return 0;
    std::fill(std::begin(fontCodeOut), std::end(fontCodeOut), 0);
    if (tbl == nullptr) return 1;
    const int fonts = std::clamp<int>(tbl->head.fonts, 0, CTableCopy::kCapacity);
    const int coded = std::min<int>(fonts, static_cast<int>(std::size(fontCodeOut)));
    for (int i = 0; i < coded; ++i) {
        CheckMessage();
        const FONT_REC& font = tbl->font[i];
        // An empty record ends the list, whatever the count says.
        if (font.name[0] == '\0') return 1;
        Text_Font_StructDF r{};
        const std::string face(font.face_name, strnlen(font.face_name, sizeof font.face_name));
        CopyTextField(r.name, sizeof r.name, face.c_str());
        fontCodeOut[i] = edition_.write_table(7, &r);
    }
    if (fonts > coded) skipped_.surplusEntries += fonts - coded;
    return 1;
}

int CSxfPortBase::GetColorCode(unsigned long colour) {
    const uint32_t value = static_cast<uint32_t>(colour);
    // All 32 bits: a colour with a high byte is never one of the sixteen.
    if (static_cast<unsigned long>(value) == colour) {
        for (int n = 0; n < kPredefinedColourCount; ++n) {
            if (value == sxfport::ColourValue(kPredefinedColours[n])) return predefinedColorCodeOut[n];
        }
    }
    UserColorCode* free = nullptr;
    for (UserColorCode& pair : userColorCodeOut) {
        if (pair.colour == value && value != 0) return pair.code;
        if (pair.colour == 0 && free == nullptr) free = &pair;
    }
    // 240 user colours are registered already: black stands in.
    if (free == nullptr) return predefinedColorCodeOut[0];
    Userdefined_Colour_StructDF r{};
    r.red = static_cast<int32_t>(value & 0xFF);
    r.green = static_cast<int32_t>((value >> 8) & 0xFF);
    r.blue = static_cast<int32_t>((value >> 16) & 0xFF);
    const int code = edition_.write_table(3, &r);
    free->colour = value;
    free->code = code;
    return code;
}
