// CDimensionCommand: linear dimensions (500 平行寸法 aligned with the
// measured points, 501 水平寸法 horizontal, 502 垂直寸法 vertical).
//
// The user decides the parameters in dialog 312, picks a chain of snapped
// points, chooses from the right-button menu (164) how the chain is
// dimensioned — 並列 (each dimension from the first point, stacked), 直列
// (one per segment in a row) or 直列合計 (in a row, then the overall one) —
// places the dimension lines with one click and the texts with another.
// Each finished dimension is one MEASURE of CMeasureList and one undo step.
//
// Made by a router for one call; the step, the decided parameters, the work
// records and the dimension pen live in statics of the source unit, the
// chain in the work buffer's line page: five lines per segment e (measured
// segment 5e, measuring line 5e+1, dimension line 5e+2, extension lines
// 5e+3 and 5e+4), the next segment's start in lines 5n and 5n+1.
//
// The radius, leader, angle and arc-length modules derive from this class:
// they share the pen hook SyncPen and the dimension pen DimPen().
#pragma once

#include <functional>
#include <vector>

#include "command_module.h"
#include "shared/feedback.h"
#include "dimension/dimension_build.h"
#include "drawset/drawdata.h"
#include "records/annotation.h"
#include "records/dde_buf.h"
#include "records/figures.h"

// How the module reaches its dialog, its menu and the commands its menu
// starts: through hooks, so that it runs (and is tested) without a window.
// An unbound hook does nothing; a menu that cannot be shown resets the
// command.
struct DimensionCommandHooks {
    // Dialog 312 made if needed and shown for command `command`.
    std::function<void(int command)> open_dialog;
    // 0 hides the dialog, 1 shows it again.
    std::function<void(int show)> show_dialog;
    // Menu 164 at the window point with the items of `greyed` greyed and
    // `checked` checked; 0 when it could not be shown.
    std::function<int(int x, int y, const std::vector<unsigned>& greyed, unsigned checked)> popup;
    // The pen palette (310) and the layer setting (307), over this command.
    std::function<void(int id)> start_command;
    // Another dimension module's Start (503-506), after this one was reset.
    std::function<void(int id)> start_dimension;
};

DimensionCommandHooks& DimensionHooks();
void ResetDimensionHooks();

class CDimensionCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kAligned = 500, kHorizontal = 501, kVertical = 502;
    static constexpr int kMenu = 164;
    static constexpr int kEnd = 323;
    static constexpr int kDecide = 902;
    // The pen named in the pen table for dimension figures.
    static constexpr const char* kPenName = "寸法線";

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int Cancel();
    int Release();
    int HideDialog();
    // The pen hook of every dimension module: 0 at a module's start (the
    // user's pen kept, the pen named "寸法線" made current and taken as the
    // dimension pen), 1 the same without changing the current pen, 2 group,
    // 3 layer, 5 width, 6 colour of the current pen taken, 4 nothing; -1 at
    // the end gives the user's pen back, in modes 500-502 only. Dimension
    // figures are always drawn solid (line kind 0). 1.
    static int SyncPen(int type);
    // The pen whose group, layer and colour every dimension's figures take.
    static H_FIG& DimPen();
    // What the linear dimensions show on the screen, taken off by the
    // module's binding at Esc, a cancel and handed every repaint.
    static CFeedback& Feedback();
    // The coordinate group a dimension on a figure of group `picked` lies
    // in: that group when its x and y scales are equal, else the first
    // group with equal scales, else a group appended with scales 1.0 (the
    // first group's state and display rates, origin and angle 0). -1 when
    // none is usable and the table has no room for another.
    static int DimensionGroup(int picked);

    // For tests: the step (1 first point, 2 picking, 3 placing lines, 6
    // placing texts), the kind, the segment of 並列 being placed, the
    // decided parameters (lengths in the dimension's group) and whether
    // they are decided, the segments picked.
    static int Step();
    static int Kind();
    static int CurrentSegment();
    static bool TextPhase();
    static const B_MEASURE& Parameters();
    static bool Decided();
    static int Segments();

private:
    void TakeParameters(const DDE_BUF& record);
    void ResetParameters();
    void LeftButton();
    void PickOrCommit();
    int PickPoint(DPT window);
    bool TakeDimensionGroup(int group);
    int SetSeriesMode(int mode);
    int StepBack();
    int SwitchKind(int kind);
    void MouseMove();
    void TrackPopup();
    void ShowNavigation();

    // The rubber bands, the fixing and the commits (dimension_command_build.cpp).
    void DragLines(bool series);
    void FixLines(bool series);
    void DragTexts(bool series);
    void CommitSeries();
    void CommitParallel();

    unsigned flags_ = 0;
    int x_ = 0;
    int y_ = 0;
};
