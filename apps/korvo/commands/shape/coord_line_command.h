// CCoordLineCommand: lines from typed coordinates (106 "座標値指定線分").
// The user types the start and end point into the modeless dialog
// "座標値指定"; "実行" commits the line at once, "連続" commits it and makes
// its end the start of the next one. The mouse only brings the dialog back.
// Coordinates are base millimetres of the current pen's coordinate group.
// Every line of one run of the command belongs to one undo step.
//
// Made by a router for one call; the number of lines made in this run
// lives in a static of the source unit. The command keeps no feedback on
// the screen.
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"

// The dialog reaches the module through these hooks, so the module runs
// without it; each default does nothing.
struct CoordLineHooks {
    std::function<void(int id)> show;  // made if needed, shown for command `id`
    std::function<void()> show_again;  // shown again with the start X focused
    std::function<void()> hide;
};
CoordLineHooks& CoordLineDialogHooks();
void ResetCoordLineHooks();

class CCoordLineCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 106;
    static constexpr int kRelease = 323;
    static constexpr int kContinue = 901;  // the dialog's button "連続"
    static constexpr int kExecute = 902;   // "実行" and Enter
    static constexpr int kChain = 904;     // the record "連続" sends

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int GetGuide(char* text);
    int Release();
    int HideDialog();

    // The last line the dialog sent, for tests.
    static LINE LastTyped();

private:
    void MakeLine(const LINE& typed);
};
