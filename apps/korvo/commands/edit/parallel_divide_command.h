// CParallelDivideCommand: parallel N-division (264, "平行Ｎ分割"). The user
// gives a division count N in the command's dialog and picks two lines or
// two circles; the N-1 lines parallel to the first line (or the N-1 arcs
// concentric with the first circle) that divide the space between the two
// into N equal steps are added in the current pen, as one undo step. While
// a second figure of the kind lies under the cursor, the result is shown
// inverted. The count stays for the next pair.
//
// Made by a router for one call like every command module; the count and
// the hovered figure live in statics of the source unit, the picked
// figures and the candidate under the cursor in block 1 of the work buffer
// (lines 0 and 1, or circles 0 and 1), in base millimetres of their groups.
#pragma once

#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "edit/division_figures.h"
#include "shared/feedback.h"

DivisionHooks& ParallelDivideHooks();
void ResetParallelDivideHooks();

class CParallelDivideCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 264;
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

    // The count in force (0 while none was given).
    static int32_t Count();
    // The figures the next commit would add for the lines (circles) held,
    // in base millimetres of the first figure's group with the current
    // pen's attributes; none while fewer than two are held.
    static std::vector<LINE> DividingLines();
    static std::vector<CIRL> DividingCircles();
    // The preview of the figures the pair under the cursor would add.
    static CFeedback& Feedback();

private:
    void Move();
    void HoverSearch();
    void Preview();
    void Pick();
    void Commit();
    void DropCandidate();
    void Store();
    void ForgetHover();
    void AskCount();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
