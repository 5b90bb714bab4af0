// COffsetLineCommand: a line parallel to a picked line at a given distance
// (137). The distance comes from the command's dialog and serves until it
// is changed; the user picks the base line, points to the side the
// parallel lies on, then clicks its start and its end, which are projected
// onto the parallel. Each line committed is one undo step, and the next
// base line can be picked at once.
//
// Made by a router for one call like every command module. The step and
// the distance live in statics of the source unit; the geometry in the
// line page of the work buffer: record 0 the base line, 1 and 2 its
// parallels on the left and on the right of its direction, 3 the chosen
// one, and the first line of block 2 the line being drawn, which is
// committed from there.
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// The dialog and the right-button menu reach the module through these
// hooks, so the module runs without them; each default does nothing, and
// without a popup hook a right click resets the command.
struct OffsetLineHooks {
    std::function<void()> show_dialog;  // made if needed, shown in front
    std::function<void()> hide_dialog;
    std::function<int(int x, int y)> popup;  // 0 when it could not be shown
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
OffsetLineHooks& OffsetLineDialogHooks();
void ResetOffsetLineHooks();

class COffsetLineCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 137;
    static constexpr int kRelease = 323;

    // Popup items.
    static constexpr unsigned kReset = 560;
    static constexpr unsigned kNewDistance = 561;
    static constexpr unsigned kPen = 568;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    int Release();
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int HideDialog();

    // The steps: the distance asked for, the base line picked, the side
    // chosen, the start point, the end point.
    enum Steps : int { kDistance = 1, kPickBase = 2, kChooseSide = 3, kStartPoint = 4, kEndPoint = 6 };

    // The state between events, for the dialog and tests.
    static int Step();
    static double Distance();  // |d|; 0 while none was given
    // The base line's marks and the band on the screen.
    static CFeedback& Feedback();

private:
    bool TakeLineUnderCursor();
    void Hover();
    void PickBase();
    void ChooseSide();
    void TakeBandOff();
    void DrawBand();
    DPT OnParallel(bool snapped);
    void TakeMarksOff();
    void Reset();
    void StartPoint();
    void EndPoint();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
