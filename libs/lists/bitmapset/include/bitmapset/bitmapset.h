// CBitmapList: the raster images placed on the drawing, one BMPDATA record
// each: the image's quadrilateral of four corners in base coordinates, its
// BMP file and info headers, and its own palette and pixel memory.
//
// The list handles images of 1, 4, 8 and 24 bits per pixel, at least one
// pixel wide and high. Their palette holds 2, 16, 255 (the 256th colour of
// an 8-bit image is not kept) or no entries, and their pixel memory the
// rows as in a BMP file, each padded to a multiple of 4 bytes. A stored
// record's biClrUsed always equals its palette's entry count, so whoever
// copies biClrUsed entries stays within the palette.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing, destroying or assigning an
// object never touches it. Other libraries walk records 0 to No - 1 in
// place and may set No to 0 directly: slots at or beyond No carry no
// meaning and their memory is never freed by the list.
//
// File sections: 4.0 and 5.0 drawings hold an int32 count and then per
// image its head (4.0: H_FIG40 and corners relative to the sheet centre;
// 5.0: the record's first 133 bytes), its palette and its pixels. A 4.0
// pixel block is as long as the file header's bfSize says (bfSize - 54 -
// palette bytes), which need not be the image's size: a longer block is cut
// to the image's rows; a shorter one may lack their padding (at most 3
// bytes a row), which reads as zeros, and is damage beyond that.
#pragma once

#include <cstdint>

#include "platform/file.h"
#include "records/figures.h"

class CBitmapList {
public:
    static constexpr uint8_t kKindCode = 22;

    CBitmapList();
    ~CBitmapList();
    // Objects hold nothing of their own: copying one copies nothing.
    CBitmapList(const CBitmapList&) = default;
    CBitmapList& operator=(const CBitmapList&) = default;

    static BMPDATA* data;
    static int32_t No;

    // Releases every image's palette and pixels and the record array. 1.
    int FreeMemory();

    // Appends a copy of `b` with copies of its palette and pixels, a new id
    // (the tick count plus cutup(x + y) of the four corners of every stored
    // image) and the kind code, which go into `b` too, as does biClrUsed set
    // to the palette's entry count. Refused for a bit depth other than 1,
    // 4, 8 and 24, a width or height below 1, an image beyond 2 GB, a
    // missing palette or pixel memory, or when memory cannot be had.
    int MakeBitmap(BMPDATA* b);
    // Puts b's header, corners and BMP headers in place of image i's; the
    // image keeps its id's place in the list, its palette and its pixels.
    // Refused for an index out of range or when b's width, height or bit
    // depth differ from the image's.
    int Modify(long i, const BMPDATA* b);
    // Paints image i's area in the background colour of the drawing window
    // and removes it; the last image moves into its slot.
    int Delete(long i);

    // The four edges of b, corner k to corner k + 1 (the last back to the
    // first), each with b's header and no length or angle. 1.
    int GetOutsideLine(const BMPDATA* b, LINE* out);
    // 1 when an edge of b touches the rectangle c1..c2 (not widened), or
    // when the rectangle's edges touch the box around b's corners (a pick
    // inside the image).
    int Selected(const DPT* c1, const DPT* c2, const BMPDATA* b);
    // 1 when an edge of image i touches the rectangle grown by 0.001; a
    // rectangle wholly inside the image gives 0.
    int IsRectData(long i, const DPT* c1, const DPT* c2);

    // Offsets of the section's count and of the byte after the section in
    // the drawing at `path`; 0 when not found or when the section would run
    // past the end of the file.
    ULONGLONG SeekToTop(const char* path);
    ULONGLONG SeekToEnd(const char* path);

protected:
    // The box around the corners: of b (1), of image i, of every image (0
    // for an empty list). Refusals leave lo and hi as they were.
    int GetOutsideRect(const BMPDATA* b, DPT* lo, DPT* hi);
    int GetOutsideRect(long i, DPT* lo, DPT* hi);
    int GetOutsideRect(DPT* lo, DPT* hi);

    // The section in the layout of CZemInfo::version (4.0 or 5.0) at the
    // file's position. Reading replaces the list, every image getting a new
    // id; a damaged section (counts the file cannot hold, an image the list
    // does not handle, a 4.0 bfSize below its headers and palette or a 4.0
    // pixel block shorter than the image's rows without padding) is
    // refused with 0, the list and the file position as they were. Writing
    // answers 0, with nothing written, for a negative No or an image that
    // cannot be written. Other tags read an empty list, write nothing and
    // answer 1.
    int ReadZemformat(CFile* file);
    int WriteZemformat(CFile* file);

    // The end of the section whose count is at `start` under the current
    // tag; 0 when start is 0, the tag has no section or the walk would pass
    // the end of the file.
    static ULONGLONG SectionEnd(const char* path, ULONGLONG start);

private:
    // Images to walk: No within the array the list holds.
    static long Used();
    // Makes room for one more record: 1 when the array grew, 0 when there
    // was room, -1 when it could not grow.
    static int AllocateMemory();
    // The seed part of the id base, kept up as images come, change and go;
    // walked again only when other code changed No behind the list's back.
    static int32_t IdSeed();
    // Puts the images `records` (their memory then belongs to the list) in
    // place of the list's contents, with fresh ids. False, nothing changed,
    // when memory cannot be had.
    bool Install(BMPDATA* records, long count);

    int Read_40_Zemformat(CFile* file);
    int Read_50_Zemformat(CFile* file);
    int Write_40_Zemformat(CFile* file);
    int Write_50_Zemformat(CFile* file);

    static long no_block;
    static int32_t id_seed;
    static int32_t seeded_no;  // the No that id_seed was kept for
};
