/*
 * Runs each question as a modal dialog local to its function and writes to the caller's variables
 * only after IDOK.
 */
#include "shared/drag_questions.h"

#include "shared/drag_base_dlg.h"
#include "shared/offset_value_dlg.h"
#include "shared/rotate_angle_dlg.h"

bool AskRotationAngle(double* degrees) {
    CRotateAngleDlg dialog;
    dialog.angle = *degrees;
    if (dialog.DoModal() != IDOK) return false;
    *degrees = dialog.angle;
    return true;
}

bool AskDragBase(int* base) {
    CDragBaseDlg dialog;
    if (dialog.DoModal() != IDOK) return false;
    *base = dialog.base;
    return true;
}

bool AskDragBaseCell(int* cell) {
    int base = 0;
    // The code goes into a local first, so a cancel leaves `cell` alone. The centre button's code
    // 960 becomes cell 4.
    if (!AskDragBase(&base)) return false;
    *cell = base - CDragBaseDlg::kFirstCode;
    return true;
}

bool AskOffset(double* x, double* y) {
    COffsetValueDlg dialog;
    dialog.x = *x;
    dialog.y = *y;
    if (dialog.DoModal() != IDOK) return false;
    *x = dialog.x;
    *y = dialog.y;
    return true;
}
