// The printer pass of a run: after the printer set-up, the placed drawing
// (records centred on the sheet in the precision's logical units) drawn
// through CWinDriver on one page: solid fills first, then bitmaps, the
// single figures and every element list, so that the fills lie under every
// line and text.
//
// Each item of a walk dispatches one window message, then passes the
// layer test (print choice 902: its group's flag byte and its layer's
// state byte both exactly 1) and the test that it touches the sheet before
// it is drawn. The dialog's キャンセル is looked at before every item: the
// printer job is then aborted, so that no half page reaches the printer (a
// PDF begun is removed). A job the printer cannot start is told in the
// status text and ends without the beep of success.
#pragma once

#include <string>

#include "plot_job.h"
#include "win_driver.h"

class CPrinterPass {
public:
    explicit CPrinterPass(CPlotJob& job);
    CPrinterPass(const CPrinterPass&) = delete;
    CPrinterPass& operator=(const CPrinterPass&) = delete;

    // 1 when every list was drawn on a page; 0 when no printer was chosen,
    // the job could not start or the stop request ended it.
    int Run();

    bool Stopped() const { return stopped_; }
    // The last status text the pass gave.
    const std::string& Status() const { return status_; }

private:
    struct Stop {};

    // One message dispatched; throws Stop.
    void Next();
    bool Shown(int group, int layer) const;
    // The item rule for one figure of `group` and `layer`: `touches` is its
    // rectangle test, `draw` its output.
    template <class Touches, class Draw>
    void Item(int group, int layer, Touches touches, Draw draw);
    bool HatchingShown(const HATCH& hatching) const;
    void Walk(CWinDriver& driver);
    void Progress();

    void Tell(const std::string& status) {
        status_ = status;
        job_.Tell(status);
    }

    CPlotJob& job_;
    std::string status_;
    DPT a_{}, b_{};  // the sheet's upper left and lower right corners
    bool stopped_ = false;
};
