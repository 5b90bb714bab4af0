// CDeleteCommand: 404 single delete ("単体削除", Shift+Delete) and 408 trim
// ("トリム").
//
// 404: the point, line, circle, ellipse or text under the cursor is marked
// as the mouse moves; a click deletes, in this order, the point, the line,
// the circle, the ellipse and the text found there, each as one undo step,
// so that a point lying on a line goes with the line. A single figure
// leaves the store; a figure of an element is taken out of its element,
// which stays with its other figures (the undo step holds the element
// before and after). Figures on layers that are not editable stay.
//
// 408: the plain line under the cursor is marked; a click at one of its
// ends shortens it back to its nearest crossing with another line, circle
// or ellipse of an active group on an editable layer (end trim); a click
// elsewhere on it cuts away the stretch between the nearest crossings with
// lines or circles on either side of the click (segment cut). Each cut is
// one undo step: the new line or pieces added, the old line taken away.
//
// Between events the module keeps the running command id and the hovered
// figure, in record 0 of the work buffer's page of its kind (base
// coordinates, that kind's count 1).
#pragma once

#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

class CDeleteCommand : public CDrawData {
public:
    CDeleteCommand() = default;

    static constexpr int kSingleDelete = 404;
    static constexpr int kTrim = 408;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int GetGuide(char* text);
    int Release();
    // Another command starts: the figure under the cursor loses its mark.
    int Cancel();

    // The crossings a segment cut sorts, window pixels: before the click and
    // after it along the line (by x, or by y for an upright line).
    struct Crossings {
        std::vector<DPT> before;
        std::vector<DPT> after;
    };
    static constexpr size_t kEndCrossings = 500;
    static constexpr size_t kSideCrossings = 100;

    // The point of `crossings` nearest `cursor` moved to the front of each
    // list (ties keep the earlier). A crossing at window pixel (0, 0) is a
    // crossing like any other.
    static void KeepNearestCrossings(Crossings* crossings, const DPT& cursor);
    // The two outer pieces of `line` (window pixels) when the stretch
    // between the nearest crossings around the click goes: from the line
    // crossing or circle crossing before the click to the line's end on that
    // side, and from the one after it to the other end. False when the
    // lines and the circles both lack a crossing on one side.
    static bool OuterPieces(const LINE& line, const Crossings& lines, bool lines_found, const Crossings& circles,
                            bool circles_found, LINE* first, LINE* second);
    // Which side of the click a crossing lies on: -1 before, 1 after, 0 on
    // neither (exactly at the cursor's coordinate).
    static int SideOf(const LINE& line, const DPT& crossing, const DPT& cursor);

    // The mark of the figure under the cursor, which the dispatcher takes
    // off before Esc and another command and draws again after a repaint.
    static CFeedback& Feedback();
    static constexpr int kHoverMark = 1;

private:
    int MarkUnderCursor();
    int MarkFigureUnderCursor();
    int MarkLineUnderCursor();
    void ShowNavigation();
    void OnLeftButton();
    void TakeHoverMarkOff();

    int DeletePoint(const PTDT& shown);
    int DeleteLine(const LINE& shown);
    int DeleteCircle(const CIRL& shown);
    int DeleteEllipse(const DAEN& shown);
    int DeleteText(const S_WORD& shown);
    template <typename R>
    int DeleteFigure(int kind, const R& shown);

    int TrimLineEnd();
    bool CutEndAtNearestCrossing(const DPT& end, LINE* shown);
    int TrimSegment();
    bool CollectLineCrossings(const LINE& shown, Crossings* out);
    bool CollectCircleCrossings(const LINE& shown, Crossings* out);

    unsigned flags_ = 0;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
