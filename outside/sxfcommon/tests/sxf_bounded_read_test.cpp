// The readers stay within bounds of their input: the text reader and both
// forms' readers, given files the program writes and damaged variants of
// them, use CPU time and heap in proportion to the bytes they are given.
// The heap is counted by this binary's own operator new (the live bytes'
// peak over the call), the time by getrusage.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "sxf_record_fixture.h"
#include "sxfcommon/sxf_forms.h"

namespace {

// Bytes in blocks handed out and not yet freed, measured with malloc_usable_size so that a free
// can subtract exactly what the allocation added without storing a size beside the block.
std::atomic<int64_t> g_live{0};
// Highest value g_live has reached since Measure last reset it.
std::atomic<int64_t> g_peak{0};

// Adds the block to the live total and raises the peak if needed. Null passes through uncounted,
// so callers can hand over malloc's result before checking it.
void* Counted(void* p) {
    if (p == nullptr) return p;
    // fetch_add returns the total before the addition, so the size is added once more to get the
    // total that includes this block.
    const int64_t now = g_live.fetch_add(static_cast<int64_t>(malloc_usable_size(p))) +
                        static_cast<int64_t>(malloc_usable_size(p));
    int64_t peak = g_peak.load();
    // A failed exchange reloads `peak`, so the loop ends as soon as this thread has stored its
    // total or another thread has stored one at least as high.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void Uncounted(void* p) {
    if (p == nullptr) return;
    // The size must be read before the free; afterwards the pointer may no longer be queried.
    g_live.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)));
    std::free(p);
}

}  // namespace

void* operator new(size_t n) {
    // malloc(0) may return null, which would be taken for exhausted memory below, so an empty
    // request asks for one byte.
    void* p = Counted(std::malloc(n == 0 ? 1 : n));
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
// Forwards to the single form, which counts the block once and throws on failure.
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Counted(std::malloc(n == 0 ? 1 : n)); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Counted(std::malloc(n == 0 ? 1 : n)); }
// All forms of delete end in Uncounted: the blocks come from malloc, so they need free, and a form
// left to the library would leave its bytes in g_live. The sized forms ignore their size because
// the allocator reports it.
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, size_t) noexcept { Uncounted(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Uncounted(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Uncounted(p); }

namespace sxfcommon {
namespace {

// ---- Measuring -----------------------------------------------------------

double CpuSeconds() {
    // RUSAGE_SELF covers the whole process, so work a reader did on other threads would count too.
    // Time spent waiting does not.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

struct Cost {
    double seconds = 0;
    int64_t heapBytes = 0;  // the peak of the live heap over the call, above its start
};

// Runs the call once and returns its CPU time and heap growth. Calls must not nest, because an
// inner one would reset the shared g_peak.
Cost Measure(const std::function<void()>& run) {
    const int64_t start = g_live.load();
    // Starting the peak at the current live total removes earlier highs and whatever is already
    // held. With 5 MB live before and a peak of 12 MB during the run, the result is 7 MB.
    g_peak.store(start);
    const double t0 = CpuSeconds();
    run();
    return {CpuSeconds() - t0, g_peak.load() - start};
}

// What a reader may use for an input of `bytes`: a fixed part and a part
// that grows with the input. The time's fixed part is generous, for the
// sanitizer builds on a loaded machine; what it is to catch is work that
// grows faster than the input.
constexpr int64_t kFixedHeap = int64_t{32} << 20;
// An input of 1,000,000 bytes may thus take 33,554,432 + 16,000,000 = 49,554,432 bytes of heap.
constexpr int64_t kHeapPerByte = 16;
constexpr double kFixedSeconds = 2.0;
// The same 1,000,000 bytes may take 2 + 4 = 6 seconds.
constexpr double kSecondsPerByte = 4e-6;

// Both checks are EXPECT, so one exceeded bound still lets the other be reported and the remaining
// inputs run.
void ExpectWithinBounds(const std::string& what, size_t bytes, const Cost& c) {
    const int64_t heapBound = kFixedHeap + kHeapPerByte * static_cast<int64_t>(bytes);
    EXPECT_LE(c.heapBytes, heapBound) << what << ": " << bytes << " bytes in";
    EXPECT_LE(c.seconds, kFixedSeconds + kSecondsPerByte * static_cast<double>(bytes))
        << what << ": " << bytes << " bytes in";
}

// ---- Seeds: files the program writes -------------------------------------

std::string Write(bool p21, const std::function<void(FormWriter&)>& body) {
    std::string text;
    TextSink sink = TextSink::ToString(&text);
    std::unique_ptr<FormWriter> w = p21 ? NewP21FormWriter(&sink) : NewSfcFormWriter(&sink);
    SxfHeader header;
    header.form = p21 ? SxfForm::kP21 : SxfForm::kSfc;
    header.fileName = p21 ? "seed.p21" : "seed.sfc";
    EXPECT_TRUE(w->Begin(header));
    // The layer becomes code 1, and red has the fixed code 2. The features written by `body` name
    // these numbers, so a change here must be matched there.
    auto layer = Zeroed<Layer_StructDF>();
    SetName(layer.name, "L1");
    layer.lflag = 1;
    w->WriteTable(kSxfTableLayer, &layer);
    auto colour = Zeroed<Predefined_Colour_StructDF>();
    SetName(colour.name, "red");
    w->WriteTable(kSxfTablePredefinedColour, &colour);
    body(*w);
    EXPECT_TRUE(w->Finish());
    return text;
}

Polyline_StructDF Attributed() {
    auto poly = Zeroed<Polyline_StructDF>();
    poly.layer = 1;
    poly.color = 2;
    poly.type = 1;
    poly.line_width = 1;
    return poly;
}

// A raster composite of `frames` frame polylines, placed on the sheet.
std::string RasterFrames(bool p21, int frames) {
    return Write(p21, [frames](FormWriter& w) {
        auto figure = Zeroed<Sfigorg_StructDF>();
        // The placement below refers to the figure by this name, so the two strings must stay
        // equal.
        SetName(figure.name, "$$RASTER$$map.bmp");
        figure.flag = 3;
        w.OpenAssembly(kSxfAssemblyFigure, &figure);
        for (int i = 0; i < frames; ++i) {
            // The side grows with the index, so no two frames are alike: for i = 2 the corners are
            // (0,0), (3,0), (3,3) and (0,3).
            const double s = 1 + i;
            w.WriteFeature(Make(Attributed(), {0, s, s, 0}, {0, 0, s, s}));
        }
        auto sheet = Zeroed<Sheet_StructDF>();
        SetName(sheet.name, "sheet");
        sheet.type = 3;
        w.OpenAssembly(kSxfAssemblySheet, &sheet);
        auto place = Zeroed<Sfigloc_StructDF>();
        SetName(place.name, "$$RASTER$$map.bmp");
        place.ratio_x = place.ratio_y = 1;
        w.WriteFeature(Make(place));
    });
}

// A sheet of a few features of several kinds.
std::string Small(bool p21) {
    return Write(p21, [](FormWriter& w) {
        auto sheet = Zeroed<Sheet_StructDF>();
        SetName(sheet.name, "一般図");
        sheet.type = 3;
        w.OpenAssembly(kSxfAssemblySheet, &sheet);
        auto line = Zeroed<Line_StructDF>();
        line.layer = 1;
        line.color = 2;
        line.end_x = 10;
        w.WriteFeature(Make(line));
        auto circle = Zeroed<Circle_StructDF>();
        circle.layer = 1;
        circle.radius = 5;
        w.WriteFeature(Make(circle));
        auto text = Zeroed<Text_StructDF>();
        text.layer = 1;
        text.height = 3.5;
        text.width = 3;
        SetName(text.str, "文字列");
        w.WriteFeature(Make(text));
        w.WriteFeature(Make(Attributed(), {0, 1, 2, 3, 4}, {0, 1, 0, 1, 0}));
    });
}

// ---- Mutations: damaged variants of a seed -------------------------------

struct Mutation {
    const char* what;
    std::function<std::string(const std::string&)> apply;
};

// Goes through the text once and never searches what it has inserted, so `to` may contain `from`.
// "aaa" with "aa" replaced by "b" gives "ba". `from` must not be empty, or `done` would never
// advance.
std::string ReplaceAll(const std::string& s, const std::string& from, const std::string& to) {
    std::string out;
    size_t done = 0;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, done)) {
        out.append(s, done, at - done).append(to);
        done = at + from.size();
    }
    return out.append(s, done, std::string::npos);
}

// The damage a seed can get. A mutation that lengthens the text also raises its bound: 200000
// extra parentheses allow 3,200,000 more bytes and 0.8 more seconds. The label "as written" is
// also looked for by ExpectFormWithinBounds.
const std::vector<Mutation>& Mutations() {
    static const std::vector<Mutation> all = {
        {"as written", [](const std::string& s) { return s; }},
        {"cut inside a record", [](const std::string& s) { return s.substr(0, s.size() / 3 + 7); }},
        {"every 61st byte of the data an open parenthesis",
         [](std::string s) {
             for (size_t i = s.find("DATA;") + 5; i < s.size(); i += 61) s[i] = '(';
             return s;
         }},
        {"a deep nest in the middle",
         [](const std::string& s) { return s.substr(0, s.size() / 2) + std::string(200000, '(') + s.substr(s.size() / 2); }},
        {"an unterminated string in the middle",
         [](const std::string& s) { return s.substr(0, s.size() / 2) + "'" + s.substr(s.size() / 2); }},
        {"no record closes", [](const std::string& s) { return ReplaceAll(ReplaceAll(s, "*/", "**"), ");", "),"); }},
        {"huge and broken numbers",
         [](const std::string& s) { return ReplaceAll(ReplaceAll(ReplaceAll(s, "0.000000", "1E999"), "4,", "999999999,"), "'4'", "'999999999'"); }},
        {"references to one instance", [](const std::string& s) { return ReplaceAll(s, "#2", "#1"); }},
    };
    return all;
}

struct Seed {
    const char* what;
    bool p21;
    std::string text;
};

const std::vector<Seed>& Seeds() {
    // Built on first use, which happens in ForEachInput outside any measured call, so writing the
    // seeds costs the readers nothing.
    static const std::vector<Seed> all = {
        {"SFC raster frames", false, RasterFrames(false, 20000)},
        {"SFC small", false, Small(false)},
        {"P21 raster frames", true, RasterFrames(true, 20000)},
        {"P21 small", true, Small(true)},
    };
    return all;
}

// Every mutation of every seed of the form (`p21`), or of both forms.
void ForEachInput(const std::function<bool(const Seed&)>& take,
                  const std::function<void(const std::string&, const std::string&)>& check) {
    for (const Seed& seed : Seeds()) {
        if (!take(seed)) continue;
        // The damaged text is complete before `check` starts measuring, so its own bytes belong to
        // the starting level and not to the reader's heap.
        for (const Mutation& m : Mutations()) check(std::string(seed.what) + ", " + m.what, m.apply(seed.text));
    }
}

TEST(SxfBoundedRead, TheTextReaderStaysWithinItsInputsBounds) {
    ForEachInput([](const Seed&) { return true; },
                 [](const std::string& what, const std::string& text) {
                     // The document is destroyed inside the measured call, so the time includes
                     // releasing it.
                     const Cost c = Measure([&] { const Document doc = ReadSxfText(text); });
                     ExpectWithinBounds(what, text.size(), c);
                 });
}

void ExpectFormWithinBounds(bool p21) {
    ForEachInput([p21](const Seed& s) { return s.p21 == p21; },
                 [p21](const std::string& what, const std::string& text) {
                     bool read = false;
                     const Cost c = Measure([&] {
                         // The form readers work on the parsed document, so parsing falls under
                         // the same bound as the conversion.
                         const Document doc = ReadSxfText(text);
                         Drawing drawing;
                         std::string reason;
                         read = p21 ? ReadP21Drawing(doc, &drawing, &reason) : ReadSfcDrawing(doc, &drawing, &reason);
                     });
                     ExpectWithinBounds(what, text.size(), c);
                     // Damaged input may be read or refused, as long as it stays within bounds.
                     // The undamaged seed has to be read, or the measurement would say little
                     // about real work.
                     if (what.find("as written") != std::string::npos) {
                         EXPECT_TRUE(read) << what;
                     }
                 });
}

TEST(SxfBoundedRead, TheSfcReaderStaysWithinItsInputsBounds) { ExpectFormWithinBounds(false); }

TEST(SxfBoundedRead, TheP21ReaderStaysWithinItsInputsBounds) { ExpectFormWithinBounds(true); }

}  // namespace
}  // namespace sxfcommon
