// CLabelBalloonCommand: labels (132) and balloons (133). The user confirms
// the parameters in the dialog, clicks a leader from its origin (which
// carries the arrowhead) on, ends it with the right button and clicks where
// the text goes: a label places the text freely by its first corner, a
// balloon centres it in a circle about the click. Each annotation is one
// element of its list and one undo step; the parameters stay for the next.
//
// The command draws with its own pen, the one the pen table assigns to
// "注釈記入", and gives the user's pen back when it ends.
//
// Made by a router for one call like every command module; the step, the
// parameters, the leader and the text being placed live in statics of the
// source unit.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/annotation.h"
#include "records/figures.h"
#include "shared/feedback.h"

#pragma pack(push, 1)
// The parameters of the dialog, as it sends them.
struct LABEL_PARAM {
    uint8_t arrow_kind;  // 1..11
    uint8_t direction;   // 0 horizontal, 1 vertical
    double char_width;   // mm on paper
    double char_height;
    double spacing;
    double arrow_size;
    double radius;       // balloons only
    char font[256];
    char text[401];
};
#pragma pack(pop)
static_assert(sizeof(LABEL_PARAM) == 699, "LABEL_PARAM is 699 bytes");

// The dialog and the right-button menu reach the module through these
// hooks; each default does nothing, and without a popup hook the right
// button that would open the menu resets.
struct LabelBalloonHooks {
    std::function<void(int id)> show;   // the dialog for 132 or 133
    std::function<void()> hide;
    std::function<int(int x, int y, int id)> popup;  // 0 when not shown
    std::function<void(int id)> start_command;       // 310 pen palette, 307 layer setting
};
LabelBalloonHooks& LabelBalloonDialogHooks();
void ResetLabelBalloonHooks();

// The text `text` (its sizes and characters set) framed for the window
// point (x, y) in coordinate group `group`: a label's frame hangs from the
// point by its first corner, a balloon's is centred on it. Corners and
// angle in base coordinates.
S_WORD FrameTextAt(const S_WORD& text, double x, double y, int group, bool centred);

class CLabelBalloonCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kLabel = 132;
    static constexpr int kBalloon = 133;
    static constexpr const char* kPenName = "注釈記入";

    // Popup items.
    static constexpr unsigned kChangeParameters = 560;
    static constexpr unsigned kReset = 561;
    static constexpr unsigned kPenItem = 562;
    static constexpr unsigned kLabelItem = 566;
    static constexpr unsigned kBalloonItem = 567;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int HideDialog();
    int SyncPen(int code);

    // What the module waits for between events.
    enum Steps : int {
        kStepParameters = 1,  // the dialog's decide
        kStepLeader = 2,      // the leader's next point
        kStepText = 3,        // the text's place
    };

    // The state between events, for the dialog and tests.
    static int Step();
    // The leader's band and the text's frame on the screen.
    static CFeedback& Feedback();
    static int Command();
    static const LABEL_PARAM& Param();
    static int LeaderPoints();
    static const H_FIG& PenAttributes();

private:
    void TakeParameters(const LABEL_PARAM& param);
    void SetTemplate();
    void LeftButton();
    void RightButton();
    void MoveFrame();
    void EndLeader();
    void Commit();
    void ShowFrame();
    void TakeFrameOff();

    int x_ = 0;
    int y_ = 0;
};
