// CTextAlignCommand: texts lined up against a base point, in columns
// ("列揃え": 525 left, 526 middle, 527 right side of each text's base line)
// or in rows ("行揃え": 528 top, 529 middle, 530 bottom). The first click
// takes the base point from the text it hits (its side of the alignment in
// force) or from the snapped click; two more clicks span a range, and the
// single texts of the store in it move along x (columns) or y (rows) until
// their side meets the base point, as one undo step. Shift or the middle
// button at the closing click takes only the texts wholly inside the
// range. The right button drops a range being spanned, else shows menu
// 171, which switches the alignment while the command runs.
//
// Made by a router for one call; the step, the alignment in force, the
// base point and the reference text live in statics of the source unit.
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// The menu and the interrupting commands reach the module through these
// hooks, so the module runs without them; each default does nothing, and a
// popup that cannot be shown (0) resets the command.
struct TextAlignHooks {
    // Menu 171 at the window point with item `checked` checked; 0 when it
    // could not be shown.
    std::function<int(int x, int y, unsigned checked)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
TextAlignHooks& TextAlignMenuHooks();
void ResetTextAlignHooks();

class CTextAlignCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kLeft = 525;
    static constexpr int kColumnMiddle = 526;
    static constexpr int kRight = 527;
    static constexpr int kTop = 528;
    static constexpr int kRowMiddle = 529;
    static constexpr int kBottom = 530;
    static constexpr unsigned kMenu = 171;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnPopup(unsigned id);
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int Cancel();

    // What the module waits for between events.
    enum Steps : int {
        kStepBase = 1,      // the base point
        kStepRange = 2,     // the range's first corner
        kStepSpanning = 3,  // its second corner while it is spanned
    };

    // For tests: the step (one of Steps),
    // the alignment in force, the base point in base millimetres of its
    // group.
    static int Step();
    // The window's band and the exclusion's rectangle on the screen.
    static CFeedback& Feedback();
    static int Alignment();
    static const PTDT& BasePoint();

private:
    void PickBasePoint();
    void AlignRange();
    void ShowPopup();

    unsigned flags_ = 0;
    int x_ = 0;
    int y_ = 0;
};
