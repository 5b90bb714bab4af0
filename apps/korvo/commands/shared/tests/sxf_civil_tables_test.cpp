// The civil pen tables of the first builder: drawings of one name told
// apart by their category and sub-folder, layer codes spelled the standard's
// own way, a code written twice, tables shared between drawings, the prefix,
// what each category holds, and the bridge and pipeline drawings, whose
// tables are not this builder's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shared/sxf_categories.h"
#include "shared/sxf_pen_tables.h"

namespace {

using Names = std::vector<std::string>;  // the category first

// Names come outermost first and are stored reversed: {"道路詳細設計", "平面図"} gives depth 2, name[0]
// "平面図" and name[1] "道路詳細設計". There must be no more names than the record has slots; the cases
// here use at most three.
SXF_SELECT Drawing(const Names& names) {
    SXF_SELECT s{};
    // A lone name gets depth 0, the form a tree item with children is recorded in, so it can stand
    // for a category or a sub-folder but never for a drawing.
    s.depth = static_cast<uint8_t>(names.size() > 1 ? names.size() : 0);
    for (size_t i = 0; i < names.size(); ++i) {
        // The copy stops one byte short of the field, and the record starts zeroed, so each name
        // stays terminated.
        std::strncpy(s.name[names.size() - 1 - i], names[i].c_str(), sizeof s.name[0] - 1);
    }
    return s;
}

// Goes through RebuildPenTable, so a case tests the lookup, the writing and the effect of later
// builders together. make_unique value-initialises the table, which the byte comparisons further
// down count on.
std::unique_ptr<PEN_TABLE> Build(const char* prefix, const SXF_SELECT& selection) {
    auto pens = std::make_unique<PEN_TABLE>();
    sxf::RebuildPenTable(prefix, selection, pens.get());
    return pens;
}

// The gtest macros take their arguments by reference, which cannot bind to a member of a packed
// struct, hence the copy.
int Count(const PEN_TABLE& pens) {
    const int32_t count = pens.count;  // packed: by value
    return count;
}

// Red sits in the low byte and blue in the high one, so 0x00FFFF is yellow and 0x4080C0 is a brown
// with red 0xC0.
constexpr int32_t kWhite = 0xFFFFFF, kRed = 0x0000FF;

// What one row of a written table must hold; unset fields are not looked at.
struct RowCheck {
    // Counted from zero and below the case's count: the last row of a 15-row table is 14.
    int row;
    // The full layer name with its prefix; unlike the fields below it is compared for every check.
    const char* layer;
    const char* name = nullptr;
    // Optional rather than a reserved number, because zero is a real value for both: colour 0 is
    // black and line kind 0 is the solid line.
    std::optional<int32_t> colour = std::nullopt;
    std::optional<int> line_kind = std::nullopt;
};

struct Case {
    const char* what;
    Names names;
    const char* prefix;
    // Zero means the selection names no table; rows is then left empty.
    int count;
    std::vector<RowCheck> rows;
};

// Used under three parents. Row 16 is red under the tunnel category and under the shield's overall
// folder, but white under the shaft's folder, so the drawing's text alone cannot choose the table.
const char* const kTunnelPlan = "平面図（道路詳細設計・平面図に同じ）";
// Finds 24 rows under the overall folder and 21 under the shaft's.
const char* const kShieldSection = "横断図（道路詳細設計・標準横断図及び横断図に同じ）";

TEST(SxfCivilTables, TheSelectionDecidesTheTable) {
    // Many cases stand beside a near miss, such as the same drawing without its folder, under
    // another category, or with "、" in place of "・". When a key changes, keep both sides: the hit
    // shows the table is found, the miss that the match is exact.
    const Case cases[] = {
        {"a road location map spells the title text its own way",
         {"道路詳細設計", "位置図"},
         "D",
         15,
         {{3, "D-TTL-TEXT", "文字列"}, {14, "D-DCR-HCHn", "ハッチ部ｎ", kRed}}},
        {"the same drawing name under another category",
         {"平面交差点詳細設計", "位置図"},
         "D",
         15,
         {{3, "D-TTL-TXT"}, {14, "D-DCR-HCHn", "ハッチ部ｎ", kWhite}}},
        {"a survey plan",
         {"道路詳細設計", "平面図"},
         "S",
         32,
         {{0, "S-TTL", "外枠", 0x00FFFF, 0}, {11, "S-BMK", "構造物基準線(道路中心線)", 0x00FFFF, 7},
          {13, "S-BMK-ROW", "用地境界(幅杭)", 0x0080FF}, {31, "S-STR-HTXT", "旗上げ"}}},
        {"no prefix leaves the bare codes", {"道路詳細設計", "平面図"}, "", 32, {{0, "-TTL"}, {31, "-STR-HTXT"}}},
        {"a road profile", {"道路詳細設計", "縦断図"}, "D", 20, {{4, "D-TTL-BAND"}, {16, "D-STR-STRn", nullptr, kRed}}},
        {"a utility duct's structure", {"共同溝詳細設計", "構造図"}, "D", 20, {{17, "D-BYP-DIM"}}},
        {"a sluice's structure", {"樋門・樋管詳細設計", "構造図"}, "D", 13, {{8, "D-STR-STR2", "構造物２(継手)", kRed}}},
        {"a drawing of a sub-folder",
         {"共同溝詳細設計", "施工計画図", "仮設全体平面図"},
         "D",
         22,
         {{9, "D-BGD-EXST2", "共同溝外形線", kWhite, 4}, {16, "D-STR-STR1", "構造物１(支保工等)", 0x00FF00}}},
        {"a sub-folder's drawing without its sub-folder", {"共同溝詳細設計", "仮設全体平面図"}, "D", 0, {}},
        {"a sub-folder's drawing under another category",
         {"電線共同溝詳細設計", "施工計画図", "仮設全体平面図"},
         "D",
         0,
         {}},
        {"the sub-folder itself", {"施工計画図"}, "D", 0, {}},
        {"a category itself", {"道路詳細設計"}, "D", 0, {}},
        {"one code written twice",
         {"電線共同溝詳細設計", "埋設平面図・平面図"},
         "D",
         29,
         {{19, "D-BYP-STRn", "構造物ｎ(その他の構造物等)"}, {26, "D-BYP-STRn", "構造物ｎ(その他の構造物等)"},
          {28, "D-BYP-TXTn"}}},
        {"a boring log coded -BGD-BGD", {"樋門・樋管詳細設計", "一般図・構造一般図"}, "D", 19, {{6, "D-BGD-BGD"}}},
        {"a material frame coded -MTRFRAM", {"築堤・護岸詳細設計", "土工図"}, "D", 24, {{17, "D-MTRFRAM"}}},
        {"the location map named with \"、\"",
         {"シールドトンネル詳細設計", "位置図（道路詳細設計、位置図に同じ）"},
         "D",
         15,
         {{3, "D-TTL-TXT"}}},
        {"that name with \"・\" is no drawing",
         {"シールドトンネル詳細設計", "位置図（道路詳細設計・位置図に同じ）"},
         "D",
         0,
         {}},
        {"the shaft location map named with \"・\"",
         {"シールドトンネル詳細設計", "立杭位置図（道路詳細設計・位置図に同じ）"},
         "D",
         15,
         {{10, "D-BMK", "基準線"}}},
        {"that name with \"、\" is no drawing",
         {"シールドトンネル詳細設計", "立杭位置図（道路詳細設計、位置図に同じ）"},
         "D",
         0,
         {}},
        {"a tunnel plan", {"トンネル詳細設計", kTunnelPlan}, "D", 32, {{16, "D-STR-STR1", nullptr, kRed}}},
        {"the plan under the shield's overall folder",
         {"シールドトンネル詳細設計", "全体一般図", kTunnelPlan},
         "D",
         32,
         {{16, "D-STR-STR1", nullptr, kRed}}},
        {"the plan under the shaft's folder",
         {"シールドトンネル詳細設計", "立杭全体一般図", kTunnelPlan},
         "D",
         32,
         {{16, "D-STR-STR1", "構造物１(橋梁)", kWhite}}},
        {"the plan without its folder", {"シールドトンネル詳細設計", kTunnelPlan}, "D", 0, {}},
        {"the section under the overall folder",
         {"シールドトンネル詳細設計", "全体一般図", kShieldSection},
         "D",
         24,
         {{1, "D-TTL-FRAM", "タイトル枠"}, {6, "D-BMK", "構造物基準線(SpringLine)"}, {23, "D-DCR-HCHn"}}},
        {"the section under the shaft's folder",
         {"シールドトンネル詳細設計", "立杭全体一般図", kShieldSection},
         "D",
         21,
         {{1, "D-TTL-FRAM", "タイトル枠、凡例図枠"}, {6, "D-BMK", "構造物基準線(中心線、ＤＬ、ＭＬ等)"},
          {9, "D-STR", "主構造物(法線)外形線"}, {20, "D-MTR-MTXT"}}},
        {"a boundary drawn in one-dot chain",
         {"離岸堤・人工リーフ詳細設計", "平面図"},
         "D",
         23,
         {{10, "D-BMK-ROW", "境界(用地、漁協等)", 0x0080FF, 7}, {12, "D-STR", "主構造物外形線", kRed, 0}}},
        {"the smallest table", {"砂防ダム及び床固め工詳細設計", "打設順序図"}, "D", 9, {{7, "D-STR-TXT", "文字列(打設順序番号等)"}}},
        {"the longest pen name",
         {"シールドトンネル詳細設計", "立杭仮設構造一般図"},
         "D",
         13,
         {{9, "D-STR-STRn", "構造物ｎ(シールドトンネル、その他の構造物等)"}}},
        {"a hatch coloured brown",
         {"トンネル詳細設計", "標準横断図・横断図"},
         "D",
         13,
         {{10, "D-DCR-HCH1", "ハッチ部１(路床部分)", 0x4080C0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pens = Build(c.prefix, Drawing(c.names));
        // Stops the whole test on a wrong count, since the loops below index rows by the expected
        // one.
        ASSERT_EQ(Count(*pens), c.count);
        for (int r = 0; r < c.count; ++r) {
            const SXFPEN_REC& pen = pens->pen[r];
            const int32_t number = pen.layer_index;  // packed: by value
            // The rows hold kRowIndex in place of a number, so what is written must be the row's
            // own position.
            EXPECT_EQ(number, r);
            // With an empty prefix this compares zero bytes and passes for anything; the bare
            // codes of that case are checked by its row list, "-TTL" and "-STR-HTXT".
            EXPECT_EQ(std::strncmp(pen.layer_name, c.prefix, std::strlen(c.prefix)), 0) << r;
            EXPECT_EQ(pen.dialog_data[0], 0) << r;  // no command assigned
            EXPECT_EQ(pen.line_width, 0) << r;
        }
        // With a count of 0 this looks at the very first row. The index stays inside the array, as
        // the counts here end at 32 and equipment tables fill 41 rows.
        EXPECT_EQ(pens->pen[c.count].name[0], 0) << "nothing after the table";
        for (const RowCheck& check : c.rows) {
            SCOPED_TRACE(check.row);
            const SXFPEN_REC& pen = pens->pen[check.row];
            EXPECT_STREQ(pen.layer_name, check.layer);
            if (check.name != nullptr) {
                EXPECT_STREQ(pen.name, check.name);
            }
            const int32_t colour = pen.colour;
            if (check.colour) {
                EXPECT_EQ(colour, *check.colour);
            }
            if (check.line_kind) {
                EXPECT_EQ(pen.line_kind, *check.line_kind);
            }
        }
    }
}

// Drawings the standard gives one another's rows write the same table.
TEST(SxfCivilTables, DrawingsOfTheSameRowsWriteTheSameTable) {
    const std::pair<Names, Names> pairs[] = {
        {{"道路詳細設計", "縦断図"}, {"平面交差点詳細設計", "縦断図"}},
        {{"平面交差点詳細設計", "位置図"}, {"電線共同溝詳細設計", "位置図"}},
        {{"電線共同溝詳細設計", "管路部構造物図"}, {"電線共同溝詳細設計", "細部構造図（蓋、付属金物、継手など）"}},
        {{"樋門・樋管詳細設計", "付帯構造物図"}, {"築堤・護岸詳細設計", "付帯構造物図"}},
        {{"トンネル詳細設計", kTunnelPlan}, {"シールドトンネル詳細設計", "道路線形図（道路詳細設計・平面図に同じ）"}},
        {{"トンネル詳細設計", "縦断図（道路詳細設計・縦断図に同じ）"},
         {"重力コンクリートダム詳細設計", "縦断図（道路詳細設計・縦断図に同じ）"}},
        {{"シールドトンネル詳細設計", "位置図（道路詳細設計、位置図に同じ）"},
         {"シールドトンネル詳細設計", "立杭位置図（道路詳細設計・位置図に同じ）"}},
        {{"重力コンクリートダム詳細設計", "各種構造図"}, {"重力コンクリートダム詳細設計", "付帯構造物図"}},
    };
    for (const auto& [a, b] : pairs) {
        // Only the second drawing's name is traced; back() is the drawing because the category
        // comes first.
        SCOPED_TRACE(b.back());
        const auto first = Build("D", Drawing(a));
        const auto second = Build("D", Drawing(b));
        // Two keys that find nothing would give two empty tables that compare equal, so a match
        // must be shown first.
        ASSERT_GT(Count(*first), 0);
        // Compares the unused rows after the last one too, which works because both tables start
        // out zeroed and take the same prefix.
        EXPECT_EQ(std::memcmp(first.get(), second.get(), sizeof *first), 0);
    }
    // The road's own location map differs from the shared one in its
    // fourth and last rows alone.
    const auto road = Build("D", Drawing({"道路詳細設計", "位置図"}));
    const auto crossing = Build("D", Drawing({"平面交差点詳細設計", "位置図"}));
    for (int r = 0; r < 15; ++r) {
        // Compares whole records, so a difference in colour alone counts: row 14 is red in one and
        // white in the other, while row 3 differs in its code, D-TTL-TEXT against D-TTL-TXT.
        const bool same = std::memcmp(&road->pen[r], &crossing->pen[r], sizeof road->pen[r]) == 0;
        // Works both ways: it fails if another row differs, and also if row 3 or row 14 becomes
        // equal.
        EXPECT_EQ(same, r != 3 && r != 14) << r;
    }
}

// Each of the twelve categories holds its drawings' tables in full; the
// bridge and pipeline drawings between them hold none of this builder's.
// Part 1's tables stand before part 2's.
TEST(SxfCivilTables, EachCategoryHoldsTheTablesOfItsDrawings) {
    struct Category {
        const char* name;
        // Tables of the category, those among them that stand in a sub-folder, and the sum of
        // their row counts.
        int entries, in_folders, rows;
    };
    // The entries add up to the 119 asserted below, so a table added or removed changes its line
    // here, that number and the drawing count of the tree walk.
    const Category expected[] = {
        {"道路詳細設計", 7, 0, 147},
        {"平面交差点詳細設計", 5, 0, 109},
        {"立体詳細設計", 7, 0, 145},
        {"共同溝詳細設計", 11, 4, 216},
        {"電線共同溝詳細設計", 9, 0, 158},
        {"樋門・樋管詳細設計", 9, 0, 148},
        {"築堤・護岸詳細設計", 8, 0, 140},
        {"トンネル詳細設計", 10, 0, 196},
        {"シールドトンネル詳細設計", 23, 6, 424},
        {"離岸堤・人工リーフ詳細設計", 5, 0, 93},
        {"砂防ダム及び床固め工詳細設計", 11, 0, 162},
        {"重力コンクリートダム詳細設計", 14, 0, 306},
    };
    int all = 0;
    const sxf::CivilTable* tables = sxf::CivilTables(&all);
    // Counts the leading run of part 1; the loop after the assertion then shows that no part 1
    // table follows a part 2 one.
    int count = 0;
    while (count < all && tables[count].part == 1) ++count;
    ASSERT_EQ(count, 119);
    for (int t = count; t < all; ++t) EXPECT_EQ(tables[t].part, 2) << tables[t].table.drawing;
    struct Sum {
        int entries = 0, in_folders = 0, rows = 0;
    };
    std::map<std::string, Sum> sums;
    std::set<std::string> keys;
    for (int t = 0; t < count; ++t) {
        const sxf::PenTable& table = tables[t].table;
        EXPECT_EQ(tables[t].source, sxf::RowSource::kGiven) << table.drawing;
        Sum& sum = sums[table.category];
        ++sum.entries;
        // The comparison adds 1 for a table with a folder and 0 for one without.
        sum.in_folders += table.folder != nullptr;
        sum.rows += table.count;
        // insert() reports false for a key already present. A table without a folder gives
        // "category||drawing", so it cannot collide with one that has a folder.
        EXPECT_TRUE(keys.insert(std::string(table.category) + "|" + (table.folder ? table.folder : "") + "|" +
                                table.drawing)
                        .second)
            << table.drawing;
    }
    // Must come before the loop below, where sums[c.name] would quietly add an empty entry for a
    // missing category and change the size.
    EXPECT_EQ(sums.size(), std::size(expected));
    for (const Category& c : expected) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sums[c.name].entries, c.entries);
        EXPECT_EQ(sums[c.name].in_folders, c.in_folders);
        EXPECT_EQ(sums[c.name].rows, c.rows);
    }
    // The tables stand in the tree's order: its categories in turn.
    for (int t = 1; t < count; ++t) {
        // Past this line table t opens a new run of its category.
        if (std::strcmp(tables[t].table.category, tables[t - 1].table.category) == 0) continue;
        // Leaves out table t - 1, which the line above has already shown to differ. No earlier
        // table may bear the new category's name, so each category is one unbroken run.
        for (int u = 0; u < t - 1; ++u) {
            EXPECT_STRNE(tables[u].table.category, tables[t].table.category) << "category split at " << t;
        }
    }
}

// Walks the tree: every drawing of the twelve categories finds its part 1
// table through the record the tree gives; the 13 bridge and pipeline
// drawings find none of part 1's, and the first builder leaves the table
// as it was.
TEST(SxfCivilTables, EveryDrawingOfThePartHasItsTableAndNoOther) {
    CTreeCtrl tree;
    sxf::FillCategoryTree(TVI_ROOT, &tree);
    const std::vector<HTREEITEM> roots = tree.Roots();
    // The walk indexes the first fourteen roots directly.
    ASSERT_GE(roots.size(), 14u);
    int count = 0;
    const sxf::CivilTable* tables = sxf::CivilTables(&count);
    int drawings = 0, without = 0;
    std::vector<HTREEITEM> pending;
    // The bridge and pipeline category names come up again later among the roots; stopping at
    // fourteen keeps those second ones out of the counts.
    for (size_t c = 0; c < 14; ++c) {
        const std::string category = tree.GetItemText(roots[c]);
        const bool other = category == "橋梁詳細設計" || category == "管路詳細設計";
        pending.assign(1, roots[c]);
        // A depth-first walk with its own stack. Items with children are pushed to be opened
        // later, and only leaves are treated as drawings. The order of visits does not matter to
        // the checks.
        while (!pending.empty()) {
            HTREEITEM item = pending.back();
            pending.pop_back();
            for (HTREEITEM child = tree.GetChildItem(item); child != nullptr; child = tree.GetNextSiblingItem(child)) {
                if (tree.ItemHasChildren(child)) {
                    pending.push_back(child);
                    continue;
                }
                // The tree was filled at TVI_ROOT, so the category is already the outermost name
                // and DropRoot is not needed.
                const SXF_SELECT s = sxf::SelectionOf(tree, child);
                SCOPED_TRACE(sxf::PathOf(s));
                // No table can have -1 rows, so an unmatched drawing fails the count check as
                // well.
                int matched = 0, rows = -1;
                for (int t = 0; t < count; ++t) {
                    if (tables[t].part == 1 && sxf::Matches(tables[t].table, s)) {
                        ++matched;
                        rows = tables[t].table.count;
                    }
                }
                auto pens = std::make_unique<PEN_TABLE>();
                // A marker no part 1 table could leave, since their counts start at 9: a 7
                // afterwards means the builder wrote no count.
                pens->count = 7;
                sxf::FillCivilTables1("D", s, pens.get());
                if (other) {
                    ++without;
                    EXPECT_EQ(matched, 0);
                    EXPECT_EQ(Count(*pens), 7) << "left as it was";
                } else {
                    ++drawings;
                    EXPECT_EQ(matched, 1);
                    EXPECT_EQ(Count(*pens), rows);
                    // Runs the full rebuild, where the call above ran the first builder alone.
                    EXPECT_EQ(Count(*Build("D", s)), rows) << "no later builder writes over it";
                }
            }
        }
    }
    EXPECT_EQ(drawings, 119);
    EXPECT_EQ(without, 13);
}

// Every row of both parts: its colour and line kind have their names in
// the dialog's list, and every written text ends inside its field, the
// longest prefix included.
TEST(SxfCivilTables, EveryRowFitsItsFieldsAndHasNamedValues) {
    int count = 0;
    const sxf::CivilTable* tables = sxf::CivilTables(&count);
    size_t longest_name = 0, longest_code = 0;
    for (int t = 0; t < count; ++t) {
        const sxf::PenTable& table = tables[t].table;
        SCOPED_TRACE(table.drawing);
        // The smallest table, "打設順序図", has 9 rows, and the survey plan has 32.
        EXPECT_GE(table.count, 9);
        EXPECT_LE(table.count, 32);
        for (int r = 0; r < table.count; ++r) {
            const sxf::PenRow& row = table.rows[r];
            // ColorName and LineKindName answer an empty string for a value they do not know.
            EXPECT_STRNE(sxf::ColorName(row.colour), "") << r;
            EXPECT_STRNE(sxf::LineKindName(row.line_kind), "") << r;
            EXPECT_TRUE(row.line_kind == 0 || row.line_kind == 4 || row.line_kind == 7) << r;
            EXPECT_EQ(row.number, sxf::kRowIndex) << r;
            // The prefix is joined on without a separator, so the code brings its own hyphen: "D"
            // and "-TTL" give "D-TTL".
            EXPECT_EQ(row.suffix[0], '-') << r;
            longest_name = std::max(longest_name, std::strlen(row.description));
            longest_code = std::max(longest_code, std::strlen(row.suffix));
        }
        PEN_TABLE pens{};
        // Filled with a non-zero byte so that a missing terminator shows; in a zeroed table the
        // leftover zeros would hide it.
        std::memset(static_cast<void*>(&pens), 0x55, sizeof pens);
        sxf::WriteTable(table, "ABCD", &pens);
        for (int r = 0; r < table.count; ++r) {
            // strnlen returns the field's full size when it meets no terminator, so a smaller
            // result proves the text ends inside.
            EXPECT_LT(strnlen(pens.pen[r].name, sizeof pens.pen[r].name), sizeof pens.pen[r].name) << r;
            EXPECT_LT(strnlen(pens.pen[r].layer_name, sizeof pens.pen[r].layer_name), sizeof pens.pen[r].layer_name);
            EXPECT_EQ(std::strncmp(pens.pen[r].layer_name, "ABCD-", 5), 0) << r;
        }
    }
    // Full-width characters take two bytes each. "構造物ｎ(シールドトンネル、その他の構造物等)" has 21 of them and two
    // ASCII brackets: 42 + 2 = 44.
    EXPECT_EQ(longest_name, 44u) << "CP932 bytes";
    // With the four-byte prefix a layer name is then at most 14 bytes and its terminator.
    EXPECT_LE(longest_code, 10u);
}

}  // namespace
