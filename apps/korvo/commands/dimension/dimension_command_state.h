// What the linear dimension command keeps between its events, shared by
// its two source units (the events and picking; the rubber bands, fixing
// and commits).
#pragma once

#include <cstdint>

#include "dimension/dimension_build.h"
#include "records/annotation.h"
#include "records/figures.h"
#include "shared/feedback.h"
#include "shared/module_pen.h"

namespace dimension_command {

constexpr int kWorkRecords = 100;
constexpr int kFontBytes = 256;
// Text boxes shown by a text rubber band: three texts a dimension.
constexpr int kMaxBoxes = dimension_build::kMaxChainSegments * 3;

// The command's steps.
enum ChainStep : int {
    kFirstPoint = 1,     // the chain's first point
    kPicking = 2,        // its further points
    kPlacingLines = 3,   // the dimension lines follow the cursor
    kPlacingTexts = 6,   // the lines fixed, the texts follow the cursor
};

struct State {
    int dim_kind = dimension_build::kAligned;
    int step = kFirstPoint;
    int series_mode = 0;
    int text_phase = 0;
    int cur_seg = 0;
    int pick_group = 0;
    bool decided = false;
    // The total of a 直列合計 chain is being placed or its text set.
    bool total = false;
    B_MEASURE b{};
    B_MEASURE raw{};
    TOLERANCE tolerance{};
    char font[kFontBytes] = {};
};

State& S();
MEASURE* WorkRecords();
// 200 after a 直列 commit or a total, 300 after a 直列合計 chain's commit.
int& LastSeries();
ModulePen& Pen();

// The work buffer's chain: segments, and line i of the line page.
int Segments();
void SetSegments(int n);
LINE& WorkLine(int i);

// The counts, cursors and page buffers of the work buffer zeroed; the
// current command stays.
void ClearWorkPages();

// What the command shows on the screen: the dimension-line rubber band,
// the text boxes and the extension under a single dimension's text
// (bands), the pick marks of the chain's points (kept).
CFeedback& Shown();

// The pick mark of a chain point (base coordinates, the dimension pen's
// group) shown, at most once, and taken off.
void ShowMark(const DPT& base);
void HideMark(const DPT& base);

}  // namespace dimension_command
