// What the stretch command shows the user besides the drawing: its
// right-button menu (134) and the modal "オフセット値" (180) in which a
// displacement is typed. The command has no modeless dialog of its own.
#pragma once

#include "edit/stretch_command.h"

constexpr unsigned kStretchMenu = 134;

// The command's hooks bound to its menu, to the displacement dialog and to
// the pen and layer commands its menu starts.
void InstallStretchDialogs();
