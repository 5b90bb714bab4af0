// The leader of a label, balloon or flag label as the user clicks it: an
// origin, the points fixed by each click and the moving point that follows
// the cursor (snapped to whole steps of direction), with the arrowhead at
// the origin rebuilt while the first segment moves. The points grow with
// the clicks, so a leader has no upper count. Points are base coordinates
// of the pen's coordinate group.
#pragma once

#include <vector>

#include "platform/types.h"
#include "records/annotation.h"
#include "records/figures.h"

class CDC;
class CFeedback;

// The direction `a` (radians) snapped to the nearest multiple of `step`
// within 5 degrees, trying 0, step, 2 step ... up to half a turn, each
// first as itself and then negated; the first that matches wins, and a
// direction that matches none stays as it is.
double SnapLeaderAngle(double a, double step);

// The font index of `name` in the drawing's font list; 0 when it has none.
int16_t FontIndex(const char* name);
// The scale of coordinate group `group` that sizes on paper are divided by
// (1 without a usable one).
double GroupScale(int group);

// The four sides of a text's frame in window pixels, in `pen`.
void TextFrameSides(const S_WORD& text, const H_FIG& pen, LINE sides[4]);

class CLeader {
public:
    // No point, no arrowhead.
    void Clear();
    // Fixes the moving point (the first call takes `at` as the origin); a
    // new moving point starts on it.
    void Fix(const DPT& at);
    // The moving point towards `cursor` from the last fixed point, its
    // direction snapped by `step`; while it is the first segment's end the
    // arrowhead is rebuilt along it. No effect before the origin.
    void MoveTo(const DPT& cursor, double step);

    int Fixed() const { return static_cast<int>(points_.size()) - (points_.empty() ? 0 : 1); }
    bool Empty() const { return points_.empty(); }
    // The fixed points, then the moving one.
    const std::vector<DPT>& Points() const { return points_; }
    DPT* FixedPoints() { return points_.empty() ? nullptr : points_.data(); }

    // The arrowhead: kind of the origin's end, its size (already divided by
    // the group's scale); the figures take `pen` as their header (points
    // line kind 3).
    void SetArrow(int kind, double size, const H_FIG& pen);
    const ARROW& Arrow() const { return arrow_; }
    void SetPen(const H_FIG& pen);
    const H_FIG& Pen() const { return pen_; }

    // Drawn on `dc` as `how` says (command_shared::DrawHow): the leader with
    // its moving point when `with_moving`, the arrowhead's lines and circles,
    // and its points (as circles of half their size unless committed).
    void Draw(CDC* dc, int how, bool with_moving) const;

    // ---- On the drawing window ----
    // The rubber band is the leader with its moving point and the
    // arrowhead, inverted, kept in the command's feedback set `shown`
    // (under kBandTag), which takes it off at Esc, a cancel and a repaint.
    // The band follows `cursor`: its last image off, the moving point
    // moved, drawn again.
    void Follow(const DPT& cursor, double step, CFeedback& shown);
    // A click: the moving point fixed (the first click takes `at` as the
    // origin) and the band drawn again.
    void Click(const DPT& at, CFeedback& shown);
    void TakeBandOff(CFeedback& shown);
    // The leader ended: the band off, the fixed leader and its arrowhead
    // drawn for good in `pen`.
    void Finish(const H_FIG& pen, CFeedback& shown);
    // Off the window: a finished leader painted over in the background, else
    // the band.
    void TakeOff(bool finished, CFeedback& shown);
    static constexpr int kBandTag = 11;

private:
    void BuildArrow();
    void ShowBand(CFeedback& shown) const;
    std::vector<DPT> points_;
    ARROW arrow_{};
    H_FIG pen_{};
};
