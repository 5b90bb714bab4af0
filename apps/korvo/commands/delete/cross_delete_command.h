// CCrossDeleteCommand: 405 cross delete ("クロス削除"). The user gives a base
// point and an end point; every plain point, line, circle, arc, ellipse and
// text on the screen that the segment between them crosses is deleted, in
// one undo step. Figures of elements, of hidden groups and of layers that
// cannot be edited stay. The command stays current for the next line.
//
// Made by a router for one call like every command module; the step lives
// in a static of the source unit, the cutting line in block 1 line 0 of the
// work buffer (base millimetres of the pen's group), its base point also
// in CZemInfo::ms.
#pragma once

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

class CCrossDeleteCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 405;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    // The rubber line: the binding takes it off at every end and a repaint
    // forgets it, the next move drawing it anew.
    static CFeedback& Feedback();

    // What the module waits for between events.
    enum Steps : int {
        kStepBase = 1,  // the cutting line's base point
        kStepEnd = 2,   // its end point, the line following the cursor
    };
    // The step, for tests.
    static int Step();

private:
    void TakeRubberOff();
    void Follow();
    void DeleteCrossed();
    // The displayed plain figures of active groups on editable layers that
    // `cut` (base millimetres) crosses, into block 1; their number.
    long CollectCrossed(const LINE& cut);

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
