// A program's resources: menus, accelerator tables, toolbars, the string
// table, cursors, icons, bitmaps and dialog templates, as the resource compiler emits them
// from the program's resource file (UTF-8 text, compiled at build time into
// CP932 tables). A program registers its module once at start; lookups then
// find a resource by id. Qt-free: the window layer's backends turn these
// tables into widgets, the core and the tests read them as data.
#pragma once

#include <cstdint>

#include "platform/types.h"

// Window styles.
constexpr UINT WS_OVERLAPPED = 0x00000000;
constexpr UINT WS_POPUP = 0x80000000;
constexpr UINT WS_CHILD = 0x40000000;
constexpr UINT WS_MINIMIZE = 0x20000000;
constexpr UINT WS_VISIBLE = 0x10000000;
constexpr UINT WS_DISABLED = 0x08000000;
constexpr UINT WS_CLIPSIBLINGS = 0x04000000;
constexpr UINT WS_CLIPCHILDREN = 0x02000000;
constexpr UINT WS_MAXIMIZE = 0x01000000;
constexpr UINT WS_CAPTION = 0x00C00000;
constexpr UINT WS_BORDER = 0x00800000;
constexpr UINT WS_DLGFRAME = 0x00400000;
constexpr UINT WS_VSCROLL = 0x00200000;
constexpr UINT WS_HSCROLL = 0x00100000;
constexpr UINT WS_SYSMENU = 0x00080000;
constexpr UINT WS_THICKFRAME = 0x00040000;
constexpr UINT WS_GROUP = 0x00020000;     // on a control
constexpr UINT WS_TABSTOP = 0x00010000;   // on a control
constexpr UINT WS_MINIMIZEBOX = 0x00020000;
constexpr UINT WS_MAXIMIZEBOX = 0x00010000;
constexpr UINT WS_OVERLAPPEDWINDOW = 0x00CF0000;

// Dialog styles.
constexpr UINT DS_SYSMODAL = 0x0002;
constexpr UINT DS_SETFONT = 0x0040;
constexpr UINT DS_MODALFRAME = 0x0080;
constexpr UINT DS_CONTROL = 0x0400;
constexpr UINT DS_CENTER = 0x0800;
constexpr UINT DS_CENTERMOUSE = 0x1000;

// Edit styles.
constexpr UINT ES_LEFT = 0x0000;
constexpr UINT ES_CENTER = 0x0001;
constexpr UINT ES_RIGHT = 0x0002;
constexpr UINT ES_MULTILINE = 0x0004;
constexpr UINT ES_UPPERCASE = 0x0008;
constexpr UINT ES_LOWERCASE = 0x0010;
constexpr UINT ES_PASSWORD = 0x0020;
constexpr UINT ES_AUTOVSCROLL = 0x0040;
constexpr UINT ES_AUTOHSCROLL = 0x0080;
constexpr UINT ES_NOHIDESEL = 0x0100;
constexpr UINT ES_READONLY = 0x0800;
constexpr UINT ES_WANTRETURN = 0x1000;
constexpr UINT ES_NUMBER = 0x2000;

// Button styles: the low four bits are the button's type.
constexpr UINT BS_PUSHBUTTON = 0x0000;
constexpr UINT BS_DEFPUSHBUTTON = 0x0001;
constexpr UINT BS_CHECKBOX = 0x0002;
constexpr UINT BS_AUTOCHECKBOX = 0x0003;
constexpr UINT BS_RADIOBUTTON = 0x0004;
constexpr UINT BS_3STATE = 0x0005;
constexpr UINT BS_AUTO3STATE = 0x0006;
constexpr UINT BS_GROUPBOX = 0x0007;
constexpr UINT BS_AUTORADIOBUTTON = 0x0009;
constexpr UINT BS_TYPEMASK = 0x000F;
constexpr UINT BS_LEFTTEXT = 0x0020;
constexpr UINT BS_PUSHLIKE = 0x1000;

// Static styles: the low five bits are the static's type.
constexpr UINT SS_LEFT = 0x0000;
constexpr UINT SS_CENTER = 0x0001;
constexpr UINT SS_RIGHT = 0x0002;
constexpr UINT SS_ICON = 0x0003;
constexpr UINT SS_BLACKRECT = 0x0004;
constexpr UINT SS_GRAYRECT = 0x0005;
constexpr UINT SS_WHITERECT = 0x0006;
constexpr UINT SS_BLACKFRAME = 0x0007;
constexpr UINT SS_GRAYFRAME = 0x0008;
constexpr UINT SS_WHITEFRAME = 0x0009;
constexpr UINT SS_LEFTNOWORDWRAP = 0x000C;
constexpr UINT SS_BITMAP = 0x000E;
constexpr UINT SS_ETCHEDFRAME = 0x0012;
constexpr UINT SS_TYPEMASK = 0x001F;
constexpr UINT SS_NOPREFIX = 0x0080;
constexpr UINT SS_NOTIFY = 0x0100;
constexpr UINT SS_CENTERIMAGE = 0x0200;
constexpr UINT SS_CENTERVERT = 0x0200;  // a text centred vertically
constexpr UINT SS_SUNKEN = 0x1000;

// Combo box styles: the low two bits are the kind.
constexpr UINT CBS_SIMPLE = 0x0001;
constexpr UINT CBS_DROPDOWN = 0x0002;
constexpr UINT CBS_DROPDOWNLIST = 0x0003;
constexpr UINT CBS_AUTOHSCROLL = 0x0040;
constexpr UINT CBS_SORT = 0x0100;
constexpr UINT CBS_HASSTRINGS = 0x0200;
constexpr UINT CBS_NOINTEGRALHEIGHT = 0x0400;

// List box styles.
constexpr UINT LBS_NOTIFY = 0x0001;
constexpr UINT LBS_SORT = 0x0002;
constexpr UINT LBS_MULTIPLESEL = 0x0008;
constexpr UINT LBS_HASSTRINGS = 0x0040;
constexpr UINT LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr UINT LBS_EXTENDEDSEL = 0x0800;

// List view styles (the low two bits are the view) and extended styles.
constexpr UINT LVS_ICON = 0x0000;
constexpr UINT LVS_REPORT = 0x0001;
constexpr UINT LVS_SMALLICON = 0x0002;
constexpr UINT LVS_LIST = 0x0003;
constexpr UINT LVS_TYPEMASK = 0x0003;
constexpr UINT LVS_SINGLESEL = 0x0004;
constexpr UINT LVS_SHOWSELALWAYS = 0x0008;
constexpr UINT LVS_NOSORTHEADER = 0x8000;
constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;

// Tree view styles.
constexpr UINT TVS_HASBUTTONS = 0x0001;
constexpr UINT TVS_HASLINES = 0x0002;
constexpr UINT TVS_LINESATROOT = 0x0004;
constexpr UINT TVS_SHOWSELALWAYS = 0x0020;

// Up-down styles (vertical when UDS_HORZ is clear).
constexpr UINT UDS_ARROWKEYS = 0x0020;
constexpr UINT UDS_HORZ = 0x0040;

// Track bar styles (horizontal when TBS_VERT is clear).
constexpr UINT TBS_AUTOTICKS = 0x0001;
constexpr UINT TBS_VERT = 0x0002;
constexpr UINT TBS_HORZ = 0x0000;
constexpr UINT TBS_NOTICKS = 0x0010;

// Progress bar and scroll bar styles.
constexpr UINT PBS_SMOOTH = 0x0001;
constexpr UINT SBS_HORZ = 0x0000;
constexpr UINT SBS_VERT = 0x0001;

// What a control of a dialog template is; one per kind word of the
// resource file. Buttons and statics also carry their type in the style
// (BS_DEFPUSHBUTTON, SS_BLACKFRAME, ...), as the class library has it.
enum class DialogItemKind : uint8_t {
    kStatic = 0,     // a text
    kFrame,          // a static frame or sunken cell (SS_*FRAME / SS_SUNKEN)
    kPicture,        // a static showing a bitmap or icon resource
    kGroupBox,
    kEdit,
    kPushButton,     // BS_PUSHBUTTON or BS_DEFPUSHBUTTON
    kCheckBox,       // BS_CHECKBOX or BS_AUTOCHECKBOX
    kRadio,          // BS_RADIOBUTTON or BS_AUTORADIOBUTTON
    kComboBox,
    kListBox,
    kListView,
    kTreeView,
    kTab,
    kUpDown,
    kTrackBar,
    kProgress,
    kIpAddress,
    kScrollBar,
};
constexpr int kDialogItemKindCount = static_cast<int>(DialogItemKind::kScrollBar) + 1;

// A control of a dialog template. Places and sizes in dialog units from
// the dialog's client origin; a combo box's `cy` is its dropped height.
// `text` is CP932 ("&" before a mnemonic letter); a picture's is
// "bitmap:<id>" or "icon:<id>". `id` is -1 for a control without one.
// `style` holds WS_VISIBLE, WS_TABSTOP, WS_GROUP, WS_DISABLED, WS_BORDER,
// WS_H/VSCROLL and the kind's own bits; `exStyle` a list view's LVS_EX_.
struct ResDialogItem {
    DialogItemKind kind;
    int32_t id;
    const char* text;
    int16_t x;
    int16_t y;
    int16_t cx;
    int16_t cy;
    uint32_t style;
    uint32_t exStyle;
};

// A dialog template: caption (CP932), size in dialog units, its place
// (`placed`: x, y given by the template; else 0, 0), its font (CP932 face
// and points) and style (WS_POPUP or WS_CHILD, WS_CAPTION, WS_SYSMENU,
// WS_MINIMIZEBOX, WS_BORDER, WS_VISIBLE, DS_MODALFRAME, DS_SYSMODAL,
// DS_SETFONT), then its controls in tab order.
struct ResDialog {
    uint32_t id;
    const char* caption;
    int16_t x;
    int16_t y;
    int16_t cx;
    int16_t cy;
    bool placed;
    const char* face;
    uint16_t points;
    uint32_t style;
    const ResDialogItem* items;
    uint32_t count;
};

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
    const ResDialog* dialogs;
    uint32_t dialogCount;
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
const ResDialog* FindDialogResource(UINT id);

// Copies string `id` into `buffer` (CP932, cut on a character boundary,
// always terminated); answers the bytes copied, 0 when there is none.
int LoadString(UINT id, char* buffer, int size);
