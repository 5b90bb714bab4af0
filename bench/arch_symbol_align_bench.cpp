// One mouse move of 639's mark over the wall drawing (10,000 walls among
// 1,000,000 lines) with 1,000 openings and 1,000 fittings beside it,
// alternating between a point beside the last fitting and a point beside
// none, so that every move looks through every opening and every fitting
// and drags the mark. Yardstick in the same iterations: the inside test of
// the centre line's foot for every opening and fitting at the same two
// points alone, which the line-up cannot do without. Aim: within 16 ms a
// move.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "arcset/arcset.h"
#include "bench_support.h"
#include "openset/openset.h"
#include "shared/module_record.h"
#include "structure/arch_symbol_command.h"
#include "structure/arch_symbol_figures.h"
#include "structure_hover.h"

namespace {

using namespace structure_hover;
namespace fig = arch_symbol_figures;

constexpr HWND kWindow = 0x6d7a;
constexpr int kEach = 1000;

// Element n: 30 wide, 10 deep, on a diagonal beside the walls, the
// fittings first and the openings beyond them, so that no two share an
// extent along x: a point beside one lies beside no other, and the search
// goes through all of them to find it.
DPT Corner(int n, bool fitting) {
    return fitting ? DPT{2100.0 + n * 40.0, 1000.0 + n * 40.0} : DPT{2100.0 + (kEach + n) * 40.0, n * 40.0};
}

bool AddElements() {
    for (int n = 0; n < kEach; ++n) {
        const DPT p = Corner(n, false);
        B_OPEN param{};
        param.width = 30;
        FRAME1 frame{};
        for (auto& side : frame.sides) {
            side.lines[0] = Seg(p.x, p.y + 10, p.x + 30, p.y + 10);
            side.lines[1] = Seg(p.x, p.y, p.x + 30, p.y);
            side.lines[2] = Seg(p.x, p.y + 10, p.x, p.y);
            side.lines[3] = Seg(p.x + 30, p.y + 10, p.x + 30, p.y);
        }
        if (COpenwallList().MakeOpenwall(&param, &frame) != 1) return false;
    }
    for (int n = 0; n < kEach; ++n) {
        const DPT p = Corner(n, true);
        B_ARCOBJ param{};
        param.corners[0] = p;
        param.corners[1] = DPT{p.x + 30, p.y};
        param.corners[2] = DPT{p.x + 30, p.y + 10};
        param.corners[3] = DPT{p.x, p.y + 10};
        LINE leaf = Seg(p.x, p.y, p.x + 30, p.y);
        if (CArcObjList().MakeArcObject(&param, 1, &leaf, 0, nullptr) != 1) return false;
    }
    return true;
}

// The foot of `b` on every frame's centre line tested inside the frame;
// the frames that hold it.
int InsideTests(const DPT& b) {
    CBundleObject bundle;
    int inside = 0;
    auto test = [&](const LINE l[4]) {
        FRAME1 frame{};
        for (int k = 0; k < 4; ++k) frame.sides[0].lines[k] = l[k];
        const DPT foot = fig::FootOn(fig::CentreLine(l[0], l[1]), b);
        inside += bundle.PtInsideFrame(&foot, &frame) == 1 ? 1 : 0;
    };
    for (int32_t i = 0; i < COpenwallList::No; ++i) {
        LINE l[4];
        std::memcpy(l, &COpenwallList::data[i].frame[0].straight, sizeof l);
        test(l);
    }
    for (int32_t i = 0; i < CArcObjList::No; ++i) {
        DPT corners[4];
        std::memcpy(corners, CArcObjList::data[i].param.corners, sizeof corners);
        LINE l[4];
        fig::FittingFrame(corners, l);
        test(l);
    }
    return inside;
}

void BM_FittingMarkAlignment(benchmark::State& state) {
    WallScene scene(kWindow, "markalign");
    if (!scene.ok) return state.SkipWithError("stores or walls missing");
    if (!AddElements()) return state.SkipWithError("openings or fittings refused");
    scene.painter.GetDataFromList();
    const ActiveDrawing active(kWindow, "arch_symbol_align_bench.zem");

    CArchSymbolCommand cmd;
    if (cmd.Start(CArchSymbolCommand::kMarks) != 1) return state.SkipWithError("no start");
    uint8_t payload[sizeof(B_SIGN) + 256] = {};
    B_SIGN mark{};
    std::strcpy(mark.texts[0], "SD");
    std::strcpy(mark.texts[1], "1");
    mark.sizes[0] = 5;
    std::memcpy(payload, &mark, sizeof mark);
    DDE_BUF decide = DialogRecord(CArchSymbolCommand::kMarks, 902, payload, sizeof payload);
    if (cmd.OnCommand(&decide) != 1 || CArchSymbolCommand::sym_step != 2) return state.SkipWithError("no mark");
    // Beside the last fitting (across its centre line), and a point beside
    // nothing, in window pixels.
    const DPT last = Corner(kEach - 1, true);
    const std::array<POINT, 2> points = {Shown(DPT{last.x + 10, last.y + 25}), Shown(DPT{2050, 500})};
    const DPT bases[2] = {command_shared::ToBase(points[0].x, points[0].y, 0),
                          command_shared::ToBase(points[1].x, points[1].y, 0)};
    const Rounds rounds = TimeMoves(
        state, cmd, points, [] { return true; }, nullptr, [&bases](int i) { return InsideTests(bases[i]); });
    if (rounds.found == 0) return state.SkipWithError("the yardstick found no frame");
    // The mark beside the last fitting sits on its cross axis.
    cmd.OnMouse(512, 0, points[0].x, points[0].y);
    const double x = CWorkList::data.cirl[kWorkHalfPage].x;
    if (x < last.x + 14.9 || x > last.x + 15.1) return state.SkipWithError("the mark did not line up");
    CountRatio(state, "move", rounds.whole, rounds.yard);
    cmd.Release();
    COpenwallList().FreeMemory();
    CArcObjList().FreeMemory();
}
BENCHMARK(BM_FittingMarkAlignment)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(50));

}  // namespace
