// CAtomicFile: saves that replace a file only with a complete new version,
// and the removal of the temporaries that killed saves left behind.
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_names.h"
#include "home_seed.h"
#include "platform/file.h"
#include "platform/os_path.h"

namespace {

// Makes the rename itself durable; the new contents are synced already.
void SyncFolder(const std::string& path) {
    int fd = open(OsPath(platform_internal::FolderOf(path)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// 0, or the errno of the failure.
int SyncFileAt(const std::string& path) {
    int fd = open(OsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = fsync(fd) == 0 ? 0 : errno;
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

// A second name for the target's current version: a hard link where the file
// system has them, else a copy.
bool LinkAsBackup(const std::string& target, const std::string& backup) {
    std::string temporary;
    int fd = platform_internal::CreateSiblingTemporary(backup, &temporary);
    if (fd < 0) return false;
    close(fd);
    const OsPath made(temporary);
    unlink(made.c_str());
    if (link(OsPath(target).c_str(), made.c_str()) != 0) return false;
    if (rename(made.c_str(), OsPath(backup).c_str()) == 0) return true;
    int error = errno;
    unlink(made.c_str());
    errno = error;
    return false;
}

// The file's mode gives no one the right to write it. Decided by the mode
// bits, not by access(): the super-user may write anything, yet a file its
// owner marked read-only is still meant to be kept.
bool MarkedReadOnly(const struct stat& st) { return S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0; }

// Removes the temporaries in `folder` whose process is gone and, with
// `base`, that were made for a file of that name.
int RemoveLeftovers(const std::string& folder, const std::string* base) {
    const std::string osFolder = OsPath(folder).str();
    DIR* dir = opendir(osFolder.c_str());
    if (dir == nullptr) return 0;
    int removed = 0;
    const std::string prefix = osFolder == "/" ? osFolder : osFolder + "/";
    while (const dirent* entry = readdir(dir)) {
        std::string name, made;
        long pid = 0;
        if (!SystemPathFromOs(entry->d_name, &name)) continue;
        if (!platform_internal::ParseSiblingTemporary(name, &made, &pid)) continue;
        if ((base != nullptr && made != *base) || ProcessMayLive(pid)) continue;
        const std::string path = prefix + entry->d_name;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}

}  // namespace

bool ProcessMayLive(long pid) {
    if (pid <= 0) return true;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

int RemoveLeftoverTemporaries(const char* target) {
    if (target == nullptr || *target == 0) return 0;
    const std::string path(target);
    const std::string base = platform_internal::SiblingTemporaryBase(path);
    return base.empty() ? 0 : RemoveLeftovers(platform_internal::FolderOf(path), &base);
}

int RemoveLeftoverTemporariesIn(const char* folder) {
    if (folder == nullptr || *folder == 0) return 0;
    return RemoveLeftovers(folder, nullptr);
}

CAtomicFile::~CAtomicFile() { Discard(); }

BOOL CAtomicFile::Fail(int cause, int osError) {
    error_ = CFileException(cause, osError, target_);
    Discard();
    return FALSE;
}

CFileException CAtomicFile::LastError() const {
    if (error_.m_cause != CFileException::none) return error_;
    if (file_.writeError_ != 0)
        return CFileException(CFileException::CauseFromErrno(file_.writeError_), file_.writeError_, target_);
    return CFileException();
}

BOOL CAtomicFile::Open(const char* target, const char* backup, CFileException* err) {
    Discard();
    error_ = CFileException();
    file_.writeError_ = 0;
    const std::string name = target ? target : "";
    auto fail = [&](int cause, int osError) {
        error_ = CFileException(cause, osError, name);
        if (err) *err = error_;
        return FALSE;
    };
    if (name.empty() || (backup && name == backup)) return fail(CFileException::badPath, EINVAL);
    platform_internal::SettleSeededFile(name.c_str());
    if (backup) platform_internal::SettleSeededFile(backup);
    struct stat existing;
    bool targetExists = stat(OsPath(name).c_str(), &existing) == 0;
    if (targetExists && !S_ISREG(existing.st_mode))
        return fail(CFileException::accessDenied, EISDIR);
    if (targetExists && MarkedReadOnly(existing)) return fail(CFileException::readOnly, EACCES);

    // Room first: what killed saves of this file left goes before a new
    // temporary takes its space.
    RemoveLeftoverTemporaries(name.c_str());
    if (backup) RemoveLeftoverTemporaries(backup);

    std::string temporary;
    int fd = platform_internal::CreateSiblingTemporary(name, &temporary);
    if (fd < 0) {
        int error = errno;
        return fail(
            error == ENOENT ? CFileException::badPath : CFileException::CauseFromErrno(error),
            error);
    }
    // A save keeps the permissions the file had.
    if (targetExists) fchmod(fd, existing.st_mode & 07777);

    file_.m_hFile = fd;
    file_.path_ = temporary;
    file_.flags_ = CFile::modeReadWrite | CFile::shareExclusive;
    file_.writeError_ = 0;
    target_ = name;
    backup_ = backup ? backup : "";
    temporary_ = temporary;
    return TRUE;
}

int CAtomicFile::KeepBackup() const {
    struct stat st;
    if (backup_.empty() || stat(OsPath(target_).c_str(), &st) != 0) return 0;
    if (LinkAsBackup(target_, backup_)) return 0;
    errno = 0;
    if (CopyFile(target_.c_str(), backup_.c_str(), FALSE)) return 0;
    return errno != 0 ? errno : EIO;
}

BOOL CAtomicFile::Commit(Durability durability) {
    const bool flush = durability == Durability::kDisk;
    if (temporary_.empty()) return Fail(CFileException::invalidFile, EBADF);
    if (file_.writeError_ != 0)
        return Fail(CFileException::CauseFromErrno(file_.writeError_), file_.writeError_);
    int error = 0;
    if (file_.IsOpen()) {
        int fd = file_.m_hFile;
        file_.m_hFile = CFile::hFileNull;
        if (flush && fsync(fd) != 0) error = errno;
        if (close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    } else if (flush) {
        error = SyncFileAt(temporary_);  // the caller closed it already
    }
    if (error != 0) return Fail(CFileException::CauseFromErrno(error), error);
    // The user may have marked the file read-only while it was written.
    const OsPath target(target_);
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0 && MarkedReadOnly(existing))
        return Fail(CFileException::readOnly, EACCES);
    if ((error = KeepBackup()) != 0) return Fail(CFileException::CauseFromErrno(error), error);
    if (rename(OsPath(temporary_).c_str(), target.c_str()) != 0) {
        error = errno;
        return Fail(CFileException::CauseFromErrno(error), error);
    }
    temporary_.clear();
    if (flush) SyncFolder(target_);
    return TRUE;
}

void CAtomicFile::Discard() {
    file_.Abort();
    if (!temporary_.empty()) unlink(OsPath(temporary_).c_str());
    temporary_.clear();
}
