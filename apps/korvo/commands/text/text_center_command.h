// CTextCenterCommand: one single text moved so that the centre of its box
// lies midway between two reference points: 533 "幅 中心合わせ" along the
// window's horizontal only, 534 "高 中心合わせ" along its vertical only,
// 535 "中心合わせ" both ways. Two snapped clicks give the points, a third
// click picks the text (a text of the store, on an active group and an
// editable layer; elements' texts are left alone), which is moved as one
// undo step; the command then waits for new points. The right button
// cancels to the first point.
//
// Made by a router for one call; the step, the command in force and the
// two points live in statics of the source unit.
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// The interrupting commands reach the module through this hook; by default
// nothing happens.
struct TextCenterHooks {
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
TextCenterHooks& TextCenterCommandHooks();
void ResetTextCenterHooks();

class CTextCenterCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kWidth = 533;
    static constexpr int kHeight = 534;
    static constexpr int kBoth = 535;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnPopup(unsigned id);
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int Cancel();

    // What the module waits for between events.
    enum Steps : int {
        kStepPoint1 = 1,  // the first point
        kStepPoint2 = 2,  // the second point
        kStepText = 3,    // the text to centre between them
    };

    // For tests: the step (one of Steps) and the two
    // points as the ends of one line in base millimetres.
    static int Step();
    static const LINE& Points();
    // The base points' marks.
    static CFeedback& Feedback();

private:
    void TakePoint();
    void HoverText();
    void CentreText();
    // The first displayed text of the store under the cursor; with `pick`
    // also on an active group and an editable layer.
    bool TextAt(bool pick, S_WORD* hit);

    int x_ = 0;
    int y_ = 0;
};
