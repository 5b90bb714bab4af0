// The DXF reader's work is bounded by its input: the damaged and the
// self-inserting files of the reader's cases and a handful of their
// mutations are each read (or refused) within a heap of 32 MiB and a
// processor time of a second beyond what the file's size warrants.
//
// The heap is counted by this binary's own operator new and delete, so
// every allocation of the reader is seen wherever it is made; the time is
// the thread's processor time, which load on the machine does not stretch.
#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "dxf_read_file_fixture.h"

namespace {

std::atomic<long long> gLive{0};
std::atomic<long long> gPeak{0};

void* Counted(size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    const long long live = gLive += static_cast<long long>(malloc_usable_size(p));
    long long peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
    return p;
}

void Uncounted(void* p) {
    if (p == nullptr) return;
    gLive -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

void* operator new(size_t size) { return Counted(size); }
void* operator new[](size_t size) { return Counted(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return Counted(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    try {
        return Counted(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, size_t) noexcept { Uncounted(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Uncounted(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Uncounted(p); }

namespace {

using dxf_read_test::ReadFileTest;

double ThreadSeconds() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A block of one line that inserts itself `n` times, placed once.
std::string SelfInserting(int n) {
    std::string t = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nS\n70\n0\n10\n0\n20\n0\n"
                    "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n";
    for (int i = 0; i < n; ++i) t += "0\nINSERT\n8\n0\n2\nS\n10\n" + std::to_string(i) + "\n20\n1\n";
    return t + "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nS\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string t;
    for (const std::string& l : lines) t += l + "\n";
    return t;
}

// The seed as it is, cut at several places, with a value, a code and a
// pair changed or repeated at a few places.
std::vector<std::string> Mutations(const std::string& seed) {
    std::vector<std::string> out = {seed};
    for (size_t cut = 17; cut < seed.size(); cut += seed.size() / 5 + 1) out.push_back(seed.substr(0, cut));
    const std::vector<std::string> lines = Lines(seed);
    for (size_t at = 1; at + 1 < lines.size(); at += lines.size() / 4 + 1) {
        for (const char* value : {"nan", "1e400", "-0", "999999999999"}) {
            std::vector<std::string> m = lines;
            m[at | 1] = value;  // a value line
            out.push_back(Join(m));
        }
        std::vector<std::string> code = lines;
        code[at & ~size_t{1}] = "X";  // a code that is no number
        out.push_back(Join(code));
        std::vector<std::string> twice = lines;
        const size_t pair = at & ~size_t{1};
        twice.insert(twice.begin() + static_cast<long>(pair), lines.begin() + static_cast<long>(pair),
                     lines.begin() + static_cast<long>(pair) + 2);
        out.push_back(Join(twice));
    }
    return out;
}

TEST_F(ReadFileTest, EveryInputIsReadWithinATimeAndAHeapBoundedByItsSize) {
    const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
    const std::string seeds[] = {
        // The file cut inside its only entity, the one without ENDSEC, and
        // the block that inserts itself ten times.
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n",
        "0\nSECTION\n2\nENTITIES\n" + line + line + "0\nEOF\n",
        SelfInserting(10),
        // Polylines, an MTEXT and a dimension with its block.
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\n*D1\n10\n0\n20\n0\n" + line +
            "0\nTEXT\n8\n0\n10\n4\n20\n1\n40\n2\n1\n10\n0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
            "0\nPOLYLINE\n8\n0\n62\n1\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n42\n1\n0\nVERTEX\n10\n10\n20\n0\n0\nSEQEND\n"
            "0\nLWPOLYLINE\n8\n0\n90\n2\n10\n0\n20\n5\n10\n10\n20\n5\n"
            "0\nMTEXT\n8\n0\n10\n0\n20\n9\n40\n2\n1\n\\fArial;a\\Pb{\\C1;c}\n"
            "0\nDIMENSION\n8\n0\n2\n*D1\n10\n0\n20\n0\n13\n0\n23\n0\n14\n10\n24\n0\n70\n0\n0\nENDSEC\n0\nEOF\n",
    };
    int read = 0;
    for (const std::string& seed : seeds) {
        for (const std::string& text : Mutations(seed)) {
            const std::string source = WriteDxf(text);
            const long long before = gLive.load();
            gPeak = before;
            const double start = ThreadSeconds();
            CDxfPort port;
            read += port.ReadFile(source.c_str(), Target().c_str());
            const double seconds = ThreadSeconds() - start;
            const long long heap = gPeak.load() - before;
            const long long bound = (32LL << 20) + 64LL * static_cast<long long>(text.size());
            EXPECT_LE(heap, bound) << text;
            // The hooks see the reader: it holds the whole file at least.
            EXPECT_GE(heap, static_cast<long long>(text.size())) << text;
            EXPECT_LE(seconds, 1.0 + 1e-5 * static_cast<double>(text.size())) << text;
            DeleteFile(Target().c_str());
        }
    }
    EXPECT_GT(read, 0) << "some of them are read";
}

}  // namespace
