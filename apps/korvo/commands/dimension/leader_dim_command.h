// CLeaderDimCommand: the leader dimension (504 引き出し寸法), the distance
// from a point on a first line to a second line.
//
// After 決定 in its dialog 312 the user clicks a first line (the point
// taken lies on it), then a second line of the same group: the value is the
// length of the perpendicular from that point to the second line, extended,
// measured in the first line's own group. The dimension line runs along the
// perpendicular and is drawn out to an end the user places with the cursor;
// a last click places the value and its tolerance texts beside the drawn
// out part, turned to read upright. One MEASURE of kind 504, one undo step.
//
// A second line of no length, or a first point on the second line, gives
// the dimension no direction: the pick is refused with a beep. A value or
// tolerance text longer than its text item is refused with a beep at the
// commit, and nothing is stored.
//
// Made by a router for one call; the state lives in statics of the source
// unit. The module has no repaint of its own: a repaint wipes its feedback,
// which is all bands, and the next move draws it again.
#pragma once

#include "command_module.h"
#include "shared/feedback.h"
#include "dimension/dim_module_hooks.h"
#include "dimension/dimension_build.h"
#include "dimension/dimension_command.h"
#include "drawset/drawdata.h"
#include "records/annotation.h"
#include "records/dde_buf.h"
#include "records/figures.h"

DimModuleHooks& LeaderDimHooks();
void ResetLeaderDimHooks();

class CLeaderDimCommand : public CDimensionCommand {
public:
    using CDimensionCommand::CDimensionCommand;

    static constexpr int kLeader = 504;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int GetGuide(char* text);
    int Cancel();
    int Release();
    int HideDialog();
    // No repaint of its own (the linear module's is not this one's).
    int Redraw(CDC* dc) = delete;

    // For tests: the step (1 first line, 2 second line, 3 the end of the
    // dimension line, 6 the texts), whether parameters are decided, the
    // measured value and the dimension group.
    static int Step();
    static bool Decided();
    static double Value();
    static int Group();
    // What the module shows: the line drawn out, the text boxes and the
    // line under the cursor (bands, all drawn anew by every move).
    static CFeedback& Feedback();

private:
    void TakeParameters(const DDE_BUF& record);
    void LeftButton();
    void PickFirstLine();
    void PickSecondLine();
    void PlaceLine();
    void PlaceText();
    void TrackLine();
    void TrackText();
    void TrackHover();
    void ShowPopup();

    unsigned flags_ = 0;
    int x_ = 0;
    int y_ = 0;
};
