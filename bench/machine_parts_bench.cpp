// The placed machine parts on the wall drawing (10,000 walls among
// 1,000,000 lines) in one group's window on a raster surface.
// - BM_PlacedPartDrag: one mouse move of a 24-turn compression spring (the
//   largest spring block 1 holds: 100 lines, 51 arcs) in its position
//   step, alternating between two points. Yardstick in the same
//   iterations: CDrawData::DragWrkList of the same buffer to the same two
//   points alone. Aim: within 1.5 times, and under 16 ms a move.
// - BM_PlacedPartCommit/<module>: one part of each module from its decide
//   to the end of its commit (built, placed by a click, turned by a second
//   where it turns, made one block with its undo step, the display list
//   rebuilt). Yardstick in the same iterations: CObjectList::MakeObject of
//   the same block plus one CDisplayList::GetDataFromList, alone. Aim:
//   within 1.5 times.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "bench_support.h"
#include "machine/bearing_command.h"
#include "machine/bolt_plan_command.h"
#include "machine/finish_symbol_command.h"
#include "machine/gear_command.h"
#include "machine/hole_command.h"
#include "machine/nut_command.h"
#include "machine/pin_command.h"
#include "machine/pulley_command.h"
#include "machine/shaft_command.h"
#include "machine/spring_command.h"
#include "machine/tapped_hole_command.h"
#include "machine/weld_symbol_command.h"
#include "objset/objset.h"
#include "platform/raster_surface.h"
#include "shared/module_record.h"
#include "structure_hover.h"

namespace {

using namespace structure_hover;

constexpr HWND kWindow = 0x6d62;

B_PART Part(const char* kind, std::initializer_list<double> values, int option = 0, const char* text = "") {
    B_PART r{};
    std::strncpy(r.kind, kind, sizeof r.kind - 1);
    std::strncpy(r.text, text, sizeof r.text - 1);
    r.option = option;
    int k = 0;
    for (double v : values) r.value[k++] = v;
    return r;
}

template <typename Module>
int Decide(const B_PART& r) {
    return SendToModule<Module>(Module::kCommand, 902, &r, sizeof r);
}

// The wall scene on a raster surface, the module's dialog unbound.
struct Scene {
    WallScene walls{kWindow, "machinebench"};
    CRasterSurface surface{1000, 1000};
    ActiveDrawing active{kWindow, "machine_parts_bench.zem"};
    Scene() {
        if (walls.ok) walls.painter.GetDataFromList();
        SetWindowSurface(kWindow, &surface);
        CZemInfo::f_dsp.repainted = 1;
    }
    ~Scene() {
        SetWindowSurface(kWindow, nullptr);
        CObjectList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
    }
};

void BM_PlacedPartDrag(benchmark::State& state) {
    Scene scene;
    if (!scene.walls.ok) return state.SkipWithError("stores or walls missing");
    placed_part::DialogHooks hooks = CSpringCommand::Shared().dialog;
    CSpringCommand::Shared().dialog = {};
    CSpringCommand spring;
    if (spring.Start(CSpringCommand::kCommand) != 1 ||
        Decide<CSpringCommand>(Part("圧縮コイルばね", {100, 10, 30, 1, 24})) != 1 ||
        CSpringCommand::Shared().step != placed_part::kStepPosition) {
        return state.SkipWithError("the 24-turn spring was not built");
    }
    const std::array<POINT, 2> points = {Shown(DPT{400, 300}), Shown(DPT{420, 310})};
    CDrawData alone;
    double whole = 0, yard = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const POINT& at : points) spring.OnMouse(WM_MOUSEMOVE, 0, at.x, at.y);
        const auto t1 = Clock::now();
        for (const POINT& at : points) {
            DPT cursor{static_cast<double>(at.x), static_cast<double>(at.y)};
            alone.DragWrkList(&cursor, -1, -1, 1.0, 1.0, 0.0);
        }
        const auto t2 = Clock::now();
        whole += Ms(t0, t1) / 2;
        yard += Ms(t1, t2) / 2;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / 2);
    }
    state.counters["lines"] = CWorkList::data.pos.count[kSingleLines];
    state.counters["arcs"] = CWorkList::data.pos.count[kSingleCircles];
    CountRatio(state, "move", whole, yard);
    spring.Release();
    CSpringCommand::Shared().dialog = hooks;
}
BENCHMARK(BM_PlacedPartDrag)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(100));

struct Case {
    const char* name;
    placed_part::State* (*state)();
    int (*start)();
    int (*decide)();
    int (*click)(int x, int y);
    int (*release)();
};

template <typename Module>
Case MakeCase(const char* name, int (*decide)()) {
    return Case{name,
                [] { return &Module::Shared(); },
                [] { return Module().Start(Module::kCommand); },
                decide,
                [](int x, int y) { return Module().OnMouse(WM_LBUTTONDOWN, 0, x, y); },
                [] { return Module().Release(); }};
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        MakeCase<CBoltPlanCommand>("bolt", [] { return Decide<CBoltPlanCommand>(Part("六角ボルト", {8, 3})); }),
        MakeCase<CSpringCommand>("spring",
                                 [] { return Decide<CSpringCommand>(Part("圧縮コイルばね", {50, 10, 30, 1, 12})); }),
        MakeCase<CGearCommand>("gear", [] { return Decide<CGearCommand>(Part("", {10, 10, 10, 40, 15, 100, 120})); }),
        MakeCase<CHoleCommand>("hole", [] { return Decide<CHoleCommand>(Part("長円", {20, 6, 10, 10, 0, 0, 1})); }),
        MakeCase<CNutCommand>(
            "nut", [] { return Decide<CNutCommand>(Part("一種３型", {12, 10, 4, 20, 2, 16}, 801, "平座金")); }),
        MakeCase<CPinCommand>(
            "pin", [] { return Decide<CPinCommand>(Part("Cリング止め軸", {10, 5, 20, 1, 1, 8, 12, 1, 2, 0})); }),
        MakeCase<CFinishSymbolCommand>("finish",
                                       [] { return Decide<CFinishSymbolCommand>(Part("仕上げ_3", {10})); }),
        MakeCase<CTappedHoleCommand>(
            "tapped_hole", [] { return Decide<CTappedHoleCommand>(Part("タップ孔", {20, 3, 5, 4, 10, 1})); }),
        MakeCase<CShaftCommand>(
            "shaft", [] { return Decide<CShaftCommand>(Part("３段軸", {20, 30, 20, 20, 12, 24, 16, 10, 1})); }),
        MakeCase<CBearingCommand>("bearing", [] {
            return Decide<CBearingCommand>(Part("自動調芯コロ軸受", {20, 20, 4, 1, 1, 1, 8, 0, 20, 12}));
        }),
        MakeCase<CWeldSymbolCommand>("weld", [] { return Decide<CWeldSymbolCommand>(Part("両面すみ肉千鳥", {8})); }),
        MakeCase<CPulleyCommand>("pulley",
                                 [] { return Decide<CPulleyCommand>(Part("V-puri", {12, 20, 12, 4, 80, 100})); }),
    };
    return cases;
}

void BM_PlacedPartCommit(benchmark::State& state) {
    const Case& c = Cases()[static_cast<size_t>(state.range(0))];
    state.SetLabel(c.name);
    Scene scene;
    if (!scene.walls.ok) return state.SkipWithError("stores or walls missing");
    placed_part::State& s = *c.state();
    const placed_part::DialogHooks hooks = s.dialog;
    s.dialog = {};
    if (c.start() != 1) return state.SkipWithError("no start");
    const POINT base = Shown(DPT{500, 300}), turn = Shown(DPT{502, 400});
    double whole = 0, yard = 0;
    for (auto _ : state) {
        const int before = CObjectList::No;
        const auto t0 = Clock::now();
        c.decide();
        c.click(base.x, base.y);
        if (s.step == placed_part::kStepRotation) c.click(turn.x, turn.y);
        const auto t1 = Clock::now();
        if (CObjectList::No != before + 1) return state.SkipWithError("no block placed");
        // The same block again, as the commit made it.
        const int i = CObjectList::No - 1;
        OBJECT master = CObjectList::data[i];
        std::vector<LINE> lines(master.lines, master.lines + master.counts.line_count);
        std::vector<CIRL> circles(master.circles, master.circles + master.counts.circle_count);
        std::vector<S_WORD> texts(master.texts, master.texts + master.counts.text_count);
        master.lines = lines.empty() ? nullptr : lines.data();
        master.circles = circles.empty() ? nullptr : circles.data();
        master.texts = texts.empty() ? nullptr : texts.data();
        // A step aside, so that it is a master of its own as the commit's.
        for (LINE& l : lines) l.x1 = l.x1 + 1, l.x2 = l.x2 + 1;
        for (CIRL& k : circles) k.x = k.x + 1;
        for (S_WORD& w : texts) w.c1.x += 1, w.c2.x += 1, w.c3.x += 1, w.c4.x += 1;
        LINK link = CObjectList::insert[i];
        link.head.point.x = link.head.point.x + 1;
        master.head.point = link.head.point;
        const auto t2 = Clock::now();
        CObjectList().MakeObject(&link, &master);
        scene.walls.painter.GetDataFromList();
        const auto t3 = Clock::now();
        whole += Ms(t0, t1);
        yard += Ms(t2, t3);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    CountRatio(state, "commit", whole, yard);
    c.release();
    s.dialog = hooks;
}
BENCHMARK(BM_PlacedPartCommit)
    ->DenseRange(0, 11)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(bench::Iterations(30));

}  // namespace
