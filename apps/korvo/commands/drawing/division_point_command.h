// CDivisionPointCommand: division points (312 "分割点を作成", 313 "分割点を
// 削除" of the menu "補助"). 312 divides a picked line, circle or arc, or
// ellipse or elliptic arc into N equal parts, N typed into the dialog
// "分割点"; the points become marks of the display list's virtual figure,
// which every repaint draws and every snap offers, so later commands can
// snap to them. They are no figures of the drawing: neither saved nor
// undone. The virtual figure holds 100 points in all; points beyond are
// silently left out. 313 takes every mark away and leaves the running
// command as it is.
//
// Made by a router for one call; the step lives in a static of the source
// unit, the hovered or picked figure in block 1 of the work buffer (line 0,
// circle 0 or ellipse 0, in base coordinates).
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// The dialog reaches the module through these hooks, so the module runs
// without it; each default does nothing.
struct DivisionPointHooks {
    std::function<void(int id)> prepare;  // made if needed (hidden), for command `id`
    std::function<void()> show;           // shown with the count selected
    std::function<void()> hide;
};
DivisionPointHooks& DivisionPointDialogHooks();
void ResetDivisionPointHooks();

class CDivisionPointCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kMake = 312;
    static constexpr int kDelete = 313;
    static constexpr int kRelease = 323;
    static constexpr int kDecide = 902;
    static constexpr int kDecideToo = 901;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int HideDialog();

    // What the module waits for between events.
    enum Steps : int {
        kStepPick = 1,   // the figure to divide
        kStepCount = 2,  // the dialog's count for the picked figure
    };

    // The step (one of Steps) and the last count taken, for
    // tests.
    static int Step();
    static int LastCount();
    // The division points of the display list's virtual figure.
    static const VIRFIG& Marks();
    // The hovered figure's mark and the picked figure's selection mark,
    // which the dispatcher takes off before Esc and another command and
    // draws again after a repaint.
    static CFeedback& Feedback();

private:
    void Hover(int x, int y);
    void Pick(int x, int y);
    void Divide(int n);
    // The held figures' marks of `mode` (hover or selection), as the held
    // figures are shown now.
    static std::function<void(CDraw&)> HeldMarks(int mode, bool selected);
    void ClearHeld();
};
