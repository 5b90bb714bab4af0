// The layer edit's pen sets and attributes offscreen: the pen tree and its
// images, the working pens and layers of the pens in use, of a user group
// and of a folder, a pen's attributes taken into the controls, the colour
// swatches read from the dialog's surface, and "属性変更" with the layer flag
// on a target the drawing's table has or lacks.
#include <functional>

#include "layer/tests/layer_edit_fixture.h"

namespace {

using Names = std::vector<std::string>;

// The bytes of "DATA\reg_pen.dat": groups of pens.
void WritePenGroups(const std::vector<std::pair<std::string, std::vector<SXFPEN_REC>>>& groups) {
    std::ofstream out(CPenGroupFile::HomeFile(), std::ios::binary | std::ios::trunc);
    const int32_t n = static_cast<int32_t>(groups.size());
    out.write(reinterpret_cast<const char*>(&n), sizeof n);
    for (const auto& [name, pens] : groups) {
        char field[CPenGroupFile::kNameBytes] = {};
        std::strncpy(field, name.c_str(), sizeof field - 1);
        out.write(field, sizeof field);
        const int32_t count = static_cast<int32_t>(pens.size());
        out.write(reinterpret_cast<const char*>(&count), sizeof count);
        out.write(reinterpret_cast<const char*>(pens.data()), static_cast<std::streamsize>(pens.size() * sizeof(SXFPEN_REC)));
    }
}

class LayerEditPensTest : public LayerEditTest {
protected:
    static CTreeCtrl& Tree(CLayerEditDlg& dlg) {
        auto* tree = dynamic_cast<CTreeCtrl*>(dlg.GetDlgItem(CLayerEditDlg::kPenTree));
        EXPECT_NE(tree, nullptr);
        return *tree;
    }
    static Names Children(CTreeCtrl& tree, HTREEITEM item) {
        Names names;
        for (HTREEITEM c = tree.GetChildItem(item); c != nullptr; c = tree.GetNextSiblingItem(c))
            names.push_back(tree.GetItemText(c));
        return names;
    }
    static Names Items(CLayerEditDlg& dlg, int id) {
        auto* combo = dynamic_cast<CComboBox*>(dlg.GetDlgItem(id));
        Names names;
        for (int i = 0; combo != nullptr && i < combo->GetCount(); ++i) {
            char text[600] = "";
            combo->GetLBText(i, text);
            names.emplace_back(text);
        }
        return names;
    }
    static void Choose(CLayerEditDlg& dlg, int id, int index) {
        ControlInput input;
        input.kind = ControlInput::Kind::kSelect;
        input.index = index;
        ASSERT_TRUE(ApplyControlInput(dlg.GetDlgItem(id)->GetSafeHwnd(), input)) << id;
    }
    static Names WorkingLayers(const CLayerEditDlg& dlg) {
        Names names;
        for (int i = 0; i < dlg.layer_count; ++i)
            names.emplace_back(dlg.layers[i].name, strnlen(dlg.layers[i].name, sizeof dlg.layers[i].name));
        return names;
    }
    // The middle of control `id` in client pixels.
    static POINT Middle(CLayerEditDlg& dlg, int id) {
        RECT r{};
        dlg.GetDlgItem(id)->GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // The attribute record's fields by value: the record is packed, and a
    // check that bound its fields by reference would read them misaligned.
    struct Values {
        int layer, colour, kind, width;
    };
    static Values Attr(const CLayerEditDlg& dlg) {
        const H_FIG attr = dlg.attr;
        return Values{attr.layer, attr.colour, attr.line_kind, attr.line_width};
    }
    static int ColourOf(const LINE& line) {
        const int32_t colour = line.header.colour;
        return colour;
    }
    static COLORREF Shown(CLayerEditDlg& dlg, POINT at) {
        CClientDC dc(dlg.GetSafeHwnd());
        return dc.GetPixel(at.x, at.y);
    }
};

// The tree: the pens in use, the user's groups in file order and the
// standard's categories under their root, images from bitmap 401; the pens in use chosen, whose pens and
// the table's layers are the working lists. A missing file gives the
// user's root no children.
TEST_F(LayerEditPensTest, TheTreeOffersThePensInUseAndTheUsersGroups) {
    WritePenGroups({{"道路", {Pen("A", "L0")}}, {"河川", {}}});
    std::vector<SXFPEN_REC> pens;
    for (int p = 0; p < 300; ++p) pens.push_back(Pen(("P" + std::to_string(p)).c_str(), "L1"));
    UsePens(pens);
    CLayerEditDlg& dlg = Start();
    CTreeCtrl& tree = Tree(dlg);
    ASSERT_EQ(tree.Roots().size(), 3u);
    EXPECT_EQ(tree.GetItemText(tree.Roots()[0]), CLayerEditDlg::kInUseRoot);
    EXPECT_EQ(tree.GetItemText(tree.Roots()[1]), CLayerEditDlg::kUserRoot);
    EXPECT_EQ(tree.GetItemText(tree.Roots()[2]), CLayerEditDlg::kStandardRoot);
    EXPECT_EQ(Children(tree, tree.Roots()[1]), (Names{"道路", "河川"}));
    EXPECT_EQ(Children(tree, tree.Roots()[2]).size(), 28u);
    EXPECT_EQ(Children(tree, tree.Roots()[2]).front(), "道路詳細設計");
    EXPECT_TRUE(tree.IsExpanded(tree.Roots()[2]));
    EXPECT_EQ(tree.GetSelectedItem(), tree.Roots()[0]);
    int image = -1, selected = -1;
    tree.GetItemImage(tree.GetChildItem(tree.Roots()[1]), image, selected);
    EXPECT_EQ(image, 2) << "a pen set";
    tree.GetItemImage(tree.Roots()[1], image, selected);
    EXPECT_EQ(image, 0) << "a folder";
    CImageList* images = tree.GetImageList(TVSIL_NORMAL);
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->GetImageCount(), 3);
    EXPECT_EQ(images->Image(0)->width, 16);
    EXPECT_EQ(images->Image(0)->argb[0] >> 24, 0u) << "white is transparent";
    EXPECT_EQ(DialogItemText(dlg, CLayerEditDlg::kResponsibility), "Ｄ：　設計");

    EXPECT_EQ(dlg.pen_count, CLayerEditDlg::kMaxPens) << "the first 256 pens";
    EXPECT_EQ(Items(dlg, CLayerEditDlg::kPenCombo).size(), 256u);
    EXPECT_EQ(Items(dlg, CLayerEditDlg::kPenCombo).back(), "P255");
    EXPECT_EQ(WorkingLayers(dlg), (Names{"L0", "L1", "L2", "L3"}));
    EXPECT_EQ(Items(dlg, CLayerEditDlg::kTargetCombo), (Names{"0  L0", "1  L1", "2  L2", "3  L3"}));

    ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kCancelEdit));
    std::remove(CPenGroupFile::HomeFile().c_str());
    Start();
    EXPECT_EQ(Children(tree, tree.Roots()[1]), Names{});
}

// A drawing of the standard: the default pen, then its pens with the chosen
// responsibility's letter, their layers as hidden working layers; the
// responsibility changed reloads them. A category gives no pens.
TEST_F(LayerEditPensTest, AStandardDrawingGivesItsPensBehindTheDefaultPen) {
    CLayerEditDlg& dlg = Start();
    CTreeCtrl& tree = Tree(dlg);
    HTREEITEM equipment = nullptr;
    for (HTREEITEM c = tree.GetChildItem(tree.Roots()[2]); c != nullptr; c = tree.GetNextSiblingItem(c)) {
        if (tree.GetItemText(c) == "電気設備") equipment = c;
    }
    ASSERT_NE(equipment, nullptr);
    HTREEITEM datum = tree.GetNextSiblingItem(tree.GetNextSiblingItem(tree.GetChildItem(equipment)));
    ASSERT_EQ(tree.GetItemText(datum), "基準");
    Choose(dlg, CLayerEditDlg::kResponsibility, 0);
    tree.SelectItem(datum);
    ASSERT_EQ(dlg.pen_count, 10);
    EXPECT_STREQ(dlg.pens[0].name, "デフォルト");
    EXPECT_STREQ(dlg.pens[0].layer_name, "default");
    EXPECT_STREQ(dlg.pens[1].name, "基準線");
    EXPECT_STREQ(dlg.pens[1].layer_name, "S-BMK");
    EXPECT_EQ(Items(dlg, CLayerEditDlg::kPenCombo).size(), 10u);
    const Names layers = WorkingLayers(dlg);
    ASSERT_EQ(layers.size(), 10u);
    EXPECT_EQ(layers[1], "S-BMK");
    EXPECT_EQ(dlg.layers[1].state, 0) << "hidden";

    Choose(dlg, CLayerEditDlg::kResponsibility, 3);
    ASSERT_EQ(dlg.pen_count, 10);
    EXPECT_STREQ(dlg.pens[9].layer_name, "M-BMK-OTRn");

    tree.SelectItem(equipment);
    EXPECT_EQ(dlg.pen_count, 0);
    ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kCancelEdit));
}

// A user group gives its pens and, as hidden working layers, the distinct
// layer names of its pens; a folder gives none of either.
TEST_F(LayerEditPensTest, AGroupGivesItsPensAndTheirLayersAndAFolderNothing) {
    WritePenGroups({{"道路", {Pen("A", "S-BMK"), Pen("B", "S-STR"), Pen("C", "S-BMK")}}});
    CLayerEditDlg& dlg = Start();
    CTreeCtrl& tree = Tree(dlg);
    tree.SelectItem(tree.GetChildItem(tree.Roots()[1]));
    EXPECT_EQ(PenNames(dlg.pens, dlg.pen_count), (Names{"A", "B", "C"}));
    EXPECT_EQ(Items(dlg, CLayerEditDlg::kPenCombo), (Names{"A", "B", "C"}));
    EXPECT_EQ(WorkingLayers(dlg), (Names{"S-BMK", "S-STR"}));
    EXPECT_EQ(dlg.layers[0].state, 0);
    EXPECT_EQ(dlg.layers[1].state, 0);
    EXPECT_EQ(Items(dlg, CLayerEditDlg::kTargetCombo), (Names{"0  S-BMK", "1  S-STR"}));
    EXPECT_EQ(DialogItemText(dlg, CLayerEditDlg::kCaption0 + 1), "1 S-STR") << "the captions follow";

    tree.SelectItem(tree.Roots()[1]);
    EXPECT_EQ(dlg.pen_count, 0);
    EXPECT_EQ(dlg.layer_count, 0);
    EXPECT_EQ(Items(dlg, CLayerEditDlg::kPenCombo), Names{});
}

// A group of more pens than the working lists hold gives the first 256 and
// says how many it has; a damaged file lists no user groups and says so.
TEST_F(LayerEditPensTest, AGroupTooLargeOrADamagedFileIsSaid) {
    std::vector<SXFPEN_REC> many;
    for (int p = 0; p < 1000; ++p) many.push_back(Pen(("G" + std::to_string(p)).c_str(), "L1"));
    WritePenGroups({{"大", many}});
    std::vector<std::string> said;
    SetMessageBoxHook([&said](HWND, const char* text, const char*, UINT) {
        said.emplace_back(text);
        return IDOK;
    });
    CLayerEditDlg& dlg = Start();
    CTreeCtrl& tree = Tree(dlg);
    tree.SelectItem(tree.GetChildItem(tree.Roots()[1]));
    EXPECT_EQ(dlg.pen_count, CLayerEditDlg::kMaxPens);
    EXPECT_EQ(PenNames(dlg.pens, dlg.pen_count).back(), "G255");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("1000"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("256"), std::string::npos) << said[0];

    ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kCancelEdit));
    said.clear();
    many[3].line_kind = kLineKindCount;
    WritePenGroups({{"道路", {Pen("A", "L0")}}, {"大", many}});
    Start();
    EXPECT_EQ(Children(tree, tree.Roots()[1]), Names{});
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("reg_pen.dat"), std::string::npos) << said[0];
    SetMessageBoxHook(nullptr);
}

// A pen gives its colour, width and kind to the controls and its layer to
// the target, unless no working layer bears its layer's name; the width
// text follows the drawing's width table and the decimals.
TEST_F(LayerEditPensTest, APenGivesItsAttributesAndKeepsTheTargetWhenItsLayerIsNone) {
    UsePens({Pen("P2", "L2", 0x00FFFF, 5, 3), Pen("PX", "XX", 0xFF0000, 1, 7)});
    CZemInfo::_tbl->line_width[2] = 0.35;
    CZemInfo::_tbl->line_width[6] = 1.4;
    CPeerLink::prt_pos = 2;
    CLayerEditDlg& dlg = Start();
    Choose(dlg, CLayerEditDlg::kPenCombo, 0);
    EXPECT_EQ(Attr(dlg).colour, 0x00FFFF);
    EXPECT_EQ(Attr(dlg).kind, 5);
    EXPECT_EQ(Attr(dlg).width, 3);
    EXPECT_EQ(Attr(dlg).layer, 2);
    EXPECT_EQ(DialogItemText(dlg, CLayerEditDlg::kTargetCombo), "2  L2");
    EXPECT_EQ(DialogItemText(dlg, CLayerEditDlg::kKindCombo), "破線（２）");
    EXPECT_EQ(DialogItemText(dlg, CLayerEditDlg::kWidthText), "0.35mm");
    EXPECT_EQ(Shown(dlg, Middle(dlg, CLayerEditDlg::kSwatch)), RGB(255, 255, 0));

    Choose(dlg, CLayerEditDlg::kPenCombo, 1);
    EXPECT_EQ(Attr(dlg).colour, 0xFF0000);
    EXPECT_EQ(Attr(dlg).width, 7);
    EXPECT_EQ(Attr(dlg).layer, 2) << "no working layer is named XX";
    EXPECT_EQ(DialogItemText(dlg, CLayerEditDlg::kWidthText), "1.40mm");

    ControlInput track;
    track.kind = ControlInput::Kind::kTrack;
    track.index = 2;
    track.done = true;
    ASSERT_TRUE(ApplyControlInput(dlg.GetDlgItem(CLayerEditDlg::kWidthBar)->GetSafeHwnd(), track));
    EXPECT_EQ(Attr(dlg).width, 3);
    EXPECT_EQ(DialogItemText(dlg, CLayerEditDlg::kWidthText), "0.35mm");
    Choose(dlg, CLayerEditDlg::kKindCombo, 9);
    EXPECT_EQ(Attr(dlg).kind, 9);
    Choose(dlg, CLayerEditDlg::kTargetCombo, 1);
    EXPECT_EQ(Attr(dlg).layer, 1);
}

// A click on a fixed swatch takes exactly the colour shown there; a click
// beside every swatch changes nothing and paints the chosen colour again.
TEST_F(LayerEditPensTest, ASwatchGivesTheColourShownWhereItIsClicked) {
    CLayerEditDlg& dlg = Start();
    Pump();
    const POINT green = Middle(dlg, CLayerEditDlg::kSwatchIds[2]);
    ASSERT_EQ(Shown(dlg, green), RGB(0, 255, 0));
    {
        CClientDC dc(dlg.GetSafeHwnd());
        RECT spot{green.x - 1, green.y - 1, green.x + 2, green.y + 2};
        dc.FillSolidRect(&spot, RGB(10, 20, 30));
    }
    dlg.OnLeftClick(green.x, green.y);
    EXPECT_EQ(static_cast<COLORREF>(Attr(dlg).colour), RGB(10, 20, 30));
    EXPECT_EQ(Shown(dlg, Middle(dlg, CLayerEditDlg::kSwatch)), RGB(10, 20, 30));

    {
        CClientDC dc(dlg.GetSafeHwnd());
        const POINT chosen = Middle(dlg, CLayerEditDlg::kSwatch);
        RECT spot{chosen.x - 1, chosen.y - 1, chosen.x + 2, chosen.y + 2};
        dc.FillSolidRect(&spot, RGB(200, 0, 0));
    }
    dlg.OnLeftClick(2, 2);
    EXPECT_EQ(static_cast<COLORREF>(Attr(dlg).colour), RGB(10, 20, 30));
    EXPECT_EQ(Shown(dlg, Middle(dlg, CLayerEditDlg::kSwatch)), RGB(10, 20, 30)) << "repainted";
}

// "属性変更" with the layer flag: a target the drawing's table holds takes the
// data of layer A; one it lacks changes the other ticked attributes only,
// and layer A of the table takes the target's name. The button waits for a
// pick and a ticked flag.
TEST_F(LayerEditPensTest, TheLayerFlagMovesTheDataOnlyToALayerOfTheDrawing) {
    WritePenGroups({{"組", {Pen("A", "L0"), Pen("B", "L1"), Pen("C", "X")}}});
    const struct {
        const char* name;
        int target;
        std::vector<int> lines;  // the lines' layers afterwards
        Names table;
    } cases[] = {
        {"a layer of the drawing", 0, {0, 0, 2}, {"L0", "L1", "L2", "L3"}},
        {"a name the drawing lacks", 2, {0, 1, 2}, {"L0", "X", "L2", "L3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        file.EmptyDrawing();
        UseLayers(kLayers);
        PutLines({0, 1, 2});
        CLayerEditDlg& dlg = Start();
        CTreeCtrl& tree = Tree(dlg);
        tree.SelectItem(tree.GetChildItem(tree.Roots()[1]));
        ASSERT_EQ(WorkingLayers(dlg), (Names{"L0", "L1", "X"}));
        ClickPanel(dlg, 1);
        EXPECT_FALSE(Enabled(dlg, CLayerEditDlg::kAttrChange)) << "no flag ticked";
        ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kApplyLayer));
        ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kApplyColour));
        EXPECT_EQ(dlg.IsDlgButtonChecked(CLayerEditDlg::kApplyLayer), BST_CHECKED);
        Choose(dlg, CLayerEditDlg::kTargetCombo, c.target);
        dlg.attr.colour = 0x0000FF;
        ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kAttrChange));
        EXPECT_EQ(LineLayers(), c.lines);
        EXPECT_EQ(ColourOf(StoredLine(1)), 0x0000FF);
        EXPECT_EQ(ColourOf(StoredLine(0)), 0x336699);
        EXPECT_EQ(LayerNames(), c.table);
        EXPECT_EQ(dlg.apply_layer, 1) << "the flag comes back";
        EXPECT_EQ(WorkingLayers(dlg), (Names{"L0", "L1", "X"})) << "the working list stays";
        ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kApplyLayer));
        ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kApplyColour));
        ASSERT_TRUE(PressDialogButton(dlg, CLayerEditDlg::kCancelEdit));
    }
}

}  // namespace
