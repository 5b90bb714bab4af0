// What the six structure command modules share: the grid lines, pillars,
// steel pillars, stairs, bodies and architectural symbols.
//
// Each module is made by a router for one call; what lasts between events
// lives in its unit's statics, in CWorkList::data (the current mode),
// CZemInfo::ms, CZemInfo::f_dsp and its dialogs. This unit holds the steps
// they all take the same way: the start and the end of a command, the
// window rectangle with which several of them pick, the right-button menu,
// the guide under the cursor, the pick memory, and the hooks that reach the
// windows (menus, the interrupt tools, the constraint bar), so that the
// modules run without them in tests; an empty hook does nothing and
// answers 0.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"
#include "shared/module_pen.h"
#include "workset/workset.h"

class CDC;

// One right-button menu: the first popup of resource `menu` at window
// point (x, y) of the drawing window, the item at `checked_position` (by
// position, -1 for none) checked and the items `greyed` (by id) greyed.
struct StructurePopup {
    unsigned menu = 0;
    int x = 0, y = 0;
    int checked_position = -1;
    std::vector<unsigned> greyed;
};

struct StructureHooks {
    // The menu tracked; 0 when it could not be had.
    std::function<int(const StructurePopup& popup)> popup;
    // 310 the pen palette, 307 the layer setting.
    std::function<void(int id)> start_command;
    // The drawing commands' constraint bar, which the bodies use: made and
    // given the command (mode 649), shown (1) or hidden (0).
    std::function<int(int id)> bar_setup;
    std::function<int(int on)> bar_show;
    // The bar's horizontal/vertical mode: 1 on, 0 off.
    std::function<int()> bar_aligning;
};
StructureHooks& StructureFrameHooks();
void ResetStructureHooks();
// The hooks bound to the program's menus and interrupt tools (the
// constraint bar is bound by its owner, command_modules.cpp).
void InstallStructureHooks();

namespace structure_frame {

// Start's common steps for command `id`, after the module cleared its
// work buffer (ClearBuffer): no rubber band, `id` the current mode, the
// guide buffer cleared.
void BeginCommand(int id);
// Release's common end: no current mode, the first two points of
// CZemInfo::ms forgotten, the screen counted as repainted.
void EndCommand();

// The pen hook of a module: `running` when the current mode is one of its
// ids. `finish` (may be null) is the module's second pen for finish lines
// ("仕上げ線"), whose width `finish_min_width` raises (0 leaves it).
void SyncPen(ModulePen& pen, int code, const char* name, bool running, H_FIG* finish = nullptr,
             int finish_min_width = 0);

// The window rectangle of the modules that pick by a window: open while
// the first corner is taken, that corner kept in base coordinates of the
// module pen's group without its turn, so that a scroll moves it along.
struct PickWindow {
    int32_t open = 0;
    DPT first{};
};
// The band of the window on the screen, which the bindings of the modules
// that pick by a window take off at every end (each names it as its
// Feedback()).
CFeedback& WindowFeedback();
// A click with the window closed: opened at window point `at`.
void BeginWindow(PickWindow& window, POINT at, int group);
// A move while open: the rectangle from the kept corner to `at`, the last
// one taken off first.
void DragWindow(CDrawData& module, PickWindow& window, POINT at, int group);
// The base point of window point `at` as the window's corners are kept.
DPT WindowCorner(POINT at, int group);
// Closes an open window and takes its rectangle off the screen (drawn
// once more, inverting). 0 when it was not open.
int EndWindow(PickWindow& window);
// Closes an open window without touching the screen.
void CloseWindow(PickWindow& window);
// The base rectangle of the two corners in the group's unturned frame,
// as the lists' window picks take it: lower left and upper right.
void OrderCorners(DPT* first, DPT* second);

// The module's menu through the hook. 0 when it was not shown (the caller
// then cancels the step).
int ShowPopup(unsigned menu, POINT at, int checked_position, std::initializer_list<unsigned> greyed);

// The popup items every module ends with, from `pen_item` on: the pen
// palette, the layer setting, the touch layer, the touch attribute. 1 for
// one of them.
int CommonPopupItem(unsigned id, unsigned pen_item);

// How the guide under the cursor is shown.
enum HoverKind {
    kHoverPlain,     // grid lines: nothing while a band is up
    kHoverSymbols,   // symbols: the message kept while a band is up
    kHoverDragSign,  // pillars, steel pillars: the found point's sign in the drag-base step
    kHoverPointSign  // stairs, bodies: the point sign at the cursor too
};
// The guide at `at` after a move whose band drew nothing. `drag_step` for
// kHoverDragSign. 1.
int HoverGuide(HoverKind kind, POINT at, bool drag_step);
// A click's first step for the modules whose guide leaves a sign (the
// right button of the pillars and steel pillars, both buttons of the stairs
// and bodies): the found point's square taken off unless the screen was
// repainted, the guide forgotten. With `cross` (the guide of
// kHoverPointSign) the cursor's cross goes too, only while the guide
// records it on the screen, so that a second call draws nothing back.
void EraseGuideSign(bool cross = false);

// The counts with which a module makes the work buffer ready to take
// copies of its `count` elements of kind `kind` (kObjPillar, kObjSteel,
// kObjSign ...) before a change: AllocateObjMemory(&counts).
OBJ_NO PickCounts(int kind, long count);

}  // namespace structure_frame
