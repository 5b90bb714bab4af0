#include "setup/uninstall.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/os_path.h"
#include "platform/registry.h"
#include "platform/xdg_associations.h"
#include "setup/manifest.h"
#include "setup/registration.h"

namespace setup {

namespace {

constexpr char kNoManifest[] = "インストールの記録がありません";
constexpr char kDamagedManifest[] = "インストールの記録が壊れています";

std::string ReadValue(HKEY root, const char* name) {
    HKEY key = 0;
    if (RegOpenKeyEx(root, kProductKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    char value[1024] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof value;
    const LONG result = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ || size == 0 || value[size - 1] != '\0') return {};
    return value;
}

// The closing values of both roots, in one save of the settings file.
void DeleteClosingValues() {
    const RegValueName names[] = {{HKEY_CURRENT_USER, kProductKey, "_dir"},
                                  {HKEY_CURRENT_USER, kProductKey, "_SP"},
                                  {HKEY_LOCAL_MACHINE, kProductKey, "_dir"},
                                  {HKEY_LOCAL_MACHINE, kProductKey, "_SP"}};
    RegDeleteValues(names, sizeof names / sizeof names[0]);
}

std::vector<std::string> Components(const std::string& relative) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t slash = relative.find('/', start);
        if (slash == std::string::npos) slash = relative.size();
        parts.push_back(relative.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// The folder holding `relative`'s last component, reached from `top`
// without following a link; -1 when there is none. *name gets that
// component.
int ParentOf(int top, const std::string& relative, std::string* name) {
    std::vector<std::string> parts = Components(relative);
    *name = parts.back();
    parts.pop_back();
    int folder = dup(top);
    for (const std::string& part : parts) {
        if (folder < 0) return -1;
        const int next = openat(folder, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(folder);
        folder = next;
    }
    return folder;
}

// The folder of the last file asked for, reached from `top` as ParentOf
// does, kept open while the next file lies in it too.
class HeldFolder {
public:
    explicit HeldFolder(int top) : top_(top) {}
    ~HeldFolder() { Close(); }
    int Of(const std::string& relative, std::string* name) {
        const size_t slash = relative.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : relative.substr(0, slash);
        if (fd_ >= 0 && folder == folder_) {
            *name = relative.substr(slash == std::string::npos ? 0 : slash + 1);
            return fd_;
        }
        Close();
        fd_ = ParentOf(top_, relative, name);
        folder_ = folder;
        return fd_;
    }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

private:
    int top_;
    int fd_ = -1;
    std::string folder_;
};

bool Unchanged(const struct stat& st, const ManifestEntry& entry) {
    return S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) == entry.size &&
           st.st_mtim.tv_sec == entry.seconds && st.st_mtim.tv_nsec == entry.nanoseconds;
}

// The desktop entries this installation wrote name it as their working
// folder; another installation's are left.
bool EntryNames(const std::string& path, const std::string& pathLine) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    std::string text(64 << 10, '\0');
    const ssize_t n = read(fd, text.data(), text.size());
    close(fd);
    if (n <= 0) return false;
    text.resize(static_cast<size_t>(n));
    return text.find(pathLine) != std::string::npos;
}

void RemoveRegistration(const std::string& target) {
    const std::string data = DataHome();
    // The working folder line as the entry writes it.
    const std::string line = "\n" + MainEntryText(target).substr(MainEntryText(target).find("Path="));
    const std::string pathLine = line.substr(0, line.find('\n', 1) + 1);
    const std::string main = data + "applications/" + kMainEntry;
    const bool ours = EntryNames(main, pathLine);
    for (const std::string& file : RegisteredFiles()) {
        const bool entry = file.size() > 8 && file.compare(file.size() - 8, 8, ".desktop") == 0;
        if (entry ? EntryNames(file, pathLine) : ours) unlink(file.c_str());
    }
    if (ours) RemoveEmptiedIconFolders();
    if (ours) {
        const uint8_t none[xdg_associations::kKinds] = {};
        xdg_associations::Write(none);
    }
    StartDesktopRefresh();
}

}  // namespace

UninstallResult Uninstall(const std::string& givenTarget) {
    UninstallResult result;
    std::string target = givenTarget.empty() ? ReadValue(HKEY_CURRENT_USER, "_dir") : givenTarget;
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    if (target.empty()) {
        result.message = kNoManifest;
        return result;
    }
    const std::string targetOs = OsPath(target).str();
    std::vector<ManifestEntry> entries;
    int skipped = 0;
    const ManifestRead read = ReadManifest(targetOs, &entries, &skipped);
    if (read != ManifestRead::kRead) {
        result.message = std::string(read == ManifestRead::kMissing ? kNoManifest : kDamagedManifest) + "：" + target;
        return result;
    }
    const int top = open(targetOs.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top < 0) {
        result.message = std::string(kNoManifest) + "：" + target;
        return result;
    }
    result.kept = skipped;
    std::vector<std::string> folders;
    // The manifest lists a folder's files together: the folder is opened
    // once for them.
    HeldFolder held(top);
    for (const ManifestEntry& entry : entries) {
        if (entry.folder) {
            folders.push_back(entry.path);
            continue;
        }
        std::string name;
        const int parent = held.Of(entry.path, &name);
        struct stat st {};
        if (parent < 0 || fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (Unchanged(st, entry) && unlinkat(parent, name.c_str(), 0) == 0) {
            ++result.removed;
        } else {
            ++result.kept;
        }
    }
    held.Close();
    // Deepest first, so a folder's sub-folders have gone before it; one
    // holding anything the user put there stays.
    std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) {
        const auto depth = [](const std::string& s) { return std::count(s.begin(), s.end(), '/'); };
        return depth(a) != depth(b) ? depth(a) > depth(b) : a > b;
    });
    for (const std::string& folder : folders) {
        std::string name;
        const int parent = ParentOf(top, folder, &name);
        if (parent < 0) continue;
        struct stat st {};
        if (fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
            unlinkat(parent, name.c_str(), AT_REMOVEDIR);
        }
        close(parent);
    }
    unlinkat(top, kManifestName, 0);
    close(top);
    rmdir(targetOs.c_str());

    RemoveRegistration(target);
    // The installer writes both roots together. The machine root's "_dir"
    // is not asked: when the file lacks it, the answer is the home folder,
    // which would be made again in the removed target.
    std::string named = ReadValue(HKEY_CURRENT_USER, "_dir");
    while (named.size() > 1 && named.back() == '/') named.pop_back();
    if (named == target) {
        DeleteClosingValues();
    }
    result.ok = true;
    return result;
}

}  // namespace setup
