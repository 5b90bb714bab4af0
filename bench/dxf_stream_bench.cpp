// The import of a generated DXF drawing of N lines (100,000, 1,000,000 and
// 4,000,000; R12 as a peer program writes it, about 110 bytes a line, on 16
// layers) measured against the native open of the same lines in the same
// run: each iteration runs, each in a child process of its own
// (dxf_import_child), the import as the program makes it (the conversion
// into a native file, then the open of that file) and the open of the
// native file alone. Reported: the import's seconds (and of them the
// conversion's), seconds per million lines, each child's peak resident set
// (its own VmHWM) and the import's time and peak as ratios to the open's. Aim: a peak of at
// most 160 MB at 4,000,000 lines and at most 1.75 s per million lines.
// Three iterations, medians; the peaks are the largest.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "dxf_yardsticks.h"
#include "platform/home.h"

namespace {

using dxf_yardsticks::Median;

// The folder of this executable, where its child is built beside it.
std::string OwnFolder() {
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return ".";
    std::string p(path.data(), static_cast<size_t>(n));
    return p.substr(0, p.rfind('/'));
}

// A DXF file of `lines` lines, written once per run and size.
const std::string& LinesDxf(int lines) {
    static std::map<int, std::string> written;
    std::string& path = written[lines];
    if (!path.empty()) return path;
    const std::string folder = bench::TemporaryFolder("korvo-dxf-lines");
    const std::string file = folder + "/lines" + std::to_string(lines) + ".dxf";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return path;
    std::fputs("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n"
               "  9\n$EXTMIN\n 10\n12340000.0\n 20\n-3450000.0\n"
               "  9\n$EXTMAX\n 10\n12440000.0\n 20\n-3380000.0\n  0\nENDSEC\n"
               "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n16\n",
               out);
    for (int k = 0; k < 16; ++k)
        std::fprintf(out, "  0\nLAYER\n  2\nL%02d\n 70\n0\n 62\n%d\n  6\nCONTINUOUS\n", k, k % 7 + 1);
    std::fputs("  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n", out);
    uint64_t state = 12345;
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
    };
    for (int i = 0; i < lines; ++i) {
        const double x = 12340000.0 + next() * 100000, y = -3450000.0 + next() * 70000;
        std::fprintf(out, "  0\nLINE\n  8\nL%02d\n 10\n%.3f\n 20\n%.3f\n 30\n0.0\n 11\n%.3f\n 21\n%.3f\n 31\n0.0\n", i % 16,
                     x, y, x + next() * 500, y + next() * 500);
    }
    std::fputs("  0\nENDSEC\n  0\nEOF\n", out);
    if (std::fclose(out) == 0) path = file;
    return path;
}

struct Parts {
    double converting = 0, opening = 0;
    int lines = 0;
    double peak_mb = 0;
};

// What the child printed; its peak is its own VmHWM, as the spawn's
// resident set starts from this process's.
bool Printed(const std::string& text, Parts* p) {
    std::istringstream in(text);
    long kilobytes = 0;
    if (!(in >> p->converting >> p->opening >> p->lines >> kilobytes)) return false;
    p->peak_mb = static_cast<double>(kilobytes) / 1024.0;
    return true;
}

void BM_DxfImportLines(benchmark::State& state) {
    bench::UsePrivateHome("korvo-bench");
    const int lines = bench::DrawingSize(static_cast<int32_t>(state.range(0)));
    const std::string& dxf = LinesDxf(lines);
    if (dxf.empty()) return state.SkipWithError("the DXF file could not be written");
    const std::string child = OwnFolder() + "/dxf_import_child";
    const std::string zem = HomeDir() + "CHGFILE/lines.zem";
    const std::string printed = HomeDir() + "TEMP/dxf_lines_child.txt";
    std::vector<double> import, convert, open, importPeak, openPeak;
    for (auto _ : state) {
        std::remove(zem.c_str());
        const dxf_yardsticks::Child a = dxf_yardsticks::Run({child, "import", dxf, zem}, printed);
        Parts ap;
        if (!a.ok || !Printed(a.printed, &ap) || ap.lines != lines)
            return state.SkipWithError("the import in the child failed or lost lines");
        const dxf_yardsticks::Child b = dxf_yardsticks::Run({child, "open", zem}, printed);
        Parts bp;
        if (!b.ok || !Printed(b.printed, &bp) || bp.lines != lines)
            return state.SkipWithError("the native open in the child failed");
        state.SetIterationTime(a.seconds);
        import.push_back(a.seconds);
        convert.push_back(ap.converting);
        open.push_back(b.seconds);
        importPeak.push_back(ap.peak_mb);
        openPeak.push_back(bp.peak_mb);
    }
    std::remove(zem.c_str());
    if (import.empty()) return;
    const double millions = lines / 1e6;
    state.counters["dxf_mb"] = dxf_yardsticks::FileMb(dxf);
    state.counters["import_s"] = Median(import);
    state.counters["convert_s"] = Median(convert);
    state.counters["open_s"] = Median(open);
    state.counters["s_per_mline"] = Median(import) / millions;
    const double peak = *std::max_element(importPeak.begin(), importPeak.end());
    const double openMb = *std::max_element(openPeak.begin(), openPeak.end());
    state.counters["peak_mb"] = peak;
    state.counters["open_peak_mb"] = openMb;
    state.counters["peak_per_open"] = openMb > 0 ? peak / openMb : 0;
    state.counters["time_per_open"] = Median(open) > 0 ? Median(import) / Median(open) : 0;
}
BENCHMARK(BM_DxfImportLines)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(4000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(bench::Iterations(3));

}  // namespace
