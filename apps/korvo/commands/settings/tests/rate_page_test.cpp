// "座標グループ" (189) through the sheet: the rows and edits, scales typed
// as denominators, the number edit, groups added and deleted, the refusal
// of a table holding a scale that is not positive, and what the drawing,
// the active window's views and DATA\init_param.dat hold after OK.
#include "settings/tests/options_sheet_fixture.h"

#include "platform/listview.h"
#include "settings/paper_page.h"
#include "settings/rate_page.h"

namespace {

class RatePageTest : public OptionsSheetTest {
protected:
    static CListCtrl& List(CRate& page) { return *dynamic_cast<CListCtrl*>(page.GetDlgItem(CRate::kList)); }
    static std::vector<std::string> Row(CRate& page, int row) {
        std::vector<std::string> texts;
        for (int c = 0; c < 4; ++c) texts.push_back(List(page).GetItemText(row, c));
        return texts;
    }
    static std::vector<std::string> Column(CRate& page, int column) {
        std::vector<std::string> texts;
        for (int row = 0; row < List(page).GetItemCount(); ++row) texts.push_back(List(page).GetItemText(row, column));
        return texts;
    }
    static void Select(CRate& page, int row) {
        List(page).SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
};

TEST_F(RatePageTest, RowsAndEditsShowTheGroupsAsDenominators) {
    Run(
        [](CPropertySheet& sheet) {
            CRate& page = Open<CRate>(sheet);
            const CListCtrl& list = List(page);
            ASSERT_EQ(list.GetColumnCount(), 4);
            EXPECT_EQ(list.Columns()[0].heading, "番号");
            EXPECT_EQ(list.Columns()[3].heading, "Ｙ倍率");
            EXPECT_EQ(Row(page, 0), (std::vector<std::string>{"0", "G0", "1/100", "1/50"}));
            EXPECT_EQ(Row(page, 2), (std::vector<std::string>{"2", "G2", "1/1", "1/0.5"}));
            EXPECT_EQ(DialogItemText(page, CRate::kNumber), "0");
            EXPECT_EQ(DialogItemText(page, CRate::kName), "G0");
            EXPECT_EQ(DialogItemText(page, CRate::kScaleX), "100.00") << "with the dialogs' decimals";
            EXPECT_EQ(DialogItemText(page, CRate::kScaleY), "50.00");
            // A click on a row shows its group.
            List(page).Click(1);
            DispatchPendingMessages();
            EXPECT_EQ(page.Current(), 1);
            EXPECT_EQ(DialogItemText(page, CRate::kName), "G1");
            EXPECT_EQ(DialogItemText(page, CRate::kScaleX), "50.00");
        },
        false);
}

// The edits' cases, each from group 0 of the fixture.
TEST_F(RatePageTest, TheEditsTakeOnlyPositiveDenominatorsAndKnownGroups) {
    const struct {
        const char* what;
        std::vector<std::pair<int, const char*>> typed;
        int current;
        const char* numberShown;
        const char* xShown;
        double scaleX;  // of the current group
        const char* row;
    } cases[] = {
        {"250 into X of group 2", {{CRate::kNumber, "2"}, {CRate::kScaleX, "250"}}, 2, "2", "250", 0.004, "1/250"},
        {"a group beyond the last shows group 0", {{CRate::kNumber, "1"}, {CRate::kNumber, "7"}}, 0, "0", "100.00", 0.01,
         "1/100"},
        {"a negative denominator is taken back", {{CRate::kScaleX, "40"}, {CRate::kScaleX, "-3"}}, 0, "0", "40", 0.025,
         "1/40"},
        {"0 is ignored", {{CRate::kScaleX, "0"}}, 0, "0", "0", 0.01, "1/100"},
        {"a text that is no number keeps the scale", {{CRate::kScaleX, "inf"}}, 0, "0", "inf", 0.01, "1/100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double scale = 0;
        std::string number, x, row;
        int current = -1;
        Run(
            [&](CPropertySheet& sheet) {
                CRate& page = Open<CRate>(sheet);
                for (const auto& [id, text] : c.typed) Type(page, id, text);
                current = page.Current();
                number = DialogItemText(page, CRate::kNumber);
                x = DialogItemText(page, CRate::kScaleX);
                scale = page.ScaleX(current);
                row = List(page).GetItemText(current, 2);
            },
            false);
        EXPECT_EQ(current, c.current);
        EXPECT_EQ(number, c.numberShown);
        EXPECT_EQ(x, c.xShown);
        EXPECT_DOUBLE_EQ(scale, c.scaleX);
        EXPECT_EQ(row, c.row);
    }
}

// A renamed group and a new scale after OK: the drawing, the active state
// and the active drawing's own window record; the file only with Yes.
TEST_F(RatePageTest, NamesAndScalesReachTheDrawingAndWithYesTheFile) {
    for (const int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        CZemInfo::b_mdi.wnd[1].x_rate[2] = 99;
        RunAndApply(
            [](CPropertySheet& sheet) {
                CRate& page = Open<CRate>(sheet);
                Type(page, CRate::kNumber, "1");
                Type(page, CRate::kName, "平面");
                Type(page, CRate::kScaleY, "25");
                EXPECT_EQ(List(page).GetItemText(1, 1), "平面");
            },
            answer);
        EXPECT_STREQ(table->group[1].name, "平面");
        EXPECT_DOUBLE_EQ(double{table->group[1].scale_y}, 0.04);
        EXPECT_DOUBLE_EQ(double{table->group[1].scale_x}, 0.02);
        EXPECT_EQ(+CZemInfo::b_mdi.wnd[0].groups, kGroups);
        EXPECT_DOUBLE_EQ(CZemInfo::b_mdi.wnd[0].scale_y[1], 0.04);
        EXPECT_DOUBLE_EQ(CZemInfo::b_mdi.wnd[1].scale_y[1], 0.04) << "the active drawing's record";
        EXPECT_DOUBLE_EQ(CZemInfo::b_mdi.wnd[1].x_rate[2], 4.0) << "with the rates in force";
        const init_param::Image file = ReadFile();
        if (answer == 0) {
            ASSERT_EQ(file.groups.size(), 2u);
            EXPECT_STREQ(file.groups[1].name, "file1");
        } else {
            ASSERT_EQ(file.groups.size(), static_cast<size_t>(kGroups));
            EXPECT_STREQ(file.groups[1].name, "平面");
            EXPECT_DOUBLE_EQ(double{file.groups[1].scale_y}, 0.04);
            EXPECT_DOUBLE_EQ(double{file.groups[0].scale_x}, 0.01);
            EXPECT_EQ(+file.groups[2].flags, kStateEditable);
        }
        std::strcpy(table->group[1].name, "G1");
        table->group[1].scale_y = 0.04;
    }
}

// Two groups added to a drawing of three: rows 3 and 4 named by their
// indexes at 1/1; after OK the drawing has five groups, the new ones with
// the rates of the frame's step to come; with Yes the file holds the five
// groups, the drawing's two layers and its own third one behind them.
TEST_F(RatePageTest, AddedGroupsGrowTheDrawingAndTheFile) {
    std::vector<std::string> names;
    RunAndApply(
        [&](CPropertySheet& sheet) {
            CRate& page = Open<CRate>(sheet);
            Press(page, CRate::kAdd);
            Press(page, CRate::kAdd);
            EXPECT_EQ(Row(page, 4), (std::vector<std::string>{"4", "ｸﾞﾙｰﾌﾟ_4", "1/1", "1/1"}));
            EXPECT_EQ(page.Current(), 0) << "the current group stays";
            names = Column(page, 1);
        },
        1);
    EXPECT_EQ(names, (std::vector<std::string>{"G0", "G1", "G2", "ｸﾞﾙｰﾌﾟ_3", "ｸﾞﾙｰﾌﾟ_4"}));
    ASSERT_EQ(+table->head.groups, 5);
    EXPECT_GE(CZemInfo::GroupCapacity(), 5);
    EXPECT_STREQ(table->group[3].name, "ｸﾞﾙｰﾌﾟ_3");
    EXPECT_DOUBLE_EQ(double{table->group[4].scale_x}, 1.0);
    EXPECT_EQ(+table->group[4].flags, kStateEditable) << "a new group is shown";
    EXPECT_EQ(+CZemInfo::b_mdi.wnd[0].groups, 5);
    const init_param::Image file = ReadFile();
    ASSERT_EQ(file.groups.size(), 5u);
    EXPECT_STREQ(file.groups[4].name, "ｸﾞﾙｰﾌﾟ_4");
    ASSERT_EQ(file.layers.size(), 3u);
    EXPECT_STREQ(file.layers[1].name, "live1");
    EXPECT_STREQ(file.layers[2].name, "fileL2");
    // The areas behind the groups stand where the new counts put them: the
    // mode block, which the size page wrote after this page, follows the
    // five groups, the three layers and the file's fonts and pens.
    const std::string bytes = FileBytes();
    EXPECT_EQ(init_param::Bytes(file).size(), bytes.size());
    const size_t modes = 8 + 282 + 298 * 5 + 257 * 3 + 11220 + 136 + 299 * file.fonts.size() + 782 * file.pens.size();
    ASSERT_GE(bytes.size(), modes + sizeof(B_MODE));
    EXPECT_EQ(std::memcmp(bytes.data() + modes, &CZemInfo::b_mode, sizeof(B_MODE)), 0);
}

// More groups than the table's storage holds: it grows before the apply,
// and the saved views of the windows keep their values for the old groups.
TEST_F(RatePageTest, GroupsBeyondTheStorageKeepTheWindowsViews) {
    const int capacity = CZemInfo::GroupCapacity();
    ASSERT_LT(capacity, CRate::kMaxGroups);
    CZemInfo::b_mdi.wnd[0].origin[1] = DPT{5, 6};
    CZemInfo::b_mdi.wnd[0].group_flags[2] = 11;
    CZemInfo::b_mdi.wnd[2].angle[1] = 0.5;  // a window record the apply does not touch
    RunAndApply(
        [capacity](CPropertySheet& sheet) {
            CRate& page = Open<CRate>(sheet);
            while (page.Count() <= capacity) Press(page, CRate::kAdd);
        },
        0);
    ASSERT_EQ(+table->head.groups, capacity + 1);
    EXPECT_GT(CZemInfo::GroupCapacity(), capacity);
    EXPECT_STREQ(table->group[capacity].name, ("ｸﾞﾙｰﾌﾟ_" + std::to_string(capacity)).c_str());
    EXPECT_STREQ(table->group[2].name, "G2");
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(CZemInfo::b_mdi.wnd[i].origin[1].x, 5);
        EXPECT_DOUBLE_EQ(CZemInfo::b_mdi.wnd[i].origin[1].y, 6);
        EXPECT_EQ(+CZemInfo::b_mdi.wnd[i].group_flags[2], 11);
    }
    EXPECT_DOUBLE_EQ(CZemInfo::b_mdi.wnd[2].angle[1], 0.5);
    EXPECT_DOUBLE_EQ(CZemInfo::b_mdi.wnd[0].x_rate[1], 3.0);
    EXPECT_DOUBLE_EQ(CZemInfo::b_mdi.wnd[0].scale_x[capacity], 1.0);
}

// Deleting group 1 of 3 renumbers the rows behind it; after OK the drawing
// keeps its groups, and with Yes the file gets the page's shorter list.
TEST_F(RatePageTest, ADeletedGroupChangesOnlyTheFile) {
    std::vector<std::string> numbers, names;
    RunAndApply(
        [&](CPropertySheet& sheet) {
            CRate& page = Open<CRate>(sheet);
            Select(page, 1);
            Press(page, CRate::kDelete);
            numbers = Column(page, 0);
            names = Column(page, 1);
        },
        1);
    EXPECT_EQ(numbers, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(names, (std::vector<std::string>{"G0", "G2"}));
    EXPECT_EQ(+table->head.groups, kGroups);
    EXPECT_STREQ(table->group[1].name, "G1");
    const init_param::Image file = ReadFile();
    ASSERT_EQ(file.groups.size(), 2u);
    EXPECT_STREQ(file.groups[1].name, "G2");
    EXPECT_DOUBLE_EQ(double{file.groups[1].scale_x}, 1.0);
}

// The last group is never deleted, a delete without a selection does
// nothing, and the page holds at most 1,024 groups.
TEST_F(RatePageTest, TheLastGroupAndThe1025thAreRefusedWithABeep) {
    Run(
        [this](CPropertySheet& sheet) {
            CRate& page = Open<CRate>(sheet);
            Press(page, CRate::kDelete);
            EXPECT_EQ(page.Count(), kGroups) << "nothing selected";
            for (int i = 0; i < 2; ++i) {
                Select(page, 0);
                Press(page, CRate::kDelete);
            }
            ASSERT_EQ(page.Count(), 1);
            EXPECT_EQ(beeps, 0);
            Select(page, 0);
            Press(page, CRate::kDelete);
            EXPECT_EQ(page.Count(), 1);
            EXPECT_EQ(beeps, 1);
            while (page.Count() < CRate::kMaxGroups) Press(page, CRate::kAdd);
            EXPECT_EQ(beeps, 1);
            Press(page, CRate::kAdd);
            EXPECT_EQ(page.Count(), CRate::kMaxGroups);
            EXPECT_EQ(beeps, 2);
        },
        false);
}

// A drawing whose table holds a scale of 0 is refused whole by the page:
// no name or scale changes, nothing goes into the file; the paper page
// still applies.
TEST_F(RatePageTest, AScaleThatIsNotPositiveRefusesThePage) {
    table->group[2].scale_x = 0;
    RunAndApply(
        [](CPropertySheet& sheet) {
            CRate& page = Open<CRate>(sheet);
            Type(page, CRate::kName, "changed");
            Type(Open<CPaper>(sheet), CPaper::kGridX, "30");
        },
        1);
    EXPECT_STREQ(table->group[0].name, "G0");
    EXPECT_EQ(+table->head.drawing.grid_x, 30);
    const init_param::Image file = ReadFile();
    ASSERT_EQ(file.groups.size(), 2u);
    EXPECT_STREQ(file.groups[0].name, "file0");
    EXPECT_FALSE(Told(init_param::kFileName));
}

}  // namespace
