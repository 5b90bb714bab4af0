// The print-control dialog (template 133), the one window the user sees:
// the driver and the range, the settings of the chosen driver, the drawing
// and its paper, the start of a job and its progress, and the cancel that
// tells the main program the conversation is over.
#pragma once

#include <functional>
#include <string>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "print_request.h"
#include "settings_load.h"

class CPrintControlDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 133;
    enum : int {
        kRangeAll = 44,
        kRangeDisplayed = 45,
        kWindowsDriver = 55,
        kPlotterDriver = 56,
        kSettings = 66,
        kPrint = 67,
        kPathText = 956,
        kPaperText = 957,
        kProgress = 1013,
    };
    // The range codes a job is run with.
    static constexpr int kJobAllLayers = 901;
    static constexpr int kJobDisplayedLayers = 902;

    explicit CPrintControlDlg(PrintSettings& settings);

    // A job over the drawing with a range code; empty until the program can
    // print, and 印刷 stays greyed while it is.
    std::function<void(int range)> run_job;
    // The end of the conversation: the main program is told (323).
    std::function<void()> on_cancel;

    // Makes the dialog, shown when `showFlag` is not 0; false when it could
    // not be made.
    bool Open(int showFlag);
    // True from Open until the dialog ended (a job or a cancel).
    bool Running() const { return m_hWnd != kNoWindow && !ended_; }
    // True while run_job runs.
    bool JobRunning() const { return job_running_; }
    // A running job's stop: キャンセル during a job asks for it (the job's
    // pass looks and ends its output; the dialog ends after the job), as
    // does the main program's end. Cleared when a job starts.
    void RequestStop() { stop_requested_ = true; }
    bool StopRequested() const { return stop_requested_; }
    // Asked by a job that output nothing because it refused: the dialog
    // stays with the reason in its status text and its controls usable
    // again, instead of ending.
    void KeepOpen() { keep_open_ = true; }

    // The request's drawing path and "用紙サイズ " with its paper.
    void ShowRequest(const PrintRequest& request);

    // 1 for all layers, 0 for the displayed ones only.
    int Range() const { return range_all_; }

    // A job's progress over `total` records: the bar runs 0 to total.
    void StartProgress(int total);
    void StepProgress();
    int ProgressDone() const { return done_; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnRangeAll();
    void OnRangeDisplayed();
    void OnWindowsDriver();
    void OnPlotterDriver();
    void OnSettings();
    void OnPrint();

    DECLARE_MESSAGE_MAP()

private:
    void ChooseDriver(int32_t driver);
    CProgressCtrl* Bar() const;

    PrintSettings& settings_;
    int range_all_ = 1;
    int done_ = 0;
    bool ended_ = false;
    bool job_running_ = false;
    bool stop_requested_ = false;
    bool keep_open_ = false;
};
