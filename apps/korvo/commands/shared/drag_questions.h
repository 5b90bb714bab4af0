// The modal questions of the commands that drag a selection or a figure:
// the rotation angle, the drag base point on a 3 x 3 grid and the offset,
// each asked through its shared dialog. Each answers false, its arguments
// untouched, when the user cancels.
#pragma once

// *degrees shown and replaced by the angle typed.
bool AskRotationAngle(double* degrees);
// The code of the grid button chosen (CDragBaseDlg::kFirstCode on, row by
// row from the top left) into *base.
bool AskDragBase(int* base);
// The same question answered as the grid cell chosen, 0 to 8 row by row
// from the top left, into *cell.
bool AskDragBaseCell(int* cell);
// *x and *y shown and replaced by the offsets typed.
bool AskOffset(double* x, double* y);
