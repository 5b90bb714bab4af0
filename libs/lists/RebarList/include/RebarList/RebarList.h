// CRebarList: the drawing's reinforcing bars. An element (RCBONE) is what
// one bar command places: its settings, the frame inside which the bars
// were laid out (lines and arcs with their loop table) and its bar items,
// each one bar with its hook shapes and its points, lines and arcs.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing, destroying or assigning an
// object never touches it. Other libraries walk records 0 to No - 1 in
// place and may set No to 0 or lower directly. Every stored record owns its
// frame lines, frame arcs and items (new[]); MakeRcbone copies the caller's
// arrays, which stay the caller's.
//
// Ids: an append proposes the tick count plus cutup(x1 + y1) of every line
// in use of every item of every stored element and numbers, item by item,
// the stored copy's points, then lines, then arcs in use from there (one
// block from the process-wide id source); the element's id is its first
// figure's. Only item figures are numbered and carry the kind code 30; the
// frame keeps its ids and kind bytes, the hooks' copies stay as given. Every
// frame and item line gets its length and direction angle.
//
// File section (5.0 drawings whose first 100 bytes hold "+ServicePack",
// "++ServicePack" or "+++ServicePack"): an int32 count, then per element its
// 256-byte head, its frame line and arc counts (int32), those lines (63
// bytes each) and arcs (55 bytes each), its item count (int32) and that many
// 1939-byte items. Counts are checked against the bytes that remain and an
// item's figure counts against its 10 slots before the list changes: a
// damaged section is refused with the list and the file position as they
// were.
//
// Answers are 1 for done and 0 for refused.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/civil.h"

class CRebarList {
public:
    static constexpr uint8_t kKindCode = 30;

    CRebarList();
    ~CRebarList();
    CRebarList(const CRebarList&) {}
    CRebarList& operator=(const CRebarList&) { return *this; }

    static RCBONE* data;
    static int32_t No;

    // Empties the store, releasing every element's arrays. 1.
    int FreeMemory();
    // Appends a copy of `r` and of its three arrays, numbered as above;
    // r->head.id gets the element's id. 0, nothing changed, for a negative
    // count, a count without its array, an item count beyond its 10 slots,
    // or when memory cannot be had.
    int MakeRcbone(RCBONE* r);
    // Erases element i from the drawing window and removes it, releasing its
    // arrays; the last element takes its slot. 0 out of range.
    int Delete(long i);

    // Erases and removes, in every item of element i, the first point (line,
    // arc) with the given figure's id; the item's last one of that kind
    // takes its slot. The frame and the hooks are not searched. 0 out of
    // range; 1 also when no figure has the id.
    int Remove(int i, const PTDT* p);
    int Remove(int i, const LINE* l);
    int Remove(int i, const CIRL* c);

    // Paint `r` on the drawing window: Draw in its figures' own colours (the
    // background colour shown as AgColor), Erase in the background colour.
    // 1; nothing is painted without a window surface or for a record whose
    // counts do not fit its arrays.
    int Draw(const RCBONE* r);
    int Erase(const RCBONE* r);

    // The section walk. Offsets of the section's count and of the byte
    // after the section in the drawing at `path`: the paper frame's section
    // precedes it. 0 when not found: the tag is not 5.0, the file has no
    // service-pack mark, the section before is not found, the file cannot
    // be opened, a count is negative or the section would pass the end of
    // the file.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

protected:
    // 1 when a point, line or arc of an item of element i touches the
    // rectangle c1..c2 (corners in any order) grown by 0.001; 0 else and out
    // of range.
    int IsRectData(long i, const DPT* c1, const DPT* c2);
    // The box of the items' points, line ends and the arcs' five extent
    // points (the frame and hooks do not count), started at the first of
    // them. Without any the corners stay as given. Of a record: 1. By index:
    // 0 out of range. Of the list: 0 when empty.
    int GetOutsideRect(const RCBONE* r, DPT* min, DPT* max);
    int GetOutsideRect(long i, DPT* min, DPT* max);
    int GetOutsideRect(DPT* min, DPT* max);

    // The section at the file's position, 5.0 only. Reading replaces the
    // list: under another tag or without a mark the list is emptied and
    // nothing read (1); a damaged section answers 0 with the list and the
    // position as they were. Writing answers 0 with nothing written for a
    // negative No or an element whose counts do not fit; other tags write
    // nothing (1).
    int ReadZemformat(CFile* f);
    int WriteZemformat(CFile* f);

    // The end of a section whose count is at `start`.
    static ULONGLONG SectionEnd(const char* path, ULONGLONG start);

private:
    int Read_50_Zemformat(CFile* f);
    int Write_50_Zemformat(CFile* f);
    ULONGLONG SeekToEnd_50(const char* path);
};
