// CLineStretchCommand: the line stretch, one direction (202) or both
// directions (203). The user picks a line, then one of its end points, and
// drags that end along the line: the end goes to the foot of the
// perpendicular from the cursor on the line drawn out, so the line grows or
// shrinks without turning. In 203 the other end moves the same amount the
// other way and the line keeps its middle. The amount can be typed. A line
// of an element (grid, wall, pillar, body, dimension, hatching, paper frame,
// cross-section, bar dimension or bar mark) is changed inside its element;
// a dimension that measures the moved end follows it.
//
// Made by a router for one call like every command module; the step, the
// variant and the marks live in statics of the source unit; line 0 of block
// 1 is the working line (the rubber line while placing), line 1 the picked
// line with the picked end first, both in base millimetres.
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// What the right-button menu shows.
struct LineStretchPopupState {
    bool holding;  // an end is held: the typed amount (563) enabled
    int variant;   // 202 or 203, checked
};

// The right-button menu and the amount dialog reach the module through
// these hooks, so the module runs without them. Without a popup hook a
// right click resets the command; without an amount hook item 563 changes
// nothing.
struct LineStretchHooks {
    std::function<int(int x, int y, const LineStretchPopupState& state)> popup;
    // The amount shown as `*value`, edited by the user; false on cancel.
    std::function<bool(double* value)> amount;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
LineStretchHooks& LineStretchDialogHooks();
void ResetLineStretchHooks();

class CLineStretchCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kOneWay = 202;
    static constexpr int kBothWays = 203;

    // Popup items.
    static constexpr unsigned kOneWayItem = 560;
    static constexpr unsigned kBothWaysItem = 561;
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
        kStepLine = 1,  // the line
        kStepEnd = 2,   // the end to move
        kStepHeld = 3,  // the moved end's place while it is held
    };

    // The step (one of Steps) and the variant, for tests.
    static int Step();
    static int Variant();
    // The rubber line while an end is placed.
    static CFeedback& Feedback();

private:
    void Hover();
    void PickLine();
    void PickEnd();
    void DragEnd();
    void CommitStretch();
    void NumericStretch();
    void Finish(const DPT& p);
    void TakeRubberOff();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
