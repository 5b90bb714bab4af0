// What the benchmark programs share: a private folder for the run's files,
// the version tag of the sections they write, and plain figures.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/home.h"
#include "records/figures.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace bench {

// KORVO_BENCH_QUICK=1 in the environment marks the test suite's pass
// through every case, which only shows that each case runs and finds its
// figures whole: a case with a fixed number of iterations runs one, and the
// drawings of a million lines shrink fifty times.
inline bool QuickRun() {
    const char* quick = std::getenv("KORVO_BENCH_QUICK");
    return quick != nullptr && *quick != '\0' && std::strcmp(quick, "0") != 0;
}

// The fixed iteration count of a case: `n`, or 1 in a quick run.
inline benchmark::IterationCount Iterations(benchmark::IterationCount n) { return QuickRun() ? 1 : n; }

// The number of records of a large drawing: `n` (a multiple of 5,000, so
// that whole pages of 100 remain), or a fiftieth of it in a quick run.
inline int32_t DrawingSize(int32_t n) { return QuickRun() ? n / 50 : n; }

// The folders made by TemporaryFolder, removed when the program ends.
inline std::vector<std::string>& FoldersToRemove() {
    static std::vector<std::string>* folders = [] {
        auto* made = new std::vector<std::string>;
        std::atexit([] {
            for (const std::string& folder : FoldersToRemove()) {
                std::error_code ignored;
                std::filesystem::remove_all(folder, ignored);
            }
        });
        return made;
    }();
    return *folders;
}

// A new folder `name`.XXXXXX under $TMPDIR (else /tmp), removed with all it
// holds when the program ends. Stops the program if none can be made. A
// folder a stored format keeps in a field of its own (the settings' library
// folder) must fit it: with `longest`, one whose path and closing "/" would
// be longer (a TMPDIR in a build folder at a long path) is made under /tmp.
inline std::string TemporaryFolder(const char* name, size_t longest = 0) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + ".XXXXXX";
    if (longest != 0 && pattern.size() + 1 > longest) pattern = std::string("/tmp/") + name + ".XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    FoldersToRemove().push_back(pattern);
    return pattern;
}

// A home folder and shared-memory names of this run alone.
inline void UsePrivateHome(const char* name) {
    static bool done = false;
    if (done) return;
    done = true;
    const std::string home = TemporaryFolder(name);
    setenv("KORVO_HOME", home.c_str(), 1);
    setenv("KORVO_SHM_TAG", (std::string(name) + std::to_string(getpid())).c_str(), 1);
}

// An empty TEMP\LAY_PAGE.DAT in the home folder, which the writers of whole
// drawings take in; false when it cannot be had.
inline bool WriteEmptyLayerSets() {
    std::string path;
    if (!HomePath(kLayerSetFile, &path)) return false;
    LAYSET_HEAD none{};
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite)) return false;
    file.Write(&none, sizeof none);
    return true;
}

// Sections are written and read in the layout of `tag`.
inline void UseVersion(const char* tag) {
    CZemInfo zem;
    std::memset(CZemInfo::version, 0, sizeof CZemInfo::version);
    std::strncpy(CZemInfo::version, tag, sizeof CZemInfo::version - 1);
}

// A solid line.
inline LINE Line(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.header.line_kind = 1;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

// n appends (`append(k)`, k = 0..n - 1) to a list emptied before each
// round; the complexity fit shows whether the cost of one append stays flat
// as the list grows. Register with DoublingSizes.
template <void (*Append)(int), typename List>
void AppendsToAnEmptyList(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        List().FreeMemory();
        state.ResumeTiming();
        for (int k = 0; k < n; ++k) Append(k);
    }
    if (List::No != n) state.SkipWithError("an append was refused");
    List().FreeMemory();
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

// 1,000 to 16,000, each size twice the one before, fitted to O(n).
inline void DoublingSizes(benchmark::internal::Benchmark* b) {
    for (int n = 1000; n <= 16000; n *= 2) b->Arg(n);
    b->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

}  // namespace bench
