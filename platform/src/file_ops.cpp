// The free file and folder functions.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "file_names.h"
#include "home_seed.h"
#include "platform/os_path.h"
#include "platform/file.h"

namespace platform_internal {

// Copies, moves, deletes, lists and examines files and folders for callers who hold paths in the
// system's own encoding. Paths go through OsPath before they reach a system call, and names read
// from a folder come back through SystemPathFromOs. Copies are written to a hidden temporary
// beside the destination and renamed into place once complete, so no half-written file shows under
// the final name. The temporary's name carries the process id, which ParseSiblingTemporary reads
// back so that leftovers of dead processes can be told apart.
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // The slash is itself the folder here; cutting before it would leave an empty path.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Cleanup compares this result with the base parsed from a temporary's name, so both sides must
// cut in the same way. A path ending in '/' gives an empty base.
std::string SiblingTemporaryBase(const std::string& path) {
    size_t slash = path.rfind('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // Keep the name well inside the file system's name limit in its UTF-8
    // form, where a character other than ASCII takes up to three bytes, and
    // cut it between characters.
    size_t end = 0, diskBytes = 0;
    while (end < name.size()) {
        const size_t n = CharLength(name, end);
        const size_t cost = n == 1 && static_cast<unsigned char>(name[end]) < 0x80 ? 1 : 3;
        // With characters costing 3, the cut falls after 60 of them, since 60 times 3 is exactly
        // 180. A single byte of 0x80 or above also costs 3.
        if (diskBytes + cost > 180) break;
        diskBytes += cost;
        end += n;
    }
    return name.substr(0, end);
}

// The temporary shares the folder of path so that a later rename stays within one file system. For
// "data/save.dat" in process 412 the name may be "data/.save.dat.412.7.1a2b.tmp". The caller owns
// the descriptor and must rename or unlink the file.
int CreateSiblingTemporary(const std::string& path, std::string* temporary) {
    // Shared by all threads of the process, which have the same pid and could read the same clock
    // value.
    static std::atomic<unsigned> counter{0};
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string base = SiblingTemporaryBase(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        char suffix[64];
        snprintf(suffix, sizeof suffix, ".%d.%u.%lx.tmp", static_cast<int>(getpid()),
                 counter.fetch_add(1), static_cast<unsigned long>(now.tv_nsec));
        std::string name = folder + "." + base + suffix;
        // O_EXCL makes the check and the creation one step, so an existing file is never taken
        // over.
        int fd = open(OsPath(name).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *temporary = name;
            return fd;
        }
        // Only a taken name is worth another try; other errors go to the caller in errno.
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

namespace {

// The field behind the last '.' of `rest` when it is a run of `digits`,
// taken off `rest`.
bool TakeField(std::string* rest, const char* digits, std::string* field) {
    size_t dot = rest->rfind('.');
    if (dot == std::string::npos || dot + 1 == rest->size()) return false;
    *field = rest->substr(dot + 1);
    // On a refusal rest keeps its length, though field has already been overwritten.
    if (field->size() > 20 || field->find_first_not_of(digits) != std::string::npos) return false;
    rest->resize(dot);
    return true;
}

}  // namespace

// Fields are taken from the right because the base may itself contain dots:
// ".save.dat.412.7.1a2b.tmp" yields "1a2b", "7" and "412", leaving "save.dat". The outputs are set
// only on success.
bool ParseSiblingTemporary(const std::string& name, std::string* base, long* pid) {
    static const std::string kEnding = ".tmp";
    if (name.size() < 2 + kEnding.size() || name[0] != '.' ||
        name.compare(name.size() - kEnding.size(), kEnding.size(), kEnding) != 0)
        return false;
    std::string rest = name.substr(1, name.size() - 1 - kEnding.size());
    std::string hex, counter, process;
    // At most nine digits keeps the pid within a 32-bit long, so stol below cannot go out of
    // range.
    if (!TakeField(&rest, "0123456789abcdef", &hex) || !TakeField(&rest, "0123456789", &counter) ||
        !TakeField(&rest, "0123456789", &process) || rest.empty() || process.size() > 9)
        return false;
    *base = rest;
    *pid = std::stol(process);
    return true;
}

}  // namespace platform_internal

namespace {

using platform_internal::AsciiLower;
using platform_internal::CharLength;

// Links are followed: a link to a folder counts as a folder, and a link to nothing counts as
// missing.
bool StatPath(const char* path, struct stat* st) {
    platform_internal::SettleSeededFile(path);
    return path && *path && stat(OsPath(path).c_str(), st) == 0;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes written counts as failure, or the loop might never end.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Copies from the current position of one descriptor to that of the other. Both stay open for the
// caller to close.
bool CopyContents(int from, int to) {
    char buffer[65536];
    for (;;) {
        ssize_t n = read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(to, buffer, static_cast<size_t>(n))) return false;
    }
}

// Puts a finished copy in place without replacing an existing destination.
bool PlaceWithoutReplacing(const std::string& temporary, const char* destination) {
    const OsPath from(temporary), to(destination);
    // The test for an existing name and the rename are one step, so a file created since the
    // caller's own check is still not overwritten.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two errors mean the rename flag is not supported. Anything else, such as EEXIST, is
    // the final answer.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the no-replace rename: a hard link also refuses an
    // existing name.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    // The copy already stands under its final name, so the result of dropping the first name is
    // not checked.
    unlink(from.c_str());
    return true;
}

// Splits a CP932 name into characters: one byte, or a lead byte and its trail.
std::vector<std::string> Characters(const std::string& text) {
    // Matching by whole characters lets "?" stand for a double-byte character and keeps a trail
    // byte that looks like an ASCII letter from being matched as one.
    std::vector<std::string> chars;
    for (size_t i = 0; i < text.size();) {
        size_t n = CharLength(text, i);
        chars.push_back(text.substr(i, n));
        i += n;
    }
    return chars;
}

bool SameCharacter(const std::string& a, const std::string& b) {
    // Case is folded only between single bytes; double-byte characters must be identical.
    if (a.size() == 1 && b.size() == 1) return AsciiLower(a[0]) == AsciiLower(b[0]);
    return a == b;
}

bool MatchesWildcard(const std::string& name, const std::string& pattern) {
    // The original file system let "*.*" stand for every name, dot or not.
    // Both are the listings' common case (a home's defaults are listed at
    // every start): no name is split into characters for them.
    if (pattern == "*.*" || pattern == "*") return true;
    std::vector<std::string> s = Characters(name), p = Characters(pattern);
    // Each '*' first stands for nothing and grows by one character whenever the rest fails to
    // match. With "abab.c" and "a*b.c", the star starts empty, fails at the second 'a', and grows
    // to "ba" before "b.c" fits.
    size_t si = 0, pi = 0, starP = std::string::npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == "*") {
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && (p[pi] == "?" || SameCharacter(p[pi], s[si]))) {
            ++pi;
            ++si;
        } else if (starP != std::string::npos) {
            // Only the latest star needs to grow, since what came before it has matched already;
            // this keeps the work bounded without recursion.
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == "*") ++pi;
    // The name is used up, so only stars may remain: "ab" fits "ab*" but not "ab?".
    return pi == p.size();
}

bool EntryIsDirectory(int folderFd, const struct dirent* entry) {
    if (entry->d_type == DT_DIR) return true;
    // Some file systems leave the type unknown, and a link does not tell what it points to; only
    // these cases cost a stat call.
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) return false;
    struct stat st;
    return fstatat(folderFd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// Gives the user a sentence for an errno, or an empty string for 0. ENOENT is worded as a missing
// destination folder, which suits saving; for reading, ReadErrorCause replaces the wording that
// would mislead.
std::string FileErrorCause(int osError) {
    switch (osError) {
    case 0: return {};
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "ディスクの空き領域が足りません。";
    case EROFS: return "書き込みのできない（読み取り専用の）ディスクです。";
    case EACCES:
    case EPERM: return "アクセスが拒否されました。";
    case EIO: return "ディスクの読み書き中にエラーが発生しました。";
    case ENOENT:
    case ENOTDIR: return "保存先のフォルダがありません。";
    case ENAMETOOLONG: return "ファイル名が長すぎます。";
    case EISDIR: return "同じ名前のフォルダがあります。";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます。";
    default: return "システムのエラー（" + std::to_string(osError) + "）が発生しました。";
    }
}

std::string ReadErrorCause(int osError) {
    switch (osError) {
    case ENOENT:
    case ENOTDIR: return "ファイルが見つかりません。";
    case EISDIR: return "ファイルではなくフォルダです。";
    default: return FileErrorCause(osError);
    }
}

BOOL FileExists(const char* path) {
    struct stat st;
    return StatPath(path, &st) && S_ISREG(st.st_mode);
}

BOOL DirectoryExists(const char* path) {
    struct stat st;
    return StatPath(path, &st) && S_ISDIR(st.st_mode);
}

// Makes one level only, and an existing folder gives FALSE, unlike in CreateDirectories.
BOOL CreateDirectory(const char* path) { return path && *path && mkdir(OsPath(path).c_str(), 0777) == 0; }

BOOL CreateDirectories(const char* path) {
    if (!path || !*path) return FALSE;
    // No byte of a double-byte character, nor of UTF-8's, is a '/'.
    const std::string full = OsPath(path).str();
    // The search starts at 1 so the root slash yields no empty prefix. For "a/b/c" the loop makes
    // "a" and "a/b", and the call after it makes the last level. Levels already made stay if a
    // later one fails.
    for (size_t slash = full.find('/', 1); slash != std::string::npos;
         slash = full.find('/', slash + 1)) {
        std::string prefix = full.substr(0, slash);
        if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return FALSE;
    }
    if (mkdir(full.c_str(), 0777) != 0 && errno != EEXIST) return FALSE;
    // EEXIST is also what a plain file of that name gives, so this check settles whether a folder
    // is there.
    return DirectoryExists(path);
}

// Succeeds only for an empty folder.
BOOL RemoveDirectory(const char* path) { return path && *path && rmdir(OsPath(path).c_str()) == 0; }

BOOL CopyFile(const char* source, const char* destination, BOOL failIfExists) {
    if (!source || !*source || !destination || !*destination) return FALSE;
    platform_internal::SettleSeededFile(source);
    platform_internal::SettleSeededFile(destination);
    struct stat existing;
    const OsPath to(destination);
    // Spares a useless copy; the binding check is made when the copy is placed. lstat counts a
    // link to nothing as existing too.
    if (failIfExists && lstat(to.c_str(), &existing) == 0) return FALSE;
    int from = open(OsPath(source).c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return FALSE;
    struct stat st;
    if (fstat(from, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(from);
        return FALSE;
    }
    std::string temporary;
    int copy = platform_internal::CreateSiblingTemporary(destination, &temporary);
    if (copy < 0) {
        close(from);
        return FALSE;
    }
    // Taken from the state before the copying, as reading the source may update its access time.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    // The times are set after the contents because writing changes them. The fsync precedes the
    // rename, so after a crash the final name does not point to data that was still unwritten.
    bool copied = CopyContents(from, copy) && fchmod(copy, st.st_mode & 07777) == 0 &&
                  futimens(copy, times) == 0 && fsync(copy) == 0;
    close(from);
    // close stands first so that it runs even when the copy failed.
    copied = close(copy) == 0 && copied;
    const OsPath made(temporary);
    bool placed = copied && (failIfExists ? PlaceWithoutReplacing(temporary, destination)
                                          : rename(made.c_str(), to.c_str()) == 0);
    if (!placed) unlink(made.c_str());
    return placed;
}

namespace platform_internal {

// Handles each pair alone: a failure skips to the next and shows only by its absence from the
// result.
std::vector<std::string> CopyFilesWithoutReplacing(const std::vector<std::pair<std::string, std::string>>& copies) {
    std::vector<std::string> placed;
    for (const auto& [source, destination] : copies) {
        struct stat existing;
        if (destination.empty() || lstat(OsPath(destination).c_str(), &existing) == 0) continue;
        const int from = source.empty() ? -1 : open(OsPath(source).c_str(), O_RDONLY | O_CLOEXEC);
        if (from < 0) continue;
        struct stat st;
        std::string temporary;
        const int copy =
            fstat(from, &st) == 0 && S_ISREG(st.st_mode) ? CreateSiblingTemporary(destination, &temporary) : -1;
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        // There is no fsync here, unlike in CopyFile, so the new contents may still be lost in a
        // crash until the placed files are flushed.
        bool copied = copy >= 0 && CopyContents(from, copy) && fchmod(copy, st.st_mode & 07777) == 0 &&
                      futimens(copy, times) == 0;
        close(from);
        if (copy >= 0) copied = close(copy) == 0 && copied;
        if (copied && PlaceWithoutReplacing(temporary, destination.c_str())) {
            placed.push_back(destination);
        } else if (copy >= 0) {
            unlink(OsPath(temporary).c_str());
        }
    }
    return placed;
}

void FlushToDiskInBackground(std::vector<std::string> files, std::vector<std::string> folders) {
    if (files.empty() && folders.empty()) return;
    // The lists are moved into the thread, which outlives this call. It is detached and reports no
    // errors, and it ends with the process even if the flushing is not done.
    std::thread([files = std::move(files), folders = std::move(folders)] {
        // Every file's writing is started before the first is waited for:
        // the file system then commits them together.
        std::vector<int> open_files;
        for (const std::string& file : files) {
            const int fd = open(OsPath(file).c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            // A length of 0 means up to the end of the file. This only starts the writing and does
            // not cover the file's metadata, so the fsync below is still needed.
            sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            open_files.push_back(fd);
        }
        for (const int fd : open_files) {
            fsync(fd);
            close(fd);
        }
        // Folders come last, so the names are synced after the contents they lead to.
        for (const std::string& folder : folders) {
            const int fd = open(OsPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0) continue;
            fsync(fd);
            close(fd);
        }
    }).detach();
}

}  // namespace platform_internal

BOOL DeleteFile(const char* path) {
    struct stat st;
    if (!path || !*path) return FALSE;
    platform_internal::SettleSeededFile(path);
    const OsPath os(path);
    // lstat looks at the link itself, so a link to a folder can be deleted while a real folder is
    // refused.
    if (lstat(os.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return FALSE;
    return unlink(os.c_str()) == 0;
}

BOOL MoveFile(const char* source, const char* destination) {
    if (!source || !*source || !destination || !*destination) return FALSE;
    platform_internal::SettleSeededFile(source);
    platform_internal::SettleSeededFile(destination);
    const OsPath from(source);
    // An existing destination file is replaced.
    if (rename(from.c_str(), OsPath(destination).c_str()) == 0) return TRUE;
    // A rename cannot cross file systems. Only regular files get the copy instead, so a folder is
    // not moved to another file system.
    if (errno != EXDEV || !FileExists(source)) return FALSE;
    if (!CopyFile(source, destination, FALSE)) return FALSE;
    // FALSE at this point means the destination is complete but the source is still there.
    return unlink(from.c_str()) == 0;
}

// The status is written only on success, with the time in whole seconds since the epoch.
BOOL GetFileStatus(const char* path, FileStatus* status) {
    struct stat st;
    if (!status || !StatPath(path, &st)) return FALSE;
    status->size = static_cast<ULONGLONG>(st.st_size);
    status->modified = static_cast<int64_t>(st.st_mtim.tv_sec);
    status->isDirectory = S_ISDIR(st.st_mode) ? TRUE : FALSE;
    return TRUE;
}

BOOL ListDirectory(const char* folder, const char* pattern, std::vector<DirectoryEntry>* entries) {
    if (!folder || !*folder || !pattern || !entries) return FALSE;
    platform_internal::SettleSeededFolder(folder);
    DIR* dir = opendir(OsPath(folder).c_str());
    if (!dir) return FALSE;
    // Cleared only once the folder is open, so a failed call leaves the caller's list as it was.
    entries->clear();
    while (const struct dirent* entry = readdir(dir)) {
        std::string name;
        // A name no system path stands for could not be opened: left out.
        if (!SystemPathFromOs(entry->d_name, &name)) continue;
        if (name == "." || name == ".." || !MatchesWildcard(name, pattern)) continue;
        entries->push_back({name, EntryIsDirectory(dirfd(dir), entry) ? TRUE : FALSE});
    }
    closedir(dir);
    // readdir gives no useful order. The comparison is by bytes, so "B" sorts before "a".
    std::sort(entries->begin(), entries->end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    return TRUE;
}
