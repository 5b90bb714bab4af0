// CTextChangeCommand: the text change (522).
//
// The user picks one text by a click (a single text of the store, or the
// text of a grid, bar mark, paper frame, sign, dimension, label, balloon,
// survey point, cross-section or bar dimension), or several single texts
// of the pen's group by a rectangle. The single-text dialog shows the
// picked text's values; its decide rewrites the picked texts as one undo
// step. Single texts come back as new texts of the store; an element's
// text is changed inside its element by the element's list.
//
// A new text longer than its owner keeps (19 bytes for the owners that
// hold short text items, 400 for the others) is refused with a beep, and
// so is a group whose x scale is 0 or no finite number: nothing changes.
#pragma once

#include <functional>

#include "command_module.h"
#include "shared/feedback.h"
#include "drawset/drawdata.h"
#include "records/outside_lists.h"
#include "text/mtext_records.h"
#include "text/text_records.h"

namespace text_change_command {

constexpr int kChange = 522;
constexpr int kReset = 10;
constexpr int kEnd = 323;
constexpr int kApply = 901;
constexpr int kDecide = 902;
constexpr int kExclusion = 948;

// The module's dialogs reach it through these hooks, so that the module
// runs without them: made once at the start (nothing shown), the single-
// text dialog opened with a record, the multi-line one with a record and
// the hand-over file's text, both hidden.
struct Hooks {
    std::function<void()> prepare;
    std::function<void(const B_WORD& record)> open;
    std::function<void(const B_MTEXT& record)> open_mtext;
    std::function<void()> hide;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
Hooks& DialogHooks();
void ResetHooks();

// What the module waits for between events.
enum Steps : int {
    kStepPick = 1,        // a text to change
    kStepParameters = 2,  // the dialog's answer for a text picked by a click
};
// The step, one of Steps.
int Step();
// The multi-line text picked (its copy), null when none is.
const MTEXT* PickedMtext();

}  // namespace text_change_command

class CTextChangeCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    // The band of the pick window on the screen (shared/window_band.h).
    static CFeedback& Feedback();
    int Release();
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int HideDialog();

private:
    void Hover();
    void ClickPick();
    void RectanglePick();
    void TakeOne(const S_WORD& shown);
    bool ClickMtext();
    void TakeMtext(const MTEXT& text);
    void ChangeMtext(const DDE_BUF& record);
    void Apply(const DDE_BUF& record);
    void ChangeSingleTexts(const B_WORD& base);
    void ChangeElementText(const B_WORD& base);
    void Marks(CDC* dc, int mode);
    void Clear();

    unsigned flags_ = 0;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
