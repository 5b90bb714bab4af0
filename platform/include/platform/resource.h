// A program's resources: menus, accelerator tables, toolbars, the string
// table, cursors, icons and bitmaps, as the resource compiler emits them
// from the program's resource file (UTF-8 text, compiled at build time into
// CP932 tables). A program registers its module once at start; lookups then
// find a resource by id. Qt-free: the window layer's backends turn these
// tables into widgets, the core and the tests read them as data.
#pragma once

#include <cstdint>

#include "platform/types.h"

// Menu item flags (the class library's MF_ values where it has them).
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;

// One item of a menu resource, in a flat list in menu order: a popup's
// items follow it at `depth` + 1. `text` is CP932 with "&" before the
// mnemonic letter ("&&" a literal ampersand) and "\t" before the shortcut
// shown at the right; null for a separator.
struct ResMenuItem {
    uint16_t depth;
    uint16_t flags;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED
    uint32_t id;     // command id; 0 for popups and separators
    const char* text;
};
struct ResMenu {
    uint32_t id;
    const ResMenuItem* items;
    uint32_t count;
};

// Accelerator entries: virtual keys with modifier flags. First matching
// entry of a table wins.
constexpr uint8_t FVIRTKEY = 0x01;
constexpr uint8_t FSHIFT = 0x04;
constexpr uint8_t FCONTROL = 0x08;
constexpr uint8_t FALT = 0x10;
struct ResAccel {
    uint8_t fVirt;  // FVIRTKEY | FSHIFT | FCONTROL | FALT
    uint16_t key;   // a VK_ code
    uint16_t cmd;
};
struct ResAccelTable {
    uint32_t id;
    const ResAccel* entries;
    uint32_t count;
};

// Virtual keys used by the accelerator tables.
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10;
constexpr uint16_t VK_CONTROL = 0x11;
constexpr uint16_t VK_MENU = 0x12;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21;  // Page Up
constexpr uint16_t VK_NEXT = 0x22;   // Page Down
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
constexpr uint16_t VK_F1 = 0x70;  // VK_F1 + n - 1 for Fn, up to F24

// An image resource: 32-bit ARGB pixels, row by row from the top. Cursors
// have a hot spot; a toolbar's picture is its buttons side by side.
struct ResImage {
    uint32_t id;
    int32_t width;
    int32_t height;
    int32_t hotX;
    int32_t hotY;
    const uint32_t* pixels;
};

// A toolbar: its buttons in order (0 for a separator) and one picture of
// `buttonWidth` x `buttonHeight` per button that is not a separator, in
// `bitmap` side by side in the same order.
struct ResToolbar {
    uint32_t id;
    int32_t buttonWidth;
    int32_t buttonHeight;
    const uint32_t* commands;
    uint32_t count;
    ResImage bitmap;
};

// The string table: text CP932; for a command id "prompt\ntip".
struct ResString {
    uint32_t id;
    const char* text;
};

struct ResourceModule {
    const char* name;
    const ResMenu* menus;
    uint32_t menuCount;
    const ResAccelTable* accelerators;
    uint32_t acceleratorCount;
    const ResToolbar* toolbars;
    uint32_t toolbarCount;
    const ResString* strings;
    uint32_t stringCount;
    const ResImage* cursors;
    uint32_t cursorCount;
    const ResImage* icons;
    uint32_t iconCount;
    const ResImage* bitmaps;
    uint32_t bitmapCount;
};

// Registers a module (kept, not copied; registering it again does
// nothing). Lookups search the modules in the order registered.
void RegisterResourceModule(const ResourceModule* module);
void UnregisterResourceModule(const ResourceModule* module);

const ResMenu* FindMenuResource(UINT id);
const ResAccelTable* FindAcceleratorResource(UINT id);
const ResToolbar* FindToolbarResource(UINT id);
const ResString* FindStringResource(UINT id);
const ResImage* FindCursorResource(UINT id);
const ResImage* FindIconResource(UINT id);
const ResImage* FindBitmapResource(UINT id);

// Copies string `id` into `buffer` (CP932, cut on a character boundary,
// always terminated); answers the bytes copied, 0 when there is none.
int LoadString(UINT id, char* buffer, int size);
