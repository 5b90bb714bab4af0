// The array copy (257) driven as its dialog and the drawing window drive
// it: the range spanned with two clicks, the decide sent as the dialog
// sends it, timed from the decide to the end of the commit and the undo
// step.
// - 50 x 50 counts, the grid of 51 x 51 places without the selection's
//   own: 2,600 copies of 400 figures (320 lines, 60 circles, 20 texts),
//   1,040,000 records in block 2. Yardstick, each part alone in the same
//   iterations: the same records written to block 2 with the buffer's
//   SaveLine/SaveCircle/SaveWord(n, ...), SaveDataToList of that block
//   and CUndoStack::RecordData2 of it. Aim: within 1.3 times their sum.
//   The 100 x 100 copy of 1,000 figures is not run; the counter
//   big_copy_need_mb gives what its block 2 and its spill pages need.
// - 10 x 10 counts, 120 copies of 100 walls and 20 hatchings. Yardstick:
//   CWorkList::ExtendObjMemory for the same counts and SaveDataToList of
//   the same block, alone. Aim: within 1.5 times. The copy and its
//   yardstick take turns at running first.
// Every iteration starts from a drawing holding the selection alone; a
// quick run takes 5 x 5 and 2 x 2 counts. Block 2's element arrays that
// the work buffer keeps from one command to the next outlive that reset,
// as they outlive a command in a running korvo: the first iteration's copy
// maps its pages afresh, the later ones (and the yardstick's growths)
// reuse them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "array/array_command.h"
#include "array/array_positions.h"
#include "bench_support.h"
#include "drawset/drawdata.h"
#include "hatchset/hatchset.h"
#include "platform/dc.h"
#include "platform/raster_surface.h"
#include "shared/command_shared.h"
#include "shared/module_record.h"
#include "shared/undo_step.h"
#include "shared_stores.h"
#include "wall_drawing.h"
#include "wallset/wallset.h"
#include "workset/element_walk.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

using wall_drawing::Clock;
using wall_drawing::CountRatio;
using wall_drawing::Ms;

constexpr HWND kWindow = 0x6d81;
constexpr int kWidth = 1000;
constexpr int kHeight = 1000;
constexpr int kPage = 100;  // records of a store page

// The stores' own paging, reached by kind.
struct Store : CDrawData {
    using CSingleList::EofCircle;
    using CSingleList::EofLine;
    using CSingleList::EofWord;
    using CWorkList::ClearBuffer;
    using CWorkList::SaveDataToList;
    int SaveSingle(int kind, int n, void* r) {
        switch (kind) {
            case kSingleLines: return CSingleList::SaveLine(n, static_cast<LINE*>(r));
            case kSingleCircles: return CSingleList::SaveCircle(n, static_cast<CIRL*>(r));
            default: return CSingleList::SaveWord(n, static_cast<S_WORD*>(r));
        }
    }
    int EofSingle(int kind) {
        switch (kind) {
            case kSingleLines: return EofLine();
            case kSingleCircles: return EofCircle();
            default: return EofWord();
        }
    }
};

// `records` appended to the single store's kind page by page.
template <typename R>
void PutInStore(Store& store, int kind, std::vector<R> records) {
    SNG_LST& s = CSingleList::data;
    s.pos.count[kind] = s.pos.page[kind] = s.pos.window[kind] = 0;
    for (size_t i = 0; i < records.size(); i += kPage) {
        const int n = static_cast<int>(std::min<size_t>(kPage, records.size() - i));
        store.SaveSingle(kind, n, &records[i]);
        ++s.pos.page[kind];
    }
    s.pos.count[kind] = static_cast<int32_t>(records.size());
    store.EofSingle(kind);
}

// The 400 figures inside base (0, 0)-(100, 100): rows of slanted lines,
// circles and texts between them.
struct Figures {
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<S_WORD> texts;
};
Figures FigureScene(Store& store) {
    std::vector<LINE> lines;
    for (int k = 0; k < 320; ++k) {
        const double x = 2 + k % 40 * 2.4, y = 2 + k / 40 * 12.0;
        LINE l = bench::Line(x, y, x + 1.5, y + 8);
        l.header.id = 1 + k;
        lines.push_back(l);
    }
    std::vector<CIRL> circles;
    for (int k = 0; k < 60; ++k) {
        CIRL c{};
        c.header.id = 1 + k;
        c.header.line_kind = 1;
        c.x = 5 + k % 15 * 6.0, c.y = 5 + k / 15 * 24.0, c.radius = 1.5;
        c.end = 2 * korvo_math::kPiExact;
        circles.push_back(c);
    }
    std::vector<S_WORD> texts;
    for (int k = 0; k < 20; ++k) {
        S_WORD w{};
        w.header.id = 1 + k;
        const double x = 4 + k % 10 * 9.0, y = 90 + k / 10 * 4.0;
        w.c4 = DPT{x, y}, w.c3 = DPT{x + 6, y}, w.c2 = DPT{x + 6, y + 2}, w.c1 = DPT{x, y + 2};
        w.height = w.width = 2;
        std::strcpy(w.text, "ABC");
        texts.push_back(w);
    }
    PutInStore(store, kSingleLines, lines);
    PutInStore(store, kSingleCircles, circles);
    PutInStore(store, kSingleTexts, texts);
    return Figures{lines, circles, texts};
}

LINE Side(double x1, double y1, double x2, double y2) { return wall_drawing::Seg(x1, y1, x2, y2); }

// 100 walls in ten rows inside (0, 0)-(100, 100), and 20 square hatchings
// of five pattern lines each between them; false when a list refused one.
bool ElementScene() {
    for (int n = 0; n < 100; ++n) {
        const double x = 2 + n % 10 * 9.5, y = 3 + n / 10 * 9.5;
        if (!wall_drawing::AddWall(wall_drawing::Wall({x, y}, {x + 6, y}))) return false;
    }
    for (int n = 0; n < 20; ++n) {
        const double x = 3 + n % 10 * 9.5, y = 5 + n / 10 * 40.0;
        std::vector<LINE> boundary = {Side(x, y, x + 3, y), Side(x + 3, y, x + 3, y + 3), Side(x + 3, y + 3, x, y + 3),
                                      Side(x, y + 3, x, y)};
        std::vector<LINE> pattern;
        for (int k = 1; k <= 5; ++k) pattern.push_back(Side(x, y + k * 0.5, x + 3, y + k * 0.5));
        HATCH h{};
        h.head.pattern = 100;
        h.loops.loop_count = 1;
        h.loops.line_marks[1] = 4;
        h.boundary_line_count = 4;
        h.boundary_lines = boundary.data();
        h.line_count = static_cast<int32_t>(pattern.size());
        h.lines = pattern.data();
        if (CHatchingList().MakeHatching(&h) != 1) return false;
    }
    return true;
}

// The stores of a drawing of `lines` line, `circles` circle and `texts`
// text records at most, mapped afresh, on a raster surface of the window.
struct Drawing {
    bench::SharedStores stores;
    Store store;
    CWorkList work;
    CRasterSurface surface{kWidth, kHeight};
    wall_drawing::ActiveDrawing active{kWindow, "array_copy_bench.zem"};
    bool ok = false;

    Drawing(const char* tag, int32_t lines, int32_t circles, int32_t texts) {
        bench::UseOneGroupWindow(kWidth, kHeight, kWindow);
        SetWindowSurface(kWindow, &surface);
        ok = work.AllocateMemory((std::string("WorkList.") + tag).c_str()) == 1 &&
             store.CSingleList::AllocateMemory((std::string("SingleList.") + tag).c_str(), 1000, lines, circles, 1000,
                                               texts) == 1 &&
             store.CDisplayList::AllocateMemory((std::string("DisplayList.") + tag).c_str(), 1000, lines, circles, 1000,
                                                1000, texts, 1000, 1000) == 1;
    }
    ~Drawing() {
        CWallList().FreeMemory();
        CHatchingList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
        SetWindowSurface(kWindow, nullptr);
    }
};

POINT At(double x, double y) {
    const DPT w = command_shared::ToWindow(DPT{x, y}, 0);
    return POINT{static_cast<LONG>(w.x + 0.5), static_cast<LONG>(w.y + 0.5)};
}

// 257 started and the range round (0, 0)-(100, 100) spanned; false when
// it took nothing.
bool TakeTheScene(CArrayCommand& cmd) {
    if (cmd.Start(array_command::kCopy) != 1) return false;
    const POINT a = At(-1, -1), b = At(101, 101);
    cmd.OnMouse(512, 0, a.x, a.y);
    cmd.OnMouse(513, 0, a.x, a.y);
    cmd.OnMouse(512, 0, b.x, b.y);
    cmd.OnMouse(513, 0, b.x, b.y);
    return CArrayCommand::Step() == 3;
}

// The decide of dialog 304 with the selection's attributes.
int Decide(CArrayCommand& cmd, const ARRAY_COPY_PARAM& p) {
    DDE_BUF record = DialogRecord(array_command::kCopy, array_command::kSameAttributes, &p, sizeof p);
    record.kind = 7;
    return cmd.OnCommand(&record);
}

ARRAY_COPY_PARAM Grid(int counts) { return ARRAY_COPY_PARAM{200, 200, 0, counts, counts}; }

// ---- 400 figures, 50 x 50 ----

// Block 2 filled with the copies of block 1's figures at every place, by
// whole store pages through the buffer's Save*(n, ...).
struct Block2Writer : Store {
    template <typename R>
    bool WriteKind(int kind, R* page, const std::vector<R>& selection, const ARRAY_COPY_PARAM& p) {
        POS& pos = CWorkList::data.pos;
        R* staged = page + kWorkHalfPage;
        int at = 0;
        int16_t half = 1, spill = 0;
        int64_t written = 0;
        bool ok = true;
        auto store = [&](int n) {
            pos.page[kind] = half;
            pos.window[kind] = spill;
            ok = ok && SaveRecords(staged, n) == 0;
            half = static_cast<int16_t>(pos.page[kind] + 2);
            spill = pos.window[kind];
        };
        array_positions::EachPlace(array_positions::kCopyXY, p, [&](const array_positions::Offset& o) {
            const DPT d = o.Total();
            for (const R& r : selection) {
                if (at == kWorkHalfPage) {
                    store(at);
                    at = 0;
                }
                staged[at] = r;
                Shifted(&staged[at], d);
                ++at;
                ++written;
            }
        });
        if (at != 0) store(at);
        pos.count[kind] = static_cast<int32_t>(written);
        return ok && EofOf(kind) != CWorkList::kPagingFailed;
    }
    int SaveRecords(LINE* r, int n) { return SaveLine(n, r); }
    int SaveRecords(CIRL* r, int n) { return SaveCircle(n, r); }
    int SaveRecords(S_WORD* r, int n) { return SaveWord(n, r); }
    int EofOf(int kind) {
        return kind == kSingleLines ? CWorkList::EofLine() : kind == kSingleCircles ? CWorkList::EofCircle() : CWorkList::EofWord();
    }
    static void Shifted(LINE* l, DPT d) {
        l->x1 = l->x1 + d.x, l->y1 = l->y1 + d.y, l->x2 = l->x2 + d.x, l->y2 = l->y2 + d.y;
    }
    static void Shifted(CIRL* c, DPT d) { c->x = c->x + d.x, c->y = c->y + d.y; }
    static void Shifted(S_WORD* w, DPT d) {
        for (DPT* c : {&w->c1, &w->c2, &w->c3, &w->c4}) *c = DPT{c->x + d.x, c->y + d.y};
    }
};

void BM_ArrayCopyFigures(benchmark::State& state) {
    const int counts = bench::QuickRun() ? 5 : 50;
    const ARRAY_COPY_PARAM p = Grid(counts);
    const int64_t places = array_positions::Places(array_positions::kCopyXY, p);
    const auto most = [&](int32_t n) { return static_cast<int32_t>((n * (places + 1) + 999) / 1000 * 1000); };
    double whole = 0, save = 0, commit = 0, record = 0;
    int64_t copied = 0;
    for (auto _ : state) {
        {
            Drawing drawing("arraycopy", most(320), most(60), most(20));
            if (!drawing.ok) return state.SkipWithError("stores missing");
            FigureScene(drawing.store);
            drawing.store.GetDataFromList();
            CArrayCommand cmd;
            if (!TakeTheScene(cmd)) return state.SkipWithError("the range took nothing");
            const int steps = CUndoStack::UndoSteps();
            auto t0 = Clock::now();
            Decide(cmd, p);
            auto t1 = Clock::now();
            copied = CSingleList::data.pos.count[kSingleLines] + CSingleList::data.pos.count[kSingleCircles] +
                     CSingleList::data.pos.count[kSingleTexts] - 400;
            if (copied != 400 * places || CUndoStack::UndoSteps() != steps + 1) {
                return state.SkipWithError("the copy did not reach the drawing as one step");
            }
            cmd.Release();
            whole += Ms(t0, t1);
            state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        }

        // The yardstick on a fresh drawing holding the same selection.
        Drawing yard("arrayyard", most(320), most(60), most(20));
        if (!yard.ok) return state.SkipWithError("stores missing");
        const Figures scene = FigureScene(yard.store);
        yard.store.GetDataFromList();
        CArrayCommand taker;
        if (!TakeTheScene(taker)) return state.SkipWithError("the range took nothing");
        Block2Writer writer;
        auto t2 = Clock::now();
        const bool written = writer.WriteKind(kSingleLines, CWorkList::data.line, scene.lines, p) &&
                             writer.WriteKind(kSingleCircles, CWorkList::data.cirl, scene.circles, p) &&
                             writer.WriteKind(kSingleTexts, CWorkList::data.word, scene.texts, p);
        auto t3 = Clock::now();
        const int saved = writer.SaveDataToList();
        auto t4 = Clock::now();
        const int recorded = CUndoStack().RecordData2(CUndoStep::kMakes);
        auto t5 = Clock::now();
        if (!written || saved != 1 || recorded != 1) return state.SkipWithError("the yardstick's block was refused");
        // The buffer's counts now name block 2's copies: emptied as the
        // command empties it before the selection is let go.
        writer.ClearBuffer();
        taker.Release();

        save += Ms(t2, t3);
        commit += Ms(t3, t4);
        record += Ms(t4, t5);
    }
    const double n = static_cast<double>(state.iterations());
    CountRatio(state, "copy", whole, save + commit + record);
    state.counters["places"] = static_cast<double>(places);
    state.counters["records"] = static_cast<double>(copied);
    state.counters["block2_save_ms"] = save / n;
    state.counters["commit_ms"] = commit / n;
    state.counters["record_ms"] = record / n;
    // 100 x 100 copies of 1,000 figures in the same mix: block 2's records
    // pass through the spill pages once, into the store and the display
    // list, and into the history's file.
    const int64_t big = 1000LL * array_positions::Places(array_positions::kCopyXY, Grid(100));
    const double bytes = static_cast<double>(big) * (0.8 * sizeof(LINE) + 0.15 * sizeof(CIRL) + 0.05 * sizeof(S_WORD));
    state.counters["big_copy_records"] = static_cast<double>(big);
    state.counters["big_copy_need_mb"] = 4 * bytes / 1e6;
}
BENCHMARK(BM_ArrayCopyFigures)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(3));

// ---- 100 walls and 20 hatchings, 10 x 10 ----

// A shift of every position an element holds.
struct Shift {
    DPT d;
    void operator()(DPT& p) const { p = DPT{p.x + d.x, p.y + d.y}; }
    template <typename R>
    void Centre(R& r) const {
        r.x = r.x + d.x;
        r.y = r.y + d.y;
    }
    void operator()(PTDT& r) const { Centre(r); }
    void operator()(CIRL& r) const { Centre(r); }
    void operator()(DAEN& r) const { Centre(r); }
    void operator()(LINE& l) const { l.x1 = l.x1 + d.x, l.y1 = l.y1 + d.y, l.x2 = l.x2 + d.x, l.y2 = l.y2 + d.y; }
    template <typename T>
    void Corners(T& t) const {
        for (DPT* c : {&t.c1, &t.c2, &t.c3, &t.c4}) (*this)(*c);
    }
    void operator()(S_WORD& t) const { Corners(t); }
    void operator()(TEXT& t) const { Corners(t); }
    void Survey(DPT& p, double factor) const { p = DPT{p.x + d.x * factor, p.y + d.y * factor}; }
};

struct Slots : CDrawData {
    using CWorkList::CopyObjRecord;
};

void BM_ArrayCopyElements(benchmark::State& state) {
    const int counts = bench::QuickRun() ? 2 : 10;
    const ARRAY_COPY_PARAM p = Grid(counts);
    const int64_t places = array_positions::Places(array_positions::kCopyXY, p);
    double whole = 0, extend = 0, commit = 0;
    const auto copy = [&]() -> const char* {
        Drawing drawing("arraywalls", 1000, 1000, 1000);
        if (!drawing.ok || !ElementScene()) return "stores or elements missing";
        drawing.store.GetDataFromList();
        CArrayCommand cmd;
        if (!TakeTheScene(cmd)) return "the range took nothing";
        const int steps = CUndoStack::UndoSteps();
        auto t0 = Clock::now();
        Decide(cmd, p);
        auto t1 = Clock::now();
        if (CWallList::No != 100 * (places + 1) || CHatchingList::No != 20 * (places + 1) ||
            CUndoStack::UndoSteps() != steps + 1) {
            return "the copy did not reach the lists as one step";
        }
        cmd.Release();
        whole += Ms(t0, t1);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        return nullptr;
    };
    // The yardstick on a fresh drawing holding the same selection: the
    // slots grown, filled with the shifted copies untimed, committed.
    const auto yardstick = [&]() -> const char* {
        Drawing yard("arraywallyard", 1000, 1000, 1000);
        if (!yard.ok || !ElementScene()) return "stores or elements missing";
        yard.store.GetDataFromList();
        CArrayCommand taker;
        if (!TakeTheScene(taker)) return "the range took nothing";
        OBJ_NO want{};
        want.no[kObjWall] = static_cast<int32_t>(100 * places);
        want.no[kObjHatch] = static_cast<int32_t>(20 * places);
        auto t2 = Clock::now();
        yard.work.ExtendObjMemory(&want);
        auto t3 = Clock::now();
        if (CWorkList::ObjMemoryFailed() == 1) return "no slots";
        for (int kind : {kObjWall, kObjHatch}) {
            const int32_t n = CWorkList::obj.num[kind];
            const char* from = static_cast<const char*>(CWorkList::obj.blk1[kind]);
            char* to = static_cast<char*>(CWorkList::obj.blk2[kind]);
            const size_t size = WorkObjRecordSize(kind);
            int64_t slot = 0;
            array_positions::EachPlace(array_positions::kCopyXY, p, [&](const array_positions::Offset& o) {
                for (int32_t r = 0; r < n; ++r, ++slot) {
                    Slots::CopyObjRecord(kind, from + r * size, to + slot * size);
                    Shift shift{o.Total()};
                    workset_edit::Positions(kind, to + slot * size, 2, shift, workset_edit::kBodyFramesAlways);
                }
            });
            CWorkList::obj.num[kind] = want.no[kind];
        }
        auto t4 = Clock::now();
        const int saved = yard.store.SaveDataToList();
        auto t5 = Clock::now();
        if (saved != 1 || CWallList::No != 100 * (places + 1)) return "the yardstick's block was refused";
        yard.store.ClearBuffer();
        taker.Release();
        extend += Ms(t2, t3);
        commit += Ms(t4, t5);
        return nullptr;
    };
    // Each part takes a few hundred megabytes of fresh pages, which the
    // system hands over faster when another part has just given back as
    // many: the two take turns at going first.
    bool copy_first = true;
    for (auto _ : state) {
        const char* failed = copy_first ? copy() : yardstick();
        if (failed == nullptr) failed = copy_first ? yardstick() : copy();
        if (failed != nullptr) return state.SkipWithError(failed);
        copy_first = !copy_first;
    }
    const double n = static_cast<double>(state.iterations());
    CountRatio(state, "copy", whole, extend + commit);
    state.counters["places"] = static_cast<double>(places);
    state.counters["extend_ms"] = extend / n;
    state.counters["commit_ms"] = commit / n;
}
BENCHMARK(BM_ArrayCopyElements)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(4));

}  // namespace
