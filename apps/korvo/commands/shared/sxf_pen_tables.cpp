#include "shared/sxf_pen_tables.h"

#include <cstring>

#include "platform/sjis.h"

namespace sxf {
namespace {

bool Same(const char* field, size_t size, const char* key) {
    return key != nullptr && std::strncmp(field, key, size) == 0 && std::strlen(key) < size;
}

void Copy(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    if (text != nullptr) std::strncpy(field, text, size - 1);
}

struct ColourName {
    int32_t colour;
    const char* name;
};
const ColourName kColourNames[] = {
    {0x000000, "黒"}, {0x0000FF, "赤"},  {0x00FF00, "緑"},   {0xFF0000, "青"},   {0x00FFFF, "黄"},  {0xFF00FF, "桃"},
    {0xFFFF00, "水"}, {0xFFFFFF, "白"},  {0x8000C0, "牡丹"}, {0x4080C0, "茶"},   {0x0080FF, "橙"},  {0x80C080, "薄緑"},
    {0xFF8000, "明青"}, {0xFF4080, "青紫"}, {0xC0C0C0, "明灰"}, {0x808080, "暗灰"},
};

// The kinds come in threes: one pattern in three pitches.
const char* const kKindNames[] = {"点", "破線", "一点鎖線", "二点鎖線", "三点鎖線"};

}  // namespace

const char* const kResponsibilities[kResponsibilityCount] = {"Ｓ：　測量", "Ｄ：　設計", "Ｃ：　施工", "Ｍ：　維持管理"};
const char* const kPrefixes[kResponsibilityCount] = {"S", "D", "C", "M"};

bool Matches(const PenTable& table, const SXF_SELECT& selection) {
    constexpr size_t kName = sizeof selection.name[0];
    if (table.folder == nullptr) {
        return Same(selection.name[1], kName, table.category) && Same(selection.name[0], kName, table.drawing);
    }
    return Same(selection.name[2], kName, table.category) && Same(selection.name[1], kName, table.folder) &&
           Same(selection.name[0], kName, table.drawing);
}

void WriteTable(const PenTable& table, const char* prefix, PEN_TABLE* pens) {
    if (pens == nullptr || table.count < 0 || table.count > kPenTableCapacity) return;
    char own[kPrefixBytes + 1];
    CopyPrefix(prefix, own);
    pens->count = table.count;
    for (int r = 0; r < table.count; ++r) {
        const PenRow& row = table.rows[r];
        SXFPEN_REC& pen = pens->pen[r];
        Copy(pen.name, sizeof pen.name, row.description);
        pen.layer_index = row.number == kRowIndex ? r : row.number;
        Copy(pen.layer_name, sizeof pen.layer_name, own);
        std::strncat(pen.layer_name, row.suffix, sizeof pen.layer_name - 1 - std::strlen(pen.layer_name));
        pen.line_kind = row.line_kind;
        pen.colour = row.colour;
    }
}

namespace {

void FillCivil(int part, const char* prefix, const SXF_SELECT& selection, PEN_TABLE* pens) {
    int count = 0;
    const CivilTable* tables = CivilTables(&count);
    for (int t = 0; t < count; ++t) {
        if (tables[t].part == part && Matches(tables[t].table, selection)) WriteTable(tables[t].table, prefix, pens);
    }
}

}  // namespace

void FillCivilTables1(const char* prefix, const SXF_SELECT& selection, PEN_TABLE* pens) {
    FillCivil(1, prefix, selection, pens);
}

void FillCivilTables2(const char* prefix, const SXF_SELECT& selection, PEN_TABLE* pens) {
    FillCivil(2, prefix, selection, pens);
}

void FillEquipmentTables(const char* prefix, const SXF_SELECT& selection, PEN_TABLE* pens) {
    int count = 0;
    const PenTable* tables = EquipmentTables(&count);
    for (int t = 0; t < count; ++t) {
        if (Matches(tables[t], selection)) WriteTable(tables[t], prefix, pens);
    }
}

void RebuildPenTable(const char* prefix, const SXF_SELECT& selection, PEN_TABLE* pens) {
    if (pens == nullptr) return;
    std::memset(static_cast<void*>(pens), 0, sizeof *pens);
    FillCivilTables1(prefix, selection, pens);
    FillCivilTables2(prefix, selection, pens);
    FillEquipmentTables(prefix, selection, pens);
}

void CopyPrefix(const char* prefix, char (&out)[kPrefixBytes + 1]) {
    std::memset(out, 0, sizeof out);
    if (prefix == nullptr) return;
    int n = 0;
    while (n < kPrefixBytes && prefix[n] != 0) {
        const bool lead = IsSjisLeadByte(static_cast<unsigned char>(prefix[n]));
        const int width = lead ? 2 : 1;
        if (n + width > kPrefixBytes || (lead && prefix[n + 1] == 0)) break;
        n += width;
    }
    std::memcpy(out, prefix, static_cast<size_t>(n));
}

const char* ColorName(int32_t colour) {
    for (const ColourName& c : kColourNames) {
        if (c.colour == colour) return c.name;
    }
    return "";
}

const char* LineKindName(int line_kind) {
    if (line_kind == 0) return "実線";
    if (line_kind < 1 || line_kind > 15) return "";
    return kKindNames[(line_kind - 1) / 3];
}

}  // namespace sxf
