// libmanager_call_bench: a part called from the library, from the
// manager's hand-over once its placement dialog has been answered to the
// part following korvo's cursor, against korvo opening the same part file
// and painting it once.
//
// korvo runs in this process as its own library tests run it: its main
// frame on the Qt window layer, offscreen, its command modules installed.
// The manager's side is the manager's own hand-over code
// (CLibraryBrowser::HandOverPlaced) under a handle registered in the task
// table's manager slot, so its record reaches korvo's handler of the
// manager's records as a manager process's does (delivered inside the
// process instead of over korvo's socket); the program folder
// holds a stand-in "libmanager" that ends at once, so korvo's library
// commands are live and nothing else answers them. The user's time in the
// placement dialog is not timed: the block holds what the dialog gives for
// the base cell in the middle, no turn and scale 1.
//
// Each iteration, untimed: an empty drawing opened, command 700 started,
// the manager's call mode confirmed, a click asking for the manager's
// window, and the part file loaded into the manager's stores as the
// browser loads a chosen file. Timed: the hand-over (the part written to
// TEMP, the frame hidden, the block sent), korvo reading the part into its
// work buffer, and one mouse move that draws it at the cursor. Beside it in
// the same iteration the yardstick: CMainFrame::OpenDrawing of the part
// file until its window's first full paint has ended.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "PeerLink/dde_records.h"
#include "ZemFile/ZemFile.h"
#include "app/app_bench.h"
#include "bench_main.h"
#include "bench_support.h"
#include "libmanager/library_browser_form.h"
#include "libmanager/library_files.h"
#include "main_frame.h"
#include "mode_dispatcher.h"
#include "objects/library_command.h"
#include "part_drawing.h"
#include "partexchange/library_records.h"
#include "platform/wnd.h"
#include "platform/wnd_backend.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace app_bench;

const int32_t kFigures = bench::DrawingSize(5000);

// The part and an empty drawing to call it into. Written through korvo's
// live store, which is empty afterwards.
bool WriteDrawings(const std::string& part, const std::string& empty) {
    bench::PartStore store;
    store.EmptyDrawing();
    if (store.WriteFile(empty.c_str(), CZemInfo::_tbl) != 1) return false;
    bench::AppendPart(store, 65, kFigures);
    const bool written = store.WriteFile(part.c_str(), CZemInfo::_tbl) == 1;
    store.EmptyDrawing();
    return written;
}

bool PumpUntil(const std::function<bool()>& done, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QApplication::processEvents();
    }
    return true;
}

// 0 when `name` opened and painted, else 1 (not opened), 2 (no window) or
// 3 (not painted).
int OpenAndPaintNamed(Program& p, const char* name) {
    p.paints.painted.clear();
    if (CMainFrame::OpenDrawing(p.folder.c_str(), name) != 1) return 1;
    QWidget* window = LiveDrawingWidget();
    if (window == nullptr) return 2;
    return PumpUntilPainted(p, window) ? 0 : 3;
}

// The program folder korvo looks for its companions in: a stand-in
// manager that ends at once.
bool UseStandInManager() {
    const std::string folder = bench::TemporaryFolder("libmanager-call-programs");
    const std::string program = folder + "/libmanager";
    {
        std::ofstream out(program);
        out << "#!/bin/sh\nexit 0\n";
        if (!out) return false;
    }
    if (::chmod(program.c_str(), 0700) != 0) return false;
    CPeerLink::SetProgramFolder(folder);
    return true;
}

void BM_LibraryCallRoundTrip(benchmark::State& state) {
    static const bool standIn = UseStandInManager();
    if (!standIn) return state.SkipWithError("no stand-in manager");
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start");
    static const bool written = WriteDrawings(p.folder + "part.zem", p.folder + "empty.zem");
    if (!written) return state.SkipWithError("the part was not written");

    // The manager as korvo sees it: a window handle of the manager's in the
    // manager's slot of the task table, which korvo's handler of the
    // manager's records asks first. korvo in this process takes no slot of
    // its own, so the records reach its main window through the link's
    // delivery inside the process rather than over its socket. The browser
    // works on a window of its own (its form; the frame it hides).
    CPeerLink link;
    const HWND korvo = CPeerLink::Pwnd != nullptr ? CPeerLink::Pwnd->m_hWnd : kNoWindow;
    const HWND managerHandle = (static_cast<uint32_t>(ProgramRole::kLibManager) << 24) | 0xFFFFFFu;
    CWnd manager;
    if (!manager.Create(nullptr, "libmanager", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0)) {
        return state.SkipWithError("no manager window");
    }
    // The slot is written as the manager writes its own.
    const auto registerManager = [&](HWND window) {
        const ProgramRole role = GetProgramRole();
        SetProgramRole(ProgramRole::kLibManager);
        CPeerLink::task[kSlotLibManager] = window;
        link.SetTaskList();
        SetProgramRole(role);
    };
    registerManager(managerHandle);

    // The manager's browser over its window, handing over as the program's does.
    B_LIBRARY block{};
    libmanager::BrowserHost host;
    host.send = [&](const DDE_BUF& record) { CPeerLink().SendText(kMsgDdePoke, korvo, managerHandle, &record); };
    host.hide_frame = [&] { manager.ShowWindow(SW_HIDE); };
    libmanager::CLibraryBrowser browser(manager, block, host);

    double trip = 0, open = 0, handOver = 0, taken = 0;
    int64_t held = 0;
    for (auto _ : state) {
        // The yardstick: korvo opens the part file and paints it once.
        QElapsedTimer t;
        t.start();
        if (const int failed = OpenAndPaintNamed(p, "part")) {
            return state.SkipWithError(("the part did not open and paint: " + std::to_string(failed)).c_str());
        }
        open += Seconds(t);
        CloseDrawing();

        // The call under way: an empty drawing, 700 started, the manager's
        // mode confirmed, a click asking for its window.
        if (OpenAndPaintNamed(p, "empty") != 0) return state.SkipWithError("the empty drawing did not open");
        QWidget* window = LiveDrawingWidget();
        const POINT middle{window->width() / 2, window->height() / 2};
        CModeDispatcher().StartCommand(CLibraryCommand::kCall);
        DDE_BUF confirm = DdeRecord(kCmdLibraryCall, kLibraryModeCall, 22);
        CPeerLink().SendText(kMsgDdePoke, korvo, managerHandle, &confirm);
        if (!PumpUntil([] { return LibraryState().step == CLibraryCommand::kStepArmed; })) {
            return state.SkipWithError(("the call was not armed, step " + std::to_string(LibraryState().step) + ", mode " + std::to_string(CWorkList::data.mode)).c_str());
        }
        Mouse(CModeDispatcher::kLeftClick, middle);
        QApplication::processEvents();

        // The chosen file in the manager's stores, and the dialog's values.
        // The load draws into the table's window and fits the paper: korvo's
        // view is put back as it was.
        const TABLE_HEAD head = CZemInfo::_tbl->head;
        const std::vector<double> xRate(CZemInfo::xRate, CZemInfo::xRate + head.groups);
        const std::vector<double> yRate(CZemInfo::yRate, CZemInfo::yRate + head.groups);
        const MV_DSP move = CZemInfo::Move;
        const libmanager::LoadResult loaded = libmanager::LoadLibraryDrawing(p.folder + "part.zem");
        if (!loaded.loaded) return state.SkipWithError(("the part did not load: " + loaded.reason).c_str());
        DPT low{}, high{};
        CZemFile().GetOutsideRect(&low, &high);
        CZemInfo::_tbl->head = head;
        std::copy(xRate.begin(), xRate.end(), CZemInfo::xRate);
        std::copy(yRate.begin(), yRate.end(), CZemInfo::yRate);
        CZemInfo::Move = move;
        block = B_LIBRARY{};
        std::strncpy(block.folder, p.folder.c_str(), sizeof block.folder - 1);
        std::strcpy(block.name, "part.zem");
        block.point_set = 1;
        block.point = DPT{(low.x + high.x) / 2, (low.y + high.y) / 2};
        block.group = block.layer = -1;
        block.cell = 960;
        block.scale_x = block.scale_y = 1;
        block.size_x = std::fabs(high.x - low.x);
        block.size_y = std::fabs(high.y - low.y);

        t.restart();
        if (browser.HandOverPlaced() != 1) return state.SkipWithError("the part was not handed over");
        const double h = Seconds(t);
        if (!PumpUntil([] { return LibraryState().step == CLibraryCommand::kStepPart && CZemInfo::ms.state == 1; })) {
            return state.SkipWithError("korvo did not take the part");
        }
        const double k = Seconds(t);
        Mouse(CModeDispatcher::kMove, POINT{middle.x + 30, middle.y + 20});
        QApplication::processEvents();
        const double r = Seconds(t);
        handOver += h;
        taken += k - h;
        state.SetIterationTime(r);
        trip += r;
        held = Held();

        CModeDispatcher().StartCommand(323);  // Esc
        CloseDrawing();
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0 && open > 0) {
        state.counters["open_paint_ms"] = open / n * 1e3;
        state.counters["held_by_korvo"] = static_cast<double>(held);
        // Where the trip goes: the manager's hand-over (the part written),
        // korvo taking the record and reading the part, and the first move.
        state.counters["hand_over_ms"] = handOver / n * 1e3;
        state.counters["korvo_takes_ms"] = taken / n * 1e3;
        state.counters["first_move_ms"] = (trip - handOver - taken) / n * 1e3;
        state.counters["ratio"] = trip / open;
    }
    registerManager(kNoWindow);
    manager.DestroyWindow();
}
BENCHMARK(BM_LibraryCallRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(10));

}  // namespace

int main(int argc, char** argv) {
    const int code = bench::RunBenchmarks(argc, argv);
    app_bench::EndProgram();
    return code;
}
