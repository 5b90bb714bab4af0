// The hand-over file between the contour module and its point list dialog,
// "TEMP/contour.<pid>.dat": the 283-byte head of a contour line (figure
// header, name, elevation, vertex count) and then its vertices, 17 bytes
// each (kind, x, y). The whole file is written at once and renamed into
// place, so a reader never meets half a list.
#pragma once

#include <string>
#include <vector>

#include "records/outside_lists.h"

namespace contour_work {

struct ContourForm {
    CONTOUR_HEAD head{};  // its vertex count is the number of vertices
    std::vector<CONTOUR_VERTEX> vertices;
};

// This process's working file, and its removal.
std::string Path();
void Remove(const std::string& path);

// The form written whole; the head's count is set to the vertices given.
// False when the file cannot be written.
bool Write(const std::string& path, const ContourForm& form);

// Why a read refused the file.
enum class ReadFault {
    kNone,
    kUnreadable,    // missing, a folder, or too large
    kShortHead,     // fewer than 283 bytes
    kNoNameEnd,     // the name's 256 bytes hold no zero
    kBadCount,      // a count below 0, or vertices other than the bytes left
    kBadVertex,     // a kind above 2 or a coordinate that is not finite
    kBadElevation,  // an elevation that is not finite
};
// The file read whole and checked before anything is kept: the count
// against the bytes after the head, the name's zero, every vertex. `form`
// is untouched unless kNone.
ReadFault Read(const std::string& path, ContourForm* form);
const char* FaultText(ReadFault fault);

}  // namespace contour_work
