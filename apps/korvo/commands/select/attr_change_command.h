// CAttrChangeCommand: a new coordinate group, layer, colour, line kind and
// line width for picked figures and elements.
//
// Three commands share the module:
// - 260, a range: everything of one coordinate group that a window picks
//   (single figures, texts and elements of every kind) is changed in one
//   step: block 1 holds the figures as picked, block 2 their changed
//   copies, which replace them in the drawing as one undo step;
// - 274, a part of one plain line, circle or ellipse between two points
//   picked on it: the figure is split there and only the chosen piece
//   changes (one undo step);
// - 275, the figures under the cursor, click after click, each changed in
//   place in the store or in the element that owns it (one undo step per
//   click).
// The new values come from dialog 300 and the attributes to apply from
// dialog 317, as an ATTR_CHANGE record in a decide record (902).
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

#pragma pack(push, 1)
// The attributes to give and which of them to apply (1 = apply).
struct ATTR_CHANGE {
    H_FIG header;         // the new group, layer, colour, line kind and width
    int32_t group_index;  // the dialog's group list selection
    int32_t layer_index;  // the dialog's layer list selection
    uint8_t change_group;
    uint8_t change_layer;
    uint8_t change_line_kind;
    uint8_t change_colour;
    uint8_t change_line_width;
};
#pragma pack(pop)
static_assert(sizeof(ATTR_CHANGE) == 28, "ATTR_CHANGE is 28 bytes");

// Which attributes a figure takes, by what it is and who owns it.
enum AttrSet : unsigned {
    kAttrGroup = 1,
    kAttrLayer = 2,
    kAttrColour = 4,
    kAttrLineKind = 8,
    kAttrLineWidth = 16,
    kAttrGroupLayer = kAttrGroup | kAttrLayer,
    kAttrThree = kAttrGroup | kAttrLayer | kAttrColour,
    kAttrNoWidth = kAttrThree | kAttrLineKind,
    kAttrAll = kAttrNoWidth | kAttrLineWidth,
};

// The flagged attributes of `change`, as far as `allowed` lets them, written
// into a figure header or a text header.
void ApplyAttributes(const ATTR_CHANGE& change, unsigned allowed, H_FIG* header);
void ApplyAttributes(const ATTR_CHANGE& change, unsigned allowed, H_WRD* header);

// The dialog the module shows: bound by the dialog's installation, so that
// the module runs without it.
struct AttrChangeHooks {
    std::function<void()> prepare;         // made hidden the first time, lists refilled
    std::function<void(int how)> show;    // 0 hides, 1 shows in front
};
AttrChangeHooks& AttrChangeDialogHooks();
void ResetAttrChangeHooks();

class CAttrChangeCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kRange = 260;
    static constexpr int kTwoPoint = 274;
    static constexpr int kSingle = 275;
    static constexpr int kReset = 10;
    static constexpr int kEnd = 323;
    static constexpr int kApply = 901;
    static constexpr int kDecide = 902;
    static constexpr int kExclusion = 948;
    // The chosen piece of a two-point split is marked by this id.
    static constexpr int32_t kChosenPiece = -999;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    int Release();
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int HideDialog();

    // What the running command waits for between events.
    enum Steps : int {
        kStepFirst = 1,  // every command's first step
        // 260, by range
        kStepCorner1 = 1,          // the window's first corner
        kStepCorner2 = 2,          // its second corner
        kStepRangeParameters = 3,  // the selection taken: the dialog's update
        // 275, one figure at a time
        kStepSingleParameters = 1,  // the dialog's attributes
        kStepFigures = 2,           // the figures, changed one by one
        // 274, a part of one figure
        kStepTarget = 1,          // the figure
        kStepPoint1 = 2,          // the first point on it
        kStepPoint2 = 3,          // the second point
        kStepPiece = 4,           // the piece to change, marked under the cursor
        kStepPartParameters = 6,  // the piece chosen: the dialog's update
    };
    // The step of the running command, for the tests and the guide.
    static int Step();
    // The window's band and the part's rubber line on the screen.
    static CFeedback& Feedback();

    // ---- The range (260) ----
    // The changed copies of block 1's single figures and elements in block
    // 2, each kind by its own rules (the elements' placement fields, frames
    // and owned figures included). False when a page of the single figures
    // could not move.
    bool ChangeSingleFigures(const ATTR_CHANGE& change);
    void ChangeElements(const ATTR_CHANGE& change);

    // A store figure (`kind` 0 point ... 4 text) of `id` changed in place
    // and written back by its id, the change recorded in `step`. False,
    // nothing changed, when it is not found or cannot be written back.
    bool ChangeStoreFigure(int kind, int32_t id, const ATTR_CHANGE& change, class AttrClickStep* step);

private:
    // 260
    void PickRange();
    void TakeRange();
    int ApplyToRange(const ATTR_CHANGE& change);
    // 275
    int HoverFigure();
    void MarkHeld(int mode);
    void ApplyToFigure();
    // 274
    int HoverTarget();
    void PickTwoPoint();
    void PickTarget();
    void PickPoint();
    void PickPiece();
    bool TrackPointOnFigure();
    void PreviewPieces();
    void PaintPieces();
    int ApplyToPart(const ATTR_CHANGE& change);
    void TakeRubberOff();
    void PartMarks(CDC* dc, int mode);
    void CancelPart();

    void ShowDialog(int how);

    unsigned flags_ = 0;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
