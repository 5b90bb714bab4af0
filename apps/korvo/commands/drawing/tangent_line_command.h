// CTangentLineCommand (102 "接線"): a point and a circle, or two circles,
// picked; the line from the point touching the circle, or the common
// tangent of the two circles on the side where they were picked (the inner
// one when the line between the two clicks crosses the line between the
// centres), is drawn at once and the command waits for the next pair.
// Circles of different coordinate groups are converted into the first
// pick's group, which the line takes with the current pen. A pair without
// such a tangent (a point inside the circle, overlapping circles picked on
// opposite sides) draws nothing.
//
// Made by a router for one call; the pick counter, the pick positions and
// the hover circle live in statics of the source unit, the picks in block 1
// of the work buffer (circle records 0 and 1, point record 0).
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// The interrupting pen and layer commands reach the module through this
// hook, so the module runs without it.
struct TangentLineHooks {
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
TangentLineHooks& TangentLineCommandHooks();
void ResetTangentLineHooks();

class CTangentLineCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kTangentLine = 102;
    // Popup items the dispatcher hands on.
    static constexpr unsigned kReset = 560;
    static constexpr unsigned kPen = 561;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int OnPopup(unsigned id);

    // The pick counter (1 before a pair, 2 after its first pick), for tests.
    static int PickCounter();
    // The picked point's mark.
    static CFeedback& Feedback();

private:
    void Hover();
    void ClearHover();
    void Pick();
    void Marks(CDC* dc, int mode);
    void MakeLine();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
