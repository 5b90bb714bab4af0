// The placed machine parts on the wall drawing (10,000 walls among
// 1,000,000 lines) in one group's window on a raster surface.
// - BM_PlacedPartDrag/0: one mouse move of a 24-turn compression spring
//   (the largest spring block 1 holds: 100 lines, 51 arcs) in its position
//   step, alternating between two points; /1 a 12-groove V-pulley (100
//   lines); /2 a hexagon bolt with its nut and flat washer. Yardstick in the
//   same iterations: CDrawData::DragWrkList of the same buffer to the same
//   two points alone. Aim: within 1.5 times, and under 16 ms a move.
// - BM_ThreadDrag: one mouse move of a 100-pitch thread cut's end (603
//   lines, rebuilt at every move and shown as the band), alternating
//   between two ends. Yardstick in the same iterations: DragWrkList of a
//   work buffer of as many lines to the same two points alone. Aim: within
//   1.5 times, and under 16 ms a move.
// - BM_SxfRebuildPenTable: the pen table rebuilt for every drawing of the
//   SXF tree in turn (the three fillers over the cleared table). Yardstick
//   in the same iterations: clearing the 782,004-byte table alone, once a
//   drawing. Aim: within 1.5 times for the worst drawing (its counter,
//   from each drawing's fastest rebuild and clear).
// - BM_PlacedPartCommit/<module>: one part of each module from its decide
//   to the end of its commit (built, placed by a click, turned by a second
//   where it turns, made one block with its undo step, the display list
//   rebuilt). Yardstick in the same iterations: CObjectList::MakeObject of
//   the same block plus one CDisplayList::GetDataFromList, alone. Aim:
//   within 1.5 times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "bench_support.h"
#include "machine/bearing_command.h"
#include "machine/bolt_side_command.h"
#include "machine/bolt_side_figures.h"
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
#include "machine/thread_command.h"
#include "machine/weld_symbol_command.h"
#include "objset/objset.h"
#include "platform/raster_surface.h"
#include "shared/module_record.h"
#include "shared/sxf_categories.h"
#include "shared/sxf_pen_tables.h"
#include "part_scene.h"
#include "math/pi.h"

namespace {

using namespace structure_hover;
using part_scene::Scene;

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

// The side view's decide: the bolt, and its nut behind it.
int DecideBolt(const B_BOLT& bolt, const B_PART& nut) {
    std::vector<char> payload(sizeof bolt + sizeof nut);
    std::memcpy(payload.data(), &bolt, sizeof bolt);
    std::memcpy(payload.data() + sizeof bolt, &nut, sizeof nut);
    return SendToModule<CBoltSideCommand>(CBoltSideCommand::kCommand, 902, payload.data(), payload.size());
}

B_BOLT HexBoltWithNut() {
    B_BOLT b{};
    std::strncpy(b.kind, "六角ボルト", sizeof b.kind - 1);
    b.with_nut = 1;
    b.L1 = 5, b.L2 = 10, b.L3 = 20, b.W1 = 8, b.W2 = 16, b.W3 = 1, b.grip_len = 12;
    return b;
}

// Each iteration one move of `module` to each of `points`, timed (the
// iteration's manual time is one move's), then DragWrkList of the work
// buffer to the same points alone; the sums in ms a move.
template <typename Module>
Rounds TimeDragRounds(benchmark::State& state, Module& module, const std::array<POINT, 2>& points) {
    CDrawData alone;
    Rounds r;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (const POINT& at : points) module.OnMouse(WM_MOUSEMOVE, 0, at.x, at.y);
        const auto t1 = Clock::now();
        for (const POINT& at : points) {
            DPT cursor{static_cast<double>(at.x), static_cast<double>(at.y)};
            alone.DragWrkList(&cursor, -1, -1, 1.0, 1.0, 0.0);
        }
        const auto t2 = Clock::now();
        r.whole += Ms(t0, t1) / 2;
        r.yard += Ms(t1, t2) / 2;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / 2);
    }
    return r;
}

// The module's part built by `decide` and dragged in its position step,
// alternating between two points, against DragWrkList of the same buffer.
template <typename Module, typename DecideFn>
void TimeDrag(benchmark::State& state, DecideFn decide) {
    Scene scene(kWindow, "machinebench", "machine_parts_bench.zem");
    if (!scene.walls.ok) return state.SkipWithError("stores or walls missing");
    const placed_part::DialogHooks hooks = Module::Shared().dialog;
    Module::Shared().dialog = {};
    Module module;
    if (module.Start(Module::kCommand) != 1 || decide() != 1 ||
        Module::Shared().step != placed_part::kStepPosition) {
        Module::Shared().dialog = hooks;
        return state.SkipWithError("the part was not built");
    }
    const std::array<POINT, 2> points = {Shown(DPT{400, 300}), Shown(DPT{420, 310})};
    const Rounds r = TimeDragRounds(state, module, points);
    state.counters["lines"] = CWorkList::data.pos.count[kSingleLines];
    state.counters["arcs"] = CWorkList::data.pos.count[kSingleCircles];
    CountRatio(state, "move", r.whole, r.yard);
    module.Release();
    Module::Shared().dialog = hooks;
}

void BM_PlacedPartDrag(benchmark::State& state) {
    switch (state.range(0)) {
        case 0:
            state.SetLabel("spring 24 turns");
            return TimeDrag<CSpringCommand>(
                state, [] { return Decide<CSpringCommand>(Part("圧縮コイルばね", {100, 10, 30, 1, 24})); });
        case 1:
            state.SetLabel("pulley 12 grooves");
            return TimeDrag<CPulleyCommand>(
                state, [] { return Decide<CPulleyCommand>(Part("V-puri", {12, 20, 12, 4, 80, 100})); });
        default:
            state.SetLabel("bolt with nut and washer");
            return TimeDrag<CBoltSideCommand>(state, [] {
                return DecideBolt(HexBoltWithNut(), Part("一種３型", {12, 8, 3, 20, 2, 16}, 800, "平座金"));
            });
    }
}
BENCHMARK(BM_PlacedPartDrag)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(bench::Iterations(100));

// The work buffer's line pages, as a command fills them.
class LineWork : public CWorkList {
public:
    using CWorkList::EofLine;
    using CWorkList::SaveLine;
};

void BM_ThreadDrag(benchmark::State& state) {
    Scene scene(kWindow, "machinebench", "machine_parts_bench.zem");
    if (!scene.walls.ok) return state.SkipWithError("stores or walls missing");
    const placed_part::DialogHooks hooks = CThreadCommand::Shared().dialog;
    CThreadCommand::Shared().dialog = {};
    CThreadCommand module;
    // Pitch 2: both ends lie a little over 100 pitches from the start.
    const DPT start{300, 300};
    const double kPi = korvo_math::kPiExact;
    auto end = [&start, kPi](double degrees) {
        const double a = degrees * kPi / 180;
        return Shown(DPT{start.x + 201 * std::cos(a), start.y + 201 * std::sin(a)});
    };
    const POINT from = Shown(start);
    const std::array<POINT, 2> points = {end(30), end(33)};
    if (module.Start(CThreadCommand::kCommand) != 1 || Decide<CThreadCommand>(Part("", {2, 8, 10})) != 1 ||
        module.OnMouse(WM_LBUTTONDOWN, 0, from.x, from.y) != 1 ||
        CThreadCommand::Shared().step != CThreadCommand::kStepEnd ||
        module.OnMouse(WM_MOUSEMOVE, 0, points[0].x, points[0].y) != 1 ||
        CThreadCommand::Thread().size() != 6 * 100 + 3) {
        CThreadCommand::Shared().dialog = hooks;
        return state.SkipWithError("no thread of 100 pitches");
    }
    // The yardstick's buffer: as many lines, as the thread lies.
    const std::vector<LINE> thread = CThreadCommand::Thread();
    LineWork work;
    const auto line = [&thread](long n) { return thread[static_cast<size_t>(n)]; };
    bench::FillWorkLines(work, static_cast<long>(thread.size()), line, line);
    CZemInfo::ms.pt[0] = start;
    const Rounds r = TimeDragRounds(state, module, points);
    state.counters["lines"] = static_cast<double>(CThreadCommand::Thread().size());
    state.counters["buffer_lines"] = CWorkList::data.pos.count[kSingleLines];
    CountRatio(state, "move", r.whole, r.yard);
    std::memset(&CWorkList::data.pos, 0, sizeof CWorkList::data.pos);
    module.Release();
    CThreadCommand::Shared().dialog = hooks;
}
BENCHMARK(BM_ThreadDrag)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(100));

// Every drawing of the SXF tree as the dialog selects it: the drawing in
// name 0, its parents above it.
std::vector<SXF_SELECT> EveryDrawing() {
    std::vector<SXF_SELECT> out;
    const sxf::CategoryItem* items = sxf::CategoryItems();
    const int n = sxf::CategoryItemCount();
    const char* category = "";
    const char* folder = "";
    for (int i = 0; i < n; ++i) {
        const bool parent = i + 1 < n && items[i + 1].level > items[i].level;
        if (items[i].level == 0) category = items[i].text;
        if (parent) {
            if (items[i].level == 1) folder = items[i].text;
            continue;
        }
        SXF_SELECT s{};
        std::strncpy(s.name[0], items[i].text, 255);
        if (items[i].level == 2) {
            std::strncpy(s.name[1], folder, 255);
            std::strncpy(s.name[2], category, 255);
            s.depth = 3;
        } else {
            std::strncpy(s.name[1], category, 255);
            s.depth = 2;
        }
        out.push_back(s);
    }
    return out;
}

void BM_SxfRebuildPenTable(benchmark::State& state) {
    const std::vector<SXF_SELECT> drawings = EveryDrawing();
    if (drawings.empty()) return state.SkipWithError("no drawings in the tree");
    auto pens = std::make_unique<PEN_TABLE>();
    // Per drawing the fastest of the iterations, both for the rebuild and
    // for the clear: a drawing takes microseconds, so that a single
    // interruption cannot make it the worst.
    std::vector<double> rebuild(drawings.size(), 1e9), clear(drawings.size(), 1e9);
    double all_rebuild = 0, all_clear = 0;
    long rows = 0;
    for (auto _ : state) {
        double whole = 0;
        for (size_t d = 0; d < drawings.size(); ++d) {
            const auto t0 = Clock::now();
            sxf::RebuildPenTable("D", drawings[d], pens.get());
            const auto t1 = Clock::now();
            rows += pens->count;
            std::memset(static_cast<void*>(pens.get()), 0, sizeof(PEN_TABLE));
            benchmark::DoNotOptimize(pens.get());
            const auto t2 = Clock::now();
            rebuild[d] = std::min(rebuild[d], Ms(t0, t1));
            clear[d] = std::min(clear[d], Ms(t1, t2));
            all_rebuild += Ms(t0, t1);
            all_clear += Ms(t1, t2);
            whole += Ms(t0, t1);
        }
        state.SetIterationTime(whole / 1000);
    }
    size_t worst = 0;
    for (size_t d = 0; d < drawings.size(); ++d) {
        if (rebuild[d] / std::max(1e-9, clear[d]) > rebuild[worst] / std::max(1e-9, clear[worst])) worst = d;
    }
    state.SetLabel(sxf::PathOf(drawings[worst]));
    state.counters["drawings"] = static_cast<double>(drawings.size());
    state.counters["rows"] = static_cast<double>(rows) / static_cast<double>(state.iterations());
    sxf::RebuildPenTable("D", drawings[worst], pens.get());
    state.counters["worst_rows"] = pens->count;
    state.counters["worst_per_clear"] = rebuild[worst] / std::max(1e-9, clear[worst]);
    CountRatio(state, "rebuild", all_rebuild, all_clear);
}
BENCHMARK(BM_SxfRebuildPenTable)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(20));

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
    Scene scene(kWindow, "machinebench", "machine_parts_bench.zem");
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
