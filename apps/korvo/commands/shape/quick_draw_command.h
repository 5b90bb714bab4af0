// CQuickDrawCommand: a line (100), rectangle (101), circle or arc (103) or
// ellipse or elliptic arc (104) of typed size at a clicked base point, and
// arrowheads on an existing line (105).
//
// 100-104: a click gives the base point, the command's dialog computes the
// figure from it (base position on the figure, rotation of the axes,
// offset, sizes) and sends it: 901 previews it, 902 commits it with one
// undo step. In drag mode (popup item 560) the built figure hangs on the
// mouse instead and every click places one more copy, each its own undo
// step; the popup turns the copy, picks the point it is held by, shifts it
// and constrains the placement (keep X, keep Y, slide along a line).
// 105: a click picks the shaft line, the next click snaps to the place of
// the tip on it; two head lines of the typed length and angle, opening
// towards where the shaft was picked, are added with one undo step.
//
// Made by a router for one call like every command module; what lasts
// between events lives in statics of the source unit and in the work
// buffer: the base point in point record 0 of block 1 (not counted), the
// built figure in block 1, the dragged or committed copy in block 2.
//
// The dialogs, the popups and the modal dialogs of the drag reach the
// module through OnCommand and are reached through hooks, so the module
// runs without them.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"
#include "math/pi.h"

#pragma pack(push, 1)
// The records the dialogs send (points in base coordinates of the current
// pen's group; angles as each field says).
struct QLINE_PARAM {
    DPT clicked;      // the clicked base point
    DPT base;         // B: the clicked point, or it moved by the offset
    double rotation;  // of the drawing axes, degrees
    double offset_x;
    double offset_y;
    DPT start;  // A
    DPT end;    // E
    double length;
    double angle;  // degrees
};
struct QRECT_PARAM {
    DPT clicked;
    DPT base;
    double rotation;  // degrees
    double offset_x;
    double offset_y;
    DPT corner[5];  // P0-P4, P4 = P0
    double width_x;
    double width_y;
    double reserved;
    double angle;  // radians as sent, degrees in the dialog
};
struct QCIRCLE_PARAM {
    DPT clicked;
    DPT base;
    double rotation;  // degrees
    double offset_x;
    double offset_y;
    DPT centre;
    double radius;
    double start;  // radians with the rotation as sent, degrees in the dialog
    double end;
};
struct QELLIPSE_PARAM {
    DPT clicked;
    DPT base;
    double rotation;  // degrees
    double offset_x;
    double offset_y;
    DPT centre;
    double width_x;  // whole widths
    double width_y;
    double start;  // radians as sent, degrees in the dialog
    double end;
    double tilt;  // radians with the rotation as sent, degrees in the dialog
};
struct ARROW_PARAM {
    double length;
    double angle;  // degrees
    uint8_t reserved[110];
};
#pragma pack(pop)
static_assert(sizeof(QLINE_PARAM) == 104, "QLINE_PARAM is 104 bytes");
static_assert(sizeof(QRECT_PARAM) == 168, "QRECT_PARAM is 168 bytes");
static_assert(sizeof(QCIRCLE_PARAM) == 96, "QCIRCLE_PARAM is 96 bytes");
static_assert(sizeof(QELLIPSE_PARAM) == 112, "QELLIPSE_PARAM is 112 bytes");
static_assert(sizeof(ARROW_PARAM) == 126, "ARROW_PARAM is 126 bytes");

// The figures' geometry, as the dialogs compute it before they send.
// Base positions: 956-958 start, middle, end of a line; 956-964 the nine
// points of a figure's box row by row from the top left.
namespace quick_draw {
using korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kTwoPi = 2 * korvo_math::kPi;

// B := the clicked point moved by the offsets along the turned axes.
DPT OffsetBase(const DPT& clicked, double rotation_degrees, double offset_x, double offset_y);
// A and E of the line; a continued line (`continued`) in relative angle
// mode turns from the previous direction, which it then becomes.
void LineEnds(QLINE_PARAM* p, int position, bool continued, bool relative, double* previous);
void RectangleCorners(QRECT_PARAM* p, int position);
void CircleCentre(QCIRCLE_PARAM* p, int position);
void EllipseCentre(QELLIPSE_PARAM* p, int position);
// The angle of the line dialog's angle text: degrees, or
// degrees/minutes/seconds in whole numbers. False, *degrees unchanged, for a
// text that gives no finite angle (more than three parts, a part that is no
// whole number of int range).
bool ParseAngleText(const char* text, double* degrees);
// The four candidate head lines of a shaft from p to q (two at each end,
// leaving it at ± the angle towards the other end), header left zero.
void ArrowHeadLines(const DPT& p, const DPT& q, double length, double angle, LINE out[4]);
}  // namespace quick_draw

struct QuickDrawPopupState {
    int command;       // 100-104, or 105 for the arrow menu
    bool drag_mode;    // 560 checked
    bool drag_live;    // 562-570 enabled
    int fix;           // 0, 100, 200, 300: the checked fix item
};
struct QuickDrawHooks {
    // The dialog of command `id` made if needed, shown, its first size field
    // selected; hidden; all five hidden.
    std::function<void(int id)> show_dialog;
    std::function<void(int id)> hide_dialog;
    std::function<void()> hide_all;
    // Made hidden if needed, its rotation set from the current pen's group.
    std::function<void(int id)> prepare_dialog;
    // The clicked base point handed to the dialog of `id`, which shows.
    std::function<void(int id, const DPT& base)> set_base_point;
    // Menu 136 or 146 at the window point; 0 when it could not be shown.
    std::function<int(int x, int y, const QuickDrawPopupState& state)> popup;
    // The modal dialogs of the drag: true after OK with the value changed.
    std::function<bool(double* degrees)> ask_angle;
    std::function<bool(int* position)> ask_drag_base;
    std::function<bool(double* x, double* y)> ask_offset;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
QuickDrawHooks& QuickDrawDialogHooks();
void ResetQuickDrawHooks();

class CQuickDrawCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kLine = 100;
    static constexpr int kRectangle = 101;
    static constexpr int kCircle = 103;
    static constexpr int kEllipse = 104;
    static constexpr int kArrow = 105;

    // Record codes.
    static constexpr int kPreview = 901;
    static constexpr int kDecide = 902;
    static constexpr int kContinue = 904;
    static constexpr int kEscape = 323;

    // Popup items of menu 136 (100-104) and 146 (105).
    static constexpr int kToggleDrag = 560;
    static constexpr int kReset = 561;
    static constexpr int kChangeParameters = 562;
    static constexpr int kTypedAngle = 563;
    static constexpr int kFreehand = 564;
    static constexpr int kDefaultBase = 565;
    static constexpr int kBaseOnCopy = 566;
    static constexpr int kOffset = 567;
    static constexpr int kFixX = 568;
    static constexpr int kFixY = 569;
    static constexpr int kFixLine = 570;
    static constexpr int kPenItem = 571;
    static constexpr int kArrowParameters = 560;
    static constexpr int kArrowReset = 561;
    static constexpr int kArrowPenItem = 562;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int HideDialog();

    // What the module waits for between events. The arrow counts its own
    // steps.
    enum Steps : int {
        kStepBase = 1,        // the base point
        kStepParameters = 2,  // the dialog's figure at the base point taken
        kStepCopyBase = 3,    // a base point on the dragged copy
        kStepReference = 4,   // the point the drag's fix holds to
        kStepPlace = 6,       // the built figure following the cursor to its place
        kStepShaft = 1,       // the arrow: the line to put a head on
        kStepHead = 2,        // the arrow: the end the head goes to
    };

    // The state between events, for the dialogs and tests.
    static int Step();
    // The base point's mark, the dragged copy and the arrow's head on the
    // screen.
    static CFeedback& Feedback();
    static bool DragMode();
    static int FixMode();
    static bool Freehand();
    static double DragAngle();
    static DPT DragBase();
    static double HeadLength();
    static double HeadAngle();

private:
    // 100-104.
    void PickBasePoint();
    bool BuildFigure();
    void StorePage(int kind, int count);
    void MakeLine(const QLINE_PARAM& p);
    void MakeRectangle(const QRECT_PARAM& p);
    void MakeCircle(const QCIRCLE_PARAM& p);
    void MakeEllipse(const QELLIPSE_PARAM& p);
    void CommitFigure();
    void BaseMark(int kind);
    void CancelFigure();
    // Drag mode.
    void StartDrag();
    void EraseCopy();
    void DragMove();
    void PlacementClick();
    void PlaceFigure(const DPT& target);
    void RepickBaseOnCopy();
    void ToggleDrag();
    void ChangeParameters();
    void TypedAngle();
    void FreehandRotation();
    void DefaultBase();
    void BaseOnCopy();
    void ChangeOffset();
    void Fix(int mode);
    DPT FixedTarget(const DPT& cursor);
    void ShowRotationLine();
    void TakeRotationLineOff();
    void ReferenceMark(int mode);
    void CopyMarks(int mode);
    void SetOrigin();
    void RightClick();
    // 105.
    void ArrowHover();
    void ArrowFeedback();
    void ArrowClick();
    bool MakeArrowHead();
    void DrawHead(int how);
    void ShowHead();
    void TakeHeadOff();
    void CancelArrow();

    unsigned flags_ = 0;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
    DDE_BUF event_{};
};
