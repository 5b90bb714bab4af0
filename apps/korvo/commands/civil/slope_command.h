// CSlopeCommand: the slopes of the cross-section drawings (1019-1021).
//
// 1019 builds a stepped slope from the rows of dialog 437 (a sloping line
// and a level berm per row, cut or fill), lets it follow the cursor by its
// reference point (the toe of a cut slope, the top of a fill), fixes it at
// the snapped click, turns it to the side of the reference the cursor
// points to, and commits its lines at the next click, one undo step.
// 1020 takes a text size, font and decimals from dialog 438, marks the
// line under the cursor, and after a click on one slides the text "1:"
// with the line's horizontal run per unit of height along it to the
// cursor's side; a click commits the text, one undo step. 1021 only makes
// the slope pen current.
//
// A rows file that cannot be read, or a row that is no number, is named;
// a level line has no gradient and a group of scale 0 no text size: both
// beep. Made by a router for one call; the state lives in statics of the
// source unit, the shape in the work buffer's line page (block 1 as shown,
// block 2 as built or placed).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/dde_buf.h"
#include "records/figures.h"
#include "shared/feedback.h"

// What dialog 438 hands over: the text size in paper millimetres, the
// font's name and the gradient's decimals.
#pragma pack(push, 1)
struct SlopeTextParameters {
    double height;
    double width;
    char font[100];
    int32_t decimals;
};
#pragma pack(pop)
static_assert(sizeof(SlopeTextParameters) == 120, "SlopeTextParameters is 120 bytes");

// The dialogs reach the module through these hooks, so that it runs
// without them; each default does nothing.
struct SlopeDialogHooks {
    // Dialog 437 (rows) and 438 (text size): made and emptied for a start,
    // shown (1) or hidden (0).
    std::function<void()> prepare_rows;
    std::function<void(int mode)> show_rows;
    std::function<void()> prepare_text;
    std::function<void(int mode)> show_text;
};
SlopeDialogHooks& SlopeHooks();
void ResetSlopeHooks();

class CSlopeCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kSlope = 1019, kSlopeValue = 1020, kSlopePen = 1021;
    static constexpr int kRelease = 323;

    enum Steps : int {
        kStepParameters = 1,  // the dialog's values asked for
        kStepPlace = 2,       // 1019: the shape follows the cursor
        kStepPickLine = 2,    // 1020: the line under the cursor marked
        kStepTurn = 3,        // 1019: the placed shape turned to a side
        kStepPlaceText = 3,   // 1020: the text slides along the picked line
    };

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int HideDialog();
    int SyncPen(int type);

    // 1019: the rows file at `path` built into the shape (step 2); 0 when
    // it cannot be read or a row is no number (told), the step unchanged.
    int BuildSlope(const std::string& path);
    // 1020: the parameters taken (step 2).
    int TakeTextParameters(const SlopeTextParameters& p);

    // For the dialogs and tests.
    static int Step();
    // The reference point (base coordinates) and the shape as shown.
    static DPT Reference();
    static std::vector<LINE> Shown();
    // 1020: the line picked and the text to place (base coordinates).
    static LINE PickedLine();
    static S_WORD ValueText();
    // The shape's bands, the hover mark, the picked line and the text box.
    static CFeedback& Feedback();

private:
    void SaveLines();
    void Reset();
    void DragSlope(bool snapped);
    void TurnSlope();
    void CommitSlope();
    void HoverLine();
    void PickLine();
    bool LayValueText();
    void DragValueText();
    void CommitValueText();
    void ShowSnapGuide();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
