// The run of a print job: load, place, pass, free.
#include "plot_job.h"

CPlotJob::CPlotJob() = default;

CPlotJob::CPlotJob(CPrintControlDlg* dialog, PrintSettings& settings, PrinterSetupDialog printerSetup)
    : dialog_(dialog), settings_(&settings), printer_setup_(std::move(printerSetup)) {}

CPlotJob::~CPlotJob() = default;

int CPlotJob::Print(int choice) {
    print_choice_ = choice;
    return 1;
}

int CPlotJob::AllocateStore() { return 0; }

int CPlotJob::FreeDrawing() { return 0; }

int CPlotJob::CountData() { return 0; }

void CPlotJob::StepProgress() { ++progress_; }

int CPlotJob::PlaceOnPaper() { return 1; }

int CPlotJob::SetPaper(const char*, int) { return 1; }

bool CPlotJob::StopRequested() const { return false; }

void CPlotJob::Tell(const std::string&) {}
