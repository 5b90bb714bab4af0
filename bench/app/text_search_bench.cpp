// The text search and replace (539, 540) on the large drawing
// (big_drawing.h) in korvo's main frame, with one road added whose station
// label holds the only hit: the road list is the last the search walks, so
// a search from a fresh record reads every one of the 100,000 texts first.
// - search: FindText from a fresh record to the road's label, and beside it
//   in the same run the yardstick, the match rule (MatchText) over the same
//   texts copied into one array beforehand. Aim: FindText within 3 times
//   the yardstick. The whole press of "次を検索", which also pans the view
//   to the hit and repaints, is measured too;
// - replace: one press of "変換" on the found label (the label replaced by
//   text of the same length, so every iteration does the same work), with
//   its undo step, the new text drawn and the display list rebuilt. Beside
//   it the yardsticks, one GetDataFromList and one Redraw of the drawing,
//   each alone. Aim: within 1.3 times their sum.
#include <benchmark/benchmark.h>

#include <QWidget>

#include <cstring>
#include <vector>

#include "RouteList/RouteList.h"
#include "app/app_bench.h"
#include "drawset/drawdata.h"
#include "mode_dispatcher.h"
#include "text/text_search_command.h"
#include "textsearch/textsearch.h"
#include "viewset/viewset.h"
#include "workset/workset.h"

namespace {

using namespace app_bench;

constexpr const char* kNeedle = "needle";

// The road whose station label is the hit, added to the opened drawing.
bool AddRoad() {
    ROAD_STATION station{};
    station.point = {500, 50};
    station.label.c1 = {500, 56};
    station.label.c2 = {530, 56};
    station.label.c3 = {530, 53};
    station.label.c4 = {500, 53};
    station.label.height = station.label.width = 3;
    std::strcpy(station.label.text, kNeedle);
    ROAD road{};
    road.head.station_count = 1;
    road.stations = &station;
    return CRouteList().MakeRoad(&road) == 1;
}

// The drawing open with the road, the view on the texts' strip.
bool Ready(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) {
        state.SkipWithError("korvo did not start or the drawing is missing");
        return false;
    }
    if (OpenShowing(p, 0, -100, 1200, 200) == nullptr) {
        state.SkipWithError("the drawing did not open and paint");
        return false;
    }
    if (!AddRoad()) {
        state.SkipWithError("the road could not be added");
        return false;
    }
    CDisplayList().GetDataFromList();
    return true;
}

DDE_BUF Press(int command, int kind, const char* find, const char* repl) {
    DDE_BUF r{};
    r.length = 16 + 2 * kSearchTextBytes;
    r.command = command;
    r.code = CTextSearchCommand::kGo;
    r.kind = kind;
    std::strcpy(r.payload, find);
    std::strcpy(r.payload + kSearchTextBytes, repl);
    return r;
}

void BM_TextSearchFindText(benchmark::State& state) {
    const ClosesDrawing closes;
    if (!Ready(state)) return;
    CTextSearch search;
    int found = 0;
    for (auto _ : state) {
        TXT_SRCH s{};
        std::strcpy(s.find_str, kNeedle);
        found += search.FindText(&s);
        if (s.list != kTextInRoads) return state.SkipWithError("the hit was not the road's label");
    }
    state.counters["texts"] = CSingleList::data.pos.count[kSingleTexts];
    state.counters["found"] = found == static_cast<int>(state.iterations()) ? 1 : 0;
}
BENCHMARK(BM_TextSearchFindText)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick: the same texts copied beforehand into one array of text
// fields, the match rule run over each.
void BM_TextSearchMatchYardstick(benchmark::State& state) {
    const ClosesDrawing closes;
    if (!Ready(state)) return;
    std::vector<char> texts;
    {
        struct Store : CSingleList {
            using CSingleList::NextWord;
            using CSingleList::TopSingleList;
        } store;
        store.TopSingleList();
        const int32_t n = CSingleList::data.pos.count[kSingleTexts];
        texts.reserve(static_cast<size_t>(n + 1) * sizeof(S_WORD::text));
        int slot = 0;
        for (int32_t j = 0; j < n; ++j, ++slot) {
            if (slot == kPageRecords) slot = store.NextWord();
            const char* t = CSingleList::data.words[slot].text;
            texts.insert(texts.end(), t, t + sizeof(S_WORD::text));
        }
        char label[sizeof(S_WORD::text)] = {};
        std::strcpy(label, CRouteList::data[0].stations[0].label.text);
        texts.insert(texts.end(), label, label + sizeof label);
    }
    const size_t width = sizeof(S_WORD::text);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (size_t at = 0; at < texts.size(); at += width) hits += MatchText(&texts[at], width, kNeedle) >= 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["texts"] = static_cast<double>(texts.size() / width);
    state.counters["hits"] = hits;
}
BENCHMARK(BM_TextSearchMatchYardstick)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole press: the walk, the pan to the hit and the repaint.
void BM_TextSearchPress(benchmark::State& state) {
    const ClosesDrawing closes;
    if (!Ready(state)) return;
    ModuleBinding module = BindModule<CTextSearchCommand>();
    CModeDispatcher().StartCommand(CTextSearchCommand::kSearch);
    for (auto _ : state) {
        state.PauseTiming();
        module.start(CTextSearchCommand::kSearch);  // a fresh record
        DDE_BUF r = Press(CTextSearchCommand::kSearch, CTextSearchCommand::kKindSearch, kNeedle, "");
        state.ResumeTiming();
        module.on_command(&r);
        if (CTextSearchCommand::Search().list != kTextInRoads) return state.SkipWithError("no hit on the road");
    }
    module.release();
}
BENCHMARK(BM_TextSearchPress)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextReplacePress(benchmark::State& state) {
    const ClosesDrawing closes;
    if (!Ready(state)) return;
    ModuleBinding module = BindModule<CTextSearchCommand>();
    CModeDispatcher().StartCommand(CTextSearchCommand::kReplace);
    for (auto _ : state) {
        state.PauseTiming();
        // The hit found and framed again, so that the press replaces it
        // without a search.
        module.start(CTextSearchCommand::kReplace);
        DDE_BUF next = Press(CTextSearchCommand::kReplace, CTextSearchCommand::kKindSearch, kNeedle, kNeedle);
        module.on_command(&next);
        DDE_BUF replace = Press(CTextSearchCommand::kReplace, CTextSearchCommand::kKindReplace, kNeedle, kNeedle);
        state.ResumeTiming();
        module.on_command(&replace);
        if (CTextSearchCommand::Search().state != CTextSearchCommand::kHitReplaced)
            return state.SkipWithError("the label was not replaced");
    }
    module.release();
}
BENCHMARK(BM_TextReplacePress)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextReplaceGetDataFromList(benchmark::State& state) {
    const ClosesDrawing closes;
    if (!Ready(state)) return;
    for (auto _ : state) CDisplayList().GetDataFromList();
}
BENCHMARK(BM_TextReplaceGetDataFromList)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextReplaceRedraw(benchmark::State& state) {
    const ClosesDrawing closes;
    if (!Ready(state)) return;
    CDrawData painter;
    for (auto _ : state) painter.Redraw();
}
BENCHMARK(BM_TextReplaceRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
