#include "install_selection.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "platform/os_path.h"

const char* const kDeepestLibraryFolder = "/VENSA/トイレ/レストルームドレッサ";

namespace {

// The system's own folders: an installation never goes there.
constexpr std::string_view kSystemFolders[] = {
    "/bin", "/boot", "/dev", "/etc", "/lib", "/lib32", "/lib64", "/libx32", "/opt",
    "/proc", "/run", "/sbin", "/snap", "/srv", "/sys", "/usr", "/var",
};
// Folders that hold the users' folders: the folder itself is refused, what
// lies inside it (a home) is not.
constexpr std::string_view kParentsOfHomes[] = {"/home", "/root", "/tmp", "/media", "/mnt"};

std::string FromOs(const char* os) {
    std::string path;
    SystemPathFromOs(os, &path);
    return path;
}

bool Within(const std::string& path, std::string_view folder) {
    if (folder == "/") return true;
    return path.compare(0, folder.size(), folder) == 0 && (path.size() == folder.size() || path[folder.size()] == '/');
}

// The path with its links resolved as far as the folders exist: the nearest
// existing folder resolved, the rest appended as typed.
std::string Resolved(const std::string& path) {
    std::string head = path;
    std::string tail;
    while (true) {
        char buffer[PATH_MAX];
        OsPath os(head);
        if (realpath(os.c_str(), buffer) != nullptr) {
            const std::string resolved = FromOs(buffer);
            if (resolved == "/") return tail.empty() ? resolved : tail;
            return resolved + tail;
        }
        const size_t slash = head.find_last_of('/');
        if (slash == std::string::npos) return path;
        tail = head.substr(slash) + tail;
        head = slash == 0 ? "/" : head.substr(0, slash);
    }
}

// Whether `folder` can take the installation: it exists as a writable
// folder, or it does not exist and its nearest existing parent is one.
bool WritableOrMakeable(const std::string& folder) {
    std::string at = folder;
    while (true) {
        OsPath os(at);
        struct stat st {};
        if (stat(os.c_str(), &st) == 0) return S_ISDIR(st.st_mode) && access(os.c_str(), W_OK | X_OK) == 0;
        const size_t slash = at.find_last_of('/');
        if (slash == std::string::npos) return false;
        at = slash == 0 ? "/" : at.substr(0, slash);
    }
}

}  // namespace

bool InstallSelection::AnyComponent() const {
    for (bool on : components) {
        if (on) return true;
    }
    return false;
}

std::string DefaultTarget() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return TrimmedTarget(FromOs(data)) + "/korvo";
    const char* home = std::getenv("HOME");
    return TrimmedTarget(FromOs(home != nullptr ? home : "")) + "/.local/share/korvo";
}

std::string TrimmedTarget(const std::string& typed) {
    std::string target = typed;
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    return target;
}

bool TargetAcceptable(const std::string& typed, const std::string& home) {
    const std::string target = TrimmedTarget(typed);
    if (target.empty() || target[0] != '/') return false;
    // The target field, and the deepest library folder's field with its zero.
    if (target.size() >= kTargetFieldBytes) return false;
    if (target.size() + std::string_view(kDeepestLibraryFolder).size() >= kLibraryFolderBytes) return false;
    const std::string resolved = Resolved(target);
    const std::string resolvedHome = home.empty() ? std::string() : Resolved(TrimmedTarget(home));
    if (resolved == "/" || resolved == resolvedHome) return false;
    const bool insideHome = !resolvedHome.empty() && resolvedHome != "/" && Within(resolved, resolvedHome);
    if (!insideHome) {
        for (std::string_view folder : kSystemFolders) {
            if (Within(resolved, folder)) return false;
        }
    }
    for (std::string_view folder : kParentsOfHomes) {
        if (resolved == folder) return false;
    }
    return WritableOrMakeable(resolved);
}

bool SameFolder(const std::string& a, const std::string& b) {
    return Resolved(TrimmedTarget(a)) == Resolved(TrimmedTarget(b));
}
