// The desktop's registration: the registry values and the package-folder
// rule, the three desktop entries as the desktop's own tools read them,
// the file types and defaults through xdg-mime, the link page's stored
// flags, and two runs leaving one of each.
#include "setup/registration.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "platform/registry.h"
#include "platform/xdg_associations.h"
#include "setup_fixture.h"

namespace registration_test {

using setup_test::ReadText;
using setup_test::WriteText;
namespace fs = std::filesystem;

// Runs the installer's registration calls inside the fixture's throwaway home and checks what they
// leave there: registry values, desktop entries, file type defaults and caches. Results are read
// back in three ways: through the registry calls, as plain text of the written files, and from the
// output of the desktop's own tools. The cases share no files, because the fixture makes a new
// root for each one, but they do share the process environment. A cache refresh may still be
// running when a registration call returns, so cases that look at caches or ask the tools call
// FinishDesktopRefresh first.
std::string Value(HKEY root, const char* name) {
    HKEY key = 0;
    // A missing key and a missing value give different marks, so a failed comparison tells which
    // of the two it met.
    if (RegOpenKeyEx(root, setup::kProductKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "<no key>";
    char value[512] = {};
    DWORD size = sizeof value;
    DWORD type = 0;
    const LONG result = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? std::string(value) : std::string("<none>");
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa". The part must not be empty, since an empty one matches at every position.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The output of a program run with the test's environment, without a shell
// of our making (popen's shell only starts it).
std::string Output(const std::string& command) {
    // Error output is merged in, so a tool's complaint becomes part of the text compared. The exit
    // status is dropped when pclose runs; callers can judge by the text only. If popen fails the
    // pointer is null, the loop is skipped and the result is empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::string out;
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// The shell prints a path or name for a command it finds and nothing for one it doesn't, so empty
// output means the tool is absent.
bool Have(const char* tool) { return !Output(std::string("command -v ") + tool).empty(); }

class RegistrationTest : public setup_test::SetupTest {};

TEST_F(RegistrationTest, TheClosingValuesStandInBothRootsOnceAfterTwoRuns) {
    ASSERT_TRUE(setup::WriteClosingValues(Target().string()).ok);
    ASSERT_TRUE(setup::WriteClosingValues(Target().string()).ok);
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        EXPECT_EQ(Value(root, "_dir"), Target().string());
        EXPECT_EQ(Value(root, "_SP"), "4d");
    }
    // The registry calls above would not reveal a doubled line, so the file itself is counted. Two
    // is one line for each root; a second run that appended instead of replacing would give four.
    const std::string file = ReadText(root_ / "config/korvo/registry");
    EXPECT_EQ(Count(file, "\"_dir\"="), 2u) << file;
    EXPECT_EQ(Count(file, "\"_SP\"="), 2u) << file;
}

// A settings file that cannot be read is kept, and the refusal says its
// line and why.
TEST_F(RegistrationTest, ASettingsFileThatCannotBeReadIsKeptAndToldWithItsLine) {
    const fs::path file = root_ / "config/korvo/registry";
    fs::create_directories(file.parent_path());
    const std::string damaged = "[HKEY_LOCAL_MACHINE\\Software\\TEMBROVA\\KORVO\\5.0\\plotdrv]\nCOM1=/dev/ttyUSB0\n";
    std::ofstream(file, std::ios::trunc) << damaged;
    const setup::RegistrationResult result = setup::WriteClosingValues(Target().string());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("2 行目"), std::string::npos) << result.message;
    // The whole text is compared, so neither a partial rewrite nor closing values appended to the
    // damaged file would pass.
    EXPECT_EQ(ReadText(file), damaged);
}

TEST_F(RegistrationTest, ThePackageFolderIsRecordedOnlyWhereItMayBeRemovedLater) {
    struct Case {
        const char* what;
        fs::path package;
        fs::path target;
        bool recorded;
    };
    const Case cases[] = {
        {"an unpacked package beside the target", root_ / "media", Target(), true},
        {"the target itself", Target(), Target(), false},
        {"inside the target", Target() / "package", Target(), false},
        {"holding the target", root_ / "data", Target(), false},
        {"the home folder", root_ / "home", Target(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(c.package);
        fs::create_directories(c.target);
        HKEY key = 0;
        // Clears what the previous case recorded; otherwise a refused folder would still show the
        // older path. On the first pass the key may not exist yet, and then there is nothing to
        // clear.
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, setup::kProductKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
            RegDeleteValue(key, "_dir2");
            RegCloseKey(key);
        }
        EXPECT_EQ(setup::RecordPackageFolder(c.package.string(), c.target.string()), c.recorded);
        EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, "_dir2"), c.recorded ? c.package.string() : "<none>");
    }
}

TEST_F(RegistrationTest, ExecArgumentsAreQuotedByTheEntryRules) {
    struct Case {
        std::string argument;
        std::string quoted;
    };
    // A space or a reserved character puts the whole argument in quotes, and inside them the
    // dollar, backquote, double quote and backslash each get a backslash. A percent sign is
    // doubled without quotes, because a single one would start a field code such as %f. So
    // /back\slash becomes "/back\\slash", and the entry's text then doubles those two backslashes
    // to four.
    const Case cases[] = {
        {"/opt/korvo/bin/korvo", "/opt/korvo/bin/korvo"},
        {"/home/u/my cad/bin/korvo", "\"/home/u/my cad/bin/korvo\""},
        {"/a$b/`c`/\"d\"", "\"/a\\$b/\\`c\\`/\\\"d\\\"\""},
        {"/100%/korvo", "/100%%/korvo"},
        {"/back\\slash", "\"/back\\\\slash\""},
    };
    for (const Case& c : cases) EXPECT_EQ(setup::QuotedExecArgument(c.argument), c.quoted) << c.argument;
    // The value's own escapes come on top: a backslash is written twice again.
    EXPECT_NE(setup::MainEntryText("/x\\y").find("Exec=\"/x\\\\\\\\y/bin/korvo\" %f\n"), std::string::npos)
        << setup::MainEntryText("/x\\y");
}

TEST_F(RegistrationTest, TheDesktopsToolsAcceptTheEntriesAndFindKorvosFileType) {
    if (!Have("desktop-file-validate") || !Have("xdg-mime") || !Have("update-mime-database")) {
        GTEST_SKIP() << "desktop-file-utils, xdg-utils and shared-mime-info are not installed";
    }
    // The space in the folder name forces a quoted Exec line, so the validator sees the harder
    // form.
    const fs::path target = root_ / "data/my korvo";
    fs::create_directories(target);
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(setup::WriteDesktopEntries(Source().string(), target.string()).ok);
        ASSERT_TRUE(setup::RegisterFileTypes(target.string()).ok);
    }
    const fs::path applications = root_ / "data/applications";
    for (const char* entry : {setup::kMainEntry, setup::kManualEntry, setup::kUninstallEntry}) {
        const std::string said = Output("desktop-file-validate '" + (applications / entry).string() + "'");
        EXPECT_EQ(said, "") << entry << ":\n" << ReadText(applications / entry);
    }
    EXPECT_TRUE(xdg_associations::DesktopEntryInstalled());
    // The queries below rely on the refreshed caches, so the refresh has to end before they run.
    setup::FinishDesktopRefresh();
    WriteText(root_ / "home/plan.zem", "Korvo-2D-Vr4.0 a drawing");
    // xdg-mime chooses how it looks things up by the current desktop. Fixing the variable keeps
    // the answers from depending on the session that runs the tests.
    setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
    EXPECT_EQ(Output("xdg-mime query filetype '" + (root_ / "home/plan.zem").string() + "'"), "application/x-korvo-zem");
    EXPECT_EQ(Output("xdg-mime query default application/x-korvo-zem"), "korvo.desktop");
    unsetenv("XDG_CURRENT_DESKTOP");
    // Two runs: one line of korvo in the defaults, one file of each.
    const std::string defaults = ReadText(root_ / "config/mimeapps.list");
    EXPECT_EQ(Count(defaults, "korvo.desktop"), 1u) << defaults;
    size_t entries = 0;
    // The folder also holds mimeinfo.cache, so only names ending in .desktop are counted; each
    // comparison adds 0 or 1.
    for (const auto& file : fs::directory_iterator(applications)) entries += file.path().extension() == ".desktop";
    EXPECT_EQ(entries, 3u);
}

TEST_F(RegistrationTest, TheLinkPagesStoredFlagsAreAppliedWhenTheEntryIsInstalled) {
    struct Case {
        const char* what;
        const char* flags;  // DATA\file_link.dat, 5 bytes; null: none stored
        std::vector<std::string> defaults;
    };
    // The rows show which byte stands for which type: byte 0 for native drawings, byte 3 for JWC
    // and byte 4 for DXF. With no file stored, native drawings alone become the default.
    const Case cases[] = {
        {"nothing stored: native drawings", nullptr, {"application/x-korvo-zem"}},
        {"DXF only", "\0\0\0\0\1", {"image/vnd.dxf"}},
        {"native and JWC", "\1\0\0\1\0", {"application/x-korvo-zem", "application/x-korvo-jwc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are removed first, so defaults or flags left by the previous case can't
        // satisfy this one.
        fs::remove(root_ / "config/mimeapps.list");
        fs::remove(Target() / "DATA/file_link.dat");
        // The length is given because the flags contain zero bytes; read as a C string,
        // "\0\0\0\0\1" would end at once and store nothing.
        if (c.flags != nullptr) WriteText(Target() / "DATA/file_link.dat", std::string(c.flags, 5));
        ASSERT_TRUE(setup::RegisterFileTypes(Target().string()).ok);
        const std::string defaults = ReadText(root_ / "config/mimeapps.list");
        size_t korvo = 0;
        for (const char* type : xdg_associations::kMimeTypes) {
            const bool expected = std::find(c.defaults.begin(), c.defaults.end(), type) != c.defaults.end();
            EXPECT_EQ(defaults.find(std::string(type) + "=korvo.desktop;") != std::string::npos, expected) << type;
            korvo += expected;
        }
        // The total catches mentions the loop can't see, such as a type outside the list or a
        // second line for the same type. For native and JWC it must be exactly 2.
        EXPECT_EQ(Count(defaults, "korvo.desktop"), korvo);
    }
}

// The modification time of a file, in nanoseconds; 0 when it is missing.
long long Time(const fs::path& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return 0;
    // Seconds and nanoseconds become one number, so two writes within the same second still
    // differ: 5 s and 20 ms give 5020000000.
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// The caches' tools run only when what they read changed after the cache
// was made, so an installation repeated as it was costs no refresh.
TEST_F(RegistrationTest, TheDesktopsCachesAreMadeAgainOnlyWhenWhatTheyReadChanged) {
    if (!Have("update-mime-database") || !Have("update-desktop-database")) {
        GTEST_SKIP() << "shared-mime-info and desktop-file-utils are not installed";
    }
    const fs::path mimeCache = root_ / "data/mime/mime.cache";
    const fs::path desktopCache = root_ / "data/applications/mimeinfo.cache";
    ASSERT_TRUE(setup::WriteDesktopEntries(Source().string(), Target().string()).ok);
    ASSERT_TRUE(setup::RegisterFileTypes(Target().string()).ok);
    setup::FinishDesktopRefresh();
    // Without these two checks a cache that was never made would read 0 before and after, and pass
    // as "not made again".
    ASSERT_NE(Time(mimeCache), 0) << "no mime cache made";
    ASSERT_NE(Time(desktopCache), 0) << "no desktop cache made";

    struct Case {
        const char* what;
        fs::path target;
        bool removeMimeCache;
        bool mimeMade, desktopMade;
    };
    // The order matters, since each case starts from the state the one before it left. The second
    // moves the entries to another folder, which touches only the desktop cache. The third keeps
    // that folder, so only the removed mime cache has to be made again.
    const Case cases[] = {
        {"the same registration again", Target(), false, false, false},
        {"the entries name another folder", root_ / "data/elsewhere", false, false, true},
        {"the mime cache was removed", root_ / "data/elsewhere", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long mimeBefore = Time(mimeCache), desktopBefore = Time(desktopCache);
        // Past the file system clock's step, so a cache made again shows.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (c.removeMimeCache) fs::remove(mimeCache);
        ASSERT_TRUE(setup::WriteDesktopEntries(Source().string(), c.target.string()).ok);
        ASSERT_TRUE(setup::RegisterFileTypes(c.target.string()).ok);
        setup::FinishDesktopRefresh();
        EXPECT_EQ(Time(mimeCache) != mimeBefore, c.mimeMade);
        // A removed cache that was not rebuilt reads 0, which also differs from the earlier time
        // and would pass the check above. This line tells the two apart.
        EXPECT_NE(Time(mimeCache), 0);
        EXPECT_EQ(Time(desktopCache) != desktopBefore, c.desktopMade);
    }
}

// The caches' refresh runs while the completion shows: the registration
// returns with the tool still working, and the wait comes after.
TEST_F(RegistrationTest, TheRegistrationReturnsWhileTheCachesToolStillRuns) {
    const fs::path tools = root_ / "tools";
    const fs::path go = root_ / "go", log = root_ / "tool.log";
    WriteText(tools / "update-mime-database",
              "#!/bin/sh\ni=0\nwhile [ ! -e '" + go.string() + "' ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done\n"
              "echo done >> '" + log.string() + "'\n");
    fs::permissions(tools / "update-mime-database", fs::perms(0755));
    const char* oldPath = std::getenv("PATH");
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string saved = oldPath != nullptr ? oldPath : "";
    setenv("PATH", (tools.string() + ":/usr/bin:/bin").c_str(), 1);

    const setup::RegistrationResult result = setup::RegisterFileTypes(Target().string());
    // Has to be read before "go" is written, because from then on the tool may finish at any
    // moment.
    const bool doneAtReturn = fs::exists(log);
    WriteText(go, "");
    setup::FinishDesktopRefresh();
    // Restored before the assertions: a failing ASSERT leaves the function at once, and later
    // cases would run with the changed path.
    setenv("PATH", saved.c_str(), 1);

    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_FALSE(doneAtReturn) << "the registration waited for the tool";
    EXPECT_EQ(ReadText(log), "done\n") << "the wait did not wait for the tool";
}

}  // namespace registration_test
