// CSelectionMode: what the drawing window does while no command runs
// (current mode 0). The user drags a window over the drawing; the data of
// the coordinate group of the first shown figure in it are selected, and
// the right-button menu copies, moves or turns the selection with the
// mouse, deletes it or clears it. Making one object of the selection and
// releasing objects come with the object commands and stay greyed.
//
// States: 1 no selection (a window may be open), 2 a selection is held,
// 3 a copy, move or turn follows the mouse. A move or turn takes the
// selection out of the drawing as it starts and opens its undo step; the
// click that places it adds the placed data to that step. Given up (right
// button, Esc, reset, another command, undo), the selection goes back into
// the drawing as it was and the step is withdrawn. Esc, another command or
// a work buffer emptied under the mode bring it back to state 1: there is
// never a menu for an empty selection nor a drag of an empty buffer.
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// The right-button menu's seam: menu 390 at the window point (x, y) with
// the object items greyed; 0 when it could not be shown. Tests put their
// own in place.
using SelectionPopup = std::function<int(int x, int y)>;
SelectionPopup& SelectionModePopup();
void ResetSelectionModePopup();

class CSelectionMode : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kMenu = 390;
    // The items of the menu.
    static constexpr unsigned kCopy = 560;
    static constexpr unsigned kMove = 561;
    static constexpr unsigned kRotate = 562;
    static constexpr unsigned kDelete = 563;
    static constexpr unsigned kMakeObject = 565;
    static constexpr unsigned kReleaseObjects = 566;
    static constexpr unsigned kClear = 567;

    enum State { kStart = 0, kIdle = 1, kSelected = 2, kDragging = 3 };
    enum Pending { kNone = 0, kPendingCopy = 1, kPendingMove = 2, kPendingRotate = 3 };

    int OnMouse(int message, unsigned flags, int x, int y);
    int OnPopup(unsigned id);
    int Redraw(CDC* dc);
    // Another command, the reset, undo: a drag is given up (its selection
    // put back), a selection cleared; state 1.
    int Cancel();
    // Esc: as Cancel.
    int Release();

    static int CurrentState();
    // The window's band and the drag's image on the screen.
    static CFeedback& Feedback();

private:
    void OpenWindow();
    void FollowWindow();
    void CloseWindow();
    void DropWindow();
    void Drag();
    void Place();
    void Abort();
    void RemoveMarks();
    void RepaintAfterItem();
    bool TakeOut();
    int ObjectItem(unsigned id);
    void ShowRotationImage();
    void TurnTo(const DPT& window);
    void Finish();

    unsigned flags_ = 0;
    int x_ = 0;
    int y_ = 0;
};
