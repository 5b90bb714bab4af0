// CLineDeformCommand (208 "線分変形"): a line picked, one of its ends picked,
// and that end placed anew; the line is replaced by a new one from the end
// that stayed to the placed point, with the picked line's attributes, as
// one undo step. While the line and its end are picked only end points and
// quadrant points snap. Lines of elements and lines on layers that cannot
// be edited are not taken; a click near neither end waits for another.
//
// Made by a router for one call; the step lives in a static of the source
// unit, the working line and the picked one in block 1 of the work buffer
// (line records 0 and 1).
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "shared/feedback.h"

struct LineDeformHooks {
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
LineDeformHooks& LineDeformCommandHooks();
void ResetLineDeformHooks();

class CLineDeformCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kLineDeform = 208;
    // Popup items the dispatcher hands on (there is no menu of its own).
    static constexpr unsigned kReset = 560;
    static constexpr unsigned kPen = 561;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Cancel();
    int OnPopup(unsigned id);

    // What the module waits for between events.
    enum Steps : int {
        kStepLine = 1,   // the line to deform
        kStepEnd = 2,    // the end of it that moves
        kStepPlace = 3,  // the moved end's place
    };

    // The step (one of Steps), for tests.
    static int Step();
    // The rubber band on the screen.
    static CFeedback& Feedback();

private:
    void Hover();
    void PickLine();
    void PickEnd();
    void Place();
    void ClearHover();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
