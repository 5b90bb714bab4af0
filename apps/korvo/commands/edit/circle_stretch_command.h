// CCircleStretchCommand: the circle stretch, radius (213) or end point
// (214). In 213 the user picks a circle or arc and drags its radius: it
// keeps its centre and angles and passes through the placing point; the
// change of radius can also be typed. In 214 the user picks an arc, chooses
// one of its ends and swings it about the centre. Only plain circles and
// arcs can be picked. Each change is one undo step.
//
// Made by a router for one call like every command module; the step, the
// variant, the chosen end and the marks live in statics of the source unit;
// circle 0 of block 1 is the picked circle, circle 1 the rubber circle, in
// base millimetres.
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// What the right-button menu shows.
struct CircleStretchPopupState {
    bool holding;  // a circle is being placed: the typed radius change (563) enabled
    int variant;   // 213 or 214, checked
};

// The right-button menu and the amount dialog reach the module through
// these hooks, so the module runs without them. Without a popup hook a
// right click resets the command; without an amount hook item 563 changes
// nothing.
struct CircleStretchHooks {
    std::function<int(int x, int y, const CircleStretchPopupState& state)> popup;
    // The amount shown as `*value`, edited by the user; false on cancel.
    std::function<bool(double* value)> amount;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
CircleStretchHooks& CircleStretchDialogHooks();
void ResetCircleStretchHooks();

class CCircleStretchCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kRadius = 213;
    static constexpr int kEndPoint = 214;

    // Popup items.
    static constexpr unsigned kRadiusItem = 560;
    static constexpr unsigned kEndPointItem = 561;
    static constexpr unsigned kReset = 562;
    static constexpr unsigned kNumeric = 563;
    static constexpr unsigned kPen = 564;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnPopup(unsigned id);
    int Cancel();
    int Redraw(CDC* dc);
    int GetGuide(char* text);

    // What the module waits for between events.
    enum Steps : int {
        kStepCircle = 1,  // the circle
        kStepEnd = 2,     // the end to move (214)
        kPlacing = 6,     // the moved end's place
    };

    // The step (one of Steps), for tests.
    static int Step();
    // The rubber circle while an end is placed.
    static CFeedback& Feedback();

private:
    void Hover();
    void PickCircle();
    void PickEnd();
    void Drag();
    void CommitStretch();
    void NumericRadius();
    void TakeRubberOff();
    void ShowRubber();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
