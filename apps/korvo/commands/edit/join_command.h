// CJoinCommand: two picked figures (lines, circles or arcs, in any
// combination) brought to meet at their crossing. 200 join ("結合") only
// lengthens: lines and arcs are drawn out to the crossing, and figures that
// already meet are refused. 204 unite ("一体") also shortens: a figure that
// runs past the crossing is cut there and keeps the piece the user picked.
// Two separate lines on one straight line become one line under both. The
// picked figures are replaced by their results in one undo step.
//
// Made by a router for one call like every command module; the variant and
// the pick points live in statics of the source unit, the picked figures
// in block 1 of the work buffer (lines and circles in their pages). The
// current mode keeps the id the command was started with; the menu only
// switches the variant.
#pragma once

#include <functional>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"

// The right-button menu reaches the module through these hooks, so the
// module runs without them; without a popup hook a right click resets the
// command.
struct JoinHooks {
    // The menu at the window point with the variant checked; 0 when it
    // could not be shown.
    std::function<int(int x, int y, int variant)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
JoinHooks& JoinMenuHooks();
void ResetJoinHooks();

class CJoinCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kJoin = 200;
    static constexpr int kUnite = 204;

    // Popup items.
    static constexpr unsigned kJoinItem = 560;
    static constexpr unsigned kUniteItem = 561;
    static constexpr unsigned kReset = 562;
    static constexpr unsigned kPen = 563;
    static constexpr unsigned kIdleItem = 567;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnPopup(unsigned id);
    int Cancel();
    // Esc: the reset, and the command ends.
    int Release();
    int GetGuide(char* text);
    int Redraw(CDC* dc);

    // The variant and the figures picked, for tests.
    static int Variant();
    static int PickedLines();
    static int PickedCircles();

private:
    void Hover();
    void Pick();
    void RunPair();
    struct WindowPair;
    WindowPair PairOnWindow();
    static bool MergeStraight(const WindowPair& pair, std::vector<LINE>* results);
    static void CommitLines(const WindowPair& pair, const std::vector<LINE>& results);
    void JoinLines();
    void UniteLines();
    void LineCircle(bool join);
    void CirclePair(bool join);
    void UniteLineCircle(const LINE& line, const CIRL& circle, const DPT& x);
    void UniteCircles(const CIRL& c0, const CIRL& c1, const DPT& x);
    void TakeMarksOff();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};

// The module's menu bound to it, with the pen and layer commands it starts.
void InstallJoinMenu();
