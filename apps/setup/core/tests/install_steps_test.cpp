// The installation steps on a small package: components by target, the
// manifest, the library paths, settings kept over an installation, the
// installer passing itself over, and the failures that stop a run.
#include "setup/install_steps.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <vector>

#include "homefiles/init_param_file.h"
#include "setup/manifest.h"
#include "setup/uninstall.h"
#include "setup_fixture.h"

namespace install_steps_test {

using setup_test::Disk;
using setup_test::ReadText;
using setup_test::WriteText;
namespace fs = std::filesystem;

// Every file under a folder with its contents, for "left as it was".
std::map<std::string, std::string> Tree(const fs::path& folder) {
    // A map keyed by relative path compares equal whatever order the iterator visits in. Folders
    // enter it with a marker in place of contents, so an empty folder that was added or lost shows
    // up as a difference too.
    std::map<std::string, std::string> files;
    // A missing path and a plain file both give an empty map; the recursive iterator would throw
    // on them. A caller that must tell the two apart has to look for itself, as the failure test
    // does with wasFile.
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        files[relative] = entry.is_directory() ? std::string("<folder>") : ReadText(entry.path());
    }
    return files;
}

std::vector<std::string> LibraryNames(const fs::path& settings) {
    init_param::Image image;
    // EXPECT and not ASSERT, since the ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_EQ(init_param::Read(settings.string(), &image), init_param::ReadResult::kRead);
    std::vector<std::string> names;
    // The names keep the order of the settings file, so a caller can check where an entry was put
    // as well as that it is there.
    for (int i = 0; i < image.lpath.count; ++i) names.emplace_back(image.lpath.name[i]);
    return names;
}

class InstallStepsTest : public setup_test::SetupTest {
protected:
    setup::StepsResult Copy(const setup::Selection& selection, setup::FileIdentity self = {}) {
        return setup::RunCopySteps(selection, nullptr, self);
    }
};

// Components by the target's state: what is placed, what the manifest
// lists and which library entries the settings hold afterwards.
TEST_F(InstallStepsTest, ComponentsByTarget) {
    struct Case {
        const char* what;
        bool program;
        std::vector<int> catalogues;
        bool installedBefore;  // a program installation stands in the target
        // Program files expected after the run, whoever put them there: in the third case the
        // selection has no program and they come from the installation made before it.
        bool programFiles;
        size_t libraryEntries;  // -1: no settings file
        std::vector<std::string> categories;
    };
    const Case cases[] = {
        {"program only, empty target", true, {}, false, true, 0, {}},
        {"one catalogue, empty target: no settings to write into", false, {1}, false, false, size_t(-1), {"バス"}},
        {"one catalogue over an installation", false, {3}, true, true, 1, {"給湯器"}},
        {"all, empty target", true, {1, 2, 3, 4, 5, 6}, false, true, 20, {"バス", "キッチン", "給湯器", "ロメニス", "洗面", "トイレ"}},
        {"all over an installation", true, {1, 2, 3, 4, 5, 6}, true, true, 20, {"バス", "トイレ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh target, files left by the case before would satisfy the checks of this
        // one.
        fs::remove_all(Target());
        if (c.installedBefore) {
            // The earlier installation has no catalogue, and by the first case that leaves 0
            // library entries. The count checked later therefore comes from this case's catalogues
            // alone.
            ASSERT_TRUE(Copy(Choose(true, {})).ok);
        }
        setup::Selection selection = Choose(c.program, {});
        // Catalogues are numbered from 1 in the table and from 0 in the selection: 3 sets
        // catalogue[2].
        for (int flag : c.catalogues) selection.catalogue[flag - 1] = true;
        const setup::StepsResult result = Copy(selection);
        ASSERT_TRUE(result.ok) << result.message;
        for (const char* folder : {"bin", "lib", "DATA", "TEMP", "CHGFILE", "BACKUP", "USER"}) {
            EXPECT_TRUE(fs::is_directory(Target() / folder)) << folder;
        }
        EXPECT_EQ(fs::exists(Target() / "bin/korvo"), c.programFiles);
        EXPECT_EQ(fs::exists(Target() / "lib/libZemFile.so.5"), c.programFiles);
        EXPECT_EQ(fs::exists(Target() / "korvo.pdf"), c.programFiles);
        EXPECT_EQ(fs::exists(Target() / "USER/sample.zem"), c.programFiles);
        EXPECT_FALSE(fs::exists(Target() / "DATA/notes.txt")) << "only the settings patterns";
        const fs::path settings = Target() / "DATA/init_param.dat";
        // The -1 wraps to the largest size_t, which no real count reaches. It has to be tested
        // first, because LibraryNames reports a failure when there is no file to read.
        if (c.libraryEntries == size_t(-1)) {
            EXPECT_FALSE(fs::exists(settings));
        } else {
            EXPECT_EQ(LibraryNames(settings).size(), c.libraryEntries);
        }
        for (const std::string& category : c.categories) {
            EXPECT_TRUE(fs::is_directory(Target() / Disk(std::string("VENSA/") + category))) << category;
        }
        std::vector<setup::ManifestEntry> entries;
        ASSERT_EQ(setup::ReadManifest(Target().string(), &entries), setup::ManifestRead::kRead);
        for (const setup::ManifestEntry& entry : entries) {
            // A folder has no file size to compare; fs::file_size reports an error for a directory
            // on this platform.
            if (entry.folder) continue;
            EXPECT_EQ(fs::file_size(Target() / entry.path), entry.size) << entry.path;
        }
    }
}

TEST_F(InstallStepsTest, FilesKeepTheirModeAndTheManifestListsEachWithSizeAndTime) {
    // Modes the user's mask would narrow are the source's all the same.
    const std::pair<const char*, unsigned> modes[] = {
        {"bin/korvo", 0755}, {"bin/plotdrv", 0775}, {"lib/libplatform.so", 0444}, {"korvo.pdf", 0600}};
    for (const auto& [file, mode] : modes) fs::permissions(Source() / file, fs::perms(mode));
    // With 027 a plain create would turn 0775 and 0755 into 0750, and 0444 into 0440. The modes
    // checked below therefore hold only if the copy sets them explicitly.
    const mode_t mask = umask(027);
    const bool copied = Copy(Choose(true, {1})).ok;
    // The mask belongs to the whole process, so it is put back before the assertion; a failed copy
    // would otherwise return with it still narrowed for the tests that follow.
    umask(mask);
    ASSERT_TRUE(copied);
    for (const auto& [file, mode] : modes) {
        // perms::all covers the nine read, write and execute bits and leaves out set-id and
        // sticky.
        EXPECT_EQ(fs::status(Target() / file).permissions() & fs::perms::all, fs::perms(mode)) << file;
    }
    std::vector<setup::ManifestEntry> entries;
    ASSERT_EQ(setup::ReadManifest(Target().string(), &entries), setup::ManifestRead::kRead);
    std::map<std::string, setup::ManifestEntry> byPath;
    for (const setup::ManifestEntry& e : entries) byPath[e.path] = e;
    for (const char* file : {"bin/korvo", "lib/libplatform.so", "DATA/pens.dat", "USER/sample.zem", "korvo.pdf"}) {
        // This has to come before the lookups below: operator[] on a missing path would insert a
        // blank entry and the comparisons would run against that.
        ASSERT_EQ(byPath.count(file), 1u) << file;
        struct stat st {};
        ASSERT_EQ(stat((Target() / file).c_str(), &st), 0);
        // Size, seconds and nanoseconds are what the uninstaller's Unchanged compares. One
        // nanosecond of difference makes it count the file as kept and leave it in place.
        EXPECT_EQ(byPath[file].size, static_cast<uint64_t>(st.st_size)) << file;
        EXPECT_EQ(byPath[file].seconds, st.st_mtim.tv_sec) << file;
        EXPECT_EQ(byPath[file].nanoseconds, st.st_mtim.tv_nsec) << file;
    }
    EXPECT_TRUE(byPath["bin"].folder);
    // The manifest holds paths in the form OsPath gives, so the lookup key is converted the same
    // way.
    EXPECT_TRUE(byPath[OsPath(std::string("VENSA/バス/一般浴槽")).str()].folder);
    // The library paths were rewritten after the copy: the manifest holds
    // the file as it is now, so the uninstaller still knows it.
    struct stat st {};
    ASSERT_EQ(stat((Target() / "DATA/init_param.dat").c_str(), &st), 0);
    EXPECT_EQ(byPath["DATA/init_param.dat"].size, static_cast<uint64_t>(st.st_size));
    for (const auto& entry : fs::recursive_directory_iterator(Target())) {
        // An extension is compared with itself and passes, except .tmp, which is compared with an
        // empty text and fails.
        EXPECT_EQ(entry.path().extension(), entry.path().extension() == ".tmp" ? "" : entry.path().extension())
            << "a temporary was left: " << entry.path();
    }
}

TEST_F(InstallStepsTest, OverAnInstallationTheSettingsStayAndEntriesJoinOnce) {
    ASSERT_TRUE(Copy(Choose(true, {1})).ok);
    WriteText(Target() / "DATA/pens.dat", "the user's pens");
    // One default is edited and another removed, to tell apart the two rules for DATA: a file that
    // is there stays, a missing one is copied again.
    fs::remove(Target() / "DATA/parts.lst");
    WriteText(Source() / "bin/korvo", "korvo program, newer");
    // The user added a library of their own meanwhile.
    init_param::Image image;
    ASSERT_EQ(init_param::Read((Target() / "DATA/init_param.dat").string(), &image), init_param::ReadResult::kRead);
    // Entries fill 0 to count - 1, so index count is the first free slot. The count is raised
    // after name and folder are filled in.
    const int before = image.lpath.count;
    std::strcpy(image.lpath.name[before], "mine");
    std::strcpy(image.lpath.folder[before], "/home/u/parts");
    image.lpath.count = before + 1;
    ASSERT_TRUE(init_param::Write((Target() / "DATA/init_param.dat").string(), image));

    ASSERT_TRUE(Copy(Choose(true, {1, 2})).ok);
    // The same selection again must add nothing. A join that does not look for existing entries
    // would show here as repeated names.
    ASSERT_TRUE(Copy(Choose(true, {1, 2})).ok);
    EXPECT_EQ(ReadText(Target() / "DATA/pens.dat"), "the user's pens");
    EXPECT_EQ(ReadText(Target() / "DATA/parts.lst"), "a list") << "a missing default is added";
    EXPECT_EQ(ReadText(Target() / "bin/korvo"), "korvo program, newer");
    const std::vector<std::string> names = LibraryNames(Target() / "DATA/init_param.dat");
    // Six names: the three of catalogue 1 from the first run, then the user's own, then the two of
    // catalogue 2 appended behind it. Catalogue 1 was chosen three times and is listed once.
    EXPECT_EQ(names, (std::vector<std::string>{"バス/ユニットバス", "バス/一般浴槽", "バス/水栓金具", "mine",
                                               "キッチン/システム", "キッチン/水栓金具"}));
}

TEST_F(InstallStepsTest, TheRunningInstallerIsPassedOverByIdentityNotName) {
    // The name differs from the real installer's in case alone, so a comparison by name that
    // ignores case would pass over this file as well.
    WriteText(Source() / "bin/SetUp", "another program named like the installer");
    struct stat st {};
    ASSERT_EQ(stat((Source() / "bin/setup").c_str(), &st), 0);
    // Device and inode number together identify a file, whatever path or name it is reached by.
    ASSERT_TRUE(Copy(Choose(true, {}), setup::FileIdentity{st.st_dev, st.st_ino}).ok);
    EXPECT_FALSE(fs::exists(Target() / "bin/setup"));
    EXPECT_TRUE(fs::exists(Target() / "bin/SetUp"));
    EXPECT_TRUE(fs::exists(Target() / "bin/plotdrv"));
}

TEST_F(InstallStepsTest, EveryStepTellsItsProgressAndTheBarAdvancesFourteenTimesWithRegistration) {
    std::vector<int> started;
    int advances = 0;
    std::vector<std::string> files;
    const setup::StepsResult result = setup::RunInstallSteps(Choose(true, {3}), [&](const setup::ProgressEvent& e) {
        if (e.kind == setup::ProgressEvent::Kind::kStepStarted) started.push_back(e.step);
        if (e.kind == setup::ProgressEvent::Kind::kAdvance) ++advances;
        if (e.kind == setup::ProgressEvent::Kind::kFile) files.push_back(e.name);
    });
    ASSERT_TRUE(result.ok) << result.message;
    // Comparing the whole list checks that each step starts exactly once and in ascending order.
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(advances, 14);
    EXPECT_NE(std::find(files.begin(), files.end(), "korvo.pdf"), files.end());
}

TEST_F(InstallStepsTest, ASelectionWithNothingIsRefusedAndTheSourceAsTargetOnlyRegisters) {
    const setup::StepsResult none = setup::RunInstallSteps(Choose(false, {}), nullptr);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message, setup::kNothingChosen);
    // The refusal comes before the target folder is made.
    EXPECT_FALSE(fs::exists(Target()));

    setup::Selection same = Choose(true, {1});
    // The added "/." makes the text differ from the source path while it still names the same
    // folder, so comparing the two as plain strings would not recognise them.
    same.target = (Source() / ".").string();
    const auto before = Tree(Source());
    ASSERT_TRUE(setup::RunInstallSteps(same, nullptr).ok);
    EXPECT_EQ(Tree(Source()), before) << "nothing copied onto itself, no manifest";
    EXPECT_TRUE(fs::exists(root_ / "data/applications/korvo.desktop"));
}

// Each failure stops the run with a message naming the file and its cause,
// and the uninstaller then leaves the target as it was before the run.
TEST_F(InstallStepsTest, FailuresStopWithTheirMessageAndUninstallRestoresTheTarget) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int step;
        std::string names;  // in the message
        std::string cause;
        // Needed where a case changes the package, which all cases share. Changes to the target
        // need none, as the loop clears it before the next case.
        std::function<void()> undo = [] {};
    };
    const Case cases[] = {
        {"a file where the target folder goes", [&] { WriteText(Target(), "a file"); }, 1, Target().string(),
         "同じ名前のファイルがあります。"},
        {"a file where DATA goes", [&] { WriteText(Target() / "DATA", "a file"); }, 1, (Target() / "DATA").string(),
         "同じ名前のファイルがあります。"},
        {"a source file removed", [&] { fs::remove(Source() / "korvo.pdf"); }, 5, (Source() / "korvo.pdf").string(),
         "パッケージにありません。", [&] { WriteText(Source() / "korvo.pdf", "%PDF-1.4 manual"); }},
        {"a link in the package", [&] { fs::create_symlink("/etc/passwd", Source() / "bin/passwd"); }, 3,
         (Source() / "bin/passwd").string(), setup::kNotRegularFile, [&] { fs::remove(Source() / "bin/passwd"); }},
        {"a pipe in the package", [&] { ASSERT_EQ(mkfifo((Source() / "lib/libpipe.so").c_str(), 0644), 0); }, 4,
         (Source() / "lib/libpipe.so").string(), setup::kNotRegularFile, [&] { fs::remove(Source() / "lib/libpipe.so"); }},
        {"a full disk (file size limit)",
         [&] {
             // Written before the limit is lowered, as this 1 MiB file is itself four times the
             // 256 KiB allowed afterwards.
             WriteText(Source() / "lib/libbig.so", std::string(1 << 20, 'x'));
             struct rlimit limit {};
             getrlimit(RLIMIT_FSIZE, &limit);
             // Lowering the soft limit alone lets an unprivileged process raise it again. A write
             // starting at the limit fails with EFBIG if SIGXFSZ is ignored or handled; the
             // signal's default action ends the process.
             limit.rlim_cur = 256 << 10;
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         4, (Target() / "lib/libbig.so").string(), "ディスクの空き領域が足りません。",
         [&] {
             struct rlimit limit {};
             getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = limit.rlim_max;
             setrlimit(RLIMIT_FSIZE, &limit);
             fs::remove(Source() / "lib/libbig.so");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Target());
        // Just the parent is made, leaving the target's own path free for the case that puts a
        // plain file there.
        fs::create_directories(Target().parent_path());
        c.arrange();
        // Taken after arrange, so the obstacle itself counts as part of what must survive.
        const auto before = Tree(Target());
        const bool wasFile = fs::is_regular_file(Target());
        const setup::StepsResult result = Copy(Choose(true, {1}));
        // Undone before any check and before the uninstaller runs, so that the file size limit and
        // the package are back to normal for both.
        c.undo();
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.step, c.step);
        EXPECT_NE(result.message.find(c.names), std::string::npos) << result.message;
        EXPECT_NE(result.message.find(c.cause), std::string::npos) << result.message;
        // The returned result is not looked at; the tree decides. With a file at DATA, for
        // example, the tree must again hold that one file, and the target folder stays because it
        // is not empty. Where there was no target before, nothing may be left in it.
        setup::Uninstall(Target().string());
        if (wasFile) {
            // Tree gives an empty map for a plain file, so its contents are compared directly.
            EXPECT_EQ(ReadText(Target()), "a file");
        } else {
            EXPECT_EQ(Tree(Target()), before);
        }
    }
}

// Without the right to write the target's parent the run stops at step 1
// naming the folder (as root the run drops to an unprivileged user in a
// child of its own, since root may write anywhere).
TEST_F(InstallStepsTest, WithoutPermissionTheRunStopsNamingTheFolder) {
    const fs::path locked = root_ / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms(0555));
    // The unprivileged child must be able to pass through the root folder and read the package, or
    // the run could fail on the source instead of on the locked target.
    fs::permissions(root_, fs::perms(0755));
    for (const auto& entry : fs::recursive_directory_iterator(root_ / "media")) {
        fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0755) : fs::perms(0644));
    }
    setup::Selection selection = Choose(true, {});
    selection.target = (locked / "korvo").string();
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(channel[0]);
        // The group goes first: once the user id is dropped, the process no longer has the right
        // to change its group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        const setup::StepsResult result = setup::RunCopySteps(selection, nullptr, {});
        // The first line holds ok and step, as in "0 1" for a failure at step 1, and the message
        // follows after the line break.
        const std::string said = std::to_string(result.ok) + " " + std::to_string(result.step) + "\n" + result.message;
        if (write(channel[1], said.data(), said.size()) != static_cast<ssize_t>(said.size())) _exit(2);
        // _exit skips the test framework's teardown and exit handlers, which belong to the parent.
        _exit(0);
    }
    // The parent's copy of the write end must be closed, or read would never report the end of the
    // data and the loop would wait for ever.
    close(channel[1]);
    std::string said;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0) said.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    // Waiting comes after the pipe is drained; a child blocked on a full pipe could otherwise
    // never exit.
    waitpid(child, &status, 0);
    // Made writable again ahead of the assertion, which may leave the test at once.
    fs::permissions(locked, fs::perms(0755));
    // Exit code 3 means the privileges could not be dropped and 2 that the report was not written
    // whole; in both cases the text read is no basis for the checks below.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(said.substr(0, said.find('\n')), "0 1");
    EXPECT_NE(said.find((locked / "korvo").string()), std::string::npos) << said;
    EXPECT_NE(said.find("アクセスが拒否されました。"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(locked / "korvo"));
}

}  // namespace install_steps_test
