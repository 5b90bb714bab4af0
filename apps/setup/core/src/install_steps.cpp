#include "setup/install_steps.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "homefiles/init_param_file.h"
#include "platform/file.h"
#include "platform/os_path.h"
#include "records/catalogue_parts.h"
#include "setup/manifest.h"
#include "setup/registration.h"

namespace setup {

const char kFolderNotMade[] = "フォルダを作れません";
const char kFileNotCopied[] = "ファイルをコピーできません";
const char kNothingChosen[] = "インストール設定が正しくありません。";
const char kNotRegularFile[] = "リンクまたは特殊なファイルです。パッケージが正しくありません。";

namespace {

constexpr char kMissingInPackage[] = "パッケージにありません。";
constexpr char kFileInTheWay[] = "同じ名前のファイルがあります。";
constexpr char kLibPathsNotWritten[] = "ライブラリパスを書き込めません";
constexpr char kLibPathsFull[] = "ライブラリの登録数が上限を超えます。";
constexpr char kManifestNotWritten[] = "インストール記録を書き込めません";
// The settings whose library paths the catalogue's entries join.
constexpr char kSettingsFile[] = "DATA/init_param.dat";

std::string Os(const std::string& systemPath) { return OsPath(systemPath).str(); }

std::string Failure(const char* what, const std::string& file, const std::string& cause) {
    return std::string(what) + "：" + file + "\n" + cause;
}

// SIGXFSZ would end the program at a file-size limit; the write's EFBIG
// tells the step instead.
class QuietFileSizeSignal {
public:
    QuietFileSizeSignal() { old_ = signal(SIGXFSZ, SIG_IGN); }
    ~QuietFileSizeSignal() { signal(SIGXFSZ, old_); }

private:
    void (*old_)(int);
};

// Copies the `size` bytes of `in` to `out` without bringing them up to
// the program: 0 when all was copied (or the file ended sooner), else the
// error (the file offsets stand where the copy stopped).
int CopyInKernel(int in, int out, off_t size) {
    off_t done = 0;
    while (done < size) {
        const ssize_t n = copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(size - done), 0);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n == 0) return 0;
        if (errno != EINTR) return errno;
    }
    return 0;
}

mode_t CurrentMask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The same through a buffer of the program's.
int CopyThroughBuffer(int in, int out) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        ssize_t done = 0;
        while (done < n) {
            const ssize_t w = write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return w == 0 ? ENOSPC : errno;
            done += w;
        }
    }
}

struct Run {
    const Selection& selection;
    const Progress& progress;
    FileIdentity self;
    ManifestWriter manifest;
    StepsResult result;
    int step = 0;
    // Part of each temporary's name.
    std::string pid = std::to_string(getpid());
    // The permissions a made file does not get.
    mode_t mask = CurrentMask();
    // Whether new files are made unnamed (O_TMPFILE) and named when whole.
    bool unnamed = true;
    // Whether this run placed the package's settings in DATA.
    bool placedSettings = false;

    void Show(ProgressEvent::Kind kind, const std::string& name = {}) {
        if (progress) progress(ProgressEvent{kind, step, name});
    }
    void Start(int n) {
        step = n;
        Show(ProgressEvent::Kind::kStepStarted);
    }
    void Advance() { Show(ProgressEvent::Kind::kAdvance); }

    bool Fail(const char* what, const std::string& file, const std::string& cause) {
        result.ok = false;
        result.step = step;
        result.file = file;
        result.message = Failure(what, file, cause);
        return false;
    }
    bool FailErrno(const char* what, const std::string& file, int error) {
        return Fail(what, file, FileErrorCause(error != 0 ? error : EIO));
    }

    std::string Target(const std::string& relative) const {
        return relative.empty() ? selection.target : selection.target + "/" + relative;
    }
    std::string Source(const std::string& relative) const { return selection.source + "/" + relative; }

    // One folder under the target; its parent is there. A folder made now is
    // the installation's; one that was there stays the user's.
    bool Folder(const std::string& relative) {
        const std::string path = Target(relative);
        const std::string os = Os(path);
        if (mkdir(os.c_str(), 0755) == 0) {
            if (!manifest.Folder(Os(relative))) return FailErrno(kManifestNotWritten, Target(kManifestName), errno);
            return true;
        }
        const int error = errno;
        struct stat st {};
        if (error == EEXIST && lstat(os.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
        if (error == EEXIST) return Fail(kFolderNotMade, path, kFileInTheWay);
        return FailErrno(kFolderNotMade, path, error);
    }

    // The target itself, with the folders above it that are missing.
    bool TargetFolder() {
        const std::string os = Os(selection.target);
        struct stat st {};
        if (stat(os.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) return true;
            return Fail(kFolderNotMade, selection.target, kFileInTheWay);
        }
        if (!CreateDirectories(selection.target.c_str())) {
            const int error = errno;
            if (stat(os.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return Fail(kFolderNotMade, selection.target, kFileInTheWay);
            return FailErrno(kFolderNotMade, selection.target, error);
        }
        return true;
    }

    // A new file in the folder `to` that bears no name until Publish gives
    // it `osName`, so nobody sees it half-written: an unnamed file where the
    // file system makes them, else a temporary name beside it. Made with
    // `mode` where the mask leaves it. -1 with errno on failure.
    int Create(int to, const std::string& osName, mode_t mode, std::string* temporary) {
        temporary->clear();
        if (unnamed) {
            const int fd = openat(to, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, mode & 0777);
            if (fd >= 0) return fd;
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
            unnamed = false;
        }
        *temporary = "." + osName + "." + pid + ".tmp";
        int fd = openat(to, temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777);
        if (fd < 0 && errno == EEXIST) {
            // Left by an earlier run of the same process number.
            unlinkat(to, temporary->c_str(), 0);
            fd = openat(to, temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777);
        }
        return fd;
    }

    // Gives the written file `fd` its name `osName` in `to`, replacing what
    // stood there, and closes it: 0, or the errno of the failure (the file
    // is then gone). `*retry` is set when the unnamed file cannot be named
    // here: the caller writes it again under a temporary name.
    int Publish(int to, int fd, const std::string& temporary, const std::string& osName, bool* retry) {
        *retry = false;
        if (temporary.empty()) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd);
            if (linkat(AT_FDCWD, self.c_str(), to, osName.c_str(), AT_SYMLINK_FOLLOW) == 0) return close(fd) == 0 ? 0 : errno;
            int error = errno;
            if (error == EEXIST) {
                // Over a file that is there: named beside it, then renamed.
                const std::string beside = "." + osName + "." + pid + ".tmp";
                unlinkat(to, beside.c_str(), 0);
                if (linkat(AT_FDCWD, self.c_str(), to, beside.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                    error = renameat(to, beside.c_str(), to, osName.c_str()) == 0 ? 0 : errno;
                    if (error != 0) unlinkat(to, beside.c_str(), 0);
                } else {
                    error = errno;
                }
                const int closed = close(fd) == 0 ? 0 : errno;
                return error != 0 ? error : closed;
            }
            close(fd);
            // No /proc to name it through: temporary names from now on.
            if (error == ENOENT || error == EPERM || error == EACCES) {
                unnamed = false;
                *retry = true;
            }
            return error;
        }
        int error = close(fd) == 0 ? 0 : errno;
        if (error == 0 && renameat(to, temporary.c_str(), to, osName.c_str()) != 0) error = errno;
        if (error != 0) unlinkat(to, temporary.c_str(), 0);
        return error;
    }

    // Copies `osName` from the folder `from` to the folder `to` (held open,
    // so each file costs no walk of its path): a new file made with the
    // source's mode and given its times, named only once it is whole.
    // `relative` is the file's system path below the source and target,
    // `osRelative` the same in the file system's bytes. With `keep`, a file
    // already there stays as it is.
    bool CopyAt(int from, int to, const std::string& relative, const std::string& osRelative, const std::string& osName,
                bool keep) {
        Show(ProgressEvent::Kind::kFile, relative.substr(relative.rfind('/') + 1));
        struct stat existing {};
        if (keep && fstatat(to, osName.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) return true;

        const int in = openat(from, osName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (in < 0) {
            const int error = errno;
            if (error == ELOOP) return Fail(kFileNotCopied, Source(relative), kNotRegularFile);
            if (error == ENOENT) return Fail(kFileNotCopied, Source(relative), kMissingInPackage);
            return FailErrno(kFileNotCopied, Source(relative), error);
        }
        struct stat st {};
        if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
            close(in);
            return Fail(kFileNotCopied, Source(relative), kNotRegularFile);
        }
        if (self.inode != 0 && st.st_dev == self.device && st.st_ino == self.inode) {
            close(in);
            return true;
        }
        const mode_t mode = st.st_mode & 07777;
        struct stat placed {};
        int error = 0;
        for (bool again = true; again;) {
            again = false;
            std::string temporary;
            const int out = Create(to, osName, mode, &temporary);
            if (out < 0) {
                error = errno;
                break;
            }
            error = lseek(in, 0, SEEK_SET) < 0 ? errno : CopyInKernel(in, out, st.st_size);
            // Where the kernel cannot copy between these two files, the
            // rest goes through a buffer from where it stopped.
            if (error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) error = CopyThroughBuffer(in, out);
            const struct timespec times[2] = {st.st_atim, st.st_mtim};
            // Made with the source's permissions where the mask leaves
            // them, so the mode needs no change after.
            if (error == 0 && (mode & 0777 & ~mask) != mode && fchmod(out, mode) != 0) error = errno;
            if (error == 0 && futimens(out, times) != 0) error = errno;
            if (error == 0 && fstat(out, &placed) != 0) error = errno;
            if (error != 0) {
                close(out);
                if (!temporary.empty()) unlinkat(to, temporary.c_str(), 0);
                break;
            }
            error = Publish(to, out, temporary, osName, &again);
        }
        close(in);
        if (error != 0) return FailErrno(kFileNotCopied, Target(relative), error);
        if (!manifest.File(osRelative, placed)) return FailErrno(kManifestNotWritten, Target(kManifestName), errno);
        if (osRelative == kSettingsFile) placedSettings = true;
        return true;
    }

    // Writes `bytes` as `osName` in the folder `to` the way a copy is
    // placed; *placed gets the file's state. 0 or the errno of the failure.
    int PlaceBytes(int to, const std::string& osName, const std::vector<uint8_t>& bytes, struct stat* placed) {
        for (bool again = true; again;) {
            again = false;
            std::string temporary;
            const int out = Create(to, osName, 0644, &temporary);
            if (out < 0) return errno;
            int error = 0;
            size_t done = 0;
            while (done < bytes.size() && error == 0) {
                const ssize_t n = write(out, bytes.data() + done, bytes.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) error = n == 0 ? ENOSPC : errno;
                else done += static_cast<size_t>(n);
            }
            if (error == 0 && fstat(out, placed) != 0) error = errno;
            if (error != 0) {
                close(out);
                if (!temporary.empty()) unlinkat(to, temporary.c_str(), 0);
                return error;
            }
            error = Publish(to, out, temporary, osName, &again);
            if (error != 0 && !again) return error;
        }
        return 0;
    }

    // A folder of the source and the same folder of the target, held open
    // for the copies of its files; -1 for one that cannot be opened (errno
    // set).
    struct Folders {
        int from = -1;
        int to = -1;
        ~Folders() {
            if (from >= 0) close(from);
            if (to >= 0) close(to);
        }
    };
    bool OpenFolders(const std::string& folder, Folders* folders) {
        folders->from = open(Os(folder.empty() ? selection.source : Source(folder)).c_str(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folders->from < 0) return FailErrno(kFileNotCopied, folder.empty() ? selection.source : Source(folder), errno);
        folders->to = open(Os(Target(folder)).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folders->to < 0) return FailErrno(kFileNotCopied, Target(folder), errno);
        return true;
    }

    // One file of the source's top folder.
    bool Copy(const std::string& name, bool keep) {
        Folders folders;
        if (!OpenFolders("", &folders)) return false;
        const std::string os = Os(name);
        return CopyAt(folders.from, folders.to, name, os, os, keep);
    }

    // The files of source/folder matching `pattern`, in name order. A
    // folder that is missing holds nothing; a name there that is a link or
    // special file is refused.
    bool CopyPattern(const std::string& folder, const char* pattern, bool keep) {
        std::vector<DirectoryEntry> entries;
        const std::string from = Source(folder);
        if (!DirectoryExists(from.c_str())) return true;
        if (!ListDirectory(from.c_str(), pattern, &entries)) return FailErrno(kFileNotCopied, from, errno);
        if (entries.empty()) return true;
        Folders folders;
        if (!OpenFolders(folder, &folders)) return false;
        const std::string osFolder = Os(folder);
        for (const DirectoryEntry& entry : entries) {
            const std::string relative = folder + "/" + entry.name;
            const std::string osName = Os(entry.name);
            if (entry.isDirectory) {
                // A folder is passed over; a link to one is refused below.
                struct stat st {};
                if (fstatat(folders.from, osName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
                    return FailErrno(kFileNotCopied, Source(relative), errno);
                }
                if (S_ISDIR(st.st_mode)) continue;
            }
            if (!CopyAt(folders.from, folders.to, relative, osFolder + "/" + osName, osName, keep)) return false;
        }
        return true;
    }

    bool WorkData() {
        if (!selection.program) return true;
        for (const char* pattern : {"*.dat", "*.zem", "*.lst"}) {
            if (!CopyPattern("DATA", pattern, true)) return false;
        }
        for (const char* pattern : {"*.zem", "*.sim"}) {
            if (!CopyPattern("USER", pattern, true)) return false;
        }
        return true;
    }

    bool Programs() { return !selection.program || CopyPattern("bin", "*", false); }
    bool Libraries() { return !selection.program || CopyPattern("lib", "*.so*", false); }
    bool Manual() { return !selection.program || Copy("korvo.pdf", false); }

    bool Catalogue(int index) {
        if (!selection.catalogue[index]) return true;
        const catalogue_parts::Category& category = catalogue_parts::kCategories[index];
        const std::string root = catalogue_parts::kRootFolder;
        const std::string folder = root + "/" + category.folder;
        if (!Folder(root) || !Folder(folder)) return false;
        for (int i = 0; i < category.subfolderCount; ++i) {
            if (!Folder(folder + "/" + category.subfolders[i])) return false;
        }
        if (category.subfolderCount == 0) return CopyPattern(folder, "*.zem", false);
        for (int i = 0; i < category.subfolderCount; ++i) {
            if (!CopyPattern(folder + "/" + category.subfolders[i], "*.zem", false)) return false;
        }
        return true;
    }

    // Whether the installed file still is what the manifest recorded.
    bool Recorded(const std::string& relative) const {
        std::vector<ManifestEntry> entries;
        if (ReadManifest(Os(selection.target), &entries) != ManifestRead::kRead) return false;
        struct stat st {};
        if (lstat(Os(Target(relative)).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
        const std::string os = Os(relative);
        for (const ManifestEntry& e : entries) {
            if (!e.folder && e.path == os) {
                return e.size == static_cast<uint64_t>(st.st_size) && e.seconds == st.st_mtim.tv_sec &&
                       e.nanoseconds == st.st_mtim.tv_nsec;
            }
        }
        return false;
    }

    // This run's entries join the installed settings' library paths.
    bool LibraryPaths() {
        const std::string relative = kSettingsFile;
        const std::string path = Target(relative);
        init_param::Image image;
        const init_param::ReadResult read = init_param::Read(path, &image);
        // Without an installation in the target there is nothing to write into.
        if (read == init_param::ReadResult::kMissing) return true;
        if (read == init_param::ReadResult::kDamaged) return Fail(kLibPathsNotWritten, path, "設定ファイルが壊れています。");
        const std::vector<LibraryEntry> entries = CatalogueEntries(selection);
        LPATH& lpath = image.lpath;
        int count = std::max(0, std::min<int>(lpath.count, kLibraryEntryCount));
        bool changed = false;
        for (const LibraryEntry& entry : entries) {
            if (entry.name.size() >= sizeof lpath.name[0] || entry.folder.size() >= sizeof lpath.folder[0]) {
                return Fail(kLibPathsNotWritten, entry.folder, FileErrorCause(ENAMETOOLONG));
            }
            int found = -1;
            for (int i = 0; i < count && found < 0; ++i) {
                if (std::strncmp(lpath.folder[i], entry.folder.c_str(), sizeof lpath.folder[i]) == 0 ||
                    std::strncmp(lpath.name[i], entry.name.c_str(), sizeof lpath.name[i]) == 0) {
                    found = i;
                }
            }
            if (found >= 0) {
                // An entry of that name follows the parts to this target.
                if (std::strncmp(lpath.folder[found], entry.folder.c_str(), sizeof lpath.folder[found]) != 0) {
                    std::memset(lpath.folder[found], 0, sizeof lpath.folder[found]);
                    std::memcpy(lpath.folder[found], entry.folder.data(), entry.folder.size());
                    changed = true;
                }
                continue;
            }
            if (count >= kLibraryEntryCount) return Fail(kLibPathsNotWritten, path, kLibPathsFull);
            std::memset(lpath.folder[count], 0, sizeof lpath.folder[count]);
            std::memset(lpath.name[count], 0, sizeof lpath.name[count]);
            std::memcpy(lpath.folder[count], entry.folder.data(), entry.folder.size());
            std::memcpy(lpath.name[count], entry.name.data(), entry.name.size());
            ++count;
            changed = true;
        }
        if (!changed && lpath.count == count) return true;
        lpath.count = count;
        if (placedSettings) {
            // The package's copy placed by this run: written again as it
            // was placed, and recorded as the installation's.
            Folders folders;
            if (!OpenFolders("DATA", &folders)) return false;
            struct stat st {};
            const int error = PlaceBytes(folders.to, "init_param.dat", init_param::Bytes(image), &st);
            if (error != 0) return FailErrno(kLibPathsNotWritten, path, error);
            if (!manifest.File(Os(relative), st)) return FailErrno(kManifestNotWritten, Target(kManifestName), errno);
            return true;
        }
        const bool ours = Recorded(relative);
        if (!init_param::Write(path, image)) return FailErrno(kLibPathsNotWritten, path, errno);
        // The installation's own settings stay its own; settings the user
        // changed stay the user's for the uninstaller.
        struct stat st {};
        if (ours && lstat(Os(path).c_str(), &st) == 0 && !manifest.File(Os(relative), st)) {
            return FailErrno(kManifestNotWritten, Target(kManifestName), errno);
        }
        return true;
    }

    bool Steps() {
        Start(1);
        if (!TargetFolder()) return false;
        if (!manifest.Open(Os(selection.target))) return FailErrno(kManifestNotWritten, Target(kManifestName), errno);
        for (const char* folder : {"bin", "lib", "DATA", "TEMP", "CHGFILE", "BACKUP", "USER"}) {
            if (!Folder(folder)) return false;
        }
        Advance();
        Start(2);
        if (!WorkData()) return false;
        Advance();
        Start(3);
        if (!Programs()) return false;
        Advance();
        Start(4);
        if (!Libraries()) return false;
        Advance();
        Start(5);
        if (!Manual()) return false;
        Advance();
        Start(6);
        for (int i = 0; i < kCatalogueComponents; ++i) {
            if (!Catalogue(i)) return false;
            Advance();
        }
        if (!LibraryPaths()) return false;
        Advance();
        return true;
    }
};

}  // namespace

FileIdentity RunningProgram() {
    struct stat st {};
    if (stat("/proc/self/exe", &st) != 0) return {};
    return {st.st_dev, st.st_ino};
}

std::vector<LibraryEntry> CatalogueEntries(const Selection& selection) {
    std::vector<LibraryEntry> entries;
    const std::string root = selection.target + "/" + catalogue_parts::kRootFolder + "/";
    for (int i = 0; i < kCatalogueComponents; ++i) {
        if (!selection.catalogue[i]) continue;
        const catalogue_parts::Category& category = catalogue_parts::kCategories[i];
        if (category.subfolderCount == 0) entries.push_back({category.folder, root + category.folder});
        for (int s = 0; s < category.subfolderCount; ++s) {
            entries.push_back({std::string(category.folder) + "/" + category.subfolders[s],
                               root + category.folder + "/" + category.subfolders[s]});
        }
    }
    return entries;
}

bool SameFolder(const std::string& a, const std::string& b) {
    char x[PATH_MAX], y[PATH_MAX];
    return realpath(Os(a).c_str(), x) != nullptr && realpath(Os(b).c_str(), y) != nullptr && std::strcmp(x, y) == 0;
}

namespace {

// No component, or nowhere to put it.
bool Refused(const Selection& selection, StepsResult* refused) {
    bool any = selection.program;
    for (bool chosen : selection.catalogue) any = any || chosen;
    if (any && !selection.target.empty()) return false;
    refused->ok = false;
    refused->message = kNothingChosen;
    return true;
}

}  // namespace

StepsResult RunCopySteps(const Selection& selection, const Progress& progress, const FileIdentity& self) {
    StepsResult refused;
    if (Refused(selection, &refused)) return refused;
    QuietFileSizeSignal quiet;
    Run run{selection, progress, self, {}, {}, 0};
    run.Steps();
    return run.result;
}

StepsResult RunRegistrationSteps(const Selection& selection, const Progress& progress) {
    StepsResult result;
    const auto stage = [&](int step, const RegistrationResult& r) {
        if (r.ok) {
            if (progress) progress(ProgressEvent{ProgressEvent::Kind::kAdvance, step, {}});
            return true;
        }
        result.ok = false;
        result.step = step;
        result.file = r.file;
        result.message = r.message;
        return false;
    };
    if (progress) progress(ProgressEvent{ProgressEvent::Kind::kStepStarted, 7, {}});
    if (!stage(7, WriteDesktopEntries(selection.source, selection.target))) return result;
    if (progress) progress(ProgressEvent{ProgressEvent::Kind::kStepStarted, 8, {}});
    stage(8, RegisterFileTypes(selection.target));
    return result;
}

StepsResult RunInstallSteps(const Selection& selection, const Progress& progress) {
    StepsResult refused;
    if (Refused(selection, &refused)) return refused;
    // Run from the installed folder itself there is nothing to copy: only
    // the registration is made again.
    if (!SameFolder(selection.source, selection.target)) {
        const StepsResult copied = RunCopySteps(selection, progress, RunningProgram());
        if (!copied.ok) return copied;
    }
    return RunRegistrationSteps(selection, progress);
}

}  // namespace setup
