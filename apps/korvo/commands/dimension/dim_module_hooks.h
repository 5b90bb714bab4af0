// How the radius, diameter and leader dimension modules reach their dialog
// 312, their menu 164 and the commands the menu starts: through hooks, so
// that a module runs (and is tested) without any window. The program binds
// them when it installs a module; an unbound hook does nothing, and a right
// click whose menu cannot be shown resets the command.
#pragma once

#include <functional>
#include <vector>

struct DimModuleHooks {
    // The module's own dialog 312 made if needed and shown for `command`.
    std::function<void(int command)> open_dialog;
    // 0 hides the dialog, 1 shows it again with the focus in its first field.
    std::function<void(int show)> show_dialog;
    // Menu 164 at the window point, the items of `greyed` greyed and
    // `checked` checked; 0 when it could not be shown.
    std::function<int(int x, int y, const std::vector<unsigned>& greyed, unsigned checked)> popup;
    // The pen palette (310) and the layer setting (307), over this command.
    std::function<void(int id)> start_command;
    // Another dimension module's Start (500-507).
    std::function<void(int id)> start_dimension;
};
