// CRebarDimCommand: the bar dimension (1041). With the count and pitch of
// dialog 372 the user picks two base points, places the dimension line
// with its extension lines and arrow heads, then the value text
// "count×pitch(=count·pitch)"; the dimension is one RCBMSR record of the
// bar dimension list and one undo step, and the next one begins at its
// first base point with the same parameters.
//
// Made by a router for one call; what lasts between events lives in the
// statics of its unit. The dialog and the popup reach it through hooks.
#pragma once

#include <functional>
#include <string>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "rebar/rebar_dim_records.h"
#include "records/civil.h"

class CFeedback;

struct RebarDimHooks {
    // Dialog 372 made when it is not there.
    std::function<void()> open_dialog;
    // Shown (1, the pitch focused) or hidden (0).
    std::function<void(int how)> show_dialog;
    // Popup 376 at window point (x, y); false when it could not be shown.
    std::function<bool(int x, int y)> popup;
    // A command that leaves this one current: the pen palette, the layer
    // setting.
    std::function<void(int id)> start_command;
};
RebarDimHooks& RebarDimCommandHooks();
void ResetRebarDimHooks();

enum RebarDimStep {
    kDimParameters = 1,  // the dialog's OK awaited
    kDimBase1 = 2,
    kDimBase2 = 3,
    kDimLine = 4,
    kDimText = 5,
};

class CRebarDimCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kId = 1041;
    static constexpr int kRelease = 323;
    static constexpr int kApply = 902;
    // Popup 376.
    static constexpr unsigned kResetItem = 560;
    static constexpr unsigned kParametersItem = 561;
    static constexpr unsigned kPenItem = 568;
    static constexpr unsigned kLayerItem = 569;
    static constexpr unsigned kTouchLayerItem = 570;
    static constexpr unsigned kTouchAttrItem = 571;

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
    static const RCBMSR& Record();
    // The value text of `count` bars at `pitch`, as the dimension shows it.
    static std::string ValueText(int32_t count, double pitch);

private:
    int Apply(const DDE_BUF& record);
    int PickBase();
    int DragBand();
    int DragDimensionLine();
    int PlaceValueText();
    int DragValueText();
    int Commit();
    DPT Cursor(bool snapped);

    int x_ = 0;
    int y_ = 0;
};
