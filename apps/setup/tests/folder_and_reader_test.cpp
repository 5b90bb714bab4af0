// The folder checks on their own (links resolved, the home's inside) and
// the reading of the PDF reader's desktop entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "install_selection.h"
#include "pdf_reader.h"
#include "setup_test_env.h"

namespace {

namespace fs = std::filesystem;

// The target is judged after links are resolved. A harmless-looking path inside the home is
// refused when it leads to /usr, and a path outside the home is accepted when it leads to a folder
// inside it.
TEST(SetupFolderCheck, LinksAreJudgedByWhereTheyLead) {
    SetupTestEnvironment env;
    fs::create_directories(env.Home() + "/work");
    // create_symlink() takes the place pointed to first and the new link second.
    fs::create_symlink("/usr", env.Home() + "/system-link");
    fs::create_symlink(env.Home(), env.Root() + "/home-link");
    fs::create_symlink(env.Home() + "/work", env.Root() + "/work-link");
    struct Case {
        const char* name;
        std::string target;
        bool accepted;
    };
    const Case cases[] = {
        {"through a link into a system folder", env.Home() + "/system-link/korvo", false},
        {"a link to the home folder", env.Root() + "/home-link", false},
        {"through a link into the home", env.Root() + "/work-link/korvo", true},
        {"a new folder two levels below an existing one", env.Home() + "/a/b/korvo", true},
        {"a folder holding homes", "/home", false},
    };
    // The target need not exist: none of a, b and korvo in "/a/b/korvo" has been made, and the
    // path must still be accepted.
    for (const Case& c : cases) EXPECT_EQ(TargetAcceptable(c.target, env.Home()), c.accepted) << c.name;
    // Neither the link nor the closing slash makes the folders differ.
    EXPECT_TRUE(SameFolder(env.Root() + "/work-link/", env.Home() + "/work"));
    EXPECT_FALSE(SameFolder(env.Home() + "/Work", env.Home() + "/work")) << "letter case counts";
}

// DesktopEntryProgram() takes the text of an entry, not its path, and drops the arguments. Quotes
// keep a blank inside the program's name, so "/opt/my viewer/bin/v" stays one word, and a
// backslash before a quote makes that quote part of the name. An Exec line in another group, or
// one with an unclosed quote, yields no program.
TEST(SetupPdfReader, TheEntrysProgramIsTheFirstWordOfItsExecLine) {
    struct Case {
        const char* name;
        const char* entry;
        const char* program;
    };
    const Case cases[] = {
        {"plain", "[Desktop Entry]\nName=V\nExec=viewer %U\n", "viewer"},
        {"quoted with a blank", "[Desktop Entry]\nExec=\"/opt/my viewer/bin/v\" --page 1 %f\n", "/opt/my viewer/bin/v"},
        {"escaped quote", "[Desktop Entry]\nExec=\"/opt/a\\\"b\" %f\n", "/opt/a\"b"},
        {"blanks around =", "[Desktop Entry]\nExec = /usr/bin/v %f\n", "/usr/bin/v"},
        {"only in another group", "[Desktop Action New]\nExec=other\n[Desktop Entry]\nName=V\n", ""},
        {"TryExec is not Exec", "[Desktop Entry]\nTryExec=v\n", ""},
        {"unclosed quote", "[Desktop Entry]\nExec=\"/opt/v %f\n", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopEntryProgram(c.entry), c.program) << c.name;
}

TEST(SetupPdfReader, EntriesAreFoundInTheUsersThenTheSystemsFoldersAndByVendorFolder) {
    SetupTestEnvironment env;
    fs::create_directories(env.DataHome() + "/applications");
    std::ofstream(env.DataHome() + "/applications/own.desktop") << "[Desktop Entry]\n";
    // The same id as in the user's folder, so the first lookup below shows which of the two wins.
    std::ofstream(env.Root() + "/system/applications/own.desktop") << "[Desktop Entry]\n";
    fs::create_directories(env.Root() + "/system/applications/kde");
    std::ofstream(env.Root() + "/system/applications/kde/viewer.desktop") << "[Desktop Entry]\n";
    EXPECT_EQ(FindDesktopEntry("own.desktop"), env.DataHome() + "/applications/own.desktop");
    // A dash in the id can stand for a folder: "kde-viewer.desktop" is found as
    // kde/viewer.desktop.
    EXPECT_EQ(FindDesktopEntry("kde-viewer.desktop"), env.Root() + "/system/applications/kde/viewer.desktop");
    EXPECT_EQ(FindDesktopEntry("missing.desktop"), "");
    EXPECT_EQ(FindDesktopEntry("../own.desktop"), "") << "an id never leaves the folders";
}

}  // namespace
