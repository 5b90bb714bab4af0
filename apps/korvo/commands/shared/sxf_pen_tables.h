// The pens and layers the public CAD drawing standard prescribes for each
// drawing of its category tree (shared/sxf_categories.h), built into the
// program. A table is found by its key, the texts of the drawing and its
// ancestors in an SXF_SELECT; its rows become pens whose layer names start
// with the responsibility prefix ("S", "D", "C" or "M").
//
// Three builders hold the tables: the civil tables in two parts (part 1
// the categories "道路詳細設計" to "重力コンクリートダム詳細設計" but the
// bridge and pipeline drawings, part 2 those thirteen and "道路本体設計" to
// the second "管路詳細設計"), then the equipment tables ("電気設備",
// "機械設備"). They run in that order and each writes every table of its
// own that matches, so where a key is defined twice the later one stands:
// a bridge or pipeline drawing gets part 2's rows from either of its two
// places in the tree, and records past part 2's count stay as the clearing
// left them.
#pragma once

#include <cstdint>

#include "PenSpec/PenSpec.h"
#include "shared/sxf_categories.h"

namespace sxf {

// Line kinds and colours the tables use (colours 0x00BBGGRR).
constexpr uint8_t kSolid = 0, kDashed = 4, kOneDotChain = 7, kTwoDotChain = 10;
constexpr int32_t kBlack = 0x000000, kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF,
                  kMagenta = 0xFF00FF, kCyan = 0xFFFF00, kWhite = 0xFFFFFF, kDarkGrey = 0x808080,
                  kLightGrey = 0xC0C0C0, kBlueViolet = 0xFF4080;

// A row of a table: the layer code that follows the prefix, the
// standard's description, the colour and line kind, and the number the
// pen carries (kRowIndex: the row's index in its table).
constexpr int kRowIndex = -1;
struct PenRow {
    const char* suffix;       // "-TTL", "-BGD-HICN"
    const char* description;  // CP932
    int32_t colour = kWhite;
    uint8_t line_kind = kSolid;
    int number = kRowIndex;
};

// A table and its key: category and drawing, or category, sub-folder and
// drawing (folder null for a two-level key).
struct PenTable {
    const char* category;
    const char* folder;
    const char* drawing;
    const PenRow* rows;
    int count;
};

// The civil tables, one key table for both parts: `part` is 1 or 2, part
// 1's tables first. Each says where its rows come from: kGiven, every row
// as the standard's table for the drawing states it (in full, or as
// another given drawing's rows with the differences named); kDerived, rows
// composed from the standard's rules for the drawing's category (its
// layer groups in their fixed order, each code's usual row, the rows the
// standard names for that drawing), keeping the drawing's row count.
enum class RowSource : uint8_t { kGiven, kDerived };
struct CivilTable {
    int part;
    PenTable table;
    RowSource source = RowSource::kGiven;
};
const CivilTable* CivilTables(int* count);

// The equipment tables, in order.
const PenTable* EquipmentTables(int* count);

// Whether `table`'s key is the drawing `selection` names; texts compared
// byte for byte. A two-level key looks at names 1 and 0 alone.
bool Matches(const PenTable& table, const SXF_SELECT& selection);

// Writes the rows of `table` into `pens` (count and records 0 to count-1)
// with layer names `prefix` + suffix.
void WriteTable(const PenTable& table, const char* prefix, PEN_TABLE* pens);

// The three builders: each writes every table of its own whose key matches.
void FillCivilTables1(const char* prefix, const SXF_SELECT& selection, PEN_TABLE* pens);
void FillCivilTables2(const char* prefix, const SXF_SELECT& selection, PEN_TABLE* pens);
void FillEquipmentTables(const char* prefix, const SXF_SELECT& selection, PEN_TABLE* pens);

// Clears `pens` whole (count 0) and runs the three builders in order.
// Count 0 when the selection names no drawing of the tables (a category
// or sub-folder chosen, or a key of no table).
void RebuildPenTable(const char* prefix, const SXF_SELECT& selection, PEN_TABLE* pens);

// The responsibility prefix: at most four bytes of `prefix` (never a cut
// character), zero-ended, into `out`.
constexpr int kPrefixBytes = 4;
void CopyPrefix(const char* prefix, char (&out)[kPrefixBytes + 1]);

// The four responsibilities in the order the dialogs offer them, and their
// prefixes. Index 1 ("Ｄ：　設計") is the one the dialogs open on.
constexpr int kResponsibilityCount = 4;
constexpr int kDefaultResponsibility = 1;
extern const char* const kResponsibilities[kResponsibilityCount];
extern const char* const kPrefixes[kResponsibilityCount];

// The names of the sixteen SXF colours and of the line kinds 0 to 15; an
// empty text for a value outside them.
const char* ColorName(int32_t colour);
const char* LineKindName(int line_kind);

}  // namespace sxf
