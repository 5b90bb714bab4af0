// Entry point of every test executable: gives each test process private
// folders and names before anything else runs, then hands over to
// GoogleTest. CTest runs test processes in parallel, and none of them may
// touch the user's real home, settings or shared memory.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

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

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KORVO_TEST_TMP", KORVO_TEST_TMP_DEFAULT, 0);

    const std::string root = MakePrivateRoot();
    SetPrivateFolder("KORVO_HOME", root + "/home");
    SetPrivateFolder("XDG_DATA_HOME", root + "/data");
    SetPrivateFolder("XDG_CONFIG_HOME", root + "/config");
    SetPrivateFolder("XDG_RUNTIME_DIR", root + "/runtime");
    setenv("KORVO_SHM_TAG", ("t" + std::to_string(getpid())).c_str(), 1);
    // Without a session bus, a program on an X display has the bus library
    // launch one by forking from its own thread; under the sanitizers the
    // forked child can hang in the allocator before its exec, and the
    // program with it. A bus address where none listens makes the library
    // give up at once; a bus the machine does have is kept.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + root + "/no-session-bus").c_str(), 0);

    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();

    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}
