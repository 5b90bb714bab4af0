// CRebarMarkList: the drawing's reinforcing-bar marks.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/civil.h"

class CRebarMarkList {
public:
    CRebarMarkList();
    ~CRebarMarkList();

    static RCBSIGN* data;
    static int32_t No;

    // The section walk. Offsets of the section's count and of the byte
    // after the section in the drawing at `path`: the bar dimensions' section
    // precedes it. 0 when not found: the tag is not 5.0, the section before
    // is not found, the file cannot be opened, a count is negative or the
    // section would pass the end of the file.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

protected:
    // The end of a section whose count is at `start`: 6952-byte
    // records.
    static ULONGLONG SectionEnd(const char* path, ULONGLONG start);

private:
    ULONGLONG SeekToEnd_50(const char* path);
};
