// CDoubleLineCommand: two parallel polylines at a fixed width on both sides
// of a centre polyline entered point by point, mitred at the corners and
// square at the free ends. Nothing reaches the drawing until the right
// button ends the polyline: then every line of the pair is committed as a
// plain line with one undo step, and the command waits for the next double
// line with the same width.
//
// Made by a router for one call like every command module. The step, the
// width, the typed constraints and the centre line live in statics of the
// source unit; the placed lines in block 1 of the work buffer's line page
// (records 2k and 2k+1 the left and right line of segment k, the rubber
// band's candidate pair right behind them). Block 1 holds 100 lines, so a
// double line holds at most 50 segments; a further segment is refused with
// a beep.
//
// The width dialog and the module's own constraint bar reach it through
// OnCommand and are reached through hooks, so the module runs without them.
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

struct DoubleLineHooks {
    std::function<void()> show_dialog;  // the width dialog made if needed, shown, its field selected
    std::function<int()> hide_dialog;   // 0 when it was never made
    std::function<void(int id)> setup_bar;  // the bar made if needed, hidden, for command `id`
    std::function<void(int show)> show_bar;  // 1 shows it and selects its value, 0 hides it
    std::function<bool()> align;             // the bar's horizontal/vertical check box (on without a bar)
};
DoubleLineHooks& DoubleLineDialogs();
void ResetDoubleLineDialogs();

class CDoubleLineCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 134;
    // Record codes: the bar's release, angle, length, offset and midpoints,
    // the dialog's width (901 and 902) and its cancel.
    static constexpr int kRelease = 10;
    static constexpr int kWidth = 901;
    static constexpr int kWidthOk = 902;
    static constexpr int kEscape = 323;
    static constexpr int kAngle = 914;
    static constexpr int kLength = 915;
    static constexpr int kOffset = 957;
    static constexpr int kMidStart = 958;
    static constexpr int kMidEnd = 959;
    // Segments a double line can hold (block 1 of the line page, two lines each).
    static constexpr int kMaxSegments = 50;
    static constexpr double kDefaultWidth = 150;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int HideDialog();

    // What the module waits for between events.
    enum Steps : int {
        kStepParameters = 1,  // the dialog's decide
        kStepStart = 2,       // the start point
        kStepNext = 3,        // the next end point (in a midpoint pair, its first click)
        kStepPairSecond = 4,  // the second click of a midpoint pair
    };

    // The state between events, for the dialog and tests.
    static int Step();
    static int SubMode();
    static int Constraint();
    static double Width();
    static DPT StartPoint();  // S, the start of the next segment (base coordinates)
    // The rubber band: the pair to the cursor and the last pair joined to it.
    static CFeedback& Feedback();

private:
    DPT RawPoint() const;
    DPT SnappedPoint();
    DPT Constrained(const DPT& c) const;

    void StoreLines();
    void DrawLines(int first, int last, int how);
    void EraseBand();
    void ShowGuide();
    void EraseGuide();

    void BuildPair(const DPT& s, const DPT& e, int at);
    void JoinCorners();
    bool PlaceSegment(const DPT& end);
    void RubberBand();
    void StartPointClick();
    void PointClick();
    void OffsetMove(bool click);
    void Finish();
    int Constraints();
    void Reset();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
    DDE_BUF event_{};
};
