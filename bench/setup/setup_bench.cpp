// setup_bench: the installer's work on the whole package, each case against
// a yardstick in the same iterations (the two take turns at going first):
// - the installation into an empty target as the progress dialog runs it
//   (the copy steps with their progress, the desktop's registration), then
//   what the flow does before its completion message (the package folder
//   recorded, the closing values written), against `cp -a` of the same
//   "ZEMP50" tree;
// - the removal of that installation by the uninstaller, against `rm -r`
//   of the tree `cp -a` made.
// The desktop's caches are refreshed while the completion message shows:
// the case's time ends at the message, and "..._with_refresh_ms" adds the
// wait for the caches' tools, which ends before the yardstick starts.
// The package is build/package/ZEMP50 (target korvo_package), or the one
// $KORVO_SETUP_PACKAGE names. Without it, and in the test suite's quick
// run, the benchmark lays out a small package of its own and says so in
// its label.
// HOME and the XDG folders are a temporary folder of the run's own, so the
// machine's desktop and registry are never touched.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../bench_main.h"
#include "homefiles/init_param_file.h"
#include "platform/os_path.h"
#include "records/catalogue_parts.h"
#include "setup/install_steps.h"
#include "setup/registration.h"
#include "setup/uninstall.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// The mean times of the case and its yardstick over the iterations, in ms,
// and their ratio.
void CountRatio(benchmark::State& state, const std::string& what, double whole_ms, double yard_ms, double refreshed_ms) {
    const double n = static_cast<double>(state.iterations());
    state.counters[what + "_ms"] = whole_ms / n;
    state.counters[what + "_with_refresh_ms"] = refreshed_ms / n;
    state.counters["yardstick_ms"] = yard_ms / n;
    state.counters[what + "_per_yardstick"] = whole_ms / std::max(1e-9, yard_ms);
}

bool QuickRun() {
    const char* quick = std::getenv("KORVO_BENCH_QUICK");
    return quick != nullptr && *quick != '\0' && std::strcmp(quick, "0") != 0;
}

// Runs a tool with `arguments` without a shell; true when it ended with 0.
bool Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void WriteFile(const fs::path& path, size_t bytes, char fill) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const std::string block(4096, fill);
    for (size_t done = 0; done < bytes; done += block.size()) out.write(block.data(), std::min(block.size(), bytes - done));
}

// The run's own home, settings and desktop folders, the installation
// targets below them, and the package to install from.
class SetupRig {
public:
    static SetupRig& Get() {
        static SetupRig rig;
        return rig;
    }
    bool Ready(std::string* why) const {
        *why = why_;
        return why_.empty();
    }

    std::string source;  // ZEMP50
    std::string packageRoot;
    std::string label;
    fs::path root;

    // A target folder that is not there yet.
    std::string FreshTarget(const char* name) {
        const fs::path target = root / "data" / (std::string(name) + std::to_string(++count_));
        std::error_code ignored;
        fs::remove_all(target, ignored);
        return target.string();
    }

    setup::Selection Everything(const std::string& target) const {
        setup::Selection selection;
        selection.program = true;
        for (bool& chosen : selection.catalogue) chosen = true;
        selection.source = source;
        selection.target = target;
        return selection;
    }

private:
    SetupRig() {
        // The settings' library paths hold folders of at most 99 bytes: a
        // long $TMPDIR (the test suite's) would refuse the parts' entries,
        // so the targets then stand under /tmp.
        const char* tmp = std::getenv("TMPDIR");
        std::string base = tmp && *tmp ? tmp : "/tmp";
        if (!FitsLibraryPaths(base)) base = "/tmp";
        std::string pattern = base + "/setup_bench.XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            why_ = "no temporary folder";
            return;
        }
        root = pattern;
        for (const char* folder : {"home", "data", "config", "dirs"}) fs::create_directories(root / folder);
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_DIRS", (root / "dirs").c_str(), 1);
        unsetenv("KORVO_HOME");

        const char* given = std::getenv("KORVO_SETUP_PACKAGE");
        const std::string built = given != nullptr && *given != '\0' ? given : KORVO_SETUP_PACKAGE_DIR;
        std::error_code error;
        if (!QuickRun() && fs::is_directory(fs::path(built) / "ZEMP50", error)) {
            packageRoot = built;
            source = built + "/ZEMP50";
            label = "package " + built;
            return;
        }
        MakeSmallPackage();
        label = QuickRun() ? "a small package of the benchmark's own"
                           : "a small package of the benchmark's own: build korvo_package for the real one";
    }
    bool FitsLibraryPaths(const std::string& base) const {
        for (const setup::LibraryEntry& entry : setup::CatalogueEntries(Everything(base + "/setup_bench.XXXXXX/data/install9999"))) {
            if (entry.folder.size() >= sizeof(LPATH::folder[0])) return false;
        }
        return true;
    }
    ~SetupRig() {
        std::error_code ignored;
        if (!root.empty()) fs::remove_all(root, ignored);
    }

    // The package's layout in small: a few programs and libraries, the
    // settings, a sample drawing, the manual and one part per catalogue
    // folder.
    void MakeSmallPackage() {
        packageRoot = (root / "media").string();
        const fs::path z = root / "media/ZEMP50";
        source = z.string();
        WriteFile(root / "media/setup", 1 << 16, 's');
        for (const char* program : {"korvo", "plotdrv", "libmanager", "zemmail", "setup"}) {
            WriteFile(z / "bin" / program, 1 << 20, 'p');
            fs::permissions(z / "bin" / program, fs::perms(0755));
        }
        for (int i = 0; i < 8; ++i) WriteFile(z / "lib" / ("libpart" + std::to_string(i) + ".so.1"), 1 << 19, 'l');
        WriteFile(z / "DATA/pens.dat", 4096, 'd');
        WriteFile(z / "DATA/secslope.zem", 8192, 'z');
        init_param::Image image;
        if (!init_param::Write((z / "DATA/init_param.dat").string(), image)) why_ = "the settings were not written";
        WriteFile(z / "USER/sample.zem", 8192, 'u');
        WriteFile(z / "korvo.pdf", 1 << 18, 'm');
        for (const catalogue_parts::Category& category : catalogue_parts::kCategories) {
            const std::string folder = std::string(catalogue_parts::kRootFolder) + "/" + category.folder;
            if (category.subfolderCount == 0) WriteFile(z / OsPath(folder + "/part.zem").str(), 2048, 'c');
            for (int i = 0; i < category.subfolderCount; ++i) {
                WriteFile(z / OsPath(folder + "/" + category.subfolders[i] + "/part.zem").str(), 2048, 'c');
            }
        }
    }

    std::string why_;
    int count_ = 0;
};

bool Skip(benchmark::State& state) {
    std::string why;
    if (SetupRig::Get().Ready(&why)) return false;
    state.SkipWithError(why.c_str());
    return true;
}

// From 開始 to the completion message: the progress dialog's steps with its
// progress shown, then the package folder and the closing values. Empty
// when it passed, else what failed.
std::string Install(SetupRig& rig, const std::string& target, int* advances) {
    int files = 0;
    const setup::Progress progress = [&](const setup::ProgressEvent& e) {
        if (e.kind == setup::ProgressEvent::Kind::kAdvance) ++*advances;
        if (e.kind == setup::ProgressEvent::Kind::kFile) files += e.name.empty() ? 0 : 1;
    };
    const setup::Selection selection = rig.Everything(target);
    const setup::StepsResult steps = setup::RunInstallSteps(selection, progress);
    if (!steps.ok) return steps.message;
    if (files == 0) return "no file was copied";
    setup::RecordPackageFolder(rig.packageRoot, target);
    const setup::RegistrationResult closing = setup::WriteClosingValues(target);
    return closing.ok ? std::string() : closing.message;
}

bool CopyTree(const SetupRig& rig, const std::string& to) { return Spawn({"cp", "-a", rig.source, to}); }

void BM_SetupInstallPackage(benchmark::State& state) {
    if (Skip(state)) return;
    SetupRig& rig = SetupRig::Get();
    double whole = 0, yard = 0, refreshed = 0;
    bool caseFirst = true;
    for (auto _ : state) {
        const std::string target = rig.FreshTarget("install");
        const std::string copy = rig.FreshTarget("copy");
        int advances = 0;
        std::string failed;
        bool copied = false;
        const auto install = [&] {
            const auto t0 = Clock::now();
            failed = Install(rig, target, &advances);
            const auto shown = Clock::now();
            setup::FinishDesktopRefresh();
            whole += Ms(t0, shown);
            refreshed += Ms(t0, Clock::now());
        };
        const auto yardstick = [&] {
            const auto t0 = Clock::now();
            copied = CopyTree(rig, copy);
            yard += Ms(t0, Clock::now());
        };
        if (caseFirst) {
            install();
            yardstick();
        } else {
            yardstick();
            install();
        }
        caseFirst = !caseFirst;
        // The bar reaches its end: fourteen advances over the eight steps.
        if (failed.empty() && advances != 14) failed = std::to_string(advances) + " advances of the bar";
        if (!failed.empty()) {
            state.SkipWithError(("the installation failed: " + failed).c_str());
            break;
        }
        if (!copied) {
            state.SkipWithError("cp -a failed");
            break;
        }
        state.PauseTiming();
        const bool removed = setup::Uninstall(target).ok && Spawn({"rm", "-r", copy});
        setup::FinishDesktopRefresh();
        state.ResumeTiming();
        if (!removed) {
            state.SkipWithError("the trees were not removed");
            break;
        }
    }
    state.SetLabel(rig.label);
    CountRatio(state, "install", whole, yard, refreshed);
}
BENCHMARK(BM_SetupInstallPackage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(QuickRun() ? 1 : 10);

void BM_SetupUninstallPackage(benchmark::State& state) {
    if (Skip(state)) return;
    SetupRig& rig = SetupRig::Get();
    double whole = 0, yard = 0, refreshed = 0;
    bool caseFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string target = rig.FreshTarget("install");
        const std::string copy = rig.FreshTarget("copy");
        int advances = 0;
        std::string failed = Install(rig, target, &advances);
        setup::FinishDesktopRefresh();
        if (failed.empty() && !CopyTree(rig, copy)) failed = "cp -a failed";
        state.ResumeTiming();
        if (!failed.empty()) {
            state.SkipWithError(("the installation failed: " + failed).c_str());
            break;
        }
        setup::UninstallResult result;
        bool removed = false;
        const auto uninstall = [&] {
            const auto t0 = Clock::now();
            result = setup::Uninstall(target);
            const auto shown = Clock::now();
            setup::FinishDesktopRefresh();
            whole += Ms(t0, shown);
            refreshed += Ms(t0, Clock::now());
        };
        const auto yardstick = [&] {
            const auto t0 = Clock::now();
            removed = Spawn({"rm", "-r", copy});
            yard += Ms(t0, Clock::now());
        };
        if (caseFirst) {
            uninstall();
            yardstick();
        } else {
            yardstick();
            uninstall();
        }
        caseFirst = !caseFirst;
        // Everything the installation put there goes, and the target with it.
        std::error_code error;
        if (!result.ok || result.removed == 0 || result.kept != 0 || fs::exists(target, error)) {
            state.SkipWithError(("the uninstaller left the installation: " + result.message).c_str());
            break;
        }
        if (!removed) {
            state.SkipWithError("rm -r failed");
            break;
        }
    }
    state.SetLabel(rig.label);
    CountRatio(state, "uninstall", whole, yard, refreshed);
}
BENCHMARK(BM_SetupUninstallPackage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(QuickRun() ? 1 : 10);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
