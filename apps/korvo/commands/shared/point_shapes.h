// The drop-down list of point shapes in the command dialogs: the shapes
// 1-7 in their order, the list's index one below the shape.
#pragma once

#include <cstdint>

#include "platform/dialog.h"

// Fills list `id` with the shapes and selects `shape`.
void FillPointShapes(CDialog& dialog, int id, uint8_t shape);
// The shape chosen in list `id` into *shape; kept when none is chosen.
void ReadPointShape(CDialog& dialog, int id, uint8_t* shape);
