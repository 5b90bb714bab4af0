// Transforms of a command's selection in the work buffer that the commands
// of several families use before or while they drag it:
// - CResizeCommand: curves given up for polylines before a selection is
//   scaled by different factors in x and y (a circle, ellipse or spline
//   record can only be scaled alike in both);
// - CRotateCommand: block 2 made block 1 turned about a centre.
// Each works on the shared work buffer only; the modules of these classes
// add their own operations beside these.
#pragma once

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

class CResizeCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    // 1 when block 1 may give up its curves: no grid, sign or balloon, no
    // angle or arc dimension, and no curve inside a pillar, wall, opening
    // or block (nor an angle or arc dimension inside a block). Otherwise a
    // beep and the warning box over the main window: 0.
    static int CheckSelection();
    // Every circle, arc, ellipse, elliptic arc and spline of block 1 made a
    // polyline with the curve's header, after the polylines held already;
    // the block-2 twin of each new polyline has a zero head and a vertex
    // array of the same size, to be filled from block 1 by the caller's next
    // drag or copy. 1 (also with nothing to convert); 0 with the buffer
    // unchanged when CheckSelection refused, or a curve cannot be sampled or
    // memory runs out (a beep then).
    static int CurvesToPolylines();

    // The module's own operations (stretch move and copy, rectangle
    // stretch), defined with the module in its family.
    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    int Release();
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int HideDialog();
    // The window's band, the base mark, the rotation line and the drag
    // image on the screen.
    static CFeedback& Feedback();
};

class CRotateCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    // Block 2 made block 1 turned by `angle` (radians, counter-clockwise)
    // about `centre` (base coordinates): the single figures, then the
    // elements; every call starts again from block 1, and block-2 single
    // figures keep their ids. 1; 0 for a null centre; kPagingFailed when a
    // page of the single figures could not move (the elements are left).
    static int RotateSelection(double angle, DPT* centre);
    // Its two halves.
    static int RotateFigures(double angle, DPT* centre);
    static int RotateObjects(double angle, DPT* centre);

    // The rotate move and copy module (254, 255), defined with the
    // selection edits (select/rotate_command.h).
    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    int Release();
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int HideDialog();
    // The window's band, the free turn's image and the base point's mark
    // on the screen.
    static CFeedback& Feedback();

private:
    struct Steps;
};
