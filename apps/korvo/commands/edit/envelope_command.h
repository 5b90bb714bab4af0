// CEnvelopeCommand: 212 envelope processing ("包絡処理"). The user drags a
// window with two clicks; the straight lines in and around it are cleaned
// up so that outlines running into each other become one outline: open
// corners closed, ends running past a crossing trimmed back, a closed
// four-line box inside the window merged with the lines running into it,
// and the parts of lines between crossings cut away. Circles, ellipses,
// points and texts are never changed. The whole run is one undo step.
//
// Every pass works on the lines as the drawing window shows them (window
// pixels) and re-reads the drawing, so each sees what the ones before it
// left. A pass changes at most 100 lines and makes at most 100; what lies
// beyond is left for the next run of the command.
#pragma once

#include <functional>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

class CEnvelopeCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 212;
    // The most lines one pass removes, and makes.
    static constexpr int kPassLines = 100;
    // The most crossings looked at on one line.
    static constexpr int kLineCrossings = 100;
    // The most lines the final cut between crossings splits in one run.
    static constexpr int kCutLines = 50;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnPopup(unsigned id);
    int Cancel();
    int GetGuide(char* text);

    // The window is open, for tests.
    static bool WindowOpen();

    // The band of the pick window on the screen (shared/window_band.h).
    static CFeedback& Feedback();

private:
    struct Pass;
    void Run(int x, int y);
    bool CloseCorners();
    bool TrimOvershoots();
    bool MergeBox();
    void FinalCut();
    bool CutBoxSides(const LINE sides[4]);
    bool CutBetweenCrossings();
    bool Commit(const Pass& pass);
    std::vector<LINE> ShownLines(const std::function<bool(const LINE&)>& keep);
    std::vector<LINE> TakenLines(bool wholly_inside);
    std::vector<LINE> PartnerLines(bool solid);

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
