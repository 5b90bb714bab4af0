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

// Copies the rest of `in` to `out` without bringing the bytes up to the
// program: 0 when all was copied, else the error (the file offsets stand
// where the copy stopped).
int CopyInKernel(int in, int out) {
    for (;;) {
        const ssize_t n = copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0);
        if (n > 0) continue;
        if (n == 0) return 0;
        if (errno != EINTR) return errno;
    }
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

    // Copies source/relative to target/relative: a temporary beside the
    // name, with the source's mode and times, renamed into place. With
    // `keep`, a file already there stays as it is.
    bool Copy(const std::string& relative, bool keep) {
        const std::string from = Source(relative);
        const std::string to = Target(relative);
        const std::string toOs = Os(to);
        Show(ProgressEvent::Kind::kFile, relative.substr(relative.rfind('/') + 1));
        struct stat existing {};
        if (keep && lstat(toOs.c_str(), &existing) == 0) return true;

        const int in = open(Os(from).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (in < 0) {
            const int error = errno;
            if (error == ELOOP) return Fail(kFileNotCopied, from, kNotRegularFile);
            if (error == ENOENT) return Fail(kFileNotCopied, from, kMissingInPackage);
            return FailErrno(kFileNotCopied, from, error);
        }
        struct stat st {};
        if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
            close(in);
            return Fail(kFileNotCopied, from, kNotRegularFile);
        }
        if (self.inode != 0 && st.st_dev == self.device && st.st_ino == self.inode) {
            close(in);
            return true;
        }
        const size_t slash = toOs.rfind('/');
        const std::string temporary =
            toOs.substr(0, slash + 1) + "." + toOs.substr(slash + 1) + "." + std::to_string(getpid()) + ".tmp";
        unlink(temporary.c_str());
        const int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0) {
            const int error = errno;
            close(in);
            return FailErrno(kFileNotCopied, to, error);
        }
        int error = CopyInKernel(in, out);
        // Where the kernel cannot copy between these two files, the rest
        // goes through a buffer from where it stopped.
        if (error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) error = CopyThroughBuffer(in, out);
        close(in);
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (error == 0 && fchmod(out, st.st_mode & 07777) != 0) error = errno;
        if (error == 0 && futimens(out, times) != 0) error = errno;
        struct stat placed {};
        if (error == 0 && fstat(out, &placed) != 0) error = errno;
        if (close(out) != 0 && error == 0) error = errno;
        if (error == 0 && rename(temporary.c_str(), toOs.c_str()) != 0) error = errno;
        if (error != 0) {
            unlink(temporary.c_str());
            return FailErrno(kFileNotCopied, to, error);
        }
        if (!manifest.File(Os(relative), placed)) return FailErrno(kManifestNotWritten, Target(kManifestName), errno);
        return true;
    }

    // The files of source/folder matching `pattern`, in name order. A
    // folder that is missing holds nothing; a name there that is a link or
    // special file is refused.
    bool CopyPattern(const std::string& folder, const char* pattern, bool keep) {
        std::vector<DirectoryEntry> entries;
        const std::string from = Source(folder);
        if (!DirectoryExists(from.c_str())) return true;
        if (!ListDirectory(from.c_str(), pattern, &entries)) return FailErrno(kFileNotCopied, from, errno);
        for (const DirectoryEntry& entry : entries) {
            const std::string relative = folder + "/" + entry.name;
            struct stat st {};
            if (lstat(Os(Source(relative)).c_str(), &st) != 0) return FailErrno(kFileNotCopied, Source(relative), errno);
            if (S_ISDIR(st.st_mode)) continue;
            if (!Copy(relative, keep)) return false;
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
        const std::string relative = "DATA/init_param.dat";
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
