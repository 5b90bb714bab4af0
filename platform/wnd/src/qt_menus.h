// Inside the Qt backend: menu bars, popups and keys (qt_menus.cpp,
// qt_keys.cpp), called from the backend's hooks.
#pragma once

#include "platform/wnd_backend.h"

namespace qtwnd {

// The window's menu bar anew from the layer (a frame's QMainWindow's menu
// bar; other windows show none).
void ShowMenuBar(HWND window);
// A popup of the layer at the screen point; ClosePopupMenu closes it.
void ShowPopupMenu(const MenuTree& menu, POINT screen, HWND owner);
void ClosePopupMenu();

// Key events of the layer's windows become its key messages.
void InstallKeyTranslation();
void RemoveKeyTranslation();

}  // namespace qtwnd
