// Reading, writing and finding the element sections of a drawing file, and
// which layout the current version tag asks for.
//
// A section read treats the file as untrusted: SectionIn never reads past
// the end of the file, counts are checked against the bytes that remain
// before anything is sized by them, and a reader parses the whole section
// into its own staging records before it touches the list, so a damaged
// section is refused and the list stays as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/file.h"

namespace listcommon {

// ---------------------------------------------------------------- layouts

enum class SectionLayout {
    kNone,  // the tag has no section of this kind: nothing is read or written
    k34,    // the grid's 3.53 and 3.54 layout
    k35,
    k40,
    k50,
};

// Which lists a dispatch is for: the grid reads two 3.x layouts, the stair
// and body sections exist from 4.0 on, the fixed-record lists (pillar,
// wall, opening, steel) have one 3.5 layout.
enum class SectionFamily { kGrid, kFixedRecords, kStairBody };

// The layouts of the current version tag (CZemInfo::version), for reading,
// for writing (of the 3.x tags only 3.56 is written) and for finding the
// section's end.
SectionLayout ReadLayout(SectionFamily family);
SectionLayout WriteLayout(SectionFamily family);
SectionLayout SeekLayout(SectionFamily family);

// ---------------------------------------------------------------- reading

// Reads a section from the file's current position, buffered, never past
// the end of the file. Reads that cannot be met answer false and consume
// nothing. Errors of the file itself throw CFileException as the file does.
class SectionIn {
public:
    explicit SectionIn(CFile* file);
    SectionIn(const SectionIn&) = delete;
    SectionIn& operator=(const SectionIn&) = delete;

    bool Read(void* out, size_t count);
    template <typename T>
    bool ReadRecord(T* record) {
        return Read(record, sizeof(T));
    }
    bool ReadInt32(int32_t* value) { return ReadRecord(value); }
    bool Skip(uint64_t count);

    uint64_t Remaining() const { return length_ - position_; }
    // A record count from the file that is not negative and whose records of
    // `recordBytes` bytes all lie within what remains.
    bool CountFits(int32_t count, uint64_t recordBytes) const;

    // Leaves the file just after the bytes consumed.
    void Finish();

private:
    bool Buffered(size_t count) const;
    size_t ReadAt(uint8_t* out, size_t count);
    bool Fill(size_t count);

    CFile* file_;
    uint64_t position_;  // of the next byte to consume
    uint64_t length_;
    std::vector<uint8_t> buffer_;  // the first buffered_ bytes hold the file's
    size_t buffered_ = 0;          // bytes from bufferStart_ on
    uint64_t bufferStart_;         // file offset of buffer_[0]
};

// ---------------------------------------------------------------- writing

// Gathers a section's records and writes them in large blocks. What is not
// flushed when the object goes is dropped: a writer that leaves early has
// failed and the save is discarded.
class SectionOut {
public:
    explicit SectionOut(CFile* file);
    SectionOut(const SectionOut&) = delete;
    SectionOut& operator=(const SectionOut&) = delete;

    void Write(const void* bytes, size_t count);
    template <typename T>
    void WriteRecord(const T& record) {
        Write(&record, sizeof(T));
    }
    void WriteInt32(int32_t value) { WriteRecord(value); }
    void WriteZeros(size_t count);
    // Writes what is gathered; throws CFileException as the file does.
    void Flush();

private:
    CFile* file_;
    std::vector<uint8_t> buffer_;
};

// ---------------------------------------------------------------- finding

// Opens a drawing file for a section walk (read, others may read but not
// write). Not open when the file cannot be opened.
class SectionWalk {
public:
    explicit SectionWalk(const char* path);
    bool IsOpen() const { return file_.IsOpen(); }
    // Positions a reader at `offset`; false when the file is not open or the
    // offset lies past its end.
    bool StartAt(uint64_t offset);
    SectionIn& In() { return *in_; }

private:
    CFile file_;
    std::unique_ptr<SectionIn> in_;
};

// The end of a section that is an int32 count n and n records of
// `recordBytes` bytes starting at `start` in the file at `path`: start + 4 +
// n × recordBytes; 0 when start is 0, the file cannot be opened, n is
// negative or the section would end past the end of the file.
ULONGLONG FixedSectionEnd(const char* path, ULONGLONG start, uint64_t recordBytes);

}  // namespace listcommon
