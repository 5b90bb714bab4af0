// Files: CFile with the open and share modes of the original class library,
// the free file and folder functions, and CAtomicFile for saves.
//
// Paths are POSIX paths in the system's CP932; the calls hand them to the
// disk in UTF-8 (os_path.h). A name written with backslashes
// ("DATA\\init_param.dat", or the home folder followed by one) goes through
// HomePath or ToNativePath (home.h) first.
//
// Sharing between processes
// -------------------------
// Share modes are enforced with advisory open-file-description locks
// (F_OFD_SETLK), which belong to one open of a file: they work between
// processes and between two CFile objects of one process alike, and they
// vanish when the file is closed, even when the process dies. Four bytes of
// the file, starting at kShareLockOffset (far beyond any real file's end, so
// they touch no data), mark what the holders of the file do:
//
//   byte 0  someone has it open for reading
//   byte 1  someone has it open for writing
//   byte 2  someone denies reading to the others
//   byte 3  someone denies writing to the others
//
// An open first takes a shared lock on each byte that describes it (its
// access, then its denials), then tests the bytes it conflicts with by
// asking whether an exclusive lock there would be refused by another holder:
// reading conflicts with byte 2, writing with byte 3, denying reading with
// byte 0, denying writing with byte 1. On a conflict it lets go of its locks
// and fails with sharingViolation. Because every open marks before it tests,
// two racing opens that exclude each other can both fail, never both succeed.
// The locks are advisory: only opens through CFile respect them.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "platform/types.h"

using LONGLONG = int64_t;
using ULONGLONG = uint64_t;

class CAtomicFile;

class CFileException : public std::exception {
public:
    enum {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
        // The file is marked read-only: its mode gives no one the right to
        // write it. A save refuses to replace it even where the folder would
        // let a rename do so.
        readOnly = 15,
    };

    CFileException() = default;
    CFileException(int cause, int osError, const std::string& fileName)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}
    const char* what() const noexcept override;

    // The cause for an errno value of a failed call.
    static int CauseFromErrno(int error);

    int m_cause = none;
    int m_lOsError = 0;  // errno of the failed call, 0 when none
    std::string m_strFileName;
};

// A file opened with one of the original open and share modes. Reads and
// writes go straight to the file descriptor (no buffering of our own).
// Failures of the calls on an open file, and calls other than Close and
// Abort on a file that is not open, throw CFileException by value; Open
// reports by its result instead. Descriptors are never inherited by
// programs this one starts.
class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,  // as shareExclusive
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,   // always so here
        modeCreate = 0x1000,      // create, or truncate an existing file
        modeNoTruncate = 0x2000,  // with modeCreate: keep an existing file's contents
        typeText = 0x4000,        // no difference on this platform
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static constexpr int hFileNull = -1;

    // Where the four share-mode bytes are locked (see the top of this file).
    static constexpr LONGLONG kShareLockOffset = 0x7FFFFFFFFFFFFF00LL;

    CFile() = default;
    // Opens or throws CFileException.
    CFile(const char* path, UINT flags);
    ~CFile();  // closes, ignoring errors
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE (and the cause in *err when given) when the file cannot be
    // opened; an open file is closed first.
    BOOL Open(const char* path, UINT flags, CFileException* err = nullptr);

    // Bytes read: fewer than asked at the end of the file.
    UINT Read(void* buffer, UINT count);
    // Writes all bytes or throws (diskFull when the disk is full).
    void Write(const void* buffer, UINT count);
    // New position from the start; a position before the start throws badSeek.
    ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    ULONGLONG GetPosition() const;
    ULONGLONG GetLength() const;
    void SetLength(ULONGLONG length);
    // Writes the file's data through to the disk.
    void Flush();
    // Closes; throws when the system reports an error on close. Closing a
    // file that is not open does nothing.
    void Close();
    // Closes without reporting errors.
    void Abort();

    BOOL IsOpen() const { return m_hFile != hFileNull; }
    const std::string& GetFilePath() const { return path_; }

    int m_hFile = hFileNull;  // the file descriptor; read-only for callers

private:
    friend class CAtomicFile;
    [[noreturn]] void ThrowErrno(int error) const;
    void RequireOpen() const;

    std::string path_;
    UINT flags_ = 0;
    int writeError_ = 0;  // errno of a write that threw, 0 when none; an atomic save must not commit
};

// Why a file operation failed, as the user is told it, for the system's
// error number `osError` (ENOSPC, EACCES, EROFS, ...): one sentence; empty
// for 0.
std::string FileErrorCause(int osError);
// The same for a file that was to be read: a missing file or folder is told
// as the input that is not there, a folder as no file; the other causes are
// FileErrorCause's.
std::string ReadErrorCause(int osError);

// Existence tests: TRUE only for a regular file, or only for a folder.
BOOL FileExists(const char* path);
BOOL DirectoryExists(const char* path);

// One folder; FALSE when it exists already or its parent is missing.
BOOL CreateDirectory(const char* path);
// A folder with every missing parent; TRUE when it exists already.
BOOL CreateDirectories(const char* path);
// Only an empty folder.
BOOL RemoveDirectory(const char* path);

// Copies a regular file with its permissions and modification time. The
// copy is written beside the destination and renamed into place, so the
// destination is either the old file or the whole copy. With failIfExists an
// existing destination is kept and the result is FALSE.
BOOL CopyFile(const char* source, const char* destination, BOOL failIfExists);
// Removes a file (not a folder).
BOOL DeleteFile(const char* path);
// Renames, replacing an existing destination file; across file systems a
// file is copied and the source deleted.
BOOL MoveFile(const char* source, const char* destination);

struct FileStatus {
    ULONGLONG size = 0;
    int64_t modified = 0;  // seconds since 1970-01-01 UTC
    BOOL isDirectory = FALSE;
};
BOOL GetFileStatus(const char* path, FileStatus* status);

struct DirectoryEntry {
    std::string name;  // without the folder
    BOOL isDirectory = FALSE;
};
// The entries of a folder whose names match the pattern, sorted by name,
// without "." and "..". Patterns use '*' (any characters) and '?' (one
// character; a double-byte Shift-JIS character counts as one) and compare
// ASCII letters without regard to case, as the original file system did.
BOOL ListDirectory(const char* folder, const char* pattern, std::vector<DirectoryEntry>* entries);

// A save that never leaves a partial file in place of a good one:
//
//   CAtomicFile save;
//   if (!save.Open(path)) ...;
//   save.File().Write(...);       // may throw; the destructor then discards
//   if (!save.Commit()) ...;      // the old file is still there
//
// Open makes a temporary file in the target's folder. Commit flushes it to
// the disk, keeps the previous version as the backup when a backup path was
// given, and renames the temporary over the target. A work file that the
// program writes again at every use, which must be whole but need not
// outlive a crash of the system, is committed `kInPlace`: renamed without
// waiting for the disk. Commit refuses (FALSE,
// target untouched) after a failed write, and when the backup cannot be made.
// Without Commit, or after a failed one, the temporary file is removed.
//
// A target marked read-only (no write bit in its mode) is refused by Open
// and by Commit with the cause readOnly: the rename would replace it, as the
// folder allows, but the user marked it to keep it.
//
// The temporary is named ".<name>.<pid>.<n>.<hex>.tmp" beside the target. A
// save killed before its commit leaves it behind; Open removes those of
// earlier saves of the same target (and of its backup) whose process is
// gone (RemoveLeftoverTemporaries).
class CAtomicFile {
public:
    CAtomicFile() = default;
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    BOOL Open(const char* target, const char* backup = nullptr, CFileException* err = nullptr);
    CFile& File() { return file_; }
    enum class Durability { kDisk, kInPlace };
    BOOL Commit(Durability durability = Durability::kDisk);
    // Drops the temporary file; the target stays as it was.
    void Discard();

    // Why the save failed: the last refused Open or Commit, else a write
    // that threw since Open (also one a writer caught and did not pass on).
    // The cause, the system's error number and the target's path; cause
    // `none` while nothing failed.
    CFileException LastError() const;

private:
    int KeepBackup() const;  // 0, or the errno of the failure
    BOOL Fail(int cause, int osError);

    CFile file_;
    std::string target_;
    std::string backup_;
    std::string temporary_;
    CFileException error_;
};

// Removes the temporary files that saves left beside `target` (CAtomicFile's
// and CopyFile's, named ".<name>.<pid>.<n>.<hex>.tmp" after the target's
// name) when the process that made them is gone; a live process's are never
// touched. The number removed.
int RemoveLeftoverTemporaries(const char* target);
// The same for every such temporary in `folder`, whatever file it was for.
int RemoveLeftoverTemporariesIn(const char* folder);
// Whether the process `pid` may still be running: also one of another user,
// or one whose id cannot be told. Files named after a process are removed
// only when this says no.
bool ProcessMayLive(long pid);
