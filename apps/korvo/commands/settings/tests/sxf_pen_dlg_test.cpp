// "ＳＸＦペン" (396) through the test driver: what it opens on, the path and
// the list following the tree and the responsibility, OK installing the
// shown pens behind a default pen or refusing when none are shown, Cancel
// leaving the pens, and the pen table built without a window.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "app_dialog_fixture.h"
#include "platform/controls.h"
#include "platform/listview.h"
#include "settings/sxf_pen_dlg.h"
#include "zeminfo/zeminfo.h"

namespace {

using Row = std::vector<std::string>;

class SxfPenDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        CZemInfo zem;  // the drawing table is made with the first one
        CZemInfo::_tbl->head.pens = 0;
        SetMessageBoxHook(nullptr);  // no modal box waits for an answer
        RegisterResourceModule(&korvo_bitmaps);
        kept_ = std::make_unique<PEN_TABLE>(CPenSpec::_pen);
        // Pens in use before the dialog: one pen the dialog must not touch
        // unless OK installs others.
        auto before = std::make_unique<PEN_TABLE>();
        std::memset(static_cast<void*>(before.get()), 0, sizeof *before);
        before->count = 1;
        std::strcpy(before->pen[0].name, "既存");
        std::strcpy(before->pen[0].layer_name, "L0");
        CPenSpec().SetPenSpec(before.get());
        before_ = std::move(before);
    }
    void TearDown() override {
        CPenSpec().SetPenSpec(kept_.get());
        UnregisterResourceModule(&korvo_bitmaps);
        AppDialogTest::TearDown();
    }

    static int Run(const std::function<void(CSxfPenDlg&)>& script) {
        AnswerNextDialog(kSxfPenTemplate, [&](CDialog& d) { script(dynamic_cast<CSxfPenDlg&>(d)); });
        return RunSxfPenDialog();
    }
    static CTreeCtrl& Tree(CSxfPenDlg& d) { return *dynamic_cast<CTreeCtrl*>(d.GetDlgItem(CSxfPenDlg::kTree)); }
    static CListCtrl& List(CSxfPenDlg& d) { return *dynamic_cast<CListCtrl*>(d.GetDlgItem(CSxfPenDlg::kPens)); }
    static Row ListRow(CSxfPenDlg& d, int row) {
        Row texts;
        for (int c = 0; c < 4; ++c) texts.push_back(List(d).GetItemText(row, c));
        return texts;
    }
    // The item of `path` (category first) in the dialog's tree.
    static HTREEITEM Item(CSxfPenDlg& d, const std::vector<std::string>& path) {
        CTreeCtrl& tree = Tree(d);
        HTREEITEM item = nullptr;
        for (const std::string& text : path) {
            HTREEITEM c = item == nullptr ? tree.GetRootItem() : tree.GetChildItem(item);
            while (c != nullptr && tree.GetItemText(c) != text) c = tree.GetNextSiblingItem(c);
            EXPECT_NE(c, nullptr) << text;
            if (c == nullptr) return nullptr;
            item = c;
        }
        return item;
    }
    static void Choose(CSxfPenDlg& d, const std::vector<std::string>& path) { Tree(d).SelectItem(Item(d, path)); }
    static void Responsibility(CSxfPenDlg& d, int index) {
        ControlInput input;
        input.kind = ControlInput::Kind::kSelect;
        input.index = index;
        ASSERT_TRUE(ApplyControlInput(d.GetDlgItem(CSxfPenDlg::kResponsibility)->GetSafeHwnd(), input));
    }
    static int Count(const PEN_TABLE& pens) {
        const int32_t count = pens.count;  // packed: by value
        return count;
    }
    static bool PensAsBefore(const PEN_TABLE& before) {
        return Count(CPenSpec::_pen) == Count(before) &&
               std::memcmp(CPenSpec::_pen.pen, before.pen, sizeof(SXFPEN_REC) * static_cast<size_t>(Count(before))) == 0;
    }

    std::unique_ptr<PEN_TABLE> kept_, before_;
};

// On opening: responsibility "Ｄ：　設計", the first drawing of the first
// category chosen and its path shown with its 15 rows, the four columns; a
// bridge drawing, whose rows are not entered yet, empties the list, and OK
// asks again and stays, the pens untouched.
TEST_F(SxfPenDlgTest, OpensOnTheFirstDrawingAndRefusesAnEmptyChoice) {
    const int result = Run([](CSxfPenDlg& d) {
        EXPECT_EQ(DialogItemText(d, CSxfPenDlg::kPath), "道路詳細設計/位置図");
        EXPECT_EQ(DialogItemText(d, CSxfPenDlg::kResponsibility), "Ｄ：　設計");
        EXPECT_STREQ(d.Prefix(), "D");
        EXPECT_EQ(Tree(d).Roots().size(), 28u);
        EXPECT_EQ(Tree(d).GetItemText(Tree(d).GetSelectedItem()), "位置図");
        EXPECT_EQ(d.Selection().depth, 2);
        ASSERT_EQ(List(d).GetColumnCount(), 4);
        const std::vector<CListCtrl::Column>& columns = List(d).Columns();
        EXPECT_EQ(columns[0].heading, "ペン名");
        EXPECT_EQ(columns[1].width, 127);
        EXPECT_EQ(columns[3].heading, "線種類");
        EXPECT_EQ(List(d).GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
                  LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        ASSERT_EQ(List(d).GetItemCount(), 15);
        EXPECT_EQ(ListRow(d, 3), (Row{"文字列", "D-TTL-TEXT", "白", "実線"}));
        EXPECT_EQ(ListRow(d, 10), (Row{"基準線", "D-BMK", "黄", "一点鎖線"}));
        ASSERT_NE(Tree(d).GetImageList(TVSIL_NORMAL), nullptr);
        EXPECT_EQ(Tree(d).GetImageList(TVSIL_NORMAL)->GetImageCount(), 3);

        // A sub-folder names no drawing: no pens.
        Choose(d, {"橋梁詳細設計", "構造図"});
        EXPECT_EQ(List(d).GetItemCount(), 0);
        ClearUiRecord();
        ASSERT_TRUE(PressDialogButton(d, IDOK));
        EXPECT_EQ(Messages(), std::vector<std::string>{CSxfPenDlg::kNoPens});
        EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays";
        // A category chosen empties the path and the list; OK asks again.
        Choose(d, {"電気設備"});
        EXPECT_EQ(DialogItemText(d, CSxfPenDlg::kPath), "");
        EXPECT_EQ(List(d).GetItemCount(), 0);
        ASSERT_TRUE(PressDialogButton(d, IDOK));
        EXPECT_EQ(Messages().size(), 2u);
        const std::vector<UiRecordEntry> shown = UiRecord();
        EXPECT_EQ(shown.back().caption, CSxfPenDlg::kNoPensCaption);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(PensAsBefore(*before_));
}

// The list follows the tree and the responsibility; the path follows the
// tree alone. Sub-folders show in the path.
TEST_F(SxfPenDlgTest, TheListFollowsTheDrawingAndTheResponsibility) {
    Run([](CSxfPenDlg& d) {
        Choose(d, {"電気設備", "図枠、表題欄"});
        EXPECT_EQ(DialogItemText(d, CSxfPenDlg::kPath), "電気設備/図枠、表題欄");
        ASSERT_EQ(List(d).GetItemCount(), 5);
        EXPECT_EQ(ListRow(d, 0), (Row{"外枠", "D-TTL", "黄", "実線"}));
        EXPECT_EQ(ListRow(d, 2), (Row{"区切り線、罫線", "D-TTL-LINE", "白", "実線"}));

        Responsibility(d, 3);
        EXPECT_STREQ(d.Prefix(), "M");
        EXPECT_EQ(DialogItemText(d, CSxfPenDlg::kPath), "電気設備/図枠、表題欄");
        ASSERT_EQ(List(d).GetItemCount(), 5);
        EXPECT_EQ(ListRow(d, 0), (Row{"外枠", "M-TTL", "黄", "実線"}));

        Choose(d, {"電気設備", "基準"});
        ASSERT_EQ(List(d).GetItemCount(), 9);
        EXPECT_EQ(ListRow(d, 0), (Row{"基準線", "M-BMK", "黄", "一点鎖線"}));
        EXPECT_EQ(ListRow(d, 6), (Row{"計画（将来）", "M-BMK-PLN", "緑", "破線"}));

        Choose(d, {"機械設備", "水門設備", "電気関連図"});
        EXPECT_EQ(DialogItemText(d, CSxfPenDlg::kPath), "機械設備/水門設備/電気関連図");
        EXPECT_EQ(List(d).GetItemCount(), 41);
        EXPECT_EQ(ListRow(d, 40), (Row{"既設", "M-MCH-ZZZ", "青紫", "実線"}));

        Choose(d, {"橋梁詳細設計", "構造一般図", "上部工構造一般図"});
        EXPECT_EQ(DialogItemText(d, CSxfPenDlg::kPath), "橋梁詳細設計/構造一般図/上部工構造一般図");
        EXPECT_EQ(List(d).GetItemCount(), 18);
        Choose(d, {"機械設備", "水門設備"});
        EXPECT_EQ(DialogItemText(d, CSxfPenDlg::kPath), "") << "a sub-folder";
        EXPECT_EQ(List(d).GetItemCount(), 0);

        const char* const prefixes[] = {"S", "D", "C", "M"};
        for (int i = 0; i < 4; ++i) {
            Responsibility(d, i);
            EXPECT_STREQ(d.Prefix(), prefixes[i]);
        }
    });
}

// OK installs the shown pens behind "デフォルト" on layer "default",
// numbered from 0 in the list's order; Cancel after a choice leaves the pens.
TEST_F(SxfPenDlgTest, OkInstallsTheShownPensAndCancelNothing) {
    EXPECT_EQ(Run([](CSxfPenDlg& d) {
                  Choose(d, {"電気設備", "基準"});
                  Responsibility(d, 0);
              }),
              IDCANCEL);
    EXPECT_TRUE(PensAsBefore(*before_));

    EXPECT_EQ(Run([](CSxfPenDlg& d) {
                  Choose(d, {"電気設備", "基準"});
                  Responsibility(d, 0);
                  ASSERT_TRUE(PressDialogButton(d, IDOK));
              }),
              IDOK);
    const PEN_TABLE& pens = CPenSpec::_pen;
    ASSERT_EQ(Count(pens), 10);
    EXPECT_STREQ(pens.pen[0].name, "デフォルト");
    EXPECT_STREQ(pens.pen[0].layer_name, "default");
    for (int p = 0; p < 10; ++p) {
        const int32_t number = pens.pen[p].layer_index;
        EXPECT_EQ(number, p);
    }
    const int32_t first_colour = pens.pen[0].colour, datum_colour = pens.pen[1].colour;
    const int datum_kind = pens.pen[1].line_kind;
    EXPECT_EQ(first_colour, 0);
    EXPECT_STREQ(pens.pen[1].name, "基準線");
    EXPECT_STREQ(pens.pen[1].layer_name, "S-BMK");
    EXPECT_EQ(datum_colour, 0x00FFFF);
    EXPECT_EQ(datum_kind, 7);
    EXPECT_STREQ(pens.pen[9].layer_name, "S-BMK-OTRn");
    EXPECT_TRUE(Messages().empty());
    // The drawing keeps them, for its file and the next switch of windows.
    ASSERT_EQ(int{CZemInfo::_tbl->head.pens}, 10);
    EXPECT_STREQ(CZemInfo::_tbl->pen[1].layer_name, "S-BMK");
}

// Without a window: the chosen drawing's rows alone, no default pen.
TEST_F(SxfPenDlgTest, BuildsAChoicesPensWithoutAWindow) {
    auto dialog = std::make_unique<CSxfPenDlg>(nullptr);
    auto table = std::make_unique<PEN_TABLE>();
    SXF_SELECT frame{};
    frame.depth = 2;
    std::strcpy(frame.name[0], "図枠、表題欄");
    std::strcpy(frame.name[1], "電気設備");
    EXPECT_EQ(dialog->BuildPenTable("D", frame, table.get()), 1);
    ASSERT_EQ(Count(*table), 5);
    const int32_t number = table->pen[0].layer_index;
    EXPECT_EQ(number, 0);
    EXPECT_STREQ(table->pen[0].name, "外枠");
    EXPECT_STREQ(table->pen[0].layer_name, "D-TTL");
    EXPECT_EQ(std::memcmp(&dialog->Selection(), &frame, sizeof frame), 0);

    SXF_SELECT category{};
    std::strcpy(category.name[0], "電気設備");
    EXPECT_EQ(dialog->BuildPenTable("D", category, table.get()), 1);
    EXPECT_EQ(Count(*table), 0);

    CTreeCtrl tree;
    HTREEITEM first = CSxfPenDlg::FillCategoryTree(TVI_ROOT, &tree);
    EXPECT_EQ(tree.GetItemText(first), "道路詳細設計");
    EXPECT_EQ(CSxfPenDlg::ColorName(0x123456), "");
    EXPECT_EQ(CSxfPenDlg::LineKindName(16), "");
}

}  // namespace
