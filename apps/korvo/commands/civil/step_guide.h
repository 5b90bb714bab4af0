// The guide text of a civil module's step, from a table of the module's
// steps and their texts: copied for the frame's status line.
#pragma once

#include <cstddef>
#include <cstdio>

namespace civil_guide {

struct StepText {
    int step;
    const char* text;
};

// The text of `step` into `text` (200 bytes): 1; 0 for no buffer or a
// step the table has no text for (the buffer is left untouched then).
template <size_t N>
int Copy(char* text, int step, const StepText (&table)[N]) {
    if (text == nullptr) return 0;
    for (const StepText& entry : table) {
        if (entry.step != step) continue;
        std::snprintf(text, 200, "%s", entry.text);
        return 1;
    }
    return 0;
}

}  // namespace civil_guide
