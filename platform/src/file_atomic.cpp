// CAtomicFile: saves that replace a file only with a complete new version.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_names.h"
#include "platform/file.h"

namespace {

// Makes the rename itself durable; the new contents are synced already.
void SyncFolder(const std::string& path) {
    int fd = open(platform_internal::FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool SyncFileAt(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
}

// A second name for the target's current version: a hard link where the file
// system has them, else a copy.
bool LinkAsBackup(const std::string& target, const std::string& backup) {
    std::string temporary;
    int fd = platform_internal::CreateSiblingTemporary(backup, &temporary);
    if (fd < 0) return false;
    close(fd);
    unlink(temporary.c_str());
    if (link(target.c_str(), temporary.c_str()) != 0) return false;
    if (rename(temporary.c_str(), backup.c_str()) == 0) return true;
    unlink(temporary.c_str());
    return false;
}

}  // namespace

CAtomicFile::~CAtomicFile() { Discard(); }

BOOL CAtomicFile::Open(const char* target, const char* backup, CFileException* err) {
    Discard();
    const std::string name = target ? target : "";
    auto fail = [&](int cause, int osError) {
        if (err) *err = CFileException(cause, osError, name);
        return FALSE;
    };
    if (name.empty() || (backup && name == backup)) return fail(CFileException::badPath, EINVAL);
    struct stat existing;
    bool targetExists = stat(name.c_str(), &existing) == 0;
    if (targetExists && !S_ISREG(existing.st_mode))
        return fail(CFileException::accessDenied, EISDIR);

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
    file_.writeFailed_ = false;
    target_ = name;
    backup_ = backup ? backup : "";
    temporary_ = temporary;
    return TRUE;
}

BOOL CAtomicFile::KeepBackup() const {
    struct stat st;
    if (backup_.empty() || stat(target_.c_str(), &st) != 0) return TRUE;
    if (LinkAsBackup(target_, backup_)) return TRUE;
    return CopyFile(target_.c_str(), backup_.c_str(), FALSE);
}

BOOL CAtomicFile::Commit() {
    if (temporary_.empty() || file_.writeFailed_) {
        Discard();
        return FALSE;
    }
    bool synced;
    if (file_.IsOpen()) {
        synced = fsync(file_.m_hFile) == 0;
        int fd = file_.m_hFile;
        file_.m_hFile = CFile::hFileNull;
        synced = close(fd) == 0 && synced;
    } else {
        synced = SyncFileAt(temporary_);  // the caller closed it already
    }
    if (!synced || !KeepBackup() || rename(temporary_.c_str(), target_.c_str()) != 0) {
        Discard();
        return FALSE;
    }
    temporary_.clear();
    SyncFolder(target_);
    return TRUE;
}

void CAtomicFile::Discard() {
    file_.Abort();
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}
