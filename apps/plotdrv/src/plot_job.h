// One print run: the drawing the main program handed over is loaded into
// this process's stores, placed on the paper and walked by the chosen
// driver's output pass, then freed. The lists keep their records in static
// members, so the job's own store base and every list object of the process
// see the same drawing.
//
// The run lives in plot_job.cpp, the placement in place_on_paper.cpp and
// the paper transforms in to_paper_figures.cpp and to_paper_elements.cpp;
// the two output passes (printer, HP-GL plotter) in files of their own,
// which reach the job only through the members below.
//
// Paper coordinates: after PlaceOnPaper every record holds output units
// (millimetres over the units factor f), y upward, the origin at the
// paper's centre; for the plotter with the origin "用紙左下" at the paper's
// lower left corner moved by the settings' offsets.
#pragma once

#include <string>
#include <vector>

#include "platform/file.h"
#include "plot_channel.h"
#include "print_control_dlg.h"
#include "records/annotation.h"
#include "records/blocks.h"
#include "records/civil.h"
#include "records/outside_lists.h"
#include "records/text_item.h"
#include "settings_load.h"
#include "singleset/singleset.h"
#include "win_driver.h"

class CPlotJob : public CSingleList {
public:
    // A job without dialog: serves only to free a drawing a run left loaded.
    CPlotJob();
    // A job of the dialog: its status text and progress bar; for the plotter
    // driver the spool file TEMP\spool_file.hgl is made empty and opened.
    // A dialog of null makes a job that tells only Status().
    CPlotJob(CPrintControlDlg* dialog, PrintSettings& settings, PrinterSetupDialog printerSetup);
    ~CPlotJob();
    CPlotJob(const CPlotJob&) = delete;
    CPlotJob& operator=(const CPlotJob&) = delete;

    // One run with the range code 901 (all layers) or 902 (shown layers):
    // the handed-over drawing loaded, its paper and record count told, the
    // driver's pass, the drawing freed and the file deleted, the plotter
    // settings as they were before. A file that cannot be read whole prints
    // nothing and the status text names it and why. Always 1.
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
    // the run must not go on (nothing converted then, the status text says
    // why): a units factor that is not a positive finite number, a paper of
    // no size, a port that cannot be opened (a beep too).
    int PlaceOnPaper();
    // The size of paper `name` ("A1"-"A4", "B4", "B5"; portrait for
    // orientation 20) into the drawing table; another name keeps the
    // table's. 1.
    int SetPaper(const char* name, int orientation);
    // The first steps of PlaceOnPaper: the units factor (the printer's from
    // its precision), the groups' rates and the paper. 0, with the status
    // text saying which, when the factor or the paper cannot place anything.
    int PreparePlacement();
    // The dialect's first command for a paper of `width` x `height` output
    // units; empty for a dialect that is none of the seven.
    static std::string StartCommand(const char* dialect, int width, int height);

    // The paper transforms: each converts one record, and the arrays it
    // holds, in place from its coordinate group into paper coordinates, and
    // answers 1. PreparePlacement must have run. Counts above a record's
    // fixed room are taken up to the room; a count below 0 or an array
    // missing converts nothing of it.
    int ToPaper(PTDT* point);
    int ToPaper(LINE* line);
    int ToPaper(CIRL* circle);
    int ToPaper(DAEN* ellipse);
    int ToPaper(SPLN* spline);
    int ToPaper(S_WORD* text);
    int ToPaper(TEXT* text);
    int ToPaper(MTEXT* text);
    int ToPaper(BMPDATA* bitmap);
    int ToPaper(POLY* polyline);
    int ToPaper(LABEL* label);
    int ToPaper(BALLOON* balloon);
    int ToPaper(CONTOUR* contour);
    int ToPaper(MEASURE* measure);
    int ToPaper(HATCH* hatching);
    int ToPaper(SURVEY* survey);
    int ToPaper(SECTION* section);
    int ToPaper(PAPER_FRAME* frame);
    int ToPaper(RCBONE* bar);
    int ToPaper(RCBMSR* dimension);
    int ToPaper(RCBSIGN* mark);
    int ToPaper(CLOSOID* clothoid);
    int ToPaper(ROAD* road);

    // True while a run's store is made (between its load and its free).
    static bool StoreMade();
    // The last status text told, also without a dialog.
    const std::string& Status() const { return status_; }
    // True when the run output nothing because it refused: a drawing that
    // could not be read whole, a placement refused, a port not opened.
    bool Refused() const { return refused_; }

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
    // The status text of the dialog (nothing without one). Once the spool
    // file failed, every text says so at its end.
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
    // One coordinate group as the transforms use it.
    struct GroupPlace {
        bool exchanged = false;  // flag high nibble 1: x and y trade places
        double angle = 0;        // radians, counter-clockwise
        double rx = 1, ry = 1;   // scale over the units factor
        double dx = 0, dy = 0;   // origin over the factor, plus the paper shift
    };
    const GroupPlace& PlaceOf(int group) const;
    // A point of a figure or an element: exchanged, turned, scaled and moved.
    DPT Placed(const GroupPlace& g, DPT point) const;
    void PlacePoint(const GroupPlace& g, DPT* point) const { *point = Placed(g, *point); }
    void PlacePoint(const GroupPlace& g, PTDT* point) const;
    // Text corners placed and, for the printer, the sizes from them; `gap`
    // tells the figure rule (the spacing shared out) from the element rule.
    template <typename Text>
    void PlaceText(const GroupPlace& g, Text* text, bool gap);
    void PlaceLeader(int group, int32_t count, DPT* points);
    void PlaceElementLine(const GroupPlace& g, LINE* line);
    void PlaceElementCircle(const GroupPlace& g, CIRL* circle);
    void PlaceElementPoint(const GroupPlace& g, PTDT* point);
    void WalkSingleFigures();
    void WalkElementLists();

    CPrintControlDlg* dialog_ = nullptr;
    PrintSettings* settings_ = nullptr;
    PrinterSetupDialog printer_setup_;
    int print_choice_ = 901;
    int progress_ = 0;
    CFile spool_;
    bool spool_open_ = false;
    plot_channel::CChannel port_;
    std::string status_;
    std::string spool_note_;  // kept at the end of every status text once the spool failed
    std::string notes_;       // settings and hand-over values not used, said with every status of a run
    bool refused_ = false;
    bool plotter_ = false;     // the driver of the placement is the plotter
    bool lower_left_ = false;  // ... with its origin at the paper's lower left
    double factor_ = 0;        // millimetres per output unit
    std::vector<GroupPlace> groups_;
    GroupPlace neutral_;       // a group number outside the table
};
