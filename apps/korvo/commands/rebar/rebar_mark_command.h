// CRebarMarkCommand: the bar mark (1038). With the symbol, diameter, count
// and spacing of dialog 370 the user draws a leader from a base point (its
// segments held level or upright within 10 degrees), places the label along
// its last segment (the symbol in a circle, the count and diameter, the
// spacing), then ticks the bars on its first segment; the mark is one
// RCBSIGN record of the bar mark list and one undo step.
//
// Made by a router for one call; what lasts between events lives in the
// statics of its unit. The dialog and the popup reach it through hooks.
#pragma once

#include <functional>
#include <string>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "rebar/rebar_mark_records.h"
#include "records/civil.h"

class CFeedback;

struct RebarMarkHooks {
    std::function<void()> open_dialog;
    // Shown (1, the symbol focused) or hidden (0).
    std::function<void(int how)> show_dialog;
    // Popup 376 at window point (x, y); false when it could not be shown.
    std::function<bool(int x, int y)> popup;
    std::function<void(int id)> start_command;
};
RebarMarkHooks& RebarMarkCommandHooks();
void ResetRebarMarkHooks();

enum RebarMarkStep {
    kMarkParameters = 1,
    kMarkBase = 2,
    kMarkLeader = 3,
    kMarkLabel = 4,
    kMarkTicks = 6,
};

class CRebarMarkCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kId = 1038;
    static constexpr int kRelease = 323;
    static constexpr int kApply = 902;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned item);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int HideDialog();
    int SyncPen(int type);

    static CFeedback& Feedback();
    static int Step();
    static const RCBSIGN& Record();

private:
    int Apply(const DDE_BUF& record);
    int PickLeaderPoint();
    int DragLeader();
    int EndLeader();
    int DragLabel();
    int FixLabel();
    int DragTick();
    int PlaceTick();
    int Commit();
    // The tick's place on the first leader segment under the cursor; false
    // when the cursor is off it.
    bool TickPlace(DPT* at);

    int x_ = 0;
    int y_ = 0;
};
