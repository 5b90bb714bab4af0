// "線種類" (199) in a sheet of its own: what the page shows, which elements
// each length edit writes, texts that are no number, the apply that fixes
// names, counts and the SXF kinds and takes back lengths that are not
// positive, the line-kind area of DATA\init_param.dat, and a cancelled
// sheet or a construction that leaves the drawing as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "PeerLink/PeerLink.h"
#include "options_page_fixture.h"
#include "settings/line_type_page.h"

namespace {

// Drives a CLineSize page through a sheet and, where a test needs it, through a separate apply.
// RunSheet opens the page, runs the lambda on it and ends with OK or, given false, with Cancel;
// typed lengths then sit in page.Working() while table.lkind is still the drawing's. ApplyPage
// carries them into the table and the file. A test therefore alters the table before it builds the
// page and reads it again after the apply.
class LineTypePageTest : public OptionsPageTest {
protected:
    void SetUp() override {
        OptionsPageTest::SetUp();
        kept_decimals = CPeerLink::prt_pos;
        // The setting is static and outlives a test, so it is pinned here and put back in
        // TearDown. Expected texts such as 0.50 and 10.00 depend on the two decimals.
        CPeerLink::prt_pos = 2;
    }
    void TearDown() override {
        CPeerLink::prt_pos = kept_decimals;
        OptionsPageTest::TearDown();
    }
    // The line-kind area as the file holds it: behind the head, 3 groups
    // and 5 layers.
    std::string FileArea() const { return Slurp(path).substr(2469, kLineKindAreaBytes); }
    // Raw bytes, names and unused elements included, so a comparison with FileArea also finds a
    // difference in a field that no test names. FileArea cuts at byte 2469, and its substr throws
    // if the file is shorter than that.
    std::string LiveArea() const { return std::string(reinterpret_cast<const char*>(table.lkind), kLineKindAreaBytes); }
    int kept_decimals = 0;
};

TEST_F(LineTypePageTest, OpeningShowsTheFirstKindOfEachListAndAChoiceShowsItsLengths) {
    CLineSize page;
    std::string shown[4];
    std::string chosen[3];
    std::string items;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        shown[0] = DialogItemText(p, 110) + " " + DialogItemText(p, 106);
        shown[1] = DialogItemText(p, 117) + " " + DialogItemText(p, 119) + " " + DialogItemText(p, 121);
        shown[2] = DialogItemText(p, 113) + " " + DialogItemText(p, 108) + " " + DialogItemText(p, 115);
        shown[3] = DialogItemText(p, 114) + " " + DialogItemText(p, 109) + " " + DialogItemText(p, 116);
        auto* list = dynamic_cast<CComboBox*>(p.GetDlgItem(CLineSize::kDashList));
        for (int i = 0; i < list->GetCount(); ++i) {
            std::string item;
            list->GetLBText(i, item);
            items += item + ",";
        }
        // Items count from 0 and this list starts at kind 1, so item 5 is kind 6.
        Choose(p, CLineSize::kDashList, 5);
        chosen[0] = DialogItemText(p, 110) + " " + DialogItemText(p, 106);
        Choose(p, CLineSize::kChain3List, 1);
        chosen[1] = DialogItemText(p, 114) + " " + DialogItemText(p, 109) + " " + DialogItemText(p, 116);
        // Edit 113 belongs to the 二点鎖線 list, which neither choice touched, so it must still show
        // its opening length.
        chosen[2] = DialogItemText(p, 113);
    }), IDOK);
    EXPECT_EQ(items, "点線１,点線２,点線３,破線１,破線２,破線３,");
    EXPECT_EQ(shown[0], "0.50 0.50") << "点線１";
    EXPECT_EQ(shown[1], "10.00 1.00 1.00") << "一点鎖線１: A long dash, B dot, C gap";
    EXPECT_EQ(shown[2], "10.00 1.00 1.00");
    EXPECT_EQ(shown[3], "10.00 1.00 1.00");
    EXPECT_EQ(chosen[0], "8.00 2.00") << "破線３";
    EXPECT_EQ(chosen[1], "15.00 1.50 1.50") << "三点鎖線２";
    EXPECT_EQ(chosen[2], "10.00") << "another list's edits stay";
}

TEST_F(LineTypePageTest, EachLengthEditWritesEveryElementOfItsLetter) {
    struct Case {
        // The item counts within its own list, while the kind indexes the whole table: the four
        // lists start at kinds 1, 7, 10 and 13. Item 2 of the 三点鎖線 list is therefore kind 13 + 2 =
        // 15.
        int list, item, edit, kind;
        // Element 0 is the dash A. In the chain kinds the gaps C take the odd elements and the
        // dots B the even ones from 2 on; a dash kind has just A at 0 and B at 1.
        std::set<int> elements;
    } cases[] = {
        {CLineSize::kDashList, 4, 110, 5, {0}},           // 破線２ A
        {CLineSize::kDashList, 0, 106, 1, {1}},           // 点線１ B
        {CLineSize::kChain1List, 0, 117, 7, {0}},         // 一点鎖線１ A
        {CLineSize::kChain1List, 2, 119, 9, {2}},         // 一点鎖線３ B
        {CLineSize::kChain1List, 2, 121, 9, {1, 3}},      // 一点鎖線３ C
        {CLineSize::kChain2List, 1, 108, 11, {2, 4}},     // 二点鎖線２ B
        {CLineSize::kChain2List, 1, 115, 11, {1, 3, 5}},  // 二点鎖線２ C
        {CLineSize::kChain3List, 2, 109, 15, {2, 4, 6}},  // 三点鎖線３ B
        {CLineSize::kChain3List, 2, 116, 15, {1, 3, 5, 7}},  // 三点鎖線３ C
        // The even kinds, whose lengths lie unaligned in the packed area.
        {CLineSize::kDashList, 1, 106, 2, {1}},           // 点線２ B
        {CLineSize::kDashList, 3, 110, 4, {0}},           // 破線１ A
        {CLineSize::kChain1List, 1, 121, 8, {1, 3}},      // 一点鎖線２ C
        {CLineSize::kChain2List, 2, 108, 12, {2, 4}},     // 二点鎖線３ B
        {CLineSize::kChain3List, 1, 116, 14, {1, 3, 5, 7}},  // 三点鎖線２ C
    };
    for (const Case& c : cases) {
        // A new page for each case, and none is applied, so one case's 7.25 cannot reach the next
        // through the table.
        CLineSize page;
        // This has to be a copy: a reference into the working kinds would follow the edit and hide
        // the change.
        const L_TYPE before = page.Working(c.kind);
        ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
            Choose(p, c.list, c.item);
            Type(p, c.edit, "7.25");
        }), IDOK);
        const L_TYPE& after = page.Working(c.kind);
        for (int e = 0; e < kPatternValueCount; ++e) {
            // 7.25 is exact in binary, so plain equality holds. The braces copy the element into a
            // temporary, because EXPECT_EQ takes its arguments by reference and a packed field may
            // lie unaligned.
            const double expected = c.elements.count(e) ? 7.25 : double{before.pattern[e]};
            EXPECT_EQ(double{after.pattern[e]}, expected) << "kind " << c.kind << " element " << e;
        }
        EXPECT_EQ(int{after.count}, int{before.count}) << "typing changes no count";
    }
}

TEST_F(LineTypePageTest, ATextThatIsNoNumberKeepsTheLengthAsItWas) {
    CLineSize page;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        // The two edits start from different numbers, so a value carried over from the other edit
        // would show as 3 in A or 4 in B.
        Type(p, 110, "4");
        Type(p, 106, "3");
        // A C parser such as strtod accepts inf, nan and 1e99, so a successful parse alone is not
        // enough for a length to be taken.
        for (const char* text : {"", "abc", "inf", "nan", "-", "1e99"}) {
            Type(p, 110, text);
            Type(p, 106, text);
        }
    }), IDOK);
    EXPECT_EQ(double{page.Working(1).pattern[0]}, 4.0);
    EXPECT_EQ(double{page.Working(1).pattern[1]}, 3.0) << "not the number another edit read last";
}

TEST_F(LineTypePageTest, TheApplyFixesTheKindsAndTakesBackLengthsThatAreNotPositive) {
    // A drawing whose kinds carry other names and counts, and SXF kinds
    // changed: the page fixes them, and keeps entry 31 as it is.
    std::strcpy(table.lkind[5].name, "mine");
    table.lkind[5].count = 3;
    // A wrong length in an SXF kind, which the apply has to replace with the default; the byte
    // comparison of kinds 16 to 30 below finds it if it stays.
    table.lkind[20].pattern[0] = 99;
    std::strcpy(table.lkind[31].name, "kept");
    table.lkind[31].pattern[3] = 1.5;
    table.lkind[32].count = 0;
    // Kept by value, since the apply rewrites entry 5 and the old lengths are needed afterwards to
    // show that 0 and -2 were refused.
    const L_TYPE drawing_dash2 = table.lkind[5];
    CLineSize page;
    EXPECT_STREQ(table.lkind[5].name, "mine") << "the construction changes nothing live";
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        Choose(p, CLineSize::kDashList, 4);  // 破線２
        Type(p, 110, "0");
        Type(p, 106, "-2");
        Choose(p, CLineSize::kChain1List, 0);
        // Edit 121 is the gap C of kind 7, so this one text must arrive in elements 1 and 3.
        Type(p, 121, "0.75");
    }), IDOK);
    EXPECT_STREQ(table.lkind[5].name, "mine") << "nothing live before the apply";
    bool done = false;
    EXPECT_EQ(ApplyPage(page, &done), 1);
    EXPECT_TRUE(done);
    const DefaultTableParts defaults = DefaultTable();
    EXPECT_STREQ(table.lkind[5].name, "破線２");
    EXPECT_EQ(int{table.lkind[5].count}, 2);
    EXPECT_EQ(double{table.lkind[5].pattern[0]}, double{drawing_dash2.pattern[0]}) << "0 does not reach the drawing";
    EXPECT_EQ(double{table.lkind[5].pattern[1]}, double{drawing_dash2.pattern[1]}) << "nor does -2";
    EXPECT_EQ(double{table.lkind[7].pattern[1]}, 0.75);
    EXPECT_EQ(double{table.lkind[7].pattern[3]}, 0.75);
    for (int k = 16; k <= 30; ++k) {
        EXPECT_EQ(std::memcmp(&table.lkind[k], &defaults.lkind[k], sizeof(L_TYPE)), 0) << "SXF kind " << k;
    }
    EXPECT_STREQ(table.lkind[31].name, "kept");
    EXPECT_EQ(double{table.lkind[31].pattern[3]}, 1.5);
    EXPECT_STREQ(table.lkind[32].name, "選択");
    EXPECT_EQ(int{table.lkind[32].count}, 2);
    EXPECT_EQ(double{table.lkind[32].pattern[0]}, 5.0);
    // The whole area is compared, so the file must hold the kept entry 31 and the repaired names
    // and counts as well as the typed lengths.
    EXPECT_EQ(FileArea(), LiveArea()) << "the area at 8 + 282 + 3 x 298 + 5 x 257 = 2,469";
}

TEST_F(LineTypePageTest, ACancelledSheetLeavesTheDrawingAndTheFileAsTheyWere) {
    // A name and a count that an apply would repair: if the page fixed kinds at construction or on
    // Cancel, the live bytes would differ.
    std::strcpy(table.lkind[2].name, "other");
    table.lkind[2].count = 5;
    const std::string live = LiveArea();
    const std::string file = Slurp(path);
    {
        CLineSize page;
        // The final false closes the sheet with Cancel. The inner block also destroys the page
        // before the bytes are compared, so its destructor is covered too.
        ASSERT_EQ(RunSheet(page, [&](CDialog& p) { Type(p, 110, "9"); }, false), IDCANCEL);
    }
    EXPECT_EQ(LiveArea(), live);
    EXPECT_EQ(Slurp(path), file);
}

TEST_F(LineTypePageTest, APageWhoseTabWasNeverOpenedAppliesTheDrawingsOwnLengths) {
    table.lkind[4].pattern[0] = 6.5;
    // The repair of the fixed kinds must not depend on the tab having been shown: the count 0
    // comes back as 2, while the drawing's own 6.5 in kind 4 stays.
    table.lkind[18].count = 0;
    CLineSize page;
    EXPECT_EQ(ApplyPage(page), 1);
    EXPECT_EQ(double{table.lkind[4].pattern[0]}, 6.5);
    EXPECT_EQ(int{table.lkind[18].count}, 2);
    EXPECT_EQ(FileArea(), LiveArea());
}

TEST_F(LineTypePageTest, AMissingFileStaysMissingAndTheDrawingTakesTheLengths) {
    // Removed before the page is built, so neither the construction nor the apply finds a file.
    std::remove(path.c_str());
    CLineSize page;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) { Type(p, 110, "2.5"); }), IDOK);
    bool done = false;
    EXPECT_EQ(ApplyPage(page, &done), 1);
    EXPECT_TRUE(done) << "no file to write is no failure";
    EXPECT_EQ(double{table.lkind[1].pattern[0]}, 2.5);
    std::ifstream gone(path);
    EXPECT_FALSE(gone.good());
}

}  // namespace
