// What the object module reaches outside its family through replaceable
// calls: the right-button menu it tracks and the interrupting tools it
// starts. Empty hooks do what the program does (the popup owned by the
// drawing's view window, the tool started through the dispatcher); tests
// put their own in to read the prepared menu and the started ids.
#pragma once

#include <functional>

#include "platform/menu.h"

struct ObjectCommandHooks {
    // The prepared first submenu shown at client point (x, y) of the
    // drawing's view window. 1 when shown.
    std::function<int(CMenu& popup, int x, int y)> track;
    // The pen palette (310) or the layer setting (307) started, the running
    // command kept.
    std::function<void(int id)> start_command;
};

ObjectCommandHooks& ObjectHooks();
void ResetObjectHooks();
