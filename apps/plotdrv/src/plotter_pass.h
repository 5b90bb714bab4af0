// The plotter pass of a run: the placed drawing (every record already in
// plotter steps) walked list by list in a fixed order, each figure's
// HP-GL-family commands built by CPlotterDriver and sent, one figure at a
// time, to the job's channel and then to its spool file.
//
// Order on the wire: the pen set-up of the two dialects that take pen
// widths, the solid fills (hatching list, then blocks), the single figures,
// grids, pillars, walls, openings, steel members, fittings, signs, the
// pattern figures of the other hatchings, blocks, stairs, bodies,
// multi-line texts, dimensions, splines, polylines, labels, balloons,
// contours, surveys, sections, the paper frame, bars, bar dimensions, bar
// marks, clothoids, roads; then the dialect's closing commands.
//
// Before every figure one window message is dispatched and the pass waits
// until the channel has sent what it holds (a serial plotter holding XOFF
// keeps it waiting, the window still answering). The dialog's キャンセル is
// looked at there and on every try of the wait: the pass then sends pen-up
// and the closing commands, waits a while for the plotter to take them,
// closes the channel and ends (0).
//
// A device that refuses a write is written to no more: the spool file
// still gets every byte to the end, and the status text names the device
// and its cause. A spool file that cannot be written is given up the same
// way; the plot goes on.
#pragma once

#include <cstdint>
#include <string>

#include "plot_job.h"
#include "plotter_driver.h"

// What the pen set-up sends for the settings' dialect, pen mode and widths:
// "WU0;" and one "PW…;PC…,0,0,0;" per pen, or nothing for the dialects that
// take no widths.
std::string PenSetupCommands(const IO_PARA& settings);
// The dialect's closing commands; empty for an unknown dialect.
std::string ClosingCommands(const IO_PARA& settings);
// The driver's set-up from the run's settings and the drawing table (paper
// size and line-kind patterns).
PlotterSetup PlotterSetupOfDrawing(const IO_PARA& settings);

class CPlotterPass {
public:
    explicit CPlotterPass(CPlotJob& job);
    CPlotterPass(const CPlotterPass&) = delete;
    CPlotterPass& operator=(const CPlotterPass&) = delete;

    // Walks the placed drawing to the closing commands and closes the
    // channel: 1 when every list was walked, 0 when the stop request ended
    // it.
    int Run();

    bool Stopped() const { return stopped_; }
    // The last status text the pass gave.
    const std::string& Status() const { return status_; }
    bool DeviceFailed() const { return device_failed_; }
    bool SpoolFailed() const { return spool_failed_; }

private:
    struct Stop {};  // unwinds the walk when the stop request is seen

    // One message dispatched, then the wait for the channel; throws Stop.
    void Wait();
    // After a stop: the wait until the channel has sent what it holds, at
    // most kStopDrainMs, the window still answering; false when it could
    // not.
    bool DrainAfterStop();
    static constexpr int kStopDrainMs = 10000;
    // Print choice 902: the group's flag byte and the layer's state byte
    // are both exactly 1.
    bool Shown(int group, int layer) const;
    // The figure step: the wait, the layer test when `test`, the commands
    // `put` builds (answering 0 for nothing to send), sent.
    template <class Put>
    void Figure(int group, int layer, bool test, Put put) {
        Wait();
        Direct(group, layer, test, put);
    }
    // The same without the wait (parts of an element sent with the figure
    // before them).
    template <class Put>
    void Direct(int group, int layer, bool test, Put put) {
        if (test && !Shown(group, layer)) return;
        out_.clear();
        if (put(out_) != 0) Send(out_);
    }
    // To the channel, then to the spool file, which takes the bytes in
    // pieces of kSpoolChunk (every byte in order, the rest at the end).
    void Send(const std::string& bytes);
    void FlushSpool();
    static constexpr size_t kSpoolChunk = 64 * 1024;

    CPlotterDriver::GroupScale GroupOf(int group) const;
    double TextScale(int group) const;

    // Single figures and the lists walked before the blocks.
    void SolidFills();
    void SingleFigures();
    void StructuralLists();
    void PatternFigures();
    // Blocks and the lists after them.
    void Blocks();
    void Stairs();
    void Bodies();
    void MultiLineTexts();
    void Dimensions();
    void Splines();
    void Polylines();
    void Labels();
    void Balloons();
    void Contours();
    void Surveys();
    void Sections();
    void PaperFrames();
    void Rebars();
    void RebarDimensions();
    void RebarMarks();
    void Clothoids();
    void Roads();

    // Parts shared by the walks.
    void Point(const PTDT& point, bool test);
    void Line(LINE& line, bool test);
    void Circle(const CIRL& circle, bool test);
    void Ellipse(const DAEN& ellipse, bool test);
    void Word(const S_WORD& word, bool test);
    void Item(const TEXT& item, bool test);
    // The pieces from vertex i to i + 1 with `header`, each a figure step
    // tested on the header when `test`.
    void Chain(const H_FIG& header, const DPT* points, int32_t count, bool test);
    void Measure(MEASURE& measure, bool inBlock);
    void Leader(const H_FIG& header, int32_t count, const DPT* points, const CIRL* circle, const S_WORD& text,
                ARROW& arrow, bool inBlock);
    void ArrowFigures(ARROW& arrow, bool test);
    void Fill(const HATCH& hatching, bool progress);

    void Tell(const std::string& status) {
        status_ = status;
        job_.Tell(status);
    }

    CPlotJob& job_;
    std::string status_;
    PlotterSetup setup_;
    CPlotterDriver driver_;
    std::string out_;
    std::string spool_pending_;
    bool stopped_ = false;
    bool closed_ = false;  // the closing commands are sent
    bool device_failed_ = false;
    bool spool_failed_ = false;
};
