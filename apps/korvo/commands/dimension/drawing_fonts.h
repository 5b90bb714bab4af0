// The drawing's fonts as the dimension dialogs list and choose them.
#pragma once

#include <cstddef>
#include <string>

class CDialog;

namespace drawing_fonts {

// How many fonts the drawing's table holds; 0 without a table.
int Count();

// The name of font `index` (0 <= index < Count()), as long as it runs
// within its field.
std::string Name(int index);

// The font chosen in the dialog's list `list` into `name`, when it is one
// of the drawing's and shorter than `room` bytes; false, `name` untouched,
// otherwise.
bool Chosen(const CDialog& dialog, int list, size_t room, std::string* name);

}  // namespace drawing_fonts
