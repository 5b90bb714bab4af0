// The uninstaller on an installation made by the steps: exactly the
// manifest's unchanged files go, with the folders left empty, the entries,
// the file types and the registry values; the user's files, changed files,
// links and lines naming anything outside the target stay.
#include "setup/uninstall.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/registry.h"
#include "setup/install_steps.h"
#include "setup/manifest.h"
#include "setup/registration.h"
#include "setup_fixture.h"

namespace uninstall_test {

using setup_test::ReadText;
using setup_test::WriteText;
namespace fs = std::filesystem;

class UninstallTest : public setup_test::SetupTest {
protected:
    void Install() {
        const setup::StepsResult result = setup::RunInstallSteps(Choose(true, {1, 2, 3, 4, 5, 6}), nullptr);
        ASSERT_TRUE(result.ok) << result.message;
        ASSERT_TRUE(setup::WriteClosingValues(Target().string()).ok);
    }
    void AppendToManifest(const std::string& line) {
        std::ofstream(Target() / setup::kManifestName, std::ios::app) << line << "\n";
    }
};

TEST_F(UninstallTest, OnlyTheInstallationsUnchangedFilesGoAndTheUsersStay) {
    Install();
    WriteText(Target() / "USER/house.zem", "the user's drawing");
    WriteText(Target() / "DATA/mine.dat", "a file the user added");
    WriteText(Target() / "DATA/pens.dat", "pens the user changed");
    // An installed file replaced by a link to a file outside: the link
    // stays and the file it names is not touched.
    WriteText(root_ / "outside.txt", "outside");
    fs::remove(Target() / "lib/libplatform.so");
    fs::create_symlink(root_ / "outside.txt", Target() / "lib/libplatform.so");
    // Lines naming what is outside the target, and a folder reached by a link.
    WriteText(root_ / "victim.dat", "never listed");
    AppendToManifest("f 12 0.000000000 ../victim.dat");
    AppendToManifest("f 12 0.000000000 /etc/hostname");
    fs::create_directory_symlink(root_, Target() / "TEMP/up");
    struct stat st {};
    ASSERT_EQ(stat((root_ / "victim.dat").c_str(), &st), 0);
    char line[256];
    std::snprintf(line, sizeof line, "f %lld %lld.%09ld TEMP/up/victim.dat", static_cast<long long>(st.st_size),
                  static_cast<long long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec);
    AppendToManifest(line);

    const setup::UninstallResult result = setup::Uninstall("");
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_GT(result.removed, 10);
    for (const char* gone : {"bin/korvo", "bin", "korvo.pdf", "DATA/parts.lst", "DATA/init_param.dat", "VENSA",
                             "CHGFILE", setup::kManifestName}) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(Target() / gone))) << gone;
    }
    EXPECT_EQ(ReadText(Target() / "USER/house.zem"), "the user's drawing");
    EXPECT_EQ(ReadText(Target() / "DATA/mine.dat"), "a file the user added");
    EXPECT_EQ(ReadText(Target() / "DATA/pens.dat"), "pens the user changed");
    EXPECT_TRUE(fs::is_symlink(Target() / "lib/libplatform.so"));
    EXPECT_EQ(ReadText(root_ / "outside.txt"), "outside");
    EXPECT_EQ(ReadText(root_ / "victim.dat"), "never listed");
    for (const char* entry : {setup::kMainEntry, setup::kManualEntry, setup::kUninstallEntry}) {
        EXPECT_FALSE(fs::exists(root_ / "data/applications" / entry)) << entry;
    }
    EXPECT_FALSE(fs::exists(root_ / "data/mime/packages/korvo.xml"));
    EXPECT_EQ(ReadText(root_ / "config/mimeapps.list").find("korvo.desktop"), std::string::npos);
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, setup::kProductKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_NE(RegQueryValueEx(key, "_dir", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(UninstallTest, AnEmptiedInstallationLeavesNoFolderAndAMissingManifestRemovesNothing) {
    Install();
    ASSERT_TRUE(setup::Uninstall(Target().string()).ok);
    EXPECT_FALSE(fs::exists(Target()));

    WriteText(Target() / "bin/korvo", "not installed by us");
    const setup::UninstallResult result = setup::Uninstall(Target().string());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(ReadText(Target() / "bin/korvo"), "not installed by us");

    // A list that is not the installer's is refused whole.
    struct stat st {};
    ASSERT_EQ(stat((Target() / "bin/korvo").c_str(), &st), 0);
    char line[256];
    std::snprintf(line, sizeof line, "f %lld %lld.%09ld bin/korvo\n", static_cast<long long>(st.st_size),
                  static_cast<long long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec);
    WriteText(Target() / setup::kManifestName, line);
    EXPECT_FALSE(setup::Uninstall(Target().string()).ok);
    EXPECT_EQ(ReadText(Target() / "bin/korvo"), "not installed by us");
}

TEST_F(UninstallTest, AnotherInstallationsEntriesStay) {
    Install();
    const fs::path other = root_ / "other";
    fs::create_directories(other);
    ASSERT_TRUE(setup::WriteDesktopEntries(Source().string(), other.string()).ok);
    ASSERT_TRUE(setup::Uninstall(Target().string()).ok);
    EXPECT_TRUE(fs::exists(root_ / "data/applications/korvo.desktop"));
}

}  // namespace uninstall_test
