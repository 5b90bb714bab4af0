// CRebarDimList: the drawing's reinforcing-bar dimensions. A dimension
// (RCBMSR) is one flat record: the settings of the dimension command, its
// two base points, then up to 2 points, 11 lines, 5 circles and 3 text
// items in fixed slots: line 1 is the dimension line, lines 2 and 3 the
// extension lines, the rest of the lines, the points and the circles the
// arrowheads, text 1 the value text.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing, destroying or assigning an
// object never touches it. Other libraries walk records 0 to No - 1 in
// place and may set No to 0 or lower directly.
//
// Ids: an append proposes the tick count plus cutup(x1 + y1) of every line
// in use of every stored dimension, and numbers the stored copy's points,
// lines, circles, then texts from there (one block from the process-wide id
// source); the dimension's id is its first figure's. Every numbered figure
// carries the kind code 31 and every line its length and direction angle.
//
// File section (5.0 drawings whose first 100 bytes hold "+ServicePack",
// "++ServicePack" or "+++ServicePack"): an int32 count, then that many
// 1615-byte records as in memory. A read renumbers every dimension. Counts
// are checked against the slots and the bytes that remain before the list
// changes: a damaged section is refused with the list and the file
// position as they were.
//
// Answers are 1 for done and 0 for refused.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/civil.h"

class CRebarDimList {
public:
    static constexpr uint8_t kKindCode = 31;

    CRebarDimList();
    ~CRebarDimList();
    CRebarDimList(const CRebarDimList&) {}
    CRebarDimList& operator=(const CRebarDimList&) { return *this; }

    static RCBMSR* data;
    static int32_t No;

    // Empties the store. 1.
    int FreeMemory();
    // Appends a copy of `m`, numbered as above; m->id gets the dimension's
    // id. 0, nothing changed, for counts beyond the slots or when memory
    // cannot be had.
    int MakeRcbmsr(RCBMSR* m);
    // Erases dimension i from the drawing window and removes it; the last
    // dimension takes its slot. 0 out of range.
    int Delete(long i);

    // Erases and removes dimension i's first point (line, circle, text) with
    // the given figure's id; the last one of that kind takes its slot. 0 out
    // of range; 1 also when no figure has the id.
    int Remove(int i, const PTDT* p);
    int Remove(int i, const LINE* l);
    int Remove(int i, const CIRL* c);
    int Remove(int i, const TEXT* t);
    // Overwrites dimension i's first figure of that kind whose id is `id`
    // with the given one, with the kind code and a new id: the tick count
    // plus cutup of x + y (x1 + y2; centre x + y; first corner x + third
    // corner y). A line keeps the length and angle given. Nothing is drawn.
    // 0 out of range; 1 also when no figure has the id.
    int Modify(int i, int id, const PTDT* p);
    int Modify(int i, int id, const LINE* l);
    int Modify(int i, int id, const CIRL* c);
    int Modify(int i, int id, const TEXT* t);
    // Modify of the first dimension holding a figure of that kind with the
    // given one's id; 0 when none holds one.
    int Modify(const PTDT* p);
    int Modify(const LINE* l);
    int Modify(const CIRL* c);
    int Modify(const TEXT* t);

    // Paint `m` on the drawing window: Draw in its figures' own colours (the
    // background colour shown as AgColor), Erase in the background colour.
    // Neither fills arrowheads. 1; nothing is painted without a window
    // surface.
    int Draw(const RCBMSR* m);
    int Erase(const RCBMSR* m);

    // The filled arrowheads of dimension i: 0 out of range, else 1 whatever
    // the record's own answer.
    int PrtFilledArrow(int i);
    // The filled arrowheads of `m`, by the kind of its first end: 1 and 6
    // triangles (heads from lines 4-6 and 7-9), 2 and 5 quadrilaterals
    // (lines 4 and 6, 8 and 10), 3 and 7 dots (points 1 and 2, in the group
    // of text 1); 1, 2 and 3 in the background colour, 5, 6 and 7 in the
    // colour of the first circle, else first line, else first point (AgColor
    // for the background colour). Then lines 4 on and circles 2 on are drawn
    // again over the fill. 0, nothing drawn, for a kind without filled heads
    // or a record whose counts do not cover the slots the heads are made of.
    int PrtFilledArrow(const RCBMSR* m);

    // The section walk. Offsets of the section's count and of the byte
    // after the section in the drawing at `path`: the reinforcing bars'
    // section precedes it. 0 when not found: the tag is not 5.0, the file
    // has no service-pack mark, the section before is not found, the file
    // cannot be opened, a count is negative or the section would pass the
    // end of the file.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

protected:
    // 1 when a point, line, circle or text of dimension i touches the
    // rectangle c1..c2 (corners in any order) grown by 0.001; 0 else and out
    // of range.
    int IsRectData(long i, const DPT* c1, const DPT* c2);
    // The box of the points, line ends, circles' five extent points and the
    // texts' corners, started at the first of them. Without any figure the
    // corners stay as given. Of a record: 1. By index: 0 out of range. Of
    // the list: 0 when empty.
    int GetOutsideRect(const RCBMSR* m, DPT* min, DPT* max);
    int GetOutsideRect(long i, DPT* min, DPT* max);
    int GetOutsideRect(DPT* min, DPT* max);

    // The section at the file's position, 5.0 only. Reading replaces the
    // list: under another tag or without a mark the list is emptied and
    // nothing read (1); a damaged section answers 0 with the list and the
    // position as they were. Writing answers 0 with nothing written for a
    // negative No or a dimension whose counts exceed its slots; other tags
    // write nothing (1).
    int ReadZemformat(CFile* f);
    int WriteZemformat(CFile* f);

    // The end of a section whose count is at `start`: 1615-byte records.
    static ULONGLONG SectionEnd(const char* path, ULONGLONG start);

    // Fills the two heads of `m` in `colour` (the background colour for
    // kinds 1 to 3). 1.
    int PrtFilledArrow(unsigned long colour, const RCBMSR* m);

private:
    int Read_50_Zemformat(CFile* f);
    int Write_50_Zemformat(CFile* f);
    ULONGLONG SeekToEnd_50(const char* path);
};
