// CObjectCommand: blocks made and released, and the symbol commands that
// go through the parts-library manager.
//   270 the figures picked by a window become one block "UnNamed";
//   271 composite elements (walls, blocks, hatchings, every element kind)
//       are released into single figures, by click or by window;
//   703 a block the manager lists is called and placed with the mouse;
//   704 the figures picked are registered with the manager under a name;
//   705 the block clicked is shown in the manager.
//
// Made by a router for one call like every command module: what lasts from
// one event to the next lives in ObjectState(), in CZemInfo::ms and
// CZemInfo::f_dsp, in the work buffer and in TEMP files. The members are
// spread over several units, one per concern:
//   object_command.cpp   the contract, picks, popup menus and guides
//   object_make_block.cpp   a block made from the work buffer
//   object_release.cpp   releases by click and by window
//   object_symbols.cpp   the exchange with the manager and the placing
#pragma once

#include <cstdint>

#include "command_module.h"
#include "shared/feedback.h"
#include "drawset/drawdata.h"
#include "objects/element_hit_test.h"
#include "records/figures.h"
#include "records/library_exchange.h"

// What the module keeps between events (zero at the program's start).
struct ObjectModuleState {
    int32_t sub_command = 0;  // 270, 271, 703, 704 or 705
    int32_t state = 0;  // a CObjectCommand::Step; 0 before the first start
    int32_t exclude = 0;    // 1 while "除外" is on
    int32_t key_flags = 0;  // key bits of the latest mouse event
    DPT first_corner{};     // base mm, pen group, no turn
    DPT second_corner{};
    // 703: placement point to the rotation cursor; 704 and 270: the base
    // point in its start point. Base mm.
    LINE guide{};
    int32_t last_code = 0;
    element_hit_test::Touched touched{};
    SYMBOL_PARAM symbol{};
};
ObjectModuleState& ObjectState();
void ResetObjectState();

class CObjectCommand : public CDrawData {
public:
    CObjectCommand() = default;
    ~CObjectCommand() = default;

    static constexpr int kMakeBlock = 270;
    static constexpr int kRelease = 271;
    static constexpr int kSymbolCall = 703;
    static constexpr int kSymbolRegister = 704;
    static constexpr int kSymbolRefer = 705;
    static constexpr unsigned kSymbolMenu = 114;

    // What the module waits for between events (ObjectModuleState::state).
    // Some numbers name different steps of different commands.
    enum Step : int32_t {
        kWaiting = 1,         // nothing taken yet (703: the manager's parameters)
        kFirstCorner = 2,     // 270, 704: a window's first corner taken
        kSymbolFollows = 3,   // 703: the called symbol follows the cursor
        kSelectionShown = 4,  // 270, 704: the selection shown
        kTurning = 4,         // 703: the placement point taken, the turn awaited
        kHandedOver = 6,      // 704: the selection handed to the manager
        kSymbolPlaced = 6,    // 703: placed and turned, to be stored
    };
    static constexpr unsigned kMakeMenu = 118;

    // Popup items.
    static constexpr unsigned kItemReset = 560;
    static constexpr unsigned kItemExclude = 561;
    static constexpr unsigned kItemDecide = 562;
    static constexpr unsigned kItemCall = 563;
    static constexpr unsigned kItemRegister = 564;
    static constexpr unsigned kItemRefer = 565;
    static constexpr unsigned kItemPen = 566;
    static constexpr unsigned kItemLayer = 567;
    static constexpr unsigned kItemTouchLayer = 568;
    static constexpr unsigned kItemTouchAttr = 569;

    // ---- The contract (object_command.cpp) ----
    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnPopup(unsigned id);
    int OnCommand(DDE_BUF* record);
    int Release();
    int Cancel();
    // The band of the pick window on the screen (shared/window_band.h).
    static CFeedback& Feedback();
    int Redraw(CDC* dc);
    int GetGuide(char* text);

    // ---- A block from the work buffer (object_make_block.cpp) ----
    // The selection of block 1 made a block "UnNamed" about its centre;
    // the module back at state 1 with an empty buffer. 1.
    int MakeObjectFromSelection();
    // The window painted afresh once the step painted over parts of it.
    void RepaintOverPaintedOut();
    // Block 1 made a block `name` at the guide line's start point, with one
    // undo step; added to the symbol file of the symbol parameters when
    // they name one. 0 when the buffer holds nothing a block can hold.
    int MakeObjectFromBuffer(const char* name);

    // ---- Releases (object_release.cpp) ----
    // The elements of ObjectState().touched released into single figures.
    int ReleaseTouchedElements();
    // Every element caught by the window first-second (base mm of the pen
    // group) released; the key flags choose inside or crossing.
    int ReleaseObjectsInRect(DPT* first, DPT* second);

    // ---- The manager (object_symbols.cpp) ----
    int SendDrawingToManager();
    // 704's left click with no window being dragged: the click, snapped,
    // becomes the base point (guide start, buffer's group), then
    // RegisterSymbol.
    int RegisterAtClick();
    int RegisterSymbol();
    int ReferSymbol();
    int SwitchSymbolCommand(int item);
    int OnManagerReply();
    int TakeDrawingSymbol();
    int TakeFileSymbol();
    int PlaceSymbol();
    // The drag and turn of a called symbol at the click point. 0.
    int DragSymbol();
    // The called symbol's block 2 and guide drawn again after a repaint.
    int RedrawSymbol(CDC* dc);

    // The record OnCommand received, copied whole; OnManagerReply reads
    // the manager's reply from it.
    DDE_BUF record{};

    // The click point of the current mouse event, window pixels.
    int click_x = 0;
    int click_y = 0;
};
