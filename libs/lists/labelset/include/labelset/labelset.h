// CLabelList: the drawing's labels. A label is a leader polyline from a
// point of the drawing towards a text, with an arrowhead at the leader's
// first point and the text at its end. Every label owns its leader points.
//
// Ids: MakeLabel numbers the leader (its header), the text, then the used
// arrowhead points, lines and circles with consecutive ids from the tick
// count plus cutup(x + y) of every leader point stored, and marks them with
// the kind code 25. Reading renews every id the same way.
//
// File sections: 4.0 and 5.0 drawings hold an int32 count and then per
// label its header (4.0: H_FIG40), the leader point count, the points
// (4.0: relative to the sheet centre), the flag byte, the text (4.0: the
// 520-byte form) and the arrowhead (4.0: its first 72 bytes and the 4.0
// figure forms of its slots). Readers check every count against the bytes
// that remain and the arrowhead's slots, and take the whole section apart
// before the list changes, so a damaged section is refused and the list
// stays as it was; the writers check the whole list before writing a byte.
#pragma once

#include <cstdint>

#include "labelset/leader_element_list.h"
#include "platform/file.h"
#include "platform/types.h"
#include "records/annotation.h"

struct LabelTraits;

class CLabelList : public CLeaderElementList<CLabelList, LABEL, LabelTraits> {
public:
    static constexpr uint8_t kKindCode = 25;

    // The list's append (Make, leader_element_list.h) under its own name.
    int MakeLabel(LABEL* label) { return Make(label); }

    // The offset of the section's count in the drawing at `path`: the end
    // of the polyline section before it; 0 when that is not found.
    ULONGLONG SeekToTop(const char* path);
};

// The list's members are made once, in its own source.
extern template class CLeaderElementList<CLabelList, LABEL, LabelTraits>;
