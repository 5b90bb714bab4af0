/*
 * Carries one print conversation from Open to EndDialog. The driver choice is read from and
 * written to the PrintSettings that the owner shares by reference, and run_job has to be set
 * before Open, because OnInitDialog enables the print button by it. OnPrint calls run_job and
 * stays in it until the job returns; a cancel in that time only raises the stop flag, which is
 * read through StopRequested. Afterwards OnPrint itself goes through OnCancel, unless the job
 * asked to keep the dialog open.
 */
#include "print_control_dlg.h"

#include "homefiles/print_settings_file.h"
#include "hpgl_driver_dlg.h"
#include "win_driver_dlg.h"

namespace {

constexpr const char* kPaperLabel = "用紙サイズ ";

}  // namespace

CPrintControlDlg::CPrintControlDlg(PrintSettings& settings) : settings_(settings) { m_nIDTemplate = kTemplate; }

bool CPrintControlDlg::Open(int showFlag) {
    // Cleared before Create, so that Running depends on the window alone from then on and a dialog
    // opened again is not taken for an ended one.
    ended_ = false;
    SetPlacement(DialogPlacement::kScreenCentre);
    if (!Create(kTemplate, nullptr)) return false;
    ShowWindow(showFlag != 0 ? SW_SHOW : SW_HIDE);
    return true;
}

void CPrintControlDlg::ShowRequest(const PrintRequest& request) {
    if (!Running()) return;
    SetDlgItemText(kPathText, request.path.c_str());
    SetDlgItemText(kPaperText, (kPaperLabel + request.paper).c_str());
}

CProgressCtrl* CPrintControlDlg::Bar() const { return static_cast<CProgressCtrl*>(GetDlgItem(kProgress)); }

void CPrintControlDlg::StartProgress(int total) {
    done_ = 0;
    if (CProgressCtrl* bar = Bar()) {
        bar->SetRange32(0, total);
        bar->SetPos(0);
    }
}

void CPrintControlDlg::StepProgress() {
    ++done_;
    if (CProgressCtrl* bar = Bar()) bar->SetPos(done_);
}

BOOL CPrintControlDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    range_all_ = 1;
    CheckDlgButton(kRangeAll, BST_CHECKED);
    CheckDlgButton(kRangeDisplayed, BST_UNCHECKED);
    CheckDlgButton(kPlotterDriver, BST_UNCHECKED);
    // A driver value that is neither of the two leaves both buttons unchecked, and OnSettings then
    // opens nothing.
    if (settings_.driver == kDriverWindows) CheckDlgButton(kWindowsDriver, BST_CHECKED);
    if (settings_.driver == kDriverPlotter) CheckDlgButton(kPlotterDriver, BST_CHECKED);
    if (CWnd* print = GetDlgItem(kPrint)) print->EnableWindow(run_job ? TRUE : FALSE);
    return TRUE;
}

void CPrintControlDlg::OnRangeAll() {
    range_all_ = 1;
    CheckDlgButton(kRangeAll, BST_CHECKED);
    CheckDlgButton(kRangeDisplayed, BST_UNCHECKED);
}

void CPrintControlDlg::OnRangeDisplayed() {
    range_all_ = 0;
    CheckDlgButton(kRangeAll, BST_UNCHECKED);
    CheckDlgButton(kRangeDisplayed, BST_CHECKED);
}

void CPrintControlDlg::ChooseDriver(int32_t driver) {
    settings_.driver = driver;
    CheckDlgButton(kWindowsDriver, driver == kDriverWindows ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kPlotterDriver, driver == kDriverPlotter ? BST_CHECKED : BST_UNCHECKED);
    const print_settings::Written written =
        print_settings::WriteDriver(print_settings::HomeFile(print_settings::kDriverFile), driver);
    // The choice holds for this run either way; the user learns it was not kept.
    if (!written.ok) SetDlgItemText(kPaperText, print_settings::WriteFailureText("prt_drive.dat", written).c_str());
}

void CPrintControlDlg::OnWindowsDriver() { ChooseDriver(kDriverWindows); }

void CPrintControlDlg::OnPlotterDriver() { ChooseDriver(kDriverPlotter); }

void CPrintControlDlg::OnSettings() {
    std::string failure;
    if (settings_.driver == kDriverWindows) {
        CWinDriverDlg dialog(settings_.windows);
        dialog.DoModal();
        failure = dialog.WriteFailure();
    } else if (settings_.driver == kDriverPlotter) {
        CHpglDriverDlg dialog(settings_.plotter);
        dialog.DoModal();
        failure = dialog.WriteFailure();
    }
    // Running is asked again because the dialog may have ended while DoModal ran its own message
    // loop.
    if (!failure.empty() && Running()) SetDlgItemText(kPaperText, failure.c_str());
}

void CPrintControlDlg::OnPrint() {
    // job_running_ keeps a second run out: OnOK also leads here, and the greyed print button does
    // not stop that.
    if (!run_job || !Running() || job_running_) return;
    const int controls[] = {kWindowsDriver, kPlotterDriver, kSettings, kPrint};
    for (int id : controls) {
        if (CWnd* item = GetDlgItem(id)) item->EnableWindow(FALSE);
    }
    // A job over all layers cannot be stopped; one over the displayed layers
    // keeps its cancel.
    if (range_all_ == 1) {
        if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->EnableWindow(FALSE);
    }
    stop_requested_ = false;
    keep_open_ = false;
    job_running_ = true;
    run_job(range_all_ == 1 ? kJobAllLayers : kJobDisplayedLayers);
    // Must be cleared before the OnCancel below, which would otherwise take itself for a cancel
    // during a job, ask for a stop and leave the dialog open.
    job_running_ = false;
    if (keep_open_ && Running()) {
        keep_open_ = false;
        // IDCANCEL is in this list and not in the first, as a run over all layers greys it
        // separately.
        const int controls[] = {kWindowsDriver, kPlotterDriver, kSettings, kPrint, IDCANCEL};
        for (int id : controls) {
            if (CWnd* item = GetDlgItem(id)) item->EnableWindow(TRUE);
        }
        return;
    }
    OnCancel();
}

void CPrintControlDlg::OnOK() { OnPrint(); }

void CPrintControlDlg::OnCancel() {
    if (!Running()) return;
    // The job's drawing and port stay the job's until it returns: its pass
    // only learns it is to stop.
    if (job_running_) {
        RequestStop();
        return;
    }
    // Set before on_cancel, so that a call back into OnCancel or ShowRequest from there finds
    // Running false and returns at once.
    ended_ = true;
    if (on_cancel) on_cancel();
    EndDialog(IDCANCEL);
}

BEGIN_MESSAGE_MAP(CPrintControlDlg, CDialog)
    ON_COMMAND(CPrintControlDlg::kRangeAll, OnRangeAll)
    ON_COMMAND(CPrintControlDlg::kRangeDisplayed, OnRangeDisplayed)
    ON_COMMAND(CPrintControlDlg::kWindowsDriver, OnWindowsDriver)
    ON_COMMAND(CPrintControlDlg::kPlotterDriver, OnPlotterDriver)
    ON_COMMAND(CPrintControlDlg::kSettings, OnSettings)
    ON_COMMAND(CPrintControlDlg::kPrint, OnPrint)
END_MESSAGE_MAP()
