// The survey points of a SIMA file of 100,000 points (six integer digits
// of metres, 3 mm apart in a square of 317 rows, names shown), from the
// file to the drawing:
// - BM_SimaRead: the reader of the point table (CSimaFile::ReadPoints).
//   Yardstick: the file read whole and its lines counted. Aim: within 3
//   times.
// - BM_SurveyPlot: the plot of the table 1003's dialog holds (902, survey
//   axes), from the table handed over as the dialog hands it to the end
//   of the commit (the record, its undo step with the
//   group's entry, the rebuild and repaint). Yardstick: CSurveyPtList::Extend, MakeSurvey and
//   CDrawData::GetDataFromList of the same record, alone. Aim: within 1.5
//   times.
// - BM_SurveyPointHover: one mouse move of 1007's hover over the large
//   drawing (big_drawing.h) with that survey plotted, to a point in the
//   middle of the survey (marked) and to a point on none. Yardstick: the
//   pick test of every point's figures at the same two points. Aim: within
//   1.5 times, and under 16 ms a move.
// A quick run takes 2,000 points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "SurveyPtList/SurveyPtList.h"
#include "UndoStack/UndoStack.h"
#include "big_drawing.h"
#include "bench_support.h"
#include "civil/sima_file.h"
#include "civil/survey_plot.h"
#include "civil/survey_point_command.h"
#include "civil/survey_settings.h"
#include "civil/survey_work_file.h"
#include "PenSpec/PenSpec.h"
#include "shared/command_shared.h"
#include "shared_stores.h"
#include "structure_hover.h"
#include "wall_drawing.h"

namespace {

using wall_drawing::Clock;
using wall_drawing::CountRatio;
using wall_drawing::Ms;

constexpr HWND kWindow = 0x5e5b;
const int kPoints = bench::QuickRun() ? 2000 : 100000;
constexpr int kColumns = 317;

// The SIMA file of the run, made once; empty when it could not be written.
const std::string& SimaFile() {
    static const std::string path = [] {
        std::string bytes = "A00,bench survey,\r\n";
        bytes.reserve(static_cast<size_t>(kPoints) * 48 + 32);
        char line[128];
        for (int n = 0; n < kPoints; ++n) {
            const double x = 100000.0 + n / kColumns * 0.003, y = 200000.0 + n % kColumns * 0.003;
            std::snprintf(line, sizeof line, "A01,%d,P%d,%.3f,%.3f,%.3f,\r\n", n + 1, n + 1, x, y,
                          12.0 + n % 100 * 0.01);
            bytes += line;
        }
        bytes += "A99\r\n";
        const std::string file = bench::TemporaryFolder("korvo-survey-bench") + "/points.sim";
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (f == nullptr) return std::string();
        const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        return std::fclose(f) == 0 && whole ? file : std::string();
    }();
    return path;
}

// The yardstick of the read: the file's bytes read whole, its lines
// counted.
size_t LinesOfFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return 0;
    std::fseek(f, 0, SEEK_END);
    const long length = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    std::string bytes(static_cast<size_t>(std::max(0L, length)), '\0');
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (got != bytes.size()) return 0;
    return static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

void BM_SimaRead(benchmark::State& state) {
    const std::string& path = SimaFile();
    if (path.empty()) return state.SkipWithError("the SIMA file could not be made");
    double whole = 0, yard = 0;
    bool yard_first = false;
    for (auto _ : state) {
        // The two take turns at running first, so that neither always meets
        // the file fresh from the other.
        SimaPointTable points;
        Clock::time_point t0, t1, t2, t3;
        size_t lines = 0;
        if (yard_first) {
            t2 = Clock::now();
            lines = LinesOfFile(path);
            t3 = Clock::now();
        }
        t0 = Clock::now();
        const SimaRead read = CSimaFile::ReadPoints(path, &points);
        t1 = Clock::now();
        if (!yard_first) {
            t2 = Clock::now();
            lines = LinesOfFile(path);
            t3 = Clock::now();
        }
        yard_first = !yard_first;
        if (!read.Ok() || points.size() != static_cast<size_t>(kPoints)) {
            return state.SkipWithError("the reader did not take every point");
        }
        if (lines != static_cast<size_t>(kPoints) + 2) return state.SkipWithError("the yardstick miscounted");
        whole += Ms(t0, t1);
        yard += Ms(t2, t3);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    CountRatio(state, "read", whole, yard);
}
BENCHMARK(BM_SimaRead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(20));

// The drawing state of a survey plot over the stores the case has set up:
// the survey settings in the run's home, group 0 as the current pen's, the
// active window naming a drawing of the case's own, and the table of the
// SIMA file as dialog 267 holds it. ok once all of that is had.
struct SurveyScene {
    wall_drawing::ActiveDrawing active;
    SurveyTable table;
    B_SURVEY settings{};
    bool ok = false;

    explicit SurveyScene(const char* drawing) : active(kWindow, drawing) {
        const std::string& path = SimaFile();
        SimaPointTable points;
        if (path.empty() || !CSimaFile::ReadPoints(path, &points).Ok()) return;
        settings.char_width = 1.0;
        settings.char_height = 1.0;
        settings.symbol_size = 2.0;
        std::string error;
        if (!survey_settings::Write(survey_settings::HomeFile(), settings, &error)) return;
        table.kind = survey_plot::kNamesShown;
        table.point_size = 2.0;
        for (const SimaPoint& p : points) {
            table.rows.push_back(
                {std::string(p.name), std::string(p.x), std::string(p.y), std::string(p.elevation), 3});
        }
        CPenSpec::hfig.group = 0;
        ok = true;
    }
    ~SurveyScene() {
        survey_work::Remove(survey_work::Path());
        CSurveyPtList().FreeMemory();
        CUndoStack().FreeMemory();
    }
    SurveyScene(const SurveyScene&) = delete;
    SurveyScene& operator=(const SurveyScene&) = delete;

    // The table plotted as its dialog's 902 hands it over: 1 when a record
    // was made.
    int Plot(CSurveyPointCommand& cmd) const {
        const std::string path = survey_work::Path();
        if (!survey_work::HandOverTable(path, table)) return 0;
        return cmd.PlotTable(path, CSurveyPointCommand::kSurveyAxes);
    }
};

class Painter : public CDrawData {};

void BM_SurveyPlot(benchmark::State& state) {
    bench::SharedStores stores;
    CWorkList work;
    if (!bench::MapEditingStores(work, "surveyplot", 1000)) return state.SkipWithError("stores missing");
    bench::UseOneGroupWindow(1000, 1000, kWindow);
    const SurveyScene scene("survey_plot_bench.zem");
    if (!scene.ok) return state.SkipWithError("the survey's table or settings missing");
    const GROUP_REC group = CZemInfo::_tbl->group[0];
    SurveyPoints built = survey_plot::Build(scene.settings, scene.table, 0, group.scale_x, group.scale_y);
    if (!built.ok) return state.SkipWithError("the table did not build");
    std::vector<SRV_FIG> figures(built.points.size());
    CSurveyPointCommand cmd;
    Painter painter;
    CSurveyPtList list;
    double whole = 0, yard = 0;
    for (auto _ : state) {
        if (cmd.Start(CSurveyPointCommand::kCreate) != 1) return state.SkipWithError("no start");
        const auto t0 = Clock::now();
        const int plotted = scene.Plot(cmd);
        const auto t1 = Clock::now();
        if (plotted != 1 || CSurveyPtList::No != 1 || CSurveyPtList::data[0].head.point_count != kPoints) {
            return state.SkipWithError("the plot made no record of every point");
        }
        list.Delete(0);
        CUndoStack().FreeMemory();
        CZemInfo::_tbl->group[0] = group;

        std::fill(figures.begin(), figures.end(), SRV_FIG{});
        SURVEY record{built.head, built.points.data(), figures.data()};
        const auto t2 = Clock::now();
        const int made = list.Extend(&record) == 1 && list.MakeSurvey(&record) == 1 ? 1 : 0;
        painter.GetDataFromList();
        const auto t3 = Clock::now();
        if (made != 1) return state.SkipWithError("the yardstick made no record");
        list.Delete(0);
        whole += Ms(t0, t1);
        yard += Ms(t2, t3);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    cmd.Release();
    CountRatio(state, "plot", whole, yard);
}
BENCHMARK(BM_SurveyPlot)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(5));

// The pick test of the hover: every point's symbol figures and texts shown
// in window pixels and tested at `at`, up to the first point hit; 1 when
// one was.
int PickAt(POINT at) {
    CZemInfo zem;
    for (int r = 0; r < CSurveyPtList::No; ++r) {
        const SURVEY& s = CSurveyPtList::data[r];
        for (int i = 0; i < s.head.point_count; ++i) {
            const SRV_FIG& f = s.figures[i];
            for (int k = 0; k < std::min<int>(f.point_count, kSurveyPoints); ++k) {
                PTDT shown = f.points[k];
                if (zem.BasToDspPoint(&f.points[k], &shown) == 1 && zem.IsPoint(at, &shown) != 0) return 1;
            }
            for (int k = 0; k < std::min<int>(f.line_count, kSurveyLines); ++k) {
                LINE shown = f.lines[k];
                DPT end{};
                if (zem.BasToDspLine(&f.lines[k], &shown) == 1 && zem.IsLine(at, &shown, &end) != 0) return 1;
            }
            for (int k = 0; k < std::min<int>(f.circle_count, kSurveyCircles); ++k) {
                CIRL shown = f.circles[k];
                if (zem.BasToDspCircle(&f.circles[k], &shown) == 1 && zem.IsCircle(at, &shown) != 0) return 1;
            }
            for (int k = 0; k < std::min<int>(f.text_count, kSurveyTexts); ++k) {
                S_WORD shown = f.texts[k];
                if (zem.BasToDspWord(&f.texts[k], &shown) == 1 && zem.IsWord(at, &shown) != 0) return 1;
            }
        }
    }
    return 0;
}

void BM_SurveyPointHover(benchmark::State& state) {
    bench::SharedStores stores;
    big_drawing::Drawing drawing;
    if (!big_drawing::OpenDrawing(drawing)) return state.SkipWithError("no drawing");
    CWorkList work;
    if (work.AllocateMemory("WorkList.surveyhover") != 1) return state.SkipWithError("no work buffer");
    bench::UseOneGroupWindow(1000, 1000, kWindow);
    const SurveyScene scene("survey_hover_bench.zem");
    if (!scene.ok) return state.SkipWithError("the survey's table or settings missing");
    CSurveyPointCommand cmd;
    if (cmd.Start(CSurveyPointCommand::kCreate) != 1 || scene.Plot(cmd) != 1) {
        return state.SkipWithError("the survey was not plotted");
    }
    CUndoStack().FreeMemory();
    if (cmd.Start(CSurveyPointCommand::kSingleChange) != 1) return state.SkipWithError("no start");
    // The middle point's symbol, and a point left of the survey.
    const SRV_FIG& middle = CSurveyPtList::data[0].figures[kPoints / 2];
    const DPT m = command_shared::ToWindow(middle.position, CSurveyPtList::data[0].head.figure_group);
    const std::array<POINT, 2> points = {POINT{static_cast<LONG>(m.x + 0.5), static_cast<LONG>(m.y + 0.5)},
                                         POINT{2, 2}};
    if (PickAt(points[1]) != 0) return state.SkipWithError("the point off the survey touches it");
    const structure_hover::Rounds rounds = structure_hover::TimeMoves(
        state, cmd, points, [] { return CSurveyPointCommand::Record() < 0; }, "the point off the survey found one",
        [&](int i) { return PickAt(points[i]); });
    if (rounds.fault != nullptr) return;
    if (rounds.found == 0) return state.SkipWithError("the yardstick hit no point");
    cmd.OnMouse(512, 0, points[0].x, points[0].y);
    if (CSurveyPointCommand::Record() != 0 || CSurveyPointCommand::Feedback().Count(CFeedback::kKept) != 1) {
        return state.SkipWithError("the hover missed the middle point");
    }
    state.counters["lines"] = CSingleList::data.pos.count[kSingleLines];
    CountRatio(state, "move", rounds.whole, rounds.yard);
    cmd.Release();
}
BENCHMARK(BM_SurveyPointHover)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(30));

}  // namespace
