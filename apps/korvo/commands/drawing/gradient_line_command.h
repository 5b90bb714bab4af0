// CGradientLineCommand (131 "勾配線"): a sloped line given by the legs of
// its slope triangle. Three reference points: the start, the end of a
// horizontal or vertical first leg, the end of a horizontal or vertical
// second leg (each leg clicked, or its length typed in "勾配線" (173)
// along the direction the rubber band had). The line from the first to the
// third point is committed with the current pen as one undo step; the legs
// are only shown while they are given. A line without length is refused
// with a beep.
//
// Made by a router for one call; the step, the three points (base
// coordinates of the current pen's group) and the last typed length live
// in statics of the source unit.
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/dde_buf.h"
#include "records/figures.h"
#include "shared/feedback.h"

// The dialog reaches the module, and the module the dialog, through these
// hooks, so the module runs without it; each default does nothing.
struct GradientLineHooks {
    std::function<void()> create;          // "勾配線" made, hidden, the main window in front
    std::function<void(int mode)> show;    // 1 shown with the length selected, 0 hidden
};
GradientLineHooks& GradientLineCommandHooks();
void ResetGradientLineHooks();

class CGradientLineCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kGradientLine = 131;
    static constexpr int kDecide = 902;
    static constexpr int kEscape = 323;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Cancel();
    int Release();

    // What the module waits for between events.
    enum Steps : int {
        kStepPoint1 = 1,  // the first base point
        kStepPoint2 = 2,  // the second
        kStepPoint3 = 3,  // the third
    };

    // The step (one of Steps), for tests.
    static int Step();
    // The last length the dialog sent.
    static double LastLength();
    // Reference point k (0, 1, 2), base coordinates.
    static DPT Point(int k);

    // Where a leg from `from` towards `cursor` (window coordinates) ends:
    // vertical when the cursor lies at 45 degrees or more from the
    // horizontal through `from` (or on `from` itself), else horizontal.
    static DPT LegEnd(const DPT& from, const DPT& cursor);
    // The leg of the running step as it follows the cursor, and leg 1 while
    // the third point is looked for.
    static CFeedback& Feedback();

private:
    void Band();
    void Click();
    void TypedLength(double length);
    static void ShowFirstLeg();
    // Leg `leg` in window pixels in the colour for `how`.
    static LINE LegShown(int leg, int how);
    void TakeBandOff();
    bool Commit();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
