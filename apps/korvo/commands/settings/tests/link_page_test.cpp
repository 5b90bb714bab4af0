// "リンク" (212) and the desktop's defaults: the mimeapps.list rewrite as a
// table of texts (korvo first for a flagged kind, taken out for an
// unflagged one, every other line kept), the file written under a
// temporary XDG_CONFIG_HOME, and the page through a sheet of its own: the
// flags shown, "DATA\file_link.dat" byte for byte, the apply with and
// without korvo's desktop entry, Cancel, a tab never opened, a damaged
// file and a file that cannot be written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "options_page_fixture.h"
#include "platform/home.h"
#include "settings/link_page.h"
#include "platform/xdg_associations.h"

namespace {

namespace fs = std::filesystem;
using Flags = uint8_t[xdg_associations::kKinds];

// Checks the link settings in three layers: Applied, which turns one mimeapps.list text into
// another; Write, which does so on the file under XDG_CONFIG_HOME; and the CZemLink page, which
// stores five flag bytes and, once the desktop entry is installed, passes them on to the desktop.
// XdgFolders points the XDG variables at folders of the test's own and has to exist before
// anything looks up a path there. As in the other pages' tests, RunSheet edits and ApplyPage
// writes, so a test that applies needs the redirected folders.
const std::string kZem = "application/x-korvo-zem";
const std::string kDxf = "image/vnd.dxf";
const std::string kP21 = "application/x-korvo-p21";

TEST(XdgAssociationsText, FlagsBecomeDefaultsAndNothingElseChanges) {
    struct Case {
        const char* what;
        std::string before;
        std::vector<uint8_t> flags;  // zem, p21, sfc, jwc, dxf
        std::string after;
    };
    // This section names korvo for the ZEM type too. The case that uses it leaves ZEM unflagged,
    // so a rewrite that matched keys without regard to the section would take the line out.
    const std::string others = "[Added Associations]\n" + kZem + "=korvo.desktop;\n\n";
    const Case cases[] = {
        {"no file: the section made", "", {1, 0, 0, 0, 0},
         "[Default Applications]\n" + kZem + "=korvo.desktop;\n"},
        {"nothing flagged, no file: nothing written", "", {0, 0, 0, 0, 0}, ""},
        {"korvo put first, the other application kept behind it",
         "[Default Applications]\n" + kDxf + "=librecad.desktop;\n", {0, 0, 0, 0, 1},
         "[Default Applications]\n" + kDxf + "=korvo.desktop;librecad.desktop;\n"},
        {"unflagged: korvo taken out, the others kept",
         "[Default Applications]\n" + kZem + "=other.desktop;korvo.desktop;\n", {0, 0, 0, 0, 0},
         "[Default Applications]\n" + kZem + "=other.desktop;\n"},
        {"unflagged: a type left with no application loses its line",
         "[Default Applications]\ntext/plain=gedit.desktop;\n" + kZem + "=korvo.desktop;\n", {0, 0, 0, 0, 0},
         "[Default Applications]\ntext/plain=gedit.desktop;\n"},
        {"unflagged without korvo: the line as it was, blanks and all",
         "[Default Applications]\n" + kDxf + " = librecad.desktop\n", {0, 0, 0, 0, 0},
         "[Default Applications]\n" + kDxf + " = librecad.desktop\n"},
        {"already korvo first: unchanged",
         "[Default Applications]\n" + kZem + "=korvo.desktop;x.desktop;\n", {1, 0, 0, 0, 0},
         "[Default Applications]\n" + kZem + "=korvo.desktop;x.desktop;\n"},
        {"other sections untouched; new lines at the end of the defaults",
         others + "[Default Applications]\ntext/plain=gedit.desktop;\n\n[Removed Associations]\nx/y=z.desktop;\n",
         {0, 1, 0, 0, 0},
         others + "[Default Applications]\ntext/plain=gedit.desktop;\n" + kP21 +
             "=korvo.desktop;\n\n[Removed Associations]\nx/y=z.desktop;\n"},
        {"a file without the section gets it after a blank line", "[Added Associations]\nx/y=z.desktop;",
         {1, 0, 0, 0, 0},
         "[Added Associations]\nx/y=z.desktop;\n\n[Default Applications]\n" + kZem + "=korvo.desktop;\n"},
        {"a last line without its end stays so", "[Default Applications]\ntext/plain=gedit.desktop;",
         {0, 0, 0, 0, 0}, "[Default Applications]\ntext/plain=gedit.desktop;"},
    };
    for (const Case& c : cases) {
        Flags flags = {};
        // The vector's index is unchecked, so each case has to list as many flags as there are
        // kinds.
        for (int i = 0; i < xdg_associations::kKinds; ++i) flags[i] = c.flags[i];
        const std::string after = xdg_associations::Applied(c.before, flags);
        EXPECT_EQ(after, c.after) << c.what;
        // A second pass over its own result must change nothing; otherwise the korvo entry would
        // pile up with each apply, and Write could not answer kUnchanged for the same flags.
        EXPECT_EQ(xdg_associations::Applied(after, flags), after) << c.what << ": applied twice";
    }
}

// A home, desktop data and configuration folder of the case's own.
class XdgFolders {
public:
    // KORVO_HOME must be set, as a std::string cannot be made from a null pointer. The folder
    // carries the test's name and is emptied first, so leftovers of an earlier run do not count.
    XdgFolders() {
        const std::string root = std::string(std::getenv("KORVO_HOME")) + "/xdg-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        config = root + "/config/nested";  // made by the write
        data = root + "/data";
        fs::create_directories(data);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
            const char* value = std::getenv(name);
            // An unset variable is kept as an empty text, and the destructor unsets it again. One
            // that was set but empty also comes back unset, which the XDG rules treat alike.
            kept.emplace_back(name, value != nullptr ? value : "");
        }
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        // A folder that is never made, so a korvo.desktop installed on the machine itself cannot
        // be found and decide the result.
        setenv("XDG_DATA_DIRS", (root + "/nowhere").c_str(), 1);
    }
    // Puts back the variables alone, as they belong to the whole process; the folders stay on disk
    // until the same test runs again.
    ~XdgFolders() {
        for (const auto& [name, value] : kept) {
            if (value.empty()) unsetenv(name.c_str());
            else setenv(name.c_str(), value.c_str(), 1);
        }
    }
    // Not part of the constructor, because some tests need the state before installation.
    void InstallDesktopEntry() const {
        fs::create_directories(data + "/applications");
        std::ofstream(data + "/applications/korvo.desktop") << "[Desktop Entry]\nExec=korvo %f\n";
    }
    std::string MimeApps() const { return config + "/mimeapps.list"; }

    std::string config;
    std::string data;
    std::vector<std::pair<std::string, std::string>> kept;
};

// Reads in binary, zero bytes included. A file that is missing gives an empty text just like an
// empty one, so the tests ask fs::exists where the difference matters.
std::string Slurped(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(XdgAssociationsFile, WrittenUnderTheUsersConfigFolderOnlyWhenItChanges) {
    XdgFolders xdg;
    EXPECT_EQ(xdg_associations::MimeAppsPath(), xdg.MimeApps());
    EXPECT_FALSE(xdg_associations::DesktopEntryInstalled());
    xdg.InstallDesktopEntry();
    EXPECT_TRUE(xdg_associations::DesktopEntryInstalled());

    Flags none = {};
    EXPECT_EQ(xdg_associations::Write(none), xdg_associations::WriteResult::kUnchanged);
    EXPECT_FALSE(fs::exists(xdg.MimeApps())) << "nothing to say, nothing written";
    Flags zem = {1, 0, 0, 0, 0};
    ASSERT_EQ(xdg_associations::Write(zem), xdg_associations::WriteResult::kWritten);
    EXPECT_EQ(Slurped(xdg.MimeApps()), "[Default Applications]\n" + kZem + "=korvo.desktop;\n");
    EXPECT_EQ(xdg_associations::Write(zem), xdg_associations::WriteResult::kUnchanged);
    ASSERT_EQ(xdg_associations::Write(none), xdg_associations::WriteResult::kWritten);
    // Taking out the last application removes the type's line but leaves the section head, so the
    // file is not deleted.
    EXPECT_EQ(Slurped(xdg.MimeApps()), "[Default Applications]\n");
    // No temporary left beside it.
    int files = 0;
    // The configuration folder should hold mimeapps.list and no other regular file after the
    // writes.
    for (const auto& entry : fs::directory_iterator(xdg.config)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);

    // A configuration folder that cannot be made: failed, nothing changed.
    const std::string blocked = xdg.data + "/file";
    // A regular file stands where a parent folder is needed. That fails for any user, while a
    // folder without write permission would not stop root.
    std::ofstream(blocked) << "x";
    // Overrides the value XdgFolders set; its destructor still restores the one from before the
    // test.
    setenv("XDG_CONFIG_HOME", (blocked + "/config").c_str(), 1);
    EXPECT_EQ(xdg_associations::Write(zem), xdg_associations::WriteResult::kFailed);
}

class LinkPageTest : public OptionsPageTest {
protected:
    void SetUp() override {
        OptionsPageTest::SetUp();
        SetMessageBoxHook(nullptr);  // headless boxes, recorded, never waiting
        ASSERT_TRUE(HomePath(file_link::kFile, &link_path));
        // remove_all and not a plain remove, because one test puts a folder with contents or
        // without at this path, and the next must start with nothing there.
        fs::remove_all(link_path);
    }
    void TearDown() override {
        fs::remove_all(link_path);
        OptionsPageTest::TearDown();
    }
    // The text must carry its length, as in std::string("\0\1\0\1\0", 5): built from the literal
    // alone it would end at the first zero byte.
    void WriteLinkFile(const std::string& bytes) const { std::ofstream(link_path, std::ios::binary) << bytes; }
    // The boxes checked, in the file's order.
    static std::string Checked(CDialog& page) {
        std::string out;
        for (int id : CZemLink::kBoxes) out += page.IsDlgButtonChecked(id) == BST_CHECKED ? '1' : '0';
        return out;
    }
    // The page's apply: its message (empty when it passed).
    static std::string Applied(COptionsPage& page) {
        // Drops messages from opening the page, so what is returned belongs to the apply.
        ClearUiRecord();
        bool done = false;
        ApplyPage(page, &done);
        const std::vector<std::string> messages = Messages();
        // A quiet apply has to report done and one with a message has to report not done. This
        // holds for the wait for installation too, although the flags are stored then.
        EXPECT_EQ(done, messages.empty());
        return messages.empty() ? std::string() : messages.back();
    }
    std::string link_path;
};

TEST_F(LinkPageTest, WithoutAFileOnlyNativeDrawingsAreChecked) {
    CZemLink page;
    std::string shown;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) { shown = Checked(p); }), IDOK);
    EXPECT_EQ(shown, "10000");
    // A missing file is the normal state of a new home and is not reported as damage.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LinkPageTest, OnlyDxfCheckedIsStoredAndBecomesTheDesktopsDefault) {
    XdgFolders xdg;
    xdg.InstallDesktopEntry();
    // An ofstream makes no folders, and XdgFolders leaves this one unmade for the write tests.
    fs::create_directories(xdg.config);
    std::ofstream(xdg.MimeApps()) << "[Default Applications]\n" << kZem << "=korvo.desktop;other.desktop;\n"
                                  << "text/plain=gedit.desktop;\n";
    CZemLink page;
    std::string shown;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) {
        // Each press turns a box over from its present state. ZEM starts checked as the default,
        // so one press clears it.
        PressDialogButton(p, 224);  // ＺＥＭ off
        PressDialogButton(p, 222);  // ＤＸＦ on
        PressDialogButton(p, 220);  // Ｐ２１ on and off again
        PressDialogButton(p, 220);
        shown = Checked(p);
    }), IDOK);
    EXPECT_EQ(shown, "00001");
    EXPECT_EQ(Applied(page), "");
    // One byte per kind in the order zem, p21, sfc, jwc, dxf. The length 5 is given because the
    // text starts with zero bytes.
    EXPECT_EQ(Slurped(link_path), std::string("\0\0\0\0\1", 5));
    // ZEM loses korvo but keeps the other application, and the DXF line, which did not exist, is
    // added at the end of the section.
    EXPECT_EQ(Slurped(xdg.MimeApps()), "[Default Applications]\n" + kZem + "=other.desktop;\ntext/plain=gedit.desktop;\n" +
                                           kDxf + "=korvo.desktop;\n");
}

TEST_F(LinkPageTest, WithoutTheDesktopEntryTheFlagsAreStoredAndTheWaitIsSaid) {
    XdgFolders xdg;
    CZemLink page;
    ASSERT_EQ(RunSheet(page, [&](CDialog& p) { PressDialogButton(p, 221); }), IDOK);
    EXPECT_EQ(Applied(page), CZemLink::kAwaitingInstallation);
    // ZEM from the default and SFC from the press, stored although the desktop could not be told.
    EXPECT_EQ(Slurped(link_path), std::string("\1\0\1\0\0", 5));
    EXPECT_FALSE(fs::exists(xdg.MimeApps()));
    // An OK that leaves the flags as they were says nothing of them.
    CZemLink again;
    // This page reads the flags just stored, so its apply finds no change, and the message about
    // the wait is not repeated.
    ASSERT_EQ(RunSheet(again, [&](CDialog&) {}), IDOK);
    EXPECT_EQ(Applied(again), "");
}

TEST_F(LinkPageTest, CancelWritesNothingAndAnUnopenedTabKeepsTheFile) {
    XdgFolders xdg;
    xdg.InstallDesktopEntry();
    // P21 and JWC, the reverse of the default in ZEM, so an apply that wrote the defaults in place
    // of the file's flags would be seen.
    WriteLinkFile(std::string("\0\1\0\1\0", 5));
    {
        CZemLink page;
        ASSERT_EQ(RunSheet(page, [&](CDialog& p) { PressDialogButton(p, 224); }, false), IDCANCEL);
    }
    EXPECT_EQ(Slurped(link_path), std::string("\0\1\0\1\0", 5));
    EXPECT_FALSE(fs::exists(xdg.MimeApps()));

    CZemLink unopened;
    EXPECT_EQ(Applied(unopened), "");
    EXPECT_EQ(Slurped(link_path), std::string("\0\1\0\1\0", 5));
    // Applying a page that was never shown still passes the stored flags to the desktop, with the
    // new lines in the order of the kinds.
    EXPECT_EQ(Slurped(xdg.MimeApps()),
              "[Default Applications]\n" + kP21 + "=korvo.desktop;\napplication/x-korvo-jwc=korvo.desktop;\n");
}

TEST_F(LinkPageTest, ADamagedFileShowsTheDefaultsAndSaysSo) {
    // Three kinds of damage: one byte too many, a value that is neither 0 nor 1, and too few
    // bytes.
    for (const std::string& bytes : {std::string("\1\0\0\0\0\0", 6), std::string("\1\0\2\0\0", 5), std::string("\1", 1)}) {
        WriteLinkFile(bytes);
        // Messages add up over the loop, and the count of one below is meant per file.
        ClearUiRecord();
        CZemLink page;
        std::string shown;
        ASSERT_EQ(RunSheet(page, [&](CDialog& p) { shown = Checked(p); }, false), IDCANCEL);
        EXPECT_EQ(shown, "10000") << bytes.size();
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], CZemLink::kDamagedMessage);
        EXPECT_EQ(Slurped(link_path), bytes) << "a cancelled sheet keeps even a damaged file";
    }
}

TEST_F(LinkPageTest, AFileThatCannotBeWrittenIsNamed) {
    // No flag is checked against the desktop here, but the apply may reach that step, and this
    // keeps it away from the user's own mimeapps.list.
    XdgFolders xdg;
    fs::create_directories(link_path);  // a folder where the file should be
    CZemLink page;
    const std::string message = Applied(page);
    // Searched for and not compared whole, so the test fixes the notice and the file's name but
    // not the wording around them.
    EXPECT_NE(message.find(COptionsApply::kNotWritten), std::string::npos) << message;
    EXPECT_NE(message.find(file_link::kFile), std::string::npos) << message;
}

}  // namespace
