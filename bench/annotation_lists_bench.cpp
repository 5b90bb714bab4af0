// The annotation lists: writing and reading 5.0 sections of 500 hatchings of
// 500 pattern lines each, 20,000 labels and 10,000 splines of 50 points, one
// list at a time and all three from one file, and the cost of appending n
// records one by one, which must grow linearly with n (the "Complexity" line
// of each append case).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "bench_support.h"
#include "shared_stores.h"
#include "platform/file.h"
#include "splineset/splineset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kHatchings = 500;
constexpr int kPatternLines = 500;
constexpr int kLabels = 20000;
constexpr int kSplines = 10000;
constexpr int kSplinePoints = 50;
// The hatchings of the append cases are smaller, so that 16,000 of them fit
// in memory and the list's own work is not drowned by copying figures.
constexpr int kAppendPatternLines = 20;

// The section members are the drawing-file container's; this reaches them.
struct Hatchings : CHatchingList {
    using CHatchingList::ReadZemformat;
    using CHatchingList::WriteZemformat;
};

const std::string& Folder() {
    static const std::string folder = bench::TemporaryFolder("korvo-annotation");
    return folder;
}



// The corner of element n on a grid of 100 columns, `pitch` apart.
double GridX(int n, double pitch) { return n % 100 * pitch; }
double GridY(int n, double pitch) { return n / 100 * pitch; }

// One element of each kind at position n, built as the commands hand them
// over: a square hatched with `lines` horizontal lines, a label with a
// two-point leader and a two-line arrowhead, a B-spline zigzag of 50 points.
void AppendHatching(int n, int lines) {
    const double x = GridX(n, 120);
    const double y = GridY(n, 120);
    std::vector<LINE> boundary = {bench::Line(x, y, x + 100, y), bench::Line(x + 100, y, x + 100, y + 100),
                                  bench::Line(x + 100, y + 100, x, y + 100), bench::Line(x, y + 100, x, y)};
    std::vector<LINE> pattern;
    pattern.reserve(static_cast<size_t>(lines));
    const double step = 100.0 / lines;
    for (int k = 0; k < lines; ++k) {
        const double py = y + (k + 0.5) * step;
        pattern.push_back(bench::Line(x, py, x + 100, py));
    }
    HATCH h{};
    h.head.pattern = 1;
    std::strcpy(h.head.text, "ANSI31");
    h.loops.loop_count = 1;
    h.loops.line_marks[1] = 4;
    h.boundary_line_count = static_cast<int32_t>(boundary.size());
    h.boundary_lines = boundary.data();
    h.line_count = static_cast<int32_t>(pattern.size());
    h.lines = pattern.data();
    CHatchingList().MakeHatching(&h);
}

void AppendSmallHatching(int n) { AppendHatching(n, kAppendPatternLines); }

void AppendLabel(int n) {
    const double x = GridX(n, 40);
    const double y = GridY(n, 40);
    DPT leader[2] = {{x, y}, {x + 10, y + 10}};
    LABEL label{};
    label.header.line_kind = 1;
    label.leader_count = 2;
    label.leader_points = leader;
    label.leader_flag = 1;
    S_WORD& t = label.text;
    t.c1 = {x + 10, y + 12};
    t.c2 = {x + 20, y + 12};
    t.c3 = {x + 20, y + 10};
    t.c4 = {x + 10, y + 10};
    t.height = 2;
    t.width = 2;
    t.spacing = 0.5;
    std::snprintf(t.text, sizeof t.text, "L%d", n);
    ARROW& a = label.arrow;
    a.kind1 = 1;
    a.size = 2.5;
    a.scale1 = 1;
    a.tip1 = {x, y};
    a.line_count = 2;
    a.lines[0] = bench::Line(x, y, x + 2, y + 1);
    a.lines[1] = bench::Line(x, y, x + 1, y + 2);
    CLabelList().MakeLabel(&label);
}

void AppendSpline(int n) {
    const double x = GridX(n, 120);
    const double y = GridY(n, 120);
    DPT points[kSplinePoints];
    for (int k = 0; k < kSplinePoints; ++k) points[k] = {x + 2 * k, y + (k % 2) * 3};
    SPLN s{};
    s.header.line_kind = 1;
    s.type = 0;
    s.count = kSplinePoints;
    s.points = points;
    CSplineList().MakeSpline(&s);
}

void FreeLists() {
    CHatchingList().FreeMemory();
    CLabelList().FreeMemory();
    CSplineList().FreeMemory();
}

// What the section cases need of one list: its size in the file,
// how to fill it and how to file it.
struct HatchingSection {
    static constexpr const char* kName = "hatchings";
    static constexpr int kRecords = kHatchings;
    static int32_t Count() { return CHatchingList::No; }
    static void Fill() {
        CHatchingList().FreeMemory();
        for (int n = 0; n < kRecords; ++n) AppendHatching(n, kPatternLines);
    }
    static int Write(CFile* f) { return Hatchings().WriteZemformat(f); }
    static int Read(CFile* f) { return Hatchings().ReadZemformat(f); }
};

struct LabelSection {
    static constexpr const char* kName = "labels";
    static constexpr int kRecords = kLabels;
    static int32_t Count() { return CLabelList::No; }
    static void Fill() {
        CLabelList().FreeMemory();
        for (int n = 0; n < kRecords; ++n) AppendLabel(n);
    }
    static int Write(CFile* f) { return CLabelList().WriteZemformat(f); }
    static int Read(CFile* f) { return CLabelList().ReadZemformat(f); }
};

struct SplineSection {
    static constexpr const char* kName = "splines";
    static constexpr int kRecords = kSplines;
    static int32_t Count() { return CSplineList::No; }
    static void Fill() {
        CSplineList().FreeMemory();
        for (int n = 0; n < kRecords; ++n) AppendSpline(n);
    }
    static int Write(CFile* f) { return CSplineList().WriteZemformat(f); }
    static int Read(CFile* f) { return CSplineList().ReadZemformat(f); }
};

template <typename... Sections>
bool ListsAreFull() {
    return ((Sections::Count() == Sections::kRecords) && ...);
}

// The sections one after the other, in the order given. False when the file
// fails or a list refuses.
template <typename... Sections>
bool WriteSections(const std::string& path) {
    try {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        const bool written = ((Sections::Write(&file) != 0) && ...);
        file.Close();
        return written;
    } catch (const CFileException&) {
        return false;
    }
}

template <typename... Sections>
bool ReadSections(const std::string& path) {
    try {
        CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
        return ((Sections::Read(&file) != 0) && ...);
    } catch (const CFileException&) {
        return false;
    }
}

void CountBytes(benchmark::State& state, const std::string& path, int64_t records) {
    state.SetItemsProcessed(state.iterations() * records);
    std::error_code missing;
    const auto bytes = std::filesystem::file_size(path, missing);
    if (!missing) state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

template <typename Section>
void BM_AnnotationSection50Write(benchmark::State& state) {
    bench::SharedStores stores;
    bench::UseVersion(kTag50);
    const std::string path = Folder() + "/write-" + Section::kName + ".zem";
    Section::Fill();
    if (!ListsAreFull<Section>()) {
        state.SkipWithError("the list could not be filled");
        return;
    }
    for (auto _ : state) {
        if (!WriteSections<Section>(path)) {
            state.SkipWithError("the section was not written");
            break;
        }
    }
    FreeLists();
    CountBytes(state, path, Section::kRecords);
}
BENCHMARK_TEMPLATE(BM_AnnotationSection50Write, HatchingSection)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_AnnotationSection50Write, LabelSection)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_AnnotationSection50Write, SplineSection)->Unit(benchmark::kMillisecond);

template <typename Section>
void BM_AnnotationSection50Read(benchmark::State& state) {
    bench::SharedStores stores;
    bench::UseVersion(kTag50);
    const std::string path = Folder() + "/read-" + Section::kName + ".zem";
    Section::Fill();
    if (!WriteSections<Section>(path)) {
        state.SkipWithError("the section was not written");
        return;
    }
    for (auto _ : state) {
        if (!ReadSections<Section>(path)) {
            state.SkipWithError("the section was refused");
            break;
        }
    }
    if (!ListsAreFull<Section>()) state.SkipWithError("the list read back is not whole");
    FreeLists();
    CountBytes(state, path, Section::kRecords);
}
BENCHMARK_TEMPLATE(BM_AnnotationSection50Read, HatchingSection)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_AnnotationSection50Read, LabelSection)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_AnnotationSection50Read, SplineSection)->Unit(benchmark::kMillisecond);

// The whole file of the issue: the three sections read one after the other.
void BM_AnnotationFile50Read(benchmark::State& state) {
    bench::SharedStores stores;
    bench::UseVersion(kTag50);
    const std::string path = Folder() + "/read-all.zem";
    HatchingSection::Fill();
    SplineSection::Fill();
    LabelSection::Fill();
    if (!WriteSections<HatchingSection, SplineSection, LabelSection>(path)) {
        state.SkipWithError("the sections were not written");
        return;
    }
    for (auto _ : state) {
        if (!ReadSections<HatchingSection, SplineSection, LabelSection>(path)) {
            state.SkipWithError("a section was refused");
            break;
        }
    }
    if (!ListsAreFull<HatchingSection, SplineSection, LabelSection>()) {
        state.SkipWithError("the lists read back are not whole");
    }
    FreeLists();
    CountBytes(state, path, int64_t{kHatchings} + kSplines + kLabels);
}
BENCHMARK(BM_AnnotationFile50Read)->Unit(benchmark::kMillisecond);

// n appends to an emptied list, in a 5.0 drawing.
template <void (*Append)(int), typename List>
void BM_AnnotationAppend(benchmark::State& state) {
    bench::SharedStores stores;
    bench::UseVersion(kTag50);
    bench::AppendsToAnEmptyList<Append, List>(state);
}
BENCHMARK_TEMPLATE(BM_AnnotationAppend, AppendSmallHatching, CHatchingList)->Apply(bench::DoublingSizes);
BENCHMARK_TEMPLATE(BM_AnnotationAppend, AppendLabel, CLabelList)->Apply(bench::DoublingSizes);
BENCHMARK_TEMPLATE(BM_AnnotationAppend, AppendSpline, CSplineList)->Apply(bench::DoublingSizes);

}  // namespace
