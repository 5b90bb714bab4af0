// CLineDivideCommand: line N-division (301, "線分Ｎ分割") and point on line
// (302, "線上任意点"). The user clicks two snapped points, the ends of a
// reference segment (not added to the drawing); then in the command's
// dialog
// - 301: a count N, a length and a slope: at each of the N-1 points that
//   divide the segment into N equal parts a line of that length and slope;
// - 302: a distance, a length and a slope: one line starting at the point
//   that far along the segment from its start or end (the dialog's
//   "基準点" switches the end), the slope counted clockwise.
// "表示" shows the lines in the selection colour, "決定" adds them as one
// undo step and the command waits for the next segment.
//
// Made by a router for one call like every command module; the step, the
// command and the preview live in statics of the source unit, the two
// points and the segment (base millimetres) in block 1 of the work buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "edit/division_figures.h"
#include "records/figures.h"
#include "shared/feedback.h"

#pragma pack(push, 1)
// The record of the line N-division dialog.
struct LINE_DIVIDE_REC {
    int16_t count;
    char unused[100];
    double length;
    double slope;  // radians
    LINE segment;
};
// The record of the point-on-line dialog.
struct POINT_ON_LINE_REC {
    double base_x;
    double base_y;
    double distance;
    double length;
    double slope;  // degrees, clockwise
    LINE segment;
};
#pragma pack(pop)
static_assert(sizeof(LINE_DIVIDE_REC) == 181, "the line N-division record is 181 bytes");
static_assert(sizeof(POINT_ON_LINE_REC) == 103, "the point-on-line record is 103 bytes");

DivisionHooks& LineDivideHooks();
void ResetLineDivideHooks();

class CLineDivideCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kDivide = 301;
    static constexpr int kPointOnLine = 302;
    static constexpr int kRelease = 323;
    static constexpr int kPreview = 901;
    static constexpr int kApply = 902;
    static constexpr int kToggleBase = 942;
    static constexpr int kRecordKind = 8;

    // Popup items.
    static constexpr unsigned kReset = 560;
    static constexpr unsigned kPen = 561;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    int Release();
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int HideDialog();

    // What the module waits for between events.
    enum Steps : int {
        kStepStart = 1,   // the start point
        kStepEnd = 2,     // the end point
        kStepValues = 3,  // the dialog's values
    };

    // The step (one of Steps), for tests.
    static int Step();
    // The lines the last "表示" shows (base millimetres).
    static std::vector<LINE> Previewed();
    // The marks of the ends, the base point and the previewed line's start.
    static CFeedback& Feedback();

private:
    void Point();
    void Divide(const DDE_BUF& record);
    void PointOnLine(const DDE_BUF& record);
    void Finish();
    void DropSegment();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
