// CBatchTrimCommand: the batch trims against a base figure. The user picks
// the base figure, then spans a range with two clicks; every single line
// of the base figure's coordinate group that touches the range and crosses
// the base figure is cut there and one side goes, in one undo step:
//   423 "線基準" (一括交点外削除): base line; a line crossing it once with
//       one end in the range loses the part from that end to the crossing;
//   424 "円基準", 425 "楕円基準" (一括交点外削除): the parts outside the
//       base circle or ellipse go;
//   426 "線基準" (一括交点内削除): two base lines; a line crossing both
//       loses the part between the crossings;
//   427 "円基準", 428 "楕円基準" (一括交点内削除): the parts inside go.
// Circles, arcs, ellipses, texts and element figures are never cut. The
// right button steps back: a range being spanned is dropped, then the
// base figure.
#pragma once

#include <functional>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

class CBatchTrimCommand : public CDrawData {
public:
    // The band of the window the command spans (window_band.h): the
    // binding takes it off at every end and a repaint forgets it.
    static CFeedback& Feedback();
    static constexpr int kOutsideLine = 423;
    static constexpr int kOutsideCircle = 424;
    static constexpr int kOutsideEllipse = 425;
    static constexpr int kInsideLines = 426;
    static constexpr int kInsideCircle = 427;
    static constexpr int kInsideEllipse = 428;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int Cancel();
    int Release();

    // The geometry of the trims, on base coordinates. Each gives what is
    // left of `line`: an empty list when it is left as it was.
    // 423: the end inside the range (corners in the turned frame of a
    // group of angle `group_angle`) moved to the single crossing with
    // `base`; nothing when not exactly one end lies in the range.
    static std::vector<LINE> OutsideOfLine(const LINE& line, const LINE& base, double group_angle, const DPT& c1,
                                           const DPT& c2);
    // 424, 425: the part inside the circle or ellipse; nothing when the
    // line does not reach it.
    static std::vector<LINE> InsideOf(const LINE& line, const CIRL& base);
    static std::vector<LINE> InsideOf(const LINE& line, const DAEN& base);
    // 427, 428: the parts outside; nothing when the line does not reach it.
    static std::vector<LINE> OutsideOf(const LINE& line, const CIRL& base);
    static std::vector<LINE> OutsideOf(const LINE& line, const DAEN& base);
    // 426: the parts beyond the crossings with both base lines; nothing
    // unless the line crosses each exactly once.
    static std::vector<LINE> BeyondLines(const LINE& line, const LINE& first, const LINE& second);

    // What the module waits for between events.
    enum Steps : int {
        kStepBase = 1,     // the base figure (or figures)
        kStepCorner1 = 2,  // the range's first corner
        kStepCorner2 = 3,  // its second corner
    };
    // State, for tests: the step.
    static int Step();

private:
    int TrackMouse();
    int Hover();
    void OnLeftButton();
    void PickBase();
    void Trim();
    void TrimChanging(const std::function<std::vector<LINE>(const LINE&)>& cut);
    void TrimReplacing(const std::function<std::vector<LINE>(const LINE&)>& cut);
    void ForgetHover();
    void ShowBase(int mode, CDC* dc = nullptr);
    void EraseRange();
    void Reset();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
