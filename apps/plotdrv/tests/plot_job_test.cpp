// The run of a print job in this process: the handed-over drawing written
// by the native file writer, loaded, told, placed and freed; files that are
// missing, cut or no drawing at all; two runs in a row; the free a job
// without dialog makes; a drawing whose lines page through the spill file.
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "homefiles/init_param_file.h"
#include "homefiles/plotter_pen_file.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "plot_job.h"
#include "plotdrv_resources.h"
#include "platform/print_dialog.h"
#include "platform/registry.h"
#include "qt_printer_target.h"
#include "zemfiletest/drawing_fixture.h"

namespace {

using zemfile_test::AppendToStore;
using zemfile_test::DrawingFile;

// The store's records by index, for looking at what the placement left.
class StoreReader : public CZemFile {
public:
    using CSingleList::GetLine;
};

// Gives a test its own directory tree and a drawing of one layer. The drawing store and its table
// are static, so separate CZemFile, CZemInfo and CPlotJob objects, even short-lived ones, reach
// the same data. That is why setup builds it anew and teardown frees it.
class PlotJobRun : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("KORVO_TEST_TMP");
        // mkdtemp replaces the six X in place, so the pattern has to be a writable string;
        // afterwards it holds the name of the directory that was made.
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/plotjob.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        ASSERT_EQ(mkdir((root_ + "/defaults").c_str(), 0700), 0);
        // The environment belongs to the process, so these values outlast the test until the next
        // setup overwrites them.
        setenv("KORVO_DEFAULTS_DIR", (root_ + "/defaults").c_str(), 1);
        setenv("KORVO_HOME", (root_ + "/home").c_str(), 1);
        listcommon::testing::UsePlainDrawing(4);
        CZemInfo zem;
        // The layer count goes in before AllocLocalMemory2, and layer[0] is touched only after
        // that call succeeded. State 1 makes it a shown layer; the PDF test further down gives its
        // hidden layer 0.
        CZemInfo::_tbl->head.layers = 1;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        std::memset(&CZemInfo::_tbl->layer[0], 0, sizeof(LAYER_REC));
        CZemInfo::_tbl->layer[0].state = 1;
        CZemInfo::b_mode.backup = 0;
        LAYSET_HEAD none{};
        std::string layers;
        ASSERT_TRUE(HomePath(kLayerSetFile, &layers));
        // The temporary CFile is destroyed at the end of this statement, so the file is closed
        // before a run can open it. It holds one zeroed header and nothing after it.
        CFile(layers.c_str(), CFile::modeCreate | CFile::modeWrite).Write(&none, sizeof none);
        ASSERT_TRUE(HomePath("TEMP\\PrtMgrData.zem", &job_file_));
        settings_.driver = 77;  // no pass: the run alone
        settings_.plotter = plotter_settings::DefaultRecord();
    }
    // FreeDrawing gives 0 and leaves things alone when no run made a store, so FreeMemory follows
    // to release what a test or HandOver may have left behind.
    void TearDown() override {
        CPlotJob().FreeDrawing();
        CZemFile().FreeMemory();
    }

    // The handed-over file as the main program writes it: `lines` lines on
    // the paper `paper` and, when asked, one record of every element list.
    void HandOver(int lines, const char* paper = "A3", bool everyKind = false) {
        // Starts by freeing, because a test may hand over twice and the store is shared. An ASSERT
        // that fails in here ends this helper, not the test that called it.
        DrawingFile file;
        file.FreeMemory();
        // The counter gives each allocation a new name: PlotJobTest.1, PlotJobTest.2 and so on
        // through the whole process.
        ASSERT_EQ(file.AllocateMemory(("PlotJobTest." + std::to_string(++sections_)).c_str(), 100, 100, 100, 100, 100),
                  1);
        std::vector<LINE> records;
        // Line i runs from (i, 0) to (i + 5, 10), so a line that is lost, doubled or swapped can
        // be told by its index. With three lines the last goes from (2, 0) to (7, 10).
        for (int i = 0; i < lines; ++i) records.push_back(listcommon::testing::MakeLine(0, i, 0, i + 5, 10));
        AppendToStore(kSingleLines, records, [&](int32_t n, LINE* r) { file.SaveLine(n, r); },
                      [&] { file.EofLine(); });
        // These builders fill other element lists, which makes the count a run reports larger than
        // `lines`.
        if (everyKind) {
            zemfile_test::BuildStructural();
            zemfile_test::BuildArchitectural();
            zemfile_test::BuildAnnotation();
            zemfile_test::BuildCivil();
        }
        DRAW_HEADER& drawing = CZemInfo::_tbl->head.drawing;
        // Clearing the whole field first leaves zeros behind the terminator, so no rest of a
        // longer name gets into the written file.
        std::memset(drawing.paper, 0, sizeof drawing.paper);
        std::strcpy(drawing.paper, paper);
        ASSERT_EQ(file.WriteFile(job_file_.c_str(), CZemInfo::_tbl), 1);
        // With the store freed here, a run can get the drawing's elements only by reading the
        // file.
        file.FreeMemory();
        // The manager's table is its own: nothing of the writer's stays.
        std::strcpy(drawing.paper, "A1");
    }
    bool JobFileThere() const { return std::filesystem::exists(job_file_); }
    // The record as a string of its raw bytes, so that one EXPECT_EQ covers all its fields,
    // padding included.
    static std::string Bytes(const IO_PARA& record) {
        return std::string(reinterpret_cast<const char*>(&record), sizeof record);
    }
    // Adds up the static counts of all kinds; 0 after a run means the single elements are gone,
    // whichever object freed them.
    static int32_t SingleCount() {
        int32_t all = 0;
        for (int k = 0; k < kSingleKinds; ++k) all += CSingleList::data.pos.count[k];
        return all;
    }

    std::string root_;
    std::string job_file_;
    // A job works on this very record while it runs: the pen width test reads the drawing's width
    // out of it from inside the setup callback. It therefore has to outlive the job, and tests
    // compare its bytes before and after a run.
    PrintSettings settings_;
    // Static because gtest builds a new fixture object for each test; an ordinary member would
    // start at 0 again and repeat the names.
    static int sections_;
};

int PlotJobRun::sections_ = 0;

TEST_F(PlotJobRun, ARunTellsPaperAndCountThenFreesTheDrawingAndDeletesItsFile) {
    HandOver(3, "A3");
    const std::string before = Bytes(settings_.plotter);
    // An empty setup function is enough here, since the run never gets to a printer. Status and
    // PrintChoice are read after Print has freed the drawing, so both have to survive that free.
    CPlotJob job(nullptr, settings_, {});
    EXPECT_EQ(job.Print(CPrintControlDlg::kJobAllLayers), 1);
    EXPECT_EQ(job.Status(), "用紙サイズ A3,  データ数 3");
    EXPECT_EQ(job.PrintChoice(), CPrintControlDlg::kJobAllLayers);
    EXPECT_FALSE(CPlotJob::StoreMade());
    EXPECT_FALSE(JobFileThere());
    EXPECT_EQ(SingleCount(), 0);
    EXPECT_EQ(Bytes(settings_.plotter), before);
}

// Puts three failures through one set of checks: a run that cannot load still has to release the
// store, leave no handed-over file and keep the settings as they were, just as a good run does.
TEST_F(PlotJobRun, AFileThatCannotBeReadWholePrintsNothingAndSaysWhichAndWhy) {
    struct Row {
        const char* what;
        std::function<void()> make;
        const char* said;
    };
    const Row rows[] = {
        {"missing", [] {}, "ファイルがありません"},
        {"cut in half",
         [this] {
             // The expected message is not the one about the heading: half of this file still has
             // a readable heading, and the load fails further on.
             HandOver(250);
             std::filesystem::resize_file(job_file_, std::filesystem::file_size(job_file_) / 2);
         },
         "途中で切れているか壊れています"},
        {"no drawing",
         [this] {
             // Seven bytes of plain text hold no heading, so the load fails at its very start and
             // says so.
             std::FILE* out = std::fopen(job_file_.c_str(), "wb");
             std::fputs("drawing", out);
             std::fclose(out);
         },
         "図面の見出しが壊れています"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.make();
        // The fixture's driver would make no pass anyway. With the Windows driver a run that went
        // on after the failed load would call the setup function, and the counter would show it.
        settings_.driver = kDriverWindows;
        const std::string before = Bytes(settings_.plotter);
        int setups = 0;
        CPlotJob job(nullptr, settings_, [&](int, int) {
            ++setups;
            return std::unique_ptr<CPrinterTarget>();
        });
        job.Print(CPrintControlDlg::kJobAllLayers);
        EXPECT_NE(job.Status().find(job_file_), std::string::npos) << job.Status();
        EXPECT_NE(job.Status().find(r.said), std::string::npos) << job.Status();
        EXPECT_EQ(setups, 0) << "no printer asked for, no blank sheet";
        EXPECT_FALSE(CPlotJob::StoreMade());
        // For the missing file this holds from the start; for the other two rows it shows that a
        // file that failed to load is deleted as well.
        EXPECT_FALSE(JobFileThere());
        EXPECT_EQ(SingleCount(), 0);
        EXPECT_EQ(Bytes(settings_.plotter), before);
    }
}

TEST_F(PlotJobRun, TwoRunsInARowHoldOnlyTheSecondDrawing) {
    HandOver(2, "A3", true);
    CPlotJob first(nullptr, settings_, {});
    first.Print(CPrintControlDlg::kJobAllLayers);
    // rfind with position 0 can match only at the very start, so this tests the prefix and leaves
    // the number open. The next check rules out 2, which would be the lines alone.
    EXPECT_EQ(first.Status().rfind("用紙サイズ A3,  データ数 ", 0), 0u) << first.Status();
    EXPECT_NE(first.Status(), "用紙サイズ A3,  データ数 2") << "the elements are counted";

    // This drawing comes without the extra lists, so a count above 3 would mean that elements of
    // the first one were still there.
    HandOver(3, "A4");
    CPlotJob second(nullptr, settings_, {});
    second.Print(CPrintControlDlg::kJobDisplayedLayers);
    EXPECT_EQ(second.Status(), "用紙サイズ A4,  データ数 3");
    EXPECT_EQ(second.PrintChoice(), CPrintControlDlg::kJobDisplayedLayers);

    // A third run without a file: nothing of the others is left to count.
    CPlotJob third(nullptr, settings_, {});
    third.Print(CPrintControlDlg::kJobAllLayers);
    EXPECT_EQ(third.CountData(), 0);
    EXPECT_EQ(CWallList::No + CSurveyPtList::No + CRouteList::No + CObjectList::No, 0);
}

TEST_F(PlotJobRun, AJobWithoutDialogFreesOnlyAStoreARunMade) {
    HandOver(1);
    // HandOver allocated and freed its store without AllocateStore, so this job finds no run's
    // store to free and returns 0.
    EXPECT_EQ(CPlotJob().FreeDrawing(), 0);
    EXPECT_TRUE(JobFileThere()) << "nothing freed, the file stays";

    // A run that stopped between its load and its free.
    CPlotJob interrupted(nullptr, settings_, {});
    // AllocateStore marks the store as made for the whole process: a second call gives 0, and
    // StoreMade is asked of the class, not of one job.
    EXPECT_EQ(interrupted.AllocateStore(), 1);
    EXPECT_EQ(interrupted.AllocateStore(), 0) << "made already";
    ASSERT_EQ(CZemFile().ReadFile(job_file_.c_str(), CZemInfo::_tbl), 1);
    EXPECT_EQ(interrupted.CountData(), 1);
    // A job object that never ran frees the store another one made and deletes the file. The
    // interrupted job then counts 0 as well, because both look at the same static data.
    EXPECT_EQ(CPlotJob().FreeDrawing(), 1);
    EXPECT_FALSE(JobFileThere());
    EXPECT_FALSE(CPlotJob::StoreMade());
    EXPECT_EQ(interrupted.CountData(), 0);
}

TEST_F(PlotJobRun, LinesBeyondTheStoresRoomArePlacedEachOnceThroughItsSpillFile) {
    constexpr int kLines = 2500;
    HandOver(kLines);
    settings_.driver = kDriverWindows;
    std::strcpy(settings_.windows.precision, "0.01 mm");
    CPlotJob job(nullptr, settings_, {});
    ASSERT_EQ(job.AllocateStore(), 1);
    ASSERT_EQ(CZemFile().ReadFile(job_file_.c_str(), CZemInfo::_tbl), 1);
    // The failure mark is static, so it is cleared after the load and right before the placement;
    // what it shows afterwards belongs to PlaceOnPaper.
    CSingleList::ClearPagingFailed();
    // Called directly instead of through Print, which would free the drawing before its lines
    // could be looked at.
    ASSERT_EQ(job.PlaceOnPaper(), 1) << job.Status();
    EXPECT_EQ(CSingleList::PagingFailed(), 0);
    // The unary plus hands gtest a copied value instead of a reference to the array element.
    ASSERT_EQ(+CSingleList::data.pos.count[kSingleLines], kLines);
    StoreReader store;
    int wrong = 0;
    for (int i = 0; i < kLines; ++i) {
        LINE line{};
        ASSERT_EQ(store.GetLine(i, &line), 1) << i;
        // Rates 100 at 0.01 mm: every line moved once, none twice or missed.
        wrong += line.x1 != 100.0 * i || line.y1 != 0 || line.x2 != 100.0 * (i + 5) || line.y2 != 1000;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(job.FreeDrawing(), 1);
}

// A spool file that cannot be made (a folder in its place): the plot goes
// on to the plotter and every status text says the copy is missing.
TEST_F(PlotJobRun, ASpoolFileThatCannotBeMadeLetsThePlotGoOnAndSaysSo) {
    // XDG_CONFIG_HOME is the base directory for a user's configuration. It is set before the
    // registry key is created, so that what is stored by that convention lands in the test's own
    // directory.
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, plot_channel::kRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, nullptr),
              ERROR_SUCCESS);
    const std::string device = plot_channel::kSpoolOnly;
    // The size of a REG_SZ value includes its terminating zero, hence the + 1.
    ASSERT_EQ(RegSetValueEx(key, "USB001", 0, REG_SZ, reinterpret_cast<const BYTE*>(device.c_str()),
                            static_cast<DWORD>(device.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
    std::string spool;
    ASSERT_TRUE(HomePath("TEMP\\spool_file.hgl", &spool));
    // A directory at the very path of the spool file: opening that path for writing must fail,
    // whatever rights the test runs with.
    std::filesystem::create_directories(spool);
    HandOver(3);
    settings_.driver = kDriverPlotter;
    CPlotJob job(nullptr, settings_, {});
    EXPECT_FALSE(job.SpoolOpen());
    job.Print(CPrintControlDlg::kJobAllLayers);
    // A missing copy is no refusal. The plot itself went out, so the job is not refused, and the
    // handed-over file is deleted as after a good run.
    EXPECT_FALSE(job.Refused()) << job.Status();
    EXPECT_NE(job.Status().find("スプールファイル"), std::string::npos) << job.Status();
    EXPECT_FALSE(JobFileThere());
}

// One line width no pen can draw, in the drawing defaults or in the
// handed-over drawing, lets the plot go on with the settings' width for
// that slot, and the run says which file held it and which width.
TEST_F(PlotJobRun, AnUnusableLineWidthLetsThePlotGoOnAndSaysWhichFileAndWidth) {
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, plot_channel::kRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, nullptr),
              ERROR_SUCCESS);
    const std::string device = plot_channel::kSpoolOnly;
    ASSERT_EQ(RegSetValueEx(key, "USB001", 0, REG_SZ, reinterpret_cast<const BYTE*>(device.c_str()),
                            static_cast<DWORD>(device.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(plotter_settings::Write(plotter_settings::HomeFile(), plotter_settings::DefaultRecord(), true),
              PlotterFileWrite::kWritten);
    init_param::Image defaults;
    for (int i = 0; i < kLineWidthCount; ++i) defaults.line_width[i] = 0.25;
    // NaN fails every ordered comparison, so a plain test for too small or too large would let it
    // pass. The status counts widths from 1, which makes index 4 its width 5.
    defaults.line_width[4] = std::nan("");
    ASSERT_TRUE(init_param::Write(init_param::HomePath(), defaults));
    CWnd main;
    ASSERT_TRUE(main.Create(nullptr, "main", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    for (const bool inTheDrawing : {false, true}) {
        SCOPED_TRACE(inTheDrawing ? "in the handed-over drawing" : "in init_param.dat");
        LoadSettings(&settings_);
        settings_.driver = kDriverPlotter;
        for (int i = 0; i < kLineWidthCount; ++i) CZemInfo::_tbl->line_width[i] = 0.25;
        // Finite as a double but beyond the largest float, about 3.4e38, while the pens' widths
        // are floats. It is set before HandOver, which writes the table into the file. Index 7 is
        // told as width 8.
        if (inTheDrawing) CZemInfo::_tbl->line_width[7] = 1e300;
        HandOver(3);
        // The drawing's widths are taken only while the main program's window lives, so the round
        // that tests them needs a living window and the other goes without.
        CPeerLink::task[kSlotKorvo] = inTheDrawing ? main.m_hWnd : kNoWindow;
        CPlotJob job(nullptr, settings_, {});
        job.Print(CPrintControlDlg::kJobAllLayers);
        EXPECT_FALSE(job.Refused()) << job.Status();
        EXPECT_EQ(job.Status().find("IOPARA"), std::string::npos) << job.Status();
        EXPECT_NE(job.Status().find(init_param::HomePath() + " の線幅 5 "), std::string::npos) << job.Status();
        // Comparing the result of the search with the flag tests both directions: the drawing must
        // be named in the second round and must not be in the first.
        EXPECT_EQ(job.Status().find(job_file_ + " の線幅 8 ") != std::string::npos, inTheDrawing) << job.Status();
    }
    // The slot is static. It is emptied before the window goes, so that no later test finds the
    // handle of a destroyed window in it.
    CPeerLink::task[kSlotKorvo] = kNoWindow;
    main.DestroyWindow();
}

// While the main program's window lives the drawing's line widths are the
// pens' for the run; once it is gone the settings' stay. Either way the
// settings are as they were after the run.
TEST_F(PlotJobRun, ThePensTakeTheDrawingsLineWidthsOnlyWhileTheMainProgramLives) {
    CWnd main;
    ASSERT_TRUE(main.Create(nullptr, "main", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    settings_.driver = kDriverWindows;
    settings_.plotter.line_widths[1] = 0.3f;
    for (const bool alive : {true, false}) {
        // Three widths tell the sources apart: 0.7 goes into the file, 0.5 then stays in the
        // manager's table and 0.3 is in the settings. Seeing 0.5 during the run would mean the
        // table was read instead of the file.
        CZemInfo::_tbl->line_width[1] = 0.7;
        HandOver(1);
        CZemInfo::_tbl->line_width[1] = 0.5;
        CPeerLink::task[kSlotKorvo] = alive ? main.m_hWnd : kNoWindow;
        float during = 0;
        CPlotJob job(nullptr, settings_, [&](int, int) {
            // The setup function is called in the middle of Print, so it can see the widths the
            // run works with. It hands back no target, so the test needs no printer.
            during = settings_.plotter.line_widths[1];
            return std::unique_ptr<CPrinterTarget>();
        });
        job.Print(CPrintControlDlg::kJobAllLayers);
        EXPECT_FLOAT_EQ(during, alive ? 0.7f : 0.3f) << alive;
        EXPECT_FLOAT_EQ(settings_.plotter.line_widths[1], 0.3f) << alive;
    }
    CPeerLink::task[kSlotKorvo] = kNoWindow;
    main.DestroyWindow();
}

// キャンセル while the dialog's run works: the run only learns it is to
// stop; the conversation ends (and the drawing may go) once it returned.
TEST_F(PlotJobRun, CancelDuringARunAsksItToStopAndEndsTheDialogAfterIt) {
    RegisterResourceModule(&plotdrv_resources);
    HandOver(3, "A3");
    CPrintControlDlg dialog(settings_);
    int cancels = 0;
    bool stopSeen = false, storeDuringRun = false, runningAfterCancel = false;
    std::string status;
    int lower = -1, upper = -1;
    // Ending the conversation frees the drawing. Were this called while the run still worked, the
    // store would vanish under it; the counter shows when it happens.
    dialog.on_cancel = [&] {
        ++cancels;
        CPlotJob().FreeDrawing();
    };
    // ASSERT macros need a function returning void, and a failing one leaves this lambda, not the
    // test around it.
    dialog.run_job = [&](int range) {
        CPlotJob job(&dialog, settings_, {});
        ASSERT_EQ(job.AllocateStore(), 1);
        ASSERT_EQ(CZemFile().ReadFile(job_file_.c_str(), CZemInfo::_tbl), 1);
        // The click as a pass's message pump delivers it.
        ASSERT_TRUE(PressDialogButton(dialog, IDCANCEL));
        // The click has returned, yet on_cancel has not been called: cancels is still 0, the
        // dialog still runs and the three lines are still in the store. What has changed is the
        // job's stop request.
        stopSeen = job.StopRequested();
        runningAfterCancel = dialog.Running();
        storeDuringRun = CPlotJob::StoreMade() && cancels == 0 && CSingleList::data.pos.count[kSingleLines] == 3;
        // FreeDrawing deletes the file along with the store, so the drawing is handed over anew
        // before Print can load it.
        job.FreeDrawing();
        HandOver(3, "A3");
        job.Print(range);
        status = DialogItemText(dialog, CPrintControlDlg::kPaperText);
        static_cast<CProgressCtrl*>(dialog.GetDlgItem(CPrintControlDlg::kProgress))->GetRange(lower, upper);
    };
    ASSERT_TRUE(dialog.Open(0));
    ASSERT_TRUE(PressDialogButton(dialog, CPrintControlDlg::kRangeDisplayed));
    // PressDialogButton comes back after run_job has finished, so what the lambda recorded can be
    // checked straight away.
    ASSERT_TRUE(PressDialogButton(dialog, CPrintControlDlg::kPrint));
    EXPECT_TRUE(stopSeen);
    EXPECT_TRUE(runningAfterCancel);
    EXPECT_TRUE(storeDuringRun) << "the drawing stays the run's";
    EXPECT_EQ(status, "用紙サイズ A3,  データ数 3");
    EXPECT_EQ(upper, 3);
    EXPECT_EQ(cancels, 1) << "the conversation ends once, after the run";
    EXPECT_FALSE(dialog.Running());
    dialog.DestroyWindow();
}

// A run that refused leaves the dialog up with its reason, so the user can
// read it and change the settings; a run that printed ends it.
TEST_F(PlotJobRun, ARefusedRunLeavesTheDialogWithItsReasonAndAPrintedOneEndsIt) {
    RegisterResourceModule(&plotdrv_resources);
    for (const bool handedOver : {false, true}) {
        if (handedOver) HandOver(2, "A4");
        CPrintControlDlg dialog(settings_);
        int cancels = 0;
        dialog.on_cancel = [&] { ++cancels; };
        dialog.run_job = [&](int range) {
            CPlotJob job(&dialog, settings_, {});
            // The first round has no file, so Print refuses and KeepOpen is called before run_job
            // returns. The second round leaves that call out, and the dialog ends by itself.
            job.Print(range);
            if (job.Refused()) dialog.KeepOpen();
        };
        ASSERT_TRUE(dialog.Open(0));
        ASSERT_TRUE(PressDialogButton(dialog, CPrintControlDlg::kPrint));
        EXPECT_EQ(dialog.Running(), !handedOver);
        // The end after a good run comes through on_cancel, the same callback that a click on
        // キャンセル leads to.
        EXPECT_EQ(cancels, handedOver ? 1 : 0);
        if (!handedOver) {
            EXPECT_NE(DialogItemText(dialog, CPrintControlDlg::kPaperText).find("PrtMgrData.zem"), std::string::npos);
            for (int id : {55, 56, 66, 67, IDCANCEL}) EXPECT_TRUE(DialogItemEnabled(dialog, id)) << id;
        }
        dialog.DestroyWindow();
    }
}

// The first page of `pdf` at 10 dots a millimetre: its size and the box
// around its dark pixels, in millimetres (ok false when not rendered).
struct Ink {
    bool ok = false;
    // Left and top count from the page's upper left corner. The box means nothing while ok is
    // false.
    double width = 0, height = 0, left = 0, top = 0, ink_width = 0, ink_height = 0;
};
Ink InkOf(const std::string& pdf) {
    Ink ink;
    const std::string stem = pdf + ".page";
    // 254 dots an inch over 25.4 mm an inch gives the 10 dots a millimetre the divisions below
    // rely on. With -gray and -singlefile the tool writes one PGM named after the stem, without a
    // page number.
    if (std::system(("pdftoppm -r 254 -gray -singlefile '" + pdf + "' '" + stem + "' 2>/dev/null").c_str()) != 0) {
        return ink;
    }
    std::ifstream in(stem + ".pgm", std::ios::binary);
    std::string magic;
    int w = 0, h = 0, top = 0;
    in >> magic >> w >> h >> top;
    // One whitespace byte stands between the largest grey value and the pixels of a binary PGM.
    // Left unread, it would shift the picture by one pixel.
    in.get();
    if (magic != "P5" || w <= 0 || h <= 0) return ink;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h);
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    // The box starts inside out, so the first dark pixel sets all four sides. On an empty page x1
    // stays -1 and ok becomes false.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (pixels[static_cast<size_t>(y) * w + x] >= 128) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    ink.ok = x1 >= 0;
    ink.width = w / 10.0, ink.height = h / 10.0;
    ink.left = x0 / 10.0, ink.top = y0 / 10.0;
    // Both edge pixels belong to the ink, hence the + 1: columns 1600 to 2599 are 1000 pixels, or
    // 100 mm.
    ink.ink_width = (x1 - x0 + 1) / 10.0, ink.ink_height = (y1 - y0 + 1) / 10.0;
    return ink;
}

// A drawing at 1:50 on A3 landscape printed to a PDF file: one page, the
// drawing's 5,000 mm line 100 mm long through the sheet's centre; the
// vertical one on a hidden layer prints for all layers and not for the
// shown ones.
TEST(PrintRunOnPaper, ADrawingAtOneToFiftyPrintsAtItsScaleAndItsShownLayersToAPdf) {
    if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0) FAIL() << "pdftoppm is not installed (poppler-utils)";
    // QGuiApplication refers to argc and argv for its whole life, so they are static. The
    // application is made only when none exists yet, and it is not deleted here.
    static int argc = 1;
    static char name[] = "plotdrv_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QGuiApplication(argc, argv);
    LAYSET_HEAD none{};
    std::string layers, job;
    ASSERT_TRUE(HomePath(kLayerSetFile, &layers));
    CFile(layers.c_str(), CFile::modeCreate | CFile::modeWrite).Write(&none, sizeof none);
    ASSERT_TRUE(HomePath("TEMP\\PrtMgrData.zem", &job));
    auto handOver = [&] {
        listcommon::testing::UsePlainDrawing(1);
        // 1:50 as a factor is 0.02: 5000 mm × 0.02 = 100 mm on paper.
        listcommon::testing::SetGroupScales(0, 0.02, 0.02);
        CZemInfo zem;
        CZemInfo::_tbl->head.layers = 2;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        CZemInfo::_tbl->layer[0].state = 1;
        CZemInfo::_tbl->layer[1].state = 0;
        DrawingFile file;
        file.FreeMemory();
        ASSERT_EQ(file.AllocateMemory("PrintRunOnPaper", 100, 100, 100, 100, 100), 1);
        // Both lines are centred on (0, 0). With that point on the middle of an A3 landscape sheet
        // the ink is centred at 420 / 2 = 210 mm and 297 / 2 = 148.5 mm.
        std::vector<LINE> lines = {listcommon::testing::MakeLine(0, -2500, 0, 2500, 0),
                                   listcommon::testing::MakeLine(0, 0, -2500, 0, 2500)};
        lines[0].header.line_width = lines[1].header.line_width = 5;
        lines[1].header.layer = 1;
        AppendToStore(kSingleLines, lines, [&](int32_t n, LINE* r) { file.SaveLine(n, r); }, [&] { file.EofLine(); });
        DRAW_HEADER& drawing = CZemInfo::_tbl->head.drawing;
        std::memset(drawing.paper, 0, sizeof drawing.paper);
        std::strcpy(drawing.paper, "A3");
        drawing.orientation = kLandscape;
        ASSERT_EQ(file.WriteFile(job.c_str(), CZemInfo::_tbl), 1);
        file.FreeMemory();
    };
    struct Row {
        int choice;
        // With all layers the vertical line makes the ink 100 mm high. With the shown ones alone,
        // the thickness of the horizontal line remains, about 0.5 mm.
        double height;  // of the ink, mm
    };
    for (const Row& r : {Row{CPrintControlDlg::kJobAllLayers, 100}, Row{CPrintControlDlg::kJobDisplayedLayers, 0.5}}) {
        SCOPED_TRACE(r.choice);
        handOver();
        const char* base = std::getenv("KORVO_TEST_TMP");
        // The process id and the choice in the name keep parallel test processes and the two
        // rounds from writing the same file.
        const std::string pdf = std::string(base != nullptr ? base : "/tmp") + "/run" + std::to_string(getpid()) + "." +
                                std::to_string(r.choice) + ".pdf";
        PrintSettings settings;
        settings.driver = kDriverWindows;
        std::strcpy(settings.windows.color_scheme, kSchemeColour);
        std::strcpy(settings.windows.precision, "0.1 mm");
        ClearPrintDialogAnswers();
        AnswerNextPrintDialog(PrintDialogAnswer{"", pdf});
        {
            // The inner block destroys the job before the PDF is read, so nothing the job holds
            // until its destructor is still outstanding.
            CPlotJob run(nullptr, settings, SystemPrinterSetup());
            run.Print(r.choice);
            EXPECT_FALSE(run.Refused()) << run.Status();
        }
        EXPECT_FALSE(std::filesystem::exists(job));
        const Ink ink = InkOf(pdf);
        ASSERT_TRUE(ink.ok) << pdf;
        EXPECT_NEAR(ink.width, 420, 1);
        EXPECT_NEAR(ink.height, 297, 1);
        EXPECT_NEAR(ink.ink_width, 100, 0.6);
        EXPECT_NEAR(ink.ink_height, r.height, 0.6);
        EXPECT_NEAR(ink.left + ink.ink_width / 2, 210, 0.6);
        EXPECT_NEAR(ink.top + ink.ink_height / 2, 148.5, 0.6);
    }
    // No fixture teardown follows this test, so it frees the static store itself.
    CZemFile().FreeMemory();
}

}  // namespace
