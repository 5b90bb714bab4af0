// CMtextCommand: multi-line texts (521 "マルチテキスト"). The user sets the
// text in dialog 160 and decides; the command takes the text from the
// hand-over file, builds one multi-line text in the work buffer and lets it
// follow the cursor in XOR; one left click places it as one undo step, and
// the command waits for the dialog again. A further click brings the
// dialog back with the last values; the right button gives the text up.
//
// Made by a router for one call; the step and the last decided record live
// in statics of the source unit. While placing, the text is the one
// multi-line text of block 1 (with its drag image in block 2), both records
// and their text buffers allocated by the command.
#pragma once

#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/outside_lists.h"
#include "shared/feedback.h"
#include "text/mtext_records.h"

// The dialog reaches the module through these hooks, so the module runs
// without it; each default does nothing.
struct MtextHooks {
    std::function<void(int id)> open;  // made if needed, shown for command `id`
    std::function<void(int show)> show;  // 0 hidden, 1 shown again
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
MtextHooks& MtextDialogHooks();
void ResetMtextHooks();

class CMtextCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 521;
    static constexpr int kRelease = 323;
    static constexpr int kDecide = 902;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int GetGuide(char* text);
    int Redraw(CDC* dc);
    int Cancel();
    int Release();
    int HideDialog();

    // What the module waits for between events.
    enum Steps : int {
        kStepParameters = 1,  // the dialog's decide
        kStepPlace = 6,       // the text following the cursor to its place
    };

    // For tests: the step (one of Steps) and the last decided record.
    static int Step();
    static const B_MTEXT& Parameters();
    // The drag image on the screen.
    static CFeedback& Feedback();

private:
    int BuildText();
    void Drag();
    int OnLeftButton();
    int Place();
    void ShowDialogAgain();
    void TakeDragImageOff();

    DDE_BUF record_{};
    unsigned flags_ = 0;
    int x_ = 0;
    int y_ = 0;
};
