// The two output passes of a run. Until they walk the lists, each places
// the drawing and outputs nothing.
#include "plot_job.h"

int CPlotJob::PrintWindows() { return PlaceOnPaper(); }

int CPlotJob::PlotHpgl() { return PlaceOnPaper(); }
