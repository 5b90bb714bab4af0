// The reader's layers: the LAYER table of a DXF file as layers of the
// output drawing's table and as the attribute records that give each
// converted figure its header, and the mapping of DXF colour numbers and
// line-type names to the native colours and line kinds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dxf_lines.h"
#include "records/drawing_state.h"
#include "records/figures.h"

namespace dxfport {

#pragma pack(push, 1)
// One layer as a figure header template: the layer's name (zero-filled),
// then the header every figure on it starts from.
struct LAY_ATTR {
    char name[100];
    H_FIG fig;
};
#pragma pack(pop)
static_assert(sizeof(LAY_ATTR) == 115, "LAY_ATTR is 115 bytes");

// The native colour of white: what a figure gets when neither its own
// colour, its layer nor its INSERT gives one.
constexpr int32_t kDxfWhite = 0xFFFFFF;

// DXF colour numbers with a meaning of their own on an entity.
constexpr int kDxfByBlock = 0;
constexpr int kDxfByLayer = 256;

// The native colour (red in the low byte) of DXF colour 1 to 7; black for
// every other number, 0 and 256 included.
int32_t DxfColour(int aci);

// The native line kind of a DXF line-type name, its ASCII case aside
// ("Dashed" is "DASHED"); 0 (solid) for names not in the table.
uint8_t DxfLineKind(std::string_view name);

// Layer names compared as DXF programs do, ignoring ASCII case. Only
// single-byte characters are folded: the trail byte of a CP932 character
// may fall in the letters and belongs to its character.
bool DxfSameLayerName(std::string_view a, std::string_view b);

// A layer name as the reader keeps it: at most 99 bytes, cut on a whole
// CP932 character, so a table record and an entity's code 8 cut the same
// way name the same layer.
std::string DxfLayerKeyName(std::string_view cp932);

struct DxfLayerRead {
    std::vector<LAY_ATTR> attrs;  // in the order of the LAYER entries
    int dropped = 0;              // entries beyond the table's 1,024 layers
};

// Reads the LAYER entries of the TABLES section `tables` of `text` (null:
// no TABLES section, nothing read). Each entry with a name becomes the
// next layer of `tbl` (state 1, the name; the rest of a record below
// `keptLayers` keeps what the defaults file gave it, records from there on
// are zeroed first) and its attribute record: that layer's index, its
// colour (code 62; white when it gives none or its number does not parse)
// and its line kind (code 6). Names are decoded by `decoder`. The table
// keeps its first 1,024 layers; the surplus entries are counted and
// dropped. tbl->head.layers counts the layers held afterwards.
DxfLayerRead DxfReadLayers(std::string_view text, const dxflines::Section* tables,
                           const dxflines::TextDecoder& decoder, _TABLE* tbl,
                           int keptLayers);
DxfLayerRead DxfReadLayers(dxflines::FileWindow& window, const dxflines::Section* tables,
                           const dxflines::TextDecoder& decoder, _TABLE* tbl,
                           int keptLayers);

// The layer attribute table as the converter holds it: an int32 count,
// then the records.
std::vector<char> DxfLayAttrBlock(const std::vector<LAY_ATTR>& attrs);

// The first record of the block `layAttr` (null: no table) whose name is
// `layer` (compared as DxfSameLayerName after DxfLayerKeyName), or null.
const LAY_ATTR* DxfFindLayer(const char* layAttr, std::string_view layer);

// The header of a figure on `layer`: that layer's template, or all zero
// when no record names it. Answers 1 when a record was found, else 0.
int DxfSetAttribute(const char* layAttr, std::string_view layer, H_FIG* out);

// The colour of an entity whose code 62 is `aci` (256 when it has none):
// by layer takes its layer's colour (`layer` null: none found), by block
// the colour of the INSERT placing it (`insertColour` null at the top
// level); white where neither gives one.
int32_t DxfEntityColour(int aci, const LAY_ATTR* layer, const int32_t* insertColour);

// The line kind of an entity whose code 6 is `name` (absent: "BYLAYER"):
// "BYLAYER" takes its layer's kind, "BYBLOCK" the INSERT's, where there is
// one (else solid); other names as DxfLineKind.
uint8_t DxfEntityLineKind(std::string_view name, const LAY_ATTR* layer,
                          const uint8_t* insertKind);

}  // namespace dxfport
