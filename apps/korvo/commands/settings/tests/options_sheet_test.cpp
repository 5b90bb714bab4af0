// The Options sheet as a whole: its tabs and first page, the pages made
// with their working copies before the sheet shows, Cancel changing nothing,
// the command 761 enabled once the settings dialogs are installed, and one
// OK with pages never opened.
#include "settings/tests/options_sheet_fixture.h"

#include <sys/stat.h>

#include <algorithm>

#include "main_frame.h"
#include "settings/mode_page.h"
#include "settings/paper_page.h"
#include "settings/rate_page.h"
#include "settings/settings_register.h"
#include "settings/size_page.h"

namespace {

TEST_F(OptionsSheetTest, TheSheetShowsItsPagesInTabOrderWithTheFirstOpen) {
    std::vector<std::string> captions;
    std::string title;
    int active = -1;
    EXPECT_EQ(Run(
                  [&](CPropertySheet& sheet) {
                      char text[100] = {};
                      sheet.GetWindowText(text, sizeof text);
                      title = text;
                      for (int i = 0; i < sheet.GetPageCount(); ++i) captions.push_back(sheet.GetPage(i)->GetCaption());
                      active = sheet.GetActiveIndex();
                  },
                  true),
              IDOK);
    EXPECT_EQ(title, kOptionsCaption);
    EXPECT_EQ(captions, (std::vector<std::string>{"用紙", "サイズ", "モード", "座標グループ", "線種類", "ﾗｲﾌﾞﾗﾘ ﾊﾟｽ",
                                                  "線幅", "フォント", "リンク", "スナップ", "メモリ調整", "インターネット"}));
    EXPECT_EQ(active, 0);
    ASSERT_FALSE(KeptOptionsPages().empty()) << "after OK the pages wait for the apply";
    ApplyOptions(0);
    EXPECT_TRUE(KeptOptionsPages().empty());
}

// The places of the twelve pages: every tab and every turn of the apply
// once, the group page made first, the paper and the groups applied first,
// the groups before the line kinds, widths and fonts, the fonts and the
// mode switches before the sizes.
TEST_F(OptionsSheetTest, EveryPageHasOneTabAndOneTurnInTheApply) {
    const std::vector<OptionsPagePlace>& places = OptionsPagePlaces();
    ASSERT_EQ(places.size(), 12u);
    std::vector<int> tabs, applies;
    for (const OptionsPagePlace& p : places) {
        tabs.push_back(p.tab);
        applies.push_back(p.apply);
    }
    std::sort(tabs.begin(), tabs.end());
    std::sort(applies.begin(), applies.end());
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(tabs[i], i + 1);
        EXPECT_EQ(applies[i], i + 1);
    }
    auto turn = [&](UINT page) {
        for (const OptionsPagePlace& p : places) {
            if (p.page == page) return p.apply;
        }
        return 0;
    };
    EXPECT_EQ(places[0].page, kRatePageTemplate);
    EXPECT_EQ(turn(kPaperPageTemplate), 1);
    EXPECT_EQ(turn(kRatePageTemplate), 2);
    for (UINT behind : {199u, 165u, 166u}) EXPECT_LT(turn(kRatePageTemplate), turn(behind)) << behind;
    EXPECT_LT(turn(166), turn(kSizePageTemplate));
    EXPECT_LT(turn(166), turn(192));
    EXPECT_LT(turn(kModePageTemplate), turn(kSizePageTemplate));
}

// Cancel after edits on every page: nothing of the drawing, the modes or
// the file changes; the pages are gone. The group page's making has
// reloaded the display rates from the active window's saved view.
TEST_F(OptionsSheetTest, CancelKeepsTheDrawingTheModesAndTheFileAsTheyWere) {
    const TABLE_HEAD head = table->head;
    const B_MODE modes = CZemInfo::b_mode;
    EXPECT_EQ(Run(
                  [](CPropertySheet& sheet) {
                      CPaper& paper = Open<CPaper>(sheet);
                      Type(paper, CPaper::kGridX, "25");
                      Press(paper, CPaper::kBlack);
                      CZemSize& size = Open<CZemSize>(sheet);
                      Type(size, CZemSize::kSearchRadius, "12");
                      CMode& mode = Open<CMode>(sheet);
                      Press(mode, 231);
                      CRate& rate = Open<CRate>(sheet);
                      Press(rate, CRate::kAdd);
                      Type(rate, CRate::kScaleX, "250");
                  },
                  false),
              IDCANCEL);
    EXPECT_TRUE(KeptOptionsPages().empty());
    ApplyOptions(1);  // nothing kept, nothing applied
    EXPECT_EQ(std::memcmp(&table->head, &head, sizeof head), 0);
    EXPECT_EQ(std::memcmp(&CZemInfo::b_mode, &modes, sizeof modes), 0);
    EXPECT_DOUBLE_EQ(double{table->group[0].scale_x}, 0.01);
    EXPECT_EQ(FileBytes(), file_before);
    EXPECT_TRUE(Messages().empty());
    for (int g = 0; g < kGroups; ++g) {
        EXPECT_DOUBLE_EQ(CZemInfo::xRate[g], 2.0 + g);
        EXPECT_DOUBLE_EQ(CZemInfo::yRate[g], 3.0 + g);
    }
}

// OK without opening a tab: every page applies the copy it took when it
// was made, so the drawing and the modes stay; with Yes the file takes the
// drawing's header, groups and mode block.
TEST_F(OptionsSheetTest, PagesNeverOpenedApplyWhatTheyCopied) {
    const TABLE_HEAD head = table->head;
    const B_MODE modes = CZemInfo::b_mode;
    RunAndApply(nullptr, 1);
    EXPECT_EQ(std::memcmp(&table->head, &head, sizeof head), 0);
    EXPECT_EQ(std::memcmp(&CZemInfo::b_mode, &modes, sizeof modes), 0);
    const init_param::Image file = ReadFile();
    EXPECT_STREQ(file.head.drawing.paper, "A4");
    EXPECT_EQ(+file.head.drawing.paper_width, 297);
    ASSERT_EQ(file.groups.size(), static_cast<size_t>(kGroups));
    EXPECT_STREQ(file.groups[1].name, "G1");
    ASSERT_EQ(file.layers.size(), 3u);
    EXPECT_STREQ(file.layers[0].name, "live0");
    EXPECT_STREQ(file.layers[2].name, "fileL2") << "the drawing has two layers, the file keeps its third";
    EXPECT_EQ(+file.modes.search_radius, 5);
    EXPECT_FALSE(Told(init_param::kFileName));
}

TEST_F(OptionsSheetTest, OptionsAreEnabledOnceTheSettingsDialogsAreInstalled) {
    CMainFrame::ToolDialogHooks kept = CMainFrame::ToolDialogs();
    CMainFrame::ToolDialogs() = CMainFrame::ToolDialogHooks();
    EXPECT_EQ(CMainFrame::ToolCommandEnabled(761), 0);
    InstallSettingsDialogs();
    EXPECT_EQ(CMainFrame::ToolCommandEnabled(761), 1);
    EXPECT_TRUE(static_cast<bool>(CMainFrame::ToolDialogs().apply_options));
    CMainFrame::ToolDialogs() = kept;
}

// A file that cannot be written is named after the apply, in one message;
// the drawing is changed all the same.
TEST_F(OptionsSheetTest, AFileThatCannotBeWrittenIsNamedInOneMessage) {
    // The user marked the file to keep it.
    const std::string path = init_param::HomePath();
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    RunAndApply([](CPropertySheet& sheet) { Type(Open<CPaper>(sheet), CPaper::kGridX, "40"); }, 1);
    chmod(path.c_str(), 0644);
    EXPECT_EQ(+table->head.drawing.grid_x, 40);
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(init_param::kFileName), std::string::npos) << messages[0];
    EXPECT_EQ(FileBytes(), file_before);
}

}  // namespace
