// CRebarMarkList: the drawing's reinforcing-bar marks. A mark (RCBSIGN) is
// one flat record: the values the mark command entered, then up to 100
// lines, 3 circles or arcs and 3 text items in fixed slots.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing, destroying or assigning an
// object never touches it. Other libraries walk records 0 to No - 1 in
// place and may set No to 0 or lower directly.
//
// Ids: an append proposes the tick count plus cutup(x1 + y1) of every line
// in use of every stored mark, and numbers the stored copy's lines, then
// circles, then texts from there (one block from the process-wide id
// source); the mark's id is its first figure's. Every numbered figure
// carries the kind code 2 and every line its length and direction angle.
//
// File section (5.0 drawings whose first 100 bytes hold "+ServicePack",
// "++ServicePack" or "+++ServicePack"): an int32 count, then that many
// 6952-byte records as in memory. A read renumbers every mark. Counts are
// checked against the slots and the bytes that remain before the list
// changes: a damaged section is refused with the list and the file position
// as they were.
//
// Answers are 1 for done and 0 for refused.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/civil.h"

class CRebarMarkList {
public:
    static constexpr uint8_t kKindCode = 2;

    CRebarMarkList();
    ~CRebarMarkList();
    CRebarMarkList(const CRebarMarkList&) {}
    CRebarMarkList& operator=(const CRebarMarkList&) { return *this; }

    static RCBSIGN* data;
    static int32_t No;

    // Empties the store. 1.
    int FreeMemory();
    // Appends a copy of `s`, numbered as above; s->id gets the mark's id.
    // 0, nothing changed, for counts beyond the slots or when memory cannot
    // be had.
    int MakeRcbsign(RCBSIGN* s);
    // Erases mark i from the drawing window and removes it; the last mark
    // takes its slot. 0 out of range.
    int Delete(long i);

    // Erases and removes mark i's first line (circle, text) with the given
    // figure's id; the last one of that kind takes its slot. 0 out of range;
    // 1 also when no figure has the id.
    int Remove(int i, const LINE* l);
    int Remove(int i, const CIRL* c);
    int Remove(int i, const TEXT* t);
    // Overwrites mark i's first line (circle, text) whose id is `id` with
    // the given figure, with the kind code and a new id: the tick count plus
    // cutup of x1 + y2 (centre x + y; first corner x + third corner y). Its
    // length and angle stay as given. Nothing is drawn. 0 out of range; 1
    // also when no figure has the id.
    int Modify(int i, int id, const LINE* l);
    int Modify(int i, int id, const CIRL* c);
    int Modify(int i, int id, const TEXT* t);
    // Modify of the first mark holding a figure of that kind with the given
    // one's id; 0 when none holds one.
    int Modify(const LINE* l);
    int Modify(const CIRL* c);
    int Modify(const TEXT* t);

    // Paint `s` on the drawing window: Draw in its figures' own colours
    // (the background colour shown as AgColor), Erase in the background
    // colour. 1; nothing is painted without a window surface.
    int Draw(const RCBSIGN* s);
    int Erase(const RCBSIGN* s);

    // The section walk. Offsets of the section's count and of the byte
    // after the section in the drawing at `path`: the bar dimensions'
    // section precedes it. 0 when not found: the tag is not 5.0, the file
    // has no service-pack mark, the section before is not found, the file
    // cannot be opened, a count is negative or the section would pass the
    // end of the file.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

protected:
    // 1 when a line, circle or text of mark i touches the rectangle c1..c2
    // (corners in any order) grown by 0.001; 0 else and out of range.
    int IsRectData(long i, const DPT* c1, const DPT* c2);
    // The box of the lines' ends, the circles' five extent points and the
    // texts' corners, started at the first line's start, else the first
    // circle's centre, else the first text's first corner. Without any
    // figure the corners stay as given. Of a record: 1. By index: 0 out of
    // range. Of the list: 0 when empty; one box over all marks, started in
    // the first mark that holds a figure.
    int GetOutsideRect(const RCBSIGN* s, DPT* min, DPT* max);
    int GetOutsideRect(long i, DPT* min, DPT* max);
    int GetOutsideRect(DPT* min, DPT* max);

    // The section at the file's position, 5.0 only. Reading replaces the
    // list: under another tag or without a mark the list is emptied and
    // nothing read (1); a damaged section answers 0 with the list and the
    // position as they were. Writing answers 0 with nothing written for a
    // negative No or a mark whose counts exceed its slots; other tags write
    // nothing (1).
    int ReadZemformat(CFile* f);
    int WriteZemformat(CFile* f);

    // The end of a section whose count is at `start`: 6952-byte records.
    static ULONGLONG SectionEnd(const char* path, ULONGLONG start);

private:
    int Read_50_Zemformat(CFile* f);
    int Write_50_Zemformat(CFile* f);
    ULONGLONG SeekToEnd_50(const char* path);
};
