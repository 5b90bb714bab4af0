// The civil pen tables of the second builder: keys told apart byte for
// byte and by their sub-folder, the rows the standard states, the lists
// it shares, what each category holds, the composition every list
// follows, and the bridge and pipeline drawings that stand twice in the
// tree.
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

// Turns names written from the outside in into a selection stored from the inside out. {"道路本体設計",
// kRoadPlan} gives depth 2, the drawing in name[0] and the category in name[1]. A category alone
// gets depth 0, not 1, though its name still goes to name[0]. The caller must not pass more names
// than the selection has slots, since nothing here checks it.
SXF_SELECT Drawing(const Names& names) {
    SXF_SELECT s{};
    s.depth = static_cast<uint8_t>(names.size() > 1 ? names.size() : 0);
    for (size_t i = 0; i < names.size(); ++i) {
        // Copies at most one byte less than the slot; the last byte stays zero from the
        // initialisation above, so the name is always terminated.
        std::strncpy(s.name[names.size() - 1 - i], names[i].c_str(), sizeof s.name[0] - 1);
    }
    return s;
}

// Runs the whole rebuild, not one builder, on a table that starts zeroed. The tests compare
// complete tables byte for byte and look for zero records after the last row, so no byte may start
// out indeterminate. It is returned by pointer to keep the table off the stack.
std::unique_ptr<PEN_TABLE> Build(const char* prefix, const SXF_SELECT& selection) {
    auto pens = std::make_unique<PEN_TABLE>();
    sxf::RebuildPenTable(prefix, selection, pens.get());
    return pens;
}
std::unique_ptr<PEN_TABLE> Build(const char* prefix, const Names& names) { return Build(prefix, Drawing(names)); }

// The test macros take their arguments by const reference, which must not be bound to a misaligned
// field of a packed record, so the value is copied out first. The same copy is made below for
// layer_index and colour.
int Count(const PEN_TABLE& pens) {
    const int32_t count = pens.count;  // packed: by value
    return count;
}

// Compares all bytes of the record, so a leftover behind the terminator of a name counts as not
// zero too.
bool Zero(const SXFPEN_REC& pen) {
    const SXFPEN_REC zero{};
    return std::memcmp(&pen, &zero, sizeof pen) == 0;
}

// Colours are laid out as 0x00BBGGRR, red in the lowest byte: kOrange 0x0080FF is red 255, green
// 128, blue 0, and kBrown 0x4080C0 is red 192, green 128, blue 64.
constexpr int32_t kWhite = 0xFFFFFF, kRed = 0x0000FF, kYellow = 0x00FFFF, kGreen = 0x00FF00, kOrange = 0x0080FF,
                  kBrown = 0x4080C0, kCyan = 0xFFFF00;

// The part 2 tables of the key table, in order.
std::vector<sxf::CivilTable> Part2() {
    // CivilTables hands back an array and writes its length to count. The filter keeps the array's
    // order, which the category test below depends on.
    int count = 0;
    const sxf::CivilTable* tables = sxf::CivilTables(&count);
    std::vector<sxf::CivilTable> part2;
    for (int t = 0; t < count; ++t) {
        if (tables[t].part == 2) part2.push_back(tables[t]);
    }
    return part2;
}

// What one row of a written table must hold; unset fields are not looked at.
struct RowCheck {
    // Counted from 0, and also the value expected in the record's layer_index.
    int row;
    // The whole layer name with the responsibility's prefix, such as "M-TTL-FRAM"; unlike the
    // fields below it must be given for each checked row.
    const char* layer;
    const char* name = nullptr;
    std::optional<int32_t> colour = std::nullopt;
    // Optional and not a plain int, because line kind 0 is itself a value that several rows ask
    // for.
    std::optional<int> line_kind = std::nullopt;
};

// One selection and the table it must give. A count of 0 means that no table matches: the record
// loop is then skipped and the very first record must be zero.
struct Case {
    const char* what;
    Names names;
    const char* prefix;
    int count;
    std::vector<RowCheck> rows;
};

// These names are used by more than one test. They are matched byte for byte, so the ASCII
// brackets matter: 位置図(道路設計共通) finds 15 rows, and the same name with full-width brackets finds
// none.
const char* const kRoadPlan = "平面図(道路設計共通)";
const char* const kUpperWorks = "上部工構造図";
const char* const kSiteProfile = "仮設全体縦断図(道路設計縦断図に準ず)";
const char* const kSitePlan = "仮設全体平面図(道路設計平面図に準ず)";
const char* const kGeologyPlan = "地質平面図(平面図に地質境界線・地質層区分追加)";
const char* const kDevelopmentPlan = "造成計画平面図・道路計画平面図(都市施設設計共通)";

// The first group of cases changes one thing about a real key, such as its category, its
// sub-folder or the width of a bracket, and expects an empty table. The others each name a table
// and check its length together with the rows that set it apart from its neighbours.
TEST(SxfCivilTables2, TheSelectionDecidesTheTable) {
    const Case cases[] = {
        // What names no key.
        {"a drawing name no key has", {"道路本体設計", "平面図"}, "D", 0, {}},
        {"a drawing under another category", {"地下駐車場設計", kRoadPlan}, "D", 0, {}},
        {"a category itself", {"ダム本体構造設計"}, "D", 0, {}},
        {"a sub-folder itself", {"施工計画図"}, "D", 0, {}},
        {"a bridge sub-folder itself", {"構造一般図"}, "D", 0, {}},
        {"a sub-folder's drawing under another category", {"共同溝詳細設計", "施工計画図", kSitePlan}, "D", 0, {}},
        {"a bridge drawing under another category", {"河川構造物設計", "構造図", kUpperWorks}, "D", 0, {}},
        {"a sub-folder's drawing without its sub-folder", {"地下構造物設計", kSitePlan}, "D", 0, {}},
        {"full-width brackets", {"道路本体設計", "位置図（道路設計共通）"}, "D", 0, {}},
        {"the coast's wording in the river's name", {"海岸構造物設計", "本体工一般図(海岸設計共通)"}, "D", 0, {}},
        {"an ASCII space for the full-width one",
         {"海岸構造物設計", "配筋図(海岸設計共通 但し、人工海浜除く)"},
         "D",
         0,
         {}},
        {"full-width brackets around 下", {"ダム本体構造設計", "堤体上（下）流断面図(ダム本体設計共通)"}, "D", 0, {}},
        // 道路本体設計 to 地下駐車場設計.
        {"the road location map",
         {"道路本体設計", "位置図(道路設計共通)"},
         "D",
         15,
         {{1, "D-TTL-FRAM", "タイトル枠、凡例図枠", kYellow}, {3, "D-TTL-TEXT", "文字列"},
          {10, "D-BMK", "基準線", kYellow, 7}, {14, "D-DCR-HCHn", "ハッチ部ｎ", kRed, 0}}},
        {"any grandparent over a two-level key",
         {"どこか", "道路本体設計", kRoadPlan},
         "D",
         32,
         {{25, "D-STR-STR10", "構造物Ａ(取付け道路)", kBrown}, {27, "D-STR-STR12", "構造物Ｃ(交通安全施設)", kWhite}}},
        {"the road plan for the upkeep",
         {"道路本体設計", kRoadPlan},
         "M",
         32,
         {{0, "M-TTL", "外枠", kYellow, 0}, {1, "M-TTL-FRAM", "タイトル枠"}, {13, "M-BMK-ROW", "用地境界(幅杭)", kOrange},
          {17, "M-STR-STR2", "構造物２(トンネル)", 0xFF4080}, {31, "M-STR-HTXT", "旗上げ"}}},
        {"the small structures spell their background text their own way",
         {"道路本体設計", "小構造物図(道路設計共通)"},
         "D",
         17,
         {{6, "D-BGD-TEXT", "文字列"}}},
        {"the underground location map",
         {"地下構造物設計", "位置図(道路設計位置図に準ず)"},
         "D",
         15,
         {{4, "D-BGD", "既設構造物等(基礎材)"}, {10, "D-BMK", "基準線"}, {14, "D-DCR-HCHn", "ハッチ部ｎ", kWhite}}},
        {"the parking's location map of the same name",
         {"地下駐車場設計", "位置図(道路設計位置図に準ず)"},
         "D",
         15,
         {{4, "D-BGD", "現況地物"}, {10, "D-BMK", "構造物基準線"}, {14, "D-DCR-HCHn", "ハッチ部ｎ", kWhite, 0}}},
        {"the buried objects' plan",
         {"地下構造物設計", "埋設物件平面図(道路設計平面図に準ず)"},
         "D",
         32,
         {{1, "D-TTL-FRAM", "タイトル枠、凡例図枠"}, {12, "D-BMK-SRVR", "基準となる点(座標ポイント)", kGreen},
          {25, "D-STR-STRA", "構造物Ａ(取付け道路)", kBrown}, {27, "D-STR-STRC"}}},
        {"the site profile",
         {"地下構造物設計", "施工計画図", kSiteProfile},
         "D",
         19,
         {{7, "D-BGD-EXST1", nullptr, kWhite, 0}, {8, "D-BGD-EXST2", "共同溝外形線", kWhite, 4}}},
        {"the site plan spells its codes its own way",
         {"地下構造物設計", "施工計画図", kSitePlan},
         "D",
         22,
         {{8, "D-BGD-EXS1", nullptr, kWhite, 0}, {9, "D-BGD-EXS2", "共同溝外形線", kWhite, 4}}},
        {"a cross-section's boundary is white",
         {"地下構造物設計", "標準横断図(地下構造物設計共通)"},
         "D",
         21,
         {{9, "D-BMK-ROW", "用地境界(幅杭)", kWhite}, {17, "D-BYP-UTL", "共同溝収容物件", kGreen}}},
        // トンネル詳細設計, 橋梁詳細設計, 河川構造物設計.
        {"the geology plan",
         {"トンネル詳細設計", kGeologyPlan},
         "D",
         27,
         {{9, "D-BGD-EXST", nullptr, kYellow}, {10, "D-BGD-BNDR", "地質境界線"}, {16, "D-BMK-ROW", "用地境界(幅杭)", kOrange, 0},
          {26, "D-BYP-HTXT"}}},
        {"the geology plan for the works", {"トンネル詳細設計", kGeologyPlan}, "C", 27, {{10, "C-BGD-BNDR"}}},
        {"the geology plan for the survey", {"トンネル詳細設計", kGeologyPlan}, "S", 27, {{10, "S-BGD-BNDR"}}},
        {"the tunnel location map writes -DCR-HCH twice",
         {"トンネル詳細設計", "位置図(トンネル設計共通)"},
         "D",
         15,
         {{13, "D-DCR-HCH", "ハッチ部１(位置)", kRed}, {14, "D-DCR-HCH", "ハッチ部ｎ", kWhite}}},
        {"the first filler's tunnel plan name",
         {"トンネル詳細設計", "平面図（道路詳細設計・平面図に同じ）"},
         "D",
         32,
         {{1, "D-TTL-FRAM", "タイトル枠"}, {25, "D-STR-STR10"}}},
        {"this filler's tunnel plan name",
         {"トンネル詳細設計", "平面図(道路詳細設計・平面図に準ず)"},
         "D",
         32,
         {{1, "D-TTL-FRAM", "タイトル枠、凡例図枠"}, {12, "D-BMK-SRVR", "基準となる点(測量ポイント)"},
          {25, "D-STR-STRA", "構造物Ａ(取付け道路)", kBrown}}},
        {"the tunnel profile's other structures are red",
         {"トンネル詳細設計", "縦断図(道路詳細設計・縦断図に準ず)"},
         "D",
         19,
         {{4, "D-TTL-BAND"}, {15, "D-STR-STRn", nullptr, kRed}}},
        {"a shortest list", {"トンネル詳細設計", "トンネル標準断面図(山岳トンネル)"}, "D", 10, {{9, "D-STR-HTXT"}}},
        {"the upper works",
         {"橋梁詳細設計", "構造図", kUpperWorks},
         "D",
         16,
         {{3, "D-TTL-TXT", "文字列"}, {4, "D-BMK", nullptr, kYellow, 7}, {5, "D-BMK-HTXT"}, {6, "D-STR", nullptr, kRed},
          {7, "D-STR-STR1", "構造物１(鉄筋)"}, {8, "D-STR-STR2", "構造物２(ＰＣ)"}, {9, "D-STR-STRn"}, {10, "D-STR-DIM"},
          {11, "D-STR-TXT"}, {12, "D-STR-HTXT"}, {13, "D-MTR", "材料表タイトル"}, {14, "D-MTR-FRAM", "材料表図枠"},
          {15, "D-MTR-TXT", "文字列、数量表示文字列"}}},
        {"the bridge's reference points are chained",
         {"橋梁詳細設計", "位置図・一般図"},
         "D",
         22,
         {{4, "D-TTL-BAND"}, {10, "D-BMK", nullptr, kYellow, 7}, {11, "D-BMK-SRVR", "基準となる点", kGreen, 7}}},
        {"the bridge alignment's title frame", {"橋梁詳細設計", "線形図"}, "D", 19, {{1, "D-TTL-FRAM", "タイトル枠"}}},
        {"the river profile",
         {"河川構造物設計", "縦断図(河川設計共通)"},
         "D",
         18,
         {{6, "D-BGD-BGD1", "現況堤内地盤高", kRed}, {13, "D-STR-STR1", "計画堤防高", kRed}, {17, "D-STR-HTXT"}}},
        {"the river earthwork's hatches",
         {"河川構造物設計", "土工図(河川設計共通)"},
         "D",
         22,
         {{18, "D-DCR-HCH1", "ハッチ部１(埋め戻し部)", kCyan}, {19, "D-DCR-HCH2", "ハッチ部２(切土部)", kOrange},
          {20, "D-DCR-HCH3", "ハッチ部３(盛土部)", kWhite}, {21, "D-DCR-HCHn", "ハッチ部ｎ", kWhite}}},
        {"another shortest list", {"河川構造物設計", "付帯構造物図(河川設計共通)"}, "D", 10, {}},
        // 海岸構造物設計 to 管路詳細設計.
        {"the river's name under the coast",
         {"海岸構造物設計", "本体工一般図(河川設計共通)"},
         "D",
         20,
         {{1, "D-TTL-FRAM", "タイトル枠、凡例図枠"}}},
        {"the coast location map's secondary structures",
         {"海岸構造物設計", "位置図・全体平面図(海岸設計共通)"},
         "D",
         29,
         {{1, "D-TTL-FRAM", "タイトル枠"}, {18, "D-BYP", "副構造物外形線"}, {23, "D-BYP-STR5", "構造物５(基礎コンクリート)"},
          {28, "D-BYP-HTXT"}}},
        {"the coast profile's inner ground is white",
         {"海岸構造物設計", "縦断図(海岸設計共通)"},
         "D",
         18,
         {{5, "D-BGD", "現況地物(現況地盤線)"}, {6, "D-BGD-BGD1", "現況堤内地盤高", kWhite},
          {12, "D-STR", "主構造物外形線(計画高線)", kRed}, {16, "D-STR-STR4", "計画河床高", kRed}, {17, "D-STR-HTXT"}}},
        {"the split material table",
         {"砂防構造物", "付属構造物詳細図(砂防設計共通)"},
         "D",
         14,
         {{10, "D-MTR", "材料表タイトル"}, {12, "D-MTR-TXT", "文字列"}, {13, "D-MTR-MTXT", "数量表示文字列", kWhite}}},
        {"the shortest list of all",
         {"砂防構造物", "施工計画図(砂防設計共通)"},
         "D",
         9,
         {{7, "D-STR-TXT", "文字列(打設順序番号等)"}, {8, "D-STR-HTXT"}}},
        {"the dam location map",
         {"ダム本体構造設計", "位置図(ダム本体設計共通)"},
         "D",
         27,
         {{9, "D-BGD-EXST", "特に明示すべき現況地物(分水嶺)"}, {20, "D-BYP-STR", "構造物", kWhite, 0},
          {24, "D-DCR", "説明", kWhite, 0}, {25, "D-DCR-TXT", "文字列", kWhite, 0}, {26, "D-DCR-HTXT", "旗上げ", kWhite, 0}}},
        {"the land development plan", {"宅地開発設計", kDevelopmentPlan}, "D", 32, {{25, "D-STR-STRA", nullptr, kBrown}}},
        {"the land development plan for the works",
         {"宅地開発設計", kDevelopmentPlan},
         "C",
         32,
         {{25, "C-STR-STRA", "構造物Ａ(取付け道路)", kBrown}, {26, "C-STR-STRB", nullptr, kCyan}}},
        {"the land use map's existing features are chained",
         {"宅地開発設計", "位置図・土地利用計画図(都市施設設計共通)"},
         "D",
         15,
         {{4, "D-BGD", "現況地物", kYellow, 7}, {14, "D-DCR-HCHn", "ハッチングｎ"}}},
        {"the park's map of the same kind",
         {"公園設計", "位置図(都市施設設計共通)"},
         "D",
         15,
         {{4, "D-BGD", "現況地物", kWhite, 0}, {14, "D-DCR-HCHn", "ハッチ部ｎ"}}},
        {"the pipeline plan's structures",
         {"管路詳細設計", "平面図"},
         "D",
         24,
         {{13, "D-STR", "主構造物表示線(管路)", kRed}, {15, "D-STR-DIM1", "構造物１の寸法線、寸法値", kRed},
          {16, "D-STR-TXT1", "構造物１の文字列", kWhite}, {17, "D-STR-STR2", "構造物２(マンホール)", kWhite},
          {22, "D-STR-TXTn", "構造物ｎの文字列"}, {23, "D-STR-HTXT", "旗上げ"}}},
        {"the pipeline cross-section",
         {"管路詳細設計", "横断面図"},
         "D",
         26,
         {{7, "D-BMK-ROW", nullptr, kWhite}, {9, "D-STR", "主構造物(法線)外形線"}, {12, "D-STR-TXT1", nullptr, kRed},
          {23, "D-DCR-HCH1", "ハッチ部１", kWhite}, {24, "D-DCR-HCH2", "ハッチ部２", kOrange}}},
        {"the pipeline temporary works", {"管路詳細設計", "仮設図"}, "D", 12, {{1, "D-TTL-FRAM", "タイトル枠"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pens = Build(c.prefix, c.names);
        // Has to stop the test on a mismatch, since the loop and the checks below use c.count and
        // the row numbers as indexes. As it returns from the test body, the cases after a failing
        // one are not run.
        ASSERT_EQ(Count(*pens), c.count);
        for (int r = 0; r < c.count; ++r) {
            const SXFPEN_REC& pen = pens->pen[r];
            const int32_t number = pen.layer_index;  // packed: by value
            // Each record carries its own position, so the first row holds 0 and the last holds
            // count - 1.
            EXPECT_EQ(number, r);
            EXPECT_NE(pen.name[0], 0) << r;
            // A layer name is the prefix followed by the row's suffix, and the suffix brings its
            // own hyphen: "D" and "-TTL-FRAM" give "D-TTL-FRAM". This line and the next check both
            // halves for every row, not just for the listed ones.
            EXPECT_EQ(std::strncmp(pen.layer_name, c.prefix, std::strlen(c.prefix)), 0) << r;
            EXPECT_EQ(pen.layer_name[std::strlen(c.prefix)], '-') << r;
            EXPECT_EQ(pen.dialog_data[0], 0) << r;  // no command assigned
            EXPECT_EQ(pen.line_width, 0) << r;
        }
        // Reads the record just behind the last row, so the record array must be longer than the
        // longest list here, which has 32 rows.
        EXPECT_TRUE(Zero(pens->pen[c.count])) << "nothing after the table";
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

// Another responsibility fills the table again: the layer names' first
// letter changes and nothing else.
TEST(SxfCivilTables2, TheResponsibilityChangesTheLayersLetterAlone) {
    // Both tables are built from the same names, so the prefix is the only input that differs.
    const auto design = Build("D", {"道路本体設計", "位置図(道路設計共通)"});
    const auto upkeep = Build("M", {"道路本体設計", "位置図(道路設計共通)"});
    ASSERT_EQ(Count(*upkeep), 15);
    EXPECT_STREQ(design->pen[1].layer_name, "D-TTL-FRAM");
    EXPECT_STREQ(upkeep->pen[1].layer_name, "M-TTL-FRAM");
    for (int r = 0; r < 15; ++r) {
        // A copy, so that its first letter can be set back to D; after that the two records must
        // agree in every byte, unused tails of the names included.
        SXFPEN_REC pen = upkeep->pen[r];
        pen.layer_name[0] = 'D';
        EXPECT_EQ(std::memcmp(&pen, &design->pen[r], sizeof pen), 0) << r;
    }
}

// The lists the standard gives several drawings are written alike; those
// it calls nearly alike differ in the rows it names.
TEST(SxfCivilTables2, SharedListsAreWrittenAlike) {
    // Each inner list is one group of drawings that must give identical tables. A group may cross
    // categories: 配筋図 is looked up under tunnels, bridges and rivers. A new drawing that shares a
    // list can be added at any place in its group.
    const std::vector<Names> shared[] = {
        {{"トンネル詳細設計", "平面図(道路詳細設計・平面図に準ず)"}, {"トンネル詳細設計", "全体一般図(シールドトンネル)"},
         {"トンネル詳細設計", "道路線形図(道路詳細設計・平面図に準ず)"},
         {"トンネル詳細設計", "立杭の全体一般図(シールドトンネル)"}},
        {{"トンネル詳細設計", "排水工詳細図(トンネル設計共通)"}, {"トンネル詳細設計", "防水工等(トンネル設計共通)"},
         {"トンネル詳細設計", "舗装工詳細図(トンネル設計共通)"}},
        {{"トンネル詳細設計", "配筋図、二次覆工配筋図(シールドトンネル)"}, {"橋梁詳細設計", "配筋図"},
         {"河川構造物設計", "配筋図(河川設計共通)"}},
        {{"トンネル詳細設計", "仮設工詳細図(シールドトンネル)"}, {"トンネル詳細設計", "立杭仮設工詳細図(シールドトンネル)"},
         {"河川構造物設計", "仮設図(河川設計共通)"}, {"海岸構造物設計", "仮設構造物詳細図(海岸設計共通　但し、人工海浜除く)"},
         {"砂防構造物", "仮設構造物詳細図(砂防設計共通)"}},
        {{"橋梁詳細設計", "構造一般図", "下部工構造一般図"}, {"河川構造物設計", "本体工一般図(河川設計共通)"},
         {"海岸構造物設計", "本体工一般図(河川設計共通)"}},
        {{"河川構造物設計", "本体構造詳細図(河川設計共通)"}, {"河川構造物設計", "基礎工詳細図(河川設計共通)"},
         {"海岸構造物設計", "本体構造詳細図(海岸設計共通　但し、人工海浜除く)"},
         {"海岸構造物設計", "基礎工詳細図(海岸設計共通　但し、人工海浜除く)"}},
        {{"河川構造物設計", "横断図(河川設計共通)"}, {"海岸構造物設計", "横断図(海岸設計共通)"}},
        {{"河川構造物設計", "付帯構造物図(河川設計共通)"},
         {"海岸構造物設計", "付帯構造物図(但し、離岸堤、人工リーフ、消波堤、人工海浜除く)"}},
        {{"河川構造物設計", "土工図(河川設計共通)"}, {"海岸構造物設計", "土工図(海岸設計共通　但し、人工海浜除く)"}},
        {{"ダム本体構造設計", "各種構造物一般図(ダム本体設計共通)"}, {"ダム本体構造設計", "各種構造図(ダム本体設計共通)"}},
        {{"宅地開発設計", "縦断図(都市施設設計共通)"}, {"道路本体設計", "縦断図(道路設計共通)"}},
        {{"道路本体設計", kRoadPlan}, {"道路本体設計", "道路線形図(道路詳細設計・平面図に準ず)"}},
    };
    for (const std::vector<Names>& list : shared) {
        const auto first = Build("D", list.front());
        // Without this check a misspelt group would pass, because two names that match no key give
        // two empty tables, and those are equal.
        ASSERT_GT(Count(*first), 0) << list.front().back();
        for (const Names& other : list) {
            SCOPED_TRACE(other.back());
            // Compares the complete table, with its count and the records behind the last row.
            // Holding every member against the first is enough, as byte equality carries over from
            // one to the next.
            EXPECT_EQ(std::memcmp(first.get(), Build("D", other).get(), sizeof *first), 0);
        }
    }
    // Two drawings whose lists have the same length and differ in exactly the rows listed, counted
    // from 0.
    struct NearlyAlike {
        Names a, b;
        std::set<int> differing;
    };
    const NearlyAlike pairs[] = {
        {{"ダム本体構造設計", "堤体上(下)流断面図(ダム本体設計共通)"}, {"ダム本体構造設計", "堤体標準断面図(ダム本体設計共通)"}, {8}},
        {{"宅地開発設計", "位置図・土地利用計画図(都市施設設計共通)"}, {"公園設計", "位置図(都市施設設計共通)"}, {4, 14}},
        {{"海岸構造物設計", "配筋図(海岸設計共通　但し、人工海浜除く)"}, {"河川構造物設計", "配筋図(河川設計共通)"}, {10}},
        {{"宅地開発設計", kDevelopmentPlan}, {"トンネル詳細設計", "全体一般図(シールドトンネル)"}, {1}},
        {{"管路詳細設計", "仮設図"}, {"河川構造物設計", "仮設図(河川設計共通)"}, {1}},
        {{"トンネル詳細設計", "位置図(トンネル設計共通)"}, {"トンネル詳細設計", "立杭位置図(道路詳細設計・位置図に準ず)"}, {13, 14}},
        {{"地下構造物設計", "位置図(道路設計位置図に準ず)"}, {"地下駐車場設計", "位置図(道路設計位置図に準ず)"}, {4, 10}},
        {{"地下構造物設計", "埋設物件平面図(道路設計平面図に準ず)"}, {"道路本体設計", kRoadPlan}, {1, 12, 25, 26, 27}},
        {{"トンネル詳細設計", "平面図(道路詳細設計・平面図に準ず)"},
         {"地下構造物設計", "埋設物件平面図(道路設計平面図に準ず)"},
         {12}},
        {{"海岸構造物設計", "縦断図(海岸設計共通)"}, {"河川構造物設計", "縦断図(河川設計共通)"}, {1, 6}},
    };
    for (const NearlyAlike& pair : pairs) {
        SCOPED_TRACE(pair.b.back());
        const auto a = Build("D", pair.a);
        const auto b = Build("D", pair.b);
        // Equal lengths are needed before the rows can be paired by index.
        ASSERT_EQ(Count(*a), Count(*b));
        for (int r = 0; r < Count(*a); ++r) {
            const bool same = std::memcmp(&a->pen[r], &b->pen[r], sizeof a->pen[r]) == 0;
            // Works in both directions: a listed row that turns out equal fails just like an
            // unlisted one that differs. For the two maps named 位置図(道路設計位置図に準ず) the set is {4,
            // 10}: row 4 is 既設構造物等(基礎材) against 現況地物, row 10 is 基準線 against 構造物基準線, and the other
            // 13 rows must match.
            EXPECT_EQ(same, pair.differing.count(r) == 0) << r;
        }
    }
}

// Each category holds its drawings' tables with the standard's counts, in
// the tree's order; part 2 holds 117 tables of 2,177 rows.
TEST(SxfCivilTables2, EachCategoryHoldsItsDrawingsWithTheirCounts) {
    // The expected row counts of one category, one entry for each drawing in the order of the
    // tables, and how many of those tables have a sub-folder in their key.
    struct Category {
        const char* name;
        std::vector<int> counts;
        int in_folders;
    };
    const Category expected[] = {
        {"道路本体設計", {15, 32, 32, 20, 23, 19, 17, 18, 17}, 0},
        {"地下構造物設計", {15, 32, 23, 20, 21, 20, 19, 13, 13, 14, 13, 18, 13, 22, 19, 19, 18}, 4},
        {"地下駐車場設計", {15, 23, 20, 19, 17}, 0},
        {"トンネル詳細設計", {15, 32, 19, 32, 32, 13, 27, 25, 25, 10, 15, 17, 13, 17,
                              17, 17, 17, 13, 12, 19, 12, 15, 32, 13, 17, 19, 13, 12},
         0},
        {"橋梁詳細設計", {22, 19, 18, 20, 16, 16, 19}, 4},
        {"河川構造物設計", {25, 18, 12, 13, 13, 10, 19, 22, 12, 20}, 0},
        {"海岸構造物設計", {29, 19, 18, 12, 13, 13, 10, 19, 22, 12, 20}, 0},
        {"砂防構造物", {15, 25, 16, 14, 11, 14, 12, 9}, 0},
        {"ダム本体構造設計", {27, 24, 20, 20, 24, 23, 23, 27, 19, 15}, 0},
        {"宅地開発設計", {15, 32, 20, 23}, 0},
        {"公園設計", {15, 20}, 0},
        {"管路詳細設計", {13, 24, 22, 26, 17, 12}, 0},
    };
    const std::vector<sxf::CivilTable> part2 = Part2();
    ASSERT_EQ(part2.size(), 117u);
    // Runs on through all the categories and is not reset. Each category takes the tables from t
    // up to the first one with another category name, so a table out of place fails its own
    // category and shifts those after it.
    size_t t = 0;
    int rows = 0;
    for (const Category& c : expected) {
        SCOPED_TRACE(c.name);
        std::vector<int> counts;
        int in_folders = 0;
        for (; t < part2.size() && std::strcmp(part2[t].table.category, c.name) == 0; ++t) {
            counts.push_back(part2[t].table.count);
            // Adds 1 for a table whose key names a sub-folder; a null folder marks a drawing that
            // stands directly under its category.
            in_folders += part2[t].table.folder != nullptr;
            rows += part2[t].table.count;
        }
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(in_folders, c.in_folders);
    }
    // Tables left over here belong to a category that is not expected or that comes in another
    // order.
    EXPECT_EQ(t, part2.size()) << "the categories in the tree's order";
    EXPECT_EQ(rows, 2177);
    // Given: the drawings whose every row the standard states.
    const std::set<std::string> given = {
        "位置図(道路設計共通)", kRoadPlan, "道路線形図(道路詳細設計・平面図に準ず)", "埋設物件平面図(道路設計平面図に準ず)",
        "平面図(道路詳細設計・平面図に準ず)", "全体一般図(シールドトンネル)", "立杭の全体一般図(シールドトンネル)",
        kGeologyPlan, "位置図・一般図", "縦断図(海岸設計共通)", "位置図(ダム本体設計共通)", kDevelopmentPlan,
    };
    int given_count = 0;
    for (const sxf::CivilTable& table : part2) {
        // Looks at the drawing name alone, whatever the category. The set holds 12 names but 13
        // tables are found, because 道路線形図 stands under both roads and tunnels.
        const bool is_given = given.count(table.table.drawing) > 0;
        given_count += is_given;
        EXPECT_EQ(table.source, is_given ? sxf::RowSource::kGiven : sxf::RowSource::kDerived) << table.table.drawing;
    }
    EXPECT_EQ(given_count, 13) << "道路線形図 twice";
}

// The rules every list of the tunnel-to-river and coast-to-pipeline
// categories is composed by, and the parts of them the road-to-parking
// lists share: layer groups in one fixed order, each group's first and
// last rows, the order inside the background and the main structure, the
// title block, the reference line; how many lists hold each group.
TEST(SxfCivilTables2, EveryListFollowsTheComposition) {
    // The position in this list is the group's rank, and the numbers matter below: 0 is the title
    // block, 1 to 4 are the groups with a fixed first and last row, 5 and 6 are those without.
    // Inserting a group means going over those bounds.
    const std::vector<std::string> groups = {"TTL", "BGD", "BMK", "STR", "BYP", "MTR", "DCR"};
    // Each group's codes in their order (codes of single drawings left out).
    const std::vector<std::string> order = {
        "-BGD",      "-BGD-HICN", "-BGD-LWCN", "-BGD-CRST", "-BGD-RSTR", "-BGD-EXST", "-BGD-BNDR", "-BGD-EXPL",
        "-BGD-BNDF", "-BGD-ETRL", "-BGD-BRG",  "-BGD-BGD1", "-BGD-BGD2", "-BGD-BGD3", "-BGD-DIM",  "-BGD-TXT",
        "-BGD-HTXT", "-BMK",      "-BMK-SRVR", "-BMK-ROW",  "-BMK-HTXT", "-STR",      "-STR-STR1", "-STR-STR2",
        "-STR-STR3", "-STR-STR4", "-STR-STR5", "-STR-STR6", "-STR-STR7", "-STR-STR8", "-STR-STR9", "-STR-STRA",
        "-STR-STRB", "-STR-STRC", "-STR-STRn", "-STR-DIM",  "-STR-TXT",  "-STR-HTXT", "-BYP",      "-BYP-STR",
        "-BYP-STR1", "-BYP-STR2", "-BYP-STR3", "-BYP-STR4", "-BYP-STR5", "-BYP-STR6", "-BYP-STRn", "-BYP-UTL",
        "-BYP-DIM",  "-BYP-TXT",  "-BYP-HTXT", "-MTR",      "-MTR-FRAM", "-MTR-TXT",  "-MTR-MTXT", "-DCR",
        "-DCR-TXT",  "-DCR-HTXT", "-DCR-HCH1", "-DCR-HCH2", "-DCR-HCH3", "-DCR-HCHn"};
    // Splits the twelve categories in three: those named here are part 0, those in the next set
    // part 1, and the remaining six, from the coast to the pipelines, part 2. These parts have
    // nothing to do with the part field that Part2 filters on.
    const std::set<std::string> first_part = {"道路本体設計", "地下構造物設計", "地下駐車場設計"};
    const std::set<std::string> second_part = {"トンネル詳細設計", "橋梁詳細設計", "河川構造物設計"};
    // Gives the list's size for a code that is not in it; both callers test for that value.
    const auto position = [](const std::vector<std::string>& order, const std::string& suffix) {
        return std::find(order.begin(), order.end(), suffix) - order.begin();
    };
    // Per part (0 to 2): how many lists hold a group or row.
    std::map<std::string, int> held[3];
    for (const sxf::CivilTable& civil : Part2()) {
        const sxf::PenTable& table = civil.table;
        // A category in neither set falls into part 2, so a new one would be tallied there and
        // upset the totals at the end.
        const int part = first_part.count(table.category) ? 0 : second_part.count(table.category) ? 1 : 2;
        SCOPED_TRACE(std::string(table.category) + "/" + table.drawing);
        std::vector<std::string> suffixes;
        std::vector<int> group_of;
        for (int r = 0; r < table.count; ++r) {
            const std::string suffix = table.rows[r].suffix;
            suffixes.push_back(suffix);
            // Takes the text between the first two hyphens. "-TTL-FRAM" has its second hyphen at
            // 4, so 3 characters from 1 give "TTL". For "-TTL" find gives npos, and substr cuts
            // the huge length down to what is left, which is "TTL" again.
            const std::string major = suffix.substr(1, suffix.find('-', 1) - 1);
            group_of.push_back(static_cast<int>(position(groups, major)));
            // An unknown group would get rank 7, one past the last, and spoil the sorting check,
            // so the test stops here and names the suffix.
            ASSERT_LT(group_of.back(), static_cast<int>(groups.size())) << suffix;
        }
        EXPECT_TRUE(std::is_sorted(group_of.begin(), group_of.end())) << "groups in their order";
        const std::set<std::string> distinct(suffixes.begin(), suffixes.end());
        const bool twice_allowed = std::strcmp(table.drawing, "位置図(トンネル設計共通)") == 0;
        // The tunnel location map writes -DCR-HCH for two rows, so its 15 suffixes make 14
        // distinct ones and the added 1 evens that out. As this is an equality, the map must keep
        // its repeated code, and a second repeat would fail too.
        EXPECT_EQ(distinct.size() + (twice_allowed ? 1 : 0), suffixes.size()) << "no code twice";
        // Takes four rows without asking for the length, which holds as long as every list has its
        // title block; the shortest one has 9 rows.
        const std::vector<std::string> title(suffixes.begin(), suffixes.begin() + 4);
        const char* text = std::strcmp(table.drawing, "位置図(道路設計共通)") == 0 ? "-TTL-TEXT" : "-TTL-TXT";
        EXPECT_EQ(title, (std::vector<std::string>{"-TTL", "-TTL-FRAM", "-TTL-LINE", text}));
        EXPECT_EQ(table.rows[0].colour, kYellow);
        EXPECT_EQ(table.rows[1].colour, kYellow);
        // The frame's wording is part of the key, so each wording gets a tally of its own and a
        // third wording would show up as an extra key.
        ++held[part][std::string("frame ") + table.rows[1].description];
        // Starts behind the title block, whose rows have just been checked one by one.
        for (int g = 1; g < static_cast<int>(groups.size()); ++g) {
            std::vector<std::string> members;
            for (size_t r = 0; r < suffixes.size(); ++r) {
                if (group_of[r] == g) members.push_back(suffixes[r]);
            }
            if (members.empty()) continue;
            ++held[part][groups[g]];
            const std::string head = "-" + groups[g];
            // Background, reference line, main structure and secondary structure open with the
            // bare code and close with the -HTXT row. The material table and the hatches are left
            // out: a material table may end with -MTR-TXT, and a hatch group with -DCR-HCHn.
            if (g <= 4) {
                EXPECT_EQ(members.front(), head) << "first of its group";
                EXPECT_EQ(members.back(), head + "-HTXT") << "last of its group";
            }
        }
        std::vector<long> at;
        for (const std::string& s : suffixes) {
            const long p = position(order, s);
            // Codes missing from the order list are skipped, not failed. That covers the title
            // block and the spellings of single drawings, such as -STR-STR10 or -BGD-EXS1, whose
            // place is therefore not checked inside their group.
            if (p < static_cast<long>(order.size())) at.push_back(p);
        }
        EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << "codes in their group's order";
        for (int r = 0; r < table.count; ++r) {
            const sxf::PenRow& row = table.rows[r];
            const std::string suffix = row.suffix;
            // The bare -BMK row is yellow and of line kind 7 in every part, so this stands before
            // the line that leaves part 0 out.
            if (suffix == "-BMK") {
                EXPECT_EQ(row.line_kind, 7) << r;
                EXPECT_EQ(row.colour, kYellow) << r;
            }
            if (suffix == "-STR") {
                EXPECT_EQ(row.colour, kRed) << r;
            }
            if (suffix == "-TTL-BAND") ++held[part]["band"];
            // The road-to-parking lists do not follow the rules below: the site profile, for one,
            // has a row of line kind 4. They are left out after the checks that hold for all
            // parts.
            if (part == 0) continue;
            // Tallied for part 2 only. Counting it in part 1 as well would add a key there, and
            // the comparison with the expected map would fail.
            if (suffix == "-BMK-SRVR" && part == 2) ++held[part]["points"];
            if (suffix == "-BMK-ROW" && part == 2) ++held[part]["boundary"];
            EXPECT_TRUE(row.line_kind == 0 || row.line_kind == 7) << r;
            // The two rows that have line kind 7 without being -BMK: the bridge's reference points
            // in row 11 and the land use map's existing features in row 4.
            const bool chained_here = (std::strcmp(table.drawing, "位置図・一般図") == 0 && r == 11) ||
                                      (std::strcmp(table.drawing, "位置図・土地利用計画図(都市施設設計共通)") == 0 && r == 4);
            if (row.line_kind == 7) {
                // One direction only: a row of kind 7 must be a bare -BMK or one of the two
                // exceptions. That -BMK has kind 7 is checked further up.
                EXPECT_TRUE(suffix == "-BMK" || chained_here) << r;
            }
            if (suffix == "-STR-STRn" && row.colour == kRed) ++held[part]["red others"];
        }
    }
    // The frame wordings add up to the number of lists, as each list has one frame row: 3 + 42 =
    // 45, and below 26 + 15 = 41. BMK has the same totals, so every list has a reference line.
    const std::map<std::string, int> second = {
        {"frame タイトル枠", 3}, {"frame タイトル枠、凡例図枠", 42}, {"band", 5}, {"BGD", 30}, {"BMK", 45},
        {"STR", 43},        {"BYP", 9},                        {"MTR", 16}, {"DCR", 4},  {"red others", 1},
    };
    const std::map<std::string, int> third = {
        {"frame タイトル枠", 26}, {"frame タイトル枠、凡例図枠", 15}, {"band", 5}, {"BGD", 30}, {"BMK", 41},
        {"STR", 37},         {"BYP", 12},                       {"MTR", 12}, {"DCR", 14}, {"points", 17},
        {"boundary", 8},     {"red others", 4},
    };
    // Whole maps are compared, so a missing or an additional key fails as well as a wrong number.
    EXPECT_EQ(held[1], second);
    EXPECT_EQ(held[2], third);
    // 31 is 9 + 17 + 5, the lists of the three categories of part 0, so each of them has a
    // reference line too.
    EXPECT_EQ(held[0]["BMK"], 31);
}

// Walks the tree: every drawing of part 2's twelve categories, and the
// bridge and pipeline drawings where the first fourteen hold them too,
// matches exactly one part 2 table and gets its rows from either place;
// the records past the count stay zero.
TEST(SxfCivilTables2, EveryDrawingOfThePartHasItsTableAndNoOther) {
    CTreeCtrl tree;
    sxf::FillCategoryTree(TVI_ROOT, &tree);
    const std::vector<HTREEITEM> roots = tree.Roots();
    // The loop below indexes the first 26 roots: 0 to 13 are the first fourteen, 14 to 25 the
    // twelve categories of this part. Roots after those are allowed and not visited.
    ASSERT_GE(roots.size(), 26u);
    const std::vector<sxf::CivilTable> part2 = Part2();
    std::map<std::string, std::vector<std::string>> seen;  // path under its category → how it was reached
    int drawings = 0, twice = 0;
    for (size_t c = 0; c < 26; ++c) {
        const std::string category = tree.GetItemText(roots[c]);
        const bool second_place = c < 14;
        // Among the first fourteen only the two categories that occur in both places are walked;
        // the others have no table in this part.
        if (second_place && category != "橋梁詳細設計" && category != "管路詳細設計") continue;
        // A stack of folders still to be opened, starting with the category, so sub-folders of any
        // depth are reached without recursion.
        std::vector<HTREEITEM> pending(1, roots[c]);
        while (!pending.empty()) {
            HTREEITEM item = pending.back();
            pending.pop_back();
            for (HTREEITEM child = tree.GetChildItem(item); child != nullptr; child = tree.GetNextSiblingItem(child)) {
                // An item with children is a folder and is opened later; an item without any is
                // taken as a drawing and must have a table.
                if (tree.ItemHasChildren(child)) {
                    pending.push_back(child);
                    continue;
                }
                const SXF_SELECT s = sxf::SelectionOf(tree, child);
                SCOPED_TRACE(sxf::PathOf(s));
                // rows stays -1 when no table matches. No count equals that, so the ASSERT below
                // ends the test before rows is used as an index.
                int matched = 0, rows = -1;
                for (const sxf::CivilTable& t : part2) {
                    // Goes on after a match, so that two tables claiming the same drawing are
                    // noticed.
                    if (sxf::Matches(t.table, s)) {
                        ++matched;
                        rows = t.table.count;
                    }
                }
                EXPECT_EQ(matched, 1);
                auto pens = std::make_unique<PEN_TABLE>();
                std::memset(static_cast<void*>(pens.get()), 0, sizeof *pens);
                // Calls this part's builder directly, while Build goes through the complete
                // rebuild. If both tables have the same bytes, no other builder has added to or
                // changed the rows.
                sxf::FillCivilTables2("D", s, pens.get());
                EXPECT_EQ(Count(*pens), rows);
                const auto built = Build("D", s);
                ASSERT_EQ(Count(*built), rows);
                EXPECT_EQ(std::memcmp(built.get(), pens.get(), sizeof *pens), 0) << "no other builder writes";
                EXPECT_TRUE(Zero(built->pen[rows])) << "nothing past the count";
                (second_place ? twice : drawings) += 1;
                // The path is the same from both places, so a drawing reached twice gathers two
                // root numbers under one key.
                seen[sxf::PathOf(s)].push_back(std::to_string(c));
            }
        }
    }
    EXPECT_EQ(drawings, 117);
    // The bridge has 7 drawings and the pipeline 6, and each is met once more among the first
    // fourteen roots.
    EXPECT_EQ(twice, 13);
    // The thirteen reached twice get the same rows from both places.
    int both = 0;
    for (const auto& [path, places] : seen) both += places.size() == 2;
    // Together with the two totals above, this shows that the 13 extra visits led to paths already
    // known and not to differently spelt ones.
    EXPECT_EQ(both, 13);
}

}  // namespace
