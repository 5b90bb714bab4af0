// CFile and CFileException.
#include "platform/file.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_names.h"
#include "home_seed.h"
#include "platform/os_path.h"

namespace {

// Opens files on POSIX descriptors, keeps sharing rules between their openers, and turns errno
// values into exception causes. Open decodes the flags, gets a descriptor, claims the share mode
// through locks on four marker bytes, and only then truncates the file and stores the descriptor
// in the object. The marks belong to the open descriptor, so closing it gives them up. Read,
// Write, Seek and their like first require an open file and throw a CFileException carrying the
// path when the system call fails.
enum ShareByte { kReading = 0, kWriting = 1, kDenyingRead = 2, kDenyingWrite = 3 };

struct ShareMode {
    bool reads;
    bool writes;
    bool deniesRead;
    bool deniesWrite;
};

// The two lowest bits choose the access and the bits under 0x70 the sharing. Access value 3 and
// unlisted share values are refused; after a refusal the contents of mode must not be used.
bool DecodeShareMode(UINT flags, ShareMode* mode) {
    UINT access = flags & 0x3;
    if (access == 0x3) return false;
    mode->reads = access == CFile::modeRead || access == CFile::modeReadWrite;
    mode->writes = access == CFile::modeWrite || access == CFile::modeReadWrite;
    switch (flags & 0x70) {
    case CFile::shareCompat:
    case CFile::shareExclusive: mode->deniesRead = mode->deniesWrite = true; return true;
    case CFile::shareDenyWrite:
        mode->deniesRead = false;
        mode->deniesWrite = true;
        return true;
    case CFile::shareDenyRead:
        mode->deniesRead = true;
        mode->deniesWrite = false;
        return true;
    case CFile::shareDenyNone: mode->deniesRead = mode->deniesWrite = false; return true;
    default: return false;
    }
}

struct flock ShareByteLock(short type, int byte) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = CFile::kShareLockOffset + byte;
    lock.l_len = 1;
    return lock;
}

// 0, or the errno of a lock call that failed for a reason other than a
// conflict.
int MarkShareByte(int fd, int byte) {
    // A mark is a read lock, so any number of openers can hold the same mark at once. Marking
    // therefore does not collide with other marks; conflicts are found by AnotherHolderMarks.
    struct flock lock = ShareByteLock(F_RDLCK, byte);
    return fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

bool AnotherHolderMarks(int fd, int byte) {
    // Asks whether a write lock could be had, which any other holder's read lock prevents. The
    // query takes no lock, and locks of this same open file do not count, so an opener never
    // conflicts with its own marks.
    struct flock lock = ShareByteLock(F_WRLCK, byte);
    if (fcntl(fd, F_OFD_GETLK, &lock) != 0) return false;
    return lock.l_type != F_UNLCK;
}

bool IsLockUnsupported(int error) {
    return error == EINVAL || error == ENOLCK || error == EOPNOTSUPP || error == EBADF;
}

// Marks what this open does, then looks for a holder it conflicts with.
// Returns 0, EAGAIN on a sharing conflict, or another errno. A file system
// without lock support leaves the file unshared rather than unusable.
int ClaimShareMode(int fd, const ShareMode& mode) {
    // The order must match ShareByte, because the index is the byte that gets locked.
    const bool marks[4] = {mode.reads, mode.writes, mode.deniesRead, mode.deniesWrite};
    for (int byte = 0; byte < 4; ++byte) {
        if (!marks[byte]) continue;
        int error = MarkShareByte(fd, byte);
        if (error == EAGAIN || error == EACCES) return EAGAIN;
        if (error != 0) return IsLockUnsupported(error) ? 0 : error;
    }
    // Looking comes after marking, so of two simultaneous openers at least one sees the other. For
    // example, a reader that denies writing marks bytes 0 and 3; a later writer that denies
    // nothing marks byte 1, finds byte 3 held and gets EAGAIN.
    if (mode.reads && AnotherHolderMarks(fd, kDenyingRead)) return EAGAIN;
    if (mode.writes && AnotherHolderMarks(fd, kDenyingWrite)) return EAGAIN;
    if (mode.deniesRead && AnotherHolderMarks(fd, kReading)) return EAGAIN;
    if (mode.deniesWrite && AnotherHolderMarks(fd, kWriting)) return EAGAIN;
    return 0;
}

// A share-mode read lock needs a descriptor open for reading, so writers
// open for reading and writing when they may, and CFile itself refuses
// reads that the caller's mode does not allow.
int OpenDescriptor(const char* systemPath, const ShareMode& mode, bool create, bool* lockable) {
    const OsPath os(systemPath);
    const char* path = os.c_str();
    int flags = O_CLOEXEC | (create ? O_CREAT : 0);
    *lockable = true;
    if (!mode.writes) return open(path, flags | O_RDONLY, 0666);
    int fd = open(path, flags | O_RDWR, 0666);
    // Only a refused permission is worth a second try, for a file that may be written but not
    // read. Such a descriptor cannot carry the read locks, so the caller is told to skip them.
    if (fd >= 0 || errno != EACCES) return fd;
    *lockable = false;
    return open(path, flags | O_WRONLY, 0666);
}

bool ParentFolderExists(const char* path) {
    std::string folder = platform_internal::FolderOf(path);
    struct stat st;
    return stat(OsPath(folder).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int CauseOfOpenError(const char* path, int error) {
    // ENOENT stands for both a missing file and a missing folder. For "a/b.txt", an absent folder
    // "a" gives badPath, a present one fileNotFound.
    if (error == ENOENT && !ParentFolderExists(path)) return CFileException::badPath;
    return CFileException::CauseFromErrno(error);
}

}  // namespace

const char* CFileException::what() const noexcept {
    switch (m_cause) {
    case none: return "no error";
    case fileNotFound: return "file not found";
    case badPath: return "bad path";
    case tooManyOpenFiles: return "too many open files";
    case accessDenied: return "access denied";
    case invalidFile: return "file not open";
    case badSeek: return "bad seek";
    case hardIO: return "hardware input/output error";
    case sharingViolation: return "sharing violation";
    case lockViolation: return "lock violation";
    case diskFull: return "disk full";
    case endOfFile: return "end of file";
    case readOnly: return "file is read-only";
    default: return "file error";
    }
}

// Several errno values share one cause, so callers keep the errno beside it. EAGAIN is how
// ClaimShareMode reports a conflict, hence sharingViolation.
int CFileException::CauseFromErrno(int error) {
    switch (error) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return accessDenied;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    case EIO: return hardIO;
    case EBADF: return invalidFile;
    case EAGAIN: return sharingViolation;
    default: return genericException;
    }
}

// The destructor does not run when a constructor throws; that leaks nothing because Open closes
// its descriptor on every failure path.
CFile::CFile(const char* path, UINT flags) {
    CFileException error;
    if (!Open(path, flags, &error)) throw error;
}

// Abort ignores close errors, so nothing is thrown from here. Callers that need to hear of such an
// error must call Close first.
CFile::~CFile() { Abort(); }

// The file held before is closed first, so a failed Open leaves the object closed. A null path is
// treated like an empty one, and err may be null.
BOOL CFile::Open(const char* path, UINT flags, CFileException* err) {
    Abort();
    const std::string name = path ? path : "";
    // Uses name and not path_, which still belongs to the file opened earlier.
    auto fail = [&](int cause, int osError) {
        if (err) *err = CFileException(cause, osError, name);
        return FALSE;
    };
    ShareMode mode;
    if (name.empty()) return fail(CFileException::badPath, ENOENT);
    if (!DecodeShareMode(flags, &mode)) return fail(CFileException::genericException, EINVAL);
    platform_internal::SettleSeededFile(path);

    bool lockable = true;
    int fd = OpenDescriptor(path, mode, (flags & modeCreate) != 0, &lockable);
    if (fd < 0) {
        // Saved at once, since the folder check in CauseOfOpenError makes system calls that may
        // change errno.
        int error = errno;
        return fail(CauseOfOpenError(path, error), error);
    }
    struct stat st;
    // A folder can be opened for reading without an error, so it has to be refused here.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return fail(CFileException::accessDenied, EISDIR);
    }
    int shareError = lockable ? ClaimShareMode(fd, mode) : 0;
    if (shareError != 0) {
        close(fd);
        return fail(CFileException::CauseFromErrno(shareError), shareError);
    }
    // Truncate only now: a file that another holder protects must stay whole.
    if ((flags & modeCreate) && !(flags & modeNoTruncate) && ftruncate(fd, 0) != 0) {
        int error = errno;
        close(fd);
        return fail(CFileException::CauseFromErrno(error), error);
    }
    // The members change only when nothing can fail any more.
    m_hFile = fd;
    path_ = name;
    flags_ = flags;
    writeError_ = 0;
    return TRUE;
}

void CFile::ThrowErrno(int error) const {
    throw CFileException(CFileException::CauseFromErrno(error), error, path_);
}

void CFile::RequireOpen() const {
    if (!IsOpen()) throw CFileException(CFileException::invalidFile, EBADF, path_);
}

// Returns less than count only at the end of the file: with 30 bytes left, a request for 100
// returns 30 and the next one 0.
UINT CFile::Read(void* buffer, UINT count) {
    RequireOpen();
    // The descriptor cannot be relied on to refuse this, since OpenDescriptor opens writers for
    // reading too.
    if ((flags_ & 0x3) == modeWrite) ThrowErrno(EACCES);
    UINT done = 0;
    while (done < count) {
        ssize_t n = read(m_hFile, static_cast<char*>(buffer) + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno);
        }
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

// Short writes are continued until all of count is out. When it throws, part of the data may
// already be in the file.
void CFile::Write(const void* buffer, UINT count) {
    RequireOpen();
    if ((flags_ & 0x3) == modeRead) ThrowErrno(EACCES);
    UINT done = 0;
    while (done < count) {
        ssize_t n = write(m_hFile, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The error is kept as well as thrown, so CAtomicFile::Commit refuses to replace its
            // target even if the caller swallowed the exception. A write that takes no bytes
            // counts as a full disk, which also keeps the loop from spinning.
            writeError_ = n == 0 ? ENOSPC : errno;
            ThrowErrno(writeError_);
        }
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    RequireOpen();
    int whence = from == begin     ? SEEK_SET
                 : from == current ? SEEK_CUR
                 : from == end     ? SEEK_END
                                   : -1;
    // An unknown origin never reaches lseek and is reported as badSeek, as is a position before
    // the start of the file.
    off_t position = whence < 0 ? -1 : lseek(m_hFile, offset, whence);
    if (position < 0) {
        int error = whence < 0 ? EINVAL : errno;
        throw CFileException(
            error == EINVAL ? CFileException::badSeek : CFileException::CauseFromErrno(error),
            error, path_);
    }
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetPosition() const {
    RequireOpen();
    off_t position = lseek(m_hFile, 0, SEEK_CUR);
    if (position < 0) ThrowErrno(errno);
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const {
    RequireOpen();
    struct stat st;
    if (fstat(m_hFile, &st) != 0) ThrowErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG length) {
    RequireOpen();
    // A larger value would turn negative in the cast to off_t.
    if (length > static_cast<ULONGLONG>(LLONG_MAX)) ThrowErrno(EFBIG);
    if (ftruncate(m_hFile, static_cast<off_t>(length)) != 0) ThrowErrno(errno);
}

// Waits until the data is on the disk, which Close does not do.
void CFile::Flush() {
    RequireOpen();
    // Devices and pipes have nothing to write through.
    if (fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno);
}

void CFile::Close() {
    if (!IsOpen()) return;
    int fd = m_hFile;
    // Cleared before close, so an exception leaves the object closed and the destructor cannot
    // close the same number again. EINTR is not retried because Linux has released the descriptor
    // by then.
    m_hFile = hFileNull;
    if (close(fd) != 0 && errno != EINTR) ThrowErrno(errno);
}

void CFile::Abort() {
    if (!IsOpen()) return;
    close(m_hFile);
    m_hFile = hFileNull;
}
