// Entry point of every test executable: gives each test process private
// folders and names before anything else runs, then hands over to
// GoogleTest. CTest runs test processes in parallel, and none of them may
// touch the user's real home, settings or shared memory.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "left_sections.h"

#ifndef KORVO_TEST_TMP_DEFAULT
#define KORVO_TEST_TMP_DEFAULT "/tmp"
#endif

// The sanitizers read these before main; a run can still override them
// through ASAN_OPTIONS / UBSAN_OPTIONS.
extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
// fontconfig keeps a few hundred bytes of its cache for the life of the
// process the first time Qt looks a font up; that is not ours to free. Now
// and then SANE's test backend leaves its read buffer behind when a scan
// ends; the scan tests keep that backend loaded so that it can be named.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libsane-test.so\n";
}

namespace {

std::string MakePrivateRoot() {
    const char* base = std::getenv("KORVO_TEST_TMP");
    std::string pattern = std::string(base ? base : KORVO_TEST_TMP_DEFAULT) + "/run.XXXXXX";
    std::filesystem::create_directories(std::filesystem::path(pattern).parent_path());
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    return pattern;
}

void SetPrivateFolder(const char* variable, const std::string& path) {
    std::filesystem::create_directories(path);
    setenv(variable, path.c_str(), 1);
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

// Every program of the run closes its sections when it ends, and a case
// that kills one removes what it left: the run leaves none of its tag
// behind. Those there are removed (their lock files go with the root) and
// fail the run. A companion told to end may still be closing its own.
void CheckLeftSectionsAndRemoveTheRoot() {
    // A forked child that ends through exit() leaves both to its parent.
    if (getpid() != the_process) return;
    const std::string left = left_sections::LeftAfter(the_tag, 5000);
    if (!left.empty()) left_sections::RemoveOfTag(the_tag, the_root + "/runtime");
    std::error_code ignored;
    std::filesystem::remove_all(the_root, ignored);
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

    const std::string root = MakePrivateRoot();
    SetPrivateFolder("KORVO_HOME", root + "/home");
    SetPrivateFolder("XDG_DATA_HOME", root + "/data");
    SetPrivateFolder("XDG_CONFIG_HOME", root + "/config");
    SetPrivateFolder("XDG_RUNTIME_DIR", root + "/runtime");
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
