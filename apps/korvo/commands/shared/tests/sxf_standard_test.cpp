// The drawing standard's category tree and pen tables without any dialog:
// the tree's shape and images, the selection record a tree item gives, the
// tables a key finds (prefixes, repeated layers, the later builder
// standing), and the names of colours and line kinds.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shared/sxf_categories.h"
#include "shared/sxf_pen_tables.h"

namespace sxf_standard_test {

namespace {

constexpr const char* kPumps =
    "揚排水ポンプ設備、トンネル換気設備、トンネル非常用施設、消融雪設備、道路排水設備、共同溝付帯設備、遠隔操作監視設備";

SXF_SELECT Drawing(const std::vector<std::string>& names) {  // the category first
    SXF_SELECT s{};
    s.depth = static_cast<uint8_t>(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        std::strncpy(s.name[names.size() - 1 - i], names[i].c_str(), sizeof s.name[0] - 1);
    }
    return s;
}

SXF_SELECT Folder(const char* text) {
    SXF_SELECT s{};
    std::strncpy(s.name[0], text, sizeof s.name[0] - 1);
    return s;
}

std::unique_ptr<PEN_TABLE> Build(const char* prefix, const SXF_SELECT& selection) {
    auto pens = std::make_unique<PEN_TABLE>();
    sxf::RebuildPenTable(prefix, selection, pens.get());
    return pens;
}

int Count(const PEN_TABLE& pens) {
    const int32_t count = pens.count;  // packed: by value
    return count;
}

struct TreeCount {
    int top = 0, folders = 0, drawings = 0, expanded = 0, items = 0;
};

void Walk(const CTreeCtrl& tree, HTREEITEM item, int level, TreeCount* n) {
    for (; item != nullptr; item = tree.GetNextSiblingItem(item)) {
        ++n->items;
        const bool children = tree.ItemHasChildren(item) != FALSE;
        if (level == 0) ++n->top;
        else if (children) ++n->folders;
        else ++n->drawings;
        if (children && tree.IsExpanded(item)) ++n->expanded;
        Walk(tree, tree.GetChildItem(item), level + 1, n);
    }
}

int Image(const CTreeCtrl& tree, HTREEITEM item) {
    int image = -1, selected = -2;
    tree.GetItemImage(item, image, selected);
    return image == selected ? image : -1;
}

HTREEITEM Child(const CTreeCtrl& tree, HTREEITEM parent, const std::string& text) {
    for (HTREEITEM c = tree.GetChildItem(parent); c != nullptr; c = tree.GetNextSiblingItem(c)) {
        if (tree.GetItemText(c) == text) return c;
    }
    return nullptr;
}

// 28 categories, 10 sub-folders and 267 drawings, all open; the first
// category answered. Folders show the folder, drawings the pen, and the
// sub-folders of the second "橋梁詳細設計" the pen too.
TEST(SxfCategoryTree, HoldsTheWholeStandardOpen) {
    CTreeCtrl tree;
    HTREEITEM first = sxf::FillCategoryTree(TVI_ROOT, &tree);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tree.GetItemText(first), "道路詳細設計");
    EXPECT_EQ(first, tree.GetRootItem());
    TreeCount n;
    Walk(tree, tree.GetRootItem(), 0, &n);
    EXPECT_EQ(n.top, 28);
    EXPECT_EQ(n.folders, 10);
    EXPECT_EQ(n.drawings, 267);
    EXPECT_EQ(n.expanded, 38) << "every category and sub-folder";
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(first)), "位置図");

    const std::vector<HTREEITEM>& top = tree.Roots();
    ASSERT_EQ(top.size(), 28u);
    EXPECT_EQ(Image(tree, top[0]), sxf::kFolderImage);
    EXPECT_EQ(Image(tree, tree.GetChildItem(top[0])), sxf::kPenImage);
    EXPECT_EQ(Image(tree, Child(tree, top[5], "構造一般図")), sxf::kFolderImage) << "category 6";
    EXPECT_EQ(Image(tree, Child(tree, top[18], "構造一般図")), sxf::kPenImage) << "category 19";
    EXPECT_EQ(Image(tree, Child(tree, Child(tree, top[27], "水門設備"), "電気関連図")), sxf::kPenImage);

    // 254 distinct keys: the two "橋梁詳細設計" and the two "管路詳細設計"
    // share theirs; the two "トンネル詳細設計" do not.
    std::set<std::string> keys;
    for (HTREEITEM c : top) {
        for (HTREEITEM i = tree.GetChildItem(c); i != nullptr; i = tree.GetNextSiblingItem(i)) {
            if (tree.ItemHasChildren(i) == FALSE) keys.insert(tree.GetItemText(c) + "|" + tree.GetItemText(i));
            for (HTREEITEM d = tree.GetChildItem(i); d != nullptr; d = tree.GetNextSiblingItem(d))
                keys.insert(tree.GetItemText(c) + "|" + tree.GetItemText(i) + "|" + tree.GetItemText(d));
        }
    }
    EXPECT_EQ(keys.size(), 254u);
}

// Under another tree's item the categories hang below it and it opens;
// an item that is not in the tree gets nothing.
TEST(SxfCategoryTree, FillsUnderAnotherTreesRoot) {
    CTreeCtrl tree;
    HTREEITEM kept = tree.InsertItem("使用中のペン");
    HTREEITEM root = tree.InsertItem("国土交通省");
    HTREEITEM first = sxf::FillCategoryTree(root, &tree);
    EXPECT_EQ(tree.GetParentItem(first), root);
    EXPECT_TRUE(tree.IsExpanded(root));
    TreeCount n;
    Walk(tree, tree.GetChildItem(root), 0, &n);
    EXPECT_EQ(n.top, 28);
    EXPECT_EQ(tree.ItemHasChildren(kept), FALSE);
    EXPECT_EQ(tree.Roots().size(), 2u);

    const UINT items = tree.GetCount();
    EXPECT_EQ(sxf::FillCategoryTree(reinterpret_cast<HTREEITEM>(0x7fff0000), &tree), nullptr);
    EXPECT_EQ(tree.GetCount(), items);
    EXPECT_EQ(sxf::FillCategoryTree(TVI_ROOT, nullptr), nullptr);
}

// A drawing's record names it and its ancestors, the category at depth-1;
// a folder's only its own text. Dropping a root leaves the standard's key.
TEST(SxfCategoryTree, ASelectionNamesTheDrawingAndItsAncestors) {
    CTreeCtrl tree;
    HTREEITEM root = tree.InsertItem("国土交通省");
    sxf::FillCategoryTree(root, &tree);
    HTREEITEM bridge = Child(tree, root, "橋梁詳細設計");
    HTREEITEM folder = Child(tree, bridge, "構造一般図");
    HTREEITEM upper = Child(tree, folder, "上部工構造一般図");
    ASSERT_NE(upper, nullptr);

    SXF_SELECT s = sxf::SelectionOf(tree, upper);
    EXPECT_EQ(s.depth, 4);
    EXPECT_STREQ(s.name[3], "国土交通省");
    sxf::DropRoot(&s);
    EXPECT_EQ(s.depth, 3);
    EXPECT_STREQ(s.name[3], "");
    EXPECT_EQ(sxf::PathOf(s), "橋梁詳細設計/構造一般図/上部工構造一般図");
    const SXF_SELECT key = Drawing({"橋梁詳細設計", "構造一般図", "上部工構造一般図"});
    EXPECT_EQ(std::memcmp(&s, &key, sizeof s), 0);

    const SXF_SELECT f = sxf::SelectionOf(tree, folder);
    EXPECT_EQ(f.depth, 0);
    EXPECT_STREQ(f.name[0], "構造一般図");
    EXPECT_STREQ(f.name[1], "");
    EXPECT_EQ(sxf::PathOf(f), "");
    SXF_SELECT kept = f;
    sxf::DropRoot(&kept);
    EXPECT_EQ(std::memcmp(&kept, &f, sizeof f), 0);
    EXPECT_EQ(sxf::SelectionOf(tree, nullptr).depth, 0);
}

// The tables a key finds, and what each row writes.
TEST(SxfPenTables, AKeyFindsItsTable) {
    struct Case {
        const char* what;
        SXF_SELECT selection;
        const char* prefix;
        int count;
        int row;  // the row looked at
        const char* name;
        const char* layer;
        int32_t colour;
        int kind;
    };
    const Case cases[] = {
        {"frame group", Drawing({"電気設備", "図枠、表題欄"}), "D", 5, 0, "外枠", "D-TTL", sxf::kYellow, 0},
        {"frame group, last", Drawing({"電気設備", "図枠、表題欄"}), "D", 5, 4, "その他", "D-TTL-OTR", sxf::kWhite, 0},
        {"datum, survey", Drawing({"電気設備", "基準"}), "S", 9, 0, "基準線", "S-BMK", sxf::kYellow, 7},
        {"datum, plan", Drawing({"電気設備", "基準"}), "S", 9, 6, "計画（将来）", "S-BMK-PLN", sxf::kGreen, 4},
        {"datum, other work", Drawing({"電気設備", "基準"}), "C", 9, 7, "別途設計工事", "C-BMK-ACON", sxf::kGreen, 10},
        {"existing, solid centre", Drawing({"電気設備", "現況地物、既設構造物"}), "D", 13, 3, "中心線", "D-BDG-CNTR",
         sxf::kRed, 0},
        {"existing, chained centre", Drawing({"電気設備", "現況地物、既設構造物"}), "D", 13, 4, "中心線", "D-BDG-CNTR",
         sxf::kRed, 7},
        {"sluice electrics", Drawing({"機械設備", "水門設備", "電気関連図"}), "M", 41, 40, "既設", "M-MCH-ZZZ",
         sxf::kBlueViolet, 0},
        {"sluice general: TLL", Drawing({"機械設備", "水門設備", "全体図、一般図、水密詳細図、関係寸法図、詳細図"}), "D", 40,
         1, "タイトル枠", "D-TLL-FRAME", sxf::kYellow, 0},
        {"pumps general: TTL", Drawing({"機械設備", kPumps, "一般図"}), "D", 41, 1, "タイトル枠", "D-TTL-FRAM",
         sxf::kYellow, 0},
        {"pumps systems", Drawing({"機械設備", kPumps, "系統図"}), "D", 39, 13, "潤滑油系統の配管および機器", "D-MCH-OLN",
         sxf::kLightGrey, 10},
        {"pumps wiring, twin 1", Drawing({"機械設備", kPumps, "配管図、配線図"}), "D", 40, 21, "寸法線n、引出し線n、寸法値n",
         "D-MCH-DIMn", sxf::kWhite, 0},
        {"pumps wiring, twin 2", Drawing({"機械設備", kPumps, "配管図、配線図"}), "D", 40, 22, "寸法線n、引出し線n、寸法値n",
         "D-MCH-DIMn", sxf::kWhite, 0},
        {"single line", Drawing({"機械設備", kPumps, "単線結線図"}), "D", 29, 4, "区分線", "D-MCH-BORD", sxf::kCyan, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pens = Build(c.prefix, c.selection);
        ASSERT_EQ(Count(*pens), c.count);
        const SXFPEN_REC& pen = pens->pen[c.row];
        const int32_t number = pen.layer_index, colour = pen.colour;  // packed: by value
        const int kind = pen.line_kind, width = pen.line_width;
        EXPECT_STREQ(pen.name, c.name);
        EXPECT_STREQ(pen.layer_name, c.layer);
        EXPECT_EQ(number, c.row) << "the row's index";
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(width, 0);
        EXPECT_EQ(pen.dialog_data[0], 0) << "no command assigned";
    }
}

// Nothing a key of no table names gives pens, and the table is cleared
// first: no row of an earlier choice stays behind.
TEST(SxfPenTables, WhatNamesNoTableGivesNoPens) {
    const SXF_SELECT cases[] = {
        Folder("電気設備"),
        Folder("水門設備"),
        Drawing({"電気設備"}),
        Drawing({"", "基準"}),                          // category missing
        Drawing({"機械設備", "電気関連図"}),            // sub-folder left out
        Drawing({"水門設備", "電気関連図"}),            // category left out
        Drawing({"電気設備", "水門設備", "電気関連図"}),  // another category
        Drawing({"電気設備", "基準 "}),
        Drawing({"橋梁詳細設計", "構造図", "上部工構造一般図"}),  // a bridge drawing under the other sub-folder
        SXF_SELECT{},
    };
    auto pens = std::make_unique<PEN_TABLE>();
    for (const SXF_SELECT& s : cases) {
        SCOPED_TRACE(std::string(s.name[1]) + "/" + s.name[0]);
        sxf::RebuildPenTable("D", Drawing({"機械設備", "水門設備", "電気関連図"}), pens.get());
        ASSERT_EQ(Count(*pens), 41);
        sxf::RebuildPenTable("D", s, pens.get());
        EXPECT_EQ(Count(*pens), 0);
        EXPECT_EQ(pens->pen[0].name[0], 0);
        EXPECT_EQ(pens->pen[40].layer_name[0], 0);
    }
}

// Every equipment table's key is a drawing of the tree, each defined once;
// 18 tables of 362 rows, only the standard's colours and line kinds.
TEST(SxfPenTables, EveryEquipmentTableBelongsToADrawingOfTheTree) {
    CTreeCtrl tree;
    sxf::FillCategoryTree(TVI_ROOT, &tree);
    int count = 0;
    const sxf::PenTable* tables = sxf::EquipmentTables(&count);
    ASSERT_EQ(count, 18);
    int rows = 0;
    std::set<std::string> keys;
    for (int t = 0; t < count; ++t) {
        const sxf::PenTable& table = tables[t];
        SCOPED_TRACE(table.drawing);
        HTREEITEM category = nullptr;
        for (HTREEITEM c : tree.Roots()) {
            if (tree.GetItemText(c) == table.category) category = c;
        }
        HTREEITEM parent = table.folder != nullptr ? Child(tree, category, table.folder) : category;
        HTREEITEM drawing = Child(tree, parent, table.drawing);
        ASSERT_NE(drawing, nullptr);
        EXPECT_EQ(tree.ItemHasChildren(drawing), FALSE);
        EXPECT_TRUE(keys.insert(std::string(table.category) + "|" + (table.folder ? table.folder : "") + "|" +
                                table.drawing).second);
        for (int r = 0; r < table.count; ++r) {
            const sxf::PenRow& row = table.rows[r];
            EXPECT_STRNE(sxf::ColorName(row.colour), "") << r;
            EXPECT_TRUE(row.line_kind == 0 || row.line_kind == 4 || row.line_kind == 7 || row.line_kind == 10) << r;
            EXPECT_EQ(row.suffix[0], '-') << r;
        }
        rows += table.count;
        SXF_SELECT s = sxf::SelectionOf(tree, drawing);
        EXPECT_EQ(Count(*Build("D", s)), table.count) << "the tree's own record finds it";
    }
    EXPECT_EQ(rows, 362);
}

// A builder writes over what the builders before it left only for a key of
// its own: another key, or a category alone, leaves the table untouched.
TEST(SxfPenTables, ABuilderLeavesAnotherKeysTableUntouched) {
    auto pens = std::make_unique<PEN_TABLE>();
    std::memset(static_cast<void*>(pens.get()), 0, sizeof *pens);
    pens->count = 3;
    std::strcpy(pens->pen[0].name, "earlier");
    for (const SXF_SELECT& other : {Drawing({"道路詳細設計", "位置図"}), Folder("電気設備"), Drawing({"機械設備", "水門設備"})}) {
        sxf::FillEquipmentTables("D", other, pens.get());
        EXPECT_EQ(Count(*pens), 3);
        EXPECT_STREQ(pens->pen[0].name, "earlier");
    }
    sxf::FillEquipmentTables("D", Drawing({"電気設備", "図枠、表題欄"}), pens.get());
    EXPECT_EQ(Count(*pens), 5);
    EXPECT_STREQ(pens->pen[0].name, "外枠");
}

// The civil key table holds drawings of the tree only: part 1 those of the
// first fourteen categories, part 2 those of the next twelve, at most 32
// rows a table.
TEST(SxfPenTables, EveryCivilKeyIsADrawingOfItsPart) {
    CTreeCtrl tree;
    sxf::FillCategoryTree(TVI_ROOT, &tree);
    int count = 0;
    const sxf::CivilTable* tables = sxf::CivilTables(&count);
    for (int t = 0; t < count; ++t) {
        const sxf::CivilTable& civil = tables[t];
        SCOPED_TRACE(civil.table.drawing);
        ASSERT_TRUE(civil.part == 1 || civil.part == 2);
        bool found = false;
        for (size_t c = civil.part == 1 ? 0 : 14; c < (civil.part == 1 ? 14u : 26u) && !found; ++c) {
            HTREEITEM category = tree.Roots()[c];
            if (tree.GetItemText(category) != civil.table.category) continue;
            HTREEITEM parent = civil.table.folder != nullptr ? Child(tree, category, civil.table.folder) : category;
            HTREEITEM drawing = parent != nullptr ? Child(tree, parent, civil.table.drawing) : nullptr;
            found = drawing != nullptr && tree.ItemHasChildren(drawing) == FALSE;
        }
        EXPECT_TRUE(found);
        EXPECT_GE(civil.table.count, 0);
        EXPECT_LE(civil.table.count, 32);
    }
}

// The responsibility's letter leads every layer name; a prefix is at most
// four bytes and never ends inside a character.
TEST(SxfPenTables, ThePrefixLeadsEveryLayerName) {
    ASSERT_EQ(sxf::kResponsibilityCount, 4);
    const SXF_SELECT frame = Drawing({"電気設備", "図枠、表題欄"});
    const char* const expected[] = {"S-TTL-FRAM", "D-TTL-FRAM", "C-TTL-FRAM", "M-TTL-FRAM"};
    for (int i = 0; i < sxf::kResponsibilityCount; ++i) {
        EXPECT_STREQ(Build(sxf::kPrefixes[i], frame)->pen[1].layer_name, expected[i]);
    }
    EXPECT_STREQ(sxf::kResponsibilities[0], "Ｓ：　測量");
    EXPECT_STREQ(sxf::kResponsibilities[3], "Ｍ：　維持管理");
    struct Prefix {
        const char* given;
        const char* kept;
    };
    const Prefix prefixes[] = {{"ABCDEF", "ABCD"}, {"", ""}, {nullptr, ""}, {"A\x82\xa0\x82\xa0", "A\x82\xa0"},
                               {"AB\x82", "AB"}};
    for (const Prefix& p : prefixes) {
        char out[sxf::kPrefixBytes + 1];
        sxf::CopyPrefix(p.given, out);
        EXPECT_STREQ(out, p.kept);
    }
    EXPECT_STREQ(Build("ABCDEF", frame)->pen[0].layer_name, "ABCD-TTL");
}

TEST(SxfPenTables, ColourAndLineKindNames) {
    const std::pair<int32_t, const char*> colours[] = {
        {0x000000, "黒"}, {0x0000FF, "赤"},   {0x00FFFF, "黄"},   {0xFFFFFF, "白"},   {0x8000C0, "牡丹"},
        {0x80C080, "薄緑"}, {0xFF4080, "青紫"}, {0x808080, "暗灰"}, {0x000001, ""},     {-1, ""},
    };
    for (const auto& c : colours) EXPECT_STREQ(sxf::ColorName(c.first), c.second) << c.first;
    const std::pair<int, const char*> kinds[] = {
        {0, "実線"},      {1, "点"},        {3, "点"}, {4, "破線"}, {7, "一点鎖線"}, {10, "二点鎖線"},
        {12, "二点鎖線"}, {13, "三点鎖線"}, {15, "三点鎖線"}, {16, ""}, {-1, ""},    {255, ""},
    };
    for (const auto& k : kinds) EXPECT_STREQ(sxf::LineKindName(k.first), k.second) << k.first;
}

}  // namespace

}  // namespace sxf_standard_test
