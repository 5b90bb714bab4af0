// The registry of command modules: every command id that starts a module,
// the module that owns it, the operations the routers hand to that module,
// and the module's place in the dialog hiding and in the pen broadcast.
//
// The table of modules is fixed (all modules of the system, by class name);
// a module's code fills its row by registering its binding. A command id
// whose module is not registered is greyed (CommandEnabled) and the
// dispatcher treats it as an id it does not know: such a command starts
// nothing and cancels nothing.
#pragma once

#include "command_module.h"

// Operations a module offers to the routers: those its class has, but the
// ones its registration keeps back (hiding dialogs and the pen only for the
// modules of those orders).
enum ModuleOp : unsigned {
    kOpStart = 1u << 0,
    kOpMouse = 1u << 1,  // OnMouse and GetGuide under its own mode
    kOpCommand = 1u << 2,
    kOpRedraw = 1u << 3,
    kOpRelease = 1u << 4,
    kOpCancel = 1u << 5,
    kOpPopup = 1u << 6,
    kOpHideDialog = 1u << 7,
    kOpSyncPen = 1u << 8,
    // The module's feedback set (command_module.h), whatever its row
    // offers besides: the routers take it off and hand it the repaints.
    kOpFeedback = 1u << 9,
};

// What a registration keeps back most often: a module without a repaint of
// its own inherits CDrawData's, which would paint the whole drawing a
// second time over the paint that asked for it.
constexpr unsigned kInheritedRedraw = kOpRedraw;

// How a router looks for the module of an id: the ruler is reached only
// through 303 and the division points through 312 (Esc also through 313);
// records reach the architectural symbols for 639 and 641-646 only.
enum class ModuleRoute { kStart, kMode, kRelease, kRecord };

class CModuleRegistry {
public:
    // Fills the row of module `name` (a class name of the table).
    // `never_called`: the operations (kOp*) of its class the routers must
    // not call, each with its reason at the registration; an operation the
    // class does not have is never called anyway. 1; 0 for a name the
    // table does not hold.
    static int Register(const char* name, const ModuleBinding& binding, unsigned never_called = 0);
    // Empties the row again (tests). 1; 0 for an unknown name.
    static int Unregister(const char* name);
    static void UnregisterAll();
    static bool IsRegistered(const char* name);

    // The class name of the module owning `id` for `route`; null when no
    // row of the table owns it (registered or not).
    static const char* OwnerName(int id, ModuleRoute route = ModuleRoute::kStart);
    // The binding of the registered module owning `id` for `route` that
    // offers `op`; null when none does.
    static const ModuleBinding* Find(int id, ModuleRoute route, ModuleOp op);
    // The binding of registered module `name` when it offers `op`.
    static const ModuleBinding* FindByName(const char* name, ModuleOp op);

    // 1 when a row owns `id`, whether registered or not.
    static bool InTable(int id);
    // 1 when a row owns `id`, its module is registered and the id is not
    // withheld.
    static bool Ready(int id);
    // Ids first-last of a registered module kept greyed (or given back):
    // commands served by a companion program that is not installed.
    static void Withhold(int first, int last, bool withheld);

    // The modules whose dialogs HideAllDialogs hides, in its order, and the
    // modules of the pen palette's broadcast, in its order.
    static const char* const* HideOrder(int* count);
    static const char* const* PenBroadcastOrder(int* count);
    // The modules that follow a change in the pen bar, in its order.
    static const char* const* PenBarBroadcastOrder(int* count);
};
