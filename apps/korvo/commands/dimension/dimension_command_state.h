// What the linear dimension command keeps between its events, shared by
// its two source units (the events and picking; the rubber bands, fixing
// and commits).
#pragma once

#include <cstdint>

#include "dimension/dimension_build.h"
#include "records/annotation.h"
#include "records/figures.h"
#include "shared/module_pen.h"

namespace dimension_command {

constexpr int kWorkRecords = 100;
constexpr int kFontBytes = 256;
// The most marks a chain shows: its points.
constexpr int kMaxMarks = dimension_build::kMaxChainSegments + 1;
// Text boxes shown by a text rubber band: three texts a dimension.
constexpr int kMaxBoxes = dimension_build::kMaxChainSegments * 3;

struct Box {
    DPT c[4];  // window pixels
};

struct State {
    int dim_kind = dimension_build::kAligned;
    int step = 1;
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
    // Feedback on the screen: the dimension-line rubber band (its lines are
    // the work lines 5e+2..5e+4), the text boxes and the extension under a
    // single dimension's text.
    bool lines_shown = false;
    int boxes = 0;
    Box box[kMaxBoxes] = {};
    bool extension_shown = false;
    LINE extension{};  // base coordinates
    // The points whose pick mark is on the screen (base coordinates).
    int marks = 0;
    DPT mark[kMaxMarks] = {};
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

// Pick marks shown and taken off, at most once each.
void ShowMark(const DPT& base);
void HideMark(const DPT& base);
void HideAllMarks();

}  // namespace dimension_command
