// The small pictures of doors and windows in the fitting catalogue and size
// dialogs: a native drawing of the installation's DATA folder, centred in a
// dialog cell and shrunk to fit it. The pictures are fixed drawings; they do
// not follow the sizes entered in the dialogs.
#pragma once

#include <string>

#include "platform/dc.h"
#include "platform/types.h"

namespace fitting_preview {

// Which picture and how it is drawn:
// - catalogue: DATA\<stem>.zem in a catalogue cell, with the dialog's
//   selection frame; its points, lines, circles and ellipses.
// - leaf: DATA\_<stem>.zem; frame: DATA\frame1.zem for "door1" and "door2",
//   DATA\frame2.zem for the others; both with every figure kind.
// - jamb: DATA\hold.zem, its texts, points and lines.
// The size dialog's three draw on their own background.
enum class Variant { kCatalogue, kLeaf, kFrame, kJamb };

// The picture's name under the home folder ("DATA\\_door1.zem").
std::string FileName(Variant variant, const std::string& stem);

struct Colours {
    COLORREF bg;   // the cell's background: a figure in it is drawn in ink
    COLORREF ink;
};

// Draws the picture at `path` into `cell` (client coordinates of `dc`). The
// catalogue variant frames `selection` first (nothing when it is null or
// empty). Answers 1 when the picture was drawn, 0 when nothing was: the file
// is missing or damaged (its counts do not fit it), or it has no point, line
// or circle to place it by.
int Paint(CDC* dc, Variant variant, const std::string& path, const RECT& cell, const Colours& colours,
          const RECT* selection);

// The picture of kind `stem` from the home folder's DATA, as Paint draws it.
int DrawFittingPreview(CDC* dc, Variant variant, const std::string& stem, const RECT& cell, const Colours& colours,
                       const RECT* selection);

}  // namespace fitting_preview
