// CFlagLabelCommand: flag labels (1043). A leader clicked from its origin
// (which carries the arrowhead), ended with the right button, and one or
// two one-line texts laid along its last segment, each on the side of the
// segment where the cursor is and always reading from left to right. The
// finished flag label is stored as one unnamed block of its lines, points,
// circles and texts (and a solid fill for a filled arrowhead), one undo
// step.
//
// The command draws with the pen the pen table assigns to "旗上げ" and
// gives the user's pen back when it ends.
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
struct FLAG_PARAM {
    uint8_t arrow_kind;  // 0 none, 6 filled arrow, 7 filled dot, 9 open arrow
    double char_width;   // mm on paper
    double char_height;
    double spacing;
    double arrow_size;
    double reserved;
    char font[256];
    char text1[200];
    char text2[200];  // may be empty
};
#pragma pack(pop)
static_assert(sizeof(FLAG_PARAM) == 697, "FLAG_PARAM is 697 bytes");

struct FlagLabelHooks {
    std::function<void()> show;
    std::function<void()> hide;
};
FlagLabelHooks& FlagLabelDialogHooks();
void ResetFlagLabelHooks();

// `text` (sizes and characters set) laid along `segment` (base coordinates
// of its group), centred on it on the side of the window point `cursor`,
// slid along it to the foot of the cursor and turned so that it reads from
// left to right. Corners and angle in base coordinates.
S_WORD TextAlongSegment(const S_WORD& text, const LINE& segment, POINT cursor);

class CFlagLabelCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 1043;
    static constexpr const char* kPenName = "旗上げ";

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
        kStepParameters = 1,  // the dialog's OK
        kStepLeader = 2,      // the leader's next vertex
        kStepText1 = 3,       // the place of text 1
        kStepText2 = 4,       // the place of text 2
    };

    static int Step();
    // The leader's band and the text's frame on the screen.
    static CFeedback& Feedback();
    static const FLAG_PARAM& Param();
    static int LeaderPoints();
    static int Texts();

private:
    void TakeParameters(const FLAG_PARAM& param);
    void LeftButton();
    void RightButton();
    void MoveText();
    void EndLeader();
    void PlaceText();
    void Commit();
    void ShowFrame();
    void TakeFrameOff();
    void DrawText(int k, int how);

    int x_ = 0;
    int y_ = 0;
};
