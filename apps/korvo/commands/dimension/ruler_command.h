// CRulerCommand: the measuring command (303 スケール計測, 314-322 its tools).
// It measures the drawing without changing it: distances between points,
// lines and circles, the angle of three points, the perimeter and area of a
// closed loop of lines and arcs, and the data of one figure or placed block.
// Results go to the modeless result dialog "スケール".
//
// Made by a router for one call like every command module. The tool and the
// pick step live in statics of the source units, the picks in block 1 of the
// work buffer (points, lines, a circle or ellipse at index 0 of their pages;
// the line-to-line hover line as the first line of block 2), the loop of the
// perimeter and area tools in the frame's statics, a picked block in the
// work buffer's object store. Nothing is committed and no undo step is made.
#pragma once

#include <functional>

#include "command_module.h"
#include "dimension/ruler_compute.h"
#include "dimension/ruler_result_dlg.h"
#include "drawset/drawdata.h"
#include "framelines/framelines.h"
#include "records/figures.h"
#include "shared/feedback.h"

// The tool menu and the interrupting commands reach the outside through
// these hooks, so tests can watch them; unset, the menu is popup 142 at the
// cursor and the commands start through the dispatcher.
struct RulerHooks {
    // The menu with the item at `checked` (a position, -1 for none) checked;
    // 0 when it could not be shown.
    std::function<int(int x, int y, int checked)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
RulerHooks& RulerCommandHooks();
void ResetRulerHooks();

class CRulerCommand : public CDrawData {
public:
    CRulerCommand();
    ~CRulerCommand();

    static constexpr int kCommand = 303;
    static constexpr int kMenu = 142;
    static constexpr int kRelease = 323;

    // Tool codes.
    static constexpr int kNoTool = 0;
    static constexpr int kPointPoint = 956;
    static constexpr int kPointLine = 957;
    static constexpr int kPerimeter = 958;
    static constexpr int kCircleLine = 959;
    static constexpr int kFigure = 960;
    static constexpr int kAngle = 961;
    static constexpr int kLineLine = 962;
    static constexpr int kObject = 963;
    static constexpr int kArea = 964;

    int Start(int id);
    int OnPopup(unsigned id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Cancel();
    int Release();
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int HideDialog();

    // The state, for the result dialog's release and for tests.
    static int Tool();
    static int Step();
    static CRulerResultDlg& Dialog();
    // The tool of a menu id (314-322) or popup item (561-569); 0 for others.
    static int ToolOfMenuId(int id);
    static int ToolOfPopupItem(unsigned id);
    // The tool's position in popup 142; -1 for no tool.
    static int PopupPosition(int tool);
    // The marks of the picked points, which a repaint draws again.
    static CFeedback& Feedback();

private:
    void ShowToolMenu();
    int SetTool(int tool);

    int OnHover();
    int HoverLine();
    int HoverObject();
    void ShowNavigation();
    void OnLeftButton();
    void OnRightButton();
    void EraseNavigationSign();

    // The picks: 1 with a result, else no result.
    int PickTwoPoints();
    int PickPointLine(bool from_circle);
    int PickTwoLines();
    int PickFigure(int* layout);
    int PickAngle();
    int PickPerimeter();
    int PickArea();
    int PickObject();

    // A snapped point at the cursor: its base form in `base` (header group
    // set) and its window point.
    DPT SnappedPoint(PTDT* base);
    // Drops the loop, or the work buffer's picks, with what they show.
    void DropLoopLook();
    void DropPicksLook();

    // The placed blocks' figures: the one under the cursor; -1 for none.
    int FindObjectAt();
    int HoldObject(int block);
    void HighlightHeldObjects(CDC* dc, int style);
    void FreeHeldObjects();

    int flags_ = 0;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
    int event_code_ = 0;
    RULER_RESULT record_{};
    CFrameLine frame;
};
