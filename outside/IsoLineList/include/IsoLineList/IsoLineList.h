// CIsoLineList: the drawing's contour lines.
//
// A contour line is a named chain of vertices at one elevation (metres).
// Walking the vertices from the first, the kind of the vertex after the
// current one decides the piece: straight (0), a straight piece to it; arc
// middle (1), the circular arc from the current vertex through it to the
// next one; spline middle (2), the quadratic spline piece from the current
// vertex to the next one with it as the middle control point, which stays
// within the three; any other kind, a gap up to it. A curved middle that is
// the last vertex ends the line with a straight piece to it. The kind of
// the first vertex is not read. The contour painter (CDraw::Contour) draws
// the pieces so.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place and
// may rewrite their fields; each record's vertex array belongs to the list.
//
// Ownership. The list keeps its records in an array of its own and gives
// every stored record a vertex array of its own (new[], exactly
// `vertex_count` vertices; none for 0). Code outside the list may set No to
// 0 to drop a drawing while the storage stays allocated; slots at or beyond
// No then carry no meaning, and the list never frees or reuses an array
// found there. When `data` is set from outside to an array the list did not
// make, the list only reads it: appends and deletes are refused until
// FreeMemory forgets it.
//
// Answers are 1 for done and 0 for refused; a refused call changes
// nothing.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/outside_lists.h"

class CIsoLineList {
public:
    CIsoLineList();
    ~CIsoLineList();

    static CONTOUR* data;
    static int32_t No;

    // Appends a copy of `contour` and of its vertices as the last record
    // (index No - 1 afterwards), with a fresh id and its name ended within
    // its field; the id is written into the caller's record too (unless
    // that is a stored contour line), and the caller keeps its array.
    // Refused for a negative count, a count without vertices, or when
    // memory cannot be had.
    int MakeContour(CONTOUR* contour);

    // Removes contour line i (0 <= i < No): its vertices are released and
    // the last contour line moves into slot i. Nothing is drawn.
    int Delete(long i);

    // Empties the list, releasing the records and their vertices. 1.
    int FreeMemory();

    // Draws the contour line, in base coordinates, on the drawing window
    // that the drawing table names: converted to the window in its
    // coordinate group and painted by CDraw::Contour in its colour, kind and
    // width (a colour equal to the background colour is drawn in
    // CDraw::AgColor). 0, drawing nothing, without a record of two vertices
    // or more, a window surface, or a group the conversion can use.
    int Draw(const CONTOUR* contour);

    // Extents: the smallest box around the vertices and the arcs, `lo` the
    // least x and y, `hi` the greatest (spline pieces stay within their
    // vertices). For one record 0 when it has no vertices; for the whole
    // list 0 when no record has any. Refused calls leave lo and hi as they
    // were.
    int GetOutsideRect(const CONTOUR* contour, DPT* lo, DPT* hi) const;
    int GetOutsideRect(DPT* lo, DPT* hi) const;

    // The drawing file's section of contour lines. It follows the balloon
    // section, and exists in 4.0 and 5.0 files alike: an int32 count, then
    // per contour line its 283-byte head (the vertex count last) and 17
    // bytes per vertex. SeekToTop and SeekToEnd give the byte offsets of its
    // start and end in the file at `path`, by the layout of the current
    // version tag (CZemInfo::version); 0 when the file cannot be opened or
    // followed, the section would pass the end of the file, or the tag has
    // no such section. The section follows the balloons'.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

    // Reads the section at the file's position, replacing the list's
    // contents; the contour lines get fresh ids and names ended within
    // their field. A damaged section (a count below 0 or beyond the bytes
    // that remain) is refused with 0, the list and the file position as they
    // were. A tag without the section empties the list, reads nothing and
    // answers 1.
    int ReadZemformat(CFile* file);
    // Writes the section at the file's position; 1 when written (or when the
    // tag has no such section), 0 with nothing written when a record is
    // unsound (a negative count, a count without vertices) or the file
    // fails.
    int WriteZemformat(CFile* file);

protected:
    // The end of a section that starts at `start` in the file at `path`; 0
    // when it cannot be followed.
    ULONGLONG SectionEnd(const char* path, ULONGLONG start);

private:
    static CONTOUR* block;  // the record array the list made
    static long capacity;   // records `block` holds

    // Records to walk: those of `data`, within the list's own capacity when
    // `data` is the list's array.
    static long Count();
};
