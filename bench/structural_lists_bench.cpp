// The structural element lists: writing and reading 5.0 sections of 5,000
// walls, 5,000 pillars, 2,000 stairs and 2,000 bodies, and the cost of
// appending n elements one by one, which must grow linearly with n (the
// "Complexity" line of each append case).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bodyset/bodyset.h"
#include "pillarset/pillarset.h"
#include "bench_support.h"
#include "shared_stores.h"
#include "platform/file.h"
#include "stairset/stairset.h"
#include "wallset/wallset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kWalls = 5000;
constexpr int kPillars = 5000;
constexpr int kStairs = 2000;
constexpr int kBodies = 2000;

// The section members are the drawing-file container's; these reach them.
struct Walls : CWallList {
    using CWallList::ReadZemformat;
    using CWallList::WriteZemformat;
};
struct Pillars : CPillarList {
    using CPillarList::ReadZemformat;
    using CPillarList::WriteZemformat;
};
struct Stairs : CStairList {
    using CStairList::ReadZemformat;
    using CStairList::WriteZemformat;
};
struct Bodies : CKutaiList {
    using CKutaiList::ReadZemformat;
    using CKutaiList::WriteZemformat;
};

// The static local makes the folder on the first call, and both section cases then share it under
// different file names.
const std::string& Folder() {
    static const std::string folder = bench::TemporaryFolder("korvo-structural");
    return folder;
}



CIRL Circle(double x, double y, double r) {
    CIRL c{};
    c.header.line_kind = 1;
    c.x = x;
    c.y = y;
    c.radius = r;
    return c;
}

// One element of each kind at position n, built as the commands hand them over.
void AppendWall(int n) {
    // Walls lie on a grid of 100 a row, 20 apart. The integer division picks the row: n = 250
    // gives x = 50 * 20 = 1000 and y = 2 * 20 = 40.
    const double x = n % 100 * 20.0;
    const double y = n / 100 * 20.0;
    FRAME1 f{};
    // Side 0 is the wall's own outline and side 1 the same rectangle 0.5 further out. For n = 0
    // they span x 0 to 10 with y -1 to 1, and x -0.5 to 10.5 with y -1.5 to 1.5.
    for (int s = 0; s < 2; ++s) {
        const double g = s * 0.5;
        f.sides[s].lines[0] = bench::Line(x - g, y + 1 + g, x + 10 + g, y + 1 + g);
        f.sides[s].lines[1] = bench::Line(x - g, y - 1 - g, x + 10 + g, y - 1 - g);
        f.sides[s].lines[2] = bench::Line(x - g, y + 1 + g, x - g, y - 1 - g);
        f.sides[s].lines[3] = bench::Line(x + 10 + g, y + 1 + g, x + 10 + g, y - 1 - g);
    }
    B_WALL p{};
    std::strcpy(p.kind, "SRC");
    p.start = {x, y};
    p.end = {x + 10, y};
    // Equals the distance between the long lines of side 0, from y - 1 to y + 1.
    p.thickness = 2;
    // The result is not looked at; a refused wall shows only in CWallList::No, which ListsAreFull
    // compares. The other three append functions work the same way.
    CWallList().MakeWall(&p, &f);
}

void AppendPillar(int n) {
    const double x = n % 100 * 20.0;
    const double y = n / 100 * 20.0;
    LINE lines[8];
    for (int s = 0; s < 2; ++s) {
        const double h = 3 + s;
        lines[4 * s + 0] = bench::Line(x - h, y - h, x + h, y - h);
        lines[4 * s + 1] = bench::Line(x + h, y - h, x + h, y + h);
        lines[4 * s + 2] = bench::Line(x + h, y + h, x - h, y + h);
        lines[4 * s + 3] = bench::Line(x - h, y + h, x - h, y - h);
    }
    B_PILLAR p{};
    std::strcpy(p.material, "SRC");
    p.position = {x, y};
    p.size_x = 6;
    p.size_y = 6;
    CPillarList().MakePillar(&p, lines);
}

void AppendStair(int n) {
    const double x = n % 50 * 40.0;
    const double y = n / 50 * 40.0;
    std::vector<LINE> lines;
    for (int k = 0; k < 12; ++k) lines.push_back(bench::Line(x, y + 2 * k, x + 10, y + 2 * k));
    CIRL arrow = Circle(x + 5, y, 0.5);
    STAIR s{};
    std::strcpy(s.head.kind, "straight");
    s.line_count = static_cast<int32_t>(lines.size());
    s.circle_count = 1;
    // The head points into the local vector and at the local circle, so both must outlive the
    // MakeStair call.
    s.lines = lines.data();
    s.circles = &arrow;
    CStairList().MakeStair(&s);
}

void AppendBody(int n) {
    const double x = n % 50 * 40.0;
    const double y = n / 50 * 40.0;
    LINE frames[2][4];
    // The frames have half-sides 10 and 11, at most 22 across, so neighbours 40 apart do not
    // touch.
    for (int f = 0; f < 2; ++f) {
        const double h = 10 + f;
        frames[f][0] = bench::Line(x - h, y - h, x + h, y - h);
        frames[f][1] = bench::Line(x + h, y - h, x + h, y + h);
        frames[f][2] = bench::Line(x + h, y + h, x - h, y + h);
        frames[f][3] = bench::Line(x - h, y + h, x - h, y - h);
    }
    KUTAI b{};
    std::strcpy(b.head.kind, "slab");
    b.head.finish = 1;
    for (int f = 0; f < 2; ++f) {
        b.frames[f].line_count = 4;
        b.frames[f].lines = frames[f];
    }
    b.line_count = 8;
    // The same eight lines once more as a flat array, frame by frame: k = 5 takes frames[1][1].
    for (int k = 0; k < 8; ++k) b.lines[k] = frames[k / 4][k % 4];
    CKutaiList().MakeKutai(&b);
}

// The lists are static and outlast a case, so they are emptied first; otherwise a second case
// would append to the first one's elements and miss the exact counts of ListsAreFull.
void FillLists() {
    bench::UseVersion(kTag50);
    CWallList().FreeMemory();
    CPillarList().FreeMemory();
    CStairList().FreeMemory();
    CKutaiList().FreeMemory();
    for (int n = 0; n < kWalls; ++n) AppendWall(n);
    for (int n = 0; n < kPillars; ++n) AppendPillar(n);
    for (int n = 0; n < kStairs; ++n) AppendStair(n);
    for (int n = 0; n < kBodies; ++n) AppendBody(n);
}

// Tests for equality, so leftover elements fail as well as missing ones.
bool ListsAreFull() {
    return CWallList::No == kWalls && CPillarList::No == kPillars && CStairList::No == kStairs &&
           CKutaiList::No == kBodies;
}

// The four sections one after the other, pillars, walls, stairs, bodies.
void WriteSections(const std::string& path) {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    // The temporaries are only handles: the elements were added through other objects and are held
    // in static members. ReadSections has to keep this order, since nothing seeks between the
    // sections.
    Pillars().WriteZemformat(&file);
    Walls().WriteZemformat(&file);
    Stairs().WriteZemformat(&file);
    Bodies().WriteZemformat(&file);
    // Closed here so that the file is complete when the caller asks for its size.
    file.Close();
}

bool ReadSections(const std::string& path) {
    CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    // The && runs left to right and stops at the first refused section, so no later reader starts
    // from a wrong position.
    return Pillars().ReadZemformat(&file) && Walls().ReadZemformat(&file) &&
           Stairs().ReadZemformat(&file) && Bodies().ReadZemformat(&file);
}

// 14,000 elements; the first operand is widened so that the whole sum is done in 64 bits.
constexpr int64_t kElements = int64_t{kWalls} + kPillars + kStairs + kBodies;

void BM_StructuralSections50Write(benchmark::State& state) {
    bench::SharedStores stores;
    const std::string path = Folder() + "/write.zem";
    FillLists();
    if (!ListsAreFull()) {
        state.SkipWithError("the lists could not be filled");
        return;
    }
    for (auto _ : state) WriteSections(path);
    state.SetItemsProcessed(state.iterations() * kElements);
    // Each iteration recreates the file, so its final size is that of one iteration and is
    // multiplied by their number.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_StructuralSections50Write)->Unit(benchmark::kMillisecond);

void BM_StructuralSections50Read(benchmark::State& state) {
    bench::SharedStores stores;
    const std::string path = Folder() + "/read.zem";
    FillLists();
    WriteSections(path);
    for (auto _ : state) {
        if (!ReadSections(path)) {
            state.SkipWithError("a section was refused");
            return;
        }
    }
    // The lists were already full before the first read, so the exact counts also show that
    // reading replaces elements: if it added them, one read would leave 10,000 walls instead of
    // 5,000.
    if (!ListsAreFull()) state.SkipWithError("the lists read back are not whole");
    state.SetItemsProcessed(state.iterations() * kElements);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_StructuralSections50Read)->Unit(benchmark::kMillisecond);

// n appends to an emptied list, in a 5.0 drawing.
template <void (*Append)(int), typename List>
void BM_Append(benchmark::State& state) {
    bench::SharedStores stores;
    bench::UseVersion(kTag50);
    bench::AppendsToAnEmptyList<Append, List>(state);
}
// DoublingSizes supplies the values of n for all four kinds, so their growth can be compared.
BENCHMARK_TEMPLATE(BM_Append, AppendWall, CWallList)->Apply(bench::DoublingSizes);
BENCHMARK_TEMPLATE(BM_Append, AppendPillar, CPillarList)->Apply(bench::DoublingSizes);
BENCHMARK_TEMPLATE(BM_Append, AppendStair, CStairList)->Apply(bench::DoublingSizes);
BENCHMARK_TEMPLATE(BM_Append, AppendBody, CKutaiList)->Apply(bench::DoublingSizes);

}  // namespace
