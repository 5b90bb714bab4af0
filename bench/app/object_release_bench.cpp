// The release by window of 271 on the large drawing (big_drawing.h:
// 1,000,000 lines, 100,000 texts, 10,000 walls and 2,000 placed blocks),
// korvo's main frame started in this process on the Qt window layer,
// offscreen, the walls and the blocks filling the window. Each iteration
// releases the window over the first ten rows of walls (1,000) and the
// first two rows of blocks (200) in crossing mode (the window reaches a
// little past them, and no further element touches it), from the window's
// second corner to the end of the commit (ReleaseObjectsInRect: the catch,
// the runs written and read back, the undo step, the deletions, the walls
// renewed, the figures drawn and committed and the display list rebuilt).
// Yardstick in the same iterations, measured alone: the work buffer's take
// of the same window (GetZemData2) and the commit (SaveDataToList) of as
// many lines and circles as the release gave (with its display list
// rebuild). Each iteration undoes the release and takes the yardstick's
// figures away again, untimed. Aim: within 2 times.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "UndoStack/UndoStack.h"
#include "app/app_bench.h"
#include "big_drawing.h"
#include "objects/object_command.h"
#include "objset/objset.h"
#include "shared/work_block.h"
#include "wallset/wallset.h"
#include "workset/workset.h"

namespace {

using namespace app_bench;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

constexpr int kReleasedWalls = 1000;
constexpr int kReleasedBlocks = 200;

class Work : public CWorkList {
public:
    using CWorkList::EofCircle;
    using CWorkList::EofLine;
    using CWorkList::RemoveDataFromList;
    using CWorkList::SaveCircle;
    using CWorkList::SaveDataToList;
    using CWorkList::SaveLine;

    // The buffer emptied of figures and elements.
    void Empty() {
        FreeObjMemory();
        work_block::ClearPages();
        std::memset(CWorkList::obj.num, 0, sizeof CWorkList::obj.num);
    }

    // `lines` lines and `circles` circles in both blocks, page by page, as
    // a command builds them.
    bool Fill(long lines, long circles) {
        WRK_LST& d = CWorkList::data;
        int i = 0;
        for (long n = 0; n < lines; ++n) {
            if (i == kWorkHalfPage) {
                if (SaveLine() != 0) return false;
                d.pos.count[kSingleLines] += kWorkHalfPage;
                d.pos.page[kSingleLines] += 1;
                i = 0;
            }
            d.line[i] = d.line[i + kWorkHalfPage] = bench::Line(n % 100 * 20.0, n / 100 * 0.1, n % 100 * 20.0 + 10, n / 100 * 0.1);
            ++i;
        }
        if (SaveLine() != 0) return false;
        d.pos.count[kSingleLines] += i;
        if (EofLine() == CWorkList::kPagingFailed) return false;
        i = 0;
        for (long n = 0; n < circles; ++n) {
            if (i == kWorkHalfPage) {
                if (SaveCircle() != 0) return false;
                d.pos.count[kSingleCircles] += kWorkHalfPage;
                d.pos.page[kSingleCircles] += 1;
                i = 0;
            }
            CIRL c{};
            c.header.line_kind = 1;
            c.x = n % 100 * 50.0;
            c.y = -1000 - n / 100 * 50.0;
            c.radius = 1;
            d.cirl[i] = d.cirl[i + kWorkHalfPage] = c;
            ++i;
        }
        if (SaveCircle() != 0) return false;
        d.pos.count[kSingleCircles] += i;
        return EofCircle() != CWorkList::kPagingFailed;
    }
};

long StoreCount(int kind) { return CSingleList::data.pos.count[kind]; }

void BM_ObjectReleaseByWindow(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    if (OpenShowing(p, 0, -2000, 5000, 2000) == nullptr) return state.SkipWithError("the drawing did not open");
    // Wall rows 0-9 (y 0 to 180, 1.5 either side) and block rows 0-1 (y
    // -1000 to -1040), every column of both.
    DPT first{-1, -1051}, second{4991, 182};
    const long walls = CWallList::No, blocks = CObjectList::No;
    if (walls < kReleasedWalls || blocks < kReleasedBlocks) return state.SkipWithError("the drawing is too small");

    double whole = 0, yard = 0;
    long released_lines = 0, released_circles = 0;
    for (auto _ : state) {
        const long lines = StoreCount(kSingleLines), circles = StoreCount(kSingleCircles);
        ObjectState().key_flags = 0;
        const auto t0 = Clock::now();
        const int done = CObjectCommand().ReleaseObjectsInRect(&first, &second);
        const auto t1 = Clock::now();
        if (done != 1) return state.SkipWithError("the release refused");
        if (CWallList::No != walls - kReleasedWalls || CObjectList::No != blocks - kReleasedBlocks)
            return state.SkipWithError("the window caught the wrong elements");
        released_lines = StoreCount(kSingleLines) - lines;
        released_circles = StoreCount(kSingleCircles) - circles;
        Work work;
        work.Empty();
        if (CUndoStack().Undo() != 1 || CWallList::No != walls || CObjectList::No != blocks ||
            StoreCount(kSingleLines) != lines) {
            return state.SkipWithError("the undo did not give the elements back");
        }
        CUndoStack().FreeMemory();

        // The yardstick: the take of the same window, then as many figures
        // committed.
        const auto t2 = Clock::now();
        const int took = work.GetZemData2(0, &first, &second);
        const auto t3 = Clock::now();
        if (took != 1 || CWorkList::obj.num[kObjWall] != kReleasedWalls)
            return state.SkipWithError("the take missed the walls");
        work.Empty();
        if (!work.Fill(released_lines, released_circles)) return state.SkipWithError("the buffer refused the figures");
        const auto t4 = Clock::now();
        const int committed = work.SaveDataToList();
        const auto t5 = Clock::now();
        if (committed != 1 || StoreCount(kSingleLines) != lines + released_lines)
            return state.SkipWithError("the commit lost figures");
        work.RemoveDataFromList();
        work.Empty();
        if (StoreCount(kSingleLines) != lines || StoreCount(kSingleCircles) != circles)
            return state.SkipWithError("the yardstick's figures stayed");
        QApplication::processEvents();

        whole += Ms(t0, t1);
        yard += Ms(t2, t3) + Ms(t4, t5);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["release_ms"] = whole / n;
    state.counters["yardstick_ms"] = yard / n;
    state.counters["release_per_yardstick"] = whole / std::max(1e-9, yard);
    state.counters["lines_released"] = static_cast<double>(released_lines);
    state.counters["circles_released"] = static_cast<double>(released_circles);
}
BENCHMARK(BM_ObjectReleaseByWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(5));

}  // namespace
