// CSheetFrameList: the drawing's paper frame, at most one: the border drawn
// inside the edges of the paper sheet and the title block in its lower
// right corner. The PAPER_FRAME record holds the frame's settings together
// with the lines and texts that Extend builds from them (up to 50 of each),
// so the frame is one element of fixed size.
//
// The record lives in static members, so every object of the class sees the
// one store of the process; constructing, destroying or assigning an object
// never touches it. Other libraries read data and No (0 or 1) in place and
// may set No to 0 directly: the block then stays the list's and the next
// MakePframe reuses it. Only slot 0 is ever read, whatever No says.
//
// Figure ids: MakePframe takes one block of consecutive ids from the
// process-wide id source, proposing the tick count: the frame and its first
// line get the first id s, line k gets s + k and text k gets s + line count
// + k. Every figure of the stored frame carries the kind code 3.
//
// File section (5.0 drawings that carry a service-pack mark in their first
// 100 bytes; no other drawing has one): an int32 count, then that many
// 32,098-byte records as in memory. A reader keeps the first record (with
// fresh ids) and passes over the rest. Counts are checked against the record
// and the bytes that remain before anything changes: a damaged section is
// refused with the list and the file position as they were.
//
// Answers are 1 for done and 0 for refused.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/annotation.h"

class CSheetFrameList {
public:
    static constexpr uint8_t kKindCode = 3;

    CSheetFrameList() = default;
    ~CSheetFrameList() = default;
    CSheetFrameList(const CSheetFrameList&) {}
    CSheetFrameList& operator=(const CSheetFrameList&) { return *this; }

    // Releases the record block; No = 0. 1.
    int FreeMemory();
    // Stores a copy of `f` as the frame. The caller's record gets only the
    // new id; the stored copy's figures get their ids and the kind code.
    // 0, nothing changed, while a frame exists, for a line or text count
    // outside 0..50 or when memory cannot be had.
    int MakePframe(PAPER_FRAME* f);
    // Erases the frame from the drawing window and removes it. 0 unless a
    // frame exists and i is 0.
    int Delete(long i);
    // Paints the lines, then the texts of `f` on the drawing window: Draw in
    // their own colours (the background colour shown as AgColor), Erase in
    // the background colour. 1; nothing is painted without a window surface.
    int Draw(const PAPER_FRAME* f);
    int Erase(const PAPER_FRAME* f);

    // Erases and removes frame i's first line (text) with the id of the
    // given figure; the frame's last line (text) takes its slot. 0 for an
    // index out of range; 1 also when no figure has the id.
    int Remove(int i, const LINE* l);
    int Remove(int i, const S_WORD* w);
    // Overwrites frame i's first line (text) whose id is `id` with the given
    // figure, with the kind code and a new id: the tick count plus
    // cutup(x1 + y1) of the line, or cutup of the first corner's x plus the
    // third corner's y of the text. Nothing is drawn. 0 for an index out of
    // range; 1 also when no figure has the id.
    int Modify(int i, int id, const LINE* l);
    int Modify(int i, int id, const S_WORD* w);
    // Modify of the frame holding a line (text) with the given figure's id;
    // 0 when none holds one.
    int Modify(const LINE* l);
    int Modify(const S_WORD* w);

    // Offsets of the section's count and of the byte after the section in
    // the drawing at `path`: the cross-section section precedes it. 0 when
    // not found (no 5.0 tag, no service-pack mark, the file cannot be opened
    // or the section would pass the end of the file).
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

    static PAPER_FRAME* data;
    static int32_t No;

protected:
    // Builds the lines and texts of `f` from its margins, paper size, texts
    // and pen: the four frame edges and the title block of 100 x 60 mm with
    // its seven headings and seven values. Clears both counts and every
    // figure slot first; touches nothing before the line count, neither the
    // store nor the screen. 1 (0 only for a null record).
    int Extend(PAPER_FRAME* f);

    // 1 when a line or text of frame i touches the rectangle c1..c2 (corners
    // in any order) grown by 0.001; 0 else and out of range.
    int IsRectData(long i, const DPT* c1, const DPT* c2);
    // The box of both ends of every line in use (texts do not count): of
    // `f`, of frame i, of the list. The per-record forms start from line
    // slot 0's first end; 0, corners untouched, out of range or without a
    // frame.
    int GetOutsideRect(const PAPER_FRAME* f, DPT* min, DPT* max);
    int GetOutsideRect(long i, DPT* min, DPT* max);
    int GetOutsideRect(DPT* min, DPT* max);

    // The section in the layout of CZemInfo::version, at the file's
    // position; only the 5.0 tag has one. Reading replaces the list: a file
    // without service-pack mark has no section, so the list is emptied, the
    // position stays and the answer is 1; a damaged section answers 0 with
    // the list and the position as they were. Writing answers 0, with
    // nothing written, for a negative No or a frame whose counts are outside
    // 0..50. A tag without a layout reads (empties) and writes nothing: 1.
    int ReadZemformat(CFile* f);
    int WriteZemformat(CFile* f);

    // The end of a frame section whose count is at `start` in the drawing at
    // `path`; 0 when start is 0, the tag is not 5.0, the file carries no
    // service-pack mark, cannot be opened, holds a negative count or ends
    // before the section does.
    static ULONGLONG SectionEnd(const char* path, ULONGLONG start);

private:
    int Read_50_Zemformat(CFile* f);
    int Write_50_Zemformat(CFile* f);
    ULONGLONG SeekToEnd_50(const char* path);

    // 1 when a frame is stored (slot 0 is read, whatever No says beyond 1).
    static long Count();
    // Makes the list's block current; false when memory cannot be had.
    static bool TakeBlock();
    // Paints the figures of `f` through the drawing window; `erase` in the
    // background colour.
    static void Paint(const PAPER_FRAME& f, bool erase);

    static PAPER_FRAME* block;  // the one-record block the list made
};
