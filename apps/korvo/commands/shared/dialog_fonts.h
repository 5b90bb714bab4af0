// What the command dialogs with a font list share (the text dialogs 313
// and 160, the grid and mark dialogs): the font list filled from the
// drawing's font table with the record's font selected, the chosen font
// taken back into the record, a typed text cut to what its record holds,
// and the window shown in front with the angle's text selected.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dialog.h"

namespace dialog_fonts {

// A name of a field of `field` bytes, ended inside it.
std::string FieldName(const char* name, size_t field);

// The leading bytes of `text` (CP932) that fit `bytes`, never half a
// character.
size_t WholeCharacters(std::string_view text, size_t bytes);

// List `id` refilled from the font table in table order, stopping at the
// count or at the first empty name, and `font` (a field of `field` bytes)
// selected.
void FillFonts(CDialog& dialog, int id, const char* font, size_t field);
// The first entry of list `id` equal to `font` selected.
void SelectFont(CDialog& dialog, int id, const char* font, size_t field);
// The entry chosen in list `id` copied into `font` when the font table
// holds that name; false, `font` as it was, otherwise.
bool TakeFont(const CDialog& dialog, int id, char* font, size_t field);

// Shown in front with the whole text of edit `focus` selected, its caret
// in view and the focus on it.
void Activate(CDialog& dialog, int focus);

}  // namespace dialog_fonts
