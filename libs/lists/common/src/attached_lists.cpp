#include "listcommon/attached_lists.h"

namespace listcommon {

void ReturnTo(CFile* file, ULONGLONG position) {
    try {
        file->Seek(static_cast<LONGLONG>(position), CFile::begin);
    } catch (const CFileException&) {
        // The file is failing already; the refusal says so.
    }
}

void WidenToPoint(const DPT& p, DPT* lo, DPT* hi) {
    // Packed coordinates are copied out before they are compared.
    const double x = p.x;
    const double y = p.y;
    if (x < lo->x) lo->x = x;
    if (y < lo->y) lo->y = y;
    if (x > hi->x) hi->x = x;
    if (y > hi->y) hi->y = y;
}

}  // namespace listcommon
