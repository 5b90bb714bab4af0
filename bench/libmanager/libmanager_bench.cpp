// libmanager_bench: the parts-library manager against what it is built on.
// - Its start: from the main program's WakeUpTask(700) to the manager's
//   frame shown and idle (the clock it writes with KORVO_QUIT_AT_IDLE), the
//   main program's window in this process; beside it in the same
//   iterations an empty Qt main-window program's start to its first idle.
// - The nine previews of a call: the manager's frame in this process, nine
//   drawings of 10,000 figures in the library folder, from the folder's
//   choice in the path list through the click on its first file to the
//   ninth cell painted (each cell on a raster surface of its size); beside
//   it in the same iterations CZemFile::ReadFile of the nine drawings, each
//   followed by one collection of the display list and one CDrawData::Redraw
//   on a surface of a cell's size, in the view the manager's fit gives the
//   drawing (set up untimed; both then hold every figure).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../bench_support.h"
#include "../companion_start.h"
#include "../gui_bench_main.h"
#include "PeerLink/PeerLink.h"
#include "PeerLink/dde_records.h"
#include "ZemFile/ZemFile.h"
#include "drawset/drawdata.h"
#include "homefiles/init_param_file.h"
#include "library_cells.h"
#include "libmanager/library_fit.h"
#include "libmanager_resources.h"
#include "manager_frame.h"
#include "manager_state.h"
#include "part_drawing.h"
#include "partexchange/library_records.h"
#include "platform/controls.h"
#include "platform/raster_surface.h"
#include "platform/resource.h"
#include "platform/wnd.h"
#include "platform/wnd_backend.h"
#include "viewset/viewset.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

extern const ResourceModule libmanager_core_resources;

namespace {

double Seconds(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e9; }

// ---------------------------------------------------------------- start

// While a started program runs the loop is served 2 ms at a time.
constexpr int kStepMs = 2;

void BM_LibmanagerStart(benchmark::State& state) {
    bench::CompanionStarter starter("libmanager", LIBMANAGER_EXECUTABLE);
    if (!starter.failed().empty()) return state.SkipWithError(starter.failed().c_str());
    const std::string qtIdle = bench::TemporaryFolder("libmanager-qt") + "/idle";
    // The main program's work buffer, as korvo makes it.
    CWorkList work;
    if (work.AllocateMemory("WorkList.7") != 1) return state.SkipWithError("no work buffer");
    double manager = 0, yardstick = 0;
    for (auto _ : state) {
        std::string failed;
        const double m = starter.Start(kCmdLibraryCall, kStepMs, &failed);
        if (m < 0) {
            state.SkipWithError(("libmanager " + failed).c_str());
            break;
        }
        const double q = bench::QtEmptyWindowStart(QT_EMPTY_WINDOW, qtIdle, kStepMs);
        if (q < 0) {
            state.SkipWithError("qt_empty_window did not show its window");
            break;
        }
        state.SetIterationTime(m / 1e9);
        manager += m;
        yardstick += q;
    }
    if (state.iterations() > 0 && yardstick > 0) {
        state.counters["qt_empty_ms"] = yardstick / 1e6 / static_cast<double>(state.iterations());
        state.counters["ratio"] = manager / yardstick;
    }
    work.FreeMemory();
}
BENCHMARK(BM_LibmanagerStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(20));

// ---------------------------------------------------------------- nine previews

constexpr int kDrawings = 9;
const int32_t kFigures = bench::DrawingSize(10000);

// Drawing `k` of the folder, each drawing its own.
bool WritePart(const std::string& path, int k) {
    bench::PartStore store;
    store.EmptyDrawing();
    bench::AppendPart(store, static_cast<unsigned>(1000 + k), kFigures);
    // A drawing file takes the groups and layers of a drawing.
    _TABLE* table = CZemInfo::_tbl;
    const int16_t groups = table->head.groups, layers = table->head.layers;
    table->head.groups = 1;
    table->head.layers = 1;
    const bool written = store.WriteFile(path.c_str(), "Korvo-3D-Vr5.0", table) == 1;
    table->head.groups = groups;
    table->head.layers = layers;
    store.EmptyDrawing();
    return written;
}

// A notification of control `id` of the view's form, as the control sends it.
void Notify(CFormView& view, int id, UINT code) {
    CWnd* control = view.GetDlgItem(id);
    view.SendMessage(WM_COMMAND, MAKEWPARAM(id, code),
                     static_cast<LPARAM>(control != nullptr ? control->m_hWnd : kNoWindow));
}

void BM_NineCellPreviews(benchmark::State& state) {
    bench::UsePrivateHome("libmanager_bench");
    SetProgramRole(ProgramRole::kLibManager);
    if (!bench::WriteEmptyLayerSets()) return state.SkipWithError("no layer sets file");
    RegisterResourceModule(&libmanager_resources);
    RegisterResourceModule(&libmanager_core_resources);
    // The main program's work buffer, which the manager attaches.
    CWorkList work;
    if (work.AllocateMemory("WorkList.8") != 1) return state.SkipWithError("no work buffer");
    libmanager::State() = libmanager::ManagerState{};
    auto frame = std::make_unique<libmanager::CManagerFrame>(8);
    if (!frame->CreateFrame()) return state.SkipWithError("no frame");
    // In one process the work buffer is this one, mapped already, and the
    // frame's watch for the main program's end has nothing to watch.
    libmanager::State().work_buffer = true;
    frame->KillTimer(1);

    const std::string folder = bench::TemporaryFolder("libmanager-parts", sizeof(LPATH::folder[0]) - 1) + "/";
    std::vector<std::string> paths;
    for (int k = 0; k < kDrawings; ++k) {
        paths.push_back(folder + "part" + std::to_string(k) + ".zem");
        if (!WritePart(paths.back(), k)) return state.SkipWithError("a part was not written");
    }
    // The library folder is the one entry of the home's library paths,
    // which every request reads.
    init_param::Image settings;
    if (init_param::Read(init_param::HomePath(), &settings) != init_param::ReadResult::kRead) {
        settings = init_param::Image{};
    }
    settings.lpath = LPATH{};
    settings.lpath.count = 1;
    if (folder.size() >= sizeof settings.lpath.folder[0] || folder.size() >= sizeof settings.lpath.current) {
        return state.SkipWithError("the library folder does not fit the settings");
    }
    std::strcpy(settings.lpath.folder[0], folder.c_str());
    std::strcpy(settings.lpath.name[0], "parts");
    std::strcpy(settings.lpath.current, folder.c_str());
    if (!init_param::Write(init_param::HomePath(), settings)) return state.SkipWithError("no settings file");
    // The main program's drawing table, which every library request hands over.
    {
        GROUP_REC group{};
        group.scale_x = group.scale_y = 1;
        LAYER_REC layer{};
        _TABLE table{};
        table.head.groups = table.head.layers = 1;
        table.group = &group;
        table.layer = &layer;
        std::string why;
        if (!library_records::WriteTableFile(libmanager::HandOverFile(kTableHandOverFile), table, &why)) {
            return state.SkipWithError("no drawing table handed over");
        }
    }
    frame->TakeRecord(DdeRecord(kCmdLibraryCall, kLibraryModeCall, kDdeKindRequest));
    if (libmanager::SetDisplayMode(libmanager::kDisplayNine) != 1) {
        return state.SkipWithError(("no nine cells: " + libmanager::LastToldText()).c_str());
    }

    // Every cell paints on pixels of its own.
    libmanager::LibraryWindows& cells = libmanager::Cells();
    std::vector<std::unique_ptr<CRasterSurface>> surfaces;
    CRect cell;
    cells.cells[0].GetClientRect(&cell);
    for (libmanager::CLibraryCellWnd& c : cells.cells) {
        CRect client;
        c.GetClientRect(&client);
        surfaces.push_back(std::make_unique<CRasterSurface>(client.Width(), client.Height()));
        SetWindowSurface(c.m_hWnd, surfaces.back().get());
    }
    CFormView& view = frame->LibraryView();
    CWnd* paths_list = view.GetDlgItem(1020);
    CWnd* files = view.GetDlgItem(1022);
    double previews = 0, read = 0, list = 0, redraw = 0, manager_shown = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // The folder chosen in the path list, then its first file clicked.
        paths_list->SendMessage(CB_SETCURSEL, 0);
        Notify(view, 1020, CBN_SELCHANGE);
        files->SendMessage(LB_SETCARETINDEX, 0, 0);
        Notify(view, 1022, LBN_SELCHANGE);
        DispatchPendingMessages();
        const double p = Seconds(t);
        // What the last cell's display list holds, to set beside the yardstick's.
        manager_shown = CDisplayList::data.count[kDspLines] + CDisplayList::data.count[kDspCircles];
        int shown = 0;
        for (const libmanager::CLibraryCellWnd& c : cells.cells) shown += c.HoldsPicture() ? 1 : 0;
        if (shown != kDrawings) return state.SkipWithError("not every cell shows its part");
        state.SetIterationTime(p);
        previews += p;

        // The yardstick: each drawing read, collected and painted once on
        // a surface of a cell's size.
        for (const std::string& path : paths) {
            CZemFile reader;
            t.restart();
            if (reader.ReadFile(path.c_str()) != 1) return state.SkipWithError("read refused");
            read += Seconds(t);
            // Untimed: the view that shows the drawing whole in a cell, as
            // the manager's fit gives it.
            cells.cells[0].GetClientRect(&CZemInfo::WndRect);
            CZemInfo::_tbl->head.drawing.window = cells.cells[0].m_hWnd;
            libmanager::FitDrawing();
            CDisplayList().ReMagnification(328, false);
            t.restart();
            CDisplayList().GetDataFromList();
            list += Seconds(t);
            CRasterSurface surface(cell.Width(), cell.Height());
            CDC dc(&surface);
            t.restart();
            CDrawData(&cells.cells[0]).Redraw(&dc);
            redraw += Seconds(t);
        }
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["read_ms"] = read / n * 1e3;
        state.counters["display_list_ms"] = list / n * 1e3;
        state.counters["redraw_ms"] = redraw / n * 1e3;
        state.counters["shown_by_manager"] = manager_shown;
        state.counters["shown_by_yardstick"] = static_cast<double>(CDisplayList::data.count[kDspLines] +
                                                              CDisplayList::data.count[kDspCircles]);
        state.counters["ratio"] = previews / (read + list + redraw);
    }
    for (libmanager::CLibraryCellWnd& c : cells.cells) SetWindowSurface(c.m_hWnd, nullptr);
    frame.reset();
    work.FreeMemory();
    DestroyAllWindows();
}
BENCHMARK(BM_NineCellPreviews)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(10));

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarksInAGuiApplication(argc, argv, "libmanager_bench"); }
