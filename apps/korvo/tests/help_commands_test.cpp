// The Help menu's version information and manual.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app_dialog_fixture.h"
#include "dialogs/manual_command.h"
#include "dialogs/version_info_dlg.h"
#include "platform/home.h"

namespace {

using VersionInfoTest = AppDialogTest;

TEST_F(VersionInfoTest, ShowsProductSxfAndMakerWithoutAWebAddressAndEndsWithOk) {
    std::vector<std::string> texts;
    // The answer is queued before the dialog opens, because ShowVersionInfo runs it modally and
    // the callback is the only chance to read its controls and press OK.
    AnswerNextDialog(kVersionInfoTemplate, [&](CDialog& dialog) {
        texts = ControlTexts(dialog);
        EXPECT_EQ(dialog.GetDefID(), IDOK);
        EXPECT_TRUE(PressDialogButton(dialog, IDOK));
    });
    ShowVersionInfo();
    // Zero pending answers proves that the dialog really came up; otherwise the callback's checks
    // would have been skipped unnoticed.
    EXPECT_EQ(PendingDialogAnswers(), 0);
    // Compares whole control texts, so a longer text that merely contains the wanted one does not
    // count.
    const auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("KORVO professional 5.0  SP5a"));
    EXPECT_TRUE(has("SXF Version (p21 ver3.0 , sfc ver3.01)"));
    EXPECT_TRUE(has("TEMBROVA"));
    for (const std::string& t : texts) {
        EXPECT_EQ(t.find("http"), std::string::npos) << t;
        EXPECT_EQ(t.find("www"), std::string::npos) << t;
    }
    // Esc closes it as well.
    AnswerNextDialog(kVersionInfoTemplate, [](CDialog& dialog) { PressDialogKey(dialog, 0, VK_ESCAPE); });
    // Run directly rather than through ShowVersionInfo, so that DoModal's result can tell Esc
    // (IDCANCEL) from OK.
    CVersionInfoDlg again;
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

// A folder of the case with a stand-in opener that writes each argument it
// gets on a line of its own.
class ManualTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, hence the writable string. KORVO_TEST_TMP has
        // to be set, since a std::string cannot be built from null.
        std::string pattern = std::string(std::getenv("KORVO_TEST_TMP")) + "/manual.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ASSERT_EQ(mkdir((folder + "/bin").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((folder + "/plain").c_str(), 0700), 0);
        opener = folder + "/bin/xdg-open";
        // The script fills args.tmp and then renames it, so args exists only once it is complete
        // and Arguments() cannot read half a list.
        Write(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + folder +
                          "/args.tmp\"\nmv \"" + folder + "/args.tmp\" \"" + folder + "/args\"\n");
        ASSERT_EQ(chmod(opener.c_str(), 0700), 0);
        // Not executable: passed over.
        Write(folder + "/plain/xdg-open", "#!/bin/sh\n");
        ClearUiRecord();
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    // The temporary stream closes at the end of the statement, so the file is complete before the
    // caller goes on.
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    // What the opener was given, once it has run; empty after 10 s.
    std::string Arguments() const {
        // The opener runs as a process of its own, so its output is polled for: 1000 tries of 10
        // ms each.
        for (int i = 0; i < 1000; ++i) {
            std::ifstream in(folder + "/args");
            if (in) {
                std::stringstream s;
                s << in.rdbuf();
                return s.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }
    // Looks once without waiting; a caller expecting false must first give a wrongly started
    // opener time to write.
    bool Started() const { return access((folder + "/args").c_str(), F_OK) == 0; }

    std::string folder;
    std::string opener;
};

TEST_F(ManualTest, OpenerIsTheFirstExecutableOnThePath) {
    const struct {
        std::string path;
        std::string found;
    } cases[] = {
        {folder + "/plain:" + folder + "/bin", opener},
        {folder + "/missing::" + folder + "/bin", opener},
        {folder + "/plain", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FindOnPath("xdg-open", c.path), c.found) << c.path;
    // The file does exist under that folder and is executable, so only the slash in the name can
    // cause the empty result.
    EXPECT_EQ(FindOnPath("bin/xdg-open", folder), "") << "a name with a folder is no command name";
}

TEST_F(ManualTest, DocumentPathReachesTheOpenerAsOneArgumentWithoutAShell) {
    // Spaces, quotes and shell words stay the path's own characters.
    const std::string document = folder + "/my \"docs\"; $(touch korvo-pwned) 'x'.pdf";
    Write(document, "%PDF");
    ASSERT_EQ(StartOpener(opener, document), 1);
    // One line holding the whole path means one argument; a split at the spaces would give several
    // lines.
    EXPECT_EQ(Arguments(), document + "\n");
    EXPECT_NE(access("korvo-pwned", F_OK), 0);
}

TEST_F(ManualTest, NothingStartsWithoutTheManualOrTheOpener) {
    // Here the opener is good and the document is at fault; once korvo.pdf is written below, it is
    // the other way round.
    EXPECT_EQ(StartOpener(opener, folder + "/none.pdf"), 0);
    EXPECT_EQ(StartOpener(opener, folder), 0) << "a folder is no manual";
    Write(folder + "/korvo.pdf", "%PDF");
    EXPECT_EQ(StartOpener("", folder + "/korvo.pdf"), 0);
    EXPECT_EQ(StartOpener(folder + "/plain/xdg-open", folder + "/korvo.pdf"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(Started());
    EXPECT_TRUE(UiRecord().empty());
}

TEST_F(ManualTest, InstalledManualOpensWithTheOpenerOnThePath) {
    std::string manual;
    ASSERT_TRUE(HomePath("korvo.pdf", &manual));
    EXPECT_FALSE(ManualInstalled());
    Write(manual, "%PDF");
    EXPECT_TRUE(ManualInstalled());
    const char* path = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string saved = path != nullptr ? path : "";
    // The stand-in needs the system's own tools after it.
    setenv("PATH", (folder + "/plain:" + folder + "/bin:" + saved).c_str(), 1);
    // The result is kept so that PATH is restored before anything is checked.
    const int opened = OpenManual();
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Arguments(), manual + "\n");
    EXPECT_TRUE(UiRecord().empty()) << "nothing to tell";
    // TearDown removes only the case's own folder, so the manual in the home is deleted here.
    std::remove(manual.c_str());
    EXPECT_FALSE(ManualInstalled());
}

TEST_F(ManualTest, MissingManualIsReported) {
    // The case's home holds no korvo.pdf.
    EXPECT_EQ(OpenManual(), 0);
    const std::vector<UiRecordEntry> shown = UiRecord();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, UiRecordEntry::Kind::kMessageBox);
    EXPECT_EQ(shown[0].text, kManualNotShownMessage);
    // Spelled out besides the constant, so that a changed constant fails here too.
    EXPECT_EQ(shown[0].text, "マニュアルを表示できませんでした。");
}

}  // namespace
