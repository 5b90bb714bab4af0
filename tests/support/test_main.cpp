// Entry point of every test executable: gives each test process private
// folders and names before anything else runs, then hands over to
// GoogleTest. CTest runs test processes in parallel, and none of them may
// touch the user's real home, settings or shared memory.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "left_sections.h"

#ifndef KORVO_TEST_TMP_DEFAULT
#define KORVO_TEST_TMP_DEFAULT "/tmp"
#endif

#ifndef KORVO_LSAN_SUPPRESSIONS
#define KORVO_LSAN_SUPPRESSIONS ""
#endif

// The sanitizers read these before main; a run can still override them
// through ASAN_OPTIONS / UBSAN_OPTIONS.
extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
// What the libraries below us keep to the end of a process (the file
// tests/support/sanitizer_leaks.supp says which and why). The programs a
// case starts read the same file through LSAN_OPTIONS, set in main.
extern "C" const char* __lsan_default_suppressions() { return KORVO_LSAN_SUPPRESSIONS; }
// The stored records are packed, so the pointers some of them hold to heap
// arrays (a hatching's figures) lie at any byte: the leak checker looks for
// pointers at every byte instead of at aligned words only, or it takes
// those arrays for lost. The programs a case starts get the same option.
constexpr const char* kLeakOptions = "use_unaligned=1";
extern "C" const char* __lsan_default_options() { return kLeakOptions; }

namespace {

// The folders the cases give the program below the root end up in fixed
// fields of the stored formats: the settings' library folder, the folder a
// placement block names and the home the state file keeps are 100 bytes
// each, and other paths a case builds there have limits of their own. The
// cases fit them with a root of up to some 60 bytes; a longer one (the
// default root lies in the build folder, so a tree at a long path makes it
// long) would have the formats refuse what the cases store. The margin
// leaves room for a case with a deeper folder.
constexpr size_t kLongestRoot = 50;

std::string MakePrivateRoot() {
    const char* base = std::getenv("KORVO_TEST_TMP");
    std::string pattern = std::string(base ? base : KORVO_TEST_TMP_DEFAULT) + "/run.XXXXXX";
    if (pattern.size() > kLongestRoot) {
        // A fresh folder of the process's own, made and removed as the
        // root under the build folder is; nothing there is taken as found.
        pattern = std::string(P_tmpdir) + "/korvo-test.XXXXXX";
    } else {
        std::filesystem::create_directories(std::filesystem::path(pattern).parent_path());
    }
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    // The print system's filters run as a user of their own and must reach
    // the folders a case gives them below the root; they cannot list it.
    std::filesystem::permissions(pattern, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                              std::filesystem::perms::others_exec);
    return pattern;
}

void SetPrivateFolder(const char* variable, const std::string& path) {
    std::filesystem::create_directories(path);
    setenv(variable, path.c_str(), 1);
}

// The programs a case starts (the program itself, its companions, peers
// under a virtual screen) are built with the same sanitizers: they keep
// the leak options and the suppressions of the tests, unless the run names
// its own.
void ShareLeakSuppressions(const char* file) {
    const char* options = std::getenv("LSAN_OPTIONS");
    std::string value = options != nullptr ? options : "";
    if (value.find("use_unaligned=") == std::string::npos) {
        if (!value.empty()) value += ':';
        value += kLeakOptions;
    }
    if (value.find("suppressions=") == std::string::npos) value += std::string(":suppressions=") + file;
    setenv("LSAN_OPTIONS", value.c_str(), 1);
}

// Names the suites after which sections of this process's tag are there
// that were not before it, so that a run that leaves some tells which
// cases made them. Sections a suite shares among its cases are given up by
// its end; the process's end checks what remains.
class LeftSectionsReport : public testing::EmptyTestEventListener {
public:
    explicit LeftSectionsReport(std::string tag) : tag_(std::move(tag)) {}
    void OnTestSuiteStart(const testing::TestSuite&) override { before_ = left_sections::OfTag(tag_); }
    void OnTestSuiteEnd(const testing::TestSuite& suite) override {
        for (const std::string& name : left_sections::OfTag(tag_)) {
            if (std::find(before_.begin(), before_.end(), name) == before_.end()) {
                std::fprintf(stderr, "%s left the shared-memory section %s\n", suite.name(), name.c_str());
            }
        }
    }

private:
    std::string tag_;
    std::vector<std::string> before_;
};

std::string the_tag, the_root;
pid_t the_process = 0;

// The programs still running that were started below this process (the
// program itself, its companions, servers a case ran): every one of them
// has this process's root in its environment.
std::vector<pid_t> ProgramsOfTheRoot() {
    const std::string mark = "KORVO_TEST_TMP=" + the_root + '\0';
    std::vector<pid_t> found;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", failed)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        if (pid == getpid()) continue;
        std::ifstream environment(entry.path() / "environ", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(environment)), std::istreambuf_iterator<char>());
        if (text.find(mark) != std::string::npos) found.push_back(pid);
    }
    return found;
}

std::string CommandOf(pid_t pid) {
    std::ifstream line("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(line)), std::istreambuf_iterator<char>());
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}

// A program a case started may still be closing when the process ends (a
// companion told to end, a server stopped): the root goes once they have
// ended, or they would make its folders again. One that does not end within
// ten seconds is named and stopped.
void AwaitTheRootsPrograms() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<pid_t> left = ProgramsOfTheRoot();
    while (!left.empty() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        left = ProgramsOfTheRoot();
    }
    for (const pid_t pid : left) {
        std::fprintf(stderr, "Still running at the end of the run, stopped: %d %s\n", static_cast<int>(pid),
                     CommandOf(pid).c_str());
        kill(pid, SIGKILL);
    }
    for (int i = 0; i < 50 && !ProgramsOfTheRoot().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Every program of the run closes its sections when it ends, and a case
// that kills one removes what it left: the run leaves none of its tag
// behind. Those there are removed (their lock files go with the root) and
// fail the run. A companion told to end may still be closing its own.
void CheckLeftSectionsAndRemoveTheRoot() {
    // A forked child that ends through exit() leaves both to its parent.
    if (getpid() != the_process) return;
    const std::string left = left_sections::LeftAfter(the_tag, 5000);
    if (!left.empty()) left_sections::RemoveOfTag(the_tag, the_root + "/runtime");
    // What a failed case left (its files, the pictures of a golden that did
    // not match) stays to be looked at; a run that passed leaves nothing.
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    AwaitTheRootsPrograms();
    if (run.Passed()) {
        std::error_code ignored;
        std::filesystem::remove_all(the_root, ignored);
    } else {
        std::fprintf(stderr, "The failed cases' files are kept in %s\n", the_root.c_str());
    }
    if (!left.empty()) {
        std::fprintf(stderr, "The run left shared-memory sections behind: %s\n", left.c_str());
        std::fflush(nullptr);
        _exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KORVO_TEST_TMP", KORVO_TEST_TMP_DEFAULT, 0);
#ifdef KORVO_TEST_FONTCONFIG_FILE
    // The tests' own fonts, for this process and every program it starts,
    // whatever the machine's font configuration holds.
    setenv("FONTCONFIG_FILE", KORVO_TEST_FONTCONFIG_FILE, 1);
#endif
#ifdef KORVO_LSAN_SUPPRESSIONS_FILE
    ShareLeakSuppressions(KORVO_LSAN_SUPPRESSIONS_FILE);
#endif

    const std::string root = MakePrivateRoot();
    // Everything the process and its programs make goes below its root:
    // the folders cases make under KORVO_TEST_TMP, GoogleTest's TempDir(),
    // the temporary files of Qt, the C library and the tools started.
    setenv("KORVO_TEST_TMP", root.c_str(), 1);
    SetPrivateFolder("TMPDIR", root + "/tmp");
    setenv("TEST_TMPDIR", (root + "/tmp/").c_str(), 1);
    SetPrivateFolder("KORVO_HOME", root + "/home");
    SetPrivateFolder("XDG_DATA_HOME", root + "/data");
    SetPrivateFolder("XDG_CONFIG_HOME", root + "/config");
    SetPrivateFolder("XDG_CACHE_HOME", root + "/cache");
    // Only its owner may use a runtime folder (Qt checks).
    SetPrivateFolder("XDG_RUNTIME_DIR", root + "/runtime");
    std::filesystem::permissions(root + "/runtime", std::filesystem::perms::owner_all);
    // The machine's other test runs reuse process ids: the private root's
    // own letters keep this process's sections apart from what one of them
    // left under the same id.
    const std::string tag = "t" + std::to_string(getpid()) + "r" + root.substr(root.rfind('.') + 1);
    setenv("KORVO_SHM_TAG", tag.c_str(), 1);
    // Without a session bus, a program on an X display has the bus library
    // launch one by forking from its own thread; under the sanitizers the
    // forked child can hang in the allocator before its exec, and the
    // program with it. A bus address where none listens makes the library
    // give up at once; a bus the machine does have is kept.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + root + "/no-session-bus").c_str(), 0);

    // Checked at the very end, once the section layer has given up what the
    // process itself still held (at exit, as every program does).
    the_tag = tag;
    the_root = root;
    the_process = getpid();
    std::atexit(CheckLeftSectionsAndRemoveTheRoot);

    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new LeftSectionsReport(tag));
    return RUN_ALL_TESTS();
}
