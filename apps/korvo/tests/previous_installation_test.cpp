// Removal of the previous installation at start-up.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/previous_installation.h"
#include "platform/home.h"
#include "platform/registry.h"

namespace {

namespace fs = std::filesystem;

// Runs RemovePreviousInstallation on folders built under a temporary root and checks which files
// survive. A registry value names the setup folder; the old installation lies in a folder below
// it, recognised by fixed names and extensions or by a package list. Tests build the tree with
// Put, store the path with SetValue and then make the call, which reads that value and deletes it
// after a pass. The result is 1 when an old installation was removed and 0 when there was none or
// it is the running one, even if setup files went.
class PreviousInstallationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // KORVO_TEST_TMP has to be set in the environment. mkdtemp replaces the six X in place, so
        // the string is the real path only after the call.
        std::string pattern = std::string(std::getenv("KORVO_TEST_TMP")) + "/previous.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        previous = root + "/setup";
        old = previous + "/zemp50";
        fs::create_directories(old);
    }
    void TearDown() override {
        // The value goes first, as it lives outside the folder and would point the next test to a
        // tree that no longer exists. remove_all deletes links themselves and not their targets,
        // and with an error code it does not throw.
        SetValue(nullptr);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Sets (or deletes, for null) the value naming the folder.
    static void SetValue(const char* folder, const char* name = "_Dir2") {
        HKEY key = 0;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kInstallationKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                 nullptr),
                  ERROR_SUCCESS);
        if (folder != nullptr) {
            RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder),
                          static_cast<DWORD>(std::strlen(folder) + 1));
        } else {
            RegDeleteValue(key, name);
        }
        RegCloseKey(key);
    }
    static bool HasValue() {
        HKEY key = 0;
        // A key that does not exist counts as having no value.
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kInstallationKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        DWORD size = 0;
        // Without a data buffer the query reports just the size, which is enough to tell whether
        // the value exists.
        const bool has = RegQueryValueEx(key, kPreviousInstallationValue, nullptr, nullptr, nullptr, &size) ==
                         ERROR_SUCCESS;
        RegCloseKey(key);
        return has;
    }
    // Creates missing parent folders as well. The content is one byte, and the package tests rely
    // on that when they list such files with size 1.
    static void Put(const std::string& path) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "x";
    }
    // Looks at the entry itself without following links, so a link counts as present even when its
    // target is gone.
    static bool Exists(const std::string& path) { return fs::exists(fs::symlink_status(path)); }

    std::string root, previous, old;
};

const char* const kSetupFiles[] = {"zerever50.exe", "update.exe", "setup.exe", "autorun.inf", "readme.txt"};

TEST_F(PreviousInstallationTest, WithoutTheValueNothingIsTouched) {
    Put(previous + "/setup.exe");
    Put(old + "/korvo.exe");
    EXPECT_EQ(RemovePreviousInstallation(), 0);
    EXPECT_TRUE(Exists(previous + "/setup.exe"));
    EXPECT_TRUE(Exists(old + "/korvo.exe"));
    SetValue("");
    EXPECT_EQ(RemovePreviousInstallation(), 0);
    EXPECT_TRUE(Exists(previous + "/setup.exe"));
}

TEST_F(PreviousInstallationTest, RemovesTheOldInstallationOnceAndKeepsWhatIsNotItsOwn) {
    for (const char* f : kSetupFiles) Put(previous + "/" + f);
    Put(previous + "/mine.txt");
    // OLD.EXE checks that extensions match regardless of case.
    for (const char* f : {"korvo.exe", "OLD.EXE", "a.dll", "b.jar", "korvo.pdf", "korvo.gid", "korvo.hlp", "korvo.cnt"})
        Put(old + "/" + f);
    Put(old + "/notes.txt");
    for (const char* f : {"a.zem", "init_param.dat", "parts.lst", "zem_order.txt"}) Put(old + "/data/" + f);
    // Has the same extension as data/a.zem, which is removed; the folder decides, not the
    // extension.
    Put(old + "/user/plan.zem");
    fs::create_directories(old + "/temp");
    fs::create_directories(old + "/chgfile");
    // The catalogue: the bath's folders emptied and removed, a kitchen
    // folder holding another file stays with its parents. Their names are
    // UTF-8 on the disk.
    Put(old + u8"/VENSA/バス/ユニットバス/u1.zem");
    Put(old + u8"/VENSA/バス/一般浴槽/u2.zem");
    fs::create_directories(old + u8"/VENSA/バス/水栓金具");
    Put(old + u8"/VENSA/給湯器/k.zem");
    Put(old + u8"/VENSA/キッチン/システム/s.zem");
    Put(old + u8"/VENSA/キッチン/システム/readme.txt");
    // Links: neither followed nor taken for files of the installation.
    Put(root + "/outside/keep.exe");
    Put(root + "/outside/part.zem");
    // The name ends in .exe like the files to be removed, so only its being a link keeps it.
    fs::create_symlink(root + "/outside/keep.exe", old + "/link.exe");
    fs::create_symlink(root + "/outside", old + u8"/VENSA/キッチン/水栓金具");
    fs::create_symlink(root + "/outside", previous + "/readme.txt.d");

    SetValue(previous.c_str());
    EXPECT_EQ(RemovePreviousInstallation(), 1);
    // Deleting the value is what makes the removal happen once; the setup.exe put back at the end
    // survives for this reason.
    EXPECT_FALSE(HasValue());
    for (const char* f : kSetupFiles) EXPECT_FALSE(Exists(previous + "/" + f)) << f;
    EXPECT_TRUE(Exists(previous + "/mine.txt"));
    for (const char* f : {"korvo.exe", "OLD.EXE", "a.dll", "b.jar", "korvo.pdf", "korvo.gid", "korvo.hlp", "korvo.cnt"})
        EXPECT_FALSE(Exists(old + "/" + f)) << f;
    EXPECT_FALSE(Exists(old + "/data")) << "emptied and removed";
    EXPECT_FALSE(Exists(old + "/temp"));
    EXPECT_FALSE(Exists(old + "/chgfile"));
    // The folder goes because its three subfolders were emptied or empty already; the kitchen
    // branch keeps its parents through readme.txt.
    EXPECT_FALSE(Exists(old + u8"/VENSA/バス"));
    EXPECT_FALSE(Exists(old + u8"/VENSA/給湯器"));
    EXPECT_FALSE(Exists(old + u8"/VENSA/キッチン/システム/s.zem"));
    EXPECT_TRUE(Exists(old + u8"/VENSA/キッチン/システム/readme.txt"));
    EXPECT_TRUE(Exists(old + "/user/plan.zem")) << "the user's drawings stay";
    EXPECT_TRUE(Exists(old + "/notes.txt"));
    EXPECT_TRUE(Exists(old + "/link.exe")) << "a link is no file of the installation";
    EXPECT_TRUE(Exists(root + "/outside/keep.exe"));
    EXPECT_TRUE(Exists(root + "/outside/part.zem")) << "a linked folder is not entered";
    // Nothing left to do at the next start.
    Put(previous + "/setup.exe");
    EXPECT_EQ(RemovePreviousInstallation(), 0);
    EXPECT_TRUE(Exists(previous + "/setup.exe"));
}

TEST_F(PreviousInstallationTest, RunningInstallationIsNeverRemovedAlsoThroughALink) {
    const std::string home = HomeDir();
    Put(home + "keep.exe");
    Put(home + "DATA/keep.dat");
    // SetUp left this folder empty, so a plain remove is enough to make room for a link to the
    // running installation under the old name.
    fs::remove(old);
    fs::create_symlink(home, old);
    for (const char* f : kSetupFiles) Put(previous + "/" + f);
    SetValue(previous.c_str());
    // The result is 0 although the setup files and the value go, because the installation itself
    // was left alone.
    EXPECT_EQ(RemovePreviousInstallation(), 0);
    EXPECT_FALSE(HasValue());
    for (const char* f : kSetupFiles) EXPECT_FALSE(Exists(previous + "/" + f)) << f;
    EXPECT_TRUE(Exists(home + "keep.exe"));
    EXPECT_TRUE(Exists(home + "DATA/keep.dat"));
    EXPECT_TRUE(Exists(old));
    // The home folder lies outside root and TearDown does not reach it, so the test takes its own
    // files out again.
    fs::remove(home + "keep.exe");
    fs::remove(home + "DATA/keep.dat");
}

// A package that lists its files: exactly those go while they keep their
// listed size; the user's files, changed files, links and lines leaving
// the folder stay.
TEST_F(PreviousInstallationTest, APackageLosesExactlyTheFilesItsListNames) {
    const std::string package = previous + "/ZEMP50";
    std::ofstream(previous + "/setup") << "setup";
    fs::create_directories(package + "/bin");
    fs::create_directories(package + "/lib");
    fs::create_directories(package + "/USER");
    fs::create_directories(package + "/TEMP");
    std::ofstream(package + "/bin/korvo") << "korvo";
    std::ofstream(package + "/lib/libplatform.so") << "library";
    std::ofstream(package + "/korvo.pdf") << "manual, changed by the user";
    std::ofstream(package + "/USER/house.zem") << "the user's drawing";
    Put(root + "/outside/victim");
    // The target is one byte long, the very size listed for this name, so a size check that
    // followed the link would pass. The link has to be recognised as such.
    fs::create_symlink(root + "/outside/victim", package + "/lib/libZemFile.so");
    // Each line holds a size and a path relative to the setup folder. korvo.pdf is listed with 6
    // bytes but holds 27, so it counts as changed. The line with ../outside/victim has the right
    // size of 1 and must be refused for leaving the folder.
    std::ofstream(previous + "/.korvo-package") << "KORVO-PACKAGE 1\n"
                                                   "5 setup\n"
                                                   "5 ZEMP50/bin/korvo\n"
                                                   "7 ZEMP50/lib/libplatform.so\n"
                                                   "1 ZEMP50/lib/libZemFile.so\n"
                                                   "6 ZEMP50/korvo.pdf\n"
                                                   "1 ../outside/victim\n"
                                                   "1 /etc/hostname\n";
    SetValue(previous.c_str());
    EXPECT_EQ(RemovePreviousInstallation(), 1);
    EXPECT_FALSE(HasValue());
    // bin goes once its one file is gone, and TEMP goes as an empty folder though it is not
    // listed. lib is absent here because the link keeps it in place.
    for (const char* gone : {"/setup", "/ZEMP50/bin", "/ZEMP50/lib/libplatform.so", "/ZEMP50/TEMP", "/.korvo-package"}) {
        EXPECT_FALSE(Exists(previous + gone)) << gone;
    }
    EXPECT_TRUE(Exists(package + "/korvo.pdf")) << "its size is no longer the listed one";
    EXPECT_TRUE(Exists(package + "/USER/house.zem"));
    EXPECT_TRUE(fs::is_symlink(package + "/lib/libZemFile.so"));
    EXPECT_TRUE(Exists(root + "/outside/victim"));
}

TEST_F(PreviousInstallationTest, AListedPackageThatIsTheRunningInstallationKeepsItsTree) {
    const std::string home = HomeDir();
    Put(home + "bin/korvo");
    std::ofstream(previous + "/setup") << "setup";
    fs::create_symlink(home, previous + "/ZEMP50");
    // Through the link ZEMP50/bin/korvo is the running program, and its single byte matches the
    // listed size. Name and size would therefore allow the removal; that the tree is the running
    // installation has to prevent it.
    std::ofstream(previous + "/.korvo-package") << "KORVO-PACKAGE 1\n5 setup\n1 ZEMP50/bin/korvo\n";
    SetValue(previous.c_str());
    EXPECT_EQ(RemovePreviousInstallation(), 0);
    EXPECT_FALSE(Exists(previous + "/setup"));
    EXPECT_TRUE(Exists(home + "bin/korvo"));
    // Created by this test outside root, so it is cleared here.
    fs::remove_all(home + "bin");
}

}  // namespace
