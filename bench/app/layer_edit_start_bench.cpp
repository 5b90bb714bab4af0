// The start of the layer edit (308) on the large drawing (big_drawing.h)
// opened in korvo's main frame: CLayerEditDlg::StartEdit, which writes the
// whole drawing to the window's snapshot in TEMP and loads the working
// layers and pens into the dialog. The yardstick, measured alone in the same
// run on the same drawing: one CZemFile::WriteFile of it into TEMP, as the
// snapshot is written (no backup copy, a file that is not there yet). Aim:
// within 1.2 times. The dialog's window is made by a first start before the
// timing (untimed, once per run of the program); each iteration's edit is
// ended by OK afterwards (untimed).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <string>

#include "ZemFile/ZemFile.h"
#include "app/app_bench.h"
#include "bench_support.h"
#include "layer/layer_edit_dlg.h"
#include "platform/file.h"
#include "platform/home.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace app_bench;

ULONGLONG FileLength(const std::string& path) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead)) return 0;
    return file.GetLength();
}

// The drawing written alone where the snapshot goes, the same way.
double WriteAlone(const std::string& path) {
    DeleteFile(path.c_str());
    const int16_t backup = CZemInfo::b_mode.backup;
    CZemInfo::b_mode.backup = 0;
    QElapsedTimer t;
    t.start();
    const int written = CZemFile().WriteFile(path.c_str(), CLayerEditDlg::kSnapshotTag, CZemInfo::_tbl);
    const double s = Seconds(t);
    CZemInfo::b_mode.backup = backup;
    return written == 1 ? s : -1;
}

void BM_LayerEditStart(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    if (OpenFitted(p) == nullptr) return state.SkipWithError("the drawing did not open and paint");
    std::string yardstick_path;
    if (!HomePath("TEMP\\lay_edit.yardstick.zem", &yardstick_path)) return state.SkipWithError("no TEMP folder");
    CLayerEditDlg& dlg = LayerEditDialog();
    // The window made, and the pens of layers the drawing lacks pruned by
    // the OK, before anything is timed.
    if (dlg.StartEdit() != 1 || dlg.OnOkButton() != 1) return state.SkipWithError("the edit did not start");
    double start = 0, yardstick = 0;
    ULONGLONG snapshot_bytes = 0, yardstick_bytes = 0;
    for (auto _ : state) {
        const double alone = WriteAlone(yardstick_path);
        if (alone < 0) return state.SkipWithError("the drawing could not be written");
        yardstick += alone;
        yardstick_bytes = FileLength(yardstick_path);
        DeleteFile(yardstick_path.c_str());

        QElapsedTimer t;
        t.start();
        const int started = dlg.StartEdit();
        const double s = Seconds(t);
        if (started != 1 || !dlg.EditOpen()) return state.SkipWithError("the edit did not start");
        state.SetIterationTime(s);
        start += s;
        snapshot_bytes = FileLength(dlg.SnapshotPath());
        if (dlg.layer_count != CZemInfo::_tbl->head.layers) return state.SkipWithError("the table was not loaded");
        if (dlg.OnOkButton() != 1) return state.SkipWithError("the edit did not end");
        if (snapshot_bytes != yardstick_bytes) return state.SkipWithError("the snapshot is not the whole drawing");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["file_mb"] = static_cast<double>(snapshot_bytes) / 1e6;
    state.counters["write_ms"] = yardstick / n * 1e3;
    state.counters["ratio"] = start / yardstick;
}
BENCHMARK(BM_LayerEditStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::Iterations(5));

}  // namespace
