// What the line stretch shows the user besides the drawing: its right-button
// menu (154) and the modal "伸縮量設定" in which a typed length is confirmed or typed.
#pragma once

#include "edit/line_stretch_command.h"

constexpr unsigned kLineStretchMenu = 154;

// The command's hooks bound to its menu, to the amount dialog and to the pen
// and layer commands its menu starts.
void InstallLineStretchDialogs();
