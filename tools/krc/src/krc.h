// The resource compiler: a program's resource file (UTF-8 text) read into
// tables whose texts are CP932, and those tables written out as a C++ source
// that defines the program's ResourceModule (platform/resource.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace krc {

struct MenuItem {
    int depth = 0;
    uint16_t flags = 0;   // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED
    uint32_t id = 0;      // 0 for popups and separators
    std::string text;     // CP932, "&" before the mnemonic; empty for a separator
};
struct Menu {
    uint32_t id = 0;
    std::vector<MenuItem> items;
};

struct Accel {
    uint8_t fVirt = 0;
    uint16_t key = 0;
    uint16_t cmd = 0;
};
struct AccelTable {
    uint32_t id = 0;
    std::vector<Accel> entries;
};

// 32-bit ARGB pixels, row by row from the top.
struct Image {
    uint32_t id = 0;
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<uint32_t> pixels;
};

struct Toolbar {
    uint32_t id = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
    std::vector<uint32_t> commands;  // 0 = separator
    Image bitmap;                     // the buttons' pictures side by side
};

struct String {
    uint32_t id = 0;
    std::string text;  // CP932
};

// A dialog template and its controls (platform/resource.h's ResDialog);
// texts CP932, places and sizes in dialog units.
struct DialogItem {
    uint8_t kind = 0;  // a DialogItemKind
    int32_t id = -1;
    std::string text;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
};
struct Dialog {
    uint32_t id = 0;
    std::string caption;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    bool placed = false;
    std::string face;
    int points = 0;
    uint32_t style = 0;
    std::vector<DialogItem> items;
};

struct Module {
    std::vector<Menu> menus;
    std::vector<AccelTable> accelerators;
    std::vector<Toolbar> toolbars;
    std::vector<String> strings;
    std::vector<Image> cursors;
    std::vector<Image> icons;
    std::vector<Image> bitmaps;
    std::vector<Dialog> dialogs;
};

// A refusal: the 1-based line of the resource file and what is wrong there.
struct Error {
    int line = 0;
    std::string message;
};

// Reads a whole resource file. On a fault answers false with the first
// error; `module` then holds nothing useful.
bool Parse(std::string_view text, Module* module, Error* error);

// A key name of an accelerator ("Ctrl+Shift+Delete", "F5", "Alt+D", "B")
// as a virtual key with its FVIRTKEY/FSHIFT/FCONTROL/FALT flags.
bool ParseKey(std::string_view name, uint8_t* fVirt, uint16_t* key);

// The C++ source that defines `const ResourceModule <symbol>` named `name`.
std::string EmitCpp(const Module& module, const std::string& symbol, const std::string& name);

}  // namespace krc
