/*
 * Fills a PEN_TABLE with the rows of the pen tables that a selection's names pick out, and gives
 * the display names of colours and line kinds. RebuildPenTable clears the output, then runs the
 * two civil fills and the equipment fill over it in turn. Each fill asks a KeyIndex, built once
 * and kept in a static, for the positions of matching tables and passes them to WriteTable in
 * ascending order. Every write starts again at row 0, so where several tables match, the last one
 * written sets the count and the leading rows.
 */
#include "shared/sxf_pen_tables.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sjis.h"

namespace sxf {
namespace {

// The length test turns away a key that fills the whole field, since strncmp alone would accept it
// with no room for the closing zero.
bool Same(const char* field, size_t size, const char* key) {
    return key != nullptr && std::strncmp(field, key, size) == 0 && std::strlen(key) < size;
}

// `text` cut to size - 1 bytes, the rest of the field zero (one pass).
void Copy(char* field, size_t size, const char* text) {
    const size_t n = text != nullptr ? strnlen(text, size - 1) : 0;
    if (n > 0) std::memcpy(field, text, n);
    // n is at most size - 1, so at least one zero is written; a null text gives an all-zero field.
    std::memset(field + n, 0, size - n);
}

struct ColourName {
    int32_t colour;
    const char* name;
};
// Red is the lowest byte and blue the third: 0x0000FF is 赤 and 0xFF0000 is 青.
const ColourName kColourNames[] = {
    {0x000000, "黒"}, {0x0000FF, "赤"},  {0x00FF00, "緑"},   {0xFF0000, "青"},   {0x00FFFF, "黄"},  {0xFF00FF, "桃"},
    {0xFFFF00, "水"}, {0xFFFFFF, "白"},  {0x8000C0, "牡丹"}, {0x4080C0, "茶"},   {0x0080FF, "橙"},  {0x80C080, "薄緑"},
    {0xFF8000, "明青"}, {0xFF4080, "青紫"}, {0xC0C0C0, "明灰"}, {0x808080, "暗灰"},
};

// The kinds come in threes: one pattern in three pitches.
const char* const kKindNames[] = {"点", "破線", "一点鎖線", "二点鎖線", "三点鎖線"};

}  // namespace

// Runs parallel to kPrefixes: the same index gives the label here and the letter there, so both
// must keep one order.
const char* const kResponsibilities[kResponsibilityCount] = {"Ｓ：　測量", "Ｄ：　設計", "Ｃ：　施工", "Ｍ：　維持管理"};
const char* const kPrefixes[kResponsibilityCount] = {"S", "D", "C", "M"};

// The names run from the innermost level outwards: name[0] is the drawing. Without a folder the
// category moves down to name[1], and name[2] is not looked at.
bool Matches(const PenTable& table, const SXF_SELECT& selection) {
    constexpr size_t kName = sizeof selection.name[0];
    if (table.folder == nullptr) {
        return Same(selection.name[1], kName, table.category) && Same(selection.name[0], kName, table.drawing);
    }
    return Same(selection.name[2], kName, table.category) && Same(selection.name[1], kName, table.folder) &&
           Same(selection.name[0], kName, table.drawing);
}

void WriteTable(const PenTable& table, const char* prefix, PEN_TABLE* pens) {
    // A count out of range leaves the output as it was, so a table is written whole or not at all.
    if (pens == nullptr || table.count < 0 || table.count > kPenTableCapacity) return;
    char own[kPrefixBytes + 1];
    CopyPrefix(prefix, own);
    pens->count = table.count;
    for (int r = 0; r < table.count; ++r) {
        const PenRow& row = table.rows[r];
        SXFPEN_REC& pen = pens->pen[r];
        Copy(pen.name, sizeof pen.name, row.description);
        // A row marked kRowIndex takes its own position as its layer number; other rows carry a
        // fixed one.
        pen.layer_index = row.number == kRowIndex ? r : row.number;
        Copy(pen.layer_name, sizeof pen.layer_name, own);
        // The suffix goes behind the prefix: "S" and "-TTL-FRAM" give "S-TTL-FRAM". The limit
        // leaves one byte for the zero that strncat adds.
        std::strncat(pen.layer_name, row.suffix, sizeof pen.layer_name - 1 - std::strlen(pen.layer_name));
        pen.line_kind = row.line_kind;
        pen.colour = row.colour;
    }
}

namespace {

// A selection's name as a key text compares it: the field up to its zero;
// a field without one within its size matches no key.
bool NameText(const char (&field)[256], std::string* out) {
    const size_t n = strnlen(field, sizeof field);
    if (n == sizeof field) return false;
    out->append(field, n);
    return true;
}

// The tables of one builder whose key a selection names, in the builder's
// order. Every drawing looks through some 250 keys; a map from the key
// texts, built on first use, finds the few that match without comparing
// them all. The key texts are joined by a byte no CP932 text holds.
class KeyIndex {
public:
    template <typename TableAt>
    KeyIndex(int count, TableAt table_at) {
        for (int t = 0; t < count; ++t) {
            const PenTable* table = table_at(t);
            // A skipped table still uses up its number, so the stored positions stay valid in the
            // builder's full array.
            if (table == nullptr) continue;
            std::string key;
            if (!Join(*table, &key)) continue;
            (table->folder == nullptr ? two_ : three_)[key].push_back(t);
        }
    }
    // The matching tables' indices, ascending.
    std::vector<int> Find(const SXF_SELECT& selection) const {
        std::vector<int> found;
        std::string key;
        if (NameText(selection.name[1], &key) && (key.push_back(kJoin), NameText(selection.name[0], &key))) {
            Add(two_, key, &found);
        }
        // The two-level attempt may have left text behind, even when it failed halfway.
        key.clear();
        if (NameText(selection.name[2], &key) && (key.push_back(kJoin), NameText(selection.name[1], &key)) &&
            (key.push_back(kJoin), NameText(selection.name[0], &key))) {
            Add(three_, key, &found);
        }
        // Each map's list is ascending, but the two are appended one after the other; sorting
        // restores the builder's order, on which the last write depends.
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    static constexpr char kJoin = '\x01';
    using Map = std::unordered_map<std::string, std::vector<int>>;
    // The table's key texts joined; false for a text of 256 bytes or more,
    // which no field matches.
    static bool Join(const PenTable& table, std::string* out) {
        const char* const texts[3] = {table.category, table.folder, table.drawing};
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && table.folder == nullptr) continue;
            if (texts[i] == nullptr || std::strlen(texts[i]) >= 256) return false;
            if (i > 0) out->push_back(kJoin);
            out->append(texts[i]);
        }
        return true;
    }
    static void Add(const Map& map, const std::string& key, std::vector<int>* found) {
        const auto it = map.find(key);
        if (it != map.end()) found->insert(found->end(), it->second.begin(), it->second.end());
    }
    Map two_, three_;
};

void FillCivil(int part, const char* prefix, const SXF_SELECT& selection, PEN_TABLE* pens) {
    int count = 0;
    const CivilTable* tables = CivilTables(&count);
    // Built on the first call only, for both parts. Later calls apply the stored positions to the
    // array they have just fetched, so CivilTables must keep its order.
    static const KeyIndex index[2] = {
        KeyIndex(count, [tables](int t) { return tables[t].part == 1 ? &tables[t].table : nullptr; }),
        KeyIndex(count, [tables](int t) { return tables[t].part == 2 ? &tables[t].table : nullptr; }),
    };
    if (part != 1 && part != 2) return;
    for (int t : index[part - 1].Find(selection)) WriteTable(tables[t].table, prefix, pens);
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
    static const KeyIndex index(count, [tables](int t) { return &tables[t]; });
    for (int t : index.Find(selection)) WriteTable(tables[t], prefix, pens);
}

void RebuildPenTable(const char* prefix, const SXF_SELECT& selection, PEN_TABLE* pens) {
    if (pens == nullptr) return;
    // The fills write only on a match, so without this an unmatched selection would keep the
    // previous rows; with it the count is 0.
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
        // Stops before a two-byte character that would cross the limit or whose second byte is
        // missing, so no half character is copied.
        if (n + width > kPrefixBytes || (lead && prefix[n + 1] == 0)) break;
        n += width;
    }
    std::memcpy(out, prefix, static_cast<size_t>(n));
}

const char* ColorName(int32_t colour) {
    for (const ColourName& c : kColourNames) {
        // Only an exact value has a name; any other colour gives an empty string.
        if (c.colour == colour) return c.name;
    }
    return "";
}

const char* LineKindName(int line_kind) {
    if (line_kind == 0) return "実線";
    if (line_kind < 1 || line_kind > 15) return "";
    // Kinds 1 to 3 give index 0, 4 to 6 give 1, and 15 gives 14 / 3 = 4, the last name.
    return kKindNames[(line_kind - 1) / 3];
}

}  // namespace sxf
