// The reinforcement lists: reading a 5.0 bar-mark section of 20,000 marks,
// next to a plain read of the same file's bytes in the same run, and the
// cost of appending n bar marks and n bars one by one, which must grow
// linearly with n (the "Complexity" line of each append case).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "bench_support.h"
#include "shared_stores.h"
#include "platform/file.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kMarks = 20000;
constexpr size_t kTagArea = 100;  // the tag and the service-pack mark

// The section members are the drawing-file container's; this reaches them.
struct Marks : CRebarMarkList {
    using CRebarMarkList::ReadZemformat;
    using CRebarMarkList::WriteZemformat;
};

const std::string& Folder() {
    static const std::string folder = bench::TemporaryFolder("korvo-rebar");
    return folder;
}

// A bar mark as the mark command builds it at position n: a leader of ten
// lines, its circle and its three texts.
void AppendMark(int n) {
    const double x = n % 100 * 50.0;
    const double y = n / 100 * 50.0;
    static RCBSIGN mark;
    std::memset(&mark, 0, sizeof mark);
    std::snprintf(mark.name, sizeof mark.name, "M%d", n % 1000);
    std::strcpy(mark.bar, "D13");
    mark.bar_count = 4;
    mark.line_count = 10;
    for (int k = 0; k < 10; ++k) mark.lines[k] = bench::Line(x + k, y, x + k + 1, y + 1);
    mark.circle_count = 1;
    mark.circles[0].header.line_kind = 1;
    mark.circles[0].x = x + 15;
    mark.circles[0].y = y;
    mark.circles[0].radius = 4;
    mark.text_count = 3;
    for (int k = 0; k < 3; ++k) {
        TEXT& t = mark.texts[k];
        t.c1 = {x + 12, y + 2 - 3 * k};
        t.c2 = {x + 18, y + 2 - 3 * k};
        t.c3 = {x + 18, y - 3 * k};
        t.c4 = {x + 12, y - 3 * k};
        t.height = 2;
        t.width = 2;
        std::strcpy(t.text, k == 0 ? "A1" : " 4-D13");
    }
    CRebarMarkList().MakeRcbsign(&mark);
}

// A bar element at position n: a frame of four lines and two bar items of
// one line each, as the bar command hands it over.
void AppendBar(int n) {
    const double x = n % 100 * 50.0;
    const double y = n / 100 * 50.0;
    LINE frame[4] = {bench::Line(x, y, x + 40, y), bench::Line(x + 40, y, x + 40, y + 40),
                     bench::Line(x + 40, y + 40, x, y + 40), bench::Line(x, y + 40, x, y)};
    static RCB_ITEM items[2];
    for (int k = 0; k < 2; ++k) {
        std::memset(&items[k], 0, sizeof items[k]);
        items[k].line_count = 1;
        items[k].lines[0] = bench::Line(x + 5, y + 10 + 20 * k, x + 35, y + 10 + 20 * k);
    }
    RCBONE bar{};
    bar.head.pitch = 20;
    bar.line_count = 4;
    bar.lines = frame;
    bar.item_count = 2;
    bar.items = items;
    CRebarList().MakeRcbone(&bar);
}

// A 5.0 file: the tag area with the mark this system saves, then the bar-mark
// section of the list as it is. False when it could not be written. The list
// writes its section under the 5.0 tag only, so the tag is set here: the
// first case to ask for the file may be one that set no tag, or come first.
bool WriteMarkFile(const std::string& path) {
    bench::UseVersion(kTag50);
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite)) return false;
    char area[kTagArea] = {};
    std::strcpy(area, kTag50);
    std::strcpy(area + sizeof kTag50, "+++ServicePack");
    file.Write(area, sizeof area);
    return Marks().WriteZemformat(&file) == 1 && file.GetLength() > kTagArea + sizeof(int32_t);
}

const std::string& MarkFile() {
    static const std::string path = [] {
        const std::string p = Folder() + "/marks.zem";
        CRebarMarkList().FreeMemory();
        for (int n = 0; n < kMarks; ++n) AppendMark(n);
        const bool written = CRebarMarkList::No == kMarks && WriteMarkFile(p);
        CRebarMarkList().FreeMemory();
        return written ? p : std::string();
    }();
    return path;
}

void BM_RebarMarkSection50Read(benchmark::State& state) {
    bench::SharedStores stores;
    bench::UseVersion(kTag50);
    const std::string& path = MarkFile();
    if (path.empty()) {
        state.SkipWithError("the section was not written");
        return;
    }
    for (auto _ : state) {
        CFile file;
        if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite)) {
            state.SkipWithError("the file did not open");
            break;
        }
        file.Seek(static_cast<LONGLONG>(kTagArea), CFile::begin);
        if (Marks().ReadZemformat(&file) != 1 || CRebarMarkList::No != kMarks) {
            state.SkipWithError("the section was refused");
            break;
        }
    }
    CRebarMarkList().FreeMemory();
    const int64_t bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * kMarks);
}
BENCHMARK(BM_RebarMarkSection50Read)->Unit(benchmark::kMillisecond);

// The yardstick: the same file's bytes read in 64 KiB blocks.
void BM_RebarMarkPlainRead(benchmark::State& state) {
    bench::SharedStores stores;  // the file is made through the list
    const std::string& path = MarkFile();
    if (path.empty()) {
        state.SkipWithError("the section was not written");
        return;
    }
    std::vector<char> block(64 * 1024);
    for (auto _ : state) {
        CFile file;
        if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite)) {
            state.SkipWithError("the file did not open");
            break;
        }
        while (file.Read(block.data(), static_cast<UINT>(block.size())) > 0) {
        }
        benchmark::DoNotOptimize(block.data());
    }
    const int64_t bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_RebarMarkPlainRead)->Unit(benchmark::kMillisecond);

// n appends of the given kind, under the 5.0 tag.
template <void (*Append)(int), typename List>
void BM_RebarAppend(benchmark::State& state) {
    bench::SharedStores stores;
    bench::UseVersion(kTag50);
    bench::AppendsToAnEmptyList<Append, List>(state);
}

BENCHMARK_TEMPLATE(BM_RebarAppend, AppendMark, CRebarMarkList)->Apply(bench::DoublingSizes);
BENCHMARK_TEMPLATE(BM_RebarAppend, AppendBar, CRebarList)->Apply(bench::DoublingSizes);

}  // namespace
