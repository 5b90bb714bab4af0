// One print run: the drawing the main program handed over is loaded into
// this process's stores, placed on the paper and walked by the chosen
// driver's output pass, then freed. The lists keep their records in static
// members, so the job's own store base and every list object of the process
// see the same drawing.
//
// The run and the placement live in plot_job.cpp and the paper transforms
// beside it; the two output passes (printer, HP-GL plotter) in files of
// their own, which reach the job only through the members below.
#pragma once

#include <string>

#include "platform/file.h"
#include "plot_channel.h"
#include "print_control_dlg.h"
#include "settings_load.h"
#include "singleset/singleset.h"
#include "win_driver.h"

class CPlotJob : public CSingleList {
public:
    // A job without dialog: serves only to free a drawing a run left loaded.
    CPlotJob();
    // A job of the dialog: its status text and progress bar; for the plotter
    // driver the spool file TEMP\spool_file.hgl is made empty and opened.
    CPlotJob(CPrintControlDlg* dialog, PrintSettings& settings, PrinterSetupDialog printerSetup);
    ~CPlotJob();
    CPlotJob(const CPlotJob&) = delete;
    CPlotJob& operator=(const CPlotJob&) = delete;

    // One run with the range code 901 (all layers) or 902 (shown layers).
    int Print(int choice);
    // 1 when it made the store, 0 when a store was made already.
    int AllocateStore();
    // Frees a loaded drawing and deletes the handed-over file; 0 (nothing
    // done) when no store is made.
    int FreeDrawing();
    // The records of the loaded drawing; the progress bar's range.
    int CountData();
    void StepProgress();

    // Places the loaded drawing on the paper in output units; for the
    // plotter driver it opens the port and sends the dialect's start. 0 when
    // the run must not go on (nothing converted then).
    int PlaceOnPaper();
    int SetPaper(const char* name, int orientation);

    // The output passes; each calls PlaceOnPaper first.
    int PrintWindows();
    int PlotHpgl();

    // What the passes read of the run.
    int PrintChoice() const { return print_choice_; }
    PrintSettings& Settings() { return *settings_; }
    const PrinterSetupDialog& PrinterSetup() const { return printer_setup_; }
    plot_channel::CChannel& Port() { return port_; }
    CFile& Spool() { return spool_; }
    bool SpoolOpen() const { return spool_open_; }
    // The dialog's キャンセル during a run: the passes look before every
    // figure and on every wait of the channel, and end the job.
    bool StopRequested() const;
    // The status text of the dialog (nothing without one).
    void Tell(const std::string& status);

    // ---- members the output passes add go below this line ----

    // The range code of the next pass, as Print sets it (for a pass run on
    // its own, as the passes' tests and benchmark do).
    void SetPrintChoice(int choice) { print_choice_ = choice; }
    // Looked at together with the stop request (a test's moment).
    std::function<bool()> stop_hook;
    bool Stopping() const { return StopRequested() || (stop_hook && stop_hook()); }

    // The store's page walk for the passes: back to the first page of every
    // kind, and the next page of one kind (its new in-page index, 0).
    int RewindStore() { return TopSingleList(); }
    int NextPage(int kind) {
        switch (kind) {
        case kSinglePoints: return NextPoint();
        case kSingleLines: return NextLine();
        case kSingleCircles: return NextCircle();
        case kSingleEllipses: return NextEllipse();
        default: return NextWord();
        }
    }

private:
    CPrintControlDlg* dialog_ = nullptr;
    PrintSettings* settings_ = nullptr;
    PrinterSetupDialog printer_setup_;
    int print_choice_ = 901;
    int progress_ = 0;
    CFile spool_;
    bool spool_open_ = false;
    plot_channel::CChannel port_;
};
