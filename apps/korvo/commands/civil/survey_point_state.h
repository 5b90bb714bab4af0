// What the survey point module's source units share: the statics of the
// running command (its step, the point under the cursor, the picks, the
// texts under way), the marks of a point's figures and the hit test of a
// point's figures. Only the module's own units include it.
#pragma once

#include <vector>

#include "SurveyPtList/SurveyPtList.h"
#include "civil/survey_point_command.h"
#include "civil/survey_work_file.h"
#include "draw/draw.h"
#include "records/civil.h"
#include "records/figures.h"
#include "zeminfo/zeminfo.h"

namespace survey_module {

struct SurveyState {
    int command = 0;
    int step = CSurveyPointCommand::kStepFirst;
    int rec = -1;       // the record under the cursor or picked
    int point = 0;      // its point under the cursor
    bool hover_marked = false;  // the marks of that point are shown
    int collected = 0;  // 1011: positions in the working file
    SurveyTextSettings text;  // 1009, 1010, 1012: from dialog 276
    DPT back_sight{};         // 1013, 1014: the traverse's base line
    DPT station{};
    // 1009, 1012: the record of the first pick and its points picked, in
    // the order of their first picks.
    int pick_rec = -1;
    std::vector<int> picks;
    // 1009: the table built, as it hangs from its anchor.
    std::vector<LINE> held_lines;
    std::vector<S_WORD> held_texts;
    // 1010: the leader's vertices given so far and the last end its band
    // was drawn to; 1010 and 1012: the two texts under way.
    int vertices = 0;
    DPT leader[3]{};
    DPT band_end{};
    S_WORD words[2]{};
    // 1012: the line measured, committed before its texts are placed.
    LINE measured{};
    // 1006: the name text being moved, its frame's first corner (base
    // coordinates of the record's point group) and the frame shown last
    // (window pixels).
    S_WORD moving{};
    DPT text_base{};
    DPT frame[4]{};
};
SurveyState& Now();

inline bool ValidRecord(int i) { return i >= 0 && i < CSurveyPtList::No; }
inline bool ValidPoint(int record, int point) {
    return ValidRecord(record) && point >= 0 && point < CSurveyPtList::data[record].head.point_count;
}

// A record with arrays of its own, for as long as an undo step needs it
// after the list has let the original go.
struct SurveyCopy {
    explicit SurveyCopy(const SURVEY& s) : record(s) {
        const size_t n = s.head.point_count > 0 ? static_cast<size_t>(s.head.point_count) : 0;
        points.assign(s.points, s.points + n);
        figures.assign(s.figures, s.figures + n);
        record.points = points.data();
        record.figures = figures.data();
    }
    SURVEY record;
    std::vector<PT_SRV> points;
    std::vector<SRV_FIG> figures;
};

// The marks (mode 1 on, 2 off) of the symbol figures of point `point` of
// record `record`, or of every point with `point` -1.
void MarkItems(CDraw& draw, int record, int point, int mode);
// Whether a figure of the item lies under the cursor; texts only `texts`.
bool ItemHit(CZemInfo& zem, POINT cursor, const SRV_FIG& f, bool texts);

// A test that rules points out before ItemHit turns their figures to the
// window: per group, the box of base coordinates that the pick square
// about the cursor (a few pixels wider) covers; a figure wholly outside
// its group's box cannot be hit there. The window form of a point is its
// base form moved, turned and scaled, so the square's corners bound it; a
// text of a group with exchanged axes is laid out again from its first
// corner, so it is bounded about that corner by its two sides. A group
// that cannot be turned back rules nothing out.
class PickReach {
public:
    PickReach(CZemInfo& zem, POINT cursor) : zem_(zem), cursor_(cursor) {}
    // False only when ItemHit(zem, cursor, f, texts) is false.
    bool MayHit(const SRV_FIG& f, bool texts);

private:
    struct Reach {
        int group = 0;
        bool ok = false;
        DPT centre{};            // the cursor in base coordinates
        double step_x = 0, step_y = 0;  // the base reach of one pixel along x and y
        double to_window[4]{};   // base vector to pixels: x = [0]*dx + [1]*dy, y = [2]*dx + [3]*dy
        double size = 0;         // the pixels of one base millimetre of a symbol's size
        // Whether the box of `half` pixels about the cursor, turned back,
        // meets the base box x1..x2, y1..y2.
        bool Meets(double half, double x1, double y1, double x2, double y2) const;
        // The length in pixels of base vector (dx, dy).
        double Pixels(double dx, double dy) const;
    };
    const Reach& For(int group);

    CZemInfo& zem_;
    POINT cursor_;
    Reach reaches_[4];
    int count_ = 0;
};

// The tables, leaders and measures are laid out as the window shows their
// group: x to the right, y up. In a group whose axes are exchanged (a
// survey's) base x runs up the window and base y to the right, so that
// their layout swaps the coordinates (the swap is its own inverse).
DPT Upright(const DPT& p, int group);
LINE Upright(LINE l);
// A text laid out upright (its corners so, in its header's group) in the
// form the drawing keeps it: its corners in base coordinates and its angle
// as the window reads it. False when the group cannot show it.
bool StoreUpright(S_WORD* t);

// A text of the current pen's group, layer and colour in font `font`,
// characters `w` wide and `h` high (base millimetres), nothing else set.
S_WORD PenText(int font, double w = 0, double h = 0);

// The figures of point `point` of record `record` (its texts with
// `texts`) drawn in `colour`, or, with `colour` -1, in their own colours
// (one in the background's colour in the contrast colour).
void PaintItem(CDraw& draw, int record, int point, long colour, bool texts);

}  // namespace survey_module
