#include "dialogs/previous_installation.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/home.h"
#include "platform/os_path.h"
#include "platform/registry.h"
#include "platform/sjis.h"
#include "records/catalogue_parts.h"
#include "zeminfo/zeminfo.h"

const char kInstallationKey[] = "Software\\TEMBROVA\\KORVO\\5.0";
const char kPreviousInstallationValue[] = "_dir2";

namespace {

constexpr DWORD kValueBytes = 360;
constexpr char kOldFolder[] = "zemp50";

// The folder named by the value; empty when there is none (also when it is
// not a text that fits its field: a cut path would name another folder).
std::string ReadPreviousFolder() {
    HKEY key = 0;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kInstallationKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    char value[kValueBytes] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof value;
    const LONG result =
        RegQueryValueEx(key, kPreviousInstallationValue, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ || size == 0 || value[size - 1] != '\0') return {};
    return ToNativePath(value);
}

// Forgets the value, so that a later start finds nothing to do.
void ForgetPreviousFolder() {
    HKEY key = 0;
    char className[] = "KORVO";
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kInstallationKey, 0, className, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                       nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    RegDeleteValue(key, kPreviousInstallationValue);
    RegCloseKey(key);
}

std::string Resolved(const std::string& path) {
    char buffer[PATH_MAX];
    return realpath(OsPath(path).c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

// The running installation: the home folder, and the one the drawing
// information names when it is known.
bool IsRunningInstallation(const std::string& folder) {
    const std::string resolved = Resolved(folder);
    if (resolved.empty()) return false;
    std::vector<std::string> running = {HomeDir()};
    char home[CZemInfo::kHomeDirBytes] = {};
    if (CZemInfo::GetHomeDir(home) == 1) running.push_back(ToNativePath(home));
    for (const std::string& r : running) {
        if (Resolved(r) == resolved) return true;
    }
    return false;
}

// Names compare as the file system of the installations did: ASCII letters
// without regard to case, the second byte of a double-byte character as it is.
bool SameName(const char* a, const char* b) {
    bool trail = false;
    for (;; ++a, ++b) {
        const unsigned char x = static_cast<unsigned char>(*a);
        const unsigned char y = static_cast<unsigned char>(*b);
        if (x == 0 || y == 0) return x == y;
        const bool fold = !trail;
        trail = !trail && IsSjisLeadByte(x);
        if (x == y) continue;
        if (!fold) return false;
        const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
        if (lower(x) != lower(y)) return false;
    }
}

// "*.ext": the name ends in ".ext", in any case of its letters.
bool HasExtension(const std::string& name, const char* extension) {
    const size_t n = std::strlen(extension);
    return name.size() > n + 1 && name[name.size() - n - 1] == '.' &&
           SameName(name.c_str() + name.size() - n, extension);
}

std::vector<std::string> Names(int folder) {
    std::vector<std::string> names;
    const int copy = dup(folder);
    if (copy < 0) return names;
    DIR* dir = fdopendir(copy);
    if (dir == nullptr) {
        close(copy);
        return names;
    }
    // The copy shares its position with `folder`: read from the start.
    rewinddir(dir);
    while (const dirent* entry = readdir(dir)) {
        // The system's names; one CP932 cannot hold is none of ours.
        std::string name;
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0 &&
            SystemPathFromOs(entry->d_name, &name)) {
            names.push_back(std::move(name));
        }
    }
    closedir(dir);
    return names;
}

// Deletes the regular files of `folder` whose names match; links, folders
// and anything else stay.
void DeleteFiles(int folder, const std::function<bool(const std::string&)>& matches) {
    for (const std::string& name : Names(folder)) {
        struct stat st {};
        const OsPath os(name);
        if (matches(name) && fstatat(folder, os.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
            unlinkat(folder, os.c_str(), 0);
        }
    }
}

void DeleteNamed(int folder, const char* name) {
    DeleteFiles(folder, [name](const std::string& n) { return SameName(n.c_str(), name); });
}

void DeleteWithExtension(int folder, const char* extension) {
    DeleteFiles(folder, [extension](const std::string& n) { return HasExtension(n, extension); });
}

// Runs `step` in every sub-folder of that name that is a folder, not a link.
void InFolder(int folder, const char* name, const std::function<void(int)>& step) {
    for (const std::string& n : Names(folder)) {
        if (!SameName(n.c_str(), name)) continue;
        const int sub = openat(folder, OsPath(n).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) continue;
        step(sub);
        close(sub);
    }
}

// Removes the sub-folders of that name that are empty.
void RemoveFolder(int folder, const char* name) {
    for (const std::string& n : Names(folder)) {
        if (SameName(n.c_str(), name)) unlinkat(folder, OsPath(n).c_str(), AT_REMOVEDIR);
    }
}

// The catalogue part drawings and their folders.
void RemoveCatalogue(int old) {
    InFolder(old, catalogue_parts::kRootFolder, [](int root) {
        for (const catalogue_parts::Category& category : catalogue_parts::kCategories) {
            InFolder(root, category.folder, [&category](int folder) {
                if (category.subfolderCount == 0) DeleteWithExtension(folder, "zem");
                for (int i = 0; i < category.subfolderCount; ++i) {
                    InFolder(folder, category.subfolders[i], [](int sub) { DeleteWithExtension(sub, "zem"); });
                }
                for (int i = 0; i < category.subfolderCount; ++i) RemoveFolder(folder, category.subfolders[i]);
            });
            RemoveFolder(root, category.folder);
        }
    });
}

void RemoveOldInstallation(int old) {
    for (const char* extension : {"exe", "dll", "jar"}) DeleteWithExtension(old, extension);
    for (const char* name : {"korvo.pdf", "korvo.gid", "korvo.hlp", "korvo.cnt"}) DeleteNamed(old, name);
    InFolder(old, "data", [](int data) {
        for (const char* extension : {"zem", "dat", "lst"}) DeleteWithExtension(data, extension);
    });
    RemoveCatalogue(old);
    // The user folder goes only when it is empty: its drawings stay.
    for (const char* name : {"data", "user", "temp", "chgfile", catalogue_parts::kRootFolder}) {
        RemoveFolder(old, name);
    }
}

// The package's own list of its files, "<folder>/.korvo-package":
//   KORVO-PACKAGE 1
//   <size> <path relative to the folder>
// Paths are the file system's bytes.
constexpr char kPackageManifest[] = ".korvo-package";
constexpr char kPackageHeader[] = "KORVO-PACKAGE 1";
constexpr char kPackageSource[] = "ZEMP50";
constexpr off_t kPackageManifestLimit = 16 << 20;

struct PackageFile {
    uint64_t size = 0;
    std::vector<std::string> parts;  // the path's components
};

// The listed files; false when the folder holds no list of ours.
bool ReadPackageManifest(int top, std::vector<PackageFile>* files) {
    const int fd = openat(top, kPackageManifest, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    std::string text;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kPackageManifestLimit) {
        text.resize(static_cast<size_t>(st.st_size));
        if (read(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) text.clear();
    }
    close(fd);
    const std::string header = std::string(kPackageHeader) + "\n";
    if (text.compare(0, header.size(), header) != 0) return false;
    size_t start = header.size();
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t space = line.find(' ');
        if (space == 0 || space == std::string::npos || space > 19) continue;
        PackageFile file;
        bool sound = true;
        for (size_t i = 0; i < space; ++i) {
            sound = sound && line[i] >= '0' && line[i] <= '9';
            file.size = file.size * 10 + static_cast<uint64_t>(line[i] - '0');
        }
        // A path must stay below the folder: no absolute path, no "..".
        size_t at = space + 1;
        while (sound && at <= line.size()) {
            size_t slash = line.find('/', at);
            if (slash == std::string::npos) slash = line.size();
            const std::string part = line.substr(at, slash - at);
            sound = !part.empty() && part != "." && part != ".." && part.find('\0') == std::string::npos;
            file.parts.push_back(part);
            at = slash + 1;
        }
        if (sound && !file.parts.empty()) files->push_back(std::move(file));
    }
    return true;
}

// The folder of parts[0..n) below `top`, reached without following a link.
int OpenBelow(int top, const std::vector<std::string>& parts, size_t n) {
    int folder = dup(top);
    for (size_t i = 0; i < n && folder >= 0; ++i) {
        const int next = openat(folder, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(folder);
        folder = next;
    }
    return folder;
}

// Removes the listed regular files that keep their listed size, then the
// folders they leave empty; the source tree stays whole when it is the
// running installation.
void RemoveListedFiles(int top, const std::vector<PackageFile>& files, bool keepSource) {
    std::vector<std::vector<std::string>> folders;
    for (const PackageFile& file : files) {
        if (keepSource && SameName(file.parts[0].c_str(), kPackageSource)) continue;
        const int parent = OpenBelow(top, file.parts, file.parts.size() - 1);
        if (parent < 0) continue;
        struct stat st {};
        const char* name = file.parts.back().c_str();
        if (fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            static_cast<uint64_t>(st.st_size) == file.size) {
            unlinkat(parent, name, 0);
        }
        close(parent);
        for (size_t n = file.parts.size() - 1; n > 0; --n) {
            folders.emplace_back(file.parts.begin(), file.parts.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }
    std::sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) {
        return a.size() != b.size() ? a.size() > b.size() : a > b;
    });
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::vector<std::string>& folder : folders) {
        const int parent = OpenBelow(top, folder, folder.size() - 1);
        if (parent < 0) continue;
        struct stat st {};
        if (fstatat(parent, folder.back().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
            unlinkat(parent, folder.back().c_str(), AT_REMOVEDIR);
        }
        close(parent);
    }
    // The package's own folders that held no file (USER, TEMP), then its
    // source folder, when nothing else is left in them.
    if (!keepSource) {
        const int source = openat(top, kPackageSource, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (source >= 0) {
            for (const std::string& name : Names(source)) unlinkat(source, OsPath(name).c_str(), AT_REMOVEDIR);
            close(source);
            unlinkat(top, kPackageSource, AT_REMOVEDIR);
        }
    }
    unlinkat(top, kPackageManifest, 0);
}

}  // namespace

int RemovePreviousInstallation() {
    const std::string previous = ReadPreviousFolder();
    if (previous.empty()) return 0;
    ForgetPreviousFolder();

    const int top = open(OsPath(previous).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top < 0) return 0;
    std::vector<PackageFile> listed;
    if (ReadPackageManifest(top, &listed)) {
        const bool running = IsRunningInstallation(previous + "/" + kPackageSource);
        RemoveListedFiles(top, listed, running);
        close(top);
        return running ? 0 : 1;
    }
    for (const char* name : {"zerever50.exe", "update.exe", "setup.exe", "autorun.inf", "readme.txt"}) {
        DeleteNamed(top, name);
    }
    InFolder(top, kOldFolder, [](int old) { InFolder(old, "data", [](int data) { DeleteNamed(data, "zem_order.txt"); }); });

    int result = 0;
    if (!IsRunningInstallation(previous + "/" + kOldFolder)) {
        InFolder(top, kOldFolder, RemoveOldInstallation);
        RemoveFolder(top, kOldFolder);
        result = 1;
    }
    close(top);
    return result;
}
