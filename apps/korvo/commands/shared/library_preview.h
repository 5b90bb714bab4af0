// The small picture of a part that several parameter dialogs show in one of
// their cells: a steel section with its dimension names, a stair kind, an
// architectural mark. The picture is a part drawing of the installation's
// DATA folder, read afresh on every paint, centred in the cell and shrunk
// when it does not fit comfortably.
#pragma once

#include <optional>
#include <string>

#include "platform/dc.h"
#include "platform/types.h"
#include "shared/part_drawing.h"

class CDraw;

class CDialog;

namespace library_preview {

// How one dialog shows its picture.
struct Caller {
    int dialog;          // the dialog's template
    int cell;            // the static control whose rectangle is the cell
    COLORREF background;
    // Figures in the background colour are drawn in this one; without it a
    // white figure stays invisible on the white cell.
    std::optional<COLORREF> substitute;
    double reduction;    // applied to the tighter fit when it is not comfortable
};

extern const Caller kSteelPillar;  // 326
extern const Caller kSteelParam;   // 195
extern const Caller kFittingMark;  // 328
extern const Caller kArchSymbol;   // 244; its reduction follows the command
// The architectural symbols' pictures of 641, 642, 643 and 646 are large
// beside their cell: they are shrunk to half the fit, 644 and 645 to 0.8.
double ArchSymbolReduction(int command);
// The placed parts' dialogs: the kind's picture in cell 956 (the nut
// dialog's washer in 957), white, figures in white drawn black.
extern const Caller kBoltPlan;     // 268
extern const Caller kSpring;       // 415
extern const Caller kHole;         // 417
extern const Caller kTolerance;    // 271
extern const Caller kNut;          // 216, the nut's cell
extern const Caller kWasher;       // 216, the washer's cell
extern const Caller kThread;       // 419
extern const Caller kPin;          // 273
extern const Caller kFinish;       // 270
// The bar dimension's arrow heads (372): drawn in their own colours.
extern const Caller kRebarDimArrow;
// The assembly bar's shapes (374): drawn in their own colours.
extern const Caller kAssemblyBar;
// The hook and joint kinds of the bar dialogs (358's two hooks, 365, 367):
// every figure black.
extern const Caller kBarHookStart;
extern const Caller kBarHookEnd;
extern const Caller kBarHookChange;
extern const Caller kBarJoint;

// The scale of a picture with `box` in a cell `width` x `height`: one unit
// to the pixel when the cell is at least 1.2 times the box both ways (never
// enlarged), else `reduction` times the tighter fit. A box without width (or
// height) leaves the other direction alone to decide, and a single point or
// an empty box gives 1: the scale is never infinite.
double Scale(double width, double height, const part_drawing::Box& box, double reduction);

// The figures moved so that the centre of `box` falls on the cell's centre,
// scaled by `scale` about it and drawn, texts first so that the lines stay
// on top of them; a figure in `background` takes `substitute` when there is
// one. The fitting previews paint their cells through it too.
void DrawCentred(CDraw* draw, const RECT& cell, const part_drawing::Box& box, double scale, COLORREF background,
                 std::optional<COLORREF> substitute, part_drawing::Figures* figures);

// The part drawing at `path` in `cell` (client coordinates of `dc`), with
// CDraw's background set to the caller's while it draws. 1 when it was drawn;
// 0, nothing drawn, when the file does not open, is damaged (its counts do
// not fit it) or holds no point, line or circle to place it by.
int Paint(CDC* dc, const std::string& path, const RECT& cell, COLORREF background,
          std::optional<COLORREF> substitute, double reduction);

// The path of DATA\<file> under the installation folder; empty when there is
// no installation folder.
std::string PartDrawingPath(const std::string& file);

// The rectangle of `owner`'s control `cell` in the dialog's client
// coordinates; false when the dialog has no such control.
bool CellRect(const CDialog& owner, int cell, RECT* rect);

// The paint handler's part: the cell filled in the background colour (in
// the logical units of `dc`), then the picture drawn into it.
int PaintCell(const CDialog& owner, CDC* dc, const std::string& path, const Caller& caller);

// The cell repainted, erased first, once the picture to show has changed.
void InvalidateCell(CDialog* owner, int cell);

}  // namespace library_preview

// The part drawing at `path` drawn into cell control `cell` of `owner`, as
// the dialogs' paint handlers call it.
int DrawLibraryPreview(const CDialog& owner, CDC* dc, const std::string& path, int cell, COLORREF background,
                       std::optional<COLORREF> substitute, double reduction);
