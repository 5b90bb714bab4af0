// CRebarList: the drawing's reinforcing bars.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/civil.h"

class CRebarList {
public:
    CRebarList();
    ~CRebarList();

    static RCBONE* data;
    static int32_t No;

    // The section walk. Offsets of the section's count and of the byte
    // after the section in the drawing at `path`: the paper frame's section
    // precedes it. 0 when not found: the tag is not 5.0, the section before
    // is not found, the file cannot be opened, a count is negative or the
    // section would pass the end of the file.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

protected:
    // The end of a section whose count is at `start`: per record its
    // 256-byte head, two int32 counts, that many frame lines (63 bytes) and
    // arcs (55 bytes), an int32 item count and that many 1939-byte items.
    static ULONGLONG SectionEnd(const char* path, ULONGLONG start);

private:
    ULONGLONG SeekToEnd_50(const char* path);
};
