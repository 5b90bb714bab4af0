// CGridLineCommand: structural grids, sets of X axes crossed by Y axes with
// their dimension chains and circled axis marks, each one element of the
// grid list (CStreetList).
// - 600 makes a grid from the parameters of dialog 322 and places it with
//   the mouse: the made grid follows the cursor until a click stores it;
// - 601 inserts a pitch (dialog 330) after each axis clicked;
// - 602 changes the pitch that follows a picked axis (dialog 330);
// - 603 removes the pitch that follows a picked axis;
// - 604 changes a picked grid's parameters in dialog 322.
//
// Made by a router for one call like every command module: what lasts from
// one event to the next lives in the statics below, in the work buffer
// (block 1: the figures of the grid that follows the cursor in 600, or of
// the grid under the cursor in 604; block 2: the moved copy of the drag),
// in CZemInfo::ms (state 1 while a grid follows the cursor, its first point
// the grid's origin in base coordinates) and in CZemInfo::f_dsp.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/dde_buf.h"
#include "records/figures.h"
#include "records/structural.h"
#include "shared/feedback.h"
#include "math/pi.h"

// The module reaches its dialogs through these hooks, so that it runs
// without windows in tests; an empty hook does nothing.
struct GridLineHooks {
    // Dialogs 322 and 330 made hidden the first time, the main window in
    // front.
    std::function<void()> open_dialogs;
    // Dialog 322 set to its defaults for command `id` (600 or 604); shown
    // when `show`.
    std::function<void(int id, bool show)> init_grid;
    // Dialog 322 loaded with a picked grid's parameters (angle in degrees)
    // for 604 and shown.
    std::function<void(const B_STREET& param)> load_grid;
    // Dialog 322 shown (1) or hidden (0).
    std::function<void(int mode)> show_grid;
    // Dialog 330 set for command `id` (601 "挿入", 602 "変更") and shown.
    std::function<void(int id)> set_pitch;
    // Dialog 330 given the pitch to change.
    std::function<void(double pitch)> load_pitch;
    // Dialog 330 shown (1) or hidden (0).
    std::function<void(int mode)> show_pitch;
};
GridLineHooks& GridLineCommandHooks();
void ResetGridLineHooks();

class CGridLineCommand : public CDrawData {
public:
    CGridLineCommand() = default;
    ~CGridLineCommand() = default;

    static constexpr int kCreate = 600;
    static constexpr int kInsert = 601;
    static constexpr int kPitch = 602;
    static constexpr int kRemove = 603;
    static constexpr int kAttributes = 604;
    static constexpr int kRelease = 323;
    static constexpr int kTake = 901;
    static constexpr int kDecide = 902;
    static constexpr unsigned kMenu = 181;
    static constexpr int kFontBytes = 256;
    // Dialog 322's record: the parameters and the font name.
    static constexpr int kGridRecordLength = 16 + static_cast<int>(sizeof(B_STREET)) + kFontBytes;
    static constexpr int kPitchRecordLength = 16 + static_cast<int>(sizeof(double));

    // Popup items of menu 181.
    static constexpr unsigned kItemParameters = 560;
    static constexpr unsigned kItemReset = 561;
    static constexpr unsigned kItemCreate = 562;  // 562-566: the five commands
    static constexpr unsigned kItemPen = 567;     // 567-570: pen, layer, touch layer, touch attribute

    // What grid_step waits for.
    enum Step : int {
        kStepPick = 1,   // every command's first; in 602-604 the axis or grid to work on
        kStepPitch = 2,  // 602: dialog 321's new pitch for the picked axis
        kStepGrid = 4,   // 604: dialog 322's attributes for the picked grid
    };

    static constexpr double kPi = korvo_math::kPi;
    static constexpr double kHalfPi = korvo_math::kPi / 2;

    // The drag image of 600's grid and the preview of 601: the binding
    // takes them off at every end and a repaint forgets them.
    static CFeedback& Feedback();

    // ---- The contract (grid_line_command.cpp) ----
    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int OnPopup(unsigned id);
    int Cancel();
    int HideDialog();
    int SyncPen(int type);

    int ShowPopup();
    int BackToDialog();
    int OnHover();
    int OnClick();

    // ---- 600 (grid_line_create.cpp) ----
    // The decided parameters made into a grid at the cursor, held back from
    // the list and following the cursor. A grid the list refuses (a sixth
    // one) beeps and shows the dialog again.
    int ApplyCreate();
    int DragGrid();
    int PlaceGrid();

    // ---- 601-603 (grid_line_pitches.cpp) ----
    // The first axis of a grid that counts under the cursor into the pick
    // record: 1. For 602 and 603 the last axis of a direction owns no pitch
    // and is refused: 0, the pick record's lines cleared.
    int PickAxis();
    int ApplyInsertPitch();
    int HoverInsert();
    int InsertPitchAt();
    int HoverAxis();
    int PickPitch();
    int ApplyPitchChange();
    int RemovePitchAt();
    // The picked axis of 601 moved by the pitch to where the new axis
    // comes, in base coordinates.
    static LINE InsertPreview(const LINE& axis, double pitch);

    // ---- 604 (grid_line_attributes.cpp) ----
    // The first grid with a counted line, circle or text under the cursor;
    // -1 for none.
    int GridUnderCursor();
    int HoverGrid();
    int PickGrid();
    int ApplyAttributes();

    // ---- Shared by the steps ----
    // A grid figure takes part in the picks: its group active and its layer
    // editable.
    static bool Counts(int group, int layer);
    // The stored grid g's lines, circles and texts drawn as hover marks
    // (1 on, 2 off) or as selected (SelectedLine ... with `mode`).
    static void MarkGrid(int g, int mode);
    static void SelectGrid(int g, int mode);
    // The two picked axes marked (1 on, 0 off) or selected (1 on, 2 off).
    static void MarkPicked(int mode);
    static void SelectPicked(int mode);
    // The preview of 601 drawn inverted as a band of Feedback().
    static void ShowPreview();
    // Grid g's figures into block 1 of the work buffer, in pages of 100,
    // with the module pen's group, layer and colour (the texts also with
    // `font`); the counts set. False when a page could not be stored.
    bool GridIntoBlockOne(const STREET& grid, int font);
    // One change of stored grid g by `edit` as one undo step (the grid
    // before, then the grid after), the display list rebuilt and the
    // window repainted. 0 when the edit was refused: nothing recorded.
    int ChangeGrid(int g, const std::function<int()>& edit);
    // Pitch i of the X (or Y) list of a record wherever it lies: the record
    // is packed, so the value is copied out byte by byte.
    static double PitchOf(const B_STREET& param, bool x, int i);

    // ---- The state between events ----
    static int grid_cmd;   // 600-604
    static int grid_step;  // a Step
    static int grid_code;  // the last dialog code
    static H_FIG grid_pen;
    static H_FIG grid_savedpen;
    static B_STREET grid_param;            // the last record of dialog 322
    static char grid_font[kFontBytes];     // the font name sent with it
    static double grid_pitch;              // the pitch of dialog 330; 0 none yet
    static int grid_hovered;               // the grid marked by the hover of 604; -1 none
    // The picked axis.
    struct Pick {
        uint8_t x_axis;
        uint8_t y_axis;
        int32_t grid;
        LINE axis;
        LINE next;  // zero when the axis is the last of its direction
    };
    static Pick grid_pick;

    // The event this call carries.
    POINT mouse_pt{};
    DDE_BUF event{};
};
