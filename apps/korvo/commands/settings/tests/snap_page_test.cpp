// "スナップ" (222) in a sheet of its own and the quick snap dialog (223):
// the switches shown, clicked, made live on OK and kept in
// "DATA\snap_mode.dat" by the page alone; Cancel, a tab never opened, a
// file that cannot be written, and the frame's command 343 through its
// hook.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "main_frame.h"
#include "options_page_fixture.h"
#include "platform/home.h"
#include "settings/quick_snap_dlg.h"
#include "settings/settings_register.h"
#include "settings/snap_page.h"
#include "snap_mode_file.h"

namespace {

namespace fs = std::filesystem;

// The raw bytes of the block, so one comparison covers all switches. The expected strings carry an
// explicit length of 5, since a plain literal would end at its first zero byte.
std::string Bytes(const B_SNAP& snap) { return std::string(reinterpret_cast<const char*>(&snap), sizeof snap); }

class SnapPageTest : public OptionsPageTest {
protected:
    void SetUp() override {
        OptionsPageTest::SetUp();
        SetMessageBoxHook(nullptr);  // headless boxes, recorded, never waiting
        kept_snap = CZemInfo::b_snap;
        // The same pattern, 10010, goes into memory and into the file, so a change to either one
        // alone shows up in the checks.
        CZemInfo::b_snap = B_SNAP{1, 0, 0, 1, 0};
        ASSERT_TRUE(HomePath(snap_mode::kFile, &snap_path));
        fs::remove_all(snap_path);
        ASSERT_TRUE(snap_mode::Write(snap_path, CZemInfo::b_snap));
    }
    void TearDown() override {
        // remove_all rather than a plain file delete, since one test leaves a directory at this
        // path.
        fs::remove_all(snap_path);
        CZemInfo::b_snap = kept_snap;
        OptionsPageTest::TearDown();
    }
    // One digit per box in the order of kSnapBoxes, so "10010" means that the first and fourth are
    // checked.
    static std::string Checked(CDialog& dialog) {
        std::string out;
        for (int id : kSnapBoxes) out += dialog.IsDlgButtonChecked(id) == BST_CHECKED ? '1' : '0';
        return out;
    }
    B_SNAP kept_snap{};
    std::string snap_path;
};

TEST_F(SnapPageTest, EditsBecomeLiveAndAreKeptOnlyAfterOk) {
    CSnap page;
    std::string shown, clicked;
    // Closing the sheet with OK only ends the dialog; ApplyPage below does the copying. From
    // 10010, clearing the fourth box and setting the third and fifth gives 10101.
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        shown = Checked(p);
        PressDialogButton(p, 223);  // 端点 off
        PressDialogButton(p, 222);  // 中心点 on
        PressDialogButton(p, 224);  // 図形上点 on
        clicked = Checked(p);
    }), IDOK);
    EXPECT_EQ(shown, "10010");
    EXPECT_EQ(clicked, "10101");
    EXPECT_EQ(Bytes(CZemInfo::b_snap), std::string("\1\0\0\1\0", 5)) << "nothing live before the apply";
    bool done = false;
    EXPECT_EQ(ApplyPage(page, &done), 1);
    EXPECT_TRUE(done);
    EXPECT_EQ(Bytes(CZemInfo::b_snap), std::string("\1\0\1\0\1", 5));
    EXPECT_EQ(Slurp(snap_path), std::string("\1\0\1\0\1", 5));
}

TEST_F(SnapPageTest, CancelAndAnUnopenedTabKeepTheSwitches) {
    {
        CSnap page;
        // The last argument, false, closes the sheet with Cancel after the click.
        ASSERT_EQ(RunSheet(page, [&](CDialog& p) { PressDialogButton(p, 220); }, false), IDCANCEL);
    }
    EXPECT_EQ(Bytes(CZemInfo::b_snap), std::string("\1\0\0\1\0", 5));
    EXPECT_EQ(Slurp(snap_path), std::string("\1\0\0\1\0", 5));
    // The page copies at construction: a later quick change is not its own.
    CSnap unopened;
    CZemInfo::b_snap.midpoint = 1;
    // Applied without ever being shown, the page puts its own copy in force, so the midpoint
    // switched on after construction does not survive.
    ApplyPage(unopened);
    EXPECT_EQ(Bytes(CZemInfo::b_snap), std::string("\1\0\0\1\0", 5));
    EXPECT_EQ(Slurp(snap_path), std::string("\1\0\0\1\0", 5));
}

TEST_F(SnapPageTest, AFileThatCannotBeWrittenIsNamedAndTheSwitchesStillChange) {
    fs::remove_all(snap_path);
    // A directory in the file's place makes the write fail; the regular file has to go first or
    // the directory could not be made.
    fs::create_directories(snap_path);
    CSnap page;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) { PressDialogButton(p, 221); }), IDOK);
    ClearUiRecord();
    // Starts as true so that the false below must come from the apply.
    bool done = true;
    ApplyPage(page, &done);
    EXPECT_FALSE(done);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(snap_mode::kFile), std::string::npos) << Messages()[0];
    EXPECT_EQ(Bytes(CZemInfo::b_snap), std::string("\1\1\0\1\0", 5));
}

TEST_F(SnapPageTest, TheQuickDialogChangesTheLiveSwitchesOnOkAndWritesNothing) {
    InstallSettingsDialogs();
    ASSERT_TRUE(CMainFrame::ToolDialogs().snap_settings);
    struct Case {
        bool ok;
        std::string after;
    };
    for (const Case& c : {Case{true, std::string("\1\0\0\0\1", 5)}, Case{false, std::string("\1\0\0\1\0", 5)}}) {
        // Set again for each case, because the OK case leaves 10001 live.
        CZemInfo::b_snap = B_SNAP{1, 0, 0, 1, 0};
        std::string shown;
        // The script has to be queued before the hook is called, as the hook returns only once the
        // dialog is closed.
        AnswerNextDialog(kQuickSnapTemplate, [&](CDialog& d) {
            shown = Checked(d);
            PressDialogButton(d, 223);
            PressDialogButton(d, 224);
            PressDialogButton(d, c.ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(CMainFrame::ToolDialogs().snap_settings(), c.ok ? IDOK : IDCANCEL);
        EXPECT_EQ(shown, "10010");
        EXPECT_EQ(Bytes(CZemInfo::b_snap), c.after) << c.ok;
        EXPECT_EQ(Slurp(snap_path), std::string("\1\0\0\1\0", 5)) << "the quick dialog keeps no file";
    }
    // The hook is shared by the whole program, so it is emptied for the tests that follow.
    CMainFrame::ToolDialogs().snap_settings = nullptr;
}

}  // namespace
