// CMtextList: the drawing's multi-line texts.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place and
// may rewrite their fields; each record's text buffer belongs to the list.
//
// Ownership. The list keeps its records in an array of its own and gives
// every stored record a text buffer of its own (text_bytes bytes and a
// zero). Code outside the list may set No to 0 to drop a drawing while the
// storage stays allocated; slots at or beyond No then carry no meaning, and
// the list never frees or reuses a buffer found there. When `data` is set
// from outside to an array the list did not make, the list only reads it:
// appends and deletes are refused until FreeMemory forgets it.
//
// Text layout. A text is Shift-JIS bytes whose lines are separated by
// CR LF; a bare CR or LF is part of its line. The block's corner 1 is its
// top-left corner before the block is turned by its angle; lines run down
// from it one line pitch (kLinePitch character heights) apart. A line is as
// wide as its character cells: a double-byte character takes one cell of
// the character width, a single-byte one half a cell when the line mixes
// both, and the spacing separates neighbouring characters (the same cells
// the figure painter draws). The font plays no part in the sizes.
//
// Answers are 1 for done and 0 for refused; a refused call changes
// nothing.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/figures.h"
#include "records/outside_lists.h"

class CMtextList {
public:
    CMtextList();
    ~CMtextList();

    static MTEXT* data;
    static int32_t No;

    // Distance between the tops of two lines, in character heights.
    static constexpr double kLinePitch = 1.5;

    // Appends a copy of `text` with a fresh id and a text buffer of its own;
    // the id is written into the caller's record too (unless that is a
    // stored text), and the caller keeps its buffer. Refused for a negative
    // length, a length without a buffer, or when memory cannot be had.
    int MakeMtext(MTEXT* text);

    // Removes text i (0 <= i < No): its buffer is released and the last
    // text moves into slot i. Nothing is drawn.
    int Delete(long i);

    // Empties the list, releasing the records and their buffers. 1.
    int FreeMemory();

    // Number of lines: the text cut at every CR LF. An empty text has none,
    // and a CR LF at the very end opens no further line. The text ends at
    // text_bytes bytes or at a zero byte before them.
    int GetLineno(const MTEXT* text) const;

    // Fills `word` with line `line` (from 0) as one whole text figure, in
    // the coordinates of the record (no group conversion): the text's
    // header, sizes and angle, and the line's own box. Its corner 1 is the
    // block's corner 1 moved down by line × (block height / line count) in
    // the block's unturned frame, then turned by the angle; the box is one
    // character height high and as wide as the line's cells. The block
    // height is the distance from corner 1 to corner 4. A line longer than
    // a text figure holds is cut on a character boundary. 0 for a line that
    // does not exist.
    int GetStext(const MTEXT* text, int line, S_WORD* word) const;

    // Width of the block, its widest line, and its height, the line count
    // times the line pitch; from the text, sizes and spacing, in the units
    // of the record.
    double GetWide(const MTEXT* text) const;
    double GetHeight(const MTEXT* text) const;

    // Extents. For one record, the smallest box around its four corners:
    // `lo` gets the least x and y, `hi` the greatest. For the whole list the
    // box around every record; 0, with lo and hi as they were, when the list
    // is empty.
    int GetOutsideRect(const MTEXT* text, DPT* lo, DPT* hi) const;
    int GetOutsideRect(DPT* lo, DPT* hi) const;

    // The drawing file's section of multi-line texts. It follows the body
    // section, and exists in 4.0 and 5.0 files alike: an int32 count, then
    // per text its 116-byte head and text_bytes bytes of text (no zero).
    // SeekToTop and SeekToEnd give the byte offsets of its start and end in
    // the file at `path`, by the layout of the current version tag
    // (CZemInfo::version); 0 when the file cannot be opened or followed, the
    // section would pass the end of the file, or the tag has no such
    // section.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

    // Reads the section at the file's position, replacing the list's
    // contents; the texts get fresh ids. A damaged section (a count or
    // length below 0 or beyond the bytes that remain) is refused with 0, the
    // list and the file position as they were. A tag without the section
    // empties the list, reads nothing and answers 1.
    int ReadZemformat(CFile* file);
    // Writes the section at the file's position; 1 when written (or when the
    // tag has no such section), 0 with nothing written when a record is
    // unsound (a negative length, a length without its buffer) or the file
    // fails.
    int WriteZemformat(CFile* file);

protected:
    // The end of a section that starts at `start` in the file at `path`; 0
    // when it cannot be followed.
    ULONGLONG SectionEnd(const char* path, ULONGLONG start);

private:
    static MTEXT* block;   // the record array the list made
    static long capacity;  // records `block` holds

    // Records to walk: those of `data`, within the list's own capacity when
    // `data` is the list's array.
    static long Count();
};
