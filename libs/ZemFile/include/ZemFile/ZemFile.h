// CZemFile: a whole native drawing file (.zem) read into and written from
// the one live drawing of the process: the header, the single-figure store
// and the section of every element list, in the file's fixed order.
//
// The class keeps no data of its own: every list keeps its records in static
// members, so any CZemFile object reads into and writes from the same
// drawing; objects are made freely, often on the stack for one call.
//
// The file, front to back: tag area, header and tables; single figures;
// grids, pillars, walls, openings, steel, architectural objects, signs,
// hatchings, blocks, stairs, bodies, multi-line texts, dimensions, bitmaps,
// splines, polylines, labels, balloons, contour lines, survey points,
// cross-sections, paper frame, bars, bar dimensions, bar marks, clothoids,
// roads (each list writes what the version has a section for); in 3.56 the
// font list (256 records of 299 bytes); and a closing block of 80 zero
// bytes, which readers do not look for.
//
// Reading. The file's sections are walked before anything is read, so a
// file that cannot be opened, has an unknown tag or whose chain of sections
// is broken is refused with the drawing as it was. A section that the walk
// accepts but its reader refuses also answers 0; the drawing is then
// emptied (store and every list) so that no mix of two drawings remains.
// LastFileError() tells why.
//
// Saving. A save writes a temporary file in the target's folder and renames
// it into place (CAtomicFile): a failed save leaves the old file as it was,
// and a file marked read-only is never replaced. A failed save shows
// kSaveFailedMessage with the file and the cause the system gave on the line
// below (SaveFailureText).
// With the backup switch of CZemInfo::b_mode on, a save through a table to
// a path ending in ".zem" keeps the previous version of the file under the
// same name ending in ".bak".
//
// Threads: one read or save at a time per process, never during an edit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"
#include "records/drawing_state.h"
#include "records/figures.h"
#include "singleset/singleset.h"

class CZemFile : public CSingleList {
public:
    CZemFile();
    ~CZemFile();

    // Why the last ReadFile, WriteFile or CheckVersion failed.
    enum FileError {
        kFileOk = 0,
        kFileCannotOpen,      // the file (or the save's temporary file) cannot be opened
        kFileUnknownVersion,  // a tag none of the known (readable) or writable ones
        kFileBrokenChain,     // the sections do not follow each other to the file's end
        kFileHeader,          // the header reader refused the header
        kFileSection,         // a section reader or writer refused its section
        kFileFontList,        // the 3.56 texts could not be cleaned up in the store
        kFileIo,              // the file could not be read, written or put in place
        kFileReadOnly,        // the save's target is marked read-only
    };
    static FileError LastFileError();
    // The system's error number behind the last failure (errno: ENOSPC for a
    // full disk, EACCES, EROFS, EIO, ...); 0 when the system gave none.
    static int LastSystemError();
    // What the user is told of a failed save of `path`: kSaveFailedMessage,
    // and below it the file and, where the system gave one, the cause
    // (LastFileError and LastSystemError).
    static std::string SaveFailureText(const char* path);

    // Reads the file into the live drawing; the drawing table is left to the
    // header reader's part-file form (every layer shown, every group
    // neutral). 1 when the whole file was read, else 0.
    int ReadFile(const char* path);
    // Reads the file into the live drawing and its header into `table`,
    // then gives the table its defaults (paper "FREE", at least one group,
    // one layer and one font), also when the read failed. 1 or 0 as above.
    int ReadFile(const char* path, _TABLE* table);

    // Saves the live drawing as "Korvo-3D-Vr5.0" with CZemInfo::_tbl (a 5.0
    // file then holds no layers); no backup. 1, or 0 after the failure
    // message.
    int WriteFile(const char* path);
    // The same with `table`, and the backup of the previous version.
    int WriteFile(const char* path, _TABLE* table);
    // In the version of `tag`: "Korvo-3D-Vr5.0", "Korvo-2D-Vr4.0",
    // "Korvo-2D-Vr3.56" or "Korvo-2D-Vr2.0"; any other tag writes nothing.
    // CZemInfo::version is as it was afterwards.
    int WriteFile(const char* path, const char* tag, _TABLE* table);

    // An element kind that a file of an older version cannot hold, neither
    // in a section of its own nor as figures, and how many of it the live
    // drawing has.
    struct LeftOutKind {
        const char* name;  // as the data count names the kind
        long count;
    };
    // The kinds of the live drawing a file of `tag` would be written
    // without, in file order; empty for 5.0 and for a drawing that holds
    // none of them.
    static std::vector<LeftOutKind> LeftOut(const char* tag);
    // What the user is asked before such a save: the kinds and their
    // counts, the version, and whether to write the file all the same.
    static std::string LeftOutQuestion(const char* tag, const std::vector<LeftOutKind>& kinds);

    // 1 when the file's tag is one of the eleven known ones; otherwise the
    // version message and 0 (also when the file cannot be opened).
    int CheckVersion(const char* path);
    // The same check without a word to the user, for callers that name the
    // file in their own message; LastFileError says why it failed.
    int KnowsVersion(const char* path);

    // The extent of the whole drawing (store and every list that holds
    // records); (0, 0) for both corners of an empty drawing. 1.
    int GetOutsideRect(DPT* lower, DPT* upper);
    // The centre of that extent. 1.
    int GetCenter(DPT* centre);

    // Releases the store (CSingleList::FreeMemory) and empties every list. 1.
    int FreeMemory();
    // Empties the store and every list; the store keeps its section.
    void EmptyDrawing();

    // The failure messages, as the user sees them.
    static const char* const kSaveFailedMessage;
    static const char* const kVersionMessage;

    // Bytes of the 3.56 font list and of the closing block.
    static constexpr int kFontListRecords = 256;
    static constexpr uint64_t kFontListBytes = kFontListRecords * sizeof(FONT_REC);
    static constexpr int kClosingInts = 20;

private:
    int Read(const char* path, _TABLE* table);
    int Write(const char* path, const char* tag, _TABLE* table, bool backup);
    // Writes the header, the store and every list's section; 0 at the
    // first writer that answers 0.
    int WriteFile(CFile* file, _TABLE* table);
    int ReadFontList(CFile* file, _TABLE* table);
    int WriteFontList(CFile* file);
    int WriteDummy(CFile* file);
    // The 3.56 clean-up of every text: the byte behind the 3.5x text,
    // and font and spacing when the file brought no font list.
    int CleanOldTexts(bool fontsRead);
};
