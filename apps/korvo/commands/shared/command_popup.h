// The right-button menu of a drawing command: the first popup of a menu
// resource at a client point of the current drawing window, owned by that
// window, so that the chosen item comes back through the dispatcher's popup
// router to the running command.
#pragma once

#include <functional>

#include "platform/menu.h"

// 0 when there is no drawing window or the menu cannot be had; `prepare`
// sets the items' checks and greying before the popup shows.
int TrackCommandPopup(UINT menu, int x, int y, const std::function<void(CMenu& popup)>& prepare = nullptr);

// Starts a command that leaves the running one current (the pen palette
// 310, the layer setting 307), as a menu start does.
void StartInterruptCommand(int id);
