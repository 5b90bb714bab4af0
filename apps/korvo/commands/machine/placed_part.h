// The placed parts: the bolt and screw heads, springs, gears, holes,
// tolerance frames, nuts and washers, thread cuts, pins and finish symbols.
// Each is a module of its own that shares one shape, written here once:
//
// 1. parameters: the module's dialog is shown; its decide sends the part's
//    record (B_PART), which the module builds once into block 1 of the
//    work buffer about the base point;
// 2. position: the part follows the cursor (block 2, inverted); a click
//    fixes its base point on the snapped point;
// 3. rotation: a guide line from the base point follows the cursor, caught
//    to the axes within 5 mm, and the part turns with it; a click commits
//    it as one named block with one undo step, and the module waits for the
//    next part with its dialog hidden (a click in the drawing shows it).
//
// The right button gives up the part being placed; the dialog's cancel
// (and its close box) ends the command and gives the user's pen back.
//
// A module states how it differs in its row of the table (Row): its id,
// pen, guide, whether it turns, which pen attributes its figures take, its
// builder and its block's name. What lasts between events lives in the
// module's State, a static of its own unit.
#pragma once

#include <functional>
#include <string>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "machine/part_figures.h"
#include "records/figures.h"
#include "shared/feedback.h"
#include "shared/module_pen.h"

namespace placed_part {

// What the module's next event is waited for.
enum Step : int {
    kStepParameters = 1,  // the dialog's decide
    kStepPosition = 2,    // the base point
    kStepRotation = 3,    // the angle
};

// The records the dialogs send.
constexpr int kDecide = 902;
constexpr int kTake = 901;
constexpr int kRelease = 323;

// The pen attributes a module's figures take from its pen.
enum PenField : unsigned {
    kPenGroup = 1,
    kPenLayer = 2,
    kPenColour = 4,
    kPenLineKind = 8,
    kPenLineWidth = 16,
};

// The axis catch of the rotation: within this many millimetres of the
// base point's x (or y) the end takes it.
constexpr double kAxisCatch = 5.0;

// The end of the rotation line from base point `p` towards `q`, caught to
// the vertical and horizontal through `p` (both ends of the range count).
DPT CaughtEnd(const DPT& p, DPT q);

// How the module's dialog is reached; without a binding (the module alone,
// in tests) nothing is shown.
struct DialogHooks {
    // At the command's start: made when it is not yet, set up for a new
    // start where the dialog does so, shown in front for command `id`.
    // Null: as show_for.
    std::function<void(int id)> start;
    // Made when it is not yet, shown in front for command `id`.
    std::function<void(int id)> show_for;
    // Hidden (0) or shown again (1).
    std::function<void(int mode)> show;
};

// How one module differs from the shape above.
struct Row {
    const char* name;     // the module's class, as the registry names it
    int command;
    const char* pen_name; // the pen table's entry assigned to the module
    bool ok_button;       // step 1's guide names 「ＯＫ」, else 「決定」
    // Whether step 3 turns the part of `record`; without it the position
    // click commits. Null: every part turns.
    bool (*turns)(const B_PART& record);
    unsigned pen_fields;  // PenField: what the figures take from the pen
    // The part of `record` into `out`; false when the record makes none
    // (a value out of range, a part larger than block 1).
    bool (*build)(const B_PART& record, part_figures::Figures* out);
    // The block's name for `record`.
    std::string (*block_name)(const B_PART& record);
    // The turn of step 3 for base point `p` and the cursor `q` (base
    // coordinates), which it may move (the guide line ends there). Null:
    // `q` caught to the axes (CaughtEnd) and the direction to it.
    double (*angle)(const B_PART& record, const DPT& p, DPT* q);
    // What the drag adds to that turn; the block's definition keeps it.
    // Null: nothing.
    double (*extra_turn)(const B_PART& record);
    // Whether a commit leaves the part in place for the next one, at the
    // same base point in step 3. Null: never.
    bool (*repeats)(const B_PART& record);
};

// Whether `row` builds `record` into a part: the dialogs' check.
bool Builds(const Row& row, const B_PART& record);
// The kind name of a record as a block name (its first 49 bytes).
std::string KindName(const B_PART& record);

// What lasts from one event to the next, one per module.
struct State {
    Step step = kStepParameters;
    int command = 0;
    B_PART record{};
    DPT base{};          // the base point (base coordinates of the pen's group)
    double angle = 0;    // the rotation, radians
    LINE rotation{};     // the guide line, base coordinates
    ModulePen pen;
    CFeedback shown;     // the guide line while it is shown
    DialogHooks dialog;
};

class CPlacedPart : public CDrawData {
public:
    // ---- The contract ----
    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int HideDialog();
    int SyncPen(int type);

    // ---- The steps ----
    int BuildSymbol();
    int OnLeftButton();
    int OnPositionClick();
    int OnRotationClick();
    int OnDragMove();
    int UpdateGuideMarks();
    int OnRightButton();
    // The block made of block 2 turned back about the base point, put into
    // the drawing with one undo step; the module back at its parameters.
    int CommitBlock();

    const Row& TableRow() const { return row_; }

protected:
    CPlacedPart(const Row& row, State& state) : row_(row), s_(state) {}

    bool Running() const;
    // The cursor (window pixels) in base coordinates of the pen's group.
    DPT CursorBase(const DPT& window) const;
    // The drag image taken off; the screen counts as fresh after.
    void TakeImageOff();
    // The part turned about the base point as the cursor at `cursor`
    // (base coordinates) turns it (block 2), the guide line shown.
    void ShowTurned(DPT cursor);

    // Mode 1: the dialog shown for the command; 0: hidden.
    void ShowDialog(int mode);

    const Row& row_;
    State& s_;
    DDE_BUF event_{};
    POINT mouse_{};
};

}  // namespace placed_part
