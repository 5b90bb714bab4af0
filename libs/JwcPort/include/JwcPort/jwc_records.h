// The JWC drawing file and the JWK symbol file: their fixed blocks and
// records. All numbers little-endian, "float" an IEEE single, texts
// Shift-JIS.
//
// JWC:  identification (200), count block (200), settings (200), string
//       sizes (200), reserved (909), text attributes and the three text-size
//       tables (4 x 22), scales of the 16 layer groups (64 as floats, 32 as
//       shorts), reserved (560); then the line, circle and text records, the
//       strings (one per text, each ended by a zero byte), the point
//       records, and a 2,304-byte trailer of layer names (256 x 8) and layer
//       group names (16 x 16).
// JWK:  identification (200), count block (200), then the line, circle and
//       point records, 2,048 bytes of layer names and 256 more bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace jwc {

constexpr size_t kBlockBytes = 200;
constexpr size_t kIdentOffset = 0;
constexpr size_t kCountOffset = 200;
constexpr size_t kSettingsOffset = 400;
constexpr size_t kStringSizeOffset = 600;
constexpr size_t kReservedOffset = 800;
constexpr size_t kReservedBytes = 909;  // runs of 404, 404 and 101 bytes
constexpr size_t kAttrOffset = 1709;
constexpr int kTextKinds = 11;          // entry 0 and the kinds 1..10
constexpr size_t kSizeTableBytes = kTextKinds * 2;
constexpr size_t kScalesOffset = 1797;
constexpr int kLayerGroups = 16;
constexpr size_t kScaleReservedBytes = 560;  // runs of 16, 256, 16, 256 and 16 bytes
constexpr size_t kLayerNameBytes = 8;
constexpr int kLayers = 256;
constexpr size_t kLayerNamesBytes = kLayers * kLayerNameBytes;  // 2,048
constexpr size_t kGroupNameBytes = 16;
constexpr size_t kGroupNamesBytes = kLayerGroups * kGroupNameBytes;  // 256
constexpr size_t kTrailerBytes = kLayerNamesBytes + kGroupNamesBytes;  // 2,304

// Where the records begin: the scales take 16 floats or 16 shorts.
constexpr size_t RecordsOffset(bool floatScales) {
    return kScalesOffset + kLayerGroups * (floatScales ? 4 : 2) + kScaleReservedBytes;
}
static_assert(RecordsOffset(true) == 2421 && RecordsOffset(false) == 2389, "JWC header sizes");

// The identification texts.
constexpr char kDataIdent[] = "jw_cad(c)data";
constexpr char kFloatIdent[] = "jw_cad(c)data.......a.f.m...............";
constexpr char kSymbolIdent[] = "jw_cad(c)sym";
static_assert(sizeof(kFloatIdent) == 41, "the float form is 40 characters");

// Paper code 0..4 of the count block, and the unit widths of its field 31.
constexpr int kPaperWidths[] = {1189, 841, 594, 420, 297};
constexpr int kUnitWidth518 = 518;
constexpr int kUnitWidth678 = 678;

// Angles are degrees times this.
constexpr int32_t kAngleUnit = 65536;
// Flatness of a circle; any other flatness makes the record an ellipse.
constexpr int16_t kRoundFlatness = 10000;
// Writing direction of a vertical text.
constexpr int16_t kVerticalText = 32;

#pragma pack(push, 1)

struct JW_LINE {
    float x1;
    float y1;
    float x2;
    float y2;
    uint8_t line_kind;  // JWC numbering
    uint8_t colour;     // JWC numbering
    uint8_t layer;
    uint8_t reserved[3];
};
static_assert(sizeof(JW_LINE) == 22, "JW_LINE is 22 bytes");
static_assert(offsetof(JW_LINE, line_kind) == 16 && offsetof(JW_LINE, layer) == 18,
              "JW_LINE field offsets");

// Circle, arc, ellipse or elliptic arc. The angles are degrees x 65536;
// start and end are measured from the first axis, which the tilt turns.
struct JW_CIRL {
    float x;
    float y;
    float radius;      // half the first axis
    int16_t flatness;  // second axis / first axis x 10000; 10000 for a circle
    int32_t start;
    int32_t end;
    int32_t tilt;
    uint8_t line_kind;
    uint8_t colour;
    uint8_t layer;
    uint8_t reserved[3];
};
static_assert(sizeof(JW_CIRL) == 32, "JW_CIRL is 32 bytes");
static_assert(offsetof(JW_CIRL, flatness) == 12 && offsetof(JW_CIRL, start) == 14 &&
                  offsetof(JW_CIRL, tilt) == 22 && offsetof(JW_CIRL, line_kind) == 26 &&
                  offsetof(JW_CIRL, layer) == 28,
              "JW_CIRL field offsets");

// A text: its base line from the start of the first character to the end
// of the last one.
struct JW_WORD {
    float x1;
    float y1;
    float x2;
    float y2;
    int32_t string_offset;  // within the string section
    uint8_t kind;           // 0..10, index of the text-size tables
    uint8_t layer;
    int16_t direction;      // kVerticalText, else horizontal
};
static_assert(sizeof(JW_WORD) == 24, "JW_WORD is 24 bytes");
static_assert(offsetof(JW_WORD, string_offset) == 16 && offsetof(JW_WORD, kind) == 20 &&
                  offsetof(JW_WORD, direction) == 22,
              "JW_WORD field offsets");

struct JW_PTDT {
    float x;
    float y;
    uint8_t layer;
    uint8_t colour;
    uint8_t reserved[2];
};
static_assert(sizeof(JW_PTDT) == 12, "JW_PTDT is 12 bytes");

#pragma pack(pop)

}  // namespace jwc
