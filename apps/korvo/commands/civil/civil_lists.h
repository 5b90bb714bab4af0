// The drop-down lists the civil settings dialogs fill from the drawing: the
// layer names and the font names of the drawing table in table order, and
// the sixteen line kinds; the stored value is the position. A stored value
// outside the list chooses no entry and stays until the user chooses one.
#pragma once

#include <cstdint>

class CComboBox;

namespace civil_lists {

constexpr int kLineKinds = 16;
extern const char* const kLineKindNames[kLineKinds];

void FillLayers(CComboBox* list, int32_t selected);
// Up to the first empty name.
void FillFonts(CComboBox* list, int32_t selected);
void FillLineKinds(CComboBox* list, int32_t selected);
// The place in the drawing's font list of the first font named as the
// entry chosen in `list`; `current` when none is.
int32_t ChosenFont(const CComboBox* list, int32_t current);

}  // namespace civil_lists
