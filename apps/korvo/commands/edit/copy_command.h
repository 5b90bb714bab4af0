// CCopyCommand: copies with a pitch (262), a row of parallel lines or of
// concentric circles made from one line or circle of the drawing.
//
// The user types the pitch and the number of copies in the dialog, then
// points at a line or a circle: the copies are previewed while the cursor
// rests on it, and a click commits them as one undo step. A line's copies
// go to the side of increasing x (upwards for a horizontal line) for a
// positive pitch, to the other side for a negative one or after "反転"; a
// circle's grow by the pitch, and inner ones whose radius would not stay
// above 0 are not made. The copies keep the figure's attributes, or take
// the current pen's in the figure's group. Each commit uses up the
// parameters: the next copy wants them sent again.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

#pragma pack(push, 1)
// The dialog's payload.
struct COPY_PITCH {
    double pitch;   // base millimetres; its sign chooses the side
    int32_t count;  // copies, 1 to CCopyCommand::kMaxCopies
};
#pragma pack(pop)
static_assert(sizeof(COPY_PITCH) == 12, "COPY_PITCH is 12 bytes");

// The module's dialog and menu reach it through these hooks, so that the
// module runs without them. Without a popup hook (or when the menu cannot
// be shown) a right click resets the command.
struct CopyHooks {
    std::function<void()> show_dialog;
    std::function<void()> hide_dialog;
    // Menu 124 at the window point, 560 checked when `flipped`; 0 when it
    // could not be shown.
    std::function<int(int x, int y, bool flipped)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
CopyHooks& CopyDialogHooks();
void ResetCopyHooks();

class CCopyCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCopy = 262;
    static constexpr int kEnd = 323;
    static constexpr int kSameAttributes = 901;
    static constexpr int kPenAttributes = 902;
    // More copies than this in one go are refused: each is a record of the
    // drawing, and a mistyped count would bury it.
    static constexpr int32_t kMaxCopies = 10000;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    int Release();
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int HideDialog();

    // True when `count` (as typed) makes a count of copies: finite, and
    // whole part from 1 to kMaxCopies.
    static bool CountSound(double count);
    // The copies of `base` (base coordinates) for `pitch` and `count`:
    // lines moved square to the line, circles grown; their headers those
    // of `base`.
    static std::vector<LINE> LineCopies(const LINE& base, double pitch, int32_t count);
    static std::vector<CIRL> CircleCopies(const CIRL& base, double pitch, int32_t count);
    // The preview of the copies on the screen.
    static CFeedback& Feedback();

private:
    bool TakeBase();
    void Highlight(int mode);
    void DrawPreview();
    void TakePreviewOff();
    void Commit();
    void AskParameters();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
