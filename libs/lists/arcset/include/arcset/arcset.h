// CArcObjList: the drawing's architectural objects (doors, windows and other fittings).
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/annotation.h"

class CArcObjList {
public:
    CArcObjList();
    ~CArcObjList();

    static ARCOBJ* data;
    static int32_t No;

    // ---- the section walk: where the section lies in a drawing file on
    // disk, in the layout of the current version tag, without reading it.
    // 0 when it cannot be found.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

private:
    ULONGLONG SeekToEnd_35(const char* path);
    ULONGLONG SeekToEnd_40(const char* path);
    ULONGLONG SeekToEnd_50(const char* path);
};
