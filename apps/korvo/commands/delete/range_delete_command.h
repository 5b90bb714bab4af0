// CRangeDeleteCommand: the deletes over a range the user spans with two
// left clicks (a rubber band follows the mouse between them; the right
// button drops the range; the command stays for the next range):
//   429 "削除" (Delete): everything of one coordinate group in the range,
//       figures, texts and elements; the walls and pillars the removed
//       elements touched are joined anew;
//   422 "図形削除" (Ctrl+Delete): the points, lines, circles and ellipses;
//   430 "文字削除" (Alt+Delete): the texts;
//   420 "範囲内削除": what lies inside the range, the lines crossing its
//       border cut there and kept outside;
//   421 "範囲外削除": what lies outside the range, the lines crossing its
//       border cut there and kept inside.
// Shift or the middle button at the second click takes only what lies
// wholly inside the range (429, 422, 430). Each range is one undo step.
#pragma once

#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

class CRangeDeleteCommand : public CDrawData {
public:
    // The band of the window the command spans (window_band.h): the
    // binding takes it off at every end and a repaint forgets it.
    static CFeedback& Feedback();
    static constexpr int kCutInside = 420;
    static constexpr int kCutOutside = 421;
    static constexpr int kDeleteFigures = 422;
    static constexpr int kDeleteAll = 429;
    static constexpr int kDeleteTexts = 430;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int GetGuide(char* text);
    int Cancel();
    int Release();

    // The pieces of `line` (base coordinates, in coordinate group of angle
    // `group_angle`) left outside (`inside` false) or inside the range of
    // corners `c1`, `c2` (base coordinates with the group's turn taken
    // out), each with the line's header: 420 keeps the outside pieces, 421
    // the inside one. A line the border does not cross gives none.
    static std::vector<LINE> CutPieces(const LINE& line, double group_angle, const DPT& c1, const DPT& c2,
                                       bool inside);

    // What the module waits for between events.
    enum Steps : int {
        kStepCorner1 = 1,  // the range's first corner
        kStepCorner2 = 2,  // its second corner, the first one set
    };
    // State, for tests: the step.
    static int Step();

private:
    void OnLeftButton();
    void FirstCorner();
    // The range of the second click in base coordinates of `group`.
    void BaseCorners(int group, DPT* b1, DPT* b2) const;
    void DeleteTextsInRange();
    void DeleteFiguresInRange();
    void DeleteAllInRange();
    int CutInside();
    int CutOutside();
    void CancelRange();
    bool WhollyInside() const;

    unsigned flags_ = 0;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
