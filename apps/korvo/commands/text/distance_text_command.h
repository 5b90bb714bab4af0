// CDistanceTextCommand: texts along a line between two picked points,
// 531 "距離計測表示" (the measured distance, with the dimension decimals)
// and 532 "線上文字表示" (the dialog's text).
//
// The user decides the dialog, clicks a start and an end point (a rubber
// line follows the mouse in between), then moves a box the size of the
// text along the line: centred on the line while the mouse is over the
// text's own length, sliding with the mouse beyond it, standing off the
// line on the mouse's side. A click places the text, one undo step, read
// from the start point towards the end point; the next click is a new
// start point with the same parameters.
//
// The text is horizontal and plain: only the dialog's height, width,
// colour, font and (532) text count. It goes into the coordinate group of
// the start point, its sizes divided by that group's x scale, for the box
// shown while moving and for the placed text alike. A group whose scale
// divides into nothing finite refuses the start point with a beep, and an
// end point on the start point, which gives the text no direction, is
// refused with a beep too: no text is placed.
//
// Made by a router for one call; the step, the parameters, the measured
// line and the box shown live in statics of the source unit.
#pragma once

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"
#include "text/text_command_hooks.h"
#include "text/text_records.h"

TextCommandHooks& DistanceTextHooks();
void ResetDistanceTextHooks();

class CDistanceTextCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kDistance = 531;
    static constexpr int kOnLine = 532;
    static constexpr int kMenu = 146;
    static constexpr int kReset = 10;
    static constexpr int kEnd = 323;
    static constexpr int kApply = 901;
    static constexpr int kDecide = 902;
    static constexpr int kExclusion = 948;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int Cancel();
    int Release();
    int HideDialog();

    // What the module waits for between events.
    enum Steps : int {
        kStepParameters = 1,  // the dialog's decide
        kStepStart = 2,       // the measured line's start point
        kStepEnd = 3,         // its end point
        kStepPlace = 6,       // the text following the cursor to its place
    };

    // For tests: the step (one of Steps), the measured line (base
    // coordinates of its group, with its length and direction once the end
    // is picked) and the box last shown (window coordinates).
    static int Step();
    static const LINE& MeasuredLine();
    static const S_WORD& ShownBox();
    // The rubber line and the text's box on the screen.
    static CFeedback& Feedback();

private:
    int TakeParameters(const DDE_BUF& record);
    int LeftButton();
    void PickStart();
    void PickEnd();
    void Place();
    void TrackRubberLine();
    void TrackTextBox();
    void HoverGuide();
    void ShowMenu();
    bool PositionedText(S_WORD* shown);
    DPT Slide();
    DPT PickedPoint(int* group);

    unsigned flags_ = 0;
    int x_ = 0;
    int y_ = 0;
};
