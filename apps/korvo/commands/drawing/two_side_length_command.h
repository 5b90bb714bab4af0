// CTwoSideLengthCommand: the other two sides of a triangle on a picked base
// line, from two lengths typed in the command's dialog. Of the four apexes
// (either side of the base, either length at either end) the one nearest
// the cursor follows the mouse; a click commits the two new lines with one
// undo step and the command waits for the next base line.
//
// Made by a router for one call like every command module; the step, the
// lengths and the base line live in statics of the source unit, the two new
// lines in line records 0 and 1 of the work buffer and their block-2 twins,
// which the commit takes. A base line that the lengths cannot span (their
// circles around its ends do not cross) is not taken.
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

struct TwoSideLengthHooks {
    std::function<void(int id)> show_dialog;  // made if needed, kept for command `id`, shown and focused
    std::function<int()> hide_dialog;         // 0 when it was never made
};
TwoSideLengthHooks& TwoSideLengthDialog();
void ResetTwoSideLengthDialog();

// The apexes of the triangles on base P1->P2 whose other sides are `side1`
// and `side2` long: with side1 at P1 first (two points), then with side1 at
// P2 (two points). Empty when the circles do not cross in two points.
int TriangleApexes(const DPT& p1, const DPT& p2, double side1, double side2, DPT out[4]);

class CTwoSideLengthCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 135;
    static constexpr int kEscape = 323;
    static constexpr int kLengths = 902;  // payload: side 1, side 2 (doubles)
    static constexpr double kDefaultSide1 = 100;
    static constexpr double kDefaultSide2 = 200;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int HideDialog();

    // What the module waits for between events.
    enum Steps : int {
        kStepParameters = 1,  // the dialog's lengths
        kStepBase = 2,        // the base line
        kStepApex = 3,        // the apex's place
    };

    // The state between events, for the dialog and tests.
    static int Step();
    static const LINE& BaseLine();
    // The two sides following the cursor, in the pen's colour.
    static CFeedback& Feedback();

private:
    LINE BaseOnWindow() const;
    void Unmark();
    void Hover();
    void Pick();
    void Apex();
    void ShowPair();
    void Commit();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
    DDE_BUF event_{};
};
