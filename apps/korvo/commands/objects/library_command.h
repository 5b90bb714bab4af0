// CLibraryCommand: the parts-library commands, which go through the
// parts-library manager `libmanager`.
//   700 call: the user chooses a part in the manager, which hands it over
//       as TEMP\library.zem with its placement parameters; the part follows
//       the cursor, scaled, turned and moved into its group and layer, and
//       is committed with one undo step per click;
//   701 register: the figures a window catches are written to
//       TEMP\library.zem and handed to the manager, which stores them;
//   702 edit: the manager edits its parts in its own window.
//
// Made by a router for one call like every command module: what lasts from
// one event to the next lives in LibraryState(), in CZemInfo::ms and
// CZemInfo::f_dsp, in the work buffer and in TEMP files. The members are
// spread over units by concern:
//   library_command.cpp    the contract, the register window, switches,
//                          guides and the popup menu
//   library_exchange.cpp   the messages to the manager, the drawing-table
//                          hand-over and the drawing it asks to open
//   library_placing.cpp    the delivered part: load, drag, aids, rotation,
//                          base point, offsets, commit, fitting hand-off
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "records/library_exchange.h"
#include "shared/feedback.h"

// What the module keeps between events (zero at the program's start).
struct LibraryModuleState {
    int32_t command = 0;   // 700, 701 or 702
    int32_t step = 0;      // see kStep* below
    int32_t aid = 0;       // 0, 100 X fixed, 200 Y fixed, 300 along a line
    int32_t rotating = 0;  // 1 while a freehand rotation is set
    B_LIBRARY param{};     // the part in hand's placement parameters
    DPT refpoint{};        // base point of aids 100 and 200, base mm
    LINE refline{};        // reference line of aid 300, base mm
    DPT centre{};          // centre of a freehand rotation, base mm
    LINE rubber{};         // its rubber line, window pixels
    DPT corner1{};         // register window, base mm of its group, unturned
    DPT corner2{};
};
LibraryModuleState& LibraryState();
void ResetLibraryState();

// What the right-button menu shows checked and greyed.
struct LibraryPopupState {
    int command = 0;         // 700, 701, 702: position 0, 1 or 2 checked
    bool part_in_hand = false;  // items 564-571 enabled
    int aid = 0;             // 100, 200, 300: position 10, 11 or 12 checked
};

// The module's menu, dialogs and the program around it reach it through
// these hooks, so that the module runs without them: without a popup the
// right button cancels, without a dialog its item beeps and changes
// nothing.
struct LibraryHooks {
    // Menu 128 at the window point; 0 when it could not be shown.
    std::function<int(int x, int y, const LibraryPopupState& state)> popup;
    // The modal questions: true with the answer, false when cancelled.
    std::function<bool(double* degrees)> ask_angle;
    std::function<bool(int* cell)> ask_base;  // 956-964
    std::function<bool(double* x, double* y)> ask_offset;
    // Opens the native drawing folder + name in a new window.
    std::function<int(const char* folder, const char* name)> open_drawing;
    // Every record the module sends the manager, as it goes (tests).
    std::function<void(const DDE_BUF& record)> sent;
};
LibraryHooks& LibraryCommandHooks();
void ResetLibraryHooks();

class CLibraryCommand : public CDrawData {
public:
    CLibraryCommand() = default;
    ~CLibraryCommand() = default;

    static constexpr int kCall = kCmdLibraryCall;          // 700
    static constexpr int kRegister = kCmdLibraryRegister;  // 701
    static constexpr int kEdit = kCmdLibraryEdit;          // 702
    static constexpr unsigned kMenu = 128;

    // Steps.
    static constexpr int kStepStarted = 1;   // 700: not armed yet; 701: first corner awaited
    static constexpr int kStepArmed = 2;     // 700: waiting for a part; 701: first corner taken
    static constexpr int kStepPart = 3;      // 700: a part in hand, or the next awaited
    static constexpr int kStepAidRef = 4;    // 700: the aid's reference taken
    static constexpr int kStepPickBase = 5;  // 700: a new drag base point being picked
    static constexpr int kStepHandedOver = 6;  // 701: the selection handed to the manager
    static constexpr int kStepFitting = -999;  // 700: the fittings module places the part

    // Codes of the manager's records.
    static constexpr int kCodeOpen = 35;
    static constexpr int kCodeCancel = 323;
    static constexpr int kCodeDecide = 902;
    static constexpr int kCodeShowWindow = 340;
    static constexpr int kCodeHideWindow = 341;

    // Popup items.
    static constexpr unsigned kItemCall = 560;
    static constexpr unsigned kItemRegister = 561;
    static constexpr unsigned kItemEdit = 562;
    static constexpr unsigned kItemReset = 563;
    static constexpr unsigned kItemAngleByValue = 564;
    static constexpr unsigned kItemAngleFreehand = 565;
    static constexpr unsigned kItemBaseCell = 566;
    static constexpr unsigned kItemBasePick = 567;
    static constexpr unsigned kItemOffset = 568;
    static constexpr unsigned kItemFixX = 569;
    static constexpr unsigned kItemFixY = 570;
    static constexpr unsigned kItemFixLine = 571;
    static constexpr unsigned kItemPen = 572;
    static constexpr unsigned kItemLast = 575;

    // ---- The contract (library_command.cpp) ----
    // The register window's band, the part's drag image and the freehand
    // rotation's rubber line: the shared pick-window set
    // (shared/window_band.h), which the binding takes off at every end and
    // a repaint forgets.
    static CFeedback& Feedback();

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Cancel();
    int Release();

    // ---- Register and the switches (library_command.cpp) ----
    int RegisterClick();
    int ResetRegister();
    int SwitchLibraryCommand(int id, int code);
    int SetEditMode();
    int SetRegisterMode();

    // ---- The exchange (library_exchange.cpp) ----
    // The drawing the manager asks to open (code 35): 1 when asked to
    // open, 0 for an empty path; a damaged or unfitting path is refused
    // with its message (0).
    int OpenSentDrawing();

    // ---- The called part (library_placing.cpp) ----
    int LoadPart();
    int DragPart();
    int CallClick();
    int CommitPart(DPT* point);
    int PickBasePoint();
    int ResetCall();
    int SetRotation(int item);
    int SetDragBase(int item);
    int SetOffset();
    int SetPositionAid(int item);

    // The current mouse event and record (filled by OnMouse, OnCommand).
    int click_x = 0;
    int click_y = 0;
    unsigned key_flags = 0;
    DDE_BUF record{};
    int32_t record_command = 0;
    int32_t record_code = 0;
};

// The guide's cursor cross, drawn by the moves while a part is in hand,
// taken off the drawing window unless it was repainted since.
void TakeGuideCrossOff();

// The messages to the manager and what Start hands over
// (library_exchange.cpp).
namespace library_exchange {
// Sends `record` to window `to` from the main program's window.
void Send(const DDE_BUF& record, HWND to);
// The manager's window serving `command`, 0 when it does not run.
HWND ManagerWindow(int command);
// The manager's window as the task table holds it now (slot 0).
HWND ManagerSlotWindow();
// The main program's window becomes the foreground window.
void MainWindowToFront();
// The drawing table written to TEMP\_table.dat whole; nothing when it
// cannot be (silently, as the manager then offers no groups).
void WriteTable();
// Start's address of the manager: the start request to a running one,
// raised to the top unless `command` is 701; a manager not running is
// started instead.
void AddressManager(int command);
}  // namespace library_exchange
