// The block store: placing 2,000 inserts of a master of 300 figures,
// reading a 5.0 object section whose 10,000 links rebuild 10,000 placed
// objects, and n placements one after the other, whose cost must grow
// linearly with n (the "Complexity" line). Yardsticks in the same run: a
// plain copy of the bytes the placements make, and a plain read of the
// section's file.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "shared_stores.h"
#include "objset/objset.h"
#include "platform/file.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kInserts = 2000;
constexpr int kMasterFigures = 300;  // 200 lines, 50 circles, 50 points
constexpr int kSectionLinks = 10000;

struct Blocks : CObjectList {
    using CObjectList::ReadZemformat;
    using CObjectList::WriteZemformat;
};

const std::string& Folder() {
    static const std::string folder = bench::TemporaryFolder("korvo-blocks");
    return folder;
}

// A master drawn as a grid of `lines` lines, `circles` circles and `points`
// points about (0, 0), added to the store; its registration number.
int32_t AddGridMaster(int lines, int circles, int points) {
    std::vector<LINE> l;
    std::vector<CIRL> c;
    std::vector<PTDT> p;
    for (int k = 0; k < lines; ++k) l.push_back(bench::Line(k, 0, k, 10));
    for (int k = 0; k < circles; ++k) {
        CIRL circle{};
        circle.header.line_kind = 1;
        circle.x = k;
        circle.y = 5;
        circle.radius = 0.5;
        c.push_back(circle);
    }
    for (int k = 0; k < points; ++k) {
        PTDT point{};
        point.x = k;
        point.y = 12;
        point.size = 1;
        p.push_back(point);
    }
    OBJECT o{};
    std::strcpy(o.head.name, "GRID");
    o.head.group = o.head.layer = o.head.line_kind = o.head.line_width = -1;
    o.head.colour = -1;
    o.head.x_scale = o.head.y_scale = 1;
    o.counts.line_count = lines;
    o.counts.circle_count = circles;
    o.counts.point_count = points;
    o.lines = l.empty() ? nullptr : l.data();
    o.circles = c.empty() ? nullptr : c.data();
    o.points = p.empty() ? nullptr : p.data();
    CObjectList().AddMaster(&o);
    return o.head.reg_no;
}

// Places the master once more at a point of a grid of 100 columns.
bool Place(int32_t regNo, int n) {
    LINK link{};
    std::strcpy(link.head.name, "GRID");
    link.head.reg_no = regNo;
    link.head.group = link.head.layer = link.head.line_kind = link.head.line_width = -1;
    link.head.colour = -1;
    link.head.point = {n % 100 * 50.0, n / 100 * 50.0};
    link.head.x_scale = link.head.y_scale = 1;
    link.head.angle = 0.5;
    return CObjectList().AddObject(&link) == 1;
}

void BM_BlockPlace2000Inserts(benchmark::State& state) {
    bench::SharedStores stores;
    bench::UsePrivateHome("korvo-blocks");
    bench::UseVersion(kTag50);
    for (auto _ : state) {
        state.PauseTiming();
        CObjectList().FreeMemory();
        const int32_t reg = AddGridMaster(200, 50, 50);
        state.ResumeTiming();
        for (int n = 0; n < kInserts; ++n) {
            if (!Place(reg, n)) return state.SkipWithError("a placement was refused");
        }
    }
    CObjectList().FreeMemory();
    state.SetItemsProcessed(state.iterations() * kInserts);
    state.SetBytesProcessed(state.iterations() * kInserts * (200 * 63 + 50 * 55 + 50 * 47));
}
BENCHMARK(BM_BlockPlace2000Inserts)->Unit(benchmark::kMillisecond);

// The yardstick of the placements: the same figure bytes copied plainly.
void BM_BlockPlainCopyOfThePlacedBytes(benchmark::State& state) {
    const size_t bytes = size_t{kInserts} * (200 * 63 + 50 * 55 + 50 * 47);
    std::vector<char> from(bytes, 1);
    for (auto _ : state) {
        std::vector<char> to(from);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetItemsProcessed(state.iterations() * kInserts);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_BlockPlainCopyOfThePlacedBytes)->Unit(benchmark::kMillisecond);

// A 5.0 section of one master of 30 figures and 10,000 links.
const std::string& SectionFile() {
    static const std::string path = [] {
        bench::UsePrivateHome("korvo-blocks");
        bench::UseVersion(kTag50);
        CObjectList().FreeMemory();
        const int32_t reg = AddGridMaster(20, 5, 5);
        for (int n = 0; n < kSectionLinks; ++n) Place(reg, n);
        const std::string file = Folder() + "/section.zem";
        CFile out(file.c_str(), CFile::modeCreate | CFile::modeWrite);
        Blocks().WriteZemformat(&out);
        out.Close();
        CObjectList().FreeMemory();
        return file;
    }();
    return path;
}

void CountSection(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kSectionLinks);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(SectionFile())));
}

void BM_BlockSection50Read(benchmark::State& state) {
    bench::SharedStores stores;
    bench::UseVersion(kTag50);
    const std::string& path = SectionFile();
    for (auto _ : state) {
        CFile in(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
        if (Blocks().ReadZemformat(&in) != 1) return state.SkipWithError("the section was refused");
    }
    if (CObjectList::No != kSectionLinks) state.SkipWithError("not every placed object was rebuilt");
    CObjectList().FreeMemory();
    CountSection(state);
}
BENCHMARK(BM_BlockSection50Read)->Unit(benchmark::kMillisecond);

// The yardstick of the read: the same file read in 64 KiB blocks.
void BM_BlockSectionPlainRead(benchmark::State& state) {
    bench::SharedStores stores;  // the file is made through the list
    const std::string& path = SectionFile();
    std::vector<char> block(64 * 1024);
    for (auto _ : state) {
        CFile in(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
        size_t total = 0;
        while (const UINT got = in.Read(block.data(), static_cast<UINT>(block.size()))) total += got;
        benchmark::DoNotOptimize(total);
    }
    CountSection(state);
}
BENCHMARK(BM_BlockSectionPlainRead)->Unit(benchmark::kMillisecond);

// n placements of a small master into an emptied store.
void BM_BlockAppend(benchmark::State& state) {
    bench::SharedStores stores;
    bench::UsePrivateHome("korvo-blocks");
    bench::UseVersion(kTag50);
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CObjectList().FreeMemory();
        const int32_t reg = AddGridMaster(4, 1, 0);
        state.ResumeTiming();
        for (int k = 0; k < n; ++k) {
            if (!Place(reg, k)) return state.SkipWithError("a placement was refused");
        }
    }
    if (CObjectList::No != n) state.SkipWithError("a placement is missing");
    CObjectList().FreeMemory();
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BlockAppend)->Apply(bench::DoublingSizes);

}  // namespace
