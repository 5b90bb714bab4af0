// The home folder and the conversion of the system's backslash names.
#include "platform/home.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "file_names.h"
#include "home_seed.h"
#include "platform/file.h"
#include "platform/os_path.h"
#include "registry_format.h"

#ifndef KORVO_DEFAULTS_BUILD_DIR
#define KORVO_DEFAULTS_BUILD_DIR ""
#endif
#ifndef KORVO_DEFAULTS_INSTALL_DIR
#define KORVO_DEFAULTS_INSTALL_DIR ""
#endif

namespace platform_internal {

std::string UserHomeFolder() {
    const char* home = getenv("HOME");
    if (home && home[0] == '/') return home;
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return "/tmp";
}

}  // namespace platform_internal

namespace {

const char* const kHomeFolders[] = {"DATA", "TEMP", "CHGFILE", "BACKUP"};
constexpr int kMaxSeedDepth = 8;

std::atomic<bool> g_seed_beside_the_start{false};

std::string Variable(const char* name) {
    const char* value = getenv(name);
    return value ? value : "";
}

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    return getcwd(buffer.data(), buffer.size()) ? buffer.data() : "/";
}

// The system's form of a folder the environment names; one CP932 cannot
// hold is used as the bytes it is (it opens when those bytes are not
// CP932 either).
std::string SystemFolder(const std::string& osPath) {
    std::string path;
    SystemPathFromOs(osPath, &path);
    return path;
}

std::string ResolveOsHomeDir() {
    std::string korvo = Variable("KORVO_HOME");
    if (!korvo.empty()) return WithSlash(korvo[0] == '/' ? korvo : CurrentFolder() + "/" + korvo);
    // An installation in a folder of the user's choice is where the
    // installer recorded it.
    std::string installed;
    if (platform_internal::StoredInstallationFolder(&installed) && installed[0] == '/') {
        return WithSlash(OsPath(installed).str());
    }
    // Relative XDG values are invalid by that convention and are ignored.
    std::string xdg = Variable("XDG_DATA_HOME");
    if (!xdg.empty() && xdg[0] == '/') return WithSlash(xdg) + "korvo/";
    return platform_internal::UserHomeFolder() + "/.local/share/korvo/";
}

std::string ResolveHomeDir() { return SystemFolder(ResolveOsHomeDir()); }

std::string DefaultsFolder() {
    std::string chosen = Variable("KORVO_DEFAULTS_DIR");
    if (!chosen.empty()) return SystemFolder(chosen);
    const std::string installed = SystemFolder(KORVO_DEFAULTS_INSTALL_DIR);
    if (DirectoryExists(installed.c_str())) return installed;
    return SystemFolder(KORVO_DEFAULTS_BUILD_DIR);
}

// Lists what `to` lacks from `from` in `*copies`, making the folders on the
// way (each made or already there goes to `*folders`).
void CollectMissing(const std::string& from, const std::string& to, int depth,
                    std::vector<std::pair<std::string, std::string>>* copies, std::vector<std::string>* folders) {
    std::vector<DirectoryEntry> entries;
    if (depth > kMaxSeedDepth || !ListDirectory(from.c_str(), "*", &entries)) return;
    folders->push_back(to);
    // What `to` holds, listed once: a home that has every default (each
    // start after the first) is not asked for each of its hundreds of files.
    // A name it holds as anything but a folder counts as there: a copy never
    // takes a name that is taken.
    std::vector<DirectoryEntry> held;
    if (!ListDirectory(to.c_str(), "*", &held)) held.clear();
    size_t next = 0;
    for (const DirectoryEntry& entry : entries) {
        std::string source = from + "/" + entry.name;
        std::string target = to + "/" + entry.name;
        if (entry.isDirectory) {
            CreateDirectory(target.c_str());
            CollectMissing(source, target, depth + 1, copies, folders);
            continue;
        }
        // Both listings are sorted by name.
        while (next < held.size() && held[next].name < entry.name) ++next;
        const bool listed = next < held.size() && held[next].name == entry.name;
        if (!listed || held[next].isDirectory) copies->emplace_back(std::move(source), std::move(target));
    }
}

// Copies what `to` lacks from `from`, folders included. Each copy is written
// whole beside its name before it takes the name, so no reader and no crash
// of the program ever meets half a file; the start does not wait for the
// disk to hold them: they are flushed, and then the folders' new names, on
// a thread of their own. A power cut in that moment can leave a copy empty,
// which the readers of these files check for as for any damaged one. The
// folders are made at once; after SeedHomeBesideTheStart the files are
// placed on a thread of their own too (home_seed.h), a fresh home taking
// over three hundred of them.
void SeedMissing(const std::string& from, const std::string& to) {
    std::vector<std::pair<std::string, std::string>> copies;
    std::vector<std::string> folders;
    CollectMissing(from, to, 0, &copies, &folders);
    if (copies.empty()) return;
    if (g_seed_beside_the_start.load()) {
        platform_internal::SeedBesideTheCaller(to + "/", std::move(copies), std::move(folders));
        return;
    }
    platform_internal::FlushToDiskInBackground(platform_internal::CopyFilesWithoutReplacing(copies),
                                               std::move(folders));
}

bool PrepareHomeDir(const std::string& home) {
    if (!CreateDirectories(home.c_str())) return false;
    bool complete = true;
    for (const char* folder : kHomeFolders) {
        std::string path = home + folder;
        complete = CreateDirectories(path.c_str()) && complete;
    }
    if (complete) SeedMissing(DefaultsFolder(), home + "DATA");
    return complete;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDriveLetter(const std::string& name) {
    unsigned char first = name.size() >= 2 ? static_cast<unsigned char>(name[0]) : 0;
    bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    return letter && name[1] == ':';
}

// Backslashes (and slashes) that stand alone become '/'; the trail byte of
// a double-byte character is copied as it is. The components are collected
// on the way.
std::string ConvertSeparators(const std::string& name, std::vector<std::string>* components) {
    std::string out;
    std::string component;
    for (size_t i = 0; i < name.size();) {
        size_t n = platform_internal::CharLength(name, i);
        if (n == 1 && IsSeparator(name[i])) {
            out += '/';
            if (components) components->push_back(component);
            component.clear();
        } else {
            out.append(name, i, n);
            component.append(name, i, n);
        }
        i += n;
    }
    if (components) components->push_back(component);
    return out;
}

}  // namespace

std::string HomeDir() {
    static std::mutex mutex;
    static std::string prepared;
    std::string home = ResolveHomeDir();
    std::lock_guard<std::mutex> lock(mutex);
    if (home != prepared && PrepareHomeDir(home)) prepared = home;
    return home;
}

BOOL HomePath(const char* name, std::string* path) {
    if (!name || !path) return FALSE;
    std::string relative = name;
    if ((!relative.empty() && IsSeparator(relative[0])) || HasDriveLetter(relative)) return FALSE;
    std::vector<std::string> components;
    std::string converted = ConvertSeparators(relative, &components);
    for (const std::string& component : components)
        if (component == "..") return FALSE;
    *path = HomeDir() + converted;
    // The name may go to a reader outside the file layer.
    platform_internal::SettleSeededFile(path->c_str());
    return TRUE;
}

void SeedHomeBesideTheStart() { g_seed_beside_the_start.store(true); }

void WaitForHomeSeeded() { platform_internal::AwaitSeeding(); }

void FlushHomeSeedNow() { platform_internal::FlushSeedingNow(); }

std::string ToNativePath(const char* path) {
    return path ? ConvertSeparators(path, nullptr) : std::string();
}
