// The colour list of the civil settings dialogs: sixteen names, each stored
// as its RGB value (red in the low byte). A stored value that is in no
// entry shows as the first entry and is kept until the user chooses one.
#pragma once

#include <cstdint>

class CComboBox;

namespace civil_colours {

constexpr int kCount = 16;

struct Entry {
    const char* name;
    int32_t rgb;
};

extern const Entry kEntries[kCount];

// The position of `rgb` in the list, 0 when it is in none.
int PositionOf(int32_t rgb);
// The sixteen names into `list`, the entry of `rgb` chosen.
void Fill(CComboBox* list, int32_t rgb);

}  // namespace civil_colours
