// Keys and accelerators.
//
// Keys reach the program as WM_KEYDOWN / WM_KEYUP (WM_SYSKEYDOWN /
// WM_SYSKEYUP while Alt is held) with VK_ codes (resource.h), posted to
// the window with the keyboard focus like other input, so they pass
// PreTranslateMessage of that window, its parents and the application
// first. A frame turns them into commands there with its accelerator table:
// TranslateAccelerator sends WM_COMMAND (high word 1) to the frame for the
// first entry of the table that matches the key and exactly its Shift,
// Ctrl and Alt. A table serves only keys of the frame and its child
// windows: a modeless dialog is a top-level window of its own, so its keys
// never reach the frame's table.
//
// The key message's lParam is Win32's (repeat count 1, bit 29 Alt, bit 30
// the key was down before, bit 31 released); the layer carries Shift in
// bit 25 and Ctrl in bit 26, so that translation sees the modifiers as they
// were when the key was pressed.
#pragma once

#include "platform/resource.h"
#include "platform/wnd.h"

constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;

using HACCEL = const ResAccelTable*;

// Table `id` of the registered resources; null when there is none.
HACCEL LoadAccelerators(HINSTANCE instance, UINT id);

// A table made at run time from a copy of `count` entries (the first
// matching entry wins, as in a resource's table); null for no entries. It
// lives until DestroyAcceleratorTable, and a frame using it must be given
// another table first.
HACCEL CreateAcceleratorTable(const ResAccel* entries, int count);
// Frees a table made by CreateAcceleratorTable; FALSE for any other.
BOOL DestroyAcceleratorTable(HACCEL table);
// Copies up to `size` entries of `table` into `out` and answers how many;
// with a null `out` answers how many the table has.
int CopyAcceleratorTable(HACCEL table, ResAccel* out, int size);

// When `msg` is a key press of `frame` or one of its child windows that
// matches an entry of `table`: sends WM_COMMAND with the entry's command
// to the frame and answers TRUE; otherwise FALSE.
int TranslateAccelerator(HWND frame, HACCEL table, MSG* msg);

// A frame's accelerator table, as its PreTranslateMessage uses it.
class CAcceleratorTable {
public:
    // Loads table `id` for `frame`; the frame's menu bar then leaves out
    // the mnemonics that Alt keys of the table take. FALSE when there is
    // no such table.
    BOOL Load(CWnd* frame, UINT id);
    // Uses `table` (null: none) for `frame`, as Load does.
    void Attach(CWnd* frame, HACCEL table);
    // For the frame's PreTranslateMessage: TranslateAccelerator with the
    // frame's window and the table.
    BOOL Translate(MSG* msg) const;
    HACCEL GetSafeHandle() const { return table_; }

private:
    CWnd* frame_ = nullptr;
    HACCEL table_ = nullptr;
};

// The table whose Alt keys a window's menu bar yields to (set by
// CAcceleratorTable::Load); null for none.
void SetMenuBarAccelerators(HWND window, HACCEL table);
HACCEL GetMenuBarAccelerators(HWND window);
// A menu bar caption as shown with `table`: the "&" of its mnemonic is
// dropped when Alt with that letter or digit is a key of the table (the
// accelerator wins; two equal shortcuts would fire neither).
std::string MenuBarCaption(const std::string& text, HACCEL table);

// Key input in Win32 form, queued for `window` as real input is: `vk` a
// VK_ code, `modifiers` FSHIFT / FCONTROL / FALT, `down` press or release,
// `repeat` a press of a key already down. Backends turn their key events
// into this call, and tests call it to simulate keys.
void PostKeyInput(HWND window, UINT vk, UINT modifiers, bool down = true, bool repeat = false);
// The FSHIFT / FCONTROL / FALT state carried by a key message.
UINT KeyModifiers(const MSG& msg);
