// The pattern work files: while a hatching is committed or rebuilt, every
// figure its pattern makes is written, in base coordinates, to one of four
// files in the home folder's TEMP, and the commit reads them back into the
// new record and deletes them.
//
//   TEMP/HATCH_PTDT.dat  points    47-byte records
//   TEMP/HATCH_LINE.dat  lines     63-byte records
//   TEMP/HATCH_CIRL.dat  circles   55-byte records
//   TEMP/HATCH_DAEN.dat  ellipses  71-byte records
//
// Each file: an int32 record count at offset 0, then the records from
// offset 4; the earth and stone marks write theirs without the count, the
// records from offset 0. The first record of a run creates its file (an
// old one is emptied); a kind that made nothing has no file of this run.
//
// A run keeps its files open and writes its records in blocks, rather than
// opening the file for every figure: a hatching of 100,000 lines would
// otherwise spend most of its time opening and closing. The count at
// offset 0 is written when the run finishes.
//
// Nothing is taken on trust: a write that fails marks the whole run
// failed, and a read is answered only when the file holds exactly the
// records asked for, count and length agreeing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"
#include "records/figures.h"

namespace hatch {

enum WorkKind : int { kWorkPoints, kWorkLines, kWorkCircles, kWorkEllipses, kWorkKinds };

// The file of the kind under the home folder.
std::string WorkFilePath(int kind);

// The writer of one run. Records are numbered from 1 per kind in the order
// they are given.
class WorkFileWriter {
public:
    // `counted`: the count at offset 0 (every kind but the earth and stone
    // marks).
    explicit WorkFileWriter(bool counted = true);
    ~WorkFileWriter();  // closes what is open; a run not finished stays failed
    WorkFileWriter(const WorkFileWriter&) = delete;
    WorkFileWriter& operator=(const WorkFileWriter&) = delete;

    // One record appended; false once the run has failed (the file could
    // not be created or written).
    bool Point(const PTDT& record);
    bool Line(const LINE& record);
    bool Circle(const CIRL& record);
    bool Ellipse(const DAEN& record);

    // Writes what is buffered and each file's count, and closes the files.
    // True when every record given was written.
    bool Finish();

    bool failed() const { return failed_; }
    int32_t count(int kind) const { return counts_[kind]; }

private:
    bool Append(int kind, const void* record);
    bool Flush(int kind);

    CFile files_[kWorkKinds];
    bool open_[kWorkKinds] = {};
    int32_t counts_[kWorkKinds] = {};
    std::vector<char> pending_[kWorkKinds];
    bool failed_ = false;
    bool counted_ = true;
};

// Reads the kind's `count` records (offset 4 on) into `out`, which has room
// for them. True only when the file opens, its count at offset 0 is
// `count`, and its length is exactly 4 + count * size; without `counted`,
// when its length is exactly count * size. A count of 0 reads nothing and
// is true whatever the file holds; a negative count is false.
bool ReadWorkRecords(int kind, int32_t count, void* out, bool counted = true);

// Deletes the four files; a file that cannot be deleted is left.
void DeleteWorkFiles();

}  // namespace hatch
