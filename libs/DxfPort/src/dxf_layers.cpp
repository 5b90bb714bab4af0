/*
 * Turns the LAYER entries of a DXF file into table layers and figure header templates, and answers
 * which layer, colour and line kind an entity gets. Reading comes first: each named entry fills a
 * record of the drawing's table and a matching LAY_ATTR with the same layer index. DxfLayAttrBlock
 * then packs those records into one block, which DxfFindLayer and DxfSetAttribute search by name.
 * Both sides pass names through DxfLayerKeyName, so an overlong name still matches after its cut.
 * The entity functions resolve by-layer and by-block values first and leave the rest to the plain
 * mappings.
 */
#include "dxf_layers.h"

#include <cstring>

#include "dxf_header_tables.h"

namespace dxfport {
namespace {

constexpr size_t kNameBytes = sizeof(LAY_ATTR::name);

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

struct LineKindName {
    const char* name;
    uint8_t kind;
};

// The plain, "2" and "X2" spellings of a pattern share one kind, so differences of scale are not
// kept.
constexpr LineKindName kLineKinds[] = {
    {"CONTINUOUS", 0}, {"DOT", 1},      {"DOT2", 1},      {"DOTX2", 1},
    {"HIDDEN", 4},     {"HIDDEN2", 4},  {"HIDDENX2", 4},  {"DASHED", 4},
    {"DASHED2", 4},    {"DASHEDX2", 4}, {"DASHDOT", 7},   {"DASHDOT2", 7},
    {"DASHDOTX2", 7},  {"CENTER", 7},   {"CENTER2", 7},   {"CENTERX2", 7},
    {"DIVIDE", 10},    {"DIVIDE2", 10}, {"DIVIDEX2", 10}, {"PHANTOM", 10},
    {"PHANTOM2", 10},  {"PHANTOMX2", 10},
};

// Values arrive with trailing blanks now and then; a name never ends in one.
std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

int32_t DxfColour(int aci) {
    switch (aci) {
    case 1: return 0x0000FF;
    case 2: return 0x00FFFF;
    case 3: return 0x00FF00;
    case 4: return 0xFFFF00;
    case 5: return 0xFF0000;
    case 6: return 0xFF00FF;
    case 7: return 0xFFFFFF;
    default: return 0;
    }
}

uint8_t DxfLineKind(std::string_view name) {
    // SameName compares lengths first, so "DASHED " with its blank left on would miss the table
    // and come out solid.
    name = TrimEnd(name);
    for (const LineKindName& k : kLineKinds)
        if (dxflines::SameName(name, k.name)) return k.kind;
    return 0;
}

bool DxfSameLayerName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(a[i]);
        if (IsSjisLead(c) && i + 1 < a.size()) {
            // Both bytes must match exactly: 0x83 0x41 and 0x83 0x61 are different characters,
            // though folding the trail bytes would make them equal. Equal lead bytes also keep
            // both names in step for the skip.
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    }
    return true;
}

std::string DxfLayerKeyName(std::string_view cp932) {
    cp932 = TrimEnd(cp932);
    // Zero bytes would end the name in the fixed fields; what follows one is
    // not part of it.
    const size_t zero = cp932.find('\0');
    if (zero != std::string_view::npos) cp932 = cp932.substr(0, zero);
    // One byte is left for the closing zero. With 98 single-byte characters before a two-byte one,
    // the cut falls at 98, as the pair would end at 100.
    const size_t n =
        dxflines::WholeCharPrefix(cp932, kNameBytes - 1, dxflines::Encoding::kCp932);
    return std::string(cp932.substr(0, n));
}

namespace {

// The LAYER entries of the entities of TABLES, from a text or a window.
template <class Source>
DxfLayerRead ReadLayersOf(Source& text, const dxflines::Section* tables,
                          const dxflines::TextDecoder& decoder, _TABLE* tbl,
                          int keptLayers) {
    DxfLayerRead read;
    if (tbl == nullptr) return read;
    // New layers go after those the table already holds; a count out of range starts again at 0.
    int count = tbl->head.layers;
    if (count < 0 || count > kDxfTableLimit) count = 0;
    if (tables == nullptr || tbl->layer == nullptr) {
        tbl->head.layers = static_cast<int16_t>(count);
        return read;
    }
    dxflines::EntityReader entities(text, *tables);
    dxflines::Entity entity;
    while (entities.Next(&entity)) {
        if (!dxflines::SameName(entity.name, "LAYER")) continue;
        bool named = false;
        std::string name;
        int32_t colour = kDxfWhite;
        uint8_t kind = 0;
        // Over a window the pairs must be read from one view of the whole entity, so its file
        // offsets are shifted to that view: with begin 5000 and body 5008, reading starts at 8.
        const dxflines::EntityReader::Bytes bytes = entities.BytesOf(entity.begin, entity.end);
        const dxflines::Entity at = dxflines::EntityReader::Within(entity, bytes);
        dxflines::PairReader pairs(bytes.text, at.body, at.end);
        dxflines::Pair pair;
        while (pairs.Next(&pair)) {
            // The first code 2 names the layer and later ones are ignored, whereas for codes 62
            // and 6 the last one counts.
            if (pair.code == 2 && !named) {
                named = true;
                name = DxfLayerKeyName(decoder.Decode(pair.value));
            } else if (pair.code == 62) {
                int aci = 0;
                // A colour that does not parse gives none; the layer itself
                // stays, so its figures keep their layer.
                colour = dxflines::ParseInt(pair.value, &aci) ? DxfColour(aci) : kDxfWhite;
            } else if (pair.code == 6) {
                kind = DxfLineKind(pair.value);
            }
        }
        if (!named) continue;
        // The walk goes on when the table is full, so that every further named entry is counted.
        if (count >= kDxfTableLimit) {
            ++read.dropped;
            continue;
        }
        LAYER_REC& rec = tbl->layer[count];
        if (count >= keptLayers) std::memset(&rec, 0, sizeof rec);
        rec.state = 1;
        std::memcpy(rec.name, name.data(), name.size());
        rec.name[name.size()] = '\0';

        LAY_ATTR attr;
        // Zeroing first also ends the name, which is at most 99 of the 100 bytes.
        std::memset(&attr, 0, sizeof attr);
        std::memcpy(attr.name, name.data(), name.size());
        H_FIG fig;
        std::memset(&fig, 0, sizeof fig);
        // This is the index in the table, not in attrs: if the table already held 2 layers, the
        // first record read gets 2.
        fig.layer = static_cast<int16_t>(count);
        fig.colour = colour;
        fig.line_kind = kind;
        std::memcpy(&attr.fig, &fig, sizeof fig);
        read.attrs.push_back(attr);
        ++count;
    }
    tbl->head.layers = static_cast<int16_t>(count);
    return read;
}

}  // namespace

DxfLayerRead DxfReadLayers(std::string_view text, const dxflines::Section* tables,
                           const dxflines::TextDecoder& decoder, _TABLE* tbl,
                           int keptLayers) {
    return ReadLayersOf(text, tables, decoder, tbl, keptLayers);
}

DxfLayerRead DxfReadLayers(dxflines::FileWindow& window, const dxflines::Section* tables,
                           const dxflines::TextDecoder& decoder, _TABLE* tbl,
                           int keptLayers) {
    return ReadLayersOf(window, tables, decoder, tbl, keptLayers);
}

// Three records give 4 + 3 * 115 = 349 bytes. Without records the block is still a valid one,
// holding just a count of 0.
std::vector<char> DxfLayAttrBlock(const std::vector<LAY_ATTR>& attrs) {
    const int32_t count = static_cast<int32_t>(attrs.size());
    std::vector<char> block(sizeof count + attrs.size() * sizeof(LAY_ATTR));
    std::memcpy(block.data(), &count, sizeof count);
    if (!attrs.empty())
        std::memcpy(block.data() + sizeof count, attrs.data(), attrs.size() * sizeof(LAY_ATTR));
    return block;
}

// The block must have the layout of DxfLayAttrBlock, since its count alone bounds the search. The
// result points into the block and lasts no longer than it does.
const LAY_ATTR* DxfFindLayer(const char* layAttr, std::string_view layer) {
    if (layAttr == nullptr) return nullptr;
    int32_t count = 0;
    std::memcpy(&count, layAttr, sizeof count);
    const std::string key = DxfLayerKeyName(layer);
    const LAY_ATTR* recs = reinterpret_cast<const LAY_ATTR*>(layAttr + sizeof count);
    for (int32_t i = 0; i < count; ++i) {
        const char* name = recs[i].name;
        if (DxfSameLayerName(std::string_view(name, strnlen(name, kNameBytes)), key))
            return &recs[i];
    }
    return nullptr;
}

int DxfSetAttribute(const char* layAttr, std::string_view layer, H_FIG* out) {
    if (out == nullptr) return 0;
    // Cleared before the search, so a miss or a null table leaves a zero header, not old contents.
    std::memset(out, 0, sizeof *out);
    const LAY_ATTR* found = DxfFindLayer(layAttr, layer);
    if (found == nullptr) return 0;
    std::memcpy(out, &found->fig, sizeof *out);
    return 1;
}

int32_t DxfEntityColour(int aci, const LAY_ATTR* layer, const int32_t* insertColour) {
    // 256 and 0 must be caught before DxfColour, which would turn both into black.
    if (aci == kDxfByLayer) {
        if (layer == nullptr) return kDxfWhite;
        const int32_t colour = layer->fig.colour;  // a copy: the record is packed
        return colour;
    }
    if (aci == kDxfByBlock) return insertColour != nullptr ? *insertColour : kDxfWhite;
    return DxfColour(aci);
}

uint8_t DxfEntityLineKind(std::string_view name, const LAY_ATTR* layer,
                          const uint8_t* insertKind) {
    name = TrimEnd(name);
    // The table has neither BYLAYER nor BYBLOCK, so without these two checks both would end as
    // solid.
    if (dxflines::SameName(name, "BYLAYER")) return layer != nullptr ? layer->fig.line_kind : 0;
    if (dxflines::SameName(name, "BYBLOCK")) return insertKind != nullptr ? *insertKind : 0;
    return DxfLineKind(name);
}

}  // namespace dxfport
