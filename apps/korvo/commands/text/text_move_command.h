// CTextMoveCommand: the text move (523) and copy (524).
//
// The user picks one text by a click, or several by a rectangle and then a
// base point, and drags them; a left click places them. A move takes the
// picked texts out of the drawing and stores them at the new place; a copy
// leaves them, stores new texts and goes on placing copies of the same
// pick. One element text moved alone stays in its element, which its list
// changes; copied, or moved with other texts, it becomes a single text.
// The right button's menu switches between move and copy, sets the angle
// (typed or dragged), moves the drag base, and fixes the drag's x, y or
// direction.
//
// A group whose x scale is 0 or no finite number cannot be placed in: the
// click beeps and places nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "command_module.h"
#include "shared/feedback.h"
#include "drawset/drawdata.h"

namespace text_move_command {

constexpr int kMove = 523;
constexpr int kCopy = 524;
constexpr int kEnd = 323;
constexpr int kPopupMenu = 169;

struct PopupState {
    int mode;      // 523 or 524: the checked one of 561, 562
    int fix;       // 0, 100, 200 or 300: the checked one of 567-569
    bool active;   // false: 563-569 greyed
};

// The module's menu and questions reach it through these hooks, so that
// it runs without them. Without a popup hook a right click resets.
struct Hooks {
    std::function<int(int x, int y, const PopupState& state)> popup;  // 0: not shown
    std::function<bool(double* degrees)> ask_angle;
    std::function<bool(int* code)> ask_base;  // 956-964
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
Hooks& DialogHooks();
void ResetHooks();

// What the module waits for between events.
enum Steps : int {
    kStepPick = 1,       // a text, or a range's first corner
    kStepRange = 2,      // the open range's second corner
    kStepBase = 3,       // the base point of the texts taken
    kStepReference = 4,  // the point the drag's fix holds to
    kStepCopyBase = 5,   // a base point on the dragged image
    kStepPlace = 6,      // the texts following the cursor to their place
};
// The step, one of Steps.
int Step();
int Fix();
double Angle();
int Copies();

}  // namespace text_move_command

class CTextMoveCommand : public CDrawData {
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

private:
    void Drag();
    void Hover();
    void ClickPick();
    void RectanglePick();
    void BasePoint();
    void PlaceClick();
    void ImageBase();
    void Commit();
    void MoveElementText();
    void Popup();
    bool DragBase(int code);
    // The ids of block 1's texts, page by page; with `restore` they are
    // written back instead.
    std::vector<int32_t> PickedIds(const std::vector<int32_t>* restore);

    unsigned flags_ = 0;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
