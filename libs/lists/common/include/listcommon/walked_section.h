// The sections whose length only a walk through them tells (records with
// arrays of their own, or figure counts), walked to their end.
#pragma once

#include <cstdint>

#include "listcommon/attached_lists.h"
#include "listcommon/section_io.h"
#include "platform/file.h"

namespace listcommon {

// The end of a section that starts at `start` in the file at `path`, found
// by `walk(SectionIn&)` stepping over it from there. 0 when start is 0,
// the file cannot be opened, the start lies past its end, the walk fails
// (a damaged count, the end passed) or the file fails.
template <typename Walk>
ULONGLONG WalkedSectionEnd(const char* path, ULONGLONG start, Walk walk) {
    if (start == 0 || path == nullptr) return 0;
    try {
        SectionWalk walker(path);
        if (!walker.StartAt(start)) return 0;
        const uint64_t remaining = walker.In().Remaining();
        return walk(walker.In()) ? start + (remaining - walker.In().Remaining()) : 0;
    } catch (const CFileException&) {
        return 0;
    }
}

// Steps over an int32 line count, an int32 circle count and the figures
// they count, of `lineBytes` and `circleBytes` each. False for a negative
// count or when the figures would pass the end.
inline bool SkipCountedFigures(SectionIn& in, uint64_t lineBytes, uint64_t circleBytes) {
    int32_t lines = 0;
    int32_t circles = 0;
    if (!in.ReadInt32(&lines) || !in.ReadInt32(&circles) || lines < 0 || circles < 0) return false;
    return in.Skip(lineBytes * static_cast<uint64_t>(lines) + circleBytes * static_cast<uint64_t>(circles));
}

}  // namespace listcommon
