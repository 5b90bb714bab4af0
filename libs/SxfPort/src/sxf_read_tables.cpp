// The reader's tables: the seven SXF tables into the converter's drawing
// table and code tables, and the lookups that turn the codes features carry
// into native layers, colours, line kinds, widths and fonts.
//
// Every code table is filled within its capacity; an entry beyond it (the
// 257th layer, the seventh two-segment line type, the 17th width, ...) is
// dropped and counted, so its code is not found later and maps to 0 like
// any code the tables do not hold.
#include <algorithm>
#include <cstring>
#include <vector>

#include "SxfPort/SxfPortBase.h"
#include "platform/sjis.h"
#include "sxf_table_names.h"
#include "zeminfo/table_copy.h"
#include "zeminfo/zeminfo.h"

using sxfport::kFirstPredefinedKind;
using sxfport::kPredefinedColourCount;
using sxfport::kPredefinedColours;
using sxfport::kPredefinedLineTypeCount;
using sxfport::kPredefinedLineTypes;

namespace {

// A table no sound file comes near; reads beyond it are a library that
// never says "end", not entries.
constexpr int kMaxReads = 1 << 20;

// Native line kinds a user-defined line type takes, by its segment count.
struct KindRange {
    int segments;
    int first;
    int last;
};
constexpr KindRange kUserKinds[] = {{2, 1, 6}, {4, 7, 9}, {6, 10, 12}, {8, 13, 15}};

// The fixed widths of slots 7 to 15, set before the file's widths.
constexpr double kFixedWidths[] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};

int LineTypePosition(const char* name) {
    for (int k = 0; k < kPredefinedLineTypeCount; ++k) {
        if (std::strcmp(kPredefinedLineTypes[k].name, name) == 0) return k;
    }
    return -1;
}

// A record's name, ended within its field whatever the library left there.
template <size_t N>
const char* Terminated(char (&name)[N]) {
    name[N - 1] = '\0';
    return name;
}

}  // namespace

int CSxfPortBase::ReadTable() {
    if (!AdvanceStep()) return 0;

    layerCount = colorCount = userColorCount = widthCount = fontCount = 0;
    std::fill(std::begin(layerCode), std::end(layerCode), 0);
    std::fill(std::begin(colorCode), std::end(colorCode), 0);
    std::fill(std::begin(userColorCode), std::end(userColorCode), 0);
    std::fill(std::begin(ltypeCode), std::end(ltypeCode), 0);
    std::fill(std::begin(stdLtypeCode), std::end(stdLtypeCode), 0);
    std::fill(std::begin(widthCode), std::end(widthCode), 0);
    std::fill(std::begin(fontCode), std::end(fontCode), 0);
    std::memset(colorName, 0, sizeof colorName);
    std::fill(std::begin(userColor), std::end(userColor), 0);
    std::memset(stdLtypeName, 0, sizeof stdLtypeName);
    if (tbl == nullptr) return 1;

    // The drawing open in the program lends its header and its line types:
    // those the file does not define keep the drawing's definitions.
    CZemInfo zem;
    if (const _TABLE* live = CZemInfo::_tbl) {
        tbl->head.drawing = live->head.drawing;
        std::memcpy(tbl->lkind, live->lkind, sizeof tbl->lkind);
    }
    const int groups = std::clamp<int>(tbl->head.groups, 0, CTableCopy::kCapacity);
    for (int g = 0; g < groups; ++g) {
        tbl->group[g].scale_x = 1.0;
        tbl->group[g].scale_y = 1.0;
    }
    tbl->head.layers = 0;

    // Reads every entry of one table: `take` gets the record and its code.
    const auto each = [this](int type, auto record, auto take) {
        int end = 0;
        for (int reads = 0; end == 0 && reads < kMaxReads; ++reads) {
            CheckMessage();
            decltype(record) r{};
            const int code = edition_.read_table(type, &r, &end);
            if (code >= 0) take(r, static_cast<int16_t>(code));
        }
    };

    each(1, Layer_StructDF{}, [this](Layer_StructDF& r, int16_t code) {
        const int n = tbl->head.layers;
        if (layerCount >= static_cast<int>(std::size(layerCode)) || n >= CTableCopy::kCapacity) {
            ++skipped_.surplusEntries;
            return;
        }
        LAYER_REC& layer = tbl->layer[n];
        layer.state = static_cast<uint8_t>(r.lflag & 0xFF);
        CopyTextField(layer.name, sizeof layer.name, Terminated(r.name));
        layerCode[layerCount++] = code;
        tbl->head.layers = static_cast<int16_t>(n + 1);
    });

    each(2, Predefined_Colour_StructDF{}, [this](Predefined_Colour_StructDF& r, int16_t code) {
        if (colorCount >= static_cast<int>(std::size(colorCode))) {
            ++skipped_.surplusEntries;
            return;
        }
        CopyTextField(colorName[colorCount], sizeof colorName[colorCount], Terminated(r.name));
        colorCode[colorCount++] = code;
    });

    each(3, Userdefined_Colour_StructDF{}, [this](Userdefined_Colour_StructDF& r, int16_t code) {
        if (userColorCount >= static_cast<int>(std::size(userColorCode))) {
            ++skipped_.surplusEntries;
            return;
        }
        userColor[userColorCount] = RGB(static_cast<uint8_t>(r.red & 0xFF), static_cast<uint8_t>(r.green & 0xFF),
                                        static_cast<uint8_t>(r.blue & 0xFF));
        userColorCode[userColorCount++] = code;
    });

    each(4, Predefined_Font_StructDF{}, [this](Predefined_Font_StructDF& r, int16_t code) {
        // Only the names of the table, letter for letter.
        const int k = LineTypePosition(Terminated(r.name));
        if (k < 0) return;
        stdLtypeCode[k] = code;
        CopyTextField(stdLtypeName[k], sizeof stdLtypeName[k], r.name);
        LKIND_REC& kind = tbl->lkind[kFirstPredefinedKind + k];
        CopyTextField(kind.name, sizeof kind.name, r.name);
        if (kPredefinedLineTypes[k].count == 0) return;
        kind.count = kPredefinedLineTypes[k].count;
        for (int i = 0; i < kind.count; ++i) kind.pattern[i] = kPredefinedLineTypes[k].pattern[i];
    });

    int nextKind[std::size(kUserKinds)];
    for (size_t i = 0; i < std::size(kUserKinds); ++i) nextKind[i] = kUserKinds[i].first;
    each(5, Userdefined_Font_StructDF{}, [&](Userdefined_Font_StructDF& r, int16_t code) {
        for (size_t i = 0; i < std::size(kUserKinds); ++i) {
            if (r.segment != kUserKinds[i].segments) continue;
            if (nextKind[i] > kUserKinds[i].last) {
                ++skipped_.surplusEntries;
                return;
            }
            const int k = nextKind[i]++;
            LKIND_REC& kind = tbl->lkind[k];
            kind.count = r.segment;
            for (int j = 0; j < r.segment && j < kSxfMaxPitches; ++j) kind.pattern[j] = r.pitch[j];
            ltypeCode[k] = code;
            return;
        }
        // Other segment counts have no native kind.
    });

    for (size_t i = 0; i < std::size(kFixedWidths); ++i) tbl->line_width[7 + i] = kFixedWidths[i];

    struct Width {
        double width;
        int16_t code;
    };
    std::vector<Width> widths;
    each(6, Line_Width_StructDF{}, [&](Line_Width_StructDF& r, int16_t code) {
        if (widths.size() >= std::size(widthCode)) {
            ++skipped_.surplusEntries;
            return;
        }
        widths.push_back({r.width, code});
    });
    if (!widths.empty()) {
        const int n = static_cast<int>(widths.size());
        double largest = widths[0].width;
        for (const Width& w : widths) largest = std::max(largest, w.width);
        for (int i = 0; i < n; ++i) tbl->line_width[i] = largest;
        // The distinct widths in ascending order, the largest repeated after.
        for (int i = 0; i < n; ++i) {
            bool found = false;
            double best = 0;
            for (const Width& w : widths) {
                if (w.width > tbl->line_width[i]) continue;
                bool taken = false;
                for (int j = 0; j < i && !taken; ++j) taken = tbl->line_width[j] == w.width;
                if (taken || (found && w.width >= best)) continue;
                best = w.width;
                found = true;
            }
            if (found) tbl->line_width[i] = best;
        }
        for (int i = 0; i < n; ++i) {
            for (const Width& w : widths) {
                if (w.width != tbl->line_width[i]) continue;
                widthCode[i] = w.code;
                break;
            }
        }
        widthCount = static_cast<int16_t>(n);
    }

    tbl->head.fonts = 0;
    each(7, Text_Font_StructDF{}, [this](Text_Font_StructDF& r, int16_t code) {
        const int n = tbl->head.fonts;
        if (fontCount >= static_cast<int>(std::size(fontCode)) || n >= CTableCopy::kCapacity) {
            ++skipped_.surplusEntries;
            return;
        }
        FONT_REC& font = tbl->font[n];
        std::memset(&font, 0, sizeof font);
        CopyTextField(font.name, sizeof font.name, Terminated(r.name));
        font.weight = 100;
        font.char_set = 128;  // Shift-JIS
        font.out_precision = 7;
        font.quality = 0;
        font.pitch_and_family = 34;
        CopyTextField(font.face_name, sizeof font.face_name, r.name);
        fontCode[fontCount++] = code;
        tbl->head.fonts = static_cast<int16_t>(n + 1);
    });
    return 1;
}

int CSxfPortBase::GetLayer(int code) {
    for (int i = 0; i < layerCount && i < static_cast<int>(std::size(layerCode)); ++i) {
        if (layerCode[i] == code) return i;
    }
    return 0;
}

unsigned long CSxfPortBase::GetColor(int code) {
    for (int i = 0; i < colorCount && i < static_cast<int>(std::size(colorCode)); ++i) {
        if (colorCode[i] != code) continue;
        const std::string_view name(colorName[i], strnlen(colorName[i], sizeof colorName[i]));
        for (int c = 0; c < kPredefinedColourCount; ++c) {
            if (name == kPredefinedColours[c].name) return sxfport::ColourValue(kPredefinedColours[c]);
        }
    }
    for (int i = 0; i < userColorCount && i < static_cast<int>(std::size(userColorCode)); ++i) {
        if (userColorCode[i] == code) return userColor[i];
    }
    return 0;
}

int CSxfPortBase::GetLkind(int code) {
    for (int i = 0; i < static_cast<int>(std::size(ltypeCode)); ++i) {
        if (ltypeCode[i] == code) return i;
    }
    for (int i = 0; i < static_cast<int>(std::size(stdLtypeCode)); ++i) {
        if (stdLtypeCode[i] != code) continue;
        const std::string_view name(stdLtypeName[i], strnlen(stdLtypeName[i], sizeof stdLtypeName[i]));
        for (int k = 0; k < kPredefinedLineTypeCount; ++k) {
            if (name == kPredefinedLineTypes[k].name) return kFirstPredefinedKind + k;
        }
    }
    return 0;
}

int CSxfPortBase::GetWide(int code) {
    for (int i = 0; i < widthCount && i < static_cast<int>(std::size(widthCode)); ++i) {
        if (widthCode[i] == code) return i;
    }
    return 0;
}

int CSxfPortBase::GetFont(int code) {
    for (int i = 0; i < fontCount && i < static_cast<int>(std::size(fontCode)); ++i) {
        if (fontCode[i] == code) return i;
    }
    return 0;
}
