// "DATA\IOPARA.DAT", the plotter settings the line-width page shares with
// the print-and-plot manager: the record of a new home, reading, writing,
// and the colour numbers of its per-colour fields.
//
// A file must hold exactly one IO_PARA whose two texts end inside their
// fields, whose width mode is one of the two, whose plotter unit is a
// positive finite step and whose widths are finite (plotter_settings::Sound);
// a file that does not is damaged, and the caller's record stays as it was,
// as it does for a missing file. A record is written whole to a temporary
// file renamed into place, so the plot manager, starting at any moment,
// reads either the old record or the new one.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"
#include "records/plotter_settings.h"

enum class PlotterFileRead { kRead, kMissing, kDamaged };
enum class PlotterFileWrite { kWritten, kMissing, kFailed };

namespace plotter_settings {

// The file of the home folder.
std::string HomeFile();

// The record a new home's DATA holds: HP-GL/2 at 0.025 mm per step, USB,
// origin at the paper's lower left, the drawing defaults' line widths, pen
// n for line width n and pen 1 for texts, pen k + 1 at 0.25 mm for palette
// colour k.
IO_PARA DefaultRecord();

bool Sound(const IO_PARA& record);

// The record of the file at `path` into `record` when the file is sound.
// The file is read with writing denied to others; one the plot manager is
// writing counts as missing.
PlotterFileRead Read(const std::string& path, IO_PARA* record);
PlotterFileRead ReadHome(IO_PARA* record);

// The read of a print run, which must go on where it can: a width no pen
// can draw (not finite) takes the width of `defaults` in its slot and the
// rest of the file is the user's. Each field replaced, and for a file still
// unusable the first field that makes it so, is told in `said` (appended,
// naming `path`); a record still unusable is kDamaged and `record` stays.
PlotterFileRead ReadForPlot(const std::string& path, IO_PARA* record, const IO_PARA& defaults, std::string* said);

// The record into the file at `path`. The line-width page never creates the
// file: without `create` a missing file stays missing (kMissing). A file
// another process holds with reading denied, or one that cannot be replaced,
// is kFailed and stays as it was.
PlotterFileWrite Write(const std::string& path, const IO_PARA& record, bool create = false);
PlotterFileWrite WriteHome(const IO_PARA& record);

// The number of a colour in the per-colour fields: its position in the
// settings palette, 0 for a colour not in the palette.
int ColourNumber(COLORREF colour);

}  // namespace plotter_settings
