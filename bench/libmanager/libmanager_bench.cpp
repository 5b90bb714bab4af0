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
#include <QGuiApplication>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../bench_main.h"
#include "../bench_support.h"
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
#include "partexchange/library_records.h"
#include "platform/controls.h"
#include "platform/raster_surface.h"
#include "platform/resource.h"
#include "platform/wnd.h"
#include "platform/wnd_backend.h"
#include "viewset/viewset.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

extern char** environ;
extern const ResourceModule libmanager_core_resources;

namespace {

long long Monotonic() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The clock a program wrote at its first idle; 0 while it has not.
long long WrittenClock(const std::string& path) {
    std::ifstream in(path);
    long long ns = 0;
    return in >> ns ? ns : 0;
}

bool PumpUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    PumpMessagesUntil([&] { return done() || std::chrono::steady_clock::now() > end; });
    return done();
}

// Until the started program (-1: any) has ended, the loop served meanwhile.
bool Reaped(pid_t pid, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, nullptr, WNOHANG) > 0) return true;
        PumpUntil([] { return false; }, 2);
    }
    return false;
}

double Seconds(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e9; }

std::string Folder(const char* path) {
    const std::string p = path;
    return p.substr(0, p.rfind('/'));
}

// ---------------------------------------------------------------- start

// The main program's window as far as the manager meets it at its start:
// it answers the hello and takes the records.
class CMainWindow : public CWnd {
public:
    LRESULT OnHello(WPARAM w, LPARAM l) {
        CPeerLink().ReceiveCode(kMsgDdeInitiate, l, static_cast<HWND>(w), m_hWnd);
        return 1;
    }
    LRESULT OnPoke(WPARAM, LPARAM l) {
        DDE_BUF record;
        CPeerLink().ReceiveText(kMsgDdePoke, l, &record);
        return 1;
    }
    void OnTimer(UINT) {}  // keeps the loop looking at its deadline
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainWindow, CWnd)
    ON_MESSAGE(kMsgDdeInitiate, OnHello)
    ON_MESSAGE(kMsgDdePoke, OnPoke)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// The empty Qt program from its spawn to the clock of its first idle, in
// nanoseconds; -1 when it did not end well.
double QtEmptyWindowStart(const std::string& idle) {
    std::vector<std::string> env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) env.emplace_back(*e);
    env.push_back("KORVO_QUIT_AT_IDLE=" + idle);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = QT_EMPTY_WINDOW;
    char* argv[] = {program.data(), nullptr};
    std::remove(idle.c_str());
    const long long started = Monotonic();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    if (!Reaped(pid, 30000) || WrittenClock(idle) == 0) return -1;
    return static_cast<double>(WrittenClock(idle) - started);
}

void BM_LibmanagerStart(benchmark::State& state) {
    bench::UsePrivateHome("libmanager_bench");
    static const std::string runtime = bench::TemporaryFolder("libmanager-run");
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const std::string idle = bench::TemporaryFolder("libmanager-start") + "/idle";
    const std::string qtIdle = bench::TemporaryFolder("libmanager-qt") + "/idle";
    SetProgramRole(ProgramRole::kKorvo);
    CMainWindow main;
    if (!main.Create(nullptr, "main", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0)) {
        return state.SkipWithError("no main window");
    }
    main.SetTimer(1, 20);
    // The main program's task table and work buffer, as korvo makes them.
    CPeerLink link;
    CPeerLink::TaskNo = 7;
    CWorkList work;
    if (link.AllocateMemory("TaskList.7") != 1 || work.AllocateMemory("WorkList.7") != 1) {
        return state.SkipWithError("no task list or work buffer");
    }
    CPeerLink::task[kSlotKorvo] = main.m_hWnd;
    link.SetTaskList();
    CPeerLink::Pwnd = &main;
    CPeerLink::SetProgramFolder(Folder(LIBMANAGER_EXECUTABLE));
    double manager = 0, yardstick = 0;
    for (auto _ : state) {
        setenv("KORVO_QUIT_AT_IDLE", idle.c_str(), 1);
        std::remove(idle.c_str());
        const long long started = Monotonic();
        if (link.WakeUpTask(kCmdLibraryCall, 1) != 1) {
            state.SkipWithError("libmanager did not start");
            break;
        }
        if (!PumpUntil([&] { return WrittenClock(idle) != 0; }, 30000)) {
            state.SkipWithError("libmanager's frame did not show");
            break;
        }
        const double m = static_cast<double>(WrittenClock(idle) - started);
        // It ends by itself once it has written the clock (its slot
        // cleared); the next start waits for that.
        if (!Reaped(-1, 30000)) {
            state.SkipWithError("libmanager did not end");
            break;
        }
        unsetenv("KORVO_QUIT_AT_IDLE");
        const double q = QtEmptyWindowStart(qtIdle);
        if (q < 0) {
            state.SkipWithError("qt_empty_window did not show its window");
            break;
        }
        state.SetIterationTime(m / 1e9);
        manager += m;
        yardstick += q;
    }
    unsetenv("KORVO_QUIT_AT_IDLE");
    if (state.iterations() > 0 && yardstick > 0) {
        state.counters["qt_empty_ms"] = yardstick / 1e6 / static_cast<double>(state.iterations());
        state.counters["ratio"] = manager / yardstick;
    }
    work.FreeMemory();
    link.FreeMemory();
    CPeerLink::Pwnd = nullptr;
    DestroyAllWindows();
}
BENCHMARK(BM_LibmanagerStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(20));

// ---------------------------------------------------------------- nine previews

constexpr int kDrawings = 9;
const int32_t kFigures = bench::DrawingSize(10000);

// The store's appends, for writing the library drawings.
class DrawingStore : public CZemFile {
public:
    using CSingleList::EofCircle;
    using CSingleList::EofLine;
    using CSingleList::SaveCircle;
    using CSingleList::SaveLine;
};

template <typename Record, typename Save, typename Eof>
void Append(int kind, std::vector<Record>& records, Save save, Eof eof) {
    POS& pos = CSingleList::data.pos;
    pos.count[kind] = 0;
    pos.page[kind] = 0;
    pos.window[kind] = 0;
    for (size_t done = 0; done < records.size(); done += kPageRecords) {
        const size_t n = std::min<size_t>(kPageRecords, records.size() - done);
        save(static_cast<int32_t>(n), records.data() + done);
        ++pos.page[kind];
    }
    pos.count[kind] = static_cast<int32_t>(records.size());
    eof();
}

// Drawing `k` of the folder: four fifths lines, a fifth circles, over a
// 200 x 150 mm part, each drawing its own.
bool WritePart(const std::string& path, int k) {
    std::mt19937 random(static_cast<unsigned>(1000 + k));
    std::uniform_real_distribution<double> x(0, 200), y(0, 150), r(0.5, 8);
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    for (int32_t i = 0; i < kFigures; ++i) {
        if (i % 5 != 4) {
            const double x1 = x(random), y1 = y(random);
            lines.push_back(bench::Line(x1, y1, x1 + r(random) * 3, y1 + r(random) * 2));
        } else {
            CIRL c{};
            c.header.line_kind = 1;
            c.x = x(random);
            c.y = y(random);
            c.radius = r(random);
            circles.push_back(c);
        }
    }
    DrawingStore store;
    store.EmptyDrawing();
    Append(kSingleLines, lines, [&](int32_t n, LINE* l) { store.SaveLine(n, l); }, [&] { store.EofLine(); });
    Append(kSingleCircles, circles, [&](int32_t n, CIRL* c) { store.SaveCircle(n, c); }, [&] { store.EofCircle(); });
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

    const std::string folder = bench::TemporaryFolder("libmanager-parts") + "/";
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

int main(int argc, char** argv) {
    // Texts and pictures need a GUI application; the offscreen platform
    // unless another is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char name[] = "libmanager_bench";
    static char* qtArgv[] = {name, nullptr};
    const QGuiApplication qt(qtArgc, qtArgv);
    return bench::RunBenchmarks(argc, argv);
}
