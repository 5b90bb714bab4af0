// The module both the perpendicular and the median-line commands are: a
// point and then a line make one segment from the point to its anchor on
// the line and the command starts over; a line picked first stays picked
// and every click makes a segment to it, with a rubber band following the
// cursor; "数値指定" lays off a typed length from the anchor towards the
// band's side. The perpendicular's anchor is the foot of the click on the
// line (or a base point clicked on the line for the next one); the median's
// is the picked segment's midpoint. Both ways continue the segment beyond
// the anchor by as much again. A pick without a segment of some length
// (a point on the line, a perpendicular to a line without length) beeps
// and makes nothing.
//
// Made by a router for one call; the variant's state lives in a static of
// its own unit, the picks in block 1 of the work buffer (line record 0 the
// line, line record 1 the rubber band, point record 0 the point).
#pragma once

#include "drawing/foot_line_common.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

struct FootLineState {
    int one_way = 0;  // the command's two ids
    int both_ways = 0;
    int direction = 0;
    bool line_first = false;
    bool hovering = false;    // line record 0 holds the marked line under the cursor
    CFeedback shown;          // the band of line record 1 and the held point's mark
    bool band_valid = false;  // line record 1 and `anchor` hold a band
    DPT anchor{};             // the band's point on the picked line (base, the line's group)
    DPT midpoint{};           // the median's anchor (base, the line's group)
    FootLineHooks hooks;
};

class CFootLineCommand : public CDrawData {
public:
    enum class Kind { kPerpendicular, kMedian };

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Cancel();
    int OnPopup(unsigned id);

protected:
    CFootLineCommand(FootLineState* state, Kind kind) : s_(*state), kind_(kind) {}

private:
    bool Median() const { return kind_ == Kind::kMedian; }
    bool BothWays() const { return s_.direction == s_.both_ways; }
    bool SegmentFrom(const DPT& p, const H_FIG& header, LINE* made, DPT* anchor) const;
    void Hover();
    void MarkHeldPoint(bool on);
    void Band();
    void Pick();
    void PickFirst();
    void PickLineAfterPoint();
    void PickFromLine();
    void TypedLength();
    void ShowMenu();
    void Commit(LINE made);
    void TakeBandOff();
    void AfterLineFirstCommit();
    void ClearHover();
    void HoldPoint(const DPT& p, int group, bool marked);

    FootLineState& s_;
    Kind kind_;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
