// The clipboard, for bitmaps (the one format the system puts there and
// takes from it). Qt-free: when a window layer with a window system runs,
// its clipboard is the window system's (an image there is what other
// programs see); otherwise the process keeps one of its own.
//
// The clipboard must be open for everything but IsClipboardFormatAvailable:
// when OpenClipboard fails, the calls that follow change nothing.
#pragma once

#include "platform/dc.h"
#include "platform/types.h"

constexpr UINT CF_BITMAP = 2;

// Opens the clipboard for `owner` (a window, or 0); FALSE when it is
// already open or the owner is no window.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Takes everything off the clipboard; the clipboard's bitmaps are freed.
BOOL EmptyClipboard();
// Puts a copy of the bitmap on the clipboard, which answers its own handle
// (0 when refused: not open, another format, no bitmap). The caller's
// bitmap stays the caller's: it may be deleted or drawn on afterwards.
HBITMAP SetClipboardData(UINT format, HBITMAP bitmap);
// The clipboard's bitmap (0 when there is none or it is not open). The
// handle belongs to the clipboard and stays valid until it is emptied or
// given new data; DeleteObject refuses it.
HBITMAP GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
