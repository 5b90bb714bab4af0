// The search (387) and replace (388) dialogs offscreen, installed as the
// program installs them: their buttons enabled only while the strings they
// need are there, the strings handed to the command, Enter and "ｷｬﾝｾﾙ".
#include <gtest/gtest.h>

#include <cstring>

#include "shared/tests/command_dialog_fixture.h"
#include "text/text_search_command_register.h"
#include "workset/workset.h"

namespace {

using TextSearchDlgTest = CommandDialogTest<CTextSearchCommand, InstallTextSearchDialogs, ResetTextSearchHooks>;

// Walks one search from an empty field through a search that finds nothing to the cancel, then
// starts the command again. ASSERT guards the steps that later lines build on, so a failed start
// or key press ends the test there.
TEST_F(TextSearchDlgTest, SearchDialogSendsItsStringAndCancelEndsTheCommand) {
    ModuleBinding module = BindModule<CTextSearchCommand>();
    ASSERT_EQ(module.start(CTextSearchCommand::kSearch), 1);
    CTextSearchDlg& dlg = CTextSearchDlg::Instance();
    EXPECT_TRUE(dlg.IsWindowVisible());
    // The find field is still empty after the start, so there is nothing to search for yet.
    EXPECT_FALSE(DialogItemEnabled(dlg, CTextSearchDlg::kNext));
    // Enter with nothing typed sends nothing.
    PressDialogKey(dlg, CTextSearchDlg::kFindField, VK_RETURN);
    EXPECT_EQ(CTextSearchCommand::Phase(), 1);
    // Counted only now, so beeps made by the start or by the empty Enter don't enter the
    // comparison below.
    const int before = beeps;

    ASSERT_TRUE(SetDialogEditText(dlg, CTextSearchDlg::kFindField, "通り芯ab"));
    EXPECT_TRUE(DialogItemEnabled(dlg, CTextSearchDlg::kNext));
    ASSERT_TRUE(PressDialogButton(dlg, CTextSearchDlg::kNext));
    EXPECT_STREQ(CTextSearchCommand::Search().find_str, "通り芯ab");
    EXPECT_EQ(CTextSearchCommand::Phase(), 2);
    EXPECT_EQ(beeps, before + 1);  // nothing to find
    // Emptying the field has to disable the button again, also after a search has been sent.
    ASSERT_TRUE(SetDialogEditText(dlg, CTextSearchDlg::kFindField, ""));
    EXPECT_FALSE(DialogItemEnabled(dlg, CTextSearchDlg::kNext));

    ASSERT_TRUE(PressDialogButton(dlg, CTextSearchDlg::kCancel));
    // The unary plus turns the mode into a temporary int, so the macro binds to that and not to
    // the member itself.
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
    // Started again, the same window comes back.
    ASSERT_EQ(module.start(CTextSearchCommand::kSearch), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    PressDialogKey(dlg, CTextSearchDlg::kFindField, VK_ESCAPE);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

// Checks the four combinations of empty and filled strings first, then sends one pair of strings
// to the command.
TEST_F(TextSearchDlgTest, ReplaceDialogEnablesItsButtonsByItsStrings) {
    ModuleBinding module = BindModule<CTextSearchCommand>();
    ASSERT_EQ(module.start(CTextSearchCommand::kReplace), 1);
    CTextReplaceDlg& dlg = CTextReplaceDlg::Instance();
    EXPECT_TRUE(dlg.IsWindowVisible());
    struct Row {
        const char* find;
        const char* replacement;
        bool next;
        bool replace;
    };
    // The next button follows the search string alone, while the replace button needs both: "a"
    // with an empty replacement gives true and false.
    const Row rows[] = {
        {"", "", false, false},
        {"", "x", false, false},
        {"a", "", true, false},
        {"a", "x", true, true},
    };
    for (const Row& r : rows) {
        // A failure inside the loop is reported with its row, for example "a|x".
        SCOPED_TRACE(std::string(r.find) + "|" + r.replacement);
        ASSERT_TRUE(SetDialogEditText(dlg, CTextReplaceDlg::kFindField, r.find));
        ASSERT_TRUE(SetDialogEditText(dlg, CTextReplaceDlg::kReplaceField, r.replacement));
        EXPECT_EQ(DialogItemEnabled(dlg, CTextReplaceDlg::kNext), r.next);
        EXPECT_EQ(DialogItemEnabled(dlg, CTextReplaceDlg::kReplace), r.replace);
    }
    // Enter with an empty search string sends nothing.
    ASSERT_TRUE(SetDialogEditText(dlg, CTextReplaceDlg::kFindField, ""));
    PressDialogKey(dlg, CTextReplaceDlg::kFindField, VK_RETURN);
    EXPECT_EQ(CTextSearchCommand::Phase(), 1);
    // The phase alone would not show a string that was handed over without a search, so the
    // command's own copy is checked too.
    EXPECT_EQ(CTextSearchCommand::Search().find_str[0], '\0');
    const int before = beeps;
    // "変換" hands both strings over; with nothing to find it beeps.
    ASSERT_TRUE(SetDialogEditText(dlg, CTextReplaceDlg::kFindField, "ab"));
    // Only the find field was refilled. The "x" expected below is still in the replace field from
    // the last table row, so reordering the rows changes this check.
    ASSERT_TRUE(PressDialogButton(dlg, CTextReplaceDlg::kReplace));
    EXPECT_STREQ(CTextSearchCommand::Search().find_str, "ab");
    EXPECT_STREQ(CTextSearchCommand::Search().repl_str, "x");
    EXPECT_EQ(CTextSearchCommand::Phase(), 2);
    EXPECT_GT(beeps, before);

    ASSERT_TRUE(PressDialogButton(dlg, CTextReplaceDlg::kCancel));
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

}  // namespace
