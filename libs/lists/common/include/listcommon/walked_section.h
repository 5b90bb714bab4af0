// The sections whose length only a walk through them tells (records with
// arrays of their own), read at a file's position or walked to their end.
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

// Runs a section read `read()` at the file's position, which answers 1 for
// done (the list then holds the section) and 0 for refused. When it refuses
// or the file fails under it, the file goes back to where the section
// starts, so nothing of a refused read is left behind, and the answer is 0.
template <typename Read>
int ReadOrReturn(CFile* file, Read read) {
    ULONGLONG start = 0;
    int done = 0;
    try {
        start = file->GetPosition();
        done = read();
    } catch (const CFileException&) {
        done = 0;
    }
    if (done == 0) ReturnTo(file, start);
    return done;
}

}  // namespace listcommon
