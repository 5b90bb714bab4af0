// The two output passes of a run: each places the drawing on the paper,
// then walks it through its driver.
#include "plot_job.h"
#include "plotter_pass.h"
#include "printer_pass.h"

int CPlotJob::PrintWindows() {
    if (!PlaceOnPaper()) return 0;
    return CPrinterPass(*this).Run();
}

int CPlotJob::PlotHpgl() {
    if (!PlaceOnPaper()) return 0;
    return CPlotterPass(*this).Run();
}
