// CBalloonList: the drawing's balloons. A balloon is a label with a circle:
// a leader polyline with an arrowhead at its first point, a circle and a
// text. Every balloon owns its leader points. The list is built as the
// label list, operation for operation, on the same leader-element store and
// sections; what differs is the circle.
//
// Ids: MakeBalloon numbers the leader (its header), the circle, the text,
// then the used arrowhead points, lines and circles with consecutive ids
// from the tick count plus cutup(x + y) of every leader point stored, and
// marks them with the kind code 26. Reading renews every id the same way.
//
// File sections: 4.0 and 5.0 drawings hold an int32 count and then per
// balloon its header (4.0: H_FIG40), the leader point count, the points
// (4.0: relative to the sheet centre), the circle (4.0: the 54-byte form,
// its centre moved by its own group), the flag byte, the text (4.0: the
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

struct BalloonTraits;

class CBalloonList : public CLeaderElementList<CBalloonList, BALLOON, BalloonTraits> {
public:
    static constexpr uint8_t kKindCode = 26;

    // The list's append (Make, leader_element_list.h) under its own name.
    int MakeBalloon(BALLOON* balloon) { return Make(balloon); }

    // The offset of the section's count in the drawing at `path`: the end
    // of the label section before it; 0 when that is not found.
    ULONGLONG SeekToTop(const char* path);
};

// The list's members are made once, in its own source.
extern template class CLeaderElementList<CBalloonList, BALLOON, BalloonTraits>;
