// CLineCutCommand: 210 line cut-out ("線分中抜き"). The user picks a plain
// line; the command's dialog shows its ends, length and angle, lets the user
// choose the base end and type the distance from it to the gap and the
// gap's length, previews the two pieces that remain ("表示") and commits
// them ("決定"): the picked line is replaced by the two pieces in one undo
// step. The values are cut as typed: a distance of 0 or below, or a gap
// reaching past the far end, is cut as computed.
//
// Event 997 switches to the cut between two clicked base points, which the
// partial delete's line procedure carries out click by click (a click is
// refused with a beep while that procedure is not installed); 996 switches
// back to the dialog's cut.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

#pragma pack(push, 1)
// The dialog's record: the base end, the distance from it to the gap and
// the gap's length (millimetres), and the picked line (base millimetres).
struct CUT_PARAM {
    DPT base;
    double distance;
    double length;
    LINE line;
};
#pragma pack(pop)
static_assert(sizeof(CUT_PARAM) == 95, "CUT_PARAM is 95 bytes");

// The dialog reaches the module through these hooks, so the module runs
// without them.
struct LineCutHooks {
    // The dialog shown with a picked line (base millimetres), its base point
    // at the line's end.
    std::function<void(const LINE& line)> show_line;
    std::function<void()> hide_dialog;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
LineCutHooks& LineCutDialogHooks();
void ResetLineCutHooks();

class CLineCutCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 210;
    static constexpr int kRelease = 323;
    static constexpr int kPreview = 901;
    static constexpr int kApply = 902;
    static constexpr int kBasePoint = 942;
    static constexpr int kLineMode = 996;
    static constexpr int kTwoPointMode = 997;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    int Release();
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int HideDialog();

    // The two pieces left of `line` (base millimetres) when a gap of
    // `length` is cut at `distance` from its end `base`: the first from the
    // base end to the gap, the second from the far end to the gap, both with
    // the line's header. False for a line of no length.
    static bool Pieces(const LINE& line, const DPT& base, double distance, double length, LINE* first,
                       LINE* second);

    // What the module waits for between events.
    // In the two-point mode the partial delete's line procedure counts
    // the steps after the line, with these numbers.
    enum Steps : int {
        kStepLine = 1,        // the line to cut
        kStepParameters = 2,  // the dialog's decide for it
        kStepBase1 = 2,       // two-point mode: the first base point
        kStepBase2 = 3,       // two-point mode: the second
        kStepRun = 4,         // two-point mode: a left click runs, a right click cancels
    };

    // The base end's mark.
    static CFeedback& Feedback();

    // State, for tests.
    static int Step();

private:
    void HoverLine();
    void PickLine();
    void MarkBasePoint(const CUT_PARAM& p);
    void ApplyCut(int code, const CUT_PARAM& p);
    void ForgetHover();
    void TakeMarksOff();
    void SwitchSubMode(int sub_mode);
    void ClickTwoPoints();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
