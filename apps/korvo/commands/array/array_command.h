// CArrayCommand: the array move (256) and copy (257).
//
// The user spans a range with two clicks; what it holds, bitmaps aside, is
// taken into block 1 of the work buffer and shown selected, and the
// parameter dialog asks for the pitches, counts and angle of the array.
// Before deciding, further ranges can take parts out of the selection
// again (removal mode). A decide moves the selection by one pitch along
// each of the array's directions and writes it back in place, or adds
// copies at every place of the array and leaves the selection where it
// is; either is one undo step. The command then waits for the next range.
//
// A copy takes no paper frame into its selection (a drawing holds one);
// a copy that would not fit the buffer or would pass the drawing's five
// grids is refused before anything is built, with a message naming why.
// A page that cannot be stored, or a commit the lists answer in part,
// leaves the drawing's history as it was and says so.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "array/array_positions.h"
#include "command_module.h"
#include "drawset/drawdata.h"
#include "shared/feedback.h"

namespace array_command {

constexpr int kMove = 256;
constexpr int kCopy = 257;
constexpr int kReset = 10;
constexpr int kEnd = 323;
constexpr int kSameAttributes = 901;
constexpr int kPenAttributes = 902;
constexpr int kRemoval = 948;
constexpr int kPopupMenu = 144;

struct PopupState {
    int command;   // 256 or 257: the checked one of 560 and 561
    bool removal;  // 563 checked
    bool empty;    // 563 greyed
};

// The module's dialog and menu reach it through these hooks, so that the
// module runs without them. Without a popup hook (or when the menu cannot
// be shown) a right click resets the command.
struct Hooks {
    std::function<void(int command)> open_dialog;  // at a start or a switch
    std::function<void()> show_dialog;             // a selection taken
    std::function<void()> hide_dialog;
    std::function<int(int x, int y, const PopupState& state)> popup;  // 0: not shown
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
Hooks& DialogHooks();
void ResetHooks();

}  // namespace array_command

class CArrayCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    int Release();
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int HideDialog();
    static CFeedback& Feedback();

    // The decide record: 1 applied (or nothing was held to apply: the
    // command is back at its first step), 0 refused (the selection and
    // the dialog stay).
    int Apply(const DDE_BUF& record);

    // Where the command stands: 1 no corner, 2 a corner anchored, 3 a
    // selection held.
    static int Step();
    static bool Removing();
    static int Command();

private:
    void TakeRange(unsigned flags);
    int ToggleRemove();
    int Refuse(const std::string& why);
    void GiveUp(bool move, const std::string& why);
    void FinishApply();
    bool ShowCopiesInView(int variant, const ARRAY_COPY_PARAM& p, std::vector<char>* element_places);
};
