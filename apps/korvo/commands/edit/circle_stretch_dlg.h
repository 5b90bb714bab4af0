// What the circle stretch shows the user besides the drawing: its right-button
// menu (156) and the modal "伸縮量設定" in which a typed change of radius is confirmed or typed.
#pragma once

#include "edit/circle_stretch_command.h"

constexpr unsigned kCircleStretchMenu = 156;

// The command's hooks bound to its menu, to the amount dialog and to the pen
// and layer commands its menu starts.
void InstallCircleStretchDialogs();
