// CSurveyPtList: the drawing's surveys.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/civil.h"

class CSurveyPtList {
public:
    CSurveyPtList();
    ~CSurveyPtList();

    static SURVEY* data;
    static int32_t No;

    // The section walk. The survey section follows the contour-line section
    // and exists only in 5.0 files (tag "Korvo-3D-Vr5.0"): an int32 count,
    // then per survey its 61-byte head (the point count n at +57) and n
    // pairs of a 91-byte entry and a 1644-byte figure block. A file whose
    // first 100 bytes hold the bare "ServicePack" mark keeps its surveys in
    // the old form: a 308-byte head (n at +304) and n entries. A file without
    // any mark has no survey section: it ends where it starts.
    // SeekToTop is the end of the contour-line section; SeekToEnd the offset
    // just after this section. Both 0 when not found: another tag, a file
    // that cannot be opened, a predecessor that answers 0, a negative count
    // or a walk that would pass the end of the file.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

protected:
    // The end of a survey section that starts at `start` in the file at
    // `path`, by the file's mark; 0 as above.
    static ULONGLONG SectionEnd(const char* path, ULONGLONG start);
};
