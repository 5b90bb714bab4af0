// The drawings of the outside figures (bench/user-feel.sh): writes a native
// drawing of N random solid lines, the same lines every time for one N.
//
//   korvo_bench_drawing <lines> <out.zem>
//
// The lines start anywhere in a 400 x 280 mm rectangle centred on the
// origin, which an A3 paper at full size holds, and run up to 20 mm in each
// direction from there: the open's first view shows them all, and a zoom in
// cuts through them. Ends 0 when the file was
// written; the store lives in a private home folder of this run alone.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "ZemFile/ZemFile.h"
#include "bench_support.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

class Drawing : public CZemFile {
public:
    using CSingleList::EofLine;
    using CSingleList::SaveLine;
};

constexpr double kHalfWidth = 200, kHalfHeight = 140, kReach = 20;

bool AddRandomLines(Drawing& drawing, long count) {
    std::mt19937_64 random(20261228);
    std::uniform_real_distribution<double> x(-kHalfWidth, kHalfWidth), y(-kHalfHeight, kHalfHeight), d(-kReach, kReach);
    POS& pos = CSingleList::data.pos;
    for (long i = 0; i < count; i += kPageRecords) {
        const long n = std::min<long>(kPageRecords, count - i);
        for (long k = 0; k < n; ++k) {
            const double x1 = x(random), y1 = y(random);
            LINE& line = CSingleList::data.lines[k];
            line = bench::Line(x1, y1, x1 + d(random), y1 + d(random));
        }
        drawing.SaveLine(static_cast<int>(n), CSingleList::data.lines);
        ++pos.page[kSingleLines];
    }
    pos.count[kSingleLines] = static_cast<int32_t>(count);
    drawing.EofLine();
    return !CSingleList::PagingFailed();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <lines> <out.zem>\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const long count = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || count < 0 || count > 20000000) {
        std::fprintf(stderr, "%s: the line count must be 0 to 20000000\n", argv[0]);
        return 2;
    }
    bench::UsePrivateHome("korvo-drawing");
    CZemInfo zem;
    if (!bench::WriteEmptyLayerSets()) return 1;
    Drawing drawing;
    drawing.FreeMemory();
    bool written = false;
    if (drawing.AllocateMemory("BenchDrawing.1") == 1 && AddRandomLines(drawing, count)) {
        CZemInfo::b_mode.backup = 0;
        written = drawing.WriteFile(argv[2], kTag50, CZemInfo::_tbl) == 1;
    }
    drawing.FreeMemory();
    if (!written) std::fprintf(stderr, "%s: %s was not written\n", argv[0], argv[2]);
    return written ? 0 : 1;
}
