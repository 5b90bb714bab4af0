// CHvLineCommand: lines that are horizontal or vertical on the screen from
// a base point (110). The direction follows the cursor: horizontal while it
// lies within 45 degrees of the horizontal through the line's start, else
// vertical. A click, or a distance typed into the module's dialog, commits
// the line at once.
//
// In the continuous mode each line starts at the end of the last, the lines
// of one run share one undo step, and the run is logged in TEMP
// "HVLINE.dat", from which the popup's step back takes the last line out
// of the drawing again.
//
// Made by a router for one call like every command module; the line in
// progress is line record 0 of the work buffer's block 1, the last committed
// line record 1, the run's line count the buffer's line count, the base
// point CZemInfo::ms, and the continuous mode a static of the source unit
// that only its popup item switches.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// What the right-button menu shows.
struct HvLinePopupState {
    bool continuous;     // the check mark of 560
    bool can_step_back;  // 562 enabled: a base point and a committed line of the run
};

// The module's dialog (the typed distance) and its right-button menu reach
// it through these hooks, so the module runs without them; each default does
// nothing, and without a popup hook a right click resets the command.
struct HvLineHooks {
    std::function<void()> create;  // made on first use, left hidden
    std::function<void()> show;    // shown with its text selected
    std::function<void()> hide;
    // The menu at the window point; 0 when it could not be shown.
    std::function<int(int x, int y, const HvLinePopupState& state)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
HvLineHooks& HvLineDialogHooks();
void ResetHvLineHooks();

class CHvLineCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 110;
    static constexpr int kRelease = 323;
    static constexpr int kDistance = 902;
    static constexpr int kDistanceToo = 901;

    // Popup items.
    static constexpr unsigned kContinuous = 560;
    static constexpr unsigned kReset = 561;
    static constexpr unsigned kStepBack = 562;
    static constexpr unsigned kPen = 563;
    static constexpr unsigned kLayer = 564;
    static constexpr unsigned kTouchLayer = 565;
    static constexpr unsigned kTouchAttribute = 566;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int OnPopup(unsigned id);
    int HideDialog();

    // The continuous mode, for the menu and tests.
    static bool Continuous();
    // Where the run is logged.
    static std::string RunFilePath();
    // The band on the screen.
    static CFeedback& Feedback();

private:
    void StoreWork();
    void DrawLine(const LINE& window_line, int how);
    void DrawBase(const LINE& base, int how);

    void RemoveSigns();
    void Navigation();
    int RubberBand();
    void BasePoint();
    int CommitByClick();
    int CommitByDistance(double distance);
    void Committed(LINE* window_line);
    void LogLine();
    int StepBack();
    void RightClick();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
    DDE_BUF event_{};
};
