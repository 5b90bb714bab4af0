// The flow over the installation library's real steps: a small package
// installed through the dialogs into a fresh home, then removed by the
// uninstaller; and a package the steps refuse, whose partial installation
// the uninstaller removes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "homefiles/init_param_file.h"
#include "platform/dialog.h"
#include "platform/os_path.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "records/catalogue_parts.h"
#include "setup_app.h"
#include "setup_resources.h"
#include "setup_test_env.h"

#if SETUP_HAS_CORE

namespace {

namespace fs = std::filesystem;
using namespace setup_ids;

// Makes the missing parent folders first, since ofstream does not create them, and replaces an
// existing file. The temporary stream closes at the end of the statement, so the contents are
// written before the function returns.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Fixture with a small but complete package on disk, for runs in which the built-in steps really
// copy, register and remove. The dialogs are still answered by scripts, and the targets lie below
// the environment's own folders.
class SetupInstalledFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSetupResources();
        ClearUiRecord();
        package = env.Root() + "/package";
        const fs::path z = package + "/ZEMP50";
        Write(z / "bin/korvo", "#!/bin/sh\n");
        // A file written through ofstream gets no execute permission, so it is set here.
        fs::permissions(z / "bin/korvo", fs::perms(0755));
        Write(z / "lib/libplatform.so", "a library");
        Write(z / "DATA/pens.dat", "default pens");
        init_param::Image image;
        // Written by the library that defines the format, so the steps find a well-formed file. A
        // fatal failure in SetUp() makes the test body be skipped, while TearDown() still runs.
        ASSERT_TRUE(init_param::Write((z / "DATA/init_param.dat").string(), image));
        Write(z / "USER/sample.zem", "a sample drawing");
        Write(z / "korvo.pdf", "%PDF-1.4 manual");
        // The kitchen parts only.
        for (const catalogue_parts::Category& category : catalogue_parts::kCategories) {
            // The categories count their flags from 1 and the components from 0, hence the + 1.
            if (category.flag != kKitchenParts + 1) continue;
            // One part in each subfolder of the category, so none of its folders is missing from
            // the package.
            for (int i = 0; i < category.subfolderCount; ++i) {
                const std::string folder = std::string(catalogue_parts::kRootFolder) + "/" + category.folder + "/" +
                                           category.subfolders[i] + "/part.zem";
                Write(z / OsPath(folder).str(), "part");
            }
        }
        // The folder the components dialog offers by itself. InstallThroughTheDialogs() types no
        // target, so the installation must end up here.
        target = env.DataHome() + "/korvo";
    }
    void TearDown() override {
        ClearDialogAnswers();
        DestroyAllWindows();
        ClearUiRecord();
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const UiRecordEntry& e : UiRecord()) {
            if (e.kind == UiRecordEntry::Kind::kMessageBox) texts.push_back(e.text);
        }
        return texts;
    }

    // The user's steps: Enter, agree, only the program and the kitchen
    // parts into the offered folder, 開始.
    void InstallThroughTheDialogs(CSetupApp& app) {
        AnswerNextDialog(kLaunchDialog, [](CDialog& d) { PressDialogKey(d, 0, VK_RETURN); });
        ASSERT_TRUE(app.InitInstance());
        AnswerNextDialog(kComponentDialog, [](CDialog& d) {
            // The loop stops before kProgram, so the program's box stays ticked along with the
            // kitchen parts. The package holds no parts of the other categories.
            for (int i = 0; i < kProgram; ++i) {
                if (i != kKitchenParts) PressDialogButton(d, kComponentBoxes[i]);
            }
            PressDialogButton(d, IDOK);
        });
        AnswerNextDialog(kProgressDialog, [](CDialog& d) { PressDialogButton(d, IDOK); });
        // The components and progress dialogs run within this press, so the real installation has
        // finished or failed when it returns.
        ASSERT_TRUE(PressDialogButton(*app.Agreement(), IDOK));
    }

    SetupTestEnvironment env;
    std::string package;
    std::string target;
};

TEST_F(SetupInstalledFlowTest, AnInstallThroughTheDialogsIsRegisteredAndTheUninstallerRemovesIt) {
    {
        // The inner block ends the app before the uninstaller runs, as two separate starts of the
        // program would.
        CSetupApp app(package, BuiltInSteps());
        InstallThroughTheDialogs(app);
        ASSERT_TRUE(app.Ended());
        EXPECT_EQ(app.ExitCode(), 0);
        const std::vector<std::string> messages = Messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), setup_texts::kCompleted);
    }
    // The first four are in the target folder; the desktop entry and the file type description go
    // to the user's data folder, outside the target.
    EXPECT_TRUE(fs::exists(target + "/bin/korvo"));
    EXPECT_TRUE(fs::exists(target + "/lib/libplatform.so"));
    EXPECT_TRUE(fs::exists(target + "/korvo.pdf"));
    EXPECT_TRUE(fs::exists(target + "/.korvo-install"));
    EXPECT_TRUE(fs::exists(env.DataHome() + "/applications/korvo.desktop"));
    EXPECT_TRUE(fs::exists(env.DataHome() + "/mime/packages/korvo.xml"));

    // The user's own drawing in USER stays.
    Write(target + "/USER/mine.zem", "the user's drawing");
    DestroyAllWindows();
    ClearUiRecord();
    // No target is passed, so the uninstaller has to find the folder through what the installation
    // registered.
    EXPECT_EQ(RunUninstall(BuiltInSteps()), 0);
    EXPECT_EQ(Messages().back(), setup_texts::kUninstalled);
    EXPECT_FALSE(fs::exists(target + "/bin/korvo"));
    EXPECT_FALSE(fs::exists(target + "/.korvo-install"));
    EXPECT_FALSE(fs::exists(env.DataHome() + "/applications/korvo.desktop"));
    EXPECT_FALSE(fs::exists(env.DataHome() + "/mime/packages/korvo.xml"));
    // This file was added after the installation and was not part of the package, so neither it
    // nor the USER folder around it may be removed.
    EXPECT_TRUE(fs::exists(target + "/USER/mine.zem"));
}

TEST_F(SetupInstalledFlowTest, ALinkInThePackageStopsTheRunNamingItAndWhatWasCopiedCanBeRemoved) {
    // A link does not need an existing destination to be created, so the test does not depend on
    // /etc/hostname being there.
    fs::create_symlink("/etc/hostname", package + "/ZEMP50/lib/libz-link.so");
    {
        CSetupApp app(package, BuiltInSteps());
        InstallThroughTheDialogs(app);
        ASSERT_TRUE(app.Ended());
        EXPECT_EQ(app.ExitCode(), 1);
        const std::vector<std::string> messages = Messages();
        ASSERT_FALSE(messages.empty());
        // Only the beginning is fixed; the rest names the file and the cause, and the next check
        // looks for the link's name in it.
        EXPECT_EQ(messages.back().rfind(setup_texts::kInstallFailed, 0), 0u) << messages.back();
        EXPECT_NE(messages.back().find("libz-link.so"), std::string::npos) << messages.back();
        for (const std::string& m : messages) EXPECT_NE(m, setup_texts::kCompleted);
    }
    EXPECT_FALSE(fs::exists(env.DataHome() + "/applications/korvo.desktop")) << "nothing registered";
    // is_symlink() looks at the link itself, whereas exists() would follow it and report on its
    // destination.
    EXPECT_FALSE(fs::is_symlink(target + "/lib/libz-link.so"));
    DestroyAllWindows();
    ClearUiRecord();
    // The run stopped before the registration, so the target is passed explicitly instead of being
    // looked up in the settings.
    EXPECT_EQ(RunUninstall(BuiltInSteps(), target), 0);
    EXPECT_FALSE(fs::exists(target + "/bin/korvo"));
    // The installation's own record must go as well, even though the copy it belongs to was never
    // completed.
    EXPECT_FALSE(fs::exists(target + "/.korvo-install"));
}

}  // namespace

#endif
