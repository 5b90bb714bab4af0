// How the text commands reach their dialog, their right-button menu, the
// interrupting commands and the modal questions: through hooks, so that a
// module runs (and is tested) without any window. The program binds them
// when it installs a module; an unbound hook does nothing, and a right
// click whose menu cannot be shown resets the command.
#pragma once

#include <functional>

struct TextCommandHooks {
    // The command's parameter dialog made if needed and shown for command
    // `command`.
    std::function<void(int command)> open_dialog;
    // 0 hides the dialog, 1 brings it forward.
    std::function<void(int show)> show_dialog;
    // The command's menu at the window point, items `first_greyed` to
    // `last_greyed` greyed (none when first > last) and item `checked`
    // checked (none for 0); 0 when it could not be shown.
    std::function<int(int x, int y, unsigned first_greyed, unsigned last_greyed, unsigned checked)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
    // The modal questions: true with the answer, false when cancelled.
    std::function<bool(double* degrees)> ask_angle;
    std::function<bool(int* cell)> ask_base;  // 0-8, row by row from the top left
};
