// The SIMA import of 1003's point table (dialog 267): a file of 100,000
// points (six integer digits of metres), korvo's main frame started in
// this process on the Qt window layer, offscreen, with a new drawing and
// 1003 running. Each iteration is timed from the click on "SIMA入力"
// (the open dialog answered with the file) to the table shown: the file
// read, the rows in the list and the list painted. Yardstick in the same
// iterations, alone: CSimaFile::ReadPoints of the same file, and the same
// rows put in the dialog's list directly (InsertItem, SetItemText) and
// painted. The two take turns at running first; the list is emptied
// between them, untimed. Aim: within 1.3 times. A quick run takes 2,000
// points.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_bench.h"
#include "bench_support.h"
#include "civil/sima_file.h"
#include "civil/survey_point_command.h"
#include "civil/survey_table_dlg.h"
#include "main_frame.h"
#include "mode_dispatcher.h"
#include "platform/commdlg.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/qt_window_layer.h"

namespace {

using namespace app_bench;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

const int kPoints = bench::QuickRun() ? 2000 : 100000;
constexpr int kColumns = 317;

// The SIMA file of the run, made once; empty when it could not be written.
const std::string& SimaFile() {
    static const std::string path = [] {
        std::string bytes = "A00,bench survey,\r\n";
        char line[128];
        for (int n = 0; n < kPoints; ++n) {
            const double x = 100000.0 + n / kColumns * 0.003, y = 200000.0 + n % kColumns * 0.003;
            std::snprintf(line, sizeof line, "A01,%d,P%d,%.3f,%.3f,%.3f,\r\n", n + 1, n + 1, x, y,
                          12.0 + n % 100 * 0.01);
            bytes += line;
        }
        bytes += "A99\r\n";
        const std::string file = bench::TemporaryFolder("korvo-survey-table-bench") + "/points.sim";
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (f == nullptr) return std::string();
        const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        return std::fclose(f) == 0 && whole ? file : std::string();
    }();
    return path;
}

// The command id that ends the command under way, as Esc does.
constexpr int kEsc = 323;

// Pumps until `widget` or a widget inside it has been painted since the
// log was cleared; false after a minute.
bool PumpUntilShown(Program& p, QWidget* widget) {
    const auto start = Clock::now();
    for (;;) {
        for (QObject* o : p.paints.painted) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w != nullptr && (w == widget || widget->isAncestorOf(w))) return true;
        }
        if (Ms(start, Clock::now()) > 60000) return false;
        QApplication::processEvents();
    }
}

void BM_SurveyTableSimaImport(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start");
    const std::string& path = SimaFile();
    if (path.empty()) return state.SkipWithError("the SIMA file could not be made");
    const ClosesDrawing closes;
    if (CMainFrame::ToolDialogs().new_drawing) {
        AnswerNextDialog(227, [](CDialog& dialog) {
            if (dialog.IsDlgButtonChecked(226) != 0) PressDialogButton(dialog, 226);
            PressDialogButton(dialog, IDOK);
        });
    }
    if (CMainFrame::NewDrawing() != 1) return state.SkipWithError("no new drawing");
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    CModeDispatcher().StartCommand(CSurveyPointCommand::kCreate);
    CSurveyPointTableDlg& dialog = CSurveyPointTableDlg::Instance();
    CListCtrl* list = dialog.Made() ? dialog.List() : nullptr;
    QWidget* shown = list != nullptr ? CQtWindowLayer::Widget(list->GetSafeHwnd()) : nullptr;
    if (shown == nullptr) return state.SkipWithError("dialog 267 or its list missing");
    for (int i = 0; i < 20; ++i) QApplication::processEvents();

    double whole = 0, yard = 0, reads = 0;
    bool yard_first = false;
    for (auto _ : state) {
        double import_ms = 0, read_ms = 0, fill_ms = 0;
        for (int turn = 0; turn < 2; ++turn) {
            list->DeleteAllItems();
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            p.paints.painted.clear();
            if ((turn == 0) != yard_first) {
                FileDialogAnswer answer;
                answer.ok = true;
                answer.paths = {path};
                AnswerNextFileDialog(answer);
                const auto t0 = Clock::now();
                const bool pressed = PressDialogButton(dialog, CSurveyPointTableDlg::kSima);
                const bool painted = pressed && PumpUntilShown(p, shown);
                const auto t1 = Clock::now();
                if (!painted || list->GetItemCount() != kPoints) {
                    return state.SkipWithError("the import did not show every point");
                }
                import_ms = Ms(t0, t1);
            } else {
                const auto t0 = Clock::now();
                SimaPointTable points;
                const bool read = CSimaFile::ReadPoints(path, &points).Ok();
                const auto t1 = Clock::now();
                for (const SimaPoint& point : points) {
                    const int row = list->InsertItem(list->GetItemCount(), std::string(point.name).c_str());
                    list->SetItemText(row, 1, std::string(point.x).c_str());
                    list->SetItemText(row, 2, std::string(point.y).c_str());
                    list->SetItemText(row, 3, std::string(point.elevation).c_str());
                    list->SetItemText(row, 4, "1");
                }
                const bool painted = PumpUntilShown(p, shown);
                const auto t2 = Clock::now();
                if (!read || !painted || list->GetItemCount() != kPoints) {
                    return state.SkipWithError("the yardstick did not fill the list");
                }
                read_ms = Ms(t0, t1);
                fill_ms = Ms(t1, t2);
            }
        }
        yard_first = !yard_first;
        whole += import_ms;
        yard += read_ms + fill_ms;
        reads += read_ms;
        state.SetIterationTime(import_ms / 1000);
    }
    list->DeleteAllItems();
    CModeDispatcher().StartCommand(kEsc);
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["import_ms"] = whole / n;
    state.counters["yardstick_ms"] = yard / n;
    state.counters["read_ms"] = reads / n;
    state.counters["import_per_yardstick"] = whole / std::max(1e-9, yard);
}
BENCHMARK(BM_SurveyTableSimaImport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(5));

}  // namespace
