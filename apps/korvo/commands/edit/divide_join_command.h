// CDivideJoinCommand: N-division join (263, "Ｎ分割結合"). The user gives a
// division count N in the command's dialog and clicks four snapped base
// points P1 to P4; the segments P1-P2 and P3-P4 are each cut into N equal
// parts and the N-1 lines joining the division points of equal rank are
// added to the drawing in the current pen, as one undo step. The count
// stays for the next four points.
//
// Made by a router for one call like every command module; the count lives
// in a static of the source unit, the points picked (base coordinates of
// the group each was snapped in) in the point page of the work buffer.
#pragma once

#include "command_module.h"
#include "drawset/drawdata.h"
#include "edit/division_figures.h"
#include "shared/feedback.h"

DivisionHooks& DivideJoinHooks();
void ResetDivideJoinHooks();

class CDivideJoinCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 263;
    static constexpr int kRelease = 323;
    static constexpr int kApply = 902;
    static constexpr int kApplyToo = 901;

    // Popup items of menu 146.
    static constexpr unsigned kNewCount = 560;
    static constexpr unsigned kReset = 561;
    static constexpr unsigned kPen = 562;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    int Release();
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int HideDialog();

    // The count in force (0 while none was given) and the points picked.
    static int32_t Count();
    static int Points();
    // The base points' marks.
    static CFeedback& Feedback();

private:
    void BasePoint();
    void Commit();
    void AskCount();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
